/*
 * Checks how substitutePlaceholders fills %-markers in a message from an ErrorStatusClass and a
 * MessageContext, and how errorTextOf builds the %ErrorText value. The cases pin down the matching
 * rules: a longer name wins over a shorter one it begins with, and letter case is ignored. Every
 * occurrence is replaced, and a value is not searched again for its own placeholder, though it is
 * for names handled after it. Unknown markers and a lone % are left as written.
 */
#include "errors/placeholders.h"

#include <gtest/gtest.h>

#include "runtime/process/last_error.h"

namespace errors {
namespace {

// Each field gets a distinct value, so a wrong substitution shows up in the expected text.
ErrorStatusClass sampleStatus() {
  ErrorStatusClass status;
  status.FileName = "COMERCIO";
  status.KeyName = "COM1:Por_RazonSocial";
  status.FieldName = "COM1:CUIT";
  status.MessageText = "Clave primaria";
  status.SaveError = "Registro no disponible";
  status.SaveErrorCode = runtime::ErrorCode::RecordNotAvailable;
  status.SaveFileError = "disk I/O error";
  status.SaveFileErrorCode = "10";
  return status;
}

// Its three values come out as %Procedure, %Category and %Previous, in that order.
const MessageContext kContext{"UpdateComercio", "APP", "Texto anterior"};

struct Case {
  const char* message;
  const char* expected;
};

TEST(SubstitutePlaceholders, LongerPlaceholdersWinOverTheShorterOnesTheyBeginWith) {
  const Case cases[] = {
      {"%FileErrorCode", "10"},
      {"%FileError", "disk I/O error"},
      {"%File", "COMERCIO"},
      {"[%File][%FileError][%FileErrorCode]", "[COMERCIO][disk I/O error][10]"},
      {"%ErrorCode", "33"},
      {"%ErrorText", "Registro no disponible (33)"},
      {"%Error", "Registro no disponible"},
      {"%Error/%ErrorCode/%ErrorText", "Registro no disponible/33/Registro no disponible (33)"},
      {"%Key %Field %Message", "COM1:Por_RazonSocial COM1:CUIT Clave primaria"},
      {"%Procedure %Category %Previous", "UpdateComercio APP Texto anterior"},
      {"Tabla %File .  Fin", "Tabla COMERCIO .  Fin"},
      {"sin marcas", "sin marcas"},
      {"%Desconocido %", "%Desconocido %"},
  };
  const ErrorStatusClass status = sampleStatus();
  for (const Case& c : cases) EXPECT_EQ(substitutePlaceholders(c.message, status, kContext), c.expected) << c.message;
}

TEST(SubstitutePlaceholders, MatchesWhateverTheLetterCaseAndReplacesEveryOccurrence) {
  EXPECT_EQ(substitutePlaceholders("%FILE, %file y %FiLe; %fileerrorcode", sampleStatus(), kContext),
            "COMERCIO, COMERCIO y COMERCIO; 10");
}

TEST(SubstitutePlaceholders, DoesNotSearchAValueAgainForItsOwnPlaceholder) {
  ErrorStatusClass status = sampleStatus();
  status.MessageText = "%Message y %MESSAGE";
  EXPECT_EQ(substitutePlaceholders("<%Message>", status, kContext), "<%Message y %MESSAGE>");
}

// Placeholders are handled one name after another, with %File before %Field: a %Field put in by
// %File is still replaced, while a %File put in by %Field stays.
TEST(SubstitutePlaceholders, AValuePutInEarlierIsStillSearchedForTheLaterPlaceholders) {
  ErrorStatusClass status = sampleStatus();
  status.FileName = "%Field";
  EXPECT_EQ(substitutePlaceholders("%File", status, kContext), "COM1:CUIT");
  status.FieldName = "%File";
  EXPECT_EQ(substitutePlaceholders("%Field", status, kContext), "%File");
}

// Codes 90 and 100 take SaveFileError with SaveFileErrorCode in brackets; any other code, 0
// included, takes SaveError with the code itself, e.g. 33 gives Registro no disponible (33).
TEST(ErrorTextOf, ShowsTheDriversOwnTextForCodes90And100AndTheRuntimesOtherwise) {
  struct CodeCase {
    int code;
    const char* expected;
  };
  const CodeCase cases[] = {
      {90, "disk I/O error (10)"},         {100, "disk I/O error (10)"},      {33, "Registro no disponible (33)"},
      {89, "Registro no disponible (89)"}, {0, "Registro no disponible (0)"},
  };
  ErrorStatusClass status = sampleStatus();
  for (const CodeCase& c : cases) {
    status.SaveErrorCode = c.code;
    EXPECT_EQ(errorTextOf(status), c.expected) << c.code;
    EXPECT_EQ(substitutePlaceholders("Error: %ErrorText.", status, kContext),
              std::string("Error: ") + c.expected + ".");
  }
}

}  // namespace
}  // namespace errors
