/*
 * Keeps the scale of a benchmark symbol's chart: it resolves the symbol's key, picks a time or a
 * tick axis and derives the price range, grid levels and label width from the key's data. The
 * arithmetic sits in the benchmark namespace; the methods here gather its inputs from the key, the
 * mode data and the client area and store the results in members. A full rebuild runs ClearScale,
 * ChooseAxis and Relayout in that order, because later steps read what earlier ones stored. Data
 * notices, font changes and resizing rerun just the part of that chain they affect.
 */
#include "qo/ranking/BenchMarkWnd.h"

#include <algorithm>
#include <cctype>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/StockMgrLink.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CBenchMarkWnd, CTickChildWnd)

namespace {

std::string BmUpper(std::string s) {
  // toupper is undefined for negative values other than EOF, so the char passes through unsigned
  // char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool BmValidPrice(int32_t p) { return p != FIELD_NO_VALUE && p > 0; }

constexpr long kBmIndexCategory = 4;

// Category 4 in the symbol table takes precedence over the key's own type and gives kind 2, which
// is index-like. When the link is missing, the id is empty or the lookup fails, the kind comes
// from the key's symbol type. A null key gives 0.
int BmSymbolKind(CStockKey* pKey) {
  if (!pKey) return 0;
  std::string id;
  pKey->GetID(id);
  long category = 0;
  IStockMgrLink* hub = GetStockMgrLink();
  if (hub && !id.empty() &&
      hub->LookUpSymbolValue(SYMBOL_VALUE_CATEGORY, id, std::string(), category) &&
      category == kBmIndexCategory)
    return benchmark::kSymbolTypeMarket;
  return TableKindOfSymbolType(pKey->GetSymbolType());
}

}  // namespace

CBenchMarkWnd::CBenchMarkWnd() = default;

CBenchMarkWnd::~CBenchMarkWnd() = default;

BOOL CBenchMarkWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

int CBenchMarkWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  EnableToolTips(TRUE);
  return 0;
}

// ---- Symbol and axis ----

void CBenchMarkWnd::ResolveBenchmarkKey() {
  // The default id stands unless the selected list exists and its first symbol is not empty.
  std::string id = kDefaultBenchmark;
  if (CTickModeData* mode = GetModeData()) {
    const std::shared_ptr<CBenchmarkList> list = mode->GetBenchmarkList(mode->GetBenchmarkIndex());
    if (list && list->GetCount() > 0 && !list->GetSymbol(0).empty()) id = list->GetSymbol(0);
  }
  // The old key goes first, so a failed creation leaves no key rather than the previous symbol's.
  m_pBenchmarkKey.reset();
  // A key maker, when set, replaces the service entirely. Either way m_pBenchmarkKey owns the new
  // key.
  if (m_keyMaker) {
    m_pBenchmarkKey.reset(m_keyMaker(id));
  } else {
    IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
    CStockKey* created = nullptr;
    if (service && service->NewStockKey(id.c_str(), &created, 1)) m_pBenchmarkKey.reset(created);
  }
  m_nSymbolKind = BmSymbolKind(m_pBenchmarkKey.get());
}

void CBenchMarkWnd::ChooseAxis() {
  // Read again with the sessions: the symbol table may have come after the key.
  m_nSymbolKind = BmSymbolKind(m_pBenchmarkKey.get());
  CTickModeData* mode = GetModeData();
  const int chart = mode ? mode->GetChart() : 0;
  if (chart == kChartTime)
    m_bTickAxis = FALSE;
  else if (chart == kChartTick)
    m_bTickAxis = TRUE;
  else {
    std::string id;
    if (m_pBenchmarkKey) m_pBenchmarkKey->GetID(id);
    // With neither chart type forced, only foreign exchange gets the tick axis, and TWD.FX is
    // excepted from that. The id is upper-cased so that "twd.fx" matches too.
    m_bTickAxis =
        m_pBenchmarkKey && m_nSymbolKind == benchmark::kSymbolTypeForex && BmUpper(id) != "TWD.FX";
  }
  if (m_bTickAxis)
    TrimAndCollectTicks();
  else
    CalcSessions();
}

