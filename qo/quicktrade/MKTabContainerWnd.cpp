/*
 * Hosts a set of child windows in numbered places inside a tick pane or a mini quote strip, with
 * tabs that choose which are shown. OnCreate makes the children; a resize makes the tab strip,
 * shows the children and lays them out in that order. A tab change updates m_hidden through
 * SelectTab, and ShowChildren and LayOut then act on those flags. Without room a visible container
 * drops its tabs and children, and a later resize builds them again from m_classes and m_titles.
 * Questions about symbol, mode, colours and buffer go to the host that FindAbove finds.
 */
#include "qo/quicktrade/MKTabContainerWnd.h"

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/quicktrade/MiniTradeQuoteWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CMKTabContainerWnd, CTickChildWnd)

namespace {
constexpr UINT kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}  // namespace

CMKTabContainerWnd::CMKTabContainerWnd() = default;

CMKTabContainerWnd::~CMKTabContainerWnd() {
  // Windows still alive are destroyed before their objects are freed. After OnDestroy the places
  // are already empty and this loop does nothing.
  for (auto& child : m_children) {
    if (child && child->GetSafeHwnd()) child->DestroyWindow();
    child.reset();
  }
  m_tabs.RemoveAllTabs();
  if (m_tabs.GetSafeHwnd()) m_tabs.DestroyWindow();
}

// ---- Set-up ----

void CMKTabContainerWnd::SetChildClasses(CRuntimeClass* const classes[kMKTabPlaces]) {
  // Must be set before the window is created, because OnCreate makes the children from these
  // classes. They are kept afterwards so ShowChildren can make a lost child again. A null array
  // clears the places.
  for (int i = 0; i < kMKTabPlaces; ++i) m_classes[i] = classes ? classes[i] : nullptr;
}

void CMKTabContainerWnd::SetTabTitles(const int ids[kMKTabPlaces]) {
  // A negative id means the place gets no tab; CreateTabs skips it.
  for (int i = 0; i < kMKTabPlaces; ++i) m_titles[i] = ids ? ids[i] : -1;
}

CRuntimeClass* CMKTabContainerWnd::GetChildClass(int nIndex) const {
  return nIndex >= 0 && nIndex < kMKTabPlaces ? m_classes[nIndex] : nullptr;
}

CTickChildWnd* CMKTabContainerWnd::GetChild(int nIndex) const {
  return nIndex >= 0 && nIndex < kMKTabPlaces ? m_children[nIndex].get() : nullptr;
}

BOOL CMKTabContainerWnd::IsPlaceHidden(int nIndex) const {
  // An index out of range counts as hidden, so callers need no range check of their own.
  return nIndex < 0 || nIndex >= kMKTabPlaces || m_hidden[nIndex] ? TRUE : FALSE;
}

bool CMKTabContainerWnd::IsShown(int i) const {
  // Means that the place is selected and its child has a window, not that the window is visible on
  // screen. The index is not checked.
  return !m_hidden[i] && m_children[i] && m_children[i]->GetSafeHwnd();
}

BOOL CMKTabContainerWnd::SelectTab(int nIndex) {
  CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  // Only the flags and the current place change here. The windows follow when ShowChildren and
  // LayOut run, as OnTabChanged does; if the flags cannot be worked out, m_nCurrent keeps its
  // value.
  if (!MKTabHiddenFlags(mode->GetPageType(), nIndex, m_hidden)) return FALSE;
  m_nCurrent = nIndex;
  return TRUE;
}

void CMKTabContainerWnd::RefreshNow() {
  for (int i = 0; i < kMKTabPlaces; ++i) {
    if (!IsShown(i) || !m_children[i]->IsWindowVisible()) continue;
    m_children[i]->Invalidate();
    // UpdateWindow paints at once instead of waiting for the next paint message.
    m_children[i]->UpdateWindow();
  }
  if (m_tabs.GetSafeHwnd() && m_tabs.IsWindowVisible()) {
    m_tabs.Invalidate();
    m_tabs.UpdateWindow();
  }
}

