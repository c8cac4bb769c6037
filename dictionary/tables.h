#pragma once
// The tables of the data dictionary (the 33 the office's sister programs share, then the 3 of the
// collection of the slips and the audit trail): names, labels, disk names, record layouts, memos and keys, as
// constant data (the layouts are in dictionary/layouts.h, the keys in dictionary/keys.h).

#include <array>
#include <cstdint>
#include <string_view>

#include "dictionary/keys.h"
#include "dictionary/layouts.h"
#include "runtime/values/record_layout.h"

// Every table, in the order of the dictionary listing: the one list of tables. Each row is
//   X(NAME, prefix, label, disk name, record size, memo field)
// and NAME is at once the Table enumerator, the entry of kTables (with layout::NAME and keys::NAME), and the
// per-thread Access::NAME and Relate::NAME pointers (dictionary_access/access.h, relate.h).
// clang-format off
#define VARNOBC_TABLES(X) \
  X(COMERCIO,           "COM1", "Comercio",           "Comercio",    466, "COM1:Observaciones") \
  X(CTA_COMERCIO,       "CTA2", "Cta_Comercio",       "CTA_COME",    134, "")                   \
  X(TITULAR,            "TIT",  "Titular",            "Titular",     458, "TIT:Memo")           \
  X(SUCURSAL,           "SUC",  "Sucursal",           "SUCURSAL",    298, "SUC:Observaciones")  \
  X(BANCODEP,           "BAN1", "BancoDep",           "BANCODEP",    64,  "")                   \
  X(BANCOS,             "BAN",  "Bancos",             "BANCOS",      123, "")                   \
  X(SECUENCIA,          "SEC",  "Secuencia",          "SECUENCI",    20,  "")                   \
  X(LISTADO,            "LIS",  "Listado",            "LISTADO",     4,   "")                   \
  X(PROVINCIA,          "PR1",  "Provincia",          "PROVINCI",    44,  "")                   \
  X(LOCALIDAD,          "LOC",  "Localidad",          "LOCALIDA",    50,  "")                   \
  X(BARRIO,             "BAR",  "Barrio",             "BARRIO",      44,  "")                   \
  X(CALLES,             "CAL1", "Calles",             "Calles",      54,  "")                   \
  X(ACTIVIDAD,          "ACT",  "Actividad",          "Actividad",   54,  "")                   \
  X(TIPO_CONTRIBUYENTE, "TIP",  "Tipo_Contribuyente", "TIPO_CON",    29,  "")                   \
  X(TIPOBAJAS,          "TIP1", "TipoBajas",          "TIPOBAJA",    34,  "")                   \
  X(PROVEEDORES,        "PRO",  "Proveedores",        "PROVEEDO",    261, "PRO:Observaciones")  \
  X(COMPRAS,            "COM",  "Compras",            "COMPRAS",     92,  "")                   \
  X(DET_COMPRA,         "DET1", "Det_Compra",         "DET_COMP",    74,  "")                   \
  X(CTA_PROVEEDOR,      "CTA",  "Cta_Proveedor",      "CTA_PROV",    129, "")                   \
  X(ORDENPAGO,          "ORD",  "OrdenPago",          "ORDENPAG",    90,  "ORD:Detalle")        \
  X(DET_ORDENPAGO,      "DOP",  "Det_OrdenPago",      "DET_ORDE",    29,  "")                   \
  X(DPAG_ORDENPAGO,     "DPAG", "Dpag_OrdenPago",     "DPAG_ORD",    73,  "")                   \
  X(LIB_BANCO,          "LIB",  "Lib_Banco",          "Lib_Banco",   118, "")                   \
  X(OPER_LBANCO,        "OPE",  "Oper_LBanco",        "OPER_LBA",    22,  "")                   \
  X(CUENTAS,            "CUE",  "Cuentas",            "Cuentas.dat", 124, "")                   \
  X(MOVIAS,             "ID",   "Movias",             "Movias",      128, "")                   \
  X(MATRIS,             "MAT",  "Matris",             "MATRIS",      38,  "")                   \
  X(CONCEPTO,           "CON",  "Concepto",           "CONCEPTO",    55,  "")                   \
  X(GUARCAJA,           "GUA",  "Guarcaja",           "GUARCAJA",    175, "")                   \
  X(NROCAJA,            "NRO",  "NROCAJA",            "NROCAJA",     38,  "")                   \
  X(FAMILIA,            "FAM",  "Familia",            "Familia",     153, "")                   \
  X(PARENTESCO,         "PAR",  "Parentesco",         "PARENTES",    32,  "")                   \
  X(ESCOLARIDAD,        "ESC",  "Escolaridad",        "ESCOLARI",    24,  "")                   \
  X(PARAM_COBRANZA,     "PCO",  "Param_Cobranza",     "PARAMCOB",    8,   "")                   \
  X(TASA_INTERES,       "TAS",  "Tasa_Interes",       "TASAINTE",    12,  "")                   \
  X(BOLETA_INTERES,     "BOI",  "Boleta_Interes",     "BOLETAIN",    77,  "")                   \
  X(AUDITORIA,          "AUD",  "Auditoria",          "AUDITORI",    182, "AUD:Detalle")
// clang-format on

namespace dictionary {

// The tables, in the order of the list.
enum class Table : std::uint8_t {
#define VARNOBC_TABLE_ENUMERATOR(name, ...) name,
  VARNOBC_TABLES(VARNOBC_TABLE_ENUMERATOR)
#undef VARNOBC_TABLE_ENUMERATOR
};

inline constexpr std::array kTables{
#define VARNOBC_TABLE_DEF(name, prefix, label, diskName, recordSize, memo) \
  runtime::TableDef{#name, prefix, label, diskName, recordSize, memo, layout::name, keys::name},
    VARNOBC_TABLES(VARNOBC_TABLE_DEF)
#undef VARNOBC_TABLE_DEF
};
inline constexpr std::size_t kTableCount = kTables.size();
static_assert(kTableCount == 37);

constexpr const runtime::TableDef& tableDef(Table table) { return kTables[static_cast<std::size_t>(table)]; }
// The table of a name ("COMERCIO", any case); nullptr when there is none.
const runtime::TableDef* findTable(std::string_view name);
// The table a prefix belongs to ("COM1", any case); nullptr when there is none.
const runtime::TableDef* findTableByPrefix(std::string_view prefix);
Table tableOf(const runtime::TableDef& def);

}  // namespace dictionary
