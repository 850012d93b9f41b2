/*
 * Answers the futures and options order pages by turning form fields into calls on the order book
 * and writing the outcome as XML rows. AnswerFutOptBrokerPage picks the branch by page name.
 * RequestOf reads the fields, PlaceFutOptOrder checks and places the order, Change cancels or
 * alters one, and the row writers turn the resulting order into attributes. Orders live in the
 * CBrokerBook passed in; nothing is kept here between calls. Refusals travel as text: an empty
 * string means success, and a placed or changed order is written out just in that case.
 */
#include "BrokerPagesFutOpt.h"

#include <algorithm>

#include "BrokerBook.h"
#include "BrokerForm.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace futpages {

// More orders than this in one post are refused as a whole.
constexpr long kMaxRecords = 500;

// The pages' form fields as this broker reads them (the connector passes the meaning of the
// ones it does not name through from its caller).
struct NewOrderFields {
  // Positions in a list of fields, not values. Both tables below fill these members in this order,
  // so a new member needs an entry at the same place in each; one left off at the end would become
  // 0 and read the first field. The price, for example, is field 5 of a single order and field 6
  // of a batch record.
  int productType, commId, side, priceType, price, quantity, offset, cond, commId2, cid;
};
// efOrder and eMITfOrderV2: p1 to p12.
constexpr NewOrderFields kSingle = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
// A batch record: the account first, then the fields of a single order one place on.
constexpr NewOrderFields kBatch = {2, 3, 4, 5, 6, 7, 8, 9, 10, 13};

// Copies the texts as they came. The account is left for the caller to set, since it comes from
// the login on one page and from the record on another, and the second leg is read apart because
// the request has no place for it here.
CBrokerOrderRequest RequestOf(const std::vector<std::string>& f, const NewOrderFields& at) {
  CBrokerOrderRequest request;
  request.tradeType = FieldAt(f, at.productType);
  request.stockId = FieldAt(f, at.commId);
  request.side = FieldAt(f, at.side);
  request.priceType = FieldAt(f, at.priceType);
  request.price = FieldAt(f, at.price);
  request.quantity = FieldAt(f, at.quantity);
  // The offset travels in the book's order type; the row writers read it back from there as
  // "Offset".
  request.orderType = FieldAt(f, at.offset);
  request.cond = FieldAt(f, at.cond);
  request.cid = FieldAt(f, at.cid);
  return request;
}

// The form's p0, p1, ... as one list.
std::vector<std::string> FieldsOf(const CBrokerForm& form) {
  std::vector<std::string> fields;
  // Stops at the first missing number, so a form with p0, p1 and p3 gives two fields and p3 is
  // lost.
  for (int i = 0; form.Has("p" + std::to_string(i)); ++i)
    fields.push_back(form.Get("p" + std::to_string(i)));
  return fields;
}

// An exact text match. Batch records name their own account, so this is what keeps them to the
// accounts of the login.
bool InLogin(const std::vector<std::string>& accounts, const std::string& account) {
  return std::find(accounts.begin(), accounts.end(), account) != accounts.end();
}

// Shared by the plain and the MIT change pages. Returns the reason for a refusal or an empty text.
// The kind decides which arguments count: a cancellation ignores quantity and price, a reduction
// ignores the price, its type and the time in force. A quantity read as negative and an empty
// price are turned down before the book is touched.
std::string Change(CBrokerBook& book, const std::string& account, const std::string& kind,
                   const std::string& orderNo, const std::string& quantity,
                   const std::string& price, const std::string& priceType, const std::string& cond,
                   CBrokerOrder* changed) {
  if (kind == "0") return book.Cancel(account, orderNo, changed);
  if (kind == "1") {
    const long q = QuantityOf(quantity);
    return q < 0 ? "bad quantity" : book.Reduce(account, orderNo, q, changed);
  }
  if (kind == "2")
    return price.empty() ? "no price"
                         : book.ChangePrice(account, orderNo, price, priceType, cond, changed);
  return "unknown change";
}

void WriteMITRow(pugi::xml_node row, const CBrokerOrder& order) {
  SetAttr(row, "Mode", "1");
  SetAttr(row, "MITOID", order.oid);
  SetAttr(row, "MITOrderNo", order.orderNo);
  SetAttr(row, "CommID", order.stockId);
  SetAttr(row, "Price", order.price);
  SetAttr(row, "Qty", std::to_string(order.qOriginal));
  SetAttr(row, "SeqNo", std::to_string(order.seq));
  SetAttr(row, "MITDate", order.tdate);
  // Takes six characters after a nine-character date part, so "yyyymmdd hhmmss" gives "hhmmss". A
  // time shorter than nine characters would make substr throw.
  SetAttr(row, "OrderTime", order.createTime.substr(9, 6));
  SetAttr(row, "Offset", order.orderType);
  SetAttr(row, "Cond", order.cond);
  SetAttr(row, "BS", order.side);
}

}  // namespace futpages

