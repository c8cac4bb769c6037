// The access objects of the dictionary's tables on a real data store: lazy opening, numbering, duplicates,
// changes by another station, fetches, snapshots, usage scopes of nested procedures and the registered keys.

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

#include "data/files_manager.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary_access/relate.h"
#include "errors/message_ids.h"
#include "runtime/values/text.h"
#include "tests/dictionary_access/access_fixture.h"
#include "tests/support/programming_error.h"

namespace access_test {
namespace {

using runtime::operator""_cp;

// Keys are numbered from 1 as in the dictionary, so key(COMERCIO, 3) is keys[2], the key whose
// order KeyToOrder gives as UPPER(COM1:RAZONSOCIAL).
constexpr const runtime::KeyDef& key(dictionary::Table table, std::size_t n) {
  return dictionary::tableDef(table).keys[n - 1];
}
// Key 1 of COMERCIO is also its primary key, as GetPrimaryKey() returning 1 shows in
// TheRegisteredKeysFollowTheDictionary.
const runtime::KeyDef& PorId = key(dictionary::Table::COMERCIO, 1);
const runtime::KeyDef& PorRazonSocial = key(dictionary::Table::COMERCIO, 3);

// Adds a business through Access::COMERCIO and gives its number.
std::int32_t addBusiness(std::string_view name) {
  // PrimeRecord already gives COM1::ID the next number, so the value returned after Insert is the
  // number the prime chose.
  EXPECT_EQ(Access::COMERCIO->PrimeRecord(), Level::Benign);
  COM1::RAZONSOCIAL = name;
  EXPECT_EQ(Access::COMERCIO->Insert(), Level::Benign) << runtime::lastErrorText();
  return COM1::ID;
}

TEST_F(AccessTest, ATableOpenedAndClosedWithoutARecordOperationIsNeverOpened) {
  ASSERT_NE(Access::COMERCIO, nullptr);
  EXPECT_EQ(Access::COMERCIO->Open(), Level::Benign);
  // GetOpened counts Open calls: one Open gives 1, and Close with no record operation in between
  // leaves the table unused.
  EXPECT_EQ(Access::COMERCIO->GetOpened(), 1);
  EXPECT_EQ(Access::COMERCIO->Close(), Level::Benign);
  EXPECT_FALSE(Access::COMERCIO->IsUsed());
  // Open alone registers no keys and creates no table in dir, so nothing reaches the store until a
  // record operation or UseFile.
  EXPECT_FALSE(Access::COMERCIO->IsInitialized());  // keys not even registered
  EXPECT_THAT(dir.tables(), ::testing::IsEmpty());
  EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(AccessTest, TheFirstUseCreatesTheMissingTableAndKeepsTheBufferAndMemo) {
  Access::COMERCIO->Open();
  COM1::RAZONSOCIAL = "Almacén Norte"_cp;
  COM1::Observaciones = "nota larga"_cp;
  // UseFile is what creates the missing table; the name and memo set before it must still be in
  // the buffer afterwards.
  EXPECT_EQ(Access::COMERCIO->UseFile(), Level::Benign) << runtime::lastErrorText();
  EXPECT_TRUE(Access::COMERCIO->IsUsed());
  EXPECT_THAT(dir.tables(), ::testing::Contains("Comercio"));
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "Almacén Norte"_cp);
  EXPECT_EQ(COM1::Observaciones.get(), "nota larga"_cp);
  Access::COMERCIO->Close();
  EXPECT_FALSE(Access::COMERCIO->IsUsed());
  EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(AccessTest, NumbersStartAt1AndFollowTheHighest) {
  Access::COMERCIO->Open();
  EXPECT_EQ(addBusiness("UNO"), 1);
  EXPECT_EQ(addBusiness("DOS"), 2);
  // A primed record is in the table already: cancelling it frees its number.
  ASSERT_EQ(Access::COMERCIO->PrimeRecord(), Level::Benign);
  EXPECT_EQ(COM1::ID.get(), 3);
  // The prime reserved number 3 in the table, so GetAutoIncDone is true until CancelAutoInc gives
  // it back.
  EXPECT_TRUE(Access::COMERCIO->GetAutoIncDone());
  EXPECT_EQ(Access::COMERCIO->CancelAutoInc(), Level::Benign);
  EXPECT_FALSE(Access::COMERCIO->GetAutoIncDone());
  // After the cancel, 3 is again the highest plus one, so the next add takes it instead of 4.
  EXPECT_EQ(addBusiness("TRES"), 3);
  Access::COMERCIO->Close();
}

// Another station takes the number this one computed, just before each add. (Affiliates: their only unique key
// is the number, so two primed records differ in nothing else.)
class NumberThief : public dictionary::access::TableAccess {
 public:
  // thefts is how many adds in a row find their number already taken; adds counts every add,
  // stolen or not.
  explicit NumberThief(int thefts) : TableAccess(dictionary::Table::TITULAR), thefts_(thefts) {}
  int adds = 0;

 protected:
  // Runs before each add; it always lets the add go on, but for the first thefts calls another
  // station has by then stored the same number.
  bool PreInsert(std::string&, std::string&) override {
    ++adds;
    // The count is compared before it drops: with thefts 2, calls 1 and 2 steal and call 3 finds 0
    // and adds undisturbed.
    if (thefts_-- <= 0) return true;
    const std::int32_t number = TIT::ID;
    // The thread needs its own DctInit and DctKill, as each thread keeps its own access objects;
    // join makes the theft complete before this add continues.
    std::thread station([number] {
      dictionary::access::DctInit();
      Access::TITULAR->Open();
      Access::TITULAR->PrimeRecord();  // the other station's own numbering, to the same number
      EXPECT_EQ(TIT::ID.get(), number);
      Access::TITULAR->Close();
      dictionary::access::DctKill();
    });
    station.join();
    return true;
  }

 private:
  int thefts_;
};

TEST_F(AccessTest, ANumberTakenMeanwhileIsComputedAgainAndOnlyThreeFailuresAsk) {
  struct Case {
    int thefts;
    int answer;
    Level expected;
    std::size_t questions;
    int adds;
  };
  // Traced: thefts 2 fails twice, the third add gets 3, no question, 3 adds; thefts 3 fails three
  // times, asks, No gives Notify after 3 adds; thefts 4 asks after 3, Yes starts again, the fourth
  // add is stolen and the fifth succeeds with 5.
  const Case cases[] = {
      {2, Button::No, Level::Benign, 0, 3},   // the third attempt succeeds without asking
      {3, Button::No, Level::Notify, 1, 3},   // three failures: question 35, "no"
      {4, Button::Yes, Level::Benign, 1, 5},  // "yes" restarts the attempts
  };
  for (const Case& c : cases) {
    // Each case gets an empty store, so numbering starts at 1 and TIT::ID can be checked as thefts
    // plus one.
    testing_support::ScratchStore fresh;
    // The fixture's own TITULAR manager has to go first: a second manager for the table on this
    // thread is a programming error.
    dictionary::access::DctKill();
    NumberThief thief(c.thefts);
    thief.Init();
    runtime::MessageBoxRecorder recorder;
    recorder.answerNext(c.answer);
    thief.Open();
    EXPECT_EQ(thief.PrimeRecord(), c.expected) << c.thefts;
    EXPECT_EQ(thief.adds, c.adds) << c.thefts;
    ASSERT_EQ(recorder.messages().size(), c.questions) << c.thefts;
    if (c.questions > 0) {
      EXPECT_EQ(recorder.messages()[0].caption, "Error AutoNumeración"_cp);
      EXPECT_NE(recorder.messages()[0].text.find("(40)"), std::string::npos) << recorder.messages()[0].text;
    }
    if (c.expected == Level::Benign) {
      // Every stolen number belongs to the other station, so the add that succeeds takes the
      // number after the last theft.
      EXPECT_EQ(TIT::ID.get(), c.thefts + 1) << c.thefts;
    }
    thief.Close();
    thief.Kill();
    // Brings the fixture's access objects back for the next case and the fixture's teardown.
    dictionary::access::DctInit();
  }
}

TEST_F(AccessTest, ADuplicateNameIsSilentInTryInsertAndNamedByInsert) {
  Access::COMERCIO->Open();
  addBusiness("ALMACEN");
  ASSERT_EQ(Access::COMERCIO->PrimeRecord(), Level::Benign);
  COM1::RAZONSOCIAL = "almacen ";  // the key ignores case and trailing blanks
  // The key ignores case and trailing blanks, so "almacen " collides with "ALMACEN"; TryInsert
  // only records AddDuplicatesKey and shows nothing.
  EXPECT_EQ(Access::COMERCIO->TryInsert(), Level::Notify);
  EXPECT_EQ(Access::COMERCIO->GetLastError(), errors::msg::AddDuplicatesKey);
  EXPECT_TRUE(boxes.messages().empty());
  // Insert reports the same duplicate in a box whose text names the key COM1:Por_RazonSocial.
  EXPECT_EQ(Access::COMERCIO->Insert(), Level::Notify);
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_EQ(boxes.messages()[0].caption, "Error Clave Duplicada");
  EXPECT_NE(boxes.messages()[0].text.find("COM1:Por_RazonSocial"), std::string::npos) << boxes.messages()[0].text;
  // The primed record keeps its number and takes another name.
  COM1::RAZONSOCIAL = "OTRO";
  EXPECT_EQ(Access::COMERCIO->Insert(), Level::Benign);
  // Two records: the first business and the renamed one; the failed inserts left nothing behind.
  std::int64_t count = 0;
  Access::COMERCIO->GetFile()->records(count);
  EXPECT_EQ(count, 2);
  Access::COMERCIO->Close();
}

// A primed business is stored with a blank name; the name key is optional, so a second station priming
// another business meanwhile does not collide with it.
// The businesses' names in COM1:Por_RazonSocial order.
std::vector<std::string> namesInOrder() {
  Access::COMERCIO->GetFile()->set(3);  // COM1:Por_RazonSocial
  std::vector<std::string> names;
  while (Access::COMERCIO->Next() == Level::Benign) names.push_back(std::string(COM1::RAZONSOCIAL.clipped()));
  // Next stops on the first result other than Benign, so the vector ends at the end of the table.
  return names;
}

TEST_F(AccessTest, TwoStationsPrimeNewBusinessesAtOnceWithoutAQuestion) {
  Access::COMERCIO->Open();
  ASSERT_EQ(Access::COMERCIO->PrimeRecord(), Level::Benign) << runtime::lastErrorText();
  EXPECT_EQ(COM1::ID.get(), 1);
  boxes.answerNext(Button::No);  // should a collision ask to retry, the answer ends the attempts
  // The first prime already stored number 1, so the second station's prime must get 2 without a
  // collision and without the question.
  std::thread station([] {
    dictionary::access::DctInit();
    Access::COMERCIO->Open();
    EXPECT_EQ(Access::COMERCIO->PrimeRecord(), Level::Benign) << runtime::lastErrorText();
    EXPECT_EQ(COM1::ID.get(), 2);
    COM1::RAZONSOCIAL = "SEGUNDO";
    EXPECT_EQ(Access::COMERCIO->Insert(), Level::Benign) << runtime::lastErrorText();
    Access::COMERCIO->Close();
    dictionary::access::DctKill();
  });
  station.join();
  COM1::RAZONSOCIAL = "PRIMERO";
  EXPECT_EQ(Access::COMERCIO->Insert(), Level::Benign) << runtime::lastErrorText();
  EXPECT_TRUE(boxes.messages().empty());
  // The order is by name, so PRIMERO comes before SEGUNDO whatever their numbers.
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"PRIMERO", "SEGUNDO"}));
  Access::COMERCIO->Close();
}

