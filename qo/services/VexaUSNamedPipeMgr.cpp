#include "qo/services/VexaUSNamedPipeMgr.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "QOVObj/QOVObj.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Profile.h"
#include "win/Registry.h"
#include "win/WndIpc.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

extern char** environ;

namespace {

constexpr char kSetupSection[] = "VEXAUS_Setup";
constexpr char kProgressKey[] = "Progress";
constexpr DWORD kWriteTimeoutMs = 10000;

// Runs the program with the launch text as its one argument: no shell reads the text.
bool SpawnProgram(const std::string& path, const std::string& argument) {
  std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>(argument.c_str()),
                             nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Nobody waits for the companion: a thread reaps it when it ends.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

std::string AppId() {
  CAppHost* app = GetAppHost();
  return app ? app->GetAppId() : std::string();
}

std::string LoginText(int number) {
  char text[1024] = {};
  QOVGetLoginInfo(number, text, sizeof text);
  return text;
}

}  // namespace

CVexaUSNamedPipeMgr::CVexaUSNamedPipeMgr()
    : m_strClientPipe(std::string("\\\\.\\pipe\\DataPipe") + kVexaUSProductId + "_VEXAUS") {
  m_site.mvKey = [] { return LoginText(QOV_INFO_MVKEY); };
  m_site.userId = [] { return LoginText(QOV_INFO_USER_ID_FULL); };
  m_site.appId = AppId;
  m_site.version = [] {
    CAppHost* app = GetAppHost();
    return app ? app->GetVersionText() : std::string();
  };
  m_site.launch = SpawnProgram;
}

CVexaUSNamedPipeMgr::~CVexaUSNamedPipeMgr() { Stop(); }

void CVexaUSNamedPipeMgr::SetPipeNames(const std::string& server, const std::string& client) {
  m_strServerPipe = server;
  m_strClientPipe = client;
}

BOOL CVexaUSNamedPipeMgr::Init(CWnd* pParent, UINT nID) {
  if (!Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), pParent, nID)) return FALSE;
  m_hSelf = GetSafeHwnd();
  if (m_strServerPipe.empty()) m_strServerPipe = "\\\\.\\pipe\\DataPipe" + AppId() + "_ZW";
  const BOOL created = m_server.Create(m_strServerPipe);
  QoLog().Write(QOLOG_INFO, "CVexaUSNamedPipeMgr::Init() CreatePipe status:%d", created ? 0 : 1);
  if (created) {
    try {
      m_reader = std::thread([this] { ReaderLoop(); });
    } catch (...) {
      QoLog().Write(QOLOG_ERROR, "AfxBeginThread fail : Pipe_ZW StartThread");
      return FALSE;
    }
  }
  if (m_strStatusFile.empty()) m_strStatusFile = GetModuleFolder() + "\\SetupStatus.ini";
  return TRUE;
}

void CVexaUSNamedPipeMgr::Stop() {
  m_server.Close();
  if (m_reader.joinable()) m_reader.join();
}

void CVexaUSNamedPipeMgr::ReaderLoop() {
  for (;;) {
    QoLog().Write(QOLOG_INFO, "Handle_ZW_Message() : Start");
    std::string text;
    const win::PipeReadResult got = m_server.ReadMessage(text);
    if (got == win::PipeReadResult::Closed) {
      QoLog().Write(QOLOG_INFO, "g_hPipe_ZW == INVALID_HANDLE_VALUE");
      return;
    }
    if (got == win::PipeReadResult::Refused) {
      QoLog().Write(QOLOG_WARNING, "Handle_ZW_Message() : a peer or message was refused");
      continue;
    }
    if (got == win::PipeReadResult::Failed) {
      QoLog().Write(QOLOG_INFO, "Handle_ZW_Message() : fFinishRead Error : %d", 1);
      continue;
    }
    if (!ReceiveText(text) && !text.empty())
      QoLog().Write(QOLOG_WARNING, "Handle_ZW_Message() : a message without its separator (%d bytes) is dropped",
                    static_cast<int>(text.size()));
  }
}

