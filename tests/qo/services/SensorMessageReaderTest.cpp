// Strategy-sensor trigger messages as JSON texts: each member by exact name and type, the
// missing mark for numbers, and the texts of the side and the WS flag.

#include <gtest/gtest.h>

#include <string>

#include "qo/services/SensorMessageReader.h"
#include "win/Module.h"

namespace {

// This is the lowest 32-bit int, which a double holds exactly, so casting it to int for WS and
// GIndex stays in range.
constexpr double kMissing = -2147483648.0;

class SensorMessageReaderTest : public ::testing::Test {
 protected:
  // The expected side and flag texts are string resources, so the library must be the resource
  // source before a test reads them.
  void SetUp() override {
    m_resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(m_resources, nullptr);
    AfxSetResourceHandle(m_resources);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }
  HMODULE m_resources = nullptr;
};

TEST_F(SensorMessageReaderTest, MembersFillTheItem) {
  const VexaSymbolAlertItemPtr item = ReadSensorMessage(
      R"({"Symbol":"2330.TW","SensorID":"S1","Time":" 20240105 - 93005 ","Price":612.5,)"
      R"("TotalVol":3000,"Vol":5,"Ratio":1.5,"RatioChange":-0.25,"PreClose":600,"Bid":612,)"
      R"("Ask":613,"CurrentK_Volume":12,"Uplimit":660,"Downlimit":540,"Msg":"break out",)"
      R"("BSType":1.9,"WS":0,"TriggerTime_ms":"20240105-093005123","GIndex":3.7})");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Symbol, "2330.TW");
  EXPECT_EQ(item->SensorID, "S1");
  // The text is split at the dash and the blanks around both parts are ignored.
  EXPECT_EQ(item->TimePart1, 20240105);
  EXPECT_EQ(item->TimePart2, 93005);
  EXPECT_DOUBLE_EQ(item->Price, 612.5);
  EXPECT_DOUBLE_EQ(item->RatioChange, -0.25);
  EXPECT_DOUBLE_EQ(item->Downlimit, 540);
  EXPECT_EQ(item->Msg, "break out");
  EXPECT_EQ(item->BSType, win::LoadStringText(64561)) << "1.9 counts as 1, a buy";
  EXPECT_EQ(item->WSText, win::LoadStringText(63878));
  EXPECT_EQ(item->WS, 0);
  EXPECT_EQ(item->TriggerPart1, 20240105);
  // The time part 093005123 ends in three digits of milliseconds: 93005123 / 1000 = 93005, and the
  // leading zero vanishes in the number.
  EXPECT_EQ(item->TriggerPart2, 93005) << "milliseconds dropped";
  // 3.7 is cut to 3, not rounded to 4.
  EXPECT_EQ(item->GIndex, 3);
}

TEST_F(SensorMessageReaderTest, MissingOrMistypedMembersKeepTheirMarks) {
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"an array", "[1,2]"},
      {"typed as text", "{\"Price\":\"12.5\",\"Symbol\":5,\"BSType\":3,\"Time\":\"20240105\"}"}};
  // An array parses but has no members, so everything counts as missing. In the second text Price
  // and Symbol have the wrong type, BSType 3 is a number but neither 1 nor 2 and so gets no text,
  // and a Time without a dash gives 0 for both parts, not just for the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VexaSymbolAlertItemPtr item = ReadSensorMessage(c.text);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Price, kMissing);
    EXPECT_EQ(item->TotalVol, kMissing);
    EXPECT_TRUE(item->Symbol.empty());
    EXPECT_TRUE(item->BSType.empty());
    EXPECT_TRUE(item->WSText.empty());
    EXPECT_EQ(item->WS, static_cast<int>(kMissing));
    EXPECT_EQ(item->GIndex, static_cast<int>(kMissing));
    EXPECT_EQ(item->TimePart1, 0);
    EXPECT_EQ(item->TimePart2, 0);
  }
  // A text that does not parse leaves the item as constructed: no marks.
  for (const char* text : {"{Symbol:", "", "{\"Price\":1"}) {
    SCOPED_TRACE(text);
    const VexaSymbolAlertItemPtr item = ReadSensorMessage(text);
    ASSERT_NE(item, nullptr);
    // The comparison is with a fresh item, not with literal values, so it holds whatever the
    // defaults are. Price must also differ from the mark, which keeps a text that failed to parse
    // distinct from one that lacks the member.
    const VexaSymbolAlertCenterDataItem constructed;
    EXPECT_EQ(item->Price, constructed.Price);
    EXPECT_EQ(item->TotalVol, constructed.TotalVol);
    EXPECT_EQ(item->GIndex, constructed.GIndex);
    EXPECT_EQ(item->WS, constructed.WS);
    EXPECT_EQ(item->AuxInt5, constructed.AuxInt5);
    EXPECT_NE(item->Price, kMissing);
  }
  const VexaSymbolAlertItemPtr sell = ReadSensorMessage(R"({"BSType":2,"WS":1})");
  EXPECT_EQ(sell->BSType, win::LoadStringText(64560));
  EXPECT_EQ(sell->WSText, win::LoadStringText(63007));
  EXPECT_EQ(sell->WS, 1);
}

}  // namespace
