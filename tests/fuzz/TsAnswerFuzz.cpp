// Broker answers: any answer text read by the answer parser into the result builder gives a
// uniform result text that parses again, carries the code, error texts and server time it was
// given, and holds exactly the rows the parser kept, each with the values it stored.
// Libraries: tsRuvo
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "server/exe/rivur/TradeSrvAnswerParser.h"
#include "server/exe/rivur/TradeSrvResult.h"
#include "server/exe/rivur/TradeSrvText.h"

namespace {

// What the written text reads back as: XML folds line ends and, in attributes, blanks.
std::string Folded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    out += c;
  }
  return out;
}

const TradeSrvAnswerEntry kRowTable[] = {{"OrderNo", 0, 0, -1}, {"Price", 1, 1, -1},
                                         {"Qty", 1, -1, 0},     {"Name", 1, 2, -1},
                                         {"Skip", 1, -1, -1},   {nullptr, 0, 0, 0}};
const TradeSrvAnswerEntry kSubrowTable[] = {{"Act", 1, 0, -1}, {"Q", 0, 1, -1}, {"", 0, 0, 0}};

// A page of the target: drops rows marked Drop='1', keeps rows without OrderNo when Keep='1',
// computes F3 from the work value, and sorts by D and T.
class CFuzzPage : public ITradeSrvParseSink, public ITradeSrvRowCompare {
 public:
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
    m_kept.push_back(fields);
    return 1;
  }
  int OnSubrowBegin(const pugi::xml_node& sub, int, int, int, CTradeSrvAnswerParser*) override {
    return std::string(sub.attribute("Drop").value()) != "1";
  }
  int OnSubrowAttributeMissing(const pugi::xml_node&, const TradeSrvAnswerEntry&, int, int, int,
                               CTradeSrvAnswerParser*) override {
    return 0;
  }
  int OnSubrowEnd(const pugi::xml_node&, int, int, int, CTradeSrvAnswerParser*) override {
    return 1;
  }
  int CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) override {
    return CompareDateTimeKeys(a.attribute("D").as_int(), a.attribute("T").as_double(),
                               b.attribute("D").as_int(), b.attribute("T").as_double());
  }

  std::vector<std::vector<std::string>> m_kept;
};

}  // namespace

QO_FUZZ_TARGET(tsanswer) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CTradeSrvResult result;
  CFuzzPage page;
  std::string code, msg, serverTime;
  pugi::xml_document answer;
  if (!NewDocumentFromText(text, answer)) {
    result.SetError(8200, 0);
    result.SetErrCode(8200);
    result.SetDesc("(E003) not an answer");
  } else {
    pugi::xml_node error = answer.select_node("/Result/Error").node();
    GetAttributeText(error, "Code", code);
    GetAttributeText(error, "Msg", msg);
    GetAttributeText(answer.child("Result"), "ServerTime", serverTime);
    result.SetServerTime(serverTime);

    CTradeSrvAnswerParser parser(1);
    parser.SetResultBuilder(&result);
    parser.SetSort(&page, 1, static_cast<int>(size % 3) - 1);
    const int read = parser.SelectResultData(answer, kRowTable, &page, 1, kSubrowTable);
    QO_FUZZ_CHECK(read == 1);
    result.SetRawRecords(parser.GetOutputText());

    CTradeSrvAnswerParser summary(1);
    CFuzzPage summaryPage;
    if (summary.SelectResultData(answer, kRowTable, &summaryPage, 2) == 1 &&
        summaryPage.m_kept.size() == 1)
      result.SetRawSummary(summary.GetOutputText());
    if (!code.empty() || !msg.empty()) {
      result.SetError(8200, 0);
      result.SetErrCodeText(code);
      result.SetDesc(msg);
    }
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
    QO_FUZZ_CHECK_MSG(Folded(error.child_value("ErrCode")) == Folded(code), written);
  if (result.GetCode() != 0 && !msg.empty())
    QO_FUZZ_CHECK_MSG(Folded(error.child_value("Desc")) == Folded(msg), written);
  const pugi::xml_node dataNode = root.child("Data");
  QO_FUZZ_CHECK(dataNode);
  QO_FUZZ_CHECK_MSG(Folded(dataNode.child_value("ServerTime")) == Folded(serverTime), written);

  std::size_t index = 0;
  for (pugi::xml_node record = dataNode.child("Records").child("Record"); record;
       record = record.next_sibling("Record"), ++index) {
    QO_FUZZ_CHECK_MSG(index < page.m_kept.size(), written);
    if (index >= page.m_kept.size()) return;
    const std::vector<std::string>& fields = page.m_kept[index];
    for (std::size_t c = 0; c < 4; ++c) {
      const std::string name = "F" + std::to_string(c);
      QO_FUZZ_CHECK_MSG(
          c < fields.size() && Folded(record.attribute(name.c_str()).value()) == Folded(fields[c]),
          name + " of record " + std::to_string(index) + "\n" + written);
    }
  }
  QO_FUZZ_CHECK_MSG(index == page.m_kept.size(), written);

  // The bytes the proxy receives: the same text in Big5.
  std::string bytes;
  result.WriteXml(bytes);
  QO_FUZZ_CHECK(!bytes.empty());
}
