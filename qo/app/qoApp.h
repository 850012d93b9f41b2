#pragma once
// The application object: the start-up road of the whole program (InitInstance), idle-time data
// delivery (OnIdle) and the last steps of shutdown (ExitInstance). It keeps the settings of the
// installation's "\qo.ini" and the texts of the resource library's version record that the rest
// of the program reads.
//
// Every start-up step is a virtual operation, so a test can follow the order of the road.

#include <mutex>
#include <string>

#include "qo/app/Placeholders.h"
#include "qo/app/WebHeaders.h"
#include "qo/base/AppHost.h"
#include "qo/document/UserRegConfig.h"

class CFrameMgr;
class CMainFrame;
struct CRuntimeClass;

class CqoApp : public CAppHost {
  DECLARE_DYNAMIC(CqoApp)

 public:
  CqoApp();
  ~CqoApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL OnIdle(LONG lCount) override;
  // The active main frame when one is set, else the frame manager.
  CWnd* GetMainWnd() override;

  // ---- Start-up steps ----
  // Picks the resource library by the Lang setting and makes it the resource handle.
  virtual BOOL LoadResourceLibrary(int nLang);
  virtual void InitCrashLog();
  virtual void InitLogs();
  virtual void LogSystemInfo();
  // The version record of modulePath (empty: the resource library's own).
  virtual BOOL ReadVersionInfo(const std::string& modulePath);
  // The installation record under Software\<company>\<product>\AppList\<app id>; TRUE.
  virtual BOOL RegisterInstallation();
  // The registry key becomes <company>\<product> (and \<suffix>), the profile name the app id.
  virtual void SetProfileKey(const std::string& suffix);
  // The settings and shared objects: folders, settings, hub, registry, fonts, pool.
  virtual BOOL DoInitApp();
  virtual BOOL QocInitPre(CFrameMgr* pFrameMgr = nullptr);
  virtual BOOL QocInitPos(CFrameMgr* pFrameMgr = nullptr);
  // The trading start of the trade-login edition (the services' connection dialog, the active
  // trading service); FALSE ends the start.
  virtual BOOL RunTradingStart(CFrameMgr* pFrameMgr);
  virtual void QocTerm(CFrameMgr* pFrameMgr = nullptr);
  // Leaves an offline mode the user chose; there is none here.
  virtual void GoOnline();
  void RefreshAppInitState() override;

  // The frame manager class start-up creates (a test may put a subclass here).
  CRuntimeClass* m_pFrameMgrClass;  // not owned: static record

  // ---- Settings of "\qo.ini" ----
  const std::string& GetSettingsPath() const { return m_strSettingsPath; }
  int GetLang() const { return m_nLang; }
  BOOL IsCheckSanity() const override { return m_nCheckSanity != 0; }
  BOOL IsEditSystemPage() const override { return m_nEditSystemPage != 0; }
  BOOL IsDebugPage() const { return m_nDebugPage != 0; }
  int GetAddAP() const { return m_nAddAP; }
  int GetLogEncrypt() const { return m_nLogEncrypt; }
  int GetLogLevel() const { return m_nLogLevel; }
  int GetLogPeriod() const { return m_nLogPeriod; }
  int GetRTVersion() const override { return m_nRTVersion; }
  // The data pump's period in ms; 0 or less: no timer pump.
  virtual int GetSystemTimeInterval() const { return m_nSystemTimeInterval; }
  int GetExecOrder() const { return m_nExecOrder; }
  int GetConnMsg() const { return m_nConnMsg; }
  // 0 none, 1 the frame manager's timer only, 2 idle time only, 3 both.
  int GetMessagePumpMode() const override { return m_nMessagePump; }
  void SetMessagePumpMode(int nMode) override { m_nMessagePump = nMode; }
  BOOL IsLogPerformance() const override { return m_bLogPerformance; }
  int GetRTEcho() const { return m_nRTEcho; }
  int GetRTNoDelay() const { return m_nRTNoDelay; }
  // "Monitor" of section "RT": while it is not empty the program exits without asking.
  std::string GetQuietExitText() const override;
  void ClearQuietExitText() override;
  // "QuoteAPI" of section "RT", read from the file on each call.
  int GetQuoteApiSetting() const;
  LONGLONG GetCounterTicksPerMs() const override { return m_nCounterTicksPerMs; }

