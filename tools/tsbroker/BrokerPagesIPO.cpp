/*
 * Keeps a small public offering service: three sample offerings are built around a given day,
 * listed as rows, and subscribed to by an account. AnswerIPOPage writes the listing as one row per
 * offering, and passes an application to CBrokerOfferings::Apply once a signature is present and
 * exactly one account is named. Apply checks the day, records the account and gives out a
 * reference, all under the mutex that List and HasApplied take too. A refusal comes back as text
 * and is written as an error element in place of the data.
 */
#include "BrokerPagesIPO.h"

#include <pugixml.hpp>

#include <cstdio>
#include <ctime>

#include "BrokerForm.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

// The day n days from yyyymmdd.
std::string OfferingDayFrom(const std::string& today, int n) {
  // mktime carries a day outside the month into the right one, so n may be negative or run past
  // the month's end: 20240130 with n = 3 makes 33 January, which becomes 20240202. The hour is
  // noon so that a clock change of an hour cannot move the result to another day.
  std::tm t{};
  t.tm_year = std::stoi(today.substr(0, 4)) - 1900;
  t.tm_mon = std::stoi(today.substr(4, 2)) - 1;
  t.tm_mday = std::stoi(today.substr(6, 2)) + n;
  t.tm_hour = 12;
  std::mktime(&t);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return text;
}

CBrokerOffering MakeOffering(const std::string& today, const char* id, const char* name,
                             const char* price, const char* refPrice, long shares, long offered,
                             int startIn) {
  CBrokerOffering o;
  o.stockId = id;
  o.name = name;
  o.type = "1";
  o.price = price;
  o.refPrice = refPrice;
  o.shares = shares;
  o.offered = offered;
  // Days after startIn, in the order of CBrokerOffering::dates. With startIn -1 applications run
  // from yesterday to tomorrow; with -8 they ended six days ago, while the listing is still two
  // days ahead.
  const int offsets[6] = {0, 2, 3, 4, 6, 10};
  for (int i = 0; i < 6; ++i) o.dates[i] = OfferingDayFrom(today, startIn + offsets[i]);
  o.underwriter = "9800";
  return o;
}

void RefuseApplication(pugi::xml_node result, pugi::xml_node data, const std::string& code,
                       const std::string& message) {
  // The data node is gone after this, so a caller must return without writing to it.
  result.remove_child(data);
  pugi::xml_node error = result.append_child("Error");
  SetAttr(error, "Code", code);
  SetAttr(error, "Msg", message);
}

}  // namespace

CBrokerOfferings::CBrokerOfferings(const std::string& today) {
  m_offerings = {
      MakeOffering(today, "6951", "Loopback Optics", "58.0000", "72.5000", 1000, 2400000, -1),
      MakeOffering(today, "6952", "Loopback Foods", "31.5000", "0", 2000, 1800000, 0),
      MakeOffering(today, "6953", "Loopback Tools", "120.0000", "150.0000", 1000, 900000, -8)};
}

std::vector<CBrokerOffering> CBrokerOfferings::List() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_offerings;
}

bool CBrokerOfferings::HasApplied(const std::string& account, const std::string& stockId) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_applied.find(account);
  return it != m_applied.end() && it->second.count(stockId);
}

std::string CBrokerOfferings::Apply(const std::string& account, const std::string& stockId,
                                    const std::string& day, std::string* reference) {
  std::lock_guard<std::mutex> g(m_lock);
  for (CBrokerOffering& o : m_offerings) {
    if (o.stockId != stockId) continue;
    // The days are yyyymmdd texts of equal length: they compare as days.
    if (day.size() != 8 || day < o.dates[0] || day > o.dates[1]) return "not open for subscription";
    // The day is checked first, so an application outside the days leaves no mark and can be
    // repeated. insert reports false for a stock already in the account's set.
    if (!m_applied[account].insert(stockId).second) return "already applied";
    ++o.applications;
    char text[32];
    std::snprintf(text, sizeof text, "IPO%06d", ++m_next);
    *reference = text;
    return std::string();
  }
  return "no such offering";
}

bool IsIPOTradePage(const std::string& page) { return page == "eOrderUnderwriting.aspx"; }

bool IsIPOBrokerPage(const std::string& page) {
  return page == "eListUnderwriting.aspx" || IsIPOTradePage(page);
}

void AnswerIPOPage(const std::string& page, const CBrokerForm& form,
                   const std::vector<std::string>& accounts, CBrokerOfferings& offerings,
                   pugi::xml_node result, pugi::xml_node data) {
  if (page == "eListUnderwriting.aspx") {
    for (const CBrokerOffering& o : offerings.List()) {
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "StockID", o.stockId);
      SetAttr(row, "StockName", o.name);
      SetAttr(row, "StockType", o.type);
      SetAttr(row, "Price", o.price);
      SetAttr(row, "Price2", o.refPrice);
      SetAttr(row, "Qty1", std::to_string(o.shares));
      SetAttr(row, "Qty2", std::to_string(o.offered));
      SetAttr(row, "Qty3", std::to_string(o.applications));
      const char* names[6] = {"Date1", "Date2", "Date3", "Date4", "Date5", "Date6"};
      for (int i = 0; i < 6; ++i) SetAttr(row, names[i], o.dates[i]);
      SetAttr(row, "Broker", o.underwriter);
      SetAttr(row, "CancelQty", "0");
    }
    return;
  }
  if (form.Get("ca0").empty()) return RefuseApplication(result, data, "E301", "signature missing");
  // The block of several accounts carries the last one's password: it authorises no money of
  // the first.
  if (accounts.size() != 1)
    return RefuseApplication(result, data, "E701", "one account per application");
  std::string reference;
  const std::string refused =
      offerings.Apply(accounts.front(), form.Get("p0"), form.Get("p1"), &reference);
  if (!refused.empty()) return RefuseApplication(result, data, "E701", refused);
  data.text().set(reference.c_str());
}

}  // namespace tsbroker
