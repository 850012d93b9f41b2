// The sector pane's member window and index information window over the quote engine on the
// simulated market: members of a base, the chain from the member window to the information
// window, sorting, tabs, keys, the wheel and scrolling, the column fit, notices, and the grid's
// computed cells.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "SectorIdxInfoHostPane.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "QOLog/QOLog.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/FontRef.h"
#include "qo/document/FontMgr2.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/sector/SectorIdxInfoRules.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Messages.h"
#include "win/RuntimeClass.h"

using sector_test::CTestSectorPane;

namespace {

// The members in their own order, which is the row order expected whenever no sort is on. The
// positions matter: index 0 becomes the first active symbol, and the key tests index this list by
// row. Eight rows fit a window 400 pixels high but overflow one of 110, which the scrolling tests
// depend on.
const std::vector<std::string> kSectorMembers = {"2330.TW", "2317.TW", "2454.TW", "2412.TW",
                                                 "2882.TW", "2603.TW", "1101.TW", "2002.TW"};
// Width of one window unless a test passes its own; the pane is made twice as wide to hold both
// side by side.
constexpr int kColumnWidth = 300;

// Rows fit only in a main frame; this one lends the test's colours.
class CColoredFrame : public CTestMainFrameHost {
 public:
  CColorScheme* GetColorTable() const override { return m_pColors; }
  // Borrowed from the fixture, whose colours outlive the frame; null until SetUp sets it.
  CColorScheme* m_pColors = nullptr;
};

// Builds the record that a data notice points to: zero bytes with the symbol id at the front. At
// most 19 characters are copied, so a zero follows the id. The caller has to keep the vector alive
// while OnDataNotify reads its data.
std::vector<char> DataRecord(const std::string& id) {
  std::vector<char> record(MV_NOTIFY_DATA_SIZE, 0);
  std::memcpy(record.data(), id.data(), std::min<size_t>(id.size(), 19));
  return record;
}

// Runs the windows against a live simulated engine. SetUp stops short of creating the pane's
// windows, so a test can still change settings, the sector or the component lists; Open then
// builds from whatever is stored at that moment.
class SectorIdxInfoTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    // Term before Init gives each test a newly initialised font manager, whatever an earlier test
    // left in it.
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    const std::filesystem::path base = PrepareSimMarket();
    m_engineWnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    // The engine is handed this window's handle below, so the window has to exist before the
    // start.
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 40, 40));
    // Set before the start, not after: if StartSimEngine fails, gtest still runs TearDown, which
    // then stops what did start and destroys the window.
    m_engine = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
    m_frame = new CColoredFrame;  // deletes itself with its window
    m_frame->m_pColors = &m_colors;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    // The pane object exists from here on, but its window only after Open; TearDown tells the two
    // states apart.
    m_pane = new CTestSectorPane;
    m_pane->m_pColors = &m_colors;
    m_pane->m_pSector = CTestSectorPane::MakeBase("IX01.TW", DB_SECTOR_MEMBERS, kSectorMembers);
    // Only 2330.TW and 2454.TW have components. With another member active the pane returns a null
    // base for the information window.
    m_pane->m_components["2330.TW"] =
        CTestSectorPane::MakeBase("2330.TW", DB_SECTOR_COMPONENTS, {"2454.TW", "2412.TW"});
    m_pane->m_components["2454.TW"] = CTestSectorPane::MakeBase("2454.TW", DB_SECTOR_COMPONENTS,
                                                                {"2603.TW", "1101.TW", "2002.TW"});
    Settings()->SetShowIdxInfo(1);
  }
  // Takes things down from the inside out: child windows, pane, frame, then engine and fonts. It
  // also has to cope with a SetUp that stopped halfway, hence the checks on each pointer and on
  // m_engine.
  void TearDown() override {
    if (m_pane && m_pane->GetSafeHwnd()) {
      // The two child windows are members of the pane object, so they go first, while that object
      // still exists.
      m_pane->DestroyChildren();
      m_pane->DestroyWindow();  // deletes the pane
    } else {
      // Without a window nothing deletes the pane by itself, so it is deleted here; a null pointer
      // from an early SetUp failure does no harm.
      delete m_pane;
    }
    m_pane = nullptr;
    // The frame is the pane's parent and goes after it, so the pane's own destruction above runs
    // on a pane that is still there.
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    if (m_engine) {
      qoStockFini();
      StopSimEngine();
      m_engineWnd.DestroyWindow();
      CMVObjModule::Instance().ResetForTests();
    }
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  CSectorModeData* Settings() { return m_pane->Settings(); }
  CSectorIdxInfoFI& Members() { return m_pane->m_members; }
  CSectorIdxInfo& Info() { return m_pane->m_info; }
  COLORREF Slot(int n) const { return m_colors.GetColor(n); }

  // The pane's windows made and their settings applied in the pane's order.
  void Open(int cy = 400, int cx = kColumnWidth) {
    // CreateChildren gives each window cx pixels, the second starting at x = cx, so the pane needs
    // 2 * cx.
    ASSERT_TRUE(m_pane->CreateIn(m_frame, 2 * cx, cy));
    ASSERT_TRUE(m_pane->CreateChildren(cx, cy));
    CSectorModeData* s = Settings();
    for (CSectorIdxInfo* w : {static_cast<CSectorIdxInfo*>(&Members()), &Info()}) {
      w->SetShowHeader(s->GetShowHeader());
      w->SetShowUpDownSymbol(s->GetShowUpDownSymbol());
    }
    // The member window is filled before the information window because the latter's base, on tab
    // types 1 to 3, is found through the member window's current key. Filled the other way round,
    // the information window would ask before a member had been chosen.
    Members().SetTabType(s->GetFITabType());
    Members().ResetList(TRUE);
    Members().ShowTabs(TRUE);
    Info().SetTabType(s->GetCSTabType());
    Info().ResetList(TRUE);
    Info().ShowTabs(TRUE);
  }
  // SendMessage returns only after the window has handled the key, so the tests can check the
  // result on the next line.
  void Key(CSectorIdxInfo& w, UINT key) { w.SendMessage(WM_KEYDOWN, key, 0); }
  // The display order of a window's rows.
  static std::vector<std::string> Rows(CSectorIdxInfo& w) {
    // Goes over the whole list, including rows scrolled out of view: SymbolAtRow takes a row of
    // the list, not a visible line.
    std::vector<std::string> out;
    for (int r = 0; r < static_cast<int>(w.GetMembers().size()); ++r)
      out.push_back(w.SymbolAtRow(r));
    return out;
  }
  static int Total(const std::vector<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0);
  }
  // A press and release in the middle of a header cell.
  static void ClickHeader(CSectorIdxInfoGrid* grid, int column) {
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    CColumnGridWnd::Column c;
    ASSERT_TRUE(grid->GetColumn(column, &c));
    // Press and release share this point, so both fall inside the same header cell.
    const CPoint p = c.rect.CenterPoint();
    grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }

  CResourceLibrary m_resources;
  CColorScheme m_colors;
  CRecordingWnd m_engineWnd{"engine"};
  // True once the engine may be running; tells TearDown whether there is anything to stop.
  bool m_engine = false;
  // Not owned through this pointer: the frame deletes itself when its window is destroyed.
  CColoredFrame* m_frame = nullptr;
  // Owned by the fixture until its window is created; from then on destroying the window deletes
  // it.
  CTestSectorPane* m_pane = nullptr;
};

