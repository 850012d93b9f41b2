// The intraday chart's benchmarks: one key per checked symbol of the benchmark list in use, the
// notices of those keys, their sessions widening the chart's (list 1) and their lines in the
// price area.
#include <algorithm>
#include <climits>
#include <cmath>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/SymbolChecks.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/session/TradeSessions.h"
#include "qo/tick/TickChartDetail.h"
#include "qo/tick/TickChartOverlay.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

// Keeps one owned key per checked benchmark symbol, in one of two lists picked by GetBenchIndex,
// and draws their prices as lines on the main symbol's price scale. LoadBenchmarks fills the list
// and sizes the paint cache to match it, so a key's position in the list is also its index into
// that cache and its colour number. OnBenchNotice turns feed notices into recalculated ranges and
// a rectangle to repaint, and DrawBenchmarks later paints from the same keys. Wherever the price
// range is recalculated, the grid follows it and the label width comes last. WidenSessionsBy
// stretches the chart's session arrays in place.
constexpr int kBenchEventList = 28;
// Pixels of flat line drawn at the reference height before the first record; the plot area is then
// moved right by the same amount.
constexpr int kBenchLeadIn = 10;

CRect BenchClientRect(const CWnd* pWnd) {
  CRect rc;
  if (pWnd->GetSafeHwnd()) pWnd->GetClientRect(&rc);
  return rc;
}

}  // namespace

// ---- Keys ----

const std::vector<std::unique_ptr<CStockKey>>& CTickChartWnd::GetBenchKeys() {
  // An index other than 0 or 1 yields this shared empty vector, so callers can hold a reference
  // and loop without testing the index. It has to be static because a reference to it leaves the
  // function.
  static const std::vector<std::unique_ptr<CStockKey>> s_none;
  const int list = GetBenchIndex();
  return list == 0 || list == 1 ? m_benchKeys[list] : s_none;
}

// Empties both lists, not just the one in use, together with the per-key cache. Raw key pointers
// taken from GetBenchKeys dangle after this call.
void CTickChartWnd::DeleteBenchKeys() {
  m_benchKeys[0].clear();
  m_benchKeys[1].clear();
  m_drawCache.benchAnchors.clear();
  m_drawCache.benchLastIndex.clear();
}

BOOL CTickChartWnd::AddBenchKey(const std::string& symbolId) {
  const int list = GetBenchIndex();
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  if (list < 0 || list > 1 || !service || symbolId.empty()) return FALSE;
  // The service hands back a raw pointer, which goes into a unique_ptr at once so that the key is
  // freed if a later step throws.
  CStockKey* created = nullptr;
  if (!service->NewStockKey(symbolId.c_str(), &created, 1) || !created) return FALSE;
  std::unique_ptr<CStockKey> key(created);
  // Its quote: the trading date the lines are matched on and the reference they scale by.
  key->UpdateQuote();
  // Three tick lists are requested per key: the window's tick and minute lists, which the two line
  // painters read, and the fixed event list.
  key->UpdateTick(m_nTickListKind, 0, 0);
  key->UpdateTick(kBenchEventList, 0, 0);
  key->UpdateTick(m_nMinuteListKind, 0, 0);
  m_benchKeys[list].push_back(std::move(key));
  return TRUE;
}

BOOL CTickChartWnd::LoadBenchmarks() {
  DeleteBenchKeys();
  CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  const std::shared_ptr<CBenchmarkList> list = mode->GetBenchmarkList(mode->GetBenchmarkIndex());
  if (!list) return FALSE;
  // A list with nothing checked counts as success: the keys and cache stay empty as
  // DeleteBenchKeys left them. FALSE is kept for a missing mode or list.
  if (list->GetCount() == 0 || list->GetOnCount() == 0) return TRUE;
  if (mode->GetShowBenchmark())
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->IsOn(i)) AddBenchKey(list->GetSymbol(i));
  // The cache is sized from the keys that were really created, since AddBenchKey can refuse a
  // symbol. With five symbols checked and one refused, n is 4. The last index starts at -1, which
  // is what count - 1 gives for a series with no records.
  const size_t n = GetBenchKeys().size();
  m_drawCache.benchAnchors.assign(n, SeriesAnchor());
  m_drawCache.benchLastIndex.assign(n, -1);
  return TRUE;
}

