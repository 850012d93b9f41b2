#pragma once
// The odd-lot quote window of the tick pane ("CTickOddQuoteWnd", child kind 31): the odd-lot
// picture of the pane's symbol in three stacked parts: an upper two-column table of twenty
// labelled fields, a middle row with the inner and outer odd-lot shares and their ratio bar,
// and the odd-lot best five below, as plain columns or, for stocks with room, with quantity
// bars. Symbols without odd-lot trading show the pane's notice instead. The cells' texts and
// colours are in TickOddQuoteCells.cpp, the rules without a window in TickOddQuoteRules.h.
//
// UI thread only. It keeps no symbol: the pane's key is read on every pass.

#include <string>
#include <vector>

#include "qo/tick/TickChildWnd.h"
#include "win/Geometry.h"

class CDC;
class CFontRef;
class CStockKey;

class CTickOddQuoteWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickOddQuoteWnd)

 public:
  static constexpr int kCellSlots = 24;
  // The odd-lot trades: the key reads the odd-lot quote with them.
  static constexpr int kOddTradeList = 58;

  struct ValueHit {
    CRect rc;
    int nField = 0;
  };
  struct Cell {
    CRect labelRect;
    CRect valueRect;
  };

  CTickOddQuoteWnd();
  ~CTickOddQuoteWnd() override;

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  BOOL DrawNoDataNotice(CDC* pDC) override;

  // ---- Own operations ----
  virtual int ReservedCellQuery(int, int, int, int) { return 0; }
  virtual BOOL CanSendFieldToPane() { return TRUE; }

  // ---- Cells (TickOddQuoteCells.cpp) ----
  // The text of a field and its value (-2147483648 when none); "--" to start with.
  int GetFieldText(int nField, std::string& text);
  std::string GetFieldLabel(int nField);
  void DrawFieldLabel(CDC* pDC, const CRect& rcCell, const CRect& rcPart, int nField,
                      int nAlign);
  void DrawFieldValue(CDC* pDC, const CRect& rcCell, const CRect& rcPart, int nField);

  // ---- State, for the pane and tests ----
  const std::vector<int>& GetFieldIds() const { return m_fieldIds; }
  const std::vector<ValueHit>& GetValueHits() const { return m_valueHits; }
  const Cell& GetCell(int i) const { return m_cells[i]; }
  const CRect& GetUpperRect() const { return m_rcUpper; }
  const CRect& GetMiddleRect() const { return m_rcMiddle; }
  const CRect& GetLowerRect() const { return m_rcLower; }
  const int* GetTableWidths() const { return m_tableWidths; }
  const int* GetBarWidths() const { return m_barWidths; }
  // Whether the last pass drew the best five with bars.
  BOOL DrewBars() const { return m_bDrewBars; }

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT OnPaneNotice(WPARAM wParam, LPARAM lParam);

  void RecalcLayout();
  void DrawBody(CDC* pDC, const CRect& rcArea, const CRect& rcClip);
  void DrazOvudoSplit(CDC* pDC);
  void MeasureColumns(CDC* pDC);
  // The lower part's columns over the rectangle's width; the spacing takes what is left.
  void FitTableColumns(const CRect& rc, int& nSpacing);
  void FitBarColumns(const CRect& rc, int& nSpacing);
  void DrawBestFiveTable(CDC* pDC, const CRect& rc, int nSpacing, int nRows);
  void DrawBestFiveBars(CDC* pDC, const CRect& rc, int nSpacing, int nRows);
  // The odd-lot quote comes with the odd-lot trades: asked for once the symbol is shown.
  void RequestOddQuote();
  int RowHeight(CDC* pDC);
  int TextWidth(CDC* pDC, CFontRef* pFont, const std::string& text);
  CFontRef* TextFont();
  CFontRef* DigitFont();
  int FieldValue(int nField);
  const ValueHit* HitTest(CPoint point) const;
  void DrawCellText(CDC* pDC, std::string text, CRect rc, UINT nFormat, CFontRef* pFont,
                    COLORREF crText);
  void DrawLastPriceMarker(CDC* pDC, CStockKey* pKey, CRect& rcText, int32_t nValue);

  BYTE m_bLayoutDirty = 1;
  std::vector<int> m_fieldIds;
  std::vector<ValueHit> m_valueHits;
  Cell m_cells[kCellSlots];
  CRect m_rcUpper;
  CRect m_rcMiddle;
  CRect m_rcLower;
  int m_tableWidths[4] = {};
  int m_barWidths[8] = {};
  BOOL m_bDrewBars = FALSE;
};