  // ---- Version record and region ----
  const std::string& GetAppId() const override { return m_strAppId; }
  const std::string& GetRegionCode() const override { return m_strRegion; }
  const std::string& GetCompanyKey() const override { return m_strCompanyKey; }
  const std::string& GetProductKey() const override { return m_strProductKey; }
  const std::string& GetVersionText() const override { return m_strShortVersion; }
  const std::string& GetLongVersionText() const override { return m_strLongVersion; }
  const std::string& GetFullVersionText() const { return m_strFullVersion; }
  const std::string& GetLangText() const { return m_strLangText; }
  const std::string& GetProductName() const { return m_strProductName; }
  const std::string& GetExecutableText() const { return m_strExecutable; }
  const std::string& GetCfgFileText() const { return m_strCfgFile; }
  const std::string& GetEditionLoginText() const override { return m_strEditionLogin; }
  const std::string& GetProductVersionText() const { return m_strProductVersion; }
  // Strings 36031, 36032, 36033 (index 0 to 2).
  const std::string& GetResourceText(int nIndex) const override;
  const std::string& GetDefaultMainlandServers() const { return m_strMainlandServers; }

  // ---- Run-time state ----
  BOOL IsAppInitReady() const override { return m_bAppInitReady; }
  int GetProductMode() const override { return m_nProductMode; }
  void SetProductMode(int nMode) { m_nProductMode = nMode; }
  void SetActiveMainFrame(CMainFrame* pFrame) { m_pActiveMainFrame = pFrame; }
  CMainFrame* GetActiveMainFrame() const { return m_pActiveMainFrame; }
  // Opens the online help page (the login service's help address) in the web browser; the
  // arguments are not used.
  void WinHelp(DWORD_PTR dwData, UINT nCmd);
  // Writes the orientation (1 portrait, 2 landscape) into the default printer settings; FALSE
  // for any other value.
  BOOL SetPrinterOrientation(SHORT nOrientation);
  int GetStartFrameLimit() const { return m_nStartFrameLimit; }
  const std::string& GetPendingInstaller() const { return m_strPendingInstaller; }
  void SetPendingInstaller(const std::string& path) { m_strPendingInstaller = path; }
  // The frame manager once start-up made it the main window; null before and after.
  CFrameMgr* GetFrameMgrObject() const { return m_pFrameMgr; }
  CFrameMgrHost* GetFrameMgrHost() const override;
  void ForgetFrameMgr(CFrameMgr* pFrameMgr);
  // Start-up sets it once the frame manager is up; also for code run without a start-up.
  void SetFrameMgrObject(CFrameMgr* pFrameMgr) { m_pFrameMgr = pFrameMgr; }
  CUserRegConfig& GetMachineRegConfig() { return m_regMachine; }
  CUserRegConfig& GetUserRegConfig() { return m_regUser; }
  // The 17 texts of strings 36001 to 36017.
  const std::string& GetPaneTypeText(int nIndex) const override;