// Builds on the trade pages, so an order page added there is served as well, while the two lists
// stay outside the password group.
bool IsFutOptBrokerPage(const std::string& page) {
  return IsFutOptTradePage(page) || page == "efQueryAll.aspx" || page == "efQueryHisOrder.aspx";
}

// A name added here also needs its own branch in AnswerFutOptBrokerPage, whose last branch reads
// whatever is left as a batch of new orders.
bool IsFutOptTradePage(const std::string& page) {
  return page == "efOrder.aspx" || page == "efModifyOrder.aspx" || page == "efMultiOrder.aspx" ||
         page == "efMultiCancelOrder.aspx" || page == "eMITfOrderV2.aspx" ||
         page == "eMITfModifyOrderV2.aspx";
}

// Takes the request by value, so filling in the product type does not reach the caller's copy.
// Both checks come before the book is called: an order refused by them leaves no trace there. A
// refusal by the book itself comes back through the same text.
std::string PlaceFutOptOrder(CBrokerBook& book, CBrokerOrderRequest request,
                             const std::string& secondLeg, CBrokerOrder* placed) {
  // Has to precede the check below, which would refuse an empty type as unknown.
  if (request.tradeType.empty()) request.tradeType = "F";
  if (request.tradeType != "F" && request.tradeType != "O") return "unknown product type";
  // Spreads would need both legs' markets at once.
  if (!secondLeg.empty()) return "two-leg orders are not taken";
  return book.Place(request, placed);
}

void WriteFutOptOrderRow(pugi::xml_node row, const CBrokerOrder& order, bool cancel) {
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "TDate", order.tdate);
  SetAttr(row, "OID", order.oid);
  SetAttr(row, "Type", "0");
  SetAttr(row, "Mode", "1");
  SetAttr(row, "IsPreOrder", "N");
  SetAttr(row, "UpdateTime", order.updateTime);
  SetAttr(row, "ProductType", order.tradeType);
  SetAttr(row, "CommID", order.stockId);
  SetAttr(row, "CommName", order.stockId);
  SetAttr(row, "BS", order.side);
  SetAttr(row, "PriceType", order.priceType);
  SetAttr(row, "Price", order.price);
  SetAttr(row, "CreateTime", order.createTime);
  SetAttr(row, "Cond", order.cond);
  SetAttr(row, "Offset", order.orderType);
  SetAttr(row, "Qoriginal", std::to_string(order.qOriginal));
  SetAttr(row, "Qcurrent", std::to_string(order.qCurrent));
  SetAttr(row, "Qmatched", std::to_string(order.qMatched));
  SetAttr(row, "ConfirmTime", order.createTime);
  SetAttr(row, "Code", "0");
  SetAttr(row, "CodeMsg", "");
  SetAttr(row, "CanCancel", order.Closed() ? "N" : "Y");
  SetAttr(row, "CanModify", order.Closed() ? "N" : "Y");
  SetAttr(row, "Source", "API");
  SetAttr(row, "AvgPrice", AveragePrice(order));
  SetAttr(row, "State", std::to_string(order.state));
  SetAttr(row, "StateMsg", StateMessage(order.state));
  SetAttr(row, "CID", order.cid);
  // Joins the order's id and the time part of its last update: id 17 gives "D17-" and then what
  // follows the ninth character. The update time must have at least nine characters or substr
  // throws.
  if (cancel) SetAttr(row, "ODID", "D" + order.oid + "-" + order.updateTime.substr(9));
}

