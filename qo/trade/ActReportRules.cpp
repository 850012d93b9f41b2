#include "qo/trade/ActReportRules.h"

#include <cstdio>

#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "win/MulDiv.h"

namespace {
// The icon table's entries and the trading colours of the cards.
enum : int {
  kIconClose = 0,
  kIconBuyOrder = 1,
  kIconSellOrder = 2,
  kIconBuyDeal = 3,
  kIconSellDeal = 4,
  kIconOtherSide = 5,
  kIconMarked = 6,
};
enum : int {
  kClrBuyText = QOT_CLR_NOTICE_BUY_TEXT,
  kClrBuyBack = QOT_CLR_NOTICE_BUY_BK,
  kClrSellText = QOT_CLR_NOTICE_SELL_TEXT,
  kClrSellBack = QOT_CLR_NOTICE_SELL_BK,
  kClrMarkedText = QOT_CLR_NOTICE_MARKED_TEXT,
  kClrMarkedBack = QOT_CLR_NOTICE_MARKED_BK,
  kClrOtherText = QOT_CLR_NOTICE_OTHER_TEXT,
  kClrOtherBack = QOT_CLR_NOTICE_OTHER_BK,
};
// Order reports: the model's order, new-order and pending marks.
constexpr int kOrderFlags = ACTREP_ORDER | ACTREP_NEW | ACTREP_PENDING;
// "ActReportAuto": notices on; "ActReportWarn": order reports, deals.
constexpr int kAutoOn = 0x2;

ActReportLook BySide(int nGroup, int nSide, int nBuyIcon, int nSellIcon) {
  if (nSide == NX_SIDE_BUY) return {nGroup, nBuyIcon, kClrBuyText, kClrBuyBack};
  if (nSide == NX_SIDE_SELL) return {nGroup, nSellIcon, kClrSellText, kClrSellBack};
  return {nGroup, kIconOtherSide, kClrOtherText, kClrOtherBack};
}
}  // namespace

ActReportLook ClassifyActReport(int nReportFlags, int nSide) {
  if (nReportFlags & ACTREP_DEAL) return BySide(2, nSide, kIconBuyDeal, kIconSellDeal);
  if (nReportFlags & kOrderFlags) return BySide(1, nSide, kIconBuyOrder, kIconSellOrder);
  if (nReportFlags & ACTREP_MARKED) return {1, kIconMarked, kClrMarkedText, kClrMarkedBack};
  return {0, kIconClose, -1, -1};
}

void ToggleNoticeKindValues(int nKind, int& nAuto, int& nWarn) {
  const int own = nKind == 0 ? 1 : 2;
  const int other = nKind == 0 ? 2 : 1;
  if (nWarn & own) {
    nWarn &= ~own;
    // The last kind switched off switches the notices off (and back on the other way round).
    if (!(nWarn & other)) nAuto ^= kAutoOn;
  } else {
    nWarn |= own;
    nAuto |= kAutoOn;
  }
}

std::string FilterCaption(const std::string& label, int nCount) {
  if (nCount == 0) return label;
  char count[16];
  std::snprintf(count, sizeof count, " %d", nCount);
  return label + count;
}

CSize FilterButtonSize(CSize sample, CSize character) {
  int cx = sample.cx + 2 * character.cx;
  int cy = sample.cy + character.cy / 2;
  if (cx % 2) ++cx;
  if (cy % 2) ++cy;
  return CSize(cx, cy);
}

int TopRowAfterRemoval(int nTopRow, int nRemoved) {
  if (nTopRow == 0) return -1;
  if (nTopRow < nRemoved) return nTopRow;
  if (nTopRow == nRemoved) return nTopRow - 1;
  return -1;
}

int ScaleByDpiValue(int n, int nLogPixelsY) {
  return nLogPixelsY > 0 ? MulDiv(n, nLogPixelsY, 96) : n;
}

namespace {
// A text's rectangle from its top-left corner: one line, or two lines ending at the right edge
// when one line would pass it.
CRect TextRect(int left, int top, CSize size, int right) {
  if (left + size.cx > right) return CRect(left, top, right, top + 2 * size.cy);
  return CRect(left, top, left + size.cx, top + size.cy);
}
}  // namespace

ActReportCardRects LayoutActReportCard(const CRect& R, CSize title, CSize text2, CSize text3,
                                       CSize time) {
  ActReportCardRects r;
  r.title = TextRect(R.left + 52, R.top + 11, title, R.right);
  r.icon = CRect(R.left + 11, R.top + 11 + title.cy, R.left + 46, R.top + 46 + title.cy);
  r.time = CRect(R.right - 31 - time.cx, R.top + 11, R.right - 31, R.top + 11 + time.cy);
  r.text2 = TextRect(R.left + 52, r.title.bottom + 6, text2, R.right);
  r.text3 = TextRect(R.left + 52, r.text2.bottom + 6, text3, R.right);
  r.close = CRect(R.right - 25, R.top + 9, R.right - 9, R.top + 25);
  return r;
}
