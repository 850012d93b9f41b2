// The main frame's command bars: the order in which they are created, the toolbar slots, the
// commands that show, hide and rebuild toolbars, the accelerators, and the display modes in
// which the frame hides its bars (full screen, bar-less, the special page tabs, print preview).

#include "qo/alert/AlertInspectBar.h"
#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/document/qoView.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/MainFrame.h"
#include "qo/trade/WarningIndicator.h"
#include "qo/frame/QOBarsMgr.h"
#include "qo/frame/QOToolBar.h"
#include "qo/frame/ToolbarControls.h"
#include "qo/frame/UserToolbarDlg.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/services/HelpPaneMgr.h"
#include "qo/services/NoticeToolbarControl.h"
#include "qo/services/StatusBar.h"
#include "qo/services/SysParam.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/SessionHost.h"
#include "qo/document/ChildFrame.h"
#include "qo/trade/TradePaneManager.h"
#include "toolkit/CommandBars.h"
#include "toolkit/ControlCustom.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/ToolBar.h"
#include "win/CmdUI.h"
#include "win/Controls.h"
#include "win/Module.h"
#include "qoCommon/QoCommon.h"

namespace {

constexpr UINT kStatusBarId = 59393;
constexpr DWORD kStatusBarStyle = 0x50008200;
// Toolbar resource ids by slot, and their classes.
constexpr UINT kSlotIds[CMainFrame::kToolBarSlotCount] = {6993, 6994, 6995, 6997, 6998, 7000,
                                                          6992, 6999, 7009, 7001, 7010};
// The two user toolbars take this slot and the next, 3 and 4, and so the ids 6997 and 6998.
constexpr int kUserSlot0 = 3;
constexpr UINT kWebButtonIcon = 7029;
constexpr UINT kWebButtonTip = 6289;
constexpr UINT kStaticHost = 6300;
// Caption and sizing border; the tool window's extended style of the bar-less modes.
constexpr DWORD kCaptionAndBorder = 0xC40000;
constexpr DWORD kBarlessExStyle = 0x40;

std::string BarText(UINT id) { return win::LoadStringText(id); }

// The text before the first line break of a string (all of it without one).
std::string FirstLine(UINT id) {
  std::string text = BarText(id);
  // With no line break find() gives npos, the largest size_t, and min() then picks the full
  // length. "Open\nOpens a page" is cut to "Open".
  text.resize(std::min(text.size(), text.find('\n')));
  return text;
}

// The runtime class tells the toolkit which bar class to instantiate in Add(). Slots without a
// case get CQOToolBar, the class BuildUserToolbar also relies on for its casts.
CRuntimeClass* SlotClass(int slot) {
  switch (slot) {
    case kSlotFullScreen:
      return RUNTIME_CLASS(CFullScreenToolBar);
    case kSlotEasy:
      return RUNTIME_CLASS(CEazyToolBar);
    case kSlotMatchReport:
      return RUNTIME_CLASS(CMatchReportToolBar);
    case kSlotHtml:
      return RUNTIME_CLASS(CHtmlToolBar);
    default:
      return RUNTIME_CLASS(CQOToolBar);
  }
}

// The status bars read the session owners through this: the login record's active-report
// style (its bit 2 shows the popup) and the message service's connections.
class CSessionStatusSite : public IStatusBarSite {
 public:
  int GetActReportMode() override {
    // The owners are looked up on each call and not kept, so the site can be installed before a
    // login record exists; until then the mode is 0.
    CLoginInfo* login = GetLoginInfo();
    return login ? login->GetActReportStyle() : 0;
  }
  bool GetMessageConnections(std::vector<CStatusConnection>& out) override {
    // Cleared before the service is looked up, so a FALSE result comes with an empty list. TRUE
    // can come with an empty list too, when there are no connections; null entries are skipped.
    out.clear();
    CMgrMsg* messages = GetMgrMsg();
    if (!messages) return false;
    for (const auto& entry : messages->GetConnections())
      if (const CMsgConnection* c = entry.second.get())
        out.push_back({c->m_strName, c->m_strHost, c->m_nPort, c->m_nConnected});
    return true;
  }
};

// One site without state of its own serves the status bar. Being a function-local static it is
// built on first use and stays alive until program exit, so the pointer handed to SetSite does not
// dangle while the frame lives.
IStatusBarSite& StatusSite() {
  static CSessionStatusSite site;
  return site;
}

}  // namespace

