/*
 * Paints volume by price as horizontal bars, one for each shown row, with prices up the left side
 * and volumes along the bottom. RebuildRows has the base class turn trades and history into
 * m_arrShown and then derives the price range from it; -1 in both range members means there is
 * none. OnDraw and FillBackground share DrawChart, which picks the volume axis end, cuts out the
 * plot and draws axes before bars. PriceToY and VolumeToX are the common scales, so labels, grid
 * lines and bars agree.
 */
#include "qo/tick/TickPVHChartWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/DisplayText.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickPVHChartWnd, CTickPVHWnd)

namespace {

constexpr int kPvcSlotBackground = 20;
constexpr int kPvcSlotFlat = 27;
constexpr int kPvcSlotUp = 28;
constexpr int kPvcSlotDown = 29;
constexpr int kPvcSlotLimitUpBack = 31;
constexpr int kPvcSlotLimitDownBack = 33;
constexpr int kPvcSlotLimitUpText = 347;
constexpr int kPvcSlotLimitDownText = 348;
constexpr int kPvcSlotPlot = 41;
constexpr int kPvcSlotFrame = 70;
constexpr int kPvcSlotGrid = 73;
constexpr int kPvcSlotVolumeText = 96;
constexpr int kPvcSlotBar = 97;
constexpr int kPvcSlotCurrentBar = 99;
constexpr UINT IDS_PVC_TIP_ONE = 43660;
constexpr UINT IDS_PVC_TIP_RANGE = 43661;

std::string PvcFormat(UINT nFormat, const std::vector<std::string>& args) {
  const std::string format = win::LoadStringText(nFormat);
  std::string out;
  size_t used = 0;
  // Fills the "%s" marks in order: "%s: %s" with "10" and "5" gives "10: 5". A mark without an
  // argument vanishes, spare arguments are ignored, and inserted text is not searched for further
  // marks.
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (used < args.size()) out += args[used];
      ++used;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

COLORREF PvcColor(CColorScheme* scheme, int slot) {
  return scheme ? scheme->GetColor(slot) : RGB(0, 0, 0);
}

}  // namespace

CTickPVHChartWnd::CTickPVHChartWnd() = default;
CTickPVHChartWnd::~CTickPVHChartWnd() = default;

int CTickPVHChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base window must exist before the scroll bar and the tips, which are created as its
  // children.
  if (CTickPVHWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateScrollBarAndTips(m_scrollBar, kScrollBarId)) return -1;
  m_tipBars.Create(this, 0);
  return 0;
}

BOOL CTickPVHChartWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Tip texts are answered first; other notifications go on to the base class.
  if (AnswerTipTextNotice(lParam, pResult)) return TRUE;
  return CTickPVHWnd::OnNotify(wParam, lParam, pResult);
}

// ---- The pane's calls ----

void CTickPVHChartWnd::RebuildRows(BOOL bResetZoom) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  // Asks for both histories before the rows are built from them. The steps below depend on their
  // order: source rows, shown rows, zoom, scroll bar, and then the price range, which is read from
  // the first and last shown row.
  key->UpdateDBData(DB_PV_HISTORY, std::string());
  key->UpdateDBData(DB_PV_HISTORY_DATED, std::string());
  RebuildTodayRows(TRUE);
  BuildHistoryRows();
  RebuildShownRows(key);
  ApplyZoom(bResetZoom);
  UpdateScrollBar(TRUE);
  RecalcPriceRange();
  UpdateFreqButtons();
}

