// The bookmark folders' menus: one control per bookmark or folder of a document node, the menu
// ids 25360 to 25510 handed out in order and tied to their nodes, the shown captions.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/frame/BookmarkPopups.h"
#include "qoUtil/XmlDoc.h"
#include "support/UiTest.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/MDIFrameWnd.h"
#include "toolkit/PopupBar.h"
#include "win/Codec.h"

#include <pugixml.hpp>

namespace {

// Builds bookmark menus from small XML documents and checks which controls appear, which menu ids
// they get and which nodes those ids lead back to. SetUp makes a real frame with command bars and
// an empty popup bar, and sets the shared id counter back to its first value. Each test then feeds
// one category through AddCategory, which fills the menu and m_map together. The tests read the
// controls for what is shown and look up m_map by id for the node behind an entry.
class BookmarkPopupsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_frame = new CXTPMDIFrameWnd;
    ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
    ASSERT_TRUE(m_frame->InitCommandBars());
    m_hFrame = m_frame->m_hWnd;
    m_bars = m_frame->GetCommandBars();
    m_menu.reset(CXTPPopupBar::CreatePopupBar(m_bars));
    // The counter is static, so ids handed out by an earlier test would otherwise shift the exact
    // ids expected here.
    CBMCtrlPopupBase::s_nNextMenuId = kBMFirstMenuId;
  }
  void TearDown() override {
    // The popup bar was created on the frame's command bars, so it goes before the frame does.
    m_menu.reset();
    // Tests the saved handle, not m_frame: the frame object is gone once its window is. After a
    // failed Create the handle is still null and nothing is destroyed.
    if (::IsWindow(m_hFrame)) m_frame->DestroyWindow();
  }
  // The children of the document's first category, each added to the menu.
  void AddCategory(const std::string& xml) {
    m_doc = std::make_shared<CXmlDoc>();
    // A failed load leaves only this helper; the menu stays empty and the caller's count assertion
    // ends the test.
    ASSERT_TRUE(m_doc->LoadStringA(xml));
    const pugi::xml_node category = m_doc->GetRootElement().first_child();
    AddBookmarkMenu(m_menu->GetControls(), m_bars, {0, TRUE, m_doc, category.internal_object()},
                    m_map);
  }

  CXTPMDIFrameWnd* m_frame = nullptr;  // deletes itself with its window
  HWND m_hFrame = nullptr;
  CXTPCommandBars* m_bars = nullptr;
  std::unique_ptr<CXTPPopupBar> m_menu;
  // Holds the document for as long as m_map is read, since the entries' nodes are handles into its
  // tree.
  std::shared_ptr<CXmlDoc> m_doc;
  BMCommandMap m_map;
};

TEST_F(BookmarkPopupsTest, AFolderShowsAsManyEntriesAsThereAreMenuIds) {
  std::string items;
  for (int i = 0; i < 200; ++i)
    items += "<ITEM Text='b" + std::to_string(i) + "' Url='page://" + std::to_string(i) + "'/>";
  AddCategory("<BOOKMARK><CATEGORY Name='C'>" + items + "</CATEGORY></BOOKMARK>");
  CXTPControls* controls = m_menu->GetControls();
  // 25360 to 25510 inclusive is 151 ids, so of the 200 items b0 to b150 get an entry and the other
  // 49 none.
  ASSERT_EQ(controls->GetCount(), 151);
  EXPECT_EQ(controls->GetAt(0)->GetID(), 25360);
  EXPECT_EQ(controls->GetAt(150)->GetID(), 25510);
  EXPECT_EQ(m_map.size(), 151u);
  const BMCommandEntry& last = m_map.at(25510);
  EXPECT_FALSE(last.bFolder);
  EXPECT_STREQ(pugi::xml_node(last.node).attribute("Url").value(), "page://150");
}

