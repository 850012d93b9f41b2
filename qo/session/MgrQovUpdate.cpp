// The data-service manager's share of the update service: versions, configuration files,
// system messages, the service's questions about installed programs, and small settings that
// come with the login.

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/QovCommands.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/ExchAuthListDlg.h"
#include "qoCommon/QoModal.h"
#include "qo/session/InstalledProgram.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/session/StringHelpers.h"
#include "win/Codec.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

constexpr const char* kSysMsgItem = "SysMsgUpdate";
constexpr UINT kSysMsgCommand = 6541;
constexpr int kSysMsgPopupKind = 2;
constexpr int kConfigPopupKind = 1;
constexpr UINT kConfigDone = 37037;
constexpr UINT kConfigFailed = 37031;
constexpr size_t kTitleBytes = 24;
// Server times are Taipei time (UTC+8).
constexpr long kServerOffset = 28800;
constexpr const char* kNoConfigTime = "19701231235959";

CFrameMgrHost* UpdFrameMgr() {
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  return frameMgr && ::IsWindow(frameMgr->GetSafeHwnd()) ? frameMgr : nullptr;
}

UINT UpdCodePage() {
  CAppHost* app = GetAppHost();
  return app && app->GetRegionCode() == "CN" ? win::CP_GB2312 : win::CP_BIG5;
}

// "MM/DD hh:mm" of a time text that begins with year, month, day, hour and minute.
std::string UpdMessageTime(const std::string& time) {
  if (time.size() <= 14) return std::string();
  return time.substr(4, 2) + "/" + time.substr(6, 2) + " " + time.substr(8, 2) + ":" +
         time.substr(10, 2);
}

// The title cut to 24 bytes, or 25 so that a double-byte character starting at the 24th byte
// stays whole; "..." when something was cut.
std::string UpdMessageTitle(const std::string& title) {
  const UINT cp = UpdCodePage();
  const size_t total = win::CodePageByteCount(title, cp);
  if (total <= kTitleBytes) return title;
  std::string cut = win::CutToBytes(title, kTitleBytes, cp);
  if (win::CodePageByteCount(cut, cp) < kTitleBytes)
    cut = win::CutToBytes(title, kTitleBytes + 1, cp);
  return win::CodePageByteCount(cut, cp) < total ? cut + "..." : cut;
}

bool UpdParseServerTime(const std::string& text, std::time_t& out) {
  if (text.size() < 14) return false;
  for (size_t i = 0; i < 14; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  std::tm tm{};
  auto num = [&](size_t at, size_t n) { return std::atoi(text.substr(at, n).c_str()); };
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(4, 2) - 1;
  tm.tm_mday = num(6, 2);
  tm.tm_hour = num(8, 2);
  tm.tm_min = num(10, 2);
  tm.tm_sec = num(12, 2);
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
      tm.tm_min > 59 || tm.tm_sec > 60)
    return false;
  out = timegm(&tm) - kServerOffset;
  return true;
}

}  // namespace

// ---- Checks the user asks for ----

BOOL CMgrQov::RequestVersionCheck() {
  m_bVersionCheckRequested = TRUE;
  return QOVVersionCheck();
}

BOOL CMgrQov::RequestMessageCheck() {
  m_bMessageCheckRequested = TRUE;
  return QOVMessageCheck();
}

void CMgrQov::ConfirmMessages() {
  QOVMessageConfirm(static_cast<unsigned>(GetLoginInfo()->m_nSysMsgSeq));
}

BOOL CMgrQov::FindLatestUpdate(const std::string& item, std::string& version, std::string& file,
                               std::string& url, std::string& extra) const {
  std::string best = "0.00";
  const CUpEntry* found = nullptr;
  for (const CUpItem& it : m_arrUpdateItems) {
    if (it.m_strName != item) continue;
    for (const CUpEntry& entry : it.m_arrEntries) {
      if (entry.m_strUrl.empty() || !IsLaterVersion(entry.m_strTime, best)) continue;
      best = entry.m_strTime;
      found = &entry;
    }
  }
  if (!found) return FALSE;
  version = found->m_strTime;
  file = found->m_strFile;
  url = found->m_strUrl;
  extra = found->m_strExtra;
  return TRUE;
}

BOOL CMgrQov::ChangeServerGroup(int bDefault, const std::string& group) {
  const BOOL ok = bDefault ? QOVServerGroupDefault() : QOVServerGroupNext(group.c_str());
  if (ok) RefreshMVServerInfo();
  return ok;
}

void CMgrQov::ShowExchangeAuthDialog(CWnd* pOwner) {
  CExchAuthListDlg dlg(pOwner);
  qoDoModal(&dlg, 0, 1, 0);
}

void CMgrQov::ReadMsgPumpOverride() {
  char buffer[1024] = {};
  QOVGetUserExtraValue("", "MsgPump", buffer, 1023);
  CAppHost* app = GetAppHost();
  if (buffer[0] != '\0' && app) app->SetMessagePumpMode(std::atoi(buffer));
}

BOOL CMgrQov::SetFileTimeFromServer(const std::string& path, const std::string& serverTime) {
  std::time_t when = 0;
  if (!UpdParseServerTime(serverTime, when)) return FALSE;
  const std::string native = win::NativePath(path);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = when;
  times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, native.c_str(), times, 0) == 0;
}

// ---- The service's questions ----

int CMgrQov::OnVersionInfo(LPCSTR key, LPSTR out, int size, void* context) {
  if (!out || size <= 0) return 0;
  out[0] = '\0';
  auto* table = static_cast<CInstalledProgramTable*>(context);
  CInstalledProgram* program = table && key ? table->FindByName(key) : nullptr;
  if (!program) return 0;
  std::snprintf(out, size, "%s,%s,%s", program->m_strVersion.c_str(), program->m_strLang.c_str(),
                program->m_strName.c_str());
  return 1;
}

