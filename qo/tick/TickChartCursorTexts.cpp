// The texts the drawing tools ask the intraday chart for: the inspector's rows (the symbol's
// values at the cursor's tick, the benchmarks', the indicator's), the status-bar text and the
// two value popups beside the chart, and the colour rules of those values.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/tick/TickChartVolume.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickInspectorTexts.h"
#include "qo/tick/TickIndicatorCalc.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickValueKinds.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

enum : UINT {
  kCtOddPrice = 63032,
  kCtOddDiff = 63031,
  kCtAverage = 40006,
  kCtIndicatorTime = 39123,
};
// This is the same slot as the third indicator line (76 + 2), so the indicator's time row shares
// that line's colour.
constexpr int kCtIndicatorTimeSlot = 78;
// List kinds 55 and 60 go to the tick field getters in place of m_nTickListKind. An index found in
// one list must never be used with another.
constexpr int kCtAvgList = 55;
constexpr int kCtOddLotList = 60;

// INT_MIN marks a missing field, and the row builders also use it for "no tick under the cursor",
// so one test covers both cases.
bool CtMissing(int v) { return v == INT_MIN; }

// Takes seconds since midnight: 34215 gives 9 hours, 30 minutes and 15 seconds, so "09:30:15".
// Callers filter out missing times first, since nothing is checked here.
std::string CtClock(int t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return buf;
}

// Zero counts as no time, so midnight itself also shows as dashes.
std::string CtTimeText(int t) { return t <= 0 || CtMissing(t) ? "--:--:--" : CtClock(t); }


// The line captions per indicator id: ordinary symbols, then symbol types 6 and 9.
struct CtCaptionRow {
  // A caption id of 0 means the line at that position gets no row. The position matters: it
  // selects both the line value and the colour slot.
  int id;
  UINT normal[3];
  UINT type69[3];
};
// Searched from the top by id, so the order of the rows is free but an id must appear once. An id
// that is not here ends up with no captions.
constexpr CtCaptionRow kCtCaptions[] = {
    {1, {39184, 39185, 0}, {39186, 39187, 0}},
    {2, {0, 0, 39188}, {0, 0, 39188}},
    {3, {39189, 39190, 0}, {0, 0, 0}},
    {4, {0, 0, 39191}, {0, 0, 0}},
    {5, {39195, 39196, 0}, {0, 0, 0}},
    {6, {0, 0, 39199}, {0, 0, 0}},
    {7, {39200, 39201, 0}, {39200, 39201, 0}},
    {8, {0, 0, 39202}, {0, 0, 39202}},
    {9, {39203, 39204, 0}, {0, 0, 0}},
    {10, {0, 0, 39205}, {0, 0, 0}},
    {11, {39206, 39207, 0}, {0, 0, 0}},
    {12, {0, 0, 39208}, {0, 0, 0}},
    {13, {39209, 39210, 39211}, {39212, 39213, 0}},
    {14, {0, 0, 39214}, {0, 0, 39214}},
    {15, {39209, 39210, 39215}, {39212, 39213, 39215}},
    {16, {39216, 39217, 39218}, {39216, 39217, 0}},
    {17, {39219, 39220, 39221}, {39222, 39223, 0}},
    {18, {0, 0, 39224}, {0, 0, 39224}},
    {19, {39225, 39226, 0}, {0, 0, 0}},
    {20, {0, 0, 39227}, {0, 0, 0}},
    {21, {39230, 39231, 39228}, {0, 0, 0}},
    {22, {39230, 39231, 39229}, {0, 0, 0}},
    {23, {39232, 39233, 0}, {0, 0, 0}},
    {24, {0, 0, 39234}, {0, 0, 0}},
    {25, {39235, 39236, 0}, {0, 0, 0}},
    {26, {0, 0, 39237}, {0, 0, 0}},
    {27, {39238, 39239, 0}, {0, 0, 0}},
    {28, {0, 0, 39240}, {0, 0, 0}},
    {29, {39241, 39242, 0}, {0, 0, 0}},
    {30, {0, 0, 39243}, {0, 0, 0}},
    {31, {39244, 39245, 0}, {0, 0, 0}},
    {32, {0, 0, 39246}, {0, 0, 0}},
    {33, {39247, 39248, 0}, {0, 0, 0}},
    {34, {39249, 39250, 0}, {0, 0, 0}},
    {35, {0, 0, 39251}, {0, 0, 0}},
    {36, {39253, 39254, 39252}, {0, 0, 0}},
    {37, {0, 0, 39255}, {0, 0, 39255}},
    {38, {0, 0, 0}, {39212, 39213, 0}},
    {39, {0, 0, 0}, {0, 0, 39214}},
    {40, {0, 0, 0}, {39212, 39213, 39215}},
    {41, {0, 0, 0}, {39216, 39217, 0}},
    {42, {0, 0, 0}, {39222, 39223, 0}},
    {43, {0, 0, 0}, {0, 0, 39224}},
    {44, {0, 0, 0}, {0, 0, 39256}},
    {45, {39216, 39217, 39218}, {0, 0, 0}},
    {46, {39216, 39217, 0}, {0, 0, 0}},
    {47, {0, 0, 0}, {39192, 39193, 0}},
    {48, {0, 0, 0}, {0, 0, 39194}},
    {49, {0, 0, 0}, {39197, 39198, 0}},
    {50, {0, 0, 0}, {0, 0, 39199}},
    {63, {0, 0, 39271}, {0, 0, 39271}},
    {64, {0, 0, 0}, {0, 0, 43364}},
    {65, {43728, 43729, 43727}, {43728, 43729, 43727}},
};
// Ids 51 to 62 name only their third line, for symbol types 6 and 9: 39257 onwards.
constexpr int kCtSeriesFirstId = 51;
constexpr int kCtSeriesLastId = 62;
// The caption follows from the distance to the first id: 53 gives 39257 + 2 = 39259, and the last
// id, 62, gives 39268.
constexpr UINT kCtSeriesFirstCaption = 39257;

