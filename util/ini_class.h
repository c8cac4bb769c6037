#pragma once
// INIClass: the program's settings store (INIMgr). Named values grouped in sections of a settings file,
// window placements, small lists kept as numbered entries, and an index of families of sections.
//
// One instance serves every thread: each public operation holds CritSect from its start to its end. An
// operation reads the file at most once and writes it at most once (see runtime/files/settings_file.h), so a
// list or a placement is stored whole or not at all, and two threads never lose each other's changes.
// A file that cannot be read or written is reported to the user in a message box, and a misuse (a
// missing entry asked for in the asserting form, a malformed section name) is a programming error of
// UTILMGR; both only once the lock is released, so that a box waiting for the window thread cannot hold
// up other threads' settings.
//
// A file that exists but cannot be read is never written over, and a change whose text would break the file's
// lines (a line break in it, a name with '=') is refused with the other changes of its operation and said,
// never stored half. Each operation reads the file afresh, so stations that share the data folder see each
// other's changes; two stations writing at the same instant can still miss each other's change (the last writer
// wins).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/files/settings_document.h"
#include "util/sector_names.h"
#include "util/window_placement.h"

namespace util {

// The field of a queue record that a stored list keeps (not deduced: the record type comes from the queue).
template <class Record>
using QueueField = std::type_identity_t<std::string Record::*>;

class INIClass {
 public:
  // What the asserting Fetch looks an entry up with; coming back, it means the entry is missing.
  static constexpr std::string_view kUnknown = "---Unknown---";
  // The section and name under which the index of section families is kept.
  static constexpr std::string_view kSectorsSection = "Sectors";
  static constexpr std::string_view kSectorsName = "__Dont_Touch_Me__";

  // Forms of storage (NVType).
  static constexpr std::int32_t kSettingsFile = 0;
  // This platform has no system registry: the settings file is the only store, and asking Init for the
  // registry form is a programming error.
  static constexpr std::int32_t kRegistry = 1;
  static constexpr std::int32_t kTable = 2;  // reserved, never supported

  INIClass() = default;
  // Releases the index without writing it: Kill writes it.
  virtual ~INIClass() = default;
  INIClass(const INIClass&) = delete;
  INIClass& operator=(const INIClass&) = delete;

  // Takes the settings file (a name without a directory is in the working directory), then the
  // parameterless Fetch, then loads the index of section families. Again after an Init, first writes
  // the index it has.
  void Init(std::string_view fileName, std::int32_t nvType = kSettingsFile, std::int32_t extraData = 0);
  // Writes the index back and releases it; safe to call twice.
  void Kill();
  // On a data folder the user may only read (already said once at start), settings are kept for this run
  // only: changes are read back as usual but never written, and nothing more is said about it.
  void KeepForThisRun(bool on) { keepForThisRun_ = on; }

  // The value of the entry name of section sector in fileName, or defaultValue when it has none.
  virtual std::string Fetch(std::string_view sector, std::string_view name, std::string_view defaultValue,
                            std::string_view fileName);
  // Writes the entry (adding the section or the entry when missing).
  virtual void Update(std::string_view sector, std::string_view name, std::string_view value,
                      std::string_view fileName);
  // Hooks for settings a derived manager loads at Init and saves at shutdown; none here.
  virtual void Fetch() {}
  virtual void Update() {}

  // The value of an entry of the settings file; a missing entry is a programming error.
  std::string Fetch(std::string_view sector, std::string_view name);
  // The value, blank when the entry is missing.
  std::string TryFetch(std::string_view sector, std::string_view name);
  // Assigns the value to variable; a missing entry leaves it as it was.
  void Fetch(std::string_view sector, std::string_view name, std::string& variable);
  void Update(std::string_view sector, std::string_view name, std::string_view value);
  // Deletes the entry.
  void Remove(std::string_view sector, std::string_view name);
  // The n-th (from 1) comma-separated field of the entry's value; a missing entry or field is a
  // programming error.
  std::string FetchField(std::string_view sector, std::string_view name, int n);

