/*
 * Implements the settings store by running each public call inside operation. operation takes the
 * recursive lock and tracks nesting depth; for the outermost call it saves the files read during
 * it, then reports problems and any misuse after unlocking. openFile loads each file once per
 * operation and caches it in files_, keyed by its normalised path in the data folder. Lists of
 * numbered entries, window placements and the sector index are all built on Fetch and Update. Init
 * loads the sector index from a fixed section and name, and Kill writes it back there.
 */
#include "util/ini_class.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <utility>

#include "runtime/files/data_folder.h"
#include "runtime/files/settings_file.h"
#include "runtime/process/assertion.h"
#include "runtime/process/message_box.h"
#include "runtime/values/text.h"
#include "util/field_list.h"
#include "util/sector_index.h"

namespace util {
namespace {

using runtime::Module;
using runtime::operator""_cp;

// A misuse found while the lock is held; reported as a programming error once it is released.
struct Misuse {
  std::string message;
};

// These are the two spellings of a stored flag; FetchWindowInfo treats any other Maximize value as
// meaning no placement was saved.
constexpr std::string_view kYes = "Yes";
constexpr std::string_view kNo = "No";

// Entry names paired with their WindowInfo members, walked in this order both when a placement is
// saved and when it is loaded.
constexpr std::pair<std::string_view, std::int32_t WindowInfo::*> kCoordinates[] = {{"XPos", &WindowInfo::XPos},
                                                                                    {"YPos", &WindowInfo::YPos},
                                                                                    {"Width", &WindowInfo::Width},
                                                                                    {"Height", &WindowInfo::Height}};

// Leading spaces are dropped here and trailing blanks through clip, so " 12 " reads as "12".
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return runtime::clip(text);
}

// The record count of a stored list: the number the value starts with; no number, or a negative one,
// is an empty list.
int countOf(std::string_view value) {
  value = trimmed(value);
  int count = 0;
  // from_chars reads only the leading digits, so "3,x" counts 3, while "abc", "-2" or an
  // overflowing number counts 0.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
  return error == std::errc() && count > 0 ? count : 0;
}

// A coordinate of a placement: the whole value must be a number.
std::int32_t coordinateOf(std::string_view value) {
  value = trimmed(value);
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // Unlike countOf, any trailing text makes the value unset: "120" gives 120, but "120px" or a
  // blank value gives kNotSet.
  return error == std::errc() && end == value.data() + value.size() ? number : WindowInfo::kNotSet;
}

std::string entryOf(std::string_view name, std::size_t index) {
  // Record i of list name is stored as name_i, so Recent with index 3 gives Recent_3.
  return std::string(name) + "_" + std::to_string(index);
}

std::string malformedSector(std::string_view sector) {
  return std::string("INI Assert: ") + std::string(sector) +
         std::string(" no es el nombre de una sección de familia (familia$elemento$$tipo)"_cp);
}

void showProblem(const std::string& text) {
  runtime::messageBoxService().showMessage(
      {std::string("Configuración"_cp), text, Icon::Exclamation, Button::Ok, Button::Ok, 0});
}

}  // namespace

void INIClass::Init(std::string_view fileName, std::int32_t nvType, std::int32_t extraData) {
  // The storage form is checked before the operation starts; only kSettingsFile passes without a
  // programming error.
  if (nvType == kRegistry) {
    runtime::programmingError(Module::UTILMGR,
                              "INI Assert: el registro del sistema (NVType 1) no existe en esta plataforma; la "
                              "configuración se guarda en el archivo de configuración (NVType 0)"_cp);
  }
  if (nvType == kTable) runtime::programmingError(Module::UTILMGR, "NV_Table: Not Supported Yet");
  if (nvType != kSettingsFile) {
    runtime::programmingError(Module::UTILMGR, "INI Assert: NVType " + std::to_string(nvType) + " desconocido");
  }
  operation([&] {
    // A second Init runs Kill while FileName still names the old file, so the current index goes
    // to that file, written when this whole Init ends.
    if (Sectors) Kill();
    FileName = fileName;
    NVType = nvType;
    ExtraData = extraData;
    Sectors.emplace();
    // The derived hook runs after the new file name is set and before the index is loaded from it.
    Fetch();
    loadSectors();
  });
}

