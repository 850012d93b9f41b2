#include "qo/optionboard/OptionQuoteBand.h"

#include <algorithm>
#include <cmath>

namespace optionband {

BandLayout LayoutBand(const BandInput& in) {
  BandLayout out;
  out.content = in.content;
  if (in.showType == 4 || !in.showQuote) return out;
  const CRect& c = in.content;
  const int height = c.Height();
  if (in.separator.top >= c.top && height > 0)
    out.ratio = static_cast<double>(in.separator.top - c.top) / height;
  int y = c.top + static_cast<int>(std::lround(out.ratio * height));
  const int lowest = c.top + in.columnHeader + kBandGap;
  if (y == c.top && c.top > 0) y = lowest;
  if (y > c.top) {
    y = std::min(y, static_cast<int>(c.bottom) - in.headerBand - 5);
    y = std::max(y, lowest);
  }
  CRect band(c.left, y + kBandGap, c.right, c.bottom);
  band.top = std::min(static_cast<int>(band.top), static_cast<int>(c.bottom) - in.headerBand - 2);
  band.top = std::max({static_cast<int>(band.top), static_cast<int>(c.top) + 2, y});
  if (y + kBandGap >= c.bottom) band.bottom = y + kBandGap;
  const int w = band.Width();
  if (in.showType == 1) {
    const int t = w / 3;
    out.call = CRect(band.left, band.top, band.left + t, band.bottom);
    out.contract = CRect(band.left + t + kWindowGap, band.top, band.left + 2 * t + kWindowGap,
                         band.bottom);
    out.put = CRect(band.left + 2 * t + 2 * kWindowGap, band.top, band.right, band.bottom);
  } else {
    const int split = band.left + 2 * w / 3;
    out.call = CRect(band.left, band.top, split, band.bottom);
    out.contract = CRect(split + kWindowGap, band.top, band.right, band.bottom);
  }
  out.content.bottom = y;
  out.separator = CRect(c.left, y, c.right, y + kSeparatorHeight);
  return out;
}

CRect DefaultSeparator(const CRect& client) {
  CRect r = client;
  r.DeflateRect(2, 2);
  const int middle = (r.top + r.bottom) / 2;
  return CRect(r.left, middle + 1, r.right, middle + 3);
}

}  // namespace optionband