// Rows are written only while they fit the inspector's array.

}  // namespace

// ---- Colour rules ----

int CTickChartWnd::ColorByReference(int nReference, int nValue) {
  // A reference of 0 means there is nothing to compare with, so the value stays flat instead of
  // counting as a rise. With reference 1000, a value of 1010 is a rise and 990 a fall.
  if (nReference == 0 || nReference == nValue) return tick_texts::kSlotFlat;
  return nReference < nValue ? tick_texts::kSlotRise : tick_texts::kSlotFall;
}

int CTickChartWnd::ColorBySign(int nValue) {
  // The missing test has to come before the sign test, because INT_MIN is negative and would
  // otherwise take the colour of a fall.
  if (nValue == 0 || CtMissing(nValue)) return tick_texts::kSlotFlat;
  return nValue > 0 ? tick_texts::kSlotRise : tick_texts::kSlotFall;
}

int CTickChartWnd::ColorByTickDirection(CStockKey* pKey, int nTick) {
  if (!pKey || nTick < 0) return tick_texts::kSlotFlat;
  const int type = pKey->GetSymbolType();
  // These symbol types are coloured by price movement against the tick before; the other types use
  // the recorded trade side below.
  if (type == 2 || type == 3 || type == 4 || type == 11) {
    const int now = GetTickField(pKey, m_nTickListKind, nTick, FIELD_LAST_PRICE);
    // The first tick is compared with itself because the index stops at 0, so it comes out flat
    // and no negative index is read.
    const int before = GetTickField(pKey, m_nTickListKind, std::max(nTick - 1, 0), FIELD_LAST_PRICE);
    if (CtMissing(now) || CtMissing(before) || now == before) return tick_texts::kSlotFlat;
    return now > before ? tick_texts::kSlotRise : tick_texts::kSlotFall;
  }
  const int side = GetTickField(pKey, m_nTickListKind, nTick, FIELD_TRADE_SIDE);
  // The side is a character code, not a number: '1' is coloured as a fall, '2' as a rise, and
  // other values, a missing one included, stay flat.
  return side == '1' ? tick_texts::kSlotFall : side == '2' ? tick_texts::kSlotRise : tick_texts::kSlotFlat;
}

void CTickChartWnd::GetIndicatorCaptions(int nId, int nSymbolType, UINT pCaptions[3]) {
  // The captions are cleared first, so an unknown id returns three zeros and the caller adds no
  // rows for it. pCaptions must have room for three entries.
  pCaptions[0] = pCaptions[1] = pCaptions[2] = 0;
  const bool type69 = nSymbolType == 6 || nSymbolType == 9;
  if (nId >= kCtSeriesFirstId && nId <= kCtSeriesLastId) {
    // Other symbol types leave this range with zeros and still return, so the table below is not
    // searched for these ids.
    if (type69) pCaptions[2] = kCtSeriesFirstCaption + static_cast<UINT>(nId - kCtSeriesFirstId);
    return;
  }
  for (const CtCaptionRow& row : kCtCaptions) {
    if (row.id != nId) continue;
    const UINT* set = type69 ? row.type69 : row.normal;
    std::copy(set, set + 3, pCaptions);
    return;
  }
}

// ---- The inspector's rows ----

