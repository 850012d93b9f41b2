// The table-driven answer parser over small page tables, its records and summary texts, and
// those texts carried into the uniform result text.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

// A page of a test: keeps rows whose callbacks allow them, records what it was called with, and
// computes F2 from the row's work value in its row end as a page class does.
class CTestPage : public ITradeSrvParseSink, public ITradeSrvRowCompare {
 public:
  int OnRowBegin(const pugi::xml_node& row, int kind, int rowIndex,
                 CTradeSrvAnswerParser*) override {
    m_calls.push_back("begin" + std::to_string(rowIndex) + "/" + std::to_string(kind));
    return std::string(row.attribute("Skip").value()) != "1";
  }
  int OnRowAttributeMissing(const pugi::xml_node&, const TradeSrvAnswerEntry& entry, int,
                            int rowIndex, CTradeSrvAnswerParser*) override {
    m_calls.push_back("missing" + std::to_string(rowIndex) + ":" + entry.pszName);
    return m_keepMissing;
  }
  int OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) override {
    if (m_computeF2) parser->SetRecordField(2, parser->GetWorkValue(0) + "!");
    return 1;
  }
  int OnSubrowBegin(const pugi::xml_node& sub, int, int rowIndex, int detailIndex,
                    CTradeSrvAnswerParser*) override {
    m_calls.push_back("sub" + std::to_string(rowIndex) + "." + std::to_string(detailIndex));
    return std::string(sub.attribute("Skip").value()) != "1";
  }
  int OnSubrowAttributeMissing(const pugi::xml_node&, const TradeSrvAnswerEntry&, int, int, int,
                               CTradeSrvAnswerParser*) override {
    return 0;
  }
  int OnSubrowEnd(const pugi::xml_node&, int, int, int, CTradeSrvAnswerParser*) override {
    return 1;
  }
  int CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) override {
    return CompareDateTimeKeys(a.attribute("D").as_int(), a.attribute("T").as_int(),
                               b.attribute("D").as_int(), b.attribute("T").as_int());
  }

  std::vector<std::string> m_calls;
  int m_keepMissing = 0;
  bool m_computeF2 = false;
};

// OrderNo required to F0, Price optional to F1, Qty to work slot 0, Note read and dropped.
const TradeSrvAnswerEntry kTable[] = {{"OrderNo", 0, 0, -1},
                                      {"Price", 1, 1, -1},
                                      {"Qty", 1, -1, 0},
                                      {"Note", 1, -1, -1},
                                      {"", 0, 0, 0}};
const TradeSrvAnswerEntry kDetailTable[] = {{"Act", 1, 0, -1}, {"Q", 0, 1, -1}, {nullptr, 0, 0, 0}};

struct Parsed {
  int answer = -1;
  std::string text;
};

Parsed Parse(const std::string& xml, CTestPage& page, int mode,
             const TradeSrvAnswerEntry* detail = nullptr, int sort = 0, int direction = 0) {
  pugi::xml_document doc;
  Parsed out;
  if (!NewDocumentFromText(xml, doc)) return out;
  CTradeSrvAnswerParser parser(1);
  parser.SetSort(&page, sort, direction);
  out.answer = parser.SelectResultData(doc, kTable, &page, mode, detail);
  out.text = parser.GetOutputText();
  return out;
}

TEST(AnswerParserTest, RecordsTextCarriesColumnsEscapedAndDropsRowsMissingRequiredAttributes) {
  CTestPage page;
  const Parsed p = Parse(
      "<Result><Data>"
      "<Row OrderNo='A1' Price='12.5' Qty='3' Note='n'/>"
      "<Row Price='9'/>"  // no OrderNo: dropped
      "<Row OrderNo='A&amp;B' />"
      "<Row OrderNo='S' Skip='1'/>"
      "</Data></Result>",
      page, 1);
  EXPECT_EQ(p.answer, 1);
  EXPECT_EQ(p.text,
            "<Records><Record F0='A1' F1='12.5'  /><Record F0='A&amp;B' F1=''  /></Records>");
  EXPECT_EQ(page.m_calls, (std::vector<std::string>{"begin0/0", "begin1/0", "missing1:OrderNo",
                                                    "begin2/0", "begin3/0"}));
}

TEST(AnswerParserTest, MissingRequiredAttributeKeptWhenTheHandlerGoesOn) {
  CTestPage page;
  page.m_keepMissing = 1;
  page.m_computeF2 = true;
  const Parsed p = Parse("<Result><Data><Row Qty='7'/></Data></Result>", page, 1);
  EXPECT_EQ(p.text, "<Records><Record F0='' F1='' F2='7!'  /></Records>");
}