// ---- Members and the chain ----

TEST(SectorIdxInfoClasses, BothWindowsAreMadeByClassName) {
  // The classes are looked up by their name as text, which works only while both are registered
  // for dynamic creation under exactly these names.
  for (const char* name : {"CSectorIdxInfo", "CSectorIdxInfoFI"}) {
    CRuntimeClass* rc = CRuntimeClass::FromName(name);
    ASSERT_NE(rc, nullptr) << name;
    // CreateObject hands over ownership, hence the unique_ptr. The cast to CSectorIdxInfo holds
    // for both classes, as the member window derives from the information window.
    std::unique_ptr<CObject> obj(rc->CreateObject());
    EXPECT_NE(dynamic_cast<CSectorIdxInfo*>(obj.get()), nullptr) << name;
  }
  EXPECT_TRUE(RUNTIME_CLASS(CSectorIdxInfoFI)->IsDerivedFrom(RUNTIME_CLASS(CSectorIdxInfo)));
}

TEST_F(SectorIdxInfoTest, TheSectorsMembersFillTheMemberWindowAndTheActiveOnesComponentsTheOther) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Members().GetMembers(), kSectorMembers);
  EXPECT_TRUE(Members().IsBuilt());
  // A non-zero list means that a quote subscription was made for the members.
  EXPECT_NE(Members().GetQuoteList(), 0);
  EXPECT_EQ(Members().GetGrid()->GetRowCount(), 8);
  EXPECT_EQ(Members().GetColumnIds(), (std::vector<int>{2, 79, 199, 200}));
  EXPECT_EQ(Members().GetGrid()->GetColumnCount(), 4);
  // The first member became the active one (slot 1) and the information window, on tab type
  // 1 by default, lists its components under slot 2.
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), "2330.TW");
  EXPECT_EQ(Info().GetTabType(), 1);
  EXPECT_EQ(Info().GetMembers(), (std::vector<std::string>{"2454.TW", "2412.TW"}));
  EXPECT_EQ(Info().GetColumnIds(), (std::vector<int>{2, 49, 50, 48, 78, 79, 52, 13}));
  EXPECT_EQ(Settings()->GetActiveSymbolID(2), "2454.TW");
  EXPECT_EQ(Info().GetTabs()->GetTabCount(), 3);
  EXPECT_EQ(Info().GetTabs()->GetCurSel(), 0) << "tab type 1 is the first tab";
  EXPECT_EQ(Members().GetTabs()->GetTabCount(), 2);
  // Choosing the first member while opening does not count as a change, so the pane was not asked
  // to restart anything.
  EXPECT_EQ(m_pane->m_nRestarts, 0);
}

TEST_F(SectorIdxInfoTest, ABaseWithoutItsItemHasNoRowsAndKeysAndScrollsDoNothing) {
  // A key that never got SetDBItems, so the list of members cannot be read. The low window would
  // need scrolling if there were rows.
  m_pane->m_pSector = std::make_unique<CStockKey>("IX02.TW", 1, 0);
  ASSERT_NO_FATAL_FAILURE(Open(120));
  EXPECT_TRUE(Members().GetMembers().empty());
  EXPECT_EQ(Members().GetFieldTable(), nullptr);
  EXPECT_EQ(Members().GetQuoteList(), 0) << "no subscription was made";
  // Remembered rather than assumed, since the point is only that the keys leave the slot as it
  // was.
  const std::string active = Settings()->GetActiveSymbolID(1);
  for (UINT key : {VK_NEXT, VK_PRIOR, VK_DOWN, VK_UP, VK_RETURN}) Key(Members(), key);
  Members().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  // The wheel distance is signed and travels in the high word, so -120 is cast to WORD first;
  // without the cast its sign bits would not fit the word.
  Members().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(Members().GetTopRow(), 0);
  EXPECT_EQ(Members().GetCurRow(), 0);
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), active);
  EXPECT_EQ(m_pane->m_nRestarts, 0);
}

TEST_F(SectorIdxInfoTest, TheSecondWindowOnTabTypeZeroSharesTheMemberWindowsSlotAndBase) {
  // Must be stored before Open, which reads the tab type from the settings.
  Settings()->SetCSTabType(0);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Info().GetMembers(), kSectorMembers) << "the selected sector's members, item 37";
  EXPECT_EQ(Info().GetColumnIds(), Members().GetColumnIds());
  Key(Info(), VK_DOWN);
  // Slot 1 is the member window's: a new active symbol there asks the pane to restart the
  // information window, which lists the same sector again and keeps the row chosen; slot 2 is
  // not used.
  EXPECT_EQ(m_pane->m_nRestarts, 1);
  EXPECT_EQ(Info().GetMembers(), kSectorMembers);
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), "2317.TW");
  EXPECT_EQ(Info().GetCurRow(), 1);
  EXPECT_EQ(Settings()->GetActiveSymbolID(2), "");
  // A choice in the member window restarts the information window, which selects it too.
  Key(Members(), VK_DOWN);
  // The member window's own row stayed at 0 while the information window moved to row 1, so two
  // steps down end at index 2, 2454.TW, and not at index 3.
  Key(Members(), VK_DOWN);
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), "2454.TW");
  EXPECT_EQ(Info().SymbolAtRow(Info().GetCurRow()), "2454.TW");
  // Pointers are compared: the current key is the pool's own object for that symbol, not a copy
  // with the same id.
  EXPECT_EQ(Members().GetCurrentKey(0), Members().GetPool()->GetPoolStockKey("2454.TW"));
}

// ---- Keys ----

