#include "toolkit/ShortcutBar.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"

namespace {
constexpr int kBarItemPadY = 10;
constexpr COLORREF kBarItemFace = RGB(214, 223, 247);
constexpr COLORREF kBarSelectedFace = RGB(255, 213, 140);
constexpr COLORREF kBarItemText = RGB(0, 0, 0);
constexpr COLORREF kBarItemLine = RGB(123, 164, 224);
}  // namespace

void CXTPShortcutBarItem::SetCaption(const std::string& caption) {
  m_strCaption = caption;
  if (m_pBar && m_pBar->GetSafeHwnd()) m_pBar->Invalidate();
}

BOOL CXTPShortcutBarItem::IsSelected() const { return m_pBar && m_pBar->GetSelectedItem() == this; }

CXTPShortcutBar::CXTPShortcutBar() = default;

CXTPShortcutBar::~CXTPShortcutBar() = default;

BOOL CXTPShortcutBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(AfxRegisterWndClass(0), "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect,
                    pParentWnd, nID))
    return FALSE;
  Reposition();
  return TRUE;
}

CXTPShortcutBarItem* CXTPShortcutBar::AddItem(UINT nID, CWnd* pClient) {
  auto item = std::make_unique<CXTPShortcutBarItem>();
  item->m_nID = static_cast<int>(nID);
  item->m_pClient = pClient;
  item->m_pBar = this;
  m_items.push_back(std::move(item));
  CXTPShortcutBarItem* added = m_items.back().get();
  if (!m_pSelected)
    SelectItem(added);
  else if (pClient && pClient->GetSafeHwnd())
    pClient->ShowWindow(SW_HIDE);
  Reposition();
  return added;
}

CXTPShortcutBarItem* CXTPShortcutBar::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<size_t>(nIndex)].get()
                                                : nullptr;
}

CXTPShortcutBarItem* CXTPShortcutBar::FindItem(int nID) const {
  for (const auto& item : m_items)
    if (item->GetID() == nID) return item.get();
  return nullptr;
}

void CXTPShortcutBar::SelectItem(CXTPShortcutBarItem* pItem) {
  if (!pItem || pItem->m_pBar != this) return;
  m_pSelected = pItem;
  for (const auto& item : m_items) {
    CWnd* client = item->GetClientWindow();
    if (!client || !client->GetSafeHwnd()) continue;
    if (item.get() == pItem) {
      client->MoveWindow(&m_rcClient, TRUE);
      client->ShowWindow(SW_SHOW);
    } else {
      client->ShowWindow(SW_HIDE);
    }
  }
  if (m_hWnd) Invalidate();
}

void CXTPShortcutBar::SetExpandedLinesCount(int nCount) {
  m_nExpandedLines = nCount;
  Reposition();
}

int CXTPShortcutBar::ItemHeight() const {
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cy = dc.GetTextExtent("Ag").cy;
  if (old) dc.SelectObject(old);
  return cy + kBarItemPadY;
}

void CXTPShortcutBar::Reposition() {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  const int shown =
      m_nExpandedLines < 0 ? GetItemCount() : std::min(m_nExpandedLines, GetItemCount());
  const int height = ItemHeight();
  int y = std::max<int>(client.top, client.bottom - shown * height);
  m_rcClient = CRect(client.left, client.top, client.right, y);
  for (int i = 0; i < GetItemCount(); ++i) {
    CXTPShortcutBarItem* item = m_items[static_cast<size_t>(i)].get();
    if (i < shown) {
      item->m_rcItem = CRect(client.left, y, client.right, y + height);
      y += height;
    } else {
      item->m_rcItem = CRect();
    }
  }
  if (m_pSelected && m_pSelected->GetClientWindow() &&
      m_pSelected->GetClientWindow()->GetSafeHwnd())
    m_pSelected->GetClientWindow()->MoveWindow(&m_rcClient, TRUE);
  if (m_hWnd) Invalidate();
}

CXTPShortcutBarItem* CXTPShortcutBar::HitTest(CPoint point) const {
  for (const auto& item : m_items)
    if (item->GetItemRect().PtInRect(point)) return item.get();
  return nullptr;
}

LRESULT CXTPShortcutBar::NotifyOwner(WPARAM wParam, CXTPShortcutBarItem* pItem) {
  CWnd* owner = GetOwner() ? GetOwner() : GetParent();
  return owner
             ? owner->SendMessage(XTPWM_SHORTCUTBAR_NOTIFY, wParam, reinterpret_cast<LPARAM>(pItem))
             : 0;
}

void CXTPShortcutBar::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Reposition();
}

void CXTPShortcutBar::OnLButtonDown(UINT, CPoint point) {
  m_pPressed = HitTest(point);
  if (m_pPressed) SetCapture();
}

void CXTPShortcutBar::OnLButtonUp(UINT, CPoint point) {
  CXTPShortcutBarItem* pressed = m_pPressed;
  m_pPressed = nullptr;
  if (GetCapture() == this) ::ReleaseCapture();
  if (!pressed || HitTest(point) != pressed) return;
  if (pressed == m_pSelected) return;
  SelectItem(pressed);
  NotifyOwner(XTP_SBN_SELECTION_CHANGED, pressed);
}

void CXTPShortcutBar::OnRButtonUp(UINT, CPoint point) {
  if (CXTPShortcutBarItem* item = HitTest(point)) NotifyOwner(XTP_SBN_RCLICK, item);
}

void CXTPShortcutBar::OnPaint() {
  CPaintDC dc(this);
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  DrawItems(&dc);
  if (old) dc.SelectObject(old);
}

void CXTPShortcutBar::DrawItems(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  // Without a client window the client area shows the window colour.
  if (!m_pSelected || !m_pSelected->GetClientWindow()) {
    CRect rc = m_rcClient;
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
  }
  pDC->SetBkMode(TRANSPARENT);
  for (const auto& item : m_items) {
    CRect rc = item->GetItemRect();
    if (rc.IsRectEmpty()) continue;
    pDC->FillSolidRect(&rc, item->IsSelected() ? kBarSelectedFace : kBarItemFace);
    pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, kBarItemLine);
    pDC->SetTextColor(kBarItemText);
    CRect text(rc.left + 8, rc.top, rc.right - 8, rc.bottom);
    pDC->DrawText(item->GetCaption(), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}
