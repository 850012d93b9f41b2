// The user pane: its settings in the page file, the page's host calls of its web window, the
// pane's web window at the settings' address, and the window of warrant pages (its layout, its
// lists, the lists it sends and collapsing).

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/QovCommands.h"
#include "qo/dockpane/UserHtmlSink.h"
#include "qo/dockpane/UserHtmlSinkEx.h"
#include "qo/dockpane/UserPaneModeData.h"
#include "qo/dockpane/UserPaneWnd.h"
#include "qo/marketdata/StockMgr.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

// Follows the user pane from its stored settings up to its live windows. The settings object is
// shared: a sink gets a pointer to it, and page calls or clicks on the bar change it in place, so
// the tests read results from the settings as well as from the sink. The extended sink adds a bar
// with two entries, the web page (25220) and the symbol lists (25221), and its layout, width and
// filter rules are static functions tested without windows. Settings and symbol managers are
// handed over before the window is created.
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
  // Copying an object onto itself must not clear the strings it is reading from.
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.GetLinkAddr(), "http://pages.invalid/a");
}

TEST(UserPaneModeData, PageFileAttributesReadBack) {
  // Scroll, active item and collapse are set away from their defaults of 1, 25220 and 0, so a key
  // lost on the way would show. The ampersand in the address checks that XML escaping is undone on
  // reading.
  CUserPaneModeData data;
  data.SetLinkAddr("http://pages.invalid/a?x=1&y=2");
  data.SetShowScroll(0);
  data.SetWFilterParam("kind=put");
  data.SetActiveItem(25221);
  data.SetCollapse(1);
  data.SetPreClient(CRect(10, 20, 300, 400));
  CXmlDoc writeDoc;
  ASSERT_TRUE(writeDoc.LoadStringA("<Mode/>"));
  // TRUE makes a set for writing, FALSE below one for reading. The text is parsed into a second
  // document, so the values can only arrive through the XML.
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
  // The scheme is in capitals, so the address has to be matched without regard to case.
  ASSERT_TRUE(oldDoc.LoadStringA("<Mode LinkAddr=\"HTTP://www.broker.invalid/campaign/\"/>"));
  CAttrSetPtr old(CXmlAttrSet::Create(oldDoc, FALSE));
  ASSERT_TRUE(old);
  // This loads over the object filled above: the absent keys must bring back scroll 1 and item
  // 25220 instead of leaving 0 and 25221.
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
  // The call counts as handled although the settings ignore an empty value, so the page cannot
  // clear its search this way.
  EXPECT_TRUE(sink.OnExternalCall("SetValue", {"WarrantSearch", ""}, result));
  EXPECT_EQ(data.GetWFilterParam(), "strike>100");
  EXPECT_TRUE(sink.OnExternalCall("GetValue", {"WarrantSearch"}, result));
  EXPECT_EQ(result, "strike>100");
  // An unknown name is still a handled call and empties the result, which held the search text
  // until now. An unknown function, as below, returns FALSE.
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
  // Resizing only the pane must carry through the sink to the browser, which is why the browser's
  // rectangle is measured.
  pane->MoveWindow(0, 0, 250, 120);
  CRect rc;
  sink->GetBrowser()->GetWindowRect(&rc);
  EXPECT_EQ(rc.Width(), 250);
  EXPECT_EQ(rc.Height(), 120);
  // The handle is taken first because the pane object is gone after DestroyWindow; from then on
  // only the handle may be used.
  const HWND sinkWnd = sink->GetSafeHwnd();
  pane->DestroyWindow();
  EXPECT_FALSE(::IsWindow(sinkWnd));
}

}  // namespace

