// The analysis chart window's layout (strips, chart areas and their stored height ratios), the
// derived chart information recomputed after every layout or data change, and the painting:
// always into one shared off-screen DC, in fixed phases, each timed while the performance log
// is on.
#include <algorithm>
#include <memory>
#include <string>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/ChartTAServices.h"
#include "qo/chart/ChartToolPaint.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/ta/ToolItem.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/pane/MarketTag.h"
#include "qo/pane/PaneRecord.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Time.h"

namespace {

// These slots are indexes into the frame's colour table, read through GetColor in DrawChart, so
// they must agree with that table's numbering.
constexpr int kSlotWindowBack = 20;
constexpr int kSlotQuoteText = 21;
constexpr int kSlotChartBack = 41;
constexpr int kSlotFrame = 70;
constexpr int kSlotTimeText = 74;
constexpr int kSlotSelection = 349;
using chart::detail::kNewsSlot;
// Sub-chart slots drawn as charts.
constexpr int kChartSubSlots = 5;
// LayoutAreas also has this gap as a literal 2 where it takes the gaps off the available height,
// so the two must be changed together.
constexpr int kAreaGap = 2;
constexpr int kFreqStripHeight = 20;
// In the 20-pixel strip this leaves 2 pixels above and 2 below a button.
constexpr int kFreqButtonSize = 16;
// What a caption button keeps beside its text: the face's inset and a pixel each side.
constexpr int kCaptionRoom = 8;
// Whole milliseconds, compared with "greater than": a step of 2.9 ms counts as 2 and is not
// logged, one of 3 ms is.
constexpr int kLayoutSlowMs = 2;
constexpr int kPaintSlowMs = 10;

// A missing font or a negative height counts as 0, so the layout sums below can use the result
// unchecked.
int FontHeight(CFontRef* pFont) { return pFont ? std::max(0, pFont->GetHeight()) : 0; }

LONGLONG CounterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Times the steps of one operation; each Check logs the step when it took over the limit and
// starts the next step's clock.
class CStepTimer {
 public:
  // Zero ticks per millisecond means the performance log is off. Every method then returns at
  // once, which also keeps the divisions in the checks away from zero.
  explicit CStepTimer(CStockKey* pKey) : m_ticksPerMs(GetChartPerfTicksPerMs()) {
    if (!m_ticksPerMs) return;
    if (pKey) pKey->GetID(m_id);
    m_start = CounterNow();
  }
  void Restart() {
    if (m_ticksPerMs) m_start = CounterNow();
  }
  // The format must take the key's ID as %s and then the milliseconds as %d.
  void Check(int nLimitMs, const char* pszFormat) {
    if (!m_ticksPerMs) return;
    const LONGLONG now = CounterNow();
    const LONGLONG ms = (now - m_start) / m_ticksPerMs;
    if (ms > nLimitMs) QoLog().Write(QOLOG_INFO, pszFormat, m_id.c_str(), static_cast<int>(ms));
    // The reading taken before the log write is reused, so no time is lost between steps; the
    // write itself counts towards the next step.
    m_start = now;
  }
  // The same as Check, but the format takes an index between the ID and the milliseconds: %s, %d,
  // %d.
  void CheckIndexed(int nLimitMs, const char* pszFormat, int nIndex) {
    if (!m_ticksPerMs) return;
    const LONGLONG now = CounterNow();
    const LONGLONG ms = (now - m_start) / m_ticksPerMs;
    if (ms > nLimitMs)
      QoLog().Write(QOLOG_INFO, pszFormat, m_id.c_str(), nIndex, static_cast<int>(ms));
    m_start = now;
  }

 private:
  LONGLONG m_ticksPerMs = 0;
  LONGLONG m_start = 0;
  std::string m_id;
};

// The off-screen DC every chart window paints into: one for the process, made on first use,
// its bitmap grown when a larger window asks, freed at exit.
class CChartMemDC {
 public:
  ~CChartMemDC() { Free(); }
  // The returned DC belongs to this object and stays valid until a larger request or exit. Callers
  // use it for one paint and don't keep it, since the next window draws over the same bitmap.
  CDC* Get(CDC* pRef, int cx, int cy) {
    if (cx <= 0 || cy <= 0) return nullptr;
    if (m_pDC && cx <= m_size.cx && cy <= m_size.cy) return m_pDC.get();
    // Each side grows on its own and does not shrink: holding 800x600 and asked for 1000x400, it
    // makes 1000x600. Windows of different shapes painting in turn then don't force a new bitmap
    // each time.
    const int width = std::max<int>(cx, m_size.cx);
    const int height = std::max<int>(cy, m_size.cy);
    // The old pair goes before the new one is made. If creation then fails, the size is back at
    // zero, so the next call tries again and does not return a stale DC.
    Free();
    auto dc = std::make_unique<CDC>();
    auto bitmap = std::make_unique<CBitmap>();
    if (!dc->CreateCompatibleDC(pRef) || !bitmap->CreateCompatibleBitmap(dc.get(), width, height))
      return nullptr;
    m_pOldBitmap = dc->SelectObject(bitmap.get());
    m_pDC = std::move(dc);
    m_pBitmap = std::move(bitmap);
    m_size = CSize(width, height);
    return m_pDC.get();
  }
  static CChartMemDC& Shared() {
    static CChartMemDC dc;
    return dc;
  }

