// CTickChartWnd's indicator sub-chart: the lists an indicator reads, its calculator's life and
// runs on the data notices, and the scale of its area.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <new>
#include <strings.h>

#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/TickChartDetail.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickIndicatorCalc.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickValueKinds.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

// Ids run from 1 to 77 with both ends included. 0 lies outside, so the id getters below use it for
// "no indicator".
constexpr int kIndicatorFirst = 1;
constexpr int kIndicatorLast = 77;
constexpr int kEventList = 28;
constexpr int kIndLinkedList = 38;
// Bounds the walks along linked keys: a chain that leads back to itself still ends after 16 keys.
constexpr int kIndMaxLinkedKeys = 16;

bool ValidIndicator(int id) { return id >= kIndicatorFirst && id <= kIndicatorLast; }

// One inclusive range of ids with the lists it reads. type2 serves keys whose symbol type is 2,
// other serves the rest, a null key among them: id 9 reads list 46 for type 2 and list 4
// otherwise.
struct ListRow {
  int first, last;
  std::vector<int> type2;
  std::vector<int> other;
};

// Ids not listed read list 55; 65, 66 and ids outside 1..77 read the chart's own trade list.
const std::vector<ListRow>& ListRows() {
  // The first matching row wins. The ranges do not overlap now, so their order is free; a new row
  // that overlaps an earlier one would be hidden by it for the shared ids.
  static const std::vector<ListRow> rows = {
      {5, 6, {8}, {8}},           {19, 20, {8}, {8}},         {49, 50, {8}, {8}},
      {69, 69, {8}, {8}},         {9, 10, {46}, {4}},         {11, 12, {44}, {5}},
      {13, 18, {33, 36, 37}, {2}}, {21, 22, {8, 2}, {8, 2}},  {23, 26, {19}, {19}},
      {70, 70, {19}, {19}},       {27, 30, {20}, {20}},       {71, 71, {20}, {20}},
      {31, 33, {45}, {6}},        {34, 35, {47}, {7}},        {36, 36, {51}, {51}},
      {38, 43, {2}, {2}},         {45, 46, {2}, {2}},         {44, 44, {50}, {50}},
      {51, 54, {21}, {21}},       {56, 58, {21}, {21}},       {60, 62, {21}, {21}},
      {55, 55, {22}, {22}},       {59, 59, {22}, {22}},       {64, 64, {38}, {38}},
      {67, 68, {55, 51}, {55, 51}}, {72, 72, {55, 51}, {55, 51}},
  };
  return rows;
}

// A pair is looked up in one direction: 2 finds 1, but 1 finds nothing. Ids 21, 22 and 36 name
// themselves.
struct CompanionPair {
  int id, companion;
};
const CompanionPair kCompanions[] = {
    {2, 1},   {4, 3},   {6, 5},   {8, 7},   {10, 9},  {12, 11}, {14, 13}, {18, 17},
    {20, 19}, {24, 23}, {26, 25}, {28, 27}, {30, 29}, {32, 31}, {35, 34}, {39, 38},
    {43, 42}, {46, 45}, {48, 47}, {50, 49}, {21, 21}, {22, 22}, {36, 36},
};

// The range step by the span of the values.
double RangeStep(double span) {
  // The limits must stay in ascending order because the first one above the span wins. They are
  // exclusive: a span of 19.9 gives step 1, a span of 20 gives step 5.
  static const struct {
    double below, step;
  } kSteps[] = {{20, 1},        {50, 5},          {100, 10},        {1000, 40},
                {20000, 100},   {40000, 200},     {80000, 400},     {100000, 800},
                {400000, 1000}, {1000000, 2000},  {2000000, 100000}};
  for (const auto& s : kSteps)
    if (span < s.below) return s.step;
  return 200000;
}

double Trunc(double v) { return std::trunc(v); }

// Rounds d up to whole steps b: one step more, or two when d is not a multiple of b.
double RoundedSpan(double d, double b) {
  // With b = 40, d = 80 gives 3 * 40 = 120, and d = 100 gives n = 2, a remainder of 20 and so 4 *
  // 40 = 160. The result is thus larger than d for d >= 0, which leaves room above the highest
  // value. b must not be 0.
  const double n = Trunc(d / b);
  return (std::fmod(d, b) == 0 ? n + 1 : n + 2) * b;
}

}  // namespace

std::vector<int> CTickChartWnd::IndicatorLists(CStockKey* pKey, int nId) const {
  if (!ValidIndicator(nId) || nId == 65 || nId == 66) return {m_nTickListKind};
  const bool type2 = pKey && pKey->GetSymbolType() == 2;
  for (const ListRow& row : ListRows())
    if (nId >= row.first && nId <= row.last) return type2 ? row.type2 : row.other;
  return {55};
}

