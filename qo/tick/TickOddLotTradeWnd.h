#pragma once
// The odd-lot trade window of the tick pane ("CTickOddLotTradeWnd"): the quote detail table with
// the odd-lot field table, captions and colours. For a stock it draws two titled sections, the
// odd-lot price, bid, volume and ask, and the after-hours odd-lot shares; for any other symbol
// it stays empty. Everything else (the pane's buffer, the cell registry, captions, fitting,
// fonts, sizing) is the quote table's.
//
// UI thread only.

#include <string>

#include "qo/tick/TickQuoteWnd.h"

class CTickOddLotTradeWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CTickOddLotTradeWnd)

 public:
  static constexpr UINT kSectionTitle1 = 60522;
  static constexpr UINT kSectionTitle2 = 60523;

  CTickOddLotTradeWnd();
  ~CTickOddLotTradeWnd() override;

  void OnSymbolChanged() override;
  using CTickQuoteWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void LoadLayoutTable() override;
  std::string GetFieldTitle(int nField) override;
  int DrawAll(CDC* pDC, const CRect& rcTable, const CRect& rcClip) override;
  void DrawQdt4(CDC* pDC, const CRect& rcTable, CStockKey* pKey) override;
  void DrawFieldValue(CDC* pDC, const CRect& rcCell, const CRect& rcTable, int nField,
                      int nAlign) override;
  int GetFieldValueText(int nField, std::string& text) override;

  // The window's field table (also the one it loads).
  static const TickQuoteLayoutTable& GetOddLotLayoutTable();
  const TickQuoteLayoutTable& GetLoadedLayout() const { return m_layout; }
  const int* GetColumnWidths() const { return m_colW; }

 protected:
  CRect DrawSectionTitle(CDC* pDC, const std::string& text, const CRect& rc);
  int DrawFieldGrid(CDC* pDC, int nCount, int left, int top, int right, int bottom,
                    const int* ids, int nGap, int nFixedWidth, BOOL bSkip);
  void MeasureValueColumns(CDC* pDC, int nCount, const int* ids);
  void MeasureCaptionColumns(CDC* pDC, int nCount, const int* ids);
};
