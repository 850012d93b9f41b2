/*
 * Fits a least-squares line to the closes of a chosen bar range and adds two parallels through the
 * points furthest above and below it. Channel is the centre: it samples the bars, calls Fit and
 * Extremes and returns the three lines, and both DrawChannel and HitShape call it afresh instead
 * of reusing an earlier result. The samples and the slope in the members are therefore scratch
 * data, overwritten by each such call. While the range is still being dragged, an inverted column
 * stands in for the channel and nothing is fitted.
 */
#include "qo/chart/RegressionTool.h"

#include <cstdlib>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/ToolDraw.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneRecord.h"
#include "qo/ta/KChartSetting.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CLRATool, CTrendTool)

using tool_draw::CClipScope;
using tool_draw::CSelectScope;

namespace regression {

// The slope is the covariance divided by the variance of x, and the line passes through the mean
// point. For (0,10), (10,20), (20,60) the means are 10 and 30, the summed products 500 and the
// summed squares 200, so the slope is 2.5 and the intercept 30 - 25 = 5. This needs Covariance and
// StdDev to share one divisor. A zero sx means that the points share one x, which has no slope.
bool Fit(const std::vector<POINT>& points, Line* pOut) {
  const int n = static_cast<int>(points.size());
  if (n < 2 || !pOut) return false;
  std::vector<double> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    x[i] = points[i].x;
    y[i] = points[i].y;
  }
  double mx = 0, my = 0, c = 0, sx = 0;
  if (!CBaseTool::Mean(x.data(), n, &mx) || !CBaseTool::Mean(y.data(), n, &my) ||
      !CBaseTool::Covariance(x.data(), y.data(), n, &c) || !CBaseTool::StdDev(x.data(), n, &sx) ||
      sx == 0)
    return false;
  pOut->slope = c / (sx * sx);
  pOut->intercept = my - pOut->slope * mx;
  return true;
}

// Client y grows downwards, so the smallest remainder is the upper extreme. With slope 0 and y
// values 50, 30, 70, 30 the upper index is 1, as a tie keeps the earlier point, and the lower is
// 2. An empty list also gives 0 and 0, so check for points before indexing.
void Extremes(const std::vector<POINT>& points, double slope, int* pUpper, int* pLower) {
  int upper = 0, lower = 0;
  for (int i = 1; i < static_cast<int>(points.size()); ++i) {
    const double d = points[i].y - slope * points[i].x;
    if (d < points[upper].y - slope * points[upper].x) upper = i;
    if (d > points[lower].y - slope * points[lower].x) lower = i;
  }
  if (pUpper) *pUpper = upper;
  if (pLower) *pLower = lower;
}

}  // namespace regression

namespace {

// Restores the tool's active area after the sampling borrowed it.
class CChannelAreaScope {
 public:
  // m_nSaved takes the old value in the initialiser list, before the body overwrites it.
  CChannelAreaScope(int* pArea, int nArea) : m_pArea(pArea), m_nSaved(*pArea) { *pArea = nArea; }
  ~CChannelAreaScope() { *m_pArea = m_nSaved; }
  CChannelAreaScope(const CChannelAreaScope&) = delete;
  CChannelAreaScope& operator=(const CChannelAreaScope&) = delete;

 private:
  int* m_pArea;
  int m_nSaved;
};

// The main chart's style at the chart's frequency; 0 (the close line) without settings.
int ChannelMainChartStyle(CToolPaneBase* pPane, int nFreq) {
  CPaneRecord* record = pPane ? pPane->GetPaneRecord() : nullptr;
  auto* data = record ? dynamic_cast<CKChartModeData*>(record->GetModeData(10)) : nullptr;
  CKChartMainSetting* main = data ? data->GetMainSetting(nFreq) : nullptr;
  return main ? main->GetType() : 0;
}

}  // namespace

CLRATool::CLRATool() { m_bCrosshairDuringDrag = TRUE; }

