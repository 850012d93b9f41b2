/*
 * Runs a container window that keeps up to four child slots and a tab strip, creating windows
 * lazily as room and the selection allow. Two pieces of state drive it: the hidden flags decide
 * which slots count as shown, and the current slot number says which child a tab change must
 * deselect. A resize makes the strip, then the child objects and windows, then places them; a tab
 * change updates the flags and runs the child and layout steps again. Symbol, data, font and
 * reload notices go to shown slots that have a window, while a colour change goes to hidden
 * windows too.
 */
#include "qo/tick/TabContainerWnd.h"

#include <cstring>

#include "qo/base/AppLog.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTabContainerWnd, CTickNoToolChildWnd)

namespace {

// The Hong Kong chart modules belong to a later folder: they are known here by name.
bool IsHKChartModule(const CWnd* pWnd) {
  // The class is looked up by name at run time, so a program without these modules gets false here
  // instead of failing to link.
  if (!pWnd) return false;
  for (const char* name : {"CTickChartHKModuleWnd", "CTickKHKModuleWnd"}) {
    CRuntimeClass* cls = CRuntimeClass::FromName(name);
    if (cls && pWnd->IsKindOf(cls)) return true;
  }
  return false;
}

}  // namespace

CTabContainerWnd::CTabContainerWnd() = default;

CTabContainerWnd::~CTabContainerWnd() {
  // Each child window is destroyed while its C++ object still exists, and the object is released
  // afterwards.
  for (auto& child : m_children) {
    if (child && child->GetSafeHwnd()) child->DestroyWindow();
    child.reset();
  }
  m_tabs.RemoveAllTabs();
  if (m_tabs.GetSafeHwnd()) m_tabs.DestroyWindow();
}

// ---- Set-up ----

void CTabContainerWnd::SetChildClasses(CRuntimeClass* const classes[kSlots]) {
  for (int i = 0; i < kSlots; ++i) m_classes[i] = classes ? classes[i] : nullptr;
}

void CTabContainerWnd::SetChildClassNames(const char* const names[kSlots]) {
  for (int i = 0; i < kSlots; ++i) {
    const char* name = names ? names[i] : nullptr;
    m_classes[i] = nullptr;
    if (!name || !*name) continue;
    CRuntimeClass* cls = CRuntimeClass::FromName(name);
    // A name is accepted when the class is registered, can create objects dynamically and derives
    // from CTickChildWnd. CreateChildObjects casts to that type and stops at the first slot whose
    // object does not fit.
    if (cls && cls->m_pfnCreateObject && cls->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)))
      m_classes[i] = cls;
    else
      QoLog().Write(64, "CTabContainerWnd::SetChildClassNames %s not available", name);
  }
}

void CTabContainerWnd::SetTabCaptionIds(const int ids[kSlots]) {
  for (int i = 0; i < kSlots; ++i) m_captionIds[i] = ids ? ids[i] : -1;
}

// Sets flags and current slot together: index 2 gives hidden flags 1, 1, 0, 1. Once the strip
// exists the call is ignored, as a change then has to go through OnTabChanged to move windows as
// well.
void CTabContainerWnd::SetInitialTab(int nIndex) {
  if (m_tabs.GetSafeHwnd()) return;
  for (int i = 0; i < kSlots; ++i) m_hidden[i] = i != nIndex;
  m_nCurrent = nIndex;
}

// An index outside 0 to 3 counts as hidden, and the range tests come first so that the array is
// not read with it.
BOOL CTabContainerWnd::IsSlotHidden(int nIndex) const {
  return nIndex < 0 || nIndex >= kSlots || m_hidden[nIndex] ? TRUE : FALSE;
}

CTickChildWnd* CTabContainerWnd::GetChild(int nIndex) const {
  return nIndex >= 0 && nIndex < kSlots ? m_children[nIndex].get() : nullptr;
}

bool CTabContainerWnd::IsShown(int i) const {
  return !m_hidden[i] && m_children[i] && m_children[i]->GetSafeHwnd();
}

CWnd* CTabContainerWnd::GetSelectableChart() const {
  for (int i = 0; i < kSlots; ++i) {
    CTickChildWnd* child = m_children[i].get();
    if (!m_hidden[i] && child && ::IsWindow(child->GetSafeHwnd()) && IsHKChartModule(child))
      return child;
  }
  return nullptr;
}

void CTabContainerWnd::NotifyHKModules() {
  if (GetSafeHwnd()) SendMessageToDescendants(QOM_HK_MODULE_REFRESH, 0, 0);
}

// ---- Tabs and children ----

