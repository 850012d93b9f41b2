/*
 * Paints the calculation model's curves over a value axis centred on zero, and shows a popup
 * readout beside the cursor. Draw derives the layout from the client size and the model's ranges
 * and keeps the plot rectangle, zero line and half range, while DrawCurve writes each point's
 * pixel position back into the model. HoverAt reads these stored values, so it answers for what
 * was last painted. Mouse moves reach it through PreTranslateMessage, and a timer notices when the
 * cursor has left the plot.
 */
#include "qo/order/StrategyChartWnd.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qo/order/StrategyCalcModel.h"
#include "qoTrade/Order.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "qo/report/ViewTexts.h"
#include "win/Monitor.h"

namespace {

constexpr COLORREF kChartPlot = RGB(255, 255, 255);
constexpr COLORREF kChartBack = RGB(225, 245, 255);
constexpr COLORREF kChartText = RGB(0, 21, 110);
constexpr COLORREF kChartZero = RGB(112, 112, 112);
constexpr COLORREF kChartGrid = RGB(194, 194, 194);
constexpr UINT_PTR kChartLeaveTimer = 1;
constexpr UINT kChartLeaveMs = 55;
// Bounds the label rows and, through the guard in Draw, the number of passes of the label loop.
constexpr int kChartMaxRows = 21;

// The texts of the readout (the resource library's).
constexpr UINT kIdsChartPrice = 37352;
constexpr UINT kIdsChartViews = 37353;  // 37353 to 37358, by view
constexpr UINT kIdsChartTotal = 37360;
constexpr UINT kIdsChartSensPrefix = 37362;
constexpr UINT kIdsChartValue = 37363;
constexpr UINT kIdsChartBuy = 37143;
constexpr UINT kIdsChartSell = 37144;

// Sample texts that are only measured: they set the left margin, the room for price labels and the
// fixed width of the readout.
const char kChartWide[] = "-99999.9999";
const char kChartHigh[] = "99999";
const char kChartTipSample[] = "國國-國國國國國國國國國國 -99999.9999";

// Null without a paint manager; callers then leave the font of the device context in place.
CFont* ChartFont() {
  CXTPPaintManager* pm = XTPPaintManager();
  return pm ? pm->GetRegularFont() : nullptr;
}

// The view must lie in 0 to 5, as view - 1 indexes an array of five; callers clamp it first.
double ChartValue(const StrategyPoint& p, int view) {
  return view == 0 ? p.dProfit : p.dSensitivity[view - 1];
}

// Returns a reference so that DrawCurve can store a position and HoverAt read it. Each view has
// its own slot, filled when that view is drawn.
CPoint& ChartSlot(StrategyPoint& p, int view) {
  return view == 0 ? p.ptProfit : p.ptSensitivity[view - 1];
}

}  // namespace

// ---- Layout ----

StrategyChartLayout StrategyChartLayout::Make(const CRect& client, CSize wide, CSize high,
                                              double rangeMin, double rangeMax, int points) {
  StrategyChartLayout l;
  // The wide sample makes room for value labels on the left, and two text heights at the bottom
  // hold the price labels.
  l.plot = CRect(client.left + wide.cx, client.top + high.cy, client.right - wide.cy,
                 client.bottom - 2 * high.cy);
  l.zeroY = l.plot.bottom - (l.plot.bottom - l.plot.top) / 2;
  // The larger magnitude serves both directions, which keeps zero in the middle: a range of -30 to
  // 80 gives an axis from -80 to 80.
  l.halfRange = std::max(std::fabs(rangeMin), std::fabs(rangeMax));
  // Written as a negation so that NaN is caught as well as 0; the divisions below and in ValueY
  // need a positive value.
  if (!(l.halfRange > 0)) l.halfRange = DBL_MIN;
  const int height = l.plot.Height();
  // Each row takes a text height plus 4 pixels. A plot 200 high with text 16 high gets 10 rows;
  // with a half range of 50 that makes 2 pixels per unit and a label step of 10, so labels stand
  // 20 pixels apart.
  l.rows = height / (high.cy + 4);
  if (l.rows > 20) l.rows = kChartMaxRows;
  if (l.rows <= 0) l.rows = 1;
  l.pixelsPerUnit = height / (2 * l.halfRange);
  l.labelStep = 2 * l.halfRange / l.rows;
  // Divides by the number of points, not the gaps between them, so the last point stops one step
  // short of the right edge: 100 points on 300 pixels end at offset 297.
  l.pixelsPerPoint = points > 0 ? static_cast<double>(l.plot.Width()) / points : 0;
  return l;
}