void CTickPVHChartWnd::OnSymbolChanged() {
  // The old symbol's rows go first, so an unsupported symbol or a missing key leaves an empty
  // chart and not the former bars.
  ClearSourceRows();
  ClearShownRows();
  m_bLaidOut = FALSE;
  CStockKey* key = GetStockKey();
  if (IsSymbolSupported() && key) {
    // The trades the rows are made of come as their own list.
    key->UpdateTick(TICK_PV_TRADES, 0, 0);
    // A new symbol resets the zoom, whereas OnActivate keeps the one it has just loaded.
    RebuildRows(TRUE);
  }
  if (GetScheme() && m_scrollBar.GetSafeHwnd()) m_scrollBar.ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickPVHChartWnd::OnActivate(BOOL bShown) {
  if (!bShown) {
    // The trades stay subscribed while the chart is hidden.
    SaveZoomSetting();
    return;
  }
  // Loaded before the rows are rebuilt, because grouping and zoom shape them. The zoom read here
  // is the one saved when the chart was hidden.
  LoadFreqSetting();
  LoadZoomSetting();
  ClearSourceRows();
  ClearShownRows();
  m_bLaidOut = FALSE;
  CStockKey* key = GetStockKey();
  if (IsSymbolSupported() && key) {
    // The trades the rows are made of come as their own list; its notices rebuild the rows.
    key->UpdateTick(TICK_PV_TRADES, 0, 0);
    // One trade in either list is enough to build the rows now. With none, the histories are
    // requested and the rows stay empty for the moment.
    if (key->GetTickCurrentIndex(TICK_TRADES) >= 1 ||
        key->GetTickCurrentIndex(TICK_PV_TRADES) >= 1) {
      RebuildRows(FALSE);
      if (GetScheme() && m_scrollBar.GetSafeHwnd())
        m_scrollBar.ColorSetChange(GetScheme()->GetStyle());
    } else {
      key->UpdateDBData(DB_PV_HISTORY, std::string());
      key->UpdateDBData(DB_PV_HISTORY_DATED, std::string());
    }
  }
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickPVHChartWnd::OnColorChanged() {
  if (GetScheme() && m_scrollBar.GetSafeHwnd()) m_scrollBar.ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) Invalidate();
}

void CTickPVHChartWnd::RecalcPriceRange() {
  // Reset first, so a failed calculation leaves "no range", which makes the axis and the bars
  // return early.
  m_nRangeTop = m_nRangeBottom = -1;
  long top = 0, bottom = 0;
  if (CStockKey* key = GetStockKey())
    if (CalcPriceRange(key, &top, &bottom)) {
      m_nRangeTop = top;
      m_nRangeBottom = bottom;
    }
}

void CTickPVHChartWnd::LayoutControls() {
  CRect rects[6];
  LayoutColumn(&m_scrollBar, rects);
  // The scroll bar is switched off again after each layout.
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.EnableWindow(FALSE);
}

void CTickPVHChartWnd::GetControlRects(RECT* r7605, RECT* r7604, RECT* r7603, RECT* r7602,
                                       RECT* r7601, RECT* rScroll) {
  // The order matches m_rcControls, where index 5 is the scroll bar. A null pointer skips that
  // rectangle.
  RECT* out[6] = {r7605, r7604, r7603, r7602, r7601, rScroll};
  for (int i = 0; i < 6; ++i)
    if (out[i]) *out[i] = m_rcControls[i];
}

// ---- Scales ----

BOOL CTickPVHChartWnd::CalcPriceRange(CStockKey* pKey, long* pTop, long* pBottom) {
  // Expects the rows in rising price order: row 0 gives the bottom and the last row the top.
  // Without rows there is no range, and the outputs stay untouched.
  const int n = m_arrShown.fnGetSize();
  if (!pKey || n == 0) return FALSE;
  long top = m_arrShown.fnGetSession(n - 1, 1).GetPrice();
  long bottom = m_arrShown.fnGetSession(0, 1).GetPrice();
  // A single price would make a range of height zero, so it is opened to the next price on either
  // side.
  if (top == bottom) {
    top = pKey->FindUpperPrice(static_cast<int32_t>(top));
    bottom = pKey->FindLowerPrice(static_cast<int32_t>(bottom));
  }
  // The limits are applied after the widening, so a lone price at the upper limit is not stretched
  // beyond it. With an upper limit of 11000, a top of 11050 becomes 11000. Limits that are missing
  // or not positive are ignored.
  if (m_nFreq == 1) {
    const int32_t up = pKey->GetField(FIELD_UPPER_LIMIT);
    const int32_t down = pKey->GetField(FIELD_LOWER_LIMIT);
    if (up != FIELD_NO_VALUE && up > 0) top = std::min<long>(top, up);
    if (down != FIELD_NO_VALUE && down > 0) bottom = std::max<long>(bottom, down);
  }
  if (pTop) *pTop = top;
  if (pBottom) *pBottom = bottom;
  return TRUE;
}

int CTickPVHChartWnd::PriceToY(long nPrice, const CRect& plot, long nTop, long nBottom) {
  // The last pixel row inside the plot, as a rectangle's bottom lies one beyond it. With top 10
  // and bottom 111 B is 110, and price 150 in the range 100 to 200 lands at 110 - 0.5 * 100 = 60.
  const int B = plot.bottom - 1;
  // Equal ends would divide by zero.
  if (nTop == nBottom) return plot.top;
  const double y = B - static_cast<double>(nPrice - nBottom) / static_cast<double>(nTop - nBottom) *
                           (B - plot.top);
  // A price outside the range is held at the plot's edge.
  return std::clamp(static_cast<int>(y), static_cast<int>(plot.top), B);
}

int CTickPVHChartWnd::VolumeToX(double dVolume, const CRect& plot, double dAxisMax) {
  // Avoids dividing by zero. Otherwise volume 30 on an axis to 120, in a plot from 50 to 251,
  // gives 200 * 0.25 + 50 = 100. The result is not clamped, so the axis end must be at least the
  // largest volume.
  if (dAxisMax <= 0) return plot.left;
  return static_cast<int>((plot.right - 1 - plot.left) * (dVolume / dAxisMax) + plot.left);
}

double CTickPVHChartWnd::CalcVolumeAxisMax(double m) {
  // Without volume the axis still needs a positive end, as VolumeToX would put everything at the
  // left edge.
  if (m == 0) return 12;
  // A fifth is added so that the longest bar stops short of the frame. The sum is then rounded up
  // to a multiple of 20, 40 or 80, or of a power of ten: 90 gives 108 and then 120, 250 gives 300
  // and then 320, 450 gives 540 and then 560.
  const double v = m * 1.2;
  double p = 1;
  while (v / p > 10) p *= 10;
  const long long tv = static_cast<long long>(v);
  double r = 0;
  if (p < 100 || v < 200) {
    r = static_cast<double>((tv / 20 + 1) * 20);
  } else if (v <= 400) {
    r = tv % 40 == 0 ? static_cast<double>(tv) : std::trunc(v * 0.025 + 1) * 40;
  } else if (v <= 600) {
    r = tv % 80 == 0 ? static_cast<double>(tv) : std::trunc(v * 0.0125 + 1) * 80;
  } else {
    const long long tp = static_cast<long long>(p);
    if (tv % tp == 0) {
      r = static_cast<double>(tv);
    } else {
      // Above four units the step doubles, which keeps the axis end coarse: 3000 gives 3600 and
      // ends at 4000, while 5500 gives 6600, takes steps of 2000 and ends at 8000.
      if (tv / tp > 4) p *= 2;
      r = std::trunc(v / p + 1) * p;
    }
  }
  return std::trunc(r);
}

int CTickPVHChartWnd::VolumeDivisions(double a, int W, int t, int z) {
  // Returns how many parts the volume axis is cut into, for an axis end a, a plot width W, a label
  // width t and a gap z. No text width means no division, which also avoids dividing by zero.
  if (t + z <= 0) return 0;
  const int c = W / (t + z);
  const long long ta = static_cast<long long>(a);
  if (c < 2) {
    // Fewer than two full labels fit, but the end label is centred on the plot's edge and needs
    // just half its width inside. With t 40 and z 14, a width of 100 passes 40 * 3 / 2 + 28 = 88
    // and still gets two parts.
    if (W >= t * 3 / 2 + 2 * z) return 2;
    if (W >= t / 2 + z) return 1;
    return 0;
  }
  if (c > 8 && W > 500) {
    // On a wide plot the count is chosen to divide the axis end evenly, so that labels are whole
    // numbers: 8000 gives eight parts of 1000.
    if (ta % 8 == 0) return 8;
    if (ta % 6 == 0 && c >= 6) return 6;
    if (ta % 5 == 0 && c >= 5) return 5;
    return 4;
  }
  if (c == 3) {
    if (ta % 3 == 0) return 3;
    // Three parts are used when they divide the end evenly. Otherwise four are tried, with half of
    // the last label allowed outside: for t 40, z 14 and width 200, 200 - 20 = 180 reaches 3 * 54
    // = 162, so the answer is 4.
    return W - t / 2 >= 3 * (t + z) ? 4 : 2;
  }
  return std::min(c, 4);
}

std::string CTickPVHChartWnd::VolumeText(CStockKey* pKey, double dValue) {
  std::string text;
  if (!pKey) return text;
  std::string id;
  pKey->GetID(id);
  // The rows' volumes are the trades' lots already.
  FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), &text, dValue,
                    FIELD_TICK_VOLUME, pKey->GetField(FIELD_PREV_VOLUME), 1, nullptr, FALSE);
  return text;
}