// Reads the id chosen in the mode settings, while GetCalcIndicatorId reads the id the calculator
// was built for. The two can differ until the calculator is rebuilt, and UpdateIndicatorLists
// compares them to decide on that.
BOOL CTickChartWnd::GetSettingIndicatorId(int* pId) {
  *pId = 0;
  CTickModeData* mode = GetModeData();
  if (!mode || !ValidIndicator(mode->GetInd())) return FALSE;
  *pId = mode->GetInd();
  return TRUE;
}

BOOL CTickChartWnd::GetCalcIndicatorId(int* pId) const {
  *pId = 0;
  if (!m_pIndicatorCalc || !ValidIndicator(m_pIndicatorCalc->GetIndicatorId())) return FALSE;
  *pId = m_pIndicatorCalc->GetIndicatorId();
  return TRUE;
}

// FALSE as the result means there is no calculator. *pPercent is then FALSE as well, so a caller
// that ignores the result treats the scale as a plain one.
BOOL CTickChartWnd::IsPercentIndicator(BOOL* pPercent) const {
  *pPercent = FALSE;
  if (!m_pIndicatorCalc) return FALSE;
  *pPercent = m_pIndicatorCalc->GetPercentScale() ? TRUE : FALSE;
  return TRUE;
}

BOOL CTickChartWnd::GetCompanionIndicator(int nId, int* pCompanion) {
  *pCompanion = 0;
  for (const CompanionPair& p : kCompanions)
    if (p.id == nId) {
      *pCompanion = p.companion;
      return TRUE;
    }
  return FALSE;
}

// Asks the key for the lists the chosen indicator reads, then rebuilds or reruns the calculator if
// the sub-chart is shown. The result tells whether a list was requested, not whether the
// calculator has data.
BOOL CTickChartWnd::UpdateIndicatorLists() {
  if (m_pIndicatorCalc) {
    // The rewind comes before the early returns, so a calculator that stays behind does not keep
    // its old position when no valid id is set or there is no key.
    m_pIndicatorCalc->SetNextTick(0);
    m_pIndicatorCalc->ResetMinutes();
  }
  int id = 0;
  if (!GetSettingIndicatorId(&id)) return FALSE;
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const std::vector<int> lists = IndicatorLists(key, id);
  if (lists.empty()) return FALSE;
  BOOL requested = FALSE;
  if (lists[0] == kIndLinkedList || (lists.size() > 1 && lists[1] == kIndLinkedList)) {
    CStockKey* k = key;
    // The linked list is asked of the whole chain. UpdateTick stands before "|| requested" so that
    // it runs for each key; the other way round, the first success would skip the remaining
    // requests.
    for (int n = 0; k && n < kIndMaxLinkedKeys; ++n, k = k->GetLinkedStockKey())
      requested = k->UpdateTick(kIndLinkedList, 0, 0) || requested;
  }
  for (size_t i = 0; i < lists.size() && i < 3; ++i) {
    const int kind = lists[i];
    // The chart's own trade list and the event list are not requested here. Id 13 on a type 2 key
    // asks for 33, 36 and 37, less the one that equals m_nTickListKind.
    if (kind <= 0 || kind == m_nTickListKind || kind == kEventList) continue;
    key->UpdateTick(kind, 0, 0);
    requested = TRUE;
  }
  // The window keeps one calculator per indicator id: a new id replaces it; the same one reads
  // again what the key holds now (no notice may follow a list the key already had).
  int calcId = 0;
  if (m_bIndicatorShown) {
    if (!GetCalcIndicatorId(&calcId) || calcId != id)
      CreateIndicator(key, id);
    else
      RecalcIndicator(key, id);
    BOOL changed = FALSE;
    UpdateIndicatorRange(nullptr, &changed);
  }
  return requested;
}

// Drops the old calculator before making the new one, so after a failed allocation the pointer is
// null, which the other methods test for. TRUE means that a calculator exists; the result of its
// first Calculate is not passed on.
BOOL CTickChartWnd::BuildIndicator(CStockKey* pKey, int nId) {
  m_pIndicatorCalc.reset();
  const int type = pKey ? pKey->GetSymbolType() : 0;
  try {
    m_pIndicatorCalc = std::make_unique<CTickIndicatorCalc>(
        nId, TickIndicatorLineCount(nId, type), TickIndicatorIsPercent(nId), m_bTickMode != FALSE);
  } catch (const std::bad_alloc&) {
    return FALSE;  // no calculator: the sub-chart stays empty
  }
  m_pIndicatorCalc->ClearTickPoints();
  m_pIndicatorCalc->ResetMinutes();
  m_pIndicatorCalc->Calculate(pKey, nId);
  return TRUE;
}

