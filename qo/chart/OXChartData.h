#pragma once
// The point-and-figure chart's data (chart type 3): history bars (ticks at the tick frequency)
// of the pane's key turned into columns of X boxes (rising) and O boxes (falling) with the box
// size and reversal of the settings, a moving window of those columns while the user scrolls,
// and the trading day's real-time data folded into the newest columns. It draws nothing.
//
// Every price here is normalised to ten-thousandths of the price unit; the bar buffers keep the
// key's raw values.

#include <cstdint>
#include <string>
#include <vector>

#include "qoStock/HistData.h"
#include "win/Types.h"

class CKChartModeData;
class CStockKey;

struct OXColumn {
  int32_t nDir = 0;  // 1 X (rising), 0 O (falling)
  int32_t nDate = 0;
  int32_t nTime = 0;
  int32_t nLowBox = 0;
  int32_t nHighBox = 0;
  // Earlier columns opened on the same date: (date, seq) names a column for the drawing tools.
  int32_t nSeq = 0;
  int32_t nOpen = 0;
  int32_t nHigh = 0;
  int32_t nLow = 0;
  int32_t nClose = 0;
  int32_t nFirstBar = 0;  // -1 when a real-time record opened it
  int32_t nBarCount = 0;
};

// What is carried from record to record while columns are built.
struct OXBuildState {
  int32_t nDate = 0;
  int32_t nTime = 0;
  int32_t nFirstPrice = 0;
  int32_t nHighest = 0;
  int32_t nLowest = 0;
  int32_t nPreCount = 0;
  int32_t nSeq = 0;
  int32_t nFirstBox = 0;
  int32_t nFloorBox = 0;
  int32_t nCeilBox = 0;
  int32_t nFirstHigh = 0;
  int32_t nFirstLow = 0;
  int32_t nHighestFloor = 0;
  int32_t nLowestCeil = 0;
};

class COXChartData {
 public:
  // Records a history request asks for at a time.
  static constexpr int kBatch = 201;
  // Columns kept around the window while scrolling.
  static constexpr int kKeepColumns = 200;

  COXChartData() = default;

  BOOL Load(CKChartModeData* pData, CStockKey* pKey, int nCount);
  BOOL ScrollBack(CKChartModeData* pData, CStockKey* pKey, int nShift, int nCount);
  BOOL ScrollForward(CKChartModeData* pData, CStockKey* pKey, int nShift, int nCount);
  BOOL MergeRealtime(CKChartModeData* pData, CStockKey* pKey, int nCount);
  BOOL UpdateRealtime(CKChartModeData* pData, CStockKey* pKey, int nCount);
  // A column of the oldest record when no column could be formed.
  BOOL GetPlaceholderColumn(OXColumn* pOut, CStockKey* pKey) const;
  void Reset();

  int GetVisibleCount() const { return m_nVisible; }
  const OXColumn* GetVisibleColumn(int i) const;
  // Columns after the window; -1 (and false) while newer history may exist.
  BOOL GetColumnsAfter(int* pCount) const;
  double GetMaxVolume() const { return m_dMaxVolume; }

  int GetBoxSize() const { return m_nBoxSize; }
  int GetMaxBox() const { return m_nMaxBox; }
  int GetMinBox() const { return m_nMinBox; }
  BOOL IsValid() const { return m_bValid; }
  BOOL IsRealtimeMerged() const { return m_bRealtimeMerged; }
  BOOL IsOldestReached() const { return m_bOldestReached; }
  BOOL IsNewestReached() const { return m_bNewestReached; }
  int GetFirst() const { return m_nFirst; }
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  const std::vector<OXColumn>& GetColumns() const { return m_columns; }
  int GetBoxKind() const { return m_nBoxKind; }
  int GetBoxParam() const { return m_nBoxParam; }
  int GetReversal() const { return m_nReversal; }
  int GetDecimals() const { return m_nDecimals; }
  int GetFreq() const { return m_nFreq; }

