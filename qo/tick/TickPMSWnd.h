#pragma once
// The pre-market simulation window of the tick pane (child kind 41): the simulated matches of a
// symbol before its market opens (tick set 48) as a list or as a chart, one at a time, switched
// by two buttons at the top and kept as the page setting "PreMarketSim" (1 list, 2 chart).
// Symbols without the simulation show a notice instead. The list and the chart keep settings
// of their own and reach the pane through this window.

#include <memory>

#include "qo/tick/TickChildWnd.h"
#include "qoUI/QOIconButton.h"
#include "win/Geometry.h"

class CTickPMSChartWnd;
class CTickPMSTSWnd;

class CTickPreMarketSimWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickPreMarketSimWnd)

 public:
  static constexpr UINT kListId = 7710;
  static constexpr UINT kChartId = 7711;
  static constexpr UINT kListButtonId = 1101;
  static constexpr UINT kChartButtonId = 1102;
  static constexpr UINT kListBitmap = 7662;
  static constexpr UINT kChartBitmap = 7668;

  CTickPreMarketSimWnd();
  ~CTickPreMarketSimWnd() override;

  // ---- Tick-child protocol ----
  void OnDraw(CDC* pDC) override;
  void OnSymbolChanged() override;
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;
  void OnFontChanged() override;
  void OnColorChanged() override;
  using CTickChildWnd::OnActivate;
  void OnActivate(BOOL bShown) override;
  void OnDataReload() override;
  // The print path: the buttons and the shown child at their places, or the notice.
  void FillBackground(CDC* pDC, int nOffsetFactor) override;
  BOOL DrawNoDataNotice(CDC* pDC) override;
  BOOL DrawMarketClosedNotice(CDC* pDC, CStockKey* pKey) override;

  // ---- Own operations ----
  // Whether the pane's symbol has the simulation (FALSE without a key).
  BOOL HasPreMarketSim() const;
  void RecalcLayout();
  void OnShowList();
  void OnShowChart();
  // The button states and the shown child of the mode.
  void ApplyModeState();
  void UpdateButtonBitmaps();

  // ---- Read by the tests ----
  int GetMode() const { return m_nMode; }
  CTickPMSTSWnd* GetList() const { return m_pList.get(); }
  CTickPMSChartWnd* GetChart() const { return m_pChart.get(); }
  CQOTwoStateBtn& GetListButton() { return m_btnList; }
  CQOTwoStateBtn& GetChartButton() { return m_btnChart; }
  const CRect& GetButtonRowRect() const { return m_rcButtons; }
  const CRect& GetContentRect() const { return m_rcContent; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Buttons and children hidden, for a notice.
  void HideAll();
  void ShowButtons();
  // A notice text centred on one line in the text font, colour slot 21.
  void DrawNoticeText(CDC* pDC, const CRect& rect, const std::string& text, UINT nExtraFlags);
  BOOL CreateButton(CQOTwoStateBtn& button, UINT nId, DWORD dwExtraStyle, UINT nBitmap);
  void SwitchMode(int nMode);

  std::unique_ptr<CTickPMSTSWnd> m_pList;
  std::unique_ptr<CTickPMSChartWnd> m_pChart;
  CQOTwoStateBtn m_btnChart;
  CQOTwoStateBtn m_btnList;
  int m_nMode = 1;
  CRect m_rcMargin;
  CRect m_rcButtons;
  CRect m_rcContent;
  int m_nTickSet = 48;
};