// ---- The host above ----

CMKTabContainerWnd::Above CMKTabContainerWnd::FindAbove() const {
  Above above;
  // The nearest host wins, and at most one of the two pointers is set. A strip ends the search, so
  // a pane further up is not reported and the calls that need pPane fall back to their defaults.
  for (CWnd* wnd = GetParentPane(); wnd; wnd = wnd->GetParent()) {
    if (auto* strip = DYNAMIC_DOWNCAST(CMiniTradeQuoteWnd, wnd)) {
      above.pStrip = strip;
      return above;
    }
    if (auto* host = dynamic_cast<ITickPaneHost*>(wnd)) {
      above.pPane = host;
      return above;
    }
  }
  return above;
}

CWnd* CMKTabContainerWnd::GetTickPane() const {
  CWnd* below = nullptr;
  return FindParentPane(&below);
}

CWnd* CMKTabContainerWnd::FindParentPane(CWnd** ppChildBelow) const {
  // Follows the walk one window behind, so at a hit it is the pane's direct child on the path to
  // this container, or the container itself. Without a pane the caller's pointer is left as it
  // was.
  CWnd* below = const_cast<CMKTabContainerWnd*>(this);
  for (CWnd* wnd = GetParentPane(); wnd; wnd = wnd->GetParent()) {
    if (DYNAMIC_DOWNCAST(CTickPaneWnd, wnd)) {
      if (ppChildBelow) *ppChildBelow = below;
      return wnd;
    }
    below = wnd;
  }
  return nullptr;
}

CWnd* CMKTabContainerWnd::GetParentPane() const {
  // Before the window exists there is no parent to ask, so the owner stored in m_pOwnerWnd stands
  // in and the searches upwards already work.
  return GetSafeHwnd() ? GetParent() : m_pOwnerWnd;
}

CStockKey* CMKTabContainerWnd::GetStockKey() const {
  const Above above = FindAbove();
  if (above.pStrip) return above.pStrip->GetStockKey();
  return above.pPane ? above.pPane->GetStockKey() : nullptr;
}

CTickModeData* CMKTabContainerWnd::GetModeData() const {
  const Above above = FindAbove();
  if (above.pStrip) return above.pStrip->GetModeData();
  return above.pPane ? above.pPane->GetTickModeData() : nullptr;
}

CDC* CMKTabContainerWnd::GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) {
  const Above above = FindAbove();
  if (above.pStrip) return above.pStrip->GetBufferDC(nWidth, nHeight, bForce);
  return above.pPane ? above.pPane->GetPaneBufferDC(nWidth, nHeight, bForce) : nullptr;
}

int CMKTabContainerWnd::GetPaneHost() {
  auto* pane = dynamic_cast<ITickPaneHost*>(GetTickPane());
  // Without a tick pane above the answer is 1, which makes OnDraw copy the buffer to the screen
  // itself.
  return pane ? pane->GetUpdateFlag() : 1;
}

int CMKTabContainerWnd::GetUpdateFlag() const {
  return const_cast<CMKTabContainerWnd*>(this)->GetPaneHost();
}

void CMKTabContainerWnd::SetPaneState(int nState) {
  if (ITickPaneHost* pane = FindAbove().pPane) pane->SetPaneState(nState);
}

int CMKTabContainerWnd::GetPageSplitInfo() const {
  ITickPaneHost* pane = FindAbove().pPane;
  return pane ? pane->GetPageSplitInfo() : 0;
}

int CMKTabContainerWnd::IsPageTracking() const {
  ITickPaneHost* pane = FindAbove().pPane;
  return pane ? pane->IsPageTracking() : 0;
}

BOOL CMKTabContainerWnd::HandleChildKey(int nVirtKey) {
  ITickPaneHost* pane = FindAbove().pPane;
  return pane ? pane->HandleChildKey(nVirtKey) : FALSE;
}

