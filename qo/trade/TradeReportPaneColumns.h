#pragma once
// The column sets of the trade report pane's two grids, one pair per market. Installing a
// market's grids clears each grid and builds these columns in table order (BuildReportColumns).

#include "qo/report/ReportColumns.h"

// Markets of the trade report pane.
enum TradeReportMarket {
  kTradeReportStock = 0,
  kTradeReportFutOpt = 1,
  kTradeReportHK = 2,
};

// The column table of a market's order grid (bMatch FALSE) or match grid (TRUE); nullptr and a
// count of 0 for a market outside 0-2.
const ReportColumnDef* GetTradeReportColumns(int nMarket, BOOL bMatch, int* pCount);
