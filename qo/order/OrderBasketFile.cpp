/*
 * Saves order baskets as Big5 XML files, loads them again and fits loaded orders to the user's
 * accounts. Saving goes from FormatBasketText to WriteBig5XmlFile; loading goes through
 * ReadBig5File, ParseBasketText and ReadBasketOrders, and a refusal at any stage leaves the
 * caller's list empty. The text is UTF-8 in memory and Big5 on disk. Loading checks only that an
 * order is readable; whether its symbols and account can be used here is decided by
 * FilterBasketOrders, which is called separately on the result.
 */
#include "qo/order/OrderBasketFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "qo/base/SharedUtil.h"
#include "qo/order/OrderBasketRules.h"
#include "qo/report/ViewTitleBase.h"
#include "qoTrade/TradeLog.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/PropExchange.h"
#include "win/Codec.h"

namespace {

// The account fields are fixed arrays that may be filled to the last byte without a terminator, so
// the length is bounded by the array's size.
std::string BasketAccountText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// Prices above this are no prices of any market (and could not be written back in the file's
// ten digits).
constexpr double kBasketMaxPrice = 1e9;

// An order element that reads as an order the basket can show and write again.
const char* UnreadableBasketOrder(const COrder& o) {
  // A blank symbol would be written as a blank element, which reads back as none.
  if (o.m_strSymbol.find_first_not_of(" \t\r\n") == std::string::npos)
    return "an order without symbol";
  // A volume of 0 passes, as does a price of 0 below.
  if (o.m_nVolume < 0) return "an order with a negative volume";
  // NaN would slip through both comparisons, so isfinite has to catch it.
  if (!std::isfinite(o.m_dPrice) || o.m_dPrice < 0 || o.m_dPrice > kBasketMaxPrice)
    return "an order without a price";
  if (o.m_nDealType < DEAL_STOCK || o.m_nDealType > DEAL_FUT_SPREAD)
    return "an order of no known kind";
  return nullptr;
}

// The last section of that name: a node written again keeps its older sections.
std::unique_ptr<CXTPPropExchange> LastBasketSection(CXTPPropExchange* pPX, const char* name) {
  std::vector<std::unique_ptr<CXTPPropExchange>> all = pPX->GetSections(name);
  if (all.empty()) return nullptr;
  return std::move(all.back());
}

}  // namespace

// Does nothing on an exchange that is loading. Null entries are left out, and the order of the
// rest is kept.
void WriteBasketOrders(CXTPPropExchange* pPX, const std::vector<const COrder*>& orders) {
  if (!pPX || !pPX->IsStoring()) return;
  std::unique_ptr<CXTPPropExchange> section(pPX->GetSection(kBasketFileSection));
  if (!section) return;
  section->SetCompactMode(FALSE);
  for (const COrder* order : orders) {
    if (!order) continue;
    std::unique_ptr<CXTPPropExchange> item(section->GetSection(kBasketFileOrder));
    if (!item) continue;
    item->SetCompactMode(FALSE);
    // DoPropExchange serves reading and writing alike and so can change its object; the copy keeps
    // the caller's order const.
    COrder copy = *order;
    copy.DoPropExchange(item.get());
  }
}

// All or nothing: one unreadable order refuses the whole basket, and orders is filled only after
// the last one has passed. A document without a basket section is a valid, empty basket.
bool ReadBasketOrders(CXTPPropExchange* pPX, std::vector<COrder>& orders, std::string* pError) {
  orders.clear();
  auto refuse = [&](const std::string& why) {
    if (pError) *pError = why;
    TradeLog().Write(QOLOG_ERROR, "CViezOvudoM: basket refused: %s", why.c_str());
    return false;
  };
  if (!pPX || pPX->IsStoring()) return refuse("no basket to read");
  std::unique_ptr<CXTPPropExchange> section = LastBasketSection(pPX, kBasketFileSection);
  if (!section) return true;
  std::vector<std::unique_ptr<CXTPPropExchange>> items = section->GetSections(kBasketFileOrder);
  // The count is tested before any order is read, so an oversized document costs no further work.
  if (items.size() > kBasketFileMaxOrders) return refuse("too many orders");
  std::vector<COrder> read;
  read.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    COrder order;
    order.DoPropExchange(items[i].get());
    // The number in the message counts from 1: the item at index 2 is reported as "order 3".
    if (const char* why = UnreadableBasketOrder(order))
      return refuse(std::string(why) + " (order " + std::to_string(i + 1) + ")");
    read.push_back(std::move(order));
  }
  orders = std::move(read);
  return true;
}

std::string FormatBasketText(const std::vector<const COrder*>& orders) {
  // FALSE makes this a storing node, as WriteBasketOrders requires; the reading side below passes
  // TRUE.
  CXTPPropExchangeXMLNode root(FALSE, kBasketFileRoot);
  root.SetCompactMode(FALSE);
  WriteBasketOrders(&root, orders);
  return root.GetXML();
}

bool ParseBasketText(const std::string& xml, std::vector<COrder>& orders, std::string* pError) {
  orders.clear();
  CXTPPropExchangeXMLNode root(TRUE, kBasketFileRoot);
  if (!root.LoadFromString(xml)) {
    if (pError) *pError = "no basket document";
    TradeLog().Write(QOLOG_ERROR, "CViezOvudoM: basket refused: no basket document");
    return false;
  }
  return ReadBasketOrders(&root, orders, pError);
}

