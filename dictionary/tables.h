#pragma once
// The 33 tables of the data dictionary: names, labels, disk names, record layouts, memos and keys, as
// constant data (the layouts are in dictionary/layouts.h, the keys in dictionary/keys.h).

#include <array>
#include <cstdint>
#include <string_view>

#include "dictionary/keys.h"
#include "dictionary/layouts.h"
#include "runtime/values/record_layout.h"

namespace dictionary {

// Every table, in the order of the dictionary listing.
enum class Table : std::uint8_t {
  COMERCIO,
  CTA_COMERCIO,
  TITULAR,
  SUCURSAL,
  BANCODEP,
  BANCOS,
  SECUENCIA,
  LISTADO,
  PROVINCIA,
  LOCALIDAD,
  BARRIO,
  CALLES,
  ACTIVIDAD,
  TIPO_CONTRIBUYENTE,
  TIPOBAJAS,
  PROVEEDORES,
  COMPRAS,
  DET_COMPRA,
  CTA_PROVEEDOR,
  ORDENPAGO,
  DET_ORDENPAGO,
  DPAG_ORDENPAGO,
  LIB_BANCO,
  OPER_LBANCO,
  CUENTAS,
  MOVIAS,
  MATRIS,
  CONCEPTO,
  GUARCAJA,
  NROCAJA,
  FAMILIA,
  PARENTESCO,
  ESCOLARIDAD,
};
inline constexpr std::size_t kTableCount = 33;

inline constexpr std::array<runtime::TableDef, kTableCount> kTables{{
    {"COMERCIO", "COM1", "Comercio", "Comercio", 466, "COM1:Observaciones", layout::COMERCIO, keys::COMERCIO},
    {"CTA_COMERCIO", "CTA2", "Cta_Comercio", "CTA_COME", 134, "", layout::CTA_COMERCIO, keys::CTA_COMERCIO},
    {"TITULAR", "TIT", "Titular", "Titular", 458, "TIT:Memo", layout::TITULAR, keys::TITULAR},
    {"SUCURSAL", "SUC", "Sucursal", "SUCURSAL", 298, "SUC:Observaciones", layout::SUCURSAL, keys::SUCURSAL},
    {"BANCODEP", "BAN1", "BancoDep", "BANCODEP", 64, "", layout::BANCODEP, keys::BANCODEP},
    {"BANCOS", "BAN", "Bancos", "BANCOS", 123, "", layout::BANCOS, keys::BANCOS},
    {"SECUENCIA", "SEC", "Secuencia", "SECUENCI", 20, "", layout::SECUENCIA, keys::SECUENCIA},
    {"LISTADO", "LIS", "Listado", "LISTADO", 4, "", layout::LISTADO, keys::LISTADO},
    {"PROVINCIA", "PR1", "Provincia", "PROVINCI", 44, "", layout::PROVINCIA, keys::PROVINCIA},
    {"LOCALIDAD", "LOC", "Localidad", "LOCALIDA", 50, "", layout::LOCALIDAD, keys::LOCALIDAD},
    {"BARRIO", "BAR", "Barrio", "BARRIO", 44, "", layout::BARRIO, keys::BARRIO},
    {"CALLES", "CAL1", "Calles", "Calles", 54, "", layout::CALLES, keys::CALLES},
    {"ACTIVIDAD", "ACT", "Actividad", "Actividad", 54, "", layout::ACTIVIDAD, keys::ACTIVIDAD},
    {"TIPO_CONTRIBUYENTE", "TIP", "Tipo_Contribuyente", "TIPO_CON", 29, "", layout::TIPO_CONTRIBUYENTE,
     keys::TIPO_CONTRIBUYENTE},
    {"TIPOBAJAS", "TIP1", "TipoBajas", "TIPOBAJA", 34, "", layout::TIPOBAJAS, keys::TIPOBAJAS},
    {"PROVEEDORES", "PRO", "Proveedores", "PROVEEDO", 261, "PRO:Observaciones", layout::PROVEEDORES, keys::PROVEEDORES},
    {"COMPRAS", "COM", "Compras", "COMPRAS", 92, "", layout::COMPRAS, keys::COMPRAS},
    {"DET_COMPRA", "DET1", "Det_Compra", "DET_COMP", 74, "", layout::DET_COMPRA, keys::DET_COMPRA},
    {"CTA_PROVEEDOR", "CTA", "Cta_Proveedor", "CTA_PROV", 129, "", layout::CTA_PROVEEDOR, keys::CTA_PROVEEDOR},
    {"ORDENPAGO", "ORD", "OrdenPago", "ORDENPAG", 90, "ORD:Detalle", layout::ORDENPAGO, keys::ORDENPAGO},
    {"DET_ORDENPAGO", "DOP", "Det_OrdenPago", "DET_ORDE", 29, "", layout::DET_ORDENPAGO, keys::DET_ORDENPAGO},
    {"DPAG_ORDENPAGO", "DPAG", "Dpag_OrdenPago", "DPAG_ORD", 73, "", layout::DPAG_ORDENPAGO, keys::DPAG_ORDENPAGO},
    {"LIB_BANCO", "LIB", "Lib_Banco", "Lib_Banco", 118, "", layout::LIB_BANCO, keys::LIB_BANCO},
    {"OPER_LBANCO", "OPE", "Oper_LBanco", "OPER_LBA", 22, "", layout::OPER_LBANCO, keys::OPER_LBANCO},
    {"CUENTAS", "CUE", "Cuentas", "Cuentas.dat", 124, "", layout::CUENTAS, keys::CUENTAS},
    {"MOVIAS", "ID", "Movias", "Movias", 128, "", layout::MOVIAS, keys::MOVIAS},
    {"MATRIS", "MAT", "Matris", "MATRIS", 38, "", layout::MATRIS, keys::MATRIS},
    {"CONCEPTO", "CON", "Concepto", "CONCEPTO", 55, "", layout::CONCEPTO, keys::CONCEPTO},
    {"GUARCAJA", "GUA", "Guarcaja", "GUARCAJA", 175, "", layout::GUARCAJA, keys::GUARCAJA},
    {"NROCAJA", "NRO", "NROCAJA", "NROCAJA", 38, "", layout::NROCAJA, keys::NROCAJA},
    {"FAMILIA", "FAM", "Familia", "Familia", 153, "", layout::FAMILIA, keys::FAMILIA},
    {"PARENTESCO", "PAR", "Parentesco", "PARENTES", 32, "", layout::PARENTESCO, keys::PARENTESCO},
    {"ESCOLARIDAD", "ESC", "Escolaridad", "ESCOLARI", 24, "", layout::ESCOLARIDAD, keys::ESCOLARIDAD},
}};

constexpr const runtime::TableDef& tableDef(Table table) { return kTables[static_cast<std::size_t>(table)]; }
// The table of a name ("COMERCIO", any case); nullptr when there is none.
const runtime::TableDef* findTable(std::string_view name);
// The table a prefix belongs to ("COM1", any case); nullptr when there is none.
const runtime::TableDef* findTableByPrefix(std::string_view prefix);
Table tableOf(const runtime::TableDef& def);

}  // namespace dictionary
