#include "qo/document/PageDbStore.h"

#include <cstdio>
#include <string>

#include "qo/base/AppLog.h"
#include "qo/app/qoApp.h"
#include "qo/document/BlobStore.h"
#include "qo/document/UserFolders.h"
#include "win/Path.h"

namespace {

std::string DbFileName() {
  CqoApp* app = GetQoApp();
  const std::string region = app ? app->GetRegionCode() : std::string();
  char name[MAX_PATH];
  std::snprintf(name, sizeof(name), "%s%s.db", "QoTempFileSQLite", region.c_str());
  return name;
}

void ClearReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    SetFileAttributes(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

}  // namespace

CPageDbStore::CPageDbStore() : m_pBlobStore(std::make_shared<CBlobStore>()) {}

CPageDbStore::~CPageDbStore() = default;

std::string CPageDbStore::GetFilePath() const {
  return GetUserFolders()->GetConfigFolder() + "\\" + DbFileName();
}

BOOL CPageDbStore::OpenAndCheck(std::string& message) {
  const std::string folder = GetUserFolders()->GetConfigFolder();
  const std::string path = GetFilePath();
  win::CreateDirectories(folder);
  ClearReadOnly(path);
  m_nDbOpen = m_pBlobStore->Open(folder, DbFileName()) ? 1 : 0;
  m_nTableReady = 0;
  if (!m_nDbOpen) {
    message = "sqlcloth err : database not exists";
    return FALSE;
  }

  std::string reason;
  CBlobStore::FileCheck check = m_pBlobStore->CheckFile(reason);
  if (check == CBlobStore::FILE_UNUSABLE) {
    // The file is this program's temporary store by name only: never read or extend what is in
    // it, start a new one.
    QoLog().Write(QOLOG_ERROR, "CPageDbStore::Prepare unusable page store %s replaced: %s",
                  path.c_str(), reason.c_str());
    m_pBlobStore->Close();
    m_nNeedsReopen = 1;
    if (!DeleteFiles()) {
      m_nDbOpen = 0;
      message = "sqlcloth err : unusable database cannot be removed";
      return FALSE;
    }
    m_nDbOpen = m_pBlobStore->Open(folder, DbFileName()) ? 1 : 0;
    if (!m_nDbOpen) {
      message = "sqlcloth err : database not exists";
      return FALSE;
    }
    check = m_pBlobStore->CheckFile(reason);
  }
  if (check != CBlobStore::FILE_USABLE) {
    QoLog().Write(QOLOG_ERROR, "CPageDbStore::Prepare page store %s not checked: %s", path.c_str(),
                  reason.c_str());
    message = "sqlcloth err : database not checked";
    return FALSE;
  }
  m_nTableReady = m_pBlobStore->EnsureTable() ? 1 : 0;
  if (!m_nTableReady) {
    message = "sqlcloth err : table not exists";
    return FALSE;
  }
  return TRUE;
}

BOOL CPageDbStore::Prepare(std::string& message) {
  if (!m_nNeedsReopen && m_nDbOpen && m_nTableReady) return TRUE;
  const BOOL ready = OpenAndCheck(message);
  m_nNeedsReopen = ready ? 0 : 1;
  // Not ready: let go of the file, so the next call starts from a clean open.
  if (!ready) m_pBlobStore->Close();
  return ready;
}

int CPageDbStore::Load(const std::string& key, std::string& content, std::string& message) {
  if (!Prepare(message)) return 0;
  return m_pBlobStore->Load(key, content, message) ? 1 : 0;
}

int CPageDbStore::Update(const std::string& key, const std::string& content, std::string& message) {
  if (!Prepare(message)) return 0;
  return m_pBlobStore->Update(key, content, message) ? 1 : 0;
}

int CPageDbStore::Insert(const std::string& key, const std::string& content, std::string& message) {
  if (!Prepare(message)) return 0;
  return m_pBlobStore->Insert(key, content, message) ? 1 : 0;
}

int CPageDbStore::Delete(const std::string& key, std::string& message) {
  if (!Prepare(message)) return 0;
  return m_pBlobStore->Delete(key, message) ? 1 : 0;
}

BOOL CPageDbStore::Exists() const { return PathFileExists(GetFilePath().c_str()); }

BOOL CPageDbStore::DeleteFiles() {
  const std::string path = GetFilePath();
  // A journal left by a crash would otherwise be played back into the next database of the same
  // name.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string side = path + suffix;
    if (GetFileAttributes(side.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    ClearReadOnly(side);
    if (!DeleteFile(side.c_str())) return FALSE;
  }
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return TRUE;
  ClearReadOnly(path);
  return DeleteFile(path.c_str());
}

BOOL CPageDbStore::Reset() {
  if (m_pBlobStore->Close()) m_nNeedsReopen = 1;
  m_nDbOpen = 0;
  m_nTableReady = 0;
  const BOOL existed = GetFileAttributes(GetFilePath().c_str()) != INVALID_FILE_ATTRIBUTES;
  return DeleteFiles() && existed;
}

CPageDbStore* GetPageDbStore() {
  static CPageDbStore store;
  return &store;
}