BOOL CTickPVHChartWnd::CalcVolumeTickCount(CDC* pDC, double a, int W, int* pCount) {
  // Set before the key is tested, so the caller reads 0 on failure.
  if (pCount) *pCount = 0;
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const int z = CalcTextWidth(pDC, 1, "00", TRUE);
  // The axis end is taken as the widest label, with the width of "00" as the least.
  const int t = std::max(z, CalcTextWidth(pDC, 1, VolumeText(key, a), TRUE));
  const int n = VolumeDivisions(a, W, t, z);
  if (pCount) *pCount = n;
  return n >= 1;
}

long CTickPVHChartWnd::GetRefPriceText(std::string& text) {
  CStockKey* key = GetStockKey();
  text.clear();
  if (!key) return FIELD_NO_VALUE;
  // Value and text are filled together. When there is no usable reference price, the trades are
  // searched from index 0 for the first one that is neither zero nor missing.
  long value = key->GetFieldString(FIELD_REF_PRICE, text);
  if (value != 0 && value != FIELD_NO_VALUE) return value;
  const int field = key->GetSymbolType() == 17 ? FIELD_BEST_BID : FIELD_LAST_PRICE;
  const int n = key->GetTickCurrentIndex(TICK_TRADES);
  for (int i = 0; i < n; ++i) {
    const int32_t v = key->GetTickFieldString(TICK_TRADES, i, field, text);
    if (v != 0 && v != FIELD_NO_VALUE) return v;
  }
  return value;
}

