#include "qo/services/DockToggleBar.h"

#include "qo/services/DockToggleSite.h"
#include "qo/services/StatusBar.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/DockingPaneAutoHidePanel.h"
#include "toolkit/DockingPaneManager.h"
#include "win/Module.h"
#include "win/TextMetrics.h"

IMPLEMENT_DYNAMIC(CDockToggleBar, CXTPStatusBarPaneWnd)

namespace {

constexpr DWORD kWindowStyle = 0x52000000;  // WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_VCENTER | BS_CENTER;
constexpr UINT kHiddenFormatId = 37022;
constexpr UINT kShownFormatId = 37023;
constexpr UINT kTradeTitleId = 37009;
constexpr UINT kReportTitleId = 57880;
constexpr UINT kChooserStatusId = 37007;
constexpr int kFirstTradePaneId = 6600;
constexpr int kAutoHideContainer = 5;
// Room of one toggle and of the chooser, in the bar's font.
constexpr char kToggleRoom[] = "國國國 國國國";
constexpr char kChooserRoom[] = "國國國國國 ▼國";

// The two label formats, read once for the whole program.
const std::string& LabelFormat(bool bHidden) {
  static const std::string hidden = win::LoadStringText(kHiddenFormatId);
  static const std::string shown = win::LoadStringText(kShownFormatId);
  return bHidden ? hidden : shown;
}

}  // namespace

DockToggleAction DecideDockToggle(int nFlags, const DockTogglePaneState& state) {
  if (state.floating) {
    // A query never changes a pane, floating or not.
    if (nFlags & CDockToggleBar::kQuery) return DockToggleAction::None;
    if (nFlags & CDockToggleBar::kHide) return DockToggleAction::HideFrame;
    if (nFlags & CDockToggleBar::kShow) return DockToggleAction::ShowFrame;
    return DockToggleAction::ToggleFrame;
  }
  if (nFlags == CDockToggleBar::kQuery) return DockToggleAction::None;
  if (nFlags & CDockToggleBar::kHide) return state.hidden ? DockToggleAction::None : DockToggleAction::Hide;
  if (state.hidden || (nFlags & CDockToggleBar::kShow))
    return state.dockedBefore ? DockToggleAction::Show : DockToggleAction::Dock;
  return DockToggleAction::Hide;
}

BOOL LayoutDockToggles(int cx, int cy, bool bChooser, bool bTradeEnabled, bool bReportEnabled,
                       int nTradeWidth, int nReportWidth, DockToggleRects* pOut) {
  if (!pOut || cx == 0 || cy == 0) return FALSE;
  DockToggleRects r;
  const int rw = nReportWidth, tw = nTradeWidth;
  if (bChooser) {
    if (bTradeEnabled) {
      r.chooser = CRect(0, 0, cx - rw - tw - 1, cy);
      r.trade = CRect(cx - rw - tw, 0, cx - rw - 1, cy);
      r.report = CRect(cx - rw, 0, cx, cy);
      r.moveChooser = r.moveTrade = r.moveReport = true;
    } else {
      r.report = CRect(0, 0, rw, cy);
      r.moveReport = true;
    }
  } else if (bTradeEnabled && bReportEnabled) {
    r.trade = CRect(0, 0, cx - rw - 1, cy);
    r.report = CRect(cx - rw, 0, cx, cy);
    r.moveTrade = r.moveReport = true;
  } else if (bTradeEnabled) {
    r.trade = CRect(0, 0, tw, cy);
    r.moveTrade = r.moveReport = true;
  } else if (bReportEnabled) {
    r.report = CRect(0, 0, rw, cy);
    r.moveTrade = r.moveReport = true;
  } else {
    return FALSE;
  }
  *pOut = r;
  return TRUE;
}

std::string FormatToggleLabel(const std::string& format, const std::string& title) {
  // The resource's format is filled by hand: a changed text cannot misread its argument.
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + title + format.substr(at + 2);
}

CDockToggleBar::CDockToggleBar() = default;

CDockToggleBar::~CDockToggleBar() { Destroy(); }

int CDockToggleBar::TextWidth(const std::string& text) const {
  return m_pBar ? win::GetTextSize(m_pBar->GetBarFont(), text).cx : 0;
}