void WriteFutOptListRow(pugi::xml_node row, const CBrokerOrder& order) {
  SetAttr(row, "TDate", order.tdate);
  SetAttr(row, "AID", order.account);
  SetAttr(row, "OID", order.oid);
  SetAttr(row, "OrderNo", order.orderNo);
  SetAttr(row, "ProductType", order.tradeType);
  SetAttr(row, "CommID", order.stockId);
  SetAttr(row, "CommName", order.stockId);
  SetAttr(row, "PriceType", order.priceType);
  SetAttr(row, "Price", order.price);
  SetAttr(row, "Offset", order.orderType);
  SetAttr(row, "Qoriginal", std::to_string(order.qOriginal));
  SetAttr(row, "Qcurrent", std::to_string(order.qCurrent));
  SetAttr(row, "Qmatched", std::to_string(order.qMatched));
  SetAttr(row, "StateMsg", StateMessage(order.state));
  SetAttr(row, "Source", "API");
  SetAttr(row, "AvgPrice", AveragePrice(order));
  // The same average as AvgPrice, over the whole order; the price of a single match is in its
  // Subrow as PriceMatch.
  SetAttr(row, "MatchPrice", AveragePrice(order));
  SetAttr(row, "Code", "0");
  SetAttr(row, "CodeMsg", "");
  SetAttr(row, "CID", order.cid);
  SetAttr(row, "BS", order.side);
  SetAttr(row, "CreateTime", order.createTime);
  SetAttr(row, "Cond", order.cond);
  SetAttr(row, "State", std::to_string(order.state));
  SetAttr(row, "IsPreOrder", "N");
  SetAttr(row, "UpdateTime", order.updateTime);
  SetAttr(row, "CanCancel", order.Closed() ? "N" : "Y");
  SetAttr(row, "CanModify", order.Closed() ? "N" : "Y");
  SetAttr(row, "ConfirmTime", order.createTime);
  SetAttr(row, "Session", "0");
  SetAttr(row, "RejectFlag", "N");
  // An order without matches gets no Detail element at all, rather than an empty one.
  if (order.matches.empty()) return;
  pugi::xml_node detail = row.append_child("Detail");
  for (const CBrokerMatch& match : order.matches) {
    pugi::xml_node sub = detail.append_child("Subrow");
    SetAttr(sub, "Action", "1");
    SetAttr(sub, "CreateTime", match.time);
    SetAttr(sub, "Qcancel", "0");
    // The order's quantity as it stands now, so all Subrows of an order repeat the same number;
    // the match's own share is QtyMatch.
    SetAttr(sub, "Qcurrent", std::to_string(order.qCurrent));
    SetAttr(sub, "ODID", match.matchId);
    SetAttr(sub, "TDate", order.tdate);
    SetAttr(sub, "ProductType", order.tradeType);
    SetAttr(sub, "CommID", order.stockId);
    SetAttr(sub, "CommName", order.stockId);
    SetAttr(sub, "BS", order.side);
    SetAttr(sub, "Offset", order.orderType);
    SetAttr(sub, "OrderNo", order.orderNo);
    SetAttr(sub, "MatchTime", match.time.substr(9, 6));
    SetAttr(sub, "PriceMatch", match.price);
    SetAttr(sub, "QtyMatch", std::to_string(match.quantity));
    SetAttr(sub, "Fee", "0");
    SetAttr(sub, "Tax", "0");
    SetAttr(sub, "OID", order.oid);
    SetAttr(sub, "OMID", match.matchId);
    SetAttr(sub, "CID", order.cid);
    SetAttr(sub, "Source", "API");
    SetAttr(sub, "ConfirmTime", match.time);
    SetAttr(sub, "Cond", order.cond);
  }
}