int CTickPVHChartWnd::CalcPriceLabelWidth(CDC* pDC, CStockKey* pKey) {
  std::string text;
  GetRefPriceText(text);
  // The reference price sets a least width, so there is room for labels even before a range
  // exists. The widths of the range's two ends can widen it, and one digit is added as a margin.
  int width = CalcTextWidth(pDC, 1, text, TRUE);
  if (pKey && m_nRangeTop != -1 && m_nRangeBottom != -1) {
    std::string top, bottom;
    pKey->GetPriceString(static_cast<int32_t>(m_nRangeTop), top);
    pKey->GetPriceString(static_cast<int32_t>(m_nRangeBottom), bottom);
    width = std::max({width, CalcTextWidth(pDC, 1, top, TRUE), CalcTextWidth(pDC, 1, bottom, TRUE)});
  }
  return width + CalcTextWidth(pDC, 1, "0", TRUE);
}

int CTickPVHChartWnd::CalcVolumeLabelWidth(CDC* pDC, CStockKey* pKey, double dValue) {
  return CalcTextWidth(pDC, 1, VolumeText(pKey, dValue), TRUE);
}

CRect CTickPVHChartWnd::CalcPlotRect(CDC* pDC, const CRect& area, double a) {
  // The margins mirror where the axes draw. Price labels end 3 pixels left of the plot, the top
  // label rises half a line above it, and the last volume label is centred on the right edge.
  // Volume labels start h / 2 below the plot and are one line high: with h 12 they take pixels 6
  // to 18 of the 21 kept free.
  const int h = CalcTextHeight(pDC, TRUE, TRUE, TRUE);
  CStockKey* key = GetStockKey();
  if (!key) return area;
  CRect plot;
  plot.left = area.left + CalcPriceLabelWidth(pDC, key) + 3;
  plot.top = area.top + h / 2 + 3;
  plot.right = area.right - CalcVolumeLabelWidth(pDC, key, a) / 2 -
               CalcTextWidth(pDC, 1, "-", TRUE) / 2 - 1;
  plot.bottom = area.bottom - 3 * h / 2 - 3;
  return plot;
}