 private:
  void Free() {
    // GDI does not delete a bitmap that is still selected into a DC, so the former one goes back
    // in before the DC and the bitmap are released.
    if (m_pDC && m_pOldBitmap) m_pDC->SelectObject(m_pOldBitmap);
    m_pOldBitmap = nullptr;
    m_pDC.reset();
    m_pBitmap.reset();
    m_size = CSize(0, 0);
  }
  std::unique_ptr<CDC> m_pDC;
  std::unique_ptr<CBitmap> m_pBitmap;
  CBitmap* m_pOldBitmap = nullptr;  // not owned
  CSize m_size;
};

// The tag's label centred on its back colour.
void DrawTagIcon(CDC* pDC, const CRect& rc, const std::string& label, COLORREF crText,
                 COLORREF crBack) {
  pDC->FillSolidRect(&rc, crBack);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = pDC->SetTextColor(crText);
  CRect text = rc;
  pDC->DrawText(label, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(oldColour);
  pDC->SetBkMode(oldMode);
}

// Rectangles that merely touch, or of which one is empty, do not meet, so empty areas drop out of
// the clip tests in DrawChart.
bool Meets(const CRect& a, const CRect& b) {
  CRect out;
  return out.IntersectRect(&a, &b) != FALSE;
}

}  // namespace

// ---- Layout ----

void CTAChartWnd::CalcLayout(const RECT& rcClient) {
  CRect rc(rcClient);
  rc.DeflateRect(2, 2);
  // Deflating a client area under 4 pixels turns its edges inside out; zeroing it keeps the sums
  // below from working with a negative width or height.
  if (rc.IsRectEmpty()) rc.SetRectEmpty();
  CKChartModeData* data = GetModeData();

  int titleHeight = 0;
  int priceWidth = 0;
  int smallHeight = 0;
  if (data) {
    titleHeight = std::max(FontHeight(data->GetLargerFont(0)), FontHeight(data->GetLargerFont(1)));
    CFontRef* small = data->GetSmallerFont(1);
    smallHeight = FontHeight(small);
    if (small && data->IsScaleStripShown()) {
      // The price axis is as wide as this sample text in the small font. With the scale strip
      // hidden the width stays 0 and the chart runs to the right edge.
      CClientDC dc(this);
      CSize size;
      small->MeasureText(size, &dc, "999999.");
      priceWidth = std::max<int>(size.cx, 0);
    }
  }
  // The strip is the taller of the two title fonts plus 4 pixels: fonts of 14 and 18 give a strip
  // of 22.
  m_rcTitleStrip.SetRect(rc.left, rc.top, rc.right, rc.top + titleHeight + 4);
  m_rcFreqButtons.SetRect(std::min(rc.left, rc.right), m_rcTitleStrip.bottom, rc.right,
                          m_rcTitleStrip.bottom + kFreqStripHeight);
  const int top = m_rcFreqButtons.bottom + 2;

  // The title layout works on a copy, so m_rcTitleStrip keeps the full strip that DrawChart later
  // paints in.
  CRect title = m_rcTitleStrip;
  if (CStockKey* key = GetStockKey(); key && data && m_pTAObj) {
    CClientDC dc(this);
    m_pTAObj->LayoutSymbolTitle(&dc, key, data, &title);
  }
  SetChartRect(title);

  // Two pixels separate the chart from a shown price axis.
  const int right = priceWidth > 0 ? rc.right - priceWidth - 2 : rc.right;
  // The time axis gets one and a half small-font lines plus 2 pixels, for example 12 + 6 + 2 = 20.
  // The max keeps the chart's height from going negative in a low window.
  const int bottom =
      std::max(top, static_cast<int>(rc.bottom) - (smallHeight + smallHeight / 2 + 2));
  m_rcPriceAxis.SetRect(rc.right - priceWidth, top, rc.right, bottom);
  m_rcTimeAxis.SetRect(rc.left, bottom, std::max<int>(right, rc.left), rc.bottom);
  m_rcChart.SetRect(rc.left, top, std::max<int>(right, rc.left), bottom);
}

// pAreas must hold kAreaCount rectangles. Entry 0 belongs to the main chart even while that is
// hidden, and the shown sub-charts are packed from entry 1 in slot order. Without mode data or its
// font the outputs are left untouched; with a chart of no height they are all empty.
void CTAChartWnd::LayoutAreas(const RECT& rcChart, RECT* pAreas, RECT* pListRect,
                              bool bStoreRatios) {
  CKChartModeData* data = GetModeData();
  if (!data || !pAreas || !data->GetFont(1)) return;
  CFontRef* small = data->GetSmallerFont(1);
  // The count known before this layout. It stays as it is through the call, so that a change in
  // the number of shown areas can be noticed further down.
  const int n = GetAreaCount(data);
  const int minHeight = FontHeight(small);
  for (int i = 0; i < kAreaCount; ++i) pAreas[i] = CRect();
  if (pListRect) *pListRect = CRect();
  const CRect chart(rcChart);
  int avail = chart.Height();
  if (avail <= 0) return;

  // Takes the gaps off the height to be shared. With the main chart and two sub-charts, n is 3 and
  // 4 pixels go for two gaps. With the main chart hidden, n still counts its entry, so n = 3 means
  // two sub-charts and 2 pixels for one gap.
  const bool mainShown = data->IsMainChartShown();
  if (mainShown) {
    if (n > 0) avail += 2 - 2 * n;
  } else if (n > 1) {
    avail += 4 - 2 * n;
  }
  const int freq = data->GetFreq();
  const bool maximized = data->HasMaximizedArea(freq);
  CKChartMainSetting* main = data->GetMainSetting(freq);
  CKChartSubSetting* subs[CKChartModeData::SUB_COUNT] = {};
  bool shown[CKChartModeData::SUB_COUNT] = {};
  // The Y values act as weights: 60, 20 and 20 give ratios of 0.6, 0.2 and 0.2 where none are
  // stored yet.
  int total = mainShown && main ? main->GetY() : 0;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) {
    subs[i] = data->GetSubSetting(freq, i);
    shown[i] = subs[i] && subs[i]->IsShown();
    if (shown[i]) total += subs[i]->GetY();
  }
  if (total == 0) total = avail;

