#pragma once
// Brings a data directory up to what the program needs: every table with all its keys (keys that are
// missing or altered are built again) and the initial data of app/initial_data.h. Nothing that is already
// there is changed, so running it again adds nothing.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct SetupReport {
  int code = 0;              // runtime error code of the step that failed, 0 when all went well
  std::string error;         // its Spanish text (UTF-8)
  std::vector<std::string> changes;  // one Spanish line per thing created or added (UTF-8)

  bool ok() const { return code == 0; }
};

SetupReport prepareDataDirectory(const std::filesystem::path& directory);

}  // namespace app