void INIClass::loadSectors() {
  const OpenFile& file = openFile(FileName);
  // The file's size in bytes is passed as the entry limit for the index; an unreadable file gives
  // 0.
  const std::size_t maxEntries = file.document ? file.document->bytes().size() : 0;
  const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
    std::string value = Fetch(kSectorsSection, name, kUnknown, FileName);
    // kUnknown as the default lets lookup tell a missing entry from an empty one.
    if (value == kUnknown) return std::nullopt;
    return value;
  };
  SectorIndex index = readSectorIndex(kSectorsName, lookup, maxEntries);
  *Sectors = std::move(index.entries);
  // A sound index, or one from an unreadable file, is kept as read; a damaged one is rewritten at
  // once from the entries that were recovered.
  if (!index.damaged || !file.document) return;
  UpdateQueue(kSectorsSection, kSectorsName, *Sectors, &SectorEntry::Family, &SectorEntry::Item, &SectorEntry::Type);
  problems_.push_back(std::string("El índice de secciones del archivo de configuración "_cp) +
                      runtime::fromUtf8(file.path.string()) +
                      std::string(" estaba dañado: se reconstruyó con las secciones que pudieron leerse."_cp));
}

void INIClass::Kill() {
  operation([&] {
    // Without an index (never initialised, or already killed) there is nothing to write, so a
    // second Kill does nothing.
    if (!Sectors) return;
    UpdateQueue(kSectorsSection, kSectorsName, *Sectors, &SectorEntry::Family, &SectorEntry::Item, &SectorEntry::Type);
    Sectors.reset();
  });
}

std::string INIClass::Fetch(std::string_view sector, std::string_view name, std::string_view defaultValue,
                            std::string_view fileName) {
  std::string value;
  operation([&] {
    const OpenFile& file = openFile(fileName);
    // An unreadable file yields defaultValue for every entry.
    std::optional<std::string> found = file.document ? file.document->get(sector, name) : std::nullopt;
    value = found ? *std::move(found) : std::string(defaultValue);
  });
  return value;
}

void INIClass::Update(std::string_view sector, std::string_view name, std::string_view value,
                      std::string_view fileName) {
  operation([&] {
    OpenFile& file = openFile(fileName);
    // A change to an unreadable file is dropped and only marked, so saveFiles can add to the read
    // failure that changes were lost.
    if (!file.document) {
      file.unsaved = true;
      return;
    }
    const std::string reason = runtime::whyNotStorable(sector, name, value);
    // Only the first refused change of an operation is described. Every refused change is skipped,
    // and a refusal stops saveFiles from writing any of that file's changes.
    if (!reason.empty() && file.refusal.empty()) {
      file.refusal = std::string("No se guardaron los cambios del archivo de configuración "_cp) +
                     runtime::fromUtf8(file.path.string()) + ": " + reason + std::string(" (sección "_cp) +
                     std::string(sector) + ", entrada " + std::string(name) + ").";
    }
    if (reason.empty()) file.document->set(sector, name, value);
  });
}

std::string INIClass::Fetch(std::string_view sector, std::string_view name) {
  std::string value;
  operation([&] {
    // This calls the virtual four-argument Fetch, so a derived override also serves the asserting
    // form.
    value = Fetch(sector, name, kUnknown, FileName);
    if (value == kUnknown) {
      // Thrown rather than reported, so the outermost operation skips saving and raises the
      // programming error after unlocking.
      throw Misuse{"INI Assert: Could not find " + std::string(name) + " in sector " + std::string(sector) + " of " +
                   FileName};
    }
  });
  return value;
}

