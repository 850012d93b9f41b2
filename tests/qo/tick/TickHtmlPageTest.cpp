/*
 * Checks the text side of the tick pages, from choosing an address or a notice to building the
 * HTML shown, without creating a window. Numbers go into the template's %d places first, while
 * marks such as [QOZ.SYMBOL] stay in the address for a later replacement. The last test performs
 * that replacement itself, on the template read from the resource folder's rights document, and
 * checks the resulting file path and query.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qo/document/MenuRights.h"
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
  // Numbers are used in order, one for each %d: a fourth %d stays as text and unused numbers are
  // dropped. A doubled percent sign becomes one, and a lone one at the end is kept.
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
  // The symbol differs from the market symbol, so its own types 1 and 3 are sent.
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

  // Without a key there is neither address nor notice: text id 0 means nothing to say, unlike the
  // two cases above.
  InfoPageInput noKey = in;
  noKey.hasKey = false;
  EXPECT_TRUE(ChooseInfoPage(noKey).address.empty());
  EXPECT_EQ(ChooseInfoPage(noKey).noticeText, 0u);
}

TEST(TickHtmlPageTest, StyleSizesAreOneTableStepApart) {
  const std::string style =
      "a{[FONTSIZE_SMALL]}b{[FONTSIZE_NORMAL]}c{[FONTSIZE_LARGE]}d{[FONTSIZE_NORMAL]}";
  // Neighbouring sizes are not always one apart: below 16 comes 15, above it 18. At 10 there is no
  // smaller step, so small equals normal.
  EXPECT_EQ(tick_html::StyleWithFontSizes(style, 16), "a{15}b{16}c{18}d{16}");
  EXPECT_EQ(tick_html::StyleWithFontSizes(style, 10), "a{10}b{10}c{11}d{10}") << "clamped";
}

TEST(TickHtmlPageTest, NoticeTextIsEscapedInsideTheT10Paragraph) {
  // The ampersands of the new entities must not be escaped again. HtmlPage adds head and body
  // unchanged, so text has to be escaped here.
  EXPECT_EQ(tick_html::NoticeBody("a<b>&\"c"),
            "<body><P class=\"t10\">a&lt;b&gt;&amp;&quot;c</P></body>");
  EXPECT_EQ(tick_html::HtmlPage("<style></style>", "<body></body>"),
            "<html><head><style></style></head><body></body></html>");
}

// The installation's rights name its own information page: the page kind and the symbol types
// go into the query, and so does the symbol, so no symbol reaches another file.
TEST(TickHtmlPageTest, ShippedTemplateNamesThePageOfTheInstallation) {
  namespace fs = std::filesystem;
  const fs::path resources = QO_RESOURCES_DIR;
  std::ifstream in(resources / "QOZRUVO.XML", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  CMenuRights rights;
  ASSERT_TRUE(rights.LoadFromText(text.str()));
  std::string templ;
  ASSERT_TRUE(rights.LookupUrlItem(7, templ));

  for (const std::string readId : {"2330.TW", "../../../etc/passwd", "a/b?k=9#x"}) {
    std::string address = tick_html::InfoPageAddress(templ, 40, 1, 0, readId, "TSE.TW");
    // Each search restarts at the beginning, so a value containing its own mark would never let
    // the loop end.
    const auto put = [&address](const std::string& mark, const std::string& value) {
      for (size_t at = address.find(mark); at != std::string::npos; at = address.find(mark))
        address.replace(at, mark.size(), value);
    };
    put("[QOZ.INSTALLFOLDER]", resources.string());
    put("[QOZ.SYMBOL]", readId);
    const std::string scheme = "file://";
    ASSERT_EQ(address.rfind(scheme, 0), 0u) << address;
    // The first question mark is the template's own, even for the symbol that contains another.
    const size_t query = address.find('?');
    ASSERT_NE(query, std::string::npos) << address;
    const fs::path file = address.substr(scheme.size(), query - scheme.size());
    EXPECT_EQ(file, resources / "InfoPages" / "info.html") << address;
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
    // These 17 characters end just before the symbol, which may therefore differ on each pass.
    EXPECT_EQ(address.substr(query, 17), "?k=40&t=1&s=0&id=") << address;
  }
}

}  // namespace
