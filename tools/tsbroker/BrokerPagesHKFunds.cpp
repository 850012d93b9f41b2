#include "BrokerPagesHKFunds.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

constexpr const char* kFundsIn = "1";
constexpr const char* kFundsOut = "2";
constexpr int kSettleDays = 2;

long DateNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

}  // namespace

bool IsHKFundsBrokerPage(const std::string& page) { return page == "eHKCashInOut.aspx"; }

std::string HKFundsDateAfter(const std::string& date, int days) {
  if (date.size() != 8) return date;
  std::tm tm{};
  tm.tm_year = std::atoi(date.substr(0, 4).c_str()) - 1900;
  tm.tm_mon = std::atoi(date.substr(4, 2).c_str()) - 1;
  tm.tm_mday = std::atoi(date.substr(6, 2).c_str()) + days;
  tm.tm_hour = 12;  // clear of any daylight-saving edge
  if (std::mktime(&tm) == static_cast<std::time_t>(-1)) return date;
  char out[16];
  std::snprintf(out, sizeof out, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return out;
}

std::string HKFundsSettleDate(const std::string& date, int days) {
  std::string day = date;
  for (int left = days; left > 0;) {
    const std::string next = HKFundsDateAfter(day, 1);
    if (next == day) return date;
    day = next;
    std::tm tm{};
    tm.tm_year = std::atoi(day.substr(0, 4).c_str()) - 1900;
    tm.tm_mon = std::atoi(day.substr(4, 2).c_str()) - 1;
    tm.tm_mday = std::atoi(day.substr(6, 2).c_str());
    tm.tm_hour = 12;
    std::mktime(&tm);
    if (tm.tm_wday != 0 && tm.tm_wday != 6) --left;
  }
  return day;
}

std::string AnswerHKFundsBrokerPage(const CBrokerForm& form, const std::string& account,
                                    const CBrokerBook& book) {
  const bool byActionDate = form.Get("p0") == "1";
  const long from = DateNumber(form.Get("p1")), to = DateNumber(form.Get("p2"));
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  for (const CBrokerOrder& order : book.Orders(account)) {
    const bool buy = order.side.find('B') != std::string::npos;
    for (const CBrokerMatch& match : order.matches) {
      const std::string tdate = match.time.size() >= 8 ? match.time.substr(0, 8) : order.tdate;
      const std::string actDate = HKFundsSettleDate(tdate, kSettleDays);
      const long day = DateNumber(byActionDate ? actDate : tdate);
      if (day < from || day > to) continue;
      const std::string amount =
          Decimal2(std::atof(match.price.c_str()) * static_cast<double>(match.quantity));
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "ActType", buy ? kFundsOut : kFundsIn);
      SetAttr(row, "TDate", tdate);
      SetAttr(row, "ActDate", actDate);
      SetAttr(row, "ActMark", order.stockId);
      SetAttr(row, "Type", order.side);
      SetAttr(row, "Currency", "HKD");
      SetAttr(row, "Amt", amount);
      SetAttr(row, "Currency2", "HKD");
      SetAttr(row, "Amt2", amount);
      SetAttr(row, "Rate", "1");
      SetAttr(row, "Note", order.orderNo);
    }
  }
  return XmlText(doc);
}

}  // namespace tsbroker
