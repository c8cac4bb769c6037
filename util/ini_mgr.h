#pragma once
// INIMgr: the process-wide settings manager, over "radezo.INI" in the data directory. Start-up
// initialises it after the error manager; shutdown updates and kills it before the error manager.

#include "util/ini_class.h"

inline util::INIClass INIMgr;