  int heights[kAreaCount] = {};
  double sum = 0.0;
  // A stored ratio of 0.0 means "none yet" and is worked out from Y. While an area is maximised
  // the result is used but not stored, so that temporary layout does not overwrite the normal
  // ratios.
  auto ratioOf = [&](double stored, int y, auto store) {
    if (stored != 0.0) return stored;
    const double ratio = total < 1 ? 0.0 : static_cast<double>(y) / total;
    if (!maximized) store(ratio);
    return ratio;
  };
  if (mainShown && main) {
    const double ratio =
        ratioOf(main->GetYRatio(), main->GetY(), [&](double r) { main->SetYRatio(r); });
    heights[0] = static_cast<int>(ratio * avail);
    sum += ratio;
  }
  int count = 1;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) {
    CKChartSubSetting* sub = subs[i];
    if (shown[i]) {
      const double ratio =
          ratioOf(sub->GetYRatio(), sub->GetY(), [&](double r) { sub->SetYRatio(r); });
      heights[count++] = static_cast<int>(ratio * avail);
      sum += ratio;
    } else if (sub && !maximized) {
      // Clearing a hidden sub-chart's ratio makes it get a new one from Y when it is shown again.
      sub->SetYRatio(0.0);
    }
  }
  if (count != n) m_areaCounts[freq] = count;

  // The ratios may miss 1 by one percent for rounding. A sub-chart that has just been added breaks
  // this: with 0.6 and 0.4 stored and a new ratio of 0.17 the sum is 1.17, and the areas are split
  // afresh.
  const bool badSum = sum < 0.99 || sum > 1.01;
  const bool equalSplit =
      badSum || (mainShown && heights[0] == 0) || (n != 0 && count != 0 && n != count);
  if (equalSplit) {
    // The main chart takes two units and each sub-chart one. For a chart 304 pixels high with two
    // sub-charts, two gaps leave 300, a unit is 75, and the main chart gets 150.
    const int shownSubs = count - 1;
    const int units = shownSubs + (mainShown ? 2 : 0);
    // Only the gaps between drawn areas take room: a hidden main chart leaves none.
    const int gaps = mainShown ? count - 1 : std::max(0, shownSubs - 1);
    const int space = chart.Height() - kAreaGap * gaps;
    const int unit = units > 0 ? space / units : 0;
    int used = 0;
    for (int k = 1; k < count; ++k) {
      heights[k] = unit;
      used += unit;
    }
    // The main chart also absorbs what the division leaves over. Without it the remainder stays in
    // rest: 301 pixels for two sub-charts give 150 each, and DistributeAreaHeights hands out the
    // last one.
    heights[0] = mainShown ? space - used : 0;
    int rest = space - used - heights[0];
    DistributeAreaHeights(count, minHeight, heights, mainShown, &rest);
  }

  // Area 0 from the top; each shown sub-chart 2 pixels below the last drawn area; the last
  // area reaches the bottom.
  int nextTop = chart.top;
  bool drawnAbove = false;
  for (int k = 0; k < count; ++k) {
    if (k == 0 && !mainShown) continue;
    const int top = drawnAbove ? nextTop + kAreaGap : chart.top;
    pAreas[k] = CRect(chart.left, top, chart.right, top + std::max(heights[k], 0));
    // An area without height does not move the next top, so the area after it adds no second gap.
    if (heights[k] > 0) {
      nextTop = pAreas[k].bottom;
      drawnAbove = true;
    }
  }
  // Cutting the heights to whole pixels loses a few: 0.6, 0.2 and 0.2 of 301 give 180, 60 and 60.
  // The last area takes the missing pixel. With nothing shown, entry 0 must stay empty.
  if (count > 1 || mainShown) pAreas[count - 1].bottom = chart.bottom;
  // The list takes the last area, which holds only while kNewsSlot comes after the other sub-chart
  // slots.
  if (pListRect && shown[kNewsSlot]) *pListRect = pAreas[count - 1];

  if (equalSplit) {
    // Unusable stored ratios are replaced too, or every layout would split again.
    if (!maximized && (count != n || mainShown != m_bMainShownAtLayout || bStoreRatios || badSum))
      StoreAreaRatios(data, pAreas, count);
    m_bMainShownAtLayout = mainShown;
  } else {
    data->SetLayoutLoaded(false);
  }
}