// ---- Creation ----

BOOL CMainFrame::CreateCommandBars() {
  // Has to come first: the tooltips, accelerators, menus and toolbars below all work through the
  // manager made here, whose class is CQOBarsMgr.
  if (!InitCommandBars(RUNTIME_CLASS(CQOBarsMgr))) return FALSE;
  CXTPCommandBars* bars = GetCommandBars();
  bars->EnableDocking();

  // Tooltips with title and description, no images.
  CXTPToolTipContext* tips = bars->GetToolTipContext();
  tips->SetStyle(xtpToolTipOffice2007);
  tips->ShowTitleAndDescription(TRUE);
  tips->ShowImage(FALSE);
  tips->SetMargin(CRect(2, 2, 2, 2));
  tips->SetMaxTipWidth(240);
  tips->SetFont(bars->GetPaintManager()->GetRegularFont());
  bars->GetCommandBarsOptions()->ShowKeyboardCues(xtpKeyboardCuesShowWindowsDefault);
  LoadAccelerators();

  m_pStatusBar = std::make_unique<CStatusBar>();
  // The site is set before the window is created, so it is in place from the bar's first message
  // on.
  m_pStatusBar->SetSite(&StatusSite());
  if (!m_pStatusBar->CreateStatusBar(this, kStatusBarStyle, kStatusBarId)) return FALSE;
  // Every five minutes the bar's message pane shows a hint.
  constexpr int kIdleHintSeconds = 300;
  constexpr UINT kIdleHintText = 43784;
  m_pStatusBar->SetIdleMessagePeriod(kIdleHintSeconds);
  m_pStatusBar->SetIdleMessageId(kIdleHintText);

  // The key maps, the menus from the user's rights and the menu bar.
  InitMenuKeyMaps();
  // The popups must be built before the menu bar and the toolbars, because CreateMainPopupControl
  // attaches them to controls by index. Of the failures in this method, this is the one that sets
  // an error code here.
  if (!BuildMainMenus()) {
    _qoSetErrCode(35021);
    return FALSE;
  }
  StartFavoriteWatcher();
  // The bars are laid out once, with the frame, when all are there: each bar added or filled
  // would lay the frame and its row out again.
  bars->LockRecalcLayout();
  // The steps run in order and stop at the first failure. The result is kept in a variable instead
  // of returned at once, so that the layout lock is released on failure as well.
  const BOOL built = CreateMenuBar() && CreateToolbars() && CreateBookmarkBar();
  bars->UnlockRecalcLayout();
  if (!built) return FALSE;

  if (!CreateTradePaneManager() || !CreateHelpPaneManager()) return FALSE;
  BuildGroupViewBar();
  // Lays out in one pass what was created while the layout was locked, together with the panes and
  // the group view bar.
  RecalcLayout();
  return TRUE;
}

// Null means either a number out of range or a slot whose bar does not exist, as with a user
// toolbar without buttons. Callers have to test the result.
CXTPToolBar* CMainFrame::GetToolBarSlot(int nSlot) const {
  if (nSlot < 0 || nSlot >= kToolBarSlotCount) return nullptr;
  return m_arrToolBars[static_cast<size_t>(nSlot)];
}

