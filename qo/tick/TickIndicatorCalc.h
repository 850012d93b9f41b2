#pragma once
// The intraday chart's indicator sub-chart data: the indicators are fields of the symbol key's
// per-tick records (fund flow, order counts, volume averages...), read incrementally, kept as
// one point per tick and one per minute of the day, with their ratio or difference lines and
// the value range of a span of points.

#include <cstdint>
#include <vector>

#include "win/Types.h"

class CStockKey;

// A double point value that is not there (the key's missing integer as a double).
inline constexpr double kTickIndicatorInvalid = -2147483648.0;

struct TickIndicatorPoint {
  int time = 0;  // seconds of the day; 0: not filled
  int count1 = 0;
  int count2 = 0;
  double line1 = 0;
  double line2 = 0;
  double line3 = 0;  // the line of one-line indicators
  double raw1 = 0;
  double raw2 = 0;
};

struct MinuteIndicatorPoint {
  int time = 0;  // start of the minute (ids 74-77: time of the last tick taken)
  int count1 = 0;
  int count2 = 0;
  double line1 = 0;
  double line2 = 0;
  double line3 = 0;
  double raw1 = 0;
  double raw2 = 0;
  int firstTickIndex = 0;
  int lastTickIndex = 0;
};

struct TickIndicatorFields {
  int field1 = 0;
  int field2 = 0;
  int field3 = 0;  // 0: none
};

// Line count and percentage scale the chart gives an indicator id (symbol type for id 17).
int TickIndicatorLineCount(int indicatorId, int symbolType);
BOOL TickIndicatorIsPercent(int indicatorId);

class CTickIndicatorCalc {
 public:
  static constexpr int kMinutesPerDay = 1440;

  CTickIndicatorCalc(int indicatorId, int lineCount, BOOL percentScale, bool tickMode);
  virtual ~CTickIndicatorCalc();

  // One incremental run: the records that arrived since the last run plus the newest one.
  BOOL Calculate(CStockKey* key, int indicatorId);
  BOOL BuildMinutes(CStockKey* key, int from, int to);
  BOOL CalcRange(int from, int to, BOOL* pChanged);
  // Minute index of a time of day over the key's sessions; -1 without a key or a bad time.
  static int MinuteOfTime(const CStockKey* key, int seconds);
  void ResetMinutes();
  static TickIndicatorFields FieldsOf(int indicatorId);

  const TickIndicatorPoint* GetTickPoints() const {
    return m_tickPoints.empty() ? nullptr : m_tickPoints.data();
  }
  const MinuteIndicatorPoint* GetMinutePoints() const {
    return m_minutePoints.empty() ? nullptr : m_minutePoints.data();
  }
  int GetTickPointCount() const { return static_cast<int>(m_tickPoints.size()); }
  int GetMinutePointCount() const { return m_nLastMinute + 1; }
  int GetIndicatorId() const { return m_nIndicatorId; }
  int GetLineCount() const { return m_nLineCount; }
  int GetPercentScale() const { return m_bPercentScale; }
  void GetRange(double* pMax, double* pMin) const {
    *pMax = m_dMaxValue;
    *pMin = m_dMinValue;
  }
  // Start over: the next run reads every record again.
  void SetNextTick(int next) { m_nNextTick = next; }
  void ClearTickPoints() { m_tickPoints.clear(); }
  int GetNextTick() const { return m_nNextTick; }

 private:
  struct ReaderSpec;
  BOOL RunReader(CStockKey* key, int id);
  BOOL ReadGeneric(CStockKey* key, const ReaderSpec& spec);
  BOOL ReadOrderCounts(CStockKey* key);                         // ids 1-4
  BOOL ReadType2Subtracted(CStockKey* key, int id);  // 13-18, 45, 65, 66
  BOOL ReadStatShare(CStockKey* key, int id);                   // 21, 22
  BOOL ReadFundFlow(CStockKey* key);                            // 36
  BOOL ReadDoubleField(CStockKey* key, bool negate);            // 37, 63
  BOOL ReadInnerValue(CStockKey* key);                          // 44
  BOOL ReadLinked(CStockKey* key);                              // 64
  BOOL ReadMatched(CStockKey* key, int id);                     // 67, 68, 72
  BOOL BuildDirectMinutes(CStockKey* key, int id);              // 74-77
  void Derive(int id);
  // Resizes the tick points to count; FALSE (points emptied) when memory runs out.
  bool ResizeTicks(int count);
  int ScanStart(int count) const;
  BOOL Fail();

  int m_nIndicatorId = 0;
  int m_nLineCount = 0;
  double m_dMaxValue = 2.2250738585072014e-308;
  double m_dMinValue = 1.7976931348623157e308;
  BOOL m_bPercentScale = FALSE;
  bool m_bTickMode = false;
  int m_nNextTick = 0;
  int m_nLastMinute = -1;
  std::vector<TickIndicatorPoint> m_tickPoints;
  std::vector<MinuteIndicatorPoint> m_minutePoints;
  int m_nRunStart = 0;
};