// pRest holds the pixels still to hand out, or, when negative, those to take back. Both loops go
// round the areas one pixel at a time, so the difference is spread evenly.
void CTAChartWnd::DistributeAreaHeights(int nCount, int nMinHeight, int* pHeights, bool bMainShown,
                                        int* pRest) {
  if (!pHeights || !pRest || nCount <= 0) return;
  const int start = bMainShown ? 0 : 1;
  if (start >= nCount) return;
  const int span = nCount - start;
  // An area below the minimum is raised; the pixels come back from the taller ones below.
  for (int i = start; i < nCount; ++i) {
    if (pHeights[i] < nMinHeight) {
      *pRest -= nMinHeight - pHeights[i];
      pHeights[i] = nMinHeight;
    }
  }
  int i = start;
  auto next = [&] { i = i + 1 < nCount ? i + 1 : start; };
  while (*pRest > 0) {
    ++pHeights[i];
    --*pRest;
    next();
  }
  // With a minimum of 12, heights of 10, 30 and 30 and no rest, the first area is raised to 12 and
  // rest becomes -2; this loop then takes one pixel from each of the others, giving 12, 29 and 29.
  while (*pRest < 0) {
    bool taken = false;
    for (int step = 0; step < span && *pRest < 0; ++step) {
      if (pHeights[i] > nMinHeight) {
        --pHeights[i];
        ++*pRest;
        taken = true;
      }
      next();
    }
    // A full round that takes nothing means each area is at the minimum. Without this break the
    // loop would not end; rest stays negative and the areas together exceed the space.
    if (!taken) break;
  }
}

void CTAChartWnd::StoreAreaRatios(CKChartModeData* pData, const RECT* pAreas, int nCount) {
  if (!pData || !pAreas) return;
  const int freq = pData->GetFreq();
  CKChartMainSetting* main = pData->GetMainSetting(freq);
  int sum = 0;
  // The sum is of area heights without the gaps, the same base LayoutAreas multiplies by. Areas of
  // 150, 75 and 75 store 0.5, 0.25 and 0.25.
  for (int k = 0; k < nCount && k < kAreaCount; ++k) sum += CRect(pAreas[k]).Height();
  const bool mainShown = pData->IsMainChartShown();
  if (main) main->SetYRatio(sum == 0 || !mainShown ? 0.0 : CRect(pAreas[0]).Height() / double(sum));
  int k = 1;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) {
    CKChartSubSetting* sub = pData->GetSubSetting(freq, i);
    if (!sub) continue;
    // k moves on only for a shown sub-chart, matching the packing in LayoutAreas. A hidden one is
    // stored as 0.0, which the next layout reads as "none yet".
    if (sum == 0 || !sub->IsShown() || k >= nCount) {
      sub->SetYRatio(0.0);
      continue;
    }
    sub->SetYRatio(CRect(pAreas[k++]).Height() / double(sum));
  }
}

void CTAChartWnd::PlaceListPane(const RECT& rc) {
  if (!m_wndNews.GetSafeHwnd()) return;
  CRect place(rc);
  // The 2 pixels on each side leave room for the frame that DrawChart draws around m_rcNews.
  if (!place.IsRectEmpty() && !m_rcNews.IsRectEmpty()) place.DeflateRect(2, 2);
  m_wndNews.MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);
}

void CTAChartWnd::PlaceFreqButtons(const RECT& rcStrip) {
  const CRect strip(rcStrip);
  // When the strip's height differs from the button's by an odd number, the button grows by one
  // pixel so that the space above and below stays equal.
  const int offset = (strip.Height() - kFreqButtonSize) / 2;
  const int height = kFreqButtonSize + (strip.Height() - kFreqButtonSize) % 2;
  int x = strip.left + 2;
  for (int i = 0; i < kFreqButtonCount; ++i) {
    CQOTwoStateBtn& button = m_btnFreq[i];
    if (!button.GetSafeHwnd()) continue;
    // A button that shows its caption in place of its image is as wide as the caption needs.
    int width = kFreqButtonSize;
    std::string caption;
    if (!button.HasImage()) button.GetWindowText(caption);
    if (!caption.empty()) {
      CClientDC dc(&button);
      CFont* font = button.GetFont();
      CFont* old = font ? dc.SelectObject(font) : nullptr;
      width = std::max(width, static_cast<int>(dc.GetTextExtent(caption).cx) + kCaptionRoom);
      if (old) dc.SelectObject(old);
    }
    button.MoveWindow(x, strip.top + offset, width, height, FALSE);
    // A button that would cross the strip's right edge is hidden whole. x still moves on, so the
    // buttons after it are hidden as well.
    button.ShowWindow(strip.right >= x + width ? SW_SHOW : SW_HIDE);
    x += width;
  }
}

