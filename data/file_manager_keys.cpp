// Keys and validation of FileManager.

#include <algorithm>
#include <limits>
#include <string>

#include "data/file_manager.h"
#include "errors/message_ids.h"
#include "runtime/process/assertion.h"
#include "runtime/process/last_error.h"

namespace data {
namespace {

constexpr std::size_t kDescriptionSize = 80;

// Sets a field to the lowest or the highest value its key order knows.
void clearField(runtime::RecordBuffer& record, const runtime::FieldDef& field, bool highest) {
  switch (field.type) {
    case runtime::FieldType::Long:
      record.setLong(field,
                     highest ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min());
      break;
    case runtime::FieldType::Byte: record.setByte(field, highest ? 255 : 0); break;
    case runtime::FieldType::String:
      record.setString(field, highest ? std::string(field.size, '\xFF') : std::string());
      break;
    case runtime::FieldType::Decimal: {
      const std::string nines(static_cast<std::size_t>(field.digits() - field.places()), '9');
      const std::string value = (highest ? "" : "-") + nines + ".99";
      record.setDecimal(field, *runtime::Decimal::parse(value));
      break;
    }
  }
}

}  // namespace

// Builds one KeyEntry from the definition and appends it to Keys. The entry keeps a pointer to the
// caller's KeyDef, so later look-ups through Entry match that same object and not a copy.
// Duplicates are allowed exactly when the key is not unique.
void FileManager::AddKey(const runtime::KeyDef& key, std::string_view description, std::uint8_t autoInc) {
  KeyEntry entry;
  entry.Key = &key;
  // Descriptions longer than kDescriptionSize keep only their first 80 characters. Shorter ones
  // are kept whole.
  entry.Description = std::string(description.substr(0, kDescriptionSize));
  entry.AutoInc = autoInc;
  entry.Dups = !key.unique;
  entry.NoCase = key.noCase;
  // Only ever set here, never cleared, so HasAutoInc stays true once any added key has a nonzero
  // auto-numbered position.
  if (autoInc != 0) HasAutoInc = true;
  for (const runtime::KeyComponent& part : key.components()) {
    KeyComponentEntry component;
    component.Field = part.field;
    component.Ascend = !part.descending;
    const std::string name(part.field->name);
    // On a no-case key, string components are named through UPPER so that KeyToOrder sorts them
    // case-blind. For example, a field Name becomes "UPPER(Name)". Non-string components keep
    // their plain name.
    component.FieldName = entry.NoCase && part.field->type == runtime::FieldType::String ? "UPPER(" + name + ")" : name;
    entry.Fields.push_back(std::move(component));
  }
  Keys.push_back(std::move(entry));
  // PrimaryKey is the one-based position of this entry in Keys. For example, if the primary key is
  // the third key added, PrimaryKey is 3.
  if (key.primary) PrimaryKey = static_cast<std::uint8_t>(Keys.size());
  // CurrentKey points into Keys, and push_back may reallocate, so SetKey must be called again
  // after any AddKey.
  CurrentKey = nullptr;  // the list may have moved
}

// Matches by address, so a KeyDef that was never passed to AddKey is reported as a programming
// error.
const KeyEntry& FileManager::Entry(const runtime::KeyDef& key) const {
  const auto found = std::find_if(Keys.begin(), Keys.end(), [&](const KeyEntry& e) { return e.Key == &key; });
  if (found == Keys.end()) runtime::programmingError(runtime::Module::FILEMGR, "Key does not exist in this file");
  return *found;
}

// One-based index of the key's definition within Def->keys, found by pointer difference. For
// example, the third element gives 3. It is valid only if Key points into that array.
int FileManager::KeyNumber(const KeyEntry& key) const { return static_cast<int>(key.Key - Def->keys.data()) + 1; }

void FileManager::SetKey(const runtime::KeyDef& key) {
  // If the file cannot be used, the current key is left as it was.
  if (UseFile() != Level::Benign) return;
  CurrentKey = &Entry(key);
}

Level FileManager::SetKeyPosition(const runtime::KeyDef& key) {
  if (UseFile() != Level::Benign) return Level::Fatal;
  CurrentKey = &Entry(key);
  // Besides choosing the key, positions the driver at the values currently in Buffer under that
  // key's number.
  if (File->set(KeyNumber(*CurrentKey), *Buffer) == runtime::ErrorCode::NoError) return Level::Benign;
  SetError(errors::msg::ReadFailed);
  return Level::Fatal;
}

const KeyComponentEntry& FileManager::Component(const runtime::KeyDef& key, int component) const {
  const KeyEntry& entry = Entry(key);
  // Component numbers are one-based: 0, or a number above the key's component count, is a
  // programming error.
  if (component < 1 || component > static_cast<int>(entry.Fields.size())) {
    runtime::programmingError(runtime::Module::FILEMGR,
                              "Key does not have component of this number :" + std::to_string(component));
  }
  return entry.Fields[component - 1];
}

int FileManager::GetComponents(const runtime::KeyDef& key) { return static_cast<int>(Entry(key).Fields.size()); }

const runtime::FieldDef& FileManager::GetField(const runtime::KeyDef& key, int component) {
  return *Component(key, component).Field;
}

std::string FileManager::GetFieldName(const runtime::KeyDef& key, int component) {
  return Component(key, component).FieldName;
}

bool FileManager::GetFieldAscending(const runtime::KeyDef& key, int component) {
  return Component(key, component).Ascend;
}

// Fills key components with extreme values so that a read can start at either end of a range. The
// range is clipped to the key: from 0 to 99 on a three-part key clears components 1 to 3.
void FileManager::ClearKey(const runtime::KeyDef& key, int from, int to, bool high) {
  const KeyEntry& entry = Entry(key);
  const int last = std::min(to, static_cast<int>(entry.Fields.size()));
  for (int n = std::max(from, 1); n <= last; ++n) {
    const KeyComponentEntry& component = entry.Fields[n - 1];
    // Passing Ascend == high makes "high" mean the far end of key order. An ascending part gets
    // its highest value, while a descending part gets its lowest.
    clearField(*Buffer, *component.Field, component.Ascend == high);
  }
}

// Builds a comma-separated order string, with "-" before descending components. For example, an
// ascending no-case Name followed by a descending Date gives "UPPER(Name),-Date". A null key, or a
// start past the last component, gives an empty string.
std::string FileManager::KeyToOrder(const runtime::KeyDef* key, int start) {
  if (key == nullptr) return {};
  const KeyEntry& entry = Entry(*key);
  std::string order;
  for (std::size_t n = static_cast<std::size_t>(std::max(start, 1)); n <= entry.Fields.size(); ++n) {
    if (!order.empty()) order += ',';
    const KeyComponentEntry& component = entry.Fields[n - 1];
    order += (component.Ascend ? "" : "-") + component.FieldName;
  }
  return order;
}

void FileManager::CheckAlias() const {
  // Aliases may be only one level deep: the aliased file must not itself be an alias.
  runtime::frameworkAssert(AliasedFile == nullptr || AliasedFile->AliasedFile == nullptr, runtime::Module::FILEMGR,
                           "Cannot have alias based upon an alias");
}

Level FileManager::ValidateRecord(int* failed) {
  // Without an alias, every field of the definition is checked, from 1 to the field count.
  if (AliasedFile == nullptr) return ValidateFields(1, static_cast<int>(Def->fields.size()), failed);
  CheckAlias();
  runtime::RecordBuffer& aliasBuffer = AliasedFile->GetBuffer();
  // The alias's own record is copied first. This record's bytes and memo are then validated in the
  // alias's buffer, and the copy is put back, so the alias's record is unchanged afterwards.
  const runtime::RecordBuffer kept = aliasBuffer;
  aliasBuffer.bytes() = Buffer->bytes();
  aliasBuffer.setMemo(Buffer->memo());
  const Level level = AliasedFile->ValidateRecord(failed);
  aliasBuffer = kept;
  return level;
}

Level FileManager::ValidateFields(int low, int high, int* failed) {
  // Stops at the first field whose level is not Benign and stores its id in failed. If every field
  // passes, failed is left untouched.
  for (int id = low; id <= high; ++id) {
    if (const Level level = ValidateField(id); level != Level::Benign) {
      if (failed != nullptr) *failed = id;
      return level;
    }
  }
  return Level::Benign;
}

Level FileManager::ValidateField(int id) { return ValidateFieldServer(id, true); }

Level FileManager::TryValidateField(int id) { return ValidateFieldServer(id, false); }

Level FileManager::ValidateFieldServer(int id, bool handleErrors) {
  // A file without an alias has no field rules here, so every field passes.
  if (AliasedFile == nullptr) return Level::Benign;
  CheckAlias();
  return AliasedFile->ValidateFieldServer(id, handleErrors);
}

}  // namespace data
