#pragma once
// What the children of the bid/ask split window (chart and quote table) read from the bid/ask
// pane: its statistics rows, its symbol key and its series selection. The pane implements it
// beside CPaneWnd; the children reach it as the parent of their split window
// (GetBidAskDataSource), and reach the pane's settings and state through CPaneWnd.

#include <vector>

#include "feed/Fields.h"
#include "win/Types.h"

class CPaneWnd;
class CStockKey;
class CWnd;
struct CRuntimeClass;

class IBidAskDataSource {
 public:
  // The missing-value mark of a cell.
  // Columns per statistics row: 0 the time in seconds of the day, 1-3 and 5-7 the two groups of
  // quantities, 9-11 their ratios x 10000, 4, 8 and 12 without value.
  static constexpr int kColumnCount = 13;

  // The value, or FIELD_NO_VALUE when the row or column is negative, the row is beyond the table or
  // the column is 13 or more.
  virtual int GetCellValue(int nRow, int nCol) const = 0;
  virtual int GetRowCount() const = 0;
  // The pane's symbol key; null when it has none.
  virtual CStockKey* GetStockKey() const = 0;
  // Whether series n (0 to 4) is among the series selected by "DataType".
  virtual BOOL IsSeriesSelected(int n) const = 0;
  // The key's tick id of series n: 1 -> 35, 2 -> 36, 3 -> 37, 4 -> 34, others 33.
  virtual int SeriesToTickID(int n) const = 0;
  // The value of a field at a tick index summed over the selected series; with bPlain 0 the
  // second field is subtracted when it has a value.
  virtual int GetSeriesValue(int nTickIndex, int nField, int nSecondField, BOOL bPlain) const = 0;
  // Empties the row table (before a reload).
  virtual void ClearRows() = 0;
  // Set while the pane's context menu or settings sheet is open.
  virtual BOOL IsDialogOpen() const = 0;
  // The child classes the split window creates, top to bottom, null-terminated: index 0 when
  // the chart is shown (chart, table), 1 when it is not (table).
  virtual CRuntimeClass** GetChildClassList(int nIndex) const = 0;

 protected:
  ~IBidAskDataSource() = default;
};

// The data source of a child of the split window: the split window's parent (the pane), or the
// window itself when it is one; null when there is none.
IBidAskDataSource* GetBidAskDataSource(CWnd* pWnd);
// The pane as a pane window (its settings, update state and page), found the same way.
CPaneWnd* GetBidAskPane(CWnd* pWnd);

// The series "DataType" selects: every digit other than 0, by its place from the right (the last
// digit series 4, the fifth from the right series 0), rightmost first; digits beyond the fifth
// name nothing. Nothing selected (also 0 or less) gives series 0 alone.
std::vector<int> DecodeBidAskSeries(int nDataType);
// The key's tick id of a series: 1 -> 35, 2 -> 36, 3 -> 37, 4 -> 34, others 33.
int BidAskSeriesTickID(int nSeries);
