/*
 * Marks which LONG fields hold a date or a time of day, through one table of exact prefixed names.
 * A compile-time check walks every entry against every table's field list and fails the build
 * unless the name exists there as a LONG field. fieldKind scans the same table at run time and
 * returns Plain for any field the table does not name.
 */
#include "dictionary/field_kinds.h"

#include <array>
#include <string_view>

#include "dictionary/tables.h"

namespace dictionary {
namespace {

// One entry pairs a whole prefixed field name with its kind; the name is compared in full, so
// "CTA2:FECHA" never matches "CTA2:FECHAPAGO".
struct KindOf {
  std::string_view field;
  FieldKind kind;
};

// clang-format off
constexpr std::array kKinds{
    KindOf{"COM1:INICIOACTIVIDAD", FieldKind::Date}, KindOf{"COM1:FECHAINSC", FieldKind::Date},
    KindOf{"COM1:FECHABAJA", FieldKind::Date},
    KindOf{"CTA2:FECHA", FieldKind::Date}, KindOf{"CTA2:FECHADECJUR", FieldKind::Date},
    KindOf{"CTA2:FECHAPAGO", FieldKind::Date}, KindOf{"CTA2:FECHAACRED", FieldKind::Date},
    KindOf{"TIT:FECHA_NACIMIENTO", FieldKind::Date}, KindOf{"TIT:FECHA_ALTA", FieldKind::Date},
    KindOf{"TIT:FECHA_BAJA", FieldKind::Date},
    KindOf{"SUC:INICIOACTIVIDAD", FieldKind::Date}, KindOf{"SUC:FECHAINSC", FieldKind::Date},
    KindOf{"SUC:FECHABAJA", FieldKind::Date},
    KindOf{"PRO:FECVTOCAI", FieldKind::Date},
    KindOf{"COM:FECHA", FieldKind::Date},
    KindOf{"CTA:FECHA", FieldKind::Date},
    KindOf{"ORD:FECHA", FieldKind::Date},
    KindOf{"DPAG:FECHA", FieldKind::Date}, KindOf{"DPAG:FECHAVTO", FieldKind::Date},
    KindOf{"LIB:FECHA", FieldKind::Date}, KindOf{"LIB:FECHAVTO", FieldKind::Date},
    KindOf{"LIB:FECHA_RESUMEN", FieldKind::Date}, KindOf{"LIB:FECHACARGA", FieldKind::Date},
    KindOf{"ID:FECHA", FieldKind::Date},
    KindOf{"GUA:FECHA", FieldKind::Date},
    KindOf{"NRO:FECHA_APE", FieldKind::Date}, KindOf{"NRO:HORA_APE", FieldKind::Time},
    KindOf{"NRO:FECHA_CIE", FieldKind::Date}, KindOf{"NRO:HORA_CIE", FieldKind::Time},
    KindOf{"FAM:FECNAC", FieldKind::Date}, KindOf{"FAM:FECHAALTA", FieldKind::Date},
    KindOf{"FAM:FECHABAJA", FieldKind::Date}, KindOf{"FAM:FECHAESTUDIO", FieldKind::Date},
    KindOf{"TAS:DESDE", FieldKind::Date},
    KindOf{"BOI:FECHAEMISION", FieldKind::Date}, KindOf{"BOI:VENCIMIENTO", FieldKind::Date},
    KindOf{"BOI:FECHAINTERES", FieldKind::Date}, KindOf{"BOI:FECHAPAGO", FieldKind::Date},
    KindOf{"BOI:FECHAACRED", FieldKind::Date},
    KindOf{"AUD:FECHA", FieldKind::Date}, KindOf{"AUD:HORA", FieldKind::Time},
};
// clang-format on

// Every entry names a LONG field of a table, or the build fails.
consteval bool kindsNameLongFields() {
  for (const KindOf& entry : kKinds) {
    bool found = false;
    for (const runtime::TableDef& table : kTables) {
      for (const runtime::FieldDef& field : table.fields) {
        // found follows the last field with that name in any table, so a name that is LONG in one
        // table and another type in a later one fails the check.
        if (field.name == entry.field) found = field.type == runtime::FieldType::Long;
      }
    }
    if (!found) return false;
  }
  return true;
}
static_assert(kindsNameLongFields());

}  // namespace

FieldKind fieldKind(const runtime::FieldDef& field) {
  // Linear scan matching the field's name only, not its table; the prefix inside the name is what
  // ties an entry to one table.
  for (const KindOf& entry : kKinds) {
    if (entry.field == field.name) return entry.kind;
  }
  return FieldKind::Plain;
}

}  // namespace dictionary
