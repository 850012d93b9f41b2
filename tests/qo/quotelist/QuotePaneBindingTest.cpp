#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "QOVProxy/QOVProxy.h"
#include "QuotePaneDataFixture.h"
#include "qo/document/qoView.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/pane/PaneWnd.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTitle/QOTitle.h"

namespace {

using namespace qldata;

class QuotePaneBindingTest : public QuotePaneDataTest {
 protected:
  // A user list of the hub's list manager, bound by the next Create.
  void UseUserList(const std::string& id, const std::string& name, int n) {
    m_lists.emplace_back(id, name, n);
    m_useList = std::make_unique<CListID>(LIST_TYPE_USER, id);
  }
  // The lists go to the manager once the settings hold theirs: binding the settings registers
  // the list the settings name.
  void Create(int n) {
    QuotePaneDataTest::Create(
        n, [](CQuoteModeData&) {},
        [this](CDataTestPane&) {
          for (const auto& [id, name, rows] : m_lists)
            ASSERT_TRUE(
                m_hub->GetSymbolListMgr()->AddSymbolList(id, LIST_TYPE_USER, name, Ids(rows), 1));
        });
  }
  using QuotePaneDataTest::Create;
  std::vector<std::tuple<std::string, std::string, int>> m_lists;
  LRESULT SyncSymbol(const std::string& symbol) {
    return m_pane->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
  }
  LRESULT SyncList(CListID* list, const char* text = "") {
    return m_pane->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(list),
                               reinterpret_cast<LPARAM>(text));
  }
  LRESULT SettingNotice(int sub, const std::string& text) {
    QOV_NOTIFY_CMD cmd{};
    cmd.nCommand = sub;
    std::strncpy(cmd.szText, text.c_str(), sizeof cmd.szText - 1);
    return m_pane->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&cmd));
  }
  std::string FocusSymbol() {
    std::string text;
    m_pane->GetSymbolText(&text);
    return text;
  }
};

TEST_F(QuotePaneBindingTest, SymbolSyncMovesTheFocusOnlyToASymbolOfTheList) {
  UseUserList("U1", "mine", 8);
  Create(8);
  ASSERT_EQ(m_pane->GetRowCount(), 8);
  SyncSymbol(Id(5));
  EXPECT_EQ(m_pane->GetFocusRow(), 5);
  EXPECT_EQ(m_pane->Settings()->GetActiveSymbolID(), Id(5));
  // A symbol that is not in the list changes nothing.
  SyncSymbol("9999.TW");
  EXPECT_EQ(m_pane->GetFocusRow(), 5);
  // Locked, nothing moves.
  m_pane->Settings()->SetLockSymbol(1);
  SyncSymbol(Id(2));
  EXPECT_EQ(m_pane->GetFocusRow(), 5);
  // An id list ignores the page's symbol.
  m_useList.reset();
  Create(8);
  SyncSymbol(Id(3));
  EXPECT_EQ(m_pane->GetFocusRow(), 0);
}

TEST_F(QuotePaneBindingTest, ListSyncTakesANewListAndIgnoresTheSameOne) {
  Create(4);
  CListID ids(LIST_TYPE_IDS, Ids(6));
  EXPECT_EQ(SyncList(&ids), 1);
  EXPECT_EQ(m_pane->GetRowCount(), 6);
  EXPECT_EQ(m_pane->GetFocusRow(), 0);
  EXPECT_EQ(m_pane->Settings()->GetListID(0)->GetID(), Ids(6));
  // The same user list as the bound one is handled and ignored.
  UseUserList("U2", "two", 3);
  Create(3);
  m_pane->subscriptions.clear();
  CListID same(LIST_TYPE_USER, "U2");
  EXPECT_EQ(SyncList(&same), 1);
  EXPECT_TRUE(m_pane->subscriptions.empty());
  // Locked: not handled.
  m_pane->Settings()->SetLockSymbol(1);
  EXPECT_EQ(SyncList(&ids), 0);
  EXPECT_EQ(m_pane->GetRowCount(), 3);
  // No list: not handled.
  EXPECT_EQ(SyncList(nullptr), 0);
}