// ---- Derived chart information ----

int CTAChartWnd::CountChartAreas(CKChartModeData* pData, int nAreas) const {
  // The news slot has an area but is a child window, so it is not counted among the areas that
  // need ranges and titles. The clamp keeps loops over the result inside the arrays of kAreaCount
  // entries.
  if (pData && pData->IsSubChartShown(pData->GetFreq(), kNewsSlot)) --nAreas;
  return std::clamp(nAreas, 0, static_cast<int>(kAreaCount));
}

bool CTAChartWnd::CalcChartReserveWidth() {
  CKChartModeData* data = GetModeData();
  if (!data) return false;
  const int w = data->GetBarWidth();
  // With too few bars to fill the view, the reserve is one bar width. Otherwise it is what the
  // visible bars leave free: a chart from 0 to 500 with 80 bars of 6 pixels keeps 500 - 480 - 2 =
  // 18.
  const int forward = m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars);
  if (forward + m_pTAObj->GetBarCount() < m_nVisibleBars)
    m_nReserveWidth = w;
  else
    m_nReserveWidth =
        std::max(0, static_cast<int>(m_rcChart.right) - w * (m_nLastVisible - m_nFirstVisible + 1) -
                        static_cast<int>(m_rcChart.left) - 2);
  return true;
}

bool CTAChartWnd::CalcMainChartLabelHighLow() {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  // The bounds start inverted, high below low, and the scale calculation takes them by reference.
  double high = -1e8;
  double low = 1e8;
  m_pTAObj->CalcMainChartScale(key, data, m_rcAreas[0], m_nLastVisible, high, low, true,
                               data && data->GetShowHighLowPrice(), IsLogScale());
  // Compared before the members are overwritten; the result tells CalcKChartInfo whether the
  // labels need attention.
  const bool changed = high != m_dMainHigh || low != m_dMainLow;
  m_dMainHigh = high;
  m_dMainLow = low;
  return changed;
}

bool CTAChartWnd::CalcSubCharLabeltHighLow() {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  // Area 0 is the main chart, so entry i of the sub-chart arrays describes area i + 1. With no
  // areas the count is -1 and the loop does not run.
  const int subAreas = CountChartAreas(data, GetAreaCount(data)) - 1;
  bool changed = false;
  for (int i = 0; i < subAreas && i + 1 < kAreaCount; ++i) {
    double high = -1e9;
    double low = 1e9;
    int kind = 0;
    m_pTAObj->CalcSubChartRange(key, data, i + 1, m_rcAreas[i + 1], high, low, kind);
    if (high != m_dSubHigh[i] || low != m_dSubLow[i] || kind != m_nLabelKind[i]) changed = true;
    m_dSubHigh[i] = high;
    m_dSubLow[i] = low;
    m_nLabelKind[i] = kind;
  }
  return changed;
}

void CTAChartWnd::CalcTATitleRect() {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!data || !key) return;
  CClientDC dc(this);
  CStepTimer timer(key);
  // The former rectangles are kept next to the new ones, so this copy must come before the reset.
  m_rcPrevTATitles[0] = m_rcTATitles[0];
  m_rcTATitles[0].SetRectEmpty();
  m_pTAObj->CalcMainChartTitleRects(&dc, key, data, m_rcAreas[0], key->GetDecimalPt(),
                                    key->GetSymbolType(), m_rcTATitles[0]);
  timer.Check(kLayoutSlowMs,
              "[%s]TAChartWnd CalcTATitleRect(CalcMainChartTATitle) over "
              "elapse([%d]millisecs)!");
  const int areas = CountChartAreas(data, GetAreaCount(data));
  for (int i = 1; i < areas; ++i) {
    m_rcPrevTATitles[i] = m_rcTATitles[i];
    m_rcTATitles[i] = m_pTAObj->CalcSubChartTATitleRect(&dc, key, data, m_rcAreas[i], i,
                                                        key->GetDecimalPt(), key->GetSymbolType());
  }
  timer.Check(kLayoutSlowMs,
              "[%s]TAChartWnd CalcTATitleRect(CalcSubChartTATitle) over "
              "elapse([%d]millisecs)!");
}

// Needs current areas and visible bar indexes. The order matters: the reserve width is computed
// first because CalcMABackInfo takes it. pChanged is set to 1 on a change and otherwise left
// alone, so the caller must clear it beforehand. On a false return the later steps have not run.
bool CTAChartWnd::CalcKChartInfo(bool /*bFull*/, int* pChanged) {
  CStockKey* key = GetStockKey();
  if (!key || !GetModeData()) return false;
  CStepTimer timer(key);
  CalcChartReserveWidth();
  timer.Check(kLayoutSlowMs,
              "[%s]TAChartWnd CalcKChartInfo(CalcChartReserveWidth) over "
              "elapse([%d]millisecs)!");
  const CRect& main = m_rcAreas[0];
  if (!m_pTAObj->CalcMABackInfo(main.left, main.top, main.right, main.bottom, m_nReserveWidth))
    return false;
  timer.Check(kLayoutSlowMs,
              "[%s]TAChartWnd CalcKChartInfo(CalcMABackInfo) over "
              "elapse([%d]millisecs)!");
  const bool mainChanged = CalcMainChartLabelHighLow();
  timer.Check(kLayoutSlowMs,
              "[%s]TAChartWnd CalcKChartInfo(CalcMainChartLabelHighLow) over "
              "elapse([%d]millisecs)!");
  const bool subChanged = CalcSubCharLabeltHighLow();
  timer.Check(kLayoutSlowMs,
              "[%s]TAChartWnd CalcKChartInfo(CalcSubCharLabeltHighLow) over "
              "elapse([%d]millisecs)!");
  CalcTATitleRect();
  timer.Check(kLayoutSlowMs,
              "[%s]TAChartWnd CalcKChartInfo(CalcTATitleRect) over "
              "elapse([%d]millisecs)!");
  if ((mainChanged || subChanged) && pChanged) *pChanged = 1;
  return true;
}