// Returns the key's position in the list in use, or -1. A null key skips the loop altogether, so
// it can't match a slot that ReplaceBenchKey left empty.
int CTickChartWnd::FindBenchKey(CStockKey* pKey) {
  const auto& keys = GetBenchKeys();
  for (size_t i = 0; pKey && i < keys.size(); ++i)
    if (keys[i].get() == pKey) return static_cast<int>(i);
  return -1;
}

// Swaps a key for a newly made one of the same symbol in the same slot, so its colour and cache
// index don't move. The caller's pKey is destroyed here and must not be used afterwards, whatever
// the result.
BOOL CTickChartWnd::ReplaceBenchKey(CStockKey* pKey) {
  const int at = FindBenchKey(pKey);
  const int list = GetBenchIndex();
  if (at < 0) return FALSE;
  std::string id;
  // The ID has to be read before the slot is reset, because that reset deletes pKey.
  pKey->GetID(id);
  if (id.empty()) return FALSE;
  auto& slot = m_benchKeys[list][static_cast<size_t>(at)];
  // If creation fails below, the slot stays in the vector as null instead of being erased. The
  // indexes of the other keys therefore hold, and code walking the list must test for null as
  // DrawBenchmarks does.
  slot.reset();
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  CStockKey* created = nullptr;
  if (!service || !service->NewStockKey(id.c_str(), &created, 1) || !created) return FALSE;
  created->UpdateTick(m_nTickListKind, 0, 0);
  created->UpdateTick(kBenchEventList, 0, 0);
  created->UpdateTick(m_nMinuteListKind, 0, 0);
  slot.reset(created);
  return TRUE;
}

// Puts a benchmark price on the main symbol's scale, using both reference prices and both decimal
// counts. A null key counts as having 0 decimals.
double CTickChartWnd::BenchPriceToMain(CStockKey* pBenchKey, int nPrice, int nBenchRef,
                                       CStockKey* pMainKey, int nMainRef) {
  return tickoverlay::BenchPriceToMain(GetBenchIndex(), nPrice, nBenchRef, nMainRef,
                                       pMainKey ? pMainKey->GetDecimalPt() : 0,
                                       pBenchKey ? pBenchKey->GetDecimalPt() : 0);
}

// ---- Notices ----

BOOL CTickChartWnd::IsNoticeForBench(CStockKey* pBenchKey, int nType, const void* pRecord) {
  if (!IsBenchmarkShown() || !pBenchKey || !pRecord) return FALSE;
  // Only the tick and minute lists currently chosen by the window count as a match.
  auto ours = [&](int kind) { return kind == m_nTickListKind || kind == m_nMinuteListKind; };
  const CDataNotice notice(nType, pRecord);
  if (nType == MVS_SymbolChange || nType == MVS_SymbolTick) {
    if (!RecordNamesSymbol(pBenchKey, pRecord, TRUE)) return FALSE;
    // A notice that names the symbol but lists no fields is taken as concerning the whole symbol.
    // When fields are listed, one matching list kind is enough.
    if (notice.FieldCount() == 0) return TRUE;
    for (int i = 0; i < notice.FieldCount(); ++i)
      if (ours(notice.FieldAt(i))) return TRUE;
    return FALSE;
  }
  // For this notice type the first field alone carries the list kind.
  if (nType == MVS_SymbolTickListChange)
    return RecordNamesSymbol(pBenchKey, pRecord, TRUE) && ours(notice.FieldAt(0)) ? TRUE : FALSE;
  return FALSE;
}

