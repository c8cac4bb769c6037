/*
 * Checks the dictionary's table definitions in kTables against the storage they describe. Fields
 * must lie back to back and fill each record exactly, and named tables must have fixed record
 * lengths. Each field type must have its width, and each field name must start with its table's
 * prefix. The tests also cover labels, disk names and memo fields, and name lookups that ignore
 * case.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "dictionary/tables.h"

using namespace dictionary;

// Walks each table's fields in order and carries the expected next offset. For example, a 4-byte
// field at offset 0 means the next field must start at 4, so any gap or overlap fails on the field
// that breaks the run.
TEST(Layout, FieldsFollowOneAnotherWithoutGapsAndFillTheRecord) {
  for (const auto& t : kTables) {
    std::size_t next = 0;
    for (const auto& f : t.fields) {
      EXPECT_EQ(f.offset, next) << f.name;
      next = f.offset + f.size;
    }
    // After the last field the running offset must equal the record size, so no bytes are left
    // unused at the end.
    EXPECT_EQ(next, t.recordSize) << t.name;
  }
}

// The lengths are compared to each table's recordSize, which the contiguity test ties to the sum
// of its field widths.
TEST(Layout, RecordLengthsOfTheProgramsOwnTables) {
  const std::map<std::string, int> expected{{"COMERCIO", 466}, {"CTA_COMERCIO", 134}, {"TITULAR", 458},
                                            {"SUCURSAL", 298}, {"BANCODEP", 64},      {"SECUENCIA", 20},
                                            {"LISTADO", 4},    {"PROVINCIA", 44},     {"TIPO_CONTRIBUYENTE", 29},
                                            {"NROCAJA", 38},   {"MOVIAS", 128},       {"FAMILIA", 153}};
  for (const auto& [name, bytes] : expected) {
    const auto* t = findTable(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->recordSize, bytes) << name;
  }
}

TEST(Layout, FieldTypesAndWidthsMatchTheirStorage) {
  for (const auto& t : kTables) {
    for (const auto& f : t.fields) {
      switch (f.type) {
        case runtime::FieldType::Long: EXPECT_EQ(f.size, 4) << f.name; break;
        case runtime::FieldType::Byte: EXPECT_EQ(f.size, 1) << f.name; break;
        // Decimal fields take only these three widths, which limits how many digits each can
        // store.
        case runtime::FieldType::Decimal: EXPECT_TRUE(f.size == 4 || f.size == 6 || f.size == 7) << f.name; break;
        case runtime::FieldType::String: EXPECT_GT(f.size, 0) << f.name; break;
      }
      // Compares the field name's first prefix-length-plus-one characters with the prefix and a
      // colon, e.g. "CTA2:" on every CTA_COMERCIO field.
      EXPECT_EQ(f.name.substr(0, t.prefix.size() + 1), std::string(t.prefix) + ":") << f.name;
    }
  }
  // The only single-byte fields, and the only 4-byte decimals (a closing amount, a monthly rate in percent).
  std::set<std::string> bytes;
  std::set<std::string> narrowDecimals;
  for (const auto& t : kTables) {
    for (const auto& f : t.fields) {
      if (f.type == runtime::FieldType::Byte) bytes.insert(std::string(f.name));
      if (f.type == runtime::FieldType::Decimal && f.size == 4) narrowDecimals.insert(std::string(f.name));
    }
  }
  EXPECT_EQ(bytes, (std::set<std::string>{"FAM:EDAD", "ID:ORDEN"}));
  EXPECT_EQ(narrowDecimals, (std::set<std::string>{"NRO:IMPORTE_CIE", "TAS:TASAMENSUAL"}));
}

TEST(Layout, NamesLabelsDiskNamesAndMemos) {
  const auto& com = tableDef(Table::COMERCIO);
  EXPECT_EQ(com.label, "Comercio");
  EXPECT_EQ(com.diskName, "Comercio");
  // Disk names need not match the table name: this one has an extension and the next one is
  // shorter than its table's name.
  EXPECT_EQ(tableDef(Table::CUENTAS).diskName, "Cuentas.dat");
  EXPECT_EQ(tableDef(Table::TIPO_CONTRIBUYENTE).diskName, "TIPO_CON");
  EXPECT_EQ(tableDef(Table::NROCAJA).label, "NROCAJA");
  std::set<std::string> memos;
  for (const auto& t : kTables) {
    // Only tables for which hasMemo is true give a memo field name, so the set lists every memo
    // field in the dictionary.
    if (t.hasMemo()) memos.insert(std::string(t.memo));
  }
  EXPECT_EQ(memos, (std::set<std::string>{"COM1:Observaciones", "TIT:Memo", "SUC:Observaciones", "PRO:Observaciones",
                                          "ORD:Detalle", "AUD:Detalle"}));
}

TEST(Layout, LookupByNameIgnoresCase) {
  EXPECT_EQ(findTable("cta_comercio"), &tableDef(Table::CTA_COMERCIO));
  EXPECT_EQ(findTableByPrefix("cta2"), &tableDef(Table::CTA_COMERCIO));
  EXPECT_EQ(findTable("NOPE"), nullptr);
  // The field name is found in lower case. Its offset 121 plus width 13 is 134, the CTA_COMERCIO
  // record length, so BOLETA is that record's last field.
  const auto* f = runtime::findField(tableDef(Table::CTA_COMERCIO), "cta2:boleta");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->offset, 121);
  EXPECT_EQ(f->size, 13);
  // tableOf maps a definition back to its enum value, the inverse of tableDef.
  EXPECT_EQ(tableOf(tableDef(Table::ESCOLARIDAD)), Table::ESCOLARIDAD);
}
