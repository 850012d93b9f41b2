#pragma once
// The odd-lot time-and-sales list of the tick pane (child kind 47): the odd-lot trades of the
// pane's symbol (tick list 58) or, at the user's choice, its odd-lot trial matches (59), one row
// per tick, oldest at the top. A title band carries the symbol's name and the two radio buttons
// that choose the list; once the newest odd-lot trade is the after-hours one (14:30:00 or
// later) it is shown apart, in a footer band under the rows. Columns, widths, gaps, centring,
// ellipses and the scroll bar follow the time-and-sales list; painting in TickTSOddPaint.cpp.

#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/tick/TickChildWnd.h"
#include "win/Geometry.h"
#include "win/Messages.h"

class CBrush;
class CButton;
class CDC;
class CFlatScrollbar;
class CFontRef;
class CStockKey;

class CTickTSOddWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickTSOddWnd)

 public:
  static constexpr UINT kScrollBarId = 7600;
  static constexpr UINT kTradesButtonId = 1101;
  static constexpr UINT kMatchesButtonId = 1102;
  static constexpr int kOddTradeList = 58;
  static constexpr int kOddMatchList = 59;
  static constexpr int kLayoutCount = 2;
  static constexpr int kMaxColumns = 7;
  static constexpr int kBarWidth = 16;
  // The newest trade at or after this time (the after-hours match) is shown in the footer.
  static constexpr const char* kPinFromTime = "14:30:00";

  CTickTSOddWnd();
  ~CTickTSOddWnd() override;

  // ---- Rules ----
  // "," between the thousands of the integer part of a number text.
  static void InsertThousandsSeparators(std::string& text);

  // ---- Tick-child protocol ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  // The print path: the whole window into pDC, the scroll bar included.
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

  // ---- Own operations, in slot order ----
  virtual std::string GetColumnTitle(int nField);
  virtual void DrawTimeCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList, int nIndex,
                            int nField, int nRight);
  virtual void DrawVolumeCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList,
                              int nIndex, int nField, int nRight);
  virtual void DrawPriceCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList, int nIndex,
                             int nField, int nRight);
  virtual void DrawBidAskCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList,
                              int nIndex, int nField, int nRight);
  virtual void DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nFirst, int nLast);
  virtual std::vector<int> CalcCellWidths(int nTickList, BOOL* pChanged);
  virtual int GetLayoutIndex() const { return m_bSimList ? 1 : 0; }
  virtual BOOL IsTickUpdated(int nTickList);
  virtual void DrawList(CDC* pDC, const CRect* pClip);
  virtual void RecalcLayout(int cx, int cy);

  // ---- Rows ----
  int GetTickList() const { return m_bSimList ? kOddMatchList : kOddTradeList; }
  int GetRowCount() const;
  int GetTickText(int nList, int nIndex, int nField, std::string& text, int nFormat);
  int GetTickValue(int nList, int nIndex, int nField);
  BOOL RequestOddTicks(CStockKey* pKey);
  int GetVisibleRowCount() const;
  BOOL NeedsScrollBar() const;
  void GetVisibleRowRange(BOOL bScrolling, int& nFirst, int& nLast) const;
  void UpdateScrollBar(int nReason);
  void OnTicksAdded();
  void ResetColumnWidths();

  // ---- Columns and painting (TickTSOddPaint.cpp) ----
  void LayoutControls();
  int GetBandGap() const { return m_nHeaderHeight / 3; }
  int GetHalfBandGap() const { return GetBandGap() / 2; }
  int GetColumnGap() const;
  CRect GetHeaderCellRect(int nCol) const;
  CRect GetCellRect(int nCol, int nRow) const;
  // A cell of the footer's band, in the columns of the title cells.
  CRect GetBandCellRect(int nCol, const CRect& band) const;
  std::vector<int> CalcHeaderWidths(BOOL* pChanged);
  BOOL UpdateColumnWidths(BOOL bTitles, BOOL bCells);
  void DrawTable(CDC* pDC, const CRect& clip);
  void DrawTitleBand(CDC* pDC, const CRect& clip);
  void DrawHeader(CDC* pDC, const CRect& clip, const CRect& header);
  void DrawHeaderCell(CDC* pDC, const CRect& cell, int nField, int nRight);
  void DrawFooter(CDC* pDC, const CRect& clip);
  void DrawCell(CDC* pDC, CFontRef* pDigit, const CRect& cell, int nList, int nIndex, int nField,
                int nRight);
  void DrawSeparatorLine(CDC* pDC, int y);
  BOOL DrawStateNotice(CDC* pDC, CStockKey* pKey, const CRect& rect);
  void LayoutRadioButtons(CDC* pDC, CRect band);
  BOOL FitCellText(CDC* pDC, std::string& text, const CRect& cell, BOOL bDigits);

  // ---- State, for the pane and tests ----
  BOOL IsSimList() const { return m_bSimList; }
  BOOL IsLastPinned() const { return m_bLastPinned; }
  int GetLayout() const { return m_nLayout; }
  int GetLastRow() const { return m_nLastRow; }
  const std::vector<int>& GetColumnWidths() const { return m_aryColWidth; }
  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetHeaderRect() const { return m_rcHeader; }
  const CRect& GetRowsRect() const { return m_rcRows; }
  const CRect& GetFooterRect() const { return m_rcFooter; }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetHeaderHeight() const { return m_nHeaderHeight; }
  const SCROLLINFO& GetScrollState() const { return m_sbInfo; }
  CFlatScrollbar* GetScrollBar() const { return m_pSbVert.get(); }
  CButton* GetListButton(int n) const { return m_pBtnList[n].get(); }
  // Price (text slot, back slot) of a valid odd-lot price by its reference and limits.
  void GetPriceSlots(int nValue, int* pText, int* pBack) const;
  // The text of a volume cell as drawn (formatted, with separators).
  std::string VolumeText(int nList, int nIndex, int nField);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSelectList(UINT nId);
  // The radio buttons' colours (WM_CTLCOLORSTATIC): with a scheme, text slot 22 on the window's
  // background; otherwise a white brush.
  HBRUSH OnCtlColor(CDC* pDC, HWND hControl);
  void MakeBrushes();

  void Rebuild();
  void CalcHeights();
  BOOL IsDisplayModeTwo();
  void RecalcClientLayout();
  void SetBarInfo(const SCROLLINFO& si);
  BOOL IsValidPrice(int nValue) const;
  void ShowListButtons(BOOL bShow);
  void DrawCellText(CDC* pDC, CFontRef* pFont, CRect cell, int nRight, std::string text,
                    int nTextSlot, int nBackSlot, BOOL bDigits);
  std::string SubchartTitle();

  int m_aryLayoutField[kLayoutCount][kMaxColumns];
  int m_aryLayoutCount[kLayoutCount];
  int m_nLastRow = -1;
  std::vector<int> m_aryColWidth;
  std::unique_ptr<CFlatScrollbar> m_pSbVert;
  std::unique_ptr<CBrush> m_pBrBack;
  std::unique_ptr<CBrush> m_pBrWhite;
  std::unique_ptr<CButton> m_pBtnList[2];
  int m_nLayout = 1;
  CRect m_rcContent;
  CRect m_rcTitle;
  CRect m_rcHeader;
  CRect m_rcRows;
  CRect m_rcFooter;
  int m_nHeaderHeight = 0;
  int m_nRowHeight = 0;
  long m_lOddRefPrice = 0;
  BOOL m_bSimList = FALSE;
  BOOL m_bLastPinned = FALSE;
  long m_lOddLimitUp = FIELD_NO_VALUE;
  long m_lOddLimitDown = FIELD_NO_VALUE;

  SCROLLINFO m_sbInfo{};
};
