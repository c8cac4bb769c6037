/*
 * Gives every field of the tables a named constant handle, one namespace per field-name prefix, so
 * program code reads and writes a table's record buffer as COM1::RAZONSOCIAL = ... or std::int32_t
 * id = COM1::ID. Each handle comes from the consteval dictionary::field, which walks the table's
 * field list for the exact prefixed name and checks the handle's kind against the field's type; a
 * missing name or a wrong kind stops compilation at that declaration. A handle keeps only its
 * table and a pointer to the field's definition, so each read goes to whatever record the buffer
 * holds then. Memo handles take the table alone.
 */
#pragma once
// Every field of the dictionary by name, for the code of the program: COM1::RAZONSOCIAL = "..." writes the
// calling thread's record buffer of COMERCIO. Each handle is resolved against the table data at compile
// time, so a handle can never disagree with the layout.

// The dictionary as data, one line an entry: the formatter leaves it as written.
// clang-format off
#include "dictionary/field_handles.h"

namespace COM1 {
// Reading converts through getLong to std::int32_t, and assigning takes a std::int32_t; neither
// step keeps a copy, so the value read follows each new record loaded into the COMERCIO buffer.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:ID");
// Reading gives the full stored width with its blanks; clipped() drops them through runtime::clip,
// and == compares through runtime::equalText rather than comparing the raw views byte for byte.
inline constexpr auto RAZONSOCIAL = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:RAZONSOCIAL");
inline constexpr auto NROEMPRESA = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:NROEMPRESA");
// StringField assignment takes only a std::string_view, so writing a number into this field does
// not compile; the number has to be turned into text first.
inline constexpr auto CUIT = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:CUIT");
// Not in the kinds list, so fieldKind returns Plain for it and it is handled only as a number.
inline constexpr auto PROVINCIA = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:PROVINCIA");
inline constexpr auto LOCALIDAD = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:LOCALIDAD");
inline constexpr auto CODPOSTAL = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:CODPOSTAL");
// Numeric here as in TIT and SUC, so "COM1::BARRIO = TIT::BARRIO;" copies the current TITULAR
// value into the COMERCIO buffer through the std::int32_t conversion; the handle is const, so no
// copy of the handle itself can happen.
inline constexpr auto BARRIO = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:BARRIO");
inline constexpr auto MANZANA = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:MANZANA");
inline constexpr auto CASA = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:CASA");
inline constexpr auto CALLE = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:CALLE");
// Text here and in SUC but a LongField in TIT, so "TIT::NUMERO = COM1::NUMERO;" does not compile:
// a text view does not convert to std::int32_t.
inline constexpr auto NUMERO = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:NUMERO");
inline constexpr auto EDIFICIO = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:EDIFICIO");
// PISO is text here and in SUC but a number in TIT; moving it between those tables needs an
// explicit conversion.
inline constexpr auto PISO = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:PISO");
inline constexpr auto DPTO = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:DPTO");
inline constexpr auto TELEFONO = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:TELEFONO");
inline constexpr auto FAX = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:FAX");
inline constexpr auto CONDICIONIVA = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:CONDICIONIVA");
inline constexpr auto ACTIVIDADPRINCIPAL = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:ACTIVIDADPRINCIPAL");
// fieldKind reports Date for this field, yet through this handle it is read and written as a plain
// std::int32_t like any other LONG.
inline constexpr auto INICIOACTIVIDAD = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:INICIOACTIVIDAD");
inline constexpr auto REGPUBCOM = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:REGPUBCOM");
inline constexpr auto FOLIO = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:FOLIO");
inline constexpr auto LIBRO = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:LIBRO");
inline constexpr auto TOMO = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:TOMO");
// With INICIOACTIVIDAD and FECHABAJA, this is one of the three COMERCIO entries that fieldKind
// marks as Date.
inline constexpr auto FECHAINSC = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:FECHAINSC");
inline constexpr auto LUGINSCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:LUGINSCRIPCION");
inline constexpr auto EMAIL = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:EMAIL");
inline constexpr auto EMAILALT = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:EMAILALT");
inline constexpr auto FECHABAJA = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:FECHABAJA");
// Sits beside a date but is absent from the kinds list, so fieldKind returns Plain for it.
inline constexpr auto MOTIVOBAJA = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:MOTIVOBAJA");
// A DecimalField: assignment hands a runtime::Decimal to setDecimal, and each read builds a new
// Decimal from the buffer, so a value kept from an earlier read does not follow later changes.
inline constexpr auto REMUNART100 = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMERCIO, "COM1:REMUNART100");
// fieldKind returns Plain for it, because only the LONG fields named in the kinds list become
// dates or times.
inline constexpr auto PERSART100 = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:PERSART100");
inline constexpr auto DEPOSART100 = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMERCIO, "COM1:DEPOSART100");
inline constexpr auto REMUNCS = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMERCIO, "COM1:REMUNCS");
inline constexpr auto PERSCS = dictionary::field<dictionary::LongField>(dictionary::Table::COMERCIO, "COM1:PERSCS");
inline constexpr auto DEPOSCS = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMERCIO, "COM1:DEPOSCS");
inline constexpr auto ACTAS = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMERCIO, "COM1:ACTAS");
inline constexpr auto DETACTAS = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:DETACTAS");
inline constexpr auto DOMICILIO = dictionary::field<dictionary::StringField>(dictionary::Table::COMERCIO, "COM1:DOMICILIO");
// A MemoField names no field and goes through no lookup; it reads and writes
// record(COMERCIO).memo(), so every memo handle on COMERCIO reaches the same text.
inline constexpr auto Observaciones = dictionary::MemoField{dictionary::Table::COMERCIO};
}  // namespace COM1
namespace CTA2 {
// CTA2 names CTA_COMERCIO and CTA names CTA_PROVEEDOR; the prefix in each lookup string must
// belong to the table passed beside it, or lookup finds nothing and the build stops.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_COMERCIO, "CTA2:ID");
// Date for fieldKind, and a std::int32_t through this handle.
inline constexpr auto FECHA = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_COMERCIO, "CTA2:FECHA");
// In view ranges it is a number: with a numeric FieldValue of 12, rangeCondition("CTA2:COMERCIO",
// " = ", value) yields "CTA2:COMERCIO = 12", without quotes or UPPER.
inline constexpr auto COMERCIO = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_COMERCIO, "CTA2:COMERCIO");
inline constexpr auto REMUNART100 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CTA_COMERCIO, "CTA2:REMUNART100");
inline constexpr auto EMPLEAART100 = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_COMERCIO, "CTA2:EMPLEAART100");
// BOI:DEPOSIART100 has the same field name in BOLETA_INTERES; the two handles are distinct, and
// each reads only its own table's buffer.
inline constexpr auto DEPOSIART100 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CTA_COMERCIO, "CTA2:DEPOSIART100");
inline constexpr auto REMUNART101 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CTA_COMERCIO, "CTA2:REMUNART101");
inline constexpr auto EMPLEAART101 = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_COMERCIO, "CTA2:EMPLEAART101");
inline constexpr auto DEPOSIART101 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CTA_COMERCIO, "CTA2:DEPOSIART101");
inline constexpr auto IMPORTEACTAS = dictionary::field<dictionary::DecimalField>(dictionary::Table::CTA_COMERCIO, "CTA2:IMPORTEACTAS");
// The prefix keeps same-named fields apart: CTA2::DETALLE, CTA::DETALLE, DET1::DETALLE,
// LIB::DETALLE and ID::DETALLE each look up their own table.
inline constexpr auto DETALLE = dictionary::field<dictionary::StringField>(dictionary::Table::CTA_COMERCIO, "CTA2:DETALLE");
inline constexpr auto FECHADECJUR = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_COMERCIO, "CTA2:FECHADECJUR");
// FECHAPAGO and FECHAACRED are Dates for fieldKind both here and in BOI.
inline constexpr auto FECHAPAGO = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_COMERCIO, "CTA2:FECHAPAGO");
inline constexpr auto FECHAACRED = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_COMERCIO, "CTA2:FECHAACRED");
// Numeric here, as in ORD, LIB and BOI, but text in DPAG.
inline constexpr auto BANCO = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_COMERCIO, "CTA2:BANCO");
inline constexpr auto BOLETA = dictionary::field<dictionary::StringField>(dictionary::Table::CTA_COMERCIO, "CTA2:BOLETA");
}  // namespace CTA2
namespace TIT {
// Handles of TITULAR; reading any of them uses the TITULAR buffer, whatever COMERCIO record is
// current.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:ID");
inline constexpr auto COMERCIO = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:COMERCIO");
inline constexpr auto NROEMPLEADO = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:NROEMPLEADO");
// As an order component, "upper(tit:nombre)" comes back from orderComponents as
// "UPPER(TIT:NOMBRE)", and limitLiteral wraps a text limit on it in UPPER(...) because the name
// carries that function.
inline constexpr auto NOMBRE = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:NOMBRE");
inline constexpr auto TIPDOC = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:TIPDOC");
// TIPDOC beside it is text, while NRODOC is a std::int32_t, as FAM:NRODOC also is.
inline constexpr auto NRODOC = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:NRODOC");
inline constexpr auto CUIL = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:CUIL");
// First of TITULAR's three Dates in the kinds list, with FECHA_ALTA and FECHA_BAJA.
inline constexpr auto FECHA_NACIMIENTO = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:FECHA_NACIMIENTO");
inline constexpr auto TELEFONO = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:TELEFONO");
inline constexpr auto CELULAR = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:CELULAR");
inline constexpr auto E_MAIL = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:E_MAIL");
inline constexpr auto DOMICILIO_COBRO = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:DOMICILIO_COBRO");
inline constexpr auto CALLE = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:CALLE");
// A LongField here, unlike COM1 and SUC, where NUMERO is text.
inline constexpr auto NUMERO = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:NUMERO");
inline constexpr auto BARRIO = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:BARRIO");
inline constexpr auto MANZANA = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:MANZANA");
inline constexpr auto CASA = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:CASA");
inline constexpr auto EDIFICIO = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:EDIFICIO");
// A std::int32_t here, while COM1 and SUC keep PISO as text.
inline constexpr auto PISO = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:PISO");
inline constexpr auto DEPARTAMENTO = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:DEPARTAMENTO");
inline constexpr auto LOCALIDAD = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:LOCALIDAD");
inline constexpr auto PROVINCIA = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:PROVINCIA");
inline constexpr auto MODLIC = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:MODLIC");
inline constexpr auto CODPOSTAL = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:CODPOSTAL");
inline constexpr auto FECHA_ALTA = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:FECHA_ALTA");
inline constexpr auto FECHA_BAJA = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:FECHA_BAJA");
// Plain for fieldKind; only the two FECHA fields around it are Dates.
inline constexpr auto MOT_BAJA = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:MOT_BAJA");
inline constexpr auto TIPOAFILIADO = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:TIPOAFILIADO");
// "TIT::SEXO == text" goes through equalText on the full-width field, so the caller need not pad
// the text to the field's width for the comparison.
inline constexpr auto SEXO = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:SEXO");
inline constexpr auto CATEGORIA = dictionary::field<dictionary::LongField>(dictionary::Table::TITULAR, "TIT:CATEGORIA");
inline constexpr auto INSCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:INSCRIPCION");
inline constexpr auto FOTO = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:FOTO");
inline constexpr auto RAMA = dictionary::field<dictionary::StringField>(dictionary::Table::TITULAR, "TIT:RAMA");
// Called Memo here, Observaciones in COM1, SUC and PRO, and Detalle in ORD; the name is only the
// C++ constant, since a MemoField carries nothing but its table.
inline constexpr auto Memo = dictionary::MemoField{dictionary::Table::TITULAR};
}  // namespace TIT
namespace SUC {
// Handles of SUCURSAL, laid out like COM1 for most address fields but with no CUIT, EMAILALT or
// amount handles here.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:ID");
inline constexpr auto COMERCIO = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:COMERCIO");
inline constexpr auto RAZONSOCIAL = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:RAZONSOCIAL");
inline constexpr auto PROVINCIA = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:PROVINCIA");
inline constexpr auto LOCALIDAD = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:LOCALIDAD");
inline constexpr auto CODPOSTAL = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:CODPOSTAL");
inline constexpr auto BARRIO = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:BARRIO");
inline constexpr auto MANZANA = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:MANZANA");
inline constexpr auto CASA = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:CASA");
inline constexpr auto CALLE = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:CALLE");
// Text here as in COM1; SUC::NUMERO = COM1::NUMERO copies the full-width view, blanks included.
inline constexpr auto NUMERO = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:NUMERO");
inline constexpr auto EDIFICIO = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:EDIFICIO");
inline constexpr auto PISO = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:PISO");
inline constexpr auto DPTO = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:DPTO");
inline constexpr auto TELEFONO = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:TELEFONO");
inline constexpr auto FAX = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:FAX");
inline constexpr auto ACTIVIDADPRINCIPAL = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:ACTIVIDADPRINCIPAL");
// SUCURSAL's Dates in the kinds list are INICIOACTIVIDAD, FECHAINSC and FECHABAJA, as in COM1.
inline constexpr auto INICIOACTIVIDAD = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:INICIOACTIVIDAD");
inline constexpr auto REGPUBCOM = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:REGPUBCOM");
inline constexpr auto FOLIO = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:FOLIO");
inline constexpr auto LIBRO = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:LIBRO");
inline constexpr auto TOMO = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:TOMO");
inline constexpr auto FECHAINSC = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:FECHAINSC");
inline constexpr auto LUGINSCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:LUGINSCRIPCION");
inline constexpr auto EMAIL = dictionary::field<dictionary::StringField>(dictionary::Table::SUCURSAL, "SUC:EMAIL");
inline constexpr auto FECHABAJA = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:FECHABAJA");
inline constexpr auto MOTIVOBAJA = dictionary::field<dictionary::LongField>(dictionary::Table::SUCURSAL, "SUC:MOTIVOBAJA");
// Reaches record(SUCURSAL).memo(), separate from the COMERCIO memo.
inline constexpr auto Observaciones = dictionary::MemoField{dictionary::Table::SUCURSAL};
}  // namespace SUC
namespace BAN1 {
// BAN1 names BANCODEP and BAN names BANCOS; both have an ID handle, so the namespace, not the
// field name, picks the table.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::BANCODEP, "BAN1:ID");
inline constexpr auto NOMBRE = dictionary::field<dictionary::StringField>(dictionary::Table::BANCODEP, "BAN1:NOMBRE");
inline constexpr auto CUENTA = dictionary::field<dictionary::StringField>(dictionary::Table::BANCODEP, "BAN1:CUENTA");
inline constexpr auto CODIGO = dictionary::field<dictionary::StringField>(dictionary::Table::BANCODEP, "BAN1:CODIGO");
}  // namespace BAN1
namespace BAN {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::BANCOS, "BAN:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::BANCOS, "BAN:DESCRIPCION");
inline constexpr auto DOMICILIO = dictionary::field<dictionary::StringField>(dictionary::Table::BANCOS, "BAN:DOMICILIO");
// Text here, while COM1, TIT and SUC keep LOCALIDAD as a number.
inline constexpr auto LOCALIDAD = dictionary::field<dictionary::StringField>(dictionary::Table::BANCOS, "BAN:LOCALIDAD");
inline constexpr auto CUENTA = dictionary::field<dictionary::StringField>(dictionary::Table::BANCOS, "BAN:CUENTA");
// lookup compares this string with the table data byte for byte, so it must keep exactly the table
// data's spelling for the build to pass.
inline constexpr auto INMPUTACION = dictionary::field<dictionary::LongField>(dictionary::Table::BANCOS, "BAN:INMPUTACION");
inline constexpr auto SERIE = dictionary::field<dictionary::StringField>(dictionary::Table::BANCOS, "BAN:SERIE");
inline constexpr auto NROCHEQUE = dictionary::field<dictionary::LongField>(dictionary::Table::BANCOS, "BAN:NROCHEQUE");
inline constexpr auto NROAUX = dictionary::field<dictionary::LongField>(dictionary::Table::BANCOS, "BAN:NROAUX");
}  // namespace BAN
namespace SEC {
// Handles of SECUENCIA; NUMERO is a std::int32_t, and VISIBLE is text compared through equalText.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::SECUENCIA, "SEC:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::SECUENCIA, "SEC:DESCRIPCION");
inline constexpr auto NUMERO = dictionary::field<dictionary::LongField>(dictionary::Table::SECUENCIA, "SEC:NUMERO");
inline constexpr auto VISIBLE = dictionary::field<dictionary::StringField>(dictionary::Table::SECUENCIA, "SEC:VISIBLE");
}  // namespace SEC
namespace LIS {
// LISTADO gets only this one handle; lookup runs per handle, so fields without a handle need
// nothing from this file.
inline constexpr auto CODIGO = dictionary::field<dictionary::LongField>(dictionary::Table::LISTADO, "LIS:CODIGO");
}  // namespace LIS
namespace PR1 {
// PR1, LOC, BAR, CAL1, TIP and TIP1 share the shape of a numeric ID and a text DESCRIPCION, each
// resolved in its own table.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::PROVINCIA, "PR1:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::PROVINCIA, "PR1:DESCRIPCION");
}  // namespace PR1
namespace LOC {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::LOCALIDAD, "LOC:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::LOCALIDAD, "LOC:DESCRIPCION");
// Text, as in COM1, TIT and SUC, while PRO names its field CODIGOPOSTAL; lookup knows only the
// exact names.
inline constexpr auto CODPOSTAL = dictionary::field<dictionary::StringField>(dictionary::Table::LOCALIDAD, "LOC:CODPOSTAL");
}  // namespace LOC
namespace BAR {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::BARRIO, "BAR:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::BARRIO, "BAR:DESCRIPCION");
}  // namespace BAR
namespace CAL1 {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::CALLES, "CAL1:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::CALLES, "CAL1:DESCRIPCION");
}  // namespace CAL1
namespace ACT {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::ACTIVIDAD, "ACT:ID");
// ACT names its text field ACTIVIDAD rather than DESCRIPCION.
inline constexpr auto ACTIVIDAD = dictionary::field<dictionary::StringField>(dictionary::Table::ACTIVIDAD, "ACT:ACTIVIDAD");
}  // namespace ACT
namespace TIP {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::TIPO_CONTRIBUYENTE, "TIP:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::TIPO_CONTRIBUYENTE, "TIP:DESCRIPCION");
}  // namespace TIP
namespace TIP1 {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::TIPOBAJAS, "TIP1:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::TIPOBAJAS, "TIP1:DESCRIPCION");
}  // namespace TIP1
namespace PRO {
// Handles of PROVEEDORES; LOCALIDAD is text here while PROVINCIA is a number.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::PROVEEDORES, "PRO:ID");
inline constexpr auto RAZONSOCIAL = dictionary::field<dictionary::StringField>(dictionary::Table::PROVEEDORES, "PRO:RAZONSOCIAL");
inline constexpr auto DOMICILIO = dictionary::field<dictionary::StringField>(dictionary::Table::PROVEEDORES, "PRO:DOMICILIO");
inline constexpr auto LOCALIDAD = dictionary::field<dictionary::StringField>(dictionary::Table::PROVEEDORES, "PRO:LOCALIDAD");
inline constexpr auto PROVINCIA = dictionary::field<dictionary::LongField>(dictionary::Table::PROVEEDORES, "PRO:PROVINCIA");
inline constexpr auto CODIGOPOSTAL = dictionary::field<dictionary::StringField>(dictionary::Table::PROVEEDORES, "PRO:CODIGOPOSTAL");
inline constexpr auto TELEFONO = dictionary::field<dictionary::StringField>(dictionary::Table::PROVEEDORES, "PRO:TELEFONO");
inline constexpr auto EMAIL = dictionary::field<dictionary::StringField>(dictionary::Table::PROVEEDORES, "PRO:EMAIL");
inline constexpr auto CUIT = dictionary::field<dictionary::StringField>(dictionary::Table::PROVEEDORES, "PRO:CUIT");
inline constexpr auto INGRESOSBRUTOS = dictionary::field<dictionary::StringField>(dictionary::Table::PROVEEDORES, "PRO:INGRESOSBRUTOS");
inline constexpr auto TIPOCONTRIBUYENTE = dictionary::field<dictionary::LongField>(dictionary::Table::PROVEEDORES, "PRO:TIPOCONTRIBUYENTE");
inline constexpr auto CUENTA = dictionary::field<dictionary::LongField>(dictionary::Table::PROVEEDORES, "PRO:CUENTA");
inline constexpr auto CUENTAANTICIPO = dictionary::field<dictionary::LongField>(dictionary::Table::PROVEEDORES, "PRO:CUENTAANTICIPO");
inline constexpr auto CAI = dictionary::field<dictionary::StringField>(dictionary::Table::PROVEEDORES, "PRO:CAI");
// The only PROVEEDORES field the kinds list marks as a Date.
inline constexpr auto FECVTOCAI = dictionary::field<dictionary::LongField>(dictionary::Table::PROVEEDORES, "PRO:FECVTOCAI");
// Reaches record(PROVEEDORES).memo().
inline constexpr auto Observaciones = dictionary::MemoField{dictionary::Table::PROVEEDORES};
}  // namespace PRO
namespace COM {
// COM names COMPRAS and COM1 names COMERCIO; the table comes from the Table value passed here, not
// from the namespace name.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::COMPRAS, "COM:ID");
inline constexpr auto FECHA = dictionary::field<dictionary::LongField>(dictionary::Table::COMPRAS, "COM:FECHA");
// A std::int32_t here and in CTA, but text in ORD.
inline constexpr auto PROVEEDOR = dictionary::field<dictionary::LongField>(dictionary::Table::COMPRAS, "COM:PROVEEDOR");
inline constexpr auto TIPOFACTURA = dictionary::field<dictionary::StringField>(dictionary::Table::COMPRAS, "COM:TIPOFACTURA");
inline constexpr auto NROFACTURA = dictionary::field<dictionary::StringField>(dictionary::Table::COMPRAS, "COM:NROFACTURA");
inline constexpr auto GRAVADO = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:GRAVADO");
inline constexpr auto IVA1 = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:IVA1");
inline constexpr auto IVA2 = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:IVA2");
inline constexpr auto IVS3 = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:IVS3");
inline constexpr auto PERCEPCIONES = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:PERCEPCIONES");
inline constexpr auto PERCEPCIONES_IVA = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:PERCEPCIONES_IVA");
inline constexpr auto EXENTO = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:EXENTO");
inline constexpr auto RETENCIONES = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:RETENCIONES");
inline constexpr auto BONIFICACIONES = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:BONIFICACIONES");
// Nothing in these handles ties TOTAL to the other amounts: each DecimalField writes only its own
// field.
inline constexpr auto TOTAL = dictionary::field<dictionary::DecimalField>(dictionary::Table::COMPRAS, "COM:TOTAL");
inline constexpr auto ESTADO = dictionary::field<dictionary::StringField>(dictionary::Table::COMPRAS, "COM:ESTADO");
inline constexpr auto ASIENTO = dictionary::field<dictionary::LongField>(dictionary::Table::COMPRAS, "COM:ASIENTO");
}  // namespace COM
namespace DET1 {
// Handles of DET_COMPRA; COMPRA is a std::int32_t, and CANTIDAD with the two amounts are Decimals.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::DET_COMPRA, "DET1:ID");
inline constexpr auto COMPRA = dictionary::field<dictionary::LongField>(dictionary::Table::DET_COMPRA, "DET1:COMPRA");
inline constexpr auto CANTIDAD = dictionary::field<dictionary::DecimalField>(dictionary::Table::DET_COMPRA, "DET1:CANTIDAD");
inline constexpr auto DETALLE = dictionary::field<dictionary::StringField>(dictionary::Table::DET_COMPRA, "DET1:DETALLE");
inline constexpr auto IMPUNITARIO = dictionary::field<dictionary::DecimalField>(dictionary::Table::DET_COMPRA, "DET1:IMPUNITARIO");
inline constexpr auto IMPTOTAL = dictionary::field<dictionary::DecimalField>(dictionary::Table::DET_COMPRA, "DET1:IMPTOTAL");
inline constexpr auto CODART = dictionary::field<dictionary::LongField>(dictionary::Table::DET_COMPRA, "DET1:CODART");
inline constexpr auto CUENTA = dictionary::field<dictionary::LongField>(dictionary::Table::DET_COMPRA, "DET1:CUENTA");
}  // namespace DET1
namespace CTA {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_PROVEEDOR, "CTA:ID");
// Date for fieldKind, like COM:FECHA and ORD:FECHA.
inline constexpr auto FECHA = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_PROVEEDOR, "CTA:FECHA");
inline constexpr auto PROVEEDOR = dictionary::field<dictionary::LongField>(dictionary::Table::CTA_PROVEEDOR, "CTA:PROVEEDOR");
inline constexpr auto TRANSACCION = dictionary::field<dictionary::StringField>(dictionary::Table::CTA_PROVEEDOR, "CTA:TRANSACCION");
inline constexpr auto TIPOFACTURA = dictionary::field<dictionary::StringField>(dictionary::Table::CTA_PROVEEDOR, "CTA:TIPOFACTURA");
inline constexpr auto NROFACTURA = dictionary::field<dictionary::StringField>(dictionary::Table::CTA_PROVEEDOR, "CTA:NROFACTURA");
inline constexpr auto DEBE = dictionary::field<dictionary::DecimalField>(dictionary::Table::CTA_PROVEEDOR, "CTA:DEBE");
inline constexpr auto HABER = dictionary::field<dictionary::DecimalField>(dictionary::Table::CTA_PROVEEDOR, "CTA:HABER");
// No handle recomputes SALDO; DEBE, HABER and SALDO are written one by one by whoever assigns
// them.
inline constexpr auto SALDO = dictionary::field<dictionary::DecimalField>(dictionary::Table::CTA_PROVEEDOR, "CTA:SALDO");
inline constexpr auto MARCA = dictionary::field<dictionary::StringField>(dictionary::Table::CTA_PROVEEDOR, "CTA:MARCA");
inline constexpr auto DETALLE = dictionary::field<dictionary::StringField>(dictionary::Table::CTA_PROVEEDOR, "CTA:DETALLE");
}  // namespace CTA
namespace ORD {
// Handles of ORDENPAGO, whose memo is named Detalle.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::ORDENPAGO, "ORD:ID");
inline constexpr auto FECHA = dictionary::field<dictionary::LongField>(dictionary::Table::ORDENPAGO, "ORD:FECHA");
// Text here, while COM and CTA keep PROVEEDOR as a number, so "ORD::PROVEEDOR = CTA::PROVEEDOR;"
// does not compile: a std::int32_t does not convert to std::string_view.
inline constexpr auto PROVEEDOR = dictionary::field<dictionary::StringField>(dictionary::Table::ORDENPAGO, "ORD:PROVEEDOR");
inline constexpr auto BANCO = dictionary::field<dictionary::LongField>(dictionary::Table::ORDENPAGO, "ORD:BANCO");
inline constexpr auto COMPROBANTE = dictionary::field<dictionary::StringField>(dictionary::Table::ORDENPAGO, "ORD:COMPROBANTE");
// A std::int32_t, while COMPROBANTE beside it is text.
inline constexpr auto NUMERO = dictionary::field<dictionary::LongField>(dictionary::Table::ORDENPAGO, "ORD:NUMERO");
inline constexpr auto NROASIENTO = dictionary::field<dictionary::LongField>(dictionary::Table::ORDENPAGO, "ORD:NROASIENTO");
inline constexpr auto IMPORTE = dictionary::field<dictionary::DecimalField>(dictionary::Table::ORDENPAGO, "ORD:IMPORTE");
inline constexpr auto CUENTA = dictionary::field<dictionary::LongField>(dictionary::Table::ORDENPAGO, "ORD:CUENTA");
inline constexpr auto ESTADO = dictionary::field<dictionary::StringField>(dictionary::Table::ORDENPAGO, "ORD:ESTADO");
// Reaches record(ORDENPAGO).memo().
inline constexpr auto Detalle = dictionary::MemoField{dictionary::Table::ORDENPAGO};
}  // namespace ORD
namespace DOP {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::DET_ORDENPAGO, "DOP:ID");
// Numeric, as DPAG:ORDENPAGO and LIB:ORDENPAGO also are.
inline constexpr auto ORDENPAGO = dictionary::field<dictionary::LongField>(dictionary::Table::DET_ORDENPAGO, "DOP:ORDENPAGO");
inline constexpr auto TIPOFACTURA = dictionary::field<dictionary::StringField>(dictionary::Table::DET_ORDENPAGO, "DOP:TIPOFACTURA");
inline constexpr auto NROFACTURA = dictionary::field<dictionary::StringField>(dictionary::Table::DET_ORDENPAGO, "DOP:NROFACTURA");
inline constexpr auto IMPORTE = dictionary::field<dictionary::DecimalField>(dictionary::Table::DET_ORDENPAGO, "DOP:IMPORTE");
}  // namespace DOP
namespace DPAG {
// DPAG declares no ID handle here; its first handle is one that fieldKind marks as Date.
inline constexpr auto FECHA = dictionary::field<dictionary::LongField>(dictionary::Table::DPAG_ORDENPAGO, "DPAG:FECHA");
inline constexpr auto ORDENPAGO = dictionary::field<dictionary::LongField>(dictionary::Table::DPAG_ORDENPAGO, "DPAG:ORDENPAGO");
// Text here, while ORD, LIB and BOI keep BANCO as a number.
inline constexpr auto BANCO = dictionary::field<dictionary::StringField>(dictionary::Table::DPAG_ORDENPAGO, "DPAG:BANCO");
inline constexpr auto CHEQUE = dictionary::field<dictionary::StringField>(dictionary::Table::DPAG_ORDENPAGO, "DPAG:CHEQUE");
inline constexpr auto FECHAVTO = dictionary::field<dictionary::LongField>(dictionary::Table::DPAG_ORDENPAGO, "DPAG:FECHAVTO");
inline constexpr auto IMPORTE = dictionary::field<dictionary::DecimalField>(dictionary::Table::DPAG_ORDENPAGO, "DPAG:IMPORTE");
inline constexpr auto TIPO = dictionary::field<dictionary::StringField>(dictionary::Table::DPAG_ORDENPAGO, "DPAG:TIPO");
}  // namespace DPAG
namespace LIB {
// Handles of LIB_BANCO; four of them, FECHA, FECHAVTO, FECHA_RESUMEN and FECHACARGA, are Dates for
// fieldKind.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:ID");
inline constexpr auto FECHA = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:FECHA");
inline constexpr auto OPERACION = dictionary::field<dictionary::StringField>(dictionary::Table::LIB_BANCO, "LIB:OPERACION");
inline constexpr auto BANCO = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:BANCO");
inline constexpr auto CUENTA = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:CUENTA");
inline constexpr auto SERIE = dictionary::field<dictionary::StringField>(dictionary::Table::LIB_BANCO, "LIB:SERIE");
// A std::int32_t here, but text in ORD, ID and GUA.
inline constexpr auto COMPROBANTE = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:COMPROBANTE");
inline constexpr auto FECHAVTO = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:FECHAVTO");
inline constexpr auto DETALLE = dictionary::field<dictionary::StringField>(dictionary::Table::LIB_BANCO, "LIB:DETALLE");
inline constexpr auto IMPORTE = dictionary::field<dictionary::DecimalField>(dictionary::Table::LIB_BANCO, "LIB:IMPORTE");
inline constexpr auto DEBE = dictionary::field<dictionary::DecimalField>(dictionary::Table::LIB_BANCO, "LIB:DEBE");
inline constexpr auto HABER = dictionary::field<dictionary::DecimalField>(dictionary::Table::LIB_BANCO, "LIB:HABER");
// As in CTA, SALDO is a plain DecimalField that only changes when assigned.
inline constexpr auto SALDO = dictionary::field<dictionary::DecimalField>(dictionary::Table::LIB_BANCO, "LIB:SALDO");
inline constexpr auto ASIENTO = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:ASIENTO");
// Text compared through equalText when read with ==.
inline constexpr auto CONCILIADO = dictionary::field<dictionary::StringField>(dictionary::Table::LIB_BANCO, "LIB:CONCILIADO");
inline constexpr auto FECHA_RESUMEN = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:FECHA_RESUMEN");
inline constexpr auto RECIBO = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:RECIBO");
inline constexpr auto ORDENPAGO = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:ORDENPAGO");
// A number here, while AUD:USUARIO is text.
inline constexpr auto USUARIO = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:USUARIO");
inline constexpr auto FECHACARGA = dictionary::field<dictionary::LongField>(dictionary::Table::LIB_BANCO, "LIB:FECHACARGA");
}  // namespace LIB
namespace OPE {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::OPER_LBANCO, "OPE:ID");
inline constexpr auto NOMENCLATURA = dictionary::field<dictionary::StringField>(dictionary::Table::OPER_LBANCO, "OPE:NOMENCLATURA");
// The name holds the byte 0xD3 as an escape; the literal is split so the escape ends before N, and
// the compiler joins the two pieces into one string. The comparison with the table data is byte
// for byte, so this works whatever the encoding of this source file. The C++ identifier spells the
// same letter in the source's own encoding.
inline constexpr auto DESCRIPCIÓN = dictionary::field<dictionary::StringField>(dictionary::Table::OPER_LBANCO, "OPE:DESCRIPCI\xD3" "N");
inline constexpr auto COLUMNA = dictionary::field<dictionary::StringField>(dictionary::Table::OPER_LBANCO, "OPE:COLUMNA");
}  // namespace OPE
namespace CUE {
// CUENTAS has both ID and CUENTA as numbers, and SUMAEN is a number too.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::CUENTAS, "CUE:ID");
inline constexpr auto CUENTA = dictionary::field<dictionary::LongField>(dictionary::Table::CUENTAS, "CUE:CUENTA");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::CUENTAS, "CUE:DESCRIPCION");
inline constexpr auto SUMAEN = dictionary::field<dictionary::LongField>(dictionary::Table::CUENTAS, "CUE:SUMAEN");
inline constexpr auto RECIBEASIENTO = dictionary::field<dictionary::StringField>(dictionary::Table::CUENTAS, "CUE:RECIBEASIENTO");
// IMP1 through IMP10 are ten separate DecimalField handles; code that walks them has to name each,
// since nothing here indexes them.
inline constexpr auto IMP1 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP1");
inline constexpr auto IMP2 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP2");
inline constexpr auto IMP3 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP3");
inline constexpr auto IMP4 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP4");
inline constexpr auto IMP5 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP5");
inline constexpr auto IMP6 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP6");
inline constexpr auto IMP7 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP7");
inline constexpr auto IMP8 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP8");
inline constexpr auto IMP9 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP9");
inline constexpr auto IMP10 = dictionary::field<dictionary::DecimalField>(dictionary::Table::CUENTAS, "CUE:IMP10");
}  // namespace CUE
namespace ID {
// Written ID::ID from outside. Inside namespace ID, a bare ID gets this handle, while ID:: before
// a name still finds the namespace, because lookup before :: considers only namespaces and types.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::MOVIAS, "ID:ID");
inline constexpr auto COMPROBANTE = dictionary::field<dictionary::StringField>(dictionary::Table::MOVIAS, "ID:COMPROBANTE");
inline constexpr auto ASIENTO = dictionary::field<dictionary::LongField>(dictionary::Table::MOVIAS, "ID:ASIENTO");
// Date for fieldKind, and a std::int32_t through this handle.
inline constexpr auto FECHA = dictionary::field<dictionary::LongField>(dictionary::Table::MOVIAS, "ID:FECHA");
inline constexpr auto CONCEPTO = dictionary::field<dictionary::StringField>(dictionary::Table::MOVIAS, "ID:CONCEPTO");
inline constexpr auto CUENTA = dictionary::field<dictionary::LongField>(dictionary::Table::MOVIAS, "ID:CUENTA");
inline constexpr auto DEBITO = dictionary::field<dictionary::DecimalField>(dictionary::Table::MOVIAS, "ID:DEBITO");
inline constexpr auto CREDITO = dictionary::field<dictionary::DecimalField>(dictionary::Table::MOVIAS, "ID:CREDITO");
inline constexpr auto SALDO = dictionary::field<dictionary::DecimalField>(dictionary::Table::MOVIAS, "ID:SALDO");
// SALDO and SALDOANT are separate Decimals; neither is derived from DEBITO or CREDITO by these
// handles.
inline constexpr auto SALDOANT = dictionary::field<dictionary::DecimalField>(dictionary::Table::MOVIAS, "ID:SALDOANT");
inline constexpr auto VISIBLE = dictionary::field<dictionary::StringField>(dictionary::Table::MOVIAS, "ID:VISIBLE");
inline constexpr auto DETALLE = dictionary::field<dictionary::StringField>(dictionary::Table::MOVIAS, "ID:DETALLE");
// A ByteField reads as std::uint8_t and takes an int checked against 0 to 255, so "ID::ORDEN =
// 256" throws runtime::ValueError with "El valor 256 no entra en un campo de 0 a 255." before
// setByte runs.
inline constexpr auto ORDEN = dictionary::field<dictionary::ByteField>(dictionary::Table::MOVIAS, "ID:ORDEN");
}  // namespace ID
namespace MAT {
// MAT and CON declare the same four handle names over different tables; each lookup string carries
// its own prefix.
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::MATRIS, "MAT:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::MATRIS, "MAT:DESCRIPCION");
inline constexpr auto CUENTA = dictionary::field<dictionary::LongField>(dictionary::Table::MATRIS, "MAT:CUENTA");
inline constexpr auto TIPO = dictionary::field<dictionary::StringField>(dictionary::Table::MATRIS, "MAT:TIPO");
}  // namespace MAT
namespace CON {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::CONCEPTO, "CON:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::CONCEPTO, "CON:DESCRIPCION");
inline constexpr auto CUENTA = dictionary::field<dictionary::LongField>(dictionary::Table::CONCEPTO, "CON:CUENTA");
inline constexpr auto TIPO = dictionary::field<dictionary::StringField>(dictionary::Table::CONCEPTO, "CON:TIPO");
}  // namespace CON
namespace GUA {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::GUARCAJA, "GUA:ID");
inline constexpr auto OPERADOR = dictionary::field<dictionary::LongField>(dictionary::Table::GUARCAJA, "GUA:OPERADOR");
// The only GUARCAJA field that fieldKind marks as a Date.
inline constexpr auto FECHA = dictionary::field<dictionary::LongField>(dictionary::Table::GUARCAJA, "GUA:FECHA");
// A StringField, unlike the LONG time fields NRO:HORA_APE and AUD:HORA; the kinds list has no
// GUA:HORA, so fieldKind returns Plain.
inline constexpr auto HORA = dictionary::field<dictionary::StringField>(dictionary::Table::GUARCAJA, "GUA:HORA");
inline constexpr auto OPERACION = dictionary::field<dictionary::StringField>(dictionary::Table::GUARCAJA, "GUA:OPERACION");
inline constexpr auto COMPROBANTE = dictionary::field<dictionary::StringField>(dictionary::Table::GUARCAJA, "GUA:COMPROBANTE");
inline constexpr auto CONCEPTO = dictionary::field<dictionary::LongField>(dictionary::Table::GUARCAJA, "GUA:CONCEPTO");
inline constexpr auto IMPORTE = dictionary::field<dictionary::DecimalField>(dictionary::Table::GUARCAJA, "GUA:IMPORTE");
inline constexpr auto DETALLE1 = dictionary::field<dictionary::StringField>(dictionary::Table::GUARCAJA, "GUA:DETALLE1");
inline constexpr auto DETALLE2 = dictionary::field<dictionary::StringField>(dictionary::Table::GUARCAJA, "GUA:DETALLE2");
// NROCAJA and IDCAJA are numbers, as is NRO:NROCAJA.
inline constexpr auto NROCAJA = dictionary::field<dictionary::LongField>(dictionary::Table::GUARCAJA, "GUA:NROCAJA");
inline constexpr auto IDCAJA = dictionary::field<dictionary::LongField>(dictionary::Table::GUARCAJA, "GUA:IDCAJA");
}  // namespace GUA
namespace NRO {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::NROCAJA, "NRO:ID");
inline constexpr auto OPERADOR = dictionary::field<dictionary::LongField>(dictionary::Table::NROCAJA, "NRO:OPERADOR");
inline constexpr auto NROCAJA = dictionary::field<dictionary::LongField>(dictionary::Table::NROCAJA, "NRO:NROCAJA");
// fieldKind marks FECHA_APE and FECHA_CIE as Date, and HORA_APE and HORA_CIE as Time, yet all four
// are std::int32_t through these handles.
inline constexpr auto FECHA_APE = dictionary::field<dictionary::LongField>(dictionary::Table::NROCAJA, "NRO:FECHA_APE");
inline constexpr auto HORA_APE = dictionary::field<dictionary::LongField>(dictionary::Table::NROCAJA, "NRO:HORA_APE");
inline constexpr auto FECHA_CIE = dictionary::field<dictionary::LongField>(dictionary::Table::NROCAJA, "NRO:FECHA_CIE");
inline constexpr auto HORA_CIE = dictionary::field<dictionary::LongField>(dictionary::Table::NROCAJA, "NRO:HORA_CIE");
// IMPORTE_CIE and IMPORTE_APE are separate Decimals written only when assigned.
inline constexpr auto IMPORTE_CIE = dictionary::field<dictionary::DecimalField>(dictionary::Table::NROCAJA, "NRO:IMPORTE_CIE");
inline constexpr auto IMPORTE_APE = dictionary::field<dictionary::DecimalField>(dictionary::Table::NROCAJA, "NRO:IMPORTE_APE");
}  // namespace NRO
namespace FAM {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:ID");
// A std::int32_t, read from the FAMILIA buffer rather than from the TITULAR record.
inline constexpr auto TITULAR = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:TITULAR");
inline constexpr auto NROSOCIO = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:NROSOCIO");
inline constexpr auto TIPDOC = dictionary::field<dictionary::StringField>(dictionary::Table::FAMILIA, "FAM:TIPDOC");
inline constexpr auto NRODOC = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:NRODOC");
inline constexpr auto NOMBRE = dictionary::field<dictionary::StringField>(dictionary::Table::FAMILIA, "FAM:NOMBRE");
// FAMILIA's Dates for fieldKind are FECNAC, FECHAALTA, FECHABAJA and FECHAESTUDIO.
inline constexpr auto FECNAC = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:FECNAC");
inline constexpr auto PARENTESCO = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:PARENTESCO");
inline constexpr auto SEXO = dictionary::field<dictionary::StringField>(dictionary::Table::FAMILIA, "FAM:SEXO");
inline constexpr auto FECHAALTA = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:FECHAALTA");
inline constexpr auto FECHABAJA = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:FECHABAJA");
// Plain for fieldKind, unlike FECHABAJA just before it.
inline constexpr auto BAJA = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:BAJA");
// A ByteField, so FAM::EDAD = -1 throws ValueError as 256 would; the range check comes before
// setByte, so the stored byte is not written on a failed assignment.
inline constexpr auto EDAD = dictionary::field<dictionary::ByteField>(dictionary::Table::FAMILIA, "FAM:EDAD");
inline constexpr auto DISCAPACIDAD = dictionary::field<dictionary::StringField>(dictionary::Table::FAMILIA, "FAM:DISCAPACIDAD");
// A std::int32_t, while ESC, its lookup-table namespace, has a numeric ID.
inline constexpr auto ESCOLARIDAD = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:ESCOLARIDAD");
inline constexpr auto FOTO = dictionary::field<dictionary::StringField>(dictionary::Table::FAMILIA, "FAM:FOTO");
inline constexpr auto FECHAESTUDIO = dictionary::field<dictionary::LongField>(dictionary::Table::FAMILIA, "FAM:FECHAESTUDIO");
}  // namespace FAM
namespace PAR {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::PARENTESCO, "PAR:ID");
inline constexpr auto DESCRIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::PARENTESCO, "PAR:DESCRIPCION");
// EDADINI and EDADFIN are std::int32_t, while FAM:EDAD reads as std::uint8_t.
inline constexpr auto EDADINI = dictionary::field<dictionary::LongField>(dictionary::Table::PARENTESCO, "PAR:EDADINI");
inline constexpr auto EDADFIN = dictionary::field<dictionary::LongField>(dictionary::Table::PARENTESCO, "PAR:EDADFIN");
}  // namespace PAR
namespace ESC {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::ESCOLARIDAD, "ESC:ID");
// lookup takes this name exactly as the ESCOLARIDAD table data spells it.
inline constexpr auto DESCIPCION = dictionary::field<dictionary::StringField>(dictionary::Table::ESCOLARIDAD, "ESC:DESCIPCION");
}  // namespace ESC
namespace PCO {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::PARAM_COBRANZA, "PCO:ID");
// A number, and Plain for fieldKind: it is not in the date list.
inline constexpr auto DIAVENCIMIENTO = dictionary::field<dictionary::LongField>(dictionary::Table::PARAM_COBRANZA, "PCO:DIAVENCIMIENTO");
}  // namespace PCO
namespace TAS {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::TASA_INTERES, "TAS:ID");
// The only TASA_INTERES field the kinds list marks as a Date; TASAMENSUAL beside it is a Decimal.
inline constexpr auto DESDE = dictionary::field<dictionary::LongField>(dictionary::Table::TASA_INTERES, "TAS:DESDE");
inline constexpr auto TASAMENSUAL = dictionary::field<dictionary::DecimalField>(dictionary::Table::TASA_INTERES, "TAS:TASAMENSUAL");
}  // namespace TAS
namespace BOI {
inline constexpr auto ID = dictionary::field<dictionary::LongField>(dictionary::Table::BOLETA_INTERES, "BOI:ID");
// A std::int32_t, and Plain for fieldKind.
inline constexpr auto DECLARACION = dictionary::field<dictionary::LongField>(dictionary::Table::BOLETA_INTERES, "BOI:DECLARACION");
inline constexpr auto BOLETA = dictionary::field<dictionary::StringField>(dictionary::Table::BOLETA_INTERES, "BOI:BOLETA");
// BOLETA_INTERES has five Dates in the kinds list: FECHAEMISION, VENCIMIENTO, FECHAINTERES,
// FECHAPAGO and FECHAACRED.
inline constexpr auto FECHAEMISION = dictionary::field<dictionary::LongField>(dictionary::Table::BOLETA_INTERES, "BOI:FECHAEMISION");
inline constexpr auto VENCIMIENTO = dictionary::field<dictionary::LongField>(dictionary::Table::BOLETA_INTERES, "BOI:VENCIMIENTO");
inline constexpr auto FECHAINTERES = dictionary::field<dictionary::LongField>(dictionary::Table::BOLETA_INTERES, "BOI:FECHAINTERES");
// Plain for fieldKind; the handles never compute it from the dates around it.
inline constexpr auto DIAS = dictionary::field<dictionary::LongField>(dictionary::Table::BOLETA_INTERES, "BOI:DIAS");
inline constexpr auto DEPOSIART100 = dictionary::field<dictionary::DecimalField>(dictionary::Table::BOLETA_INTERES, "BOI:DEPOSIART100");
inline constexpr auto INTERESART100 = dictionary::field<dictionary::DecimalField>(dictionary::Table::BOLETA_INTERES, "BOI:INTERESART100");
inline constexpr auto DEPOSIART101 = dictionary::field<dictionary::DecimalField>(dictionary::Table::BOLETA_INTERES, "BOI:DEPOSIART101");
// Each DEPOSI and INTERES amount is its own DecimalField, written only when assigned.
inline constexpr auto INTERESART101 = dictionary::field<dictionary::DecimalField>(dictionary::Table::BOLETA_INTERES, "BOI:INTERESART101");
inline constexpr auto FECHAPAGO = dictionary::field<dictionary::LongField>(dictionary::Table::BOLETA_INTERES, "BOI:FECHAPAGO");
inline constexpr auto FECHAACRED = dictionary::field<dictionary::LongField>(dictionary::Table::BOLETA_INTERES, "BOI:FECHAACRED");
inline constexpr auto BANCO = dictionary::field<dictionary::LongField>(dictionary::Table::BOLETA_INTERES, "BOI:BANCO");
}  // namespace BOI
namespace AUD {
// AUD declares no ID handle; FECHA is a Date and HORA a Time for fieldKind, both std::int32_t
// here.
inline constexpr auto FECHA = dictionary::field<dictionary::LongField>(dictionary::Table::AUDITORIA, "AUD:FECHA");
inline constexpr auto HORA = dictionary::field<dictionary::LongField>(dictionary::Table::AUDITORIA, "AUD:HORA");
inline constexpr auto ESTACION = dictionary::field<dictionary::StringField>(dictionary::Table::AUDITORIA, "AUD:ESTACION");
// Text here, unlike LIB:USUARIO, which is a number.
inline constexpr auto USUARIO = dictionary::field<dictionary::StringField>(dictionary::Table::AUDITORIA, "AUD:USUARIO");
inline constexpr auto PROCESO = dictionary::field<dictionary::StringField>(dictionary::Table::AUDITORIA, "AUD:PROCESO");
inline constexpr auto TABLA = dictionary::field<dictionary::StringField>(dictionary::Table::AUDITORIA, "AUD:TABLA");
inline constexpr auto ACCION = dictionary::field<dictionary::StringField>(dictionary::Table::AUDITORIA, "AUD:ACCION");
inline constexpr auto CLAVE = dictionary::field<dictionary::StringField>(dictionary::Table::AUDITORIA, "AUD:CLAVE");
// A std::int32_t, like CTA2:COMERCIO, TIT:COMERCIO and SUC:COMERCIO.
inline constexpr auto COMERCIO = dictionary::field<dictionary::LongField>(dictionary::Table::AUDITORIA, "AUD:COMERCIO");
// The last handle of the dictionary, a number that is Plain for fieldKind.
inline constexpr auto PARTE = dictionary::field<dictionary::LongField>(dictionary::Table::AUDITORIA, "AUD:PARTE");
}  // namespace AUD
