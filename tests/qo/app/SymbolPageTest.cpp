// The page of a symbol: the system parameters' chosen page first, else the default page the
// user's rights name for its kind.

#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "qo/document/MenuRights.h"

namespace {

using AppSymbolPage = AppTest;

constexpr char kRights[] = R"(<Configuration>
  <Urls><Item Type="0" Url="page://first?[QOZ.SYMBOL]"/>
        <Item Type="1" Url="page://second?[QOZ.SYMBOL]"/></Urls>
</Configuration>)";

TEST_F(AppSymbolPage, TheRightsNameTheDefaultPageOfEachKind) {
  CqoApp app;
  ASSERT_TRUE(GetMenuRights()->LoadFromText(kRights));
  struct Case {
    BOOL kind;
    const char* symbol;
    const char* page;
  } cases[] = {
      {TRUE, "2330.TW", "page://first?2330.TW"},
      {FALSE, "2330.TW", "page://second?2330.TW"},
      // What follows the first bar is not part of the symbol.
      {TRUE, "2330.TW|1|x", "page://first?2330.TW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(app.GetDefaultPageUrl(c.kind, c.symbol), c.page);
    // No page is chosen in the system parameters: the default one is the symbol's page.
    EXPECT_EQ(app.GetSymbolPageUrl(c.kind, c.symbol), c.page);
  }
  // Rights without an address of the kind give no page.
  ASSERT_TRUE(GetMenuRights()->LoadFromText("<Configuration><Urls/></Configuration>"));
  EXPECT_EQ(app.GetSymbolPageUrl(TRUE, "2330.TW"), "");
  GetMenuRights()->Clear();
}

}  // namespace