// text stays empty unless the result is kRead. A file of exactly nMaxBytes is still accepted, and
// the limit counts bytes on disk: a Chinese character of two bytes in Big5 takes three in UTF-8,
// so text may be longer than the limit.
Big5FileRead ReadBig5File(const std::string& path, std::size_t nMaxBytes, std::string& text) {
  text.clear();
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Big5FileRead::kUnreadable;
  if (size > nMaxBytes) return Big5FileRead::kTooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return Big5FileRead::kUnreadable;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = win::Big5ToUtf8(bytes.str());
  return Big5FileRead::kRead;
}

bool WriteBig5XmlFile(const std::string& path, const std::string& xml) {
  pugi::xml_document doc;
  // Default parsing drops any declaration in the incoming text, so the one added next is the only
  // one.
  if (!doc.load_string(xml.c_str())) return false;
  pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = kBasketFileEncoding;
  std::ostringstream text;
  // The flag holds back the library's own default declaration; the node prepended above is written
  // all the same.
  doc.save(text, "\t", pugi::format_default | pugi::format_no_declaration);
  // Written beside the target and renamed over it at the end, so a failed write leaves the
  // previous file as it was.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << win::Utf8ToBig5(text.str());
    // Flushed before the test, since an error such as a full disk may only show when the buffer is
    // written out.
    out.flush();
    if (!out.good()) {
      // Windows does not remove a file that is still open, so the stream is closed first. On
      // success the end of the block closes it before the rename.
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool LoadBasketFile(const std::string& path, std::vector<COrder>& orders, std::string* pError) {
  orders.clear();
  auto refuse = [&](const char* why) {
    if (pError) *pError = why;
    TradeLog().Write(QOLOG_ERROR, "CViezOvudoM: basket %s refused: %s", path.c_str(), why);
    return false;
  };
  std::string text;
  switch (ReadBig5File(path, kBasketFileMaxBytes, text)) {
    case Big5FileRead::kUnreadable:
      return refuse("cannot read the file");
    case Big5FileRead::kTooLarge:
      return refuse("file too large");
    case Big5FileRead::kRead:
      break;
  }
  // Parsing sets the error text and logs its own refusals, so nothing is reported twice here.
  return ParseBasketText(text, orders, pError);
}

bool SaveBasketFile(const std::string& path, const std::vector<const COrder*>& orders) {
  return WriteBig5XmlFile(path, FormatBasketText(orders));
}

std::string GetBasketFolder() { return GetModuleFolder() + "\\" + kBasketSubFolder; }

// Only the answer counts; the record is filled because the call needs one, and then dropped.
bool IsBasketKnownSymbol(const std::string& symbol) {
  if (symbol.empty()) return false;
  SymbolInfoRecord record{};
  return MVGetTradeSymbolInfo2(symbol.c_str(), &record) != 0;
}

// Sets the texts only; the account kind is left to the caller.
void TakeBasketAccount(COrder& order, const NXP_ACCOUNT_RECORD& account) {
  order.m_strAccountID = BasketAccountText(account.szAccount, sizeof account.szAccount);
  order.m_strAccountText = GetAccountDisplayText(&account);
  order.m_strAccountID2 = BasketAccountText(account.szAccount2, sizeof account.szAccount2);
}

// Returns adjusted copies and leaves loaded as it is. An order that fails a test is dropped
// without a message, and a bar kind without a load rule gives an empty list.
std::vector<COrder> FilterBasketOrders(const std::vector<COrder>& loaded, int nBarDealType,
                                       const std::string& strServiceId,
                                       const std::vector<NXP_ACCOUNT_RECORD>& accounts,
                                       const std::function<bool(const std::string&)>& isKnown) {
  std::vector<COrder> kept;
  BasketLoadRule rule;
  if (!FindBasketLoadRule(nBarDealType, rule)) return kept;
  for (const COrder& order : loaded) {
    if (std::find(rule.dealKinds.begin(), rule.dealKinds.end(), order.m_nDealType) ==
        rule.dealKinds.end())
      continue;
    // The second leg's symbol matters only where both the rule and the order's kind have two legs;
    // otherwise it may be blank or unknown.
    const bool twoLegs = rule.bTwoLegs && IsBasketTwoLegKind(order.m_nDealType);
    if (!isKnown(order.m_strSymbol) || (twoLegs && !isKnown(order.m_strLeg2Symbol))) continue;
    const NXP_ACCOUNT_RECORD* account = nullptr;
    for (const NXP_ACCOUNT_RECORD& a : accounts) {
      // Without the test for an empty ID, an order without an account would match a record whose
      // account field is blank.
      if (a.nAccType != rule.nAccountKind || order.m_strAccountID.empty()) continue;
      // A basket may name the account by its bare number or by its display text; the first match
      // wins, and the order then carries the bare number.
      if (BasketAccountText(a.szAccount, sizeof a.szAccount) == order.m_strAccountID ||
          GetAccountDisplayText(&a) == order.m_strAccountID) {
        account = &a;
        break;
      }
    }
    if (!account) continue;
    COrder taken = order;
    taken.m_strServiceID = strServiceId;
    TakeBasketAccount(taken, *account);
    taken.m_nAccType = account->nAccType;
    taken.m_strCodeText.clear();
    // A two-leg order takes its second leg's side as its own, unless that leg has none.
    if (twoLegs && taken.m_nLeg2Side != NX_SIDE_NONE) taken.m_nSide = taken.m_nLeg2Side;
    kept.push_back(std::move(taken));
  }
  return kept;
}