// With a null key, a hidden sub-chart or an invalid id this does nothing, and a calculator already
// there stays in place.
void CTickChartWnd::CreateIndicator(CStockKey* pKey, int nId) {
  // The points of the linked key's list (id 64) may lie outside the sessions: they widen them.
  if (pKey && m_bIndicatorShown && ValidIndicator(nId) && BuildIndicator(pKey, nId))
    ClampSessionsToIndicator();
}

// Runs the present calculator again without rebuilding it. nId is not checked against the
// calculator's own id, so the caller must see to it that they match, as UpdateIndicatorLists and
// CalcIndLabel do.
BOOL CTickChartWnd::RecalcIndicator(CStockKey* pKey, int nId) {
  if (!m_bIndicatorShown || !m_pIndicatorCalc) return FALSE;
  return m_pIndicatorCalc->Calculate(pKey, nId);
}

// Finds the index range that the scale must fit and rescales if CalcRange reports success. FALSE
// means by-time mode without minute points; the other ways out return TRUE, even when nothing was
// recalculated.
BOOL CTickChartWnd::UpdateIndicatorRange(CDC* pDC, BOOL* pChanged) {
  *pChanged = FALSE;
  if (!m_bIndicatorShown || !m_pIndicatorCalc) return TRUE;
  int from = 0, to = 0;
  if (!m_bTickMode) {
    // A negative anchor index counts as 0.
    from = std::max(0, m_drawCache.indicatorAnchor.anchorIndex);
    const int n = m_pIndicatorCalc->GetMinutePointCount();
    if (n == 0) return FALSE;
    // Keeps the range from running backwards: with the anchor at 50 and 40 points it becomes
    // 50..50, not 50..39.
    to = std::max(from, n - 1);
  } else {
    // By tick the scale fits the ticks in view: the calculator's tick range follows the view.
    TickSeries series;
    if (!GetToolIndicatorRange(&series, &from, &to)) return TRUE;
  }
  BOOL moved = FALSE;
  if (m_pIndicatorCalc->CalcRange(from, to, &moved)) {
    // The order matters: the grid is spread over the new bounds, and the label width is measured
    // from the grid values and then moves them onto the labelled ones.
    CalcIndicatorRange(pDC, pChanged);
    CalcIndicatorGrid(pDC);
    CalcIndicatorLabelWidth(pDC, GetStockKey());
  }
  return TRUE;
}

BOOL CTickChartWnd::CalcIndicatorRange(CDC* pDC, BOOL* pChanged) {
  *pChanged = FALSE;
  if (!m_pIndicatorCalc) return FALSE;
  double high = 0, low = 0;
  m_pIndicatorCalc->GetRange(&high, &low);
  double top = 0, bottom = 0;
  BOOL percent = FALSE;
  IsPercentIndicator(&percent);
  if (percent) {
    top = 100;
    bottom = 0;
  } else {
    int id = 0, lines = 0, rows = 0;
    // Left empty on purpose: IndicatorLineCount then looks up the indicator area itself.
    RECT area{};
    if (!GetCalcIndicatorId(&id) || !IndicatorLineCount(pDC, area, &lines, &rows) || high < low)
      return FALSE;
    // The padded span picks the step: values 95 apart count as 100, which is no longer below 100,
    // so the step is 40 and not 10.
    const double span = (high - low) * 20 / 19;
    const double step = RangeStep(span);
    // A range narrower than the number of lines gets one unit per line: low 3.4, high 5 and 4
    // lines give 3..7. Ids 44 and 62 are left out because their own value spread sets their
    // smallest range further down.
    if (high - low < lines && id != 44 && id != 62) {
      top = Trunc(low + lines);
      bottom = Trunc(low);
    } else {
      lines = std::min(lines, 4);
      // One block is a step for each line, with at most 4 lines. Low 130 and high 190 pad to about
      // 63, so the step is 10 and b is 40. The bottom goes down to 120, the distance of 70 is
      // rounded to 120, and the top becomes 240.
      const double b = step * lines;
      if (b == 0) {
        top = Trunc(high);
        bottom = Trunc(low);
      } else if (low >= 0) {
        bottom = std::floor(Trunc(low) / b) * b;
        const double r = RoundedSpan(Trunc(high - bottom), b);
        top = bottom + r;
        if (id != 9 && id != 31 && id != 33) {
          const double v = Trunc(r / lines);
          // Widens the range so that a line interval is a whole number of blocks, provided the
          // range is not already much larger than the data. Low 0, high 18 and 4 lines give b = 4
          // and r = 24; an interval of 6 is not a multiple of 4, so the top rises from 24 to 2 * 4
          // * 4 = 32.
          if (std::fmod(v, b) != 0 && r < span * 5 / 3) top = bottom + (Trunc(v / b) + 1) * b * lines;
        }
      } else {
        // With a negative low the top is fixed first and the bottom is measured down from it. Low
        // -10, high 8 and b = 4 give top 12; the distance of 22 is rounded to 28, so the bottom is
        // -16.
        top = (Trunc(Trunc(high) / b) + 1) * b;
        bottom = top - RoundedSpan(Trunc(top - low), b);
      }
      bottom = Trunc(bottom);
      const double t = Trunc(top);
      top = top * 10000 > t * 10000 ? t + 1 : t;
    }
    // Inner values keep at least one of their steps per line.
    CStockKey* key = GetStockKey();
    if ((id == 44 || id == 62) && key) {
      // The spread is looked up at the bottom value, and lines is already capped at 4 here. With
      // bottom 100, top 108 and a spread of 2, the range of 8 is within 2 * 5, so the top becomes
      // 110.
      const double s = key->FindInnerValueSpread(static_cast<int32_t>(bottom));
      if (s > 0 && top - bottom <= s * (lines + 1)) top = bottom + s * (lines + 1);
    }
  }
  *pChanged = top != m_dIndicatorMax || bottom != m_dIndicatorMin;
  m_dIndicatorMax = top;
  m_dIndicatorMin = bottom;
  return TRUE;
}

