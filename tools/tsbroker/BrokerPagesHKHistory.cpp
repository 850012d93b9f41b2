/*
 * Both pages turn their entries into ordered lists of name and value pairs and write those whose
 * day lies in the asked range. On the orders page the book's own orders come first and the seeded
 * ones follow; the adjustments page draws on its table alone. Seeded days are counted back from
 * the broker's current day on each request, so they move along with the calendar. A seeded row
 * must keep its day as the first pair, because the filter reads it from the front of the list.
 */
#include "BrokerPagesHKHistory.h"

#include <pugixml.hpp>

#include <string>
#include <utility>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerPagesHKFunds.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

constexpr const char* kHisOrdersPage = "eHKQueryHisOrder.aspx";
constexpr const char* kAdjustmentsPage = "eHKPositionAdjustment.aspx";
// The broker's state of an order the exchange refused.
constexpr const char* kStateRefused = "96";

// Plain text comparison is enough, since yyyymmdd texts of equal length sort as their dates do.
// Both ends are included, and an empty bound leaves its side open.
bool InHistoryDays(const std::string& day, const std::string& from, const std::string& to) {
  return (from.empty() || day >= from) && (to.empty() || day <= to);
}

// Lays out a live order of the book. A seeded row has no Session, UpdateTime, ConfirmTime or
// Closed, so the two kinds of row differ in shape. CanCancel and CanModify are 0 or 1 here while
// Closed is Y or N, and CancelConfirmTime stays empty unless the order was cancelled.
HKHistoryRow BookOrderRow(const CBrokerOrder& order) {
  const std::string q = std::to_string(order.qCurrent);
  return {{"TDate", order.tdate},
          {"OID", order.oid},
          {"AID", order.account},
          {"CID", order.cid},
          {"CreateTime", order.createTime},
          {"TT", order.tradeType},
          {"OT", order.orderType},
          {"BS", order.side},
          {"StockID", order.stockId},
          {"StockName", order.stockId},
          {"Qoriginal", std::to_string(order.qOriginal)},
          {"Price", order.price},
          {"PriceType", order.priceType},
          {"OrderNo", order.orderNo},
          {"Qcurrent", q},
          {"Qnext", q},
          {"Qmatched", std::to_string(order.qMatched)},
          {"Code", "0"},
          {"CodeMsg", ""},
          {"State", std::to_string(order.state)},
          {"StateMsg", StateMessage(order.state)},
          {"CanCancel", order.Closed() ? "0" : "1"},
          {"CanModify", order.Closed() ? "0" : "1"},
          {"Source", "API"},
          {"Session", "1"},
          {"Currency", "HKD"},
          {"IsPreOrder", "N"},
          {"Mark", ""},
          {"UpdateTime", order.updateTime},
          {"ConfirmTime", order.createTime},
          {"Closed", order.Closed() ? "Y" : "N"},
          {"CancelConfirmTime", order.state == kStateCancelled ? order.updateTime : ""},
          {"ActType", "1"},
          {"MultiCurrency", "0"},
          {"Market", "HK"}};
}

// One earlier order as a template: daysBack is a positive count that is subtracted from the
// current day, and time is joined to that day after a space. The state is text that goes out
// unchanged, whereas a book order's state is a number that StateMessage puts into words.
struct SeededOrder {
  int daysBack;
  const char* time;
  const char* stock;
  const char* name;
  const char* side;
  const char* priceType;
  const char* price;
  long ordered, current, matched;
  const char* state;
  const char* stateMsg;
  const char* actType;
};

// Earlier days' orders: a filled buy, a sell at the market (no price), a refused order and a
// cancelled one, over two markets' worth of stocks; the one of account kind 2 is a margin order.
const SeededOrder kSeededOrders[] = {
    {1, "093015000", "00700", "TENCENT", "B", "0", "352.2", 1000, 1000, 1000, "50", "Matched", "1"},
    {1, "101500000", "00005", "HSBC HOLDINGS", "S", "4", "0", 400, 400, 400, "50", "Matched", "1"},
    {3, "094500000", "02800", "TRACKER FUND", "B", "0", "18.52", 500, 500, 0, kStateRefused,
     "Price out of range", "2"},
    {7, "140000000", "09988", "ALIBABA", "B", "0", "80.05", 200, 100, 0, "40", "Cancelled", "1"},
};

// One adjustment as a template. The quantity is text copied as it stands, so a minus sign marks
// shares taken away, as in the -200 of the consolidation.
struct SeededAdjustment {
  int daysBack;
  const char* stock;
  const char* name;
  const char* type;
  const char* qty;
  const char* actType;
  const char* note;
};

