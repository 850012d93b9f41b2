/*
 * Drives a pane frame through real windows and messages, and checks its tabs, mode switches,
 * rotation, names, order, list binding, notices and printing. A test opens a page with the
 * fixture's Open, which turns the given tabs into records of one area, then acts on m_pPane and
 * reads the frame, its area entry or the records back. A mode switch replaces the pane window,
 * while the settings stay in the record, one object per mode, so most checks of kept state go
 * through the record. The list tests put probe settings into records with Probe and start a hub in
 * SetUp, so that the lists exist before a page opens.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PaneFrameFixture.h"
#include "support/ScratchHub.h"
#include "qo/base/AppLog.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PaneWnd.h"
#include "qo/session/MsgWnd.h"
#include "qo/bidask/BidAskModeData.h"
#include "qo/tick/ZAVModeData.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUI/QOIconButton.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/DrawRecorder.h"

using namespace pagewnd_test;

namespace {

// GetWindowRect answers in screen coordinates, so the rectangle is converted to the parent's
// client coordinates before it can be compared with one from GetClientRect, whose origin is 0,0.
CRect ClientIn(CWnd* child, CWnd* parent) {
  CRect rc;
  child->GetWindowRect(&rc);
  parent->ScreenToClient(&rc);
  return rc;
}

TEST_F(PaneFrameTest, RecordsBecomeTabsWithTypeIds) {
  Open({{1}, {3}});
  ASSERT_EQ(m_pPane->GetPaneCount(), 2);
  // The control id of a pane is 100 plus its mode: modes 1 and 3 give 101 and 103, and further
  // down 16 gives 116 and 5 gives 105.
  EXPECT_EQ(m_pPane->GetPaneAt(0)->GetDlgCtrlID(), 101);
  EXPECT_EQ(m_pPane->GetPaneAt(1)->GetDlgCtrlID(), 103);
  // Types without their own pane yet stand in as the unassigned pane; the records keep their type.
  EXPECT_TRUE(m_pPane->GetPaneAt(1)->IsKindOf(RUNTIME_CLASS(CUnassignedPaneWnd)));
  EXPECT_EQ(m_pPane->GetRecordAt(1)->GetMode(), 3);
  EXPECT_EQ(m_pPane->GetTabBar()->GetTabCount(), 2);
  EXPECT_EQ(m_pPane->GetTabBar()->GetDlgCtrlID(), 9300);
  EXPECT_TRUE(m_pPane->IsTabBarShown());
  EXPECT_TRUE(m_pPane->GetTabBar()->IsWindowVisible());
  EXPECT_TRUE(m_pPane->GetPaneAt(0)->IsWindowVisible());
  EXPECT_FALSE(m_pPane->GetPaneAt(1)->IsWindowVisible());
  // Each pane has its own record, and each tab the name of its own type, whichever is shown.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m_pPane->GetPaneAt(i)->GetPaneRecord(), m_pPane->GetRecordAt(i));
    m_pPane->UpdateTabTitles();
    std::string tab;
    ASSERT_TRUE(m_pPane->GetTabBar()->GetTabName(i, tab));
    // The type names are string resources at 36001 plus the mode, so mode 1 reads string 36002 and
    // mode 3 reads 36004.
    EXPECT_EQ(tab,
              win::LoadStringText(36001 + static_cast<UINT>(m_pPane->GetRecordAt(i)->GetMode())));
  }
  std::string first, second;
  m_pPane->GetTabBar()->GetTabName(0, first);
  m_pPane->GetTabBar()->GetTabName(1, second);
  // The comparison above would also hold if both strings were missing or equal; two different
  // names show that each tab really has its own.
  EXPECT_NE(first, second);

  // Tab row of 16 pixels inside the 2-pixel border, the panes one pixel below it.
  CRect client;
  m_pPane->GetClientRect(&client);
  const CRect tabs = ClientIn(m_pPane->GetTabBar(), m_pPane);
  // The tab bar ends 16 pixels before the inner right edge: in a client 200 pixels wide it runs
  // from 2 to 182. Its bottom is 2 + 16 = 18, and the pane starts at 19.
  EXPECT_EQ(tabs, CRect(2, 2, client.right - 2 - 16, 18));
  EXPECT_EQ(ClientIn(m_pPane->GetPaneAt(0), m_pPane),
            CRect(2, 19, client.right - 2, client.bottom - 2));
  // One area: no area button.
  EXPECT_FALSE(m_pPane->GetAreaButton()->IsWindowVisible());
}

TEST_F(PaneFrameTest, OneTabWithoutTabBarFillsTheClientLessTwo) {
  // The 0 is nShowTab, which hides the tab row; with a single tab the frame then has nothing to
  // offer but the pane.
  Open({{1}}, 0);
  EXPECT_FALSE(m_pPane->IsTabBarShown());
  EXPECT_FALSE(m_pPane->GetTabBar()->IsWindowVisible());
  EXPECT_FALSE(m_pPane->GetAreaButton()->IsWindowVisible());
  CRect client;
  m_pPane->GetClientRect(&client);
  // Two pixels come off every side, so a client of 200 by 100 leaves 2,2,198,98. Nothing is
  // deducted for the tab row or the gap below it.
  client.DeflateRect(2, 2);
  EXPECT_EQ(ClientIn(m_pPane->GetPaneAt(0), m_pPane), client);
}

TEST_F(PaneFrameTest, SetActiveModeKeepsTheSameModeAndMakesNewSettings) {
  Open({{1}});
  // The process id in the folder name keeps test processes that run at the same time from writing
  // or removing each other's log.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("paneframe_log_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The log has to be open before the switch, because the lines searched for at the end are
  // written during SetActiveMode.
  ASSERT_TRUE(QoLog().Open(folder.string().c_str(), "Qo", "QO", FALSE));

  CPaneWnd* before = m_pPane->GetPane();
  // Asking for the mode already shown succeeds but must not rebuild the window; comparing the pane
  // pointers proves that it is the same one.
  EXPECT_TRUE(m_pPane->SetActiveMode(1, 0));
  EXPECT_EQ(m_pPane->GetPane(), before);

  CPaneRecord* record = m_pPane->GetRecord();
  // The record must hold no settings for mode 16 yet. Otherwise the switch would not take the path
  // that creates them and logs the pModeDataNew line.
  ASSERT_EQ(record->GetModeData(16), nullptr);
  EXPECT_TRUE(m_pPane->SetActiveMode(16, 0));
  // The path is taken while the log is open, and the log is closed before the file is read, so the
  // stream below sees a finished file.
  const std::string logPath = QoLog().GetFilePath();
  QoLog().Close();

  EXPECT_EQ(record->GetMode(), 16);
  CModeData* data = record->GetModeData(16);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->HasPaneSettings());
  EXPECT_EQ(m_pPane->GetPane()->GetDlgCtrlID(), 116);
  // The new pane takes the place of the old one in its tab; a switch adds no tab.
  EXPECT_EQ(m_pPane->GetPaneCount(), 1);
  EXPECT_TRUE(Entry()->m_nShowModeTB);

  std::ifstream in(logPath);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("CPaneFrame::SetActiveMode - 16"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("CPaneFrame::SetActiveMode - pModeDataNew == NULL"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST_F(PaneFrameTest, SetActiveModeTakesUnsetSettingsFromTheDefaults) {
  Open({{1}});
  CPaneRecord* record = m_pPane->GetRecord();
  // Unlike in the test above, the settings object exists here but is not marked as set up. The
  // switch has to fill in this very object, which the pointer comparison below checks, and not put
  // another in its place.
  CModeData* data = record->CreateModeData(16);
  ASSERT_NE(data, nullptr);
  ASSERT_FALSE(data->HasPaneSettings());
  EXPECT_TRUE(m_pPane->SetActiveMode(16, 0));
  EXPECT_EQ(record->GetModeData(16), data);
  EXPECT_TRUE(data->HasPaneSettings());
}

TEST_F(PaneFrameTest, SwitchingBackAndForthKeepsEachTypesSettings) {
  Open({{1}});
  CPaneRecord* record = m_pPane->GetRecord();
  ASSERT_TRUE(m_pPane->SetActiveMode(5, 0));
  // These pointers are borrowed from the record. They stay usable across the later switches
  // because the record keeps the settings of modes that are not shown.
  auto* trades = DYNAMIC_DOWNCAST(ZAVModeData, record->GetModeData(5));
  ASSERT_NE(trades, nullptr);
  trades->SetColumn(4);
  ASSERT_TRUE(m_pPane->SetActiveMode(7, 0));
  auto* market = DYNAMIC_DOWNCAST(CBidAskModeData, record->GetModeData(7));
  ASSERT_NE(market, nullptr);
  market->SetFreq(115);
  ASSERT_TRUE(m_pPane->SetActiveMode(5, 0));
  EXPECT_EQ(m_pPane->GetPane()->GetDlgCtrlID(), 105);
  // The same settings objects, with what the user set in each type.
  EXPECT_EQ(record->GetModeData(5), trades);
  EXPECT_EQ(trades->GetColumn(), 4);
  EXPECT_EQ(record->GetModeData(7), market);
  EXPECT_EQ(market->GetFreq(), 115);
  EXPECT_EQ(record->GetMode(), 5);
}

TEST_F(PaneFrameTest, BorderShowsTheSyncGroupColour) {
  // One tab of mode 1 in sync group 2; the group decides the inner border colour while link
  // colours are on.
  Open({{1, 2}});
  m_pFrame->SetLinkColours(1);
  ASSERT_TRUE(m_pPane->IsActivePane());
  // Invalidate followed by UpdateWindow paints at once, between Listen and StopListening, so the
  // recorder holds this one paint of the frame's surface. The outer rectangle is drawn first.
  win::CDrawRecorder rec;
  rec.Listen(&m_pPane->GetSurface());
  m_pPane->Invalidate();
  m_pPane->UpdateWindow();
  rec.StopListening();
  auto frames = rec.Find("Draw3dRect");
  ASSERT_EQ(frames.size(), 2u) << rec.Dump();
  EXPECT_EQ(frames[0].colour, Slot(1));
  EXPECT_EQ(frames[1].colour, Slot(5));
  CRect client;
  m_pPane->GetClientRect(&client);
  EXPECT_EQ(frames[0].rc, client);

  // Without sync colours: the active colour outside, slot 0 inside.
  m_pFrame->SetLinkColours(0);
  rec.Listen(&m_pPane->GetSurface());
  m_pPane->Invalidate();
  m_pPane->UpdateWindow();
  rec.StopListening();
  // The recorder still holds the two rectangles of the first paint, so those of the second paint
  // start at index 2.
  frames = rec.Find("Draw3dRect");
  ASSERT_GE(frames.size(), 4u);
  EXPECT_EQ(frames[2].colour, Slot(1));
  EXPECT_EQ(frames[3].colour, Slot(0));
}

TEST_F(PaneFrameTest, RotationAdvancesAndWrapsOnlyInTheActivePage) {
  Open({{1}, {10}, {4}});
  Entry()->m_nRotate = 1;
  Entry()->m_nRotateTime = 3;
  m_pPane->SetRotateTimer(1);
  // The timer message is sent directly, so the steps do not depend on the real rotation interval.
  auto tick = [this] { m_pPane->SendMessage(WM_TIMER, kModeRotateTimer, 0); };

  // Outside the main frame's active page nothing moves.
  m_pFrame->SetActivePageID(-5);
  tick();
  EXPECT_EQ(m_pPane->GetPaneIndex(), 0);

  auto* child = DYNAMIC_DOWNCAST(CChildFrame, m_pFrame->MDIGetActive());
  ASSERT_NE(child, nullptr);
  // The page is added only if the main frame does not know its id yet. It has to be known and made
  // active before the frame can count as lying in the active page.
  if (!m_pFrame->FindPageWnd(child->GetPageID())) m_pFrame->AddPageWnd(child);
  m_pFrame->SetActivePageID(child->GetPageID());
  ASSERT_TRUE(m_pFrame->IsInActivePage(m_pPane));
  tick();
  EXPECT_EQ(m_pPane->GetPaneIndex(), 1);
  EXPECT_EQ(m_pPane->GetTabBar()->GetActiveTab(), 1);
  EXPECT_TRUE(m_pPane->GetPaneAt(1)->IsWindowVisible());
  EXPECT_FALSE(m_pPane->GetPaneAt(0)->IsWindowVisible());
  // From index 1 two more ticks go to 2 and then, past the last of the three tabs, back to 0.
  tick();
  tick();
  EXPECT_EQ(m_pPane->GetPaneIndex(), 0);
  // Stops the real timer, so that it cannot move the tabs while the page is being closed.
  m_pPane->SetRotateTimer(0);
}

TEST_F(PaneFrameTest, TabMessageWithTheCurrentIndexLeavesThePageUnchanged) {
  Open({{1}, {10}});
  // Sets the modified level to a known 0, so that any later value comes from the tab messages
  // alone.
  m_pDoc->SetPageModified(0);
  m_pPane->SendMessage(QOM_MODE_TAB_PICKED, 0, 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 0);
  EXPECT_EQ(m_pPane->GetPaneIndex(), 0);

  m_pPane->SendMessage(QOM_MODE_TAB_PICKED, 1, 0);
  EXPECT_EQ(m_pPane->GetPaneIndex(), 1);
  // A real change of tab marks the page with level 2, while the message with the current index
  // above left it at 0.
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

TEST_F(PaneFrameTest, UniqueNamesCountOnFromTheFirstFreeNumber) {
  Open({{1, -1, "A"}, {10, -1, "A(1)"}, {4, -1, "B"}});
  std::string out;
  // "A" is taken and so is "A(1)", so the count goes on to "A(2)". A name nobody uses, such as
  // "C", comes back as it is.
  m_pPane->MakeUniquePaneName("A", out);
  EXPECT_EQ(out, "A(2)");
  m_pPane->MakeUniquePaneName("C", out);
  EXPECT_EQ(out, "C");
  EXPECT_TRUE(m_pPane->FindPaneName("B", FALSE));
  // MakeUniquePaneName only works out a name and gives it to no pane, so "A(2)" is still not
  // found.
  EXPECT_FALSE(m_pPane->FindPaneName("A(2)", FALSE));
}

TEST_F(PaneFrameTest, ReorderMovesPanesRecordsAndEntryTogether) {
  Open({{1, -1, "a"}, {10, -1, "b"}, {4, -1, "c"}});
  CPaneWnd* first = m_pPane->GetPaneAt(0);
  CPaneRecord* third = m_pPane->GetRecordAt(2);
  // The list names old positions in their new order: {2, 0, 1} turns a, b, c into c, a, b. The old
  // first pane is therefore found at index 1 and the old third record at index 0.
  m_pPane->ReorderTabs({2, 0, 1});
  EXPECT_EQ(m_pPane->GetRecordAt(0), third);
  EXPECT_EQ(Entry()->m_records[0].get(), third);
  EXPECT_EQ(m_pPane->GetPaneAt(1), first);
  // A wrong order changes nothing.
  m_pPane->ReorderTabs({0, 0, 1});
  // The order {0, 0, 1} names tab 0 twice and tab 2 not at all. Carrying it out would lose a pane,
  // so it is refused as a whole.
  EXPECT_EQ(m_pPane->GetRecordAt(0), third);
}

// ---- Symbols and lists across modes ----

// A pane with nothing of its own: stands in for the pane types these tests switch between.
class CPlainPane : public CPaneWnd {};

// Settings that keep a symbol and a list of the accepted types.
class CListProbeData : public CModeData {
 public:
  explicit CListProbeData(int nMode, std::vector<int> accepted)
      : CModeData(nMode), m_accepted(std::move(accepted)) {
    // Marked as set up from the start, so a switch finds settings in use and not ones still to be
    // filled from the defaults.
    SetPaneSettings(TRUE);
  }
  // With bCheck the list is first activated, which looks up its name and symbols. The pointer
  // leads to a member, so it is never null, even for a list without an id.
  CListID* GetListID(BOOL bCheck) override {
    if (bCheck) ActivateList(&list, bCheck);
    return &list;
  }
  BOOL UsesList() const override { return TRUE; }
  BOOL AcceptsListType(int nType) const override {
    return std::find(m_accepted.begin(), m_accepted.end(), nType) != m_accepted.end();
  }
  // Without a symbol the answer is FALSE and the caller's text stays untouched; that is how a
  // source says it has nothing to hand over.
  BOOL GetSymbolID(std::string& text) override {
    if (symbol.empty()) return FALSE;
    text = symbol;
    return TRUE;
  }
  // Notes every offer, test-only ones included, with "!" after a forced one: "2330.TW!" was
  // forced, "2330.TW" was not. A test-only offer leaves the symbol alone.
  BOOL SetSymbolID(const std::string& text, BOOL bForce, BOOL bTestOnly) override {
    taken.push_back(text + (bForce ? "!" : ""));
    if (!bTestOnly) symbol = text;
    return TRUE;
  }
  CListID list;
  std::string symbol;
  std::vector<std::string> taken;

 private:
  std::vector<int> m_accepted;
};

class PaneFrameListTest : public PaneFrameTest {
 protected:
  void SetUp() override {
    PaneFrameTest::SetUp();
    ASSERT_TRUE(m_hub.Start("framelist"));
    CQOSymbolListMgr* lists = m_hub->GetSymbolListMgr();
    // Lists are addressed by type and id: this one is "1,ID_2" in text form, and the account lists
    // below are "6,ACC1" and "6,ACC2".
    ASSERT_TRUE(lists->AddSymbolList("ID_2", 1, "Mine", "2330.TW,2317.TW", 0));
    lists->SetTradeLists({{"ACC1", "A1", {"2330.TW"}}, {"ACC2", "A2", {"1101.TW"}}});
  }
  // The page is closed first, while the hub is still running, because its panes hold lists bound
  // to the hub's manager.
  void TearDown() override {
    PaneFrameTest::TearDown();
    m_hub.Stop();
  }
  // Gives the record probe settings for the mode; the record owns them.
  CListProbeData* Probe(CPaneRecord* record, int nMode, std::vector<int> accepted) {
    // The returned pointer is borrowed. It is good until the record is destroyed or given other
    // settings for the same mode.
    auto* data = new CListProbeData(nMode, std::move(accepted));
    record->SetModeData(data, nMode);
    return data;
  }

  // The real panes of these types are not under test here.
  CPaneClassStandIn<CPlainPane> m_standIns[4] = {
      CPaneClassStandIn<CPlainPane>(1), CPaneClassStandIn<CPlainPane>(4),
      CPaneClassStandIn<CPlainPane>(5), CPaneClassStandIn<CPlainPane>(7)};
  CScratchHub m_hub;
};

TEST_F(PaneFrameListTest, SwitchingModeCarriesTheSymbolAndAnAcceptedList) {
  // The real settings of the time-and-sales (a list) and bid/ask (none) panes.
  ASSERT_EQ(GetModeDataClassTable()->GetClass(5), RUNTIME_CLASS(ZAVModeData));
  ASSERT_EQ(GetModeDataClassTable()->GetClass(7), RUNTIME_CLASS(CBidAskModeData));
  Open({{4}});
  CPaneRecord* record = m_pPane->GetRecord();
  // The probe accepts types 1, 3 and 6, so whatever the other side offers in this test could
  // arrive here.
  CListProbeData* quote = Probe(record, 4, {1, 3, 6});
  quote->symbol = "2330.TW";
  quote->list.SetData(1, "ID_2", 1);
  quote->list.SetNameAndList("Mine", "2330.TW,2317.TW");

  // To the time-and-sales settings (made by the switch): they take a user list.
  ASSERT_TRUE(m_pPane->SetActiveMode(5, 0));
  CModeData* zav = record->GetModeData(5);
  ASSERT_NE(zav, nullptr);
  ASSERT_NE(zav->GetListID(FALSE), nullptr);
  EXPECT_EQ(zav->GetListID(FALSE)->GetText(), "1,ID_2");

  // A special list is not a type the time-and-sales settings take: they keep theirs.
  ASSERT_TRUE(m_pPane->SetActiveMode(4, 0));
  quote->list.SetData(3, "R01", 1);
  ASSERT_TRUE(m_pPane->SetActiveMode(5, 0));
  EXPECT_EQ(zav->GetListID(FALSE)->GetText(), "1,ID_2");

  // Back to the probe: the time-and-sales list arrives without what was read for the old id;
  // the time-and-sales settings give no symbol, so the probe is not asked to take one.
  quote->list.SetNameAndList("stale", "stale");
  quote->taken.clear();
  ASSERT_TRUE(m_pPane->SetActiveMode(4, 0));
  // The switch has replaced the probe's own "3,R01" with the list of the settings it came from.
  EXPECT_EQ(quote->list.GetText(), "1,ID_2");
  EXPECT_EQ(quote->list.GetName(), "");
  EXPECT_TRUE(quote->taken.empty());

  // The bid/ask settings keep no list: nothing to carry either way.
  ASSERT_TRUE(m_pPane->SetActiveMode(7, 0));
  EXPECT_EQ(record->GetModeData(7)->GetListID(TRUE), nullptr);
  ASSERT_TRUE(m_pPane->SetActiveMode(4, 0));
  EXPECT_EQ(quote->list.GetText(), "1,ID_2");
}

TEST_F(PaneFrameListTest, SwitchingModeHandsTheLinkSymbolOverUnforced) {
  Open({{4}});
  CPaneRecord* record = m_pPane->GetRecord();
  CListProbeData* from = Probe(record, 4, {1});
  from->symbol = "2330.TW";
  from->list.SetData(6, "ACC2", 1);
  // The target starts with a list of its own, so that a refused account list can be told from one
  // that was never set.
  CListProbeData* to = Probe(record, 1, {1});
  to->list.SetData(1, "ID_2", 1);
  ASSERT_TRUE(m_pPane->SetActiveMode(1, 0));
  // Exactly one offer, without the "!" of a forced one. It was no mere test either, since the
  // symbol checked next has been stored.
  EXPECT_EQ(to->taken, std::vector<std::string>{"2330.TW"});
  EXPECT_EQ(to->symbol, "2330.TW");
  // An account list is not accepted by the target.
  EXPECT_EQ(to->list.GetText(), "1,ID_2");
}

TEST_F(PaneFrameListTest, ActivatingBindsTheListAndTellsThePageView) {
  Open({{4}, {1}});
  CListProbeData* quote = Probe(m_pPane->GetRecordAt(0), 4, {1});
  quote->list.SetData(1, "ID_2", 1);
  // SetData gave the list just its type and id; activating looks the id up in the manager, which
  // fills in the name and symbols, and passes mode and list on to the page view.
  m_pPane->ActivateSymbolList();
  EXPECT_EQ(quote->list.GetName(), "Mine");
  EXPECT_EQ(quote->list.GetSymbolList(), "2330.TW,2317.TW");
  EXPECT_EQ(m_pView->GetFrameMode(), 4);
  ASSERT_NE(m_pView->GetFrameList(), nullptr);
  EXPECT_EQ(m_pView->GetFrameList()->GetText(), "1,ID_2");
  EXPECT_EQ(m_pView->GetFrameList()->GetName(), "Mine");

  // A tab without settings: its mode and no list.
  m_pPane->ShowTab(1, 0);
  EXPECT_EQ(m_pView->GetFrameMode(), 1);
  EXPECT_EQ(m_pView->GetFrameList(), nullptr);
}

TEST_F(PaneFrameListTest, MultiSyncTabRowShowsTheSymbolsName) {
  Open({{4}});
  CListProbeData* quote = Probe(m_pPane->GetRecord(), 4, {1});
  std::string name;
  // The expected name comes from the same service the frame asks. It must be neither empty nor the
  // symbol itself, or the cases below could not tell a name from the fallback.
  ASSERT_TRUE(m_hub->GetService()->LookUpSymbolGetString(2, "2330.TW", {}, name));
  ASSERT_FALSE(name.empty());
  ASSERT_NE(name, "2330.TW");

  struct Case {
    int multi;
    std::string symbol, shown;
  };
  // With multi sync on, a known symbol shows its name, an unknown one shows itself and an empty
  // one shows nothing. With it off nothing is shown even for a known symbol.
  for (const Case& c : std::vector<Case>{
           {1, "2330.TW", name}, {1, "NOSUCH.TW", "NOSUCH.TW"}, {1, "", ""}, {0, "2330.TW", ""}}) {
    m_pPane->SetMultiSync(c.multi);
    quote->symbol = c.symbol;
    m_pPane->UpdateTitle(1);
    EXPECT_EQ(m_pPane->GetTabSymbolText(), c.shown) << c.symbol << " multi " << c.multi;
    // The text can be refreshed through UpdateTitle or through SetTabTitle, and both have to
    // agree.
    m_pPane->SetTabTitle(0, 1);
    EXPECT_EQ(m_pPane->GetTabSymbolText(), c.shown) << c.symbol << " multi " << c.multi;
  }
  // Without the hub the symbol itself.
  g_pStockMgr = nullptr;
  m_pPane->SetMultiSync(1);
  quote->symbol = "2330.TW";
  m_pPane->UpdateTitle(1);
  EXPECT_EQ(m_pPane->GetTabSymbolText(), "2330.TW");
}

// A data notice of type 14: a 16-bit kind, then the text.
std::vector<char> KindNotice(int16_t kind, const std::string& text) {
  // The buffer is filled with zeros and has one byte more than the text, which ends the string:
  // kind 6 with "ACC2" takes 2 + 4 + 1 = 7 bytes.
  std::vector<char> bytes(sizeof(kind) + text.size() + 1, '\0');
  std::memcpy(bytes.data(), &kind, sizeof(kind));
  std::memcpy(bytes.data() + sizeof(kind), text.c_str(), text.size());
  return bytes;
}

TEST_F(PaneFrameListTest, AccountNoticeRebindsTheMatchingAccountList) {
  // A tab without a list comes first: the account list after it still hears of the change.
  Open({{1}, {4}, {5}});
  CListProbeData* quote = Probe(m_pPane->GetRecordAt(1), 4, {6});
  quote->list.SetData(6, "ACC2", 1);
  quote->BindListToManager(&quote->list);
  ASSERT_EQ(quote->list.GetSymbolList(), "1101.TW");
  CListProbeData* other = Probe(m_pPane->GetRecordAt(2), 5, {1});
  other->list.SetData(1, "ID_2", 1);

  m_hub->GetSymbolListMgr()->SetTradeLists(
      {{"ACC1", "A1", {"2330.TW"}}, {"ACC2", "A2", {"2317.TW", "2454.TW"}}});
  // Another account: nothing matches and nothing changes.
  EXPECT_FALSE(m_pPane->OnDataNotify(KindNotice(6, "ACC1").data()));
  // The manager already has new symbols for ACC2, but the bound list keeps the old ones until a
  // notice for its own account arrives.
  EXPECT_EQ(quote->list.GetSymbolList(), "1101.TW");

  EXPECT_TRUE(m_pPane->OnDataNotify(KindNotice(6, "ACC2").data()));
  EXPECT_EQ(quote->list.GetText(), "6,ACC2");
  EXPECT_EQ(quote->list.GetSymbolList(), "2317.TW,2454.TW");
  EXPECT_EQ(other->list.GetText(), "1,ID_2");
  // A notice without data is answered with FALSE and not read.
  EXPECT_FALSE(m_pPane->OnDataNotify(nullptr));
}

}  // namespace

TEST_F(PaneFrameTest, APrintedWarrantPaneShowsItsNoticeOnlyWhileTheNoticeHasText) {
  // The page rule has to be in the set before Open copies it into the document, since the frame
  // gets its notice window for a warrant page.
  m_setup = [](CPageSet& set) { set.GetPage(0)->SetPageRule("SyncType:Warrant"); };
  ASSERT_NO_FATAL_FAILURE(Open({{0}}));
  CMsgWnd* notice = m_pPane->GetMsgWnd();
  ASSERT_NE(notice, nullptr) << "a warrant page's frame has a notice window";
  EXPECT_FALSE(notice->IsWindowVisible());
  // It covers the frame's client area less the two-pixel border.
  CRect client;
  m_pPane->GetClientRect(&client);
  client.DeflateRect(2, 2);
  EXPECT_EQ(ClientIn(notice, m_pPane), client);

  // Every call prints into a recorder and DC of its own, so the result holds the texts of that one
  // print and two results can be compared directly.
  auto printed = [&] {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 1000, 800));
    m_pPane->Print(&dc, 1, 0, 0);
    std::vector<std::string> texts;
    for (const auto& r : rec.Find("DrawText")) texts.push_back(r.text);
    return texts;
  };
  const std::string text = "No list to show";
  // Without notice text the frame prints as usual: its tab bar with the pane's title.
  const std::vector<std::string> plain = printed();
  // The plain print must contain some text, or the comparison at the end would prove nothing.
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(std::count(plain.begin(), plain.end(), text), 0);

  notice->SetText(text);
  EXPECT_EQ(printed(), std::vector<std::string>{text}) << "the notice stands for the pane";

  notice->SetText("");
  EXPECT_EQ(printed(), plain);
}