// ---- Painting ----

void CTickPVHChartWnd::DrawChart(CDC* pDC, const RECT& clip) {
  const CRect area = GetDataRect(pDC, TRUE);
  CRect hit;
  if (!hit.IntersectRect(&area, &clip)) return;
  CColorScheme* scheme = GetScheme();
  const double a = CalcVolumeAxisMax(m_arrShown.fnGetMaxVolume());
  CBrush frame(PvcColor(scheme, kPvcSlotFrame));
  if (!frame.GetSafeHandle()) return;
  const CRect plot = CalcPlotRect(pDC, area, a);
  CRect fill;
  if (fill.IntersectRect(&plot, &clip)) pDC->FillSolidRect(&fill, PvcColor(scheme, kPvcSlotPlot));
  pDC->FrameRect(&plot, &frame);
  const int h = CalcTextHeight(pDC, TRUE, FALSE, TRUE);
  // Too small for labels and bars; just the filled frame remains.
  if (plot.Width() < 3 * h || plot.Height() < 2 * h) return;
  const CRect priceAxis(area.left, area.top, plot.right, area.bottom);
  if (hit.IntersectRect(&priceAxis, &clip)) DrawPriceAxis(pDC, priceAxis, plot);
  int n = 0;
  // When not even one volume division fits, the bars are left out along with the axis.
  if (!CalcVolumeTickCount(pDC, a, plot.Width(), &n)) return;
  const CRect volumeAxis(area.left, plot.top, area.right, area.bottom);
  if (hit.IntersectRect(&volumeAxis, &clip)) DrawVolumeAxis(pDC, volumeAxis, plot, a, n);
  // Bars come last so that they lie over the grid lines of both axes.
  if (hit.IntersectRect(&plot, &clip)) DrawBars(pDC, plot, a);
}

