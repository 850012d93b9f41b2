#pragma once
// The host object the frame manager hands to plug-ins (the first argument of their
// VexaPluginInit) and to the trading model: the login state, application and user values, the
// symbol menu and symbol dialogs, key actions, listeners of session and feed notices, services by
// number, and the trading utility, trading facade and quick-trade helper it owns.
//
// Plug-in libraries include this header and call through the virtual table: the operations of
// IVexaApp keep their order, and new ones only ever go at the end.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

class CFrameMgrHost;
class CVexaQTHelperImp;
class CVexaTradeFacade;
class CVexaTradeUtil;
class IVexaAppSite;
class IVexaColorService;
class IVexaFontService;
class IVexaQTHelper;
class IVexaTradeFacade;
class IVexaTradeUtil;

// A service the host object hands out by number.
class CVexaService {
 public:
  virtual ~CVexaService() = default;
};

// Host service 18: the symbol-alert data; takes the value of the engine's alert notice and is
// reset once a day.
class CVexaSymbolAlertData : public CVexaService {
 public:
  virtual void OnAlertNotify(WORD value) = 0;
  virtual void Reset() = 0;
};

// Host service 20: one setting of the program by name ("m_bShowAlertHistDlg").
class CVexaSettingAccessor : public CVexaService {
 public:
  // "TRUE" or "FALSE" for a known name, empty for any other.
  virtual std::string GetSetting(const std::string& name) const;
  // FALSE for an unknown name.
  virtual BOOL SetSetting(const std::string& name, BOOL value);
};

class IVexaSymbolAlertMgr;

// Host service 17: the symbol-alert manager of the alert library, while the library is loaded.
class CVexaSymbolAlertMgrService : public CVexaService {
 public:
  // Null once the library is gone.
  virtual IVexaSymbolAlertMgr* GetSymbolAlertMgr() const;
};

// Told of session and data-feed changes.
class IVexaAppListener {
 public:
  // 1: the session started (state 0); 0: it ended (state 2).
  virtual void OnSessionNotice(int value) = 0;
  // 0: the quote engine connected; 1: it lost the connection.
  virtual void OnFeedNotice(int value) = 0;

 protected:
  ~IVexaAppListener() = default;
};

// The quick-trade service of the host object: the frame manager opens the quick-trade plug-in
// only while the service says it is available.
class CVexaQuickTradeService {
 public:
  virtual BOOL IsAvailable() const = 0;
  virtual void Reset() = 0;

 protected:
  ~CVexaQuickTradeService() = default;
};

// The host object as plug-ins receive it. Each operation answers a neutral value (0, null,
// empty) when what it needs does not exist yet.
class IVexaApp {
 public:
  // 2 without a main frame; else 0 logged in, 1 not.
  virtual int GetLoginState() = 0;
  // "APPVERSION", "DDESERVERNAME", "UserPath", "UserDataPath", "APPID", "InstallFolder",
  // "APPLANG"; empty for any other key.
  virtual std::string GetAppValue(const std::string& key) = 0;
  // A login value by key; empty without a main frame.
  virtual std::string GetUserValue(const std::string& key) = 0;
  virtual int ReservedA() = 0;
  virtual int ReservedB() = 0;
  virtual IVexaFontService* GetFontService() = 0;
  virtual IVexaColorService* GetColorService() = 0;
  // The symbol's context popup (the caller tracks it with TrackSymbolMenu and destroys it);
  // null without a main frame, for an empty symbol, or when the frame builds none.
  virtual HMENU GetSymbolMenu(const std::string& symbol) = 0;
  // Modes 0 and 1 only.
  virtual BOOL RunKeyAction(int nCode, int nMode) = 0;
  virtual BOOL SearchSymbol(HWND hOwner, std::string& id, std::string& name) = 0;
  virtual void EditSymbolList(void* pList) = 0;
  virtual void NotifyListChanged(int nChanged, const std::string& text) = 0;
  virtual void AddSymbols(HWND hOwner, const std::string& symbols, int nToGroup) = 0;
  virtual void TrackSymbolMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hOwner) = 0;
  virtual BOOL CanRunCommand() = 0;
  // 1 when appended; 0 for null or a listener already there.
  virtual int AddListener(IVexaAppListener* pListener) = 0;
  // 0 for null; else 1, also when it was not listed.
  virtual int RemoveListener(IVexaAppListener* pListener) = 0;
  // 7 alert manager, 17 symbol-alert manager, 18 symbol-alert data, 20 settings; else null.
  virtual CVexaService* GetService(int nType) = 0;
  virtual IVexaTradeUtil* GetTradeUtil() = 0;
  virtual IVexaTradeFacade* GetTradeFacade() = 0;
  virtual IVexaQTHelper* GetQTHelper() = 0;
  virtual HWND GetFrameMgrWnd() = 0;
  virtual ~IVexaApp() = default;
};