BOOL CVexaUSNamedPipeMgr::ReceiveText(const std::string& text) {
  if (text.find(kVexaUSInSep) == std::string::npos) return FALSE;
  QoLog().Write(QOLOG_INFO, "Handle_ZW_Message() : a message arrived (%d bytes)",
                static_cast<int>(text.size()));
  const int id = m_store.Store(text);
  if (m_hSelf) ::PostMessage(m_hSelf, QOM_VEXAUS_RECEIVED, static_cast<WPARAM>(id), 0);
  return TRUE;
}

LRESULT CVexaUSNamedPipeMgr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == QOM_VEXAUS_RECEIVED) {
    OnDoZWAction(static_cast<int>(wParam));
    return 0;
  }
  if (message == QOM_VEXAUS_NOTICE) {
    ShowText(IDS_VEXAUS_NOTICE, MB_OK);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CVexaUSNamedPipeMgr::OnDoZWAction(int id) {
  const std::string text = m_store.Take(id);
  std::string action, params;
  if (!SplitVexaUSMessage(text, action, params)) return;
  std::map<std::string, std::string> members;
  std::string why;
  if (!CheckVexaUSParams(params, CurrentKey(), members, why)) {
    QoLog().Write(QOLOG_INFO, "%s", why.c_str());
    return;
  }
  HandleAction(action, params);
}

BOOL CVexaUSNamedPipeMgr::HandleAction(const std::string& action, const std::string& params) {
  std::map<std::string, std::string> p;
  std::string why;
  // The handlers read the parameters again; the token was checked by the caller.
  const bool parsed = CheckVexaUSParams(params, CurrentKey(), p, why);
  // Parameters that parse without a "params" member are told apart from ones that do not.
  const bool empty = !parsed && why == kVexaUSParamsEmpty;
  BOOL ok = FALSE;
  if (action == "quote2trade") {
    ok = parsed && Quote2Trade(p);
  } else if (action == "refreshallholding") {
    ok = OnRefreshAllHolding();
  } else if (action == "loginstate") {
    if (parsed) {
      m_nVEXAUSstatus = p["state"] == "1" ? kVexaUSLoggedIn : kVexaUSNotLoggedIn;
      QoLog().Write(QOLOG_INFO, "LoginStatus m_nVEXAUSstatus%d", m_nVEXAUSstatus);
      ok = TRUE;
    } else {
      QoLog().Write(QOLOG_INFO, empty ? "LoginStatus %s empty" : "LoginStatus %s parse fail",
                    VexaUSParamsLogText(params).c_str());
    }
  } else if (action == "getlist") {
    if (!parsed) {
      QoLog().Write(QOLOG_INFO, empty ? "GetList Param %s empty" : "GetList %s parse fail",
                    VexaUSParamsLogText(params).c_str());
    } else if (win::EqualNoCase(p["listid"], "ALLUSLIST")) {
      SendAllUSList();
      ok = TRUE;
    } else {
      QoLog().Write(QOLOG_INFO, "GetList Not Support ListID:%s", p["listid"].c_str());
      ok = TRUE;
    }
  } else {
    QoLog().Write(QOLOG_INFO, "HandleAction: unknown action (%d bytes) dropped",
                  static_cast<int>(action.size()));
    return FALSE;
  }
  QoLog().Write(QOLOG_INFO, "HandleAction %s ret:%d Param:%s", action.c_str(), ok ? 1 : 0,
                VexaUSParamsLogText(params).c_str());
  return ok;
}

BOOL CVexaUSNamedPipeMgr::Quote2Trade(const std::map<std::string, std::string>& p) {
  auto get = [&](const char* name) {
    auto it = p.find(name);
    return it == p.end() ? std::string() : it->second;
  };
  std::string symbol = get("symbolid");
  if (symbol.empty()) symbol = get("SymboID");
  std::string bs = get("bs");
  if (bs.empty()) bs = get("BS");
  const double price = std::atof(get("price").c_str());
  const char side = VexaUSSide(bs);
  if (symbol.empty() || side == 'N') {
    QoLog().Write(QOLOG_INFO, "Quote2Trade() Error !! Symbol:%s BS:%c Price:%f", symbol.c_str(),
                  side, price);
    return FALSE;
  }
  if (!m_site.quoteToTrade) return FALSE;
  m_site.quoteToTrade(symbol, side, price);
  return TRUE;
}

BOOL CVexaUSNamedPipeMgr::OnRefreshAllHolding() {
  std::vector<VexaUSSymbolList> lists;
  if (!m_site.symbolLists || !m_site.symbolLists(6, lists)) return FALSE;
  for (const VexaUSSymbolList& list : lists) SyncSymbolList(6, list.id, list.name, list.symbols);
  return TRUE;
}

BOOL CVexaUSNamedPipeMgr::SendAllUSList() {
  std::vector<VexaUSSymbolList> lists;
  if (!m_site.symbolLists || !m_site.symbolLists(1, lists)) return FALSE;
  std::vector<std::string> texts;
  for (const VexaUSSymbolList& list : lists) texts.push_back(list.symbols);
  SyncSymbolList(1, "ALLUSLIST", win::LoadStringText(IDS_VEXAUS_ALL_US_LIST),
                 JoinVexaUSSymbols(texts));
  return TRUE;
}

BOOL CVexaUSNamedPipeMgr::SendCommand(const std::string& name,
                                      const std::map<std::string, std::string>& members) {
  if (name.empty()) return FALSE;
  if (!::FindWindow(kVexaUSFrameClass, nullptr)) {
    QoLog().Write(QOLOG_INFO, "%s Can't Find VEXAUS Window !!!", kVexaUSFrameClass);
    return FALSE;
  }
  const std::string message = name + kVexaUSOutSep + BuildVexaUSCommandJson(members);
  win::PipeSendResult sent = win::SendPipeMessage(m_strClientPipe, message, kWriteTimeoutMs);
  for (int round = 0; sent == win::PipeSendResult::Busy && round < kBusyRounds; ++round) {
    win::WaitPipe(m_strClientPipe, kBusyWaitMs);
    sent = win::SendPipeMessage(m_strClientPipe, message, kWriteTimeoutMs);
  }
  if (sent == win::PipeSendResult::Ok) {
    QoLog().Write(QOLOG_INFO, "SendData ok!!");
  } else if (sent == win::PipeSendResult::Busy) {
    QoLog().Write(QOLOG_INFO, "VEXAUS - the companion pipe stayed busy, %s not sent", name.c_str());
  } else if (sent == win::PipeSendResult::NoPipe) {
    QoLog().Write(QOLOG_INFO, "VEXAUS - CreatePipe fail: %d", 2);
  } else {
    QoLog().Write(QOLOG_INFO, "WriteFile Error");
  }
  return FALSE;
}

std::string CVexaUSNamedPipeMgr::ReadProgress() {
  char buffer[260] = {};
  GetPrivateProfileString(kSetupSection, kProgressKey, "NoFile", buffer, sizeof buffer,
                          m_strStatusFile.c_str());
  m_strProgress = buffer;
  return m_strProgress;
}

void CVexaUSNamedPipeMgr::WriteProgress(const char* value) {
  WritePrivateProfileString(kSetupSection, kProgressKey, value, m_strStatusFile.c_str());
  m_strProgress = value;
}

int CVexaUSNamedPipeMgr::ShowText(UINT id, UINT type) {
  return ::MessageBox(m_hSelf, win::LoadStringText(id).c_str(), nullptr, type);
}

BOOL CVexaUSNamedPipeMgr::PrepareCompanion(const std::string& action) {
  if (!m_bEnabled) return FALSE;
  const std::string progress = ReadProgress();
  if (!CheckInstaller() &&
      (win::EqualNoCase(progress, "NoFile") || win::EqualNoCase(progress, "End"))) {
    if (!AskDownload()) {
      WriteProgress("NoFile");
      return FALSE;
    }
    WriteProgress("Begin");
  }
  const std::string now = m_strProgress;
  if (win::EqualNoCase(now, "Begin")) return FALSE;
  if (win::EqualNoCase(now, "Download")) {
    if (m_site.startDownload) m_site.startDownload();
    return FALSE;
  }
  if (win::EqualNoCase(now, "Setup")) {
    ShowText(IDS_VEXAUS_SETUP_RUNNING, MB_OK);
    return FALSE;
  }
  if (!CheckLanched()) {
    Lanch(action);
    return FALSE;
  }
  if (!win::EqualNoCase(GetCompanionMvKey(), CurrentKey())) {
    ShowText(IDS_VEXAUS_KEY_MISMATCH, MB_OK);
    return FALSE;
  }
  if (m_nVEXAUSstatus == kVexaUSLoggedIn) return TRUE;
  ShowText(IDS_VEXAUS_NOT_LOGGED_IN, MB_OK);
  return FALSE;
}

std::string CVexaUSNamedPipeMgr::GetCompanionPath() const {
  std::string path;
  win::RegReadString(HKEY_CURRENT_USER, win::LoadStringText(IDS_VEXAUS_REG_KEY), "FullPath", path);
  return win::Trim(path.substr(0, 127));
}

std::string CVexaUSNamedPipeMgr::GetCompanionMvKey() const {
  std::string key;
  win::RegReadString(HKEY_CURRENT_USER, win::LoadStringText(IDS_VEXAUS_REG_KEY), "ZWMVKey", key);
  return win::Trim(key.substr(0, 511));
}

BOOL CVexaUSNamedPipeMgr::CheckInstaller() {
  const std::string path = GetCompanionPath();
  if (path.empty()) {
    QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::CheckInstaller: IntallerPath Is Empty");
    m_nVEXAUSstatus = kVexaUSNotInstalled;
    return FALSE;
  }
  if (!PathFileExists(path.c_str())) {
    QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::CheckInstaller: No Exe File");
    m_nVEXAUSstatus = kVexaUSNotInstalled;
    return FALSE;
  }
  return TRUE;
}

BOOL CVexaUSNamedPipeMgr::CheckLanched() {
  if (::FindWindow(kVexaUSFrameClass, nullptr)) return TRUE;
  QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::CheckLanched: dorir.exe did't running now");
  return FALSE;
}

bool CVexaUSNamedPipeMgr::RealAuthText(std::string& text) const {
  QOV_AUTHINFO* records = nullptr;
  int count = 0;
  if (!QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &records, &count)) return false;
  text.clear();
  for (int i = 0; i < count && records; ++i) {
    if (i) text += ',';
    text += std::string(records[i].szId, strnlen(records[i].szId, sizeof records[i].szId));
    text += ':';
    text += std::string(records[i].szRealExch,
                        strnlen(records[i].szRealExch, sizeof records[i].szRealExch));
  }
  std::free(records);
  return true;
}