// Returns 0 when there is nothing to work on and 1 otherwise, even for a notice it ignores. The
// caller learns what to repaint from pInvalid, which is empty when nothing changed.
int CTickChartWnd::OnBenchNotice(CStockKey* pBenchKey, int nType, const void* pRecord,
                                 RECT* pInvalid, BOOL bConcerned) {
  if (pInvalid) ::SetRectEmpty(pInvalid);
  CStockKey* key = GetStockKey();
  if (!key || !pBenchKey || !IsBenchmarkShown()) return 0;
  CRect invalid;
  // Full recalculation: the old range is dropped first, so the new one isn't bound by earlier
  // extremes, and the whole client area is repainted. In volume mode 2 the volume scale is redone
  // as well, but only if the price limits really moved.
  auto rangeStep = [&] {
    const int oldMax = m_nPriceMax, oldMin = m_nPriceMin;
    ResetPriceRange();
    BOOL changed = FALSE;
    CalcPriceRange(&changed);
    CalcPriceGrid(nullptr);
    CalcPriceLabelWidth(nullptr);
    invalid = BenchClientRect(this);
    if (m_nVolumeMode == 2 && (oldMax != m_nPriceMax || oldMin != m_nPriceMin)) {
      CalcVolumeRange(&changed);
      CalcVolumeLabels(nullptr);
      CalcVolumeLabelWidth(nullptr);
    }
  };
  // Incremental path for new ticks: the range is kept and extended rather than reset. An unchanged
  // range allows a small repaint, while a changed one moves the scale under everything and needs
  // the full client area.
  auto updateStep = [&] {
    ApplyChartSettings();
    tick_chart::CStepTimer timer;
    BOOL changed = FALSE;
    if (CalcPriceRange(&changed)) {
      if (changed) {
        CalcPriceGrid(nullptr);
        CalcPriceLabelWidth(nullptr);
        invalid = BenchClientRect(this);
      } else {
        // Only the strip the benchmark's new data reach; the whole price area when no strip is
        // found, so that a line never stays stale.
        CRect strip, price;
        if (CalcBenchUpdateRect(pBenchKey, &strip))
          invalid.UnionRect(&invalid, &strip);
        else if (GetPriceAreaRect(nullptr, &price))
          invalid.UnionRect(&invalid, &price);
      }
      if (m_nVolumeMode == 2 && changed) {
        CalcVolumeRange(&changed);
        CalcVolumeLabels(nullptr);
        CalcVolumeLabelWidth(nullptr);
        invalid = BenchClientRect(this);
      }
    }
    timer.Finish("[%s]TickChartWnd CalcBenchLabel over elapse([%d]millisecs)!", key);
  };
  // Copies, not references: the steps below may alter the session arrays, and SessionsChanged
  // needs the state from before the notice.
  const std::vector<UINT> starts = m_sessionStarts;
  const std::vector<UINT> ends = m_sessionEnds;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (!bConcerned) break;
      ResetRepaintAnchors();
      // With no replacement key the range is left as it was and the returned rectangle stays
      // empty.
      if (ReplaceBenchKey(pBenchKey)) rangeStep();
      break;
    case MVS_Sunrise:
      if (!bConcerned) break;
      ResetRepaintAnchors();
      pBenchKey->UpdateQuote();
      rangeStep();
      break;
    case MVS_SymbolChange:
    case MVS_SymbolTick:
      // A symbol change relies on the caller's bConcerned and needs a record, whereas a tick is
      // matched against the key and its lists here.
      if (nType == MVS_SymbolChange ? !(pRecord && bConcerned)
                                    : !IsNoticeForBench(pBenchKey, nType, pRecord))
        break;
      updateStep();
      // New session bounds shift the time axis, so the seconds series and the repaint anchors no
      // longer fit, and a strip repaint would leave the rest of the chart on the old axis.
      if (SessionsChanged(starts, ends)) {
        RebuildSecondsSeries();
        ResetRepaintAnchors();
        invalid = BenchClientRect(this);
      }
      break;
    case MVS_SymbolTickListChange:
      if (!IsNoticeForBench(pBenchKey, nType, pRecord)) break;
      ResetRepaintAnchors();
      ApplyChartSettings();
      rangeStep();
      // No rectangle is set here because rangeStep has already marked the whole client area.
      if (SessionsChanged(starts, ends)) RebuildSecondsSeries();
      break;
    default:
      break;
  }
  if (pInvalid) *pInvalid = invalid;
  return 1;
}