// *pRows is the number of text lines that fit, *pLines the same number held within 2..5: an area
// of 130 pixels with text 20 high gives 6 rows and 5 lines. On failure they are 0 and 2.
BOOL CTickChartWnd::IndicatorLineCount(CDC* pDC, const RECT& area, int* pLines, int* pRows) {
  *pLines = 2;
  *pRows = 0;
  RECT r = area;
  if (::IsRectEmpty(&r) && !GetIndicatorAreaRect(pDC, &r)) return FALSE;
  int height = 0;
  if (!GetLineHeight(pDC, &height) || height <= 0) return FALSE;
  *pRows = (r.bottom - r.top) / height;
  *pLines = std::clamp(*pRows, 2, 5);
  return TRUE;
}

BOOL CTickChartWnd::CalcIndicatorGrid(CDC* pDC) {
  // Cleared first so that entries beyond the present line count hold 0 and not values of an
  // earlier, denser grid.
  std::fill(std::begin(m_dIndicatorGrid), std::end(m_dIndicatorGrid), 0.0);
  int id = 0, lines = 0, rows = 0;
  if (!m_bIndicatorShown || !GetCalcIndicatorId(&id) || !IndicatorLineCount(pDC, {}, &lines, &rows))
    return TRUE;
  BOOL percent = FALSE;
  IsPercentIndicator(&percent);
  const double span = m_dIndicatorMax - m_dIndicatorMin;
  if (!percent) {
    // The first line lies on the minimum and the maximum gets none: 120..240 with 5 lines gives
    // 120, 144, 168, 192 and 216.
    for (int k = 0; k < lines && k < 5; ++k) m_dIndicatorGrid[k] = m_dIndicatorMin + span / lines * k;
  } else if (rows >= 5) {
    // The percent grid counts from 0, which fits the fixed range 0..100: five rows or more give 0,
    // 25, 50, 75 and 100, three or four give 0, 50 and 100, and fewer leave a single line at 50.
    const double q = Trunc(span * 0.25);
    for (int k = 0; k < 5; ++k) m_dIndicatorGrid[k] = q * k;
  } else if (rows >= 3) {
    const double h = Trunc(span * 0.5);
    for (int k = 0; k < 3; ++k) m_dIndicatorGrid[k] = h * k;
  } else {
    m_dIndicatorGrid[0] = 50;
  }
  return TRUE;
}

// Puts the minimum on the last pixel row and the maximum on the top one. In an area from 100 to
// 201 with the scale 0..100, the value 25 falls on 200 - 100 * 0.25 = 175. Values off the scale
// are held at the edge.
int CTickChartWnd::YOfIndicator(double value, const RECT& area) const {
  // An empty scale would divide by zero below.
  if (m_dIndicatorMax == m_dIndicatorMin) return area.top;
  const double y = (area.bottom - 1) - (area.bottom - 1 - area.top) * (value - m_dIndicatorMin) /
                                           (m_dIndicatorMax - m_dIndicatorMin);
  return std::clamp(static_cast<int>(y), static_cast<int>(area.top),
                    static_cast<int>(area.bottom - 1));
}

// The inverse of YOfIndicator, but without its clamping: a y outside the area gives a value
// outside the scale.
double CTickChartWnd::IndicatorOfY(double y, const RECT& area) const {
  if (m_dIndicatorMax == m_dIndicatorMin || area.bottom - area.top - 1 == 0) return m_dIndicatorMin;
  return m_dIndicatorMin + (area.bottom - 1 - y) * (m_dIndicatorMax - m_dIndicatorMin) /
                               (area.bottom - area.top - 1);
}

