#pragma once
// The match statistics child of the tick pane ("CTickMatchStatisticsWnd"): for a future, one
// table of the underlying market's volume and the trades of each part of the market (the
// statistics lists 33 to 37). It keeps the bid/ask detail table's data handling and value rules
// and draws its own table; it has no buttons. Other symbols show a notice.

#include <string>

#include "qo/tick/TickBATableWnd.h"
#include "win/Geometry.h"

class CDC;

class CTickMatchStatisticsWnd : public CTickBATableWnd {
  DECLARE_DYNCREATE(CTickMatchStatisticsWnd)

 public:
  // Column keys: the string ids of the column titles.
  static constexpr UINT kVolumeColumn = 63550;
  static constexpr UINT kTradesColumn = 63551;
  static constexpr UINT kTradeVolColumn = 63552;
  static constexpr int kRows = 7;

  CTickMatchStatisticsWnd();

  void OnDraw(CDC* pDC) override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  BOOL IsAvailable() { return TRUE; }

  void DrawMatchTable(CDC* pDC, const CRect& table);
  void DrawMatchCell(CDC* pDC, CRect cell, const CRect& table, UINT nColumnKey, int nRow,
                     int nAlign);
  // The text of one value cell; INT_MIN (and "--") for a missing value or another cell.
  int GetMatchValue(UINT nColumnKey, int nRow, std::string* pText);
  int MeasureMatchColumn(CDC* pDC, UINT nColumnKey);
  void LayoutMatchColumns(CDC* pDC);
  void DrawNotFuturesNotice(CDC* pDC, const CRect& rc);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
};
