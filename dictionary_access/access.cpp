#include "dictionary_access/access.h"

namespace dictionary::access {

TableAccess*& accessPointer(Table table) {
  switch (table) {
    case Table::COMERCIO: return Access::COMERCIO;
    case Table::CTA_COMERCIO: return Access::CTA_COMERCIO;
    case Table::TITULAR: return Access::TITULAR;
    case Table::SUCURSAL: return Access::SUCURSAL;
    case Table::BANCODEP: return Access::BANCODEP;
    case Table::BANCOS: return Access::BANCOS;
    case Table::SECUENCIA: return Access::SECUENCIA;
    case Table::LISTADO: return Access::LISTADO;
    case Table::PROVINCIA: return Access::PROVINCIA;
    case Table::LOCALIDAD: return Access::LOCALIDAD;
    case Table::BARRIO: return Access::BARRIO;
    case Table::CALLES: return Access::CALLES;
    case Table::ACTIVIDAD: return Access::ACTIVIDAD;
    case Table::TIPO_CONTRIBUYENTE: return Access::TIPO_CONTRIBUYENTE;
    case Table::TIPOBAJAS: return Access::TIPOBAJAS;
    case Table::PROVEEDORES: return Access::PROVEEDORES;
    case Table::COMPRAS: return Access::COMPRAS;
    case Table::DET_COMPRA: return Access::DET_COMPRA;
    case Table::CTA_PROVEEDOR: return Access::CTA_PROVEEDOR;
    case Table::ORDENPAGO: return Access::ORDENPAGO;
    case Table::DET_ORDENPAGO: return Access::DET_ORDENPAGO;
    case Table::DPAG_ORDENPAGO: return Access::DPAG_ORDENPAGO;
    case Table::LIB_BANCO: return Access::LIB_BANCO;
    case Table::OPER_LBANCO: return Access::OPER_LBANCO;
    case Table::CUENTAS: return Access::CUENTAS;
    case Table::MOVIAS: return Access::MOVIAS;
    case Table::MATRIS: return Access::MATRIS;
    case Table::CONCEPTO: return Access::CONCEPTO;
    case Table::GUARCAJA: return Access::GUARCAJA;
    case Table::NROCAJA: return Access::NROCAJA;
    case Table::FAMILIA: return Access::FAMILIA;
    case Table::PARENTESCO: return Access::PARENTESCO;
    case Table::ESCOLARIDAD: return Access::ESCOLARIDAD;
  }
  return Access::COMERCIO;  // not reached: every table has its case
}

}  // namespace dictionary::access
