#include "dictionary_access/relate.h"

namespace dictionary::access {

TableRelation*& relatePointer(Table table) {
  switch (table) {
    case Table::COMERCIO: return Relate::COMERCIO;
    case Table::CTA_COMERCIO: return Relate::CTA_COMERCIO;
    case Table::TITULAR: return Relate::TITULAR;
    case Table::SUCURSAL: return Relate::SUCURSAL;
    case Table::BANCODEP: return Relate::BANCODEP;
    case Table::BANCOS: return Relate::BANCOS;
    case Table::SECUENCIA: return Relate::SECUENCIA;
    case Table::LISTADO: return Relate::LISTADO;
    case Table::PROVINCIA: return Relate::PROVINCIA;
    case Table::LOCALIDAD: return Relate::LOCALIDAD;
    case Table::BARRIO: return Relate::BARRIO;
    case Table::CALLES: return Relate::CALLES;
    case Table::ACTIVIDAD: return Relate::ACTIVIDAD;
    case Table::TIPO_CONTRIBUYENTE: return Relate::TIPO_CONTRIBUYENTE;
    case Table::TIPOBAJAS: return Relate::TIPOBAJAS;
    case Table::PROVEEDORES: return Relate::PROVEEDORES;
    case Table::COMPRAS: return Relate::COMPRAS;
    case Table::DET_COMPRA: return Relate::DET_COMPRA;
    case Table::CTA_PROVEEDOR: return Relate::CTA_PROVEEDOR;
    case Table::ORDENPAGO: return Relate::ORDENPAGO;
    case Table::DET_ORDENPAGO: return Relate::DET_ORDENPAGO;
    case Table::DPAG_ORDENPAGO: return Relate::DPAG_ORDENPAGO;
    case Table::LIB_BANCO: return Relate::LIB_BANCO;
    case Table::OPER_LBANCO: return Relate::OPER_LBANCO;
    case Table::CUENTAS: return Relate::CUENTAS;
    case Table::MOVIAS: return Relate::MOVIAS;
    case Table::MATRIS: return Relate::MATRIS;
    case Table::CONCEPTO: return Relate::CONCEPTO;
    case Table::GUARCAJA: return Relate::GUARCAJA;
    case Table::NROCAJA: return Relate::NROCAJA;
    case Table::FAMILIA: return Relate::FAMILIA;
    case Table::PARENTESCO: return Relate::PARENTESCO;
    case Table::ESCOLARIDAD: return Relate::ESCOLARIDAD;
  }
  return Relate::COMERCIO;  // not reached: every table has its case
}

}  // namespace dictionary::access