int CTickChartWnd::GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor,
                                       std::string (*pRows)[4]) {
  // Turns the anchor into a tick index, a time and an indicator point, then lets three builders
  // append their rows one after another. Each builder takes the count so far and returns the new
  // one, so their order is the order on screen.
  CStockKey* key = GetStockKey();
  TickLayout l;
  if (nArea < 0 || nArea > 2 || !pAnchor || !pRows || !key || !GetToolLayout(nullptr, &l))
    return 0;
  // These start values mean "nothing found". An anchor with nDate 0 keeps them, and the builders
  // then write placeholders or leave rows out.
  int tick = -1, time = 0, point = -1;
  const CTickIndicatorCalc* calc = m_pIndicatorCalc.get();
  if (pAnchor->nDate != 0 && nArea == 2) {
    // In the indicator area the anchor's nTime is an index into the calculated points, not a tick
    // index and not a clock time.
    point = pAnchor->nTime;
    if (calc && IsTickAxis()) {
      TickSeries series;
      int first = -1, last = -1;
      if (point >= 0 && point < calc->GetTickPointCount() &&
          GetToolIndicatorRange(&series, &first, &last)) {
        time = calc->GetTickPoints()[point].time;
        // Indicator points and ticks are separate lists with their own indexes, so the point's
        // time is the link between them.
        tick = FirstVisibleTickAtOrAfter(key, time);
      }
    } else if (calc && point >= 0 && point < calc->GetMinutePointCount()) {
      time = calc->GetMinutePoints()[point].time;
      int found = -1;
      // On the minute axis the time is turned into an x position first and the tick is looked up
      // from there. A failed lookup leaves tick at -1.
      if (TickOfTime(key, l.price, XOfTime(l.price, time, FALSE), time, &found)) tick = found;
    }
  } else if (pAnchor->nDate != 0) {
    // In the price and volume areas nTime is a tick index, while nBar gives the time: through
    // m_visibleTickTimes on the tick axis, or as a record index in the tick list otherwise.
    tick = pAnchor->nTime;
    const int bar = pAnchor->nBar;
    if (IsTickAxis())
      time = bar >= 0 && bar < static_cast<int>(m_visibleTickTimes.size())
                 ? static_cast<int>(m_visibleTickTimes[static_cast<size_t>(bar)])
                 : 0;
    else
      time = GetTickField(key, m_nTickListKind, bar, FIELD_TIME);
    // Only the tick axis searches for its point here; the minute axis derives it from the time
    // further down.
    if (m_bIndicatorShown && calc && IsTickAxis()) {
      TickSeries series;
      int first = -1, last = -1;
      if (GetToolIndicatorRange(&series, &first, &last))
        for (int i = first; i <= last; ++i)
          if (series.time(i) >= time) {
            // Takes the first point that is not earlier than the cursor. With points at 33000 and
            // 33060, a time of 33010 selects the second. Past the last point the index stays -1.
            point = i;
            break;
          }
    }
  }
  // The price and volume areas get a value row from this builder; the indicator area gets its own
  // from the indicator builder, so the cursor's value is not shown twice.
  int count = GetInspectorRows(tick, key, pRows, nArea == 0 || nArea == 1, pAnchor->dValue,
                               nArea == 0, l.volume);
  count = GetBenchInspectorRows(count, key, time, pRows);
  if (m_bIndicatorShown) {
    if (!IsTickAxis()) {
      // On the minute axis the point is worked out again from the time for each area, replacing an
      // index taken from the anchor. The time is cut to its minute first, so 34215 looks up 34200.
      point = -1;
      if (calc && time >= 1 && time <= 86400) {
        const int minute = CTickIndicatorCalc::MinuteOfTime(key, time - time % 60);
        if (minute >= 0 && minute < calc->GetMinutePointCount()) point = minute;
      }
    }
    count = GetIndicatorInspectorRows(count, point, key, pRows, nArea == 2, pAnchor->dValue,
                                      l.indicator);
  }
  return count;
}

