/*
 * Implements a tab strip as a window-independent manager plus a window that hosts it. Changes that
 * affect the strip's look end in OnItemsChanged, which lays the header out again in the last known
 * rectangle and then asks for a redraw. Reposition stores the header, item, arrow and client
 * rectangles, and hit testing, scrolling and drawing read those stored results, so a layout must
 * have run before them. The control overrides the manager's hooks to invalidate itself, place the
 * items' windows and notify its owner. Selection is held as a pointer into the item list, so it
 * survives insertions before it but must be cleared before its item is freed.
 */
#include "toolkit/TabControl.h"

#include <algorithm>
#include <cstring>

#include "toolkit/DrawDefaults.h"
#include "win/Dc.h"
#include "win/TextMetrics.h"

IMPLEMENT_DYNCREATE(CXTPTabControl, CWnd)

namespace {

constexpr int kItemsIndent = 2;
constexpr int kArrowLength = 14;

bool IsHorizontal(XTPTabPosition position) {
  return position == xtpTabPositionTop || position == xtpTabPositionBottom;
}

// A small solid triangle pointing left or right, centred in rc.
void DrawNavArrow(CDC* pDC, const CRect& rc, bool left, COLORREF clr) {
  CPoint c = rc.CenterPoint();
  for (int i = 0; i < 4; ++i) {
    int x = left ? c.x - 2 + i : c.x + 1 - i;
    pDC->FillSolidRect(x, c.y - i, 1, 2 * i + 1, clr);
  }
}

}  // namespace

// ---- CXTPTabManagerItem ----

void CXTPTabManagerItem::SetCaption(LPCSTR lpszCaption) {
  std::string text = lpszCaption ? lpszCaption : "";
  // An unchanged caption stops here, which spares a full layout and repaint.
  if (text == m_strCaption) return;
  m_strCaption = std::move(text);
  m_pManager->OnItemsChanged();
}

void CXTPTabManagerItem::SetImageIndex(int nImage) {
  m_nImage = nImage;
  m_pManager->OnItemsChanged();
}

// Goes through the window hook rather than OnItemsChanged, since an item's window has no influence
// on tab lengths.
void CXTPTabManagerItem::SetHandle(HWND hWnd) {
  m_hWnd = hWnd;
  m_pManager->OnItemWindowChanged(this);
}

void CXTPTabManagerItem::SetVisible(BOOL bVisible) {
  if (m_bVisible == bVisible) return;
  m_bVisible = bVisible;
  m_pManager->OnItemsChanged();
}

// Disabling the selected item does not deselect it; the state only changes its text colour and
// blocks clicks.
void CXTPTabManagerItem::SetEnabled(BOOL bEnabled) {
  m_bEnabled = bEnabled;
  m_pManager->OnItemsChanged();
}

BOOL CXTPTabManagerItem::IsSelected() const { return m_pManager->GetSelectedItem() == this; }

void CXTPTabManagerItem::Select() { m_pManager->SetSelectedItem(this); }

int CXTPTabManagerItem::GetIndex() const { return m_pManager->FindIndex(this); }

void CXTPTabManagerItem::Remove() { m_pManager->DeleteItem(GetIndex()); }

// ---- CXTPTabManager ----

CXTPTabManager::CXTPTabManager() : m_pPaintManager(std::make_unique<CXTPTabPaintManager>()) {}

CXTPTabManager::~CXTPTabManager() = default;

CXTPTabManagerItem* CXTPTabManager::InsertItem(int nItem, LPCSTR lpszItem, HWND hWnd, int nImage) {
  if (nItem < 0 || nItem > GetItemCount()) nItem = GetItemCount();
  auto item = std::make_unique<CXTPTabManagerItem>(this);
  // The fields are set directly because the setters call back into the manager, which does not
  // hold the item yet.
  item->m_strCaption = lpszItem ? lpszItem : "";
  item->m_hWnd = hWnd;
  item->m_nImage = nImage;
  CXTPTabManagerItem* p = item.get();
  m_items.insert(m_items.begin() + nItem, std::move(item));
  // Must follow the insertion: the control's override walks m_items, and would miss a new window
  // that has to be hidden.
  OnItemWindowChanged(p);
  OnItemsChanged();
  return p;
}