TEST_F(SectorIdxInfoTest, KeysMoveTheRowPublishItAndRestartTheInformationWindow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Up on the first row still publishes the first row's symbol: nothing changed, no restart.
  Key(Members(), VK_UP);
  // The row is held at 0 instead of going to -1.
  EXPECT_EQ(Members().GetCurRow(), 0);
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), "2330.TW");
  EXPECT_EQ(m_pane->m_nRestarts, 0);
  Key(Members(), VK_DOWN);
  Key(Members(), VK_DOWN);
  EXPECT_EQ(Members().GetCurRow(), 2);
  EXPECT_EQ(Members().GetGrid()->GetCurSel(), 2);
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), "2454.TW");
  // One restart for each Down, since each published a different symbol.
  EXPECT_EQ(m_pane->m_nRestarts, 2);
  // The information window now lists the components of 2454.TW.
  EXPECT_EQ(Info().GetMembers(), (std::vector<std::string>{"2603.TW", "1101.TW", "2002.TW"}));
  // Enter publishes the same row again: no change.
  Key(Members(), VK_RETURN);
  // The restart depends on the symbol in the slot changing, not on a key being pressed.
  EXPECT_EQ(m_pane->m_nRestarts, 2);
  // Keys that are not the list's do nothing.
  Key(Members(), 'A');
  EXPECT_EQ(Members().GetCurRow(), 2);
}

TEST_F(SectorIdxInfoTest, PagesJumpByTheVisibleRowsAndKeepTheLastPageFull) {
  ASSERT_NO_FATAL_FAILURE(Open(110));
  // Taken from the grid because the row height depends on the font. The checks below make sure
  // that paging has something to do.
  const int visible = Members().GetGrid()->GetVisibleRowCount();
  ASSERT_GT(visible, 1);
  ASSERT_LT(visible, 8) << "the list must be longer than the window";
  Key(Members(), VK_NEXT);
  EXPECT_EQ(Members().GetCurRow(), visible);
  Key(Members(), VK_NEXT);
  Key(Members(), VK_NEXT);
  // With 3 visible rows the pages go to 3, then 6, and the third, aimed at 9, is held at the last
  // row, 7. The top row then stops at 8 - 3 = 5.
  EXPECT_EQ(Members().GetCurRow(), 7);
  EXPECT_EQ(Members().GetTopRow(), 8 - visible) << "the last row at the bottom";
  EXPECT_EQ(Members().GetScrollBar()->GetScrollPos(), 8 - visible);
  Key(Members(), VK_PRIOR);
  // A page back moves the selection, not just the view: from 7 to 4 with 3 visible rows.
  EXPECT_EQ(Members().GetCurRow(), 7 - visible);
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), kSectorMembers[7 - visible]);
}

TEST_F(SectorIdxInfoTest, ArrowsPastTheVisibleLinesScrollOneLineAndKeepTheSelectionInView) {
  ASSERT_NO_FATAL_FAILURE(Open(110));
  CSectorIdxInfoGrid* grid = Members().GetGrid();
  const int visible = grid->GetVisibleRowCount();
  ASSERT_GT(visible, 1);
  ASSERT_LT(visible, 8);
  // With 3 visible rows the first two steps stay on screen; the third leaves the last visible line
  // and has to scroll.
  for (int i = 0; i < visible; ++i) Key(Members(), VK_DOWN);
  EXPECT_EQ(Members().GetCurRow(), visible);
  EXPECT_EQ(Members().GetTopRow(), 1) << "one line down from the last visible line";
  EXPECT_EQ(grid->GetTopRow(), 1);
  EXPECT_EQ(grid->GetCurSel(), visible - 1);
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), kSectorMembers[static_cast<size_t>(visible)]);
  for (int i = 0; i < visible; ++i) Key(Members(), VK_UP);
  EXPECT_EQ(Members().GetCurRow(), 0);
  // Going back up, the view stays put until the selection passes its first line, then follows by
  // one.
  EXPECT_EQ(Members().GetTopRow(), 0) << "one line up from the first visible line";
  EXPECT_EQ(grid->GetCurSel(), 0);
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), kSectorMembers[0]);
}

TEST_F(SectorIdxInfoTest, SpaceAndBackspaceStepThroughTheTabsCyclically) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The information window: tab types 1 to 3 on tabs 0 to 2.
  Key(Info(), VK_BACK);
  EXPECT_EQ(Info().GetTabs()->GetCurSel(), 2) << "back on the first selects the last";
  EXPECT_EQ(Info().GetTabType(), 3);
  // A tab chosen by key is stored as well, so it would be restored like one chosen with the mouse.
  EXPECT_EQ(Settings()->GetCSTabType(), 3);
  EXPECT_EQ(Info().GetColumnIds(), (std::vector<int>{2, 79, 225, 199, 200, 201}));
  Key(Info(), VK_SPACE);
  EXPECT_EQ(Info().GetTabs()->GetCurSel(), 0) << "space on the last selects the first";
  // In the information window the tab type is the tab index plus 1, as its strip has no tab for
  // type 0.
  EXPECT_EQ(Info().GetTabType(), 1);
  // The member window: tab i is tab type i.
  Key(Members(), VK_SPACE);
  EXPECT_EQ(Members().GetTabType(), 1);
  EXPECT_EQ(Settings()->GetFITabType(), 1);
  EXPECT_EQ(Members().GetColumnIds(), (std::vector<int>{2, 158, 159, -1034}));
  EXPECT_EQ(Members().GetMembers(), kSectorMembers) << "a tab change keeps the members";
}

// Every column set and tab strip reads its own titles (their ids were once taken by the trade
// settings' labels).
TEST_F(SectorIdxInfoTest, EachTabTypeTitlesItsColumnsAndTabs) {
  // Wide windows, so that no column is dropped for lack of room and every title can be compared.
  ASSERT_NO_FATAL_FAILURE(Open(400, 800));
  auto titles = [](CSectorIdxInfo& w) {
    std::vector<std::string> out;
    CColumnGridWnd::Column c;
    // A column that GetColumn refuses is left out, which would show up as a shorter list in the
    // comparison.
    for (int i = 0; i < w.GetGrid()->GetColumnCount(); ++i)
      if (w.GetGrid()->GetColumn(i, &c)) out.push_back(c.title);
    return out;
  };
  auto tabs = [](CSectorIdxInfo& w) {
    std::vector<std::string> out;
    for (int i = 0; i < w.GetTabs()->GetTabCount(); ++i) out.push_back(w.GetTabs()->GetTabText(i));
    return out;
  };
  using Texts = std::vector<std::string>;
  const struct {
    bool members;
    int tabType;
    Texts columns;
  } cases[] = {
      {true, 0, {"名稱", "漲幅%", "指標一", "指標二"}},
      {true, 1, {"名稱", "成交量", "成交比重%", "比重差"}},
      {false, 1, {"名稱", "買進", "賣出", "成交", "漲跌", "漲幅%", "總量", "昨量"}},
      {false, 2, {"名稱", "買進", "賣出", "成交", "委買", "委賣", "單量", "總量"}},
      {false, 3, {"名稱", "漲幅%", "數值", "指標一", "指標二", "指標三"}},
  };
  for (const auto& c : cases) {
    CSectorIdxInfo& w = c.members ? static_cast<CSectorIdxInfo&>(Members()) : Info();
    // Sets the type directly, without the tab strip or the settings, so one opened pane serves all
    // five cases.
    w.SetTabType(c.tabType);
    EXPECT_EQ(titles(w), c.columns)
        << (c.members ? "member window" : "information window") << ", tab type " << c.tabType;
  }
  // The strips keep their texts whatever type is shown, so one check after the loop is enough.
  EXPECT_EQ(tabs(Members()), (Texts{"漲跌幅", "權重"}));
  EXPECT_EQ(tabs(Info()), (Texts{"報價", "委託", "漲跌幅"}));
}

