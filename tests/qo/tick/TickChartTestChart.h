#pragma once
// The intraday chart with its price scale and sessions set by the test instead of computed
// from the key.

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>
#include <vector>

#include "qo/tick/TickChartWnd.h"

namespace tick_test {

class CScaleSetChart : public CTickChartWnd {
 public:
  void SetScale(int max, int min, std::vector<int> grid) {
    m_nPriceMax = max;
    m_nPriceMin = min;
    std::fill(std::begin(m_nPriceGrid), std::end(m_nPriceGrid), INT_MIN);
    std::copy(grid.begin(), grid.end(), m_nPriceGrid);
  }
  void SetSessions(std::vector<UINT> starts, std::vector<UINT> ends) {
    m_sessionStarts = std::move(starts);
    m_sessionEnds = std::move(ends);
    m_nSessionCount = static_cast<int>(m_sessionStarts.size());
  }
  // The limits 10 % either side of a reference of 100.00 and one session of `minutes` minutes
  // from 09:00.
  void SetLimitsDay(int minutes) {
    SetScale(11000, 9000, {10000, 10500, 11000, 9500, 9000});
    SetSessions({32400}, {32400 + 60 * static_cast<UINT>(minutes)});
  }
};

}  // namespace tick_test