BOOL CLRATool::Init() {
  CTrendTool::Init();
  m_dSlope = m_dIntercept = 0;
  m_nUpper = m_nLower = 0;
  m_bCrosshairDuringDrag = TRUE;
  return TRUE;
}

int CLRATool::OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) {
  if (!pPane) return 0;
  // The area is tested only while idle; once a drag runs, the pointer may leave area 0 without its
  // messages being dropped.
  if (!pPane->IsToolDragging()) {
    // A channel starts on the price chart only.
    POINT pt{x, y};
    if (pPane->HitTestArea(&pt, nullptr, false) != 0) return 0;
  }
  return CTrendTool::OnMouse(pPane, message, nFlags, x, y);
}

int CLRATool::OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
  if (!pPane) return 0;
  POINT pt{};
  ::GetCursorPos(&pt);
  pPane->ScreenToClient(&pt);
  // Keys act at the pointer, so they are ignored, during a drag as well, unless it stands over
  // area 0.
  if (pPane->HitTestArea(&pt, nullptr, false) != 0) return 0;
  return CTrendTool::OnKey(pPane, message, nKey, nRepeat, nFlags);
}

bool CLRATool::Channel(CToolPaneBase* pPane, int nArea, int x0, int x1, regression::Line out[3],
                       int* pFirstX, int* pLastX) {
  AreaInfo info;
  if (!pPane || !pPane->GetAreaInfo(nArea, &info)) return false;
  m_close.clear();
  m_high.clear();
  m_low.clear();
  m_nUpper = m_nLower = 0;
  {
    // The inner block gives m_nArea back as soon as the sampling is over, also on the early
    // return.
    CChannelAreaScope area(&m_nArea, nArea);
    if (!BuildChannelPoints(pPane, x0, x1, &m_close, &m_high, &m_low)) return false;
  }
  regression::Line fit;
  if (!regression::Fit(m_close, &fit)) return false;
  m_dSlope = fit.slope;
  m_dIntercept = fit.intercept;
  // The sizes must agree as well; otherwise the closes supply the extremes too.
  const bool byHighLow = ChannelMainChartStyle(pPane, info.nFreqCode) != 0 &&
                         m_high.size() == m_close.size() && m_low.size() == m_close.size();
  int upperDummy = 0, lowerDummy = 0;
  if (byHighLow) {
    // Each list supplies one extreme: the highs the upper, the lows the lower. The other index
    // goes to a dummy.
    regression::Extremes(m_high, fit.slope, &m_nUpper, &lowerDummy);
    regression::Extremes(m_low, fit.slope, &upperDummy, &m_nLower);
  } else {
    regression::Extremes(m_close, fit.slope, &m_nUpper, &m_nLower);
  }
  const POINT up = byHighLow ? m_high[m_nUpper] : m_close[m_nUpper];
  const POINT low = byHighLow ? m_low[m_nLower] : m_close[m_nLower];
  out[0] = fit;
  // The intercept is chosen so that the line runs through the extreme point: with slope 2.5 and a
  // high at (10,12) it is 12 - 25 = -13.
  out[1] = {up.y - fit.slope * up.x, fit.slope};
  out[2] = {low.y - fit.slope * low.x, fit.slope};
  if (pFirstX) *pFirstX = m_close.front().x;
  if (pLastX) *pLastX = m_close.back().x;
  return true;
}

