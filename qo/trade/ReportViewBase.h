#pragma once
// The frame of the account report views of module pages 8 to 13. A report view shows the report
// login panel until the user logs in to the report service, then its hosted report window and,
// while the main frame's tick-pane switch is on, two tick panes of the focused symbols below it.
// It keeps the report views' per-frame settings (registry section "ReportViewProperty"), tells
// the report service which report page is shown, and offers its report window the services it
// calls on its parent view: the login texts, message subscriptions, fonts, the stored column
// layout and error messages. The login state lives in the owning main frame and is shared by
// every report view of that frame.

#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/document/UserRegConfig.h"
#include "qo/trade/ReportLayout.h"
#include "qo/trade/ReportLoginPanel.h"
#include "qo/trade/ReportTickWnd.h"
#include "win/Geometry.h"

class CMainFrameHost;

// The control ids of a view's windows.
struct ReportViewIds {
  UINT nPanel = 9708;
  UINT nHosted = 9690;
  UINT nLeftPane = 9695;
  UINT nRightPane = 9696;
};

class CReportViewBase : public CChildViewWnd, public IReportFieldLayoutStore {
  DECLARE_DYNAMIC(CReportViewBase)

 public:
  static constexpr char kSection[] = "ReportViewProperty";
  static constexpr int kDefaultFontSize = 15;
  static constexpr UINT kFontLarger = 6105;
  static constexpr UINT kFontSmaller = 6106;
  static constexpr UINT kFontDefault = 6107;
  static constexpr UINT kNextModeCommand = 6204;
  static constexpr UINT kNextPageCommand = 6205;
  static constexpr UINT kTickPaneCommand = 6252;
  static constexpr UINT kAccountCommand = 6490;
  static constexpr UINT kMenuNextPage = 7121;
  static constexpr UINT kMenuNextMode = 7122;
  static constexpr UINT kMenuTickPane = 7123;

  CReportViewBase();
  ~CReportViewBase() override;

  // ---- Operations of the report views ----
  // The hosted window steps to its next display mode.
  virtual void NextReportMode() {}
  // A typed symbol: to the focused tick pane while the panes are shown, else to the main frame.
  virtual void ShowSymbol(const std::string& symbol, LPARAM lExtra);
  virtual void RecalcLayout();
  // bAll: the panel's edits and the main frame's report account too; else only its texts.
  virtual void ClearLoginPanel(BOOL bAll);
  virtual void ResetLoginPanel();
  // The hosted window cancels its query, drops its rows and ends its message subscription.
  virtual void ResetReportWindow() {}
  virtual void ReloadReport();
  // The windows that follow a new font size get the command.
  virtual void ForwardFontCommand(UINT nID) { (void)nID; }
  virtual std::string GetViewCaption() { return std::string(); }
  // The hosted report window; null while the view has none.
  virtual CWnd* GetReportWnd() { return nullptr; }
  // The fixed view number (8 to 13); the document's when the view does not say.
  virtual int GetFixedViewNumber() const;
  virtual ReportViewIds GetControlIds() const { return ReportViewIds(); }

  // ---- Child view operations ----
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void InitView() override;
  int GetActiveSymbol(std::string& text) override;
  BOOL AcceptsTyping() override { return IsReportLoggedIn(); }

  // ---- Services the report windows call on their parent view ----
  BOOL IsReportLoggedIn() const;
  void SetReportLoggedIn(BOOL bLoggedIn);
  BOOL IsTickPaneShown() const;
  void SetTickPaneShown(BOOL bShown);
  // name: the report-service record's second text; server: its server entry of the id (the
  // first text for 0); account and password: the main frame's. FALSE only without a main frame
  // or stock manager.
  BOOL GetReportLoginInfo(std::string& name, std::string& server, std::string& account,
                          std::string& password, int nServerId);
  BOOL AddReportMessageRef(int nServerId);
  BOOL RemoveReportMessageRef(int nServerId);
  int GetReportFontSize() const { return *m_fontSize.GetSize(); }
  void GetReportFontFaces(std::string& textFace, std::string& digitFace);
  BOOL LoadReportFieldLayout(std::string& text) override;
  void SaveReportFieldLayout(const std::string& text) override;
  // The messages of a notice kind and result code; 0 when the code has a message, else 1.
  int ShowReportError(int nKind, int nCode);

