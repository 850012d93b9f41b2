#pragma once
// The tick pane's HTML information windows: each is the HTML sink window base with nothing but
// its page kind (the number the page's address carries).

#include "qo/tick/TickHtmlSinkBaseWnd.h"

#define QO_TICK_HTML_INFO_WND(name)          \
  class name : public CTickHtmlSinkBaseWnd { \
    DECLARE_DYNCREATE(name)                  \
                                             \
   public:                                   \
    name();                                  \
    ~name() override = default;              \
  };

QO_TICK_HTML_INFO_WND(CTickInstWnd)          // institutional investors, kind 3
QO_TICK_HTML_INFO_WND(CTickMarginWnd)        // margin trading, kind 4
QO_TICK_HTML_INFO_WND(CTickMajorWnd)         // major shareholders, kind 5
QO_TICK_HTML_INFO_WND(CTickReportWnd)        // reports, kind 7
QO_TICK_HTML_INFO_WND(CTickCalendarWnd)      // corporate calendar, kind 8
QO_TICK_HTML_INFO_WND(CRatingAgencyWnd)      // rating agencies, kind 18
QO_TICK_HTML_INFO_WND(CProfitEstimateWnd)    // profit estimates, kind 20
QO_TICK_HTML_INFO_WND(CChipAnysisWnd)        // kind 21
QO_TICK_HTML_INFO_WND(CTickHoldingStockWnd)  // holdings, kind 39
QO_TICK_HTML_INFO_WND(CTickDividendWnd)      // dividends, kind 40
QO_TICK_HTML_INFO_WND(CTickIncomeWnd)        // kind 41
QO_TICK_HTML_INFO_WND(CPane1NetWnd)          // kind 55
QO_TICK_HTML_INFO_WND(CTickFundWnd)          // fund data, kind 10
QO_TICK_HTML_INFO_WND(CBenefitsWnd)          // benefits, kind 12
QO_TICK_HTML_INFO_WND(CCapitalWnd)           // capital, kind 13
QO_TICK_HTML_INFO_WND(CStockPriceWnd)        // price history, kind 14
QO_TICK_HTML_INFO_WND(CValueAnysisWnd)       // value analysis, kind 19

// Basic information, kind 11: not offered for the Hong Kong symbols of type 16 whose sub type
// is 102, 201, 203 or 204, which have no such page.
class CTickBasicInfoWnd : public CTickHtmlSinkBaseWnd {
  DECLARE_DYNCREATE(CTickBasicInfoWnd)

 public:
  CTickBasicInfoWnd();
  ~CTickBasicInfoWnd() override = default;
  // Whether the window is offered for the pane's current symbol; the pane asks CanRotate.
  BOOL IsAvailableForSymbol();
  BOOL CanRotate() override { return IsAvailableForSymbol(); }
};

#undef QO_TICK_HTML_INFO_WND