// Builds one document with a Data element that the branches fill with rows. The lists cover all
// accounts of the login, the pages for one order act on the first, and batch records choose
// theirs. An ErrorAnswer returned midway replaces the document built so far.
std::string AnswerFutOptBrokerPage(const std::string& page, const CBrokerForm& form,
                                   const std::vector<std::string>& accounts, CBrokerBook& book) {
  using namespace futpages;
  // The list must hold at least one account: front() on an empty vector is undefined.
  const std::string account = accounts.front();
  const std::vector<std::string> fields = FieldsOf(form);
  pugi::xml_document doc;
  pugi::xml_node result = ResultRoot(doc);
  pugi::xml_node data = result.append_child("Data");

  if (page == "efQueryAll.aspx" || page == "efQueryHisOrder.aspx") {
    // The book holds no earlier days: the history list is what it holds.
    for (const std::string& owner : accounts)
      for (const CBrokerOrder& order : book.Orders(owner))
        WriteFutOptListRow(data.append_child("Row"), order);
  } else if (page == "efOrder.aspx" || page == "eMITfOrderV2.aspx") {
    const bool mit = page == "eMITfOrderV2.aspx";
    CBrokerOrderRequest request = RequestOf(fields, kSingle);
    request.account = account;
    std::string secondLeg = FieldAt(fields, kSingle.commId2);
    if (mit) {
      // Kept at its trigger price: it fills as the market touches it.
      if (request.price.empty()) return ErrorAnswer("E201", "no trigger price");
      request.priceType = "0";
      // The mark is what eMITfModifyOrderV2 later tests to tell this order from a plain one at the
      // same price; without it the order could not be changed there.
      request.payType = kMITMark;
      // A ninth field on the MIT page is ignored; left in place, it would have the order refused
      // as two-leg.
      secondLeg.clear();
    }
    CBrokerOrder placed;
    const std::string refused = PlaceFutOptOrder(book, request, secondLeg, &placed);
    // The MIT page's answer has no code of its own: a refusal is an error answer.
    if (mit) {
      if (!refused.empty()) return ErrorAnswer("E201", refused);
      WriteMITRow(data.append_child("Row"), placed);
      return XmlText(doc);
    }
    // Here a refusal is still a normal answer with one row: Mode "0", a code and the reason, where
    // an accepted order has Mode "1" and Code "0".
    pugi::xml_node row = data.append_child("Row");
    if (refused.empty()) {
      WriteFutOptOrderRow(row, placed, false);
    } else {
      SetAttr(row, "Mode", "0");
      SetAttr(row, "Code", "E201");
      SetAttr(row, "CodeMsg", refused);
    }
  } else if (page == "efModifyOrder.aspx") {
    // p0 the change (0 cancel, 1 the contracts kept p6, 2 the price p12 with its type p11 and
    // time in force p13), p3 the order's number.
    CBrokerOrder changed;
    const std::string refused =
        Change(book, account, FieldAt(fields, 0), FieldAt(fields, 3), FieldAt(fields, 6),
               FieldAt(fields, 12), FieldAt(fields, 11), FieldAt(fields, 13), &changed);
    pugi::xml_node row = data.append_child("Row");
    if (refused.empty()) {
      WriteFutOptOrderRow(row, changed, FieldAt(fields, 0) == "0");
    } else {
      SetAttr(row, "Mode", "0");
      SetAttr(row, "Code", "E202");
      SetAttr(row, "CodeMsg", refused);
    }
  } else if (page == "eMITfModifyOrderV2.aspx") {
    // p0 the change (0 cancel, 2 a new trigger price p2), p1 the MIT order's number.
    CBrokerOrder order;
    std::string refused;
    // Find comes first because it fills the order whose mark is then tested. A plain order gets
    // the same answer as an unknown number. Kind "1" is stopped below, since Change would
    // otherwise accept it and reduce the contracts.
    if (!book.Find(account, FieldAt(fields, 1), &order) || order.payType != kMITMark)
      refused = "no such MIT order";
    else if (FieldAt(fields, 0) != "0" && FieldAt(fields, 0) != "2")
      refused = "unknown change";
    else
      refused = Change(book, account, FieldAt(fields, 0), order.orderNo, "", FieldAt(fields, 2), "",
                       "", &order);
    pugi::xml_node row = data.append_child("Row");
    SetAttr(row, "Code", refused.empty() ? "0" : "E202");
    SetAttr(row, "CodeMsg", refused);
  } else {
    const bool cancel = page == "efMultiCancelOrder.aspx";
    const long count = QuantityOf(form.Get("p0"));
    // Tested before the first record is read, so a bad count places or cancels nothing. A count of
    // 0 passes and gives an empty Data element.
    if (count < 0 || count > kMaxRecords) return ErrorAnswer("E106", "bad record count");
    for (long i = 1; i <= count; ++i) {
      const std::vector<std::string> record = SplitText(form.Get("p" + std::to_string(i)), '|');
      const std::string owner = FieldAt(record, 0);
      CBrokerOrder order;
      std::string refused;
      // Records stand alone: a refused one does not stop those after it or undo those before. With
      // three records and a foreign account in the second, the first and third still go to the
      // book.
      if (!InLogin(accounts, owner)) {
        refused = "account not in this login";
      } else if (cancel) {
        // Account, date, id, number: the number names the order.
        refused = book.Cancel(owner, FieldAt(record, 3), &order);
      } else {
        CBrokerOrderRequest request = RequestOf(record, kBatch);
        request.account = owner;
        refused = PlaceFutOptOrder(book, request, FieldAt(record, kBatch.commId2), &order);
      }
      // One row per record, in the order of the records. A refused row carries just the code and
      // the reason, so its place is what links it to its record.
      pugi::xml_node row = data.append_child("Row");
      if (refused.empty()) {
        WriteFutOptOrderRow(row, order, cancel);
      } else {
        SetAttr(row, "ErrCode", "E201");
        SetAttr(row, "ErrMsg", refused);
      }
    }
  }
  return XmlText(doc);
}

}  // namespace tsbroker