void CBenchMarkWnd::CalcSessions() {
  // Zeroed before the key test, so without a key the sessions read 0/0 and not those of the last
  // symbol.
  m_SessionStart = {0, 0};
  m_SessionEnd = {0, 0};
  if (!m_pBenchmarkKey) return;
  CTickModeData* mode = GetModeData();
  const int e = benchmark::ClosingExtension(mode ? mode->GetShowBenchmark() : FALSE, m_nSymbolKind);
  const int times[2] = {m_pBenchmarkKey->GetTradeTime(0), m_pBenchmarkKey->GetTradeTime(1)};
  const benchmark::Sessions s = benchmark::CalcSessions(times, e);
  m_SessionStart = s.start;
  m_SessionEnd = s.end;
}

int CBenchMarkWnd::TimeToX(const RECT& area, int t) const {
  benchmark::Sessions s;
  s.start = m_SessionStart;
  s.end = m_SessionEnd;
  return benchmark::TimeToX(s, t, area.left, area.right);
}

int CBenchMarkWnd::TickToX(const RECT& area, int nIndex) const {
  return benchmark::TickToX(nIndex, m_nFirstTick, m_nTickStep, area.left);
}

// Returns the width less one, the w that the tick functions expect: a chart 301 pixels wide gives
// 300. kNoChart means there is no window or no layout.
int CBenchMarkWnd::ChartWidthForTicks() const {
  if (!GetSafeHwnd()) return kNoChart;
  CRect client;
  GetClientRect(&client);
  ChartRects r;
  if (!CalcChartRects(nullptr, client, &r)) return kNoChart;
  return r.chart.Width() - 1;
}

// Returns TRUE only when the first tick moved. Callers use this to decide whether the range must
// be scanned again, since on the tick axis the scan starts at that tick.
BOOL CBenchMarkWnd::CalcFirstTick() {
  if (!m_pBenchmarkKey) return FALSE;
  // Without a chart rectangle nothing changes; an empty one shows no tick.
  const int w = ChartWidthForTicks();
  if (w == kNoChart) return FALSE;
  const int before = m_nFirstTick;
  const int cur = std::max(m_pBenchmarkKey->GetTickCurrentIndex(kTickList), 0);
  m_nFirstTick = benchmark::CalcFirstTick(m_nFirstTick, cur, w, m_nTickStep);
  return before != m_nFirstTick;
}

// Rebuilds m_TickTimes so that entry k is the time of tick m_nFirstTick + k, up to but excluding
// the current index. With a first tick of 5 and a current index of 8 it holds ticks 5, 6 and 7. A
// negative first tick leaves it empty.
void CBenchMarkWnd::TrimAndCollectTicks() {
  m_TickTimes.clear();
  if (!m_pBenchmarkKey) return;
  const int cur = std::max(m_pBenchmarkKey->GetTickCurrentIndex(kTickList), 0);
  const int w = ChartWidthForTicks();
  if (w != kNoChart) m_nFirstTick = benchmark::TrimFirstTick(m_nFirstTick, cur, w, m_nTickStep);
  if (m_nFirstTick < 0) return;
  for (int i = m_nFirstTick; i < cur; ++i)
    m_TickTimes.push_back(
        static_cast<unsigned>(m_pBenchmarkKey->GetTickField(kTickList, i, FIELD_TIME)));
}

// ---- Scale ----

int32_t CBenchMarkWnd::GetReferencePrice() const {
  // Falls back to the first valid trade in the tick list when the reference field is unusable:
  // last prices 0, 1250, 1260 give 1250. A result of 0 means that no reference exists.
  if (!m_pBenchmarkKey) return 0;
  const int32_t ref = m_pBenchmarkKey->GetField(FIELD_REF_PRICE);
  if (BmValidPrice(ref)) return ref;
  const int n = m_pBenchmarkKey->GetTickCurrentIndex(kTickList);
  for (int i = 0; i < n; ++i) {
    const int32_t p = m_pBenchmarkKey->GetTickField(kTickList, i, FIELD_LAST_PRICE);
    if (BmValidPrice(p)) return p;
  }
  return 0;
}

