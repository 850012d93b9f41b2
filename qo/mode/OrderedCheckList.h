#pragma once
// The ordered check list that the mode pages edit: entries taken from an available list into a
// chosen check list, moved up and down, checked to be shown, and the buttons that follow the
// selection. The page keeps its controls and what it does around these steps; the kit works on
// the controls it is given.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win/Controls.h"

// How a page's lists answer where pages differ.
struct OrderedCheckListRule {
  // An available entry counts as chosen when a chosen entry begins with its text (the list
  // box's prefix search), not only when one equals it.
  bool bPrefixMatch = false;
  // A button that turns off hands the focus to the other one (Add to Remove and back).
  bool bFocusFollows = false;
};

// What a page command means for the list; None for any other command.
enum class CheckListCommand { None, Add, Remove, Up, Down, AvailableChanged, ChosenChanged };

class COrderedCheckList {
 public:
  // The message that asks the user to select an entry first.
  static constexpr UINT kSelectFirstText = 43500;

  // The page's controls, none owned. Without an available list, Add and Remove buttons the kit
  // only orders and checks.
  struct Controls {
    CWnd* pPage = nullptr;
    CListBox* pAvail = nullptr;
    CCheckListBox* pChosen = nullptr;
    CWnd* pAdd = nullptr;
    CWnd* pRemove = nullptr;
    CWnd* pUp = nullptr;
    CWnd* pDown = nullptr;
  };

  // The page's own steps for the list's commands; an empty one leaves its command to the page.
  struct Actions {
    std::function<void()> add;
    std::function<void()> remove;
    std::function<void(int nDelta)> move;  // -1 Up, 1 Down
    std::function<void()> availableChanged;
    std::function<void()> chosenChanged;
  };

  explicit COrderedCheckList(const Controls& controls, OrderedCheckListRule rule = {});

  void SetActions(Actions actions) { m_actions = std::move(actions); }

  // Appends an entry to the chosen list with its data, checked or not; its index.
  int Append(const std::string& text, DWORD_PTR data, bool bChecked);
  // The chosen entries' values in list order, and those of the checked ones.
  template <class T, class ToValue>
  void Read(std::vector<T>& all, std::vector<T>& checked, ToValue toValue) const {
    all.clear();
    checked.clear();
    const CCheckListBox& list = *m_controls.pChosen;
    for (int i = 0; i < list.GetCount(); ++i) {
      T value = toValue(list.GetItemData(i));
      if (list.GetCheck(i) == BST_CHECKED) checked.push_back(value);
      all.push_back(std::move(value));
    }
  }

  // Whether the chosen list holds the text already (by the rule's match).
  bool IsChosen(const std::string& text) const;
  // Add: without a selection in the available list it asks for one; an entry already chosen
  // turns Add off; otherwise the entry moves over, checked and selected, after the chosen list's
  // selection. TRUE when it moved.
  BOOL Add();
  // Remove: without a selection in the chosen list it asks for one (-1); otherwise the entry
  // goes, the entry in its place (or the new last one) is selected, and its index and text are
  // given back.
  int RemoveSelected(std::string* pText = nullptr);
  // Up (-1) or Down (1): without a selection it asks for one; the entry's new index, or -1.
  int MoveSelected(int nDelta);
  // Up not on the first entry, Down not on the last, neither without a selection.
  void UpdateUpDown(int nSel);
  // UpdateUpDown for the selection; Remove while the chosen list has entries, Add while the
  // available list has.
  void UpdateButtons();
  // What a WM_COMMAND of the page means: the buttons' clicks, a double click in the available
  // list (Add) and the lists' selection changes.
  CheckListCommand Command(WPARAM wParam) const;
  // Runs the page's step for a command of the list; FALSE when it is none of the list's or the
  // page has no step for it, so the page handles it on.
  BOOL OnCommand(WPARAM wParam) const;

 private:
  void AskForSelection() const;

  Controls m_controls;
  OrderedCheckListRule m_rule;
  Actions m_actions;
};
