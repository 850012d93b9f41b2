#pragma once
// The list view in report form and its header: rows of texts in columns under a header strip,
// drawn by the windows themselves with CDC, so tests read the layout exactly.
//
// - Columns live in the header (a child window with id 0 along the top of the list). A click on
//   a header item tells the list's parent HDN_ITEMCLICK (passed on by the list, as the system's
//   list does), then LVN_COLUMNCLICK; dragging an item's right edge resizes the column.
// - Rows: texts per column, item data, one selection (LVS_SINGLESEL) or several. A left or right
//   click selects its row: LVN_ITEMCHANGING first (a non-zero answer keeps the old state), then
//   LVN_ITEMCHANGED; then the parent hears of the click itself (NM_CLICK, NM_RCLICK, NM_DBLCLK
//   with an NMITEMACTIVATE record naming the cell). Changes made in code tell nobody.
// - LVS_EX_CHECKBOXES: a check box before the first column's text (state image 1 unchecked, 2
//   checked); a click on it or the space bar toggles it as the user's change of state.
// - The header shows a sorted column's arrow (SetSortArrow); a left or right click on a header
//   item reaches the virtual OnHeaderClick, whose base sends LVN_COLUMNCLICK for a left one.
// - LVS_OWNERDRAWFIXED: the parent draws each row (WM_DRAWITEM) and gives the row height
//   (WM_MEASUREITEM, when the list is created and when its font changes). Otherwise the list
//   draws the texts in the column's alignment, on one line, ending with an ellipsis.
// - Scroll bars (SM_CXVSCROLL wide, SM_CYHSCROLL high) show when the rows or the columns do not
//   fit; the wheel, WM_VSCROLL and the arrow keys scroll too (OnScrolled tells a derived class).
// - Geometry: the header is the font height + 8 high; rows are the font height + 4 high unless a
//   row height is set or the owner gives one.

#include <string>
#include <vector>

#include "win/Wnd.h"

// ---- Styles ----
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
constexpr DWORD LVS_EX_CHECKBOXES = 0x00000004;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
constexpr DWORD LVS_EX_FLATSB = 0x00000100;
constexpr DWORD LVS_EX_INFOTIP = 0x00000400;

// ---- Columns and items ----
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// The state image of a check box: 1 unchecked, 2 checked.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_FOCUSED = 0x0001;
constexpr int LVNI_SELECTED = 0x0002;
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_LABEL = 2;
constexpr UINT LVIF_STATE = 0x0008;
// SetColumnWidth: the widest text of the column; or that, the heading, and for the last column
// what is left of the list's width.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
constexpr UINT LVHT_ONITEM = 0x000E;
constexpr const char* WC_LISTVIEW = "SysListView32";

// ---- Notifications (WM_NOTIFY) ----
constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT HDN_ITEMCLICKA = static_cast<UINT>(-302);
constexpr UINT HDN_ITEMCLICKW = static_cast<UINT>(-322);
constexpr UINT HDN_ITEMCLICK = HDN_ITEMCLICKA;
constexpr UINT HDN_ENDTRACKA = static_cast<UINT>(-307);

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;  // LVIF_STATE
  POINT ptAction;
  LPARAM lParam;  // the item's data
};
using LPNMLISTVIEW = NMLISTVIEW*;

// A click on the list (NM_CLICK, NM_RCLICK, NM_DBLCLK): the cell under it (-1: none).
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;  // LVHT_
  int iItem;
  int iSubItem;
};

// The header item of HDN_ notifications.
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_SORTDOWN = 0x0200;
constexpr int HDF_SORTUP = 0x0400;
struct HDITEM {
  UINT mask = 0;
  int cxy = 0;
  std::string text;  // HDI_TEXT
  int fmt = 0;       // HDF_
};
struct NMHEADER {
  NMHDR hdr;
  int iItem;
  int iButton;  // 0 left
  HDITEM* pitem;
};
using LPNMHEADER = NMHEADER*;

// ---- Owner drawing ----
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_HEADER = 100;
constexpr UINT ODT_LISTVIEW = 102;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
// Item 1 is the one being placed (itemID1 -1 while it is not in the box yet); the answer is
// negative when item 1 goes before item 2, 0 when they sort alike, positive after.
struct COMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
};
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;