BOOL CTabContainerWnd::IsTallEnough() const {
  // Deflating by 1 lowers the bottom edge by one pixel, so a client height of 21 gives bottom 20
  // and passes, while 20 gives 19 and fails.
  if (!GetSafeHwnd()) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  return rc.bottom >= kTabHeight ? TRUE : FALSE;
}

void CTabContainerWnd::CreateTabs() {
  // Runs on every resize, so an existing strip is left alone with its tabs and selection.
  if (!IsTallEnough() || m_tabs.GetSafeHwnd()) return;
  if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kTabCtrlId))
    return;
  // The strip is created with an empty rectangle and stays hidden until LayoutChildren gives it a
  // place.
  m_tabs.ShowWindow(SW_HIDE);
  m_tabs.SetShowRotationBtn(FALSE);
  if (CColorScheme* scheme = GetFrameColorTable())
    m_tabs.SetBKColor(scheme->GetStyle(), scheme->GetColor(kSlotBackground));
  m_tabs.RemoveAllTabs();
  for (int i = 0; i < kSlots; ++i)
    if (m_captionIds[i] >= 0)
      m_tabs.InsertTab(i, win::LoadStringText(static_cast<UINT>(m_captionIds[i])).c_str());
  m_tabs.RecalcTabs();
  // The strip counts tabs, not slots, so the current slot is converted first.
  m_tabs.SetCurSel(TabOfSlot(m_nCurrent), FALSE);
  if (CTickModeData* mode = GetModeData())
    if (CFontRef* font = mode->GetFont(0)) m_tabs.SetTabFont(font->GetFont(), FALSE);
}

BOOL CTabContainerWnd::CreateChildObjects() {
  BOOL made = FALSE;
  for (int i = 0; i < kSlots; ++i) {
    // Filled slots are skipped, which makes repeated calls harmless and refills just the slots
    // that DestroyTabs emptied. Hidden slots get their object here too, but no window yet.
    if (!m_classes[i] || m_children[i]) continue;
    CWnd* pane = GetParentPane();
    if (!pane) return FALSE;
    // The unique_ptr owns the new object until the cast succeeds, so an object of the wrong type
    // is deleted on the early return. After the cast, ownership passes to the slot.
    std::unique_ptr<CObject> object(m_classes[i]->CreateObject());
    auto* child = dynamic_cast<CTickChildWnd*>(object.get());
    if (!child) return FALSE;
    object.release();
    m_children[i].reset(child);
    child->SetParentPane(pane);
    made = TRUE;
  }
  return made;
}

void CTabContainerWnd::ShowChildren() {
  if (!IsTallEnough()) return;
  CreateChildObjects();
  for (int i = 0; i < kSlots; ++i) {
    CTickChildWnd* child = m_children[i].get();
    if (!child) continue;
    if (!m_hidden[i]) {
      // The window is made the first time its slot is shown, and OnActivate is called at that
      // point alone. If creation fails the object stays in its slot and the next call tries again.
      // A child that already has a window is made visible by LayoutChildren.
      if (!child->GetSafeHwnd()) {
        if (!child->CreateChild(this, i)) continue;
        child->ShowWindow(SW_SHOW);
        child->OnActivate(TRUE);
      }
    } else if (child->GetSafeHwnd()) {
      child->ShowWindow(SW_HIDE);
    }
  }
}

void CTabContainerWnd::LayoutChildren(const RECT& rect) {
  CRect rc(rect);
  rc.DeflateRect(1, 1);
  // The top of the strip. For a client area of 200 by 121, the deflated rectangle is 1, 1, 199,
  // 120, so the strip starts at 100 and is 20 high, and the child gets 198 by 99 at 1, 1.
  const int strip = rc.bottom - kTabHeight < 0 ? 0 : rc.bottom - kTabHeight;
  if (rc.bottom >= kTabHeight) {
    for (int i = 0; i < kSlots; ++i) {
      if (!IsShown(i)) continue;
      CTickChildWnd* child = m_children[i].get();
      child->ShowWindow(SW_SHOW);
      child->MoveWindow(rc.left, rc.top, rc.Width(), strip - rc.top, TRUE);
      child->UpdateWindow();
    }
    if (m_tabs.GetSafeHwnd()) {
      m_tabs.ShowWindow(SW_SHOW);
      m_tabs.MoveWindow(rc.left, strip, rc.Width(), kTabHeight, TRUE);
      m_tabs.UpdateWindow();
    }
    return;
  }
  // Too low for the strip: a visible container gives up its windows, and a later resize with room
  // builds them anew. A container that is not visible just hides them, so the children keep their
  // state.
  if (IsWindowVisible()) {
    DestroyTabs();
    return;
  }
  if (m_tabs.GetSafeHwnd()) m_tabs.ShowWindow(SW_HIDE);
  for (auto& child : m_children)
    if (child && child->GetSafeHwnd()) child->ShowWindow(SW_HIDE);
}