// Another station deletes the record numbered id, as deleting a business with its dependents does.
void deletedByAnotherStation(std::int32_t id) {
  // The deleting station runs on its own thread with its own dictionary and joins before the
  // caller goes on, so the delete is finished when this returns.
  std::thread station([id] {
    dictionary::access::DctInit();
    Access::COMERCIO->Open();
    COM1::ID = id;
    EXPECT_EQ(Access::COMERCIO->TryFetch(PorId), Level::Benign) << runtime::lastErrorText();
    EXPECT_EQ(Relate::COMERCIO->Delete(false), Level::Benign) << runtime::lastErrorText();
    Access::COMERCIO->Close();
    dictionary::access::DctKill();
  });
  station.join();
}

TEST_F(AccessTest, AReservedRecordAnotherStationDeletedIsNothingToCancelAndSavingReservesAgain) {
  Access::COMERCIO->Open();
  ASSERT_EQ(Access::COMERCIO->PrimeRecord(), Level::Benign) << runtime::lastErrorText();
  deletedByAnotherStation(COM1::ID);
  // The reserved record is already gone, so the first cancel still ends Benign and the second
  // finds nothing more to give back.
  EXPECT_EQ(Relate::COMERCIO->CancelAutoInc(), Level::Benign) << runtime::lastErrorText();
  EXPECT_EQ(Relate::COMERCIO->CancelAutoInc(), Level::Benign) << "given back once: nothing left to cancel";

  addBusiness("VECINO");  // number 1 again: the deleted one was the highest
  ASSERT_EQ(Access::COMERCIO->PrimeRecord(), Level::Benign) << runtime::lastErrorText();
  const std::int32_t reserved = COM1::ID;
  // The reserved record was the highest, so after it is deleted elsewhere the next free number is
  // that same one.
  deletedByAnotherStation(reserved);
  COM1::RAZONSOCIAL = "GUARDADO";
  EXPECT_EQ(Access::COMERCIO->Insert(), Level::Benign) << runtime::lastErrorText();
  EXPECT_EQ(COM1::ID.get(), reserved) << "the next free number is the same again";
  EXPECT_TRUE(boxes.messages().empty());

  // By name, GUARDADO comes before VECINO.
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"GUARDADO", "VECINO"}));
  Access::COMERCIO->Close();
}

