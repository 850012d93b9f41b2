// The quote list pane inside a page: its focus moves reach the other tabs of a multi-sync area.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../pane/PaneFrameFixture.h"
#include "QuotePaneTestSupport.h"
#include "feed/Messages.h"
#include "qo/base/QovNotices.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PaneFrame.h"
#include "support/AttrElement.h"

namespace {

using namespace pagewnd_test;

constexpr int kQuoteMode = CQuoteModeData::kModeId;
constexpr UINT kFocusUp = 6204;
constexpr UINT kFocusDown = 6205;

class QuotePanePageTest : public PaneFrameTest {
 protected:
  void SetUp() override {
    PaneFrameTest::SetUp();
    GetQuoteEngineCalls() = {};
    GetQuoteEngineCalls().GetBaseAttrs = qlpane::BaseAttrs;
    ASSERT_TRUE(m_hub.Start("qlpage"));
  }
  void TearDown() override {
    // The panes leave the hub before it goes.
    PaneFrameTest::TearDown();
    m_hub.Stop();
    ResetQuoteEngineCalls();
  }

  // One area of two quote list tabs over an id list of n symbols; the first is shown.
  void OpenTwoTabs(int nMultiSync, int n) {
    auto set = MakeSet(1);
    CAreaEntry* entry = set->GetPage(0)->GetAreaEntry(0);
    ASSERT_NE(entry, nullptr);
    const CRect rect = entry->m_records.front()->GetRect();
    entry->m_records.clear();
    CListID list(LIST_TYPE_IDS, qlpane::Ids(n));
    for (int tab = 0; tab < 2; ++tab) {
      auto record = std::make_unique<CPaneRecord>();
      record->SetRect(rect);
      record->SetMode(kQuoteMode);
      auto* settings = dynamic_cast<CQuoteModeData*>(record->CreateModeData(kQuoteMode));
      ASSERT_NE(settings, nullptr);
      settings->SetListID(&list);
      settings->SetTitleListID("SYS_PRICE");
      settings->ApplyDefaults();
      entry->m_records.push_back(std::move(record));
    }
    entry->m_nMultiSync = nMultiSync;
    entry->m_nShowTab = 1;
    entry->m_nActive = 0;
    ASSERT_NO_FATAL_FAILURE(OpenFirstFrame(*set));
    ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pPane));
    PumpPosted();
  }
  CQuotePaneWnd* Shown() const { return dynamic_cast<CQuotePaneWnd*>(m_pPane->GetPaneAt(0)); }
  // The symbol the hidden tab's settings hold.
  std::string HiddenSymbol() const {
    auto* data = dynamic_cast<CQuoteModeData*>(m_pPane->GetRecordAt(1)->GetModeData(kQuoteMode));
    return data ? data->GetActiveSymbolID() : "(no settings)";
  }

  CScratchHub m_hub;
};

TEST_F(QuotePanePageTest, FocusCommandsCarryTheFocusSymbolToTheOtherTabsOfAMultiSyncArea) {
  struct Case {
    const char* name;
    int multiSync;
    std::vector<UINT> commands;
    int focus;
    const char* hidden;  // the hidden tab's symbol afterwards
  };
  const std::string third = qlpane::Symbol(2);
  const std::string second = qlpane::Symbol(1);
  const std::vector<Case> cases = {
      {"down twice", 1, {kFocusDown, kFocusDown}, 2, third.c_str()},
      {"down twice, up once", 1, {kFocusDown, kFocusDown, kFocusUp}, 1, second.c_str()},
      {"an area without multi sync", 0, {kFocusDown, kFocusDown}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenTwoTabs(c.multiSync, 8);
    CQuotePaneWnd* pane = Shown();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return pane->GetRowCount() == 8; }, 10000));
    const std::string before = HiddenSymbol();
    for (UINT id : c.commands) pane->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(pane->GetFocusRow(), c.focus);
    EXPECT_EQ(HiddenSymbol(), *c.hidden ? std::string(c.hidden) : before);
    m_pFrame->MDIGetActive()->DestroyWindow();
    PumpPosted();
  }
}

// Without a row cursor, a focus move puts the frame's default caption back on the tab.
TEST_F(QuotePanePageTest, AFocusMoveWithoutCursorRestoresTheDefaultCaption) {
  OpenTwoTabs(0, 8);
  CQuotePaneWnd* pane = Shown();
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return pane->GetRowCount() == 8; }, 10000));
  ASSERT_EQ(pane->GetQuoteModeData()->GetShowCursor(), 0);
  CPageTabBar* tabs = m_pPane->GetTabBar();
  ASSERT_NE(tabs, nullptr);
  std::string text;
  ASSERT_TRUE(tabs->GetTabName(0, text));
  const std::string caption = text;
  ASSERT_FALSE(caption.empty());
  tabs->SetTabName("stale", 0);
  pane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(pane->GetFocusRow(), 1);
  ASSERT_TRUE(tabs->GetTabName(0, text));
  EXPECT_EQ(text, caption);
}

