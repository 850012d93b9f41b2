#include "qo/quicktrade/MiniQuoteDlgRules.h"

#include <algorithm>

MiniQuoteFrameRects MiniQuoteFrameLayout(int nWidth, int nHeight, int fx, int fy, int cy) {
  MiniQuoteFrameRects r;
  r.caption = CRect(fx, fy, fx + std::max(0, nWidth - 2 * fx), fy + cy);
  r.close = CRect(nWidth - fx - 28, fy, nWidth - fx - 5, fy + kMiniQuoteCloseHeight);
  r.text = CRect(2 * fx + 3, fy, r.close.left, fy + cy);
  r.chart = CRect(fx + 1, fy + cy, nWidth - fx - 1, nHeight - fy);
  if (r.chart.right < r.chart.left) r.chart.right = r.chart.left;
  if (r.chart.bottom < r.chart.top) r.chart.bottom = r.chart.top;
  return r;
}

std::string MiniQuoteCaption(const std::string& id, const std::string& name,
                             const std::string& ampText) {
  const std::string::size_type dot = id.rfind('.');
  const std::string code = dot == std::string::npos ? id : id.substr(0, dot);
  const std::string raw = (name.empty() ? id : name) + "(" + code + ")";
  std::string out;
  for (char c : raw) {
    if (c == '&')
      out += ampText;
    else
      out += c;
  }
  return out;
}

int MiniQuoteFadeAlpha(int nStep) { return (10 - nStep) * 2550 / 100; }

BOOL MiniQuoteFadeTick(int& nStep, int nLimit, BOOL bOverQuote, BOOL bOverMini, int* pAlpha) {
  if (bOverQuote) {
    if (--nStep < 0) {
      nStep = 0;
      return FALSE;
    }
  } else if (!bOverMini) {
    if (++nStep > nLimit) {
      nStep = nLimit;
      return FALSE;
    }
  } else {
    return FALSE;
  }
  if (pAlpha) *pAlpha = MiniQuoteFadeAlpha(nStep);
  return TRUE;
}

std::vector<CPoint> MiniQuoteRegionPoints(int w, int h) {
  return {CPoint(3, 2),         CPoint(w - 3, 2), CPoint(w - 2, 3), CPoint(w - 2, h - 3),
          CPoint(w - 3, h - 2), CPoint(3, h - 2), CPoint(2, h - 3), CPoint(2, 3)};
}

CPoint PlaceMiniQuote(CSize size, CPoint anchor, const CRect& monitor, const CRect& mini,
                      int nSide) {
  CRect r(anchor, size);
  if (r.top < monitor.top) r.MoveToY(monitor.top);
  if (r.bottom > monitor.bottom) r.MoveToY(anchor.y - size.cy - 16);
  if (r.right > monitor.right) r.MoveToX(anchor.x - 16 - size.cx);
  CRect overlap;
  if (!mini.IsRectEmpty() && overlap.IntersectRect(&r, &mini)) {
    BOOL right = nSide == kMiniQuoteSideRight;
    if (nSide == kMiniQuoteSideAuto) right = mini.left - monitor.left < size.cx;
    if (right)
      r.MoveToX(mini.right);
    else
      r.MoveToX(mini.left - size.cx);
  }
  return r.TopLeft();
}
