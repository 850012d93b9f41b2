#pragma once
// The login account view of module page 14: the report login panel in its change-password mode
// over the whole view.

#include "qo/document/ChildViewWnd.h"
#include "qo/trade/ReportLoginPanel.h"

class CLoginChDataView : public CChildViewWnd {
  DECLARE_DYNCREATE(CLoginChDataView)

 public:
  static constexpr UINT kPanelId = 9708;
  static constexpr UINT kCaptionId = 42163;

  CLoginChDataView();
  ~CLoginChDataView() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The account command comes from the page view's routing too.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  CReportLoginPanel& GetLoginPanel() { return m_panel; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  // The page view focuses the view: the panel's field takes the keys.
  void OnSetFocus(CWnd* pOldWnd) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CReportLoginPanel m_panel;
  BOOL m_bNotifyJoined = FALSE;
};