int CTickChartWnd::GetInspectorRows(int nTick, CStockKey* pKey, std::string (*pRows)[4],
                                    BOOL bValueRow, double dValue, BOOL bPriceArea,
                                    const RECT& volumeArea) {
  // Starts at row 0, while the other two builders continue from the count they are given. The
  // capacity is that of the caller's array.
  tick_texts::CInspectorRows rows(pRows, 0, CTickChartWnd::kCursorRowCapacity);
  if (!pKey) return 0;
  const std::string none = win::LoadStringText(tick_texts::kNoData);
  // Without a tick the rows are still added, with placeholder texts, so the list does not change
  // its shape as the cursor moves over gaps.
  const bool hasTick = nTick >= 0;
  const int list = m_nTickListKind;
  std::string name;
  pKey->GetName(name);
  rows.Add(tick_texts::kName, name, tick_texts::kSlotFlat);
  const int time = hasTick ? GetTickField(pKey, list, nTick, FIELD_TIME) : INT_MIN;
  rows.Add(tick_texts::kTime, CtTimeText(time), tick_texts::kSlotFlat);
  const int ref = GetQuoteField(pKey, FIELD_REF_PRICE);
  std::string text;
  // The getter returns the raw number and fills the text in one call: the text is shown and the
  // number picks the colour.
  const int price = hasTick ? GetTickFieldString(pKey, list, nTick, FIELD_LAST_PRICE, &text, 1)
                            : INT_MIN;
  rows.Add(tick_texts::kPrice, hasTick ? text : none, hasTick ? ColorByReference(ref, price) : tick_texts::kSlotFlat);
  const int change = hasTick ? GetTickFieldString(pKey, list, nTick, FIELD_CHANGE, &text, 0)
                             : INT_MIN;
  // The ratio row reuses this slot, so change and ratio have the same colour even where the ratio
  // is rounded to zero.
  const int changeSlot = ColorBySign(change);
  rows.Add(tick_texts::kChange, !hasTick ? none : CtMissing(change) ? "--" : text, changeSlot);
  const int ratio = hasTick ? GetTickFieldString(pKey, list, nTick, FIELD_CHANGE_RATIO, &text, 0)
                            : INT_MIN;
  rows.Add(tick_texts::kRatio, !hasTick ? none : CtMissing(ratio) ? "--" : text, changeSlot);

  std::string id;
  pKey->GetID(id);
  const int type = pKey->GetSymbolType();
  const int sub = pKey->GetSubType();
  const int f13 = GetQuoteField(pKey, 13);
  const int f128 = GetQuoteField(pKey, 128);
  std::string unit;
  GetSymbolTypeText(pKey, unit);
  // Captures the symbol's type, subtype and quote fields 13 and 128, so the volume rows are
  // formatted under the same conditions.
  auto quoteText = [&](double v, int field) {
    std::string out = none;
    FormatQuoteValue(id, type, sub, out, v, field, f13, f128, nullptr, FALSE);
    return out;
  };
  // Volume mode 0 drops both the tick's volume and the day's total.
  if (m_nVolumeMode != 0) {
    const int vol = hasTick ? GetTickField(pKey, list, nTick, FIELD_TICK_VOLUME) : INT_MIN;
    rows.Add(tick_texts::kVolume, CtMissing(vol) ? none : quoteText(vol, FIELD_TICK_VOLUME) + unit,
             ColorByTickDirection(pKey, nTick));
    const int total = hasTick ? GetTickField(pKey, list, nTick, FIELD_TOTAL_VOLUME) : INT_MIN;
    rows.Add(tick_texts::kTotal, CtMissing(total) ? none : quoteText(total, FIELD_TOTAL_VOLUME) + unit,
             tick_texts::kSlotFlat);
  }
  if (!m_bTickMode) {
    // Cuts the time to the start of its minute: 34215 - 15 = 34200, shown as "09:30:00".
    const int minute = hasTick && time >= 0 && !CtMissing(time) ? time - time % 60 : INT_MIN;
    rows.Add(tick_texts::kMinuteTime,
             CtMissing(minute) ? "--:--:--" : CtClock(minute).substr(0, 6) + "00", tick_texts::kSlotFlat);
    // The lookup takes the address of its time argument, so it gets a copy and the minute value
    // itself stays as it was.
    int t = minute;
    int index = -1;
    std::string volume = none;
    if (!CtMissing(minute) && FindMinuteRecord(&t, &index) && index >= 0) {
      int v = GetTickField(pKey, m_nMinuteListKind, index, FIELD_MINUTE_VOLUME);
      // A minute record without a minute volume falls back to its tick volume; "--" appears only
      // when both are missing. The placeholder text means that no record was found at all.
      if (CtMissing(v)) v = GetTickField(pKey, m_nMinuteListKind, index, FIELD_TICK_VOLUME);
      if (CtMissing(v))
        volume = "--";
      else if (type == 12)
        volume = std::to_string(v);
      else
        volume = quoteText(v, FIELD_TICK_VOLUME);
    }
    rows.Add(tick_texts::kMinuteVolume, volume, tick_texts::kSlotFlat);
  }
  CTickModeData* mode = GetModeData();
  std::string settingSymbol;
  if (mode) mode->GetSymbolID(settingSymbol);
  // Odd-lot rows need a symbol in the mode data, the minute axis and a symbol with odd-lot
  // sessions. The two settings inside then choose the rows one by one.
  if (mode && !IsTickAxis() && !settingSymbol.empty() && HasOddLotSessions(pKey)) {
    int t = time;
    int index = -1;
    // One lookup serves both odd-lot rows. The index is valid only for the odd-lot list and only
    // while found is true.
    const bool found = hasTick && !CtMissing(t) && FindOddLotMinute(pKey, &t, &index) && index >= 0;
    if (mode->GetOddPrice()) {
      const int v = found ? GetTickFieldString(pKey, kCtOddLotList, index, FIELD_MINUTE_CLOSE,
                                               &text, 0)
                          : INT_MIN;
      if (CtMissing(v))
        rows.Add(kCtOddPrice, none, tick_texts::kSlotFlat);
      else
        rows.Add(kCtOddPrice, text, ColorByReference(GetQuoteField(pKey, FIELD_ODD_REF_PRICE), v));
    }
    if (mode->GetOddPriceDif()) {
      const int v =
          found ? GetTickFieldString(pKey, kCtOddLotList, index, FIELD_MINUTE_ODD_DIFF, &text, 0) : INT_MIN;
      rows.Add(kCtOddDiff, CtMissing(v) ? none : text, tick_texts::kSlotFlat);
    }
  }
  // The remaining rows depend on settings in the mode data, so without it the list ends here.
  if (!mode) return rows.Count();
  if (bValueRow) {
    if (bPriceArea) {
      // Prices are whole numbers in the symbol's scale, so the fraction of the cursor's value is
      // cut off: 1234.7 becomes 1234.
      const int v = static_cast<int>(dValue);
      std::string valueText;
      // With this label setting the price axis shows changes in percent, so the cursor's value is
      // converted against the reference price to match it.
      if (mode->GetYLabel() == 2)
        valueText = TickChangeRatioText(*pKey, v, ref);
      else
        pKey->GetPriceString(v, valueText, 1);
      rows.Add(tick_texts::kValue, valueText, ColorByReference(ref, v));
    } else {
      BOOL linear = TRUE;
      IsLinearVolumeScale(&linear);
      int top = 0, aux = 0;
      if (!VolumeScaleTop(nullptr, volumeArea, linear, &top, &aux)) return rows.Count();
      // Here dValue is a position in the volume area, not a volume. It is converted with the same
      // top value and linear flag as the scale, otherwise the text would disagree with the axis
      // labels.
      const double volume = VolumeOfY(dValue, volumeArea, linear, top);
      std::string valueText;
      FormatFieldNumber(id, type, sub, &valueText, volume, FIELD_TICK_VOLUME, f13, f128, nullptr,
                        FALSE);
      rows.Add(tick_texts::kValue, valueText + unit, tick_texts::kSlotFlat);
    }
  }
  if (!IsTickAxis() && mode->GetShowAvgLine()) {
    int average = INT_MIN;
    if (hasTick && !CtMissing(time)) {
      int t = time;
      int index = -1;
      // The averages come either from a record list or from m_avgPoints. The index belongs to the
      // source that was searched, so lookup and read stay together in each branch.
      if (HasAvgTickList()) {
        if (FindAvgMinute(pKey, &t, &index) && index >= 0)
          average = GetTickField(pKey, kCtAvgList, index, FIELD_AVG_PRICE);
      } else if (FindAvgPoint(pKey, time, &index, static_cast<int>(m_avgPoints.size())) &&
                 index >= 0) {
        average = m_avgPoints[static_cast<size_t>(index)].first;
      }
    }
    if (CtMissing(average)) {
      rows.Add(kCtAverage, none, tick_texts::kSlotFlat);
    } else {
      // Decimal counts outside 0 to 9 are treated as an unscaled whole number, which keeps the
      // power of ten within bounds.
      const int d = pKey->GetDecimalPt();
      const double divisor = d >= 0 && d <= 9 ? std::pow(10.0, d) : 1.0;
      // As many decimals as the price's tick size has below the point, at most six.
      const int spread = pKey->FindSpread(average);
      int decimals = d >= 0 && d <= 9 ? d : 0;
      // Each trailing zero of the spread removes one decimal. With 4 decimals and a spread of 50
      // one is dropped, so an average of 123450 prints as 12.345. A spread of 0 or less keeps them
      // all.
      if (spread > 0)
        for (int s = spread; decimals > 0 && s % 10 == 0; s /= 10) --decimals;
      decimals = std::min(decimals, 6);
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*f", decimals, average / divisor);
      rows.Add(kCtAverage, buf, ColorByReference(ref, average));
    }
  }
  return rows.Count();
}

