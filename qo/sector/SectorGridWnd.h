#pragma once
// The sector pane's grid (window id 8421): one row per sector in the pane's display order, with
// name, time, price, change, change ratio, volume, today's volume share, the reference share,
// their difference and, with the chart in layout 1, a bar column. Changed cells flash for one
// to two seconds. The grid owns no symbol list: display row r is what the pane places there
// (CSectorPaneWnd::GetSectorKey / GetListIndex / GetSectorSymbol); sorting is the pane's.
//
// It keeps its selection by the sector's list index so that the selection follows a sector
// when the pane re-sorts, scrolls with its own scroll bar (id 8058), auto-scrolls a page at a
// time with its button (id 8028, or Scroll Lock), and answers keys and clicks on the name.

#include <string>
#include <vector>

#include "qo/quote/ColumnGridWnd.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/ToolTips.h"

class CFontRef;
class CSectorModeData;
class CSectorPaneWnd;
class CStockKey;

class CSectorGridWnd : public CColumnGridWnd {
  DECLARE_DYNAMIC(CSectorGridWnd)

 public:
  static constexpr UINT kScrollBarId = 8058;
  static constexpr UINT kAutoScrollId = 8028;
  static constexpr int kColumnCount = 10;
  static constexpr int kBarColumn = 9;
  static constexpr double kNoShare = -100;
  static constexpr int kScrollWidth = 16;

  struct Flash {
    long long until = 0;  // whole seconds
    int on = 0;
  };
  struct SectorRow {
    std::string name, time, price, change, changeRatio;
    int changeValue;
    int changeRatioValue;
    int volume;
    Flash flash[kColumnCount];
    SectorRow();
  };

  CSectorGridWnd();
  ~CSectorGridWnd() override;

  // The grid with its scroll bar, button and timers; 0, or -1 when a part cannot be made.
  int Create(CWnd* parent, UINT id);

  // ---- Rows and columns (the pane calls these) ----
  void SetupColumns();
  void SetColumnCount();
  void SetRowCount(int n);
  int GetRowCount() const { return m_rowCount; }
  void ResetRows();
  void RefreshAll(BOOL texts);
  void RefreshRow(int row, BOOL texts);
  void RefreshNames();
  void LoadReferenceShare();
  // Array 0 today's share, 1 the reference share, 2 their difference; 0 outside.
  double GetRowValue(int array, int row) const;
  BOOL IsRowUnchanged(CStockKey* key, int row) const;
  void FlashCell(int row, int column);
  void MeasureCharHeight();
  int GetHeaderBlockHeight() const;
  int GetTotalHeight() const;
  void OnColorChange();
  void SetShowHeader(BOOL show);
  const SectorRow* GetRow(int row) const;
  double GetBarValue(int row) const;
  double GetBarMax() const { return m_barMax; }

  // ---- Selection and scrolling ----
  int GetTopRow() const { return m_topRow; }
  void SetTopRow(int row);
  void SetSortColumn(int column) { m_sortColumn = column; }
  int GetSortColumn() const { return m_sortColumn; }
  void SetAutoScroll(BOOL on, int seconds);
  void ApplyAutoScroll();
  BOOL IsAutoScroll() const { return m_autoScroll; }
  void UpdateScrollBar();
  BOOL LayoutScrollBar();
  BOOL NeedsScrollBar() const;
  void SyncSelection();
  void SelectVisibleRow(int line);
  void SelectSymbol(const std::string& id);
  // The pane hands back the grid's divider-drag notice: while set, the mouse neither hovers
  // nor selects.
  void SetFocusFlag(int flag) { m_focusFlag = flag; }
  int GetFocusFlag() const { return m_focusFlag; }
  int GetSelRow() const { return m_selRow; }
  int GetSelListIndex() const { return m_selListIndex; }
  int GetCurLine() const { return m_curLine; }
  // One auto-scroll step (timer 2).
  void AutoScrollStep();
  void ScrollTo(int pos);
  void PrintTo(CDC* dc, BOOL offset);

  // ---- Grid ----
  void RecalcLayout() override;
  void DrawHeaderCell(int column, const CRect& rect, CDC* dc) override;
  void DrawBackground(CDC* dc, const CRect& rect) override;
  int GetTextHeight() const override;
  void DrawRow(int line, const CRect& rect, CDC* dc) override;
  void DrawCell(int line, int column, const CRect& rect, CDC* dc) override;

  // The texts a key gives a row, as RefreshRowTexts builds them.
  static void BuildRowTexts(CStockKey* key, BOOL timeWithoutSeconds, SectorRow& row);

 protected:
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

 private:
  CSectorPaneWnd* Pane() const;
  CSectorModeData* Settings() const;
  CFontRef* Font(int kind) const;
  COLORREF Color(int slot) const;
  int VisibleLines() const;
  void RefreshRowTexts(int row);
  void LoadShareToday(int row);    // -1: all rows
  void ComputeShareDiff(int row);  // -1: all rows
  void ComputeBarValues();
  void ComputeBarMax();
  void ComputeMaxChangeLength();
  void SyncSelRow();
  void SetCurLine(int line);
  BOOL MoveUp();
  BOOL MoveDown();
  void ScrollToSelRow();
  int ClampTop(int row, int height) const;
  void ToggleAutoScroll();
  void StoreActiveSymbol(const std::string& id);
  std::string SymbolOf(int row) const;
  BOOL IsOverName(int line, const CRect& cell, CPoint point) const;
  BOOL IsOverBarColumn(int x, int y) const;
  void UpdateHover(int x, int y);
  void RedrawCellNow(int line, int column);
  int MeasureColumn(int column) const;
  BOOL IsLastShownColumn(int column) const;
  void DrawBarCell(int row, const CRect& rect, CDC* dc);
  std::string ColumnTemplate(int column) const;
  void InvalidateRows();

  CFlatScrollbar m_scrollBar;
  CQOTwoStateBtn m_autoScrollBtn;
  CToolTipCtrl m_tip;
  SCROLLINFO m_scrollInfo{};
  int m_rowCount = 0;
  int m_topRow = 0;
  int m_sortColumn = -1;
  int m_hoverLine = -1;
  int m_curLine = 0;
  int m_selListIndex = 0;
  int m_selRow = 0;
  BOOL m_autoScroll = FALSE;
  BOOL m_hover = FALSE;
  int m_focusFlag = 0;
  std::string m_symbolText;
  std::vector<double> m_barValues;
  double m_barMax = 0;
  int m_maxChangeLength = 0;
  std::vector<double> m_shareToday;
  std::vector<double> m_shareRef;
  std::vector<double> m_shareDiff;
  std::vector<SectorRow> m_rows;
  int m_charHeight = -1;
};