std::string INIClass::TryFetch(std::string_view sector, std::string_view name) {
  std::string value;
  // The blank default makes a missing entry and an empty one read the same.
  operation([&] { value = Fetch(sector, name, "", FileName); });
  return value;
}

void INIClass::Fetch(std::string_view sector, std::string_view name, std::string& variable) {
  operation([&] {
    std::string value = Fetch(sector, name, kUnknown, FileName);
    if (value != kUnknown) variable = std::move(value);
  });
}

void INIClass::Update(std::string_view sector, std::string_view name, std::string_view value) {
  operation([&] { Update(sector, name, value, FileName); });
}

void INIClass::Remove(std::string_view sector, std::string_view name) {
  operation([&] {
    OpenFile& file = openFile(FileName);
    if (file.document) {
      file.document->remove(sector, name);
    } else {
      file.unsaved = true;
    }
  });
}

std::string INIClass::FetchField(std::string_view sector, std::string_view name, int n) {
  std::string field;
  operation([&] {
    // The asserting Fetch is used, so a missing entry is already a misuse before any splitting.
    std::vector<std::string> fields = splitFields(Fetch(sector, name));
    if (n < 1 || static_cast<std::size_t>(n) > fields.size()) {
      throw Misuse{std::string("INI Assert: no se encontró el campo "_cp) + std::to_string(n) + " de " +
                   std::string(name) + std::string(" en la sección "_cp) + std::string(sector) + " de " + FileName};
    }
    // n counts from 1: n = 2 on "a,b,c" gives "b".
    field = std::move(fields[static_cast<std::size_t>(n) - 1]);
  });
  return field;
}

void INIClass::updateRows(std::string_view sector, std::string_view name,
                          const std::vector<std::vector<std::string>>& rows) {
  operation([&] {
    // The count is stored first, then name_1 up to name_count, all saved together when the
    // outermost operation ends.
    Update(sector, name, std::to_string(rows.size()), FileName);
    for (std::size_t i = 0; i < rows.size(); ++i) Update(sector, entryOf(name, i + 1), joinFields(rows[i]), FileName);
    // Records of a longer list stored before would otherwise stay in the file for good.
    for (std::size_t i = rows.size() + 1; Fetch(sector, entryOf(name, i), kUnknown, FileName) != kUnknown; ++i) {
      Remove(sector, entryOf(name, i));
    }
  });
}

std::vector<std::vector<std::string>> INIClass::fetchRows(std::string_view sector, std::string_view name,
                                                          int fieldCount) {
  std::vector<std::vector<std::string>> rows;
  operation([&] {
    // TryFetch turns a missing count into an empty list rather than a misuse; FetchField then
    // asserts each record and field.
    const int count = countOf(TryFetch(sector, name));
    for (int i = 1; i <= count; ++i) {
      const std::string entry = entryOf(name, static_cast<std::size_t>(i));
      // The row is added before its fields are read; a missing field throws a misuse that ends the
      // whole operation.
      std::vector<std::string>& row = rows.emplace_back();
      for (int field = 1; field <= fieldCount; ++field) row.push_back(FetchField(sector, entry, field));
    }
  });
  return rows;
}

std::string INIClass::GetSector(std::string_view family, std::string_view item, std::string_view type) {
  return sectorName(family, item, type);
}

void INIClass::GetFamily(std::string_view sector, std::string& family, std::string& item, std::string& type) {
  std::optional<SectorEntry> parts = splitSectorName(sector);
  // GetFamily is static and takes no lock, so a malformed name is reported directly rather than
  // thrown as Misuse.
  if (!parts) runtime::programmingError(Module::UTILMGR, malformedSector(sector));
  family = std::move(parts->Family);
  item = std::move(parts->Item);
  type = std::move(parts->Type);
}

