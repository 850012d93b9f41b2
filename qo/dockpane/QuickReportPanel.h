#pragma once
// What the quick report dock pane asks of its order-list panel (the quick report dialog, made by
// class name in the quick-trade folder above): the trade service changed.

#include <string>

#include "win/Types.h"

// The panel's relayout command, sent once it was made.
constexpr UINT kQuickReportRelayoutCmd = 6496;

// Message 1335 with wParam -16 as the pane hands it on: the sync record it was given (a trade
// view's {account kind, account text}) and whether the pane is the one its frame shows.
struct QuickReportSyncPair {
  const void* pRecord;
  BOOL bRequery;
};

class IQuickReportPanel {
 public:
  virtual void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) = 0;

 protected:
  ~IQuickReportPanel() = default;
};
