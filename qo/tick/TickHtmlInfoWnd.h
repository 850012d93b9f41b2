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

#undef QO_TICK_HTML_INFO_WND
