#pragma once
// The quote summary of the Hong Kong page: 22 fixed rows of a caption at the left and a value
// at the right (prices, volume, value, tick count, averages of 10 and 20 closes, ratios,
// server facts, lot, currency, spreads), with a flat scroll bar when the rows do not fit.
//
// UI thread only.

#include <map>
#include <memory>
#include <string>

#include "qo/tick/TickNoToolChildWnd.h"

class CFlatScrollbar;
class CStockKey;

// One row's value: its text and the number the key's field-text call gave (0x80000000 none).
struct HKSummaryRow {
  char szText[260] = {};
  int32_t nValue = static_cast<int32_t>(0x80000000u);
};

class CTickQuoteHKModule_1Wnd : public CTickNoToolChildWnd {
  DECLARE_DYNCREATE(CTickQuoteHKModule_1Wnd)

 public:
  static constexpr int kRows = 22;
  static constexpr UINT kFirstCaption = 42101;
  static constexpr UINT kLotUnit = 42151;
  static constexpr UINT kUnitMultiple = 39101;
  static constexpr UINT kUnitShare = 39103;
  static constexpr UINT kScrollBarId = 9687;
  static constexpr int kScrollWidth = 16;
  // The pseudo fields of the computed rows.
  static constexpr int kRowTicks = -2;
  static constexpr int kRowAverage10 = -3;
  static constexpr int kRowAverage20 = -4;
  static constexpr int kRowPriceOver = -5;
  static constexpr int kRowSpreads = -6;
  // The field (or pseudo field) of each row.
  static const int kRowFields[kRows];

  CTickQuoteHKModule_1Wnd();
  ~CTickQuoteHKModule_1Wnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override { return CTickChildWnd::PreCreateWindow(cs); }
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnColorChanged() override;
  using CTickNoToolChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

  // Takes the key again and computes every row.
  void RebuildRows();
  std::string GetRowText(int nRow) const;
  int GetFirstRow() const { return m_nFirstRow; }
  int GetVisibleRows() const { return m_nVisibleRows; }
  BOOL NeedsScrolling();
  CFlatScrollbar* GetScrollBar() const { return m_ScrollBar.get(); }

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;

 private:
  int RowHeight(CDC* pDC);
  void Layout();
  std::string ComputeRow(CStockKey* pKey, int nRow, int32_t* pValue);
  std::string AverageClose(CStockKey* pKey, int nDays);
  void DrawRows(CDC* pDC, const CRect& content);
  void DrawAll(CDC* pDC);

  std::map<int, HKSummaryRow> m_Rows;
  std::unique_ptr<CFlatScrollbar> m_ScrollBar;
  int m_nFirstRow = 0;
  int m_nVisibleRows = 0;
  CStockKey* m_pStockKey = nullptr;
};
