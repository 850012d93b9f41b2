#pragma once
// The lower window of the bid/ask pane: the pane's statistics rows as a table, oldest at the
// top, under a header line, with a flat scroll bar at the right and a total line at the bottom.
// Each line shows the row time, the two groups of three quantities, their three ratios and, in
// columns 4, 8 and 12, a short text naming the order of the three values beside it.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/ChildFrame.h"
#include "win/Geometry.h"
#include "win/Messages.h"

class CBidAskModeData;
class CColorScheme;
class CDC;
class CFlatScrollbar;
class CFontRef;
class CPaneWnd;
class CStockKey;
class IBidAskDataSource;

class CBidAskQuoteTable : public CChildPaneSplitWnd {
  DECLARE_DYNCREATE(CBidAskQuoteTable)

 public:
  static constexpr int kColumns = 13;
  static constexpr UINT kScrollBarId = 8058;
  static constexpr int kScrollBarWidth = 15;

  CBidAskQuoteTable();
  ~CBidAskQuoteTable() override;

  // ---- Operations of the split window and the pane ----
  // Market kinds again; the newest row on the lowest line.
  void ResetToNewest();
  // The newest row on the lowest line (with a symbol key).
  void ScrollToNewest();
  // A row arrived: the lowest line follows it unless the user scrolled away. *pInvalid gets the
  // part to repaint (the client). FALSE without a pane.
  BOOL OnDataNotice(RECT* pInvalid);
  void OnFontChanged();
  void OnColorChanged();
  // Draws the table into pDC; with a scale (printing) the scroll bar is drawn too, at its
  // place times the scale.
  void Render(CDC* pDC, int nScale);

  // ---- The rules on their own ----
  // The string id of the order of three values (40227 to 40239).
  static UINT OrderTextId(int a, int b, int c);
  // "DataType" into market kinds: 0 gives {0}; otherwise each non-zero digit, from the last,
  // gives 4 for the last digit, 3 for the one before, down to 0.
  static std::vector<int> DecodeMarketKinds(int nDataType);
  // Market kind to the symbol key's tick id: 1 -> 35, 2 -> 36, 3 -> 37, 4 -> 34, others 33.
  static int MarketKindToTickID(int nKind);

  // ---- State, for the pane and tests ----
  void RebuildMarketKinds();
  const std::vector<int>& GetMarketKinds() const { return m_marketKinds; }
  int GetBottomRow() const { return m_nBottomRow; }
  int GetLastDrawnRow() const { return m_nLastDrawnRow; }
  const SCROLLINFO& GetScrollState() const { return m_scrollInfo; }
  CFlatScrollbar* GetScrollBar() const { return m_pScrollBar.get(); }
  BOOL IsScrollBarShown() const;
  int IsColumnShownNow(int nCol) const { return m_bColShown[nCol]; }
  int GetColumnWidth(int nCol) const { return m_nColWidth[nCol]; }
  const CRect& GetColumnRect(int nCol) const { return m_rcCol[nCol]; }
  int GetRowHeight();
  // Lines of rows that fit a client of that height.
  int GetVisibleLines(int nHeight);
  // The colour table drawn with: the owning main frame's unless one is set.
  void SetColorTable(CColorScheme* pColors) { m_pColors = pColors; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

 private:
  // The number format: "%.2f" x 100 while the pane selects series 0 or 1, else "%.3f" x 1000.
  struct NumberFormat {
    const char* pszFormat;
    int nMultiplier;
  };

  IBidAskDataSource* GetSource();
  CPaneWnd* GetPane();
  CBidAskModeData* GetSettings();
  CStockKey* GetKey();
  COLORREF GetColor(int nSlot);
  CColorScheme* GetColorTable();
  int GetRowCount();
  int GetNewestRow();
  NumberFormat GetNumberFormat();
  BOOL IsSpecialIndex();
  std::string FormatNumber(double dValue, const NumberFormat& fmt) const;
  // A quantity cell: "--" for a negative or missing value, else the value x 0.0001 (the value
  // itself for the special index).
  std::string FormatValue(int nValue, const NumberFormat& fmt, BOOL bSpecial) const;
  int FontHeight(CFontRef* pFont) const;
  int TextWidth(CFontRef* pFont, const std::string& text) const;
  void UpdateScroll(int nHeight);
  void SetScrollState(int nVisible, int nPos);
  int SessionEnd();

  void CalcColumnWidths(int nWidth, int nVisible, BOOL bScrollShown);
  // FALSE when the text font leaves no room for the header.
  BOOL DrawHeader(CDC* pDC, int nWidth, int nHeight, int* pBottom);
  void DrawRows(CDC* pDC, int nTop, int nVisible, BOOL bScrollShown);
  void DrawTotalRow(CDC* pDC, const CRect& rc);
  // Value cells of one line (columns 1 to 11 and the order texts), drawn in rc's vertical span.
  void DrawLineCells(CDC* pDC, int nTop, int nBottom, const int* values, int nTime,
                     const NumberFormat& fmt, BOOL bSpecial, int nSessionEnd);
  void DrawOrderText(CDC* pDC, const std::string& text, const CRect& rc);
  void DrawCell(CDC* pDC, const std::string& text, const CRect& rc, COLORREF colour, UINT format);

  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
  int m_nBottomRow = 0;
  int m_nLastDrawnRow = -1;
  SCROLLINFO m_scrollInfo{};
  int m_nClientHeight = 0;
  BOOL m_bScrollShown = FALSE;
  int m_bColShown[kColumns] = {};
  // Shown and laid out within the width by the latest paint.
  int m_bColDrawn[kColumns] = {};
  int m_nColWidth[kColumns] = {};
  CRect m_rcCol[kColumns];
  std::vector<int> m_marketKinds{0};
  CColorScheme* m_pColors = nullptr;  // not owned
};
