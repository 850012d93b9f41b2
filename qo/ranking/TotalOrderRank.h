#pragma once
// The total order ranking of the tick pane: two lists of ten symbols ranked by the volume of
// their buy and their sell orders, one rank symbol per list ("01AB.SH" and "01AA.SH" for the
// first market, "01BB.SH" and "01BA.SH" for the second). Each row shows the rank, the symbol's
// name, its orders, its volume and its amount. A click on a name links the symbol, a double
// click opens it, a right click opens its menu.
//
// UI thread only.

#include <string>
#include <vector>

#include "qo/ranking/RankBase.h"

struct TotalOrderRankRow {
  std::string rank = "--";
  std::string name = "--";
  std::string symbolId = "--";
  int Value255;
  int Value51;
  int Value150;
  int Value149;
  TotalOrderRankRow();
};

class CTotalOrderRank : public CRankBase {
  DECLARE_DYNCREATE(CTotalOrderRank)

 public:
  static constexpr int kRows = 10;
  static constexpr int kRankColumn = 62540;
  static constexpr int kNameColumn = 62541;
  static constexpr int kCodeColumn = 62542;
  static constexpr int kTimeCaption = 62543;
  static constexpr int kOrdersColumn = 62544;
  static constexpr int kVolumeColumn = 62548;
  static constexpr int kAmountColumn = 62553;
  static constexpr UINT kFirstListTitle = 62604;

  CTotalOrderRank();
  ~CTotalOrderRank() override;

  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnDataReload() override;
  void DrawTitleExtra(CDC* pDC, int nList, RECT* pTitle) override;
  void DrawFirstListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows, RECT* pArea) override;
  void DrawSecondListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows,
                          RECT* pArea) override;
  Widths MeasureRowWidths(int nList) override;
  std::string GetColumnTitle(int nColumnId) override;
  std::string GetListTitle(int nList) override;
  void RebuildRows() override;
  void BindRankSymbols() override;
  BOOL PollRankData() override;

  // The cell text of a column of a row ("--" for a missing value).
  static std::string CellText(const TotalOrderRankRow& row, int nColumnId);
  // The rows of a list from a rank symbol's key (ten, empty past its entries).
  static std::vector<TotalOrderRankRow> ReadRows(const CStockKey* pKey, int nRows);

  const std::string& GetRankSymbolID(int nList) const;
  CStockKey* GetListKey(int nList) const { return m_ListKey[nList]; }
  const std::vector<TotalOrderRankRow>& GetRows(int nList) const { return m_Rows[nList]; }
  int GetHotRow() const { return m_HotRow; }
  // 0..9 list 0, 10..19 list 1, -1 none.
  int HitTest(CPoint point) const;

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  void DrawRows(CDC* pDC, int nList, CFont* pText, CFont* pDigits, RECT* pRows, RECT* pArea);
  void Click(CPoint point, BOOL bDouble);

  std::string m_RankSymbolIDs[4];
  CStockKey* m_ListKey[2] = {};
  std::vector<TotalOrderRankRow> m_Rows[2];
  int m_HotRow = -1;
  BOOL m_bFreshKeys = FALSE;
};
