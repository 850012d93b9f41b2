#include "qo/sector/SectorSplitters.h"

SectorSplitters CalcSectorSplitters(int cx, int cy, int T, bool idxInfo, bool scatter,
                                    const SectorSplitRatios& r) {
  SectorSplitters s;
  if (!idxInfo && !scatter) return s;
  const int x = static_cast<int>(r.m_xRatio * cx);
  // The dynamic chart alone takes the right side from the top, over the title row.
  const int top = scatter && !idxInfo ? 0 : T;
  s.m_vSplit = CRect(x - 1, top, x + 1, cy);
  const int d = T + static_cast<int>((cy - T) * r.m_yRatio1);
  const int e = T + static_cast<int>((cy - T) * r.m_yRatio2);
  if (idxInfo) s.m_hSplit1 = CRect(x, d - 1, cx, d + 1);
  if (idxInfo && scatter) s.m_hSplit2 = CRect(x, e - 1, cx, e + 1);
  return s;
}

void ResetSeparateRate(std::vector<unsigned>& rates, bool idxInfo, bool scatter,
                       SectorSplitRatios& r) {
  rates.clear();
  r.m_yRatio1 = idxInfo && scatter ? 0.33 : 0.5;
  r.m_yRatio2 = 0.66;
}

void ApplySectorSeparateRate(std::vector<unsigned>& rates, bool idxInfo, bool scatter,
                             SectorSplitRatios& r) {
  if (rates.size() < 2) {
    ResetSeparateRate(rates, idxInfo, scatter, r);
    return;
  }
  r.m_xRatio = rates[1] ? static_cast<double>(rates[0]) / rates[1] : 0.5;
  if (idxInfo && scatter) {
    if (rates.size() < 4) {
      ResetSeparateRate(rates, idxInfo, scatter, r);
      return;
    }
    r.m_yRatio2 = 0.66;
    r.m_yRatio1 = rates[3] ? static_cast<double>(rates[2]) / rates[3] * 0.66 : 0.33;
  } else if (idxInfo) {
    if (rates.size() > 3) {
      r.m_yRatio1 = rates[3] ? static_cast<double>(rates[2]) / rates[3] : 0.33;
      r.m_yRatio2 = 0.66;
    } else {
      ResetSeparateRate(rates, idxInfo, scatter, r);
    }
  }
}
