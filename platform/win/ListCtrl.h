#pragma once
// The list view control in its report view, drawn by the window itself with CDC (so tests read
// its layout exactly): a header row of columns and rows of items with sub-item texts, item data
// and states (selection, focus, the check box's state image), grid lines, and a scroll strip on
// the right once the rows do not fit. One row or none is selected.
//
// The parent hears of the user's clicks by WM_NOTIFY (NM_CLICK, NM_DBLCLK, NM_RCLICK with an
// NMITEMACTIVATE record) and, before and after the user changes a row's state (choosing a row,
// ticking its check box), LVN_ITEMCHANGING (a non-zero answer refuses the change) and
// LVN_ITEMCHANGED with NMLISTVIEW. States set in code notify nobody. A click on a header item
// goes to the virtual OnHeaderClick (left and right button), whose base sends LVN_COLUMNCLICK
// for a left one. Rows scroll with the mouse wheel, WM_VSCROLL and the strip; OnScrolled tells a
// derived class.
//
// Geometry: the header is the font height + 8 high; rows are the font height + 4 high (at least
// the check box and 3) unless a row height is set. Columns follow one another from the left edge.

#include <string>
#include <vector>

#include "win/Wnd.h"

constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT LVIF_STATE = 0x0008;
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_FOCUSED = 0x0001;
constexpr int LVNI_SELECTED = 0x0002;
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_LABEL = 2;
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
constexpr DWORD LVS_EX_CHECKBOXES = 0x00000004;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
constexpr DWORD LVS_EX_FLATSB = 0x00000100;
constexpr DWORD LVS_EX_INFOTIP = 0x00000400;
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
constexpr UINT LVHT_ONITEM = 0x000E;

// NM_CLICK, NM_DBLCLK and NM_RCLICK: win/Messages.h.
constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr const char* WC_LISTVIEW = "SysListView32";
// The state image of a check box: 1 unchecked, 2 checked.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }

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

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};

// (item data 1, item data 2, sort data) for SortItems; (index 1, index 2, sort data) for
// SortItemsEx. Negative: the first sorts before the second.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl();
  ~CListCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Check boxes start unchecked. Returns the previous style.
  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const { return m_dwExStyle; }

  // ---- Columns ----
  // The column's index, -1 on failure; an index past the end appends; width -1: the heading's
  // width and a margin.
  int InsertColumn(int nCol, LPCSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
  BOOL DeleteColumn(int nCol);
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  int GetColumnWidth(int nCol) const;
  // LVSCW_AUTOSIZE: the widest text of the column; LVSCW_AUTOSIZE_USEHEADER: that or the
  // heading, and the last column fills what is left of the client width.
  BOOL SetColumnWidth(int nCol, int cx);
  std::string GetColumnHeading(int nCol) const;
  // The arrow of a sorted column in the header (-1: none).
  void SetSortArrow(int nCol, BOOL bAscending);
  int GetSortArrowColumn() const { return m_nSortColumn; }
  BOOL IsSortArrowAscending() const { return m_bSortAscending; }

  // ---- Items ----
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // A negative index or one past the end appends; the new index, -1 on failure.
  int InsertItem(int nItem, LPCSTR lpszItem);
  BOOL DeleteItem(int nItem);
  virtual BOOL DeleteAllItems();
  BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
  std::string GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  // LVIS_SELECTED (one row at a time), LVIS_FOCUSED and the state image.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  BOOL GetCheck(int nItem) const;
  BOOL SetCheck(int nItem, BOOL bCheck = TRUE);
  // The next row after nItem (-1: from the top) with the flags' states; -1 when none.
  int GetNextItem(int nItem, int nFlags) const;
  UINT GetSelectedCount() const;
  int GetSelectionMark() const { return GetNextItem(-1, LVNI_SELECTED); }
  // Sorts by item data, or by the rows' indexes as they stand before the sort (Ex); stable.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
  BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

  // ---- Geometry (client coordinates) ----
  int GetHeaderHeight() const;
  int GetRowHeight() const;
  // 0: from the font.
  void SetRowHeight(int cy);
  int GetTopIndex() const { return m_nTopIndex; }
  int GetCountPerPage() const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& rect) const;
  BOOL GetHeaderItemRect(int nCol, LPRECT lpRect) const;
  // The row under the point, -1 when none; *pFlags LVHT_ONITEMSTATEICON on a row's check box.
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  int SubItemHitTest(LVHITTESTINFO* pInfo) const;
  int HeaderHitTest(CPoint pt) const;

  // A header click as the user's (bRight: the right button). The base sends LVN_COLUMNCLICK
  // for a left click unless the style has LVS_NOSORTHEADER.
  virtual void OnHeaderClick(int nCol, BOOL bRight);

 protected:
  // After the rows moved (scrolling); the base does nothing.
  virtual void OnScrolled() {}
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSize(UINT nType, int cx, int cy) override;
  UINT OnGetDlgCode() override;

 private:
  struct Column {
    std::string heading;
    int format = LVCFMT_LEFT;
    int width = 0;
  };
  struct Item {
    std::vector<std::string> texts;
    DWORD_PTR data = 0;
    UINT state = 0;
  };
  int FontHeight() const;
  int TextWidth(const std::string& text) const;
  CRect BodyRect() const;
  BOOL HasScrollStrip() const;
  CRect ScrollStripRect() const;
  CRect ThumbRect() const;
  int MaxTopIndex() const;
  void ScrollTo(int nTop);
  void NotifyClick(UINT nCode, CPoint point);
  LRESULT NotifyItem(UINT nCode, int nItem, UINT uNew, UINT uOld);
  // A state change of the user's: asked of the parent first, told after. FALSE when refused.
  BOOL ChangeStateByUser(int nItem, UINT nState, UINT nMask);
  void StoreState(int nItem, UINT nState, UINT nMask);
  // The user's choice of a row: it takes the selection and the focus.
  void SelectByUser(int nItem);
  void Reorder(const std::vector<size_t>& order);

  DWORD m_dwExStyle = 0;
  std::vector<Column> m_columns;
  std::vector<Item> m_items;
  int m_nTopIndex = 0;
  int m_nRowHeight = 0;
  int m_nSortColumn = -1;
  BOOL m_bSortAscending = TRUE;
  int m_nThumbDrag = -1;  // the pointer's offset in the thumb while it is dragged
};