TEST_F(SectorIdxInfoTest, AnUnknownMemberTabTypeHasNoColumns) {
  // The member window knows types 0 and 1 only. A stored value outside them has to open with an
  // empty column set instead of failing.
  Settings()->SetFITabType(4);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_TRUE(Members().GetColumnIds().empty());
  EXPECT_EQ(Members().GetGrid()->GetColumnCount(), 0);
}

// ---- Sorting and tabs ----

TEST_F(SectorIdxInfoTest, HeaderClicksSortDescendingAscendingThenTheOwnOrderAndAreStored) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CSectorIdxInfoGrid* grid = Members().GetGrid();
  // Reads the numbers the grid sorted by, row after row, instead of the displayed texts; texts
  // would compare "10" before "9".
  auto values = [&](int column) {
    std::vector<double> v;
    for (const auto& row : grid->GetSortRows())
      v.push_back(row.values[static_cast<size_t>(column)]);
    return v;
  };
  ASSERT_NO_FATAL_FAILURE(ClickHeader(grid, 1));  // field 79
  EXPECT_EQ(grid->GetSortColumn(), 1);
  EXPECT_EQ(grid->GetSortState(), 1);
  // The field's id is stored, not the column's position, so the sort can be found again on a tab
  // that puts the field elsewhere.
  EXPECT_EQ(Settings()->GetSortFieldId(1), 79);
  EXPECT_EQ(Settings()->GetSortState(1), 1);
  EXPECT_EQ(Members().GetSortFieldId(), 79);
  const std::vector<double> down = values(1);
  // Walking the values from the back and finding them ascending means they descend from the front;
  // equal neighbours pass too.
  EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend())) << "descending";
  ASSERT_NO_FATAL_FAILURE(ClickHeader(grid, 1));
  EXPECT_EQ(grid->GetSortState(), 2);
  const std::vector<double> up = values(1);
  EXPECT_TRUE(std::is_sorted(up.begin(), up.end())) << "ascending";
  ASSERT_NO_FATAL_FAILURE(ClickHeader(grid, 1));
  EXPECT_EQ(grid->GetSortState(), 0);
  EXPECT_EQ(Rows(Members()), kSectorMembers) << "the members' own order";
  EXPECT_EQ(Settings()->GetSortState(1), 0);
  // Another column starts descending.
  ASSERT_NO_FATAL_FAILURE(ClickHeader(grid, 0));
  EXPECT_EQ(grid->GetSortState(), 1);
  // Column 0 holds field 2, and its id replaces 79 in the slot.
  EXPECT_EQ(Settings()->GetSortFieldId(1), 2);
}

// A page opens with the stored sort, active symbol and first row of the member window's slot;
// the pane's SelectSymbol makes a member active and ignores other symbols.
TEST_F(SectorIdxInfoTest, TheStoredSortActiveSymbolAndFirstRowComeBackAndSelectSymbolMovesIt) {
  // Everything is stored before Open, since the window reads its slot while it is being built.
  // Slot 1 belongs to the member window.
  Settings()->SetSortFieldId(1, FIELD_SYMBOL_NAME);
  Settings()->SetSortState(1, 2);
  Settings()->SetActiveSymbolID(1, "2603.TW");
  Settings()->SetScreenStart(1, 2);
  ASSERT_NO_FATAL_FAILURE(Open(110));
  CSectorIdxInfoGrid* grid = Members().GetGrid();
  // The largest top row is 8 less the visible rows. If more than 6 rows fitted, the stored 2 would
  // be cut down and the checks below would fail for the wrong reason.
  ASSERT_LE(2, 8 - grid->GetVisibleRowCount()) << "the first row must not be clamped";
  EXPECT_EQ(grid->GetSortColumn(), 0);
  EXPECT_EQ(grid->GetSortState(), 2);
  EXPECT_EQ(Members().GetSortFieldId(), FIELD_SYMBOL_NAME);
  EXPECT_NE(Rows(Members()), kSectorMembers) << "sorted by name";
  // The symbol is stored, not its row, so it is found again wherever the sort has put it.
  EXPECT_EQ(Members().SymbolAtRow(Members().GetCurRow()), "2603.TW");
  EXPECT_EQ(Members().GetTopRow(), 2);
  EXPECT_EQ(grid->GetTopRow(), 2);
  // Counted from here, so restarts during opening do not matter to the checks below.
  const int restarts = m_pane->m_nRestarts;
  Members().SelectSymbol("0050.TW");
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), "2603.TW") << "no member: ignored";
  EXPECT_EQ(m_pane->m_nRestarts, restarts);
  Members().SelectSymbol("2882.TW");
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), "2882.TW");
  EXPECT_EQ(Members().SymbolAtRow(Members().GetCurRow()), "2882.TW");
  EXPECT_EQ(grid->GetSortState(), 2) << "the sort stays";
  EXPECT_EQ(m_pane->m_nRestarts, restarts + 1) << "the information window follows";
}