// A trade login and a refreshed holdings list reload the pane's list on their own: the page
// stays as the user left it, with no "*" and nothing to save; the user's move of the focus
// marks it.
TEST_F(QuotePanePageTest, TradeNoticesReloadTheListWithoutMarkingThePage) {
  OpenTwoTabs(0, 8);
  CQuotePaneWnd* pane = Shown();
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return pane->GetRowCount() == 8; }, 10000));
  // The login notice's record: the service id, then its login state; the holdings notice's:
  // two texts of 32 bytes, then the account kind.
  BYTE record[QOV_NOTIFY_RECORD_SIZE] = {};
  std::memcpy(record, "RUVO", 4);
  const int one = 1;
  std::memcpy(record + 32, &one, sizeof one);
  for (const int kind : {QOV_NOTIFY_TRADE_LOGIN, QOV_NOTIFY_TRADE_HOLDINGS}) {
    SCOPED_TRACE(kind);
    pane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(pane->GetFocusRow(), 1);
    m_pDoc->SetPageModified(0);
    pane->SendMessage(QOM_APP_NOTIFY, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(record));
    PumpPosted();
    EXPECT_EQ(m_pDoc->GetModifiedLevel(), 0);
    EXPECT_EQ(pane->GetRowCount(), 8);
    // The reload keeps the focus on the row of the settings' symbol.
    EXPECT_EQ(pane->GetFocusRow(), 1);
    pane->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(pane->GetFocusRow(), 0);
    EXPECT_EQ(m_pDoc->GetModifiedLevel(), 1);
  }
}

// A list chosen in the settings sheet reaches the other tabs of a multi-sync area.
TEST_F(QuotePanePageTest, AListChangedInTheSettingsReachesTheOtherTabs) {
  OpenTwoTabs(1, 8);
  CQuotePaneWnd* pane = Shown();
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return pane->GetRowCount() == 8; }, 10000));
  CQuoteModeData* settings = pane->GetQuoteModeData();
  CQuoteModeData changed;
  changed.Assign(*settings);
  changed.Copy(*settings);
  CListID list(LIST_TYPE_IDS, qlpane::Ids(3));
  changed.SetListID(&list);
  ASSERT_TRUE(pane->ApplyModeData(settings, &changed));
  EXPECT_EQ(pane->GetRowCount(), 3);
  auto* hidden = dynamic_cast<CQuoteModeData*>(m_pPane->GetRecordAt(1)->GetModeData(kQuoteMode));
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->GetListID(0)->GetID(), qlpane::Ids(3));
}

// The pane frame's commands read the quote settings: the column count checks its command, the
// group lock takes away the group list command alone.
TEST_F(QuotePanePageTest, FrameCommandsFollowTheQuoteSettings) {
  OpenTwoTabs(0, 3);
  auto* data = dynamic_cast<CQuoteModeData*>(m_pPane->GetRecord()->GetCurrentModeData());
  ASSERT_NE(data, nullptr);
  data->SetColumn(3);
  for (UINT id = 9661; id <= 9665; ++id) EXPECT_EQ(Update(id).checked, id == 9663 ? 1 : 0) << id;
  data->SetLockGroup(false);
  for (UINT id = 5002; id <= 5005; ++id) EXPECT_EQ(Update(id).enabled, 1) << id;
  data->SetLockGroup(true);
  for (UINT id = 5002; id <= 5005; ++id) EXPECT_EQ(Update(id).enabled, id == 5003 ? 0 : 1) << id;
}

// A page carries the user's own title sets its quote panes show, each once; system sets stay
// out.
TEST_F(QuotePanePageTest, PageCarriesEachUserTitleOnce) {
  CQOTitleMgr* titles = m_hub->GetService()->GetTitleMgr();
  ASSERT_NE(titles, nullptr);
  ASSERT_TRUE(titles->SetUserTitle("U1", "Own", "1,2,48"));
  titles->GetTitle("U1")->SetCycleTime(7);
  const std::string absent = "<absent>";
  struct Case {
    std::string title;
    std::string id, name, cycle, value;  // written
  };
  const std::vector<Case> cases = {{"U1", "U1", "Own", "7", "1,2,48"},
                                   {"U1", absent, absent, absent, absent},
                                   {CQOTitleMgr::kDefaultID, absent, absent, absent, absent},
                                   {"", absent, absent, absent, absent}};
  std::set<std::string> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    CPaneRecord record;
    record.SetMode(kQuoteMode);
    auto* data = dynamic_cast<CQuoteModeData*>(record.CreateModeData(kQuoteMode));
    ASSERT_NE(data, nullptr);
    data->SetTitleListID(c.title);
    CElement out("<TitleList/>", TRUE);
    ASSERT_TRUE(record.SaveTitle(out.set.get(), &seen));
    EXPECT_EQ(Attr(out, "ID"), c.id);
    EXPECT_EQ(Attr(out, "Name"), c.name);
    EXPECT_EQ(Attr(out, "CycleTime"), c.cycle);
    EXPECT_EQ(Attr(out, "Value"), c.value);
  }
}

}  // namespace
