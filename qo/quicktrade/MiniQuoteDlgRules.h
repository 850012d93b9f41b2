#pragma once
// The mini quote window's rules apart from the window: its frame's rectangles, the caption text,
// the cut-corner outline, the hover fade and where the frame manager puts the window beside the
// mini-mode window.

#include <string>
#include <vector>

#include "win/Geometry.h"

// The caption strip's height: the height of the desktop's caption buttons there.
inline constexpr int kMiniQuoteCaptionHeight = 18;
inline constexpr int kMiniQuoteCloseWidth = 23;
inline constexpr int kMiniQuoteCloseHeight = 16;
inline constexpr int kMiniQuoteTagSize = 18;
inline constexpr int kMiniQuoteIconSize = 16;

// The frame of a window W by H with frame widths fx, fy and caption height cy, in window
// coordinates: the caption strip, the close button, the caption text and the chart window's
// place (the client rectangle less one pixel at the left and right).
struct MiniQuoteFrameRects {
  CRect caption;
  CRect close;
  CRect text;
  CRect chart;
};
MiniQuoteFrameRects MiniQuoteFrameLayout(int nWidth, int nHeight, int fx, int fy, int cy);

// "name(code)": code is the id up to its last dot, an empty name shows the id, and every "&"
// becomes ampText.
std::string MiniQuoteCaption(const std::string& id, const std::string& name,
                             const std::string& ampText);

// The alpha of a fade step: (10 - step) x 2550 / 100.
int MiniQuoteFadeAlpha(int nStep);
// One tick of the hover timer: over the window the step falls to 0, away from both windows it
// rises to the limit, over the mini-mode window alone it stays. TRUE with the new alpha when the
// step moved.
BOOL MiniQuoteFadeTick(int& nStep, int nLimit, BOOL bOverQuote, BOOL bOverMini, int* pAlpha);

// The eight corners of the cut-corner outline of a w by h window.
std::vector<CPoint> MiniQuoteRegionPoints(int w, int h);

// The sides the window takes beside the mini-mode window.
enum { kMiniQuoteSideAuto = 0, kMiniQuoteSideRight = 1, kMiniQuoteSideLeft = 2 };
// Top-left of a window of the size wanted at the anchor: kept on the monitor (down to its top,
// above the anchor when cut at the bottom, left of it when cut at the right), then beside the
// mini-mode window when it overlaps it.
CPoint PlaceMiniQuote(CSize size, CPoint anchor, const CRect& monitor, const CRect& mini,
                      int nSide);
