#pragma once
// The report control: a grid window of records shown as rows in columns, with a header that
// sorts, moves and resizes columns, single or multiple selection, a focused row, child rows as a
// tree, in-place editing of items (edit, list of choices, in-place buttons), check boxes and
// hyperlinks in items, cell tooltips, scrolling by rows and pixels, and virtual mode (one record
// for any number of rows, the owner supplying each row's texts). It draws with CDC through its
// paint manager.
//
// Layout of the client area (device pixels): the scroll bars take the right and bottom edges
// when needed (GetSystemMetrics widths); above the rest the group-by box (when shown) and the
// header, below it the footer (when shown); the rows fill what is left (the report area). Rows
// scroll by whole rows (the top row index, at most the scroll limit: the first row from which
// the last rows fill the report area), columns by pixels (the left offset).
//
// The parent hears of everything through WM_NOTIFY with an XTP_NM_REPORTRECORDITEM (codes in
// ReportDefines.h). Populate rebuilds the rows from the records; nothing changes on screen
// until it runs. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportHeader.h"
#include "toolkit/ReportInplaceControls.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Wnd.h"

class CToolTipCtrl;

class CXTPReportControl : public CWnd {
  DECLARE_DYNCREATE(CXTPReportControl)

 public:
  CXTPReportControl();
  ~CXTPReportControl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
              CCreateContext* pContext = nullptr);
  using CWnd::Create;

  // ---- Records and columns ----
  CXTPReportRecords* GetRecords() const { return m_pRecords.get(); }
  // Appends the record (the control owns it); returns it. Shown after Populate.
  CXTPReportRecord* AddRecord(CXTPReportRecord* pRecord);
  // Ends editing, deletes every record (and leaves virtual mode); with bUpdateControl the rows
  // go too and the control repaints.
  void ResetContent(BOOL bUpdateControl = TRUE);
  CXTPReportColumns* GetColumns() const { return m_pColumns.get(); }
  CXTPReportColumn* AddColumn(CXTPReportColumn* pColumn);

  // ---- Rows ----
  // The rows shown (children of expanded rows after their parent).
  CXTPReportRows* GetRows() const { return m_pRows.get(); }
  CXTPReportSelectedRows* GetSelectedRows() const { return m_pSelectedRows.get(); }
  // Rebuilds the rows from the records in the sort order (not in virtual mode), keeping the
  // focused and selected records, and repaints.
  virtual void Populate();
  // A new row; derived controls make their own kind.
  virtual CXTPReportRow* CreateRow();
  // Rebuilds the list of shown rows after a row was expanded or collapsed.
  void RefreshShownRows();
  // Expands every row that has children, at every depth (their records follow), and shows them.
  void ExpandAll();

  // ---- Virtual mode ----
  // pVirtualRecord (owned) stands for every one of nCount rows; the records are dropped.
  void SetVirtualMode(CXTPReportRecord* pVirtualRecord, int nCount);
  BOOL IsVirtualMode() const { return m_pRecords->IsVirtualMode(); }

  // ---- Look ----
  CXTPReportPaintManager* GetPaintManager() const { return m_pPaintManager; }
  // Installs a paint manager; the control takes over the caller's reference.
  void SetPaintManager(CXTPReportPaintManager* pPaintManager);
  CXTPReportHeader* GetReportHeader() const { return m_pHeader.get(); }
  // Installs a header (owned from now on; the old one is deleted).
  void SetReportHeader(CXTPReportHeader* pHeader);
  void ShowHeader(BOOL bShow = TRUE);
  BOOL IsHeaderVisible() const { return m_bHeaderVisible; }
  void ShowFooter(BOOL bShow = TRUE);
  BOOL IsFooterVisible() const { return m_bFooterVisible; }
  void ShowGroupBy(BOOL bShow = TRUE);
  BOOL IsGroupByVisible() const { return m_bGroupByVisible; }
  // Pixels a tree level indents its items.
  int GetIndent(int nLevel) const;

  // ---- Layout and painting ----
  // Lays out the areas and the columns for the client size and sets the scroll bars.
  void AdjustLayout();
  void AdjustScrollBars();
  // Marks the control changed and repaints it all.
  void RedrawControl();
  // Repaints one row.
  void RedrawRow(CXTPReportRow* pRow);
  // Holds repainting until the matching EndUpdate (which lays out and repaints).
  void BeginUpdate();
  void EndUpdate();
  int GetLockUpdateCount() const { return m_nLockUpdateCount; }
  BOOL IsChanged() const { return m_bChanged; }
  void SetChanged(BOOL bChanged = TRUE) { m_bChanged = bChanged; }
  // The areas, in client coordinates.
  CRect GetReportRectangle() const { return m_rcReportArea; }
  CRect GetHeaderRectangle() const { return m_rcHeaderArea; }
  CRect GetFooterRectangle() const { return m_rcFooterArea; }
  CRect GetGroupByRectangle() const { return m_rcGroupByArea; }
  // The client area less the scroll bars.
  CRect GetControlClientRect() const;
  // The whole control into pDC (the header, the rows, the footer, the drop marker).
  virtual void OnDraw(CDC* pDC);

  // ---- Focus and selection ----
  CXTPReportRow* GetFocusedRow() const { return m_pFocusedRow; }
  // Focuses the row (selecting it, or a range with bShiftKey, or toggling it with bControlKey
  // under multiple selection) and scrolls it into view; FALSE for a null row.
  BOOL SetFocusedRow(CXTPReportRow* pRow, BOOL bShiftKey = FALSE, BOOL bControlKey = FALSE);
  CXTPReportColumn* GetFocusedColumn() const { return m_pFocusedColumn; }
  void SetFocusedColumn(CXTPReportColumn* pColumn) { m_pFocusedColumn = pColumn; }
  void SetMultipleSelection(BOOL bMultiple) { m_bMultipleSelection = bMultiple; }
  BOOL IsMultipleSelection() const { return m_bMultipleSelection; }

  // ---- Scrolling ----
  int GetTopRowIndex() const { return m_nTopRow; }
  // Scrolls so that row nIndex is on top (kept within 0 .. the scroll limit).
  void SetTopRow(int nIndex);
  // The highest top row: from it the last rows fill the report area.
  int GetScrollLimit();
  // How many rows fit in the report area from the top row on (at least 1).
  int GetPageRowCount();
  void EnsureVisible(CXTPReportRow* pRow);
  int GetLeftOffset() const { return m_nLeftOffset; }
  void SetLeftOffset(int nOffset);
  BOOL IsVScrollBarVisible() const { return m_vScroll.bVisible; }
  BOOL IsHScrollBarVisible() const { return m_hScroll.bVisible; }
  // A disabled bar (SB_HORZ, SB_VERT or SB_BOTH) never shows; rows and columns still scroll in
  // code and by keys.
  void EnableScrollBar(int nBar, BOOL bEnable);

  // ---- Hit tests (client coordinates) ----
  CXTPReportRow* HitTest(CPoint pt);

  // ---- Editing ----
  // Ends the edit in progress (taking its text) and starts editing pItemArgs's item (null:
  // only ends).
  void EditItem(XTP_REPORTRECORDITEM_ARGS* pItemArgs);
  // Ends the edit in progress, putting the old caption back.
  void CancelEdit();
  CXTPReportRecordItem* GetActiveItem() const { return m_pActiveItem; }
  CXTPReportInplaceEdit* GetInplaceEdit() const { return m_pInplaceEdit.get(); }
  CXTPReportInplaceList* GetInplaceList() const { return m_pInplaceList.get(); }
  // The in-place buttons shown now.
  std::vector<CXTPReportInplaceButton*>& GetInplaceButtons() { return m_arrInplaceButtons; }
  // Hides the in-place edit, buttons and list.
  void HideInplaceControls();
  void AllowEdit(BOOL bAllow) { m_bAllowEdit = bAllow; }
  BOOL IsAllowEdit() const { return m_bAllowEdit; }
  // A click on an editable item edits it at once (otherwise only Enter and F2 do).
  void EditOnClick(BOOL bEditOnClick) { m_bEditOnClick = bEditOnClick; }
  BOOL IsEditOnClick() const { return m_bEditOnClick; }
  // Clicking a check box flips it (otherwise the parent only hears of the click).
  void SetAutoCheckItems(BOOL bAuto) { m_bAutoCheckItems = bAuto; }
  BOOL IsAutoCheckItems() const { return m_bAutoCheckItems; }

  // ---- Notifications ----
  // WM_NOTIFY with that code to the parent (pNMHDR's header is filled in); its answer.
  LRESULT SendNotifyMessage(UINT nMessage, NMHDR* pNMHDR = nullptr);
  LRESULT SendMessageToParent(CXTPReportRow* pRow, CXTPReportRecordItem* pItem,
                              CXTPReportColumn* pColumn, UINT nMessage, CPoint* pPoint,
                              int nHyperlink = -1);
  // With it on, the parent is asked for each item's colours while it is drawn
  // (XTP_NM_REPORT_GETITEMMETRICS); off by default.
  void SetNotifyItemMetrics(BOOL bNotify) { m_bNotifyItemMetrics = bNotify; }
  BOOL IsNotifyItemMetrics() const { return m_bNotifyItemMetrics; }

  // ---- Tooltips ----
  void EnableToolTips(BOOL bEnable);
  BOOL IsToolTipsEnabled() const { return m_bToolTips; }
  // The tip shown now for the cell under the mouse (empty for none).
  const std::string& GetToolTipText() const { return m_strToolTip; }

  // ---- Column dragging ----
  // x of the drop marker (client coordinates), -1 for none.
  int GetDropPosition() const { return m_nDropPos; }
  void SetDropPosition(int x);

 protected:
  // ---- Drawing pieces for OnDraw and derived controls ----
  void DrawRows(CDC* pDC, CRect& rcClient);
  void DrawDropMarker(CDC* pDC);
  void DrawScrollBars(CDC* pDC);

  // ---- Handlers ----
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  UINT OnGetDlgCode() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  // ---- Parts a derived control replaces in its constructor (owned) ----
  std::unique_ptr<CXTPReportInplaceEdit> m_pInplaceEdit;
  std::unique_ptr<CXTPReportInplaceList> m_pInplaceList;

  // ---- State derived controls read ----
  CRect m_rcHeaderArea;
  CRect m_rcGroupByArea;
  CRect m_rcReportArea;
  CRect m_rcFooterArea;
  int m_nLeftOffset = 0;
  int m_nTopRow = 0;
  int m_nDropPos = -1;
  BOOL m_bChanged = TRUE;
  int m_nLockUpdateCount = 0;

 private:
  // A scroll bar the control draws inside its own client area.
  struct ScrollState {
    BOOL bVisible = FALSE;
    BOOL bEnabled = TRUE;
    int nMax = 0;   // positions 0 .. nMax
    int nPage = 0;  // what one page shows (thumb length)
    int nPos = 0;
    CRect rc;
  };
  enum MouseMode { kMouseNone, kMouseHeader, kMouseRows, kMouseVScroll, kMouseHScroll };
  enum ScrollPart {
    kPartNone,
    kPartArrowBack,
    kPartPageBack,
    kPartThumb,
    kPartPageForward,
    kPartArrowForward
  };

  void BuildRows(CXTPReportRecords* pRecords, CXTPReportRows* pInto, CXTPReportRow* pParent);
  void SortRows(CXTPReportRows* pRows);
  void AddShownRows(CXTPReportRows* pFrom);
  int ScrollPartAt(const ScrollState& bar, BOOL bVert, CPoint pt) const;
  void ThumbSpan(const ScrollState& bar, BOOL bVert, int* pStart, int* pLength) const;
  void DrawScrollBar(CDC* pDC, const ScrollState& bar, BOOL bVert);
  void ScrollBarClick(BOOL bVert, int nPart);
  void UpdateToolTip(CPoint point);
  void SelectRange(int nFrom, int nTo);
  void MoveFocus(int nIndex, UINT nFlags);
  BOOL EditFocusedItem();
  int RowHeight(CDC* pDC, CXTPReportRow* pRow);
  // Gives the rows on screen their rectangles (for hit tests outside a paint).
  void LayoutVisibleRows();
  // Records were taken out since the rows were made: the rows may point at them.
  BOOL RowsStale() const;
  // Repopulates when the rows are stale, before anything reads them.
  void CheckRows();

  std::unique_ptr<CXTPReportRecords> m_pRecords;
  std::unique_ptr<CXTPReportColumns> m_pColumns;
  std::unique_ptr<CXTPReportRows> m_pTree;  // top-level rows, each owning its children
  std::unique_ptr<CXTPReportRows> m_pRows;  // the rows shown (owns them in virtual mode)
  std::unique_ptr<CXTPReportSelectedRows> m_pSelectedRows;
  std::unique_ptr<CXTPReportHeader> m_pHeader;
  CXTPReportPaintManager* m_pPaintManager = nullptr;          // one reference held
  std::vector<CXTPReportInplaceButton*> m_arrInplaceButtons;  // not owned: the edit options'
  std::unique_ptr<CToolTipCtrl> m_pToolTip;

  CXTPReportRow* m_pFocusedRow = nullptr;         // not owned
  CXTPReportColumn* m_pFocusedColumn = nullptr;   // not owned
  CXTPReportRecordItem* m_pActiveItem = nullptr;  // not owned: the item being edited
  XTP_REPORTRECORDITEM_ARGS m_activeArgs;         // where it is edited
  int m_nAnchorRow = -1;                          // where a Shift selection starts
  int m_nRowsStamp = 0;  // the records' removal stamp when the rows were made
  BOOL m_bHeaderVisible = TRUE;
  BOOL m_bFooterVisible = FALSE;
  BOOL m_bGroupByVisible = FALSE;
  BOOL m_bMultipleSelection = TRUE;
  BOOL m_bNotifyItemMetrics = FALSE;
  BOOL m_bAllowEdit = TRUE;
  BOOL m_bEditOnClick = TRUE;
  BOOL m_bAutoCheckItems = TRUE;
  BOOL m_bToolTips = TRUE;
  std::string m_strToolTip;
  ScrollState m_vScroll;
  ScrollState m_hScroll;
  MouseMode m_mouseMode = kMouseNone;
  // The row the left button went down on, by what outlasts its rows being made anew (an answer
  // shown between the press and the release): its index in virtual mode, else its record,
  // which is only compared.
  struct PressedRow {
    int nIndex = -1;
    const CXTPReportRecord* pRecord = nullptr;
  };
  BOOL IsPressedRow(const PressedRow& pressed, CXTPReportRow* pRow) const;
  PressedRow m_pressedRow;
  CPoint m_ptPressed;
  BOOL m_bThumbDrag = FALSE;
  int m_nThumbGrab = 0;  // where in the thumb it was grabbed
};