// Tells whether a notice's symbol is the key itself or one linked to it. Letter case is ignored
// and either the own or the read id may match; empty ids match nothing.
BOOL CTickChartWnd::IsKeyChainNamed(CStockKey* pKey, int nType, const std::string& symbolId) {
  if (nType != MVS_SymbolChange && nType != MVS_SymbolTick && nType != MVS_SymbolTickListChange)
    return FALSE;
  if (symbolId.empty()) return FALSE;
  CStockKey* k = pKey;
  for (int n = 0; k && n < kIndMaxLinkedKeys; ++n, k = k->GetLinkedStockKey()) {
    std::string own, read;
    k->GetID(own);
    k->GetReadID(read);
    if ((!own.empty() && strcasecmp(own.c_str(), symbolId.c_str()) == 0) ||
        (!read.empty() && strcasecmp(read.c_str(), symbolId.c_str()) == 0))
      return TRUE;
  }
  return FALSE;
}

BOOL CTickChartWnd::IsNoticeForIndicator(CStockKey* pKey, int nType, const void* pRecord) {
  int id = 0;
  if (!m_bIndicatorShown || !GetCalcIndicatorId(&id) || !pKey || !pRecord) return FALSE;
  // Indicator 64 reads the list of a linked key: its notices name that key.
  if (!IsKeyChainNamed(pKey, nType, CDataNotice(MVS_SymbolChange, pRecord).Symbol())) return FALSE;
  const std::vector<int> lists = IndicatorLists(pKey, id);
  auto listed = [&](int kind) { return std::find(lists.begin(), lists.end(), kind) != lists.end(); };
  const CDataNotice notice(nType, pRecord);
  if (nType == MVS_SymbolChange || nType == MVS_SymbolTick) {
    // A notice that names no fields may concern any list, so it counts as a match.
    if (notice.FieldCount() == 0) return TRUE;
    for (int i = 0; i < notice.FieldCount(); ++i)
      if (listed(notice.FieldAt(i))) return TRUE;
    return FALSE;
  }
  if (nType == MVS_SymbolTickListChange) return listed(notice.FieldAt(0)) ? TRUE : FALSE;
  return FALSE;
}

// Brings the indicator up to date after a notice and sets the rectangle to repaint. By tick the
// calculator is rebuilt in full. By time it is kept, and it is rewound first unless the notice is
// a symbol change or a tick.
BOOL CTickChartWnd::CalcIndLabel(CStockKey* pKey, RECT* pInvalid, int nType) {
  int id = 0;
  if (!GetCalcIndicatorId(&id)) return FALSE;
  if (m_bTickMode) {
    CreateIndicator(pKey, id);
  } else {
    if (nType != MVS_SymbolChange && nType != MVS_SymbolTick) {
      m_pIndicatorCalc->SetNextTick(0);
      m_pIndicatorCalc->ResetMinutes();
    }
    RecalcIndicator(pKey, id);
  }
  BOOL changed = FALSE;
  {
    // The inner block limits the timer to the range update; the calculation above is not part of
    // the measured time.
    tick_chart::CStepTimer timer;
    UpdateIndicatorRange(nullptr, &changed);
    timer.Finish("[%s]TickChartWnd CalcIndLabel over elapse(%d millisecs)!", pKey);
  }
  RECT area{};
  // A moved scale repaints the whole chart with its labels; new data only its strip of the
  // indicator area.
  if (changed)
    GetClientRect(pInvalid);
  else if (!CalcIndicatorUpdateRect(pKey, pInvalid) && GetIndicatorAreaRect(nullptr, &area))
    *pInvalid = area;
  return TRUE;
}

// A changed list can alter points already calculated, so the calculator is rebuilt, not continued,
// and the whole client area is repainted even if the scale stayed the same.
BOOL CTickChartWnd::OnIndicatorListChange(CStockKey* pKey, RECT* pInvalid) {
  ResetIndicatorRange();
  int id = 0;
  if (GetCalcIndicatorId(&id)) CreateIndicator(pKey, id);
  BOOL changed = FALSE;
  UpdateIndicatorRange(nullptr, &changed);
  GetClientRect(pInvalid);
  return TRUE;
}

