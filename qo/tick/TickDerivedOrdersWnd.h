#pragma once
// The derived-orders child of the tick pane ("CTickDerivedOrdersWnd"): for a symbol of type 6 a
// header row and one value row of four columns, the two derived prices (fields 193 and 195,
// coloured against the reference and the limit prices) between their two volumes (194 and 196).
// Other symbol types show an empty table. The window owns no symbol and no subscription: it
// reads the pane's key and redraws when the pane forwards a quote notice of that symbol.

#include <memory>
#include <string>

#include "qo/tick/TickChildWnd.h"
#include "win/Geometry.h"

class CColorScheme;
class CDC;
class CFlatScrollbar;
class CStockKey;
class CTickModeData;

class CTickDerivedOrdersWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickDerivedOrdersWnd)

 public:
  static constexpr UINT kScrollBarId = 7610;
  static constexpr int kMaxColumns = 7;
  static constexpr int kMinGap = 10;
  static constexpr int kMaxGap = 70;
  static constexpr int kScrollBarWidth = 16;

  CTickDerivedOrdersWnd();
  ~CTickDerivedOrdersWnd() override;

  // ---- Tick-child protocol ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShow) override;
  void OnDataReload() override;
  // Rendering for printing: the table and, where the tick list outgrows it, the scroll bar.
  void PrintToDC(CDC* pDC, int nFactor);
  void FillBackground(CDC* pDC, int nOffsetFactor) override { PrintToDC(pDC, nOffsetFactor); }
  void Activate(BOOL bShow) override { OnActivate(bShow); }

  // ---- Rules ----
  // 1 for symbol type 6, else 0.
  static int GetMode(int nSymbolType) { return nSymbolType == 6 ? 1 : 0; }
  // The field of a column in a mode; 0 past the mode's columns.
  static int ColumnField(int nMode, int nColumn);
  // Text and background slots of a cell: prices against the reference and the limits.
  struct CellSlots {
    int text = 27;
    int back = 20;
  };
  static CellSlots CellColorSlots(int nField, int nValue, int nReference, int nUpper, int nLower);
  // The gap between the columns and the shift that centres the table in a width.
  struct ColumnGap {
    int gap = 0;
    int shift = 0;
  };
  static ColumnGap ColumnGapFor(int nWidth, const int* pWidths, int nCount);

  // ---- State ----
  void RefreshContext();
  BOOL IsNoticeForSymbol(int nType, const std::string& id);
  void ResetWidths();
  BOOL Remeasure(BOOL bHeaders, BOOL bValues);
  int GetModeValue() const { return m_nMode; }
  int GetColumnCount() const { return m_nColumnCount; }
  const int* GetColumnWidths() const { return m_nWidths; }
  CFlatScrollbar* GetScrollBar() const { return m_pScrollBar.get(); }

  // ---- Cells ----
  // The value of a column's field; its reference price and its text as the cell shows it.
  int GetCellText(int nField, int* pReference, int* pValue, std::string* pText);
  std::string GetHeaderText(int nField);
  CRect CalcTableRect(CDC* pDC, BOOL bHeader, BOOL bLeaveScrollSpace);
  // Centres both rectangles by the gap; returns the gap.
  int CalcColumnGap(CRect* pHeader, CRect* pValues);
  void DrawTable(CDC* pDC, const CRect& clip);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

  void MeasureHeaderWidths();
  void MeasureValueWidths();
  void DrawHeaderCell(CDC* pDC, const CRect& cell, const CRect& header, int nField);
  void DrawValueRow(CDC* pDC, const CRect& values, int nGap, const CRect& clip);
  void DrawValueCell(CDC* pDC, const CRect& cell, const CRect& values, int nField);
  void SetHeaderColors(CDC* pDC, BOOL bHeader);
  void SetCellColors(CDC* pDC, int nField, int nValue, int nReference);
  void FitText(CDC* pDC, std::string* pText, const CRect& rect, BOOL bDigits);
  // Where a cell's text goes: right-aligned in the cell, or, for a cell that passes the bound's
  // right side, at the cell's right and cut at the bound.
  static CRect TextPlace(CDC* pDC, const CRect& cell, const CRect& bound, const std::string& text,
                         UINT* pAlign);
  void UpdateScrollBar(int nReason);
  BOOL NeedsScrollBar(CDC* pDC, int nHeight, BOOL bPrinting);
  CRect GetScrollBarRect();
  void Redraw() override;
  // The volume text of fields 194 and 196.
  void FormatVolume(CStockKey* pKey, int nField, int nValue, std::string* pText);

  int m_nMode = 0;
  int m_nColumnCount = 0;
  int m_nScrollStyle = 0;
  int m_nWidths[kMaxColumns] = {};
  CTickModeData* m_pModeData = nullptr;  // not owned
  CColorScheme* m_pColors = nullptr;     // not owned
  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
};
