#pragma once
// The arrange dialog (template 217): the user orders and names the pages (or the tabs of an
// area) given by their names; it returns the new order as former indices and the names by new
// position. Cancel answers IDCANCEL (2).
//
// The dialog's list and its buttons are not built yet: it says so and ends as if cancelled.

#include <string>
#include <vector>

#include "win/Types.h"

class CWnd;

class CPageArrangeDlg {
 public:
  static constexpr UINT kTemplateId = 217;

  CPageArrangeDlg(const std::vector<std::string>& names, const std::vector<int>& order,
                  CWnd* pParent);

  void SetShownIndex(int nIndex) { m_nShown = nIndex; }
  int GetShownIndex() const { return m_nShown; }
  INT_PTR DoModal();
  // Former index by new position.
  const std::vector<int>& GetOrder() const { return m_order; }
  // Name by new position.
  const std::vector<std::string>& GetNames() const { return m_names; }

 private:
  std::vector<std::string> m_names;
  std::vector<int> m_order;
  CWnd* m_pParent = nullptr;  // not owned
  int m_nShown = 0;
};