namespace {

// ---- The window of warrant pages ----

TEST(UserHtmlSinkExRules, LayoutOfTheStripTheButtonAndTheBar) {
  // Open, the strip is 18 high and the button 16 wide at its right end, 200 - 16 = 184, with the
  // bar filling the rest. Collapsed, the button is centred in the height: (300 - 16) / 2 = 142,
  // down to 158.
  const CRect client(0, 0, 200, 300);
  const auto open = CUserHtmlSinkEx::ComputeLayout(client, FALSE);
  EXPECT_EQ(open.button, CRect(184, 0, 200, 18));
  EXPECT_EQ(open.bar, CRect(0, 18, 200, 300));
  const auto closed = CUserHtmlSinkEx::ComputeLayout(CRect(0, 0, 16, 300), TRUE);
  EXPECT_EQ(closed.button, CRect(0, 142, 16, 158));
  EXPECT_TRUE(closed.bar.IsRectEmpty());
  // Too low for the strip: the bar has no height.
  EXPECT_EQ(CUserHtmlSinkEx::ComputeLayout(CRect(0, 0, 50, 10), FALSE).bar.Height(), 0);
}

TEST(UserHtmlSinkExRules, WideningKeepsTheWidthUnlessTheAreaBecameNarrower) {
  // A stored width that still fits, equality included, is kept. Otherwise a third of the area is
  // used, in whole numbers: 239 / 3 = 79 and 300 / 3 = 100.
  struct Case {
    int stored, area, expected;
  } cases[] = {{240, 900, 240}, {240, 240, 240}, {240, 239, 79}, {600, 300, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(CUserHtmlSinkEx::ExpandedWidth(c.stored, c.area), c.expected)
        << c.stored << " in " << c.area;
}

TEST(UserHtmlSinkExRules, SentListsKeepOnlyTheSymbolsThatPass) {
  // Maps a kept symbol to its position in the sent text, not in the source list: W2.TW is fourth
  // in the input but gets place 1. The map is emptied on the next call even when nothing passes.
  std::map<std::string, int> places;
  const auto warrants = [](const std::string& id) { return id[0] == 'W'; };
  EXPECT_EQ(CUserHtmlSinkEx::JoinSentIds({"W1.TW", "2330.TW", "", "W2.TW"}, warrants, &places),
            "W1.TW,W2.TW");
  EXPECT_EQ(places, (std::map<std::string, int>{{"W1.TW", 0}, {"W2.TW", 1}}));
  EXPECT_EQ(CUserHtmlSinkEx::JoinSentIds({"2330.TW", "2317.TW"}, warrants, &places), "");
  EXPECT_TRUE(places.empty());
  // The symbol table's test: attribute 110 is 1 and 111 is 2.
  CSymbolTableMgr table;
  SymbolTableEntry pass;
  std::strcpy(pass.info.szID, "W1.TW");
  pass.type = 1;
  pass.subType = 2;
  // Differs from the passing entry in its subtype alone, so its refusal shows that the type by
  // itself is not enough.
  SymbolTableEntry other = pass;
  std::strcpy(other.info.szID, "W2.TW");
  other.subType = 3;
  table.AddEntry(pass);
  table.AddEntry(other);
  EXPECT_TRUE(CUserHtmlSinkEx::IsSentSymbol(&table, "W1.TW"));
  EXPECT_FALSE(CUserHtmlSinkEx::IsSentSymbol(&table, "W2.TW"));
  EXPECT_FALSE(CUserHtmlSinkEx::IsSentSymbol(&table, "X.TW"));
  EXPECT_FALSE(CUserHtmlSinkEx::IsSentSymbol(nullptr, "W1.TW"));
}

// Builds a live sink over a real list manager. The list "Warrants" mixes two symbols that pass the
// filter with 2330.TW, which gets no table entry and therefore must drop out of what is sent.
class UserHtmlSinkExTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(lists.Init(""));
    ASSERT_TRUE(lists.AddSymbolList("W", LIST_TYPE_USER, "Warrants", "W1.TW,2330.TW,W2.TW", 0));
    for (const char* id : {"W1.TW", "W2.TW"}) {
      SymbolTableEntry e;
      std::strcpy(e.info.szID, id);
      e.type = 1;
      e.subType = 2;
      lists.GetSymbolTableMgr()->AddEntry(e);
    }
    ASSERT_TRUE(parent.CreateTop(0, 0, 400, 300));
    // Settings and managers must be in place before Create, which already selects the active entry
    // and fills the group from the lists.
    data.SetActiveItem(25221);
    sink.SetModeData(&data);
    sink.SetSymbolManagers(&lists, lists.GetSymbolTableMgr());
    ASSERT_TRUE(sink.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &parent,
                            CUserPaneWnd::kSinkId));
  }
  void TearDown() override {
    sink.DestroyWindow();
    parent.DestroyWindow();
  }
  CXTPTaskPanelGroup* Group() { return sink.GetTaskPanel().GetGroup(0); }
  // Finds an item by caption, since its index depends on which lists exist; -1 if there is none.
  // Look it up again after a refill.
  int ItemNamed(const std::string& name) {
    for (int i = 0; i < Group()->GetItemCount(); ++i)
      if (Group()->GetItem(i)->GetCaption() == name) return i;
    return -1;
  }

  // The sink keeps pointers to the lists and the settings, so they are declared before it and
  // destroyed after it.
  CQOSymbolListMgr lists;
  CUserPaneModeData data;
  CRecordingWnd parent{"parent"};
  CUserHtmlSinkEx sink;
};

