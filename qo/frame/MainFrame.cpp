#include "qo/frame/MainFrame.h"

#include <cstdio>
#include <cstdlib>

#include "QOVProxy/QOVProxy.h"
#include "qo/alert/AlertInspectBar.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/Messages.h"
#include "qo/pane/PaneWnd.h"
#include "qo/session/SessionHost.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/MenuDefBuilder.h"
#include "qo/frame/QOBarsMgr.h"
#include "qo/base/AppHost.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/PageDocTemplate.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/qoView.h"
#include "qo/frame/FolderWatcher.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/frame/MonitorInfo.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/news/BarHosts.h"
#include "qo/news/NewsBarModeData.h"
#include "qo/news/NewsPopupWnd.h"
#include "qo/news/NoticeBarWnd.h"
#include "qo/services/HelpPaneMgr.h"
#include "qo/services/HostServiceLocator.h"
#include "qo/services/ReopenPagesDlg.h"
#include "qo/document/RecentPageList.h"
#include "qo/services/StatusBar.h"
#include "qo/services/SysParam.h"
#include "qo/session/LoginInfo.h"
#include "qo/ticker/MatchReportBarData.h"
#include "qo/trade/CloseChoiceDlg.h"
#include "qoTrade/DealMgr.h"
#include "qo/trade/QotView.h"
#include "qo/trade/TradePaneHost.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/TradeReportModeData.h"
#include "qoCommon/QoCommon.h"
#include "qoUI/QOHtmlCtrl.h"
#include "toolkit/CommandBars.h"
#include "toolkit/MenuBar.h"
#include "toolkit/ToolBar.h"
#include "win/Codec.h"
#include "win/Controls.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMainFrameHost)