// The ages decide what a range shows: one that starts six days back and ends today holds the first
// two rows, and the third needs a start at least nine days back.
const SeededAdjustment kSeededAdjustments[] = {
    {2, "00700", "TENCENT", "Bonus shares", "100", "1", "1 for 10"},
    {5, "00005", "HSBC HOLDINGS", "Consolidation", "-200", "1", ""},
    {9, "02800", "TRACKER FUND", "Transfer in", "1500", "2", "From custody"},
};

// Attributes come out in the order of the pairs, so the lists above fix the layout of the page.
void WriteRow(pugi::xml_node data, const HKHistoryRow& fields) {
  pugi::xml_node row = data.append_child("Row");
  for (const auto& [name, value] : fields) SetAttr(row, name.c_str(), value);
}

}  // namespace

bool IsHKHistoryBrokerPage(const std::string& page) {
  return page == kHisOrdersPage || page == kAdjustmentsPage;
}

std::vector<HKHistoryRow> SeededHKHistoryOrders(const std::string& account,
                                                const std::string& today) {
  std::vector<HKHistoryRow> rows;
  int n = 0;
  for (const SeededOrder& s : kSeededOrders) {
    // The negative count walks back from today, so a daysBack of 1 is the day before.
    const std::string day = HKFundsDateAfter(today, -s.daysBack);
    // The counter rises after use, which numbers the rows H90001 to H90004 in table order. Every
    // account gets the same numbers, so an OID such as HIS-H90001 identifies a seeded order only
    // together with its account.
    const std::string no = "H" + std::to_string(90001 + n++);
    rows.push_back({{"TDate", day},
                    {"OID", "HIS-" + no},
                    {"AID", account},
                    {"CID", ""},
                    {"CreateTime", day + " " + s.time},
                    {"TT", "100"},
                    {"OT", "0"},
                    {"BS", s.side},
                    {"StockID", s.stock},
                    {"StockName", s.name},
                    {"Qoriginal", std::to_string(s.ordered)},
                    {"Price", s.price},
                    {"PriceType", s.priceType},
                    {"OrderNo", no},
                    {"Qcurrent", std::to_string(s.current)},
                    {"Qnext", std::to_string(s.current)},
                    {"Qmatched", std::to_string(s.matched)},
                    {"Code", "0"},
                    {"CodeMsg", ""},
                    {"State", s.state},
                    {"StateMsg", s.stateMsg},
                    {"CanCancel", "0"},
                    {"CanModify", "0"},
                    {"Source", "API"},
                    {"Currency", "HKD"},
                    {"IsPreOrder", "N"},
                    {"Mark", ""},
                    {"CancelConfirmTime", ""},
                    {"ActType", s.actType},
                    {"MultiCurrency", "0"},
                    {"Market", "HK"}});
  }
  return rows;
}

// Seq counts from 1 in table order before any date filter runs, so a row keeps its number
// whichever range is asked for. ModifyDate has to stay the first pair, as the page's filter takes
// the day from there.
std::vector<HKHistoryRow> SeededHKPositionAdjustments(const std::string& today) {
  std::vector<HKHistoryRow> rows;
  int n = 0;
  for (const SeededAdjustment& s : kSeededAdjustments)
    rows.push_back({{"ModifyDate", HKFundsDateAfter(today, -s.daysBack)},
                    {"Market", "HK"},
                    {"StockID", s.stock},
                    {"StockName", s.name},
                    {"TradeTypeName", s.type},
                    {"TradeQty", s.qty},
                    {"ActType", s.actType},
                    {"Seq", std::to_string(++n)},
                    {"Note", s.note}});
  return rows;
}

// Any page name other than that of the past orders gets the adjustments, so the caller has to ask
// IsHKHistoryBrokerPage first.
std::string AnswerHKHistoryBrokerPage(const std::string& page, const CBrokerForm& form,
                                      const std::string& account, const CBrokerBook& book) {
  const std::string from = form.Get("p1"), to = form.Get("p2");
  // Read once, so that all seeded rows of an answer count back from the same day even if midnight
  // passes meanwhile.
  const std::string today = BrokerToday();
  pugi::xml_document doc;
  pugi::xml_node data = ResultRoot(doc).append_child("Data");
  if (page == kHisOrdersPage) {
    for (const CBrokerOrder& order : book.Orders(account))
      if (InHistoryDays(order.tdate, from, to)) WriteRow(data, BookOrderRow(order));
    // The seeded rows are built in full and filtered afterwards, which keeps their order numbers
    // independent of the range.
    for (const HKHistoryRow& row : SeededHKHistoryOrders(account, today))
      if (InHistoryDays(row.front().second, from, to)) WriteRow(data, row);
  } else {
    for (const HKHistoryRow& row : SeededHKPositionAdjustments(today))
      if (InHistoryDays(row.front().second, from, to)) WriteRow(data, row);
  }
  return XmlText(doc);
}

}  // namespace tsbroker