  // Stores the records of a queue under name: the count as name, record i (from 1) as name_i with the
  // given fields comma-separated, in the order f1, f2, f3, f4. Entries left over from a longer list are
  // deleted.
  template <class Record>
  void UpdateQueue(std::string_view sector, std::string_view name, const std::vector<Record>& queue,
                   QueueField<Record> f1, QueueField<Record> f2 = nullptr, QueueField<Record> f3 = nullptr,
                   QueueField<Record> f4 = nullptr) {
    const std::vector<QueueField<Record>> fields = given(f1, f2, f3, f4);
    std::vector<std::vector<std::string>> rows;
    for (const Record& record : queue) {
      std::vector<std::string>& row = rows.emplace_back();
      for (QueueField<Record> field : fields) row.push_back(record.*field);
    }
    updateRows(sector, name, rows);
  }
  // Adds to queue the records stored under name (none when the count is missing), filling the given
  // fields; an entry or field that is missing is a programming error.
  template <class Record>
  void FetchQueue(std::string_view sector, std::string_view name, std::vector<Record>& queue, QueueField<Record> f1,
                  QueueField<Record> f2 = nullptr, QueueField<Record> f3 = nullptr, QueueField<Record> f4 = nullptr) {
    const std::vector<QueueField<Record>> fields = given(f1, f2, f3, f4);
    for (const std::vector<std::string>& row : fetchRows(sector, name, static_cast<int>(fields.size()))) {
      Record& record = queue.emplace_back();
      for (std::size_t i = 0; i < fields.size(); ++i) record.*fields[i] = row[i];
    }
  }

  // Section families (see sector_names.h).
  static std::string GetSector(std::string_view family, std::string_view item, std::string_view type);
  // Splits a section name into its parts; a name that is not one of a family is a programming error.
  static void GetFamily(std::string_view sector, std::string& family, std::string& item, std::string& type);
  // Adds the parts of the section name to the index unless they are there already.
  void AddSector(std::string_view sector);
  // The entries of the index that match every argument that is not blank.
  std::vector<SectorEntry> GetSectors(std::string_view family = {}, std::string_view item = {},
                                      std::string_view type = {});

  // Window placements under a section of their own.
  void UpdateWindowInfo(std::string_view sector, const WindowInfo& info);
  // Found is cleared, and nothing else read, unless "Maximize" reads "Yes" or "No".
  void FetchWindowInfo(std::string_view sector, WindowInfo& info);
  // Saves where the window is: its maximised and iconised state, and when it is neither its position, and
  // its size if resizable.
  void Update(std::string_view sector, const PlaceableWindow& window);
  // Puts the window where the settings say, when they hold a placement for it.
  void Fetch(std::string_view sector, PlaceableWindow& window);

  std::string GetFileName() const;
  std::int32_t GetNVType() const;
  std::int32_t GetExtraData() const;

 private:
  // A settings file as one operation sees it.
  struct OpenFile {
    std::filesystem::path path;                         // absolute
    std::optional<runtime::SettingsDocument> document;  // nullopt when it could not be read
    std::string readFailure;
    std::string refusal;   // why this operation's changes must not be written
    bool unsaved = false;  // a change was asked of a file that could not be read
  };

  template <class Field>
  static std::vector<Field> given(Field f1, Field f2, Field f3, Field f4) {
    std::vector<Field> fields;
    for (Field field : {f1, f2, f3, f4}) {
      if (field != nullptr) fields.push_back(field);
    }
    return fields;
  }

  // Runs body as one operation: under CritSect, with the files it touches read once and, when it is the
  // outermost operation, written once at its end; then reports what went wrong, after the lock.
  void operation(const std::function<void()>& body);
  // The file as this operation sees it, read at its first use in the operation.
  OpenFile& openFile(std::string_view fileName);
  // Writes what the operation changed; gathers what went wrong in problems_.
  void saveFiles();
  std::vector<SectorEntry>& sectors();
  // Loads the index of section families; a damaged one is loaded as far as it can be read, rewritten at once
  // and the user told (once: the rewritten index is sound).
  void loadSectors();

  void updateRows(std::string_view sector, std::string_view name, const std::vector<std::vector<std::string>>& rows);
  std::vector<std::vector<std::string>> fetchRows(std::string_view sector, std::string_view name, int fieldCount);

  mutable std::recursive_mutex CritSect;
  std::string FileName;
  std::optional<std::vector<SectorEntry>> Sectors;
  std::int32_t NVType = kSettingsFile;
  std::int32_t ExtraData = 0;

  // The operation in progress (guarded by CritSect).
  int depth_ = 0;
  std::deque<OpenFile> files_;  // a deque: references to its files stay valid as it grows
  std::vector<std::string> problems_;
  bool keepForThisRun_ = false;
};

}  // namespace util
