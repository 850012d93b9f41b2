#pragma once
// Rows of dialog controls laid out side by side: each row spreads its width over its items
// within their minimum and maximum widths, places them by alignment group (left, centre,
// right) with a common gap and centres them vertically. Items are read from the dialog's
// controls; a control that no longer exists is skipped.

#include <climits>
#include <vector>

#include "win/Geometry.h"

class CWnd;

// What a dialog lists of one control: its id, states, group and width range.
struct CtrlLayoutDesc {
  int nCtrlId = 0;
  BOOL bVisible = TRUE;
  BOOL bEnabled = TRUE;
  int nGroup = 0;
  int nMinWidth = 0;
  int nMaxWidth = INT_MAX;
};

class CCtrlLayoutItem {
 public:
  // Stores the values and, with a dialog, reads the control's rectangle in the dialog's client
  // coordinates; minimum and maximum width become its width.
  void Init(CWnd* pDlg, int nCtrlId, BOOL bVisible, BOOL bEnabled, int nGroup);
  // Takes the values of the description and the rectangle; an empty rectangle with a dialog
  // reads the control's own.
  void InitFromDesc(CWnd* pDlg, const CtrlLayoutDesc& desc, const CRect& rect);
  // The minimum width; the current width is clamped again.
  void SetWidth(int nMinimum) { SetMinWidth(nMinimum); }
  void SetMinWidth(int nMinimum);
  void SetMaxWidth(int nMaximum);
  void SetRect(const CRect& rect);

  int GetCtrlID() const { return m_nCtrlId; }
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
  BOOL IsEnabled() const { return m_bEnabled; }
  void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
  int GetGroup() const { return m_nGroup; }
  void SetGroup(int nGroup) { m_nGroup = nGroup; }
  const CRect& GetRect() const { return m_rect; }
  int GetMinWidth() const { return m_nMinWidth; }
  int GetMaxWidth() const { return m_nMaxWidth; }

  bool operator==(const CCtrlLayoutItem& other) const { return m_nCtrlId == other.m_nCtrlId; }

 private:
  void Clamp();

  int m_nCtrlId = 0;
  BOOL m_bVisible = TRUE;
  BOOL m_bEnabled = TRUE;
  CRect m_rect;
  int m_nGroup = 0;  // 0 left, 1 centre, 2 right
  int m_nMinWidth = 0;
  int m_nMaxWidth = INT_MAX;
};

class CCtrlLayoutRow {
 public:
  explicit CCtrlLayoutRow(int nGap = 5, int nMargin = 1) : m_nGap(nGap), m_nMargin(nMargin) {}

  void Add(const CCtrlLayoutItem& item) { m_items.push_back(item); }
  std::vector<CCtrlLayoutItem>& GetItems() { return m_items; }
  const std::vector<CCtrlLayoutItem>& GetItems() const { return m_items; }
  int CountVisible() const;
  // Total width of the visible items and the row height (tallest visible item plus twice the
  // margin); (0, 0) without a dialog.
  CSize Measure(CWnd* pDlg) const;
  // The gap of the row: the configured one, smaller when the row is tight, 0 when full.
  int GetGap(const CRect& rcRow, CWnd* pDlg) const;
  // Fits the row into rcRow (left, top and right used), moves the controls and returns the
  // height of the row; 0, with nothing moved, without a dialog.
  int SpreadWidth(const CRect& rcRow, CWnd* pDlg);

  int GetGap() const { return m_nGap; }
  void SetGap(int nGap) { m_nGap = nGap; }
  int GetMargin() const { return m_nMargin; }
  void SetMargin(int nMargin) { m_nMargin = nMargin; }

 private:
  std::vector<CCtrlLayoutItem> m_items;
  int m_nGap;
  int m_nMargin;
};

class CCtrlLayout {
 public:
  void Add(const CCtrlLayoutRow& row) { m_rows.push_back(row); }
  std::vector<CCtrlLayoutRow>& GetRows() { return m_rows; }
  int GetCount() const { return static_cast<int>(m_rows.size()); }
  CCtrlLayoutRow* GetRow(int n) {
    return n >= 0 && n < GetCount() ? &m_rows[static_cast<size_t>(n)] : nullptr;
  }
  void RemoveAll() { m_rows.clear(); }

  // A copy of the first item with the id in any row; an empty item when none has it.
  CCtrlLayoutItem FindItem(int nCtrlId) const;
  // Replaces every item with the item's id by it.
  void UpdateItem(const CCtrlLayoutItem& item);
  // Enables and shows every listed control as its item says; FALSE as soon as one is missing.
  BOOL ApplyStates(CWnd* pDlg) const;
  // The rows top-down in rect, each below the previous one; the height left over, 0 when the
  // rectangle ran out.
  int Layout(const CRect& rect, CWnd* pDlg);

 private:
  std::vector<CCtrlLayoutRow> m_rows;
};
