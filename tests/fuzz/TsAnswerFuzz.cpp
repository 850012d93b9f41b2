// Broker answers: any answer text handed to a page's answer handling (the request base's result
// parse, then the table-driven answer parser) ends as a success only when it is a "Result"
// document without a server error; anything else (no XML, another root, an error element) is
// the client error 8200 with status 0. The uniform result text that follows parses again,
// carries the code, error texts and server time it was given, and holds exactly the rows the
// parser kept, each with the values it stored.
// Libraries: tsRuvo
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

using qo::fuzz::XmlFolded;

const TradeSrvAnswerEntry kRowTable[] = {{"OrderNo", 0, 0, -1}, {"Price", 1, 1, -1},
                                         {"Qty", 1, -1, 0},     {"Name", 1, 2, -1},
                                         {"Skip", 1, -1, -1},   {nullptr, 0, 0, 0}};
const TradeSrvAnswerEntry kSubrowTable[] = {{"Act", 1, 0, -1}, {"Q", 0, 1, -1}, {"", 0, 0, 0}};

// A page of the target: reads its rows as records with details and, for a single row, as the
// summary; drops rows marked Drop='1', keeps rows without OrderNo when Keep='1', computes F3
// from the work value, and sorts by D and T.
class CFuzzPage : public CTradeSrvRequest {
 public:
  explicit CFuzzPage(int direction) : m_direction(direction) {}

  int UsesResultParse() override { return 1; }
  int OnRowBegin(const pugi::xml_node& row, int, int, CTradeSrvAnswerParser*) override {
    return std::string(row.attribute("Drop").value()) != "1";
  }
  int OnRowAttributeMissing(const pugi::xml_node& row, const TradeSrvAnswerEntry&, int, int,
                            CTradeSrvAnswerParser*) override {
    return std::string(row.attribute("Keep").value()) == "1";
  }
  int OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) override {
    parser->SetRecordField(3, parser->GetWorkValue(0) + "|" + parser->GetRecordField(1));
    std::vector<std::string> fields;
    parser->AppendRecordFields(fields);
    (m_summaryPass ? m_summaryKept : m_kept).push_back(fields);
    return 1;
  }
  int OnSubrowBegin(const pugi::xml_node& sub, int, int, int, CTradeSrvAnswerParser*) override {
    return std::string(sub.attribute("Drop").value()) != "1";
  }
  int CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) override {
    return CompareDateTimeKeys(a.attribute("D").as_int(), a.attribute("T").as_double(),
                               b.attribute("D").as_int(), b.attribute("T").as_double());
  }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override {
    ++m_dataCalls;
    CTradeSrvAnswerParser parser(1);
    parser.SetResultBuilder(result);
    parser.SetSort(this, 1, m_direction);
    if (!parser.SelectResultData(resultNode, kRowTable, this, 1, kSubrowTable)) return 0;
    result->SetRawRecords(parser.GetOutputText());

    CTradeSrvAnswerParser summary(1);
    m_summaryPass = true;
    if (summary.SelectResultData(resultNode, kRowTable, this, 2) == 1 && m_summaryKept.size() == 1)
      result->SetRawSummary(summary.GetOutputText());
    m_summaryPass = false;
    return 1;
  }

  std::vector<std::vector<std::string>> m_kept;
  std::vector<std::vector<std::string>> m_summaryKept;
  int m_dataCalls = 0;

 private:
  int m_direction;
  bool m_summaryPass = false;
};

}  // namespace

QO_FUZZ_TARGET(tsanswer) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // What the answer is, read on its own: a "Result" document, and its server error if any.
  pugi::xml_document answer;
  const bool isDocument = NewDocumentFromText(text, answer) != 0;
  const pugi::xml_node resultNode = isDocument ? answer.child("Result") : pugi::xml_node();
  std::string code, msg, serverTime;
  GetAttributeText(resultNode.child("Error"), "Code", code);
  GetAttributeText(resultNode.child("Error"), "Msg", msg);
  GetAttributeText(resultNode, "ServerTime", serverTime);
  const bool serverError = !code.empty() || !msg.empty();
  const bool success = resultNode && !serverError;

  CTradeSrvResult result;
  CFuzzPage page(static_cast<int>(size % 3) - 1);
  CTradeSrvPost post;
  post.m_answer = text;
  const int handled = page.HandleAnswer(&post, &result);
  QO_FUZZ_CHECK_MSG(handled == (success ? 1 : 0), text);
  QO_FUZZ_CHECK_MSG(result.GetStatus() == (success ? 1 : 0), text);
  QO_FUZZ_CHECK(post.m_errorCode == (success ? 0 : 8200));
  QO_FUZZ_CHECK(page.m_dataCalls == (success ? 1 : 0));
  if (!success) {
    QO_FUZZ_CHECK(result.GetCode() == 8200);
    QO_FUZZ_CHECK(result.GetClientError() == 0);
    if (!serverError) QO_FUZZ_CHECK(result.GetErrCodeText() == "8200");
    code = serverError ? code : "8200";
    serverTime.clear();
  }

  // The result-text reader's side: the written text parses and says what was set.
  const std::string written = result.WriteXmlText();
  pugi::xml_document back;
  const pugi::xml_parse_result parsed = back.load_string(written.c_str());
  QO_FUZZ_CHECK_MSG(parsed, std::string(parsed.description()) + "\n" + written);
  if (!parsed) return;
  const pugi::xml_node root = back.child("Result");
  QO_FUZZ_CHECK(root.attribute("Code").as_int(-1) == result.GetCode());
  QO_FUZZ_CHECK(result.GetStatus() == (result.GetCode() == 0 ? 1 : 0));
  const pugi::xml_node error = root.child("Error");
  QO_FUZZ_CHECK(static_cast<bool>(error) == (result.GetCode() != 0));
  if (result.GetCode() != 0 && !code.empty())
    QO_FUZZ_CHECK_MSG(XmlFolded(error.child_value("ErrCode")) == XmlFolded(code), written);
  if (result.GetCode() != 0 && !msg.empty())
    QO_FUZZ_CHECK_MSG(XmlFolded(error.child_value("Desc")) == XmlFolded(msg), written);
  const pugi::xml_node dataNode = root.child("Data");
  QO_FUZZ_CHECK(dataNode);
  QO_FUZZ_CHECK_MSG(XmlFolded(dataNode.child_value("ServerTime")) == XmlFolded(serverTime),
                    written);

  std::size_t index = 0;
  for (pugi::xml_node record = dataNode.child("Records").child("Record"); record;
       record = record.next_sibling("Record"), ++index) {
    QO_FUZZ_CHECK_MSG(index < page.m_kept.size(), written);
    if (index >= page.m_kept.size()) return;
    const std::vector<std::string>& fields = page.m_kept[index];
    for (std::size_t c = 0; c < 4; ++c) {
      const std::string name = "F" + std::to_string(c);
      QO_FUZZ_CHECK_MSG(c < fields.size() && XmlFolded(record.attribute(name.c_str()).value()) ==
                                                 XmlFolded(fields[c]),
                        name + " of record " + std::to_string(index) + "\n" + written);
    }
  }
  QO_FUZZ_CHECK_MSG(index == page.m_kept.size(), written);

  // The bytes the proxy receives: the same text in Big5.
  std::string bytes;
  result.WriteXml(bytes);
  QO_FUZZ_CHECK(!bytes.empty());
}
