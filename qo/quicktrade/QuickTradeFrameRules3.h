#pragma once
// The rules of the third-generation quick-trade frame apart from the dialog: its size presets by
// size mode, its least height, where its three caption buttons stand and which strip of their
// bitmaps each shows, and which edge a point is near.

#include "win/Geometry.h"

struct QuickTradeFramePreset {
  int nWidth = 0;
  int nHeight = 0;
  int nFontHeight = 0;
};

// The preset of the mode; FALSE (nothing to apply) for a mode outside 0 to 3.
bool QuickTradeFramePresetOf(int nSizeMode, QuickTradeFramePreset& out);

// The frame's width for a preset: the quick bar's report width when positive, else the
// preset's; grown by 3/7 (truncated) while the product list shows.
int QuickTradeFrameWidth(int nPresetWidth, int nReportWidth, bool bListShown);

// The least height: frame height plus caption-button height plus 80 for mode 0, 70 for mode 2
// and 75 otherwise (-1: no window or settings).
int QuickTradeFrameMinHeight(int nSizeMode, int nFrameHeight, int nButtonHeight);

// The three caption buttons, 16 by 16, vertically centred in the caption rectangle: settings 3
// pixels from its right end, help 19 pixels left of settings, top-most 19 left of help.
struct QuickTradeCaptionButtons {
  CRect settings;
  CRect help;
  CRect topMost;
};
QuickTradeCaptionButtons LayOutCaptionButtons(const CRect& caption);

// The x of a button's image in its bitmap strip: 0 normal, 16 hovered; the top-most button
// shows 32 while top-most is on, hovered or not.
int CaptionButtonImageX(bool bHovered, bool bTopMostButton, bool bTopMostOn);

// Which edge of the window rectangle the point is within 4 pixels of: 1 the top edge, 0 the
// bottom edge, -1 neither.
int QuickTradeFrameEdgeAt(const CRect& window, CPoint point);

// The window rectangle of an edge drag to the cursor's y: the dragged edge moves there. FALSE
// when the new height would be under the least height (the frame stays).
bool QuickTradeEdgeDragRect(const CRect& window, int nTopEdge, int nCursorY, int nMinHeight,
                            CRect& out);
