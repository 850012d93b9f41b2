#pragma once
// The link view of a page document (built-in view 4): the members of one symbol group as a grid
// of links; choosing one asks the main frame to open it through a key command. The start
// parameter is "type,id?code[,columns][;extra]".

#include <memory>
#include <string>

#include "qo/pane/LinkPanelViewWnd.h"

class CLinkGridPanel;

// What a link view start parameter names; bValid is false when it names no group (the view
// then keeps its items and shows them in 4 columns).
struct LinkStartParam {
  bool bValid = false;
  int nGroupType = 1;
  std::string groupId;
  int nKeyCode = 0;
  int nColumns = 4;
  std::string extra;  // from the key part's first ";" on, ";" included
};
LinkStartParam ParseLinkStartParam(const std::string& param);
// The key command text of a chosen member.
std::string FormatLinkChoice(int nGroupType, int nKeyCode, const std::string& groupId,
                             const std::string& address, const std::string& extra);

class CLinkViewWnd : public CLinkPanelViewWnd {
  DECLARE_DYNCREATE(CLinkViewWnd)

 public:
  CLinkViewWnd();
  ~CLinkViewWnd() override;

  // Reads the group of the start parameter into the panel.
  void Reload() override;

  CLinkGridPanel* GetPanel() const { return m_pPanel.get(); }
  int GetGroupType() const { return m_nGroupType; }
  const std::string& GetGroupId() const { return m_strGroupId; }
  int GetKeyCode() const { return m_nKeyCode; }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  CLinkGridPanelBase& Panel() override;
  // "type,group,address" with the extra text (FormatLinkChoice).
  std::string ChoiceText(const std::string& address) const override;

  std::unique_ptr<CLinkGridPanel> m_pPanel;
  std::string m_strGroupId;
  int m_nGroupType = 1;
};
