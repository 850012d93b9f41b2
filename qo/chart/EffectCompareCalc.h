#pragma once
// What the comparison chart computes: the date range of its settings, each symbol's history
// trimmed to it with today's bar from the live quote, the common date axis of period keys, the
// cumulative return series from each symbol's base bar, the percentage scale with its labels,
// and the mappings between axis index, percentage and pixels. It owns the series cache; the
// symbols and settings come from the host pane each time.

#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qoStock/HistData.h"
#include "win/Geometry.h"

class CEffectModeData;
class CStockKey;
class CTADataSeries;
class IEffectPaneHost;

namespace effect_calc {

constexpr double kMissing = -2147483648.0;
constexpr int kOthers = 6;

enum PeriodKind { kDay = 0, kWeek = 1, kMonth = 2 };
// Day for FreqType 0 and 3, week for 1 and 4, month for 2 and 5.
PeriodKind PeriodOf(int nFreqType);
// Local date parts.
int YmdOf(std::time_t t);
std::time_t TimeOfYmd(int ymd);
// The period key of a yyyymmdd date (day: itself; month: yyyymm; week: yyyymm*100 + week).
int DateKey(PeriodKind kind, int ymd);
// Start of the relative range type 0 to 9 from today's local date (midnight).
std::time_t RelativeStart(int nRangeType, std::time_t now);
// Periods between start and end for a frequency code (8..13), 0 for others.
int PeriodCount(int nFreq, std::time_t start, std::time_t end);
// Start and end period keys of a range; false without a valid kind.
bool RangeKeys(PeriodKind kind, std::time_t start, std::time_t end, int* pStart, int* pEnd);
// The bars from the base bar on (the last bar on or before the period start of the range).
void TrimBars(PeriodKind kind, std::time_t rangeStart, std::vector<QOHistData>& bars);
// Today's bar merged into the bars (same period: last bar updated; else appended).
void MergeTodayBar(PeriodKind kind, std::time_t rangeEnd, const QOHistData& today,
                   std::vector<QOHistData>& bars);

// A close that is no value.
bool IsNoCloseValue(int close);
// Step and labels of the percentage scale (pure part of ComputeScale).
struct ScaleResult {
  double top = 0, bottom = 0;
  std::vector<std::pair<int, std::string>> labels;
  std::string widest;
  bool ok = false;
};
// area: the chart area; nDigitHeight: the digit font's height; nSpread: the main symbol's tick
// size at price level 1 (the margin of a flat scale).
ScaleResult ComputeScaleFor(double top, double bottom, const CRect& area, int nDigitHeight,
                            int nSpread);

int IndexToX(int i, const CRect& area, int first, int last);
int XToIndex(int x, const CRect& area, int first, int last);
int ValueToY(double v, const CRect& area, double top, double bottom);
double YToValue(int y, const CRect& area, double top, double bottom);

}  // namespace effect_calc

class CEffectCompareCalc {
 public:
  explicit CEffectCompareCalc(const IEffectPaneHost* pHost);
  ~CEffectCompareCalc();
  CEffectCompareCalc(const CEffectCompareCalc&) = delete;
  CEffectCompareCalc& operator=(const CEffectCompareCalc&) = delete;

  // Tests put "now" where they need it.
  void SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }
  std::time_t Now() const;

  CEffectModeData* GetModeData() const;
  CStockKey* GetMainKey() const;
  CStockKey* GetOtherKey(int nSlot) const;
  int GetFrequency(const CStockKey* pKey) const;

  // ---- Loading ----
  int ReloadSymbol(CStockKey* pKey, int nFreq);
  void ClearSeriesCache() { m_cache.clear(); }
  void ResetData();
  void BuildQuoteBar(CStockKey* pKey);
  void LoadHistory(CStockKey* pKey);

  // ---- Range and axis ----
  bool GetCompareRange(std::time_t* pStart, std::time_t* pEnd) const;
  int ToDateKey(int ymd) const;
  bool GetRangeKeys(std::time_t start, std::time_t end, int* pStart, int* pEnd) const;
  int BuildDateAxis();
  const std::vector<int>& GetAxis() const { return m_axis; }
  int GetLastIndex() const { return m_nLastIndex; }

  // ---- Series and scale ----
  void ComputeSeries();
  void ComputeScale(CStockKey* pMain, const CRect& area, int nDigitHeight);
  const std::deque<double>& GetMainSeries() const { return m_main; }
  const std::deque<double>& GetOtherSeries(int nSlot) const { return m_others[nSlot]; }
  double GetScaleTop() const { return m_dTop; }
  double GetScaleBottom() const { return m_dBottom; }
  const std::vector<std::pair<int, std::string>>& GetYLabels() const { return m_yLabels; }
  const std::string& GetWidestLabel() const { return m_strWidest; }
  void ClearWidestLabel() { m_strWidest.clear(); }

  // ---- Look-ups ----
  std::shared_ptr<CTADataSeries> FindSeries(int nType, const char* pId, int* pIndex) const;
  std::shared_ptr<CTADataSeries> FindSeriesOf(const CStockKey* pKey) const;
  bool HasOtherSeries() const;
  int FindBarIndex(int nKey, const std::string& id) const;
  // The cumulative return of a stored series at bar n (base: the first positive close up to n).
  static double ReturnAt(const CTADataSeries& series, int n);
  int GetLastPrice(CStockKey* pKey) const;
  int GetEarliestDate() const { return m_nEarliest; }

 private:
  static std::string IdOf(const CStockKey* pKey);
  void StoreBars(const std::string& id, const std::vector<QOHistData>& bars);
  void ComputeOne(const CTADataSeries& series, std::deque<double>& out);

  const IEffectPaneHost* m_pHost;
  std::function<std::time_t()> m_clock;
  std::vector<std::shared_ptr<CTADataSeries>> m_cache;
  std::unique_ptr<QOHistData> m_pToday;
  int m_nEarliest = -1;
  std::vector<int> m_axis;  // ordered distinct keys
  int m_nLastIndex = -1;
  std::deque<double> m_main;
  std::deque<double> m_others[effect_calc::kOthers];
  double m_dTop = -1000.0;
  double m_dBottom = 10000000.0;
  std::vector<std::pair<int, std::string>> m_yLabels;
  std::string m_strWidest;
};