BOOL CVexaUSNamedPipeMgr::CheckEOD(int nExch) {
  QOV_AUTHINFO* records = nullptr;
  int count = 0;
  if (!QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &records, &count)) {
    QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::CheckEOD: Get Login Auth Fail!!");
    return FALSE;
  }
  BOOL eod = TRUE;
  for (int i = 0; i < count && records; ++i) {
    char id[sizeof records[i].szId + 1] = {};
    std::memcpy(id, records[i].szId, sizeof records[i].szId);
    if (std::atoi(id) != nExch) continue;
    eod = records[i].szRealExch[0] == '\0';
    break;
  }
  std::free(records);
  return eod;
}

BOOL CVexaUSNamedPipeMgr::Lanch(const std::string& action) {
  const std::string path = GetCompanionPath();
  if (path.empty()) {
    QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::Lanch: No Lanched");
    return FALSE;
  }
  VexaUSLaunchInfo info;
  if (!RealAuthText(info.realAuth)) {
    QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::Lanch: Get Login Auth Fail!!");
    return FALSE;
  }
  auto text = [](const std::function<std::string()>& f) { return f ? f() : std::string(); };
  info.userId = text(m_site.userId);
  info.mvKey = CurrentKey();
  info.appId = text(m_site.appId);
  info.tsid = text(m_site.tsid);
  info.version = text(m_site.version);
  info.action = action;
  m_nVEXAUSstatus = kVexaUSLaunched;
  QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::Lanch Path:[%s] Param:[%s]", path.c_str(),
                VexaUSLaunchLogText(info).c_str());
  if (m_site.launch && !m_site.launch(path, BuildVexaUSLaunchText(info)))
    QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::Lanch: the program did not start");
  return TRUE;
}

