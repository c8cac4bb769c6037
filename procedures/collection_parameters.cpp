/*
 * Reads the shared collection parameters through the dictionary's table access. Each reader saves
 * the caller's record buffer, clears it, reads, and restores it, so the caller's PARAM_COBRANZA or
 * TASA_INTERES buffer comes back as it was. storedDueDate builds on storedDueDay.
 */
#include "procedures/collection_parameters.h"

#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "errors/message_ids.h"
#include "runtime/process/last_error.h"

namespace procedures {

using dictionary::Table;

std::optional<std::int32_t> storedDueDay() {
  dictionary::access::TableAccess& file = *Access::PARAM_COBRANZA;
  if (file.UseFile() != Level::Benign) return std::nullopt;  // UseFile has shown why
  data::SnapshotHandle callers = file.SaveBuffer();
  dictionary::record(Table::PARAM_COBRANZA).clear();
  PCO::ID = kCollectionParametersId;
  // A missing row (RecordNotAvailable) keeps the default 15, and so does a stored day of 0 or
  // less; any other read failure is shown and gives nullopt.
  std::optional<std::int32_t> day = kDefaultDueDay;
  if (file.TryFetch(dictionary::keys::PARAM_COBRANZA[0]) == Level::Benign) {
    if (PCO::DIAVENCIMIENTO.get() > 0) day = PCO::DIAVENCIMIENTO.get();
  } else if (runtime::lastErrorCode() != runtime::ErrorCode::RecordNotAvailable) {
    file.Throw(errors::msg::ReadFailed);
    day = std::nullopt;
  }
  file.RestoreBuffer(callers, true);
  return day;
}

std::optional<runtime::Date> storedDueDate(std::int32_t month, std::int32_t year) {
  const auto day = storedDueDay();
  if (!day) return std::nullopt;
  return dueDate(month, year, *day);
}

std::optional<std::vector<MonthlyRate>> storedRates() {
  dictionary::access::TableAccess& file = *Access::TASA_INTERES;
  if (file.UseFile() != Level::Benign) return std::nullopt;
  data::SnapshotHandle callers = file.SaveBuffer();
  std::vector<MonthlyRate> rates;
  dictionary::record(Table::TASA_INTERES).clear();
  // The rates are walked from the start of key 1 of TASA_INTERES. Reaching the end (Notify with
  // EOF) ends the walk without failure; any other read that is not Benign fails it.
  bool failed = file.SetKeyPosition(dictionary::keys::TASA_INTERES[1]) != Level::Benign;
  while (!failed) {
    const Level read = file.TryNext();
    if (read != Level::Benign) {
      failed = !(read == Level::Notify && file.GetEOF());
      break;
    }
    // Rows with no date are skipped.
    if (TAS::DESDE.get() != runtime::kNoDate) rates.push_back({TAS::DESDE.get(), TAS::TASAMENSUAL.get()});
  }
  if (failed) file.Throw(errors::msg::ReadFailed);
  file.RestoreBuffer(callers, true);
  if (failed) return std::nullopt;
  return rates;
}

}  // namespace procedures
