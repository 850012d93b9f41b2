#include "qo/pane/PageViewWnd.h"

#include <algorithm>

#include "qo/pane/PaneLinkDlg.h"
#include "qo/pane/PasteOptionsDlg.h"
#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/AppWnd.h"
#include "qo/session/Entitlements.h"
#include "qo/base/AppHost.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/base/MainFrameHost.h"
#include "qo/pane/PageArea.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneShared.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PaneRecord.h"
#include "qo/services/SysParam.h"
#include "qoCommon/QoCommon.h"
#include "qoRcFile/QoRcFile.h"
#include "qoSymbol/ListID.h"
#include "win/Dc.h"
#include "win/Dialog.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CPageViewWnd, CChildViewWnd)

namespace {

using pane::shared::ColorsOf;
using pane::shared::kNameTakenText;
using pane::shared::MainFrameOf;

constexpr int kSlotGap = 12;
constexpr int kFieldCodeTable = 1;
constexpr int kWebPaneMode = 13;
constexpr int kExtendedOnlyMode = 14;
constexpr UINT kContextMenuKey = 0xBF;
constexpr UINT kSystemPageOnlyItem = 6121;

// Messages of the page view.
constexpr UINT kTooManyWindowsText = 35092;
constexpr UINT kTooManyModesAskText = 35085;
constexpr UINT kTooManyModesText = 35086;
constexpr UINT kMergeAskText = 47080;
constexpr UINT kEmptyNameText = 59326;

int KeyboardMode() {
  CSysParam* param = GetSysParam();
  return param ? param->GetKeyBoardType() : 0;
}

}  // namespace

CPageViewWnd::CPageViewWnd() {
  InstallCommands();
  InstallPageCommands();
}

CPageViewWnd::~CPageViewWnd() = default;

// ---- Pages and panes ----

CPageSet* CPageViewWnd::GetPageSet() const {
  CqoDoc* doc = GetDocument();
  return doc ? doc->GetPageSet() : nullptr;
}

CPageItem* CPageViewWnd::GetActivePage() const {
  CqoDoc* doc = GetDocument();
  return doc ? doc->GetActivePage() : nullptr;
}

BOOL CPageViewWnd::IsSystemPage() const {
  CqoDoc* doc = GetDocument();
  return doc && doc->IsSystemPage();
}

CPageSplitWnd* CPageViewWnd::GetSplitWnd(int nPage) const {
  if (nPage < 0 || nPage >= GetSplitWndCount()) return nullptr;
  return m_arrSplitWnds[static_cast<size_t>(nPage)].get();
}

CPageSplitWnd* CPageViewWnd::GetPageSplitWnd() const { return GetSplitWnd(m_nActivePage); }

CRect CPageViewWnd::GetSplitRect() const {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  if (!m_rcTabStrip.IsRectEmpty()) rc.left = m_rcTabStrip.Width() + kSplitGap;
  return rc;
}

int CPageViewWnd::GetPaneCount() const {
  CPageSplitWnd* split = GetPageSplitWnd();
  return split ? split->GetPaneCount() : 0;
}

CPaneFrame* CPageViewWnd::GetPaneFrame(int nIndex) const {
  CPageSplitWnd* split = GetPageSplitWnd();
  return split ? DYNAMIC_DOWNCAST(CPaneFrame, split->GetPaneWnd(nIndex)) : nullptr;
}

int CPageViewWnd::FindPaneFrame(const CPaneFrame* pFrame) const {
  CPageSplitWnd* split = GetPageSplitWnd();
  if (!split) return 0;
  return split->FindPane(pFrame);
}

CPaneWnd* CPageViewWnd::GetActivePaneWnd() const {
  return m_pActiveFrame ? m_pActiveFrame->GetPane() : nullptr;
}

CAreaEntry* CPageViewWnd::GetActiveArea() const {
  CPageItem* page = GetActivePage();
  return page ? page->GetAreaEntry(page->GetActive()) : nullptr;
}

// ---- Creation ----

BOOL CPageViewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CChildViewWnd::PreCreateWindow(cs);
}

int CPageViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pTabBar = std::make_shared<CPageTabBar>(FALSE);
  if (!m_pTabBar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this,
                         kTabBarId)) {
    QoLog().Write(QOLOG_ERROR, "CPageViewWnd::OnCreate() the page tab bar failed");
    return -1;
  }
  m_fontSetting.SetSize(kTabFontSize);
  if (CFontRef* font = m_fontSetting.GetFont(FONT_KIND_TEXT))
    m_pTabBar->SetBarFont(font->GetFont(), FALSE);

  CqoDoc* doc = GetDocument();
  CPageSet* set = GetPageSet();
  if (!set) return -1;
  m_nActivePage = set->m_nActive;
  for (int i = 0; i < set->GetPageCount(); ++i) {
    CPageItem* page = set->GetPage(i);
    if (!page) return -1;
    std::unique_ptr<CPageSplitWnd> split(
        static_cast<CPageSplitWnd*>(RUNTIME_CLASS(CPageSplitWnd)->CreateObject()));
    if (!split) return -1;
    if (!split->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kSplitWndId)) {
      QoLog().Write(QOLOG_ERROR, "CPageViewWnd::OnCreate() split window %d failed", i);
      return -1;
    }
    m_arrSplitWnds.push_back(std::move(split));
    if (i != m_nActivePage) m_arrSplitWnds.back()->ShowWindow(SW_HIDE);
    std::string name = page->GetName();
    if (name.empty() && doc) name = doc->GetTitle();
    page->SetName(name);
    m_pTabBar->InsertTab(i, name);
    m_pTabBar->RecalcLayout();
    m_pTabBar->SetActiveTab(set->m_nActive, FALSE);
    AddPageRules(page);
  }
  m_pTabBar->ApplyColours(ColorsOf(this));
  m_pFieldCodeMap = std::make_unique<CFieldCodeMap>();
  m_pFieldCodeMap->Fill(kFieldCodeTable, KeyboardMode());
  return 0;
}

void CPageViewWnd::InitView() {
  CChildViewWnd::InitView();
  CMainFrameHost* frame = MainFrameOf(this);
  IPaneToolMgr* tools = frame ? frame->GetPaneToolMgr() : nullptr;
  if (!tools) return;
  frame->ClosePaneBar(0);
  tools->SelectTool(0);
  tools->ActivateOnPane(tools->GetActivePane(), FALSE);
  if (CqoDoc* doc = GetDocument()) {
    const std::string parameter = doc->GetUrl().GetQuery();
    if (!parameter.empty()) ApplyStartParameter(parameter);
  }
  ApplyPageRotation();
  if (CreatePanes()) {
    if (CqoDoc* doc = GetDocument()) doc->SetPageModified(0);
  }
}