TEST_F(QuotePaneBindingTest, SetListBindsTheListOfItsText) {
  Create(4);
  const std::string text = "5," + Ids(2);
  m_pane->SendMessage(QOM_SYNC_SYMBOL, reinterpret_cast<WPARAM>(text.c_str()), 0);
  EXPECT_EQ(m_pane->GetRowCount(), 2);
  // A text that is no list id leaves the list alone.
  const std::string bad = "no list";
  m_pane->SendMessage(QOM_SYNC_SYMBOL, reinterpret_cast<WPARAM>(bad.c_str()), 0);
  EXPECT_EQ(m_pane->GetRowCount(), 2);
}

// The list selector of a user list holds every user list and selects the bound one; a change of
// the lists' count fills it again.
TEST_F(QuotePaneBindingTest, TheListSelectorFollowsTheUserLists) {
  UseUserList("UA", "alpha", 3);
  UseUserList("UB", "beta", 2);
  Create(2);
  m_pane->FillListCombos();
  CQOCustomizeComboBox& combo = m_pane->GetListCombo();
  const int lists = m_hub->GetSymbolListMgr()->GetQOSymbolListCount(LIST_TYPE_USER);
  ASSERT_EQ(combo.GetCount(), lists);
  std::string selected;
  combo.GetLBText(combo.GetCurSel(), selected);
  EXPECT_EQ(selected, "beta");
  // The pane frame's title: the list's name before the pane type's.
  const std::string type = m_pane->CPaneWnd::GetTitle(0);
  ASSERT_FALSE(type.empty());
  EXPECT_EQ(m_pane->GetTitle(0), "beta " + type);
  ASSERT_EQ(static_cast<int>(m_pane->GetListItems().size()), lists);
  ASSERT_TRUE(m_hub->GetSymbolListMgr()->AddSymbolList("UC", LIST_TYPE_USER, "gamma", Ids(1), 1));
  SettingNotice(4, "ListCntChange");
  EXPECT_EQ(combo.GetCount(), lists + 1);
}

// Where the manager gives the list no name of its own, the frame's title names the default list.
TEST_F(QuotePaneBindingTest, TheTitleNamesTheDefaultListForAListWithoutAName) {
  m_lists.emplace_back("UA", "alpha", 2);
  m_lists.emplace_back("UB", "beta", 2);
  Create(3);
  const std::string type = m_pane->CPaneWnd::GetTitle(0);
  ASSERT_FALSE(type.empty());
  CQOSymbolListMgr* mgr = m_hub->GetSymbolListMgr();
  QOSymbolListInfo info{};
  ASSERT_TRUE(mgr->GetQOSymbolListInfo(mgr->GetDefaultListIdx(), &info, LIST_TYPE_USER));
  const std::string def(info.szName);
  ASSERT_NE(def, "beta");
  const struct {
    int listType;
    std::string id;
    std::string name;
  } cases[] = {
      {LIST_TYPE_IDS, Ids(3), def},
      {LIST_TYPE_ALL, "", def},
      {LIST_TYPE_USER, "UB", "beta"},
      {LIST_TYPE_USER, "NONE", def},
  };
  for (const auto& c : cases) {
    CListID id(c.listType, c.id);
    m_pane->Settings()->SetListID(&id);
    EXPECT_EQ(m_pane->GetTitle(0), c.name + " " + type) << c.listType << " " << c.id;
  }
}

TEST_F(QuotePaneBindingTest, TheWidthNoticeStartsAndStopsItsTimer) {
  Create(3);
  m_pane->KillTimer(CQuotePaneWnd::kWidthTimer);
  SettingNotice(18, "1");
  EXPECT_TRUE(m_pane->KillTimer(CQuotePaneWnd::kWidthTimer));
  SettingNotice(18, "1");
  SettingNotice(18, "0");
  EXPECT_FALSE(m_pane->KillTimer(CQuotePaneWnd::kWidthTimer));
}

