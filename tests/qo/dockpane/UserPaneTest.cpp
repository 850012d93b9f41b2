// The user pane: its settings in the page file, the page's host calls of its web window, and the
// pane's web window at the settings' address.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/dockpane/UserHtmlSink.h"
#include "qo/dockpane/UserPaneModeData.h"
#include "qo/dockpane/UserPaneWnd.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "support/UiTest.h"

namespace {

TEST(UserPaneModeData, DefaultsAndCopies) {
  CUserPaneModeData data;
  EXPECT_EQ(data.GetModeId(), 13);
  EXPECT_EQ(data.GetLinkAddr(), "about:blank");
  EXPECT_EQ(data.GetShowScroll(), 1);
  EXPECT_EQ(data.GetActiveItem(), 25220);
  EXPECT_EQ(data.GetCollapse(), 0);
  data.SetWFilterParam("kind=call");
  data.SetWFilterParam("");  // an empty value changes nothing
  EXPECT_EQ(data.GetWFilterParam(), "kind=call");
  data.SetLinkAddr("http://pages.invalid/a");
  data.SetCollapse(1);
  data.SetPreClient(CRect(1, 2, 3, 4));
  CUserPaneModeData copy;
  copy.CopyFrom(data);
  EXPECT_EQ(copy.GetLinkAddr(), "http://pages.invalid/a");
  EXPECT_EQ(copy.GetWFilterParam(), "kind=call");
  EXPECT_EQ(copy.GetCollapse(), 1);
  EXPECT_EQ(copy.GetPreClient(), CRect(1, 2, 3, 4));
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.GetLinkAddr(), "http://pages.invalid/a");
}

TEST(UserPaneModeData, PageFileAttributesReadBack) {
  CUserPaneModeData data;
  data.SetLinkAddr("http://pages.invalid/a?x=1&y=2");
  data.SetShowScroll(0);
  data.SetWFilterParam("kind=put");
  data.SetActiveItem(25221);
  data.SetCollapse(1);
  data.SetPreClient(CRect(10, 20, 300, 400));
  CXmlDoc writeDoc;
  ASSERT_TRUE(writeDoc.LoadStringA("<Mode/>"));
  CAttrSetPtr write(CXmlAttrSet::Create(writeDoc, TRUE));
  ASSERT_TRUE(write);
  ASSERT_TRUE(data.SaveAttrs(write.get(), 0));
  std::string xml;
  ASSERT_TRUE(write->GetXml(xml));
  CXmlDoc readDoc;
  ASSERT_TRUE(readDoc.LoadStringA(xml));
  CAttrSetPtr read(CXmlAttrSet::Create(readDoc, FALSE));
  ASSERT_TRUE(read);
  CUserPaneModeData loaded;
  ASSERT_TRUE(loaded.LoadAttrs(read.get(), 0));
  EXPECT_EQ(loaded.GetLinkAddr(), "http://pages.invalid/a?x=1&y=2");
  EXPECT_EQ(loaded.GetShowScroll(), 0);
  EXPECT_EQ(loaded.GetWFilterParam(), "kind=put");
  EXPECT_EQ(loaded.GetActiveItem(), 25221);
  EXPECT_EQ(loaded.GetCollapse(), 1);
  EXPECT_EQ(loaded.GetPreClient(), CRect(10, 20, 300, 400));
  // The broker's former campaign page becomes its token; without a trading service the token
  // stays.
  CXmlDoc oldDoc;
  ASSERT_TRUE(oldDoc.LoadStringA("<Mode LinkAddr=\"HTTP://www.broker.invalid/campaign/\"/>"));
  CAttrSetPtr old(CXmlAttrSet::Create(oldDoc, FALSE));
  ASSERT_TRUE(old);
  ASSERT_TRUE(loaded.LoadAttrs(old.get(), 0));
  EXPECT_EQ(loaded.GetLinkAddr(), "[BrokerAD]");
  EXPECT_EQ(loaded.GetShowScroll(), 1);
  EXPECT_EQ(loaded.GetActiveItem(), 25220);
  EXPECT_FALSE(loaded.LoadAttrs(nullptr, 0));
}

class UserPane : public UiTest {};

TEST_F(UserPane, PageCallsKeepTheWarrantSearchAndAnswerNothingElse) {
  CUserPaneModeData data;
  CUserHtmlSink sink;
  sink.SetModeData(&data);
  std::string result = "old";
  EXPECT_TRUE(sink.OnExternalCall("SetValue", {"WarrantSearch", "strike>100"}, result));
  EXPECT_EQ(data.GetWFilterParam(), "strike>100");
  EXPECT_TRUE(sink.OnExternalCall("SetValue", {"WarrantSearch", ""}, result));
  EXPECT_EQ(data.GetWFilterParam(), "strike>100");
  EXPECT_TRUE(sink.OnExternalCall("GetValue", {"WarrantSearch"}, result));
  EXPECT_EQ(result, "strike>100");
  EXPECT_TRUE(sink.OnExternalCall("GetValue", {"Other"}, result));
  EXPECT_EQ(result, "");
  EXPECT_FALSE(sink.OnExternalCall("RunProgram", {"x"}, result));
  // Outside a page there is no page view to send a list to.
  EXPECT_FALSE(sink.SendList("2330.TW"));
}

TEST_F(UserPane, PaneMakesItsWebWindowFillingIt) {
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 400, 300));
  // A pane deletes itself with its window.
  auto* pane = new CUserPaneWnd;
  ASSERT_TRUE(pane->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 5));
  CUserHtmlSink* sink = pane->GetSink();
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->GetDlgCtrlID(), static_cast<int>(CUserPaneWnd::kSinkId));
  ASSERT_NE(sink->GetBrowser(), nullptr);
  pane->MoveWindow(0, 0, 250, 120);
  CRect rc;
  sink->GetBrowser()->GetWindowRect(&rc);
  EXPECT_EQ(rc.Width(), 250);
  EXPECT_EQ(rc.Height(), 120);
  const HWND sinkWnd = sink->GetSafeHwnd();
  pane->DestroyWindow();
  EXPECT_FALSE(::IsWindow(sinkWnd));
}

}  // namespace