// Returns 1 for a notice type it does not know and 0 otherwise, also when there is nothing to do.
// The rectangle is emptied first, so an ignored notice asks for no repaint.
int CTickChartWnd::OnIndicatorNotice(int nType, const void* pRecord, RECT* pInvalid,
                                     BOOL bCurrent) {
  if (pInvalid) ::SetRectEmpty(pInvalid);
  CStockKey* key = GetStockKey();
  if (!key || !m_bIndicatorShown || !pInvalid) return 0;
  int id = 0;
  switch (nType) {
    case 3:
      if (!pRecord || !RecordNamesSymbol(key, pRecord, FALSE)) return 0;
      // Without a calculator the id comes from the settings. If that fails too, id stays 0 and
      // CreateIndicator does nothing.
      if (!GetCalcIndicatorId(&id)) GetSettingIndicatorId(&id);
      CreateIndicator(key, id);
      {
        BOOL changed = FALSE;
        UpdateIndicatorRange(nullptr, &changed);
      }
      GetClientRect(pInvalid);
      return 0;
    case 1:
    case 2:
      GetClientRect(pInvalid);
      return 0;
    case MVS_SymbolChange:
      // This case relies on bCurrent alone and does not compare the notice's fields with the
      // indicator's lists, as the two cases below do.
      if (pRecord && bCurrent) CalcIndLabel(key, pInvalid, nType);
      return 0;
    case MVS_SymbolTick:
      if (IsNoticeForIndicator(key, nType, pRecord)) CalcIndLabel(key, pInvalid, nType);
      return 0;
    case MVS_SymbolTickListChange:
      if (IsNoticeForIndicator(key, nType, pRecord)) {
        // The anchor's index refers to the old points, and UpdateIndicatorRange starts its range
        // there by time, so it must be reset before the rebuild.
        m_drawCache.indicatorAnchor.Reset();
        OnIndicatorListChange(key, pInvalid);
      }
      return 0;
    case 8:
      return 0;
    default:
      return 1;
  }
}

// Applies the settings before it reads the indicator's id and visibility from them. If the
// sub-chart is hidden or the id invalid, the calculator is dropped, and with it DrawIndicator has
// nothing to draw.
void CTickChartWnd::OnIndicatorSettingChanged() {
  ResetIndicatorRange();
  ApplyChartSettings();
  UpdateIndicatorLists();
  int id = 0;
  CStockKey* key = GetStockKey();
  if (m_bIndicatorShown && GetSettingIndicatorId(&id)) {
    // Must come before the range update, which would otherwise start at an anchor found for the
    // previous indicator.
    ResetRepaintAnchors();
    CreateIndicator(key, id);
    BOOL changed = FALSE;
    UpdateIndicatorRange(nullptr, &changed);
  } else {
    m_pIndicatorCalc.reset();
  }
  // The tool cursor starts over on the new sub-chart.
  MoveToolCursor(0, 0, 0, 0, 0);
  ShowToolCursor(TRUE, 0);
  RepaintAll();
}

void CTickChartWnd::DrawIndicator(CDC* pDC, const CRect& indicatorArea) {
  int id = 0;
  if (!m_bIndicatorShown || indicatorArea.IsRectEmpty() || !GetCalcIndicatorId(&id)) return;
  // The lines go first so that the name lies on top of them.
  DrawIndicatorLines(pDC, indicatorArea);
  DrawIndicatorTitle(pDC, id, indicatorArea);
}

void CTickChartWnd::DrawIndicatorTitle(CDC* pDC, int nId, const CRect& area) {
  std::string name;
  CFontRef* font = nullptr;
  if (!pDC || !tick_value::GetIndicatorName(nId, &name) || name.empty() ||
      !GetChartFont(&font, TRUE) || !font->GetFont())
    return;
  RECT box{};
  if (!MeasureLabel(pDC, area, name, &box) || ::IsRectEmpty(&box)) return;
  // The checks that can return early are above this point, so the device context's settings are
  // changed only when they will also be restored.
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 22));
  CFont* oldFont = pDC->SelectObject(font->GetFont());
  // A shadow under the name keeps it readable over the lines.
  DrawShadowText(pDC, name, CRect(box), GetSchemeColor(GetScheme(), 41),
                 DT_VCENTER | DT_SINGLELINE);
  CRect rc(box);
  // Set again so that the name's colour does not depend on what DrawShadowText leaves selected.
  pDC->SetTextColor(GetSchemeColor(GetScheme(), 22));
  pDC->DrawText(name, &rc, DT_VCENTER | DT_SINGLELINE);
  pDC->SelectObject(oldFont);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);
}

