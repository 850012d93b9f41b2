#pragma once
// The resource-file layer: files of the installation and of the page store, served for one
// region ("TW" or "CN").

#include <string>

#include "win/Types.h"

// Starts the layer for a region; TRUE. Called at start and again after a login.
BOOL qoRCFileInit(LPCSTR region);
// The region given to the last qoRCFileInit; empty before.
std::string qoRCFileGetRegion();