std::unique_ptr<CXTButton> CDockToggleBar::MakeButton(UINT nId, BOOL bEnabled) {
  auto button = std::make_unique<CXTButton>();
  if (!button->Create("", kButtonStyle, CRect(0, 0, 0, 0), this, nId)) return nullptr;
  if (m_font.GetSafeHandle()) button->SetFont(&m_font, FALSE);
  button->EnableWindow(bEnabled);
  return button;
}

BOOL CDockToggleBar::Create(CStatusBar* pBar, int nIndex, IDockToggleSite* pSite) {
  if (!pBar || !pBar->GetSafeHwnd()) return FALSE;
  if (!CWnd::Create(nullptr, "", kWindowStyle, CRect(0, 0, 0, 0), pBar, kPaneId)) return FALSE;
  m_pBar = pBar;
  m_pSite = pSite;
  m_font.CreateFontIndirect(&pBar->GetBarFont());
  const int a = pSite ? pSite->CountTradePanes(IDockToggleSite::kKindTradeBar) : 0;
  const int b = pSite ? pSite->CountTradePanes(IDockToggleSite::kKindWebTrade) : 0;
  const int r = pSite ? pSite->CountTradePanes(IDockToggleSite::kKindReport) : 0;
  CXTPStatusBarPane* pane = pBar->AddIndicator(kPaneId, nIndex);
  if (!pane) return FALSE;
  m_nTradeWidth = TextWidth(kToggleRoom);
  m_nReportWidth = TextWidth(kToggleRoom);
  if (a + b > 1) {
    m_pChooser = MakeButton(kChooserId, TRUE);
    if (!m_pChooser) return FALSE;
  }
  // A trade pane whose content is not made here (the trading model gives no trade bar) would
  // stand empty: its toggle is shown disabled.
  CXTPDockingPane* trade = pSite ? pSite->FindTradePane(-1) : nullptr;
  m_pTradeToggle = MakeButton(kTradeToggleId, a + b > 0 && trade && pSite->CanShowPane(trade));
  if (!m_pTradeToggle) return FALSE;
  m_pReportToggle = MakeButton(kReportToggleId, r > 0);
  if (!m_pReportToggle) return FALSE;
  pane->SetText("");
  pane->SetWidth(CalcWidth(FALSE));
  pane->SetStyle(SBPS_NOBORDERS);
  pane->SetControl(this);
  SetLabel(TRUE, kTrade);
  SetLabel(TRUE, kReport);
  return TRUE;
}

void CDockToggleBar::Destroy() {
  for (std::unique_ptr<CXTButton>* button : {&m_pReportToggle, &m_pTradeToggle, &m_pChooser}) {
    if (*button && (*button)->GetSafeHwnd()) (*button)->DestroyWindow();
    button->reset();
  }
  m_pSite = nullptr;
}

int CDockToggleBar::CalcWidth(BOOL bAll) const {
  if (bAll) return m_nTradeWidth + m_nReportWidth + TextWidth(kChooserRoom);
  auto enabled = [](const std::unique_ptr<CXTButton>& b) {
    return b && b->GetSafeHwnd() && b->IsWindowEnabled();
  };
  int width = 0;
  if (enabled(m_pReportToggle)) width += m_nReportWidth;
  if (enabled(m_pTradeToggle)) width += m_nTradeWidth;
  if (enabled(m_pChooser)) width += TextWidth(kChooserRoom);
  return width;
}

CXTPDockingPane* CDockToggleBar::PaneOf(int nWhich) const {
  if (!m_pSite) return nullptr;
  if (nWhich == kTrade) return m_pSite->FindTradePane(-1);
  CXTPDockingPaneManager* manager = m_pSite->GetManager();
  return manager ? manager->FindPane(IDockToggleSite::kReportPaneId) : nullptr;
}

