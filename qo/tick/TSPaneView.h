#pragma once
// The view interface of the time-and-sales pane: the pane drives whichever of its list views
// (alert grid, trade event list, trade ticker) its settings choose through these operations, in
// this order. The views of other folders (the alert grid in qo/alert, the trade ticker in
// qo/ticker) are made by class name, so this folder never includes them.

#include <memory>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Messages.h"
#include "win/Types.h"

class CDC;
class CFont;
class CListID;
class CWnd;

class ITSPaneView {
 public:
  // Creates the view's window (or windows) inside the pane; FALSE when it cannot.
  virtual BOOL Create(CWnd* pPane, const CRect& rcClient, const CRect& rcTitle, int nColumns) = 0;
  virtual void DestroyView() = 0;
  virtual void SetList(CListID* pList) = 0;
  virtual void OnFontChanged() = 0;
  // Lays out and repaints with a value the pane hands on.
  virtual void Refresh(int nValue) = 0;
  virtual void OnColorChanged() = 0;
  virtual void OnResize(const CRect& rcClient, const CRect& rcTitle) = 0;
  virtual void Print(CDC* pDC, int nScale) = 0;
  virtual void Move(const CRect& rcClient, const CRect& rcTitle, int nFlag) = 0;
  virtual void DrawTitle(CDC* pDC, const CRect& rect, CFont* pFont) = 0;
  virtual void SetMarqueeData(int nValue) = 0;
  // 1 suspends, 0 resumes; the previous state.
  virtual int Suspend(int nSuspend) = 0;
  // Two operations the pane does not use.
  virtual int Reserved13() { return 0; }
  virtual int Reserved14() { return 0; }
  // The ids of the symbols shown, as one text; their number.
  virtual int GetSymbolsText(std::string* pText) = 0;
  // A data notice of the engine; non-zero when the view took it.
  virtual int OnDataNotify(int nType, const void* pRecord) = 0;
  // A list or settings notice (message 1134).
  virtual int OnListNotice(WPARAM wParam, LPARAM lParam) = 0;
  // Frees a view that is no window itself; windows answer FALSE and are deleted by the pane.
  virtual BOOL Release(int nFlag) = 0;

 protected:
  virtual ~ITSPaneView() = default;
};

// WM_NOTIFY codes the grid view sends its pane, with their record.
constexpr UINT AGN_FOCUS_COLUMN = 8064;    // nValue: the new focus column
constexpr UINT AGN_COLUMN_RESIZED = 8066;  // nValue: the column, nWidth: its new width
constexpr UINT AGN_FIT_COLUMN = 8067;      // nValue: the column to fit
struct NMALERTGRID {
  NMHDR hdr;
  int nValue;
  int nWidth;
};

// The further operations the pane drives on its grid view (UI type 1, the alert grid).
class ITSGridView : public ITSPaneView {
 public:
  virtual BOOL NeedsVScroll(int nHeight) const = 0;
  virtual BOOL NeedsColumnScroll(int nWidth) const = 0;
  virtual int GetRowCount() const = 0;
  virtual int GetVisibleRowCount() const = 0;
  virtual void SetTopRow(int nRow) = 0;
  virtual int GetColumnCount() const = 0;
  virtual int GetColumnWidth(int nColumn) const = 0;
  // Whether the column lies fully inside the grid's width.
  virtual BOOL IsColumnFullyShown(int nColumn) const = 0;
  virtual int GetHeaderHeight() const = 0;
  virtual void SetFixedColumnCount(int nCount) = 0;
  virtual void SetScrollColumn(int nColumn) = 0;
  virtual int GetScrollColumn() const = 0;
  // 1452 scrolls one column to the right, 1453 one to the left.
  virtual void ScrollColumn(UINT nCommand) = 0;
  // Widths below 10 count as 10.
  virtual void SetColumnWidth(int nColumn, int nWidth) = 0;
  virtual void SetDirty() = 0;
  virtual void SetFocusColumn(int nColumn) = 0;
  virtual void SetColumnScrollState(int nState) = 0;
  virtual void RefreshFromColumn(int nColumn) = 0;
  virtual void SetSortMode(int nMode) = 0;
  virtual void SortRefresh() = 0;
  virtual void FitColumn(int nColumn) = 0;
  virtual void FitAllColumns() = 0;
  // 1 when the click asks for the list to be rebuilt.
  virtual int OnTitleButtonClick() = 0;
  virtual void SetTitleButtonHover(BOOL bHover) = 0;
  virtual void DrawTitleButton(CDC* pDC, const CRect& rect, CFont* pFont) = 0;
  virtual void PauseUpdates() = 0;
  virtual void ResumeUpdates() = 0;
  // Notification 1 of the grid's combo box (control 8426).
  virtual void OnComboNotify() = 0;
  // Recomputes the rows and columns after a layout and repaints.
  virtual void RecalcLayout() = 0;
  // The grid's own window (the view is one).
  virtual CWnd* GetGridWnd() = 0;

 protected:
  ~ITSGridView() override = default;
};

// One received alert trade of the pane's alert list: "symbol.exchange" and the record's data.
struct ZAVAlertRow {
  std::string strSymbol;
  std::vector<unsigned char> data;
};

// A column window of the pane's alert list: the ticker's rolling list window (qo/ticker), made by
// class name (kRollingListWndClass). It draws the rows the list's ring of row slots points at in
// the list's row store; the list owns it.
class ITSRollingListWnd {
 public:
  virtual ~ITSRollingListWnd() = default;
  virtual BOOL CreateList(CWnd* pOwner, UINT nID) = 0;
  // FALSE when the window refused to close.
  virtual BOOL CloseList() = 0;
  virtual void RemoveAllColumns() = 0;
  virtual void AddColumn(const std::string& title, int nFieldID, BOOL bSecondAlign) = 0;
  // Fixed columns do not scroll sideways.
  virtual void SetFixedColumns(int nCount) = 0;
  virtual void ShowHeader(BOOL bShow) = 0;
  // Slot i of the ring holds a row-store index (-1 the gap); nIndex is the window's place among
  // the list's windows, whose rows follow one another in the ring.
  virtual void SetRows(const std::vector<int>* pRing, const std::vector<ZAVAlertRow>* pStore,
                       int nIndex) = 0;
  virtual void SetColumnWidth(int nColumn, int nWidth) = 0;
  // The rows the window shows at its height.
  virtual int GetRowsShown() const = 0;
  virtual void SetHighlight(int nRow, BOOL bOn) = 0;
  virtual void MoveList(const CRect& rect) = 0;
  // Recalculated and repainted.
  virtual void RefreshList() = 0;
  virtual void InvalidateList() = 0;
  // Draws into pDC with its top-left corner at the point.
  virtual void PrintList(CDC* pDC, const CPoint& at) = 0;
  virtual CRect GetListRect() const = 0;
};

inline constexpr char kRollingListWndClass[] = "CRollingListWnd";
