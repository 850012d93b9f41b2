#pragma once
// The trading colour scheme: colour n of the trading screens (GetColor). The scheme is the
// connector's colour set when a service's connector gives one ("colorset" XML: color elements
// with ID and "r, g, b, 0" Value), else the model's own, which is the same set.

#include <string>

#include "win/Types.h"

// Indexes of the colours the trading screens name.
enum ColorIndexQot : int {
  QOT_CLR_BUY = 0,
  QOT_CLR_SELL = 1,
  QOT_CLR_WIN_BUY = 2,
  QOT_CLR_WIN_SELL = 3,
  QOT_CLR_NULL_BASE = 4,
  QOT_CLR_NULL = 5,
  QOT_CLR_REPORT_BK = 14,
  QOT_CLR_REPORT_BK_BUY = 15,
  QOT_CLR_REPORT_BK_SELL = 16,
  QOT_CLR_QUOTE_HEADER_BK = 21,
  QOT_CLR_PRICE_UP = 25,
  QOT_CLR_PRICE_DOWN = 26,
  QOT_CLR_PRICE_EVEN = 27,
  QOT_CLR_BUY_BASE = 39,
  QOT_CLR_SELL_BASE = 40,
  QOT_CLR_ROW_EVEN = 46,
  QOT_CLR_ROW_ODD = 47,
  // The earlier price ladders: the summary row's columns 1 to 5 (50 to 54) and the rows' (55 to
  // 59).
  QOT_CLR_LADDER_SUM_BASE = 50,
  QOT_CLR_LADDER_TEXT_BASE = 55,
  // The cards of the account-notice dialog: title and background of buy, sell and marked
  // reports and of reports of another side; the time and the texts under the title.
  QOT_CLR_NOTICE_BUY_TEXT = 70,
  QOT_CLR_NOTICE_BUY_BK = 71,
  QOT_CLR_NOTICE_SELL_TEXT = 72,
  QOT_CLR_NOTICE_SELL_BK = 73,
  QOT_CLR_NOTICE_TIME = 74,
  QOT_CLR_NOTICE_MARKED_TEXT = 75,
  QOT_CLR_NOTICE_MARKED_BK = 76,
  QOT_CLR_NOTICE_OTHER_TEXT = 77,
  QOT_CLR_NOTICE_OTHER_BK = 78,
  QOT_CLR_COUNT = 80,
};

// The colour of the index; black for an index outside the scheme.
COLORREF GetColor(int index);
// Takes the colours of a colour set text (indexes it does not name keep theirs); FALSE when the
// text is no colour set. LoadTradeColorDefaults puts the model's own scheme back.
BOOL LoadTradeColorSet(const std::string& xml);
void LoadTradeColorDefaults();