// Fills the slots in a fixed order through one local helper; the first bar that fails ends the
// method with FALSE. The user slots 3 and 4 come last and only when they have buttons.
BOOL CMainFrame::CreateToolbars() {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  auto create = [&](int slot, XTPBarPosition pos) -> CXTPToolBar* {
    // A slot that is already filled is emptied first, so a repeated call replaces the bar and a
    // failure further down leaves no pointer to the removed one.
    if (CXTPToolBar* old = m_arrToolBars[static_cast<size_t>(slot)]) {
      bars->Remove(old);
      m_arrToolBars[static_cast<size_t>(slot)] = nullptr;
    }
    const UINT id = kSlotIds[slot];
    CXTPToolBar* bar = bars->Add(BarText(id).c_str(), pos, SlotClass(slot));
    if (!bar || !bar->LoadToolBar(id)) return nullptr;
    // The id makes the bar reachable through ShowToolBar(id), which ApplyBarVisibility uses
    // instead of the slots.
    bar->SetBarID(id);
    if (auto* qoBar = dynamic_cast<CQOToolBar*>(bar)) qoBar->RemoveGroupPlaceholders();
    m_arrToolBars[static_cast<size_t>(slot)] = bar;
    return bar;
  };
  for (int slot : {0, 1, 2, kSlotFloatingSymbol, 6}) {
    CXTPToolBar* bar = create(slot, slot == kSlotFloatingSymbol ? xtpBarFloating : xtpBarTop);
    if (!bar) return FALSE;
    if (slot == kSlotFloatingSymbol) {
      // With only the floating flag the bar cannot be docked at any side of the frame. It starts
      // hidden.
      bar->EnableDocking(xtpFlagFloating);
      bar->SetVisible(FALSE);
    }
  }
  if (!create(kSlotFullScreen, xtpBarTop)) return FALSE;
  CXTPToolBar* easy = create(kSlotEasy, xtpBarTop);
  if (!easy) return FALSE;
  // The easy toolbar hosts the data warning indicator and the web button.
  if (!m_pEasyStatic) {
    m_pEasyStatic = std::make_unique<CWarningIndicator>();
    m_pEasyStatic->Create("", WS_CHILD | SS_NOTIFY, CRect(0, 0, 24, 24), easy, kStaticHost);
  }
  if (CXTPControlCustom* host = CNoticeToolbarControl::CreateNoticeControl(m_pEasyStatic.get())) {
    host->SetBorders(2, 0, 2, 0);
    host->SetFlags(xtpFlagRightAlign);
    // The control starts hidden and is handed to the warning indicator below, which thereby holds
    // the control that carries it in the bar.
    host->SetVisible(FALSE);
    easy->GetControls()->Add(host, static_cast<int>(kStaticHost));
    if (CWarningIndicator* indicator = GetWarningIndicator()) indicator->SetBarControl(host);
  }
  CXTPControl* web = easy->GetControls()->Add(xtpControlButton, static_cast<int>(ID_WEB_BUTTON));
  web->SetIconId(static_cast<int>(kWebButtonIcon));
  web->SetStyle(xtpButtonIconAndCaption);
  // The string holds more than the caption, so only its first line goes on the button; the tooltip
  // comes from a separate string.
  web->SetCaption(FirstLine(ID_WEB_BUTTON).c_str());
  web->SetTooltip(BarText(kWebButtonTip).c_str());
  easy->SetVisible(TRUE);
  if (!create(kSlotMatchReport, xtpBarTop)) return FALSE;
  CXTPToolBar* html = create(kSlotHtml, xtpBarTop);
  if (!html) return FALSE;
  html->SetVisible(FALSE);
  // The user toolbars exist only while the user gave them buttons.
  for (int n = 0; n < 2; ++n) {
    if (!m_arrUserButtons[n].empty() && !BuildUserToolbar(n, TRUE)) return FALSE;
  }
  return TRUE;
}

