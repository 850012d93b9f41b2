#include "qo/base/CtrlLayout.h"

#include <algorithm>

#include "win/Wnd.h"

void CCtrlLayoutItem::Init(CWnd* pDlg, int nCtrlId, BOOL bVisible, BOOL bEnabled, int nGroup) {
  m_nCtrlId = nCtrlId;
  m_bVisible = bVisible;
  m_bEnabled = bEnabled;
  m_nGroup = nGroup;
  if (!pDlg) return;
  CWnd* pCtrl = pDlg->GetDlgItem(nCtrlId);
  if (!pCtrl || !pCtrl->GetSafeHwnd()) return;
  CRect rc;
  pCtrl->GetWindowRect(&rc);
  pDlg->ScreenToClient(&rc);
  m_rect = rc;
  m_nMinWidth = m_nMaxWidth = rc.Width();
}

void CCtrlLayoutItem::InitFromDesc(CWnd* pDlg, const CtrlLayoutDesc& desc, const CRect& rect) {
  m_nCtrlId = desc.nCtrlId;
  m_bVisible = desc.bVisible;
  m_bEnabled = desc.bEnabled;
  m_nGroup = desc.nGroup;
  m_nMinWidth = desc.nMinWidth;
  m_nMaxWidth = desc.nMaxWidth;
  m_rect = rect;
  if (rect.IsRectEmpty() && pDlg) {
    CWnd* pCtrl = pDlg->GetDlgItem(desc.nCtrlId);
    if (pCtrl && pCtrl->GetSafeHwnd()) {
      CRect rc;
      pCtrl->GetWindowRect(&rc);
      pDlg->ScreenToClient(&rc);
      m_rect = rc;
    }
  }
}

void CCtrlLayoutItem::Clamp() {
  const int width = std::clamp(m_rect.Width(), m_nMinWidth, std::max(m_nMinWidth, m_nMaxWidth));
  m_rect.right = m_rect.left + width;
}

void CCtrlLayoutItem::SetMinWidth(int nMinimum) {
  m_nMinWidth = nMinimum;
  Clamp();
}

void CCtrlLayoutItem::SetMaxWidth(int nMaximum) {
  m_nMaxWidth = nMaximum;
  Clamp();
}

void CCtrlLayoutItem::SetRect(const CRect& rect) {
  m_rect = rect;
  Clamp();
}

int CCtrlLayoutRow::CountVisible() const {
  return static_cast<int>(
      std::count_if(m_items.begin(), m_items.end(), [](const auto& i) { return i.IsVisible(); }));
}

CSize CCtrlLayoutRow::Measure(CWnd* pDlg) const {
  if (!pDlg) return CSize(0, 0);
  int total = 0, height = 0;
  for (const auto& item : m_items) {
    if (!item.IsVisible()) continue;
    total += item.GetRect().Width();
    height = std::max(height, static_cast<int>(item.GetRect().Height()));
  }
  return CSize(total, height + 2 * m_nMargin);
}

int CCtrlLayoutRow::GetGap(const CRect& rcRow, CWnd* pDlg) const {
  const int n = CountVisible();
  if (n == 0) return m_nGap;
  const int g = (rcRow.Width() - static_cast<int>(Measure(pDlg).cx)) / (n + 1);
  const int gap = std::min(g, m_nGap);
  return gap > 0 ? gap : 0;
}

