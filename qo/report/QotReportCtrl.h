#pragma once
// The report grid of the trading screens: the toolkit's report control with the shared paint
// manager of the trading grids, its own header (the sort cycle that returns to no sort), rows,
// in-place edit and list, check-box operations over a column of check cells, column fitting to
// the contents and the client width, a custom background and the mouse codes that cells with
// buttons of their own need (QOT_MOUSE_BUTTON_DOWN and _UP). Views host it under control id
// 6947; the quick-trade ladders derive their grids from it.
//
// Column fitting: every visible column wants its caption's width (+ the icon's and 2, + 27 with a
// sort triangle) or, when larger, the width of its widest cell (MeasureItem over the records; in
// virtual mode only through trade records of the host views); a fitted column wants its measure
// (its current width when that is 0) + 6, the others their current width. The surplus of the
// client width is shared evenly among the fitted columns (the first ones a pixel more) when asked
// to; a deficit shrinks the named columns down to their minimums. The widths are set in one
// update, and the whole fitting runs once more when a scroll bar came or went.

#include <utility>
#include <vector>

#include "qoTrade/NumSpinCtrl.h"
#include "toolkit/ReportControl.h"

class CColorScheme;
class CQotReportInplaceEdit;

class CQotReportCtrl : public CXTPReportControl {
  DECLARE_DYNCREATE(CQotReportCtrl)

 public:
  CQotReportCtrl();
  ~CQotReportCtrl() override;

  // Creates the grid window (style, rectangle, parent, id; the image sizes are not read),
  // installs the shared paint manager and the grid's options. 1, or 0 when the window cannot be
  // made.
  int CreateReport(CWnd* pParent, UINT nID, const RECT& rect, int nImageWidth, int nImageHeight,
                   UINT nImageBitmap, DWORD dwStyle);

  // ---- The toolkit's slots ----
  void OnDraw(CDC* pDC) override;
  CXTPReportRow* CreateRow() override;

  // ---- Own virtual operations ----
  // Fits the columns; listed columns (item index, minimum width) give up width in order, each
  // down to its minimum, while the contents do not fit.
  virtual void FitColumnsWithMinimums(BOOL bDistribute,
                                      const std::vector<std::pair<int, int>>& minimums);
  // Fits the columns; the column with that item index shrinks, down to nMinWidth, while they do
  // not fit.
  virtual void FitColumns(BOOL bDistribute, int nMainItemIndex, int nMinWidth);
  // Removes every record and every column.
  virtual void ResetContent();
  // Raises nWidth to the width the record's cell in that column needs.
  virtual void MeasureItem(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord, int& nWidth);

  // ---- Check cells (the cell at nIndex of each record) ----
  // Sets the check state where the cell is editable.
  void SetRecordCheck(CXTPReportRecord* pRecord, int nIndex, BOOL bChecked);
  // Flips it where the cell is editable; 1 when the cell exists, 0 otherwise.
  int ToggleRecordCheck(CXTPReportRecord* pRecord, int nIndex);
  // The first record whose cell is checked; null when none.
  CXTPReportRecord* FindCheckedRecord(int nIndex) const;
  // Sets every visible record's editable cell that differs; repopulates when anything changed.
  // 0 when the grid has no records, else 1.
  int SetCheckAll(BOOL bChecked, int nIndex);

  // ---- Rows and cells ----
  void FocusRecord(CXTPReportRecord* pRecord);
  // Invalidates one cell; FALSE when it, its record or its row is missing or its rectangle is
  // empty.
  BOOL RedrawItem(CXTPReportRecordItem* pItem);
  // With bInsert: inserts at nIndex (appends for -1); 1. Without: replaces the trade record at
  // nIndex, deleting it and its order; 0 for -1 or when no trade record is there.
  int ReplaceRecord(CXTPReportRecord* pRecord, BOOL bInsert, int nIndex);

  // ---- Background ----
  // Colour 20 of the scheme becomes the custom background colour; FALSE without a scheme.
  BOOL SetBackColorFromScheme(CColorScheme* pScheme);
  int m_nCustomBack = 0;  // non-zero: OnDraw fills with m_clrCustomBack (derived grids set it)
  COLORREF m_clrCustomBack = 0;

  // ---- In-place edit ----
  CQotReportInplaceEdit* GetQotInplaceEdit() const;
  // The one spin control the numeric cells lend to the in-place edit while they are edited.
  CTableNumSpinCtrl* GetSpinCtrl() { return &m_spin; }
  // Focuses the in-place edit (when it exists), selects its text and shows the caret.
  void FocusInplaceEdit();
  LRESULT OnSpinValueMessage(WPARAM wParam, LPARAM lParam);

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // A pick of a column's picker (the grid owns the pickers) goes into the edited cell.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The width a column wants (its measure), in the caption font.
  int MeasureColumn(CDC* pDC, CXTPReportColumn* pColumn);
  // One pass of the fitting.
  void FitOnce(BOOL bDistribute, const std::vector<std::pair<int, int>>& minimums, BOOL bInOrder);
  void Fit(BOOL bDistribute, const std::vector<std::pair<int, int>>& minimums, BOOL bInOrder);

  // Widens nWidth to the texts the host gives for the rows about the screen (virtual mode).
  void MeasureVirtualRows(CDC* pDC, CXTPReportColumn* pColumn, int& nWidth);

  CDC* m_pMeasureDC = nullptr;  // not owned: the caption-font DC of a fitting in progress
  CTableNumSpinCtrl m_spin;
};
