/*
 * Works out child rectangles, heights and hidden flags by arithmetic alone; no window is touched
 * and nothing is kept between calls.
 */
#include "qo/quicktrade/MiniQuoteLayout.h"

#include <algorithm>

MiniQuoteStripRects LayOutMiniQuoteStrip(const CRect& client, int nBoxHeight, bool bHasBox) {
  CRect rc = client;
  rc.DeflateRect(2, 1, 2, 1);
  // A client of (0, 0, 200, 100) becomes (2, 3, 198, 99) here; with a box height of 16 the box
  // ends at 21, where the container starts.
  rc.top += 2;
  MiniQuoteStripRects out;
  out.container = rc;
  if (bHasBox) {
    out.box = CRect(rc.left, rc.top, rc.right, rc.top + nBoxHeight + 2);
    out.container.top = out.box.bottom;
  }
  return out;
}

int MiniQuoteBoxHeight(int nTextHeight, int nDigitHeight, bool bHasSettings) {
  if (!bHasSettings) return 16;
  return std::max(std::max(nTextHeight, nDigitHeight) + 4, 16);
}

bool MKTabHiddenFlags(int nLayout, int nIndex, int hidden[kMKTabPlaces]) {
  if (nIndex < 0 || nIndex >= kMKTabPlaces) return false;
  for (int i = 0; i < kMKTabPlaces; ++i) {
    // With index 1, layout 1 shows place 1 alone and layout 2 shows places 0 and 2. Index 3 in
    // layout 2 leaves place 0 alone.
    if (nLayout == 2)
      hidden[i] = i == 0 ? 0 : (i != nIndex + 1 ? 1 : 0);
    else
      hidden[i] = i != nIndex ? 1 : 0;
  }
  return true;
}

MKTabAreas LayOutMKTabAreas(const CRect& client, bool bShowTabs, int nAlign) {
  MKTabAreas out;
  out.area = client;
  out.area.DeflateRect(1, 1);
  out.tabs = out.area;
  if (!bShowTabs) return out;
  if (nAlign == 1) {
    out.area.top += kMKTabHeight;
    out.tabs.bottom = out.area.top;
  } else if (nAlign == 2) {
    out.area.bottom -= kMKTabHeight;
    out.tabs.top = out.area.bottom;
  }
  // In a client 10 high with alignment 2 the top would be -9; raised to 0 it leaves a height of 9,
  // and bRoom turns false.
  out.tabs.top = std::max(out.tabs.top, 0);
  out.bRoom = out.tabs.Height() >= kMKTabHeight;
  return out;
}

bool MKTabStripFits(const CRect& client) { return client.bottom - 1 >= kMKTabHeight; }

MKTabStack LayOutMKTabStack(const CRect& area, int nPreferredHeight) {
  MKTabStack out;
  out.lower = CRect(area.left, area.bottom - nPreferredHeight, area.right, area.bottom);
  out.upper = CRect(area.left, area.top, area.right, area.bottom - nPreferredHeight - kMKTabGap);
  return out;
}
