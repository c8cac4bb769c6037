/*
 * Describes how each table's fixed-width record is divided into named fields, as constexpr arrays
 * of runtime::FieldDef. Each entry holds a name carrying its table's prefix, a FieldType (here
 * Long, String, Decimal or Byte), a byte offset and a width. The arrays are inline constexpr
 * variables, so every translation unit that includes the header shares one object per table.
 * Offsets stay consistent only while each one equals the previous entry's offset plus that entry's
 * width. Changing any width therefore shifts every later entry of that table.
 */
#pragma once
// The record layouts of the tables: every field with its type, byte offset and width, in record order.
// The fields of each table follow one another without gaps.

// The dictionary as data, one line an entry: the formatter leaves it as written.
// clang-format off
#include "runtime/values/record_layout.h"

namespace dictionary {

namespace layout {
using runtime::FieldType;
// COMERCIO has 39 fields ending at byte 466 (426 + 40). Its Decimal amounts are 7 bytes wide,
// while COMPRAS uses 6, so a width can't be inferred from the type alone. A field appended here
// takes offset 466. A field inserted earlier pushes every later offset up by its own width.
inline constexpr runtime::FieldDef COMERCIO[] = {
    {"COM1:ID", FieldType::Long, 0, 4},
    {"COM1:RAZONSOCIAL", FieldType::String, 4, 50},
    {"COM1:NROEMPRESA", FieldType::String, 54, 15},
    {"COM1:CUIT", FieldType::String, 69, 20},
    {"COM1:PROVINCIA", FieldType::Long, 89, 4},
    {"COM1:LOCALIDAD", FieldType::Long, 93, 4},
    {"COM1:CODPOSTAL", FieldType::String, 97, 6},
    {"COM1:BARRIO", FieldType::Long, 103, 4},
    {"COM1:MANZANA", FieldType::String, 107, 4},
    {"COM1:CASA", FieldType::String, 111, 4},
    {"COM1:CALLE", FieldType::Long, 115, 4},
    {"COM1:NUMERO", FieldType::String, 119, 10},
    {"COM1:EDIFICIO", FieldType::String, 129, 20},
    {"COM1:PISO", FieldType::String, 149, 5},
    {"COM1:DPTO", FieldType::String, 154, 5},
    {"COM1:TELEFONO", FieldType::String, 159, 20},
    {"COM1:FAX", FieldType::String, 179, 20},
    {"COM1:CONDICIONIVA", FieldType::Long, 199, 4},
    {"COM1:ACTIVIDADPRINCIPAL", FieldType::Long, 203, 4},
    {"COM1:INICIOACTIVIDAD", FieldType::Long, 207, 4},
    {"COM1:REGPUBCOM", FieldType::String, 211, 10},
    {"COM1:FOLIO", FieldType::String, 221, 10},
    {"COM1:LIBRO", FieldType::String, 231, 10},
    {"COM1:TOMO", FieldType::String, 241, 10},
    {"COM1:FECHAINSC", FieldType::Long, 251, 4},
    {"COM1:LUGINSCRIPCION", FieldType::String, 255, 30},
    {"COM1:EMAIL", FieldType::String, 285, 40},
    {"COM1:EMAILALT", FieldType::String, 325, 20},
    {"COM1:FECHABAJA", FieldType::Long, 345, 4},
    {"COM1:MOTIVOBAJA", FieldType::Long, 349, 4},
    {"COM1:REMUNART100", FieldType::Decimal, 353, 7},
    {"COM1:PERSART100", FieldType::Long, 360, 4},
    {"COM1:DEPOSART100", FieldType::Decimal, 364, 7},
    {"COM1:REMUNCS", FieldType::Decimal, 371, 7},
    {"COM1:PERSCS", FieldType::Long, 378, 4},
    {"COM1:DEPOSCS", FieldType::Decimal, 382, 7},
    {"COM1:ACTAS", FieldType::Decimal, 389, 7},
    {"COM1:DETACTAS", FieldType::String, 396, 30},
    {"COM1:DOMICILIO", FieldType::String, 426, 40},
};
// CTA_COMERCIO ends at byte 134 (121 + 13). CTA2:COMERCIO is a 4-byte Long, the same type and
// width as COM1:ID. Its Decimal amounts keep COMERCIO's width of 7. The CTA2 prefix keeps these
// names apart from the CTA fields of CTA_PROVEEDOR.
inline constexpr runtime::FieldDef CTA_COMERCIO[] = {
    {"CTA2:ID", FieldType::Long, 0, 4},
    {"CTA2:FECHA", FieldType::Long, 4, 4},
    {"CTA2:COMERCIO", FieldType::Long, 8, 4},
    {"CTA2:REMUNART100", FieldType::Decimal, 12, 7},
    {"CTA2:EMPLEAART100", FieldType::Long, 19, 4},
    {"CTA2:DEPOSIART100", FieldType::Decimal, 23, 7},
    {"CTA2:REMUNART101", FieldType::Decimal, 30, 7},
    {"CTA2:EMPLEAART101", FieldType::Long, 37, 4},
    {"CTA2:DEPOSIART101", FieldType::Decimal, 41, 7},
    {"CTA2:IMPORTEACTAS", FieldType::Decimal, 48, 7},
    {"CTA2:DETALLE", FieldType::String, 55, 50},
    {"CTA2:FECHADECJUR", FieldType::Long, 105, 4},
    {"CTA2:FECHAPAGO", FieldType::Long, 109, 4},
    {"CTA2:FECHAACRED", FieldType::Long, 113, 4},
    {"CTA2:BANCO", FieldType::Long, 117, 4},
    {"CTA2:BOLETA", FieldType::String, 121, 13},
};
// TITULAR has 33 fields ending at byte 458 (418 + 40). Fields named like COMERCIO's don't share
// their types or widths. TIT:NUMERO and TIT:PISO are Longs where COM1:NUMERO and COM1:PISO are
// Strings, and TIT:MANZANA is 10 bytes against 4 in COMERCIO.
inline constexpr runtime::FieldDef TITULAR[] = {
    {"TIT:ID", FieldType::Long, 0, 4},
    {"TIT:COMERCIO", FieldType::Long, 4, 4},
    {"TIT:NROEMPLEADO", FieldType::Long, 8, 4},
    {"TIT:NOMBRE", FieldType::String, 12, 30},
    {"TIT:TIPDOC", FieldType::String, 42, 3},
    {"TIT:NRODOC", FieldType::Long, 45, 4},
    {"TIT:CUIL", FieldType::String, 49, 15},
    {"TIT:FECHA_NACIMIENTO", FieldType::Long, 64, 4},
    {"TIT:TELEFONO", FieldType::String, 68, 20},
    {"TIT:CELULAR", FieldType::String, 88, 20},
    {"TIT:E_MAIL", FieldType::String, 108, 30},
    {"TIT:DOMICILIO_COBRO", FieldType::String, 138, 50},
    {"TIT:CALLE", FieldType::Long, 188, 4},
    {"TIT:NUMERO", FieldType::Long, 192, 4},
    {"TIT:BARRIO", FieldType::Long, 196, 4},
    {"TIT:MANZANA", FieldType::String, 200, 10},
    {"TIT:CASA", FieldType::String, 210, 5},
    {"TIT:EDIFICIO", FieldType::String, 215, 20},
    {"TIT:PISO", FieldType::Long, 235, 4},
    {"TIT:DEPARTAMENTO", FieldType::String, 239, 5},
    {"TIT:LOCALIDAD", FieldType::Long, 244, 4},
    {"TIT:PROVINCIA", FieldType::Long, 248, 4},
    {"TIT:MODLIC", FieldType::String, 252, 20},
    {"TIT:CODPOSTAL", FieldType::String, 272, 6},
    {"TIT:FECHA_ALTA", FieldType::Long, 278, 4},
    {"TIT:FECHA_BAJA", FieldType::Long, 282, 4},
    {"TIT:MOT_BAJA", FieldType::Long, 286, 4},
    {"TIT:TIPOAFILIADO", FieldType::String, 290, 1},
    {"TIT:SEXO", FieldType::String, 291, 3},
    {"TIT:CATEGORIA", FieldType::Long, 294, 4},
    {"TIT:INSCRIPCION", FieldType::String, 298, 60},
    {"TIT:FOTO", FieldType::String, 358, 60},
    {"TIT:RAMA", FieldType::String, 418, 40},
};
// SUCURSAL ends at byte 298 (294 + 4). From PROVINCIA through FAX it repeats COMERCIO's types and
// widths, but at shifted offsets. SUC:PROVINCIA sits at 58 and COM1:PROVINCIA at 89, because this
// table has a 4-byte SUC:COMERCIO and no 15-byte NROEMPRESA or 20-byte CUIT (89 − 58 = 15 + 20 −
// 4). Offsets from one table can't be reused for the other.
inline constexpr runtime::FieldDef SUCURSAL[] = {
    {"SUC:ID", FieldType::Long, 0, 4},
    {"SUC:COMERCIO", FieldType::Long, 4, 4},
    {"SUC:RAZONSOCIAL", FieldType::String, 8, 50},
    {"SUC:PROVINCIA", FieldType::Long, 58, 4},
    {"SUC:LOCALIDAD", FieldType::Long, 62, 4},
    {"SUC:CODPOSTAL", FieldType::String, 66, 6},
    {"SUC:BARRIO", FieldType::Long, 72, 4},
    {"SUC:MANZANA", FieldType::String, 76, 4},
    {"SUC:CASA", FieldType::String, 80, 4},
    {"SUC:CALLE", FieldType::Long, 84, 4},
    {"SUC:NUMERO", FieldType::String, 88, 10},
    {"SUC:EDIFICIO", FieldType::String, 98, 20},
    {"SUC:PISO", FieldType::String, 118, 5},
    {"SUC:DPTO", FieldType::String, 123, 5},
    {"SUC:TELEFONO", FieldType::String, 128, 20},
    {"SUC:FAX", FieldType::String, 148, 20},
    {"SUC:ACTIVIDADPRINCIPAL", FieldType::Long, 168, 4},
    {"SUC:INICIOACTIVIDAD", FieldType::Long, 172, 4},
    {"SUC:REGPUBCOM", FieldType::String, 176, 10},
    {"SUC:FOLIO", FieldType::String, 186, 10},
    {"SUC:LIBRO", FieldType::String, 196, 10},
    {"SUC:TOMO", FieldType::String, 206, 10},
    {"SUC:FECHAINSC", FieldType::Long, 216, 4},
    {"SUC:LUGINSCRIPCION", FieldType::String, 220, 30},
    {"SUC:EMAIL", FieldType::String, 250, 40},
    {"SUC:FECHABAJA", FieldType::Long, 290, 4},
    {"SUC:MOTIVOBAJA", FieldType::Long, 294, 4},
};
// BANCODEP has four fields ending at byte 64 (59 + 5).
inline constexpr runtime::FieldDef BANCODEP[] = {
    {"BAN1:ID", FieldType::Long, 0, 4},
    {"BAN1:NOMBRE", FieldType::String, 4, 40},
    {"BAN1:CUENTA", FieldType::String, 44, 15},
    {"BAN1:CODIGO", FieldType::String, 59, 5},
};
// BANCOS ends at byte 123 (119 + 4). BAN:LOCALIDAD is a 30-byte String, unlike the 4-byte Long
// LOCALIDAD fields of COMERCIO, TITULAR and SUCURSAL. The 2-byte BAN:SERIE at 113 puts
// BAN:NROCHEQUE at 115.
inline constexpr runtime::FieldDef BANCOS[] = {
    {"BAN:ID", FieldType::Long, 0, 4},
    {"BAN:DESCRIPCION", FieldType::String, 4, 30},
    {"BAN:DOMICILIO", FieldType::String, 34, 30},
    {"BAN:LOCALIDAD", FieldType::String, 64, 30},
    {"BAN:CUENTA", FieldType::String, 94, 15},
    {"BAN:INMPUTACION", FieldType::Long, 109, 4},
    {"BAN:SERIE", FieldType::String, 113, 2},
    {"BAN:NROCHEQUE", FieldType::Long, 115, 4},
    {"BAN:NROAUX", FieldType::Long, 119, 4},
};
// SECUENCIA ends at byte 20: a 4-byte ID, a 10-byte description, a 4-byte Long at 14 and a 2-byte
// String at 18.
inline constexpr runtime::FieldDef SECUENCIA[] = {
    {"SEC:ID", FieldType::Long, 0, 4},
    {"SEC:DESCRIPCION", FieldType::String, 4, 10},
    {"SEC:NUMERO", FieldType::Long, 14, 4},
    {"SEC:VISIBLE", FieldType::String, 18, 2},
};
// LISTADO holds a single 4-byte Long at offset 0, so its fields span 4 bytes.
inline constexpr runtime::FieldDef LISTADO[] = {
    {"LIS:CODIGO", FieldType::Long, 0, 4},
};
// PROVINCIA spans 44 bytes: a 4-byte ID, then a 40-byte String. BARRIO below has the same shape,
// so only the prefix tells their fields apart.
inline constexpr runtime::FieldDef PROVINCIA[] = {
    {"PR1:ID", FieldType::Long, 0, 4},
    {"PR1:DESCRIPCION", FieldType::String, 4, 40},
};
// LOCALIDAD has PROVINCIA's shape plus a 6-byte String at 44, ending at byte 50. That width
// matches COM1:CODPOSTAL and SUC:CODPOSTAL, while PRO:CODIGOPOSTAL is 8.
inline constexpr runtime::FieldDef LOCALIDAD[] = {
    {"LOC:ID", FieldType::Long, 0, 4},
    {"LOC:DESCRIPCION", FieldType::String, 4, 40},
    {"LOC:CODPOSTAL", FieldType::String, 44, 6},
};
inline constexpr runtime::FieldDef BARRIO[] = {
    {"BAR:ID", FieldType::Long, 0, 4},
    {"BAR:DESCRIPCION", FieldType::String, 4, 40},
};
// CALLES, like ACTIVIDAD below, spans 54 bytes: a 4-byte ID and a 50-byte String.
inline constexpr runtime::FieldDef CALLES[] = {
    {"CAL1:ID", FieldType::Long, 0, 4},
    {"CAL1:DESCRIPCION", FieldType::String, 4, 50},
};
inline constexpr runtime::FieldDef ACTIVIDAD[] = {
    {"ACT:ID", FieldType::Long, 0, 4},
    {"ACT:ACTIVIDAD", FieldType::String, 4, 50},
};
// TIPO_CONTRIBUYENTE spans 29 bytes (4 + 25) and TIPOBAJAS below spans 34 (4 + 30). Their prefixes
// differ only in the trailing 1, TIP against TIP1.
inline constexpr runtime::FieldDef TIPO_CONTRIBUYENTE[] = {
    {"TIP:ID", FieldType::Long, 0, 4},
    {"TIP:DESCRIPCION", FieldType::String, 4, 25},
};
inline constexpr runtime::FieldDef TIPOBAJAS[] = {
    {"TIP1:ID", FieldType::Long, 0, 4},
    {"TIP1:DESCRIPCION", FieldType::String, 4, 30},
};
// PROVEEDORES ends at byte 261 (257 + 4). PRO:LOCALIDAD is a 40-byte String while PRO:PROVINCIA is
// a Long. PRO:CUIT is 13 bytes here against 20 in COMERCIO.
inline constexpr runtime::FieldDef PROVEEDORES[] = {
    {"PRO:ID", FieldType::Long, 0, 4},
    {"PRO:RAZONSOCIAL", FieldType::String, 4, 40},
    {"PRO:DOMICILIO", FieldType::String, 44, 40},
    {"PRO:LOCALIDAD", FieldType::String, 84, 40},
    {"PRO:PROVINCIA", FieldType::Long, 124, 4},
    {"PRO:CODIGOPOSTAL", FieldType::String, 128, 8},
    {"PRO:TELEFONO", FieldType::String, 136, 30},
    {"PRO:EMAIL", FieldType::String, 166, 30},
    {"PRO:CUIT", FieldType::String, 196, 13},
    {"PRO:INGRESOSBRUTOS", FieldType::String, 209, 16},
    {"PRO:TIPOCONTRIBUYENTE", FieldType::Long, 225, 4},
    {"PRO:CUENTA", FieldType::Long, 229, 4},
    {"PRO:CUENTAANTICIPO", FieldType::Long, 233, 4},
    {"PRO:CAI", FieldType::String, 237, 20},
    {"PRO:FECVTOCAI", FieldType::Long, 257, 4},
};
// COMPRAS ends at byte 92 (88 + 4). Its ten amounts are 6-byte Decimals laid end to end from 27,
// so the last one ends at 27 + 10 × 6 = 87, where COM:ESTADO begins. The COM prefix here and the
// COM1 prefix of COMERCIO keep the two tables' names distinct.
inline constexpr runtime::FieldDef COMPRAS[] = {
    {"COM:ID", FieldType::Long, 0, 4},
    {"COM:FECHA", FieldType::Long, 4, 4},
    {"COM:PROVEEDOR", FieldType::Long, 8, 4},
    {"COM:TIPOFACTURA", FieldType::String, 12, 2},
    {"COM:NROFACTURA", FieldType::String, 14, 13},
    {"COM:GRAVADO", FieldType::Decimal, 27, 6},
    {"COM:IVA1", FieldType::Decimal, 33, 6},
    {"COM:IVA2", FieldType::Decimal, 39, 6},
    {"COM:IVS3", FieldType::Decimal, 45, 6},
    {"COM:PERCEPCIONES", FieldType::Decimal, 51, 6},
    {"COM:PERCEPCIONES_IVA", FieldType::Decimal, 57, 6},
    {"COM:EXENTO", FieldType::Decimal, 63, 6},
    {"COM:RETENCIONES", FieldType::Decimal, 69, 6},
    {"COM:BONIFICACIONES", FieldType::Decimal, 75, 6},
    {"COM:TOTAL", FieldType::Decimal, 81, 6},
    {"COM:ESTADO", FieldType::String, 87, 1},
    {"COM:ASIENTO", FieldType::Long, 88, 4},
};
// DET_COMPRA ends at byte 74 (70 + 4). DET1:COMPRA is a 4-byte Long at offset 4, the same type and
// width as COM:ID.
inline constexpr runtime::FieldDef DET_COMPRA[] = {
    {"DET1:ID", FieldType::Long, 0, 4},
    {"DET1:COMPRA", FieldType::Long, 4, 4},
    {"DET1:CANTIDAD", FieldType::Decimal, 8, 6},
    {"DET1:DETALLE", FieldType::String, 14, 40},
    {"DET1:IMPUNITARIO", FieldType::Decimal, 54, 6},
    {"DET1:IMPTOTAL", FieldType::Decimal, 60, 6},
    {"DET1:CODART", FieldType::Long, 66, 4},
    {"DET1:CUENTA", FieldType::Long, 70, 4},
};
// CTA_PROVEEDOR ends at byte 129 (49 + 80). CTA:TIPOFACTURA (2 bytes) and CTA:NROFACTURA (13
// bytes) match the widths in COMPRAS and DET_ORDENPAGO. DEBE, HABER and SALDO are 6-byte Decimals
// at 30, 36 and 42.
inline constexpr runtime::FieldDef CTA_PROVEEDOR[] = {
    {"CTA:ID", FieldType::Long, 0, 4},
    {"CTA:FECHA", FieldType::Long, 4, 4},
    {"CTA:PROVEEDOR", FieldType::Long, 8, 4},
    {"CTA:TRANSACCION", FieldType::String, 12, 3},
    {"CTA:TIPOFACTURA", FieldType::String, 15, 2},
    {"CTA:NROFACTURA", FieldType::String, 17, 13},
    {"CTA:DEBE", FieldType::Decimal, 30, 6},
    {"CTA:HABER", FieldType::Decimal, 36, 6},
    {"CTA:SALDO", FieldType::Decimal, 42, 6},
    {"CTA:MARCA", FieldType::String, 48, 1},
    {"CTA:DETALLE", FieldType::String, 49, 80},
};
// ORDENPAGO ends at byte 90 (80 + 10). ORD:PROVEEDOR is a 30-byte String, unlike the 4-byte Long
// PROVEEDOR fields of COMPRAS and CTA_PROVEEDOR.
inline constexpr runtime::FieldDef ORDENPAGO[] = {
    {"ORD:ID", FieldType::Long, 0, 4},
    {"ORD:FECHA", FieldType::Long, 4, 4},
    {"ORD:PROVEEDOR", FieldType::String, 8, 30},
    {"ORD:BANCO", FieldType::Long, 38, 4},
    {"ORD:COMPROBANTE", FieldType::String, 42, 20},
    {"ORD:NUMERO", FieldType::Long, 62, 4},
    {"ORD:NROASIENTO", FieldType::Long, 66, 4},
    {"ORD:IMPORTE", FieldType::Decimal, 70, 6},
    {"ORD:CUENTA", FieldType::Long, 76, 4},
    {"ORD:ESTADO", FieldType::String, 80, 10},
};
// DET_ORDENPAGO ends at byte 29 (23 + 6). DOP:ORDENPAGO is a 4-byte Long at 4, the same type and
// width as ORD:ID.
inline constexpr runtime::FieldDef DET_ORDENPAGO[] = {
    {"DOP:ID", FieldType::Long, 0, 4},
    {"DOP:ORDENPAGO", FieldType::Long, 4, 4},
    {"DOP:TIPOFACTURA", FieldType::String, 8, 2},
    {"DOP:NROFACTURA", FieldType::String, 10, 13},
    {"DOP:IMPORTE", FieldType::Decimal, 23, 6},
};
// DPAG_ORDENPAGO has no ID field, so its first field, a date Long, sits at offset 0. The fields
// end at byte 73 (63 + 10). DPAG:BANCO is a 30-byte String where ORD:BANCO is a Long.
inline constexpr runtime::FieldDef DPAG_ORDENPAGO[] = {
    {"DPAG:FECHA", FieldType::Long, 0, 4},
    {"DPAG:ORDENPAGO", FieldType::Long, 4, 4},
    {"DPAG:BANCO", FieldType::String, 8, 30},
    {"DPAG:CHEQUE", FieldType::String, 38, 15},
    {"DPAG:FECHAVTO", FieldType::Long, 53, 4},
    {"DPAG:IMPORTE", FieldType::Decimal, 57, 6},
    {"DPAG:TIPO", FieldType::String, 63, 10},
};
// LIB_BANCO has 20 fields ending at byte 118 (114 + 4). IMPORTE, DEBE, HABER and SALDO are
// consecutive 6-byte Decimals at 68, 74, 80 and 86.
inline constexpr runtime::FieldDef LIB_BANCO[] = {
    {"LIB:ID", FieldType::Long, 0, 4},
    {"LIB:FECHA", FieldType::Long, 4, 4},
    {"LIB:OPERACION", FieldType::String, 8, 2},
    {"LIB:BANCO", FieldType::Long, 10, 4},
    {"LIB:CUENTA", FieldType::Long, 14, 4},
    {"LIB:SERIE", FieldType::String, 18, 2},
    {"LIB:COMPROBANTE", FieldType::Long, 20, 4},
    {"LIB:FECHAVTO", FieldType::Long, 24, 4},
    {"LIB:DETALLE", FieldType::String, 28, 40},
    {"LIB:IMPORTE", FieldType::Decimal, 68, 6},
    {"LIB:DEBE", FieldType::Decimal, 74, 6},
    {"LIB:HABER", FieldType::Decimal, 80, 6},
    {"LIB:SALDO", FieldType::Decimal, 86, 6},
    {"LIB:ASIENTO", FieldType::Long, 92, 4},
    {"LIB:CONCILIADO", FieldType::String, 96, 2},
    {"LIB:FECHA_RESUMEN", FieldType::Long, 98, 4},
    {"LIB:RECIBO", FieldType::Long, 102, 4},
    {"LIB:ORDENPAGO", FieldType::Long, 106, 4},
    {"LIB:USUARIO", FieldType::Long, 110, 4},
    {"LIB:FECHACARGA", FieldType::Long, 114, 4},
};
// OPER_LBANCO ends at byte 22 (21 + 1). The third field's name is written as two adjacent string
// literals, which the compiler joins into one name.
inline constexpr runtime::FieldDef OPER_LBANCO[] = {
    {"OPE:ID", FieldType::Long, 0, 4},
    {"OPE:NOMENCLATURA", FieldType::String, 4, 2},
    {"OPE:DESCRIPCI\xD3" "N", FieldType::String, 6, 15},
    {"OPE:COLUMNA", FieldType::String, 21, 1},
};
// CUENTAS holds ten 7-byte Decimals from offset 54. IMPn sits at 54 + 7 × (n − 1), so IMP10 is at
// 117, and the fields end at 124.
inline constexpr runtime::FieldDef CUENTAS[] = {
    {"CUE:ID", FieldType::Long, 0, 4},
    {"CUE:CUENTA", FieldType::Long, 4, 4},
    {"CUE:DESCRIPCION", FieldType::String, 8, 40},
    {"CUE:SUMAEN", FieldType::Long, 48, 4},
    {"CUE:RECIBEASIENTO", FieldType::String, 52, 2},
    {"CUE:IMP1", FieldType::Decimal, 54, 7},
    {"CUE:IMP2", FieldType::Decimal, 61, 7},
    {"CUE:IMP3", FieldType::Decimal, 68, 7},
    {"CUE:IMP4", FieldType::Decimal, 75, 7},
    {"CUE:IMP5", FieldType::Decimal, 82, 7},
    {"CUE:IMP6", FieldType::Decimal, 89, 7},
    {"CUE:IMP7", FieldType::Decimal, 96, 7},
    {"CUE:IMP8", FieldType::Decimal, 103, 7},
    {"CUE:IMP9", FieldType::Decimal, 110, 7},
    {"CUE:IMP10", FieldType::Decimal, 117, 7},
};
// MOVIAS ends at byte 128, with a 1-byte Byte field at 127. Every name here, the first one
// included, uses the prefix ID.
inline constexpr runtime::FieldDef MOVIAS[] = {
    {"ID:ID", FieldType::Long, 0, 4},
    {"ID:COMPROBANTE", FieldType::String, 4, 16},
    {"ID:ASIENTO", FieldType::Long, 20, 4},
    {"ID:FECHA", FieldType::Long, 24, 4},
    {"ID:CONCEPTO", FieldType::String, 28, 40},
    {"ID:CUENTA", FieldType::Long, 68, 4},
    {"ID:DEBITO", FieldType::Decimal, 72, 6},
    {"ID:CREDITO", FieldType::Decimal, 78, 6},
    {"ID:SALDO", FieldType::Decimal, 84, 6},
    {"ID:SALDOANT", FieldType::Decimal, 90, 6},
    {"ID:VISIBLE", FieldType::String, 96, 1},
    {"ID:DETALLE", FieldType::String, 97, 30},
    {"ID:ORDEN", FieldType::Byte, 127, 1},
};
// MATRIS spans 38 bytes (28 + 10). CONCEPTO below spans 55 (48 + 7). Each carries a 4-byte Long
// and a String after its description.
inline constexpr runtime::FieldDef MATRIS[] = {
    {"MAT:ID", FieldType::Long, 0, 4},
    {"MAT:DESCRIPCION", FieldType::String, 4, 20},
    {"MAT:CUENTA", FieldType::Long, 24, 4},
    {"MAT:TIPO", FieldType::String, 28, 10},
};
inline constexpr runtime::FieldDef CONCEPTO[] = {
    {"CON:ID", FieldType::Long, 0, 4},
    {"CON:DESCRIPCION", FieldType::String, 4, 40},
    {"CON:CUENTA", FieldType::Long, 44, 4},
    {"CON:TIPO", FieldType::String, 48, 7},
};
// GUARCAJA ends at byte 175 (171 + 4). GUA:HORA is an 8-byte String, whereas the HORA fields of
// NROCAJA are Longs.
inline constexpr runtime::FieldDef GUARCAJA[] = {
    {"GUA:ID", FieldType::Long, 0, 4},
    {"GUA:OPERADOR", FieldType::Long, 4, 4},
    {"GUA:FECHA", FieldType::Long, 8, 4},
    {"GUA:HORA", FieldType::String, 12, 8},
    {"GUA:OPERACION", FieldType::String, 20, 20},
    {"GUA:COMPROBANTE", FieldType::String, 40, 16},
    {"GUA:CONCEPTO", FieldType::Long, 56, 4},
    {"GUA:IMPORTE", FieldType::Decimal, 60, 7},
    {"GUA:DETALLE1", FieldType::String, 67, 50},
    {"GUA:DETALLE2", FieldType::String, 117, 50},
    {"GUA:NROCAJA", FieldType::Long, 167, 4},
    {"GUA:IDCAJA", FieldType::Long, 171, 4},
};
// NROCAJA ends at byte 38. Its two Decimals are declared with widths 4 and 6, so IMPORTE_APE sits
// at 32 = 28 + 4.
inline constexpr runtime::FieldDef NROCAJA[] = {
    {"NRO:ID", FieldType::Long, 0, 4},
    {"NRO:OPERADOR", FieldType::Long, 4, 4},
    {"NRO:NROCAJA", FieldType::Long, 8, 4},
    {"NRO:FECHA_APE", FieldType::Long, 12, 4},
    {"NRO:HORA_APE", FieldType::Long, 16, 4},
    {"NRO:FECHA_CIE", FieldType::Long, 20, 4},
    {"NRO:HORA_CIE", FieldType::Long, 24, 4},
    {"NRO:IMPORTE_CIE", FieldType::Decimal, 28, 4},
    {"NRO:IMPORTE_APE", FieldType::Decimal, 32, 6},
};
// FAMILIA ends at byte 153 (149 + 4). The 1-byte Byte FAM:EDAD at 82 sits between the Long at 78
// and the 2-byte String at 83.
inline constexpr runtime::FieldDef FAMILIA[] = {
    {"FAM:ID", FieldType::Long, 0, 4},
    {"FAM:TITULAR", FieldType::Long, 4, 4},
    {"FAM:NROSOCIO", FieldType::Long, 8, 4},
    {"FAM:TIPDOC", FieldType::String, 12, 3},
    {"FAM:NRODOC", FieldType::Long, 15, 4},
    {"FAM:NOMBRE", FieldType::String, 19, 40},
    {"FAM:FECNAC", FieldType::Long, 59, 4},
    {"FAM:PARENTESCO", FieldType::Long, 63, 4},
    {"FAM:SEXO", FieldType::String, 67, 3},
    {"FAM:FECHAALTA", FieldType::Long, 70, 4},
    {"FAM:FECHABAJA", FieldType::Long, 74, 4},
    {"FAM:BAJA", FieldType::Long, 78, 4},
    {"FAM:EDAD", FieldType::Byte, 82, 1},
    {"FAM:DISCAPACIDAD", FieldType::String, 83, 2},
    {"FAM:ESCOLARIDAD", FieldType::Long, 85, 4},
    {"FAM:FOTO", FieldType::String, 89, 60},
    {"FAM:FECHAESTUDIO", FieldType::Long, 149, 4},
};
// PARENTESCO spans 32 bytes, ending with two 4-byte Longs at 24 and 28.
inline constexpr runtime::FieldDef PARENTESCO[] = {
    {"PAR:ID", FieldType::Long, 0, 4},
    {"PAR:DESCRIPCION", FieldType::String, 4, 20},
    {"PAR:EDADINI", FieldType::Long, 24, 4},
    {"PAR:EDADFIN", FieldType::Long, 28, 4},
};
// ESCOLARIDAD spans 24 bytes: a 4-byte ID and a 20-byte String.
inline constexpr runtime::FieldDef ESCOLARIDAD[] = {
    {"ESC:ID", FieldType::Long, 0, 4},
    {"ESC:DESCIPCION", FieldType::String, 4, 20},
};
// The collection of the slips. One row (ID 1): the day of the month after a declaration's period on which its
// slip falls due.
inline constexpr runtime::FieldDef PARAM_COBRANZA[] = {
    {"PCO:ID", FieldType::Long, 0, 4},
    {"PCO:DIAVENCIMIENTO", FieldType::Long, 4, 4},
};
// The monthly interest rates for late payment (percent), each in force from its date until the next one's.
inline constexpr runtime::FieldDef TASA_INTERES[] = {
    {"TAS:ID", FieldType::Long, 0, 4},
    {"TAS:DESDE", FieldType::Long, 4, 4},
    {"TAS:TASAMENSUAL", FieldType::Decimal, 8, 4},
};
// A slip reprinted with late interest: the declaration (CTA2:ID), its own slip number, the day it was
// issued, the due date and the day the interest runs to, the late days, each line's deposit and interest,
// and, once the bank pays it, its payment and credit dates and bank. The declaration is never altered.
inline constexpr runtime::FieldDef BOLETA_INTERES[] = {
    {"BOI:ID", FieldType::Long, 0, 4},
    {"BOI:DECLARACION", FieldType::Long, 4, 4},
    {"BOI:BOLETA", FieldType::String, 8, 13},
    {"BOI:FECHAEMISION", FieldType::Long, 21, 4},
    {"BOI:VENCIMIENTO", FieldType::Long, 25, 4},
    {"BOI:FECHAINTERES", FieldType::Long, 29, 4},
    {"BOI:DIAS", FieldType::Long, 33, 4},
    {"BOI:DEPOSIART100", FieldType::Decimal, 37, 7},
    {"BOI:INTERESART100", FieldType::Decimal, 44, 7},
    {"BOI:DEPOSIART101", FieldType::Decimal, 51, 7},
    {"BOI:INTERESART101", FieldType::Decimal, 58, 7},
    {"BOI:FECHAPAGO", FieldType::Long, 65, 4},
    {"BOI:FECHAACRED", FieldType::Long, 69, 4},
    {"BOI:BANCO", FieldType::Long, 73, 4},
};
// The audit trail: one entry for each change of a record of the office's money records (and part 2, 3... of
// the same change when its details need more room than one memo): when, where, who, through what, which record
// of which table (and the business it belongs to), what was done, and the fields with their values in the memo.
inline constexpr runtime::FieldDef AUDITORIA[] = {
    {"AUD:FECHA", FieldType::Long, 0, 4},
    {"AUD:HORA", FieldType::Long, 4, 4},
    {"AUD:ESTACION", FieldType::String, 8, 30},
    {"AUD:USUARIO", FieldType::String, 38, 30},
    {"AUD:PROCESO", FieldType::String, 68, 40},
    {"AUD:TABLA", FieldType::String, 108, 20},
    {"AUD:ACCION", FieldType::String, 128, 6},
    {"AUD:CLAVE", FieldType::String, 134, 40},
    {"AUD:COMERCIO", FieldType::Long, 174, 4},
    {"AUD:PARTE", FieldType::Long, 178, 4},
};
}  // namespace layout

}  // namespace dictionary