TEST_F(AccessTest, AnUpdateAfterAnotherStationsChangeShowsChangedElsewhereAndTheirVersion) {
  Access::COMERCIO->Open();
  const std::int32_t id = addBusiness("ORIGINAL");
  COM1::ID = id;
  ASSERT_EQ(Access::COMERCIO->Fetch(PorId), Level::Benign);
  onOtherStation([id] {
    Access::COMERCIO->Open();
    COM1::ID = id;
    ASSERT_EQ(Access::COMERCIO->Fetch(PorId), Level::Benign);
    COM1::RAZONSOCIAL = "DE LA OTRA";
    ASSERT_EQ(Access::COMERCIO->Update(), Level::Benign) << runtime::lastErrorText();
    Access::COMERCIO->Close();
  });
  COM1::RAZONSOCIAL = "MIA";
  // The stored record no longer matches what this station fetched, so the update is refused with a
  // box and the buffer is reloaded with the other station's version.
  EXPECT_EQ(Access::COMERCIO->Update(), Level::Notify);
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_EQ(boxes.messages()[0].caption, "Registro no fue Actualizado");
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "DE LA OTRA");
  // Now that the buffer shows the stored version, a new change goes through.
  COM1::RAZONSOCIAL = "MIA";
  // The buffer now holds the stored version, so the same change is no longer a conflict.
  EXPECT_EQ(Access::COMERCIO->Update(), Level::Benign);

  // A form is told that the other version is now on screen.
  onOtherStation([id] {
    COM1::ID = id;
    ASSERT_EQ(Access::COMERCIO->Fetch(PorId), Level::Benign);
    COM1::RAZONSOCIAL = "OTRA VEZ";
    ASSERT_EQ(Access::COMERCIO->Update(), Level::Benign);
  });
  COM1::RAZONSOCIAL = "MIA OTRA VEZ";
  // The same conflict through UpdateServer shows a differently captioned box and also reloads the
  // other version.
  EXPECT_EQ(Access::COMERCIO->UpdateServer(2), Level::Notify);
  ASSERT_EQ(boxes.messages().size(), 2u);
  EXPECT_EQ(boxes.messages()[1].caption, "Registro no Actualizado");
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "OTRA VEZ");
  Access::COMERCIO->Close();
}

