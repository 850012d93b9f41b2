// The page of a symbol: the system parameters' chosen page first, else the default page the
// user's rights name for its kind.

#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/MainFrame.h"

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

// A main frame that keeps its own page for one symbol.
class CPageFrame : public CMainFrame {
 public:
  BOOL ResolveSymbolLink(const std::string& text, std::string& link) const override {
    asked.push_back(text);
    link = text == "2330.TW" ? "page://[QOZ.RCFILE]\\Own?[QOZ.SYMBOL]" : "";
    return !link.empty();
  }
  mutable std::vector<std::string> asked;
};

TEST_F(AppSymbolPage, AResourcePageOfKindOneGivesWayToTheMainFramesOwnPage) {
  CqoApp app;
  CFrameMgr frameMgr;
  CPageFrame frame;
  app.SetFrameMgrObject(&frameMgr);
  struct Case {
    const char* item0;
    const char* symbol;
    BOOL kind;
    const char* page;
  } cases[] = {
      {"page://[QOZ.RCFILE]\\Tick?[QOZ.SYMBOL]", "2330.TW", TRUE,
       "page://[QOZ.RCFILE]\\Own?2330.TW"},
      {"page://[QOZ.RCFILE]\\Tick?[QOZ.SYMBOL]", "2330.TW|1|x", TRUE,
       "page://[QOZ.RCFILE]\\Own?2330.TW"},
      // The frame has no page of this symbol: the rights' page stays.
      {"page://[QOZ.RCFILE]\\Tick?[QOZ.SYMBOL]", "2317.TW", TRUE,
       "page://[QOZ.RCFILE]\\Tick?2317.TW"},
      // Not a page of the resource files, or kind 0: the frame is not asked.
      {"http://example.test/q?[QOZ.SYMBOL]", "2330.TW", TRUE, "http://example.test/q?2330.TW"},
      {"page://first?[QOZ.SYMBOL]", "2330.TW", TRUE, "page://first?2330.TW"},
      {"page://[QOZ.RCFILE]\\Tick?[QOZ.SYMBOL]", "2330.TW", FALSE, "page://second?2330.TW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item0) + " " + c.symbol);
    const std::string rights = std::string("<Configuration><Urls><Item Type=\"0\" Url=\"") +
                               c.item0 +
                               "\"/><Item Type=\"1\" Url=\"page://second?[QOZ.SYMBOL]\"/>"
                               "</Urls></Configuration>";
    ASSERT_TRUE(GetMenuRights()->LoadFromText(rights));
    frameMgr.m_arrMainFrames.clear();
    // Without a main frame nothing is asked.
    frame.asked.clear();
    const std::string alone = app.GetDefaultPageUrl(c.kind, c.symbol);
    EXPECT_TRUE(frame.asked.empty());
    frameMgr.m_arrMainFrames.push_back(&frame);
    EXPECT_EQ(app.GetDefaultPageUrl(c.kind, c.symbol), c.page);
    const bool rcPage = std::string(c.item0).find("[QOZ.RCFILE]") != std::string::npos;
    EXPECT_EQ(frame.asked.size(), c.kind && rcPage ? 1u : 0u);
    if (!frame.asked.empty()) {
      EXPECT_EQ(frame.asked[0], std::string(c.symbol).substr(0, 7));
      EXPECT_EQ(alone.find("Own"), std::string::npos) << alone;
    }
  }
  frameMgr.m_arrMainFrames.clear();
  app.SetFrameMgrObject(nullptr);
  GetMenuRights()->Clear();
}

}  // namespace