// Brings user toolbar n (0 or 1) in line with m_arrUserButtons[n]: removes it when the list is
// empty, refills it when it exists and creates it otherwise. For n = 1 that is slot 4 with id
// 6998. Removing, or having nothing to remove, also counts as success.
BOOL CMainFrame::BuildUserToolbar(int n, BOOL bSetButtons) {
  if (n < 0 || n > 1) return FALSE;
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  const size_t slot = static_cast<size_t>(kUserSlot0 + n);
  const UINT id = kSlotIds[slot];
  CXTPToolBar* bar = m_arrToolBars[slot];
  if (m_arrUserButtons[n].empty()) {
    // The bar is removed from the manager and the slot is cleared with it, so GetToolBarSlot gives
    // null and the toggle command for this bar is disabled.
    if (bar) bars->Remove(bar);
    m_arrToolBars[slot] = nullptr;
    return TRUE;
  }
  CQOToolBar* qoBar = dynamic_cast<CQOToolBar*>(bar);
  if (qoBar) {
    // An existing bar is emptied and reused instead of replaced, so it stays the same object in
    // the same slot.
    qoBar->RemoveGroupControls();
  } else {
    bar = bars->Add(BarText(id).c_str(), xtpBarTop, RUNTIME_CLASS(CQOToolBar));
    qoBar = dynamic_cast<CQOToolBar*>(bar);
    if (!qoBar) return FALSE;
    bar->SetBarID(id);
    bar->SetVisible(TRUE);
    m_arrToolBars[slot] = bar;
    // A new bar has no buttons yet, so it is filled whatever the caller asked for.
    bSetButtons = TRUE;
  }
  // Set before SetButtons, so the caption mode is already known when the buttons are made.
  qoBar->SetCaptionMode(m_nUserCaption[n]);
  if (bSetButtons && !qoBar->SetButtons(m_arrUserButtons[n])) return FALSE;
  // Its buttons come from the settings: the saved bar state keeps only its place.
  qoBar->SetBuiltIn(TRUE);
  // In caption mode 2 the style is put on each control one by one, which can only happen after
  // SetButtons has created them.
  if (m_nUserCaption[n] == 2) {
    for (int i = 0; i < qoBar->GetControls()->GetCount(); ++i)
      qoBar->GetControls()->GetAt(i)->SetStyle(xtpButtonIconAndCaptionBelow);
  }
  qoBar->RemoveGroupPlaceholders();
  RecalcLayout();
  return TRUE;
}

void CMainFrame::ApplyBarVisibility() {
  // The user toolbars that have commands.
  LoadUserToolbars();
  for (int n = 0; n < kUserToolbarCount; ++n) {
    if (m_arrUserButtons[n].empty()) continue;
    // A failure ends only the work on the user toolbars; the menu bar, the group view and the
    // mode's bars below are still set.
    if (!BuildUserToolbar(n, TRUE)) break;
    if (CXTPToolBar* bar = GetToolBarSlot(kUserSlot0 + n)) {
      bar->RedrawBar();
      // A user bar that is hidden at this point also loses its permission to dock.
      if (!bar->IsVisible()) bar->EnableDocking(0);
    }
  }
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return;
  // The menu bar but in the full-screen and second display modes; the group view in row one.
  if (CXTPMenuBar* menu = bars->GetMenuBar())
    menu->SetVisible(m_nDisplayMode != 1 && m_nDisplayMode != 2);
  if (CXTPToolBar* group = bars->GetToolBar(kGroupViewBarId))
    bars->DockCommandBar(group, xtpBarTop, 0);
  // Slots 2 and 9 are forced hidden and slot 7 follows display mode 1, whatever was visible
  // before. ApplyModeBars runs after this and so has the last word.
  bars->ShowToolBar(6995, FALSE);
  bars->ShowToolBar(7001, FALSE);
  bars->ShowToolBar(6999, m_nDisplayMode == 1);
  ApplyModeBars();
}

void CMainFrame::UpdateListControls(BOOL bReset) { SyncToolbarLists(bReset); }

void CMainFrame::LoadAccelerators() {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return;
  const int keyboard = GetSysParam() ? GetSysParam()->GetKeyBoardType() : 0;
  // Keyboard type 1 takes table 16 and any other type table 15. Without system parameters the type
  // counts as 0, which gives table 15.
  bars->GetShortcutManager()->SetAccelerators(keyboard == 1 ? 16 : 15);
}

// ---- The main popups as controls ----

