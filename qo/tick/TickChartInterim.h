#pragma once
// Stand-ins for the window members of the chart's axis, seconds-series and painting files until
// they are merged in: a class member of the same name hides each of these. They do nothing.

#include <vector>

#include "win/Geometry.h"

class CDC;
class CStockKey;
class CTickModeData;

namespace tick_chart_interim {

inline BOOL ScrollToNewest(CStockKey*, BOOL*) { return FALSE; }
inline BOOL RecalcScales(CDC*, CStockKey*, BOOL, int) { return TRUE; }
inline BOOL RecalcScalesNoScroll(CDC*, CStockKey*) { return TRUE; }
inline BOOL RecalcGridsOnly(CDC*, CStockKey*) { return TRUE; }
inline BOOL CalcPriceRange(BOOL* pChanged) {
  *pChanged = FALSE;
  return FALSE;
}
inline BOOL CalcPriceGrid(CDC*) { return FALSE; }
inline BOOL CalcPriceLabelWidth(CDC*) { return FALSE; }
inline BOOL GetPriceAreaRect(CDC*, RECT*) { return FALSE; }
inline BOOL GetVolumeAreaRect(CDC*, RECT*) { return FALSE; }
inline BOOL GetChartRect(CDC*, RECT*) { return FALSE; }
inline BOOL LoadCdpLevels(CStockKey*) { return FALSE; }
inline void DrawPriceArea(CDC*, const CRect&) {}

}  // namespace tick_chart_interim