// Draws up to three lines from the tick points or the minute points, depending on the mode. The
// lambdas hide the difference, so one loop serves both.
void CTickChartWnd::DrawIndicatorLines(CDC* pDC, CRect area) {
  CTickModeData* mode = GetModeData();
  if (!pDC || area.IsRectEmpty() || !m_pIndicatorCalc || !mode || !GetScheme()) return;
  const bool byTick = m_bTickMode != FALSE;
  const int count =
      byTick ? m_pIndicatorCalc->GetTickPointCount() : m_pIndicatorCalc->GetMinutePointCount();
  if (count <= 0) return;
  auto timeOf = [&](int i) {
    return byTick ? m_pIndicatorCalc->GetTickPoints()[i].time
                  : m_pIndicatorCalc->GetMinutePoints()[i].time;
  };
  auto valueOf = [&](int i, int k) {
    if (byTick) {
      const TickIndicatorPoint& p = m_pIndicatorCalc->GetTickPoints()[i];
      return k == 0 ? p.line1 : k == 1 ? p.line2 : p.line3;
    }
    const MinuteIndicatorPoint& p = m_pIndicatorCalc->GetMinutePoints()[i];
    return k == 0 ? p.line1 : k == 1 ? p.line2 : p.line3;
  };
  // By tick only the points in view are drawn, with one more on either side.
  int drawFirst = 0, drawLast = count - 1;
  if (byTick) {
    const TickIndicatorPoint* points = m_pIndicatorCalc->GetTickPoints();
    const TickSeries series = MakeTimeSeries(count, [points](int i) { return points[i].time; });
    int first = 0, last = count - 1;
    if (!CalcVisibleRange(pDC, &series, &first, &last)) return;
    if (first < 0 && last < 0 && first > last) return;
    // A view of 10..20 among 30 points draws 9..21, so the line runs on to the edges and does not
    // stop at the outermost visible points.
    drawFirst = std::clamp(first > 0 ? first - 1 : first, 0, count - 1);
    drawLast = std::clamp(last + 1 < count ? last + 1 : last, 0, count - 1);
  }
  const int lines = m_pIndicatorCalc->GetLineCount();
  if (lines <= 0) return;
  std::string name;
  tick_value::GetIndicatorName(m_pIndicatorCalc->GetIndicatorId(), &name);
  // GDI draws a pen of width 0 one pixel wide, so settings of 1 and 2 look the same.
  const int width = std::max(0, mode->GetLineWidth() - 1);
  static const int kSlots[3] = {76, 77, 78};
  CPen pens[3];
  // The pens are made before the first one is selected, so a failure can return without anything
  // to restore. After that the loop leaves by break or continue, never by return, because the old
  // pen must be selected again before these pens are destroyed.
  for (int k = 0; k < 3; ++k)
    if (!pens[k].CreatePen(PS_SOLID, width, GetSchemeColor(GetScheme(), kSlots[k]))) return;
  CPen* oldPen = pDC->SelectObject(&pens[0]);
  constexpr int kLeadIn = 10;
  for (int j = 0; j < lines && j < 3; ++j) {
    // A single line draws the point's third value.
    const int k = lines == 1 ? 2 : j;
    pDC->SelectObject(&pens[lines == 1 ? 0 : j]);
    CRect rc = area;
    // Points without a time or value are skipped, not drawn as a gap: the next LineTo joins the
    // valid points on either side.
    auto valid = [&](int i) {
      const int t = timeOf(i);
      return t != 0 && t != INT32_MIN && valueOf(i, k) != kTickIndicatorInvalid;
    };
    // A point's time finds its slot: the first visible tick at or after it.
    auto xOf = [&](int t) { return byTick ? XOfSlotTime(rc, t) : XOfTime(rc, t, FALSE); };
    int first = drawFirst;
    while (first <= drawLast && !valid(first)) ++first;
    if (first > drawLast) continue;
    bool moved = false;
    // Except for chart 3, a line begins at the first session's start, runs to the first valid
    // point and then goes level for 10 pixels. The points that follow are shifted to match.
    if (mode->GetChart() != 3) {
      if (m_sessionStarts.empty()) break;
      pDC->MoveTo(XOfTime(rc, static_cast<int>(m_sessionStarts[0]), FALSE),
                  YOfIndicator(valueOf(0, k), rc));
      const int y = YOfIndicator(valueOf(first, k), rc);
      pDC->LineTo(xOf(timeOf(first)), y);
      pDC->LineTo(pDC->GetCurrentPosition().x + kLeadIn, y);
      // xOf holds rc by reference, so this moves the points drawn below; rc is a fresh copy of the
      // area for each line.
      rc.left += kLeadIn;
      moved = true;
    }
    CRect clip;
    pDC->GetClipBox(&clip);
    if (clip.IsRectEmpty()) break;
    // By time a strip repaint after new minutes starts at the anchor its invalidation found.
    int start = first;
    if (!byTick) {
      m_drawCache.indicatorAnchor.lastIndex = count - 1;
      // The start found for the strip must not lie before the first valid point.
      start = std::max(first, FindSeriesStart(pDC, m_drawCache.indicatorAnchor, rc, width,
                                              tickpaint::StartRule::kFourPoint, timeOf));
    }
    const LONGLONG started = tickpaint::PaintCounter();
    int firstX = INT32_MIN;
    for (int i = start; i <= drawLast; ++i) {
      if (!valid(i)) continue;
      const int x = xOf(timeOf(i));
      const int y = YOfIndicator(valueOf(i, k), rc);
      if (!moved) {
        pDC->MoveTo(x, y);
        moved = true;
        firstX = x;
        continue;
      }
      if (firstX == INT32_MIN) firstX = x;
      // Points left of the first drawn one are passed over, so the line does not run back past its
      // beginning.
      if (x >= firstX) pDC->LineTo(x, y);
    }
    char step[96];
    std::snprintf(step, sizeof step, "DrawIndicator%d(%s)", j, name.c_str());
    LogSeriesTiming(step, pDC, start, drawLast + 1, started);
  }
  pDC->SelectObject(oldPen);
}