BOOL CPageViewWnd::CreatePanes() {
  CPageSet* set = GetPageSet();
  if (!set || set->GetPageCount() != GetSplitWndCount() || set->m_nActive != m_nActivePage)
    return FALSE;
  for (int i = 0; i < set->GetPageCount(); ++i)
    if (i == m_nActivePage && !BuildPagePanes(i)) return FALSE;
  return TRUE;
}

int CPageViewWnd::CreatePagePanes(int nPage) {
  CPageSet* set = GetPageSet();
  if (!set || set->GetPageCount() != GetSplitWndCount()) return 0;
  if (!BuildPagePanes(nPage)) return 0;
  if (m_pActiveFrame && m_pActiveFrame->GetSafeHwnd()) m_pActiveFrame->SetFocus();
  return 1;
}

BOOL CPageViewWnd::BuildPagePanes(int nPage, BOOL bLive) {
  CPageSet* set = GetPageSet();
  CPageItem* page = set ? set->GetPage(nPage) : nullptr;
  CPageSplitWnd* split = GetSplitWnd(nPage);
  if (!page || !split) return FALSE;

  CPageArea area;
  area.LoadFromPage(*page);
  for (int i = 0; i < GetSplitWndCount(); ++i)
    m_arrSplitWnds[static_cast<size_t>(i)]->ShowWindow(i == nPage ? SW_SHOW : SW_HIDE);

  LPVOID params[QO_AREA_MAX_PANES] = {};
  for (int i = 0; i < page->GetPaneNo() && i < QO_AREA_MAX_PANES; ++i) {
    CAreaEntry* entry = page->GetAreaEntry(i);
    params[i] = entry ? &entry->m_records : nullptr;
  }
  if (!split->CreatePanes(area, params, RUNTIME_CLASS(CPaneFrame))) {
    QoLog().Write(QOLOG_ERROR, "CPageViewWnd::CreatePanes() page %d has no valid layout", nPage);
    return FALSE;
  }
  for (int i = 0; i < split->GetPaneCount(); ++i) {
    auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, split->GetPaneWnd(i));
    CAreaEntry* entry = page->GetAreaEntry(i);
    if (!frame || !entry) continue;
    entry->m_pPaneFrame = frame;
    frame->UpdateTabTitles();
    if (entry->m_nRotate) frame->SetRotateTimer(1);
  }
  const BOOL live = bLive && nPage == m_nActivePage;
  if (live) {
    m_pActiveFrame = DYNAMIC_DOWNCAST(CPaneFrame, split->GetPaneWnd(page->GetActive()));
    if (!m_pActiveFrame) m_pActiveFrame = DYNAMIC_DOWNCAST(CPaneFrame, split->GetPaneWnd(0));
    if (m_pActiveFrame) m_pActiveFrame->Activate(TRUE);
  }
  split->SetHoldsPanes(1);
  const CRect rc = GetSplitRect();
  split->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);
  if (!live) return TRUE;
  if (page->GetZoom() && CanZoom()) ZoomActivePane(TRUE);
  // The current panes come alive once the page has its size: they build their views and data
  // now, then hear that they are shown.
  std::vector<CPaneWnd*> waking;
  for (int i = 0; i < split->GetPaneCount(); ++i) {
    auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, split->GetPaneWnd(i));
    CPaneWnd* pane = frame ? frame->GetPane() : nullptr;
    if (pane && !pane->IsUpdatePending()) waking.push_back(pane);
  }
  for (CPaneWnd* pane : waking) pane->SetNeedUpdate();
  SetPanesShown(1);
  return TRUE;
}

void CPageViewWnd::SetPanesShown(int bShown) {
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneFrame* frame = GetPaneFrame(i);
    if (!frame) continue;
    if (bShown) frame->RestartRotation(1);
    CPaneWnd* pane = frame->GetPane();
    if (!pane || !pane->IsUpdatePending()) continue;
    pane->SetShown(bShown ? 1 : 0);
    pane->OnShowStateChanged(bShown ? 0 : 1);
  }
}

// ---- Window messages ----

void CPageViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  CPageSet* set = GetPageSet();
  CMainFrameHost* frame = MainFrameOf(this);
  if (!set || !set->m_nShowTab || (frame && frame->IsDisplayMode2()))
    m_rcTabStrip.SetRectEmpty();
  else
    m_rcTabStrip.SetRect(0, 0, kTabStripWidth, cy);
  if (m_pTabBar && m_pTabBar->GetSafeHwnd())
    m_pTabBar->SetWindowPos(nullptr, m_rcTabStrip.left, m_rcTabStrip.top, m_rcTabStrip.Width(),
                            m_rcTabStrip.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (CPageSplitWnd* split = GetPageSplitWnd()) {
    const CRect rc = GetSplitRect();
    split->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                        SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CPageViewWnd::PaintBackground(CDC* pDC) {
  if (!pDC || !GetPageSplitWnd() || m_rcTabStrip.IsRectEmpty()) return;
  CColorScheme* colors = ColorsOf(this);
  if (!colors) return;
  CRect gap(m_rcTabStrip.right, m_rcTabStrip.top, m_rcTabStrip.right + kSplitGap,
            m_rcTabStrip.bottom);
  pDC->FillSolidRect(&gap, colors->GetColor(kSlotGap));
}

void CPageViewWnd::OnPaint() {
  CPaintDC dc(this);
  PaintBackground(&dc);
}

BOOL CPageViewWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CPageViewWnd::OnSetFocus(CWnd* pOldWnd) {
  CChildViewWnd::OnSetFocus(pOldWnd);
  if (m_pActiveFrame && m_pActiveFrame->GetSafeHwnd()) m_pActiveFrame->SetFocus();
}

void CPageViewWnd::OnDestroy() {
  if (m_pTabBar && m_pTabBar->GetSafeHwnd()) m_pTabBar->DestroyWindow();
  std::vector<std::unique_ptr<CPageSplitWnd>> splits;
  splits.swap(m_arrSplitWnds);
  // The active page's frames go with their split window and report it while it is current.
  for (std::unique_ptr<CPageSplitWnd>& split : splits) {
    if (split->GetSafeHwnd()) split->DestroyWindow();
    split.reset();
  }
  m_pActiveFrame = nullptr;
  CChildViewWnd::OnDestroy();
}

void CPageViewWnd::OnPaneFrameDestroyed(CPaneFrame* pFrame) {
  if (!pFrame) return;
  if (CPageItem* page = GetActivePage())
    if (CAreaEntry* entry = page->FindAreaByFrame(pFrame)) entry->m_pPaneFrame = nullptr;
  if (pFrame == m_pActiveFrame) {
    if (pFrame->GetSafeHwnd() && m_hWnd) {
      pFrame->GetWindowRect(&m_rcSavedActive);
      ScreenToClient(&m_rcSavedActive);
    }
    m_pActiveFrame = nullptr;
  }
}

// ---- Activation ----

int CPageViewWnd::SetActivePane(int nIndex, BOOL bQuiet) {
  CPaneFrame* frame = GetPaneFrame(nIndex);
  if (!frame || frame == m_pActiveFrame) return 0;
  CPaneFrame* old = m_pActiveFrame;
  m_pActiveFrame = frame;
  if (!bQuiet) {
    CPaneRecord* record = frame->GetRecord();
    if (!record || record->GetMode() != kWebPaneMode) frame->SetFocus();
  }
  CPageItem* page = GetActivePage();
  if (page) page->SetActive(nIndex);
  if (bQuiet) return 1;
  if (CqoDoc* doc = GetDocument()) doc->SetPageModified(1);
  if (old && old->GetSafeHwnd()) old->Activate(FALSE);
  frame->Activate(TRUE);
  return 1;
}

int CPageViewWnd::ActivatePaneFrame(CPaneFrame* pFrame) {
  const int index = pFrame && GetPageSplitWnd() ? FindPaneFrame(pFrame) : -1;
  if (index < 0) return 0;
  SetActivePane(index, FALSE);
  return 1;
}

void CPageViewWnd::ActivateNextPane(BOOL bPrevious) {
  const int count = GetPaneCount();
  if (count <= 0) return;
  int index = m_pActiveFrame ? FindPaneFrame(m_pActiveFrame) : -1;
  if (index < 0) index = 0;
  index = bPrevious ? (index + count - 1) % count : (index + 1) % count;
  SetActivePane(index, FALSE);
}

int CPageViewWnd::ActivatePaneOfWindow(CWnd* pWnd) {
  if (!pWnd) return 0;
  CPaneFrame* frame = nullptr;
  for (CWnd* w = pWnd; w && !frame; w = w->GetParent()) frame = DYNAMIC_DOWNCAST(CPaneFrame, w);
  if (!frame || !GetActivePage() || !GetPageSplitWnd()) return 0;
  const int index = FindPaneFrame(frame);
  if (index < 0) return 0;
  if (frame != m_pActiveFrame) SetActivePane(index, FALSE);
  return 1;
}

void CPageViewWnd::ActivatePanes(BOOL bActivate) {
  if (m_pActiveFrame && m_pActiveFrame->GetSafeHwnd()) m_pActiveFrame->Activate(bActivate);
}

// ---- Forwarded operations ----

int CPageViewWnd::ActivateView(BOOL bActivate) {
  const int count = GetPaneCount();
  for (int i = 0; i < count; ++i) {
    CPaneFrame* frame = GetPaneFrame(i);
    if (CPaneWnd* pane = frame ? frame->GetPane() : nullptr) pane->OnShowStateChanged(!bActivate);
  }
  return count;
}

int CPageViewWnd::QueryActivePane(int nValue) {
  CPaneWnd* pane = GetActivePaneWnd();
  return pane ? pane->OnActivePageRequest(nValue) : 0;
}

void CPageViewWnd::NotifyPanes(int nValue) {
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneFrame* frame = GetPaneFrame(i);
    if (CPaneWnd* pane = frame ? frame->GetPane() : nullptr) pane->OnPageRequest(nValue);
  }
}

int CPageViewWnd::ForwardInt(int nValue) {
  CPaneWnd* pane = GetActivePaneWnd();
  return pane ? pane->OnActiveValue(nValue) : 0;
}

int CPageViewWnd::SuspendPanes() {
  for (int i = 0; i < GetPaneCount(); ++i)
    if (CPaneFrame* frame = GetPaneFrame(i)) frame->SuspendPanes();
  return 1;
}

int CPageViewWnd::GetActiveSymbol(std::string& text) {
  text.clear();
  CPaneWnd* pane = GetActivePaneWnd();
  if (!pane) return 0;
  pane->GetSymbolText(&text);
  return text.empty() ? 0 : 1;
}

int CPageViewWnd::GetListText(std::string& text) {
  text.clear();
  CPaneRecord* record = m_pActiveFrame ? m_pActiveFrame->GetRecord() : nullptr;
  CModeData* data = record ? record->GetCurrentModeData() : nullptr;
  const CListID* list = data ? data->GetListID(FALSE) : nullptr;
  if (list) text = list->GetText();
  return text.empty() ? 0 : 1;
}

int CPageViewWnd::AcceptsSymbol(const std::string& text, BOOL bFlag) {
  CPaneWnd* pane = GetActivePaneWnd();
  if (!pane) return 0;
  return bFlag ? pane->AcceptSymbol(text) : 1;
}

int CPageViewWnd::CheckSymbolText(const std::string&, int* pOut) {
  if (pOut) *pOut = 0;
  return 1;
}

void CPageViewWnd::NotifyFrameMode(int nMode, const CListID* pList) {
  m_nFrameMode = nMode;
  // A copy: the settings that own the list may go before the frame reads it.
  m_pFrameList = pList ? std::make_unique<CListID>(*pList) : nullptr;
  if (CMainFrameHost* frame = MainFrameOf(this))
    frame->NotifyModeToolStrips(nMode, m_pFrameList.get());
}

int CPageViewWnd::NotifyPanesInGroup(CPaneWnd* pSource, int nSyncID, CListID* pList) {
  if (nSyncID < 0) return 0;
  int told = 0;
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneWnd* pane = CPaneWnd::GetCurrentPaneOf(GetPaneFrame(i));
    if (!pane || pane == pSource) continue;
    CPaneRecord* record = pane->GetPaneRecord();
    if (!record || record->GetSyncID() != nSyncID) continue;
    pane->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(pList), 0);
    ++told;
  }
  return told;
}

