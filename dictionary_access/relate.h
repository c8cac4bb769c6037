#pragma once
// Relate::COMERCIO and the rest: the calling thread's relation manager of each table, published by DctInit
// and cleared by the manager's Kill (null outside that span, and on a thread without its dictionary).

#include "dictionary_access/table_relation.h"

namespace Relate {

inline thread_local dictionary::access::TableRelation* COMERCIO = nullptr;
inline thread_local dictionary::access::TableRelation* CTA_COMERCIO = nullptr;
inline thread_local dictionary::access::TableRelation* TITULAR = nullptr;
inline thread_local dictionary::access::TableRelation* SUCURSAL = nullptr;
inline thread_local dictionary::access::TableRelation* BANCODEP = nullptr;
inline thread_local dictionary::access::TableRelation* BANCOS = nullptr;
inline thread_local dictionary::access::TableRelation* SECUENCIA = nullptr;
inline thread_local dictionary::access::TableRelation* LISTADO = nullptr;
inline thread_local dictionary::access::TableRelation* PROVINCIA = nullptr;
inline thread_local dictionary::access::TableRelation* LOCALIDAD = nullptr;
inline thread_local dictionary::access::TableRelation* BARRIO = nullptr;
inline thread_local dictionary::access::TableRelation* CALLES = nullptr;
inline thread_local dictionary::access::TableRelation* ACTIVIDAD = nullptr;
inline thread_local dictionary::access::TableRelation* TIPO_CONTRIBUYENTE = nullptr;
inline thread_local dictionary::access::TableRelation* TIPOBAJAS = nullptr;
inline thread_local dictionary::access::TableRelation* PROVEEDORES = nullptr;
inline thread_local dictionary::access::TableRelation* COMPRAS = nullptr;
inline thread_local dictionary::access::TableRelation* DET_COMPRA = nullptr;
inline thread_local dictionary::access::TableRelation* CTA_PROVEEDOR = nullptr;
inline thread_local dictionary::access::TableRelation* ORDENPAGO = nullptr;
inline thread_local dictionary::access::TableRelation* DET_ORDENPAGO = nullptr;
inline thread_local dictionary::access::TableRelation* DPAG_ORDENPAGO = nullptr;
inline thread_local dictionary::access::TableRelation* LIB_BANCO = nullptr;
inline thread_local dictionary::access::TableRelation* OPER_LBANCO = nullptr;
inline thread_local dictionary::access::TableRelation* CUENTAS = nullptr;
inline thread_local dictionary::access::TableRelation* MOVIAS = nullptr;
inline thread_local dictionary::access::TableRelation* MATRIS = nullptr;
inline thread_local dictionary::access::TableRelation* CONCEPTO = nullptr;
inline thread_local dictionary::access::TableRelation* GUARCAJA = nullptr;
inline thread_local dictionary::access::TableRelation* NROCAJA = nullptr;
inline thread_local dictionary::access::TableRelation* FAMILIA = nullptr;
inline thread_local dictionary::access::TableRelation* PARENTESCO = nullptr;
inline thread_local dictionary::access::TableRelation* ESCOLARIDAD = nullptr;

}  // namespace Relate

namespace dictionary::access {

// The Relate:: pointer of a table on the calling thread.
TableRelation*& relatePointer(Table table);

}  // namespace dictionary::access