const std::vector<std::unique_ptr<CStockKey>>* CTickChartWnd::ToolBenchKeys() {
  // The index selects one of two benchmark sets; outside 0 and 1 there is none. The keys stay
  // owned by the chart, so callers must not delete them or keep the pointer.
  const int list = GetBenchIndex();
  return list >= 0 && list < 2 ? &m_benchKeys[list] : nullptr;
}

int CTickChartWnd::GetBenchInspectorRows(int nStart, CStockKey* pKey, int nTime,
                                         std::string (*pRows)[4]) {
  // Appends three rows per benchmark (name, price, ratio) after nStart. When no benchmarks are
  // shown nStart is returned unchanged, so the caller's count stays right.
  tick_texts::CInspectorRows rows(pRows, nStart, CTickChartWnd::kCursorRowCapacity);
  RECT price{};
  const auto* benches = ToolBenchKeys();
  if (!pKey || !benches || !IsBenchmarkShown() || !GetPriceAreaRect(nullptr, &price))
    return nStart;
  InsetDataAreas(&price, nullptr, nullptr, nullptr);
  const std::string none = win::LoadStringText(tick_texts::kNoData);
  int position = 0;
  for (const auto& bench : *benches) {
    const int slot = std::min(tick_texts::kSlotBenchFirst + position, tick_texts::kSlotBenchLast);
    // The position advances before the null test, so an empty entry still uses up its colour and
    // the later benchmarks keep theirs. Positions past the last slot share that slot.
    ++position;
    if (!bench) continue;
    CStockKey* key = bench.get();
    // The benchmark has its own tick list, so the cursor's tick index cannot be reused; the tick
    // is found again by time.
    int tick = -1;
    const int n = GetTickRecordCount(key, m_nTickListKind);
    if (m_bTickMode) {
      if (n > 0) {
        int first = 0, last = 0;
        if (!VisibleTickRange(key, n, &first, &last)) break;
        // Tick mode takes the last visible tick at or before the cursor's time, so no later trade
        // is shown.
        tick = LastTickNotAfter(key, first, last, nTime);
      }
    } else if (!TickOfTime(key, price, XOfTime(price, nTime, FALSE), nTime, &tick)) {
      // Reset explicitly, so that a failed lookup cannot leave an index behind.
      tick = -1;
    }
    std::string name, text;
    key->GetName(name);
    rows.Add(tick_texts::kName, name, slot);
    const int ref = GetQuoteField(key, FIELD_REF_PRICE);
    const int p = tick >= 0 ? GetTickFieldString(key, m_nTickListKind, tick, FIELD_LAST_PRICE,
                                                 &text, 1)
                            : INT_MIN;
    rows.Add(tick_texts::kPrice, tick >= 0 ? text : none, tick >= 0 ? ColorByReference(ref, p) : tick_texts::kSlotFlat);
    // The change is read only for its sign, which colours the ratio row; it gets no row of its
    // own.
    const int change = tick >= 0 ? GetTickField(key, m_nTickListKind, tick, FIELD_CHANGE) : INT_MIN;
    const int ratio =
        tick >= 0 ? GetTickFieldString(key, m_nTickListKind, tick, FIELD_CHANGE_RATIO, &text, 0)
                  : INT_MIN;
    rows.Add(tick_texts::kRatio, CtMissing(ratio) ? "--" : text, ColorBySign(change));
  }
  return rows.Count();
}

