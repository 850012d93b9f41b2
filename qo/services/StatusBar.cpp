#include "qo/services/StatusBar.h"

#include <cstdio>
#include <ctime>

#include "qo/base/AppHost.h"
#include "qo/services/StatusBarTabCtrl.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CStatusBar, CXTPStatusBar)

namespace {
constexpr UINT kPageCaptionId = 37373;
constexpr UINT kSinglePageCaptionId = 38230;
constexpr int kSinglePageTabId = 4;
constexpr int kHomePageTabId = 3;
constexpr int kHomePageTabType = 2;
constexpr int kHomePageTabIndex = 3;
constexpr UINT kHomePageCaptionId = 47451;
constexpr int kFirstModuleTabId = 5;
constexpr int kLastModuleTabId = 7;
constexpr UINT kModuleCaptionBase = 47596;
constexpr int kMinHeight = 22;
}  // namespace

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::CreateStatusBar(CFrameWnd* pFrame, DWORD dwStyle, UINT nID, int nPageCount) {
  if (!Create(pFrame, dwStyle, nID)) return FALSE;
  SetMinHeight(kMinHeight);
  const UINT indicators[] = {kPageTabPane, ID_SEPARATOR, kLoginPane, kConnectPane, kClockPane};
  if (!SetIndicators(indicators, 5)) return FALSE;
  if (!CreatePageTabs(nPageCount)) return FALSE;
  SetPaneStyle(CommandToIndex(ID_SEPARATOR), SBPS_STRETCH | SBPS_NOBORDERS);
  if (!SetupStatePanes()) return FALSE;
  // The edition that logs in through the trade service shows its message service's state.
  return IsTradeLoginEdition() ? AddMessageServicePane() : TRUE;
}

BOOL CStatusBar::CreatePageTabs(int nPageCount) {
  m_pTabCtrl = std::make_unique<CStatusBarTabCtrl>();
  if (!m_pTabCtrl->Create(0x50000001, CRect(0, 0, 0, 0), this, kPageTabPane)) {
    m_pTabCtrl.reset();
    return FALSE;
  }
  const std::string caption = win::LoadStringText(kPageCaptionId);
  if (nPageCount < 2) {
    m_pTabCtrl->AddTab(0, caption, 0, CStatusBarTabCtrl::kTypeNumbered);
  } else {
    for (int i = 0; i < nPageCount; ++i) {
      char text[128];
      std::snprintf(text, sizeof(text), " %s %d ", caption.c_str(), i + 1);
      m_pTabCtrl->AddTab(i, text, i, CStatusBarTabCtrl::kTypeNumbered);
    }
  }
  m_pTabCtrl->AddTab(-1, win::LoadStringText(kSinglePageCaptionId), kSinglePageTabId,
                     CStatusBarTabCtrl::kTypeSingle);
  m_pTabCtrl->SetCurSel(0);
  const int index = CommandToIndex(kPageTabPane);
  SetPaneStyle(index, SBPS_NOBORDERS);
  SetPaneText(index, "");
  if (CXTPStatusBarPane* pane = FindPane(kPageTabPane)) pane->SetControl(m_pTabCtrl.get());
  ResizeTabPane();
  return TRUE;
}

void CStatusBar::ResizeTabPane() {
  if (!m_pTabCtrl) return;
  // The strip lays its items out in its own window; give it room first, then fit the pane.
  CRect rc;
  GetClientRect(&rc);
  m_pTabCtrl->MoveWindow(0, 0, std::max(rc.Width(), 1000), std::max(rc.Height(), kMinHeight));
  SetPaneWidth(CommandToIndex(kPageTabPane), m_pTabCtrl->CalcWidth());
  PositionControls();
}

int CStatusBar::GetTabType(int nTabId) const {
  return m_pTabCtrl ? m_pTabCtrl->GetTypeOfId(nTabId) : 0;
}

int CStatusBar::GetCurTabId() const { return m_pTabCtrl ? m_pTabCtrl->GetIdAt(-1) : -1; }

int CStatusBar::GetCurTabIndex() const { return m_pTabCtrl ? m_pTabCtrl->GetCurSel() : -1; }

int CStatusBar::FindFirstTabOfType3() const {
  return m_pTabCtrl ? m_pTabCtrl->FindFirstTabOfType3() : -1;
}

void CStatusBar::SelectTabById(int nTabId) {
  if (!m_pTabCtrl || GetCurTabId() == nTabId) return;
  for (int i = 0; i < m_pTabCtrl->GetItemCount(); ++i) {
    if (m_pTabCtrl->GetIdAt(i) == nTabId) {
      m_pTabCtrl->SetCurSel(i);
      return;
    }
  }
}

BOOL CStatusBar::SetTabCaption(int nIndex, const std::string& text) {
  if (!m_pTabCtrl || !m_pTabCtrl->SetTabCaption(nIndex, text)) return FALSE;
  ResizeTabPane();
  return TRUE;
}

void CStatusBar::OnTabsChanged() {
  if (m_pTabCtrl->GetTypeAt(-1) != CStatusBarTabCtrl::kTypeNumbered) m_pTabCtrl->SetCurSel(0);
  ResizeTabPane();
}

