#include "qo/frame/EmbeddedNews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/base/SharedUtil.h"

namespace {

const char kSettings[] =
    R"({"NewsEmbed":"mkt","TokenAPI":"HTTPS://News.Example/[QOZ.NEWSEMBED]/Token?app=%s",)"
    R"("TranferWeb":"https://news.example/[QOZ.NEWSEMBED]/view?t=%s&x=%%20"})";

}  // namespace

TEST(EmbeddedNews, TheTokenOfTheAppIdFillsThePageAddress) {
  std::vector<std::string> asked;
  const std::string address =
      BuildEmbeddedNewsAddress(kSettings, "QOZ", [&asked](const std::string& url) {
        asked.push_back(url);
        return std::string(R"({"data":"AbC123"})");
      });
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "https://news.example/mkt/token?app=QOZ")
      << "the format is lower-cased, the values are not";
  EXPECT_EQ(address, "https://news.example/mkt/view?t=AbC123&x=%20");
}

TEST(EmbeddedNews, NothingOpensWithoutReadableSettingsTokenServiceOrToken) {
  struct Case {
    const char* name;
    std::string settings;
    std::string answer;
    bool asks;
  };
  const std::vector<Case> cases = {
      {"settings not JSON", "NewsEmbed=1", R"({"data":"x"})", false},
      {"settings not an object", "[1,2]", R"({"data":"x"})", false},
      {"no token service", R"({"NewsEmbed":"m","TranferWeb":"https://n/%s"})", R"({"data":"x"})",
       false},
      {"answer not JSON", kSettings, "<html>", true},
      {"answer without data", kSettings, R"({"token":"x"})", true},
      {"answer data an object", kSettings, R"({"data":{"a":1}})", true},
  };
  for (const Case& c : cases) {
    bool asked = false;
    EXPECT_EQ(BuildEmbeddedNewsAddress(c.settings, "QOZ",
                                       [&](const std::string&) {
                                         asked = true;
                                         return c.answer;
                                       }),
              "")
        << c.name;
    EXPECT_EQ(asked, c.asks) << c.name;
  }
}

TEST(EmbeddedNews, OnlyTheFirstTextSlotIsFilledAndNoOtherConversionIsRead) {
  struct Case {
    const char* format;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"a%sb", "X", "aXb"},        {"%s%s", "X", "X%s"},
      {"100%% %s", "X", "100% X"}, {"%n%d%x %s", "X", "%n%d%x X"},
      {"no slot", "X", "no slot"}, {"trailing %", "X", "trailing %"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillFirstTextSlot(c.format, c.value), c.expected) << c.format;
}