int CTickChartWnd::GetIndicatorInspectorRows(int nStart, int nPoint, CStockKey* pKey,
                                             std::string (*pRows)[4], BOOL bValueRow,
                                             double dValue, const RECT& /*indicatorArea*/) {
  // Continues after nStart and returns it unchanged when there is nothing to show. A negative
  // nPoint means "no point": the tick axis then shows placeholders, the minute axis adds no rows.
  tick_texts::CInspectorRows rows(pRows, nStart, CTickChartWnd::kCursorRowCapacity);
  const CTickIndicatorCalc* calc = m_pIndicatorCalc.get();
  if (!calc || !pKey) return nStart;
  const bool tickAxis = IsTickAxis() != FALSE;
  const int count = tickAxis ? calc->GetTickPointCount() : calc->GetMinutePointCount();
  if (nPoint >= count || calc->GetLineCount() == 0) return nStart;
  // Lines start as invalid, so without a point each captioned line shows the placeholder text.
  double line[3] = {kTickIndicatorInvalid, kTickIndicatorInvalid, kTickIndicatorInvalid};
  int time = 0;
  if (nPoint >= 0) {
    if (tickAxis) {
      const TickIndicatorPoint& p = calc->GetTickPoints()[nPoint];
      time = p.time;
      line[0] = p.line1, line[1] = p.line2, line[2] = p.line3;
    } else {
      const MinuteIndicatorPoint& p = calc->GetMinutePoints()[nPoint];
      time = p.time;
      line[0] = p.line1, line[1] = p.line2, line[2] = p.line3;
    }
  }
  if (!tickAxis && (nPoint < 0 || time < 1 || time > 86400)) return nStart;
  rows.Add(kCtIndicatorTime, nPoint < 0 ? "--:--:--" : CtClock(time), kCtIndicatorTimeSlot);
  const bool noPoint = nPoint < 0;
  const int type = pKey->GetSymbolType();
  const std::string none = win::LoadStringText(tick_texts::kNoData);
  // The captions of an id, with the lines' colours 76, 77, 78 (76 for a one-line indicator),
  // and the line values in the id's value kind with their unit.
  auto addCaptions = [&](int nId, int nLines, BOOL bPercent) {
    UINT captions[3];
    GetIndicatorCaptions(nId, type, captions);
    // In percent mode only the third line keeps its caption, and ids 21 and 22 name only their
    // third line in either mode. Id 36 does the opposite outside percent mode and drops the third.
    if (bPercent || nId == 21 || nId == 22) captions[0] = captions[1] = 0;
    if (!bPercent && nId == 36) captions[2] = 0;
    TickValueKind kind = tick_value::AxisKind(nId, type, bPercent, FALSE);
    if (bPercent) kind.format = tick_value::GetValueUnitFormat(nId);
    for (int i = 0; i < 3; ++i) {
      if (captions[i] == 0) continue;
      // A one-line indicator has its caption in the third position but is drawn in the first
      // colour, so its slot must not follow i.
      const int slot = nLines == 1 ? 76 : 76 + i;
      const double v = line[i];
      // A one-line percentage formats its line alone; other one-line ids all three.
      const bool formatted = nLines == 1 ? (!bPercent || i == 2) : i < nLines;
      std::string text, unit;
      // The general unit text is used only when formatting produced a text without its own unit,
      // so a unit is not added twice or to an empty value.
      if (!noPoint && formatted &&
          tick_value::FormatCursorValue(kind, pKey, v, FALSE, &text, &unit) && !text.empty() &&
          unit.empty())
        unit = tick_value::GetValueUnitText(nId, type, bPercent, FALSE);
      rows.Add(captions[i], noPoint || v == kTickIndicatorInvalid ? none : text + unit, slot);
    }
  };
  int companion = 0;
  if (GetCompanionIndicator(calc->GetIndicatorId(), &companion) && companion > 0) {
    // The count is kept so that the writer can be set back to two rows after it. The indicator's
    // own captions then overwrite a third companion row.
    const int before = rows.Count();
    // The companion's rows come first and show this calculator's line values under the companion's
    // captions and value kind.
    addCaptions(companion, 2, FALSE);
    // A companion names two lines at most.
    if (rows.Count() - before > 2)
      rows = tick_texts::CInspectorRows(pRows, before + 2, CTickChartWnd::kCursorRowCapacity);
  }
  addCaptions(calc->GetIndicatorId(), calc->GetLineCount(), calc->GetPercentScale());
  if (bValueRow) {
    std::string text, timeText;
    // The row is added only if the conversion succeeds. For this area it rejects a negative point,
    // so the value row disappears when no point was found.
    if (GetYValueText(2, pKey, dValue, nPoint, &text, &timeText, TRUE)) rows.Add(tick_texts::kValue, text, tick_texts::kSlotFlat);
  }
  return rows.Count();
}