  // ---- Application values and placeholders ----
  // "APPVERSION", "DDESERVERNAME", "UserPath", "UserDataPath", "APPID", "InstallFolder",
  // "APPLANG" (case matters); any other key gives an empty text.
  std::string GetAppValue(const std::string& key) const override;
  // The running program's values behind the placeholders.
  CPlaceholderValues GetPlaceholderValues() const;
  // The placeholders of a path or address replaced; the symbol ones only with a symbol.
  std::string ExpandPlaceholders(const std::string& text,
                                 const std::string* pSymbol = nullptr) const override;
  // The request headers and the cookies of an embedded web page; FALSE when the quote
  // engine's key or the user name cannot be read. The site comes back expanded.
  BOOL BuildWebHeaders(const std::string& url, CWebHeaders& out) const;
  // The page of a symbol: the system parameters' custom page (kind 1 "CustomPage0", kind 0
  // "CustomPage1"), else the default page of the user's rights.
  std::string GetSymbolPageUrl(BOOL bKind, const std::string& symbol) const override;
  // The rights' address of the kind (item 0 for kind 1, item 1 for kind 0) expanded with the
  // symbol (cut before its first '|'); empty when the rights name none.
  std::string GetDefaultPageUrl(BOOL bKind, const std::string& symbol) const;
  std::string GetDefaultSymbolPageUrl(BOOL bKind, const std::string& symbol) const override;
  std::string GetUserValue(const std::string& key) const override;
  std::string GetCustomPageUrl(BOOL bKind, const std::string& symbol) const;
  // The address a page or link file stands for, expanded. FALSE with the common library's
  // error set (35052, 35053, 35056, or the file's) when it names none.
  BOOL GetDocOriUrlFromFile(const std::string& path, std::string& url) const override;
  // The address of the maker's web-service host: "WebServiceHost" of section "App".
  std::string GetWebServiceHost() const;

  // ---- Page, link and layout files ----
  std::string CollapsePlaceholders(const std::string& text) const override;
  int GetEditionValue() const override { return m_nEditionValue; }
  void SetEditionValue(int nValue) { m_nEditionValue = nValue; }

  // A number of the settings file "\qo.ini", read now.
  int ReadIniInt(const char* section, const char* key, int defaultValue) const override {
    return ReadInt(section, key, defaultValue);
  }

 private:
  int ReadInt(const char* section, const char* key, int defaultValue) const;

  std::string m_strPendingInstaller;
  BOOL m_bAppInitReady = TRUE;
  std::string m_strCompanyKey;
  std::string m_strProductKey;
  std::string m_strShortVersion;
  std::string m_strProductName;
  std::string m_strLongVersion;
  std::string m_strLangText;
  std::string m_strFullVersion;
  std::string m_strProductVersion;
  std::string m_strExecutable;
  std::string m_strCfgFile;
  std::string m_strEditionLogin;
  std::string m_strResourceTexts[3];
  int m_nCheckSanity = 1;
  int m_nEditSystemPage = 0;
  int m_nLang = 0;
  int m_nDebugPage = 0;
  int m_nAddAP = 0;
  int m_nLogEncrypt = 1;
  int m_nLogLevel = 256;
  int m_nLogPeriod = 30;
  CMainFrame* m_pActiveMainFrame = nullptr;  // not owned
  int m_nStartFrameLimit = 0;
  int m_nProductMode = 0;
  int m_nEditionValue = 0;
  int m_nStartFlag1 = -1;
  int m_nStartFlag2 = 0;
  int m_nRTVersion = -1;
  std::string m_strRegion;
  std::string m_strMainlandServers;
  int m_nExecOrder = 0;
  int m_nConnMsg = 1;
  int m_nRTEcho = 0;
  int m_nRTNoDelay = 1;
  mutable std::mutex m_quietExitLock;  // the application poll clears the text on its thread
  std::string m_strRTMonitor;
  int m_nMessagePump = 3;
  int m_nSystemTimeInterval = 200;
  BOOL m_bLogPerformance = FALSE;
  LONGLONG m_nCounterTicksPerMs = 0;
  CFrameMgr* m_pFrameMgr = nullptr;  // not owned

  std::string m_strAppId;
  std::string m_strSettingsPath;
  std::string m_strPaneTypeTexts[17];
  CUserRegConfig m_regMachine;
  CUserRegConfig m_regUser;
  HANDLE m_hInstanceMutex = nullptr;
};

// The application object (null when there is none).
CqoApp* GetQoApp();

// Process-wide texts made by start-up: the application id and the frame manager's window class
// ("QOZFrameMgr" followed by the application id).
extern std::string g_strAppId;
extern std::string g_strFrameMgrClass;
// The single-instance mutex: this name followed by the application id.
constexpr char kInstanceMutexName[] = "E24078EE-475B-4031-B3AF-52DACD68BE42";