TEST(AnswerParserTest, DetailsFollowTheirRecordAndDroppedDetailsAreLeftOut) {
  CTestPage page;
  const Parsed p = Parse(
      "<Result><Data>"
      "<Row OrderNo='1'><Detail><Subrow Act='3' Q='10'/><Subrow Act='4'/>"
      "<Subrow Q='5' Skip='1'/><Subrow Q='6'/></Detail></Row>"
      "<Row OrderNo='2'><Detail/></Row>"
      "</Data></Result>",
      page, 1, kDetailTable);
  EXPECT_EQ(p.text,
            "<Records><Record F0='1' F1=''  ><Detail F0='3' F1='10'  /><Detail F0='' F1='6'  />"
            "</Record><Record F0='2' F1=''  /></Records>");
}

TEST(AnswerParserTest, SummaryOnlyForExactlyOneRow) {
  CTestPage page;
  Parsed p = Parse("<Result><Data><Row OrderNo='x'/></Data></Result>", page, 2);
  EXPECT_EQ(p.answer, 1);
  EXPECT_EQ(p.text, "<Summary F0='x' F1=''  />");
  p = Parse("<Result><Data><Row OrderNo='x'/><Row OrderNo='y'/></Data></Result>", page, 2);
  EXPECT_EQ(p.answer, 1);
  EXPECT_EQ(p.text, "");
  p = Parse("<Result><Data><Row Skip='1'/></Data></Result>", page, 2);
  EXPECT_EQ(p.answer, 0);
}

TEST(AnswerParserTest, AnswersWithoutDataOrRowsReadAsSuccessWithNothing) {
  CTestPage page;
  for (const char* xml :
       {"<Result/>", "<Result><Data/></Result>", "<Result><Data><Rows/></Data></Result>",
        "<Other><Data><Row OrderNo='1'/></Data></Other>"}) {
    SCOPED_TRACE(xml);
    const Parsed p = Parse(xml, page, 1);
    EXPECT_EQ(p.answer, 1);
    EXPECT_EQ(p.text, "");
  }
  EXPECT_TRUE(page.m_calls.empty());
}

TEST(AnswerParserTest, ModesAndMissingInputs) {
  CTestPage page;
  const std::string xml = "<Result><Data><Row OrderNo='1'/></Data></Result>";
  EXPECT_EQ(Parse(xml, page, 0).answer, 1);
  EXPECT_EQ(Parse(xml, page, 0).text, "");
  EXPECT_EQ(Parse(xml, page, 3).answer, 0);
  CTradeSrvAnswerParser parser(1);
  EXPECT_EQ(parser.SelectResultData(pugi::xml_node(), kTable, &page, 1), 0);  // no document
  pugi::xml_document doc;
  ASSERT_TRUE(NewDocumentFromText(xml, doc));
  EXPECT_EQ(parser.SelectResultData(doc, nullptr, &page, 1), 0);  // no table
}

TEST(AnswerParserTest, SortsRowsByTheComparatorInEitherDirection) {
  CTestPage page;
  const std::string xml =
      "<Result><Data><Row OrderNo='b' D='20261215' T='93000'/>"
      "<Row OrderNo='c' D='20261216' T='80000'/><Row OrderNo='a' D='20261215' T='90000'/>"
      "</Data></Result>";
  EXPECT_EQ(Parse(xml, page, 1, nullptr, 1, 1).text,
            "<Records><Record F0='a' F1=''  /><Record F0='b' F1=''  /><Record F0='c' F1=''  />"
            "</Records>");
  EXPECT_EQ(Parse(xml, page, 1, nullptr, 1, -1).text,
            "<Records><Record F0='c' F1=''  /><Record F0='b' F1=''  /><Record F0='a' F1=''  />"
            "</Records>");
  EXPECT_EQ(Parse(xml, page, 1, nullptr, 1, 0).text,  // any other direction: document order
            "<Records><Record F0='b' F1=''  /><Record F0='c' F1=''  /><Record F0='a' F1=''  />"
            "</Records>");
}

TEST(AnswerParserTest, ValuesReachableByColumnAndSlotOutsideGiveEmpty) {
  CTradeSrvAnswerParser parser(0);
  parser.SetRecordField(3, "v");
  EXPECT_EQ(parser.GetRecordField(3), "v");
  EXPECT_EQ(parser.GetRecordField(2), "");
  EXPECT_EQ(parser.GetRecordField(-1), "");
  EXPECT_EQ(parser.GetWorkValue(99), "");
  EXPECT_EQ(parser.GetDetailField(0), "");
  EXPECT_EQ(parser.GetDetailWorkValue(-4), "");
  std::vector<std::string> fields{"before"};
  parser.AppendRecordFields(fields);
  EXPECT_EQ(fields, (std::vector<std::string>{"before", "", "", "", "v"}));
  EXPECT_STREQ(parser.GetOutputText(), "");  // output switch off
}

