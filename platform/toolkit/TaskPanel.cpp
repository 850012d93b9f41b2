#include "toolkit/TaskPanel.h"

#include "win/Dc.h"
#include "win/Gdi.h"

namespace {
constexpr int kGroupGap = 4;
constexpr int kCaptionPadY = 8;
constexpr int kItemPadY = 6;
constexpr int kItemIndent = 12;
constexpr COLORREF kCaptionFace = RGB(214, 223, 247);
constexpr COLORREF kCaptionText = RGB(33, 93, 198);
constexpr COLORREF kLinkText = RGB(0, 0, 160);
constexpr COLORREF kSelectedFace = RGB(255, 238, 194);
}  // namespace

BOOL CXTPTaskPanelGroupItem::IsItemSelected() const {
  return m_pGroup && m_pGroup->GetSelectedItem() == this;
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::AddLinkItem(int nID, const std::string& caption) {
  auto item = std::make_unique<CXTPTaskPanelGroupItem>();
  item->m_nID = nID;
  item->m_strCaption = caption;
  item->m_pPanel = m_pPanel;
  item->m_pGroup = this;
  m_items.push_back(std::move(item));
  if (m_pPanel) m_pPanel->Reposition();
  return m_items.back().get();
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::GetItem(int nIndex) const {
  return nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<size_t>(nIndex)].get()
                                                : nullptr;
}

void CXTPTaskPanelGroup::SetExpanded(BOOL bExpanded) {
  m_bExpanded = bExpanded;
  if (m_pPanel) m_pPanel->Reposition();
}

void CXTPTaskPanelGroup::SetSelectedItem(CXTPTaskPanelGroupItem* pItem) {
  m_pSelected = pItem && pItem->GetParentGroup() == this ? pItem : nullptr;
  if (m_pPanel && m_pPanel->GetSafeHwnd()) m_pPanel->Invalidate();
}

CXTPTaskPanel::CXTPTaskPanel() = default;

CXTPTaskPanel::~CXTPTaskPanel() = default;

BOOL CXTPTaskPanel::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(AfxRegisterWndClass(0), "", dwStyle | WS_CHILD, rect, pParentWnd, nID))
    return FALSE;
  Reposition();
  return TRUE;
}

CXTPTaskPanelGroup* CXTPTaskPanel::AddGroup(int nID, const std::string& caption) {
  auto group = std::make_unique<CXTPTaskPanelGroup>();
  group->m_nID = nID;
  group->m_strCaption = caption;
  group->m_pPanel = this;
  m_groups.push_back(std::move(group));
  Reposition();
  return m_groups.back().get();
}

CXTPTaskPanelGroup* CXTPTaskPanel::GetGroup(int nIndex) const {
  return nIndex >= 0 && nIndex < GetGroupCount() ? m_groups[static_cast<size_t>(nIndex)].get()
                                                 : nullptr;
}

void CXTPTaskPanel::RemoveAllGroups() {
  m_pPressed = nullptr;
  m_groups.clear();
  if (m_hWnd) Invalidate();
}

CXTPTaskPanelItem* CXTPTaskPanel::FindItem(int nID) const {
  for (const auto& group : m_groups) {
    if (group->GetID() == nID) return group.get();
    for (int i = 0; i < group->GetItemCount(); ++i)
      if (group->GetItem(i)->GetID() == nID) return group->GetItem(i);
  }
  return nullptr;
}

int CXTPTaskPanel::CaptionHeight() const {
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cy = dc.GetTextExtent("Ag").cy;
  if (old) dc.SelectObject(old);
  return cy + kCaptionPadY;
}

int CXTPTaskPanel::ItemHeight() const { return CaptionHeight() - kCaptionPadY + kItemPadY; }

void CXTPTaskPanel::Reposition() {
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  const int caption = CaptionHeight();
  const int itemHeight = ItemHeight();
  int y = kGroupGap;
  for (const auto& group : m_groups) {
    group->m_rcItem = CRect(kGroupGap, y, client.right - kGroupGap, y + caption);
    y += caption;
    for (int i = 0; i < group->GetItemCount(); ++i) {
      CXTPTaskPanelGroupItem* item = group->GetItem(i);
      if (group->IsExpanded()) {
        item->m_rcItem =
            CRect(kGroupGap + kItemIndent, y, client.right - kGroupGap, y + itemHeight);
        y += itemHeight;
      } else {
        item->m_rcItem = CRect();
      }
    }
    y += kGroupGap;
  }
  if (m_hWnd) Invalidate();
}

CXTPTaskPanelItem* CXTPTaskPanel::HitTestItem(CPoint point) const {
  for (const auto& group : m_groups) {
    if (group->GetItemRect().PtInRect(point)) return group.get();
    for (int i = 0; i < group->GetItemCount(); ++i)
      if (group->GetItem(i)->GetItemRect().PtInRect(point)) return group->GetItem(i);
  }
  return nullptr;
}

void CXTPTaskPanel::OnClick(CXTPTaskPanelGroupItem* pItem) {
  if (!pItem) return;
  if (CXTPTaskPanelGroup* group = pItem->GetParentGroup()) group->SetSelectedItem(pItem);
  CWnd* owner = GetOwner() ? GetOwner() : GetParent();
  if (owner)
    owner->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, reinterpret_cast<LPARAM>(pItem));
}

void CXTPTaskPanel::OnLButtonDown(UINT, CPoint point) {
  m_pPressed = HitTestItem(point);
  if (m_pPressed) SetCapture();
}

void CXTPTaskPanel::OnLButtonUp(UINT, CPoint point) {
  CXTPTaskPanelItem* pressed = m_pPressed;
  m_pPressed = nullptr;
  if (GetCapture() == this) ::ReleaseCapture();
  if (!pressed || HitTestItem(point) != pressed) return;
  if (auto* group = dynamic_cast<CXTPTaskPanelGroup*>(pressed)) {
    group->SetExpanded(!group->IsExpanded());
    return;
  }
  OnClick(static_cast<CXTPTaskPanelGroupItem*>(pressed));
}

void CXTPTaskPanel::OnRButtonUp(UINT, CPoint point) {
  auto* item = dynamic_cast<CXTPTaskPanelGroupItem*>(HitTestItem(point));
  if (!item) return;
  CWnd* owner = GetOwner() ? GetOwner() : GetParent();
  if (owner)
    owner->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_RCLICK, reinterpret_cast<LPARAM>(item));
}

void CXTPTaskPanel::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  for (const auto& group : m_groups) {
    CRect rc = group->GetItemRect();
    dc.FillSolidRect(&rc, kCaptionFace);
    dc.SetTextColor(kCaptionText);
    CRect text(rc.left + 6, rc.top, rc.right - 6, rc.bottom);
    dc.DrawText(group->GetCaption(), &text,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (!group->IsExpanded()) continue;
    for (int i = 0; i < group->GetItemCount(); ++i) {
      CXTPTaskPanelGroupItem* item = group->GetItem(i);
      CRect at = item->GetItemRect();
      if (item->IsItemSelected()) dc.FillSolidRect(&at, kSelectedFace);
      dc.SetTextColor(kLinkText);
      CRect label(at.left + 4, at.top, at.right - 4, at.bottom);
      dc.DrawText(item->GetCaption(), &label,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
  }
  if (old) dc.SelectObject(old);
}