TEST_F(AccessTest, FetchOfAMissingRecordClearsTheBufferAndTryFetchKeepsIt) {
  Access::COMERCIO->Open();
  addBusiness("UNO");
  COM1::ID = 99;
  COM1::RAZONSOCIAL = "BUSCADO";
  // TryFetch on a missing number leaves the buffer as it was; Fetch then clears it, ID included.
  EXPECT_EQ(Access::COMERCIO->TryFetch(PorId), Level::Notify);
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "BUSCADO");
  EXPECT_EQ(Access::COMERCIO->Fetch(PorId), Level::Notify);
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "");
  EXPECT_EQ(COM1::ID.get(), 0);
  COM1::RAZONSOCIAL = "uno";
  // The name key ignores case, so "uno" finds business 1, named UNO.
  EXPECT_EQ(Access::COMERCIO->Fetch(PorRazonSocial), Level::Benign);
  EXPECT_EQ(COM1::ID.get(), 1);
  EXPECT_TRUE(boxes.messages().empty());
  Access::COMERCIO->Close();
}

TEST_F(AccessTest, NextRunsOffTheEndQuietlyAndDeleteAsksFirst) {
  Access::COMERCIO->Open();
  addBusiness("B");
  addBusiness("A");
  Access::COMERCIO->GetFile()->set(3);  // COM1:Por_RazonSocial
  // Ordered by name, "A" comes first although it was added second.
  ASSERT_EQ(Access::COMERCIO->Next(), Level::Benign);
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "A");
  ASSERT_EQ(Access::COMERCIO->Next(), Level::Benign);
  // Past the last record Next returns Notify and sets EOF without showing a box.
  EXPECT_EQ(Access::COMERCIO->Next(), Level::Notify);
  EXPECT_TRUE(Access::COMERCIO->GetEOF());
  EXPECT_TRUE(boxes.messages().empty());

  // Number 1 is "B", the first business added.
  COM1::ID = 1;
  ASSERT_EQ(Access::COMERCIO->Fetch(PorId), Level::Benign);
  boxes.answerNext(Button::No);
  // DeleteRecord asks first: No gives Cancel and deletes nothing, Yes deletes; each answer follows
  // its own confirmation box.
  EXPECT_EQ(Access::COMERCIO->DeleteRecord(), Level::Cancel);
  boxes.answerNext(Button::Yes);
  EXPECT_EQ(Access::COMERCIO->DeleteRecord(), Level::Benign);
  ASSERT_EQ(boxes.messages().size(), 2u);
  EXPECT_EQ(boxes.messages()[0].caption, "Confirmar Borrado");
  EXPECT_EQ(Access::COMERCIO->Fetch(PorId), Level::Notify);
  Access::COMERCIO->Close();
}

