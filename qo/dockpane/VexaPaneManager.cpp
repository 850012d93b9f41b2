/*
 * Builds the docking pane around the navigator and decides, for each opened address, which sources
 * it offers and whether it shows. OnCreatePane supplies this program's own pane, container,
 * floating frame and panel classes, and the other methods recognise them by dynamic_cast. Install
 * has to come first, since the later calls look the pane up by its id and do nothing without it.
 * ApplyDocument sets the current kind, on which the help and shown-state methods then depend. The
 * close button does not resize the pane itself but sends the navigator its arrow command.
 */
#include "qo/dockpane/VexaPaneManager.h"

#include <algorithm>
#include <climits>

#include "qo/document/DocUrl.h"
#include "toolkit/DockingPaneSplitterContainer.h"
#include "win/Module.h"
#include "win/Monitor.h"
#include "win/ToolTips.h"

namespace {

// Found anywhere in a web address, this text lets the pane show for that document; without it the
// pane is hidden.
constexpr const char* kHelpMark = ";VEXAHELP";
constexpr UINT kCollapseTipId = 62918;
constexpr UINT kExpandTipId = 62919;

}  // namespace

// ---- The pane ----

CVexaPane::CVexaPane() : m_pNavigator(std::make_unique<CVexaHelpDlg>()) {}

// The window is destroyed while the navigator object is still whole, so its OnDestroy override
// still runs. Inside the base class destructor a virtual call would no longer reach it.
CVexaPane::~CVexaPane() {
  if (m_pNavigator->GetSafeHwnd()) m_pNavigator->DestroyWindow();
}

// ---- The tabbed container ----

void CVexaPaneTabbedContainer::OnSizeParent(CRect rect) {
  // Tooltips need a window, so they are enabled at the first sizing that finds one.
  if (m_hWnd && !IsToolTipsEnabled()) EnableToolTips(TRUE);
  auto* pane = dynamic_cast<CVexaPane*>(GetSelected());
  // The title goes once the container is no wider than the collapsed strip: with a collapsed width
  // of 20, a width of 20 hides it and 21 shows it. It is set before the base class does its own
  // sizing.
  if (pane) ShowTitle(rect.Width() > pane->GetCollapsedWidth());
  CXTPDockingPaneTabbedContainer::OnSizeParent(rect);
}

void CVexaPaneTabbedContainer::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  auto* pane = dynamic_cast<CVexaPane*>(GetSelected());
  auto* mgr = dynamic_cast<CVexaPaneManager*>(GetDockingPaneManager());
  // While closing does not hide the pane, the close button collapses or expands it, and the early
  // return keeps the toolkit from closing it as well.
  if (pButton && pButton->GetID() == XTP_IDS_DOCKINGPANE_CLOSE && pane && mgr &&
      !pane->GetCloseHides()) {
    mgr->OnPaneClosed();
    return;
  }
  CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(pButton);
}

BOOL CVexaPaneTabbedContainer::IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) {
  auto* pane = dynamic_cast<CVexaPane*>(GetSelected());
  if (!pButton || !pane) return CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(pButton);
  const DWORD options = pane->GetOptions();
  switch (pButton->GetID()) {
    case XTP_IDS_DOCKINGPANE_CLOSE: return (options & xtpPaneNoCloseable) == 0;
    // Install turns close-hides off, so this button stays hidden until SetCloseHides(true) is
    // called, whatever the options say.
    case XTP_IDS_DOCKINGPANE_AUTOHIDE:
      return (options & xtpPaneNoHideable) == 0 && pane->GetCloseHides() &&
             (pButton->GetState() & 1) != 0;
    // Docked containers are not maximised in this toolkit: neither button would act.
    case XTP_IDS_DOCKINGPANE_MAXIMIZE:
    case XTP_IDS_DOCKINGPANE_RESTORE: return FALSE;
    case XTP_IDS_DOCKINGPANE_MENU: return (options & xtpPaneHasMenuButton) != 0;
    default: return TRUE;
  }
}

