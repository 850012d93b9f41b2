#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/tick/TickHtmlPage.h"

namespace {

using tick_html::ChooseInfoPage;
using tick_html::FormatIntTemplate;
using tick_html::InfoPageInput;

TEST(TickHtmlPageTest, TemplateTakesThreeNumbersAndLeavesOtherPercentSequences) {
  struct Case {
    const char* templ;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"http://h/p?k=%d&t=%d&s=%d", "http://h/p?k=41&t=1&s=-1"},
      {"http://h/p?k=%d", "http://h/p?k=41"},
      {"k=%d&t=%d&s=%d&x=%d", "k=41&t=1&s=-1&x=%d"},
      // A template from the rights document never reaches a printf-style formatter.
      {"q=%s&k=%d&w=%n", "q=%s&k=41&w=%n"},
      {"100%%&k=%d%", "100%&k=41%"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatIntTemplate(c.templ, 41, 1, -1), c.expected) << c.templ;
}

TEST(TickHtmlPageTest, ChoiceOfAddressOrNotice) {
  InfoPageInput in;
  in.hasKey = true;
  in.templ = "http://h/[QOZ.SYMBOL]?k=%d&t=%d&s=%d";
  in.pageKind = 21;
  in.symbolType = 1;
  in.subType = 3;
  in.readId = "2330.TW";
  in.marketSymbol = "TSE.TW";
  in.known = true;
  EXPECT_EQ(ChooseInfoPage(in).address, "http://h/[QOZ.SYMBOL]?k=21&t=1&s=3");

  InfoPageInput market = in;
  market.readId = "tse.tw";
  EXPECT_EQ(ChooseInfoPage(market).address, "http://h/[QOZ.SYMBOL]?k=21&t=-1&s=-1")
      << "the market symbol is asked without its types, letter case ignored";

  InfoPageInput unknown = in;
  unknown.known = false;
  EXPECT_TRUE(ChooseInfoPage(unknown).address.empty());
  EXPECT_EQ(ChooseInfoPage(unknown).noticeText, tick_html::kNoPageText);

  InfoPageInput noTemplate = in;
  noTemplate.templ.clear();
  EXPECT_TRUE(ChooseInfoPage(noTemplate).address.empty());
  EXPECT_EQ(ChooseInfoPage(noTemplate).noticeText, tick_html::kNotAvailableText);

  InfoPageInput noKey = in;
  noKey.hasKey = false;
  EXPECT_TRUE(ChooseInfoPage(noKey).address.empty());
  EXPECT_EQ(ChooseInfoPage(noKey).noticeText, 0u);
}

TEST(TickHtmlPageTest, StyleSizesAreOneTableStepApart) {
  const std::string style =
      "a{[FONTSIZE_SMALL]}b{[FONTSIZE_NORMAL]}c{[FONTSIZE_LARGE]}d{[FONTSIZE_NORMAL]}";
  EXPECT_EQ(tick_html::StyleWithFontSizes(style, 16), "a{15}b{16}c{18}d{16}");
  EXPECT_EQ(tick_html::StyleWithFontSizes(style, 10), "a{10}b{10}c{11}d{10}") << "clamped";
}

TEST(TickHtmlPageTest, NoticeTextIsEscapedInsideTheT10Paragraph) {
  EXPECT_EQ(tick_html::NoticeBody("a<b>&\"c"),
            "<body><P class=\"t10\">a&lt;b&gt;&amp;&quot;c</P></body>");
  EXPECT_EQ(tick_html::HtmlPage("<style></style>", "<body></body>"),
            "<html><head><style></style></head><body></body></html>");
}

}  // namespace
