// The news grid's hover link on a news' time and title, and the tip with the whole title.
#include "qo/tick/TickNewsGrid.h"
#include "qo/tick/TickNewsWnd.h"
#include "win/Messages.h"
#include "win/TextUtil.h"
#include "win/ToolTips.h"

namespace {

// The tip's buffer holds 80 characters with the terminating zero.
constexpr size_t kNgTipChars = 79;

// The first n characters (not bytes) of a UTF-8 text.
std::string NgFirstChars(const std::string& text, size_t n) {
  size_t at = 0;
  for (size_t chars = 0; at < text.size() && chars < n; ++chars) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

}  // namespace

int CNewsHeadlineGrid::HoverItemAt(CPoint point) const {
  // Where the rows were last drawn, the marker column first (it stores no link).
  for (const std::vector<CRect>& column : m_cellRects)
    for (size_t row = 0; row < column.size(); ++row) {
      if (!column[row].PtInRect(point)) continue;
      const int index = m_first + static_cast<int>(row);
      return index < ItemCount() ? index : -1;
    }
  return -1;
}

void CNewsHeadlineGrid::SetHover(int nIndex) {
  if (nIndex == m_hover) return;
  const int old = m_hover;
  m_hover = nIndex;
  if (old >= 0) InvalidateRow(old - m_first, TRUE);
  if (nIndex >= 0) InvalidateRow(nIndex - m_first, TRUE);
  UpdateWindow();
}

void CNewsHeadlineGrid::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bTipsOn) m_bTipsOn = EnableToolTips(TRUE);
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  ::TrackMouseEvent(&track);
  SetHover(HoverItemAt(point));
  CColumnGridWnd::OnMouseMove(nFlags, point);
}

void CNewsHeadlineGrid::OnMouseLeave() {
  SetHover(-1);
  CColumnGridWnd::OnMouseLeave();
}

std::string CNewsHeadlineGrid::BuildTipText(int nIndex) const {
  CNewsItemList* list = m_pOwner ? m_pOwner->GetItemList() : nullptr;
  NewsItemRecord item;
  if (!list || !list->GetItem(nIndex, &item)) return {};
  std::string text = newsitem::TimeText(item) + " " + newsitem::Title(item);
  text = win::TrimRight(text, " ");
  return NgFirstChars(text, kNgTipChars);
}

INT_PTR CNewsHeadlineGrid::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  const int index = HoverItemAt(point);
  if (index < 0) return -1;
  m_strTip = BuildTipText(index);
  if (m_strTip.empty()) return -1;
  if (pTI) {
    RECT time{}, title{};
    GetCellRect(index - m_first, 1, time);
    GetCellRect(index - m_first, 2, title);
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = static_cast<UINT_PTR>(index);
    pTI->rect = RECT{time.left, time.top, title.right, time.bottom};
    pTI->lpszText = nullptr;
    pTI->text = m_strTip;
  }
  return index;
}
