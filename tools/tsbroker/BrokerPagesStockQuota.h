#pragma once
// The loopback broker's stock quota and warning-stock book: the margin and short-sale quotas of
// a few stocks of the simulated market (rows of "eQuota.aspx", beside the day's buying quota),
// the warned stocks ("eCaveator.aspx") and their groups ("eCaveatorGroup.aspx"). The book is
// fixed: the same for every account and day.

#include <pugixml.hpp>

#include <string>

namespace tsbroker {

class CBrokerForm;

// The quota rows into the quota page's data element: every stock, or the one whose code is p0.
void AppendStockQuotaRows(const CBrokerForm& form, pugi::xml_node data);

bool IsCaveatorBrokerPage(const std::string& page);
// The warned stocks (every one, or those of the symbol p0) or the groups.
void AnswerCaveatorPage(const std::string& page, const CBrokerForm& form, pugi::xml_node data);

}  // namespace tsbroker