// ---- Value kinds of the indicator ----

BOOL CTickChartWnd::GetAxisValueKind(int nId, CStockKey* pKey, std::string* pFormat, int* pKind,
                                     BOOL* pFlag, BOOL bSkipPercentCheck) {
  *pKind = 0;
  *pFlag = FALSE;
  pFormat->clear();
  BOOL percent = FALSE;
  // Without a calculator the axis kind can still be had, but only if the caller skips the percent
  // check; percent is then FALSE.
  if (!IsPercentIndicator(&percent) && !bSkipPercentCheck) return FALSE;
  const TickValueKind kind =
      tick_value::AxisKind(nId, pKey ? pKey->GetSymbolType() : 0, percent, bSkipPercentCheck);
  *pKind = kind.kind;
  *pFlag = kind.flag;
  *pFormat = kind.format;
  return TRUE;
}

BOOL CTickChartWnd::GetCursorValueKind(int nId, CStockKey* pKey, std::string* pFormat, int* pKind,
                                       BOOL* pFlag, BOOL bAlternate) {
  *pKind = 0;
  *pFlag = FALSE;
  pFormat->clear();
  BOOL percent = FALSE;
  if (!IsPercentIndicator(&percent)) return FALSE;
  const TickValueKind kind =
      tick_value::CursorKind(nId, pKey ? pKey->GetSymbolType() : 0, percent, bAlternate);
  *pKind = kind.kind;
  *pFlag = kind.flag;
  *pFormat = kind.format;
  return TRUE;
}

void CTickChartWnd::GetValueUnitText(int nId, int nSymbolType, std::string* pText,
                                     BOOL bSkipPercentCheck) {
  BOOL percent = FALSE;
  IsPercentIndicator(&percent);
  *pText = tick_value::GetValueUnitText(nId, nSymbolType, percent, bSkipPercentCheck);
}

// Finds the widest axis label in either font and, on the way, moves the grid values onto what
// their labels say. It must therefore run after CalcIndicatorGrid. The width stays 0 for kinds
// outside 1..10.
BOOL CTickChartWnd::CalcIndicatorLabelWidth(CDC* pDC, CStockKey* pKey) {
  m_nIndicatorLabelWidth = 0;
  int id = 0;
  CFontRef* fonts[2] = {nullptr, nullptr};
  if (!pKey || !GetCalcIndicatorId(&id) || !GetChartFont(&fonts[0], FALSE)) return FALSE;
  GetChartFont(&fonts[1], TRUE);
  TickValueKind kind;
  if (!GetAxisValueKind(id, pKey, &kind.format, &kind.kind, &kind.flag, FALSE)) return FALSE;
  if (kind.kind < 1 || kind.kind > 10) return TRUE;
  std::string previous;
  auto measure = [&](const std::string& text) {
    for (CFontRef* f : fonts) {
      // The second font is optional, since the result of fetching it is not checked; the first one
      // is required above.
      if (!f) continue;
      CSize size;
      f->GetTextExtent(size, pDC, text);
      m_nIndicatorLabelWidth = std::max(m_nIndicatorLabelWidth, static_cast<int>(size.cx));
    }
  };
  for (int i = 0; i < 5; ++i) {
    const double value = m_dIndicatorGrid[i];
    std::string text;
    double shown = value;
    if (!tick_value::FormatAxisValue(kind, pKey, value, FALSE, &text, &shown)) continue;
    // Grid lines sit exactly at the labelled values.
    if (kind.kind == 8) {
      // For kind 8, shown acts as a unit and the line moves to a whole multiple of it, towards
      // zero: value 144 with shown 50 gives 100. A unit of 0 leaves the line where it is.
      if (shown != 0) m_dIndicatorGrid[i] = shown * std::trunc(value / shown);
    } else if (kind.kind == 10) {
      // Two neighbouring values with the same text share one position, so the same label does not
      // appear at two heights.
      if (i > 0 && text == previous) m_dIndicatorGrid[i] = m_dIndicatorGrid[i - 1];
    } else {
      m_dIndicatorGrid[i] = shown;
    }
    previous = text;
    measure(text);
  }
  std::string text;
  // The maximum is measured too, although a plain grid has no line there, so that the width also
  // fits its label.
  if (tick_value::FormatAxisValue(kind, pKey, m_dIndicatorMax, TRUE, &text, nullptr)) measure(text);
  return TRUE;
}