namespace {

constexpr int kMiniFrameMode = 1;  // the frame manager's mini mode (GetFrameMode)
// Frame style bit that adds the document title to the caption: the frame builds its own.
constexpr DWORD kAddToTitle = 0x8000;
constexpr UINT kTitleId = 57344;
constexpr UINT kVersionWordId = 59401;
constexpr UINT kNotLoggedInId = 60110;
constexpr UINT kHomePageTabId = 47451;
constexpr UINT kTradePageTitleId = 38230;
// The title's trade connection and report-push parts: their words and the three state texts.
constexpr UINT kTradeStateWordId = 47393;
constexpr UINT kPushStateWordId = 37173;
constexpr UINT kTradeOffId = 38991;
constexpr UINT kTradeConnectingId = 38992;
constexpr UINT kTradeConnectedId = 38993;
constexpr UINT kCreateFailedId = 35021;
constexpr UINT kColorTableFailedId = 35001;
constexpr UINT kCloseQuestionId = 230;

std::string Text(UINT id) { return win::LoadStringText(id); }

std::string Format(const char* format, const std::string& a, const std::string& b,
                   const std::string& c, const std::string& d) {
  char buffer[1024];
  std::snprintf(buffer, sizeof(buffer), format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
  return buffer;
}

}  // namespace

CMainFrame::CMainFrame() : m_arrToolBars(kToolBarSlotCount, nullptr) {
  InstallTabCommands();
  InstallPageCommands();
  InstallDockCommands();
  InstallFrameCommands();
  InstallNoticeCommands();
  InstallPackageCommands();
  InstallTradeCommands();
}

CMainFrame::~CMainFrame() = default;

// ---- Identity ----

void CMainFrame::SetFrameIndex(int nIndex) {
  m_nFrameIndex = nIndex;
  m_regConfig.Open(nIndex);
}

void CMainFrame::SetOpenRequest(int nKind, int nArg) {
  m_nOpenKind = nKind;
  m_nOpenArg = nArg;
}

int GetMainFrameIndex(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return 0;
  if (pWnd->GetClassName() != kMainFrameClass) return 0;
  return static_cast<int>(::GetWindowLong(pWnd->GetSafeHwnd(), 0));
}

IPaneToolMgr* CMainFrame::GetPaneToolMgr() const { return m_pToolMgr.get(); }

// ---- Window class and creation ----

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~kAddToTitle;
  cs.style |= WS_CLIPCHILDREN;
  if (!CXTPMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
  WNDCLASS wc{};
  if (!::GetClassInfo(nullptr, kMainFrameClass, &wc)) {
    if (cs.lpszClass) ::GetClassInfo(nullptr, cs.lpszClass, &wc);
    wc.lpszClassName = kMainFrameClass;
    wc.cbWndExtra = 4;
    if (!::RegisterClass(&wc)) return FALSE;
  }
  cs.lpszClass = kMainFrameClass;
  return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                           CCreateContext* pContext) {
  return CXTPMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  // The menus live on the command bars: the frame has no window menu of its own.
  return CreateClient(lpcs, nullptr);
}

HMENU CMainFrame::GetWindowMenuPopup(HMENU) { return nullptr; }

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CXTPMDIFrameWnd::OnCreate(lpCreateStruct) == -1) {
    ShowMessageBoxId(this, kCreateFailedId, MB_OK);
    return -1;
  }
  // The colour table of this frame.
  m_pColorTable = std::make_unique<CColorScheme>();
  if (!m_pColorTable->LoadColorSets(COLORSET_RESOURCE_ID)) {
    _qoSetErrCode(kColorTableFailedId);
    return -1;
  }
  m_pColorTable->SelectStyle(0);

  // Both templates open their child frames inside this frame.
  m_pDocMgr = std::make_unique<CDocManager>();
  m_pPageTemplate = new CPageDocTemplate(2, RUNTIME_CLASS(CqoDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CqoView));
  m_pPageTemplate->SetOwnerFrame(this);
  m_pDocMgr->AddDocTemplate(m_pPageTemplate);
  m_pTradeTemplate = new CPageDocTemplate(1014, RUNTIME_CLASS(CqoDoc), RUNTIME_CLASS(CChildFrame),
                                          RUNTIME_CLASS(CQotView));
  m_pTradeTemplate->SetOwnerFrame(this);
  m_pDocMgr->AddDocTemplate(m_pTradeTemplate);

  m_strTitleText = Text(kTitleId);
  SetTitle(m_strTitleText.c_str());
  ::SetWindowLong(m_hWnd, 0, m_nFrameIndex);

  ReloadRecentPages();

  m_pNewsBarData = std::make_unique<CNewsBarModeData>();
  m_pMatchBarData = std::make_unique<CMatchReportBarData>();
  m_pTradeReportData = std::make_unique<CTradeReportModeData>();
  m_pNewsPopup = std::make_unique<CNewsPopupWnd>();
  m_pAlertInspectBar = std::make_unique<CAlertInspectBar>();

  m_pToolMgr = std::make_unique<CToolMgr>();
  if (!m_pToolMgr->Init(this)) return -1;

  if (!CreateCommandBars()) {
    qoShowErrMessage(m_hWnd);
    return -1;
  }

  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(m_hWnd);
  if (!CreateDialogBars()) return -1;

  m_pHiddenHtml = std::make_unique<CQOHtmlCtrl>();
  if (m_pHiddenHtml->Create(CRect(0, 0, 0, 0), this, kHiddenHtmlId, 3, m_pColorTable->GetStyle(),
                            WS_CHILD)) {
    m_pHiddenHtml->Navigate("about:blank");
    m_pHiddenHtml->ShowWindow(SW_HIDE);
  }

  SetTimer(kFrameTimer, 250, nullptr);

  if (!GetSysParam() || !GetSysParam()->GetUseLastPage()) m_bRestoreLastPages = TRUE;
  PostMessage(WM_COMMAND, frame_ids::kRestoreLastPagesCommand, 0);

  m_pFieldCodeMap = std::make_unique<CFieldCodeMap>();
  m_pFieldCodeMap->Fill(2, GetSysParam() ? GetSysParam()->GetKeyBoardType() : 0);

  if (!CreateHtmlControls()) {
    QoLog().Write(QOLOG_ERROR, "InitHtmlCtrl fail");
    return -1;
  }

  m_pServiceLocator = std::make_unique<CHostServiceLocator>();
  m_pServiceLocator->SetOwner(this);
  return 0;
}

