#pragma once
// The quick report pane (pane type 15): hosts the trading report panel its layout selects over
// its whole client area. Built as far as its order list needs it: the order list (the quick
// report dialog, made by class name, template 390) for the layouts that show it, registration
// for trade notices, the settings getter, sizing and the notices passed on (1335 with -16,
// 1540, 1541), and a requery of the panel when the pane
// becomes the active one. The other panels (holdings, open interest, web page, mini trade,
// privileges) are not built here yet: their layouts show the pane empty and say so in the log.

#include <memory>
#include <string>

#include "qo/dockpane/QuickReportModeData.h"
#include "qo/pane/PaneWnd.h"

class CQuickReportPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CQuickReportPaneWnd)

 public:
  // The order list's class and its first commands after it was made.
  static constexpr char kOrderListClass[] = "CQuickReportPane";
  static constexpr UINT kOrderListTemplate = 390;

  CQuickReportPaneWnd();
  ~CQuickReportPaneWnd() override;

  // The pane's settings; null when it has none.
  CQuickReportModeData* GetQuickReportModeData() const;
  // Whether a layout shows the order list (every layout but 3 to 8, 13 and 19).
  static BOOL ShowsOrderList(int nLayout);
  // The panel shown (the order list), null when none is.
  CWnd* GetPanelWnd() const { return m_pPanel.get(); }
  // The panels made again for the settings' layout; the shown one placed and asked to requery.
  void RebuildPanels();
  void SetNeedUpdate() override;
  // Made the active pane: the panel asks again.
  using CPaneWnd::OnActivate;
  void OnActivate(int bActive) override;

 protected:
  // The order list, made by class name; null when that class is not part of the program.
  virtual CWnd* MakeOrderList();
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void DestroyPanel();

  std::unique_ptr<CWnd> m_pPanel;
  CRect m_rcPanel;
};
