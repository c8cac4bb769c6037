/*
 * Builds, publishes and tears down the calling thread's table managers in kModuleOrder. DctInit
 * fills hidden, points every Relate:: pointer at its manager, and only then initialises each one.
 * DctKill kills the managers in the same order and frees them, after which DctInit can rebuild.
 */
#include "dictionary_access/dictionary_init.h"

#include <array>
#include <memory>
#include <vector>

#include "dictionary_access/relate.h"
#include "dictionary_access/table_access.h"
#include "dictionary_access/table_relation.h"

namespace dictionary::access {
namespace {

constexpr std::array kModuleOrder{
    // VARNOBC0
    Table::BANCOS, Table::BANCODEP, Table::ACTIVIDAD, Table::SUCURSAL, Table::TITULAR, Table::CALLES,
    Table::CTA_COMERCIO, Table::LISTADO, Table::PROVINCIA, Table::BARRIO, Table::PARENTESCO, Table::LOCALIDAD,
    Table::CONCEPTO, Table::MATRIS, Table::ESCOLARIDAD, Table::COMERCIO, Table::NROCAJA, Table::GUARCAJA,
    Table::PROVEEDORES, Table::DET_ORDENPAGO,
    // VARNOBC1
    Table::CUENTAS, Table::TIPO_CONTRIBUYENTE, Table::LIB_BANCO, Table::OPER_LBANCO, Table::DPAG_ORDENPAGO,
    Table::MOVIAS, Table::SECUENCIA, Table::ORDENPAGO, Table::COMPRAS, Table::DET_COMPRA, Table::CTA_PROVEEDOR,
    Table::FAMILIA, Table::TIPOBAJAS,
    // the collection of the slips
    Table::PARAM_COBRANZA, Table::TASA_INTERES, Table::BOLETA_INTERES,
    // the audit trail
    Table::AUDITORIA};
static_assert(kModuleOrder.size() == kTableCount);

// A table's two managers, as one thread's dictionary holds them.
struct TableManagers {
  // Members are built in declaration order, so access exists before relate is built from it;
  // swapping the two fields would pass relate an unbuilt access.
  explicit TableManagers(Table table) : access(table), relate(table, access) {}
  TableAccess access;
  TableRelation relate;
};

// Each manager lives on the heap, so its address stays fixed while the vector grows and the
// published Relate:: pointers stay valid.
thread_local std::vector<std::unique_ptr<TableManagers>> hidden;

}  // namespace

void DctInit() {
  if (!hidden.empty()) return;
  for (Table table : kModuleOrder) hidden.push_back(std::make_unique<TableManagers>(table));
  for (auto& managers : hidden) relatePointer(managers->relate.table()) = &managers->relate;
  for (auto& managers : hidden) managers->relate.Init();
}

void DctKill() {
  for (auto& managers : hidden) managers->relate.Kill();
  hidden.clear();
}

}  // namespace dictionary::access