LRESULT CMainFrame::CreateMainPopupControl(XTP_COMMANDBARS_CREATECONTROL* pRecord) {
  if (!pRecord) return 0;
  const UINT id = pRecord->nID;
  int popup = -1;
  if (id >= ID_MENUBAR_POPUP_FIRST && id < ID_MENUBAR_POPUP_FIRST + kMainPopupCount)
    popup = static_cast<int>(id - ID_MENUBAR_POPUP_FIRST);
  if (id >= ID_TOOLBAR_POPUP_FIRST && id < ID_TOOLBAR_POPUP_FIRST + kMainPopupCount)
    popup = static_cast<int>(id - ID_TOOLBAR_POPUP_FIRST);
  if (popup < 0) return 0;
  CXTPControlPopup* control = CXTPControlPopup::CreateControlPopup(
      pRecord->bToolBar ? xtpControlSplitButtonPopup : xtpControlPopup);
  // On a toolbar the popup is a split button captioned from the string resource of its id; in the
  // menu bar it keeps the caption the record brings.
  if (pRecord->bToolBar) {
    control->SetCaption(FirstLine(id).c_str());
    control->SetStyle(xtpButtonCaption);
  } else {
    control->SetCaption(pRecord->strCaption.c_str());
  }
  if (CMenu* menu = GetMainPopup(popup)) control->SetCommandBar(menu);
  if (CXTPCommandBar* popupBar = control->GetCommandBar())
    popupBar->SetTitle(control->GetCaption().c_str());
  pRecord->pControl = control;
  return 1;
}

// ---- Commands ----

namespace {
// The one mapping from toggle command to slot, shared by OnBarCommand and OnUpdateBarCommand so
// that the check mark and the action concern the same bar. Commands 6215 and 6216 are the two user
// toolbars; -1 means the command toggles no bar.
int SlotOfToggle(UINT nID) {
  switch (nID) {
    case 6211:
      return 0;
    case 6212:
      return 1;
    case 6213:
      return 2;
    case 6215:
      return 3;
    case 6216:
      return 4;
    case 6222:
      return 6;
    default:
      return -1;
  }
}
}  // namespace

BOOL CMainFrame::OnBarCommand(UINT nID) {
  CXTPCommandBars* bars = GetCommandBars();
  if (const int slot = SlotOfToggle(nID); slot >= 0) {
    // If the slot is empty nothing happens, but the command still counts as handled.
    if (CXTPToolBar* bar = GetToolBarSlot(slot)) {
      bar->SetVisible(!bar->IsVisible());
      RecalcLayout();
    }
    return TRUE;
  }
  switch (nID) {
    case 6225:
    case 6226: {
      CXTPToolBar* easy = GetToolBarSlot(kSlotEasy);
      CXTPMenuBar* menuBar = bars ? bars->GetMenuBar() : nullptr;
      // The easy toolbar and the menu bar stand in for each other: 6226 shows the first and hides
      // the second, 6225 does the reverse.
      if (easy) easy->SetVisible(nID == 6226);
      if (menuBar) menuBar->SetVisible(nID == 6225);
      RecalcLayout();
      return TRUE;
    }
    case 6220:
      OnCustomizeUserToolbars();
      return TRUE;
    case 6207:
    case 6251: {
      const int mode = nID == 6207 ? 1 : 2;
      const BOOL preview = bars && bars->IsPreviewMode();
      const int type = m_pStatusBar ? m_pStatusBar->GetTabType(m_nActivePageID) : 1;
      // Refused without a message in print preview and on tabs of a type other than 0 or 1.
      // Preview and the display modes remember the status bar in the same member, so one must not
      // start inside the other.
      if (preview || (type != 1 && type != 0)) return TRUE;
      // The command of the current mode switches back to 0, the other one changes over directly:
      // in mode 2, 6251 gives 0 and 6207 gives 1.
      SetDisplayMode(m_nDisplayMode == mode ? 0 : mode);
      if (mode == 2) HideExtraBar();
      return TRUE;
    }
    case 6440:
      if (IsFullScreen()) ShowWindow(SW_MINIMIZE);
      return TRUE;
    case 6441:
      if (IsFullScreen()) SetDisplayMode(0);
      return TRUE;
    case 6442:
      // Posted, not sent, so this handler returns before the frame starts to close.
      if (IsFullScreen()) PostMessage(WM_CLOSE);
      return TRUE;
    default:
      return FALSE;
  }
}