BOOL CXTPTabManager::DeleteItem(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  // Cleared before the erase frees the item, so that the layout and drawing that follow never meet
  // a dangling selection.
  if (m_pSelected == m_items[nItem].get()) m_pSelected = nullptr;
  m_items.erase(m_items.begin() + nItem);
  OnItemsChanged();
  return TRUE;
}

void CXTPTabManager::DeleteAllItems() {
  m_pSelected = nullptr;
  m_items.clear();
  m_nScrollOffset = 0;
  OnItemsChanged();
}

CXTPTabManagerItem* CXTPTabManager::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_items[nIndex].get() : nullptr;
}

CXTPTabManagerItem* CXTPTabManager::FindItem(DWORD_PTR dwData) const {
  for (const auto& item : m_items)
    if (item->m_dwData == dwData) return item.get();
  return nullptr;
}

// Compares addresses without dereferencing pItem, so it can also tell that a pointer no longer
// belongs to this manager. Null and unknown items give -1.
int CXTPTabManager::FindIndex(const CXTPTabManagerItem* pItem) const {
  if (!pItem) return -1;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].get() == pItem) return static_cast<int>(i);
  return -1;
}

void CXTPTabManager::SetCurSel(int nIndex) {
  if (CXTPTabManagerItem* item = GetItem(nIndex)) SetSelectedItem(item);
}

// Null clears the selection, and an item the manager doesn't hold is ignored. Enabled and visible
// states are not checked here, so code can select an item that a click could not.
void CXTPTabManager::SetSelectedItem(CXTPTabManagerItem* pItem) {
  if (pItem && FindIndex(pItem) < 0) return;
  if (pItem == m_pSelected) return;
  m_pSelected = pItem;
  // Bring the selected item into view when the header scrolls.
  if (pItem && m_navLeft.GetRect().Width() > 0) {
    bool horz = IsHorizontal(GetPosition());
    int start = horz ? pItem->m_rcItem.left : pItem->m_rcItem.top;
    int end = horz ? pItem->m_rcItem.right : pItem->m_rcItem.bottom;
    int first = horz ? m_rcItems.left : m_rcItems.top;
    int last = horz ? m_rcItems.right : m_rcItems.bottom;
    // Uses the rectangles of the last layout, so it has to run before OnItemsChanged. With the
    // strip starting at 2 and the item at -40, the offset drops by 42 and the item lands exactly
    // on the strip's start. The layout below clamps the result.
    if (start < first) m_nScrollOffset -= first - start;
    if (end > last) m_nScrollOffset += end - last;
  }
  OnSelectionChanged();
  OnItemsChanged();
}

void CXTPTabManager::OnItemClick(CXTPTabManagerItem* pItem) {
  if (pItem && pItem->IsEnabled() && pItem->IsVisible()) SetSelectedItem(pItem);
}

void CXTPTabManager::SetPaintManager(CXTPTabPaintManager* pPaintManager) {
  if (!pPaintManager) return;
  // Deletes the previous paint manager, so pointers obtained earlier from GetPaintManager become
  // invalid. Position and layout style live in the paint manager and therefore change with it.
  m_pPaintManager.reset(pPaintManager);
  OnItemsChanged();
}

void CXTPTabManager::SetPosition(XTPTabPosition position) {
  m_pPaintManager->SetPosition(position);
  OnItemsChanged();
}

void CXTPTabManager::SetLayoutStyle(XTPTabLayoutStyle layout) {
  m_pPaintManager->SetLayout(layout);
  OnItemsChanged();
}

// The button belongs to the manager. New flags set on it take effect at the next layout, as
// SetFlags does not trigger one.
CXTPTabManagerNavigateButton* CXTPTabManager::FindNavigateButton(int nId) {
  if (nId == xtpTabNavigateButtonLeft) return &m_navLeft;
  if (nId == xtpTabNavigateButtonRight) return &m_navRight;
  return nullptr;
}

