#pragma once
// Base of the built-in indicators: the indicator's identity and parameters, its computed rows,
// its own value range, and the calculation operations the chart model and the calculation
// pipeline call. Each indicator class supplies its formula through RunFormula; the drawing and
// text operations come with the classes that draw.

#include <string>
#include <utility>
#include <vector>

#include "qo/ta/ParamSet.h"
#include "qo/ta/TABar.h"

class CStockAttr;
class CTAObj;

class CTAIndicator {
 public:
  // Keeps its own copy of the parameter set; the owning model is not owned and may be null.
  CTAIndicator(const CTAParamSet& paramSet, CTAObj* pOwner);
  virtual ~CTAIndicator();
  CTAIndicator(const CTAIndicator&) = delete;
  CTAIndicator& operator=(const CTAIndicator&) = delete;

  // Computes every row over bars [0, bar count) with the class's formula; false ends the pass
  // and leaves the rows as prepared.
  virtual bool Calc(const CStockAttr* pAttr, const std::vector<TABar>& bars, int count, int last,
                    int kind);
  // The newest `changed` rows only: rows [n - changed - 1, n) when changed < n and the class
  // has an incremental form that succeeds; otherwise Calc.
  virtual bool CalcTail(const CStockAttr* pAttr, const std::vector<TABar>& bars, int count,
                        int last, int changed, int kind);
  // Earlier bars the indicator needs; backward shift of its lines; bar places drawn beyond the
  // newest bar. 0 in the base.
  virtual int GetLookback() const;
  virtual int GetBackShift() const;
  virtual int GetForwardReserve() const;
  // Overlays drawn after the sub-charts.
  virtual bool IsDrawnInSecondPass() const;

  const CTAParamSet& GetParamSet() const { return m_paramSet; }
  int GetId() const { return m_paramSet.id; }
  const std::string& GetName() const { return m_paramSet.name; }
  int GetSymbolType() const { return m_paramSet.symbolType; }
  // No bounds check: callers use index 0.
  int GetParam(int i) const { return m_paramSet.params[static_cast<size_t>(i)]; }
  const std::vector<int32_t>& GetParams() const { return m_paramSet.params; }
  // True when line flag i exists and is set.
  bool GetFlag(int i) const { return m_paramSet.GetFlag(i); }
  CTAObj* GetOwner() const { return m_pOwner; }

  const TAValueRow& GetRow(int i) const { return m_rows[static_cast<size_t>(i)]; }
  TAValueRow& GetRow(int i) { return m_rows[static_cast<size_t>(i)]; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  std::vector<TAValueRow>& GetRows() { return m_rows; }
  const std::vector<TAValueRow>& GetRows() const { return m_rows; }
  void SetBarCount(int n) { m_nBarCount = n; }
  int GetBarCount() const { return m_nBarCount; }
  void ClearRows() { m_rows.clear(); }
  // Sizes the rows to count, each stamped with its bar's date and time and the missing value in
  // values 0 to 3. False when bars is empty or shorter than count.
  bool PrepareRows(const std::vector<TABar>& bars, int count);
  // Grows the rows to count and restamps rows from..count-1. False for bad bounds or when an
  // existing row in the range belongs to another bar (date or time other than 0 and different).
  bool PrepareTailRows(const std::vector<TABar>& bars, int from, int count);
  // Start bar of the cumulative lines: the first bar from 1 January of the year of the main
  // series' first visible bar.
  int GetCumulativeStartBar(const std::vector<TABar>& bars) const;

  double GetRangeMax() const { return m_dMax; }
  double GetRangeMin() const { return m_dMin; }
  void SetRange(double dMax, double dMin) {
    m_dMax = dMax;
    m_dMin = dMin;
  }

  // Date of TA record i (0 when i >= count); value j of it (0.0 outside the record's values).
  // Record size by kind: 2 -> 16, 3 -> 24, 4 -> 32, 5 -> 40 bytes, otherwise 48.
  static int GetTADate(const void* pRecords, int i, int count, int kind);
  static double GetTAValue(const void* pRecords, int i, int count, int kind, int j);
  static int GetTARecordSize(int kind);

 protected:
  // The class's formula over rows [start, end); the base has none (false).
  virtual bool RunFormula(const CStockAttr* pAttr, const std::vector<TABar>& bars, int count,
                          int last, int kind, int start, int end);
  // False for classes whose formula has no incremental form.
  virtual bool HasTailForm() const;
  // A class's own test on the bars whether the incremental run is allowed.
  virtual bool AllowTail(const std::vector<TABar>& bars) const;

  // Classes that set or rebuild parameters in their constructor change this copy.
  CTAParamSet m_paramSet;
  CTAObj* m_pOwner;
  std::vector<TAValueRow> m_rows;
  int m_nBarCount = 0;
  double m_dMax = -1000000000.0;
  double m_dMin = 1000000000.0;
};