// A sort that moves the selected member out of view scrolls the list to it (notice 7580, then
// the thumb position): the window's current and top rows follow the grid.
TEST_F(SectorIdxInfoTest, ASortKeepsTheSelectedMemberSelectedAndInView) {
  ASSERT_NO_FATAL_FAILURE(Open(110));
  CSectorIdxInfoGrid* grid = Members().GetGrid();
  const int visible = grid->GetVisibleRowCount();
  ASSERT_LT(visible, 8);
  for (int click = 0; click < 3; ++click) {
    // The first round leaves the selection on row 0; the later ones move it a page on, so the sort
    // starts from different places in the list.
    Key(Members(), click == 0 ? VK_HOME : VK_NEXT);  // Home is no key of the list
    // The symbol is noted before the click because afterwards the same row number may hold another
    // member.
    const std::string selected = Members().SymbolAtRow(Members().GetCurRow());
    ASSERT_FALSE(selected.empty());
    ASSERT_NO_FATAL_FAILURE(ClickHeader(grid, 0));  // by name: 1 down, 2 up, 0 own order
    const int row = Members().GetCurRow();
    EXPECT_EQ(Members().SymbolAtRow(row), selected) << "click " << click;
    EXPECT_GE(row, Members().GetTopRow()) << "click " << click;
    EXPECT_LT(row, Members().GetTopRow() + visible) << "click " << click;
    EXPECT_EQ(grid->GetTopRow(), Members().GetTopRow());
    // Window and grid must agree: the marked line plus the top row is the current row.
    EXPECT_EQ(grid->GetCurSel(), row - Members().GetTopRow()) << "click " << click;
  }
}

TEST_F(SectorIdxInfoTest, ATabChangeKeepsMembersSelectionAndASortColumnTheNewTabHas) {
  // Four components in place of two, so that a changed order has more room to show. Replaced
  // before Open, which reads them.
  m_pane->m_components["2330.TW"] = CTestSectorPane::MakeBase(
      "2330.TW", DB_SECTOR_COMPONENTS, {"2454.TW", "2412.TW", "2882.TW", "2603.TW"});
  ASSERT_NO_FATAL_FAILURE(Open(400, 800));  // room for every column
  CSectorIdxInfoGrid* grid = Info().GetGrid();
  // Tab type 1 has the fields 2, 49, 50, 48, so column 3, counted from 0, is 48.
  ASSERT_NO_FATAL_FAILURE(ClickHeader(grid, 3));  // field 48 on tab type 1
  ASSERT_EQ(Info().GetSortFieldId(), 48);
  Key(Info(), VK_DOWN);
  const std::string selected = Info().SymbolAtRow(Info().GetCurRow());
  // Kept for comparison: switching to a tab that has the same field must not reorder anything.
  const std::vector<std::string> order = Rows(Info());
  // Tab type 2 has field 48 in column 3 as well: sorted the same, the same member selected.
  Info().GetTabs()->SetCurSel(1);
  // The command is sent by hand after the strip's selection is set, and the window reads the
  // chosen tab from the strip: index 1 gives type 2. The low word is the control's id, the high
  // word the notification code.
  Info().SendMessage(WM_COMMAND, MAKEWPARAM(CSectorIdxInfo::kTabsId, 1), 0);
  EXPECT_EQ(Info().GetTabType(), 2);
  EXPECT_EQ(Settings()->GetCSTabType(), 2);
  EXPECT_EQ(grid->GetSortColumn(), 3);
  EXPECT_EQ(grid->GetSortState(), 1);
  EXPECT_EQ(Rows(Info()), order);
  EXPECT_EQ(Info().SymbolAtRow(Info().GetCurRow()), selected);
  // Tab type 3 has no field 48: the grid is unsorted, the members in their own order.
  Info().GetTabs()->SetCurSel(2);
  // Index 2 gives type 3, whose fields are 2, 79, 225, 199, 200 and 201.
  Info().SendMessage(WM_COMMAND, MAKEWPARAM(CSectorIdxInfo::kTabsId, 1), 0);
  EXPECT_EQ(Info().GetTabType(), 3);
  EXPECT_EQ(grid->GetSortState(), 0);
  EXPECT_EQ(Rows(Info()), Info().GetMembers());
  // Dropping the sort may move the member to another row, so it is checked by symbol here too.
  EXPECT_EQ(Info().SymbolAtRow(Info().GetCurRow()), selected);
}

// ---- Wheel, scrolling, fit ----

TEST_F(SectorIdxInfoTest, TheWheelPagesByWholeNotchesAndScrollCodesMoveTheTopRow) {
  ASSERT_NO_FATAL_FAILURE(Open(110));
  const int visible = Members().GetGrid()->GetVisibleRowCount();
  ASSERT_LT(visible, 8);
  // Each message is judged by its own distance, and 60 is less than the 120 of a notch.
  Members().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
  Members().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), 0);
  EXPECT_EQ(Members().GetTopRow(), 0) << "half a notch is ignored";
  Members().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
  // A distance of -240 is two notches but still moves one page. With 3 visible rows the top row
  // becomes 3; with 5 it would be held at 8 - 5 = 3.
  EXPECT_EQ(Members().GetTopRow(), std::min(visible, 8 - visible)) << "one page per message";
  Members().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
  EXPECT_EQ(Members().GetTopRow(), std::min(visible, 8 - visible)) << "tracking moves nothing";
  Members().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  Members().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  Members().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  // With 3 visible rows the three steps aim at 6 and are held at 5.
  EXPECT_EQ(Members().GetTopRow(), 8 - visible) << "the last row stays at the bottom";
  EXPECT_EQ(Members().GetGrid()->GetTopRow(), 8 - visible);
  // A wheel over the grid pages the owner's list.
  Members().GetGrid()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  // The page back is floored at 0: with 3 visible rows 5 - 3 = 2, with 5 visible rows 3 - 5 gives
  // 0.
  EXPECT_EQ(Members().GetTopRow(), std::max(8 - 2 * visible, 0));
}

TEST_F(SectorIdxInfoTest, ColumnsFillTheAvailableWidthAndDropFromTheRightWhenNarrow) {
  ASSERT_NO_FATAL_FAILURE(Open(400));
  // Eight rows fit: no scroll bar, the whole width.
  EXPECT_FALSE(Members().GetScrollBar()->IsWindowVisible());
  EXPECT_EQ(Total(Members().GetWidths()), kColumnWidth);
  // A short window needs the scroll bar: 16 pixels less for the columns.
  Members().MoveWindow(0, 0, kColumnWidth, 110);
  EXPECT_TRUE(Members().GetScrollBar()->IsWindowVisible());
  // 300 less 16 leaves 284 for the columns, and the widths must add up to exactly that, or a gap
  // would remain beside the scroll bar.
  EXPECT_EQ(Total(Members().GetWidths()), kColumnWidth - CSectorIdxInfo::kScrollBarWidth);
  // Eight columns in a narrow window: the rightmost go, never the first two.
  Info().MoveWindow(kColumnWidth, 0, 150, 400);
  const std::vector<int> widths = Info().GetWidths();
  // Dropped columns stay in the list with width 0, so the size is still 8 and positions keep
  // matching the field ids.
  ASSERT_EQ(widths.size(), 8u);
  EXPECT_GT(widths[0], 0);
  EXPECT_GT(widths[1], 0);
  EXPECT_EQ(widths.back(), 0);
  EXPECT_EQ(Total(widths), 150);
  // Once one column has gone, all to its right must have gone as well: widths such as 60, 50, 40,
  // 0, 0 pass, but 60, 0, 40 would not.
  for (size_t i = 1; i < widths.size(); ++i) {
    if (widths[i - 1] == 0) {
      EXPECT_EQ(widths[i], 0) << "dropped from the right, column " << i;
    }
  }
}