void CXTPTabManager::ShowTabs(BOOL bShow) {
  if (m_bShowTabs == bShow) return;
  m_bShowTabs = bShow;
  OnItemsChanged();
}

void CXTPTabManager::OnItemsChanged() {
  // Layout comes first because the control's RedrawControl places item windows in the client
  // rectangle computed here.
  Reposition(m_rcControl);
  RedrawControl();
}

// Fills lengths in parallel with m_items, with hidden items staying at 0, and returns their sum.
// Callers can thus index both by the same position.
int CXTPTabManager::CalcItemsLength(int nAvail, std::vector<int>& lengths) const {
  const CXTPTabPaintManager& pm = *m_pPaintManager;
  lengths.assign(m_items.size(), 0);
  int visible = 0;
  for (const auto& item : m_items)
    if (item->m_bVisible) ++visible;
  if (visible == 0) return 0;
  int total = 0;
  switch (pm.GetLayout()) {
    case xtpTabLayoutSizeToFit: {
      int avail = std::max(0, nAvail);
      // The remainder goes out one pixel at a time to the first visible items, so the strip is
      // filled exactly: 100 pixels over 3 items gives 34, 33, 33.
      int each = avail / visible, extra = avail % visible;
      for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i]->m_bVisible) continue;
        lengths[i] = each + (extra > 0 ? 1 : 0);
        if (extra > 0) --extra;
        total += lengths[i];
      }
      return total;
    }
    case xtpTabLayoutFixed:
      for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_bVisible) total += lengths[i] = pm.m_nFixedTabWidth;
      return total;
    default:
      for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_bVisible)
          total += lengths[i] = pm.GetItemLength(m_items[i]->m_strCaption);
      if (pm.GetLayout() == xtpTabLayoutCompressed && total > nAvail && total > 0) {
        // Scales each length by avail / total, rounding down, so the sum never exceeds the room.
        // Lengths 60, 90 and 50 in 101 pixels become 30, 45 and 25, 100 in total. The product is
        // formed in 64 bits to keep it from overflowing an int.
        int avail = std::max(0, nAvail), sum = 0;
        for (int& len : lengths)
          sum += len = static_cast<int>(static_cast<long long>(len) * avail / total);
        total = sum;
      }
      return total;
  }
}

