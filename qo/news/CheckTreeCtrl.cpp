#include "qo/news/CheckTreeCtrl.h"

#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

constexpr int kIndent = 16;
constexpr int kMarkGap = 4;
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kSelectBack = RGB(0, 120, 215);
constexpr COLORREF kMark = RGB(0, 0, 0);
constexpr COLORREF kPartial = RGB(128, 128, 128);

void ForEachIn(std::vector<std::unique_ptr<CCheckTreeCtrl::Item>>& items,
               const std::function<void(CCheckTreeCtrl::Item&)>& fn) {
  for (auto& item : items) {
    fn(*item);
    ForEachIn(item->children, fn);
  }
}

void SetSubtree(CCheckTreeCtrl::Item& item, int nImage) {
  item.image = nImage;
  item.checked = nImage != 0;
  for (auto& child : item.children) SetSubtree(*child, nImage);
}

int DepthOf(const CCheckTreeCtrl::Item& item) {
  int depth = 0;
  for (const CCheckTreeCtrl::Item* p = item.parent; p; p = p->parent) ++depth;
  return depth;
}

}  // namespace

CCheckTreeCtrl::CCheckTreeCtrl() = default;

CCheckTreeCtrl::~CCheckTreeCtrl() {
  if (m_hWnd) DestroyWindow();
}

BOOL CCheckTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, "", dwStyle, rect, pParentWnd, nID);
}

CCheckTreeCtrl::Item* CCheckTreeCtrl::InsertItem(const std::string& text, DWORD_PTR data,
                                                 Item* pParent) {
  auto item = std::make_unique<Item>();
  item->text = text;
  item->data = data;
  item->parent = pParent;
  Item* raw = item.get();
  (pParent ? pParent->children : m_roots).push_back(std::move(item));
  if (m_hWnd) Invalidate(FALSE);
  return raw;
}

void CCheckTreeCtrl::DeleteAllItems() {
  m_pSelected = nullptr;
  m_roots.clear();
  if (m_hWnd) Invalidate(FALSE);
}

void CCheckTreeCtrl::ForEachItem(const std::function<void(Item&)>& fn) { ForEachIn(m_roots, fn); }

BOOL CCheckTreeCtrl::AnyRootChecked() const {
  for (const auto& root : m_roots)
    if (root->checked) return TRUE;
  return FALSE;
}

void CCheckTreeCtrl::SetItemImage(Item* pItem, int nImage) {
  if (!pItem) return;
  pItem->image = nImage;
  if (m_hWnd) Invalidate(FALSE);
}

void CCheckTreeCtrl::SetCheck(Item* pItem, BOOL bCheck) {
  if (!pItem) return;
  pItem->checked = bCheck ? TRUE : FALSE;
  if (m_hWnd) Invalidate(FALSE);
}

void CCheckTreeCtrl::SetAllChecks(int nImage) {
  ForEachItem([nImage](Item& item) {
    item.image = nImage;
    item.checked = FALSE;
  });
  if (m_hWnd) Invalidate(FALSE);
}

void CCheckTreeCtrl::Recompute(Item* pParent) {
  for (Item* p = pParent; p; p = p->parent) {
    size_t full = 0;
    bool some = false;
    for (const auto& child : p->children) {
      if (child->image == 1) ++full;
      if (child->image != 0) some = true;
    }
    p->image = full == p->children.size() ? 1 : (some ? 2 : 0);
    p->checked = p->image != 0;
  }
}

void CCheckTreeCtrl::ToggleItem(Item* pItem) {
  if (!pItem) return;
  SetSubtree(*pItem, pItem->image == 0 ? 1 : 0);
  Recompute(pItem->parent);
  if (m_hWnd) {
    Invalidate(FALSE);
    if (CWnd* parent = GetParent())
      parent->SendMessage(kCheckChangedMessage, static_cast<WPARAM>(GetDlgCtrlID()),
                          AnyRootChecked() ? 1 : 0);
  }
}

CCheckTreeCtrl::Item* CCheckTreeCtrl::ItemAtRow(int nRow) {
  Item* found = nullptr;
  int row = 0;
  ForEachItem([&](Item& item) {
    if (row++ == nRow) found = &item;
  });
  return found;
}

void CCheckTreeCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kBack);
  if (CFont* font = GetFont()) dc.SelectObject(font);
  dc.SetBkMode(TRANSPARENT);
  int y = 0;
  ForEachItem([&](Item& item) {
    const int x = 2 + DepthOf(item) * kIndent;
    const int top = y + (m_nRowHeight - kStateImageSize) / 2;
    const CRect box(x, top, x + kStateImageSize, top + kStateImageSize);
    dc.FillSolidRect(box.left, box.top, box.Width(), 1, kMark);
    dc.FillSolidRect(box.left, box.bottom - 1, box.Width(), 1, kMark);
    dc.FillSolidRect(box.left, box.top, 1, box.Height(), kMark);
    dc.FillSolidRect(box.right - 1, box.top, 1, box.Height(), kMark);
    if (item.image == 1)
      dc.FillSolidRect(box.left + 3, box.top + 3, box.Width() - 6, box.Height() - 6, kMark);
    else if (item.image == 2)
      dc.FillSolidRect(box.left + 3, box.top + 3, box.Width() - 6, box.Height() - 6, kPartial);
    const bool selected = &item == m_pSelected;
    CRect text(box.right + kMarkGap, y, client.right, y + m_nRowHeight);
    if (selected) dc.FillSolidRect(&text, kSelectBack);
    dc.SetTextColor(selected ? kBack : kText);
    dc.DrawText(item.text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    y += m_nRowHeight;
  });
}

void CCheckTreeCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  SetFocus();
  Item* item = ItemAtRow(point.y / m_nRowHeight);
  if (!item) return;
  m_pSelected = item;
  ToggleItem(item);
}

void CCheckTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE && m_pSelected) {
    ToggleItem(m_pSelected);
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