// Uses m_nReserveWidth, so after a layout change CalcChartReserveWidth has to run first.
void CTAChartWnd::CalcTimeAxis(const RECT& rcChart, int nFlag) {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!key || !data) return;
  CClientDC dc(this);
  m_pTAObj->CalcTimeAxisLabels(&dc, key, data, rcChart, m_rcTimeAxis, m_nReserveWidth, nFlag != 0);
}

// ---- Painting ----

void CTAChartWnd::OnPaint() {
  // PrintChart sets this flag and leaves it set. Each paint clears it, or the placed items and
  // tools would stay missing from the screen.
  m_bPrinting = false;
  // Made before any early return: its construction validates the update region, and without that
  // Windows would keep sending WM_PAINT.
  CPaintDC paint(this);
  CStepTimer timer(GetStockKey());
  if (!GetKChartPane()) return;
  CRect client;
  GetClientRect(&client);
  CDC* mem = CChartMemDC::Shared().Get(&paint, client.Width(), client.Height());
  if (!mem) return;
  DrawToDC(mem);
  // The shared bitmap may be larger than this window, so only the client part is copied.
  paint.BitBlt(client.left, client.top, client.Width(), client.Height(), mem, client.left,
               client.top, SRCCOPY);
  UpdateInspectWnd();
  timer.Check(kPaintSlowMs, "[%s]TAChartWnd OnPaint() over elapse error([%d]millisecs)!");
}

void CTAChartWnd::DrawToDC(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  DrawChart(pDC, client);
}

// Takes its size from the font selected in pDC, so DrawChart selects the title font first. When a
// tag is drawn, the title's left edge moves past it; on every other path m_rcMarketTag stays empty
// and the title keeps its place.
void CTAChartWnd::DrawMarketTag(CDC* pDC, RECT* pTitle) {
  m_rcMarketTag.SetRectEmpty();
  CStockKey* key = GetStockKey();
  CColorScheme* colors = GetFrameColorTable();
  if (!pDC || !pTitle || !key || !colors) return;
  std::string label;
  COLORREF text = 0;
  COLORREF back = 0;
  if (!GetMarketTagStyle(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE), &label,
                         &text, &back, colors))
    return;
  CFont* current = pDC->GetCurrentFont();
  LOGFONT lf{};
  if (!current || !current->GetLogFont(&lf)) return;
  // lfHeight may be negative (character height) or positive (cell height). The tag's side uses its
  // size without the sign, while its font is made 2 smaller either way: -14 becomes -12.
  const int h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight + 2 : lf.lfHeight - 2;
  CFont smaller;
  if (!smaller.CreateFontIndirect(&lf)) return;
  CFont* old = pDC->SelectObject(&smaller);
  CRect title(*pTitle);
  // The half is cut to a whole pixel and used at top and bottom, so the tag is h pixels high or
  // one more: a title 21 high with h = 12 gives d = 4 and a height of 13.
  const int d = static_cast<int>((title.Height() - h) * 0.5);
  CRect icon(title.left + 4, title.top + d, title.left + 4 + h, title.bottom - d);
  if (title.right >= title.left + 4 + h) {
    m_rcMarketTag = icon;
    DrawTagIcon(pDC, icon, label, text, back);
    // Four pixels on either side of the tag: with h = 14 it spans left + 4 to left + 18 and the
    // title goes on at left + 22.
    pTitle->left += h + 8;
  }
  // The former font must be back in the DC before the local font is destroyed at the end of the
  // method.
  pDC->SelectObject(old);
}