BOOL CStatusBar::AddSpecialPageTab() {
  CAppHost* app = GetAppHost();
  if (!app || !m_pTabCtrl) return FALSE;
  if (app->GetProductMode() == 0) {
    if (GetTabType(kHomePageTabId) == kHomePageTabType &&
        m_pTabCtrl->RemoveTabsWithId(kHomePageTabId))
      OnTabsChanged();
    return FALSE;
  }
  if (GetTabType(kHomePageTabId) == kHomePageTabType) return FALSE;
  m_pTabCtrl->RemoveTabsWithId(kHomePageTabId);
  m_pTabCtrl->AddTab(kHomePageTabIndex, win::LoadStringText(kHomePageCaptionId), kHomePageTabId,
                     kHomePageTabType);
  OnTabsChanged();
  return TRUE;
}

BOOL CStatusBar::RemoveSpecialPageTab() {
  CAppHost* app = GetAppHost();
  if (!app || !m_pTabCtrl || app->GetProductMode() == 0) return FALSE;
  if (!m_pTabCtrl->RemoveTabsWithId(kHomePageTabId)) return FALSE;
  OnTabsChanged();
  return TRUE;
}

BOOL CStatusBar::AddTab(int nTabId) {
  if (nTabId < kFirstModuleTabId || nTabId > kLastModuleTabId) return FALSE;
  if (!GetAppHost() || !m_pTabCtrl) return FALSE;
  const int type = GetTabType(nTabId);
  if (type >= kFirstModuleTabId - 1 && type <= kLastModuleTabId - 1) return FALSE;
  m_pTabCtrl->RemoveTabsWithId(nTabId);
  m_pTabCtrl->AddTab(-1, win::LoadStringText(kModuleCaptionBase + static_cast<UINT>(nTabId)),
                     nTabId, nTabId - 1);
  OnTabsChanged();
  return TRUE;
}

BOOL CStatusBar::RemoveTab(int nTabId) {
  if (!GetAppHost() || !m_pTabCtrl) return FALSE;
  if (!m_pTabCtrl->RemoveTabsWithId(nTabId)) return FALSE;
  OnTabsChanged();
  return TRUE;
}

BOOL CStatusBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (m_pTabCtrl && hdr && hdr->idFrom == kPageTabPane && hdr->code == TCN_SELCHANGE) {
    const int id = GetCurTabId();
    CWnd* target = GetOwner() ? GetOwner() : GetParent();
    if (target && id >= 0)
      target->SendMessage(WM_COMMAND, static_cast<WORD>(kFirstPageCommand + id), 0);
    *pResult = 1;
    return TRUE;
  }
  return CXTPStatusBar::OnNotify(wParam, lParam, pResult);
}

void CStatusBar::SetClock(std::time_t t) {
  const int index = CommandToIndex(kClockPane);
  if (index < 0) return;
  if (t == 0) t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, " %H:%M:%S ", &tm);
  SetPaneText(index, text);
}

// ---- The docking toggles ----

BOOL CStatusBar::CreateCommandPanes(IDockToggleSite* pSite) {
  DestroyCommandPanes();
  if (!CreateCommandButtons()) return FALSE;
  const int before = CommandToIndex(CDockToggleBar::kBeforePaneId);
  auto toggles = std::make_unique<CDockToggleBar>();
  BOOL made = toggles->Create(this, before >= 0 ? before : -1, pSite);
  if (!made) {
    toggles->Destroy();
    if (toggles->GetSafeHwnd()) toggles->DestroyWindow();
    RemoveIndicator(CDockToggleBar::kPaneId);
  } else {
    m_pDockToggles = std::move(toggles);
  }
  AddButtonPane(kActReportButton, "國國國國 ", WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  UpdateButtonStates();
  PositionControls();
  return made;
}

void CStatusBar::DestroyCommandPanes() {
  if (!m_pDockToggles) return;
  m_pDockToggles->Destroy();
  RemoveIndicator(CDockToggleBar::kPaneId);
  if (m_pDockToggles->GetSafeHwnd()) m_pDockToggles->DestroyWindow();
  m_pDockToggles.reset();
}

void CStatusBar::ToggleTradePane() {
  if (m_pDockToggles) m_pDockToggles->ToggleTradePane();
}

void CStatusBar::ToggleReportPane() {
  if (m_pDockToggles) m_pDockToggles->ToggleReportPane();
}

void CStatusBar::RefreshToggleLabels() {
  if (m_pDockToggles) m_pDockToggles->RefreshToggleLabels();
}

void CStatusBar::ShowToggles(BOOL bShow, int nKind, BOOL bRemember) {
  if (m_pDockToggles) m_pDockToggles->ShowToggles(bShow, nKind, bRemember);
}

void CStatusBar::UpdateToggleCommand(CCmdUI* pCmdUI) {
  if (m_pDockToggles) {
    m_pDockToggles->UpdateToggleCommand(pCmdUI);
  } else if (pCmdUI) {
    pCmdUI->Enable(FALSE);
  }
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CXTPStatusBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  // The quote connection pane (its icon and tooltip tell the connection) and the clock are
  // always enabled, whatever the frame answers for their ids.
  for (UINT id : {kConnectPane, kClockPane})
    if (CXTPStatusBarPane* pane = FindPane(id); pane && !pane->IsEnabled()) pane->SetEnabled(TRUE);
  RefreshToggleLabels();
  UpdateButtonStates();
}