// The states are read from the bars and the display mode each time, so they stay right when a bar
// is shown or hidden by other means than its command.
BOOL CMainFrame::OnUpdateBarCommand(CCmdUI* pCmdUI) {
  const UINT id = pCmdUI->m_nID;
  if (const int slot = SlotOfToggle(id); slot >= 0) {
    CXTPToolBar* bar = GetToolBarSlot(slot);
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar && bar->IsVisible() ? 1 : 0);
    return TRUE;
  }
  CXTPToolBar* easy = GetToolBarSlot(kSlotEasy);
  switch (id) {
    case 6225:
      pCmdUI->Enable(easy != nullptr);
      // This is the exact opposite of the check for 6226, so one of the two is always checked; a
      // missing easy toolbar counts as hidden.
      pCmdUI->SetCheck(!easy || !easy->IsVisible() ? 1 : 0);
      return TRUE;
    case 6226:
      pCmdUI->Enable(easy != nullptr);
      pCmdUI->SetCheck(easy && easy->IsVisible() ? 1 : 0);
      return TRUE;
    case 6220:
      pCmdUI->Enable(TRUE);
      return TRUE;
    case 6207:
    case 6251:
      // Enabled even where OnBarCommand will ignore the command, as in print preview.
      pCmdUI->Enable(TRUE);
      pCmdUI->SetCheck(m_nDisplayMode == (id == 6207 ? 1 : 2) ? 1 : 0);
      return TRUE;
    case 6440:
    case 6441:
    case 6442:
      pCmdUI->Enable(TRUE);
      return TRUE;
    default:
      return FALSE;
  }
}

void CMainFrame::OnCustomizeUserToolbars() {
  CDialogNestGuard guard;
  // The guard is a local object and so covers the whole method, including the time the sheet is
  // open.
  if (!guard.CanProceed(this)) return;
  CUserToolbarSheet sheet(this, GetAvailableCommands());
  // The pages work on copies. Cancelling leaves the frame's lists and bars as they were.
  for (int n = 0; n < 2; ++n) {
    sheet.GetPage(n)->m_arrButtons = m_arrUserButtons[n];
    sheet.GetPage(n)->m_nCaptionMode = m_nUserCaption[n];
  }
  if (sheet.DoModal() != IDOK) return;
  for (int n = 0; n < 2; ++n) {
    CUserToolbarPage* page = sheet.GetPage(n);
    // An unchanged toolbar is not rebuilt. If its buttons were all taken away, the rebuild below
    // removes the bar.
    if (page->m_arrButtons == m_arrUserButtons[n] && page->m_nCaptionMode == m_nUserCaption[n])
      continue;
    m_arrUserButtons[n] = page->m_arrButtons;
    m_nUserCaption[n] = page->m_nCaptionMode;
    BuildUserToolbar(n, TRUE);
  }
  // Saved after the rebuilds, so the stored layout describes the new set of bars.
  SaveBarLayout();
  RecalcLayout();
}

// ---- Display modes ----

namespace {
// The active views of every page tab lose or get back their client edge.
void SetViewEdges(const std::vector<CChildFrame*>& pages, BOOL bEdge) {
  for (CChildFrame* page : pages) {
    // Tabs without a page, an active view or a window are skipped. The frame-changed flag makes
    // Windows recompute the border, which a style change alone does not do.
    CView* view = page ? page->GetActiveView() : nullptr;
    if (view && view->GetSafeHwnd())
      view->ModifyStyleEx(bEdge ? 0 : WS_EX_CLIENTEDGE, bEdge ? WS_EX_CLIENTEDGE : 0,
                          SWP_FRAMECHANGED);
  }
}
}  // namespace