// Without mode data the struct's defaults stay, Y scale 1 and 5 percent; without a key the type
// and limits stay 0.
benchmark::RangeInput CBenchMarkWnd::MakeRangeInput(const benchmark::IPriceGrid* pGrid) const {
  benchmark::RangeInput in;
  in.pGrid = pGrid;
  if (CTickModeData* mode = GetModeData()) {
    in.nYScale = mode->GetYScale();
    in.nPercent = mode->GetPercent();
  }
  if (m_pBenchmarkKey) {
    in.nSymbolType = m_nSymbolKind;
    in.upper = m_pBenchmarkKey->GetField(FIELD_UPPER_LIMIT);
    in.lower = m_pBenchmarkKey->GetField(FIELD_LOWER_LIMIT);
  }
  in.reference = GetReferencePrice();
  return in;
}

BOOL CBenchMarkWnd::IsPercentMethod() const {
  CTickModeData* mode = GetModeData();
  return mode && mode->GetYScale() == 4;
}

// Returns TRUE when the stored range differs from the one before the call, so callers can skip the
// grid and labels otherwise. The old pair must be saved before the members are zeroed. A range of
// 0/0 means none.
BOOL CBenchMarkWnd::CalcRange() {
  const benchmark::PriceRange before{m_nRangeHigh, m_nRangeLow};
  m_nRangeHigh = m_nRangeLow = 0;
  if (!m_pBenchmarkKey || !GetModeData()) return !before.Empty();
  const benchmark::CAttrPriceGrid grid(*m_pBenchmarkKey);
  const benchmark::RangeInput in = MakeRangeInput(&grid);
  benchmark::RangeChoice choice = benchmark::ChooseRangeMethod(in);
  benchmark::PriceRange r;
  if (choice.method == benchmark::RangeMethod::kLimits) {
    // Limits that are absent, or both 0, cannot span a chart, so the choice turns into the data
    // method of kind 4, which the next block then handles.
    if (in.upper == FIELD_NO_VALUE || in.lower == FIELD_NO_VALUE ||
        (in.upper == 0 && in.lower == 0))
      choice = {benchmark::RangeMethod::kData, 4};
    else
      r = {in.upper, in.lower};
  }
  // Without a valid reference the data method is skipped and the range stays 0/0.
  if (choice.method == benchmark::RangeMethod::kData && BmValidPrice(in.reference)) {
    // The tick axis scans from the first tick shown; the time axis the whole day with the
    // reference kept in the range.
    const int n = m_pBenchmarkKey->GetTickCurrentIndex(kTickList);
    int32_t high = in.reference, low = in.reference;
    int from = 0;
    // On the tick axis the first valid price shown replaces the reference as the starting value.
    // With reference 100 and shown prices 110, 0, 112 the scan finds 110 to 112, where the time
    // axis would find 100 to 112. If no shown tick is valid, both bounds stay at the reference.
    if (m_bTickAxis) {
      from = std::max(m_nFirstTick, 0);
      for (; from < n; ++from) {
        const int32_t p = m_pBenchmarkKey->GetTickField(kTickList, from, FIELD_LAST_PRICE);
        if (BmValidPrice(p)) {
          high = low = p;
          break;
        }
      }
    }
    for (int i = from; i < n; ++i) {
      const int32_t p = m_pBenchmarkKey->GetTickField(kTickList, i, FIELD_LAST_PRICE);
      if (!BmValidPrice(p)) continue;
      high = std::max(high, p);
      low = std::min(low, p);
    }
    benchmark::DataRange(in, choice.nKind, high, low, &r);
  } else if (choice.method == benchmark::RangeMethod::kPercent) {
    benchmark::PercentRange(in, &r);
  }
  m_nRangeHigh = r.high;
  m_nRangeLow = r.low;
  return !(before == r);
}