// A page's answer through the parser into the result builder: the text the proxy receives.
TEST(AnswerParserTest, PageAnswerBecomesTheUniformResultTextByteExact) {
  CTestPage page;
  pugi::xml_document doc;
  ASSERT_TRUE(NewDocumentFromText(
      "<?xml version='1.0'?><Result ServerTime='20261215 093015'><Data>"
      "<Row OrderNo='A1' Price='1'/><Row Price='2'/><Row OrderNo='it&apos;s'/></Data></Result>",
      doc));
  CTradeSrvResult result;
  CTradeSrvAnswerParser parser(1);
  parser.SetResultBuilder(&result);
  EXPECT_EQ(parser.GetResultBuilder(), &result);
  ASSERT_EQ(parser.SelectResultData(doc.child("Result"), kTable, &page, 1), 1);
  result.SetServerTime(doc.child("Result").attribute("ServerTime").value());
  result.SetRawRecords(parser.GetOutputText());
  EXPECT_EQ(result.WriteXmlText(),
            "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n\t<Data>\r\n"
            "\t\t<ServerTime>20261215 093015</ServerTime>\r\n"
            "<Records><Record F0='A1' F1='1'  /><Record F0='it&apos;s' F1=''  /></Records>"
            "\t</Data>\r\n</Result>");
}

// An answer of that many rows.
std::string RowsAnswer(int rows) {
  std::string xml = "<Result ServerTime='20261215 093015'><Data>";
  for (int i = 0; i < rows; ++i)
    xml += "<Row OrderNo='N" + std::to_string(i) + "' Price='101.5' Qty='1000' Note='x'/>";
  return xml + "</Data></Result>";
}

// This thread's processor time in milliseconds: what other work on the machine does not add to.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The answer through the parser into the uniform result text; the processor time it took.
double AnswerToResultTextMs(const std::string& xml, std::string& text) {
  const double start = ThreadCpuMs();
  pugi::xml_document doc;
  if (!NewDocumentFromText(xml, doc)) return -1;
  CTestPage page;
  CTradeSrvResult result;
  CTradeSrvAnswerParser parser(1);
  parser.SetResultBuilder(&result);
  parser.SelectResultData(doc.child("Result"), kTable, &page, 1);
  result.SetRawRecords(parser.GetOutputText());
  text = result.WriteXmlText();
  return ThreadCpuMs() - start;
}

// A long answer costs in proportion to its rows: four times the rows, well under six times the
// time (with the records text copied once per growth step it took over twenty). The best of
// five rounds of each.
TEST(AnswerParserTest, LongAnswersReadInLinearTime) {
  constexpr int kRows = 5000;
  const std::string oneAnswer = RowsAnswer(kRows);
  const std::string fourAnswers = RowsAnswer(4 * kRows);
  std::string small, large;
  double one = 1e300, four = 1e300;
  for (int round = 0; round < 5; ++round) {
    one = std::min(one, AnswerToResultTextMs(oneAnswer, small));
    four = std::min(four, AnswerToResultTextMs(fourAnswers, large));
  }
  ASSERT_GT(one, 0);
  EXPECT_NE(small.find("<Record F0='N4999' F1='101.5'  />"), std::string::npos);
  EXPECT_NE(large.find("<Record F0='N19999' F1='101.5'  />"), std::string::npos);
  EXPECT_LT(four / one, 6.0) << one << " ms, then " << four << " ms";
}

// Answers are outside input: none of these may read as rows, and none may crash.
TEST(AnswerParserTest, BrokenAnswersGiveNoDocumentOrNoRows) {
  const std::string bad[] = {
      "",
      "<Result><Data><Row OrderNo='1'/>",  // truncated
      "<Result><Data><Row OrderNo='1",     // truncated inside an attribute
      std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8) + "<Result/>",  // gzip head on plain bytes
      "not xml at all",
      "<?xml version='1.0'?>",  // no root
      // More than one root, or text after it: no well-formed document, whichever root is first.
      "<Other/><Result><Data><Row OrderNo='1'/></Data></Result>",
      "<Result><Data/></Result><Result><Error Code='E1'/></Result>",
      "<Result><Data/></Result>trailing",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    pugi::xml_document doc;
    EXPECT_EQ(NewDocumentFromText(text, doc), 0);
    EXPECT_FALSE(LoadXmlText(text, doc));
  }
  CTestPage page;
  // A wrong root or an error element instead of data: a document, but no rows.
  for (const char* xml : {"<Answer><Data><Row OrderNo='1'/></Data></Answer>",
                          "<Result><Error Code='E1' Msg='m'/></Result>"}) {
    const Parsed p = Parse(xml, page, 1);
    EXPECT_EQ(p.answer, 1);
    EXPECT_EQ(p.text, "");
  }
}

}  // namespace
