#include "toolkit/ResizeDialog.h"

#include <algorithm>
#include <cmath>

BOOL CXTResizeDialog::SetResize(UINT nID, CXTResizePoint topLeft, CXTResizePoint bottomRight) {
  CWnd* item = GetDlgItem(static_cast<int>(nID));
  if (!item || !m_hWnd) return FALSE;
  if (m_items.empty()) {
    CRect client;
    GetClientRect(&client);
    m_base = client.Size();
  }
  CRect rc;
  item->GetWindowRect(&rc);
  ScreenToClient(&rc);
  std::erase_if(m_items, [nID](const CItem& i) { return i.nID == nID; });
  m_items.push_back({nID, rc, topLeft, bottomRight});
  return TRUE;
}

void CXTResizeDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_items.empty()) return;
  const int dx = std::max(0, cx - m_base.cx);
  const int dy = std::max(0, cy - m_base.cy);
  auto move = [](double fraction, int delta) {
    return static_cast<int>(std::lround(fraction * delta));
  };
  for (const CItem& item : m_items) {
    CWnd* wnd = GetDlgItem(static_cast<int>(item.nID));
    if (!wnd) continue;
    const int left = item.rcBase.left + move(item.topLeft.x, dx);
    const int top = item.rcBase.top + move(item.topLeft.y, dy);
    const int right = item.rcBase.right + move(item.bottomRight.x, dx);
    const int bottom = item.rcBase.bottom + move(item.bottomRight.y, dy);
    wnd->MoveWindow(left, top, right - left, bottom - top);
  }
}