// Depends on the stored range, so it must follow CalcRange.
benchmark::Centring CBenchMarkWnd::GetCentring() const {
  if (!m_pBenchmarkKey) return benchmark::kCentringNone;
  return benchmark::GetCentring(m_nSymbolKind, m_pBenchmarkKey->GetDecimalPt(), GetReferencePrice(),
                                {m_nRangeHigh, m_nRangeLow});
}

benchmark::PriceScale CBenchMarkWnd::MakeScale(const RECT& chart) const {
  benchmark::PriceScale s;
  s.top = chart.top;
  s.bottom = chart.bottom;
  s.range = {m_nRangeHigh, m_nRangeLow};
  s.reference = GetReferencePrice();
  s.nSymbolType = m_pBenchmarkKey ? m_nSymbolKind : 0;
  // The range members hold percent bounds rounded to ticks, while prices are placed between the
  // untruncated ones. The centring below still judges the rounded members.
  if (IsPercentMethod() && BmValidPrice(s.reference)) {
    benchmark::RangeInput in = MakeRangeInput(nullptr);
    s.range = benchmark::PercentScale(in);
  }
  const benchmark::Centring c = GetCentring();
  s.split = c == benchmark::kCentringSymmetric || c == benchmark::kCentringInside;
  return s;
}

BOOL CBenchMarkWnd::PriceToY(const RECT& chart, int32_t price, int* pY) const {
  return benchmark::PriceToY(MakeScale(chart), price, pY);
}

void CBenchMarkWnd::CalcGridLevels() {
  // Cleared first, so each early return leaves zeros and not levels of an older range.
  m_GridLevels.fill(0);
  CTickModeData* mode = GetModeData();
  if (!m_pBenchmarkKey || !mode || (m_nRangeHigh == 0 && m_nRangeLow == 0) || !GetSafeHwnd())
    return;
  CRect client;
  GetClientRect(&client);
  ChartRects r;
  if (!CalcChartRects(nullptr, client, &r)) return;
  CFontRef* font = mode->GetSmallerFont(1);
  if (!font) return;
  CSize zero;
  font->MeasureText(zero, nullptr, "0");
  const benchmark::CAttrPriceGrid grid(*m_pBenchmarkKey);
  benchmark::GridInput in;
  // The scale and the range can differ: in percent mode the scale carries the untruncated bounds
  // and the range the rounded ones.
  in.scale = MakeScale(r.chart);
  in.range = {m_nRangeHigh, m_nRangeLow};
  in.centring = GetCentring();
  in.percent = IsPercentMethod();
  in.nRowHeight = ScaleRowHeight(zero.cy);
  in.nDecimals = m_pBenchmarkKey->GetDecimalPt();
  in.pGrid = &grid;
  m_GridLevels = benchmark::CalcGridLevels(in);
}

// Measures the widest label, so the grid levels must be current. Missing data is covered by
// placeholder texts or by the reference price.
void CBenchMarkWnd::CalcLabelWidth() {
  m_nLabelWidth = 0;
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  if (!font) return;
  auto width = [font](const std::string& text) {
    CSize size;
    font->MeasureText(size, nullptr, text);
    return static_cast<int>(size.cx);
  };
  if (!m_pBenchmarkKey) {
    m_nLabelWidth = width("00.00") + width("0");
    return;
  }
  const int32_t ref = GetReferencePrice();
  const bool haveRange = m_nRangeHigh != 0 && m_nRangeLow != 0;
  if (mode->GetYLabel() == kYLabelRatio) {
    if (!BmValidPrice(ref)) {
      m_nLabelWidth = width("00.00") + width("0");
    } else if (haveRange) {
      for (int32_t level : m_GridLevels) {
        // Zero marks an unused level, and a missing value has no ratio to show.
        if (level == 0 || level == FIELD_NO_VALUE) continue;
        std::string text;
        m_pBenchmarkKey->GetPriceChangeRatioString(level, ref, text);
        m_nLabelWidth = std::max(m_nLabelWidth, width(text));
      }
    } else {
      m_nLabelWidth = width("00.00");
    }
    return;
  }
  if (haveRange) {
    for (int32_t level : m_GridLevels)
      m_nLabelWidth = std::max(m_nLabelWidth, width(PriceLabelText(level)));
    return;
  }
  // An index-like symbol without a reference keeps width 0.
  if (benchmark::IsIndexLike(m_nSymbolKind) && !BmValidPrice(ref)) return;
  m_nLabelWidth = width(PriceLabelText(ref));
}

