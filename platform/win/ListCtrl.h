#pragma once
// The list view in report view, drawn by the window itself with CDC: a header row of columns,
// rows of texts with item data and states (selection, focus, the check box's state image), grid
// lines, a vertical scroll strip, mouse and keys. One row is selected at a time.
//
// The parent hears of changes by WM_NOTIFY with NMLISTVIEW: LVN_ITEMCHANGING (a non-zero answer
// refuses the change) before and LVN_ITEMCHANGED after any change of a row's state, by the user
// or in code, as the system's list view does; LVN_COLUMNCLICK for a left click on a header item.
// Header clicks pass OnHeaderClick first, which a derived list may take over (a sorting header).

#include <string>
#include <vector>

#include "win/Wnd.h"

constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
constexpr DWORD LVS_EX_FLATSB = 0x0100;
constexpr DWORD LVS_EX_INFOTIP = 0x0400;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr UINT LVN_ITEMCHANGING = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr const char* WC_LISTVIEW = "SysListView32";
// The state image of a check box: 1 unchecked, 2 checked.
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) { return i << 12; }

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

// (item data 1, item data 2, sort data) for SortItems; (index 1, index 2, sort data) for
// SortItemsEx. Negative: the first sorts before the second.
using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl();
  ~CListCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  DWORD GetExtendedStyle() const { return m_dwExStyle; }
  // Returns the previous style.
  DWORD SetExtendedStyle(DWORD dwNewStyle);

  // ---- Columns ----
  // Returns the index, -1 on failure; an index past the end appends. Width -1: the heading's.
  int InsertColumn(int nCol, LPCSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
  BOOL DeleteColumn(int nCol);
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  std::string GetColumnText(int nCol) const;
  int GetColumnWidth(int nCol) const;
  // LVSCW_AUTOSIZE: the widest text of the column; LVSCW_AUTOSIZE_USEHEADER: that or the
  // heading, and the last column fills what is left of the client width.
  BOOL SetColumnWidth(int nCol, int cx);
  // The arrow of a sorted column in the header (-1: none).
  void SetSortArrow(int nCol, BOOL bAscending);
  int GetSortArrowColumn() const { return m_nSortColumn; }
  BOOL IsSortArrowAscending() const { return m_bSortAscending; }

  // ---- Items ----
  // Returns the index, -1 on failure; an index past the end appends.
  int InsertItem(int nItem, LPCSTR lpszItem);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
  std::string GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  // The parent may refuse the change (LVN_ITEMCHANGING): FALSE then.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  BOOL GetCheck(int nItem) const;
  BOOL SetCheck(int nItem, BOOL bCheck = TRUE);
  // The next item after nItem (-1: from the top) with the flags' states; -1 when none.
  int GetNextItem(int nItem, UINT nFlags) const;
  UINT GetSelectedCount() const;
  int GetSelectionMark() const { return GetNextItem(-1, LVNI_SELECTED); }

  // ---- View ----
  int GetTopIndex() const { return m_nTopIndex; }
  int GetCountPerPage() const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  // Client coordinates of an item's row (nSubItem -1: the whole row) or a header item.
  BOOL GetSubItemRect(int nItem, int nSubItem, LPRECT lpRect) const;
  BOOL GetHeaderItemRect(int nCol, LPRECT lpRect) const;
  // The item under the point (client coordinates), -1 when none; *pCheck tells whether the
  // point lies on its check box.
  int HitTest(CPoint point, BOOL* pCheck = nullptr) const;
  int HeaderHitTest(CPoint point) const;

  // Sorts by item data, or by the rows' current indexes (Ex); a stable sort.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
  BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

  // A header click as the user's (bRight: the right button). The base sends LVN_COLUMNCLICK
  // for a left click unless the style has LVS_NOSORTHEADER.
  virtual void OnHeaderClick(int nCol, BOOL bRight);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSize(UINT nType, int cx, int cy) override;
  UINT OnGetDlgCode() override;

 private:
  struct Column {
    std::string text;
    int width;
    int format;
  };
  struct Item {
    std::vector<std::string> texts;
    DWORD_PTR data = 0;
    UINT state = 0;
  };
  int HeaderHeight() const;
  int RowHeight() const;
  CRect BodyRect() const;
  BOOL HasScrollStrip() const;
  CRect ScrollStripRect() const;
  CRect ThumbRect() const;
  int MaxTopIndex() const;
  void SetTopIndex(int nTop);
  int TextWidth(const std::string& text) const;
  LRESULT NotifyItem(UINT nCode, int nItem, UINT uNew, UINT uOld);
  // The user's selection of an item (focus and the selection move, the others lose theirs).
  void SelectByUser(int nItem);
  void Reorder(const std::vector<size_t>& order);

  std::vector<Column> m_columns;
  std::vector<Item> m_items;
  DWORD m_dwExStyle = 0;
  int m_nTopIndex = 0;
  int m_nSortColumn = -1;
  BOOL m_bSortAscending = TRUE;
  int m_nThumbDrag = -1;  // the pointer's offset in the thumb while it is dragged
};