// Computes rectangles only; it neither repaints nor moves item windows, so callers follow it with
// RedrawControl where that is needed.
void CXTPTabManager::Reposition(const CRect& rcControl) {
  m_rcControl = rcControl;
  const CXTPTabPaintManager& pm = *m_pPaintManager;
  const XTPTabPosition pos = pm.GetPosition();
  const bool horz = IsHorizontal(pos);
  // An empty rectangle is what marks an arrow as not shown for clicks, drawing and scrolling into
  // view, so both are reset before each layout.
  m_navLeft.m_rc.SetRectEmpty();
  m_navRight.m_rc.SetRectEmpty();
  if (!m_bShowTabs) {
    m_rcHeader.SetRectEmpty();
    m_rcItems.SetRectEmpty();
    m_rcClient = rcControl;
    for (auto& item : m_items) item->m_rcItem.SetRectEmpty();
    return;
  }
  const int thick = pm.GetHeaderThickness();
  CRect header = rcControl, client = rcControl;
  switch (pos) {
    case xtpTabPositionTop:
      header.bottom = header.top + thick;
      client.top = header.bottom;
      break;
    case xtpTabPositionBottom:
      header.top = header.bottom - thick;
      client.bottom = header.top;
      break;
    case xtpTabPositionLeft:
      header.right = header.left + thick;
      client.left = header.right;
      break;
    case xtpTabPositionRight:
      header.left = header.right - thick;
      client.right = header.left;
      break;
  }
  m_rcHeader = header;
  m_rcClient = client;
  // A control thinner than its header would give a negative client size; it is collapsed to zero
  // instead.
  if (m_rcClient.Width() < 0) m_rcClient.right = m_rcClient.left;
  if (m_rcClient.Height() < 0) m_rcClient.bottom = m_rcClient.top;

  CRect items = header;
  items.DeflateRect(&pm.GetAppearanceSet()->m_rcHeaderMargin);
  if (horz)
    items.left += kItemsIndent;
  else
    items.top += kItemsIndent;
  // Reads items by reference, so it gives the reduced length once room for the arrows has been
  // taken off.
  auto avail = [&] { return horz ? items.Width() : items.Height(); };

  std::vector<int> lengths;
  int total = CalcItemsLength(avail(), lengths);
  auto shows = [&](const CXTPTabManagerNavigateButton& b) {
    if (b.m_flags == xtpTabNavigateButtonAlways) return true;
    return b.m_flags == xtpTabNavigateButtonAutomatic && total > avail();
  };
  // The arrows appear as a pair as soon as either one's flags ask for it. This is decided on the
  // full length, before the arrows take their 28 pixels.
  bool arrows = shows(m_navLeft) || shows(m_navRight);
  if (arrows) {
    if (horz) {
      items.right -= 2 * kArrowLength;
      m_navLeft.m_rc = CRect(items.right, items.top, items.right + kArrowLength, items.bottom);
      m_navRight.m_rc = m_navLeft.m_rc + CPoint(kArrowLength, 0);
    } else {
      items.bottom -= 2 * kArrowLength;
      m_navLeft.m_rc = CRect(items.left, items.bottom, items.right, items.bottom + kArrowLength);
      m_navRight.m_rc = m_navLeft.m_rc + CPoint(0, kArrowLength);
    }
    // These two layouts depend on the available length and must be measured again in the smaller
    // strip. Fixed and auto-sized lengths stay the same.
    if (pm.GetLayout() == xtpTabLayoutSizeToFit || pm.GetLayout() == xtpTabLayoutCompressed)
      total = CalcItemsLength(avail(), lengths);
  }
  m_rcItems = items;
  m_nTotalLength = total;
  // The furthest scroll puts the end of the last item at the end of the strip: 300 pixels of items
  // in 172 allow an offset of 128. Without arrows the offset is forced back to 0, and clamping
  // also corrects an offset left too large after items were removed or the control grew.
  int maxOffset = std::max(0, total - std::max(0, avail()));
  if (!arrows) maxOffset = 0;
  m_nScrollOffset = std::clamp(m_nScrollOffset, 0, maxOffset);
  m_navLeft.m_bEnabled = m_nScrollOffset > 0;
  m_navRight.m_bEnabled = m_nScrollOffset < maxOffset;

  // Scrolled items get rectangles that may start before the strip or run past it, so users of
  // m_rcItem have to limit themselves to m_rcItems.
  int at = (horz ? items.left : items.top) - m_nScrollOffset;
  for (size_t i = 0; i < m_items.size(); ++i) {
    CXTPTabManagerItem& item = *m_items[i];
    if (!item.m_bVisible) {
      item.m_rcItem.SetRectEmpty();
      continue;
    }
    if (horz)
      item.m_rcItem = CRect(at, items.top, at + lengths[i], items.bottom);
    else
      item.m_rcItem = CRect(items.left, at, items.right, at + lengths[i]);
    at += lengths[i];
  }
}

CXTPTabManagerItem* CXTPTabManager::HitTest(CPoint point) const {
  // Needed because a partly scrolled-out item's rectangle can reach under the arrows or into the
  // margin.
  if (!m_rcItems.PtInRect(point)) return nullptr;
  for (const auto& item : m_items)
    if (item->m_bVisible && item->m_rcItem.PtInRect(point)) return item.get();
  return nullptr;
}

void CXTPTabManager::Scroll(int nDirection) {
  // Steps item by item: the first item that starts past (or before) the current offset.
  const bool horz = IsHorizontal(GetPosition());
  int origin = (horz ? m_rcItems.left : m_rcItems.top);
  int target = nDirection < 0 ? 0 : m_nScrollOffset;
  for (const auto& item : m_items) {
    if (!item->m_bVisible) continue;
    // Adding the offset back gives the item's start in unscrolled strip coordinates. For lengths
    // 50, 70 and 60 the starts are 0, 50 and 120: from offset 60, left goes to 50 and right to
    // 120, before clamping.
    int start = (horz ? item->m_rcItem.left : item->m_rcItem.top) - origin + m_nScrollOffset;
    // No break here: later items overwrite the target, so the nearest start before the offset
    // wins.
    if (nDirection < 0 && start < m_nScrollOffset) target = start;
    if (nDirection > 0 && start > m_nScrollOffset) {
      target = start;
      break;
    }
  }
  m_nScrollOffset = target;
  OnItemsChanged();
}

