#include "qo/document/PageDbStore.h"

#include <string>

#include "qo/app/qoApp.h"
#include "qo/document/UserFolders.h"
#include "win/Path.h"

std::string CPageDbStore::GetFilePath() const {
  CqoApp* app = GetQoApp();
  const std::string region = app ? app->GetRegionCode() : std::string();
  return GetUserFolders()->GetConfigFolder() + "\\QoTempFileSQLite" + region + ".db";
}

BOOL CPageDbStore::Exists() const { return PathFileExists(GetFilePath().c_str()); }

BOOL CPageDbStore::Reset() {
  const std::string path = GetFilePath();
  const DWORD attributes = GetFileAttributes(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FALSE;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributes(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  return DeleteFile(path.c_str());
}

CPageDbStore* GetPageDbStore() {
  static CPageDbStore store;
  return &store;
}