// Switches between the normal frame (0), full screen (1) and the bar-less mode (2). What is needed
// for the way back is saved only when leaving mode 0, so going 0, 1, 2, 0 restores the state from
// before the first step. The current mode and values out of range are ignored.
void CMainFrame::SetDisplayMode(int nMode) {
  if (nMode == m_nDisplayMode || nMode < 0 || nMode > 2) return;
  CXTPCommandBars* bars = GetCommandBars();
  // A maximised pane of the page goes back into its place first.
  if (auto* page = DYNAMIC_DOWNCAST(CPageViewWnd, GetActiveViewWnd())) page->ZoomActivePane(FALSE);
  if (CXTPToolBar* floating = GetToolBarSlot(kSlotFloatingSymbol)) floating->SetVisible(FALSE);
  const int previous = m_nDisplayMode;
  // Changed before the windows are touched, so code called back during the resizing below already
  // sees the new mode.
  m_nDisplayMode = nMode;
  if (nMode != 0) {
    // Keeps the frame from painting the steps in between; it has to be matched by SetRedraw(TRUE)
    // at the end of this branch.
    SetRedraw(FALSE);
    if (previous == 0) {
      // Must precede the hiding below, or the stored layout would have the bars hidden.
      SaveBarLayout();
      // GetWindowPlacement requires the length to be set. A nonzero length later also tells that a
      // placement was saved.
      m_savedPlacement.length = sizeof m_savedPlacement;
      GetWindowPlacement(&m_savedPlacement);
      m_bStatusBarWasVisible = m_bStatusBarVisible;
      // A maximised frame is restored first, after its placement was recorded, so that it is
      // maximised anew below with the caption and border already gone.
      if (IsZoomed()) ShowWindow(SW_RESTORE);
    }
    HideExtraBar();
    if (bars && bars->GetMenuBar()) bars->GetMenuBar()->SetVisible(FALSE);
    for (int slot = 0; slot < kFirstSevenToolbars; ++slot)
      if (CXTPToolBar* bar = GetToolBarSlot(slot)) bar->SetVisible(FALSE);
    if (CXTPToolBar* easy = GetToolBarSlot(kSlotEasy)) easy->SetVisible(FALSE);
    ModifyStyle(kCaptionAndBorder, 0, SWP_FRAMECHANGED);
    ModifyStyleEx(0, kBarlessExStyle);
    SetViewEdges(m_arrPageWnds, FALSE);
    if (CXTPToolBar* full = GetToolBarSlot(kSlotFullScreen)) full->SetVisible(nMode == 1);
    ShowWindow(SW_SHOWMAXIMIZED);
    if (m_pStatusBar) m_pStatusBar->ShowWindow(SW_HIDE);
    SetRedraw(TRUE);
  } else {
    if (CXTPToolBar* full = GetToolBarSlot(kSlotFullScreen)) full->SetVisible(FALSE);
    if (bars && bars->GetMenuBar()) bars->GetMenuBar()->SetVisible(TRUE);
    // Brings back the layout stored on entry, or the default one when it cannot be loaded.
    if (!LoadBarLayout()) ApplyDefaultBarLayout();
    // The caption and border return before the placement, so the old rectangle is applied to a
    // window with its normal frame.
    ModifyStyle(0, kCaptionAndBorder, SWP_FRAMECHANGED);
    ModifyStyleEx(kBarlessExStyle, 0);
    SetViewEdges(m_arrPageWnds, TRUE);
    if (m_savedPlacement.length != 0) SetWindowPlacement(&m_savedPlacement);
    if (m_pStatusBar && m_bStatusBarWasVisible) m_pStatusBar->ShowWindow(SW_SHOW);
  }
  BringWindowToTop();
  SetFocus();
  RecalcLayout();
}