void CDockToggleBar::Toggle(int nFlags, int nWhich, BOOL* pHidden) {
  CXTPDockingPaneManager* manager = m_pSite ? m_pSite->GetManager() : nullptr;
  if (!manager) return;
  CXTPDockingPane* pane = PaneOf(nWhich);
  if (!pane) return;
  const int side = nWhich == kTrade ? m_pSite->GetTradePaneSide() : m_pSite->GetReportPaneSide();
  DockTogglePaneState state;
  state.floating = pane->IsFloating();
  state.dockedBefore = pane->WasDocked();
  if (manager->IsPaneClosed(pane)) {
    state.hidden = true;
  } else if (CXTPDockingPaneBase* container = pane->GetContainer();
             container && container->GetType() == kAutoHideContainer) {
    auto* panel = dynamic_cast<CXTPDockingPaneAutoHidePanel*>(container);
    state.hidden = !panel || panel->GetSlidOutPane() != pane;
  }
  if (state.floating) state.hidden = !m_pSite->IsDockingPaneShown(pane);
  if (pHidden) *pHidden = state.hidden ? TRUE : FALSE;
  const DockToggleAction action = DecideDockToggle(nFlags, state);
  switch (action) {
    case DockToggleAction::None:
      return;
    case DockToggleAction::HideFrame:
      m_pSite->ShowFloatingTradePane(pane, TRUE, FALSE);
      break;
    case DockToggleAction::ShowFrame:
      m_pSite->ShowFloatingTradePane(pane, FALSE, TRUE);
      break;
    case DockToggleAction::ToggleFrame:
      m_pSite->ShowFloatingTradePane(pane, FALSE, FALSE);
      break;
    case DockToggleAction::Hide:
      manager->ClosePane(pane);
      break;
    case DockToggleAction::Show:
    case DockToggleAction::Dock: {
      if (action == DockToggleAction::Show)
        manager->ShowPane(pane, TRUE);
      else
        m_pSite->DockTradePane(pane, side);
      // The report pane queries again whenever a pane comes up.
      CXTPDockingPane* report = PaneOf(kReport);
      CWnd* window = report ? report->GetChild() : nullptr;
      if (window && window->GetSafeHwnd()) window->PostMessage(QOT_REQUERY, 0, 0);
      break;
    }
  }
  RefreshToggleLabels();
}

void CDockToggleBar::SetButtonText(CXTButton* pButton, const std::string& text) {
  if (!pButton || !pButton->GetSafeHwnd()) return;
  std::string current;
  pButton->GetWindowText(current);
  if (current != text) pButton->SetWindowText(text.c_str());
}

void CDockToggleBar::SetLabel(BOOL bHidden, int nWhich) {
  const std::string title = win::LoadStringText(nWhich == kTrade ? kTradeTitleId : kReportTitleId);
  SetButtonText(nWhich == kTrade ? m_pTradeToggle.get() : m_pReportToggle.get(),
                FormatToggleLabel(LabelFormat(bHidden), title));
  CXTPDockingPane* trade = PaneOf(kTrade);
  if (m_pChooser && trade && m_pSite->IsTradePane(trade))
    SetButtonText(m_pChooser.get(), " " + m_pSite->GetTradePaneServiceName(trade) + " ▼ ");
}

void CDockToggleBar::RefreshToggleLabels() {
  if (!m_pSite) return;
  for (int which : {kTrade, kReport})
    if (CXTPDockingPane* pane = PaneOf(which)) SetLabel(!m_pSite->IsDockingPaneShown(pane), which);
}

void CDockToggleBar::ChooseService() {
  if (!m_pSite || !m_pSite->GetManager() || !m_pChooser) return;
  CRect rc;
  m_pChooser->GetWindowRect(&rc);
  const int id =
      m_pSite->ChooseTradePane(rc.right, rc.bottom, win::LoadStringText(kChooserStatusId));
  if (id <= 0) return;
  if (id != m_pSite->GetCurrentTradePaneId()) {
    Toggle(kHide, kTrade);
    m_pSite->SwitchTradePane(id);
  }
  SetLabel(TRUE, kTrade);
  Toggle(kShow, kTrade);
}

void CDockToggleBar::SetPaneWidth(int nWidth) {
  if (!m_pBar) return;
  if (CXTPStatusBarPane* pane = m_pBar->FindPane(kPaneId)) pane->SetWidth(std::max(nWidth, 0));
}