void CTAChartWnd::DrawChart(CDC* pDC, const RECT& rcClient) {
  CKChartModeData* data = GetModeData();
  CColorScheme* colors = GetFrameColorTable();
  if (!pDC || !data || !colors) return;
  const CRect client(rcClient);
  CStockKey* key = GetStockKey();
  CStepTimer timer(key);
  pDC->FillSolidRect(&client, colors->GetColor(kSlotWindowBack));
  if (client.Height() < m_rcTitleStrip.Height()) return;

  // Quote phase: the market tag, then the symbol title and quote.
  if (Meets(m_rcTitleStrip, client) && GetParent()) {
    CFontRef* large = data->GetLargerFont(0);
    CFont* oldFont = large && large->GetFont() ? pDC->SelectObject(large->GetFont()) : nullptr;
    // A copy, because DrawMarketTag moves the left edge and the quote must start after the tag.
    CRect title = m_rcTitleStrip;
    DrawMarketTag(pDC, &title);
    if (key)
      m_pTAObj->DrawTitleQuote(pDC, key, data, title, m_bTitleHovered,
                               colors->GetColor(kSlotQuoteText));
    if (oldFont) pDC->SelectObject(oldFont);
    timer.Check(kPaintSlowMs, "[%s]TAChartWnd DrawQuote over elapse([%d]millisecs)!");
  }
  // Without the frame's extra bar the alert mark waits for it, but the chart is still painted:
  // a missing menu host for the alert must not leave the chart blank.
  SyncSymbolAlert(pDC);
  timer.Check(kPaintSlowMs, "[%s]TAChartWnd DrawSymbolAlert over elapse([%d]millisecs)!");

  if (DrawFreqNotSupported(pDC, m_rcChart)) return;
  PlaceFreqButtons(m_rcFreqButtons);

  const int areaCount = GetAreaCount(data);
  const int freq = data->GetFreq();
  CFontRef* smallDigit = data->GetSmallerFont(1);
  CFontRef* smallText = data->GetSmallerFont(0);
  const int digitHeight = FontHeight(smallDigit);
  const int halfText = FontHeight(smallText) / 2;
  const bool newsShown = data->IsSubChartShown(freq, kNewsSlot);
  const bool newsVisible = newsShown && m_wndNews.GetSafeHwnd() && m_wndNews.IsWindowVisible();
  const COLORREF frame = colors->GetColor(kSlotFrame);
  auto drawFrame = [&](const CRect& rc) { CTAObj::DrawAreaFrame(pDC, rc, frame); };

  // Each area needs at least one line of digits, with 2 pixels between areas: three areas and
  // 12-pixel digits need 40. Below that, frames alone are drawn.
  if (m_rcChart.Height() < (digitHeight + 2) * areaCount - 2) {
    for (int i = 0; i < kChartSubSlots; ++i) drawFrame(m_rcAreas[i]);
    if (newsVisible) {
      drawFrame(m_rcNews);
      m_wndNews.Invalidate(FALSE);
    }
    return;
  }

  CRect clip;
  pDC->GetClipBox(&clip);
  pDC->FillSolidRect(&m_rcChart, colors->GetColor(kSlotChartBack));
  CFont* labelFont = smallDigit ? smallDigit->GetFont() : nullptr;
  const int lineWidth = data->GetLineWidth();
  const bool grid = data->GetShowGrid();

  // Main chart.
  const CRect& mainArea = m_rcAreas[0];
  // The labels reach half a text line above the area, so that a price at its top edge is not cut.
  // At the bottom they stop half a line short if another area follows: an area from 100 to 200
  // with half a line of 6 gets 94 to 194, clear of the next area's labels.
  CRect mainLabel(m_rcPriceAxis.left, mainArea.top - halfText, m_rcPriceAxis.right,
                  areaCount <= 1 ? mainArea.bottom + halfText : mainArea.bottom - halfText);
  if (Meets(mainArea, clip) || Meets(mainLabel, clip)) {
    m_pTAObj->DrawMainChartGrid(pDC, key, data, mainArea, mainLabel, clip, grid, grid,
                                m_nReserveWidth, m_nFirstVisible, m_nLastVisible, frame, labelFont,
                                true);
    // Overlays such as the price-volume bins are a back layer under the bars (this paint order
    // holds, not a second overlay pass over the bars after the sub-charts).
    m_pTAObj->DrawMainChartBackLayer(pDC, key, mainArea, mainLabel, clip, grid, m_nReserveWidth,
                                     m_nFirstVisible, m_nLastVisible, labelFont, lineWidth);
    // Pass 1 comes before the bars and so lies beneath them; pass 2, after DrawMainChart, lies
    // above.
    DrawPlacedItems(pDC, "2", 1, mainArea, clip);
    timer.Check(kPaintSlowMs, "[%s]TAChartWnd PreDrawMainChart over elapse([%d]millisecs)!");
  }
  m_pTAObj->DrawMainChart(
      pDC, key, data, mainArea, mainLabel, clip, grid, grid, data->GetChartType(freq),
      m_nReserveWidth, m_nFirstVisible, m_nLastVisible, labelFont, lineWidth, IsLogScale(),
      data->IsBottomMarksShown(), data->IsMALinesShown(), data->IsOverlayShown(), false);
  timer.Check(kPaintSlowMs, "[%s]TAChartWnd DrawMainChart over elapse([%d]millisecs)!");
  DrawPlacedItems(pDC, "2", 2, mainArea, clip);
  if (data->GetShowDR())
    m_drLayer.LayoutAndDrawChart(pDC, key, data, m_pTAObj.get(), colors, mainArea, m_nReserveWidth,
                                 IsLogScale(), false);

  // Sub-charts, k counting the shown ones from 1.
  int k = 0;
  for (int slot = 0; slot < kChartSubSlots; ++slot) {
    if (!data->IsSubChartShown(freq, slot)) continue;
    // Counted before the size and clip tests, so a skipped sub-chart still uses up its number and
    // the later ones keep the areas LayoutAreas gave them.
    if (++k >= kAreaCount) break;
    const CRect& area = m_rcAreas[k];
    if (area.Width() <= 0 || area.Height() < digitHeight) {
      drawFrame(area);
      continue;
    }
    const bool nextShown =
        slot + 1 < CKChartModeData::SUB_COUNT && data->IsSubChartShown(freq, slot + 1);
    CRect label(m_rcPriceAxis.left, area.top - halfText, m_rcPriceAxis.right,
                nextShown ? area.bottom - halfText : area.bottom + halfText);
    label.DeflateRect(0, 1);
    if (!Meets(area, clip) && !Meets(label, clip)) continue;
    const std::string areaKey = BuildAreaName(data->GetSubSetting(freq, slot), k);
    DrawPlacedItems(pDC, areaKey, 1, area, clip);
    timer.CheckIndexed(kPaintSlowMs, "[%s]TAChartWnd PreDrawSubChart%d over elapse([%d]millisecs)!",
                       k);
    const CKChartSubSetting* sub = data->GetSubSetting(freq, slot);
    m_pTAObj->DrawSubChart(pDC, key, data, area, label, clip, grid, grid, m_nReserveWidth,
                           sub ? sub->GetIndicatorId(1) : 0, k, m_nFirstVisible, m_nLastVisible,
                           frame, lineWidth, data->IsOverlayShown(), false);
    timer.CheckIndexed(kPaintSlowMs, "[%s]TAChartWnd DrawSubChart%d over elapse([%d]millisecs)!",
                       k);
    DrawPlacedItems(pDC, areaKey, 2, area, clip);
  }
  if (newsVisible) {
    drawFrame(m_rcNews);
    // The list is a child window that paints itself, so it is asked to repaint here, without
    // erasing its background first.
    m_wndNews.Invalidate(FALSE);
  }

  if (Meets(m_rcTimeAxis, client))
    m_pTAObj->DrawTimeAxis(pDC, m_rcTimeAxis, m_nReserveWidth, m_nFirstVisible, m_nLastVisible,
                           colors->GetColor(kSlotTimeText), labelFont);

  // The selection frame: the selected area, or the last shown one while an area is maximised.
  int selected = m_nSelectedArea;
  if (data->HasMaximizedArea(freq)) selected = std::max(areaCount - 1, 0);
  if (selected >= 0 && selected < kAreaCount && !m_rcAreas[selected].IsRectEmpty()) {
    CPen pen(PS_SOLID, 1, colors->GetColor(kSlotSelection));
    CPen* oldPen = pDC->SelectObject(&pen);
    // Rectangle also fills with the current brush; the null brush keeps the chart inside the frame
    // visible.
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&m_rcAreas[selected]);
    pDC->SelectObject(oldBrush);
    // The local pen has to leave the DC before it is destroyed.
    pDC->SelectObject(oldPen);
  }
  // Pass 3 comes after the sub-charts and the selection frame, so its items lie over both.
  DrawPlacedItems(pDC, "2", 3, mainArea, clip);
  CToolMgr* mgr = GetToolMgr();
  if (mgr && !IsToolDrawSuppressed() && !m_bPrinting) mgr->DrawTools(this, pDC, 0);
}