// The title's cycle timer runs only for a positive cycle time; a later 0 stops it.
TEST_F(QuotePaneBindingTest, TheTitleCycleTimerStopsWhenItsTimeBecomesZero) {
  Title("T_CYC", "1,2");
  CQOTitle* title = m_hub->GetTitleMgr()->GetTitle("T_CYC");
  ASSERT_NE(title, nullptr);
  title->SetCycleTime(5);
  Create(3, [](CQuoteModeData& s) { s.SetTitleListID("T_CYC"); });
  EXPECT_TRUE(m_pane->KillTimer(CQuotePaneWnd::kTitleCycleTimer));
  m_pane->SetNeedUpdate();
  title->SetCycleTime(0);
  m_pane->SetNeedUpdate();
  EXPECT_FALSE(m_pane->KillTimer(CQuotePaneWnd::kTitleCycleTimer));
}

// Only the rows of the subscribed window take quote notices; one outside repaints nothing.
TEST_F(QuotePaneBindingTest, ANoticeOutsideTheSubscribedWindowRepaintsNothing) {
  Create(1000);
  for (CQuoteListGridWnd* grid : m_pane->GetGrids()) grid->UpdateWindow();
  const auto outside = QuoteNotice(Id(900), 48, 1234);
  Notify(MVS_SymbolChange, outside.data());
  for (CQuoteListGridWnd* grid : m_pane->GetGrids()) EXPECT_FALSE(grid->HasPendingCells());
  const auto inside = QuoteNotice(Id(1), 48, 1234);
  m_pane->Key(Id(1)).SetField(48, 1234);
  Notify(MVS_SymbolChange, inside.data());
  EXPECT_TRUE(m_pane->GetGrid(0)->HasPendingCells());
}

// Every row of the list names the same underlying symbol.
int UnderlyingAttrs(const char* ids, int, void** records, int* count) {
  const std::string list = ids;
  const int n = static_cast<int>(std::count(list.begin(), list.end(), ',')) + 1;
  char* block = static_cast<char*>(std::calloc(static_cast<size_t>(n), kExtendAttrRecordSize));
  for (int i = 0; i < n; ++i) std::strcpy(block + i * kExtendAttrRecordSize + 2, "V1=2330.TW");
  *records = block;
  *count = n;
  return 1;
}

// The ids of every base-record read, then the reads of the id lists' records.
std::vector<std::string> g_baseReads;
int RecordedBaseAttrs(const char* ids, char** records, int* count, int flag) {
  g_baseReads.emplace_back(ids ? ids : "");
  return qlpane::BaseAttrs(ids, records, count, flag);
}

// A change of an exchange's symbols reaches the underlying list too: its row of that symbol
// reads its base record again.
TEST_F(QuotePaneBindingTest, AnExchangeNoticeReachesTheUnderlyingList) {
  Title("T_UL", "1,2,159");
  GetQuoteEngineCalls().GetExtendAttr = UnderlyingAttrs;
  Create(3, [](CQuoteModeData& s) { s.SetTitleListID("T_UL"); });
  CStockList* underlying = m_pane->GetUnderlyingList();
  ASSERT_NE(underlying, nullptr);
  ASSERT_EQ(underlying->GetCount(), 1);
  GetQuoteEngineCalls().GetBaseAttrs = RecordedBaseAttrs;
  g_baseReads.clear();
  // One symbol of exchange 1 (the id lists' rows are of exchange 1) changed.
  char record[256] = {};
  const int32_t count = 1;
  std::memcpy(record, &count, sizeof count);
  std::strcpy(record + 4, "2330.TW");
  const int16_t exch = 1;
  std::memcpy(record + 196, &exch, sizeof exch);
  Notify(MVS_ExchSymbolChage, record);
  EXPECT_EQ(g_baseReads, (std::vector<std::string>{"2330.TW"}));
  EXPECT_EQ(m_pane->GetUnderlyingList(), underlying);
}