std::string CBenchMarkWnd::PriceLabelText(int32_t price) const {
  if (!m_pBenchmarkKey) return {};
  if (benchmark::IsIndexLike(m_nSymbolKind))
    return benchmark::FormatIndexPrice(price, GetReferencePrice(), m_nRangeHigh,
                                       m_pBenchmarkKey->GetDecimalPt());
  std::string text;
  m_pBenchmarkKey->GetPriceString(price, text);
  return text;
}

// The order matters: the first tick sets where the range scan starts, the grid reads the range,
// and the labels are measured from the grid. The trim comes last and reads the chart width again
// once the label width is set.
void CBenchMarkWnd::Relayout() {
  if (m_bTickAxis) CalcFirstTick();
  CalcRange();
  CalcGridLevels();
  CalcLabelWidth();
  if (m_bTickAxis) TrimAndCollectTicks();
}

// A first tick of -1 means that none is shown. Grid levels and label width stay until Relayout
// replaces them.
void CBenchMarkWnd::ClearScale() {
  m_nFirstTick = -1;
  m_TickTimes.clear();
  m_nRangeHigh = m_nRangeLow = 0;
}

// Does not repaint; the notice handler does that through HandOnInvalid.
void CBenchMarkWnd::FullUpdate() {
  ClearScale();
  ChooseAxis();
  Relayout();
}

void CBenchMarkWnd::RefreshScale() {
  ClearScale();
  ChooseAxis();
  if (m_pBenchmarkKey) Relayout();
  Invalidate();
}

// ---- Pane calls ----

void CBenchMarkWnd::OnActivate(BOOL bShown) {
  if (!bShown) {
    // A hidden benchmark window keeps no subscription.
    m_pBenchmarkKey.reset();
    return;
  }
  OnSymbolChanged();
}

void CBenchMarkWnd::OnSymbolChanged() {
  ClearScale();
  ResolveBenchmarkKey();
  if (m_pBenchmarkKey) {
    // Quote and ticks are updated before the axis and layout, which read the key's trade times,
    // fields and ticks.
    m_pBenchmarkKey->UpdateQuote();
    m_pBenchmarkKey->UpdateTick(kTickList, 0, 0);
    ChooseAxis();
    Relayout();
  }
  if (GetSafeHwnd()) Invalidate();
}

// Reads the symbol by wrapping the record as a MVS_SymbolChange notice, whatever type the caller
// is handling.
BOOL CBenchMarkWnd::NamesBenchmark(const void* pRecord) const {
  if (!pRecord || !m_pBenchmarkKey) return FALSE;
  const CDataNotice notice(MVS_SymbolChange, pRecord);
  return m_pBenchmarkKey->IsMyID(notice.Symbol()) ? TRUE : FALSE;
}

void CBenchMarkWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL /*bCurrent*/) {
  if (!m_pBenchmarkKey) return;
  // The key sees the notice before anything is recomputed, because the steps below read their data
  // from it. Its answer decides only the exchange notices.
  const BOOL changed = m_pBenchmarkKey->OnMVSDataNotify(nType, pRecord) != 0;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  CRect invalid;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (!changed) return;
      FullUpdate();
      invalid = client;
      break;
    case MVS_Sunrise:
      if (!NamesBenchmark(pRecord)) return;
      FullUpdate();
      invalid = client;
      break;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      if (!NamesBenchmark(pRecord)) return;
      const CDataNotice notice(nType, pRecord);
      // A notice that lists no fields is let through; one that lists some must include the tick
      // list.
      if (notice.FieldCount() != 0 && !notice.Carries(kTickList)) return;
      if (m_bTickAxis) {
        CalcFirstTick();
        TrimAndCollectTicks();
      }
      // Levels and labels are redone only when the range changed, which spares the measuring on
      // ticks inside it.
      if (CalcRange()) {
        CalcGridLevels();
        CalcLabelWidth();
      }
      invalid = client;
      break;
    }
    case MVS_SymbolTickListChange: {
      if (!NamesBenchmark(pRecord)) return;
      const CDataNotice notice(nType, pRecord);
      if (notice.FieldAt(0) != kTickList) return;
      // Here the grid and labels are redone whether or not the new range equals the old one.
      m_nRangeHigh = m_nRangeLow = 0;
      if (m_bTickAxis) {
        CalcFirstTick();
        TrimAndCollectTicks();
      }
      CalcRange();
      CalcGridLevels();
      CalcLabelWidth();
      invalid = client;
      break;
    }
    default:
      return;
  }
  HandOnInvalid(invalid);
}

void CBenchMarkWnd::HandOnInvalid(const CRect& rc) {
  if (rc.IsRectEmpty() || !GetSafeHwnd()) return;
  // While the page defers its painting the pane is told to refresh instead.
  if (GetPageSplitInfo())
    NotifyPane(1);
  else
    InvalidateRect(&rc, TRUE);
}

void CBenchMarkWnd::OnFontChanged() {
  if (m_pBenchmarkKey) {
    if (m_bTickAxis) {
      const BOOL moved = CalcFirstTick();
      // A moved first tick changes which prices are scanned. On the time axis the whole day
      // counts, so the range is left alone.
      if (moved) CalcRange();
      CalcGridLevels();
      CalcLabelWidth();
      TrimAndCollectTicks();
    } else {
      CalcGridLevels();
      CalcLabelWidth();
    }
  }
  if (GetSafeHwnd()) Invalidate();
}

void CBenchMarkWnd::OnDataReload() {
  CToolMgr* tools = GetToolMgr();
  if (!tools) return;
  if (tools->IsToolActiveOn(this)) {
    CancelToolDrag();
    ActivateTool();
    SetCursorAtLastBar(1);
  }
  ClearScale();
  ChooseAxis();
  if (m_pBenchmarkKey) {
    // The buffer is cleared before the updates, and Relayout follows them so that it reads the key
    // afterwards.
    m_pBenchmarkKey->ClearBuffer(1);
    m_pBenchmarkKey->UpdateQuote();
    m_pBenchmarkKey->UpdateData(1);
    Relayout();
  }
  Invalidate();
  // Paints at once instead of waiting for the queued WM_PAINT.
  UpdateWindow();
}

void CBenchMarkWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimized or empty window keeps its scale and resets only the tick step.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) {
    m_nTickStep = 1;
    return;
  }
  // The step must be set before CalcFirstTick, which uses it to work out how many ticks fit.
  m_nTickStep = benchmark::TickStepForWidth(cx);
  if (!m_pBenchmarkKey) return;
  if (m_bTickAxis) {
    if (CalcFirstTick()) CalcRange();
    CalcGridLevels();
    CalcLabelWidth();
    TrimAndCollectTicks();
  } else {
    CalcGridLevels();
    CalcLabelWidth();
  }
}

BOOL CBenchMarkWnd::IsMouseOver() {
  if (!GetSafeHwnd()) return FALSE;
  CPoint pt;
  ::GetCursorPos(&pt);
  CRect rc;
  GetWindowRect(&rc);
  // Both the cursor and the window rectangle are in screen coordinates, so no conversion is
  // needed. PtInRect leaves out the right and bottom edges.
  return rc.PtInRect(pt);
}
