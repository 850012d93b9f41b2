#pragma once
// The page tabs in the leftmost pane of a main frame's status bar: one tab per page slot of the
// frame, each with its id and the kind of page it stands for.

#include <string>
#include <vector>

#include "toolkit/TabControl.h"

class CStatusBarTabCtrl : public CXTPTabControl {
 public:
  // Page kinds of a tab.
  enum { kTypeNone = 0, kTypeNumbered = 1, kTypeSpecial = 2, kTypeSingle = 3 };

  CStatusBarTabCtrl();

  // Inserts the tab and its record at nIndex (past the end appends). FALSE: no ribbon tab was
  // made (the plain tab is).
  BOOL AddTab(int nIndex, const std::string& caption, int nId, int nType, CWnd* pWnd = nullptr);
  // The result of the last deletion; 0 when no tab had the id.
  BOOL RemoveTabsWithId(int nId);
  // nIndex -1: the selected tab. -1 out of range.
  int GetIdAt(int nIndex) const;
  // nIndex -1: the selected tab. 0 out of range.
  int GetTypeAt(int nIndex) const;
  int GetTypeOfId(int nId) const;
  int FindFirstTabOfType3() const;
  // The width the pane needs for the tabs.
  int CalcWidth() const;
  // The caption, cut to 16 bytes of the program's code page; FALSE for a bad index.
  BOOL SetTabCaption(int nIndex, const std::string& text);

  // A tab of kind 0 is never selected: the user is told the function is not offered.
  void SetSelectedItem(CXTPTabManagerItem* pItem) override;

 private:
  struct TabRecord {
    int nId;
    int nType;
  };
  std::vector<TabRecord> m_records;
};