BOOL CTickChartWnd::GetYValueText(int nArea, CStockKey* pKey, double dValue, int nIndex,
                                  std::string* pValueText, std::string* pTimeText,
                                  BOOL bWithUnit) {
  // Areas 0, 1 and 2 are price, volume and indicator. The output texts may be used only after
  // TRUE, since a failure can come before either is written.
  if (!pKey || !pValueText || !pTimeText) return FALSE;
  CTickModeData* mode = GetModeData();
  std::string unit;
  if (nArea == 0) {
    if (!mode) return FALSE;
    const int v = static_cast<int>(dValue);
    // With a unit the price is written in full, as the inspector wants it. Without one, as in the
    // popup beside the chart, it follows the style of the axis labels.
    if (bWithUnit)
      pKey->GetPriceString(v, *pValueText, 1);
    else if (mode->GetYLabel() == 2)
      *pValueText = TickChangeRatioText(*pKey, v, GetQuoteField(pKey, FIELD_REF_PRICE));
    else if (IsIndexLike(pKey))
      *pValueText = FormatScaledValue(pKey, v, TRUE);
    else
      *pValueText = FormatScalePrice(pKey, dValue);
    // In the price and volume areas nIndex is a tick index; in the indicator area it is a point
    // index.
    GetTickFieldString(pKey, m_nTickListKind, nIndex, FIELD_TIME, pTimeText, 0);
    return TRUE;
  }
  if (nArea == 1) {
    RECT volume{};
    if (!GetVolumeAreaRect(nullptr, &volume) || !mode) return FALSE;
    BOOL linear = TRUE;
    IsLinearVolumeScale(&linear);
    int top = 0, aux = 0;
    if (!VolumeScaleTop(nullptr, volume, linear, &top, &aux)) return FALSE;
    const double v = VolumeOfY(dValue, volume, linear, top);
    std::string id;
    pKey->GetID(id);
    FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), pValueText, v,
                      FIELD_TICK_VOLUME, GetQuoteField(pKey, 13), GetQuoteField(pKey, 128),
                      nullptr, FALSE);
    GetSymbolTypeText(pKey, unit);
    const int t = GetTickFieldString(pKey, m_nTickListKind, nIndex, FIELD_TIME, pTimeText, 0);
    // The volume area shows the start of the minute, so 34215 becomes "09:30:00". Outside 1 to
    // 86400 the text from the getter stays.
    if (t >= 1 && t <= 86400) *pTimeText = CtClock(t - t % 60);
  } else if (nArea == 2) {
    RECT area{};
    const CTickIndicatorCalc* calc = m_pIndicatorCalc.get();
    int id = 0;
    if (!GetIndicatorAreaRect(nullptr, &area) || !calc || !GetCalcIndicatorId(&id)) return FALSE;
    const bool tickAxis = IsTickAxis() != FALSE;
    const int count = tickAxis ? calc->GetTickPointCount() : calc->GetMinutePointCount();
    if (nIndex < 0 || nIndex >= count) return FALSE;
    const int t = tickAxis ? calc->GetTickPoints()[nIndex].time : calc->GetMinutePoints()[nIndex].time;
    if (t < 1 || t > 86400) return FALSE;
    const double v = IndicatorOfY(dValue, area);
    TickValueKind kind;
    GetCursorValueKind(id, pKey, &kind.format, &kind.kind, &kind.flag, FALSE);
    tick_value::FormatCursorValue(kind, pKey, v, TRUE, pValueText, &unit);
    // The general unit is only a fallback for kinds whose formatter gave none.
    if (unit.empty()) GetValueUnitText(id, pKey->GetSymbolType(), &unit, FALSE);
    *pTimeText = CtClock(t);
  } else {
    return FALSE;
  }
  if (bWithUnit) *pValueText += unit;
  return TRUE;
}

// ---- Status text and value popups ----

