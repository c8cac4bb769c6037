/*
 * Holds the dictionary's relations and each table's related-table list as constant data, and
 * answers look-ups over them. Each relation row is built by relation(), which resolves field and
 * key names against the table layouts through fieldOf and keyOf and checks that the dependent key
 * begins with the linking field. Because kRelations is constexpr, a misspelt name or a key that
 * begins elsewhere stops the build rather than failing at run time. The related lists are separate
 * static arrays that kRelatedLists views through spans, so relatedTables returns them without
 * copying. Both look-ups scan linearly.
 */
#include "dictionary/relations.h"

#include <array>
#include <string>

namespace dictionary {
namespace {

// Finds the field by exact, case-sensitive name and returns a pointer into the table's static
// layout, so the same name always yields the same pointer. In this file it is reached only while
// kRelations is built, where the throw makes the build fail.
constexpr const runtime::FieldDef* fieldOf(Table table, std::string_view name) {
  for (const runtime::FieldDef& field : tableDef(table).fields) {
    if (field.name == name) return &field;
  }
  throw "no such field";
}

// Same search over the dependent's keys, also exact, so mixed-case names such as
// "Gua:Por_IdNrocaja" must match the key definitions letter for letter.
constexpr const runtime::KeyDef* keyOf(Table table, std::string_view name) {
  for (const runtime::KeyDef& key : tableDef(table).keys) {
    if (key.name == name) return &key;
  }
  throw "no such key";
}

// Resolves both fields and the key, then stores the two rule codes as given, without checking them
// against RuleCode (see kNoUpdateRule).
constexpr RelationDef relation(Table parent, Table dependent, std::string_view parentField,
                               std::string_view dependentField, std::string_view key, std::uint8_t onUpdate,
                               std::uint8_t onDelete) {
  const RelationDef def{
      parent,   dependent, fieldOf(parent, parentField), fieldOf(dependent, dependentField), keyOf(dependent, key),
      onUpdate, onDelete};
  // Pointer equality works because both pointers point into the dependent's layout. For example,
  // "ORD:Por_proveedor" passes only if its first part is the ORD:PROVEEDOR entry.
  if (def.dependentKey->parts[0].field != def.dependentField) throw "the key must begin with the linking field";
  return def;
}

// The relation from PROVINCIA to TITULAR carries an update code that no rule has: a change of a province's ID
// is not carried into affiliates.
constexpr std::uint8_t kNoUpdateRule = 4;

using T = Table;
// Each row gives the parent, dependent, parent field, dependent field, dependent key, update rule
// and delete rule. Most links start from the parent's ID field, but ORDENPAGO links to
// PRO:RAZONSOCIAL, LIB_BANCO to OPE:NOMENCLATURA, and CUENTAS's dependents to CUE:CUENTA. Deletes
// mostly restrict. COMERCIO's dependents and BOLETA_INTERES cascade instead. TIPOBAJAS to SUCURSAL
// and COMERCIO, and TIPO_CONTRIBUYENTE to COMERCIO, do nothing on delete. A dependent may have
// several parents: SUCURSAL has six.
constexpr std::array kRelations{
    relation(T::PROVEEDORES, T::ORDENPAGO, "PRO:RAZONSOCIAL", "ORD:PROVEEDOR", "ORD:Por_proveedor", RuleCascade,
             RuleRestrict),
    relation(T::PROVEEDORES, T::CTA_PROVEEDOR, "PRO:ID", "CTA:PROVEEDOR", "CTA:Por_Proveedor", RuleCascade,
             RuleRestrict),
    relation(T::PROVEEDORES, T::COMPRAS, "PRO:ID", "COM:PROVEEDOR", "COM:Por_Proveedor", RuleCascade, RuleRestrict),
    relation(T::NROCAJA, T::GUARCAJA, "NRO:ID", "GUA:IDCAJA", "Gua:Por_IdNrocaja", RuleCascade, RuleRestrict),
    relation(T::COMERCIO, T::TITULAR, "COM1:ID", "TIT:COMERCIO", "TIT:Por_Comercio", RuleCascade, RuleCascade),
    relation(T::COMERCIO, T::CTA_COMERCIO, "COM1:ID", "CTA2:COMERCIO", "CTA2:Por_Com_fecha", RuleCascade, RuleCascade),
    relation(T::ESCOLARIDAD, T::FAMILIA, "ESC:ID", "FAM:ESCOLARIDAD", "FAM:Por_escolaridad", RuleCascade, RuleRestrict),
    relation(T::CONCEPTO, T::GUARCAJA, "CON:ID", "GUA:CONCEPTO", "Gua:Por_concepto", RuleCascade, RuleRestrict),
    relation(T::LOCALIDAD, T::COMERCIO, "LOC:ID", "COM1:LOCALIDAD", "COM1:Por_Localidad", RuleCascade, RuleRestrict),
    relation(T::LOCALIDAD, T::SUCURSAL, "LOC:ID", "SUC:LOCALIDAD", "SUC:Por_localidad", RuleCascade, RuleRestrict),
    relation(T::LOCALIDAD, T::TITULAR, "LOC:ID", "TIT:LOCALIDAD", "TIT:Por_Localidad", RuleCascade, RuleRestrict),
    relation(T::PARENTESCO, T::FAMILIA, "PAR:ID", "FAM:PARENTESCO", "FAM:Por_parentesco", RuleCascade, RuleRestrict),
    relation(T::BARRIO, T::SUCURSAL, "BAR:ID", "SUC:BARRIO", "SUC:Por_Barrio", RuleCascade, RuleRestrict),
    relation(T::BARRIO, T::COMERCIO, "BAR:ID", "COM1:BARRIO", "COM1:Por_Barrio", RuleCascade, RuleRestrict),
    relation(T::PROVINCIA, T::COMERCIO, "PR1:ID", "COM1:PROVINCIA", "COM1:Por_Provincia", RuleCascade, RuleRestrict),
    relation(T::PROVINCIA, T::SUCURSAL, "PR1:ID", "SUC:PROVINCIA", "SUC:Por_provincia", RuleCascade, RuleRestrict),
    relation(T::PROVINCIA, T::TITULAR, "PR1:ID", "TIT:PROVINCIA", "TIT:Por_Provincia", kNoUpdateRule, RuleRestrict),
    relation(T::PROVINCIA, T::PROVEEDORES, "PR1:ID", "PRO:PROVINCIA", "PRO:Por_provincia", RuleCascade, RuleRestrict),
    relation(T::CALLES, T::SUCURSAL, "CAL1:ID", "SUC:CALLE", "SUC:Por_calle", RuleCascade, RuleRestrict),
    relation(T::ACTIVIDAD, T::SUCURSAL, "ACT:ID", "SUC:ACTIVIDADPRINCIPAL", "SUC:Por_actividad", RuleCascade,
             RuleRestrict),
    relation(T::BANCOS, T::ORDENPAGO, "BAN:ID", "ORD:BANCO", "ORD:Por_Banco", RuleCascade, RuleRestrict),
    relation(T::BANCOS, T::LIB_BANCO, "BAN:ID", "LIB:BANCO", "LIB:Por_Banco", RuleCascade, RuleRestrict),
    relation(T::TIPOBAJAS, T::SUCURSAL, "TIP1:ID", "SUC:MOTIVOBAJA", "SUC:Por_Baja", RuleCascade, RuleNone),
    relation(T::TIPOBAJAS, T::COMERCIO, "TIP1:ID", "COM1:MOTIVOBAJA", "COM1:Por_MotivoBaja", RuleNone, RuleNone),
    relation(T::TIPOBAJAS, T::TITULAR, "TIP1:ID", "TIT:MOT_BAJA", "TIT:Por_MotBaja", RuleCascade, RuleRestrict),
    relation(T::TIPOBAJAS, T::FAMILIA, "TIP1:ID", "FAM:BAJA", "FAM:Por_Baja", RuleCascade, RuleRestrict),
    relation(T::COMPRAS, T::DET_COMPRA, "COM:ID", "DET1:COMPRA", "DET1:Por_compra", RuleCascade, RuleRestrict),
    relation(T::ORDENPAGO, T::DPAG_ORDENPAGO, "ORD:ID", "DPAG:ORDENPAGO", "Dpag:Por_OrdenPago", RuleCascade,
             RuleRestrict),
    relation(T::ORDENPAGO, T::DET_ORDENPAGO, "ORD:ID", "DOP:ORDENPAGO", "DOP:Por_OrdenPago", RuleCascade, RuleRestrict),
    relation(T::OPER_LBANCO, T::LIB_BANCO, "OPE:NOMENCLATURA", "LIB:OPERACION", "LIB:Por_operacion", RuleCascade,
             RuleRestrict),
    relation(T::TIPO_CONTRIBUYENTE, T::COMERCIO, "TIP:ID", "COM1:CONDICIONIVA", "COM1:Por_CondIva", RuleCascade,
             RuleNone),
    relation(T::TIPO_CONTRIBUYENTE, T::PROVEEDORES, "TIP:ID", "PRO:TIPOCONTRIBUYENTE", "PRO:Por_TipoContrib",
             RuleRestrict, RuleRestrict),
    relation(T::CUENTAS, T::CONCEPTO, "CUE:CUENTA", "CON:CUENTA", "Con:Por_cuenta", RuleCascade, RuleRestrict),
    relation(T::CUENTAS, T::MATRIS, "CUE:CUENTA", "MAT:CUENTA", "MAT:Por_cuenta", RuleCascade, RuleRestrict),
    relation(T::CUENTAS, T::PROVEEDORES, "CUE:CUENTA", "PRO:CUENTA", "PRO:Por_Cuenta", RuleCascade, RuleRestrict),
    relation(T::CUENTAS, T::ORDENPAGO, "CUE:CUENTA", "ORD:CUENTA", "ORD:Por_Cuenta", RuleCascade, RuleRestrict),
    relation(T::CUENTAS, T::DET_COMPRA, "CUE:CUENTA", "DET1:CUENTA", "DET1:Por_cuenta", RuleCascade, RuleRestrict),
    relation(T::CUENTAS, T::LIB_BANCO, "CUE:CUENTA", "LIB:CUENTA", "LIB:Por_NroCuenta", RuleCascade, RuleRestrict),
    relation(T::CUENTAS, T::MOVIAS, "CUE:CUENTA", "ID:CUENTA", "ID:Por_cuenta", RuleCascade, RuleRestrict),
    relation(T::CUENTAS, T::BANCOS, "CUE:CUENTA", "BAN:INMPUTACION", "BAN:Por_inmputacion", RuleCascade, RuleRestrict),
    // A declaration's slips with interest go with it.
    relation(T::CTA_COMERCIO, T::BOLETA_INTERES, "CTA2:ID", "BOI:DECLARACION", "BOI:Por_Declaracion", RuleCascade,
             RuleCascade),
};
// Fails the build when a row is added or removed without this count changing with it.
static_assert(kRelations.size() == 41);

// related views one of the named arrays below, which last for the whole program, so the span never
// dangles.
struct RelatedList {
  Table table;
  std::span<const Table> related;
};

// Copies a braced list into a std::array sized from the list: list({T::NROCAJA, T::CONCEPTO})
// gives std::array<Table, 2>. A span cannot keep a braced list alive, so each list gets its own
// named array.
template <std::size_t N>
constexpr std::array<Table, N> list(const Table (&tables)[N]) {
  std::array<Table, N> result{};
  for (std::size_t i = 0; i < N; ++i) result[i] = tables[i];
  return result;
}

constexpr auto kDetOrdenPago = list({T::ORDENPAGO});
// A list names both sides of the table's relations. Here ORDENPAGO, CTA_PROVEEDOR and COMPRAS are
// dependents, and PROVINCIA, TIPO_CONTRIBUYENTE and CUENTAS are parents.
constexpr auto kProveedores =
    list({T::ORDENPAGO, T::PROVINCIA, T::CTA_PROVEEDOR, T::TIPO_CONTRIBUYENTE, T::CUENTAS, T::COMPRAS});
constexpr auto kGuarcaja = list({T::NROCAJA, T::CONCEPTO});
constexpr auto kNrocaja = list({T::GUARCAJA});
constexpr auto kComercio =
    list({T::TITULAR, T::CTA_COMERCIO, T::LOCALIDAD, T::PROVINCIA, T::BARRIO, T::TIPO_CONTRIBUYENTE, T::TIPOBAJAS});
constexpr auto kEscolaridad = list({T::FAMILIA});
constexpr auto kMatris = list({T::CUENTAS});
constexpr auto kConcepto = list({T::CUENTAS, T::GUARCAJA});
constexpr auto kLocalidad = list({T::COMERCIO, T::SUCURSAL, T::TITULAR});
constexpr auto kParentesco = list({T::FAMILIA});
constexpr auto kBarrio = list({T::SUCURSAL, T::COMERCIO});
constexpr auto kProvincia = list({T::COMERCIO, T::SUCURSAL, T::TITULAR, T::PROVEEDORES});
constexpr auto kCtaComercio = list({T::COMERCIO, T::BOLETA_INTERES});
constexpr auto kBoletaInteres = list({T::CTA_COMERCIO});
constexpr auto kCalles = list({T::SUCURSAL});
constexpr auto kTitular = list({T::COMERCIO, T::TIPOBAJAS, T::PROVINCIA, T::LOCALIDAD});
constexpr auto kSucursal = list({T::TIPOBAJAS, T::BARRIO, T::ACTIVIDAD, T::CALLES, T::PROVINCIA, T::LOCALIDAD});
constexpr auto kActividad = list({T::SUCURSAL});
constexpr auto kBancos = list({T::ORDENPAGO, T::LIB_BANCO, T::CUENTAS});
constexpr auto kTipobajas = list({T::SUCURSAL, T::COMERCIO, T::TITULAR, T::FAMILIA});
constexpr auto kFamilia = list({T::ESCOLARIDAD, T::PARENTESCO, T::TIPOBAJAS});
constexpr auto kCtaProveedor = list({T::PROVEEDORES});
constexpr auto kDetCompra = list({T::CUENTAS, T::COMPRAS});
constexpr auto kCompras = list({T::PROVEEDORES, T::DET_COMPRA});
constexpr auto kOrdenPago = list({T::DPAG_ORDENPAGO, T::PROVEEDORES, T::CUENTAS, T::DET_ORDENPAGO, T::BANCOS});
constexpr auto kMovias = list({T::CUENTAS});
constexpr auto kDpagOrdenPago = list({T::ORDENPAGO});
constexpr auto kOperLbanco = list({T::LIB_BANCO});
constexpr auto kLibBanco = list({T::OPER_LBANCO, T::BANCOS, T::CUENTAS});
constexpr auto kTipoContribuyente = list({T::COMERCIO, T::PROVEEDORES});
constexpr auto kCuentas =
    list({T::CONCEPTO, T::MATRIS, T::PROVEEDORES, T::ORDENPAGO, T::DET_COMPRA, T::LIB_BANCO, T::MOVIAS, T::BANCOS});

// There are 31 entries. BANCODEP, SECUENCIA, LISTADO, PARAM_COBRANZA, TASA_INTERES and AUDITORIA
// have none and appear in no relation.
constexpr std::array kRelatedLists{
    RelatedList{T::DET_ORDENPAGO, kDetOrdenPago},
    RelatedList{T::PROVEEDORES, kProveedores},
    RelatedList{T::GUARCAJA, kGuarcaja},
    RelatedList{T::NROCAJA, kNrocaja},
    RelatedList{T::COMERCIO, kComercio},
    RelatedList{T::ESCOLARIDAD, kEscolaridad},
    RelatedList{T::MATRIS, kMatris},
    RelatedList{T::CONCEPTO, kConcepto},
    RelatedList{T::LOCALIDAD, kLocalidad},
    RelatedList{T::PARENTESCO, kParentesco},
    RelatedList{T::BARRIO, kBarrio},
    RelatedList{T::PROVINCIA, kProvincia},
    RelatedList{T::CTA_COMERCIO, kCtaComercio},
    RelatedList{T::CALLES, kCalles},
    RelatedList{T::TITULAR, kTitular},
    RelatedList{T::SUCURSAL, kSucursal},
    RelatedList{T::ACTIVIDAD, kActividad},
    RelatedList{T::BANCOS, kBancos},
    RelatedList{T::TIPOBAJAS, kTipobajas},
    RelatedList{T::FAMILIA, kFamilia},
    RelatedList{T::CTA_PROVEEDOR, kCtaProveedor},
    RelatedList{T::DET_COMPRA, kDetCompra},
    RelatedList{T::COMPRAS, kCompras},
    RelatedList{T::ORDENPAGO, kOrdenPago},
    RelatedList{T::MOVIAS, kMovias},
    RelatedList{T::DPAG_ORDENPAGO, kDpagOrdenPago},
    RelatedList{T::OPER_LBANCO, kOperLbanco},
    RelatedList{T::LIB_BANCO, kLibBanco},
    RelatedList{T::TIPO_CONTRIBUYENTE, kTipoContribuyente},
    RelatedList{T::CUENTAS, kCuentas},
    RelatedList{T::BOLETA_INTERES, kBoletaInteres},
};

}  // namespace

std::span<const RelationDef> relations() { return kRelations; }

// A table with no entry, such as SECUENCIA, gets an empty span rather than an error.
std::span<const Table> relatedTables(Table table) {
  for (const RelatedList& entry : kRelatedLists) {
    if (entry.table == table) return entry.related;
  }
  return {};
}

// Tries both orientations of each row and returns the first match in kRelations order, so the
// caller compares the result's parent with a or b to learn which side is which. For example,
// findRelation(COMERCIO, LOCALIDAD) yields the row whose parent is LOCALIDAD.
const RelationDef* findRelation(Table a, Table b) {
  for (const RelationDef& def : kRelations) {
    if ((def.parent == a && def.dependent == b) || (def.parent == b && def.dependent == a)) return &def;
  }
  return nullptr;
}

// The code is promoted to int, so std::to_string prints a number rather than a character:
// kNoUpdateRule gives "4".
std::string ruleName(std::uint8_t code) {
  switch (code) {
    case RuleNone: return "none";
    case RuleClear: return "clear";
    case RuleRestrict: return "restrict";
    case RuleCascade: return "cascade";
    default: return std::to_string(code);
  }
}

}  // namespace dictionary
