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
};

}  // namespace tick_test