TEST_F(AccessTest, BufferSnapshotsKeepTheMemoAndRefuseABadHandle) {
  Access::COMERCIO->Open();
  COM1::RAZONSOCIAL = "ANTES";
  COM1::Observaciones = "memo antes";
  data::SnapshotHandle h = Access::COMERCIO->SaveBuffer();
  // The first snapshot gets id 1; restoring with true sets the handle back to 0.
  EXPECT_EQ(h, 1);
  EXPECT_TRUE(Access::COMERCIO->EqualBuffer(h));
  COM1::Observaciones = "memo después"_cp;
  EXPECT_FALSE(Access::COMERCIO->EqualBuffer(h));
  COM1::RAZONSOCIAL = "DESPUES";
  Access::COMERCIO->RestoreBuffer(h, true);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "ANTES");
  EXPECT_EQ(COM1::Observaciones.get(), "memo antes");
  // Record, memo and null flags take three ids: the next snapshot starts at 1 again once all are gone.
  data::SnapshotHandle a = Access::COMERCIO->SaveBuffer();
  data::SnapshotHandle b = Access::COMERCIO->SaveBuffer();
  EXPECT_EQ(a, 1);
  // Handle a holds ids 1 to 3 for record, memo and null flags, so b starts at 4.
  EXPECT_EQ(b, 4);
  Access::COMERCIO->RestoreBuffer(b, false);
  data::SnapshotHandle stale = 4;
  // After b is restored, 4 no longer names a snapshot, so restoring it again is a programming
  // error.
  EXPECT_EQ(testing_support::programmingErrorOf(runtime::Module::FILEMGR,
                                                [&] { Access::COMERCIO->RestoreBuffer(stale, true); }),
            "Restore handle is invalid");
  Access::COMERCIO->Close();
}

