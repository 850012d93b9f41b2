#pragma once
// The tick pane of the time-and-sales module view: a tick pane without a page pane record that
// owns its settings and the filter panel, shows one child (the module list, class 1) below the
// panel, pushes the symbol's trade date to the panel every three seconds and on every paint,
// and tells the panel which window takes its filter text. A member of its view: it never
// deletes itself.
//
// UI thread only.

#include <string>

#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "qo/tick/ZAVChequeRateDetailHtmlWnd.h"

class CTickTSModuleWnd;

class CTickPaneTSModuleWnd : public CTickPaneWnd {
  DECLARE_DYNCREATE(CTickPaneTSModuleWnd)

 public:
  static constexpr UINT kPanelId = 1000;
  static constexpr UINT kTradeDateTimer = 1001;
  static constexpr UINT kTradeDatePeriod = 3000;
  static constexpr int kTitleExtra = 6;

  CTickPaneTSModuleWnd();
  ~CTickPaneTSModuleWnd() override;

  // ---- Pane and tick-pane operations ----
  void SetNeedUpdate() override;
  void OnDraw(CDC* pDC) override;
  int PrintDraw(CDC* pDC, int nScale) override;
  CPaneRecord* GetPaneRecord() const override { return nullptr; }
  CTickModeData* GetTickModeData() const override { return &modeData; }
  void NotifyPageChanged(int /*nReason*/) override {}
  void LayoutChildren(CDC* pDC, int nLayout) override;
  CRuntimeClass* GetChildClass(int nClassIndex) override;
  // The module shows its one child whatever the settings name.
  int ResolveSubchart(int /*nSubchart*/, int /*nLayout*/) override { return 1; }
  virtual int QueryModuleValue() { return 0; }

  // The trade date to the panel: field 3 as a UTC date, "--/--/--" without a key.
  void PushTradeDate();
  static std::string FormatTradeDate(CStockKey* pKey);
  // The panel's height for a line height: 8 lines of at least 12 pixels, plus 12.
  static int PanelHeight(int nLineHeight);
  // The symbol of the module: the document address's query, trimmed; the settings' own when blank.
  std::string GetModuleSymbol() const;
  // The module list among the children; null before they are made.
  CTickTSModuleWnd* GetModuleList() const;
  ZAVChequeRateDetailHtmlWnd& GetFilterPanel() { return wndFilterPanel; }
  // The history's "mask&side" text handed to the list (a text without "&" changes nothing).
  void RestoreFilterState(const std::string& extra);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnPaint() override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override {}
  void OnLButtonDown(UINT nFlags, CPoint point) override { CWnd::OnLButtonDown(nFlags, point); }
  // The pane framework's own: the arrow, and the double click of a pane (no title to hover).
  void OnLButtonDblClk(UINT nFlags, CPoint point) override {
    CPaneWnd::OnLButtonDblClk(nFlags, point);
  }
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override {
    return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void PostNcDestroy() override {}

 private:
  mutable CTickModeData modeData;
  ZAVChequeRateDetailHtmlWnd wndFilterPanel;
};