void CTickChartWnd::OnBenchmarkSettingChanged() {
  ResetPriceRange();
  CStockKey* key = GetStockKey();
  if (key) AddAvgSums(key, 0);
  // The keys are reloaded before the settings and the range are worked out, so that those steps
  // see the new set of benchmarks.
  LoadBenchmarks();
  ApplyChartSettings();
  ResetRepaintAnchors();
  BOOL changed = FALSE;
  CalcPriceRange(&changed);
  CalcPriceGrid(nullptr);
  CalcPriceLabelWidth(nullptr);
  if (m_nVolumeMode == 2) {
    CalcVolumeRange(&changed);
    CalcVolumeLabels(nullptr);
    CalcVolumeLabelWidth(nullptr);
  }
  RepaintAll();
}

// ---- Sessions ----

void CTickChartWnd::MergeBenchSessions(CStockKey* pKey, CStockKey* pBenchKey) {
  if (!pKey || !pBenchKey) return;
  CSessionList periods;
  GetTradeSessions(pBenchKey, periods);
  if (!periods.empty()) WidenSessionsBy(pKey, periods);
}

void CTickChartWnd::WidenSessionsBy(CStockKey* pKey, const CSessionList& periods) {
  // Starts and ends are parallel arrays; taking the shorter length keeps each pair complete.
  const size_t n = std::min(m_sessionStarts.size(), m_sessionEnds.size());
  CSessionList own;
  for (size_t i = 0; i < n; ++i)
    own.emplace_back(static_cast<int32_t>(m_sessionStarts[i]),
                     static_cast<int32_t>(m_sessionEnds[i]));
  CSessionList ownTimes;
  // Own sessions and benchmark periods are both converted with the main key, so they are compared
  // in the same form. The conversion with FALSE further down takes the widened result back to the
  // form the session arrays hold.
  ConvertSessionTimes(pKey, own, ownTimes, TRUE);
  // If the conversion dropped or added a session, the pairs no longer line up, so the chart keeps
  // its sessions unchanged.
  if (ownTimes.size() != own.size()) return;
  CSessionList periodTimes;
  ConvertSessionTimes(pKey, periods, periodTimes, TRUE);
  tickoverlay::SessionPairs widened;
  for (const auto& s : ownTimes) widened.emplace_back(s.first, s.second);
  for (const auto& p : periodTimes) tickoverlay::WidenSessions(widened, {p.first, p.second});
  CSessionList back, backSeconds;
  for (const auto& w : widened)
    back.emplace_back(static_cast<int32_t>(w.first), static_cast<int32_t>(w.second));
  ConvertSessionTimes(pKey, back, backSeconds, FALSE);
  tickoverlay::SessionPairs seconds;
  for (const auto& b : backSeconds) seconds.emplace_back(b.first, b.second);
  tickoverlay::ApplyWidenedSessions(seconds, m_sessionStarts, m_sessionEnds);
}

// ---- Lines ----

void CTickChartWnd::DrawBenchmarks(CDC* pDC, CStockKey* pKey, const CRect& rcArea,
                                   const CRect& rcLower, int nRefPrice, BOOL bLinear) {
  if (!IsBenchmarkShown()) return;
  const LONGLONG start = tickpaint::PaintCounter();
  // A benchmark whose quote carries another trading date is skipped, as its times would be plotted
  // against the wrong day.
  const int mainDate = GetQuoteField(pKey, FIELD_QUOTE_DATE);
  const auto& keys = GetBenchKeys();
  for (size_t i = 0; i < keys.size(); ++i) {
    CStockKey* bench = keys[i].get();
    if (!bench || GetQuoteField(bench, FIELD_QUOTE_DATE) != mainDate) continue;
    const int kind = m_bTickMode ? m_nTickListKind : m_nMinuteListKind;
    if (GetTickRecordCount(bench, kind) <= 0) continue;
    if (m_bTickMode)
      DrawTickBenchMark(pDC, bench, rcArea, rcLower, nRefPrice, bLinear, static_cast<int>(i));
    else
      DrawBenchMark(pDC, bench, rcArea, rcLower, nRefPrice, bLinear, static_cast<int>(i));
  }
  LogStepTiming("[%s]TickChart DrawBenchMark over elapse([%d]millisecs!)", start);
}

