/*
 * Finds the bid/ask data source by climbing from a window through its parents, and turns the
 * stored series number into series indexes and tick ids.
 */
#include "qo/bidask/BidAskDataSource.h"

#include <algorithm>
#include <string>

#include "qo/pane/PaneWnd.h"
#include "win/Wnd.h"

IBidAskDataSource* GetBidAskDataSource(CWnd* pWnd) {
  for (CWnd* w = pWnd; w; w = w->GetParent())
    if (auto* source = dynamic_cast<IBidAskDataSource*>(w)) return source;
  return nullptr;
}

// With no source found, the cast of a null pointer gives null again.
CPaneWnd* GetBidAskPane(CWnd* pWnd) { return dynamic_cast<CPaneWnd*>(GetBidAskDataSource(pWnd)); }

std::vector<int> DecodeBidAskSeries(int nDataType) {
  constexpr int kSeriesCount = 5;
  std::vector<int> series;
  if (nDataType > 0) {
    const std::string digits = std::to_string(nDataType);
    const int length = static_cast<int>(digits.size());
    // Reads from the rightmost digit: 10010 has digits other than 0 at places 1 and 4, giving
    // series 3 and then 0.
    for (int place = 0; place < std::min(length, kSeriesCount); ++place)
      if (digits[static_cast<size_t>(length - 1 - place)] != '0')
        series.push_back(kSeriesCount - 1 - place);
  }
  if (series.empty()) series.push_back(0);
  return series;
}

int BidAskSeriesTickID(int nSeries) {
  switch (nSeries) {
    case 1:
      return 35;
    case 2:
      return 36;
    case 3:
      return 37;
    case 4:
      return 34;
    default:
      return 33;
  }
}