void CTabContainerWnd::DestroyTabs() {
  m_tabs.RemoveAllTabs();
  if (m_tabs.GetSafeHwnd()) m_tabs.DestroyWindow();
  for (auto& child : m_children) {
    // Children without a window are kept, and ShowChildren can still create their window later.
    if (!child || !child->GetSafeHwnd()) continue;
    child->DestroyWindow();
    child.reset();
  }
}

// Slots without a caption have no tab, so the strip's tabs count only the captioned slots.
int CTabContainerWnd::TabOfSlot(int nSlot) const {
  // With caption ids 5, -1, 7, 9, slot 2 is tab 1, because slot 1 has no tab. SlotOfTab(1) leads
  // back to slot 2.
  int tab = 0;
  for (int i = 0; i < nSlot && i < kSlots; ++i) tab += m_captionIds[i] >= 0 ? 1 : 0;
  return tab;
}

int CTabContainerWnd::SlotOfTab(int nTab) const {
  for (int i = 0, tab = 0; i < kSlots; ++i)
    if (m_captionIds[i] >= 0 && tab++ == nTab) return i;
  return -1;
}

// Changes the flags and the current slot only; the caller must then run ShowChildren and
// LayoutChildren to bring the windows into line.
BOOL CTabContainerWnd::SelectTab(int nIndex) {
  if (nIndex < 0 || nIndex >= kSlots) return FALSE;
  for (int i = 0; i < kSlots; ++i) m_hidden[i] = i != nIndex;
  m_nCurrent = nIndex;
  return TRUE;
}

void CTabContainerWnd::TargetChart(CTickChildWnd* pChild, BOOL bSelect) {
  if (!pChild || !pChild->GetSafeHwnd() || !IsHKChartModule(pChild)) return;
  if (ITickPaneHost* host = FindPaneHost()) host->SetActiveToolChild(pChild);
  pChild->OnSelect(bSelect);
}

void CTabContainerWnd::OnTabChanged() {
  // The base's click refreshes the drawing-tool host of the owning pane.
  CTickNoToolChildWnd::OnLButtonDown(MK_LBUTTON, CPoint(0, 0));
  const int sel = SlotOfTab(m_tabs.GetCurSel());
  if (sel < 0) return;
  // The old chart is deselected first, while m_nCurrent still names its slot. The new one is
  // targeted last, because TargetChart ignores a child without a window and ShowChildren may only
  // just have created it. OnSymbolChanged comes in between, since a hidden child is not passed
  // symbol changes.
  TargetChart(GetChild(m_nCurrent), FALSE);
  m_nCurrent = sel;
  SelectTab(sel);
  ShowChildren();
  CRect client;
  GetClientRect(&client);
  LayoutChildren(client);
  OnSymbolChanged();
  TargetChart(GetChild(m_nCurrent), TRUE);
}

LRESULT CTabContainerWnd::OnSelectChart(WPARAM /*wParam*/, LPARAM lParam) {
  auto* chart = dynamic_cast<CTickChildWnd*>(GetSelectableChart());
  if (chart) {
    if (ITickPaneHost* host = FindPaneHost()) host->SetActiveToolChild(chart);
    // An lParam of 1 selects the chart and any other value deselects it; the chart becomes the
    // host's tool child in both cases.
    chart->OnSelect(lParam == 1);
  }
  return 0;
}

// ---- Messages ----

int CTabContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Calls CTickChildWnd directly, passing over the immediate base CTickNoToolChildWnd. Any result
  // but -1 is reported as 0.
  return CTickChildWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CTabContainerWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
  // The order matters: LayoutChildren can only place windows that the two calls before it have
  // made. Without enough height those two return at once and LayoutChildren does the hiding or
  // destroying.
  CreateTabs();
  ShowChildren();
  CRect client;
  GetClientRect(&client);
  LayoutChildren(client);
}

void CTabContainerWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void CTabContainerWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  // The repeat count and flags are not passed on; the pane receives 0 as lParam.
  if (CWnd* pane = GetParentPane()) pane->SendMessage(WM_KEYDOWN, nChar, 0);
}

void CTabContainerWnd::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (CWnd* pane = GetParentPane()) pane->SendMessage(WM_KEYUP, nChar, 0);
}

