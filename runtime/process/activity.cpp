/*
 * Provides the station name, the system user and what the calling thread is doing. The station
 * name and user are worked out on first call and kept in function statics. The activity is a
 * thread_local string that starts as "varnobc". setActivity replaces it, while ActivityScope swaps
 * in a new value and puts the old one back when it is destroyed.
 */
#include "runtime/process/activity.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace runtime {
namespace {

thread_local std::string current = "varnobc";

std::string hostName() {
  std::vector<char> name(256, '\0');
  // Passing size()-1 keeps the last byte zero, so a truncated name still ends in a terminator.
  if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "desconocida";
  return name.data();
}

std::string userName() {
  const uid_t uid = geteuid();
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr && found->pw_name[0] != '\0') {
    return found->pw_name;
  }
  for (const char* variable : {"USER", "LOGNAME"}) {
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
  }
  return "uid " + std::to_string(uid);
}

}  // namespace

const std::string& stationName() {
  static const std::string name = hostName();
  return name;
}

const std::string& systemUser() {
  static const std::string name = userName();
  return name;
}

std::string activity() { return current; }
void setActivity(std::string what) { current = std::move(what); }

// std::exchange stores the new activity and returns the old one into before_ in a single step.
ActivityScope::ActivityScope(std::string what) : before_(std::exchange(current, std::move(what))) {}
ActivityScope::~ActivityScope() { current = std::move(before_); }

}  // namespace runtime
