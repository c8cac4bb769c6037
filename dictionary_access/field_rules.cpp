/*
 * Lists, per table, the fields restricted to a fixed set of values, and checks a record's value
 * against its rule. fieldRules hands out each table's constant rules, and checkRule is called from
 * TableAccess::ValidateFieldServer. rulesMatchLayouts ties each rule's position and name to the
 * layout at compile time, so a layout change that moves a field breaks the build instead of
 * checking the wrong field.
 */
#include "dictionary_access/field_rules.h"

#include <array>
#include <string>

#include "errors/message_ids.h"
#include "runtime/process/assertion.h"
#include "runtime/values/text.h"

namespace dictionary::access {
namespace {

// The enclosed form that checkRule searches, paired with the quoted form the message shows.
// TITULAR and FAMILIA share it, as SECUENCIA, LIB_BANCO and CUENTAS share kYesNo.
constexpr std::string_view kDocumentTypes = "]DNI[]LE[]LC[]PAS[]CI[]CF[]PAS[]OTR[";
constexpr std::string_view kDocumentTypesShown = "'DNI','LE','LC','PAS','CI','CF','PAS','OTR'";
constexpr std::string_view kYesNo = "]SI[]NO[";
constexpr std::string_view kYesNoShown = "'SI','NO'";

constexpr std::array kTitular{
    FieldRule{"TIT:TIPDOC", 5, "TIT:tipdoc", kDocumentTypes, kDocumentTypesShown},
    FieldRule{"TIT:SEXO", 29, "TIT:Sexo", "]Mas[]Fem[][", "'Mas','Fem',''"},
};
constexpr std::array kFamilia{
    FieldRule{"FAM:TIPDOC", 4, "FAM:TipDoc", kDocumentTypes, kDocumentTypesShown},
    FieldRule{"FAM:SEXO", 9, "FAM:Sexo", "]Fem[]Mas[][", "'Fem','Mas',''"},
};
constexpr std::array kSecuencia{FieldRule{"SEC:VISIBLE", 4, "SEC:Visible", kYesNo, kYesNoShown}};
constexpr std::array kMatris{
    FieldRule{"MAT:TIPO", 4, "MAT:Tipo", "]VENTAS[]COMPRAS[]GENERAL[", "'VENTAS','COMPRAS','GENERAL'"}};
constexpr std::array kConcepto{FieldRule{"CON:TIPO", 4, "Con:Tipo", "]Ingreso[]Egreso[", "'Ingreso','Egreso'"}};
constexpr std::array kCtaProveedor{
    FieldRule{"CTA:TRANSACCION", 4, "CTA:Transaccion", "]PEN[]PAG[]REC[", "'PEN','PAG','REC'"}};
constexpr std::array kOperLBanco{FieldRule{"OPE:COLUMNA", 4, "OPE:Columna", "]D[]H[", "'D','H'"}};
constexpr std::array kLibBanco{FieldRule{"LIB:CONCILIADO", 15, "LIB:Conciliado", kYesNo, kYesNoShown}};
constexpr std::array kCuentas{FieldRule{"CUE:RECIBEASIENTO", 5, "CUE:RecibeAsiento", kYesNo, kYesNoShown}};

// Every rule names a field of its table at the position it gives, or the build fails.
consteval bool rulesMatchLayouts(Table table, std::span<const FieldRule> rules) {
  for (const FieldRule& rule : rules) {
    const auto fields = tableDef(table).fields;
    // Positions are 1-based, so 0 or a number past the last field fails. The name must also equal
    // the layout's: "TIT:SEXO" must be TITULAR's 29th field.
    if (rule.number < 1 || static_cast<std::size_t>(rule.number) > fields.size()) return false;
    if (fields[static_cast<std::size_t>(rule.number - 1)].name != rule.field) return false;
  }
  return true;
}
static_assert(rulesMatchLayouts(Table::TITULAR, kTitular));
static_assert(rulesMatchLayouts(Table::FAMILIA, kFamilia));
static_assert(rulesMatchLayouts(Table::SECUENCIA, kSecuencia));
static_assert(rulesMatchLayouts(Table::MATRIS, kMatris));
static_assert(rulesMatchLayouts(Table::CONCEPTO, kConcepto));
static_assert(rulesMatchLayouts(Table::CTA_PROVEEDOR, kCtaProveedor));
static_assert(rulesMatchLayouts(Table::OPER_LBANCO, kOperLBanco));
static_assert(rulesMatchLayouts(Table::LIB_BANCO, kLibBanco));
static_assert(rulesMatchLayouts(Table::CUENTAS, kCuentas));

}  // namespace

// Tables without listed values get an empty span, so TableAccess checks nothing extra for them.
std::span<const FieldRule> fieldRules(Table table) {
  switch (table) {
    case Table::TITULAR: return kTitular;
    case Table::FAMILIA: return kFamilia;
    case Table::SECUENCIA: return kSecuencia;
    case Table::MATRIS: return kMatris;
    case Table::CONCEPTO: return kConcepto;
    case Table::CTA_PROVEEDOR: return kCtaProveedor;
    case Table::OPER_LBANCO: return kOperLBanco;
    case Table::LIB_BANCO: return kLibBanco;
    case Table::CUENTAS: return kCuentas;
    default: return {};
  }
}

Level checkRule(const FieldRule& rule, const runtime::RecordBuffer& record, data::FileManager& manager,
                bool handleErrors) {
  // Set before the check, so the error manager names this field whether the value passes or not.
  manager.GetErrorManager()->SetField(rule.label);
  const runtime::FieldDef& field = record.table().fields[static_cast<std::size_t>(rule.number - 1)];
  // Brackets make only whole entries match. "Mas   " becomes "]Mas[", found in "]Mas[]Fem[][". A
  // blank becomes "][" and matches the empty entry. "Ma" becomes "]Ma[" and is refused, as is a
  // blank against kYesNo.
  const std::string enclosed = "]" + std::string(runtime::clip(record.getString(field))) + "[";
  if (rule.accepted.find(enclosed) != std::string_view::npos) return Level::Benign;
  // With handleErrors set, ThrowMessage's own level is returned; otherwise the refusal is silent
  // and reported only as Level::Notify.
  return handleErrors ? manager.ThrowMessage(errors::msg::MustBeInList, rule.shown) : Level::Notify;
}

}  // namespace dictionary::access
