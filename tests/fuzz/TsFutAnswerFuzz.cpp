// Broker answers of the futures and options order pages, each page prepared with its orders and
// a result record: any answer ends as a success only when it is a "Result" document without a
// server error, anything else is the client error 8200 with no rows and leaves every futures
// order record as preparing made it (never half read). A success writes one result row per
// "Row" of the answer's data, in answer order, with the row's success flag, batch error mark and
// order number; row i completes order record i and no other, and the answer adds no record. The
// order lists write one row per answer row too (newest first), the day's list one order record
// per row and nothing at all for an answer refused. The position, fill and statement pages and
// the stock positions do the same: a row per answer row (sorted or not) carrying the row's key
// attribute, their position, fill and stock records one per row, and on a refused answer no row,
// no record and no statement text. The written text parses again.
// Libraries: tsRuvo
#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/TsAnswerFuzzHelpers.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvText.h"
#include "tsRuvo/eMITfModifyOrderV2Req.h"
#include "tsRuvo/eRtPositionReq.h"
#include "tsRuvo/efClosedPositionReq.h"
#include "tsRuvo/efCoverCallReq.h"
#include "tsRuvo/efEquityReq.h"
#include "tsRuvo/efHisEquityReq.h"
#include "tsRuvo/efHisMatchReq.h"
#include "tsRuvo/efMarginpressReq.h"
#include "tsRuvo/efMatchReq.h"
#include "tsRuvo/efPositionListReq.h"
#include "tsRuvo/efPositionStoreReq.h"
#include "tsRuvo/efQueryMarginReq.h"
#include "tsRuvo/efTransListReq.h"
#include "tsRuvo/efmergeTransReq.h"
#include "tsRuvo/eMITfOrderV2Req.h"
#include "tsRuvo/efModifyOrderReq.h"
#include "tsRuvo/efMultiCancelOrderReq.h"
#include "tsRuvo/efMultiOrderReq.h"
#include "tsRuvo/efOrderReq.h"
#include "tsRuvo/efQueryAllReq.h"
#include "tsRuvo/efQueryHisOrderDetailReq.h"
#include "tsRuvo/efQueryHisOrderListReq.h"

namespace {

// What each page's rows carry where: the order number's field and, for the order pages, the
// success flag's; the batch pages mark a row with an error in F0.
struct FutAnswerPage {
  const char* name;
  std::function<std::unique_ptr<CTradeSrvRequest>()> make;
  TradeSrvParamRecords records;
  int orderNoField;  // -1: the rows name no order
  int acceptedField;
  bool batch;
  bool recordTakesOrderNo;  // the row's number completes the order record
};

const std::vector<FutAnswerPage>& FutAnswerPages() {
  static const TradeSrvParamRecord order = {"",  "F", "FITX00", "1", "0", "22000", "2",
                                            "0", "0", "",       "",  "",  "C1"};
  static const TradeSrvParamRecord batchOrder = [] {
    TradeSrvParamRecord r = order;
    r.insert(r.begin(), "A1");
    return r;
  }();
  static const std::vector<FutAnswerPage> pages = {
      {"efOrder", [] { return std::make_unique<CefOrderReq>(); }, {order}, 1, 5, false, true},
      {"efModifyOrder",
       [] { return std::make_unique<CefModifyOrderReq>(); },
       {{"2", "20260105", "O1", "L1", "2", "F", "2", "0", "0", "", "", "0", "22010", "1"}},
       1,
       5,
       false,
       false},
      {"efMultiOrder",
       [] { return std::make_unique<CefMultiOrderReq>(); },
       {batchOrder, batchOrder, batchOrder},
       4,
       8,
       true,
       true},
      {"efMultiCancelOrder",
       [] { return std::make_unique<CefMultiCancelOrderReq>(); },
       {{"A1", "20260105", "O1", "L1", "", "0", "F"}, {"A1", "20260105", "O2", "L2", "", "0", "F"}},
       4,
       8,
       true,
       false},
      {"eMITfOrderV2",
       [] { return std::make_unique<CeMITfOrderV2Req>(); },
       {order},
       -1,
       -1,
       false,
       false},
      {"eMITfModifyOrderV2",
       [] { return std::make_unique<CeMITfModifyOrderV2Req>(); },
       {{"0", "M1"}},
       -1,
       -1,
       false,
       false},
  };
  return pages;
}

// Every text below the element, in document order.
std::string TextOf(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    if (child.type() == pugi::node_element) text += TextOf(child);
  }
  return text;
}

}  // namespace