BOOL CMainFrame::CreateDialogBars() {
  m_pInspectBar = std::make_unique<CInspectBar>();
  if (!m_pInspectBar->Create(this, RUNTIME_CLASS(CInspectFrame), 59425, 44300, CPoint(3000, 3000)))
    return FALSE;
  if (!m_pNewsPopup->Create(this)) return FALSE;
  m_pNoticeBar = std::make_unique<CNoticeBarWnd>();
  if (!m_pNoticeBar->Create(this)) return FALSE;
  // The bottom bars take a fifth of the work area's height.
  int height = 120;
  CRect work;
  CMonitorInfo* monitors = GetMonitorInfo();
  if (monitors && monitors->GetRect(std::max(0, monitors->FindMonitor(m_hWnd)), &work))
    height = work.Height() / 5;
  m_pNewsBar = std::make_unique<CNewsBarHost>();
  if (!m_pNewsBar->Create(this, height)) return FALSE;
  m_pMatchBar = std::make_unique<CMatchReportBarHost>();
  if (!m_pMatchBar->Create(this, height)) return FALSE;
  if (!m_pAlertInspectBar->Create(this)) return FALSE;
  return TRUE;
}

BOOL CMainFrame::CreateHtmlControls() {
  for (auto& html : m_pTabHtml) {
    html = std::make_unique<CQOHtmlCtrl>();
    if (!html->Create(CRect(0, 0, 0, 0), this, kTabHtmlId, 3, m_pColorTable->GetStyle(),
                      WS_CHILD | WS_VISIBLE)) {
      html.reset();
      return FALSE;
    }
    html->SetBkColor(m_pColorTable->GetColor(20));
  }
  return TRUE;
}

// ---- First show ----

void CMainFrame::InitialShow(int nStartMode, CWnd* pSourceWnd) {
  // One page window per tab: the three page tabs and the trade page.
  for (int tab : {0, 1, 2}) {
    if (!OpenTabDocument(tab)) return;
  }
  OpenTabDocument(4);
  if (!LoadBarLayout()) ApplyDefaultBarLayout();
  m_bStatusBarVisible = m_pStatusBar && (m_pStatusBar->GetStyle() & WS_VISIBLE) != 0;
  ApplyBarVisibility();
  LoadSettings();
  PostReportPaneSettings();
  ReadShowFutureFin();
  if (m_pNewsBar) m_pNewsBar->ShowBar(m_bShowBottomNewsBar);
  if (m_pMatchBar) m_pMatchBar->ShowBar(FALSE);

  CAppHost* app = GetAppHost();
  const BOOL ready = app && app->IsAppInitReady();
  if (ready && (nStartMode == 0 || nStartMode == 1)) {
    SwitchPage(0, TRUE, FALSE);
    if (m_bDeferFirstPage)
      m_bFirstPagePending = TRUE;
    else
      OpenTabPage(TRUE);
  }
  m_bDeferFirstPage = FALSE;
  if (ready && nStartMode != 0) m_bStartedWithRequest = TRUE;
  // The special tabs the status bar shows.
  for (int tab : {3, 5, 6, 7})
    if (GetTabType(tab) != 0) OpenTabDocument(tab);
  OnUpdateFrameTitle(TRUE);

  CRect rect;
  if (pSourceWnd && pSourceWnd->GetSafeHwnd()) {
    pSourceWnd->GetWindowRect(&rect);
  } else if (!GetLastMonitorRect(rect)) {
    ShowWindow(SW_SHOWMAXIMIZED);
    UpdateWindow();
    return;
  }
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOWMAXIMIZED);
  UpdateWindow();
}

void CMainFrame::ApplyDefaultBarLayout() {
  // Every toolbar hidden but the application toolbar (7009), and no menu bar.
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return;
  for (int i = 0; i < bars->GetCount(); ++i) {
    CXTPToolBar* bar = bars->GetAt(i);
    if (bar &&
        static_cast<CXTPCommandBar*>(bar) != static_cast<CXTPCommandBar*>(bars->GetMenuBar()))
      bar->SetVisible(bar->GetBarID() == 7009);
  }
  if (CXTPMenuBar* menu = bars->GetMenuBar()) menu->SetVisible(FALSE);
  RecalcLayout();
}

// ---- Registry state ----

BOOL CMainFrame::ParseShowFutureFin(const std::string& value, BYTE* pFlag) {
  std::string text = value;
  const size_t gt = text.find('>');
  if (gt != std::string::npos) text.erase(0, gt + 1);
  const size_t lt = text.find('<');
  if (lt != std::string::npos) text.erase(lt);
  text = win::Trim(text);
  if (text.empty()) return FALSE;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  *pFlag = (end && *end == '\0' && number == 1) ? 1 : 0;
  return TRUE;
}

