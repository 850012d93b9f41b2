#pragma once
// The list view control in its report view: a header row of columns and rows of items with
// sub-item texts and item data, drawn by the window itself (so tests read its layout exactly).
// One row or none is selected. The parent hears of clicks by WM_NOTIFY (NM_CLICK, NM_RCLICK with
// an NMITEMACTIVATE record); selections made in code notify nobody. Rows scroll with the mouse
// wheel and WM_VSCROLL (there is no scroll bar drawn); OnScrolled tells a derived class.
//
// Geometry: the header is the font height + 8 high; rows are the font height + 4 high unless a
// row height is set. Columns follow one another from the left edge.

#include <string>
#include <vector>

#include "win/Wnd.h"

constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_SELECTED = 0x0002;
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_LABEL = 2;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEM = 0x000E;

constexpr const char* WC_LISTVIEW = "SysListView32";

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
  UINT flags;
  int iItem;
  int iSubItem;
};

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl();
  ~CListCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const { return m_dwExStyle; }

  // ---- Columns ----
  // The column's index, -1 on failure; width -1: the heading's width and a margin.
  int InsertColumn(int nCol, LPCSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
  BOOL DeleteColumn(int nCol);
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);
  std::string GetColumnHeading(int nCol) const;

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
  // LVIS_SELECTED (one row at a time) and LVIS_FOCUSED.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetItemState(int nItem, UINT nMask) const;
  // The next row after nItem (-1: from the top) with the flags (LVNI_SELECTED); -1 when none.
  int GetNextItem(int nItem, int nFlags) const;
  int GetSelectionMark() const { return m_nSelected; }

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
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  int SubItemHitTest(LVHITTESTINFO* pInfo) const;

 protected:
  // After the rows moved (scrolling); the base does nothing.
  virtual void OnScrolled() {}
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  struct Column {
    std::string heading;
    int format = LVCFMT_LEFT;
    int width = 0;
  };
  struct Item {
    std::vector<std::string> texts;
    DWORD_PTR data = 0;
  };
  void NotifyClick(UINT nCode, CPoint point);
  void ScrollTo(int nTop);
  int FontHeight() const;

  DWORD m_dwExStyle = 0;
  std::vector<Column> m_columns;
  std::vector<Item> m_items;
  int m_nSelected = -1;
  int m_nFocused = -1;
  int m_nTopIndex = 0;
  int m_nRowHeight = 0;
};