BOOL CTabContainerWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kTabCtrlId && HIWORD(wParam) == QOTCN_SELCHANGE) {
    OnTabChanged();
    return TRUE;
  }
  return CTickNoToolChildWnd::OnCommand(wParam, lParam);
}

BOOL CTabContainerWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_DRAW_TOOL) {
    *pResult = OnSelectChart(wParam, lParam);
    return TRUE;
  }
  return CTickNoToolChildWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- The tick-child protocol ----

int CTabContainerWnd::GetPaneHost() {
  // The pane above the Hong Kong page, not the direct parent.
  CWnd* below = nullptr;
  CWnd* pane = FindParentPane(&below);
  ITickPaneHost* host = dynamic_cast<ITickPaneHost*>(pane);
  // The result is the host's update flag, not a host. 0 also stands for no host, and OnDraw and
  // FillBackground take it as a reason to hold back.
  return host ? host->GetUpdateFlag() : 0;
}

void CTabContainerWnd::OnDraw(CDC* pDC) {
  CColorScheme* scheme = GetFrameColorTable();
  if (!pDC || !scheme || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  // Without the pane's shared buffer the paint DC is drawn on directly.
  CDC* target = buffer ? buffer : pDC;
  CRect clip;
  {
    // The clip box comes from a client DC, so it is not narrowed to the update region of the
    // current paint.
    CClientDC dc(this);
    dc.GetClipBox(&clip);
  }
  target->FillSolidRect(&clip, scheme->GetColor(kSlotBackground));
  // With a buffer, the fill above reaches the screen only through the BitBlt below, so a flag of 0
  // leaves pDC untouched.
  if (GetPaneHost() != 0) {
    DrawModuleFrame(target, client);
    if (buffer)
      pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                  SRCCOPY);
  }
}

void CTabContainerWnd::OnSymbolChanged() {
  for (int i = 0; i < kSlots; ++i)
    if (IsShown(i)) m_children[i]->OnSymbolChanged();
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTabContainerWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  for (int i = 0; i < kSlots; ++i)
    if (IsShown(i)) m_children[i]->OnMVDataNotify(nType, pRecord, bCurrent);
}

void CTabContainerWnd::OnFontChanged() {
  CTickModeData* mode = GetModeData();
  if (mode && m_tabs.GetSafeHwnd())
    if (CFontRef* font = mode->GetFont(0)) m_tabs.SetTabFont(font->GetFont(), TRUE);
  for (int i = 0; i < kSlots; ++i)
    if (IsShown(i)) m_children[i]->OnFontChanged();
}

void CTabContainerWnd::OnColorChanged() {
  // Hidden children too: they show the new colours when their tab comes back.
  for (auto& child : m_children)
    if (child && child->GetSafeHwnd()) child->OnColorChanged();
  CColorScheme* scheme = GetFrameColorTable();
  if (scheme && m_tabs.GetSafeHwnd())
    m_tabs.SetBKColor(scheme->GetStyle(), scheme->GetColor(kSlotBackground));
  if (GetSafeHwnd()) Invalidate();
}

void CTabContainerWnd::OnActivate(BOOL bShown) {
  // Notices may have been missed while the container was not shown, so the symbol is applied
  // afresh; being hidden needs no action.
  if (bShown) OnSymbolChanged();
}

void CTabContainerWnd::OnDataReload() {
  for (int i = 0; i < kSlots; ++i)
    if (IsShown(i)) m_children[i]->OnDataReload();
}

void CTabContainerWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  CColorScheme* scheme = GetFrameColorTable();
  if (!pDC || !scheme || GetPaneHost() == 0 || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, scheme->GetColor(kSlotBackground));
  for (int i = 0; i < kSlots; ++i)
    if (IsShown(i)) m_children[i]->FillBackground(pDC, nOffsetFactor);
  if (m_tabs.GetSafeHwnd()) {
    const int dx = nOffsetFactor * client.left;
    // Moves the origin to the strip's place at the output scale: a client height of 120 and a
    // factor of 3 give 300, and a strip of 200 by 20 prints as 600 by 60. The offset is taken back
    // afterwards so that the frame is drawn from the caller's origin.
    const int dy = nOffsetFactor * (client.bottom - kTabHeight);
    pDC->OffsetViewportOrg(dx, dy);
    CRect strip;
    m_tabs.GetClientRect(&strip);
    m_tabs.Print(pDC, CRect(0, 0, strip.Width() * nOffsetFactor, strip.Height() * nOffsetFactor));
    pDC->OffsetViewportOrg(-dx, -dy);
  }
  DrawModuleFrame(pDC, client);
}