TEST_F(BookmarkPopupsTest, FoldersOpenAsSubMenusAndOtherTagsAreLeftOut) {
  // The mixed-case fOLDer must still count as a folder, and its name decodes to "&Sub", a caption
  // with a mnemonic.
  AddCategory(
      "<BOOKMARK><CATEGORY Name='C'>"
      "<ITEM Text='first' Url='page://1'/>"
      "<fOLDer Name='&amp;Sub'><ITEM Text='inner' Url='page://2'/>"
      "<FOLDER Name='Deeper'><ITEM Text='deepest' Url='page://3'/></FOLDER></fOLDer>"
      "<LINK Text='other' Url='page://4'/>"
      "<ITEM Text='after' Url='page://5'/>"
      "</CATEGORY></BOOKMARK>");
  CXTPControls* controls = m_menu->GetControls();
  ASSERT_EQ(controls->GetCount(), 3) << "the LINK element is no entry";
  auto* sub = dynamic_cast<CBMSubFolderPopup*>(controls->GetAt(1));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetIconId(), kBMFolderIcon);
  EXPECT_EQ(controls->GetAt(0)->GetIconId(), kBMBookmarkIcon);
  EXPECT_TRUE(m_map.at(static_cast<UINT>(sub->GetID())).bFolder);
  // The menu's own entries take their ids first; each sub-menu takes the ids after them.
  EXPECT_EQ(controls->GetAt(2)->GetID(), 25362);
  CXTPControls* inner = sub->GetCommandBar()->GetControls();
  ASSERT_EQ(inner->GetCount(), 2);
  // The top level took 25360 to 25362 (LINK uses up no id), so the sub-menu has 25363 for "inner"
  // and 25364 for "Deeper", which leaves 25365 for "deepest".
  EXPECT_EQ(inner->GetAt(0)->GetID(), 25363);
  auto* deeper = dynamic_cast<CBMSubFolderPopup*>(inner->GetAt(1));
  ASSERT_NE(deeper, nullptr);
  EXPECT_EQ(deeper->GetCommandBar()->GetControls()->GetAt(0)->GetID(), 25365);
  EXPECT_STREQ(pugi::xml_node(m_map.at(25365).node).attribute("Url").value(), "page://3");
  EXPECT_EQ(sub->GetCommandBar()->GetTitle(), "Sub") << "the bar's title without mnemonics";
}

TEST_F(BookmarkPopupsTest, ABigSubFolderLeavesTheMenusOwnEntriesTheirIds) {
  std::string items;
  for (int i = 0; i < 200; ++i)
    items += "<ITEM Text='s" + std::to_string(i) + "' Url='page://s" + std::to_string(i) + "'/>";
  // The big folder stands first on purpose: were it filled as soon as it is met, its items would
  // use up the range before "after" got an id.
  AddCategory("<BOOKMARK><CATEGORY Name='C'><FOLDER Name='Big'>" + items +
              "</FOLDER><ITEM Text='after' Url='page://after'/></CATEGORY></BOOKMARK>");
  CXTPControls* controls = m_menu->GetControls();
  ASSERT_EQ(controls->GetCount(), 2) << "the entry after the big folder is still shown";
  EXPECT_EQ(controls->GetAt(1)->GetID(), 25361);
  EXPECT_STREQ(pugi::xml_node(m_map.at(25361).node).attribute("Url").value(), "page://after");
  auto* sub = dynamic_cast<CBMSubFolderPopup*>(controls->GetAt(0));
  ASSERT_NE(sub, nullptr);
  // The sub-menu shows what the ids its parent left allow: 25362 to 25510.
  EXPECT_EQ(sub->GetCommandBar()->GetControls()->GetCount(), 149);
}

TEST_F(BookmarkPopupsTest, CaptionsAreCutAtSixteenBytesOnACharacterBoundary) {
  const std::string sixteen(16, 'a');
  const std::string seventeen(17, 'a');
  // 15 single bytes and a double-byte character: the character stays whole.
  const std::string straddle = std::string(15, 'a') + "台";
  const std::string longer = straddle + "b";
  // Lengths count two bytes per Chinese character. The straddling caption has 17 bytes, so it gets
  // the dots although all of it is shown; the last one has 18 bytes and keeps eight characters,
  // exactly 16.
  const struct {
    std::string caption;
    std::string shown;
  } cases[] = {
      {sixteen, sixteen},
      {seventeen, sixteen + "..."},
      {straddle, straddle + "..."},
      {longer, straddle + "..."},
      {"台積電鴻海聯發科技", "台積電鴻海聯發科..."},
  };
  for (const auto& c : cases) {
    m_menu->GetControls()->RemoveAll();
    // The entries go before AddCategory replaces m_doc, so none is left pointing into the previous
    // case's document.
    m_map.clear();
    CBMCtrlPopupBase::s_nNextMenuId = kBMFirstMenuId;
    AddCategory("<BOOKMARK><CATEGORY Name='C'><ITEM Text='" + c.caption +
                "' Url='page://x'/></CATEGORY></BOOKMARK>");
    ASSERT_EQ(m_menu->GetControls()->GetCount(), 1) << c.caption;
    CXTPControl* control = m_menu->GetControls()->GetAt(0);
    EXPECT_EQ(std::string(control->GetCaption()), c.shown) << c.caption;
    EXPECT_EQ(std::string(control->GetTooltip()), c.caption) << "the whole caption";
  }
}

}  // namespace