// The pass number chooses the kind of tool: 1 for the chart's own, 2 for shared ones, any other
// for time chart tools. The drawing gets just the part of the area inside the clip, and nothing is
// drawn if that is empty or while printing.
void CTAChartWnd::DrawPlacedItems(CDC* pDC, const std::string& key, int nPass, const CRect& rcArea,
                                  const CRect& rcClip) {
  CKChartModeData* data = GetModeData();
  CRect rc;
  if (!data || m_bPrinting || !rc.IntersectRect(&rcArea, &rcClip)) return;
  const int freq = GetFreq(GetStockKey(), data);
  if (nPass == 1)
    DrawChartTools(this, pDC, freq, key, &rc);
  else if (nPass == 2)
    DrawSharedChartTools(this, pDC, freq, key, &rc);
  else
    DrawTimeChartTools(this, pDC, freq, key, &rc);
}

void CTAChartWnd::PrintChart(CDC* pDC, int nScale) {
  if (!pDC) return;
  // Must be set before drawing, because DrawPlacedItems and the tool drawing at the end of
  // DrawChart test it.
  m_bPrinting = true;
  DrawToDC(pDC);
  // The children are not in the off-screen drawing: each prints itself at its place.
  auto printChild = [&](CWnd& child, auto print) {
    CRect rc;
    child.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The viewport origin is in device units, so the child's client position is multiplied by the
    // scale. The opposite offset afterwards puts the origin back for the next child.
    pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    print();
    pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
  };
  CKChartModeData* data = GetModeData();
  if (data && data->IsSubChartShown(data->GetFreq(), kNewsSlot) && m_wndNews.GetSafeHwnd())
    printChild(m_wndNews, [&] { m_wndNews.Print(pDC, nScale); });
  for (CQOTwoStateBtn& button : m_btnFreq)
    if (button.GetSafeHwnd()) printChild(button, [&] { button.Printing(pDC); });
}
