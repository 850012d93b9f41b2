#pragma once
// The base of the link view and the navigation views: a page document's view that is one grid
// panel of links. It creates, fits, prints and styles the panel, lets a typed space through,
// switches off the commands these views do not take, and hands a chosen link to the main frame
// as a key command; what the grid lists and which text a choice sends are the views' own.

#include <string>

#include "qo/document/ChildViewWnd.h"
#include "qo/document/FontSizeSetting.h"

class CLinkGridPanelBase;

class CLinkPanelViewWnd : public CChildViewWnd {
  DECLARE_DYNAMIC(CLinkPanelViewWnd)

 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void PrintView(CDC* pDC, int nScope, int nOrientation, CPrintInfo* pInfo) override;
  // Reads what the start parameter names into the panel.
  virtual void Reload() = 0;

  const std::string& GetExtraText() const { return m_strExtra; }

 protected:
  explicit CLinkPanelViewWnd(int nKeyCode) : m_nKeyCode(nKeyCode) {}

  // The view's panel, made by the view and kept until it is destroyed.
  virtual CLinkGridPanelBase& Panel() = 0;
  // The key command text that opens a chosen link's address.
  virtual std::string ChoiceText(const std::string& address) const = 0;

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  void ApplyFontsAndColors();
  // The document's start parameter (the address's query).
  std::string GetStartParam() const;

  CFontSizeSetting m_font;
  std::string m_strExtra;
  int m_nKeyCode;
};