int CPageViewWnd::PostFrameCommand(WPARAM wParam) {
  CMainFrameHost* frame = MainFrameOf(this);
  if (!frame) return 0;
  frame->PostMessage(WM_COMMAND, wParam, 0);
  return 1;
}

CToolMgr* CPageViewWnd::GetToolMgr() const {
  CMainFrameHost* frame = MainFrameOf(const_cast<CPageViewWnd*>(this));
  return frame ? frame->GetToolMgr() : nullptr;
}

void CPageViewWnd::CancelToolMode() {
  CPaneWnd* pane = GetActivePaneWnd();
  if (CWnd* host = pane ? pane->GetToolHost() : nullptr) host->SendMessage(WM_CANCELMODE);
}

BOOL CPageViewWnd::TakeEscape() {
  CPaneWnd* pane = GetActivePaneWnd();
  CWnd* host = pane && pane->GetSafeHwnd() ? pane->GetToolHost() : nullptr;
  IPaneToolMgr* tools = pane::shared::ToolsOf(this);
  if (!host || !tools || tools->GetCurrentToolId() == 0) return FALSE;
  host->SendMessage(WM_CANCELMODE);
  tools->CancelTool(host);
  if (CMainFrameHost* frame = MainFrameOf(this)) frame->ClosePaneBar(0);
  tools->SelectTool(0);
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  host->Invalidate();
  return TRUE;
}

void CPageViewWnd::ShowActivePaneMenu() {
  CPaneWnd* pane = GetActivePaneWnd();
  if (!pane || !pane->GetSafeHwnd()) return;
  CRect rc;
  pane->GetWindowRect(&rc);
  pane->PostMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd),
                    MAKELPARAM(static_cast<WORD>(rc.left), static_cast<WORD>(rc.top)));
}

// ---- Keys ----

BOOL CPageViewWnd::PreTranslateMessage(MSG* pMsg) {
  const UINT key = static_cast<UINT>(pMsg->wParam);
  if (pMsg->message == WM_SYSKEYDOWN && key == VK_F10) {
    if (OnKeyCommand(key)) return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN) {
    if (key != VK_F6)
      if (CMainFrameHost* frame = MainFrameOf(this)) frame->StopRotateTimer();
    if (key == kContextMenuKey) {
      ShowActivePaneMenu();
      return TRUE;
    }
    if (OnKeyCommand(key)) return TRUE;
  }
  CPaneWnd* activePane = GetActivePaneWnd();
  CWnd* toolHost = activePane ? activePane->GetToolHost() : nullptr;
  if (pMsg->message == WM_CHAR && activePane) {
    if (toolHost) {
      // The host hands the character to the drawing tool; one typed elsewhere in the pane is
      // offered to it first, then goes on to where it was typed.
      if (pMsg->hwnd != toolHost->GetSafeHwnd())
        toolHost->SendMessage(WM_CHAR, pMsg->wParam, pMsg->lParam);
      return FALSE;
    }
    if (activePane->WantsKeyMessage(pMsg)) return FALSE;
  }
  // A drawing tool that drags holds the mouse on its host: the keys are the base's then.
  const bool toolDragging =
      toolHost && toolHost->GetSafeHwnd() && ::GetCapture() == toolHost->GetSafeHwnd();
  // Tab and Shift+Tab only: Ctrl+Tab is the frame's key.
  if (pMsg->message == WM_KEYDOWN && !IsSplitLocked() && !toolDragging && key == VK_TAB &&
      !(::GetKeyState(VK_CONTROL) & 0x8000)) {
    ActivateNextPane((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return TRUE;
  }
  return CChildViewWnd::PreTranslateMessage(pMsg);
}

int CPageViewWnd::OnKeyCommand(UINT nVirtKey) {
  if (KeyboardMode() == 0) return 0;
  if (CPaneWnd* pane = GetActivePaneWnd()) {
    BOOL bDefault = TRUE;
    if (pane->OnTypedKey(nVirtKey, &bDefault)) return 1;
    if (!bDefault) return 0;
  }
  return KeyToCommand(nVirtKey);
}

int CPageViewWnd::TranslateCode(const std::string& code) {
  if (CPaneWnd* pane = GetActivePaneWnd())
    if (pane->OnPageCommand(code)) return 1;
  int index = -1;
  if (!m_pFieldCodeMap || !m_pFieldCodeMap->Lookup(code, &index)) return 0;
  const int mode = index + 1;
  // The extended modes are not offered in this build.
  if (mode == kExtendedOnlyMode || IsSystemPage() || !m_pActiveFrame) return 0;
  return m_pActiveFrame->SetActiveMode(mode, 0) ? 1 : 0;
}

// ---- Zoom ----

BOOL CPageViewWnd::IsSplitLocked() const {
  CPageSplitWnd* split = GetPageSplitWnd();
  return split && split->IsZoomed();
}

BOOL CPageViewWnd::CanZoom() const {
  CPageItem* page = GetActivePage();
  return page && !page->IsWarrantPage() && !IsSplitLocked() && page->GetPaneNo() > 1;
}

int CPageViewWnd::ZoomActivePane(BOOL bZoom) {
  CPageItem* page = GetActivePage();
  CPageSplitWnd* split = GetPageSplitWnd();
  CqoDoc* doc = GetDocument();
  if (!page || !split) return 0;
  if (bZoom) {
    if (!CanZoom() || !m_pActiveFrame) return 0;
    page->SetZoom(1);
    split->ZoomPane(m_pActiveFrame, TRUE);
    m_pActiveFrame->SetZoomButton(1);
    if (doc) doc->SetPageModified(1);
    return 1;
  }
  if (!split->IsZoomed()) return 0;
  page->SetZoom(0);
  split->ZoomPane(nullptr, FALSE);
  if (m_pActiveFrame) m_pActiveFrame->SetZoomButton(0);
  if (doc) doc->SetPageModified(1);
  const CRect rc = GetSplitRect();
  split->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);
  return 1;
}

void CPageViewWnd::ToggleZoom() {
  CMainFrameHost* frame = MainFrameOf(this);
  if (frame) {
    auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd());
    if (view && view->GetPrintFlag()) return;
  }
  if (IsSplitLocked())
    ZoomActivePane(FALSE);
  else if (CanZoom())
    ZoomActivePane(TRUE);
  const BOOL zoomed = IsSplitLocked();
  if (m_pActiveFrame) m_pActiveFrame->SetZoomButton(zoomed ? 1 : 0);
  CqoDoc* doc = GetDocument();
  if (CChildFrame* child = doc ? doc->GetChildFrame() : nullptr) child->UpdateCaption(zoomed);
}

