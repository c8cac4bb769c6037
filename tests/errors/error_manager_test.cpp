/*
 * Tests how ErrorClass raises its entries. An entry's level picks the box icon and buttons and
 * turns the user's answer back into a Level. Fatal, Program and unknown levels end the program
 * with ProgramHalted after an OK box. Placeholders are filled from the status the manager was
 * initialised with and from the runtime's last error. The file also covers silent mode, entries
 * added over the built-in ones, categories, the remembered previous entry, and the programming
 * errors raised by misuse or by use before Init and after Kill.
 */
#include "errors/error_class.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "error_manager_fixture.h"
#include "errors/error_block.h"
#include "errors/message_ids.h"
#include "runtime/process/message_box.h"

namespace errors {
namespace {

using runtime::MessageBoxRecorder;
using runtime::MessageBoxRequest;
using runtime::ProgramHalted;
using ::testing::EndsWith;

// Ids outside the built-in table, added by the tests that use them.
constexpr int kCancelLevelId = 300;
constexpr int kBenignLevelId = 301;

TEST_F(ErrorManagerTest, EachLevelShowsItsBoxAndTurnsTheAnswerIntoALevel) {
  manager.AddError(kCancelLevelId, "¿Seguir con %File?"_cp, "Pregunta", Level::Cancel);
  struct Case {
    int id;
    int answer;
    Level expected;
    Icon icon;
    int buttons;
    int defaultButton;
  };
  // A Cancel-level entry asks Yes/No with Yes as default: Yes maps to Benign, and No or Cancel to
  // Cancel. A Notify entry shows only OK with the information icon and returns Notify whatever the
  // answer.
  const Case cases[] = {
      {msg::SaveChanges, Button::Yes, Level::Benign, Icon::Exclamation, Button::Yes | Button::No, Button::Yes},
      {msg::SaveChanges, Button::No, Level::Cancel, Icon::Exclamation, Button::Yes | Button::No, Button::Yes},
      {msg::SaveChanges, Button::Cancel, Level::Cancel, Icon::Exclamation, Button::Yes | Button::No, Button::Yes},
      {kCancelLevelId, Button::Yes, Level::Benign, Icon::Exclamation, Button::Yes | Button::No, Button::Yes},
      {kCancelLevelId, Button::No, Level::Cancel, Icon::Exclamation, Button::Yes | Button::No, Button::Yes},
      {msg::NoRecords, Button::Ok, Level::Notify, Icon::Information, Button::Ok, Button::Ok},
      {msg::NoRecords, Button::Cancel, Level::Notify, Icon::Information, Button::Ok, Button::Ok},
  };
  for (const Case& c : cases) {
    // Made fresh for each case, so the one-box check below counts only that case's box.
    MessageBoxRecorder shown;
    shown.answerNext(c.answer);
    EXPECT_EQ(manager.TakeError(c.id), c.expected) << c.id << " answered " << c.answer;
    ASSERT_EQ(shown.messages().size(), 1u) << c.id;
    const MessageBoxRequest box = shown.messages().front();
    // The caption is always the entry's title.
    EXPECT_EQ(box.caption, manager.GetErrorEntry(c.id).Title);
    EXPECT_EQ(box.icon, c.icon) << c.id;
    EXPECT_EQ(box.buttons, c.buttons) << c.id;
    EXPECT_EQ(box.defaultButton, c.defaultButton) << c.id;
  }
}

TEST_F(ErrorManagerTest, ABenignEntryShowsNothing) {
  manager.AddError(kBenignLevelId, "Nada que decir", "Nada", Level::Benign);
  // Nothing is shown, but the buffer still records which entry was raised.
  EXPECT_EQ(manager.TakeError(kBenignLevelId), Level::Benign);
  EXPECT_EQ(boxes.shownCount(), 0u);
  EXPECT_EQ(manager.GetErrorBufferId(), kBenignLevelId);
}

TEST_F(ErrorManagerTest, RaisingFillsInTheThreadsPlaceholders) {
  runtime::setLastError(runtime::ErrorCode::AccessDenied, "Acceso denegado");
  manager.SetFile("COMERCIO   ");
  // The trailing spaces of the file name are dropped before it replaces %File. The last-error text
  // is followed by its code in parentheses.
  EXPECT_EQ(manager.Throw(msg::LoadFailed), Level::Notify);
  EXPECT_EQ(onlyBox().text, "Archivo COMERCIO no pudo cargarse.  Error: Acceso denegado (5).");
}

TEST_F(ErrorManagerTest, UsageBeforeOpeningEndsTheProgramAfterOk) {
  manager.SetFile("COMERCIO");
  try {
    manager.Throw(msg::UsedBeforeOpen);
    FAIL() << "msg::UsedBeforeOpen did not end the program";
  } catch (const ProgramHalted& halted) {
    // The halt carries the entry's title. The box adds the halt suffix to the text and offers only
    // OK.
    EXPECT_EQ(halted.text(), "Error de Uso");
  }
  const MessageBoxRequest box = onlyBox();
  EXPECT_EQ(box.caption, "Error de Uso");
  EXPECT_EQ(box.text,
            "Se ha intentado utilizar la tabla (COMERCIO) antes de estar ABIERTA  Press OK to end this application");
  EXPECT_EQ(box.icon, Icon::Information);
  EXPECT_EQ(box.buttons, Button::Ok);
}

TEST_F(ErrorManagerTest, EveryFatalOrProgramLevelEntryAndAnyUnknownLevelEndsTheProgram) {
  // Level 9 is no named level, and it halts like Fatal.
  manager.AddError(302, "Nivel desconocido", "Raro", static_cast<Level>(9));
  for (int id :
       {msg::CreateFailed, msg::MetafileReadFailed, msg::OpenFailed, msg::KeyRebuildFailed, msg::UsedBeforeOpen,
        msg::MetafileQueueFailed, msg::MetafileInvalid, msg::MetafileInvalidControl, msg::MetafileFieldMissing, 302}) {
    MessageBoxRecorder shown;
    // The title is read first so the halt text can be checked against it inside the catch.
    const std::string title = manager.GetErrorEntry(id).Title;
    try {
      manager.TakeError(id);
      ADD_FAILURE() << id << " did not end the program";
    } catch (const ProgramHalted& halted) {
      EXPECT_EQ(halted.text(), title) << id;
    }
    ASSERT_EQ(shown.messages().size(), 1u) << id;
    EXPECT_THAT(shown.messages().front().text, EndsWith("  Press OK to end this application")) << id;
  }
}

TEST_F(ErrorManagerTest, SilentShowsNothingAndAnswersWithTheDefaultButton) {
  manager.SetSilent(true);
  EXPECT_TRUE(manager.GetSilent());
  EXPECT_EQ(manager.TakeError(msg::SaveChanges), Level::Benign);
  EXPECT_EQ(manager.TakeError(msg::NoRecords), Level::Notify);
  // Silent mode returns the caller's default button for Message. Even for an unknown id the
  // default comes back and no box appears.
  EXPECT_EQ(manager.Message(msg::CancelChanges, Button::Yes | Button::No, Button::No), Button::No);
  EXPECT_EQ(manager.Message(999, Button::Ok, Button::Ok), Button::Ok);
  // Silent mode does not stop a fatal entry from ending the program.
  EXPECT_THROW(manager.TakeError(msg::CreateFailed), ProgramHalted);
  EXPECT_EQ(boxes.shownCount(), 0u);
}

TEST_F(ErrorManagerTest, AnEntryAddedLaterReplacesTheBuiltInOneUntilRemoved) {
  // Adding an existing id replaces the built-in entry. The first RemoveError drops the added entry
  // and restores the built-in one. The second removes the built-in one, so lookups then fail. The
  // third remove fails with a message naming the id in decimal.
  manager.AddError(msg::NoRecords, "Nada para %File", "Vacío"_cp, Level::Notify);
  manager.SetFile("BANCOS");
  EXPECT_EQ(manager.Throw(msg::NoRecords), Level::Notify);
  EXPECT_EQ(onlyBox().text, "Nada para BANCOS");

  manager.RemoveError(msg::NoRecords);
  EXPECT_EQ(manager.GetErrorEntry(msg::NoRecords).Title, "No hay Registros");
  manager.RemoveError(msg::NoRecords);
  EXPECT_EQ(programmingErrorOf([&] { manager.GetErrorEntry(msg::NoRecords); }), "Identifier not found.");
  EXPECT_EQ(programmingErrorOf([&] { manager.RemoveError(msg::NoRecords); }), "Unable to delete error id :25");
}

TEST_F(ErrorManagerTest, AddedBlocksAppendTheirEntries) {
  static constexpr ErrorText kMine[] = {{500, Level::Notify, "Propio", "Mensaje propio %Field"}};
  static constexpr auto kBlock = makeErrorBlock<errorBlockSize(kMine)>(kMine);
  // An added block appends its entries. A block cut one byte short is refused as a whole.
  manager.AddErrors(kBlock);
  manager.SetField("COM1:CUIT");
  EXPECT_EQ(manager.Throw(500), Level::Notify);
  EXPECT_EQ(onlyBox().text, "Mensaje propio COM1:CUIT");
  EXPECT_EQ(programmingErrorOf([&] { manager.AddErrors(std::span(kBlock).first(kBlock.size() - 1)); }),
            "Unable to add new error message to queue.");
}

TEST_F(ErrorManagerTest, MessageAsksWithTheEntrysTextsButTheCallersButtons) {
  boxes.answerNext(Button::Cancel);
  // Message takes caption, text and icon from the entry, but buttons and default from the caller.
  // It returns the raw button rather than a Level and still sets the buffer id.
  EXPECT_EQ(manager.Message(msg::CancelChanges, Button::Yes | Button::No | Button::Cancel, Button::No), Button::Cancel);
  const MessageBoxRequest box = onlyBox();
  EXPECT_EQ(box.caption, "Cambios no seran Realizados!");
  EXPECT_EQ(box.text, "¿Desea Ud.cancelar?"_cp);
  EXPECT_EQ(box.icon, Icon::Exclamation);
  EXPECT_EQ(box.buttons, Button::Yes | Button::No | Button::Cancel);
  EXPECT_EQ(box.defaultButton, Button::No);
  EXPECT_EQ(manager.GetErrorBufferId(), msg::CancelChanges);
}

TEST_F(ErrorManagerTest, MessageBoxesCarryTheManagersStyle) {
  // The style set here is passed on to every box, both for Throw and for Message.
  manager.SetMsgStyle(3);
  manager.Throw(msg::NoRecords);
  manager.Message(msg::SaveChanges, Button::Yes | Button::No, Button::No);
  for (const MessageBoxRequest& box : boxes.messages()) EXPECT_EQ(box.style, 3);
  EXPECT_EQ(boxes.messages().size(), 2u);
}

TEST_F(ErrorManagerTest, CategoriesFallBackToTheDefaultOne) {
  // An entry with no category of its own uses the default "APP". Changing the category under
  // kDefaultCategoryId changes it for every such id, even 12345, which is not in the table;
  // SetCategory on an unknown id, by contrast, is a programming error.
  manager.AddError(400, "Categoría: %Category"_cp, "Cat", Level::Notify);
  EXPECT_EQ(manager.GetDefaultCategory(), "APP");
  EXPECT_EQ(manager.GetCategory(400), "APP");
  manager.Throw(400);
  manager.SetCategory(400, "DATOS");
  EXPECT_EQ(manager.GetCategory(400), "DATOS");
  manager.Throw(400);
  manager.SetCategory(ErrorClass::kDefaultCategoryId, "GENERAL");
  EXPECT_EQ(manager.GetCategory(msg::NoRecords), "GENERAL");
  EXPECT_EQ(manager.GetCategory(12345), "GENERAL");
  const std::vector<MessageBoxRequest> shown = boxes.messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Categoría: APP"_cp);
  EXPECT_EQ(shown[1].text, "Categoría: DATOS"_cp);
}

TEST_F(ErrorManagerTest, TheStatusRemembersTheEntryRaisedAndTheOneBefore) {
  // %Previous becomes the text of the entry raised before. After 401 is raised twice, it gets
  // 401's own unexpanded text, so placeholders are not expanded again.
  manager.AddError(401, "Antes: %Previous", "Anterior", Level::Notify);
  manager.Throw(msg::NoRecords);
  manager.Throw(401);
  EXPECT_EQ(manager.GetErrorBufferId(), 401);
  EXPECT_EQ(manager.GetErrorBufferTitle(), "Anterior");
  EXPECT_EQ(manager.GetErrorBufferFatality(), Level::Notify);
  EXPECT_EQ(manager.GetAllStatusVariables().PrevErrorId, msg::NoRecords);
  EXPECT_EQ(boxes.messages().back().text, "Antes: No se encontraron registros disponibles para procesar.");
  manager.Throw(401);
  EXPECT_EQ(boxes.messages().back().text, "Antes: Antes: %Previous");
}

TEST_F(ErrorManagerTest, SetErrorsCapturesTheFailureAsItWasClippedTo255Characters) {
  runtime::setLastError(runtime::ErrorCode::DriverFailure, std::string(300, 'x'), "SQLITE_FULL  ",
                        "database or disk is full   ");
  // SetErrors keeps a copy of the last error. The text is cut to 255 characters, and the file
  // error code and text lose their trailing spaces. Clearing the last error next shows the copy is
  // what gets used.
  manager.SetErrors();
  runtime::clearLastError();
  // The 265 characters are cut to 255, which is 250 'm' and five spaces. The trailing spaces are
  // then dropped, leaving exactly the 250 'm'.
  manager.SetMessageText(std::string(250, 'm') + "          " + "resto");
  const ErrorStatusClass status = manager.GetAllStatusVariables();
  EXPECT_EQ(status.SaveErrorCode, runtime::ErrorCode::DriverFailure);
  EXPECT_EQ(status.SaveError, std::string(255, 'x'));
  EXPECT_EQ(status.SaveFileErrorCode, "SQLITE_FULL");
  EXPECT_EQ(status.SaveFileError, "database or disk is full");
  EXPECT_EQ(status.MessageText, std::string(250, 'm'));
  manager.TakeError(msg::AddFailed);
  // AddFailed's text uses the saved file error text, followed by its code in parentheses.
  EXPECT_EQ(onlyBox().text,
            "Un error fue experimentado durante la creación del registro. Error: database or disk "
            "is full (SQLITE_FULL)."_cp);
}

TEST_F(ErrorManagerTest, ThrowMessagePutsTheTextIntoMessage) {
  manager.ThrowMessage(msg::AddDuplicatesKey, "COM1:Por_CUIT     ");
  // The trailing spaces of the ThrowMessage text are dropped before it replaces the placeholder.
  EXPECT_EQ(onlyBox().text, "Agregar este registro crea una clave duplicada para la clave: COM1:Por_CUIT");
}

TEST_F(ErrorManagerTest, UnknownIdentifiersAreProgrammingErrors) {
  EXPECT_EQ(programmingErrorOf([&] { manager.TakeError(999); }), "Identifier not found.");
  EXPECT_EQ(programmingErrorOf([&] { manager.Message(999, Button::Ok, Button::Ok); }), "Identifier not found.");
  EXPECT_EQ(programmingErrorOf([&] { manager.SetCategory(999, "X"); }), "Identifier not found.");
  // An id of 70000 is refused when the entry is added.
  EXPECT_EQ(programmingErrorOf([&] { manager.AddError(70000, "", "", Level::Notify); }),
            "Unable to add new error message to queue.");
  const std::vector<MessageBoxRequest> shown = boxes.messages();
  // Each programming error also shows a box. The text ends with a bar followed by the message, so
  // all four attempts above show one.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].caption, "Error de programación"_cp);
  EXPECT_THAT(shown[0].text, EndsWith("|Identifier not found."));
}

TEST(ErrorManagerLifecycle, MisuseBeforeInitAndAfterKillIsAProgrammingError) {
  MessageBoxRecorder boxes;
  runtime::HaltTrap trap;
  ErrorClass manager;
  // Init() without a status, and SetFile, both fail before the first Init(status). AddError fails
  // with a different message.
  EXPECT_EQ(programmingErrorOf([&] { manager.Init(); }), "ErrorClass not correctly initialized with Status");
  EXPECT_EQ(programmingErrorOf([&] { manager.SetFile("X"); }), "ErrorClass not correctly initialized with Status");
  EXPECT_EQ(programmingErrorOf([&] { manager.AddError(1, "", "", Level::Notify); }),
            "ErrorClass incorrectly initialized.");

  manager.Init(threadErrorStatus);
  manager.AddError(msg::NoRecords, "propio", "propio", Level::Notify);
  manager.Kill();
  // A second Kill is harmless. After Kill, raising or looking up an entry is a programming error.
  manager.Kill();
  EXPECT_EQ(programmingErrorOf([&] { manager.Throw(msg::NoRecords); }), "ErrorClass not correctly initialized");
  EXPECT_EQ(programmingErrorOf([&] { manager.GetErrorEntry(msg::NoRecords); }), "ErrorClass not correctly initialized");

  manager.SetLogErrors(true);
  // Even after Kill, logging with no log set fails when Msg is called.
  EXPECT_EQ(programmingErrorOf([&] { manager.Msg("texto", "Aviso", Icon::Information, Button::Ok, Button::Ok, 0); }),
            "Attempt to LogErrors with ErrorLogInterface NULL!");
  manager.SetLogErrors(false);

  // A later Init() with no status succeeds. The added entry is gone, the built-in title is back,
  // and the default category is "APP" again.
  manager.Init();
  EXPECT_EQ(manager.GetErrorEntry(msg::NoRecords).Title, "No hay Registros");
  EXPECT_EQ(manager.GetDefaultCategory(), "APP");
}

}  // namespace
}  // namespace errors
