/*
 * Builds the question asked before a business is deleted. askBusinessDelete counts the
 * declarations and affiliates whose relations cascade from COMERCIO, and businessDeleteQuestion
 * words them through countedList. An empty question sends the window back to its usual one.
 */
#include "procedures/business_delete.h"

#include "dictionary_access/relate.h"
#include "procedures/counted_records.h"
#include "procedures/dependent_records.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using runtime::operator""_cp;

std::string businessDeleteQuestion(long declarations, long affiliates) {
  const std::initializer_list<CountedRecords> counts{
      {declarations, "declaración jurada"_cp, "declaraciones juradas"_cp}, {affiliates, "afiliado", "afiliados"}};
  const std::string list = countedList(counts);
  if (list.empty()) return {};
  // The verb follows namesOneRecord: 1 declaration and 0 affiliates gives "Se borrará también 1
  // declaración jurada", while 2 and 3 give "Se borrarán también 2 declaraciones juradas y 3
  // afiliados".
  std::string question(namesOneRecord(counts) ? "Se borrará también "_cp : "Se borrarán también "_cp);
  question += list;
  question +=
      " de este comercio. Si el comercio dejó de aportar, conviene cargar su Fecha Baja en lugar de "
      "borrarlo. ¿Borra el comercio?"_cp;
  return question;
}

ProcedureWindow::BeforeDelete askBusinessDelete() {
  // Only what the relations delete along with the business is counted.
  const auto goingWith = [](data::RelationManager& dependent) {
    const DependentRecords records = dependentRecords(*Relate::COMERCIO, dependent);
    // Any delete mode but Cascade counts 0, so those records never enter the question.
    return records.deleteMode == data::RIMode::Cascade ? records.count : 0;
  };
  const std::string question = businessDeleteQuestion(goingWith(*Relate::CTA_COMERCIO), goingWith(*Relate::TITULAR));
  if (question.empty()) return ProcedureWindow::BeforeDelete::UsualQuestion;
  // Only button 1, "&SI", confirms the delete.
  return runtime::message(question, "Confirmar Borrado", Icon::Question, "&SI|&No", 2) == 1
             ? ProcedureWindow::BeforeDelete::Confirmed
             : ProcedureWindow::BeforeDelete::Refused;
}

}  // namespace procedures