int CPageViewWnd::GetSplitInfo() const {
  CPageSplitWnd* split = GetPageSplitWnd();
  return split ? split->GetBarDragValue() : 0;
}

void CPageViewWnd::ClearSplitHistory() {
  if (CPageSplitWnd* split = GetPageSplitWnd()) split->ClearUndoHistory();
}

// ---- Splitting and merging ----

BOOL CPageViewWnd::SplitActivePane(int nType) {
  CPageSet* set = GetPageSet();
  CPageItem* page = GetActivePage();
  CPageSplitWnd* split = GetPageSplitWnd();
  if (!set || !page || !split || !m_pActiveFrame || IsSplitLocked() || set->m_nLock) return FALSE;
  if (nType < QO_SPLIT_HORZ || nType > QO_SPLIT_VERT3 || !split->CanSplit(m_pActiveFrame, nType))
    return FALSE;
  const bool two = nType == QO_SPLIT_HORZ || nType == QO_SPLIT_VERT;
  // Every new pane window counts against the page set's limit, the cut one too.
  if (set->CheckWindowLimit(two ? 2 : 3)) return FALSE;

  m_pActiveFrame->GetWindowRect(&m_rcSavedActive);
  const int before = page->GetPaneNo();
  split->ClearUndoHistory();
  BOOL ok = page->InsertArea(-1, std::make_unique<CPaneRecord>());
  if (ok && !two) ok = page->InsertArea(-1, std::make_unique<CPaneRecord>());
  if (ok) {
    CAreaEntry* first = page->GetAreaEntry(before);
    CAreaEntry* second = two ? nullptr : page->GetAreaEntry(before + 1);
    ok = two ? split->Split(m_pActiveFrame, nType, &first->m_records)
             : split->Split3(m_pActiveFrame, nType, &first->m_records, &second->m_records);
  }
  if (!ok)
    while (page->GetPaneNo() > before) page->RemoveArea(page->GetPaneNo() - 1);
  return ok;
}

