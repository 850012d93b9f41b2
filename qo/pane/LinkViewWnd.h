#pragma once
// The link view of a page document (built-in view 4): the members of one symbol group as a grid
// of links; choosing one asks the main frame to open it through a key command. The start
// parameter is "type,id?code[,columns][;extra]".

#include <memory>
#include <string>

#include "qo/document/ChildViewWnd.h"
#include "qo/document/FontSizeSetting.h"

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

class CLinkViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CLinkViewWnd)

 public:
  CLinkViewWnd();
  ~CLinkViewWnd() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  // Reads the group of the start parameter into the panel.
  void Reload();

  CLinkGridPanel* GetPanel() const { return m_pPanel.get(); }
  int GetGroupType() const { return m_nGroupType; }
  const std::string& GetGroupId() const { return m_strGroupId; }
  int GetKeyCode() const { return m_nKeyCode; }
  const std::string& GetExtraText() const { return m_strExtra; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  void ApplyFontsAndColors();

  std::unique_ptr<CLinkGridPanel> m_pPanel;
  CFontSizeSetting m_font;
  std::string m_strGroupId;
  int m_nGroupType = 1;
  int m_nKeyCode = 0;
  std::string m_strExtra;
};
