#pragma once
// CMiniVexaChartWnd: the quote strip of the mini quote window: a tab container with the tick
// chart page and the quote page (made by class name) under a symbol box without the name, all
// on the strip's gradient. It follows its symbol through the market-data hub.

#include "qo/quicktrade/MiniTradeQuoteWnd.h"

class CMiniVexaChartWnd : public CMiniTradeQuoteWnd {
  DECLARE_DYNCREATE(CMiniVexaChartWnd)

 public:
  static constexpr UINT kChartPageTitle = 39051;

  CMiniVexaChartWnd();
  ~CMiniVexaChartWnd() override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void PaintBackground(CDC* pDC, const CRect& clip, const CRect& client,
                       CColorScheme* pColors) override;
  BOOL TakesEngineRecords() const override { return TRUE; }
};
