/*
 * Describes every table's keys as compile-time arrays of runtime::KeyDef, one array per table,
 * built from that table's field layout in dictionary/layouts.h. Each entry goes through key(),
 * which turns component names into pointers to the layout's FieldDef entries and the flag bits
 * into KeyDef fields. A misspelled or removed field therefore stops the build instead of failing
 * at run time. A key is numbered by its position in its table's array, so inserting, removing or
 * reordering entries renumbers every later key of that table.
 */
#pragma once
// The keys of the tables in registration order (key number n of a table is its n-th key here). All keys
// are case-insensitive. A primary key is always the unique key on the table's ID, whose single component
// is auto-numbered; a component written with a leading '-' is descending. Every key is optional: a record whose
// key values are all empty (a record reserved by auto-numbering, before its name is typed) is not in that key.

// The dictionary as data, one line an entry: the formatter leaves it as written.
// clang-format off
#include <initializer_list>
#include <span>
#include <string_view>

#include "dictionary/layouts.h"
#include "runtime/values/record_layout.h"

namespace dictionary::keys {

// Bit values ORed into key()'s flags argument. Dups is zero, so a key given no flags accepts
// duplicate values. key() tests each bit separately: Primary and AutoNumbered come paired with
// Unique only because every entry below writes them that way.
enum Flag : unsigned { Dups = 0, Unique = 1, Primary = 2, AutoNumbered = 4 };

// Builds a key at compile time; a component that names no field of the table does not compile.
consteval runtime::KeyDef key(std::span<const runtime::FieldDef> fields, std::string_view name,
                              std::initializer_list<std::string_view> components, unsigned flags = Dups) {
  // The loop below uses def.componentCount both as the write index into def.parts and as the
  // count, so it relies on KeyDef starting with no components.
  runtime::KeyDef def;
  def.name = name;
  for (std::string_view component : components) {
    // Only one leading '-' is removed. For example, "-ORD:NUMERO" becomes a descending part on the
    // field named "ORD:NUMERO", which is the name the lookup then searches for.
    const bool descending = component.starts_with('-');
    if (descending) component.remove_prefix(1);
    const runtime::FieldDef* found = nullptr;
    // The search compares names exactly, case included, and has no break. If a layout held two
    // fields with the same name, the last one would be used.
    for (const runtime::FieldDef& field : fields) {
      if (field.name == component) found = &field;
    }
    // In a consteval function a throw reached during evaluation means the call is not a constant
    // expression, so the build fails at the offending entry. The same check limits parts to
    // kMaxComponents. For example, COM:Por_Proveedor and LIB:Por_comprobante have three components
    // each, so they need kMaxComponents of at least 3.
    if (found == nullptr || def.componentCount == runtime::KeyDef::kMaxComponents) throw "bad key component";
    // The part holds a pointer into the layout array. For it to appear in a constexpr KeyDef, the
    // language requires that array to have static storage.
    def.parts[def.componentCount++] = {found, descending};
  }
  def.unique = (flags & Unique) != 0;
  def.primary = (flags & Primary) != 0;
  // autoNumbered is stored as the number 1 or 0, not as a bool.
  def.autoNumbered = (flags & AutoNumbered) != 0 ? 1 : 0;
  // Every key is set to optional, primary keys included. This is why a record reserved by
  // auto-numbering, whose key fields are still empty, is left out of every key.
  def.optional = true;
  return def;
}

// RAZONSOCIAL is the only unique key here besides the primary. Two businesses may share a CUIT or
// an address field, but not a non-empty RAZONSOCIAL.
inline constexpr runtime::KeyDef COMERCIO[] = {
    key(layout::COMERCIO, "COM1:Por_id", {"COM1:ID"}, Unique | Primary | AutoNumbered),
    key(layout::COMERCIO, "COM1:Por_NroEmpresa", {"COM1:NROEMPRESA"}),
    key(layout::COMERCIO, "COM1:Por_RazonSocial", {"COM1:RAZONSOCIAL"}, Unique),
    key(layout::COMERCIO, "COM1:Por_Cuit", {"COM1:CUIT"}),
    key(layout::COMERCIO, "COM1:Por_Provincia", {"COM1:PROVINCIA"}),
    key(layout::COMERCIO, "COM1:Por_Localidad", {"COM1:LOCALIDAD"}),
    key(layout::COMERCIO, "COM1:Por_Barrio", {"COM1:BARRIO"}),
    key(layout::COMERCIO, "COM1:Por_Calle", {"COM1:CALLE"}),
    key(layout::COMERCIO, "COM1:Por_actividad", {"COM1:ACTIVIDADPRINCIPAL"}),
    key(layout::COMERCIO, "COM1:Por_CondIva", {"COM1:CONDICIONIVA"}),
    key(layout::COMERCIO, "COM1:Por_MotivoBaja", {"COM1:MOTIVOBAJA"}),
};
// Multi-component keys order by the first component and then by the next. Por_Com_fecha lists one
// business's entries by date, while Por_fecha mixes all businesses.
inline constexpr runtime::KeyDef CTA_COMERCIO[] = {
    key(layout::CTA_COMERCIO, "CTA2:Por_id", {"CTA2:ID"}, Unique | Primary | AutoNumbered),
    key(layout::CTA_COMERCIO, "CTA2:Por_Com_fecha", {"CTA2:COMERCIO", "CTA2:FECHA"}),
    key(layout::CTA_COMERCIO, "CTA2:Por_fechaPago", {"CTA2:FECHAPAGO"}),
    key(layout::CTA_COMERCIO, "CTA2:Por_fecha", {"CTA2:FECHA"}),
    key(layout::CTA_COMERCIO, "CTA2:Por_banco", {"CTA2:BANCO", "CTA2:FECHAPAGO"}),
};
// Two keys end with TIT:NOMBRE after their leading field, so holders of the same business or the
// same start date are read in name order.
inline constexpr runtime::KeyDef TITULAR[] = {
    key(layout::TITULAR, "TIT:Por_id", {"TIT:ID"}, Unique | Primary | AutoNumbered),
    key(layout::TITULAR, "TIT:Por_Comercio", {"TIT:COMERCIO", "TIT:NOMBRE"}),
    key(layout::TITULAR, "TIT:Por_cuil", {"TIT:CUIL"}),
    key(layout::TITULAR, "TIT:Por_Categoria", {"TIT:CATEGORIA"}),
    key(layout::TITULAR, "TIT:Por_Nombre", {"TIT:NOMBRE"}),
    key(layout::TITULAR, "TIT:Por_Documento", {"TIT:NRODOC"}),
    key(layout::TITULAR, "TIT:Por_Barrio", {"TIT:BARRIO"}),
    key(layout::TITULAR, "TIT:Por_Localidad", {"TIT:LOCALIDAD"}),
    key(layout::TITULAR, "TIT:Por_Provincia", {"TIT:PROVINCIA"}),
    key(layout::TITULAR, "TIT:Por_FechaAlta", {"TIT:FECHA_ALTA", "TIT:NOMBRE"}),
    key(layout::TITULAR, "TIT:Por_MotBaja", {"TIT:MOT_BAJA"}),
    key(layout::TITULAR, "TIT:Por_calle", {"TIT:CALLE"}),
    key(layout::TITULAR, "TIT:Por_NroAfiliado", {"TIT:NROEMPLEADO"}),
};
// Every key except the primary allows duplicates. Several branches may belong to one COMERCIO or
// share a name.
inline constexpr runtime::KeyDef SUCURSAL[] = {
    key(layout::SUCURSAL, "SUC:Por_id", {"SUC:ID"}, Unique | Primary | AutoNumbered),
    key(layout::SUCURSAL, "SUC:Por_comercio", {"SUC:COMERCIO"}),
    key(layout::SUCURSAL, "SUC:Por_Nombre", {"SUC:RAZONSOCIAL"}),
    key(layout::SUCURSAL, "SUC:Por_provincia", {"SUC:PROVINCIA"}),
    key(layout::SUCURSAL, "SUC:Por_localidad", {"SUC:LOCALIDAD"}),
    key(layout::SUCURSAL, "SUC:Por_Barrio", {"SUC:BARRIO"}),
    key(layout::SUCURSAL, "SUC:Por_calle", {"SUC:CALLE"}),
    key(layout::SUCURSAL, "SUC:Por_actividad", {"SUC:ACTIVIDADPRINCIPAL"}),
    key(layout::SUCURSAL, "SUC:Por_Baja", {"SUC:MOTIVOBAJA"}),
};
// This table has only its primary key, so records can be reached by ID alone.
inline constexpr runtime::KeyDef BANCODEP[] = {
    key(layout::BANCODEP, "BAN1:Por_id", {"BAN1:ID"}, Unique | Primary | AutoNumbered),
};
inline constexpr runtime::KeyDef BANCOS[] = {
    key(layout::BANCOS, "BAN:Por_id", {"BAN:ID"}, Unique | Primary | AutoNumbered),
    key(layout::BANCOS, "BAN:Por_Nombre", {"BAN:DESCRIPCION"}),
    key(layout::BANCOS, "BAN:Por_inmputacion", {"BAN:INMPUTACION"}),
};
inline constexpr runtime::KeyDef SECUENCIA[] = {
    key(layout::SECUENCIA, "SEC:Por_id", {"SEC:ID"}, Unique | Primary | AutoNumbered),
    key(layout::SECUENCIA, "SEC:Por_Descripcion", {"SEC:DESCRIPCION"}),
};
// This table has no primary key, and its single key on CODIGO allows duplicates. Its key 1 is
// therefore not unique.
inline constexpr runtime::KeyDef LISTADO[] = {
    key(layout::LISTADO, "LIS:Por_codigo", {"LIS:CODIGO"}),
};
inline constexpr runtime::KeyDef PROVINCIA[] = {
    key(layout::PROVINCIA, "PR1:POR_ID", {"PR1:ID"}, Unique | Primary | AutoNumbered),
    key(layout::PROVINCIA, "PR1:POR_DESCRIPCION", {"PR1:DESCRIPCION"}),
};
inline constexpr runtime::KeyDef LOCALIDAD[] = {
    key(layout::LOCALIDAD, "LOC:POR_ID", {"LOC:ID"}, Unique | Primary | AutoNumbered),
    key(layout::LOCALIDAD, "LOC:POR_DESCRIPCION", {"LOC:DESCRIPCION"}),
};
inline constexpr runtime::KeyDef BARRIO[] = {
    key(layout::BARRIO, "BAR:POR_ID", {"BAR:ID"}, Unique | Primary | AutoNumbered),
    key(layout::BARRIO, "BAR:POR_DESCRIPCION", {"BAR:DESCRIPCION"}),
};
inline constexpr runtime::KeyDef CALLES[] = {
    key(layout::CALLES, "CAL1:Por_id", {"CAL1:ID"}, Unique | Primary | AutoNumbered),
    key(layout::CALLES, "CAL1:Por_Descripcion", {"CAL1:DESCRIPCION"}),
};
inline constexpr runtime::KeyDef ACTIVIDAD[] = {
    key(layout::ACTIVIDAD, "ACT:Por_id", {"ACT:ID"}, Unique | Primary | AutoNumbered),
    key(layout::ACTIVIDAD, "ACT:Por_Actividad", {"ACT:ACTIVIDAD"}),
};
inline constexpr runtime::KeyDef TIPO_CONTRIBUYENTE[] = {
    key(layout::TIPO_CONTRIBUYENTE, "TIP:Por_id", {"TIP:ID"}, Unique | Primary | AutoNumbered),
    key(layout::TIPO_CONTRIBUYENTE, "TIP:Por_Descripcion", {"TIP:DESCRIPCION"}),
};
inline constexpr runtime::KeyDef TIPOBAJAS[] = {
    key(layout::TIPOBAJAS, "TIP1:Por_Codigo", {"TIP1:ID"}, Unique | Primary | AutoNumbered),
    key(layout::TIPOBAJAS, "TIP1:Por_Descripcion", {"TIP1:DESCRIPCION"}),
};
inline constexpr runtime::KeyDef PROVEEDORES[] = {
    key(layout::PROVEEDORES, "PRO:Por_id", {"PRO:ID"}, Unique | Primary | AutoNumbered),
    key(layout::PROVEEDORES, "PRO:Por_provincia", {"PRO:PROVINCIA"}),
    key(layout::PROVEEDORES, "PRO:Por_Cuit", {"PRO:CUIT"}),
    key(layout::PROVEEDORES, "PRO:Por_Cuenta", {"PRO:CUENTA"}),
    key(layout::PROVEEDORES, "PRO:Por_CtaAnticipo", {"PRO:CUENTAANTICIPO"}),
    key(layout::PROVEEDORES, "PRO:Por_TipoContrib", {"PRO:TIPOCONTRIBUYENTE"}),
    key(layout::PROVEEDORES, "PRO:Por_RazonSocial", {"PRO:RAZONSOCIAL"}),
};
// Por_Proveedor uses three components, so one supplier's purchases are grouped by invoice type and
// then by invoice number.
inline constexpr runtime::KeyDef COMPRAS[] = {
    key(layout::COMPRAS, "COM:Por_id", {"COM:ID"}, Unique | Primary | AutoNumbered),
    key(layout::COMPRAS, "COM:Por_Fecha", {"COM:FECHA"}),
    key(layout::COMPRAS, "COM:Por_Proveedor", {"COM:PROVEEDOR", "COM:TIPOFACTURA", "COM:NROFACTURA"}),
};
// Detail lines are reached from their purchase through Por_compra, which allows duplicates because
// one purchase has many lines.
inline constexpr runtime::KeyDef DET_COMPRA[] = {
    key(layout::DET_COMPRA, "DET1:Por_id", {"DET1:ID"}, Unique | Primary | AutoNumbered),
    key(layout::DET_COMPRA, "DET1:Por_compra", {"DET1:COMPRA"}),
    key(layout::DET_COMPRA, "DET1:Por_cuenta", {"DET1:CUENTA"}),
    key(layout::DET_COMPRA, "DET1:Por_articulo", {"DET1:CODART"}),
};
// Por_Proveedor and Por_transac_prov both pair the supplier with another field, in opposite
// positions, which gives two different sort orders.
inline constexpr runtime::KeyDef CTA_PROVEEDOR[] = {
    key(layout::CTA_PROVEEDOR, "CTA:Por_id", {"CTA:ID"}, Unique | Primary | AutoNumbered),
    key(layout::CTA_PROVEEDOR, "CTA:Por_Fecha", {"CTA:FECHA"}),
    key(layout::CTA_PROVEEDOR, "CTA:Por_Proveedor", {"CTA:PROVEEDOR", "CTA:FECHA"}),
    key(layout::CTA_PROVEEDOR, "CTA:Por_transac_prov", {"CTA:TRANSACCION", "CTA:PROVEEDOR"}),
};
// Key 1 is the descending number key and the primary is key 2, so code that opens this table by
// key number must not assume key 1 is the ID. NUMERO is indexed in both directions, and only the
// ascending key is unique.
inline constexpr runtime::KeyDef ORDENPAGO[] = {
    key(layout::ORDENPAGO, "ORD:Por_numero_desc", {"-ORD:NUMERO"}),
    key(layout::ORDENPAGO, "ORD:Por_id", {"ORD:ID"}, Unique | Primary | AutoNumbered),
    key(layout::ORDENPAGO, "ORD:Por_proveedor", {"ORD:PROVEEDOR"}),
    key(layout::ORDENPAGO, "ORD:Por_numero", {"ORD:NUMERO"}, Unique),
    key(layout::ORDENPAGO, "ORD:Por_fecha", {"ORD:FECHA"}),
    key(layout::ORDENPAGO, "ORD:Por_Banco", {"ORD:BANCO"}),
    key(layout::ORDENPAGO, "ORD:Por_Cuenta", {"ORD:CUENTA"}),
};
inline constexpr runtime::KeyDef DET_ORDENPAGO[] = {
    key(layout::DET_ORDENPAGO, "DOP:Por_id", {"DOP:ID"}, Unique | Primary | AutoNumbered),
    key(layout::DET_ORDENPAGO, "DOP:Por_OrdenPago", {"DOP:ORDENPAGO"}),
};
// This table has no primary key. The key name's prefix differs in case from the field's, which is
// allowed because only components are looked up.
inline constexpr runtime::KeyDef DPAG_ORDENPAGO[] = {
    key(layout::DPAG_ORDENPAGO, "Dpag:Por_OrdenPago", {"DPAG:ORDENPAGO"}),
};
// Most keys start with LIB:BANCO, so one bank's entries can be read ordered by date, operation,
// account, detail or voucher.
inline constexpr runtime::KeyDef LIB_BANCO[] = {
    key(layout::LIB_BANCO, "LIB:Por_id", {"LIB:ID"}, Unique | Primary | AutoNumbered),
    key(layout::LIB_BANCO, "LIB:Por_bancoSolo", {"LIB:BANCO"}),
    key(layout::LIB_BANCO, "LIB:Por_fecha", {"LIB:FECHA"}),
    key(layout::LIB_BANCO, "LIB:Por_comprobante", {"LIB:BANCO", "LIB:SERIE", "LIB:COMPROBANTE"}),
    key(layout::LIB_BANCO, "LIB:Por_detalle", {"LIB:BANCO", "LIB:DETALLE"}),
    key(layout::LIB_BANCO, "LIB:Por_FechaResumen", {"LIB:FECHA_RESUMEN"}),
    key(layout::LIB_BANCO, "LIB:Por_NroCuenta", {"LIB:CUENTA"}),
    key(layout::LIB_BANCO, "LIB:Por_BancoCuenta", {"LIB:BANCO", "LIB:CUENTA"}),
    key(layout::LIB_BANCO, "LIB:Por_NroAsiento", {"LIB:ASIENTO"}),
    key(layout::LIB_BANCO, "LIB:Por_Banco", {"LIB:BANCO", "LIB:FECHA"}),
    key(layout::LIB_BANCO, "LIB:Por_operacion", {"LIB:OPERACION"}),
    key(layout::LIB_BANCO, "LIB:Por_BancoOPE", {"LIB:BANCO", "LIB:OPERACION"}),
};
inline constexpr runtime::KeyDef OPER_LBANCO[] = {
    key(layout::OPER_LBANCO, "OPE:Por_id", {"OPE:ID"}, Unique | Primary | AutoNumbered),
    key(layout::OPER_LBANCO, "OPE:Por_nomenclatura", {"OPE:NOMENCLATURA"}),
};
// CUE:CUENTA is unique as well as the ID, so two records cannot share a non-empty account code.
inline constexpr runtime::KeyDef CUENTAS[] = {
    key(layout::CUENTAS, "CUE:Por_id", {"CUE:ID"}, Unique | Primary | AutoNumbered),
    key(layout::CUENTAS, "CUE:Por_Cuenta", {"CUE:CUENTA"}, Unique),
    key(layout::CUENTAS, "CUE:Por_descripcion", {"CUE:DESCRIPCION"}),
    key(layout::CUENTAS, "CUE:Por_sumaen", {"CUE:SUMAEN"}),
};
// As in ORDENPAGO, key 1 is the descending key and the primary is key 2. Por_asiento adds ORDEN,
// so lines of one entry read in their order.
inline constexpr runtime::KeyDef MOVIAS[] = {
    key(layout::MOVIAS, "ID:Por_asiento_desc", {"-ID:ASIENTO"}),
    key(layout::MOVIAS, "ID:Por_id", {"ID:ID"}, Unique | Primary | AutoNumbered),
    key(layout::MOVIAS, "ID:Por_Comprobante", {"ID:COMPROBANTE"}),
    key(layout::MOVIAS, "ID:Por_fecha", {"ID:FECHA"}),
    key(layout::MOVIAS, "ID:Por_asiento", {"ID:ASIENTO", "ID:ORDEN"}),
    key(layout::MOVIAS, "ID:Por_cuenta", {"ID:CUENTA"}),
};
// Por_descripcion groups by TIPO before DESCRIPCION, so equal descriptions of different types stay
// apart.
inline constexpr runtime::KeyDef MATRIS[] = {
    key(layout::MATRIS, "MAT:Por_id", {"MAT:ID"}, Unique | Primary | AutoNumbered),
    key(layout::MATRIS, "MAT:Por_descripcion", {"MAT:TIPO", "MAT:DESCRIPCION"}),
    key(layout::MATRIS, "MAT:Por_cuenta", {"MAT:CUENTA"}),
};
inline constexpr runtime::KeyDef CONCEPTO[] = {
    key(layout::CONCEPTO, "Con:Por_id", {"CON:ID"}, Unique | Primary | AutoNumbered),
    key(layout::CONCEPTO, "Con:Por_nombre", {"CON:DESCRIPCION"}),
    key(layout::CONCEPTO, "Con:Por_cuenta", {"CON:CUENTA"}),
};
inline constexpr runtime::KeyDef GUARCAJA[] = {
    key(layout::GUARCAJA, "Gua:Por_id", {"GUA:ID"}, Unique | Primary | AutoNumbered),
    key(layout::GUARCAJA, "Gua:Por_concepto", {"GUA:CONCEPTO"}),
    key(layout::GUARCAJA, "Gua:Por_fecha", {"GUA:FECHA"}),
    key(layout::GUARCAJA, "Gua:Por_IdNrocaja", {"GUA:IDCAJA"}),
};
// Key 1 is the NROCAJA key and the primary is key 2.
inline constexpr runtime::KeyDef NROCAJA[] = {
    key(layout::NROCAJA, "NRO:POR_NROCAJA", {"NRO:NROCAJA"}),
    key(layout::NROCAJA, "NRO:Por_id", {"NRO:ID"}, Unique | Primary | AutoNumbered),
};
// All keys except the primary allow duplicates. For example, Por_titular groups every family
// member of one holder.
inline constexpr runtime::KeyDef FAMILIA[] = {
    key(layout::FAMILIA, "FAM:Por_id", {"FAM:ID"}, Unique | Primary | AutoNumbered),
    key(layout::FAMILIA, "FAM:Por_nombre", {"FAM:NOMBRE"}),
    key(layout::FAMILIA, "FAM:Por_nrodoc", {"FAM:NRODOC"}),
    key(layout::FAMILIA, "FAM:Por_titular", {"FAM:TITULAR"}),
    key(layout::FAMILIA, "FAM:Por_nrosocio", {"FAM:NROSOCIO"}),
    key(layout::FAMILIA, "FAM:Por_parentesco", {"FAM:PARENTESCO"}),
    key(layout::FAMILIA, "FAM:Por_Baja", {"FAM:BAJA"}),
    key(layout::FAMILIA, "FAM:Por_escolaridad", {"FAM:ESCOLARIDAD"}),
};
inline constexpr runtime::KeyDef PARENTESCO[] = {
    key(layout::PARENTESCO, "PAR:Por_id", {"PAR:ID"}, Unique | Primary | AutoNumbered),
    key(layout::PARENTESCO, "PAR:Por_nombre", {"PAR:DESCRIPCION"}),
};
// Components must match the layout's field names exactly as written there. Changing this spelling
// without changing the layout stops the build.
inline constexpr runtime::KeyDef ESCOLARIDAD[] = {
    key(layout::ESCOLARIDAD, "ESC:Por_id", {"ESC:ID"}, Unique | Primary | AutoNumbered),
    key(layout::ESCOLARIDAD, "ESC:Por_nombre", {"ESC:DESCIPCION"}),
};
// Only the primary key is defined, so this table is read by ID.
inline constexpr runtime::KeyDef PARAM_COBRANZA[] = {
    key(layout::PARAM_COBRANZA, "PCO:Por_id", {"PCO:ID"}, Unique | Primary | AutoNumbered),
};
// DESDE is unique, so at most one rate record exists for each non-empty start value.
inline constexpr runtime::KeyDef TASA_INTERES[] = {
    key(layout::TASA_INTERES, "TAS:Por_id", {"TAS:ID"}, Unique | Primary | AutoNumbered),
    key(layout::TASA_INTERES, "TAS:Por_Desde", {"TAS:DESDE"}, Unique),
};
// BOLETA is unique. Por_Declaracion orders one declaration's records by interest date and allows
// duplicates.
inline constexpr runtime::KeyDef BOLETA_INTERES[] = {
    key(layout::BOLETA_INTERES, "BOI:Por_id", {"BOI:ID"}, Unique | Primary | AutoNumbered),
    key(layout::BOLETA_INTERES, "BOI:Por_Declaracion", {"BOI:DECLARACION", "BOI:FECHAINTERES"}),
    key(layout::BOLETA_INTERES, "BOI:Por_Boleta", {"BOI:BOLETA"}, Unique),
    key(layout::BOLETA_INTERES, "BOI:Por_fechaPago", {"BOI:FECHAPAGO"}),
};
// The trail is read by date, or by business and date; the other filters read a range of dates.
inline constexpr runtime::KeyDef AUDITORIA[] = {
    key(layout::AUDITORIA, "AUD:Por_fecha", {"AUD:FECHA", "AUD:HORA"}),
    key(layout::AUDITORIA, "AUD:Por_comercio", {"AUD:COMERCIO", "AUD:FECHA"}),
};

}  // namespace dictionary::keys