BOOL CVexaUSNamedPipeMgr::AskDownload() {
  if (ShowText(IDS_VEXAUS_ASK_DOWNLOAD, MB_OKCANCEL) != IDOK) return FALSE;
  if (m_site.startDownload && m_site.startDownload()) return TRUE;
  // Without a download the offer counts as declined, so the next command asks again instead of
  // waiting for a download that never runs.
  QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::AskDownload: the download is not available");
  ShowText(IDS_VEXAUS_NO_DOWNLOAD, MB_OK);
  return FALSE;
}

BOOL CVexaUSNamedPipeMgr::OpenPage(const std::string& page) {
  if (!PrepareCompanion("openpage?" + page)) return FALSE;
  const std::map<std::string, std::string> m = {{"pageno", page}, {"token", CurrentKey()}};
  QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::OpenPage Param:[%s]",
                VexaUSCommandLogText(m).c_str());
  return SendCommand("openpageno", m);
}

BOOL CVexaUSNamedPipeMgr::ExecTick(const std::string& id) {
  if (!PrepareCompanion("exectick?" + id)) return FALSE;
  const std::map<std::string, std::string> m = {{"id", id}, {"token", CurrentKey()}};
  QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::ExecTick Param:[%s]",
                VexaUSCommandLogText(m).c_str());
  return SendCommand("exectick", m);
}

