#pragma once
// What one procedure tells the windows of the others (runtime::notifyOtherThreads) when it has changed data
// they may be showing; each window takes the notices it cares about in TakeNotify and ignores the rest.

namespace procedures::Notice {

// A sworn declaration was stored; the parameter is its business.
constexpr int DeclarationStored = 7301;

}  // namespace procedures::Notice