  // ---- Rules ----
  static int ReportPageOfView(int nView);
  // The value names of a fixed view; null outside 8 to 13.
  static const char* FontSizeValueName(int nView);
  static const char* FieldLayoutValueName(int nView);
  // The page after nCurrent in the report menu's list (see the next-page command).
  static int FindNextReportPage(const std::vector<int>& pages, int nCurrent);
  // Symbol kinds a report view shows: attribute 110 1, 2, 3, 5 to 12, or 4 with 111 1 or 2.
  static BOOL IsReportSymbolKind(int nKind, long nValue);
  // The accounts of a page address's query, split at "," without empty items.
  static std::vector<std::string> SplitAccounts(const std::string& query);
  // The messages ShowReportError shows, in order.
  static std::vector<UINT> ReportErrorMessages(int nKind, int nCode);
  // The report-service record's name and server texts; FALSE when it is unavailable.
  static BOOL ReadReportServerTexts(std::string& name, std::string& server, int nServerId);

  // ---- State, for the views and tests ----
  int GetFocusSide() const { return m_nFocusSide; }
  const CRect& GetTickFrame(int nSide) const { return nSide == 1 ? m_rcLeftTick : m_rcRightTick; }
  CReportTickWnd& GetLeftTickPane() { return m_leftTick; }
  CReportTickWndR& GetRightTickPane() { return m_rightTick; }
  CReportLoginPanel& GetLoginPanel() { return m_loginPanel; }
  const std::vector<std::string>& GetAccountList() const { return m_accounts; }
  const KELParamOpenPage& GetOpenPageRecord() const { return m_openPage; }
  BOOL IsInitialised() const { return m_bInitialised; }

 protected:
  CMainFrameHost* GetReportFrame() const;
  // The hosted window is made between the panel and the panes; TRUE when there is none.
  virtual BOOL CreateReportWnd(const ReportViewIds& ids) {
    (void)ids;
    return TRUE;
  }
  // The hosted window's start after a login.
  virtual void StartReportWnd() {}

  void InitReportRegistry();
  int LoadFontSize() const;
  void LoadFocusWnd();
  void SetFocusSide(int nSide);
  void OpenReportPage();
  // The accounts of the page address log in at once; FALSE when the address names none.
  BOOL LoginFromPageAddress();
  void LogoutReport();
  void StartTickPanes();
  void LayoutTickPanes(const CRect& client, const CRect& hosted);
  void ShowNextReportPage();
  void OnAccountCommand();
  void OnFontCommand(UINT nID);
  void ToggleTickPanes();
  BOOL AcceptReportSymbol(const std::string& symbol);
  LRESULT OnSymbolText(WPARAM wParam, LPARAM lParam);
  LRESULT OnLoginDone();
  LRESULT OnAppNotice(WPARAM wParam, LPARAM lParam);
  // 1154 while logged in; the stock match view drops it.
  virtual LRESULT OnReportNoticeLoggedIn(WPARAM wParam, LPARAM lParam);
  void MarkInitialised() { m_bInitialised = TRUE; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  CFontSizeSetting m_fontSize;
  CUserRegConfig m_regConfig;
  KELParamOpenPage m_openPage{};
  std::vector<std::string> m_accounts;
  int m_nFocusSide = 1;
  CReportTickWnd m_leftTick;
  CReportTickWndR m_rightTick;
  CReportLoginPanel m_loginPanel;
  CRect m_rcLeftTick;
  CRect m_rcRightTick;
  BOOL m_bInitialised = FALSE;
  BOOL m_bNotifyJoined = FALSE;
};
