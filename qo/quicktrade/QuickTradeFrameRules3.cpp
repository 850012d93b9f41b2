/*
 * Plain arithmetic for the size, buttons and edges of the quick-trade frame, with no window
 * handles and no state kept between calls. The caption rectangle yields the button rectangles, and
 * the edge found under a point tells the drag function which side to move.
 */
#include "qo/quicktrade/QuickTradeFrameRules3.h"

namespace {

constexpr QuickTradeFramePreset kQtfPresets[] = {
    {541, 524, 20}, {449, 442, 15}, {365, 410, 12}, {285, 404, 11}};
constexpr int kQtfButtonSize = 16;
constexpr int kQtfSettingsInset = 3;
constexpr int kQtfButtonStep = 19;
constexpr int kQtfEdgeReach = 4;

CRect QtfButtonAt(int right, const CRect& caption) {
  const int top = caption.top + (caption.Height() - kQtfButtonSize) / 2;
  return CRect(right - kQtfButtonSize, top, right, top + kQtfButtonSize);
}

}  // namespace

bool QuickTradeFramePresetOf(int nSizeMode, QuickTradeFramePreset& out) {
  // Guards the table index; on false, out is left as the caller had it.
  if (nSizeMode < 0 || nSizeMode > 3) return false;
  out = kQtfPresets[nSizeMode];
  return true;
}

int QuickTradeFrameWidth(int nPresetWidth, int nReportWidth, bool bListShown) {
  int width = nReportWidth > 0 ? nReportWidth : nPresetWidth;
  // Multiplies first, since 3 / 7 alone is 0: 365 becomes 365 + 156 = 521.
  if (bListShown) width += width * 3 / 7;
  return width;
}

int QuickTradeFrameMinHeight(int nSizeMode, int nFrameHeight, int nButtonHeight) {
  const int band = nSizeMode == 0 ? 80 : nSizeMode == 2 ? 70 : 75;
  return nFrameHeight + nButtonHeight + band;
}

QuickTradeCaptionButtons LayOutCaptionButtons(const CRect& caption) {
  QuickTradeCaptionButtons out;
  // Placed right to left, each from the last: a caption ending at 300 gives right ends 297, 278
  // and 259.
  out.settings = QtfButtonAt(caption.right - kQtfSettingsInset, caption);
  out.help = QtfButtonAt(out.settings.right - kQtfButtonStep, caption);
  out.topMost = QtfButtonAt(out.help.right - kQtfButtonStep, caption);
  return out;
}

int CaptionButtonImageX(bool bHovered, bool bTopMostButton, bool bTopMostOn) {
  if (bTopMostButton && bTopMostOn) return 2 * kQtfButtonSize;
  return bHovered ? kQtfButtonSize : 0;
}

// Ignores x. Drop -1 before a drag, because QuickTradeEdgeDragRect takes any non-zero value as the
// top edge.
int QuickTradeFrameEdgeAt(const CRect& window, CPoint point) {
  if (point.y >= window.top && point.y < window.top + kQtfEdgeReach) return 1;
  if (point.y < window.bottom && point.y >= window.bottom - kQtfEdgeReach) return 0;
  return -1;
}

bool QuickTradeEdgeDragRect(const CRect& window, int nTopEdge, int nCursorY, int nMinHeight,
                            CRect& out) {
  out = window;
  if (nTopEdge)
    out.top = nCursorY;
  else
    out.bottom = nCursorY;
  if (out.Height() < nMinHeight) {
    out = window;
    return false;
  }
  return true;
}