// Larger values lie higher, hence the subtraction. With a height of 200 and a half range of 50,
// the value 25 lands 50 pixels above the zero line.
int StrategyChartLayout::ValueY(double value) const {
  return zeroY - static_cast<int>(plot.Height() * value / (2 * halfRange));
}

int StrategyChartLayout::PointX(int i) const {
  return plot.left + static_cast<int>(i * pixelsPerPoint + 0.5);
}

// Finds the smallest multiple of 100 whose labels lie at least minWidth pixels apart, up to 5100.
// At 2 pixels per point and a step of 10, 100 spans 20 pixels and 200 spans 40, so a minimum of 35
// gives 200.
int StrategyPriceLabelSpacing(double pixelsPerPoint, int priceStep, int minWidth) {
  if (priceStep <= 0) priceStep = 1;
  for (int spacing = 100; spacing <= 5100; spacing += 100)
    if (std::lround(spacing * pixelsPerPoint / priceStep) >= minWidth) return spacing;
  return 5100;
}

// Rounds up to a multiple of 100: 17230 becomes 17300. The second remainder handles negative
// prices, where % gives a negative result: -130 becomes -100.
int StrategyFirstLabelPrice(int firstPrice) {
  const int r = firstPrice % 100;
  return r == 0 ? firstPrice : firstPrice + (100 - (r + 100) % 100);
}

// ---- The readout ----

CStrategyChartTip::CStrategyChartTip() = default;
CStrategyChartTip::~CStrategyChartTip() {
  if (GetSafeHwnd()) DestroyWindow();
}

// Loads the texts once so that painting needs no resource access; the captions rely on consecutive
// ids in view order. The window starts empty and hidden, and HoverAt sizes and shows it.
BOOL CStrategyChartTip::Create(CWnd* pOwner) {
  for (int i = 0; i < 6; ++i) m_strCaptions[i] = LoadStringById(kIdsChartViews + i);
  m_strValueLabel = LoadStringById(kIdsChartValue);
  m_strPriceLabel = LoadStringById(kIdsChartPrice);
  m_strSensPrefix = LoadStringById(kIdsChartSensPrefix);
  LPCSTR cls = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW,
                                   LoadCursor(nullptr, IDC_ARROW));
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, cls, "", WS_POPUP, CRect(0, 0, 0, 0),
                  pOwner, 0);
}

// Only stores the data; the caller has to invalidate the window. Each line has the form
// name,value,colour, with the colour as a decimal number.
void CStrategyChartTip::SetReadout(int view, int price, double value,
                                   std::vector<std::string> lines) {
  m_nView = view;
  m_nPrice = price;
  m_dValue = value;
  m_lines = std::move(lines);
}

// Puts the readout below and right of the cursor, then pushes it back into the work area. With the
// cursor at x = 1900, a width of 200 and a right edge of 1920, the right side would be 2111, so it
// moves 191 left and starts at 1720. The right edge is checked after the left and wins when both
// cannot fit.
CRect CStrategyChartTip::Place(CPoint cursor, CSize size, const CRect& work) {
  CRect rc(cursor.x + 11, cursor.y + 22, cursor.x + 11 + size.cx, cursor.y + 22 + size.cy);
  if (rc.left < work.left) rc.OffsetRect(work.left - rc.left, 0);
  if (rc.right > work.right) rc.OffsetRect(work.right - rc.right, 0);
  if (rc.bottom > work.bottom) rc.OffsetRect(0, work.bottom - rc.bottom);
  return rc;
}