std::string CVexaPaneTabbedContainer::CaptionButtonTip(UINT nButtonId, bool bTitleShown) {
  if (nButtonId != XTP_IDS_DOCKINGPANE_CLOSE) return std::string();  // the toolkit has none
  return win::LoadStringText(bTitleShown ? kCollapseTipId : kExpandTipId);
}

INT_PTR CVexaPaneTabbedContainer::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  for (const auto& button : GetCaptionButtons()) {
    const CRect rc = button->GetRect();
    // An empty rectangle belongs to a button that has no place on the caption, so it cannot be
    // hit.
    if (rc.IsRectEmpty() || !rc.PtInRect(point)) continue;
    std::string tip = CaptionButtonTip(button->GetID(), IsTitleVisible() != FALSE);
    // A button without a tip ends the search with -1, so the base class is not asked for another
    // tool at that point.
    if (tip.empty()) return -1;
    if (pTI) {
      pTI->hwnd = GetSafeHwnd();
      pTI->uId = button->GetID();
      pTI->rect = rc;
      // The tip travels in the string member, so no pointer into the local string outlives this
      // call.
      pTI->lpszText = nullptr;
      pTI->text = std::move(tip);
    }
    return static_cast<INT_PTR>(button->GetID());
  }
  return CXTPDockingPaneTabbedContainer::OnToolHitTest(point, pTI);
}

// ---- The floating frame ----

CRect CVexaPaneMiniWnd::PlaceInWorkArea(const CRect& rcWindow, const CRect& rcWork) {
  CRect rc = rcWindow;
  // With a work area ending at 1000, a window 300 high at top 998 moves up by 298 to lie at 700 to
  // 1000. At top 997 it stays where it is. Only the vertical position is corrected.
  if (rc.top >= rcWork.bottom - 2) rc.OffsetRect(0, rcWork.bottom - rc.bottom);
  return rc;
}