QO_FUZZ_TARGET(tsfutanswer) {
  using qo::fuzz::RecordFields;
  using qo::fuzz::RowAttribute;
  using qo::fuzz::XmlFolded;
  const std::string text(reinterpret_cast<const char*>(data), size);

  // What the answer is, read on its own.
  pugi::xml_document answer;
  const bool isDocument = NewDocumentFromText(text, answer) != 0;
  const pugi::xml_node resultNode = isDocument ? answer.child("Result") : pugi::xml_node();
  const bool serverError = !RowAttribute(resultNode.child("Error"), "Code").empty() ||
                           !RowAttribute(resultNode.child("Error"), "Msg").empty();
  const bool success = resultNode && !serverError;
  std::vector<pugi::xml_node> rows;
  for (pugi::xml_node row = resultNode.child("Data").child("Row"); row;
       row = row.next_sibling("Row"))
    rows.push_back(row);

  CTradeSrvAccount account;
  account.m_user = "A1";
  const TradeSrvAccountList accounts = {&account};
  CTradeSrvSignature signature;
  signature.m_texts = {"s0", "s1", "s2", "s3", "s4", "s5", "s6"};
  for (const FutAnswerPage& page : FutAnswerPages()) {
    const std::string where = std::string(page.name) + "\n" + text;
    std::unique_ptr<CTradeSrvRequest> request = page.make();
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    TradeSrvParamRecords records = page.records;
    QO_FUZZ_CHECK(request->Prepare(1, "http://h/", accounts, &signature, records, &result));
    std::vector<std::vector<std::string>> prepared;
    for (const CTradeSrvRecordBase* r : holder.m_records) prepared.push_back(RecordFields(*r));

    CTradeSrvPost post;
    post.m_answer = text;
    const int handled = request->HandleAnswer(&post, &result);
    QO_FUZZ_CHECK_MSG(handled == (success ? 1 : 0), where);
    QO_FUZZ_CHECK_MSG(holder.m_records.size() == prepared.size(), where);
    if (holder.m_records.size() != prepared.size()) return;

    const std::string written = result.WriteXmlText();
    pugi::xml_document back;
    QO_FUZZ_CHECK_MSG(back.load_string(written.c_str()), written);
    const pugi::xml_node recordsNode = back.child("Result").child("Data").child("Records");
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node r = recordsNode.child("Record"); r; r = r.next_sibling("Record"))
      out.push_back(r);

    if (!success) {
      QO_FUZZ_CHECK_MSG(result.GetCode() == 8200, where);
      QO_FUZZ_CHECK_MSG(out.empty(), written);
      for (std::size_t i = 0; i < prepared.size(); ++i)
        QO_FUZZ_CHECK_MSG(RecordFields(*holder.m_records[i]) == prepared[i], where);
      continue;
    }
    QO_FUZZ_CHECK_MSG(result.GetCode() == 0, where);
    QO_FUZZ_CHECK_MSG(out.size() == rows.size(), written);
    if (out.size() != rows.size()) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string row = "row " + std::to_string(i) + "\n" + written;
      auto field = [&](int n) {
        return std::string(out[i].attribute(("F" + std::to_string(n)).c_str()).value());
      };
      const bool failed = page.batch && (!RowAttribute(rows[i], "ErrCode").empty() ||
                                         !RowAttribute(rows[i], "ErrMsg").empty());
      if (page.batch) QO_FUZZ_CHECK_MSG(field(0) == (failed ? "8200" : "0"), row);
      if (page.acceptedField >= 0) {
        const std::string code = RowAttribute(rows[i], "Code");
        QO_FUZZ_CHECK_MSG(field(page.acceptedField) == (!code.empty() && code != "0" ? "0" : "1"),
                          row);
      }
      if (page.orderNoField >= 0) {
        const std::string orderNo = RowAttribute(rows[i], "OrderNo");
        QO_FUZZ_CHECK_MSG(XmlFolded(field(page.orderNoField)) == XmlFolded(orderNo), row);
        if (page.recordTakesOrderNo && i < holder.m_records.size()) {
          const CTradeSrvRecordBase& typed = *holder.m_records[i];
          // A failed batch row keeps its record's number as prepared.
          const std::string expected = failed ? prepared[i][CFutOrderRecord::OrderNo - 1] : orderNo;
          QO_FUZZ_CHECK_MSG(typed.Field(CFutOrderRecord::OrderNo) == expected, row);
        }
      }
    }
    // Records past the answer's rows stay as prepared.
    for (std::size_t i = rows.size(); i < prepared.size(); ++i)
      QO_FUZZ_CHECK_MSG(RecordFields(*holder.m_records[i]) == prepared[i], where);
  }

  // The lists: every row kept, the order numbers those of the rows (in another order).
  std::vector<std::string> numbers;
  for (const pugi::xml_node& row : rows) numbers.push_back(RowAttribute(row, "OrderNo"));
  std::sort(numbers.begin(), numbers.end());
  const std::vector<std::pair<std::function<std::unique_ptr<CTradeSrvRequest>()>, int>> lists = {
      {[] { return std::make_unique<CefQueryAllReq>(); }, 3},
      {[] { return std::make_unique<CefQueryHisOrderListReq>(); }, 13},
      {[] { return std::make_unique<CefQueryHisOrderDetailReq>(); }, 13}};
  for (const auto& [make, orderNoField] : lists) {
    std::unique_ptr<CTradeSrvRequest> request = make();
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    TradeSrvParamRecords records = {{"x", "y"}};
    QO_FUZZ_CHECK(request->Prepare(1, "http://h/", accounts, &signature, records, &result));
    CTradeSrvPost post;
    post.m_answer = text;
    QO_FUZZ_CHECK_MSG(request->HandleAnswer(&post, &result) == (success ? 1 : 0), text);
    const bool keeps = dynamic_cast<CefQueryAllReq*>(request.get()) != nullptr;
    QO_FUZZ_CHECK_MSG(holder.m_records.size() == (success && keeps ? rows.size() : 0u), text);
    const std::string written = result.WriteXmlText();
    pugi::xml_document back;
    QO_FUZZ_CHECK_MSG(back.load_string(written.c_str()), written);
    std::vector<std::string> out;
    for (pugi::xml_node r : back.child("Result").child("Data").child("Records").children("Record"))
      out.push_back(r.attribute(("F" + std::to_string(orderNoField)).c_str()).value());
    if (!success) {
      QO_FUZZ_CHECK_MSG(out.empty(), written);
      continue;
    }
    for (std::string& n : out) n = XmlFolded(n);
    std::vector<std::string> folded;
    for (const std::string& n : numbers) folded.push_back(XmlFolded(n));
    std::sort(out.begin(), out.end());
    std::sort(folded.begin(), folded.end());
    QO_FUZZ_CHECK_MSG(out == folded, written);
  }

  // The position, fill and statement pages: the key attribute's field of every row, the records
  // of the pages that keep them.
  struct KeyedPage {
    std::function<std::unique_ptr<CTradeSrvRequest>()> make;
    const char* attribute;
    int field;
    bool keeps;
  };
  const std::vector<KeyedPage> keyed = {
      {[] { return std::make_unique<CefPositionStoreReq>(1); }, "CommID", 1, true},
      {[] { return std::make_unique<CefPositionStoreReq>(0); }, "CommID", 1, true},
      {[] { return std::make_unique<CefPositionListReq>(); }, "CommID", 1, false},
      {[] { return std::make_unique<CefClosedPositionReq>(); }, "CommID", 3, false},
      {[] { return std::make_unique<CefCoverCallReq>(); }, "CommID", 3, false},
      {[] { return std::make_unique<CefMatchReq>(); }, "CommID", 2, true},
      {[] { return std::make_unique<CefHisMatchReq>(); }, "CommID", 2, false},
      {[] { return std::make_unique<CefHisEquityReq>(); }, "Date", 0, false},
      {[] { return std::make_unique<CefMarginpressReq>(); }, "AID", 0, false},
      {[] { return std::make_unique<CefQueryMarginReq>(); }, "CommID", 0, false},
      {[] { return std::make_unique<CefTransListReq>(); }, "TDate", 0, false},
      {[] { return std::make_unique<CeRtPositionReq>(1); }, "StockID", 1, true},
      {[] { return std::make_unique<CeRtPositionReq>(0); }, "StockID", 1, true},
  };
  for (const KeyedPage& page : keyed) {
    std::unique_ptr<CTradeSrvRequest> request = page.make();
    CTradeSrvResultRecord holder;
    CTradeSrvResult result;
    result.AttachResultRecord(&holder);
    TradeSrvParamRecords records = {{"x"}};
    QO_FUZZ_CHECK(request->Prepare(1, "http://h/", accounts, &signature, records, &result));
    CTradeSrvPost post;
    post.m_answer = text;
    QO_FUZZ_CHECK_MSG(request->HandleAnswer(&post, &result) == (success ? 1 : 0), text);
    QO_FUZZ_CHECK_MSG(holder.m_records.size() == (success && page.keeps ? rows.size() : 0u), text);
    const std::string written = result.WriteXmlText();
    pugi::xml_document back;
    QO_FUZZ_CHECK_MSG(back.load_string(written.c_str()), written);
    std::vector<std::string> out, expected;
    for (pugi::xml_node r : back.child("Result").child("Data").child("Records").children("Record"))
      out.push_back(XmlFolded(r.attribute(("F" + std::to_string(page.field)).c_str()).value()));
    if (!success) {
      QO_FUZZ_CHECK_MSG(out.empty(), written);
      QO_FUZZ_CHECK_MSG(!back.child("Result").child("Data").child("Info"), written);
      continue;
    }
    for (const pugi::xml_node& row : rows) expected.push_back(XmlFolded(RowAttribute(row, page.attribute)));
    std::sort(out.begin(), out.end());
    std::sort(expected.begin(), expected.end());
    QO_FUZZ_CHECK_MSG(out == expected, written);
  }

  // The text statements: the answer's text whole on success, nothing on a refusal.
  const std::vector<std::function<std::unique_ptr<CTradeSrvRequest>()>> statements = {
      [] { return std::make_unique<CefEquityReq>(); },
      [] { return std::make_unique<CefmergeTransReq>(); }};
  for (const auto& make : statements) {
    std::unique_ptr<CTradeSrvRequest> request = make();
    CTradeSrvResult result;
    TradeSrvParamRecords records = {{"x"}};
    QO_FUZZ_CHECK(request->Prepare(1, "http://h/", accounts, &signature, records, &result));
    CTradeSrvPost post;
    post.m_answer = text;
    QO_FUZZ_CHECK_MSG(request->HandleAnswer(&post, &result) == (success ? 1 : 0), text);
    const std::string written = result.WriteXmlText();
    pugi::xml_document back;
    QO_FUZZ_CHECK_MSG(back.load_string(written.c_str()), written);
    const pugi::xml_node info = back.child("Result").child("Data").child("Info").child("Data");
    QO_FUZZ_CHECK_MSG(!info == !success, written);
    if (!success) continue;
    std::string got;
    for (pugi::xml_node part : info.children()) got += part.value();
    QO_FUZZ_CHECK_MSG(XmlFolded(got) == XmlFolded(TextOf(resultNode)), written);
  }
}