// ---- Notices ----

TEST_F(SectorIdxInfoTest, ADatabaseNoticeForTheBaseDropsItsCachedMembers) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Changes the item behind the window's back. The window keeps the ids it read earlier, so
  // nothing happens until a notice names this base.
  m_pane->m_pSector->SetDBItems(DB_SECTOR_MEMBERS, {{"2882.TW,2603.TW"}});
  // A quote notice of a symbol that is no member changes nothing.
  const std::vector<char> other = DataRecord("0050.TW");
  Members().OnDataNotify(MVS_SymbolChange, other.data());
  // Even an explicit refresh works on the ids already read.
  Members().Refresh(FALSE);
  EXPECT_EQ(Members().GetMembers(), kSectorMembers) << "read once per base";
  const std::vector<char> record = DataRecord("IX01.TW");
  // The notice carries the base's id, not a member's. It makes the window forget the old ids and
  // read the item again, from eight members to two.
  Members().OnDataNotify(MVS_DBDataChange, record.data());
  EXPECT_EQ(Members().GetMembers(), (std::vector<std::string>{"2882.TW", "2603.TW"}));
}

// Widths are looked at again only on every third tick of the refit timer, and only when due:
// after a build, or after a font setting changed (message 1134, kind 18).
TEST_F(SectorIdxInfoTest, TheRefitTimerActsOnEveryThirdTickWhenARefitIsDue) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Ticks are sent by hand, so the test does not wait for the real timer.
  auto tick = [&] { Members().SendMessage(WM_TIMER, CSectorIdxInfo::kRefitTimer, 0); };
  ASSERT_TRUE(Members().IsRefitPending());
  tick();  // the count starts at 2
  // Counting from 2 makes this tick number 3, the first that acts, so a new window gets its first
  // refit without waiting three ticks.
  EXPECT_FALSE(Members().IsRefitPending());
  QOV_NOTIFY_CMD record{};
  record.nCommand = 18;
  // A pointer to a local record is enough, as SendMessage returns only after the window has read
  // it.
  Members().SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  EXPECT_TRUE(Members().IsRefitPending());
  tick();
  tick();
  EXPECT_TRUE(Members().IsRefitPending()) << "ticks 4 and 5";
  tick();
  EXPECT_FALSE(Members().IsRefitPending()) << "tick 6";
  // Other kinds and other notices leave it alone.
  record.nCommand = 17;
  Members().SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  record.nCommand = 18;
  // The right record under another notice code: both the code and the kind have to match for a
  // refit to become due.
  Members().SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND + 1, reinterpret_cast<LPARAM>(&record));
  EXPECT_FALSE(Members().IsRefitPending());
  EXPECT_EQ(Total(Members().GetWidths()), kColumnWidth) << "the refit kept the exact fit";
}

TEST_F(SectorIdxInfoTest, GroupNoticesWhileHiddenReloadOnceWhenShown) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Members().ShowWindow(SW_HIDE);
  // Group notices concern no single symbol and are handled without a record. Two of them arrive,
  // yet they leave one pending mark and so one reload.
  Members().OnDataNotify(MVS_GropTypeChange, nullptr);
  Members().OnDataNotify(MVS_GroupChange, nullptr);
  EXPECT_TRUE(Members().IsRebuildPending());
  EXPECT_TRUE(Members().IsBuilt()) << "hidden: only marked";
  Members().ShowWindow(SW_SHOW);
  // Activating is what works off the pending mark. The list ends up built, with the same members
  // as before.
  Members().Activate(TRUE);
  EXPECT_FALSE(Members().IsRebuildPending());
  EXPECT_TRUE(Members().IsBuilt());
  EXPECT_EQ(Members().GetMembers(), kSectorMembers);
  // Hiding stops the subscription's symbols; showing brings them back.
  Members().Activate(FALSE);
  Members().Activate(TRUE);
  EXPECT_NE(Members().GetPool()->GetPoolStockKey("2330.TW"), nullptr);
}

// ---- The grid ----

TEST_F(SectorIdxInfoTest, ClickingANamePublishesItAndTheRestOfTheRowDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CSectorIdxInfoGrid* grid = Members().GetGrid();
  // Row 3 is chosen because it differs from the row selected at opening, so publishing it is a
  // visible change.
  RECT name{};
  ASSERT_TRUE(grid->GetCellRect(3, 0, name));
  // Just right of the selection mark the name's text begins.
  int mark = 0;
  {
    CClientDC dc(grid);
    // The width of ">>" is measured in the pane's own font 0, so the point still hits the name
    // when the font is different.
    CFont* old = dc.SelectObject(Settings()->GetFont(0)->GetFont());
    mark = dc.GetTextExtent(">>").cx;
    // The old font goes back before the DC is released, as a font should not stay selected in a DC
    // that goes away.
    dc.SelectObject(old);
  }
  const CPoint onName(name.left + 1 + mark + 3, (name.top + name.bottom) / 2);
  // The move comes before the press, as with a real mouse, and sets the hover row that is checked
  // next.
  grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onName.x, onName.y));
  EXPECT_EQ(grid->GetHoverRow(), 3);
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onName.x, onName.y));
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onName.x, onName.y));
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), kSectorMembers[3]);
  EXPECT_EQ(Members().GetCurRow(), 3);
  EXPECT_EQ(m_pane->m_nRestarts, 1);
  // Another cell of a row: nothing.
  RECT other{};
  ASSERT_TRUE(grid->GetCellRect(5, 2, other));
  const CPoint off((other.left + other.right) / 2, (other.top + other.bottom) / 2);
  grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(off.x, off.y));
  // A row counts as hovered only over its name; elsewhere in the row the value is -1.
  EXPECT_EQ(grid->GetHoverRow(), -1);
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(off.x, off.y));
  grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(off.x, off.y));
  EXPECT_EQ(Settings()->GetActiveSymbolID(1), kSectorMembers[3]);
  EXPECT_EQ(Members().GetCurRow(), 3);
  EXPECT_EQ(m_pane->m_nRestarts, 1);
}