CColorScheme* CMKTabContainerWnd::GetPaneColorScheme() const {
  const Above above = FindAbove();
  if (above.pStrip) return above.pStrip->GetColorTable();
  if (above.pPane) return above.pPane->GetPaneColorScheme();
  // With neither a strip nor a pane above, the colours come from the frame.
  return ::GetFrameColorTable(const_cast<CMKTabContainerWnd*>(this));
}

int CMKTabContainerWnd::BroadcastPaneSymbol(const std::string& symbol, BOOL bToMainFrame,
                                            BOOL bGroup, const std::string& text, int nBoxValue) {
  ITickPaneHost* pane = FindAbove().pPane;
  return pane ? pane->BroadcastPaneSymbol(symbol, bToMainFrame, bGroup, text, nBoxValue) : 0;
}

// ---- Children and tabs ----

BOOL CMKTabContainerWnd::CreateChildren() {
  // The children are gathered here and moved to m_children only when all have been made, so a
  // failure leaves no half-filled set behind.
  std::unique_ptr<CTickChildWnd> made[kMKTabPlaces];
  auto* pane = DYNAMIC_DOWNCAST(CTickPaneWnd, GetParentPane());
  for (int i = 0; i < kMKTabPlaces; ++i) {
    CRuntimeClass* cls = GetChildClass(i);
    if (!cls) continue;
    std::unique_ptr<CObject> object(cls->CreateObject());
    auto* child = dynamic_cast<CTickChildWnd*>(object.get());
    BOOL ok = child != nullptr;
    if (ok) {
      // Ownership passes from object to made[i] only after the cast succeeded. An object of
      // another class stays with the first pointer and is freed by it.
      object.release();
      made[i].reset(child);
      if (pane) child->SetParentPane(pane);
      // The child starts with an empty rectangle, since LayOut gives it its size later. Its
      // control id is the place plus 1, so place 0 has id 1.
      ok = child->Create(nullptr, nullptr, kChildStyle, CRect(0, 0, 0, 0), this,
                         static_cast<UINT>(i + 1));
    }
    if (!ok) {
      QoLog().Write(QOLOG_ERROR, "CMKTabContainerWnd::OnCreate() child %d (%s) not made", i,
                    cls->m_lpszClassName);
      // The windows made so far must go before the array frees their objects on return.
      for (auto& done : made)
        if (done && done->GetSafeHwnd()) done->DestroyWindow();
      return FALSE;
    }
  }
  for (int i = 0; i < kMKTabPlaces; ++i) m_children[i] = std::move(made[i]);
  return TRUE;
}

void CMKTabContainerWnd::CreateTabs() {
  CTickModeData* mode = GetModeData();
  CRect client;
  GetClientRect(&client);
  // Runs on every resize, so an existing strip ends it here. After LayOut has destroyed the strip,
  // the first resize with enough room makes it again.
  if (!mode || !m_nShowTabs || !MKTabStripFits(client) || m_tabs.GetSafeHwnd()) return;
  if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kTabCtrlId))
    return;
  // Stays hidden until LayOut has given it a position.
  m_tabs.ShowWindow(SW_HIDE);
  m_tabs.SetShowRotationBtn(FALSE);
  m_nTabAlign = mode->GetTabAlignType();
  m_tabs.SetTabBitmap(m_nTabAlign == 1 ? QO_TAB_ALIGN_TOP : QO_TAB_ALIGN_BOTTOM);
  if (CColorScheme* scheme = GetPaneColorScheme())
    m_tabs.SetBKColor(scheme->GetStyle(), scheme->GetColor(kSlotBackground));
  const int layout = mode->GetPageType();
  // Page type 1 gives a tab to every titled place. Type 2 starts at place 1, because place 0 stays
  // on top of the stack and is not chosen by a tab. Other types get no tabs.
  for (int i = 0; i < kMKTabPlaces; ++i)
    if ((layout == 1 || (layout == 2 && i > 0)) && m_titles[i] >= 0)
      m_tabs.InsertTab(i, win::LoadStringText(static_cast<UINT>(m_titles[i])).c_str());
  m_tabs.RecalcTabs();
  m_tabs.SetCurSel(m_nCurrent, FALSE);
  if (CFontRef* font = mode->GetFont(0)) m_tabs.SetTabFont(font->GetFont(), FALSE);
}