class CVexaAppImpl : public IVexaApp {
 public:
  enum {
    SERVICE_ALERT_MGR = 7,
    SERVICE_SYMBOL_ALERT_MGR = 17,
    SERVICE_SYMBOL_ALERT_DATA = 18,
    SERVICE_SETTINGS = 20
  };
  // The command of the item the host appends to a symbol menu, and its text.
  static constexpr UINT kSymbolMenuExtraCommand = 6118;
  static constexpr UINT kSymbolMenuExtraText = 40031;

  CVexaAppImpl();
  ~CVexaAppImpl() override;
  CVexaAppImpl(const CVexaAppImpl&) = delete;
  CVexaAppImpl& operator=(const CVexaAppImpl&) = delete;

  // Once, by the frame manager right after its window exists: keeps both, then makes the
  // trading utility, the trading facade and the quick-trade helper (a hidden child of the frame
  // manager). Without a frame manager only the first two are made.
  void Init(CFrameMgrHost* pFrameMgr, IVexaAppSite* pSite);
  // Ends the quick-trade helper while the frame manager's window still exists.
  void Shutdown();

  int GetLoginState() override;
  std::string GetAppValue(const std::string& key) override;
  std::string GetUserValue(const std::string& key) override;
  int ReservedA() override { return 0; }
  int ReservedB() override { return 0; }
  IVexaFontService* GetFontService() override;
  IVexaColorService* GetColorService() override;
  HMENU GetSymbolMenu(const std::string& symbol) override;
  BOOL RunKeyAction(int nCode, int nMode) override;
  BOOL SearchSymbol(HWND hOwner, std::string& id, std::string& name) override;
  void EditSymbolList(void* pList) override;
  void NotifyListChanged(int nChanged, const std::string& text) override;
  void AddSymbols(HWND hOwner, const std::string& symbols, int nToGroup) override;
  void TrackSymbolMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hOwner) override;
  BOOL CanRunCommand() override;
  int AddListener(IVexaAppListener* pListener) override;
  int RemoveListener(IVexaAppListener* pListener) override;
  CVexaService* GetService(int nType) override;
  IVexaTradeUtil* GetTradeUtil() override;
  IVexaTradeFacade* GetTradeFacade() override;
  IVexaQTHelper* GetQTHelper() override;
  HWND GetFrameMgrWnd() override;

  // The session-state notice of the main frame: state 0 tells listeners 1, state 2 tells 0.
  void NotifySessionNotice(int nState);
  // The quote engine's connection, told by the stock manager.
  void NotifyFeedNotice(int nValue);

  // The quick-trade helper as the frame manager's quick-trade service; null without a helper.
  CVexaQuickTradeService* GetQuickTradeService() const;
  CVexaQTHelperImp* GetQTHelperImp() const { return m_pQTHelper.get(); }
  // Services 7 and 18 are registered by their owners (not owned); null removes the number.
  void SetService(int id, CVexaService* service);

 private:
  CFrameMgrHost* m_pFrameMgr = nullptr;  // not owned
  IVexaAppSite* m_pSite = nullptr;       // not owned
  std::vector<IVexaAppListener*> m_listeners;
  std::unique_ptr<CVexaTradeUtil> m_pTradeUtil;
  std::unique_ptr<CVexaTradeFacade> m_pTradeFacade;
  std::unique_ptr<CVexaQTHelperImp> m_pQTHelper;
  std::unique_ptr<CVexaSettingAccessor> m_pSettings;
  std::unique_ptr<CVexaSymbolAlertMgrService> m_pSymbolAlerts;
  std::map<int, CVexaService*> m_services;
};