int CCtrlLayoutRow::SpreadWidth(const CRect& rcRow, CWnd* pDlg) {
  // Without a dialog nothing can be measured or moved: the items stay as they are.
  if (!pDlg) return 0;
  const CSize size = Measure(pDlg);
  const int height = size.cy;
  const int n = CountVisible();
  if (n == 0) return height;
  const int gap = GetGap(rcRow, pDlg);
  const int excess = gap * (n + 1) + size.cx - rcRow.Width();
  if (excess > 0) {
    // Too narrow: shrink in row order; a row that cannot shrink enough stays as it is.
    std::vector<int> widths;
    int missing = excess;
    for (auto& item : m_items) {
      const int w = item.GetRect().Width();
      const int give =
          item.IsVisible() ? std::min(missing, std::max(0, w - item.GetMinWidth())) : 0;
      widths.push_back(w - give);
      missing -= give;
    }
    if (missing > 0) return height;
    for (size_t i = 0; i < m_items.size(); ++i) {
      CRect rc = m_items[i].GetRect();
      rc.right = rc.left + widths[i];
      m_items[i].SetRect(rc);
    }
  } else {
    int room = -excess;
    for (auto& item : m_items) {
      if (!item.IsVisible() || room <= 0) continue;
      CRect rc = item.GetRect();
      const int take = std::min(room, std::max(0, item.GetMaxWidth() - rc.Width()));
      rc.right += take;
      item.SetRect(rc);
      room -= take;
    }
  }

  // Left items from the left edge, right ones from the right edge, the centre block between.
  std::vector<int> xs(m_items.size(), 0);
  int xLeft = rcRow.left;
  int centreWidth = 0, centreCount = 0;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const auto& item = m_items[i];
    if (!item.IsVisible()) continue;
    if (item.GetGroup() == 0) {
      xs[i] = xLeft + gap;
      xLeft += gap + item.GetRect().Width();
    } else if (item.GetGroup() == 1) {
      centreWidth += item.GetRect().Width();
      ++centreCount;
    }
  }
  int xRight = rcRow.right;
  for (size_t i = m_items.size(); i-- > 0;) {
    const auto& item = m_items[i];
    if (!item.IsVisible() || item.GetGroup() != 2) continue;
    xRight -= item.GetRect().Width() + gap;
    xs[i] = xRight;
  }
  const int block = (centreCount + 1) * gap + centreWidth;
  int x = std::min(std::max((rcRow.left + rcRow.right - block) / 2, xLeft), xRight - block);
  for (size_t i = 0; i < m_items.size(); ++i) {
    const auto& item = m_items[i];
    if (!item.IsVisible() || item.GetGroup() != 1) continue;
    xs[i] = x + gap;
    x += gap + item.GetRect().Width();
  }

  for (size_t i = 0; i < m_items.size(); ++i) {
    auto& item = m_items[i];
    if (!item.IsVisible()) continue;
    const CRect& old = item.GetRect();
    CRect rc(xs[i], rcRow.top + (height - old.Height()) / 2, xs[i] + old.Width(),
             rcRow.top + (height - old.Height()) / 2 + old.Height());
    item.SetRect(rc);
    CWnd* pCtrl = pDlg->GetDlgItem(item.GetCtrlID());
    if (!pCtrl || !pCtrl->GetSafeHwnd()) continue;
    pCtrl->MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
  }
  return height;
}

CCtrlLayoutItem CCtrlLayout::FindItem(int nCtrlId) const {
  for (const auto& row : m_rows)
    for (const auto& item : row.GetItems())
      if (item.GetCtrlID() == nCtrlId) return item;
  return CCtrlLayoutItem();
}

void CCtrlLayout::UpdateItem(const CCtrlLayoutItem& item) {
  for (auto& row : m_rows)
    for (auto& own : row.GetItems())
      if (own == item) own = item;
}

BOOL CCtrlLayout::ApplyStates(CWnd* pDlg) const {
  if (!pDlg) return FALSE;
  for (const auto& row : m_rows) {
    for (const auto& item : row.GetItems()) {
      CWnd* pCtrl = pDlg->GetDlgItem(item.GetCtrlID());
      if (!pCtrl || !pCtrl->GetSafeHwnd()) return FALSE;
      pCtrl->EnableWindow(item.IsEnabled());
      pCtrl->ShowWindow(item.IsVisible() ? SW_SHOW : SW_HIDE);
    }
  }
  return TRUE;
}

int CCtrlLayout::Layout(const CRect& rect, CWnd* pDlg) {
  CRect rc = rect;
  for (auto& row : m_rows) {
    if (rc.IsRectEmpty()) return 0;
    const int height = row.SpreadWidth(rc, pDlg);
    rc.top = std::min(rc.bottom, rc.top + height);
  }
  return rc.IsRectEmpty() ? 0 : rc.Height();
}