void CMainFrame::ReadShowFutureFin() {
  char buffer[1024] = {};
  if (!QOVGetUserExtraValue("", "ShowFutureFin", buffer, sizeof(buffer))) return;
  buffer[sizeof(buffer) - 1] = '\0';
  ParseShowFutureFin(buffer, &m_nShowFutureFin);
}

// ---- Documents and page tabs ----

CDocument* CMainFrame::GetActiveDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : nullptr;
}

namespace {
// The content window of a frame's view: the page view, HTML view ... that the document view holds.
CWnd* ViewWindowOf(CFrameWnd* frame) {
  CView* view = frame ? frame->GetActiveView() : nullptr;
  if (auto* qoView = DYNAMIC_DOWNCAST(CqoView, view)) {
    if (CWnd* child = qoView->GetChildView()) return child;
  }
  return view;
}
}  // namespace

CWnd* CMainFrame::GetActiveViewWnd() {
  CMDIChildWnd* child = MDIGetActive();
  if (!child) return nullptr;
  if (m_pStatusBar && m_pStatusBar->GetTabType(m_nActivePageID) == 3 && m_pTradePageView)
    return m_pTradePageView;
  return ViewWindowOf(child);
}

CWnd* CMainFrame::GetTabViewWnd(int nTabId) {
  CChildFrame* frame = FindPageWnd(nTabId);
  if (!frame) return nullptr;
  if (m_pStatusBar && m_pStatusBar->GetTabType(nTabId) == 3 && m_pTradePageView)
    return m_pTradePageView;
  return ViewWindowOf(frame);
}

void CMainFrame::SetActivePageID(int nTabId) { m_nActivePageID = nTabId; }

CChildFrame* CMainFrame::FindPageWnd(int nTabId) const {
  for (CChildFrame* frame : m_arrPageWnds)
    if (frame->GetPageID() == nTabId) return frame;
  return nullptr;
}

void CMainFrame::AddPageWnd(CChildFrame* pFrame) {
  if (pFrame) m_arrPageWnds.push_back(pFrame);
}

void CMainFrame::RemovePageWnd(CChildFrame* pFrame) {
  std::erase(m_arrPageWnds, pFrame);
  // The trade page view goes with its child frame.
  if (pFrame && m_pTradePageView &&
      static_cast<CWnd*>(pFrame->GetActiveView()) == static_cast<CWnd*>(m_pTradePageView))
    m_pTradePageView = nullptr;
}

void CMainFrame::ShowErrorMessage(UINT nMessageId, const std::string& text) {
  const std::string error = win::CutToBytes(qoGetErrText(), 255, win::CP_UTF8);
  qoShowMessage(GetSafeHwnd(), nMessageId, MB_OK | MB_ICONEXCLAMATION, text.c_str(), error.c_str());
}

std::string CMainFrame::GetTabHomeAddress(int) { return {}; }

std::string CMainFrame::BuildTab3Address() { return {}; }

BOOL CMainFrame::IsInActivePage(CWnd* pWnd) {
  CChildFrame* page = FindPageWnd(m_nActivePageID);
  if (!page || !pWnd) return FALSE;
  for (CWnd* w = pWnd; w; w = w->GetParent())
    if (w == page) return TRUE;
  return FALSE;
}

CQOHtmlCtrl* CMainFrame::GetTabHtmlCtrl() const {
  if (m_nActivePageID < 0 || m_nActivePageID >= kPageTabHtmlCount) return nullptr;
  return m_pTabHtml[m_nActivePageID].get();
}

CWnd* CMainFrame::GetExtraBarWnd() const { return m_pAlertInspectBar.get(); }

void CMainFrame::HideExtraBar() {
  if (!m_pAlertInspectBar) return;
  m_pAlertInspectBar->ShowBar(FALSE);
  m_pAlertInspectBar->ClearHover();
}

void CMainFrame::ClosePaneBar(int nFlag) {
  if (CChildFrame* page = FindPageWnd(m_nActivePageID))
    page->SendMessageToDescendants(QOM_DRAW_TOOL, MAKEWPARAM(13, nFlag), 0);
  if (m_pInspectBar) m_pInspectBar->ShowBar(FALSE);
}

