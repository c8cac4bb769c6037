#pragma once
// Every thread started through the runtime brings its own dictionary (access objects and relation managers)
// up before its procedure runs and releases it when the procedure returns. The first thread's dictionary is
// brought up by start-up itself, once the error manager and the settings are ready.

namespace app {

// Registers the thread hooks, once per process; call before the first procedure thread starts.
void registerThreadDictionary();

}  // namespace app