void CTickPVHChartWnd::DrawPriceLabel(CDC* pDC, long P, long R, const CRect& clip, int y, int x) {
  CStockKey* key = GetStockKey();
  CColorScheme* scheme = GetScheme();
  if (!key || !scheme) return;
  std::string text;
  key->GetPriceString(static_cast<int32_t>(P), text);
  int back = kPvcSlotBackground, colour = kPvcSlotFlat;
  if (P != 0) {
    std::string up, down;
    const int32_t f10 = key->GetFieldString(FIELD_UPPER_LIMIT, up);
    const int32_t f11 = key->GetFieldString(FIELD_LOWER_LIMIT, down);
    // Limits are compared by value and by displayed text, so a price that reads the same as the
    // limit is marked as well. This test comes before the comparison with the reference, so a
    // limit price gets the limit colours and not the plain up or down colour.
    if ((f10 != FIELD_NO_VALUE && P == f10) || (f10 != FIELD_NO_VALUE && text == up)) {
      back = kPvcSlotLimitUpBack, colour = kPvcSlotLimitUpText;
    } else if ((f11 != FIELD_NO_VALUE && P == f11) || (f11 != FIELD_NO_VALUE && text == down)) {
      back = kPvcSlotLimitDownBack, colour = kPvcSlotLimitDownText;
    } else if (P == FIELD_NO_VALUE) {
      text = "--";
    } else if (R > 0 && R != FIELD_NO_VALUE) {
      if (P > R) colour = kPvcSlotUp;
      if (P < R) colour = kPvcSlotDown;
    }
  }
  const COLORREF oldBack = pDC->SetBkColor(scheme->GetColor(back));
  const COLORREF oldText = pDC->SetTextColor(scheme->GetColor(colour));
  // The opaque mode is what makes the limit background visible behind the text.
  const int oldMode = pDC->SetBkMode(OPAQUE);
  const int width = pDC->GetTextExtent(text).cx;
  // Right-aligned: the text ends 3 pixels before x, the gap that CalcPlotRect reserves.
  pDC->ExtTextOut(x - width - 3, y, ETO_CLIPPED, &clip, text, nullptr);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

void CTickPVHChartWnd::DrawPriceAxis(CDC* pDC, const CRect& axis, const CRect& plot) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  if (!key || !mode || !scheme || m_nRangeTop == -1 || m_nRangeBottom == -1) return;
  CFontRef* fontRef = mode->GetSmallerFont(1);
  CFont* font = fontRef ? fontRef->GetFont() : nullptr;
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const long R = key->GetField(FIELD_REF_PRICE);
  const int h = CalcTextHeight(pDC, TRUE, TRUE, TRUE);
  const int g = CalcTextHeight(pDC, TRUE, TRUE, FALSE);
  const long top = m_nRangeTop, bottom = m_nRangeBottom;
  // The two ends are labelled first; the labels between them must keep clear of both.
  DrawPriceLabel(pDC, top, R, axis, PriceToY(top, plot, top, bottom) - g / 2, plot.left);
  DrawPriceLabel(pDC, bottom, R, axis, PriceToY(bottom, plot, top, bottom) - g / 2, plot.left);
  const long s = key->FindSpread(static_cast<int32_t>(top));
  // The number of text lines that fit beside one kept in reserve: 180 pixels with lines of 12 give
  // 14.
  const int fit = h > 0 ? (plot.Height() - h) / h : 0;
  if (s > 0 && fit > 0) {
    const long ticks = (top - bottom) / s;
    // Rounds up to the smallest whole number of spreads whose labels fit. From 9000 to 10000 with
    // a spread of 50 there are 20 ticks; over 14 lines that makes 2 ticks, a step of 100.
    long step = (ticks + fit - 1) / fit * s;
    if (step > 0) {
      while ((top - bottom) / step - 1 > 8) step = (step / s + 1) * s;
      const long k = (top - bottom) / step - 1;
      for (long i = 1; k > 0 && i <= k + 1; ++i) {
        const long L = key->CheckUpperPrice(static_cast<int32_t>(bottom + step * i));
        // Leaves out a label closer than one step to the top, which would crowd the top's own. In
        // the example 9750 is drawn and 9900 is not, provided CheckUpperPrice returns them
        // unchanged.
        if (top - L < step) continue;
        const int y = PriceToY(L, plot, top, bottom);
        DrawPriceLabel(pDC, L, R, axis, y - g / 2, plot.left);
        DrawSolidLine(pDC, plot.left + 1, y, plot.right, y, 0, scheme->GetColor(kPvcSlotGrid));
      }
    }
  }
  if (old) pDC->SelectObject(old);
}

void CTickPVHChartWnd::DrawVolumeAxis(CDC* pDC, const CRect& axis, const CRect& plot, double a,
                                      int n) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  if (!key || !mode || !scheme || n <= 0) return;
  CFontRef* fontRef = mode->GetSmallerFont(1);
  CFont* font = fontRef ? fontRef->GetFont() : nullptr;
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const int h = CalcTextHeight(pDC, TRUE, TRUE, TRUE);
  const int y = plot.bottom + h / 2;
  const COLORREF oldBack = pDC->SetBkColor(scheme->GetColor(kPvcSlotBackground));
  const COLORREF oldText = pDC->SetTextColor(scheme->GetColor(kPvcSlotVolumeText));
  // The text of zero serves as a filter: a later division that is displayed the same as zero would
  // repeat the first label.
  const std::string zero = VolumeText(key, 0);
  for (int i = 0; i <= n; ++i) {
    double value = a / n * i;
    const std::string text = VolumeText(key, value);
    if (i >= 1 && text == zero) continue;
    // A value shown as "--" counts as zero, so past the first division it is dropped.
    if (text == "--") value = 0;
    if (i >= 1 && value <= 0) continue;
    const int x = VolumeToX(value, plot, a);
    const int width = pDC->GetTextExtent(text).cx;
    pDC->ExtTextOut(x - width / 2, y, ETO_CLIPPED, &axis, text, nullptr);
    // A grid line within 3 pixels of the left edge would merge with the frame.
    if (i >= 1 && std::abs(x - plot.left) > 3)
      DrawSolidLine(pDC, x, plot.top + 1, x, plot.bottom - 1, 0, scheme->GetColor(kPvcSlotGrid));
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (old) pDC->SelectObject(old);
}