void CMainFrame::SetPageActivity(BOOL bActive) {
  if (m_pNewsPopup && m_pNewsPopup->GetSafeHwnd())
    m_pNewsPopup->SendMessage(WM_COMMAND, frame_ids::kNewsPopupCommand, 0);
  // The frames come back: a close question asked in mini mode is no longer the user's.
  if (bActive && m_pMiniCloseDlg && m_pMiniCloseDlg->GetSafeHwnd())
    m_pMiniCloseDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  // A rotating page set turns its pages only while the frames are shown.
  CPageViewWnd* view = DYNAMIC_DOWNCAST(CPageViewWnd, GetActiveViewWnd());
  CPageSet* set = view && view->GetSafeHwnd() ? view->GetPageSet() : nullptr;
  if (!set || !set->m_nRotate) return;
  if (bActive && set->m_nRotateTimer > 0)
    view->SetTimer(CPageViewWnd::kRotateTimer, static_cast<UINT>(set->m_nRotateTimer) * 1000,
                   nullptr);
  else
    view->KillTimer(CPageViewWnd::kRotateTimer);
}

// ---- Title and prompts ----

std::string CMainFrame::BuildTitle() {
  CAppHost* app = GetAppHost();
  CFrameMgrHost* mgr = GetFrameMgrHost();
  const std::string version = app ? app->GetVersionText() : std::string();
  const std::string login =
      (app && app->IsAppInitReady() && mgr) ? mgr->GetLoginStateText() : Text(kNotLoggedInId);
  std::string title;
  if (GetPageWndCount() < 2) {
    title = Format("%s [%s %s][%s]", m_strTitleText, Text(kVersionWordId), version, login);
  } else {
    const int type = m_pStatusBar ? m_pStatusBar->GetTabType(m_nActivePageID) : 0;
    std::string extra;
    if (type == 2) {
      extra = Text(kHomePageTabId);
    } else if (type == 3) {
      extra = m_pTradePageView ? m_pTradePageView->GetTitleText() : Text(kTradePageTitleId);
    } else {
      extra = std::to_string(m_nActivePageID + 1);
    }
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), "%s [%s %s][%s][%s]", m_strTitleText.c_str(),
                  Text(kVersionWordId).c_str(), version.c_str(), login.c_str(), extra.c_str());
    title = buffer;
  }
  // The trading model's connection and report-push states.
  if (CDealMgr* deals = DealMgr()) {
    const int trade = deals->GetTradeState();
    const UINT tradeText = (trade == 1 || trade == 4)   ? kTradeConnectingId
                           : (trade == 2 || trade == 3) ? kTradeConnectedId
                                                        : kTradeOffId;
    title += " [" + Text(kTradeStateWordId) + " : " + Text(tradeText) + "]";
    const int push = deals->GetPushState();
    const UINT pushText = push == 1   ? kTradeConnectedId
                          : push == 0 ? kTradeOffId
                                      : kTradeConnectingId;
    title += " [" + Text(kPushStateWordId) + " : " + Text(pushText) + "]";
  }
  const std::string& extraTitle = GetSessionHost()->GetExtraTitle();
  if (!extraTitle.empty()) title += " [" + extraTitle + "]";
  return title;
}

void CMainFrame::OnUpdateFrameTitle(BOOL) { SetWindowText(BuildTitle().c_str()); }

void CMainFrame::GetMessageString(UINT nID, std::string& rMessage) const {
  // Menu items and favourites built at run time prompt with their tips.
  for (const CCommandKeyMap* keys : {m_pMenuKeys.get(), m_pFavoriteKeys.get()}) {
    if (const CCommandKeyMap::CEntry* entry = keys ? keys->Find(nID) : nullptr) {
      rMessage = entry->tip;
      return;
    }
  }
  CXTPMDIFrameWnd::GetMessageString(nID, rMessage);
}

// ---- Messages ----

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  if (OnPagesTimer(nIDEvent)) return;
  CXTPMDIFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  CMonitorInfo* monitors = GetMonitorInfo();
  if (monitors && monitors->GetCount() > 1) {
    CRect rc;
    if (monitors->GetMonitorRect(std::max(0, monitors->FindMonitor(m_hWnd)), &rc)) {
      lpMMI->ptMaxTrackSize.x = rc.Width() + 12;
      lpMMI->ptMaxTrackSize.y = rc.Height() + 12;
      return;
    }
  }
  CXTPMDIFrameWnd::OnGetMinMaxInfo(lpMMI);
}