int CMgrQov::OnConfigInfo(LPCSTR key, LPSTR out, int size, void* context) {
  if (!out || size <= 0) return 0;
  out[0] = '\0';
  auto* table = static_cast<CInstalledProgramTable*>(context);
  CInstalledProgram* program = table && key ? table->FindByName(key) : nullptr;
  if (!program || program->m_strCfgFile.empty()) return 0;
  const std::string file = GetModuleFolder() + "\\" + program->m_strCfgFile;
  std::string when = kNoConfigTime;
  struct stat st {};
  if (::stat(win::NativePath(file).c_str(), &st) == 0) {
    const std::time_t server = st.st_mtime + kServerOffset;
    std::tm tm{};
    gmtime_r(&server, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm);
    when = text;
  }
  std::snprintf(out, size, "%s,%s", program->m_strCfgFile.c_str(), when.c_str());
  return 1;
}

int CMgrQov::OnSysMsgInfo(LPCSTR, LPSTR out, int size, void*) {
  if (!out || size <= 0) return 0;
  CLoginInfo* info = GetLoginInfo();
  const int seq =
      GetMgrQov()->IsMessageCheckRequested() ? info->m_nSysMsgSeq : info->m_nSysMsgSeqShown;
  std::snprintf(out, size, "%u", static_cast<unsigned>(seq));
  return 1;
}

// ---- Notices ----

void CMgrQov::ShowNotice(const char* logText, int nKind, const std::string& body,
                         const std::string& heading, const std::string& link, UINT nCmdId) {
  CFrameMgrHost* frameMgr = UpdFrameMgr();
  if (!frameMgr) return;
  if (!frameMgr->IsNoticePopupClosed()) {
    QoLog().Write(QOLOG_TRACE, "%s", logText);
    frameMgr->CloseNoticePopup();
  }
  frameMgr->ShowNoticePopup(nKind, body, heading, link, nCmdId);
}

int CMgrQov::DiffVersion() {
  m_arrUpdateItems.clear();
  QOVGetUpdateInfo(m_arrUpdateItems);
  if (CFrameMgrHost* frameMgr = UpdFrameMgr())
    if (!m_arrUpdateItems.empty() || m_bVersionCheckRequested) frameMgr->CheckUpdates();
  return 0;
}

void CMgrQov::DiffMessage() {
  const BOOL asked = m_bMessageCheckRequested;
  m_bMessageCheckRequested = FALSE;
  CUpItemVector items;
  QOVGetUpdateInfo(items);
  for (const CUpItem& item : items) {
    if (item.m_strName != kSysMsgItem || item.m_arrEntries.empty()) continue;
    const CUpEntry& first = item.m_arrEntries.front();
    const std::string& time = first.m_strTime;
    if (item.m_arrEntries.size() == 1 && time.size() >= 2 &&
        time.compare(time.size() - 2, 2, "-1") == 0) {
      // Nothing new: said only to a user who asked.
      CFrameMgrHost* frameMgr = UpdFrameMgr();
      if (asked && frameMgr) {
        CDialogNestGuard guard;
        if (guard.CanProceed()) frameMgr->ShowSystemMessageDialog(first.m_strUrl);
      }
      continue;
    }
    std::string body;
    for (const CUpEntry& entry : item.m_arrEntries)
      body += UpdMessageTime(entry.m_strTime) + " " + UpdMessageTitle(entry.m_strFile) + "\n";
    ShowNotice("DiffMessage: Another popup is not closed", kSysMsgPopupKind, body, time,
               first.m_strUrl, kSysMsgCommand);
  }
}

void CMgrQov::DiffConfig() {
  CUpItemVector items;
  QOVGetUpdateInfo(items);
  std::string host, path;
  const bool haveHost = GetActiveServer(host, path) && !host.empty();
  const std::string folder = GetModuleFolder();
  const std::string backup = folder + "\\Backup\\";
  win::CreateDirectories(win::NativePath(backup));
  for (const CUpItem& item : items) {
    for (const CUpEntry& entry : item.m_arrEntries) {
      if (entry.m_strUrl.empty()) continue;
      std::string url = entry.m_strUrl;
      if (win::LowerAscii(url.substr(0, 5)) != "http:") {
        if (!haveHost) continue;
        url = "http://" + host + "/" + path + entry.m_strUrl;
      }
      // The file name comes from the service: it must stay inside the program folder.
      const std::string name = entry.m_strFile.empty() || entry.m_strFile[0] != '\\'
                                   ? entry.m_strFile
                                   : entry.m_strFile.substr(1);
      std::string target;
      if (name.empty() || !win::JoinInside(folder, name, target)) {
        QoLog().Write(QOLOG_ERROR, "DiffConfig: file name outside the program folder refused");
        continue;
      }
      target = folder + "\\" + name;
      const BOOL ok = DownloadConfigFile(url, target, backup);
      if (ok) {
        SetFileTimeFromServer(target, entry.m_strTime);
        const DWORD attributes = ::GetFileAttributes(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
          ::SetFileAttributes(target.c_str(),
                              attributes | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
        const std::string done = item.m_strName + "," + entry.m_strFile;
        QOVCall("", -1, QOV_CMD_CONFIG_ITEM, done.c_str());
      }
      ShowNotice("DiffConfig: Another popup is not closed", kConfigPopupKind,
                 target + "\n" + win::LoadStringText(ok ? kConfigDone : kConfigFailed), "", "", 0);
    }
  }
}