TEST_F(AccessTest, ANestedProcedureGivesTheCallerItsRecordAndPositionBackUnlessItChangedTheTable) {
  Access::COMERCIO->Open();
  for (const char* name : {"A", "B", "C"}) addBusiness(name);
  Access::COMERCIO->Close();

  for (const bool nestedChanges : {false, true}) {
    // The procedure name sets the usage scope: the caller's and the nested procedure's Open each
    // get their own.
    GlobalErrors.SetProcedureName("Llamador");
    Access::COMERCIO->Open();
    Access::COMERCIO->GetFile()->set(3);
    ASSERT_EQ(Access::COMERCIO->Next(), Level::Benign);  // A

    GlobalErrors.SetProcedureName("Anidado");
    Access::COMERCIO->Open();
    Access::COMERCIO->UseFile();  // as a view notes its use before it positions the table
    Access::COMERCIO->GetFile()->set(3);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Access::COMERCIO->Next(), Level::Benign);  // C, the last
    // Marking a change tells the scope not to give the caller back its record and position.
    if (nestedChanges) Access::COMERCIO->UseFile(data::UseType::Change);
    Access::COMERCIO->Close();
    GlobalErrors.SetProcedureName();

    // Without a change the caller sees A again and Next gives B; with one it keeps C, the last, so
    // Next runs off the end.
    EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), nestedChanges ? "C" : "A") << nestedChanges;
    ASSERT_EQ(Access::COMERCIO->Next(), nestedChanges ? Level::Notify : Level::Benign);
    if (!nestedChanges) {
      EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "B");
    }
    Access::COMERCIO->Close();
    // The caller's Close removes the last scope, so the next round starts with none.
    EXPECT_EQ(data::threadFilesManager().CurrentScope(&dictionary::tableDef(dictionary::Table::COMERCIO)), nullptr);
    GlobalErrors.SetProcedureName();
  }
}

TEST_F(AccessTest, OpeningTwiceInOneProcedureOnlyCountsNestedOpens) {
  GlobalErrors.SetProcedureName("Uno");
  const data::FileLabel label = &dictionary::tableDef(dictionary::Table::COMERCIO);
  Access::COMERCIO->Open();
  Access::COMERCIO->UseFile();
  Access::COMERCIO->Open();
  ASSERT_NE(data::threadFilesManager().CurrentScope(label), nullptr);
  // A second Open under the same procedure name adds to NestedOpen instead of a new scope; the
  // first Close only undoes that count.
  EXPECT_EQ(data::threadFilesManager().CurrentScope(label)->NestedOpen, 1);
  Access::COMERCIO->Close();
  ASSERT_NE(data::threadFilesManager().CurrentScope(label), nullptr);
  Access::COMERCIO->Close();
  EXPECT_EQ(data::threadFilesManager().CurrentScope(label), nullptr);
  GlobalErrors.SetProcedureName();
}

