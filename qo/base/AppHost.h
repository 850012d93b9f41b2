#pragma once
// The application object as the layers under the application see it: the settings of
// "\qo.ini", the texts of the version record and the frame manager. The application object
// (CqoApp) is the one implementation.

#include <string>

#include "win/WinApp.h"

class CFrameMgrHost;
class CWnd;

class CAppHost : public CWinApp {
  DECLARE_DYNAMIC(CAppHost)

 public:
  // ---- Settings of "\qo.ini" ----
  virtual BOOL IsCheckSanity() const = 0;
  virtual BOOL IsEditSystemPage() const = 0;
  virtual int GetRTVersion() const = 0;
  // 0 none, 1 the frame manager's timer only, 2 idle time only, 3 both.
  virtual int GetMessagePumpMode() const = 0;
  // The login service's user value "MsgPump" replaces the mode.
  virtual void SetMessagePumpMode(int nMode) = 0;
  virtual BOOL IsLogPerformance() const = 0;
  virtual LONGLONG GetCounterTicksPerMs() const = 0;
  // A number of the settings file, read now.
  virtual int ReadIniInt(const char* section, const char* key, int defaultValue) const = 0;

  // ---- Version record and region ----
  virtual const std::string& GetAppId() const = 0;
  virtual const std::string& GetRegionCode() const = 0;
  virtual const std::string& GetCompanyKey() const = 0;
  virtual const std::string& GetProductKey() const = 0;
  virtual const std::string& GetVersionText() const = 0;
  virtual const std::string& GetLongVersionText() const = 0;
  virtual const std::string& GetEditionLoginText() const = 0;
  // Strings 36031, 36032, 36033 (index 0 to 2).
  virtual const std::string& GetResourceText(int nIndex) const = 0;
  // The 17 texts of strings 36001 to 36017.
  virtual const std::string& GetPaneTypeText(int nIndex) const = 0;

  // ---- Run-time state ----
  virtual BOOL IsAppInitReady() const = 0;
  // Reads the login service's init state into the ready flag again.
  virtual void RefreshAppInitState() {}
  virtual int GetProductMode() const = 0;
  // The edition value (0 until the login service sets it); module views 8 to 14 need 1, 2 or 4.
  virtual int GetEditionValue() const = 0;
  // The application's extended mode flag (0 unless set): shows the reserved page numbers.
  virtual int GetExtendedModeFlag() const { return 0; }
  // The frame manager once start-up made it the main window; null before and after.
  virtual CFrameMgrHost* GetFrameMgrHost() const = 0;
  // The "Monitor" text of section "RT": while it is not empty the program exits without asking.
  // The data service's application poll empties it when it ends. Any thread; empty by default.
  virtual std::string GetQuietExitText() const { return std::string(); }
  virtual void ClearQuietExitText() {}

  // ---- Page, link and layout files ----
  // The header every page, link and layout file begins with: string 36075 formatted with the
  // region's text (string 36076 for "TW", 36077 for "CN", empty for any other region).
  std::string GetRegionCaption() const { return FormatRegionCaption(GetRegionCode()); }
  static std::string FormatRegionCaption(const std::string& region);
  // The path without "[QOZ.RCFILE]\" when it begins with "[QOZ.RCFILE]"; otherwise empty.
  static std::string StripRcFilePlaceholder(const std::string& path);
  // The installation folder and "User" with the user's folder part put back as
  // "[QOZ.INSTALLFOLDER]" and "[QOZ.USER]", before an address is written to a file.
  virtual std::string CollapsePlaceholders(const std::string& text) const = 0;

  // ---- Placeholders, symbol pages and link files ----
  // The placeholders of a path or link replaced by the running program's values; the symbol
  // ones only with a symbol. The application object fills them; without one the text stays.
  virtual std::string ExpandPlaceholders(const std::string& text,
                                         const std::string* pSymbol = nullptr) const {
    return text;
  }
  // The page of a symbol for kind 1 or 0: the system parameters' chosen page, else the default
  // page of the kind; empty when there is none.
  virtual std::string GetSymbolPageUrl(BOOL bKind, const std::string& symbol) const { return {}; }
  // The default page of the kind for the symbol alone; empty when there is none.
  virtual std::string GetDefaultSymbolPageUrl(BOOL bKind, const std::string& symbol) const {
    return {};
  }
  // The address a page or link file stands for; FALSE when it names none.
  virtual BOOL GetDocOriUrlFromFile(const std::string& path, std::string& url) const {
    return FALSE;
  }
  // A value of the login (the login service's user values: "MVKEY", "NewsEmbedAPI" ...); empty
  // without a login or for an unknown key.
  virtual std::string GetUserValue(const std::string& key) const { return {}; }
  // A value of the program ("APPVERSION", "APPID", ...); empty for an unknown key.
  virtual std::string GetAppValue(const std::string& /*key*/) const { return {}; }

  // The main frame that is printing: set while a print preview starts or ends, cleared right
  // afterwards.
  void SetPrintingMainFrame(CWnd* pFrame) { m_pPrintingMainFrame = pFrame; }
  CWnd* GetPrintingMainFrame() const { return m_pPrintingMainFrame; }

 private:
  CWnd* m_pPrintingMainFrame = nullptr;  // not owned
};

// The application object (null when there is none).
CAppHost* GetAppHost();
// The edition logs in through the trading service (its version record names a login).
BOOL IsTradeLoginEdition();