bool CMKTabContainerWnd::HasRoom() const {
  CTickModeData* mode = GetModeData();
  // Answers true when there is no tab strip to make room for or nothing to measure yet, so
  // ShowChildren is not held back.
  if (!mode || !GetSafeHwnd() || !m_nShowTabs) return true;
  CRect client;
  GetClientRect(&client);
  return LayOutMKTabAreas(client, true, mode->GetTabAlignType()).bRoom;
}

void CMKTabContainerWnd::ShowChildren() {
  const bool room = HasRoom();
  for (int i = 0; i < kMKTabPlaces; ++i) {
    // A place whose child went with a resize that left no room is made again from its class
    // once there is room.
    if (room && !m_children[i] && !m_hidden[i] && GetChildClass(i)) {
      std::unique_ptr<CObject> object(GetChildClass(i)->CreateObject());
      if (auto* made = dynamic_cast<CTickChildWnd*>(object.get())) {
        object.release();
        m_children[i].reset(made);
        // The pane is set before CreateChild runs further down, so the child knows it while its
        // window is being made.
        if (auto* pane = DYNAMIC_DOWNCAST(CTickPaneWnd, GetParentPane())) made->SetParentPane(pane);
      }
    }
    CTickChildWnd* child = m_children[i].get();
    if (!child) continue;
    if (!m_hidden[i]) {
      if (child->GetSafeHwnd()) {
        child->OnActivate(TRUE);
        child->ShowWindow(SW_SHOW);
      } else if (child->CreateChild(this, i)) {
        // Reached for a child that has an object but no window yet, such as one just made again
        // above.
        child->ShowWindow(SW_SHOW);
        child->OnActivate(TRUE);
      }
    } else if (child->GetSafeHwnd()) {
      child->ShowWindow(SW_HIDE);
      child->OnActivate(FALSE);
    }
  }
}

// The classes, titles, hidden flags and current place are kept, which is what lets CreateTabs and
// ShowChildren restore the same view later.
void CMKTabContainerWnd::DestroyTabsAndChildren() {
  m_tabs.RemoveAllTabs();
  if (m_tabs.GetSafeHwnd()) m_tabs.DestroyWindow();
  for (auto& child : m_children) {
    if (!child) continue;
    if (child->GetSafeHwnd()) child->DestroyWindow();
    child.reset();
  }
}

