#pragma once
// The navigation views of a page document (built-in views 5 and 15): one menu group of the
// user's rights as a grid of links; choosing one opens its address in the main frame. The
// start parameter is "id[,columns][;extra]": the extra text is appended to every address opened.
// CNavigationWnd centres its texts and follows the colour style notice instead of the colour
// notice.

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/LinkPanelViewWnd.h"

class CNavGridPanel;

// What a navigation start parameter names.
struct NavStartParam {
  int nGroupId = 0;
  int nColumns = 0;
  std::string extra;  // from the first ";" on, ";" included
};
NavStartParam ParseNavStartParam(const std::string& param);

class CNavigationViewWnd : public CLinkPanelViewWnd {
  DECLARE_DYNCREATE(CNavigationViewWnd)

 public:
  CNavigationViewWnd();
  ~CNavigationViewWnd() override;

  // Reads the menu group of the start parameter into the panel.
  void Reload() override;

  CNavGridPanel* GetPanel() const { return m_pPanel.get(); }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  CLinkGridPanelBase& Panel() override;
  // The address with the extra text.
  std::string ChoiceText(const std::string& address) const override;

  std::unique_ptr<CNavGridPanel> m_pPanel;
  // The colour notice this view follows (1540; the navigation window 1547).
  UINT m_nColorMessage;
};

class CNavigationWnd : public CNavigationViewWnd {
  DECLARE_DYNCREATE(CNavigationWnd)

 public:
  CNavigationWnd();
  void Reload() override;

 protected:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
};
