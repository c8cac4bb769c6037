#pragma once
// Who is doing what, as the audit trail writes it beside each change: the station (the computer's host
// name), the operating-system user running the program, and what the calling thread is doing (the menu
// item whose procedure it runs, or the command given on the command line).

#include <string>

namespace runtime {

// The host name; "desconocida" when the system does not give one.
const std::string& stationName();
// The login name of the user the process runs as: the account's name, else $USER or $LOGNAME, else its
// number as "uid N".
const std::string& systemUser();

// What the calling thread is doing (UTF-8); a thread that was given nothing is "varnobc".
std::string activity();
void setActivity(std::string what);

// Names what the thread does for a scope, restoring what it did before.
class ActivityScope {
 public:
  explicit ActivityScope(std::string what);
  ~ActivityScope();
  ActivityScope(const ActivityScope&) = delete;
  ActivityScope& operator=(const ActivityScope&) = delete;

 private:
  std::string before_;
};

}  // namespace runtime
