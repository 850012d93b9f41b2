#pragma once
// The settings of the trade report pane that a main frame keeps. Its values come with the trade
// report pane.

class CTradeReportModeData {
 public:
  CTradeReportModeData() = default;
};
