#include "qoUnData/Folders.h"

#include <string>

#include "win/Path.h"

BOOL gfnBuildFolders(LPCSTR path) {
  if (!path || !*path) return FALSE;
  return win::CreateDirectories(path) ? TRUE : FALSE;
}