// While grid 0 holds the mouse (a column drag), a quote notice repaints no cell.
TEST_F(QuotePaneBindingTest, NoCellRepaintsWhileGridZeroHoldsTheMouse) {
  Create(5);
  CQuoteListGridWnd* grid = m_pane->GetGrid(0);
  grid->UpdateWindow();
  grid->SetCapture();
  m_pane->Key(Id(1)).SetField(48, 1234);
  const auto notice = QuoteNotice(Id(1), 48, 1234);
  Notify(MVS_SymbolChange, notice.data());
  EXPECT_FALSE(grid->HasPendingCells());
  ReleaseCapture();
  m_pane->Key(Id(1)).SetField(48, 1240);
  const auto later = QuoteNotice(Id(1), 48, 1240);
  Notify(MVS_SymbolChange, later.data());
  // The row's second notice of the burst draws at the burst's end.
  RunPosted();
  EXPECT_TRUE(grid->HasPendingCells());
}

// A row's first notice of a burst draws at once; its later ones wait for the burst's end (the
// pane's posted message or a paint of its grids), which draws the row once with its newest quote.
TEST_F(QuotePaneBindingTest, ARowsLaterNoticesOfABurstDrawOnceAtItsEnd) {
  Create(5);
  CQuoteListGridWnd* grid = m_pane->GetGrid(0);
  grid->UpdateWindow();
  auto cell = [&](int row) {
    std::string text;
    m_pane->GetFieldTable()->GetFieldValue(row, 48, 1, text);
    return text;
  };
  auto send = [&](int row, int32_t price) {
    m_pane->Key(Id(row)).SetField(48, price);
    const auto notice = QuoteNotice(Id(row), 48, price);
    Notify(MVS_SymbolChange, notice.data());
  };
  send(1, 1234);
  EXPECT_EQ(cell(1), "12.34");
  EXPECT_TRUE(grid->HasPendingCells());
  send(1, 1250);
  send(1, 1260);
  send(2, 1300);  // another row's first notice draws at once
  EXPECT_EQ(cell(1), "12.34");
  EXPECT_EQ(cell(2), "13.00");
  RunPosted();
  EXPECT_EQ(cell(1), "12.60");
  // The burst is over: the next notice draws at once.
  send(1, 1270);
  EXPECT_EQ(cell(1), "12.70");
  // A paint ends the burst too: the row that waits is drawn into it.
  grid->UpdateWindow();
  send(1, 1280);
  send(1, 1290);
  EXPECT_EQ(cell(1), "12.80");
  grid->UpdateWindow();
  EXPECT_EQ(cell(1), "12.90");
  EXPECT_FALSE(grid->HasPendingCells());
}

TEST_F(QuotePaneBindingTest, RefreshAsksThePoolsForThePageAndClearsTheCues) {
  Create(
      5, [](CQuoteModeData& s) { s.SetBkCue(1); },
      [](CDataTestPane& p) {
        p.Key(Id(0)).SetField(48, 110);
        p.Key(Id(0)).SetField(7, 100);
      });
  const auto notice = QuoteNotice(Id(0), 48, 110);
  Notify(MVS_SymbolChange, notice.data());
  ASSERT_FALSE(m_pane->GetBkCueMap().empty());
  m_pane->SendMessage(1541, 0, 0);
  EXPECT_TRUE(m_pane->GetBkCueMap().empty());
  ASSERT_EQ(m_pane->refreshed[CQuotePaneWnd::kRowPool].size(), 1u);
  EXPECT_EQ(m_pane->refreshed[CQuotePaneWnd::kRowPool][0], Ids(5) + ",");
  // No spot or related ids: those pools are not asked.
  EXPECT_TRUE(m_pane->refreshed[CQuotePaneWnd::kSpotPool].empty());
  EXPECT_TRUE(m_pane->IsListChanged());
}

}  // namespace