CSize CStrategyChartTip::MeasureSize() const {
  CClientDC dc(const_cast<CStrategyChartTip*>(this));
  CFont* old = ChartFont() ? dc.SelectObject(ChartFont()) : nullptr;
  const int line = dc.GetTextExtent("國").cy;
  const int width = dc.GetTextExtent(kChartTipSample).cx + 6;
  if (old) dc.SelectObject(old);
  // Three rows beyond the lines hold price, value and caption. The 7 pixels are the top margin of
  // 2, the 3 that Paint adds around the rule, and 2 at the bottom, so a change to the rows in
  // Paint must be made here too.
  return CSize(width, line * (static_cast<int>(m_lines.size()) + 3) + 7);
}

void CStrategyChartTip::OnPaint() {
  // Created before the early return, because it validates the update region; otherwise WM_PAINT
  // would keep coming.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
    return;
  CBitmap* old = mem.SelectObject(&bitmap);
  Paint(mem, rc);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap has to leave the memory context before both are destroyed.
  mem.SelectObject(old);
}

void CStrategyChartTip::Paint(CDC& dc, const CRect& rc) {
  CXTPPaintManager* pm = XTPPaintManager();
  dc.FillSolidRect(&rc, pm ? pm->GetXtremeColor(COLOR_INFOBK) : RGB(255, 255, 225));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kChartText);
  const COLORREF outer = pm ? pm->GetXtremeColor(21) : RGB(0, 0, 0);
  const COLORREF inner = pm ? pm->GetXtremeColor(16) : RGB(128, 128, 128);
  dc.Draw3dRect(&rc, outer, outer);
  CRect in = rc;
  in.DeflateRect(1, 1);
  dc.Draw3dRect(&in, inner, inner);
  CFont* old = ChartFont() ? dc.SelectObject(ChartFont()) : nullptr;
  const int h = dc.GetTextExtent("國").cy;
  CRect row(rc.left + 3, rc.top + 2, rc.right - 3, rc.top + 2 + h);
  char buf[64];
  dc.DrawText(m_strPriceLabel, &row, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  std::snprintf(buf, sizeof buf, "%d", m_nPrice);
  dc.DrawText(buf, -1, &row, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  row.OffsetRect(0, h);
  dc.DrawText(m_strValueLabel, &row, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  std::snprintf(buf, sizeof buf, "%.4f", m_dValue);
  dc.DrawText(buf, -1, &row, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  dc.FillSolidRect(row.left, row.bottom + 1, row.Width(), 1, inner);
  row.OffsetRect(0, h + 3);
  // Sensitivities get the common prefix before their caption; profit and loss stands alone.
  const std::string caption = m_nView == 0 ? m_strCaptions[0]
                                           : m_strSensPrefix + m_strCaptions[std::clamp(m_nView, 0, 5)];
  dc.DrawText(caption, &row, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  for (const std::string& line : m_lines) {
    // The row moves before the line is parsed, so a line without two commas leaves a blank row and
    // the height still agrees with MeasureSize.
    row.OffsetRect(0, h);
    const std::size_t a = line.find(',');
    const std::size_t b = a == std::string::npos ? a : line.find(',', a + 1);
    if (b == std::string::npos) continue;
    // For "Total,12.5000,255" the name goes left and the value right, both in colour 255, which as
    // a COLORREF is pure red.
    dc.SetTextColor(static_cast<COLORREF>(std::strtoul(line.c_str() + b + 1, nullptr, 10)));
    dc.DrawText(line.substr(0, a), &row, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    dc.DrawText(line.substr(a + 1, b - a - 1), &row, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (old) dc.SelectObject(old);
}

BOOL CStrategyChartTip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // The press belongs to the window under the readout.
      ShowWindow(SW_HIDE);
      POINT pt;
      GetCursorPos(&pt);
      // Works only after the hide above, since WindowFromPoint passes over hidden windows and
      // would otherwise find the readout itself.
      HWND under = WindowFromPoint(pt);
      if (under && under != GetSafeHwnd()) {
        // Button messages carry client coordinates, so the point is converted for the window that
        // receives it.
        POINT local = pt;
        ::ScreenToClient(under, &local);
        ::PostMessage(under, message, wParam, MAKELPARAM(local.x, local.y));
      }
      *pResult = 0;
      return TRUE;
    }
    // If the cursor gets onto the readout, hiding it lets the next moves reach the chart again.
    case WM_MOUSEMOVE:
      ShowWindow(SW_HIDE);
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

// ---- The chart ----

CStrategyChartWnd::CStrategyChartWnd() = default;
CStrategyChartWnd::~CStrategyChartWnd() { Destroy(); }

BOOL CStrategyChartWnd::Create(CWnd* pParent) {
  LPCSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW));
  if (!CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), pParent, 0))
    return FALSE;
  // The chart works without its readout, so a failure here is not reported; later uses of the
  // popup's window test its handle.
  m_wndTip.Create(this);
  return TRUE;
}

// Drops the model first, so that a message arriving during the teardown finds nothing to draw or
// hover over. The handle checks allow a second call, such as the one from the destructor.
void CStrategyChartWnd::Destroy() {
  m_pModel = nullptr;
  if (m_wndTip.GetSafeHwnd()) m_wndTip.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

void CStrategyChartWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
    return;
  CBitmap* old = mem.SelectObject(&bitmap);
  // Draw fills the whole client area, which is why invalidations elsewhere ask for no background
  // erase.
  Draw(mem, rc);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(old);
}

void CStrategyChartWnd::Draw(CDC& dc, const CRect& client) {
  dc.FillSolidRect(&client, kChartBack);
  if (!m_pModel || m_pModel->GetLegCount() < 1) return;
  CStrategyCalcModel& model = *m_pModel;
  const int view = std::clamp(model.m_nView, 0, 5);
  CFont* oldFont = ChartFont() ? dc.SelectObject(ChartFont()) : nullptr;
  const CSize wide = dc.GetTextExtent(kChartWide);
  const CSize high = dc.GetTextExtent(kChartHigh);
  const int points = static_cast<int>(model.m_total.m_points.size());
  const StrategyChartLayout l =
      StrategyChartLayout::Make(client, wide, high, model.m_dRangeMin[view],
                                model.m_dRangeMax[view], points);
  // Kept for HoverAt, PreTranslateMessage and OnTimer, which must work with the same geometry as
  // the picture on screen.
  m_rcPlot = l.plot;
  m_nZeroY = l.zeroY;
  m_dHalfRange = l.halfRange;
  dc.FillSolidRect(&l.plot, kChartPlot);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kChartText);

  CPen zeroPen(PS_DOT, 1, kChartZero);
  CPen gridPen(PS_DOT, 1, kChartGrid);
  CPen axisPen(PS_SOLID, 1, kChartGrid);
  CPen* oldPen = dc.SelectObject(&zeroPen);
  dc.MoveTo(l.plot.left, l.zeroY);
  dc.LineTo(l.plot.right, l.zeroY);

  // Value labels from zero outwards, mirrored below the zero line.
  const char* fmt = view == 0 ? "%.2f" : "%.4f";
  // g only grows upwards from zero, so the minus sign of the mirrored labels comes from the
  // format.
  const char* negFmt = view == 0 ? "-%.2f" : "-%.4f";
  char text[64];
  dc.SelectObject(&gridPen);
  double g = 0;
  int y = l.zeroY;
  for (int guard = 0; y >= l.plot.top && guard <= kChartMaxRows + 1; ++guard) {
    std::snprintf(text, sizeof text, fmt, g);
    CRect label(client.left, y - high.cy / 2, l.plot.left - 2, y - high.cy / 2 + high.cy);
    dc.DrawText(text, -1, &label, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    // Zero has its dotted line already and no mirror image, so it gets only a label.
    if (g != 0) {
      dc.MoveTo(l.plot.left, y);
      dc.LineTo(l.plot.right, y);
      const int mirrored = l.zeroY + static_cast<int>(g * l.pixelsPerUnit);
      std::snprintf(text, sizeof text, negFmt, g);
      CRect below(client.left, mirrored - high.cy / 2, l.plot.left - 2,
                  mirrored - high.cy / 2 + high.cy);
      dc.DrawText(text, -1, &below, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
      dc.MoveTo(l.plot.left, mirrored);
      dc.LineTo(l.plot.right, mirrored);
    }
    g += l.labelStep;
    // Without curve values the axis has no scale (the offset is not finite): the zero label
    // stands alone.
    const double offset = g * l.pixelsPerUnit;
    // Leaving here also keeps a non-finite offset from the cast to int below, which would be
    // undefined.
    if (!(offset <= l.plot.Height())) break;
    y = l.zeroY - static_cast<int>(offset);
  }

  // Price labels along the bottom.
  if (points > 0) {
    const int step = model.m_nPriceStep > 0 ? model.m_nPriceStep : 1;
    const int spacing = StrategyPriceLabelSpacing(l.pixelsPerPoint, step, high.cx);
    const int first = model.m_total.m_points.front().nPrice;
    int price = StrategyFirstLabelPrice(first);
    bool firstLabel = true;
    for (; price <= model.m_nLastPrice; price += spacing) {
      // The integer division gives the point index of the price, so labels line up with the curve.
      // With first = 17230, a step of 10 and 3 pixels per point, 17300 is point 7 and sits 21
      // pixels in.
      const int x = l.plot.left + static_cast<int>((price - first) / step * l.pixelsPerPoint);
      // A first label exactly at the first price would put its grid line on the left axis, so that
      // line is left out.
      if (!firstLabel || price != first) {
        dc.MoveTo(x, l.plot.top);
        dc.LineTo(x, l.plot.bottom);
      }
      firstLabel = false;
      std::snprintf(text, sizeof text, "%.0f", static_cast<double>(price));
      CRect label(x - wide.cx / 2, l.plot.bottom + high.cy / 2, x + wide.cx / 2,
                  l.plot.bottom + 2 * high.cy);
      dc.DrawText(text, -1, &label, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }

  // The curves: the total first (twice with every curve), then the legs from the last.
  const int filter = model.m_nFilter;
  if (filter == 0 || filter == 1) DrawCurve(dc, model.m_total, l);
  for (int c = model.GetLegCount() - 1; c >= 0; --c)
    if (filter == 0 || filter == c + 2) DrawCurve(dc, model.GetLeg(c)->m_series, l);
  // The second pass puts the total on top of the legs where curves cross.
  if (filter == 0) DrawCurve(dc, model.m_total, l);

  // Crosshair.
  if (m_nLastX > 0 && m_nLastY > 0 && l.plot.PtInRect(CPoint(m_nLastX, m_nLastY))) {
    CPen cross(PS_DOT, 1, RGB(0, 0, 0));
    dc.SelectObject(&cross);
    dc.MoveTo(l.plot.left, m_nLastY);
    dc.LineTo(l.plot.right, m_nLastY);
    dc.MoveTo(m_nLastX, l.plot.top);
    dc.LineTo(m_nLastX, l.plot.bottom);
    // The cross pen ends with this block, and GDI does not delete a pen that is still selected.
    dc.SelectObject(&axisPen);
  }
  dc.SelectObject(&axisPen);
  dc.MoveTo(l.plot.right, l.plot.bottom);
  dc.LineTo(l.plot.left, l.plot.bottom);
  dc.LineTo(l.plot.left, l.plot.top);
  dc.SelectObject(oldPen);
  if (oldFont) dc.SelectObject(oldFont);
}

void CStrategyChartWnd::DrawCurve(CDC& dc, CStrategySeries& s, const StrategyChartLayout& l) {
  if (s.m_points.empty()) return;
  const int view = std::clamp(m_pModel->m_nView, 0, 5);
  std::vector<POINT> line;
  line.reserve(s.m_points.size());
  for (std::size_t i = 0; i < s.m_points.size(); ++i) {
    StrategyPoint& p = s.m_points[i];
    const CPoint at(l.PointX(static_cast<int>(i)), l.ValueY(ChartValue(p, view)));
    // HoverAt finds the nearest point by these positions, so a curve has to be drawn before it can
    // be hovered over.
    ChartSlot(p, view) = at;
    line.push_back(at);
  }
  CPen pen(PS_SOLID, s.m_nWidth, s.m_clrLine);
  CPen* old = dc.SelectObject(&pen);
  dc.Polyline(line.data(), static_cast<int>(line.size()));
  dc.SelectObject(old);
}

// Filters 0 and 1 both use the total: the curves share their point count, so any of them gives the
// same x positions. Filter 2 is leg 0, and a filter whose leg is gone gives null.
CStrategySeries* CStrategyChartWnd::CurveOfFilter() const {
  if (!m_pModel) return nullptr;
  const int filter = m_pModel->m_nFilter;
  if (filter <= 1) return &m_pModel->m_total;
  CStrategyLeg* leg = m_pModel->GetLeg(filter - 2);
  return leg ? &leg->m_series : nullptr;
}

BOOL CStrategyChartWnd::HoverAt(CPoint pt) {
  // Stored before the checks, so the next paint has the current position even when this returns
  // FALSE.
  m_nLastX = pt.x;
  m_nLastY = pt.y;
  if (!m_pModel || !m_rcPlot.PtInRect(pt)) return FALSE;
  CStrategySeries* curve = CurveOfFilter();
  if (!curve || curve->m_points.empty()) return FALSE;
  const int view = std::clamp(m_pModel->m_nView, 0, 5);
  // Only the horizontal distance counts; the first of two equally near points is kept, and an
  // exact hit ends the search.
  int best = -1, bestDistance = 0;
  for (std::size_t i = 0; i < curve->m_points.size(); ++i) {
    const int d = std::abs(ChartSlot(curve->m_points[i], view).x - pt.x);
    if (best < 0 || d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    if (d == 0) break;
  }
  const StrategyPoint& point = curve->m_points[static_cast<std::size_t>(best)];
  // The value at the cursor's height, not the curve's: the inverse of ValueY. With the zero line
  // at 150, the cursor at 130, a half range of 50 and a height of 200, it is 20 * 2 * 50 / 200 =
  // 10. The price shown beside it does come from the nearest point.
  const double value = (m_nZeroY - pt.y) * 2 * m_dHalfRange / std::max(1, m_rcPlot.Height());
  std::vector<std::string> lines;
  char text[256];
  auto add = [&](const CStrategySeries& s, const std::string& name) {
    // A curve without a point at this index adds no line.
    if (static_cast<std::size_t>(best) >= s.m_points.size()) return;
    std::snprintf(text, sizeof text, "%s,%.4f,%u", name.c_str(),
                  ChartValue(s.m_points[static_cast<std::size_t>(best)], view),
                  static_cast<unsigned>(s.m_clrLine));
    lines.push_back(text);
  };
  auto legName = [&](int c) {
    const CStrategyLeg* leg = m_pModel->GetLeg(c);
    const COrder* order = leg ? leg->m_pOrder : nullptr;
    const std::string side =
        LoadStringById(order && order->m_nSide == 'B' ? kIdsChartBuy : kIdsChartSell);
    // The symbol code stands in when the order has no symbol name.
    return side + "-" + (order ? (order->m_strSymbolName.empty() ? order->m_strSymbol
                                                                 : order->m_strSymbolName)
                               : std::string());
  };
  const int filter = m_pModel->m_nFilter;
  if (filter == 0) {
    add(m_pModel->m_total, LoadStringById(kIdsChartTotal));
    for (int c = 0; c < m_pModel->GetLegCount(); ++c)
      add(m_pModel->GetLeg(c)->m_series, legName(c));
  } else if (filter == 1) {
    add(m_pModel->m_total, LoadStringById(kIdsChartTotal));
  } else {
    add(*curve, legName(filter - 2));
  }
  m_wndTip.SetReadout(view, point.nPrice, value, std::move(lines));
  if (GetSafeHwnd()) Invalidate(FALSE);
  if (m_wndTip.GetSafeHwnd()) {
    CPoint screen = pt;
    ClientToScreen(&screen);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    // Stands in if the monitor query fails, and is large enough to leave the readout beside the
    // cursor on ordinary screens.
    CRect work(0, 0, 1 << 15, 1 << 15);
    if (GetMonitorInfo(MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &mi))
      work = mi.rcWork;
    // Has to come after SetReadout, because the height depends on the number of stored lines.
    const CRect at = CStrategyChartTip::Place(screen, m_wndTip.MeasureSize(), work);
    ::SetWindowPos(m_wndTip.GetSafeHwnd(), HWND_TOPMOST, at.left, at.top, at.Width(), at.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_wndTip.Invalidate(FALSE);
  }
  return TRUE;
}

// Ends the hover: the timer stops, the readout hides and the repaint removes the crosshair. The
// next move inside the plot starts it all again.
void CStrategyChartWnd::Leave() {
  if (m_nLeaveTimer) KillTimer(m_nLeaveTimer);
  m_nLeaveTimer = 0;
  if (m_wndTip.GetSafeHwnd()) m_wndTip.ShowWindow(SW_HIDE);
  m_nLastX = m_nLastY = -1;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Looks at moves before they are dispatched and still passes them on. Moves with a button held are
// ignored.
BOOL CStrategyChartWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == GetSafeHwnd() && m_bHover &&
      (pMsg->wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
    const CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    if (!m_rcPlot.PtInRect(pt)) {
      Leave();
    } else {
      // Runs on the first move into the plot only, as the timer id stays set until Leave. Taking
      // the focus here lets the arrow keys work without a click.
      if (!m_nLeaveTimer && m_wndTip.GetSafeHwnd()) {
        SetFocus();
        m_nLeaveTimer = SetTimer(kChartLeaveTimer, kChartLeaveMs, nullptr);
      }
      HoverAt(pt);
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// Once the cursor is outside the window no more moves arrive, so its screen position is polled
// instead.
void CStrategyChartWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kChartLeaveTimer) return CWnd::OnTimer(nIDEvent);
  POINT pt;
  GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (!m_rcPlot.PtInRect(pt)) Leave();
}

void CStrategyChartWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The whole layout follows from the client size, so a partial repaint would mix two scales.
  Invalidate(FALSE);
}

void CStrategyChartWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The arrow keys step the mouse cursor a pixel, so the readout walks point by point.
  int dx = 0, dy = 0;
  if (nChar == VK_LEFT) dx = -1;
  if (nChar == VK_RIGHT) dx = 1;
  if (nChar == VK_UP) dy = -1;
  if (nChar == VK_DOWN) dy = 1;
  if (dx || dy) {
    POINT pt;
    GetCursorPos(&pt);
    // Moving the real cursor produces an ordinary mouse move, which brings the step to HoverAt
    // through PreTranslateMessage.
    SetCursorPos(pt.x + dx, pt.y + dy);
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CStrategyChartWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    // Claims the keys for this window; in a dialog the arrow keys would otherwise move the focus
    // to another control.
    case WM_GETDLGCODE:
      *pResult = DLGC_WANTALLKEYS;
      return TRUE;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate(FALSE);
      break;
    default:
      break;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}