// A disabled arrow still consumes the click and returns TRUE, without scrolling.
BOOL CXTPTabManager::PerformClick(CPoint point) {
  if (m_navLeft.m_rc.PtInRect(point)) {
    if (m_navLeft.m_bEnabled) Scroll(-1);
    return TRUE;
  }
  if (m_navRight.m_rc.PtInRect(point)) {
    if (m_navRight.m_bEnabled) Scroll(1);
    return TRUE;
  }
  CXTPTabManagerItem* item = HitTest(point);
  if (!item) return FALSE;
  OnItemClick(item);
  return TRUE;
}

void CXTPTabManager::DrawTabs(CDC* pDC) {
  if (!m_bShowTabs || m_rcHeader.IsRectEmpty()) return;
  const CXTPTabPaintManager& pm = *m_pPaintManager;
  const CXTPTabPaintManager::CColorSet& cs = *pm.GetColorSet();
  if (pm.m_bFillBackground) pDC->FillSolidRect(&m_rcHeader, cs.clrHeaderFace);

  int saved = pDC->SaveDC();
  // Keeps partly scrolled items from painting over the arrows and margins.
  pDC->IntersectClipRect(&m_rcItems);
  pDC->SetBkMode(TRANSPARENT);
  CFont normal, bold;
  normal.CreateFontIndirect(&pm.GetItemFont(pm.m_bBoldNormal));
  bold.CreateFontIndirect(&pm.GetItemFont(TRUE));
  const BOOL vertical = pm.IsVerticalPosition();
  for (const auto& item : m_items) {
    if (!item->m_bVisible || item->m_rcItem.IsRectEmpty()) continue;
    const bool selected = item.get() == m_pSelected;
    CRect rc = item->m_rcItem;
    pDC->FillSolidRect(&rc, selected ? cs.clrButtonSelected : cs.clrButtonNormal);
    pDC->Draw3dRect(&rc, cs.clrFrameBorder, cs.clrFrameBorder);
    pDC->SelectObject(selected && pm.m_bBoldSelected ? &bold : &normal);
    COLORREF text = !item->m_bEnabled ? cs.clrDisabledText
                    : selected        ? cs.clrSelectedText
                                      : cs.clrText;
    pDC->SetTextColor(text);
    if (vertical) {
      // Captions run down the strip in the vertical font.
      XTPDrawVerticalText(pDC, item->m_strCaption, rc,
                          pm.GetItemFont(selected && pm.m_bBoldSelected ? TRUE : pm.m_bBoldNormal),
                          DT_CENTER | (pm.m_bDrawTextEndEllipsis ? DT_END_ELLIPSIS : 0));
      continue;
    }
    UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX;
    if (pm.m_bDrawTextEndEllipsis) format |= DT_END_ELLIPSIS;
    pDC->DrawText(item->m_strCaption, &rc, format);
  }
  // Lifts the clip so that the arrows, which lie outside m_rcItems, can be drawn. It also
  // deselects the local fonts before their destructors run.
  pDC->RestoreDC(saved);

  for (const CXTPTabManagerNavigateButton* b : {&m_navLeft, &m_navRight}) {
    if (b->m_rc.IsRectEmpty()) continue;
    pDC->FillSolidRect(&b->m_rc, cs.clrButtonNormal);
    DrawNavArrow(pDC, b->m_rc, b == &m_navLeft, b->m_bEnabled ? cs.clrText : cs.clrDisabledText);
  }
}

// ---- CXTPTabControl ----

CXTPTabControl::CXTPTabControl() = default;

CXTPTabControl::~CXTPTabControl() {
  // Item windows belong to their creators; only our own window goes.
  if (m_hWnd) DestroyWindow();
}

BOOL CXTPTabControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID)) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  Reposition(rc);
  return TRUE;
}