TEST_F(UserHtmlSinkExTest, MadeWithTheBarTheListsAndTheActiveEntry) {
  CUserShortcutBar& bar = sink.GetShortcutBar();
  ASSERT_TRUE(bar.GetSafeHwnd());
  EXPECT_EQ(bar.GetDlgCtrlID(), 25219);
  ASSERT_NE(sink.GetBrowser(), nullptr);
  // The browser is a child of the bar, not of the sink, because the bar shows it as the client of
  // its first entry.
  EXPECT_EQ(sink.GetBrowser()->GetParent(), &bar);
  ASSERT_EQ(bar.GetItemCount(), 2);
  EXPECT_EQ(bar.GetItem(0)->GetClientWindow(), sink.GetBrowser());
  EXPECT_EQ(bar.GetItem(1)->GetClientWindow(), &sink.GetTaskPanel());
  EXPECT_EQ(bar.GetSelectedItem()->GetID(), 25221);  // ActiveItem
  CRect rc;
  // The rectangle comes in screen coordinates and must be converted before it can be compared with
  // the layout below the 18 high strip.
  bar.GetWindowRect(&rc);
  sink.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(0, 18, 200, 300));
  // The user's lists, the first selected.
  ASSERT_NE(Group(), nullptr);
  EXPECT_EQ(Group()->GetItemCount(), lists.GetQOSymbolListCount(LIST_TYPE_USER));
  EXPECT_EQ(static_cast<int>(sink.GetListRecords().size()), Group()->GetItemCount());
  EXPECT_GE(ItemNamed("Warrants"), 0);
  EXPECT_EQ(Group()->GetSelectedItem(), Group()->GetItem(0));
  EXPECT_EQ(sink.GetCollapseButton().GetDlgCtrlID(), 25222);
  EXPECT_EQ(sink.GetCollapseButton().GetCheck(), BST_UNCHECKED);
  // The user's choice of the web page is kept in the settings.
  bar.SendMessage(WM_LBUTTONDOWN, 0,
                  MAKELPARAM(bar.GetItem(0)->GetItemRect().CenterPoint().x,
                             bar.GetItem(0)->GetItemRect().CenterPoint().y));
  bar.SendMessage(WM_LBUTTONUP, 0,
                  MAKELPARAM(bar.GetItem(0)->GetItemRect().CenterPoint().x,
                             bar.GetItem(0)->GetItemRect().CenterPoint().y));
  EXPECT_EQ(data.GetActiveItem(), 25220);
  sink.RedrawWindow();
}

TEST_F(UserHtmlSinkExTest, AClickedListSendsItsWarrantsOnlyWhileTheListsShow) {
  const int warrants = ItemNamed("Warrants");
  ASSERT_GE(warrants, 0);
  CXTPTaskPanelGroupItem* item = Group()->GetItem(warrants);
  sink.GetTaskPanel().OnClick(item);
  EXPECT_EQ(sink.GetLastSentText(), "W1.TW,W2.TW");
  EXPECT_EQ(Group()->GetSelectedItem(), item);
  // With the web page showing, list clicks send nothing.
  ASSERT_TRUE(sink.SendListOfItem(-1) == FALSE);
  sink.GetShortcutBar().SelectItem(sink.GetShortcutBar().GetItem(0));
  // The new list holds only W2.TW, so a wrongly sent click would change the text. FillSymbolLists
  // is needed for the item to exist in the group.
  ASSERT_TRUE(lists.AddSymbolList("V", LIST_TYPE_USER, "Calls", "W2.TW", 0));
  sink.FillSymbolLists();
  sink.GetTaskPanel().OnClick(Group()->GetItem(ItemNamed("Calls")));
  EXPECT_EQ(sink.GetLastSentText(), "W1.TW,W2.TW");
}

TEST_F(UserHtmlSinkExTest, ListChangesRefillTheGroupOrSendTheFocusedListAgain) {
  const int before = Group()->GetItemCount();
  QOV_NOTIFY_CMD record{};
  record.nCommand = QOV_CMD_LISTS_CHANGED;
  ASSERT_TRUE(lists.AddSymbolList("N", LIST_TYPE_USER, "New", "W1.TW", 0));
  // SendMessage returns only after the sink has handled the notice, so passing the address of a
  // local record works.
  sink.SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(Group()->GetItemCount(), before + 1);
  // The focused list's symbols changed: it is sent again.
  const int warrants = ItemNamed("Warrants");
  sink.GetTaskPanel().OnClick(Group()->GetItem(warrants));
  ASSERT_EQ(sink.GetLastSentText(), "W1.TW,W2.TW");
  // With 1 as the last argument the list of the same id is replaced, leaving W2.TW as its one
  // symbol.
  ASSERT_TRUE(lists.AddSymbolList("W", LIST_TYPE_USER, "Warrants", "W2.TW", 1));
  sink.SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(sink.GetLastSentText(), "W2.TW");
  // Other notices change nothing.
  record.nCommand = QOV_CMD_LISTS_CHANGED + 1;
  // The list really changes here, so W1.TW would appear if the sink reacted to the wrong command.
  ASSERT_TRUE(lists.AddSymbolList("W", LIST_TYPE_USER, "Warrants", "W1.TW", 1));
  sink.SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(sink.GetLastSentText(), "W2.TW");
}

TEST_F(UserHtmlSinkExTest, WithoutASplitWindowTheButtonCollapsesNothing) {
  // The parent is a plain recording window, so there is nothing to narrow. The setting, the
  // button's check and its tip must stay in the open state together.
  sink.SendMessage(WM_COMMAND, MAKEWPARAM(CUserHtmlSinkEx::kCollapseButton, BN_CLICKED), 0);
  EXPECT_EQ(data.GetCollapse(), 0);
  EXPECT_EQ(sink.GetCollapseButton().GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(sink.GetCollapseTip(), win::LoadStringText(CUserHtmlSinkEx::kCollapseTip));
}

}  // namespace