BOOL CVexaUSNamedPipeMgr::Execk(const std::string& id) {
  if (!PrepareCompanion("execk?" + id)) return FALSE;
  const std::map<std::string, std::string> m = {{"id", id}, {"token", CurrentKey()}};
  QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::Execk Param:[%s]",
                VexaUSCommandLogText(m).c_str());
  return SendCommand("execk", m);
}

BOOL CVexaUSNamedPipeMgr::SyncSymbolList(int nKind, const std::string& key,
                                         const std::string& name,
                                         const std::vector<std::string>& ids) {
  std::string joined;
  for (const std::string& id : ids) {
    if (!joined.empty()) joined += ',';
    joined += id;
  }
  return SyncSymbolList(nKind, key, name, joined);
}

BOOL CVexaUSNamedPipeMgr::SyncSymbolList(int nKind, const std::string& key,
                                         const std::string& name, const std::string& symbols) {
  if (CheckEOD(kVexaUSExchange)) return FALSE;
  const std::map<std::string, std::string> m = {{"type", std::to_string(nKind)},
                                                {"listid", key},
                                                {"listname", name},
                                                {"symbols", symbols},
                                                {"token", CurrentKey()}};
  QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::SyncSymbolList Param:[%s]",
                VexaUSCommandLogText(m).c_str());
  return SendCommand("syncSymbollist", m);
}

BOOL CVexaUSNamedPipeMgr::closevexaus() {
  const std::map<std::string, std::string> m = {{"token", CurrentKey()}};
  QoLog().Write(QOLOG_INFO, "VexaUSNamedPipeMgr::closevexaus Param:[%s]",
                VexaUSCommandLogText(m).c_str());
  return SendCommand("closevexaus", m);
}