TEST_F(SectorIdxInfoTest, TheWeightChangeColumnDrawsItsSignInItsColour) {
  Settings()->SetFITabType(1);
  ASSERT_NO_FATAL_FAILURE(Open());
  CSectorIdxInfoGrid* grid = Members().GetGrid();
  // Looked up by field id, then pinned to column 3 as the last of the fields 2, 158, 159 and
  // -1034.
  const int column = grid->FindColumnByField(idxinfo::kFieldWeightDiff);
  ASSERT_EQ(column, 3);
  struct Case {
    // In the first case 12400 reads as the fraction 1.24; times 100 that is 124, and 125 less 124
    // gives 1.00. An average of 12500 gives 0.00 and one of 12600 gives -1.00, so each sign is met
    // once.
    int32_t weight, average;
    int slot;
    const char* sign;
    const char* text;  // 125 less the fraction x 100
  } cases[] = {
      {125, 12400, 28, "+", "1.00"}, {125, 12500, 21, "", "0.00"}, {125, 12600, 29, "", "-1.00"}};
  for (const Case& c : cases) {
    // The engine's weight and ten-day average of the first member.
    CStockKey key("2330.TW", 1, 0);
    // A key made by the test, carrying the first member's id so that its result shows up in row 0;
    // the pool's key stays untouched.
    key.SetField(FIELD_VOLUME_SHARE, c.weight);
    key.SetField(FIELD_REF_SHARE, c.average);
    std::string want;
    ASSERT_NE(CSectorIdxInfoGrid::ComputedCellText(&key, idxinfo::kFieldWeightDiff, want),
              FIELD_NO_VALUE);
    EXPECT_EQ(want, c.text);
    // Has to run before DrawCell, which draws the text the grid holds for the cell.
    grid->UpdateComputedText(&key, idxinfo::kFieldWeightDiff);
    RECT cell{};
    ASSERT_TRUE(grid->GetCellRect(0, column, cell));
    // A recording DC keeps each text with its colour, so the cell can be checked without looking
    // at pixels.
    win::CDrawRecorder recorder;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&recorder, 400, 400));
    grid->DrawCell(0, column, CRect(cell), &dc);
    bool found = false;
    for (const win::DrawRecord& r : recorder.Find("DrawText")) {
      // The plus is added in drawing and is not part of the computed text; the minus already is,
      // so the sign for -1.00 is empty.
      if (r.text != std::string(c.sign) + want) continue;
      found = true;
      EXPECT_EQ(r.colour, Slot(c.slot)) << r.text;
    }
    EXPECT_TRUE(found) << c.sign << want << "\n" << recorder.Dump();
  }
}

TEST_F(SectorIdxInfoTest, AMissingTenDayAverageShowsMissingAndIsTraced) {
  const std::filesystem::path dir = QoTestScratch() / "SectorIdxInfoTrace";
  // Removes the log of an earlier run, or an old line could satisfy the search below.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  CStockKey key("2330.TW", 1, 0);
  // Only the weight is set. The average is left without a value, which is what should give "--"
  // and the trace line.
  key.SetField(FIELD_VOLUME_SHARE, 125);
  std::string text;
  EXPECT_EQ(CSectorIdxInfoGrid::ComputedCellText(&key, idxinfo::kFieldWeightDiff, text),
            FIELD_NO_VALUE);
  EXPECT_EQ(text, "--");
  // Without a key, or for another field, nothing is computed.
  EXPECT_EQ(CSectorIdxInfoGrid::ComputedCellText(nullptr, FIELD_VOLUME_SHARE, text),
            FIELD_NO_VALUE);
  // Here the key is usable but the field is not one of the computed ones.
  EXPECT_EQ(CSectorIdxInfoGrid::ComputedCellText(&key, FIELD_LAST_PRICE, text), FIELD_NO_VALUE);
  // The log is flushed and closed before it is read, so the expected line is on disk.
  QOLogFlush();
  QoLog().Close();
  std::string log;
  // Reads every file in the folder, so the test does not depend on how the log names its files.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    log += std::string(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_NE(log.find("CSectorIdxInfoGrid 10DayAvgMatch::InvalidField "), std::string::npos) << log;
}

TEST_F(SectorIdxInfoTest, AChangedWeightIsHighlightedForAboutASecond) {
  Settings()->SetFITabType(1);
  ASSERT_NO_FATAL_FAILURE(Open());
  CSectorIdxInfoGrid* grid = Members().GetGrid();
  CQuoteFieldTable* table = Members().GetFieldTable();
  ASSERT_NE(table, nullptr);
  // The second member, so row 1 of the field table below.
  CStockKey* key = Members().GetPool()->GetPoolStockKey("2317.TW");
  ASSERT_NE(key, nullptr);
  // The first pass sets the state later passes compare with: a highlight means that the text
  // differs from the one held before.
  grid->UpdateComputedCells();
  EXPECT_EQ(table->GetFieldAttr(1, FIELD_VOLUME_SHARE), 0) << "unchanged: no highlight";
  key->SetField(FIELD_VOLUME_SHARE, 4321);
  grid->UpdateComputedCells();
  EXPECT_EQ(table->GetFieldAttr(1, FIELD_VOLUME_SHARE), 1);
  std::string text;
  grid->CachedComputedText(FIELD_VOLUME_SHARE, key, text);
  std::string raw;
  // The expected text starts from the key's own string for the field, so the test does not repeat
  // the field's scaling, only the rounding to two decimals.
  key->GetFieldString(FIELD_VOLUME_SHARE, raw);
  char want[64];
  std::snprintf(want, sizeof want, "%.2f", std::atof(raw.c_str()));
  EXPECT_EQ(text, want) << "the new text, to two decimals";
  grid->OnClockTick();
  EXPECT_EQ(table->GetFieldAttr(1, FIELD_VOLUME_SHARE), 1) << "still within its second";
  // A limit of 10 seconds against a highlight of about one: a slow machine still passes, and a
  // highlight that never ends fails instead of hanging the test.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (table->GetFieldAttr(1, FIELD_VOLUME_SHARE) != 0 &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The mark is cleared by a clock tick that finds it too old, so waiting alone is not enough
    // and the loop has to tick.
    grid->OnClockTick();
  }
  EXPECT_EQ(table->GetFieldAttr(1, FIELD_VOLUME_SHARE), 0) << "drawn normally again";
}