BOOL CPageViewWnd::MergeActivePane() {
  CPageSet* set = GetPageSet();
  CPageItem* page = GetActivePage();
  CPageSplitWnd* split = GetPageSplitWnd();
  if (!set || !page || !split || !m_pActiveFrame || IsSplitLocked() || set->m_nLock) return FALSE;
  CPaneRecord* record = m_pActiveFrame->GetRecord();
  if (record && record->GetMode() != 0 &&
      ShowMessageBoxId(GetMainFrameWnd(), kMergeAskText, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return FALSE;
  int dir = -1;
  for (int d = QO_MERGE_LEFT; d <= QO_MERGE_BOTTOM && dir < 0; ++d)
    if (split->CanMergedBy(m_pActiveFrame, d)) dir = d;
  if (dir < 0) return FALSE;
  // The frame goes with its window; the split window then reports the merge.
  if (!split->MergedBy(m_pActiveFrame, dir)) return FALSE;
  if (GetPaneCount() == 1)
    if (CPaneWnd* pane = GetActivePaneWnd()) pane->SendMessage(QOM_RELAYOUT, 0, 0);
  return TRUE;
}

void CPageViewWnd::OnSplitAction(int nAction) {
  if (IsSplitLocked()) return;
  CPageItem* page = GetActivePage();
  if (!page) return;
  if (nAction == QO_SPLIT_ACTION_BARS || nAction == QO_SPLIT_ACTION_MERGE) {
    PurgeClosedAreas();
    if (!m_pActiveFrame) {
      for (int i = 0; i < GetPaneCount(); ++i) {
        CPaneFrame* frame = GetPaneFrame(i);
        if (!frame) continue;
        CRect rc, meet;
        frame->GetWindowRect(&rc);
        ScreenToClient(&rc);
        if (meet.IntersectRect(&rc, &m_rcSavedActive)) {
          m_rcSavedActive.SetRectEmpty();
          m_pActiveFrame = frame;
          frame->Activate(TRUE);
          frame->Layout();
          break;
        }
      }
    }
    ClearLoneGroups();
  }
  SaveAreaGeometry();
  if (nAction == QO_SPLIT_ACTION_SPLIT) {
    for (int i = 0; i < GetPaneCount(); ++i) {
      CPaneFrame* frame = GetPaneFrame(i);
      if (!frame || i == page->GetActive()) continue;
      CRect rc, both;
      frame->GetWindowRect(&rc);
      both.UnionRect(&rc, &m_rcSavedActive);
      if (both == m_rcSavedActive) {
        SetActivePane(i, FALSE);
        break;
      }
    }
  }
  if (nAction != QO_SPLIT_ACTION_SIZE)
    if (CqoDoc* doc = GetDocument()) doc->SetPageModified(2);
}

void CPageViewWnd::PurgeClosedAreas() {
  CPageItem* page = GetActivePage();
  const int count = GetPaneCount();
  if (!page || page->GetPaneNo() == count) return;
  bool removed = false;
  for (int a = page->GetPaneNo() - 1; a >= 0; --a) {
    const CPaneRecord* record = page->GetPaneModeData(a);
    bool held = false;
    for (int i = 0; i < count && !held; ++i) {
      CPaneFrame* frame = GetPaneFrame(i);
      held = frame && record && frame->GetRecord() == record;
    }
    if (!held) {
      page->RemoveArea(a);
      removed = true;
    }
  }
  if (removed) ClearSplitHistory();
}

void CPageViewWnd::ClearLoneGroups() {
  const int count = GetPaneCount();
  for (int i = 0; i < count; ++i) {
    CPaneFrame* frame = GetPaneFrame(i);
    CPaneRecord* record = frame ? frame->GetRecord() : nullptr;
    if (!record || record->GetSyncID() < 0) continue;
    bool shared = false;
    for (int j = 0; j < count && !shared; ++j) {
      CPaneFrame* other = j != i ? GetPaneFrame(j) : nullptr;
      CPaneRecord* otherRecord = other ? other->GetRecord() : nullptr;
      shared = otherRecord && otherRecord->GetSyncID() == record->GetSyncID();
    }
    if (!shared) {
      record->SetSyncID(-1);
      frame->Invalidate();
    }
  }
}

void CPageViewWnd::SaveAreaGeometry() {
  CPageItem* page = GetActivePage();
  CPageSplitWnd* split = GetPageSplitWnd();
  if (!page || !split || !split->GetSafeHwnd()) return;
  const int count = split->GetPaneCount();
  for (int i = 0; i < count; ++i) {
    CPaneFrame* frame = GetPaneFrame(i);
    CAreaEntry* entry = frame ? frame->GetAreaEntry() : nullptr;
    if (!entry) continue;
    CRect rc;
    frame->GetWindowRect(&rc);
    split->ScreenToClient(&rc);
    for (auto& record : entry->m_records) record->SetRect(rc);
    if (!entry->m_records.empty()) page->MoveAreaOfRecord(i, i, entry->m_records.front().get());
    if (CAreaEntry* placed = page->GetAreaEntry(i)) placed->m_pPaneFrame = frame;
  }
  CRect client;
  split->GetClientRect(&client);
  page->SetSize(client.Size());
  if (m_pActiveFrame) {
    const int active = split->FindPane(m_pActiveFrame);
    if (active >= 0) page->SetActive(active);
  }
}

// ---- Links, lock, names ----

BOOL CPageViewWnd::IsPageLocked() const {
  CPageSet* set = GetPageSet();
  return set && set->m_nLock;
}

BOOL CPageViewWnd::CanLinkPanes() const {
  CPageSet* set = GetPageSet();
  return set && !set->m_nLock && !IsSplitLocked() && GetPaneCount() != 1;
}

BOOL CPageViewWnd::ActivePaneHasGroup() const {
  CAreaEntry* area = GetActiveArea();
  CPaneRecord* record = area ? area->GetCurrentRecord() : nullptr;
  return record && record->GetSyncID() >= 0;
}

BOOL CPageViewWnd::CheckNameTaken(const std::string& name, int nFlag) {
  if (name.empty()) {
    qoShowMessage(GetSafeHwnd(), kEmptyNameText, MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
  }
  if (nFlag == 1) return m_pActiveFrame && m_pActiveFrame->FindPaneName(name, TRUE);
  CPageSet* set = GetPageSet();
  for (int i = 0; set && i < set->GetPageCount(); ++i) {
    CPageItem* page = set->GetPage(i);
    if (page && page->GetName() == name) {
      qoShowMessage(GetSafeHwnd(), kNameTakenText, MB_OK | MB_ICONEXCLAMATION);
      return TRUE;
    }
  }
  return FALSE;
}

void CPageViewWnd::TrimPaneMenu(CMenu* pMenu) {
  if (pMenu && !IsSystemPage()) pMenu->DeleteMenu(kSystemPageOnlyItem, MF_BYCOMMAND);
}

BOOL CPageViewWnd::GetStyleCursor(HCURSOR* pCursor) {
  if (!m_nOwnCursor || !pCursor) return FALSE;
  CColorScheme* colors = ColorsOf(this);
  if (!colors) return FALSE;
  *pCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(colors->GetViewCursorID()));
  return *pCursor != nullptr;
}

int CPageViewWnd::CloseModalDialog() {
  if (auto* dlg = DYNAMIC_DOWNCAST(CDialog, m_pModalDlg)) dlg->EndDialog(IDCANCEL);
  return 1;
}

void CPageViewWnd::RunLinkDialog() {
  CDialogNestGuard guard;
  if (!CanLinkPanes() || !m_pActiveFrame || !guard.CanProceed()) return;
  CMainFrameHost* frame = MainFrameOf(this);
  // The groups show in colour while the dialog is up.
  const bool colours = frame && !frame->GetLinkColours();
  if (colours) frame->SetLinkColours(1);
  CPaneLinkDlg dlg(this, m_pActiveFrame);
  m_nOwnCursor = 1;
  m_pModalDlg = &dlg;
  const INT_PTR result = dlg.DoModal();
  m_pModalDlg = nullptr;
  m_nOwnCursor = 0;
  if (result == IDOK) {
    if (CqoDoc* doc = GetDocument()) doc->SetPageModified(2);
    if (CPageItem* page = GetActivePage()) page->DissolveSingleLinks();
    for (int i = 0; i < GetPaneCount(); ++i) {
      CPaneFrame* pane = GetPaneFrame(i);
      CPaneRecord* record = pane ? pane->GetRecord() : nullptr;
      if (record && record->GetSyncID() < 0) pane->Invalidate();
    }
  }
  if (colours) frame->SetLinkColours(0);
}

// ---- Clipboard ----

BOOL CPageViewWnd::CopyActiveArea() {
  CAreaEntry* area = GetActiveArea();
  if (!area) return FALSE;
  if (CPaneWnd* pane = GetActivePaneWnd())
    if (pane->OnCopy()) return TRUE;
  CWnd* owner = GetMainFrameWnd();
  return CPageClipboard::CopyArea(*area, owner ? owner : this);
}

BOOL CPageViewWnd::PasteArea(int nOption) {
  CPageSet* set = GetPageSet();
  CAreaEntry* area = GetActiveArea();
  if (!set || set->m_nLock || !area || !CPageClipboard::IsAvailable()) return FALSE;
  CAreaEntry pasted;
  CWnd* owner = GetMainFrameWnd();
  if (!CPageClipboard::PasteArea(pasted, owner ? owner : this)) return FALSE;
  const CPaneRecord* pastedActive = pasted.GetCurrentRecord();
  if (!pastedActive || set->CheckWindowLimit(pasted.GetRecordCount())) return FALSE;
  if (nOption < QO_PASTE_APPEND || nOption > QO_PASTE_REPLACE_ONE) return FALSE;

  // The pasted active mode's list and symbol: a multi-sync area shows them on every tab.
  std::unique_ptr<CListID> pastedList;
  std::string pastedSymbol;
  if (CModeData* data = pastedActive->GetCurrentModeData()) {
    if (CListID* list = data->GetListID(FALSE)) pastedList = std::make_unique<CListID>(*list);
    data->GetSymbolID(pastedSymbol);
  }

  // Pasted modes join the link group of the area they land in.
  const int link = area->m_records.empty() ? -1 : area->m_records.front()->GetSyncID();
  for (auto& record : pasted.m_records) record->SetSyncID(link);
  // A pasted mode without a symbol leaves the area's symbols as they are.
  if (area->m_nMultiSync && !pastedSymbol.empty())
    for (auto& record : area->m_records)
      if (CModeData* data = record->GetCurrentModeData())
        data->SetSymbolID(pastedSymbol, TRUE, FALSE);

  const std::string limit = std::to_string(kMaxModesPerArea);
  const int count = area->GetRecordCount();
  const int at = std::clamp(area->m_nActive, 0, std::max(count - 1, 0));
  switch (nOption) {
    case QO_PASTE_APPEND: {
      if (count >= kMaxModesPerArea) {
        qoShowMessage(GetSafeHwnd(), kTooManyModesText, MB_OK | MB_ICONEXCLAMATION, limit.c_str());
        return FALSE;
      }
      int take = pasted.GetRecordCount();
      if (count + take > kMaxModesPerArea) {
        if (qoShowMessage(GetSafeHwnd(), kTooManyModesAskText, MB_YESNO | MB_ICONEXCLAMATION,
                          limit.c_str()) != IDYES)
          return FALSE;
        take = kMaxModesPerArea - count;
      }
      for (int i = 0; i < take; ++i)
        area->m_records.insert(
            area->m_records.begin() + at + 1 + i,
            std::make_unique<CPaneRecord>(*pasted.m_records[static_cast<size_t>(i)]));
      break;
    }
    case QO_PASTE_INSERT:
      if (count >= kMaxModesPerArea) {
        qoShowMessage(GetSafeHwnd(), kTooManyModesText, MB_OK | MB_ICONEXCLAMATION, limit.c_str());
        return FALSE;
      }
      area->m_records.insert(area->m_records.begin() + std::min(at + 1, count),
                             std::make_unique<CPaneRecord>(*pastedActive));
      break;
    case QO_PASTE_REPLACE_ALL:
      // The area keeps its own synchronisation, tab and rotation settings.
      area->CopyRecords(pasted);
      area->m_nActive = std::clamp(pasted.m_nActive, 0, area->GetRecordCount() - 1);
      break;
    case QO_PASTE_REPLACE_ONE:
      if (count == 0) return FALSE;
      area->m_records[static_cast<size_t>(at)] = std::make_unique<CPaneRecord>(*pastedActive);
      break;
  }
  if (CqoDoc* doc = GetDocument()) doc->SetPageModified(2);
  if (m_pActiveFrame) {
    if (nOption == QO_PASTE_APPEND || nOption == QO_PASTE_INSERT)
      m_pActiveFrame->InsertPanes(at, area->m_records);
    else if (nOption == QO_PASTE_REPLACE_ALL)
      m_pActiveFrame->ReplacePanes(area->m_nActive, area->m_records);
    else
      m_pActiveFrame->ReplacePane(at, area->m_records);
    m_pActiveFrame->Activate(TRUE);
    if (m_pActiveFrame->GetRecord() && area->m_nMultiSync && !pastedSymbol.empty())
      SpreadPastedMode(m_pActiveFrame, pastedList.get(), pastedSymbol);
  }
  SaveAreaGeometry();
  return TRUE;
}

void CPageViewWnd::SpreadPastedMode(CPaneFrame* pFrame, const CListID* pList,
                                    const std::string& symbol) {
  for (int i = 0; i < pFrame->GetPaneCount(); ++i) {
    CPaneWnd* pane = pFrame->GetPaneAt(i);
    CPaneRecord* record = pFrame->GetRecordAt(i);
    // Each message gets its own copy: a pane may re-bind the list it is handed.
    CListID list = pList ? *pList : CListID();
    if (pane && pane->IsUpdatePending()) {
      if (pList) pane->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&list), 0);
      pane->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
    } else if (!record) {
      continue;
    } else {
      CModeData* data = record->GetCurrentModeData();
      if (!data || !data->GetListID(FALSE)) break;
      data->SetSymbolID(symbol, TRUE, FALSE);
      if (pList) data->SetListID(&list);
    }
    pFrame->SetTabTitle(i, 1);
  }
  pFrame->RefreshTabBar();
}