// Swaps the bars when the active tab changes type. Types 1 and 3 are ordinary pages, 2 uses the
// match report toolbar and 4 to 6 the easy and HTML ones. Type 0 is ignored, so m_nCurrentTabType
// keeps the last other type, and moving between tabs of one type changes nothing.
void CMainFrame::OnPageTabChanged(int nNewTab) {
  const int type = m_pStatusBar ? m_pStatusBar->GetTabType(nNewTab) : 1;
  if (type == 0 || type == m_nCurrentTabType) return;
  // Back to the normal mode first, which restores the bars; the SaveBarLayout below would
  // otherwise store them as the display mode left them, hidden.
  if (m_nDisplayMode != 0) SetDisplayMode(0);
  CXTPCommandBars* bars = GetCommandBars();
  CXTPMenuBar* menuBar = bars ? bars->GetMenuBar() : nullptr;
  const int previous = m_nCurrentTabType;
  m_nCurrentTabType = type;
  if (type == 1 || type == 3) {
    // Back to an ordinary page: the bars of the special tabs go.
    if (previous == 2 || (previous >= 4 && previous <= 6)) {
      if (menuBar) menuBar->SetVisible(TRUE);
      if (CXTPToolBar* bar = GetToolBarSlot(previous == 2 ? kSlotMatchReport : kSlotHtml))
        bar->SetVisible(FALSE);
      if (!LoadBarLayout()) ApplyDefaultBarLayout();
      // Shown again only if it was open when the ordinary page was left; the flag is then cleared
      // for the next round.
      if (m_bHelpPaneWasShown && m_pHelpPaneMgr) {
        if (CXTPDockingPane* help = m_pHelpPaneMgr->GetHelpPane())
          m_pHelpPaneMgr->ShowPane(help, FALSE);
      }
      m_bHelpPaneWasShown = FALSE;
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    return;
  }
  SaveBarLayout();
  if (menuBar) menuBar->SetVisible(FALSE);
  // Recorded only when coming from an ordinary page. From type 2 to type 5 the pane is already
  // closed, and asking again would overwrite the answer with FALSE.
  if (previous == 1 || previous == 3) {
    // The help pane is hidden on the special tabs and comes back with the ordinary page.
    CXTPDockingPane* help = m_pHelpPaneMgr ? m_pHelpPaneMgr->GetHelpPane() : nullptr;
    m_bHelpPaneWasShown = help && IsPaneShown(help);
    if (m_bHelpPaneWasShown) m_pHelpPaneMgr->ClosePane(help);
  }
  for (int slot = 0; slot < kFirstSevenToolbars; ++slot)
    if (CXTPToolBar* bar = GetToolBarSlot(slot)) bar->SetVisible(FALSE);
  if (type == 2) {
    HideExtraBar();
    if (CXTPToolBar* bar = GetToolBarSlot(kSlotMatchReport)) bar->SetVisible(TRUE);
  } else if (type >= 4 && type <= 6) {
    if (CXTPToolBar* easy = GetToolBarSlot(kSlotEasy)) easy->SetVisible(FALSE);
    // Types 5 and 6 show the HTML toolbar; type 4 hides it along with the easy one.
    if (CXTPToolBar* html = GetToolBarSlot(kSlotHtml)) html->SetVisible(type != 4);
  }
  RecalcLayout();
}

// Called in pairs: FALSE stores the layout and hides the bars, TRUE brings them back. The hiding
// call has to come first, since it records what the showing call restores.
void CMainFrame::ShowBarsForPreview(BOOL bShow) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bShow) {
    SaveBarLayout();
    m_bStatusBarWasVisible = m_bStatusBarVisible;
    if (bars && bars->GetMenuBar()) bars->GetMenuBar()->SetVisible(FALSE);
    if (m_pStatusBar) m_pStatusBar->ShowWindow(SW_HIDE);
    for (int slot = 0; slot < kFirstSevenToolbars; ++slot)
      if (CXTPToolBar* bar = GetToolBarSlot(slot)) bar->SetVisible(FALSE);
  } else {
    if (!LoadBarLayout()) ApplyDefaultBarLayout();
    // Set after the layout is loaded, so the menu bar ends up visible whatever the layout says
    // about it.
    if (bars && bars->GetMenuBar()) bars->GetMenuBar()->SetVisible(TRUE);
    if (m_pStatusBar && m_bStatusBarWasVisible) m_pStatusBar->ShowWindow(SW_SHOW);
  }
  RecalcLayout();
}