void CTickPVHChartWnd::DrawBar(CDC* pDC, const CRect& plot, int y, int x, int nKind) {
  CPen pen(PS_SOLID, 1, PvcColor(GetScheme(), nKind == 3 ? kPvcSlotCurrentBar : kPvcSlotBar));
  CPen* old = pDC->SelectObject(&pen);
  // LineTo leaves out its end point, so the bar stops one pixel before plot.left and the frame's
  // left line stays visible.
  pDC->MoveTo(x, y);
  pDC->LineTo(plot.left, y);
  pDC->SelectObject(old);
}

void CTickPVHChartWnd::DrawBars(CDC* pDC, const CRect& plot, double a) {
  // Cleared before the early return, so that bars no longer drawn leave no tips behind.
  RemoveRowTips(&m_tipBars, &m_nBarTips);
  CStockKey* key = GetStockKey();
  if (!key || m_nRangeTop == -1 || m_nRangeBottom == -1) return;
  const long L = GetLastPrice();
  BOOL haveCurrent = FALSE;
  int currentX = 0, currentY = 0;
  for (int i = 0; i < m_arrShown.fnGetSize(); ++i) {
    const CSession row = m_arrShown.fnGetSession(i, 1);
    const double V = row.GetVolume();
    // A negative volume gets neither bar nor tip.
    if (V < 0) continue;
    const long P = row.GetPrice(), T = row.GetTop(), B = row.GetBottom();
    const int x = VolumeToX(V, plot, a);
    const int y = PriceToY(P, plot, m_nRangeTop, m_nRangeBottom);
    // The row holding the last price is marked: by equal price, or, for a row spanning several
    // prices, when the price lies within its ends. A row from 100 to 104 is current at 102; -1
    // means there is no last price.
    const BOOL current = L != -1 && (L == P || (T != B && B <= L && L <= T));
    DrawBar(pDC, plot, y, x, current ? 3 : 2);
    if (current) {
      haveCurrent = TRUE;
      currentX = x;
      currentY = y;
    }
    const std::string volume = VolumeText(key, V);
    std::string bottom, top;
    key->GetPriceString(static_cast<int32_t>(B), bottom);
    key->GetPriceString(static_cast<int32_t>(T), top);
    const std::string tip = T == B ? PvcFormat(IDS_PVC_TIP_ONE, {bottom, volume})
                                   : PvcFormat(IDS_PVC_TIP_RANGE, {bottom, top, volume});
    // One pixel is added on the right, so a row of zero volume still has an area to point at.
    AddRowTip(&m_tipBars, &m_nBarTips, tip, CRect(plot.left, y - 1, x + 1, y + 1));
  }
  // The last price's bar lies on top of its neighbours.
  if (haveCurrent) {
    // With more rows than pixel rows, several bars share one y and a later one may cover the
    // marked bar, hence this second pass. It stops one pixel earlier on the left than the first.
    CRect inner(plot);
    inner.left += 1;
    DrawBar(pDC, inner, currentY, currentX, 3);
  }
}

void CTickPVHChartWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd() || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  CRect clip;
  pDC->GetClipBox(&clip);
  // An empty clip box is taken as a call to paint the whole client area.
  if (clip.IsRectEmpty()) clip = client;
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  target->FillSolidRect(&clip, PvcColor(GetScheme(), kPvcSlotBackground));
  // The closed notice takes precedence over both the chart and the unsupported notice; without a
  // pane host just the background is painted.
  if (GetPaneHost() && !DrawClosedNotice(target, clip)) {
    if (IsSymbolSupported())
      DrawChart(target, clip);
    else
      DrawUnsupportedNotice(target, clip);
  }
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CTickPVHChartWnd::FillBackground(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, PvcColor(GetScheme(), kPvcSlotBackground));
  if (!GetPaneHost()) return;
  // With the closed notice the controls are not printed either.
  if (DrawClosedNotice(pDC, client)) return;
  if (IsSymbolSupported())
    DrawChart(pDC, client);
  else
    DrawUnsupportedNotice(pDC, client);
  // Printed last, over the chart or the unsupported notice.
  PrintControls(pDC, nScale, &m_scrollBar);
}