  // ---- The computing, open to the chart window and its tests ----
  // A raw price of d decimals in ten-thousandths.
  static int32_t Normalize(int32_t price, int decimals);
  int32_t FloorBox(int32_t p) const { return m_nBoxSize * (p / m_nBoxSize); }
  int32_t CeilBox(int32_t p) const { return m_nBoxSize * ((p + m_nBoxSize - 1) / m_nBoxSize); }
  // Box size, reversal and decimals as Load sets them; for building from given records.
  void SetBoxes(int nBoxSize, int nReversal, int nFreq, int nDecimals);
  // Replaces the bar buffer (ticks carry their price as the close) and builds every column.
  BOOL SetBarsAndRebuild(std::vector<QOHistData> bars);
  BOOL RebuildColumns();
  void ComputeBoxSize(CStockKey* pKey);
  // The newest held bar already covers the key's current period.
  BOOL IsHistoryCurrent(CStockKey* pKey) const;
  const std::vector<QOHistData>& GetBars() const { return m_bars; }

 private:
  enum class FreqClass { Tick, Minute, Day, None };
  FreqClass Class() const;
  static void Position(const QOHistData& bar, int* pDate, int* pTime);
  bool IsUsable(const QOHistData& bar) const;
  // One usable record into the columns; nIndex is its bar-buffer index or -1.
  void Feed(const QOHistData& raw, int nIndex, bool bFirst);
  void AddTick(int32_t p, int32_t date, int32_t time, double volume, int nIndex, bool bFirst);
  void AddBar(int32_t open, int32_t high, int32_t low, int32_t close, int32_t date, int32_t time,
              double volume, int nIndex, bool bFirst);
  // The current column grows to the box range U..D, or a new column of the other direction
  // opens when the price went back by the reversal's boxes; true when one opened.
  bool ExtendOrReverse(int32_t U, int32_t D, int32_t date, int32_t time, int nIndex);
  void OpenColumn(int32_t dir, int32_t lowBox, int32_t highBox, int32_t date, int32_t time,
                  int nIndex);
  void ResumeFrom(int nColumn);
  void MergeBars(std::vector<QOHistData>& batch, bool bBackward);
  BOOL LoadOlder(CStockKey* pKey, bool bFromNewest, int nOffsetFromEnd, int nCount);
  BOOL LoadNewer(CStockKey* pKey, int nNewFirst, int nCount);
  int Request(CStockKey* pKey, int date, int time, bool bBackward, std::vector<QOHistData>& out);
  void TrimBefore();
  void TrimAfter();
  void CopyModeData(CKChartModeData* pData, CStockKey* pKey);
  static int32_t Today(CStockKey* pKey);
  BOOL LoadRealtimeDay(CStockKey* pKey, bool bUpdate);
  // Feeds the bars from the history tail on and then the real-time records.
  BOOL RebuildTail();
  BOOL RebuildDayTail();
  int CutColumnsFrom(int nKeep);
  // True when no usable bar was fed and no column exists (the next record is the first).
  bool FeedBarsFrom(int nRestart);
  void PlaceWindowAfterTail(int oldFirst, int oldVisible, int oldCount, int nCount);
  void ClearRealtime();

  int m_nBoxKind = 0;
  int m_nBoxParam = 0;
  int m_nReversal = 1;
  int m_nBoxSize = 1;
  BOOL m_bValid = FALSE;
  BOOL m_bRealtimeMerged = FALSE;
  CStockKey* m_pKey = nullptr;
  std::string m_strSymbol;
  int m_nFreq = 0;
  int m_nDecimals = 0;
  std::vector<OXColumn> m_columns;
  std::vector<QOHistData> m_bars;
  // Real-time records as bars (ticks carry their price as the close).
  std::vector<QOHistData> m_realtime;
  int m_nMaxBox = 0;
  int m_nMinBox = 0;
  int m_nFirst = 0;
  int m_nVisible = 0;
  BOOL m_bOldestReached = FALSE;
  BOOL m_bNewestReached = FALSE;
  int m_nHistoryTail = -1;
  double m_dMaxVolume = -1.0;

  // The builder's state: -1 no column yet, 0 O, 1 X; the current column's index.
  OXBuildState m_state;
  int m_nDir = -1;
  int m_nCurrent = -1;
};
