// TEMPLOCAL compile-only stubs
#include "qo/tick/TickChartWnd.h"
// Each answer here is a fixed result that ignores the key and the time.
int CTickChartWnd::XOfTime(const RECT& area, int, BOOL) { return area.left; }
int CTickChartWnd::YOfPrice(int, const RECT& a, const RECT&, int, int, int, BOOL) { return a.top; }
// GetToolLayout hands this FALSE on, so HitTestArea answers -1 and PointToAnchor, AnchorToXY and
// MoveAnchor stop before reading a rectangle.
BOOL CTickChartWnd::CalcLayout(CDC*, const RECT&, TickLayout*) { return FALSE; }
BOOL CTickChartWnd::GetPricePaintFrame(CStockKey*, const RECT&, RECT*, RECT*, int*, int*, int*, BOOL*) { return FALSE; }
BOOL CTickChartWnd::GetRefPosition(CStockKey*, int*, int*) { return FALSE; }
// Writes through f unconditionally, so callers must pass a real pointer.
int CTickChartWnd::GetRefPrice(CStockKey*, BOOL* f) { *f = FALSE; return 0; }
BOOL CTickChartWnd::SplitRow(CStockKey*, int, const RECT&, RECT*, RECT*, int*) { return FALSE; }
std::string CTickChartWnd::FormatScaledValue(CStockKey*, int, BOOL) { return {}; }
BOOL CTickChartWnd::GetPriceAreaRect(CDC*, RECT*) { return FALSE; }
BOOL CTickChartWnd::IsSecondsChart() const { return FALSE; }
int CTickChartWnd::GetSecondsBarsUsed() const { return 0; }