LRESULT CXTPTabControl::NotifyOwner(UINT nCode) {
  CWnd* owner = GetOwner();
  // The answer 0 counts as consent, so a control without an owner can still change its selection.
  if (!owner || !m_hWnd) return 0;
  NMHDR hdr{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  return owner->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void CXTPTabControl::SetSelectedItem(CXTPTabManagerItem* pItem) {
  if (pItem == m_pSelected || (pItem && FindIndex(pItem) < 0)) return;
  // Asked before anything changes, so the owner still sees the old selection in its handler.
  // Before the window exists, the selection changes without notifications.
  if (m_hWnd && NotifyOwner(TCN_SELCHANGING) != 0) return;
  // The owner may have changed the items while it was asked.
  if (pItem && FindIndex(pItem) < 0) return;
  CXTPTabManager::SetSelectedItem(pItem);
  // Sent after the base class has updated the layout and windows, so the handler finds the new
  // item selected.
  if (m_hWnd) NotifyOwner(TCN_SELCHANGE);
}

void CXTPTabControl::OnItemClick(CXTPTabManagerItem* pItem) { CXTPTabManager::OnItemClick(pItem); }

void CXTPTabControl::RedrawControl() {
  // No background erase is requested; OnPaint covers the area itself.
  if (m_hWnd) Invalidate(FALSE);
  PositionItemWindows();
}

void CXTPTabControl::OnSelectionChanged() { PositionItemWindows(); }

void CXTPTabControl::OnItemWindowChanged(CXTPTabManagerItem*) { PositionItemWindows(); }

void CXTPTabControl::PositionItemWindows() {
  if (!m_hWnd) return;
  for (const auto& item : m_items) {
    HWND h = item->GetHandle();
    // Item windows belong to others and may have been destroyed since; such handles are skipped.
    CWnd* wnd = ::IsWindow(h) ? CWnd::FromHandle(h) : nullptr;
    if (!wnd) continue;
    if (item.get() != m_pSelected) {
      if (wnd->IsWindowVisible()) wnd->ShowWindow(SW_HIDE);
      continue;
    }
    CRect rc = GetTabClientRect();
    // An item window need not be a child of this control, and MoveWindow expects its parent's
    // coordinates. With the control's client origin at (10, 20) in that parent, a top left of (0,
    // 25) becomes (10, 45).
    if (CWnd* parent = wnd->GetParent(); parent && parent != this) MapWindowPoints(parent, &rc);
    wnd->MoveWindow(&rc);
    // SW_SHOWNA shows the window without activating it.
    if (!wnd->IsWindowVisible()) wnd->ShowWindow(SW_SHOWNA);
  }
}

void CXTPTabControl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The client area is filled only when no selected item window is there to cover it.
  if (m_items.empty() || !GetSelectedItem() || !GetSelectedItem()->GetHandle()) {
    CRect client = GetTabClientRect();
    dc.FillSolidRect(&client, GetPaintManager()->GetColorSet()->clrHeaderFace);
  }
  DrawTabs(&dc);
}

// Reports the background as erased, which avoids flicker before OnPaint.
BOOL CXTPTabControl::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPTabControl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Reposition(CRect(0, 0, cx, cy));
  // Reposition alone moves no windows; this call fits the selected item's window to the new size
  // and repaints.
  RedrawControl();
}

void CXTPTabControl::OnLButtonDown(UINT, CPoint point) { PerformClick(point); }

BOOL CXTPTabControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_SETFONT) {
    LOGFONT lf{};
    HGDIOBJ h = reinterpret_cast<HGDIOBJ>(wParam);
    // Reads the font's description from the handle, so the control does not hold on to the
    // caller's font object. A null handle or one that yields no full LOGFONT passes null on
    // instead.
    if (h && ::GetObject(h, sizeof lf, &lf) == static_cast<int>(sizeof lf))
      GetPaintManager()->SetFontIndirect(&lf);
    else
      GetPaintManager()->SetFontIndirect(nullptr);
    // Header thickness and auto-sized tabs depend on the font, so a repaint alone would not be
    // enough.
    OnItemsChanged();
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}