// Compares two items' data (SortItems) or indexes (SortItemsEx); negative: the first goes
// before.
using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  CHeaderCtrl();
  ~CHeaderCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // Returns the index, -1 on failure; an index past the end appends.
  int InsertItem(int nPos, const HDITEM* pItem);
  BOOL DeleteItem(int nPos);
  // Fills the fields the mask names; FALSE for an index out of range.
  BOOL GetItem(int nPos, HDITEM* pItem) const;
  BOOL SetItem(int nPos, const HDITEM* pItem);
  std::string GetItemText(int nPos) const;
  int GetItemWidth(int nPos) const;
  // Client coordinates (after the horizontal scrolling).
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
  // The item under a client point, -1 for none.
  int HitTest(CPoint point) const;
  // The height the header wants in its font.
  int GetDesiredHeight() const;
  // Total width of the items.
  int GetTotalWidth() const;

  // The list scrolls the header with its columns.
  void SetScrollOffset(int nOffset);
  int GetScrollOffset() const { return m_nOffset; }
  // No item is dragged narrower (0 lets it vanish).
  void SetMinItemWidth(int nWidth) { m_nMinWidth = nWidth; }
  int GetMinItemWidth() const { return m_nMinWidth; }

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  // Tells the parent NM_RCLICK with an NMHEADER naming the item (iButton 1).
  void OnRButtonUp(UINT nFlags, CPoint point) override;

 protected:
  // Draws the strip: the background, then every item's face, text and sort arrow (HDF_SORTUP,
  // HDF_SORTDOWN).
  virtual void DrawHeader(CDC* pDC);
  // Whether a drag of the item's right edge may resize it.
  virtual BOOL CanTrackItem(int nItem) const { return TRUE; }
  LRESULT NotifyParent(UINT nCode, int nItem, int nButton = 0);
  friend class CListCtrl;

  struct Item {
    std::string text;
    int width = 0;
    int fmt = 0;
  };
  std::vector<Item> m_items;
  int m_nOffset = 0;
  int m_nMinWidth = 0;
  int m_nPressed = -1;   // item the left button went down on
  int m_nTracking = -1;  // item whose right edge is being dragged
  int m_nTrackStartX = 0;
  int m_nTrackStartWidth = 0;
};

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl();
  ~CListCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- Styles ----
  DWORD GetExtendedStyle() const { return m_dwExStyle; }
  // Returns the previous extended style.
  virtual DWORD SetExtendedStyle(DWORD dwNewStyle);
  // The header child (id 0); null without a window. With LVS_NOCOLUMNHEADER it is hidden.
  CHeaderCtrl* GetHeaderCtrl() const;
  // Puts another header object in the place of the current one (a class derived from
  // CHeaderCtrl that draws or behaves differently): its window is made as the header child with
  // the columns, the font and the place of the old one, which goes. The list does not own the
  // object; when its window goes first, the list goes on without a header. FALSE without a
  // window, for a null header or one that has a window already.
  BOOL SetHeaderCtrl(CHeaderCtrl* pHeader);

  // ---- Columns ----
  int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
  BOOL DeleteColumn(int nCol);
  int GetColumnCount() const;
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);
  int GetColumnFormat(int nCol) const;
  std::string GetColumnHeading(int nCol) const;

  // ---- Items ----
  int GetItemCount() const { return static_cast<int>(m_rows.size()); }
  // Returns the index, -1 on failure; an index past the end appends.
  int InsertItem(int nItem, LPCSTR lpszItem);
  int InsertItem(int nItem, LPCSTR lpszItem, DWORD_PTR dwData);
  BOOL DeleteItem(int nItem);
  virtual BOOL DeleteAllItems();
  BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
  std::string GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  // A row's own text and back colours (the toolkit list's row colours), drawn while the row is
  // not selected; they move with the row. FALSE for a row that is not there.
  BOOL SetItemColors(int nItem, COLORREF clrText, COLORREF clrBack);
  BOOL GetItemColors(int nItem, COLORREF* pText, COLORREF* pBack) const;
  // LVIS_SELECTED, LVIS_FOCUSED and the state image (LVIS_STATEIMAGEMASK).
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  // The check box's state (LVS_EX_CHECKBOXES); set in code, it tells nobody.
  BOOL GetCheck(int nItem) const;
  BOOL SetCheck(int nItem, BOOL bCheck = TRUE);
  // The next item after nItem (-1: from the top) with the flags; -1 when none.
  int GetNextItem(int nItem, int nFlags) const;
  UINT GetSelectedCount() const;
  // The selected row (the first one), -1 for none.
  int GetSelectionMark() const { return GetNextItem(-1, LVNI_SELECTED); }

  // ---- Geometry and scrolling ----
  // Client coordinates of the row (LVIR_BOUNDS: over every column); FALSE out of range.
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& rect) const;
  int GetRowHeight() const { return m_nItemHeight; }
  // The row height from now on; 0: from the font (or the owner, with LVS_OWNERDRAWFIXED).
  void SetRowHeight(int cy);
  int GetHeaderHeight() const;
  int GetTopIndex() const { return m_nTopIndex; }
  int GetCountPerPage() const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  BOOL IsVScrollShown() const { return m_bVScroll; }
  BOOL IsHScrollShown() const { return m_bHScroll; }
  // The row at a client point inside the columns, -1 for none.
  int HitTest(CPoint point, UINT* pFlags = nullptr) const;
  // The cell at the point (pInfo->pt); its row, -1 for none.
  int SubItemHitTest(LVHITTESTINFO* pInfo) const;

  // ---- Sorting ----
  // The rows in the order of the comparison of their item data (a stable sort).
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
  // The same with the rows' current indexes as the values compared.
  BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
  // The arrow of the sorted column in the header (-1: none).
  void SetSortArrow(int nCol, BOOL bAscending);
  int GetSortArrowColumn() const;
  BOOL IsSortArrowAscending() const;
  // A click of the user's on a header item (bRight: the right button). The base sends
  // LVN_COLUMNCLICK for a left click unless the style has LVS_NOSORTHEADER.
  virtual void OnHeaderClick(int nCol, BOOL bRight);

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  // After the rows moved (scrolling); the base does nothing.
  virtual void OnScrolled() {}
  // Selects the row under a click as the user's choice, then tells the parent of the click.
  void NotifyClick(UINT nCode, CPoint point, bool bSelect);
  // Places the header, measures the rows and decides the scroll bars.
  void RecalcLayout();
  void MeasureRows();
  // The rows' area in client coordinates (under the header, inside the scroll bars).
  CRect RowsRect() const;
  void DrawRow(CDC* pDC, int nItem, const CRect& rcRow);
  void DrawScrollBars(CDC* pDC);
  void DrawCheckBox(CDC* pDC, UINT nState, CPoint topLeft);
  // The user's tick or untick of a row's check box (refusable as any change of state).
  void ToggleCheckByUser(int nItem);
  // A user's change of a row's state: LVN_ITEMCHANGING (refusable), then LVN_ITEMCHANGED.
  BOOL ChangeStateByUser(int nItem, UINT nState, UINT nMask);
  LRESULT NotifyItem(UINT nCode, int nItem, int nSubItem, UINT nNew, UINT nOld);
  void SelectByUser(int nItem);
  void ScrollTo(int nTopIndex, int nOffsetX);

  struct Row {
    std::vector<std::string> texts;
    DWORD_PTR data = 0;
    UINT state = 0;
    bool bColors = false;
    COLORREF clrText = 0, clrBack = 0;
  };
  // The header in use (its handle tells whether it is still there); null when none.
  CHeaderCtrl* Header() const;
  // The columns: those of the header in use, else none.
  CHeaderCtrl& Cols() const;

  std::vector<Row> m_rows;
  CHeaderCtrl m_header;                // the list's own header, until another one takes its place
  CHeaderCtrl* m_pHeader = &m_header;  // not owned when it is not m_header
  HWND m_hHeader = nullptr;
  DWORD m_dwExStyle = 0;
  int m_nItemHeight = 16;
  int m_nRowHeight = 0;  // set by SetRowHeight; 0: measured
  int m_nTopIndex = 0;
  int m_nOffsetX = 0;
  BOOL m_bVScroll = FALSE;
  BOOL m_bHScroll = FALSE;
};