TEST_F(AccessTest, TheRegisteredKeysFollowTheDictionary) {
  // OpenPath registers the keys so they can be read here.
  Access::COMERCIO->UseFile(data::UseType::OpenPath);
  EXPECT_EQ(Access::COMERCIO->GetKeys().size(), 11u);
  EXPECT_EQ(Access::COMERCIO->GetPrimaryKey(), 1);
  EXPECT_TRUE(Access::COMERCIO->GetHasAutoInc());
  Access::ORDENPAGO->UseFile(data::UseType::OpenPath);
  EXPECT_EQ(Access::ORDENPAGO->GetKeys().size(), 7u);
  EXPECT_EQ(Access::ORDENPAGO->GetPrimaryKey(), 2);
  const runtime::KeyDef& numeroDesc = key(dictionary::Table::ORDENPAGO, 1);
  // A descending component shows as a minus sign before the field in the order text.
  EXPECT_EQ(Access::ORDENPAGO->KeyToOrder(&numeroDesc), "-ORD:NUMERO");
  EXPECT_FALSE(Access::ORDENPAGO->GetFieldAscending(numeroDesc, 1));
  EXPECT_EQ(Access::COMERCIO->KeyToOrder(&PorRazonSocial), "UPPER(COM1:RAZONSOCIAL)");
  Access::DPAG_ORDENPAGO->UseFile(data::UseType::OpenPath);
  // A primary key of 0 and no auto numbering for DPAG_ORDENPAGO, unlike the two tables before it.
  EXPECT_EQ(Access::DPAG_ORDENPAGO->GetPrimaryKey(), 0);
  EXPECT_FALSE(Access::DPAG_ORDENPAGO->GetHasAutoInc());
  // The key has no component 2, and asking for one is a programming error, not a result.
  EXPECT_EQ(testing_support::programmingErrorOf(runtime::Module::FILEMGR,
                                                [&] { Access::ORDENPAGO->GetFieldName(numeroDesc, 2); }),
            "Key does not have component of this number :2");
  // A key of ORDENPAGO given to COMERCIO is refused as not in that file.
  EXPECT_EQ(
      testing_support::programmingErrorOf(runtime::Module::FILEMGR, [&] { Access::COMERCIO->SetKey(numeroDesc); }),
      "Key does not exist in this file");
}

TEST_F(AccessTest, ASecondManagerForATableOnOneThreadIsAProgrammingError) {
  // The fixture already initialized the COMERCIO manager on this thread, so initializing another
  // one is refused.
  dictionary::access::TableAccess second(dictionary::Table::COMERCIO);
  EXPECT_EQ(testing_support::programmingErrorOf(runtime::Module::FILEMGR, [&] { second.Init(); }),
            "Mapping for file already exists for the FM");
}

TEST_F(AccessTest, KillClearsTheAccessPointersAndDictionaryComesBackUp) {
  Access::COMERCIO->Open();
  addBusiness("UNO");
  Access::COMERCIO->Close();
  dictionary::access::DctKill();
  // DctKill sets every access pointer to null, ESCOLARIDAD as well as COMERCIO.
  EXPECT_EQ(Access::COMERCIO, nullptr);
  EXPECT_EQ(Access::ESCOLARIDAD, nullptr);
  dictionary::access::DctInit();
  ASSERT_NE(Access::COMERCIO, nullptr);
  COM1::ID = 1;
  EXPECT_EQ(Access::COMERCIO->Fetch(PorId), Level::Benign);  // a record operation opens what Open did not
  EXPECT_EQ(COM1::RAZONSOCIAL.clipped(), "UNO");
}

}  // namespace
}  // namespace access_test
