#pragma once
// The link to the companion program for US stocks ("DORIR"): a hidden child window of the frame
// manager that installs and starts the companion when the user needs it, hands it the login's
// keys at launch, sends it commands over its pipe and takes its requests on ours. One message a
// connection; a received message is handed from the reader thread to the UI thread (1577) and
// acted on only when its token is this login's quote-engine key.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qo/services/VexaUSPipeMessages.h"
#include "win/NamedPipe.h"
#include "win/Types.h"
#include "win/Wnd.h"

inline constexpr UINT kVexaUSPipeMgrId = 26077;
inline constexpr UINT QOM_VEXAUS_RECEIVED = 1577;
inline constexpr UINT QOM_VEXAUS_NOTICE = 1578;
inline constexpr UINT QOM_VEXAUS_INSTALLED = 1579;
inline constexpr char kVexaUSProductId[] = "DORIR";
inline constexpr char kVexaUSFrameClass[] = "QOZFrameMgrDORIR";
inline constexpr int kVexaUSExchange = 12;
inline constexpr UINT IDS_VEXAUS_SETUP_RUNNING = 61436;
inline constexpr UINT IDS_VEXAUS_NOTICE = 61437;
inline constexpr UINT IDS_VEXAUS_ASK_DOWNLOAD = 61438;
inline constexpr UINT IDS_VEXAUS_KEY_MISMATCH = 61439;
inline constexpr UINT IDS_VEXAUS_REG_KEY = 61440;
inline constexpr UINT IDS_VEXAUS_ALL_US_LIST = 61217;
inline constexpr UINT IDS_VEXAUS_NOT_LOGGED_IN = 35093;
inline constexpr UINT IDS_VEXAUS_NO_DOWNLOAD = 70400;

// Companion states of m_nVEXAUSstatus.
enum : int {
  kVexaUSUnknown = 0,
  kVexaUSNotInstalled = 1,
  kVexaUSNotLoggedIn = 4,
  kVexaUSLaunched = 5,
  kVexaUSLoggedIn = 6
};

// One symbol list of the stock manager's symbol list manager.
struct VexaUSSymbolList {
  std::string id;
  std::string name;
  std::string symbols;  // comma list
};

// What the link asks of the program; the frame manager fills it. A member left empty answers
// nothing (no key, no lists, no order).
struct CVexaUSPipeSite {
  std::function<std::string()> mvKey;  // the current quote-engine key
  std::function<std::string()> userId;
  std::function<std::string()> appId;
  std::function<std::string()> tsid;
  std::function<std::string()> version;
  // Lists of a type (6 holdings, 1 user lists); false without a symbol list manager.
  std::function<bool(int type, std::vector<VexaUSSymbolList>& lists)> symbolLists;
  std::function<BOOL(const std::string& symbol, char side, double price)> quoteToTrade;
  // The frame manager's download dialog starts the companion download; false without one.
  std::function<bool()> startDownload;
  // Starts the program with one argument; the default runs it without a shell.
  std::function<bool(const std::string& path, const std::string& argument)> launch;
};

class CVexaUSNamedPipeMgr : public CWnd {
 public:
  CVexaUSNamedPipeMgr();
  ~CVexaUSNamedPipeMgr() override;

  void SetSite(CVexaUSPipeSite site) { m_site = std::move(site); }
  const CVexaUSPipeSite& GetSite() const { return m_site; }
  // The pipe names: this program's ("DataPipe<appid>_ZW") and the companion's.
  void SetPipeNames(const std::string& server, const std::string& client);
  // The setup status file (default: the program folder's "SetupStatus.ini").
  void SetSetupStatusFile(const std::string& path) { m_strStatusFile = path; }

  BOOL Init(CWnd* pParent, UINT nID);
  void Stop();

  // Set by a trading login, cleared by the logout: page and symbol commands do nothing while it
  // is cleared.
  void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled ? 1 : 0; }
  BOOL IsEnabled() const { return m_bEnabled; }
  virtual BOOL CheckInstaller();
  BOOL CheckLanched();
  BOOL Lanch(const std::string& action);
  // True when the user has no real-time authority for the exchange (12 is the US market).
  virtual BOOL CheckEOD(int nExch);
  virtual BOOL OpenPage(const std::string& page);
  virtual BOOL ExecTick(const std::string& id);
  virtual BOOL Execk(const std::string& id);
  virtual BOOL SyncSymbolList(int nKind, const std::string& key, const std::string& name,
                              const std::vector<std::string>& ids);
  BOOL SyncSymbolList(int nKind, const std::string& key, const std::string& name,
                      const std::string& symbols);
  BOOL closevexaus();
  // The offer to download the companion (OK starts it); the stock manager asks after a
  // trading login.
  virtual BOOL AskDownload();
  BOOL IsCompanionLoggedIn() const { return m_nVEXAUSstatus == kVexaUSLoggedIn; }
  int GetStatus() const { return m_nVEXAUSstatus; }
  const std::string& GetProgress() const { return m_strProgress; }

  // The companion's installation (registry, key of text 61440).
  std::string GetCompanionPath() const;
  std::string GetCompanionMvKey() const;

  // A received text as the reader thread hands it on (stored, then 1577 posted); any thread.
  // False when it lacks the separator.
  BOOL ReceiveText(const std::string& text);
  // The UI side of 1577 and the action table.
  void OnDoZWAction(int id);
  BOOL HandleAction(const std::string& action, const std::string& params);

  // How many waits a command spends on a busy companion pipe, each at most this long.
  static constexpr int kBusyRounds = 3;
  static constexpr DWORD kBusyWaitMs = 120000;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PrepareCompanion(const std::string& action);
  BOOL SendCommand(const std::string& name, const std::map<std::string, std::string>& members);
  // Message boxes owned by the manager window.
  int ShowText(UINT id, UINT type);

 private:
  BOOL Quote2Trade(const std::map<std::string, std::string>& p);
  BOOL OnRefreshAllHolding();
  BOOL SendAllUSList();
  std::string ReadProgress();
  void WriteProgress(const char* value);
  void ReaderLoop();
  std::string CurrentKey() const { return m_site.mvKey ? m_site.mvKey() : std::string(); }
  // "id:realtime" of every exchange record, joined with ","; false without the list.
  bool RealAuthText(std::string& text) const;

  CVexaUSPipeSite m_site;
  int m_nVEXAUSstatus = kVexaUSUnknown;
  std::string m_strProgress;
  BYTE m_bEnabled = 0;
  std::string m_strServerPipe;
  std::string m_strClientPipe;
  std::string m_strStatusFile;
  CVexaUSMessageStore m_store;
  win::CNamedPipeServer m_server;
  std::thread m_reader;
  HWND m_hSelf = nullptr;
};
