// The uniform result text: byte-exact for each shape of result, and the caller's result record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRecordBase.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"

namespace {

// The comparisons are byte for byte, including the CR LF line ends and the single quotes.
const std::string kHead0 = "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='0'>\r\n";
// The Data block with an empty ServerTime is written even when nothing was set, for errors too.
const std::string kEmptyData = "\t<Data>\r\n\t\t<ServerTime></ServerTime>\r\n\t</Data>\r\n";

TEST(ResultTextTest, SuccessWithNothingElseWritesHeadEmptyServerTimeAndEnd) {
  CTradeSrvResult result;
  // No line end follows the closing Result tag.
  EXPECT_EQ(result.WriteXmlText(), kHead0 + kEmptyData + "</Result>");
  // The status follows from the code: 1 for code 0, 0 for an error code and 2 for the request code
  // 100.
  EXPECT_EQ(result.GetStatus(), 1);
}

TEST(ResultTextTest, DataBlockWritesSummaryRecordsDetailsAndOrderBlocksInOrder) {
  CTradeSrvResult result;
  result.SetServerTime("20261215 093015<");
  // Raw info goes out unescaped and without added layout, so it must bring its own tabs and line
  // end.
  result.SetRawInfo("\t\t<Info A='1' />\r\n");
  result.SetSummaryFields({"10", "it's"});
  result.AddRecord({"a", "b"});
  result.AddRecord({"x<y"});
  // A detail joins the record added last. Both details therefore land under "x<y", which turns
  // that record from a self-closing element into one with children.
  result.AddDetail({"d1"});
  result.AddDetail({"d2", "q\"r"});
  // A record without fields is still written, as an empty element, so the number of records stays
  // right.
  result.AddRecord({});
  ASSERT_EQ(result.AddOrderBlock("G0", "S"), 1);
  ASSERT_EQ(result.AddOrderBlock("G1", "F"), 1);  // stays without records: left out
  ASSERT_EQ(result.AddOrderBlock("G'2", "HK"), 1);
  // The returned list belongs to the block added last, so both records go to G'2. G0 and G1 have
  // none and leave no trace in the text.
  result.GetLastOrderBlockRecords()->push_back({"1", "A&B"});
  result.GetLastOrderBlockRecords()->push_back({});
  EXPECT_EQ(result.WriteXmlText(), kHead0 +
                                       "\t<Data>\r\n"
                                       "\t\t<ServerTime>20261215 093015&lt;</ServerTime>\r\n"
                                       "\t\t<Info A='1' />\r\n"
                                       "\t\t<Summary   F0='10'  F1='it&apos;s'  />\r\n"
                                       "\t\t<Records>\r\n"
                                       "\t\t\t<Record   F0='a'  F1='b'  />\r\n"
                                       "\t\t\t<Record   F0='x&lt;y'  >\r\n"
                                       "\t\t\t\t<Detail  F0='d1'  />\r\n"
                                       "\t\t\t\t<Detail  F0='d2'  F1='q&quot;r'  />\r\n"
                                       "\t\t\t</Record>\r\n"
                                       "\t\t\t<Record   />\r\n"
                                       "\t\t</Records>\r\n"
                                       "<OrderBlocks>\r\n"
                                       "<OrderBlock id='G&apos;2' mk='HK'>\r\n"
                                       "<Record  F0='1'  F1='A&amp;B'  />\r\n"
                                       "<Record  />\r\n"
                                       "</OrderBlock>\r\n"
                                       "</OrderBlocks>\r\n"
                                       "\t</Data>\r\n"
                                       "</Result>");
}

TEST(ResultTextTest, RawFragmentsStandInPlaceOfTheBuiltElements) {
  CTradeSrvResult result;
  result.SetSummaryFields({"built"});
  result.AddRecord({"built"});
  // A raw fragment wins over built elements regardless of which was set first, and it is written
  // as given, with no indent or line end around it.
  result.SetRawSummary("<Summary F0='raw'  />");
  result.SetRawRecords("<Records><Record F0='raw'  /></Records>");
  EXPECT_EQ(result.WriteXmlText(),
            kHead0 +
                "\t<Data>\r\n\t\t<ServerTime></ServerTime>\r\n"
                "<Summary F0='raw'  /><Records><Record F0='raw'  /></Records>"
                "\t</Data>\r\n</Result>");
}

TEST(ResultTextTest, OrderBlocksWithoutRecordsStillWriteTheList) {
  CTradeSrvResult result;
  result.AddOrderBlock("0", "S");
  result.AddOrderBlock("1", "F");
  // The list element depends on blocks having been added, not on what they hold: both blocks are
  // left out for want of records, yet the empty list remains.
  EXPECT_EQ(result.WriteXmlText(), kHead0 +
                                       "\t<Data>\r\n\t\t<ServerTime></ServerTime>\r\n"
                                       "<OrderBlocks>\r\n</OrderBlocks>\r\n\t</Data>\r\n</Result>");
}

TEST(ResultTextTest, ErrorCodesWriteTheErrorBlockBeforeTheData) {
  struct Case {
    int code, clientError;
    std::string errCode, desc, expectedErr, expectedDesc;
  };
  // The error block appears for negative codes as well, and with both texts empty its elements are
  // still written. Code and description are escaped, quotes included.
  const Case cases[] = {
      {8003, 1, "8003", "no such command", "8003", "no such command"},
      {8200, 0, "E<1>", "'bad' & \"worse\"", "E&lt;1&gt;",
       "&apos;bad&apos; &amp; &quot;worse&quot;"},
      {-5, 0, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CTradeSrvResult result;
    result.SetError(c.code, c.clientError);
    result.SetErrCodeText(c.errCode);
    result.SetDesc(c.desc);
    EXPECT_EQ(result.WriteXmlText(),
              "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='" + std::to_string(c.code) +
                  "'>\r\n\t<Error>\r\n\t\t<ErrCode>" + c.expectedErr + "</ErrCode>\r\n\t\t<Desc>" +
                  c.expectedDesc + "</Desc>\r\n\t\t<ClientError>" + std::to_string(c.clientError) +
                  "</ClientError>\r\n\t</Error>\r\n" + kEmptyData + "</Result>");
    EXPECT_EQ(result.GetStatus(), 0);
  }
}

TEST(ResultTextTest, RequestCodeWritesOnlyTheRequestBlock) {
  CTradeSrvResult result;
  result.SetServerTime("ignored");
  // The first two parameters are the command and subcommand; the rest become P0, P1 and so on.
  // Four parameters thus give Count='2'. The server time set before does not appear.
  result.SetRequest(100, {"3", "1", "A", "B&<"});
  EXPECT_EQ(result.GetStatus(), 2);
  EXPECT_EQ(result.WriteXmlText(),
            "<Request Cmd='3' SubCmd= '1'>\r\n"
            "\t<ParametersArray Count='1'>\r\n"
            "\t\t<Parameters Count='2'>\r\n"
            "\t\t\t<P0>A</P0>\r\n"
            "\t\t\t<P1>B&amp;&lt;</P1>\r\n"
            "\t\t</Parameters>\r\n"
            "\t</ParametersArray>\r\n"
            "</Request>\r\n");
  // Too few parameters: command and subcommand read as 0, no parameters, nothing read past.
  result.SetRequest(100, {"7"});
  // With the one parameter "7" the command is 7, the subcommand falls back to 0 and the parameter
  // count is 0 rather than negative.
  EXPECT_EQ(result.WriteXmlText(),
            "<Request Cmd='7' SubCmd= '0'>\r\n\t<ParametersArray Count='1'>\r\n"
            "\t\t<Parameters Count='0'>\r\n\t\t</Parameters>\r\n\t</ParametersArray>\r\n"
            "</Request>\r\n");
}

// A command whose second page fails keeps what its first page handed over as raw records.
TEST(ResultTextTest, ResetKeepsRawFragmentsTextsAndRequestButDropsTheRest) {
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  result.AttachResultRecord(&record);
  result.SetRawRecords("<Records><Record F0='first'  /></Records>");
  result.SetTexts("103000", "235959");
  result.SetServerTime("20261215 093015");
  result.SetErrCodeText("E1");
  result.SetSummaryFields({"s"});
  result.AddRecord({"r"});
  result.AddOrderBlock("0", "S");
  result.GetLastOrderBlockRecords()->push_back({"o"});
  // From here the error of the second page is filled in. The error has to be set after Reset,
  // which would otherwise drop it along with the server time, summary, records and order blocks.
  result.Reset();
  result.SetError(8000, 1);
  result.SetErrCode(8000);
  result.SetDesc("second page failed");
  EXPECT_EQ(result.WriteXmlText(),
            "<?xml version='1.0' encoding='big5' ?>\r\n<Result Code='8000'>\r\n\t<Error>\r\n"
            "\t\t<ErrCode>8000</ErrCode>\r\n\t\t<Desc>second page failed</Desc>\r\n"
            "\t\t<ClientError>1</ClientError>\r\n\t</Error>\r\n\t<Data>\r\n"
            "\t\t<ServerTime></ServerTime>\r\n<Records><Record F0='first'  /></Records>"
            "\t</Data>\r\n</Result>");
  // The two texts stay in the attached record, while the server time mirrored there is cleared
  // together with the result's own.
  EXPECT_EQ(record.m_strText1, "103000");
  EXPECT_EQ(record.m_strServerTime, "");
}

TEST(ResultTextTest, WrittenTextIsBig5AsItsHeadDeclares) {
  CTradeSrvResult result;
  result.SetError(8200, 0);
  result.SetDesc("台");  // Big5 A5 78
  std::string bytes;
  // The conversion happens while writing: the bytes are Big5, but the result keeps its text as it
  // was set, as the last check shows.
  result.WriteXml(bytes);
  EXPECT_NE(bytes.find("<Desc>\xA5\x78</Desc>"), std::string::npos);
  EXPECT_EQ(result.GetDesc(), "台");
}

TEST(ResultTextTest, AttachedRecordMirrorsCodeTextsAndHoldsGroups) {
  CTradeSrvResultRecord record;
  CTradeSrvResult result;
  // Groups live in the attached result record, so without one AddGroup returns 0 and GetGroup
  // null.
  EXPECT_EQ(result.AddGroup(), 0);  // nothing attached
  EXPECT_EQ(result.GetGroup(-1), nullptr);
  result.AttachResultRecord(&record);
  EXPECT_EQ(result.GetResultRecord(), &record);
  result.SetError(8200, 1);
  result.SetErrCodeText("A&B");
  result.SetDesc("d");
  result.SetServerTime("t");
  result.SetTexts("x", "y");
  EXPECT_EQ(record.m_strCode, "8200");
  EXPECT_EQ(record.m_strClientError, "1");
  // The record receives the escaped form of the code text, so a reader of it must not escape it
  // again.
  EXPECT_EQ(record.m_strErrCode, "A&amp;B");
  EXPECT_EQ(record.m_strDesc, "d");
  EXPECT_EQ(record.m_strServerTime, "t");
  EXPECT_EQ(record.m_strText2, "y");

  ASSERT_EQ(result.AddGroup(), 1);
  ASSERT_EQ(result.AddGroup(), 1);
  EXPECT_EQ(result.GetGroup(0), record.m_groups[0]);
  EXPECT_EQ(result.GetGroup(1), record.m_groups[1]);
  // Both -1 and an index past the end give the last group; a caller cannot use GetGroup to find
  // out how many there are.
  EXPECT_EQ(result.GetGroup(-1), record.m_groups[1]);
  EXPECT_EQ(result.GetGroup(7), record.m_groups[1]);
  // Records in groups and in the list belong to the result record (freed with it).
  result.GetGroup(0)->m_records.push_back(new CTradeSrvRecordBase);
  record.AddRecord(new CTradeSrvRecordBase);
  EXPECT_EQ(record.m_records.size(), 1u);
}

}  // namespace
