// The privilege answer of the futures statement page: the statement text read from the
// connector's answer, and the HTML page made of it, in which the broker's text stays text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvQueries.h"

namespace {

TEST(PrivilegeAnswerTest, TheStatementIsTheTextOfTheAnswersInfoData) {
  const CTradeSrvAnswer answer = ReadTradeSrvAnswer(
      "<Result Code=\"0\"><Data><Info><Data Kind=\"1\"><![CDATA[A1 NTD Equity 5\n"
      "A2 NTD Equity 6\n]]></Data></Info></Data></Result>");
  ASSERT_TRUE(answer.read);
  EXPECT_EQ(answer.infoText, "A1 NTD Equity 5\nA2 NTD Equity 6\n");
  EXPECT_EQ(answer.info.at("Kind"), "1");
  EXPECT_EQ(ReadTradeSrvAnswer("<Result Code=\"0\"><Data/></Result>").infoText, "");
}

TEST(PrivilegeAnswerTest, ThePageHoldsOneParagraphPerLineWithMarkupEscaped) {
  struct Case {
    const char* what;
    std::string statement;
    std::string html;
  } const cases[] = {
      {"lines", "A1 Equity 5\r\nA2 Equity 6\n",
       "<html><body><p>A1 Equity 5</p><p>A2 Equity 6</p></body></html>"},
      {"markup stays text", "<script>x('&\")</script>",
       "<html><body><p>&lt;script&gt;x(&#39;&amp;&quot;)&lt;/script&gt;</p></body></html>"},
      {"nothing", "", "<html><body></body></html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MakePrivilegeHtml(c.statement), c.html);
  }
}

}  // namespace
