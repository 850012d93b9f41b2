#pragma once
// The texts of an active-report warning, built from the reported order: the title (what
// happened), the subtitle (time and order number), the description (order type, symbol,
// quantities and price) and the time, which the warning itself fills. One builder per market
// family; the texts are the resource library's formats filled in a fixed order.

#include <string>
#include <vector>

#include "qoTrade/Order.h"

class CTradeSvcSetting;

struct ActReportTexts {
  std::string title;
  std::string subtitle;
  std::string description;
  std::string time;  // left empty here
};

// The kind of change a report tells, from its flag word (ACTREP_*), in this order: a new order,
// a cancellation, a change, (futures and options) an open/close change, a fill, anything else.
enum class ActReportKind { New, Cancel, Change, Offset, FillFull, FillPartial, Other };
ActReportKind ActReportKindOf(const COrder& order, bool bFutures);

// FALSE for a market type outside 0 to 6. The settings of the order's service (the holder of
// price formats and extra texts) may be null: prices and extra texts are then empty.
BOOL BuildActReportTexts(const COrder& order, BOOL bMarked, const CTradeSvcSetting* pHolder,
                         ActReportTexts& out);

// A resource format filled with texts: each conversion ("%s", "%d", "%.2f" ...) takes the next
// text in order; the format is never handed to printf, so a changed text cannot misread its
// arguments. Conversions beyond the texts become empty; "%%" is a percent sign.
std::string FillReportFormat(const std::string& format, const std::vector<std::string>& args);