void CDockToggleBar::ShowToggles(BOOL bShow, int nKind, BOOL bRemember) {
  if (!m_pBar) return;
  auto show = [bShow](CXTButton* b) {
    if (!b || !b->GetSafeHwnd()) return;
    b->EnableWindow(bShow);
    b->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  };
  if (nKind == kReportToggle || nKind == kTradeToggles) {
    if (nKind == kReportToggle) {
      show(m_pReportToggle.get());
    } else {
      show(m_pTradeToggle.get());
      show(m_pChooser.get());
    }
    SetPaneWidth(bShow ? CalcWidth(FALSE) : CalcWidth(FALSE) - 5);
  } else if (nKind == kWholePane) {
    m_pBar->GetToggleSaved().visible = bShow;
    EnableWindow(bShow);
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    SetPaneWidth(bShow ? CalcWidth(FALSE) : 0);
  }
  if (!m_pSite) return;
  DockToggleSaved& saved = m_pBar->GetToggleSaved();
  if (bShow) {
    if (bRemember) {
      CXTPDockingPane* report = PaneOf(kReport);
      m_pSite->SetReportPaneRemembered(report && m_pSite->IsDockingPaneShown(report));
    }
    m_pSite->SetReportPaneSide(saved.reportSide);
    m_pSite->RelayoutReportPane();
    m_pSite->SetTradePaneSide(saved.tradeSide);
    Toggle(saved.reportHidden ? kHide : kShow, kReport);
    Toggle(saved.tradeHidden ? kHide : kShow, kTrade);
  } else {
    saved.reportSide = m_pSite->GetReportPaneSide();
    saved.tradeSide = m_pSite->GetTradePaneSide();
    m_pSite->SetReportPaneSide(xtpPaneDockBottom);
    Toggle(kHide, kReport, &saved.reportHidden);
    Toggle(kHide, kTrade, &saved.tradeHidden);
    if (bRemember && m_pSite->GetReportPaneRemembered()) Toggle(kShow, kReport);
  }
}

void CDockToggleBar::UpdateToggleCommand(CCmdUI* pCmdUI) {
  if (!pCmdUI) return;
  CXTPDockingPaneManager* manager = m_pSite ? m_pSite->GetManager() : nullptr;
  const int id = pCmdUI->m_nID == kTradeToggleId ? kFirstTradePaneId : IDockToggleSite::kReportPaneId;
  CXTPDockingPane* pane = manager ? manager->FindPane(id) : nullptr;
  // A pane that cannot show its content is offered disabled, as its toggle is.
  const BOOL enabled = pane && m_pSite->CanShowPane(pane);
  pCmdUI->Enable(enabled);
  if (enabled) pCmdUI->SetCheck(m_pSite->IsDockingPaneShown(pane) ? 1 : 0);
}

BOOL CDockToggleBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CXTPStatusBarPaneWnd::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kTradeToggleId:
      ToggleTradePane();
      return TRUE;
    case kReportToggleId:
      ToggleReportPane();
      return TRUE;
    case kChooserId:
      ChooseService();
      return TRUE;
    default:
      return CXTPStatusBarPaneWnd::OnCommand(wParam, lParam);
  }
}

void CDockToggleBar::OnSize(UINT nType, int cx, int cy) {
  CXTPStatusBarPaneWnd::OnSize(nType, cx, cy);
  auto enabled = [](const std::unique_ptr<CXTButton>& b) {
    return b && b->GetSafeHwnd() && b->IsWindowEnabled();
  };
  DockToggleRects rects;
  if (!LayoutDockToggles(cx, cy, m_pChooser != nullptr, enabled(m_pTradeToggle),
                         enabled(m_pReportToggle), m_nTradeWidth, m_nReportWidth, &rects))
    return;
  auto place = [](const std::unique_ptr<CXTButton>& b, bool move, const CRect& rc) {
    if (move && b && b->GetSafeHwnd()) b->MoveWindow(&rc);
  };
  place(m_pChooser, rects.moveChooser, rects.chooser);
  place(m_pTradeToggle, rects.moveTrade, rects.trade);
  place(m_pReportToggle, rects.moveReport, rects.report);
}