void INIClass::AddSector(std::string_view sector) {
  operation([&] {
    std::optional<SectorEntry> entry = splitSectorName(sector);
    // A malformed name is a misuse, so nothing this operation changed is saved.
    if (!entry) throw Misuse{malformedSector(sector)};
    std::vector<SectorEntry>& index = sectors();
    // Duplicates are found with SectorEntry's equality, so adding the same parts twice keeps one
    // entry. The index changes only in memory here; Kill and a damaged-index load write it.
    if (std::find(index.begin(), index.end(), *entry) == index.end()) index.push_back(*std::move(entry));
  });
}

std::vector<SectorEntry> INIClass::GetSectors(std::string_view family, std::string_view item, std::string_view type) {
  const auto matches = [](std::string_view wanted, std::string_view have) {
    // A blank argument, after trailing blanks are dropped, matches every entry; any other argument
    // must match that part through equalText.
    return runtime::clip(wanted).empty() || runtime::equalText(wanted, have);
  };
  std::vector<SectorEntry> found;
  operation([&] {
    for (const SectorEntry& entry : sectors()) {
      if (matches(family, entry.Family) && matches(item, entry.Item) && matches(type, entry.Type)) {
        found.push_back(entry);
      }
    }
  });
  return found;
}

std::vector<SectorEntry>& INIClass::sectors() {
  // Reached only inside operations, so the throw becomes a programming error once the lock is
  // released.
  if (!Sectors) throw Misuse{"INI Assert: INIClass sin inicializar (falta Init)"};
  return *Sectors;
}

void INIClass::UpdateWindowInfo(std::string_view sector, const WindowInfo& info) {
  operation([&] {
    Update(sector, "Maximize", info.Maximize ? kYes : kNo, FileName);
    Update(sector, "Minimize", info.Minimize ? kYes : kNo, FileName);
    for (const auto& [name, coordinate] : kCoordinates) {
      // An unset coordinate removes its entry, so an old position is not read back later.
      if (info.*coordinate == WindowInfo::kNotSet) {
        Remove(sector, name);
      } else {
        Update(sector, name, std::to_string(info.*coordinate), FileName);
      }
    }
  });
}

void INIClass::FetchWindowInfo(std::string_view sector, WindowInfo& info) {
  operation([&] {
    const std::string maximize = Fetch(sector, "Maximize", kUnknown, FileName);
    // Any other value, including kUnknown for a missing entry, means no placement was saved, and
    // the rest of info is left untouched.
    if (maximize != kYes && maximize != kNo) {
      info.Found = false;
      return;
    }
    info.Maximize = maximize == kYes;
    // A missing Minimize entry reads as not minimised.
    info.Minimize = Fetch(sector, "Minimize", kUnknown, FileName) == kYes;
    for (const auto& [name, coordinate] : kCoordinates)
      info.*coordinate = coordinateOf(Fetch(sector, name, "", FileName));
    info.Found = true;
  });
}

void INIClass::Update(std::string_view sector, const PlaceableWindow& window) {
  WindowInfo info;
  info.Maximize = window.maximized();
  info.Minimize = window.minimized();
  // Only a window that is neither maximised nor minimised stores its rectangle; otherwise the
  // coordinates keep the values WindowInfo starts with.
  if (!info.Maximize && !info.Minimize) {
    const WindowRect rect = window.rect();
    info.XPos = rect.x;
    info.YPos = rect.y;
    if (window.resizable()) {
      info.Width = rect.width;
      info.Height = rect.height;
    }
  }
  UpdateWindowInfo(sector, info);
}