void CVexaPaneMiniWnd::OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) {
  if (!pButton || pButton->GetID() != XTP_IDS_DOCKINGPANE_CLOSE || !m_hWnd) {
    CXTPDockingPaneMiniWnd::OnCaptionButtonClick(pButton);
    return;
  }
  // The close button works as a switch: a visible frame is hidden, and a hidden one is first
  // brought back into its monitor's work area and then shown without being activated.
  if (IsWindowVisible()) {
    ShowWindow(SW_HIDE);
    return;
  }
  CRect rc;
  GetWindowRect(&rc);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (::GetMonitorInfo(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info)) {
    const CRect placed = PlaceInWorkArea(rc, CRect(info.rcWork));
    if (placed != rc)
      SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(SW_SHOWNOACTIVATE);
  InvalidatePane(FALSE);
}

void CVexaPaneMiniWnd::InvalidatePane(BOOL bSelectionChanged) {
  CXTPDockingPaneMiniWnd::InvalidatePane(bSelectionChanged);
  // Done after the base call, so a sizing border does not outlast an update of the frame. The
  // style is touched only when the border is there.
  if (m_hWnd && (GetStyle() & WS_THICKFRAME)) ModifyStyle(WS_THICKFRAME, 0);
}

// ---- The auto-hide panel ----

CSize CVexaPaneAutoHidePanel::CalcFixedLayout(BOOL, BOOL bHorz) {
  // The panel asks for all the length it can get but no thickness, so it takes no room from the
  // frame's layout.
  return bHorz ? CSize(SHRT_MAX, 0) : CSize(0, SHRT_MAX);
}

// ---- The manager ----

bool CVexaPaneManager::IsNavigatorSlidOut(const CXTPDockingPane* pPane) {
  // A null pane fails this cast too, so the container lookup below is reached only with a real
  // pane.
  if (!dynamic_cast<const CVexaPane*>(pPane)) return false;
  auto* panel = dynamic_cast<CVexaPaneAutoHidePanel*>(pPane->GetContainer());
  return panel && panel->IsSlidOut() && panel->GetSlidOutPane() == pPane;
}

CVexaPaneManager::CVexaPaneManager() = default;

CVexaPaneManager::~CVexaPaneManager() = default;

CXTPDockingPaneBase* CVexaPaneManager::OnCreatePane(XTPDockingPaneType type,
                                                    CXTPDockingPaneLayout* pLayout) {
  switch (type) {
    case xtpPaneTypeDockingPane: return new CVexaPane;
    case xtpPaneTypeTabbedContainer: return new CVexaPaneTabbedContainer;
    case xtpPaneTypeMiniWnd: return new CVexaPaneMiniWnd;
    case xtpPaneTypeAutoHidePanel: return new CVexaPaneAutoHidePanel;
    default: return CXTPDockingPaneManager::OnCreatePane(type, pLayout);
  }
}

BOOL CVexaPaneManager::Install(CWnd* pFrame, UINT nCaptionId) {
  if (!pFrame || !InstallDockingPanes(pFrame)) return FALSE;
  CRect frame;
  pFrame->GetWindowRect(&frame);
  SetCustomTheme(new CVexaPaneTheme);
  SetThemedFloatingFrames(TRUE);
  // A frame 800 high gives 704. For a small frame the height does not drop below kHelpPaneWidth.
  const int height = std::max(static_cast<int>(frame.Height()) - 96, kHelpPaneWidth);
  auto* pane = dynamic_cast<CVexaPane*>(
      CreatePane(kHelpPaneId, CRect(0, 0, kHelpPaneWidth, height), xtpPaneDockLeft));
  if (!pane) return FALSE;
  pane->SetTitle(win::LoadStringText(nCaptionId).c_str());
  pane->SetExpandedWidth(kHelpPaneWidth);
  pane->SetOptions(xtpPaneNoFloatable);
  CVexaHelpDlg& nav = pane->GetNavigator();
  if (!nav.CreateNavigator(pFrame, pFrame)) return FALSE;
  pane->Attach(&nav);
  nav.SetManager(this);
  // The pane starts closed, with the navigator already attached; Dock brings it up later.
  ClosePane(pane);
  // The frame's settings: the close button collapses, and the navigator starts with the help.
  pane->SetCloseHides(false);
  nav.ShowTabs(false);
  return TRUE;
}

CVexaPane* CVexaPaneManager::GetVexaPane() const {
  return dynamic_cast<CVexaPane*>(FindPane(static_cast<int>(kHelpPaneId)));
}

CVexaHelpDlg* CVexaPaneManager::GetNavigator() const {
  CVexaPane* pane = GetVexaPane();
  return pane ? &pane->GetNavigator() : nullptr;
}

// A null pane counts as hidden.
bool CVexaPaneManager::IsHiddenOrClosed(CXTPDockingPane* pPane) const {
  return !pPane || IsPaneHidden(pPane) || IsPaneClosed(pPane);
}

void CVexaPaneManager::Dock(CXTPDockingPane* pPane) {
  if (!pPane) return;
  SetDocked(TRUE);
  ShowPane(pPane, FALSE);
  // The attached window is shown explicitly as well as the pane that holds it.
  if (CWnd* child = pPane->GetChild()) child->ShowWindow(SW_SHOW);
}

void CVexaPaneManager::Hide(CXTPDockingPane* pPane) {
  // For a pane already closed the docked flag is left as it is.
  if (!pPane || IsPaneClosed(pPane)) return;
  SetDocked(FALSE);
  ClosePane(pPane);
}

void CVexaPaneManager::SetCloseHides(bool bHides) {
  if (CVexaPane* pane = GetVexaPane()) pane->SetCloseHides(bHides);
}

void CVexaPaneManager::ShowTabs(bool bShow) {
  if (CVexaHelpDlg* nav = GetNavigator()) nav->ShowTabs(bShow);
}

std::vector<int> CVexaPaneManager::SourceListForKind(int nKind) {
  if (nKind == kWebKind) return {CVexaHelpSource::kSymbolSource, CVexaHelpSource::kHelpSource};
  return {CVexaHelpSource::kSymbolSource, CVexaHelpSource::kListSource,
          CVexaHelpSource::kIndicatorSource, CVexaHelpSource::kFavoriteSource};
}

void CVexaPaneManager::ApplyDocument(const std::string& url) {
  CVexaPane* pane = GetVexaPane();
  if (!pane) return;
  CVexaHelpDlg& nav = pane->GetNavigator();
  const bool marked = !url.empty() && url.find(kHelpMark) != std::string::npos;
  m_nCurrentKind = KindOf(url);
  if (m_nCurrentKind == kWebKind) {
    nav.SelectSource(CVexaHelpSource::kHelpSource);
    nav.SetSourceList(SourceListForKind(kWebKind));
    pane->ShowArrowButton(true);
    if (!marked)
      Hide(pane);
    else if (IsHiddenOrClosed(pane))
      Dock(pane);
    return;
  }
  // The first page only records the symbol source and leaves the navigator's selection alone;
  // later pages select the recorded source.
  auto source = m_sourceByKind.find(kPageKind);
  if (source == m_sourceByKind.end())
    m_sourceByKind[kPageKind] = CVexaHelpSource::kSymbolSource;
  else
    nav.SelectSource(source->second);
  nav.SetSourceList(SourceListForKind(kPageKind));
  // A page has no help contents: its trees are offered on tabs.
  if (!nav.IsShowTabs()) nav.ShowTabs(true);
  auto shown = m_shownByKind.find(kPageKind);
  // No entry counts as not shown, so on pages the pane stays away until SetShown has stored true
  // for them.
  if (shown == m_shownByKind.end() || !shown->second) {
    Hide(pane);
  } else if (IsHiddenOrClosed(pane)) {
    m_shownByKind[kPageKind] = true;
    pane->ShowArrowButton(true);
    Dock(pane);
  }
}

bool CVexaPaneManager::SetHelpParam(int nType, const std::string& text) {
  CVexaPane* pane = GetVexaPane();
  if (!pane) return false;
  CVexaHelpDlg& nav = pane->GetNavigator();
  // Help parameters are meant for the help source alone. On a page they are refused; on a web
  // document the navigator is switched to help and its sources reset before the parameter is
  // passed on.
  if (nav.GetCurrentSource() != CVexaHelpSource::kHelpSource) {
    if (m_nCurrentKind != kWebKind) return false;
    nav.SelectSource(CVexaHelpSource::kHelpSource);
    nav.ResetSources();
  }
  // Visibility follows the answer: an accepted parameter brings a hidden pane up, and a refused
  // one hides a visible pane.
  const bool accepted = nav.SetHelpParam(nType, text);
  if (accepted && IsHiddenOrClosed(pane))
    Dock(pane);
  else if (!accepted && !IsHiddenOrClosed(pane))
    Hide(pane);
  return accepted;
}

int CVexaPaneManager::KindOf(const std::string& url) {
  CDocUrl parsed;
  parsed.Parse(url);
  return parsed.GetType() == URL_HTTP ? kWebKind : kPageKind;
}

void CVexaPaneManager::OnShownByUser(const std::string& url, bool bShown) {
  CVexaHelpDlg* nav = GetNavigator();
  if (!nav) return;
  // Zero means that no document has set the kind yet, so it is taken from the address given here.
  if (m_nCurrentKind == 0) m_nCurrentKind = KindOf(url);
  // Only an empty list is filled; a list that is already set is kept.
  if (nav->GetSourceList().empty()) {
    if (m_nCurrentKind == kPageKind) nav->ShowTabs(true);
    nav->SetSourceList(SourceListForKind(m_nCurrentKind));
  }
  if (bShown) GetVexaPane()->ShowArrowButton(true);
  SetShown(bShown);
}

void CVexaPaneManager::SetShown(bool bShown) {
  // The entry for the current kind is created here if needed; the loop below changes only entries
  // that exist. Hiding the pane on a page leaves a stored true for web documents untouched.
  m_shownByKind[m_nCurrentKind] = bShown;
  if (m_nCurrentKind == kWebKind) return;
  // Every kind but the web pages shares one shown state.
  for (auto& [kind, shown] : m_shownByKind)
    if (kind != kWebKind) shown = bShown;
}

void CVexaPaneManager::EnsureWidth(int nPaneId) {
  auto* pane = dynamic_cast<CVexaPane*>(FindPane(nPaneId));
  CXTPDockingPaneBase* container = pane ? pane->GetContainer() : nullptr;
  if (!container) return;
  CSize size = container->GetDockingSize();
  // This only ever widens: a container at or above the expanded width keeps its size.
  if (size.cx >= pane->GetExpandedWidth()) return;
  size.cx = pane->GetExpandedWidth();
  container->SetDockingSize(size);
  CSize own = pane->GetDockingSize();
  own.cx = pane->GetExpandedWidth();
  pane->SetDockingSize(own);
}

void CVexaPaneManager::ApplyFonts() {
  if (CVexaHelpDlg* nav = GetNavigator()) nav->ApplyFonts();
}

void CVexaPaneManager::OnPaneClosed() {
  CVexaPane* pane = GetVexaPane();
  if (!pane || pane->GetCloseHides()) return;
  CVexaHelpDlg& nav = pane->GetNavigator();
  // This is the same command id as the arrow button's, so both buttons end in one handler.
  // SendMessage returns only after it has been handled.
  if (nav.GetSafeHwnd()) nav.SendMessage(WM_COMMAND, CVexaHelpDlg::kArrowId, 0);
}

void CVexaPaneManager::CollapsePane(int nPaneId, int nMode, int nWidth) {
  auto* pane = dynamic_cast<CVexaPane*>(FindPane(nPaneId));
  auto* container = pane ? dynamic_cast<CVexaPaneTabbedContainer*>(pane->GetContainer()) : nullptr;
  // The new size applies to the whole container, so the pane must be the one selected in it.
  if (!container || !GetSite() || container->GetSelected() != pane) return;
  // Only a container docked at a side collapses: not a floating or auto-hidden one.
  if (!dynamic_cast<CXTPDockingPaneSplitterContainer*>(container->GetContainer())) return;
  const CRect rc = container->GetLastRect();
  int width = 0;
  if (nMode == kCollapseMode) {
    // A container already this narrow returns here, before the strip's own size could overwrite
    // the saved rectangle.
    if (rc.Width() <= nWidth) return;
    container->m_rcSaved = rc;
    m_nCollapseSize = nWidth;
    width = nWidth;
  } else {
    m_nCollapseSize = 22;
    // A pane 240 wide collapsed to 22 saves 240 and gets it back here. If nothing was saved, the
    // width is 0 and the pane's expanded width is used.
    width = container->m_rcSaved.Width() > 0 ? container->m_rcSaved.Width()
                                             : pane->GetExpandedWidth();
  }
  const XTPDockingPaneDirection side = GetPaneDirection(container);
  const bool horizontal = side == xtpPaneDockLeft || side == xtpPaneDockRight;
  // Pane and container each keep a docking size of their own, so both get the new value, as in
  // EnsureWidth.
  for (CXTPDockingPaneBase* base : {static_cast<CXTPDockingPaneBase*>(pane),
                                    static_cast<CXTPDockingPaneBase*>(container)}) {
    CSize size = base->GetDockingSize();
    (horizontal ? size.cx : size.cy) = width;
    base->SetDockingSize(size);
  }
  // Recorded before the layout is recalculated, because OnSizeParent compares the container's
  // width with it to decide whether the title shows.
  if (nMode == kCollapseMode) pane->SetCollapsedWidth(width);
  RecalcFrameLayout();
}
