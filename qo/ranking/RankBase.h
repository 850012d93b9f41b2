#pragma once
// The base of the tick pane's ranking windows: two ranked lists side by side (or the second below
// the first when the window is narrow) under a 30-pixel strip with the market selector. The
// lists are fed by rank symbols: engine symbols whose tick list 1 carries the ranked rows. The
// base lays out, scrolls, draws the frame of the lists (title bars, header rows, cell frames) and
// runs the refresh cycle; a subclass binds the rank symbols of the chosen market, rebuilds its
// rows and draws them.
//
// Column widths are shared: position i is m_ColumnWidths[i] + m_ColumnSpacing wide in both
// lists, so their columns line up. UI thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/ranking/ExchSelWnd.h"
#include "qo/tick/TickChildWnd.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUI/FlatScrollbar.h"

class CFontRef;

class CRankBase : public CTickChildWnd {
  DECLARE_DYNAMIC(CRankBase)

 public:
  static constexpr int kColumns = 9;
  static constexpr int kStripHeight = 30;
  static constexpr int kSelectorWidth = 150;
  static constexpr int kBarSize = 16;
  static constexpr int kMinSpacing = 4;
  static constexpr UINT kSelectorId = 109;
  static constexpr UINT kScrollId = 8551;

  // Measured widths and whether they differ from the stored ones.
  using Widths = std::pair<std::vector<int>, BOOL>;

  CRankBase();
  ~CRankBase() override;

  // ---- CTickChildWnd ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  // FALSE for a symbol of an exchange other than 8 and 9, or of one the login does not grant.
  virtual BOOL IsAvailableForSymbol();
  // The pane offers the window only while it is available for the pane's symbol.
  BOOL CanRotate() override { return IsAvailableForSymbol(); }

  // ---- Own ----
  virtual void DrawLists(CDC* pDC);
  virtual void DrawTitleExtra(CDC* pDC, int nList, RECT* pTitle) {}
  virtual void DrawFirstListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows, RECT* pArea) {
  }
  virtual void DrawSecondListRows(CDC* pDC, CFont* pText, CFont* pDigits, RECT* pRows,
                                  RECT* pArea) {}
  virtual void DrawFirstListTitle(CDC* pDC, CFont* pFont, RECT* pTitle, RECT* pArea);
  virtual void DrawSecondListTitle(CDC* pDC, CFont* pFont, RECT* pTitle, RECT* pArea);
  virtual void DrawListTitle(CDC* pDC, CFont* pFont, RECT* pTitle, int nList, RECT* pArea);
  virtual void DrawFirstListHeader(CDC* pDC, CFont* pFont, RECT* pHeader, RECT* pArea,
                                   COLORREF* pBack, COLORREF* pText);
  virtual void DrawSecondListHeader(CDC* pDC, CFont* pFont, RECT* pHeader, RECT* pArea,
                                    COLORREF* pBack, COLORREF* pText);
  virtual void DrawListHeader(CDC* pDC, CFont* pFont, RECT* pHeader, RECT* pArea, int nList,
                              COLORREF* pBack, COLORREF* pText);
  virtual void RecalcLayout(BOOL bKeepExpanded);
  virtual void DrawUnderline(CDC* pDC, CFont* pFont, RECT* pCell, std::string text, COLORREF cr);
  virtual Widths MeasureHeaderWidths(int nList);
  virtual Widths MeasureRowWidths(int nList);
  virtual BOOL UpdateColumnWidths(BOOL bHeaders, BOOL bRows, int nList);
  virtual int CalcColumnSpacing(int nWidth);
  virtual std::string GetColumnTitle(int nColumnId) { return "--"; }
  virtual std::string GetListTitle(int nList) { return "--"; }
  virtual BOOL Refresh();
  virtual void RebuildRows() {}
  virtual void BindRankSymbols() {}
  virtual BOOL PollRankData() { return TRUE; }

  // ---- For the subclasses ----
  CStockKey* RebindPoolKey(const std::string& id);
  // "--" for the no-value marker, else the code's first 6 characters + ".SH".
  static void FormatRankSymbolID(const std::string& code, BOOL bNoValue, std::string& out);
  static void FormatThousands(int value, std::string& out);
  static void FormatThousands2(double value, std::string& out);
  BOOL GetVisibleRowRange(int nList, int* pFirst, int* pLast);
  CRect GetListArea() const;
  void DrawCellFrame(CDC* pDC, const RECT& cell);
  void DrawCellText(CDC* pDC, const std::string& text, RECT cell, UINT nFormat);
  // The merge of UpdateColumnWidths: list 0 sets each position, list 1 only widens it.
  static BOOL MergeColumnWidths(std::vector<int>& stored, const Widths& headers, const Widths& rows,
                                int nList);
  // The layout mode a width gives: TRUE stacked.
  static BOOL ChooseStacked(BOOL bStacked, int nAvailable, int nWidthSum, int nColumns);

  int GetRankType() const { return m_RankType; }
  BOOL IsStacked() const { return m_Stacked; }
  int GetRowHeight() const { return m_RowHeight; }
  int GetColumnSpacing() const { return m_ColumnSpacing; }
  const std::vector<int>& GetColumnWidths() const { return m_ColumnWidths; }
  const RECT& GetRowsRect(int nList) const { return m_RowsRect[nList]; }
  BOOL IsVScrollShown() const { return m_VScrollShown; }
  BOOL IsHScrollShown() const { return m_HScrollShown; }
  CExchSelWnd& GetSelector() { return m_ExchSel; }
  CFlatScrollbar& GetVScroll() { return m_VScroll; }
  CFlatScrollbar& GetHScroll() { return m_HScroll; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  virtual LRESULT OnExchangeSelected(WPARAM wParam);

  int WidthSum() const;
  // The first list's top left after scrolling and its width (columns plus spacing), in client
  // coordinates of the list area; both lists' rectangles start from it.
  struct ListOrigin {
    int x = 0, y = 0, width = 0;
  };
  ListOrigin FirstListOrigin() const;
  // Places a bar (or hides it when not in use): range 0..nMax, the page, the position (-1: the
  // bar's own), clipped to the range's end.
  void PlaceBar(CFlatScrollbar& bar, BOOL bUse, const CRect& where, int nMax, int nPage, int nPos);
  // The larger of the two smaller fonts' text heights plus 1, plus 6.
  int CalcRowHeight();
  void UpdateLayoutMode();
  // A new position from a scroll code, clipped to min..max - page + 1; FALSE when unchanged.
  static BOOL ScrollTo(CFlatScrollbar& bar, UINT nCode, UINT nPos, BOOL bHorizontal);
  // Text colour n of the scheme the window draws with.
  COLORREF Slot(int n) const;
  // The owning pane's link of a clicked symbol (double: open it).
  void LinkSymbol(const std::string& id, BOOL bDouble);
  // The symbol menu of the pane for a hovered symbol at a screen point.
  BOOL TrackSymbolMenu(const std::string& id, CPoint screen);

  CExchSelWnd m_ExchSel;
  CFlatScrollbar m_VScroll;
  CFlatScrollbar m_HScroll;
  BOOL m_Stacked = FALSE;
  RECT m_RowsRect[2] = {};
  int m_ColumnIds[2][kColumns] = {};
  int m_ColumnCount[2] = {};
  std::vector<int> m_ColumnWidths;
  CStockkeyPoolMgr m_KeyPool{0};
  int m_RowCount[2] = {};
  int m_RankType = 0;
  BOOL m_HScrollShown = FALSE;
  BOOL m_VScrollShown = FALSE;
  int m_ColumnSpacing = 0;
  int m_RowHeight = 0;
};