void INIClass::Fetch(std::string_view sector, PlaceableWindow& window) {
  WindowInfo info;
  FetchWindowInfo(sector, info);
  if (!info.Found) return;
  // A coordinate stored as kNotSet keeps the window's current value.
  const auto apply = [](std::int32_t stored, std::int32_t& into) {
    if (stored != WindowInfo::kNotSet) into = stored;
  };
  // Starting from the current rectangle means only stored coordinates move the window; width and
  // height apply only when it is resizable.
  WindowRect rect = window.rect();
  apply(info.XPos, rect.x);
  apply(info.YPos, rect.y);
  if (window.resizable()) {
    apply(info.Width, rect.width);
    apply(info.Height, rect.height);
  }
  window.setRect(rect);
  // The rectangle is set before maximising, and the minimised state is set either way.
  if (info.Maximize) window.maximize();
  window.setMinimized(info.Minimize);
}

std::string INIClass::GetFileName() const {
  // These getters lock directly rather than through operation, since they read members and touch
  // no file.
  std::lock_guard lock(CritSect);
  return FileName;
}

std::int32_t INIClass::GetNVType() const {
  std::lock_guard lock(CritSect);
  return NVType;
}

std::int32_t INIClass::GetExtraData() const {
  std::lock_guard lock(CritSect);
  return ExtraData;
}

void INIClass::operation(const std::function<void()>& body) {
  std::unique_lock lock(CritSect);
  // Only the outermost call saves and reports; nested public calls made inside a body share its
  // files_ and problems_.
  const bool outermost = depth_ == 0;
  ++depth_;
  std::optional<std::string> misuse;
  try {
    body();
  } catch (const Misuse& found) {
    // A nested misuse is passed upward so that the outermost call handles it once.
    if (!outermost) {
      --depth_;
      throw;
    }
    misuse = found.message;
  } catch (...) {
    // Any other exception discards what the operation read and gathered, without saving, and
    // propagates.
    --depth_;
    if (outermost) {
      files_.clear();
      problems_.clear();
    }
    throw;
  }
  --depth_;
  if (!outermost) return;
  // A misuse ends the program: what the operation changed is not written half done.
  if (!misuse) saveFiles();
  // The problems are taken and the file cache is cleared under the lock, so the next operation
  // reads each file afresh.
  std::vector<std::string> problems = std::exchange(problems_, {});
  files_.clear();
  // Message boxes and the programming error come after unlocking, so they do not hold up other
  // threads' settings.
  lock.unlock();
  for (const std::string& problem : problems) showProblem(problem);
  if (misuse) runtime::programmingError(Module::UTILMGR, *misuse);
}

INIClass::OpenFile& INIClass::openFile(std::string_view fileName) {
  // A blank file name means Init has not run.
  if (runtime::clip(fileName).empty()) {
    throw Misuse{std::string("INI Assert: INIClass sin archivo de configuración (falta Init)"_cp)};
  }
  const std::filesystem::path given = runtime::toUtf8(fileName);
  // A name without a folder is a file of the data folder, wherever the process was started.
  const std::filesystem::path path = runtime::inDataFolder(given).lexically_normal();
  // Files are matched by their normalised path, so different spellings of one file share a single
  // read.
  for (OpenFile& file : files_) {
    if (file.path == path) return file;
  }
  OpenFile& file = files_.emplace_back();
  file.path = path;
  // A failed read leaves document empty and the reason in readFailure, which is reported when
  // saving.
  file.document = runtime::loadSettingsFile(path, file.readFailure);
  return file;
}

void INIClass::saveFiles() {
  // Keeping settings for this run skips writing and also skips reporting any read failure or
  // refusal.
  if (keepForThisRun_) return;
  for (OpenFile& file : files_) {
    if (!file.document) {
      // The read failure is reported whether or not changes were asked for; the suffix is added
      // only when one was.
      problems_.push_back(file.readFailure + (file.unsaved ? "|No se guardaron los cambios." : ""));
    } else if (!file.refusal.empty()) {
      problems_.push_back(file.refusal);
    } else if (file.document->changed()) {
      std::string failure;
      if (!runtime::saveSettingsFile(file.path, *file.document, failure)) {
        problems_.push_back(std::move(failure));
      }
    }
  }
}

}  // namespace util
