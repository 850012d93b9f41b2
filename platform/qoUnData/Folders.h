#pragma once
// The folder library.

#include "win/Types.h"

// Creates the folder and every missing parent (Windows-style or native path). TRUE when the
// folder exists afterwards; FALSE for an empty path.
BOOL gfnBuildFolders(LPCSTR path);