void CMKTabContainerWnd::LayOut() {
  CTickModeData* mode = GetModeData();
  if (!mode || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  m_nTabAlign = mode->GetTabAlignType();
  const MKTabAreas areas = LayOutMKTabAreas(client, m_nShowTabs != 0, m_nTabAlign);
  // Too small for tabs and content. A visible container gives up its windows entirely; one that is
  // not visible merely hides them and keeps the objects.
  if (m_nShowTabs && !areas.bRoom) {
    if (IsWindowVisible()) {
      DestroyTabsAndChildren();
      return;
    }
    if (m_tabs.GetSafeHwnd()) m_tabs.ShowWindow(SW_HIDE);
    for (auto& child : m_children)
      if (child && child->GetSafeHwnd()) child->ShowWindow(SW_HIDE);
    return;
  }
  const CRect& r = areas.area;
  if (mode->GetPageType() == 2) {
    // k ends as the highest shown place below the top one; 0 means there is none, and the top
    // child then takes the whole area.
    int k = 0;
    for (int i = 1; i < kMKTabPlaces; ++i)
      if (IsShown(i)) k = i;
    CTickChildWnd* top = m_children[0].get();
    if (top && top->GetSafeHwnd()) {
      if (k == 0) {
        top->MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
      } else {
        CTickChildWnd* lower = m_children[k].get();
        int preferred = 0;
        {
          // The inner block releases the device context before the windows are moved.
          CClientDC dc(lower);
          preferred = lower->CalcPreferredHeight(&dc);
        }
        // The lower child's preferred height decides how the area is split between the two.
        const MKTabStack stack = LayOutMKTabStack(r, preferred);
        top->MoveWindow(stack.upper.left, stack.upper.top, stack.upper.Width(),
                        stack.upper.Height(), TRUE);
        lower->MoveWindow(stack.lower.left, stack.lower.top, stack.lower.Width(),
                          stack.lower.Height(), TRUE);
        lower->ShowWindow(SW_SHOW);
        lower->UpdateWindow();
      }
    }
  } else {
    // Every shown place gets the same full area, so the hidden flags decide which child is seen.
    for (int i = 0; i < kMKTabPlaces; ++i) {
      if (!IsShown(i)) continue;
      CTickChildWnd* child = m_children[i].get();
      child->ShowWindow(SW_SHOW);
      child->MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
      child->UpdateWindow();
    }
  }
  if (m_nShowTabs && m_tabs.GetSafeHwnd()) {
    m_tabs.ShowWindow(SW_SHOW);
    m_tabs.MoveWindow(areas.tabs.left, areas.tabs.top, areas.tabs.Width(), areas.tabs.Height(),
                      TRUE);
    m_tabs.UpdateWindow();
  }
}

void CMKTabContainerWnd::OnTabChanged() {
  // The click went to the tab control, so the base class is given a click of its own at the
  // origin.
  CTickChildWnd::OnLButtonDown(MK_LBUTTON, CPoint(0, 0));
  const int index = m_tabs.GetCurSel();
  m_nCurrent = index;
  // The flags must be set before ShowChildren reads them, and the children must exist before
  // LayOut moves them. LayOut may also destroy them for lack of room, which OnSymbolChanged allows
  // for by testing each place again.
  SelectTab(index);
  ShowChildren();
  LayOut();
  OnSymbolChanged();
}

void CMKTabContainerWnd::OnFontCommand(UINT nCommand) {
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  BOOL changed = FALSE;
  switch (nCommand) {
    case ID_FONT_SIZE_LARGER:
      changed = mode->IncreaseFontSize();
      break;
    case ID_FONT_SIZE_SMALLER:
      changed = mode->DecreaseFontSize();
      break;
    // OnCommand passes three ids, so this case is the reset.
    default:
      changed = mode->ResetFontSize();
      break;
  }
  // A size that did not change, for instance one the mode data refused to alter, causes no new
  // layout.
  if (!changed) return;
  if (auto* strip = DYNAMIC_DOWNCAST(CMiniTradeQuoteWnd, GetParentPane())) strip->Relayout();
}

// ---- Messages ----

int CMKTabContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Returning -1 makes the window creation fail, so the container does not come up with some of
  // its children missing.
  return CreateChildren() ? 0 : -1;
}

void CMKTabContainerWnd::OnDestroy() {
  // The children and tabs go before the base class handles the message. The places are left empty,
  // so later calls skip them.
  for (auto& child : m_children) {
    if (child && child->GetSafeHwnd()) child->DestroyWindow();
    child.reset();
  }
  m_tabs.RemoveAllTabs();
  if (m_tabs.GetSafeHwnd()) m_tabs.DestroyWindow();
  CTickChildWnd::OnDestroy();
}

void CMKTabContainerWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
  // The order matters: LayOut positions what the two calls before it have made, and it can remove
  // them again if they do not fit.
  CreateTabs();
  ShowChildren();
  LayOut();
}

void CMKTabContainerWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

