#pragma once
// A tree whose items carry image 0 (unchecked), 1 (checked) or 2 (partly checked) and a check
// mark. A click on an item's mark or text, or Space on the selected item, toggles the item, sets
// its children the same and recomputes its parents (0 none, 1 all, 2 some children checked);
// then the parent window hears message 0x201 with the control id in wParam and in lParam 1 when
// any root item is checked, else 0. Items stay expanded; the control draws itself. Rows past
// its height are reached with its scroll bar, the wheel and the arrow, page and Home/End keys.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/Wnd.h"

class CFlatScrollbar;

class CCheckTreeCtrl : public CWnd {
 public:
  static constexpr UINT kCheckChangedMessage = 0x201;
  static constexpr int kStateImageSize = 11;
  static constexpr UINT kScrollBarId = 1;

  struct Item {
    std::string text;
    DWORD_PTR data = 0;
    int image = 0;
    BOOL checked = FALSE;
    Item* parent = nullptr;
    std::vector<std::unique_ptr<Item>> children;
  };

  CCheckTreeCtrl();
  ~CCheckTreeCtrl() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Appended under the parent (a root item without one), unchecked with image 0.
  Item* InsertItem(const std::string& text, DWORD_PTR data, Item* pParent = nullptr);
  void DeleteAllItems();
  const std::vector<std::unique_ptr<Item>>& GetRoots() const { return m_roots; }
  // Every item, roots and children, in tree order.
  void ForEachItem(const std::function<void(Item&)>& fn);
  BOOL AnyRootChecked() const;

  void SetItemImage(Item* pItem, int nImage);
  void SetCheck(Item* pItem, BOOL bCheck);
  // Every item to that image, unchecked.
  void SetAllChecks(int nImage);
  // What a click on the item does: toggle, children alike, parents recomputed, parent told.
  void ToggleItem(Item* pItem);

  Item* GetSelectedItem() const { return m_pSelected; }
  void SelectItem(Item* pItem) { m_pSelected = pItem; }
  // The item drawn on that row (0 the first), null past the last.
  Item* ItemAtRow(int nRow);
  int GetRowHeight() const { return m_nRowHeight; }
  // The row drawn at the top; the view never scrolls past its last full page.
  int GetTopRow() const { return m_nTopRow; }
  void SetTopRow(int nRow);

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  void Recompute(Item* pParent);
  int RowCount();
  int RowOf(const Item* pItem);
  int VisibleRows() const;
  // Shows the bar while rows are out of view, with the rows as its range.
  void UpdateScrollBar();
  BOOL HasScrollBar() const;

  std::vector<std::unique_ptr<Item>> m_roots;
  Item* m_pSelected = nullptr;
  int m_nRowHeight = 16;
  int m_nTopRow = 0;
  std::unique_ptr<CFlatScrollbar> m_pScrollBar;
};