// ---- Commands ----

BOOL CPageViewWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (m_pActiveFrame && m_pActiveFrame->GetSafeHwnd() &&
      m_pActiveFrame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPageViewWnd::InstallCommands() {
  auto canUndo = [this] {
    CPageSplitWnd* split = GetPageSplitWnd();
    return GetPageSet() && !IsPageLocked() && !IsSplitLocked() && split && split->HasUndo();
  };
  m_commands.OnCommand(ID_PAGE_UNDO_SPLIT, [this, canUndo] {
    if (canUndo()) GetPageSplitWnd()->Undo();
  });
  m_commands.OnUpdate(ID_PAGE_UNDO_SPLIT, [canUndo](CCmdUI* pCmdUI) { pCmdUI->Enable(canUndo()); });

  // Splitting and merging: not while zoomed or locked, not on system pages.
  auto layoutOpen = [this] {
    return !IsSplitLocked() && !IsPageLocked() && !IsSystemPage() && m_pActiveFrame &&
           GetPageSplitWnd();
  };
  const UINT splitIds[] = {ID_PAGE_SPLIT_HORZ, ID_PAGE_SPLIT_HORZ3, ID_PAGE_SPLIT_VERT,
                           ID_PAGE_SPLIT_VERT3};
  const int splitTypes[] = {QO_SPLIT_HORZ, QO_SPLIT_HORZ3, QO_SPLIT_VERT, QO_SPLIT_VERT3};
  for (int k = 0; k < 4; ++k) {
    const int type = splitTypes[k];
    m_commands.OnCommand(splitIds[k], [this, type] { SplitActivePane(type); });
    m_commands.OnUpdate(splitIds[k], [this, type, layoutOpen](CCmdUI* pCmdUI) {
      pCmdUI->Enable(layoutOpen() && GetPageSplitWnd()->CheckCanSplit(m_pActiveFrame, type));
    });
  }
  m_commands.OnCommand(ID_PAGE_MERGE_PANE, [this] { MergeActivePane(); });
  m_commands.OnUpdate(ID_PAGE_MERGE_PANE, [this, layoutOpen](CCmdUI* pCmdUI) {
    BOOL can = FALSE;
    if (layoutOpen())
      for (int d = QO_MERGE_LEFT; d <= QO_MERGE_BOTTOM && !can; ++d)
        can = GetPageSplitWnd()->CanMergedBy(m_pActiveFrame, d);
    pCmdUI->Enable(can);
  });

  m_commands.OnCommand(ID_PAGE_LINK_PANES, [this] { RunLinkDialog(); });
  m_commands.OnUpdate(ID_PAGE_LINK_PANES,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(CanLinkPanes()); });
  m_commands.OnCommand(ID_PAGE_UNLINK_PANE, [this] {
    CAreaEntry* area = GetActiveArea();
    CPaneRecord* record = area ? area->GetCurrentRecord() : nullptr;
    if (!CanLinkPanes() || !record || record->GetSyncID() < 0) return;
    record->SetSyncID(-1);
    if (CqoDoc* doc = GetDocument()) doc->SetPageModified(2);
    if (m_pActiveFrame) m_pActiveFrame->Invalidate();
    ClearLoneGroups();
  });
  m_commands.OnUpdate(ID_PAGE_UNLINK_PANE, [this](CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanLinkPanes() && ActivePaneHasGroup());
  });
  m_commands.OnUpdate(ID_PAGE_STATE_HAS_GROUP,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(ActivePaneHasGroup()); });
  m_commands.OnCommand(ID_PAGE_LINK_COLOURS, [this] {
    CMainFrameHost* frame = MainFrameOf(this);
    if (!frame || IsSplitLocked()) return;
    frame->SetLinkColours(frame->GetLinkColours() ? 0 : 1);
    for (int i = 0; i < GetPaneCount(); ++i)
      if (CPaneFrame* pane = GetPaneFrame(i)) {
        pane->Invalidate();
        pane->UpdateTitle(1);
      }
  });
  m_commands.OnUpdate(ID_PAGE_LINK_COLOURS, [this](CCmdUI* pCmdUI) {
    CMainFrameHost* frame = MainFrameOf(this);
    pCmdUI->Enable(!IsSplitLocked());
    pCmdUI->SetCheck(frame && frame->GetLinkColours() ? 1 : 0);
  });

  // Copy and paste follow the page-command rules of the current page tab.
  auto pageCommandAllowed = [this](UINT nID) {
    return IsPageCommandAllowed(nID, MainFrameOf(this), GetFrameMgrHost());
  };
  m_commands.OnCommand(ID_PAGE_COPY_AREA, [this, pageCommandAllowed] {
    if (pageCommandAllowed(ID_PAGE_COPY_AREA)) CopyActiveArea();
  });
  m_commands.OnUpdate(ID_PAGE_COPY_AREA, [this](CCmdUI* pCmdUI) {
    CqoDoc* doc = GetDocument();
    CAreaEntry* area = GetActiveArea();
    CPaneRecord* record = area ? area->GetCurrentRecord() : nullptr;
    pCmdUI->Enable(doc && doc->GetDocKind() == URL_PAGE && record && record->GetMode() != 0);
  });
  m_commands.OnCommand(ID_PAGE_PASTE_AREA, [this, pageCommandAllowed] {
    if (pageCommandAllowed(ID_PAGE_PASTE_AREA)) PasteArea(QO_PASTE_INSERT);
  });
  m_commands.OnUpdate(ID_PAGE_PASTE_AREA, [this](CCmdUI* pCmdUI) {
    CqoDoc* doc = GetDocument();
    CAreaEntry* area = GetActiveArea();
    pCmdUI->Enable(doc && doc->GetDocKind() == URL_PAGE && area && !area->m_nRotate &&
                   CPageClipboard::IsAvailable() && !IsPageLocked());
  });

  m_commands.OnCommand(ID_PAGE_PASTE_OPTIONS, [this, pageCommandAllowed] {
    if (!pageCommandAllowed(ID_PAGE_PASTE_OPTIONS) || !CPageClipboard::IsAvailable() ||
        IsPageLocked())
      return;
    CPasteOptionsDlg dlg(this);
    if (dlg.DoModal() != IDOK) return;
    PasteArea(dlg.GetChoice());
  });
  m_commands.OnUpdate(ID_PAGE_PASTE_OPTIONS, [this](CCmdUI* pCmdUI) {
    CqoDoc* doc = GetDocument();
    CAreaEntry* area = GetActiveArea();
    pCmdUI->Enable(doc && doc->GetDocKind() == URL_PAGE && area && !area->m_nRotate &&
                   CPageClipboard::IsAvailable() && !IsPageLocked());
  });

  m_commands.OnCommand(ID_PAGE_LOCK, [this] {
    CPageSet* set = GetPageSet();
    if (!set || IsSystemPage()) return;
    set->m_nLock = set->m_nLock ? 0 : 1;
    if (CqoDoc* doc = GetDocument()) doc->SetPageModified(2);
  });
  m_commands.OnUpdate(ID_PAGE_LOCK, [this](CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(IsPageLocked() ? 1 : 0);
    pCmdUI->Enable(GetPageSet() && !IsSystemPage());
  });
  m_commands.OnUpdate(ID_PAGE_STATE_LOCKED,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(IsPageLocked() || IsSystemPage()); });
  m_commands.OnCommand(ID_PAGE_RESET_SYSTEM, [this] {
    CqoDoc* doc = GetDocument();
    if (!doc || !IsSystemPage()) return;
    const std::string name = CAppHost::StripRcFilePlaceholder(doc->GetUrlPath());
    if (name.empty() || !qoRcDoResetSysFileByName(name.c_str())) return;
    doc->SetPageModified(0);
    if (CMainFrameHost* frame = MainFrameOf(this)) frame->OpenLink(doc->GetUrl().GetText(), 0);
  });

  m_commands.OnCommand(ID_PAGE_ZOOM, [this] { ToggleZoom(); });
  m_commands.OnUpdate(ID_PAGE_ZOOM, [this](CCmdUI* pCmdUI) {
    const BOOL zoomed = IsSplitLocked();
    pCmdUI->Enable(zoomed || CanZoom());
    pCmdUI->SetCheck(zoomed ? 1 : 0);
  });
  m_commands.OnUpdate(ID_PAGE_STATE_ZOOMED,
                      [this](CCmdUI* pCmdUI) { pCmdUI->Enable(IsSplitLocked()); });
  m_commands.OnUpdate(ID_QO_KEY_F5, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
}

// ---- CPaneMenuGuard ----

CPaneMenuGuard::CPaneMenuGuard(CWnd* pPaneWnd) {
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, pPaneWnd);
  m_pView = pane ? pane->GetPageViewWnd() : nullptr;
  if (m_pView) m_pView->ActivatePaneOfWindow(pPaneWnd);
}
