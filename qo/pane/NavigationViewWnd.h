#pragma once
// The navigation views of a page document (built-in views 5 and 15): one menu group of the
// user's rights as a grid of links; choosing one opens its address in the main frame. The
// start parameter is "id[,columns][;extra]": the extra text is appended to every address opened.
// CNavigationWnd centres its texts and follows the colour style notice instead of the colour
// notice.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/ChildViewWnd.h"
#include "qo/document/FontSizeSetting.h"

class CNavGridPanel;

// What a navigation start parameter names.
struct NavStartParam {
  int nGroupId = 0;
  int nColumns = 0;
  std::string extra;  // from the first ";" on, ";" included
};
NavStartParam ParseNavStartParam(const std::string& param);

class CNavigationViewWnd : public CChildViewWnd {
  DECLARE_DYNCREATE(CNavigationViewWnd)

 public:
  CNavigationViewWnd();
  ~CNavigationViewWnd() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  // Reads the menu group of the start parameter into the panel.
  virtual void Reload();

  CNavGridPanel* GetPanel() const { return m_pPanel.get(); }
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
  // The document's start parameter (the address's query).
  std::string GetStartParam() const;

  std::unique_ptr<CNavGridPanel> m_pPanel;
  CFontSizeSetting m_font;
  std::string m_strExtra;
  int m_nKeyCode = 50;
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