BOOL CLRATool::DrawChannel(CToolPaneBase* pPane, CDC* pDC, int nArea, int x0, int x1,
                           const CRect& rcArea, COLORREF colour, bool bInvert) {
  // A range reaching out of the area is refused before anything is drawn.
  if (std::min(x0, x1) < rcArea.left || std::max(x0, x1) > rcArea.right) return FALSE;
  if (bInvert) {
    CRect band(std::min(x0, x1), rcArea.top, std::max(x0, x1), rcArea.bottom);
    // Inverting the same column a second time removes it.
    pDC->InvertRect(&band);
    return TRUE;
  }
  regression::Line lines[3];
  int first = 0, last = 0;
  if (!Channel(pPane, nArea, x0, x1, lines, &first, &last)) return FALSE;
  CClipScope clip(pDC, rcArea);
  const int rop = pDC->SetROP2(R2_COPYPEN);
  pDC->SetBkMode(TRANSPARENT);
  // These lines use the pen the caller has selected; the dotted one comes in only for the two
  // range borders.
  for (const regression::Line& line : lines) {
    pDC->MoveTo(rcArea.left, regression::YAt(line, rcArea.left));
    pDC->LineTo(rcArea.right, regression::YAt(line, rcArea.right));
  }
  CPen dotted(PS_DOT, 1, colour);
  {
    CSelectScope<CPen> sel(pDC, &dotted);
    for (int x : {first, last}) {
      pDC->MoveTo(x, rcArea.top);
      pDC->LineTo(x, rcArea.bottom);
    }
  }
  pDC->SetBkMode(OPAQUE);
  pDC->SetROP2(rop);
  return TRUE;
}

BOOL CLRATool::DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int, int x1,
                           int, const RECT* pArea, bool bXor, bool) {
  if (!pDC || !pArea || !pPane) return FALSE;
  const CRect rc(*pArea);
  const int area = pItem ? pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true) : m_nArea;
  if (bXor) return DrawChannel(pPane, pDC, area, x0, x1, rc, 0, true);
  const COLORREF colour = GetSchemeColour(pPane, kSlotToolLineBase + kId);
  CPen pen(PS_SOLID, 1, colour);
  CSelectScope<CPen> sel(pDC, &pen);
  // An area that was not found falls back to 0, the price chart; the inverted column above needs
  // no area number.
  return DrawChannel(pPane, pDC, area < 0 ? 0 : area, x0, x1, rc, colour, false);
}

BOOL CLRATool::DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn*) {
  if (!pDC || !pItem) return FALSE;
  POINT p0{}, p1{};
  int area = -1;
  CRect rc;
  if (!ItemPoints(pPane, pItem, &p0, &p1, &area, &rc, ClampsAnchors())) return FALSE;
  const COLORREF colour =
      tool_draw::ItemLineColour(*pItem, GetSchemeColour(pPane, kSlotToolLineBase + kId));
  CPen pen;
  if (!tool_draw::MakeItemPen(&pen, *pItem, colour)) return FALSE;
  // Declared after pen, so the selection is undone before the pen is destroyed.
  CSelectScope<CPen> sel(pDC, &pen);
  return DrawChannel(pPane, pDC, area, p0.x, p1.x, rc, colour, false);
}

BOOL CLRATool::HitShape(CToolPaneBase* pPane, POINT p0, POINT p1, POINT pt, const CRect& rcArea) {
  if (std::min(p0.x, p1.x) < rcArea.left || std::max(p0.x, p1.x) > rcArea.right) return FALSE;
  // No area number is passed in, so it is looked up from a point just inside the rectangle's
  // corner.
  POINT probe{rcArea.left + 1, rcArea.top + 1};
  const int area = pPane->HitTestArea(&probe, nullptr, false);
  regression::Line lines[3];
  int first = 0, last = 0;
  if (!Channel(pPane, area, p0.x, p1.x, lines, &first, &last)) return FALSE;
  for (const regression::Line& line : lines) {
    const int y0 = regression::YAt(line, rcArea.left), y1 = regression::YAt(line, rcArea.right);
    if (IsPointNearLine(rcArea.right - rcArea.left, y1 - y0, rcArea.left, y0, pt.x, pt.y))
      return TRUE;
  }
  // The borders count over the full height, up to 2 pixels to either side.
  return std::abs(pt.x - first) < 3 || std::abs(pt.x - last) < 3 ? TRUE : FALSE;
}
