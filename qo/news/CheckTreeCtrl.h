#pragma once
// A tree whose items carry image 0 (unchecked), 1 (checked) or 2 (partly checked) and a check
// mark. A click on an item's mark or text, or Space on the selected item, toggles the item, sets
// its children the same and recomputes its parents (0 none, 1 all, 2 some children checked);
// then the parent window hears message 0x201 with the control id in wParam and in lParam 1 when
// any root item is checked, else 0. Items stay expanded; the control draws itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/Wnd.h"

class CCheckTreeCtrl : public CWnd {
 public:
  static constexpr UINT kCheckChangedMessage = 0x201;
  static constexpr int kStateImageSize = 11;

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

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  void Recompute(Item* pParent);

  std::vector<std::unique_ptr<Item>> m_roots;
  Item* m_pSelected = nullptr;
  int m_nRowHeight = 16;
};