void CTickChartWnd::DrawBenchMark(CDC* pDC, CStockKey* pBenchKey, const CRect& rcAreaIn,
                                  const CRect& rcLowerIn, int nRefPrice, BOOL bLinear,
                                  int nNumber) {
  if (!pDC || !pBenchKey) return;
  CTickModeData* mode = GetModeData();
  const int lineWidth = mode ? mode->GetLineWidth() : 1;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, lineWidth,
                     GetSchemeColor(GetScheme(), tickoverlay::BenchColourSlot(nNumber))))
    return;
  BOOL found = FALSE;
  const int benchRef = GetRefPrice(pBenchKey, &found);
  const int count = GetTickRecordCount(pBenchKey, m_nMinuteListKind);
  if (!found || count <= 0 || m_nSessionCount <= 0 || m_sessionStarts.empty()) return;
  CStockKey* key = GetStockKey();
  const int type = pBenchKey->GetSymbolType();
  const int sub = pBenchKey->GetSubType();
  // Truncates toward zero, so a scaled price of 1234.9 becomes 1234.
  auto scaled = [&](int price) {
    return static_cast<int>(
        std::trunc(BenchPriceToMain(pBenchKey, price, benchRef, key, nRefPrice)));
  };
  CRect rcArea = rcAreaIn, rcLower = rcLowerIn;
  const int top = m_paintFrame.nTop, bottom = m_paintFrame.nBottom;
  // rcArea and rcLower are captured by reference, so calls made after the lead-in use the shifted
  // left edge.
  auto yOf = [&](int price) {
    return YOfPrice(price, rcArea, rcLower, nRefPrice, top, bottom, bLinear);
  };
  CPen* oldPen = pDC->SelectObject(&pen);
  const int refY = yOf(scaled(benchRef));
  pDC->MoveTo(XOfTime(rcArea, static_cast<int>(m_sessionStarts[0]), FALSE), refY);
  if (!mode || mode->GetChart() != 3) {
    // For an area starting at x = 50, the flat stroke covers 10 pixels and the records are then
    // laid out from 60. Chart 3 has no lead-in and keeps its full width.
    pDC->LineTo(pDC->GetCurrentPosition().x + kBenchLeadIn, refY);
    rcArea.left += kBenchLeadIn;
    rcLower.left += kBenchLeadIn;
  }
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) {
    // The old pen must go back before each return from here on, because the local pen is destroyed
    // on exit and must not still be selected in the DC.
    pDC->SelectObject(oldPen);
    return;
  }
  const size_t at = static_cast<size_t>(std::max(nNumber, 0));
  // Recorded only once there is something to paint. For 240 minute records it stores 239.
  if (at < m_drawCache.benchLastIndex.size()) m_drawCache.benchLastIndex[at] = count - 1;
  const SeriesAnchor anchor =
      at < m_drawCache.benchAnchors.size() ? m_drawCache.benchAnchors[at] : SeriesAnchor();
  auto timeOf = [&](int i) { return GetTickField(pBenchKey, m_nMinuteListKind, i, FIELD_TIME); };
  const int startIndex =
      FindSeriesStart(pDC, anchor, rcArea, lineWidth, tickpaint::StartRule::kFourPoint, timeOf);
  const LONGLONG started = tickpaint::PaintCounter();
  tickpaint::PriceLineInput in;
  in.kind = tickpaint::PriceLineKind::kMinute;
  // No full-bar variant: the seconds and full-bar charts draw the compact strokes.
  in.chart = mode && mode->GetChart() == 4 ? 4 : 1;
  in.lineWidth = lineWidth;
  in.areaRight = rcArea.right;
  in.count = count;
  in.startIndex = startIndex;
  in.refPrice = scaled(benchRef);
  in.refY = refY;
  // One pen serves all three directions, so the line keeps the benchmark's colour whether the
  // price rises or falls.
  in.flat = in.up = in.down = &pen;
  in.read = [&](int i, tickpaint::OhlcRecord* r) {
    // INT_MIN marks a price that fails the symbol's validity check. The check runs on the raw
    // price, before scaling, and validPrice below looks for the same marker.
    auto field = [&](int f) {
      const int v = GetTickField(pBenchKey, m_nMinuteListKind, i, f);
      return IsValidPrice(v, type, sub) ? scaled(v) : INT_MIN;
    };
    *r = {timeOf(i), field(FIELD_MINUTE_OPEN), field(FIELD_MINUTE_HIGH), field(FIELD_MINUTE_LOW),
          field(FIELD_MINUTE_CLOSE)};
    return true;
  };
  // Times outside the chart's sessions land on the session edges.
  in.xOfTime = [&](int t) { return XOfTime(rcArea, t, TRUE); };
  in.yOfPrice = yOf;
  in.validPrice = [](int p) { return p != INT_MIN; };
  in.inSession = [](int) { return true; };
  in.afterLoop = [&] {
    char step[32];
    std::snprintf(step, sizeof step, "DrawBenchMark%d", nNumber);
    LogSeriesTiming(step, pDC, startIndex, count, started);
  };
  tickpaint::DrawOhlcPriceLine(pDC, in, tickpaint::PriceExtremes{});
  pDC->SelectObject(oldPen);
}