TEST_F(SectorIdxInfoTest, ABaseStocksQuoteRefreshesTheComputedCellsAndAMissingVolumeIsTraced) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("SectorIdxInfoBase"));
  Settings()->SetFITabType(1);
  ASSERT_NO_FATAL_FAILURE(Open());
  // Two members name the same base stock, which is no member.
  for (const char* id : {"2330.TW", "2317.TW"}) {
    CStockKey* key = Members().GetPool()->GetPoolStockKey(id);
    ASSERT_NE(key, nullptr) << id;
    // The base stocks come as text in a member's extra attribute: the ids follow "V1=".
    key->SetExtAttrText(idxinfo::kExtAttrBaseStocks, "V1=0050.TW");
  }
  // The refresh gathers the base stocks of all members into one list, so it has to come after both
  // attributes are set.
  Members().Refresh(FALSE);
  CStockList* bases = Members().GetBaseStockList();
  ASSERT_NE(bases, nullptr);
  ASSERT_EQ(bases->GetCount(), 1) << "the base stock once";
  EXPECT_EQ(bases->GetSymbolID(0), "0050.TW");
  ASSERT_NE(bases->GetStockKey(0), nullptr);
  // A total volume of 0 counts as no volume, which is what puts the line into the log.
  bases->GetStockKey(0)->SetField(FIELD_TOTAL_VOLUME, 0);
  // A member's weight changed meanwhile; no member's own notice comes.
  Members().GetPool()->GetPoolStockKey("2317.TW")->SetField(FIELD_VOLUME_SHARE, 777);
  const std::filesystem::path dir = QoTestScratch() / "SectorIdxInfoBaseTrace";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  const std::vector<char> record = DataRecord("0050.TW");
  // The notice names the base stock, which is not in the member list. It must still reach the
  // computed cells, because their values depend on that stock.
  Members().OnDataNotify(MVS_SymbolChange, record.data());
  // Row 1 is 2317.TW, whose weight was changed above without a notice of its own, so only the base
  // stock's notice can have refreshed it.
  EXPECT_EQ(Members().GetFieldTable()->GetFieldAttr(1, FIELD_VOLUME_SHARE), 1)
      << "the computed cell of the member is new";
  std::string text;
  Members().GetGrid()->CachedComputedText(FIELD_VOLUME_SHARE,
                                          Members().GetPool()->GetPoolStockKey("2317.TW"), text);
  EXPECT_EQ(text, "777.00");
  QOLogFlush();
  QoLog().Close();
  std::string log;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    log += std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The trace names the stock and the volume it was read with, 0 here.
  EXPECT_NE(log.find("CSectorIdxInfoFI sBaseStk::0050.TW TotalVolume::0 WP: 4"), std::string::npos)
      << log;
}

// The window measures column -1034 with the weight over the base stocks less field 177; an
// average of 0 is a value (the grid draws the cell), only a missing one gives "--".
TEST_F(SectorIdxInfoTest, TheMeasuredWeightChangeReadsAZeroTenDayAverage) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("SectorIdxInfoMeasure"));
  Settings()->SetFITabType(1);
  ASSERT_NO_FATAL_FAILURE(Open());
  CStockKey* member = Members().GetPool()->GetPoolStockKey("2330.TW");
  ASSERT_NE(member, nullptr);
  // The weight is divided by the base stocks' volume, so the member needs at least one base stock.
  member->SetExtAttrText(idxinfo::kExtAttrBaseStocks, "V1=0050.TW");
  Members().Refresh(FALSE);
  CStockList* bases = Members().GetBaseStockList();
  ASSERT_NE(bases, nullptr);
  ASSERT_NE(bases->GetStockKey(0), nullptr);
  // Volume and price are both set to positive values; with either at 0 the weight itself would be
  // "--" and the cases below would show nothing.
  bases->GetStockKey(0)->SetField(FIELD_TOTAL_VOLUME, 1000);
  member->SetField(FIELD_LAST_PRICE, 600000);
  std::string weight;
  // The plain weight is the yardstick for the zero case. It is checked to be a real value first.
  ASSERT_NE(Members().ComputedText(member, FIELD_VOLUME_SHARE, weight), FIELD_NO_VALUE);
  ASSERT_NE(weight, "--");
  const struct {
    int32_t average;
    bool bValue;
  } cases[] = {{FIELD_NO_VALUE, false}, {0, true}};
  for (const auto& c : cases) {
    member->SetField(FIELD_REF_SHARE, c.average);
    std::string text;
    // With a value the return is the length of the text, without one FIELD_NO_VALUE, so the caller
    // can tell them apart without comparing against "--".
    const int result = Members().ComputedText(member, idxinfo::kFieldWeightDiff, text);
    if (c.bValue) {
      EXPECT_EQ(text, weight) << "the weight less nothing";
      EXPECT_EQ(result, static_cast<int>(text.size()));
    } else {
      EXPECT_EQ(text, "--");
      EXPECT_EQ(result, FIELD_NO_VALUE);
    }
  }
}

TEST_F(SectorIdxInfoTest, PrintingDrawsTheRowsAndTheTabsAtTheirPlaces) {
  ASSERT_NO_FATAL_FAILURE(Open());
  win::CDrawRecorder recorder;
  CDC dc;
  // As wide as both windows together and 800 pixels high, so the printed rows and the strip fit
  // in.
  ASSERT_TRUE(dc.CreateRecordingDC(&recorder, 2 * kColumnWidth, 800));
  Members().PrintTo(&dc, 1);
  bool row = false;
  bool tab = false;
  for (const win::DrawRecord& r : recorder.Records()) {
    // One record with the first member's id as its text is enough to show that rows were printed.
    row = row || r.text == kSectorMembers[0];
    // The strip prints as its picture, the window's width and 18 pixels high.
    tab = tab || (r.op == "StretchBlt" && r.rc.Width() == kColumnWidth &&
                  r.rc.Height() == CSectorIdxInfo::kTabHeight);
  }
  EXPECT_TRUE(row) << recorder.Dump();
  EXPECT_TRUE(tab) << recorder.Dump();
}

TEST_F(SectorIdxInfoTest, NothingPaintsWhileTheSplitterIsDragged) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CSectorIdxInfoGrid* grid = Members().GetGrid();
  win::CDrawRecorder recorder;
  m_pane->m_bDragging = true;
  // Listens to all drawing, because the grid paints through a DC of its own that the test cannot
  // replace.
  recorder.ListenAll(true);
  grid->Invalidate(FALSE);
  // Paints at once instead of when the message queue is next empty, so the painting falls between
  // the start and the stop of listening.
  grid->UpdateWindow();
  recorder.StopListening();
  EXPECT_TRUE(recorder.Find("DrawText").empty()) << recorder.Dump();
  m_pane->m_bDragging = false;
  // Drops what was recorded during the drag, so the last check sees only the second paint. That
  // paint also shows that the empty result above came from the drag flag and not from a grid
  // without text.
  recorder.Clear();
  recorder.ListenAll(true);
  grid->Invalidate(FALSE);
  grid->UpdateWindow();
  recorder.StopListening();
  EXPECT_FALSE(recorder.Find("DrawText").empty());
}

}  // namespace
