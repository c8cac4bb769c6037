#pragma once
// Access::COMERCIO and the rest: the calling thread's access object of each table, set by the object's Init()
// and cleared by its Kill (null outside that span, and on a thread that has not brought the dictionary up).

#include "dictionary_access/table_access.h"

namespace Access {

inline thread_local dictionary::access::TableAccess* COMERCIO = nullptr;
inline thread_local dictionary::access::TableAccess* CTA_COMERCIO = nullptr;
inline thread_local dictionary::access::TableAccess* TITULAR = nullptr;
inline thread_local dictionary::access::TableAccess* SUCURSAL = nullptr;
inline thread_local dictionary::access::TableAccess* BANCODEP = nullptr;
inline thread_local dictionary::access::TableAccess* BANCOS = nullptr;
inline thread_local dictionary::access::TableAccess* SECUENCIA = nullptr;
inline thread_local dictionary::access::TableAccess* LISTADO = nullptr;
inline thread_local dictionary::access::TableAccess* PROVINCIA = nullptr;
inline thread_local dictionary::access::TableAccess* LOCALIDAD = nullptr;
inline thread_local dictionary::access::TableAccess* BARRIO = nullptr;
inline thread_local dictionary::access::TableAccess* CALLES = nullptr;
inline thread_local dictionary::access::TableAccess* ACTIVIDAD = nullptr;
inline thread_local dictionary::access::TableAccess* TIPO_CONTRIBUYENTE = nullptr;
inline thread_local dictionary::access::TableAccess* TIPOBAJAS = nullptr;
inline thread_local dictionary::access::TableAccess* PROVEEDORES = nullptr;
inline thread_local dictionary::access::TableAccess* COMPRAS = nullptr;
inline thread_local dictionary::access::TableAccess* DET_COMPRA = nullptr;
inline thread_local dictionary::access::TableAccess* CTA_PROVEEDOR = nullptr;
inline thread_local dictionary::access::TableAccess* ORDENPAGO = nullptr;
inline thread_local dictionary::access::TableAccess* DET_ORDENPAGO = nullptr;
inline thread_local dictionary::access::TableAccess* DPAG_ORDENPAGO = nullptr;
inline thread_local dictionary::access::TableAccess* LIB_BANCO = nullptr;
inline thread_local dictionary::access::TableAccess* OPER_LBANCO = nullptr;
inline thread_local dictionary::access::TableAccess* CUENTAS = nullptr;
inline thread_local dictionary::access::TableAccess* MOVIAS = nullptr;
inline thread_local dictionary::access::TableAccess* MATRIS = nullptr;
inline thread_local dictionary::access::TableAccess* CONCEPTO = nullptr;
inline thread_local dictionary::access::TableAccess* GUARCAJA = nullptr;
inline thread_local dictionary::access::TableAccess* NROCAJA = nullptr;
inline thread_local dictionary::access::TableAccess* FAMILIA = nullptr;
inline thread_local dictionary::access::TableAccess* PARENTESCO = nullptr;
inline thread_local dictionary::access::TableAccess* ESCOLARIDAD = nullptr;

}  // namespace Access

namespace dictionary::access {

// The Access:: pointer of a table on the calling thread.
TableAccess*& accessPointer(Table table);

}  // namespace dictionary::access