void CTickChartWnd::DrawTickBenchMark(CDC* pDC, CStockKey* pBenchKey, const CRect& rcArea,
                                      const CRect& rcLower, int nRefPrice, BOOL bLinear,
                                      int nNumber) {
  if (!pDC || !pBenchKey) return;
  CTickModeData* mode = GetModeData();
  CPen pen;
  // The tick line is one pixel thinner than the set width: 3 gives 2, and 1 gives 0, which GDI
  // draws as a single pixel.
  if (!pen.CreatePen(PS_SOLID, std::max((mode ? mode->GetLineWidth() : 1) - 1, 0),
                     GetSchemeColor(GetScheme(), tickoverlay::BenchColourSlot(nNumber))))
    return;
  BOOL found = FALSE;
  const int benchRef = GetRefPrice(pBenchKey, &found);
  const int count = GetTickRecordCount(pBenchKey, m_nTickListKind);
  if (!found || count < 0) return;
  int first = 0, last = -1;
  if (!VisibleTickRange(pBenchKey, count, &first, &last) || last < first) return;
  CStockKey* key = GetStockKey();
  const PricePaintFrame& f = m_paintFrame;
  CPen* oldPen = pDC->SelectObject(&pen);
  // Zero in prevX or prevY means there is no previous point yet, so the next usable tick only
  // moves the pen.
  int prevX = 0;
  double prevY = 0;
  for (int i = first; i <= last; ++i) {
    if (IsExcludedTick(i)) continue;
    const int t = GetTickField(pBenchKey, m_nTickListKind, i, FIELD_TIME);
    const int p = GetTickField(pBenchKey, m_nTickListKind, i, FIELD_LAST_PRICE);
    // Records without a time or a price are passed over without breaking the line, so the next
    // good tick joins the last one drawn.
    if (t == 0 || t == INT_MIN || p == 0 || p == INT_MIN) continue;
    const int x = XOfSlotTime(rcArea, t);
    const double yd = YOfPriceD(BenchPriceToMain(pBenchKey, p, benchRef, key, nRefPrice), rcArea,
                                rcLower, nRefPrice, f.nTop, f.nBottom, bLinear);
    if (prevX == 0 || prevY == 0 || x == 0) {
      pDC->MoveTo(x, static_cast<int>(yd));
      prevX = x;
      prevY = yd;
      continue;
    }
    const int y = static_cast<int>(yd);
    if (y == 0) {
      pDC->MoveTo(x, y);
      prevX = x;
      prevY = yd;
    } else if (x < 0 || y < 0) {
      prevX = x;
      // A point left of the previous one matches no branch and is ignored, so the line never runs
      // backwards in time.
      prevY = yd;
    } else if (x >= prevX) {
      pDC->LineTo(x, y);
      prevX = x;
      prevY = yd;
    }
  }
  pDC->SelectObject(oldPen);
}