BOOL CMKTabContainerWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // The notification code is in the high word; other codes from the tab control go on to the base
  // class.
  if (id == kTabCtrlId && HIWORD(wParam) == QOTCN_SELCHANGE) {
    OnTabChanged();
    return TRUE;
  }
  if (id == ID_FONT_SIZE_LARGER || id == ID_FONT_SIZE_SMALLER || id == ID_FONT_SIZE_RESET) {
    OnFontCommand(id);
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

BOOL CMKTabContainerWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_DRAW_TOOL) {
    *pResult = 0;
    // The message ends here with result 0 and does not reach the base class.
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- The tick-child protocol ----

void CMKTabContainerWnd::OnDraw(CDC* pDC) {
  CColorScheme* scheme = GetPaneColorScheme();
  if (!pDC || !scheme || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  // Draws into the host's shared buffer when there is one, else straight to pDC. The buffer uses
  // the same client coordinates, so the clip box serves for both.
  CDC* target = buffer ? buffer : pDC;
  CRect clip;
  {
    CClientDC dc(this);
    dc.GetClipBox(&clip);
  }
  // An empty clip box would paint nothing, so the whole client area is taken instead.
  if (clip.IsRectEmpty()) clip = client;
  CTickModeData* mode = GetModeData();
  // Without mode data the solid background is used, as for page type 1.
  if (mode && mode->GetPageType() != 1)
    GradientFillRect(target, clip, scheme->GetColor(kSlotGradientFrom),
                     scheme->GetColor(kSlotGradientTo), GRADIENT_FILL_RECT_H);
  else
    target->FillSolidRect(&clip, scheme->GetColor(kSlotBackground));
  // The copy is needed only after drawing into the buffer. When the flag is 0 the picture stays in
  // the buffer and is not copied here.
  if (GetPaneHost() && buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CMKTabContainerWnd::OnSymbolChanged() {
  // The layout comes first because it can destroy the children for lack of room; the loop below
  // therefore tests each pointer and window again.
  LayOut();
  for (int i = 0; i < kMKTabPlaces; ++i)
    if (!m_hidden[i] && m_children[i] && m_children[i]->GetSafeHwnd())
      m_children[i]->OnSymbolChanged();
  if (m_tabs.GetSafeHwnd()) m_tabs.Invalidate();
  if (GetSafeHwnd()) Invalidate();
}

void CMKTabContainerWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  // Hidden places get no data records. They catch up when their tab is chosen, as OnTabChanged
  // ends in OnSymbolChanged for the places then shown.
  for (int i = 0; i < kMKTabPlaces; ++i)
    if (IsShown(i)) m_children[i]->OnMVDataNotify(nType, pRecord, bCurrent);
}

void CMKTabContainerWnd::OnFontChanged() {
  for (int i = 0; i < kMKTabPlaces; ++i)
    if (IsShown(i)) m_children[i]->OnFontChanged();
  if (m_tabs.GetSafeHwnd() && m_tabs.IsWindowVisible()) m_tabs.Invalidate();
}

void CMKTabContainerWnd::OnColorChanged() {
  // Hidden children too: they show the new colours when their tab comes back.
  for (auto& child : m_children)
    if (child && child->GetSafeHwnd()) child->OnColorChanged();
  CColorScheme* scheme = GetPaneColorScheme();
  if (scheme && m_tabs.GetSafeHwnd())
    m_tabs.SetBKColor(scheme->GetStyle(), scheme->GetColor(kSlotBackground));
  if (GetSafeHwnd()) Invalidate();
}

void CMKTabContainerWnd::OnActivate(BOOL bShown) {
  // Being shown again means a full refresh, since notifications may have been missed meanwhile.
  // Being hidden needs no work.
  if (bShown) OnSymbolChanged();
}

void CMKTabContainerWnd::OnDataReload() {
  // As with the data records, places that are hidden or have no window are passed over.
  for (int i = 0; i < kMKTabPlaces; ++i)
    if (IsShown(i)) m_children[i]->OnDataReload();
}
