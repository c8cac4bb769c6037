#pragma once
// Reads a whole file into memory: page files and the images a report shows are small.

#include <filesystem>
#include <optional>
#include <string>

namespace runtime::report {

// The file's bytes; nullopt when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace runtime::report