void CTickChartWnd::GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) {
  CStockKey* key = GetStockKey();
  // pText is left untouched whenever the anchor leads to no tick, so the caller should set it
  // before the call.
  if (!pText || !pAnchor || nArea < 0 || nArea > 2 || !key) return;
  // This is a tick index for the price and volume areas. For the indicator area it is a point
  // index, replaced below by the tick that matches the point's time.
  int tick = pAnchor->nTime;
  if (nArea == 2) {
    RECT price{};
    const CTickIndicatorCalc* calc = m_pIndicatorCalc.get();
    if (!calc || !GetPriceAreaRect(nullptr, &price)) return;
    InsetDataAreas(&price, nullptr, nullptr, nullptr);
    TickSeries series;
    int first = -1, last = -1;
    if (!GetToolIndicatorRange(&series, &first, &last) || tick < 0 || tick >= series.count) return;
    const int t = series.time(tick);
    if (IsTickAxis()) {
      tick = FirstVisibleTickAtOrAfter(key, t);
    } else if (!TickOfTime(key, price, XOfTime(price, t, FALSE), t, &tick)) {
      return;
    }
  }
  if (tick < 0) return;
  std::string name, time, price, field;
  key->GetName(name);
  GetTickFieldString(key, m_nTickListKind, tick, FIELD_TIME, &time, IsTickAxis() ? 0 : 1);
  GetTickFieldString(key, m_nTickListKind, tick, FIELD_LAST_PRICE, &price, 1);
  std::string id;
  key->GetID(id);
  const int type = key->GetSymbolType();
  const int sub = key->GetSubType();
  const int f13 = GetQuoteField(key, 13);
  const int f128 = GetQuoteField(key, 128);
  int volume = GetTickField(key, m_nTickListKind, tick, FIELD_TICK_VOLUME);
  // A missing or negative volume is shown as 0 here, unlike in the inspector, where a missing one
  // gets the placeholder text.
  if (CtMissing(volume) || volume < 0) volume = 0;
  std::string volumeText;
  FormatFieldNumber(id, type, sub, &volumeText, volume, FIELD_TICK_VOLUME, f13, f128, nullptr,
                    FALSE);
  // The order of the arguments is part of the template's contract: name, time, price, volume,
  // open, high, low, reference and total. A new value inserted in the middle would shift the ones
  // after it.
  std::vector<std::string> args{name, time, price, volumeText};
  for (int f : {FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE, FIELD_REF_PRICE}) {
    GetQuoteFieldString(key, f, &field, 0);
    args.push_back(field);
  }
  int total = GetTickField(key, m_nTickListKind, tick, FIELD_TOTAL_VOLUME);
  if (CtMissing(total) || total < 0) total = 0;
  std::string totalText;
  FormatQuoteValue(id, type, sub, totalText, total, FIELD_TOTAL_VOLUME, f13, f128, nullptr, FALSE);
  args.push_back(totalText);
  *pText = tick_texts::FillTemplate(win::LoadStringText(tick_texts::kBarTip), args);
}

void CTickChartWnd::ShowValueLabel(double /*dValue*/, int nArea, ToolAnchor anchor,
                                   COLORREF /*crColor*/, bool bShow) {
  // Stored before the checks, so the chart knows the last cursor anchor even when no popup is
  // shown or the popups are being hidden.
  m_cursorAnchor = anchor;
  CFontRef* font = nullptr;
  if (nArea < 0 || nArea > 2 || !GetChartFont(&font, FALSE) || !font || !font->GetFont()) return;
  CToolYValueWnd& timeWnd = m_yValueWnd[0];
  CToolYValueWnd& valueWnd = m_yValueWnd[1];
  if (!timeWnd.GetSafeHwnd() || !valueWnd.GetSafeHwnd()) return;
  const UINT hide = SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER;
  if (!bShow) {
    timeWnd.SetWindowPos(nullptr, 0, 0, 0, 0, hide | SWP_NOZORDER);
    valueWnd.SetWindowPos(nullptr, 0, 0, 0, 0, hide | SWP_NOZORDER);
    return;
  }
  CStockKey* key = GetStockKey();
  RECT chart{}, time{};
  POINT pt{};
  // The anchor is passed by value. An adjustment made through its address while clamping reaches
  // the text lookup that follows, but neither the caller nor m_cursorAnchor.
  std::string valueText, timeText;
  // An anchor off the data or outside its area leaves the popups where they were.
  if (!key || !GetChartAndTimeRect(nullptr, &chart, &time) ||
      !AnchorToPointClamped(nArea, &anchor, &pt) ||
      !GetYValueText(nArea, key, anchor.dValue, anchor.nTime, &valueText, &timeText, FALSE))
    return;
  CFont* f = font->GetFont();
  // Each popup moves only when its text or its place changed, so a resting cursor does not
  // flicker.
  auto place = [&](CToolYValueWnd& wnd, const std::string& text, bool timePopup) {
    // The old text and place are read before the new text is set, because the comparison below
    // needs both.
    std::string old;
    wnd.GetWindowText(old);
    CRect where;
    wnd.GetWindowRect(&where);
    // The window rectangle comes in screen coordinates, while left and top are in the chart's
    // client coordinates, so it is converted before they are compared.
    ScreenToClient(&where);
    wnd.SetWindowText(text.c_str());
    const CRect extent = wnd.CalcTextRect(f);
    // The time popup is centred under the cursor: x 200 and width 50 give 175. The value popup
    // ends three pixels left of the chart: with chart.left 60 and width 40 it starts at 17.
    const int left = timePopup ? pt.x - extent.Width() / 2 : chart.left - 3 - extent.Width();
    const int top = timePopup ? time.top : pt.y - extent.Height() / 2;
    wnd.SetFontAndFit(f);
    if (old == text && wnd.IsWindowVisible() && where.left == left && where.top == top) return;
    // SWP_NOSIZE makes the two zeros harmless and keeps the window's current size, so the font and
    // size have to be set before this call. SWP_NOACTIVATE leaves the focus where it is.
    wnd.SetWindowPos(nullptr, left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER |
                         SWP_NOZORDER);
  };
  place(timeWnd, timeText, true);
  place(valueWnd, valueText, false);
  // Paints the chart's pending area at once instead of waiting for the next paint message, so it
  // keeps up with the moved popups.
  UpdateWindow();
}