// ---- Closing and destruction ----

void CMainFrame::OnClose() {
  m_bClosing = TRUE;
  BringWindowToTop();
  CFrameMgrHost* mgr = GetFrameMgrHost();
  // The frame holds no view of its own: the active page's view is its active child's.
  CMDIChildWnd* active = MDIGetActive();
  if (CqoView* view = DYNAMIC_DOWNCAST(CqoView, active ? active->GetActiveView() : nullptr)) {
    if (view->GetPrintFlag() && !(mgr && mgr->IsExiting())) return;
  }
  if (mgr && !mgr->IsExiting()) {
    if (mgr->GetMainFrameCount() <= 1) {
      char text[512];
      std::snprintf(text, sizeof(text), Text(kCloseQuestionId).c_str(), Text(kTitleId).c_str());
      if (ShowFrameMessage(text, this, MB_YESNO) != IDYES) {
        mgr->SetExiting(FALSE);
        m_bClosing = FALSE;
        return;
      }
      mgr->CloseAll();
      return;
    }
    CCloseChoiceDlg dlg(this);
    const BOOL mini = mgr->GetFrameMode() == kMiniFrameMode;
    if (mini) m_pMiniCloseDlg = &dlg;
    const INT_PTR result = dlg.DoModal();
    if (mini) m_pMiniCloseDlg = nullptr;
    if (result == IDCANCEL || result == -1) {
      m_bClosing = FALSE;
      return;
    }
    if (dlg.GetChoice() == 1) {
      mgr->CloseAll();
      return;
    }
  }

  // Saved first: the display mode, then back to the normal bars on the first tab (nothing opens
  // now), so that the layout kept is an ordinary page's.
  SaveDisplayMode();
  SetDisplayMode(0);
  m_bOpeningInTab = TRUE;
  ActivatePage(0, FALSE, FALSE);
  m_bOpeningInTab = FALSE;
  SaveUserToolbars();
  SaveBookmarkBar();
  SaveBarLayout();
  SaveSettings();
  if (m_pDocMgr && !m_pDocMgr->SaveAllModified()) {
    m_bClosing = FALSE;
    if (mgr) mgr->PostMessage(QOM_FRAME_CLOSED, 0, 0);
    return;
  }
  SaveLastPages();
  ShowWindow(SW_HIDE);
  if (m_pDocMgr) m_pDocMgr->CloseAllDocuments(TRUE);
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  if (mgr) mgr->PostMessage(QOM_FRAME_CLOSED, 0, 0);
  CXTPMDIFrameWnd::OnClose();
}

void CMainFrame::OnDestroy() {
  KillTimer(kFrameTimer);
  KillTimer(kAutoPlayTimer);
  KillTimer(kLastPagesTimer);
  m_pNewsBarData.reset();
  m_pMatchBarData.reset();
  // The trade panes write their places and go while the report pane's settings still live.
  if (m_pStatusBar) m_pStatusBar->DestroyCommandPanes();
  if (m_pTradePaneMgr) m_pTradePaneMgr->Term();
  m_pTradeReportData.reset();
  if (m_pNewsPopup) m_pNewsPopup->Close();
  m_pNewsPopup.reset();
  m_pAlertInspectBar.reset();
  m_mapLastPages.clear();
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  CXTPMDIFrameWnd::OnDestroy();

  m_pInspectBar.reset();
  m_pNoticeBar.reset();
  m_pNewsBar.reset();
  m_pMatchBar.reset();
  if (m_pHelpPaneMgr) m_pHelpPaneMgr->DestroyAll();
  m_pHelpPaneMgr.reset();
  std::fill(m_arrToolBars.begin(), m_arrToolBars.end(), nullptr);
  if (m_pFavoriteWatcher) m_pFavoriteWatcher->Stop();
  m_pHiddenHtml.reset();
  for (auto& html : m_pTabHtml) html.reset();
  if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->RemoveMainFrame(this);
  m_pServiceLocator.reset();
}
