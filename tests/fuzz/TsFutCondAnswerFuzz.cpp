// Broker answers of the futures and options conditional-order pages and their list, each page
// prepared with its records and a result record: any answer ends as a success only when it is a
// "Result" document without a server error; anything else is the client error 8200 with no rows
// and leaves every conditional-order item as preparing made it. A success writes one row per
// "Row" of the answer's data; the set and release pages' row i completes item i with the row's
// IOID and no other item, the batch marks a row with an error in F0, and the answer adds no item.
// The list keeps one item per row (newest first) and none for an answer refused. The written text
// parses again.
// Libraries: tsRuvo
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/TsAnswerFuzzHelpers.h"
#include "tsRuvo/FutCondOrderItem.h"
#include "tsRuvo/FutCondOrderReqs.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvText.h"
#include "tsRuvo/efIQueryReq.h"

namespace {

struct FutCondAnswerPage {
  const char* name;
  std::function<std::unique_ptr<CTradeSrvRequest>()> make;
  TradeSrvParamRecords records;
  bool takesIOID;  // the row's IOID completes the item of its position
  bool batch;
};

const std::vector<FutCondAnswerPage>& FutCondAnswerPages() {
  static const TradeSrvParamRecord set = {"", "", "F", "FITX00", "1", "0", "22000", "2", "0", "0",
                                          "", "090000", "1", "22000", "1", "0", "0", "TAIFEX"};
  static const std::vector<FutCondAnswerPage> pages = {
      {"efIOrderSet", [] { return std::make_unique<CefIOrderSetReq>(); }, {set, set}, true, false},
      {"eIExecute (futures)",
       [] { return std::make_unique<CeIExecuteFutReq>(); },
       {{"", "20260105", "1", "F0001"}},
       true,
       false},
      {"eIOrderCancel (futures)",
       [] { return std::make_unique<CeIOrderCancelFutReq>(); },
       {{"F0001", "1"}},
       false,
       false},
      {"eIOrderMultiCancel (futures)",
       [] { return std::make_unique<CeIOrderMultiCancelFutReq>(); },
       {{"20260105", "1", "F0001"}, {"20260105", "1", "F0002"}},
       false,
       true},
  };
  return pages;
}

// The records of a written result; false when it does not parse.
bool WrittenRecords(const std::string& written, std::vector<pugi::xml_node>& out,
                    pugi::xml_document& back) {
  if (!back.load_string(written.c_str())) return false;
  for (pugi::xml_node r : back.child("Result").child("Data").child("Records").children("Record"))
    out.push_back(r);
  return true;
}

}  // namespace

QO_FUZZ_TARGET(tsfutcondanswer) {
  using qo::fuzz::RecordFields;
  using qo::fuzz::RowAttribute;
  using qo::fuzz::XmlFolded;
  const std::string text(reinterpret_cast<const char*>(data), size);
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
  for (const FutCondAnswerPage& page : FutCondAnswerPages()) {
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
    QO_FUZZ_CHECK_MSG(request->HandleAnswer(&post, &result) == (success ? 1 : 0), where);
    QO_FUZZ_CHECK_MSG(holder.m_records.size() == prepared.size(), where);
    if (holder.m_records.size() != prepared.size()) return;
    const std::string written = result.WriteXmlText();
    pugi::xml_document back;
    std::vector<pugi::xml_node> out;
    QO_FUZZ_CHECK_MSG(WrittenRecords(written, out, back), written);
    if (!success) {
      QO_FUZZ_CHECK_MSG(result.GetCode() == 8200, where);
      QO_FUZZ_CHECK_MSG(out.empty(), written);
      for (std::size_t i = 0; i < prepared.size(); ++i)
        QO_FUZZ_CHECK_MSG(RecordFields(*holder.m_records[i]) == prepared[i], where);
      continue;
    }
    QO_FUZZ_CHECK_MSG(out.size() == rows.size(), written);
    if (out.size() != rows.size()) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string row = "row " + std::to_string(i) + "\n" + written;
      const std::string f0 = out[i].attribute("F0").value();
      if (page.batch) {
        const bool failed =
            !RowAttribute(rows[i], "ErrCode").empty() || !RowAttribute(rows[i], "ErrMsg").empty();
        QO_FUZZ_CHECK_MSG(f0 == (failed ? "8200" : "0"), row);
      } else {
        QO_FUZZ_CHECK_MSG(!f0.empty(), row);  // the Mode, or "0"
      }
      if (page.takesIOID && i < holder.m_records.size()) {
        const std::string ioid = RowAttribute(rows[i], "IOID");
        QO_FUZZ_CHECK_MSG(XmlFolded(out[i].attribute("F1").value()) == XmlFolded(ioid), row);
        QO_FUZZ_CHECK_MSG(holder.m_records[i]->Field(CFutCondOrderItem::IOID) == ioid, row);
      }
    }
    for (std::size_t i = page.takesIOID ? rows.size() : 0; i < prepared.size(); ++i)
      QO_FUZZ_CHECK_MSG(RecordFields(*holder.m_records[i]) == prepared[i], where);
  }

  // The list: a whole item per row, none for an answer refused.
  CefIQueryReq list;
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  TradeSrvParamRecords records = {{"x"}};
  QO_FUZZ_CHECK(list.Prepare(1, "http://h/", accounts, &signature, records, &result));
  CTradeSrvPost post;
  post.m_answer = text;
  QO_FUZZ_CHECK_MSG(list.HandleAnswer(&post, &result) == (success ? 1 : 0), text);
  QO_FUZZ_CHECK_MSG(holder.m_records.size() == (success ? rows.size() : 0u), text);
  const std::string written = result.WriteXmlText();
  pugi::xml_document back;
  std::vector<pugi::xml_node> out;
  QO_FUZZ_CHECK_MSG(WrittenRecords(written, out, back), written);
  QO_FUZZ_CHECK_MSG(out.size() == (success ? rows.size() : 0u), written);
}
