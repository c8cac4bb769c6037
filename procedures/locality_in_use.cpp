/*
 * Builds the refusal shown before a town is deleted. Each dependent table is counted through the
 * town's relation, but only when that relation restricts deletes. The three counts become one
 * Spanish sentence. An empty sentence lets the framework's usual question follow.
 */
#include "procedures/locality_in_use.h"

#include "dictionary_access/relate.h"
#include "procedures/counted_records.h"
#include "procedures/dependent_records.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using runtime::operator""_cp;

std::string localityInUseReason(long businesses, long branches, long affiliates) {
  const std::initializer_list<CountedRecords> counts{{businesses, "comercio", "comercios"},
                                                     {branches, "sucursal", "sucursales"},
                                                     {affiliates, "afiliado", "afiliados"}};
  const std::string list = countedList(counts);
  // An empty list means no counted record uses the town, so the reason is empty and
  // refuseLocalityInUse does not refuse.
  if (list.empty()) return {};
  // namesOneRecord picks the singular "la usa" over "la usan", so the verb agrees with what the
  // list names.
  return std::string("No se puede borrar esta localidad: ") + (namesOneRecord(counts) ? "la usa " : "la usan ") + list +
         ". Para borrarla, cambie primero la localidad de cada uno.";
}

ProcedureWindow::BeforeDelete refuseLocalityInUse() {
  // Only what the relations refuse to leave without its town is counted.
  const auto using_ = [](data::RelationManager& dependent) {
    const DependentRecords records = dependentRecords(*Relate::LOCALIDAD, dependent);
    // Any delete mode other than Restrict does not stop the delete, so that table's records count
    // as 0 whatever their number.
    return records.deleteMode == data::RIMode::Restrict ? records.count : 0;
  };
  const std::string reason =
      localityInUseReason(using_(*Relate::COMERCIO), using_(*Relate::SUCURSAL), using_(*Relate::TITULAR));
  if (reason.empty()) return ProcedureWindow::BeforeDelete::UsualQuestion;
  runtime::message(reason, "Borrar Localidad", Icon::Exclamation);
  return ProcedureWindow::BeforeDelete::Refused;
}

}  // namespace procedures
