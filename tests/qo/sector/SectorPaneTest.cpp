// The sector pane on a page over the quote engine on the simulated market: the group it loads
// with its national index, the older group id, the sort of header clicks with the selection on
// the same sector, the shares the grid shows, and the grid's scrolling by keys and auto-scroll.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/MenuRights.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PageWindowFixture.h"
#include "qo/pane/PaneFrame.h"
#include "qo/sector/SectorModeData.h"
#include "qo/sector/SectorPaneWnd.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "win/Menu.h"
#include "win/ModalHook.h"

namespace {

using namespace pagewnd_test;

// Runs each test against a real sector pane window fed by the simulated engine. SetUp brings up
// the base page fixture, the engine's window, the engine and the hub in that order, Open builds a
// page and leaves its pane in m_pane, and TearDown takes the frame down first and the engine after
// it. Rows are addressed in the pane's current order, so Symbol gives another answer for the same
// row once the pane is sorted.
class SectorPaneTest : public PageWindowTest {
 protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before the engine is started on a half-built fixture.
    if (HasFatalFailure()) return;
    const std::filesystem::path base = PrepareSimMarket();
    // Installed before CreateTop so that it is in place from the window's first message. It
    // returns true for WM_MV_NOTIFY alone and leaves the LRESULT untouched.
    m_engineWnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 40, 40));
    // Set before the engine starts, not after: gtest runs TearDown even when SetUp fails, so a
    // start that breaks off half way is still shut down. If CreateTop fails, the flag stays false
    // and the engine part of TearDown is skipped.
    m_engine = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
    ASSERT_TRUE(m_hub.Start("sector"));
  }
  void TearDown() override {
    // The frame may not exist when SetUp failed early, hence the IsWindow check. It goes while the
    // engine is still running, because its panes hold quote keys from that engine.
    if (::IsWindow(m_hFrame)) m_pFrame->DestroyWindow();
    // Handles what the frame's destruction posted before the hub and the engine behind it are
    // stopped.
    PumpPosted();
    m_hub.Stop();
    if (m_engine) {
      qoStockFini();
      StopSimEngine();
      m_engineWnd.DestroyWindow();
      // The module is one instance for the whole process, so what this test left in it would
      // otherwise carry over into the next one.
      CMVObjModule::Instance().ResetForTests();
    }
    PageWindowTest::TearDown();
  }

  // A page of one sector pane with these settings.
  void Open(const std::string& market, const std::string& group, const std::string& oldId = "") {
    auto set = MakeSet(1);
    CPaneRecord* record = set->GetPage(0)->GetAreaEntry(0)->m_records[0].get();
    record->SetMode(CSectorModeData::kModeId);
    auto* settings = new CSectorModeData;
    // The defaults go in first; applied after the setters they could overwrite the group under
    // test.
    settings->ApplyDefaults();
    settings->SetGroupIdx(market);
    settings->SetGroupSubIdx(group);
    settings->SetGroupID(oldId);
    record->SetModeData(settings, CSectorModeData::kModeId);
    CqoDoc* doc = OpenPage(*set);
    ASSERT_NE(doc, nullptr);
    CPageViewWnd* view = PageViewOf(doc);
    ASSERT_NE(view, nullptr);
    // The downcast gives null for a pane of another class, so the check below also catches a page
    // that opened with the wrong mode. An ASSERT here leaves only this helper, which is why the
    // tests wrap Open in ASSERT_NO_FATAL_FAILURE.
    m_pane = DYNAMIC_DOWNCAST(CSectorPaneWnd, view->GetPaneFrame(0)->GetPane());
    ASSERT_NE(m_pane, nullptr);
    PumpPosted();
    ASSERT_NE(m_pane->GetSettings(), nullptr);
  }
  std::string Symbol(int row) const {
    std::string id;
    m_pane->GetSectorSymbol(row, id);
    return id;
  }
  // An index position without a key gives an empty string, so a comparison fails with readable
  // text instead of going through a null pointer.
  std::string IndexId(int i) const {
    std::string id;
    if (CStockKey* k = m_pane->GetIndexKey(i)) k->GetID(id);
    return id;
  }
  // The grid as high as its header and `lines` rows.
  void ShowLines(int lines) {
    CSectorGridWnd& grid = m_pane->GetGrid();
    CRect rc;
    grid.GetWindowRect(&rc);
    // The height is the header, the wanted rows and one spare pixel: with a header of 20 and rows
    // of 18, four lines give 20 + 72 + 1 = 93. The next check proves that the grid counts the same
    // number of lines, since the paging tests build their expected rows on it.
    grid.MoveWindow(0, 0, rc.Width(), grid.GetHeaderHeight() + lines * grid.GetRowHeight() + 1);
    ASSERT_EQ(grid.GetVisibleRowCount(0), lines);
    // Asked for explicitly so that the scroll bar and the auto-scroll button match the new height
    // before a test uses them.
    grid.LayoutScrollBar();
  }

  // The window whose handle the engine is started with. It is destroyed only after StopSimEngine,
  // so the handle stays valid for as long as the engine may post to it.
  CRecordingWnd m_engineWnd{"engine"};
  bool m_engine = false;
  CScratchHub m_hub;
  // Borrowed from the page's frame and replaced by each Open. It is not to be used once the page
  // has been destroyed.
  CSectorPaneWnd* m_pane = nullptr;
};

TEST_F(SectorPaneTest, AGroupLoadsItsSectorsAndTheMarketsIndex) {
  struct Case {
    const char* market;
    const char* group;
    std::vector<std::string> first;
    int count;
    const char* title;
    const char* index;
  };
  // Two markets run through the same page code, with nine sectors in the one and three in the
  // other, so a count or an index left over from the first would show in the second.
  for (const Case& c : {Case{"1", "1,1", {"IX063.TW", "IX064.TW"}, 9, "台股上市類股", "TSE.TW"},
                        Case{"3", "3,1", {"HX010.HK", "HX020.HK"}, 3, "港股港股行業", "HSI.HK"}}) {
    SCOPED_TRACE(c.group);
    ASSERT_NO_FATAL_FAILURE(Open(c.market, c.group));
    EXPECT_EQ(m_pane->GetSectorCount(), c.count);
    EXPECT_EQ(m_pane->GetGrid().GetRowCount(), c.count);
    EXPECT_EQ(Symbol(0), c.first[0]);
    EXPECT_EQ(Symbol(1), c.first[1]);
    EXPECT_EQ(m_pane->GetGroupTitle(), c.title);
    EXPECT_EQ(IndexId(0), c.index);
    // Position 0 holds the market's index and position 1 nothing: these groups have one national
    // index each.
    EXPECT_EQ(m_pane->GetIndexKey(1), nullptr);
    // The grid's name is compared with the catalogue's entry for the same symbol. The lookup uses
    // at, which throws for a symbol the catalogue does not know instead of adding an empty name.
    EXPECT_EQ(m_pane->GetGrid().GetRow(0)->name,
              m_pane->GetCatalogue().m_memberNameMap.at(c.first[0]));
    EXPECT_NE(m_pane->GetGrid().GetRow(0)->price, "--") << "the sector's quote came";
    // Closes this case's page so that the next Open starts with a new one. The pump lets the
    // posted part of the destruction finish first.
    m_pFrame->MDIGetActive()->DestroyWindow();
    PumpPosted();
  }
}

TEST_F(SectorPaneTest, HiddenItLetsGoOfItsQuotesAndShownAgainSubscribesThem) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  // OnActivate is called directly, without switching pages, so the test sees just what the pane
  // does with its keys when it is hidden and shown.
  m_pane->OnActivate(FALSE);
  EXPECT_EQ(m_pane->GetIndexKey(0), nullptr);
  EXPECT_EQ(m_pane->GetSectorKey(0), nullptr) << "the quote list holds no symbols";
  m_pane->OnActivate(TRUE);
  ASSERT_NE(m_pane->GetSectorKey(0), nullptr);
  EXPECT_TRUE(m_pane->GetSectorKey(0)->IsQuoteValid());
  EXPECT_EQ(IndexId(0), "TSE.TW");
  m_pane->OnActivate(FALSE);
  m_pane->OnActivate(TRUE);
  // Row 8 is the last of the nine sectors, so a second round that subscribed only part of the list
  // would fail here.
  ASSERT_NE(m_pane->GetSectorKey(8), nullptr) << "and again";
}

TEST_F(SectorPaneTest, AnOlderGroupIdOpensItsGroupAndIsNotKept) {
  // Market and group are left empty, so the old id alone can choose what opens. It resolves to
  // market 1 and group 1,2, and is then cleared, which leaves the new pair as the one record of
  // the choice.
  ASSERT_NO_FATAL_FAILURE(Open("", "", "G10010025"));
  CSectorModeData* s = m_pane->GetSettings();
  EXPECT_EQ(s->GetGroupIdx(), "1");
  EXPECT_EQ(s->GetGroupSubIdx(), "1,2");
  EXPECT_EQ(s->GetGroupID(), "");
  EXPECT_EQ(Symbol(0), "OX063.TW");
  // An OTC sector's market index follows its first member's sub-exchange.
  EXPECT_EQ(IndexId(0), "OTC.TW");
}

// GetRowValue counts its own values, not grid columns: 0 is the share in percent, 1 the share it
// is compared with and 2 the difference of the two.
TEST_F(SectorPaneTest, TheGridsSharesAreTheSectorsOwn) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorGridWnd& grid = m_pane->GetGrid();
  double total = 0;
  for (int row = 0; row < m_pane->GetSectorCount(); ++row) {
    CStockKey* key = m_pane->GetSectorKey(row);
    ASSERT_NE(key, nullptr);
    const int32_t share = key->GetField(FIELD_VOLUME_SHARE);
    // A sector without a share is left out of both the comparison and the total, since its marker
    // value is not a number to add up.
    if (share == FIELD_NO_VALUE) continue;
    // The field holds hundredths of a percent, so 1234 has to appear as 12.34.
    EXPECT_DOUBLE_EQ(grid.GetRowValue(0, row), share / 100.0) << row;
    total += grid.GetRowValue(0, row);
    const double diff = grid.GetRowValue(2, row);
    if (diff != CSectorGridWnd::kNoShare)
      EXPECT_DOUBLE_EQ(diff, grid.GetRowValue(0, row) - grid.GetRowValue(1, row)) << row;
  }
  // Shares cut to hundredths are each off by less than 0.01, which for nine sectors stays below
  // 0.09; the tolerance of 0.1 covers that but not a missing sector of any size worth noticing.
  EXPECT_NEAR(total, 100.0, 0.1) << "the group's sectors share its whole volume";
}

TEST_F(SectorPaneTest, TheBarChartShowsTheMeasureOfEachSector) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorBarChartWnd& chart = m_pane->GetBarChart();
  CSectorModeData* s = m_pane->GetSettings();
  // SetType changes only the settings. The chart takes its values and its axis from them in
  // Recalc, so the two calls go together throughout these tests.
  s->SetType(1);
  chart.Recalc();
  for (int row = 0; row < m_pane->GetSectorCount(); ++row)
    EXPECT_DOUBLE_EQ(chart.GetValue(row),
                     m_pane->GetSectorKey(row)->GetField(FIELD_CHANGE_RATIO) * 0.01)
        << row;
  s->SetType(2);
  chart.Recalc();
  // The share has a fixed axis from 0 to 100, whatever the largest sector reaches.
  EXPECT_EQ(chart.GetMin(), 0);
  EXPECT_EQ(chart.GetMax(), 100);
  for (int row = 0; row < m_pane->GetSectorCount(); ++row)
    EXPECT_DOUBLE_EQ(chart.GetValue(row), m_pane->GetGrid().GetRowValue(0, row)) << row;
  // The tip names the sector and its value.
  const std::string tip = chart.TipText(1);
  EXPECT_NE(tip.find(m_pane->GetCatalogue().m_memberNameMap.at(Symbol(1))), std::string::npos)
      << tip;
  char value[32];
  // Built with two decimals and a percent sign as the tip shows it, so 12.345678 is looked for as
  // 12.35%.
  std::snprintf(value, sizeof value, "%.2f%%", chart.GetValue(1));
  EXPECT_NE(tip.find(value), std::string::npos) << tip;
  // Measures run from 1 to 3. The setter takes 7 as it is, and the tip has to cope with it; the
  // type goes back to 2 afterwards so that the click below runs with a valid measure.
  s->SetType(7);
  EXPECT_EQ(chart.TipText(1), "") << "no tip for an unknown measure";
  s->SetType(2);
  // A click's sector becomes the active one and the grid's selection.
  m_pane->OnBarChartSelect(Symbol(4));
  EXPECT_EQ(s->GetActiveSymbolID(0), Symbol(4));
  EXPECT_EQ(m_pane->GetGrid().GetSelRow(), 4);
}

// The change of the share is the grid's difference; without a valid national index quote the
// share measures show nothing (the share on its 0..100 axis, the change on none).
TEST_F(SectorPaneTest, TheShareMeasuresNeedTheNationalIndex) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorBarChartWnd& chart = m_pane->GetBarChart();
  CSectorModeData* s = m_pane->GetSettings();
  CSectorGridWnd& grid = m_pane->GetGrid();
  s->SetType(3);
  chart.Recalc();
  // Rows without a difference are skipped and a difference may be zero, so the loop alone could
  // pass without having compared anything. This flag demands at least one real movement.
  bool any = false;
  for (int row = 0; row < m_pane->GetSectorCount(); ++row) {
    const double diff = grid.GetRowValue(2, row);
    // kNoShare is a marker that is stored and compared unchanged, so an exact comparison of
    // doubles is right here.
    if (diff == CSectorGridWnd::kNoShare) continue;
    EXPECT_NEAR(chart.GetValue(row), diff, 1e-9) << row;
    any = any || chart.GetValue(row) != 0;
  }
  EXPECT_TRUE(any) << "the shares moved since the day before";

  ASSERT_NE(m_pane->GetIndexKey(0), nullptr);
  // Makes the index quote invalid while its key stays in place, which the next line confirms. The
  // sectors' own quotes are not touched, so what changes below comes from the index alone.
  m_pane->GetIndexKey(0)->ClearBuffer(1);
  ASSERT_FALSE(m_pane->GetIndexKey(0)->IsQuoteValid());
  for (int type : {2, 3}) {
    s->SetType(type);
    chart.Recalc();
    for (int row = 0; row < m_pane->GetSectorCount(); ++row)
      EXPECT_EQ(chart.GetValue(row), 0) << "type " << type << " row " << row;
    EXPECT_EQ(chart.GetMin(), 0) << type;
    // Both measures drop to zero bars, but the axes differ: measure 2 keeps its fixed 0 to 100,
    // while measure 3 takes its range from the values and so ends at 0 to 0.
    EXPECT_EQ(chart.GetMax(), type == 2 ? 100 : 0) << type;
  }
  s->SetType(1);
  chart.Recalc();
  // The counter-check: with the index still invalid, the change ratio must go on showing bars.
  // Otherwise a chart that had simply stopped working would pass the loop above.
  bool moved = false;
  for (int row = 0; row < m_pane->GetSectorCount(); ++row)
    moved = moved || chart.GetValue(row) != 0;
  EXPECT_TRUE(moved) << "the change ratio needs no index";
}

// The sector menus: a right click on a sector's name in the grid or on its label in the bar
// chart gives the main frame's symbol menu of that sector with the pane's items, at the
// left-bottom corner of the cell or label; elsewhere, or when the frame has no menu for the
// sector, the pane's own menu at the click.
TEST_F(SectorPaneTest, ASectorsNameOrLabelGivesTheMainFramesSymbolMenu) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  // A rights text with a single entry under symbol type 7, the type the sectors have here. It is
  // what gives the frame a symbol menu for them, and the last part of the test takes it away
  // again.
  ASSERT_TRUE(GetMenuRights()->LoadFromText(
      R"(<Configuration><SymbolMenu><Menu SymbolType="7"><MenuItem Text="指數走勢" Url="page://trend?[QOZ.SYMBOL]"/></Menu></SymbolMenu></Configuration>)"));
  CSectorGridWnd& grid = m_pane->GetGrid();
  CSectorBarChartWnd& chart = m_pane->GetBarChart();
  m_pane->GetSettings()->SetType(1);
  chart.Recalc();
  // UpdateWindow paints at once instead of waiting for the message loop, so the label's rectangle
  // is read after a real draw.
  chart.Invalidate();
  chart.UpdateWindow();
  CRect label;
  chart.GetBarRect(1, &label);
  ASSERT_FALSE(label.IsRectEmpty());
  RECT cellRect{};
  ASSERT_TRUE(grid.GetCellRect(1, 0, cellRect));
  const CRect cell(cellRect);
  // Cells and labels are measured in client coordinates of their own window, while a menu is
  // opened in screen coordinates.
  auto screen = [](CWnd& w, CPoint p) {
    w.ClientToScreen(&p);
    return p;
  };
  std::vector<win::ModalRequest> menus;
  UINT answer = 0;
  // While the script lives it answers modal requests in place of the user. Popup menus are
  // recorded and answered with the current value of answer, where 0 means nothing was chosen;
  // other requests are cancelled. Since answer and menus are captured by reference, the test
  // steers later menus by changing them.
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::PopupMenu) return IDCANCEL;
    menus.push_back(r);
    return static_cast<int>(answer);
  });
  auto ids = [](const win::ModalRequest& r) {
    std::vector<UINT> out;
    for (const win::ModalMenuItem& item : r.items) out.push_back(item.id);
    return out;
  };
  auto has = [&](const win::ModalRequest& r, UINT id) {
    const std::vector<UINT> all = ids(r);
    return std::find(all.begin(), all.end(), id) != all.end();
  };
  struct Case {
    const char* what;
    std::function<void()> open;
    bool sectorMenu;
    CPoint at;  // where the menu opens (screen)
    UINT flags;
  };
  // Already in screen coordinates, and the same numbers as the 300, 300 handed to the menu calls,
  // so the pane's own menu must open exactly here.
  const CPoint click(300, 300);
  // Row 1 is the sector throughout. What decides is the column in the grid, where only 0 counts as
  // the name, and the row in the chart, where -1 stands for a click beside the labels.
  const Case cases[] = {
      {"a sector's name", [&] { m_pane->ShowGridMenu(&grid, 300, 300, 1, 0, cell); }, true,
       screen(grid, CPoint(cell.left, cell.bottom)), TPM_RETURNCMD | TPM_RIGHTBUTTON},
      {"a row outside column 0", [&] { m_pane->ShowGridMenu(&grid, 300, 300, 1, 2, cell); }, false,
       click, TPM_RIGHTBUTTON},
      {"a sector's label", [&] { m_pane->ShowBarChartMenu(&chart, 300, 300, 1, label); }, true,
       screen(chart, CPoint(label.left, label.bottom)), TPM_RETURNCMD},
      {"the plot", [&] { m_pane->ShowBarChartMenu(&chart, 300, 300, -1, label); }, false, click,
       TPM_RIGHTBUTTON},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menus.clear();
    c.open();
    ASSERT_EQ(menus.size(), 1u);
    const win::ModalRequest& menu = menus[0];
    EXPECT_EQ(menu.x, c.at.x);
    EXPECT_EQ(menu.y, c.at.y);
    // Only these two flags are compared, so alignment flags may change without breaking the test.
    // TPM_RETURNCMD has TrackPopupMenu return the chosen id to the caller instead of sending a
    // WM_COMMAND.
    EXPECT_EQ(menu.flags & (TPM_RETURNCMD | TPM_RIGHTBUTTON), c.flags);
    // Each menu is recognised by an item the other lacks: the title switch belongs to the pane's
    // own menu, the add-to-list item to the sector's.
    EXPECT_EQ(has(menu, CSectorPaneWnd::kCmdShowTitle), !c.sectorMenu);
    EXPECT_EQ(has(menu, CSectorPaneWnd::kCmdAddToList), c.sectorMenu);
    if (!c.sectorMenu) continue;
    // Three at least: the frame's one item, add-to-list and the greyed last one. Checked with
    // ASSERT because the lines below index into the list.
    ASSERT_GE(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].text, "指數走勢") << "the frame's items for an index come first";
    EXPECT_EQ(menu.items[1].id, CSectorPaneWnd::kCmdAddToList);
    EXPECT_FALSE(menu.items.back().enabled) << "the send-price item, greyed";
    EXPECT_EQ(m_pane->GetMenuSymbolID(), Symbol(1));
  }
  // The frame's item goes to the main frame; 加入自選清單 opens the add-to-list dialog.
  m_pFrame->commands.clear();
  menus.clear();
  m_pane->ShowGridMenu(&grid, 300, 300, 1, 0, cell);
  ASSERT_EQ(menus.size(), 1u);
  // The id of the frame's item is not known beforehand, so the first opening only reads it, and
  // the second answers with it and must deliver it to the main frame.
  answer = menus[0].items[0].id;
  menus.clear();
  m_pane->ShowGridMenu(&grid, 300, 300, 1, 0, cell);
  EXPECT_NE(std::find(m_pFrame->commands.begin(), m_pFrame->commands.end(), answer),
            m_pFrame->commands.end());
  int dialogs = 0;
  {
    // A second script inside its own scope takes over from the outer one: it chooses add-to-list
    // in the popup and counts whatever modal request follows. When the scope ends, the outer
    // script answers again.
    win::CModalScript dialog([&](const win::ModalRequest& r) -> int {
      if (r.kind == win::ModalKind::PopupMenu) return CSectorPaneWnd::kCmdAddToList;
      ++dialogs;
      return IDCANCEL;
    });
    m_pane->ShowGridMenu(&grid, 300, 300, 1, 0, cell);
  }
  EXPECT_EQ(dialogs, 1);
  // A rights file without a menu for indexes: the pane's own menu.
  ASSERT_TRUE(GetMenuRights()->LoadFromText("<Configuration/>"));
  // Back to choosing nothing; otherwise the script would go on answering with the frame's item
  // from above.
  answer = 0;
  menus.clear();
  m_pane->ShowGridMenu(&grid, 300, 300, 1, 0, cell);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_TRUE(has(menus[0], CSectorPaneWnd::kCmdShowTitle));
  EXPECT_FALSE(has(menus[0], CSectorPaneWnd::kCmdAddToList));
  EXPECT_EQ(menus[0].x, click.x);
}

// While a column divider is dragged (the grid's notice 8064) the pane hands the state back to
// the grid, whose clicks then select nothing.
TEST_F(SectorPaneTest, TheGridsDragNoticeComesBackAsItsFocusFlag) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorGridWnd& grid = m_pane->GetGrid();
  // Sends the grid's notice as the grid would. SendMessage returns only after the pane has handled
  // it, so the structure may live on the stack. Field b carries the state, 1 while dragging and 0
  // afterwards.
  auto notify = [&](int value) {
    NMCOLUMNGRID n{};
    n.hwndFrom = grid.GetSafeHwnd();
    n.b = value;
    m_pane->SendMessage(WM_NOTIFY, CColumnGridWnd::kNotifyResizeState,
                        reinterpret_cast<LPARAM>(&n));
  };
  RECT cell{};
  ASSERT_TRUE(grid.GetCellRect(2, 0, cell));
  // 24 pixels in from the cell's left edge lands on the name itself, past the room for the
  // selection mark. The same point is clicked twice, so only the flag can explain the different
  // results.
  const CPoint name(cell.left + 24, (cell.top + cell.bottom) / 2);
  const int before = grid.GetSelRow();
  ASSERT_NE(before, grid.GetTopRow() + 2);
  notify(1);
  EXPECT_EQ(grid.GetFocusFlag(), 1);
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(name.x, name.y));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(name.x, name.y));
  EXPECT_EQ(grid.GetSelRow(), before) << "no selection while the divider is dragged";
  notify(0);
  EXPECT_EQ(grid.GetFocusFlag(), 0);
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(name.x, name.y));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(name.x, name.y));
  EXPECT_EQ(grid.GetSelRow(), grid.GetTopRow() + 2);
}

TEST_F(SectorPaneTest, APrintHoldsTheGridAndTheBarsAtTheirPlaces) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CRect client;
  m_pane->GetClientRect(&client);
  CClientDC screen(m_pane);
  CDC dc;
  CBitmap bitmap;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
  CBitmap* old = dc.SelectObject(&bitmap);
  // A background unlike the scheme's colours, so that the pixels counted below come from the print
  // and not from an unpainted bitmap.
  dc.FillSolidRect(&client, RGB(1, 2, 3));
  EXPECT_EQ(m_pane->PrintPane(&dc, 1, 0, client, 0, 0), 1);
  CColorScheme* scheme = m_pane->GetGrid().GetColorScheme();
  ASSERT_NE(scheme, nullptr);
  // Bars in the up or the down colour inside the chart's place.
  CRect chart;
  m_pane->GetBarChart().GetWindowRect(&chart);
  // The print is made at the pane's own client size and origin, so pane coordinates are also
  // bitmap coordinates.
  m_pane->ScreenToClient(&chart);
  ASSERT_FALSE(chart.IsRectEmpty());
  // Looks at every second pixel both ways, about a quarter of the area, so more than 50 hits stand
  // for roughly 200 coloured pixels.
  auto count = [&](const CRect& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; y += 2)
      for (int x = area.left; x < area.right; x += 2) {
        const COLORREF c = dc.GetPixel(x, y);
        if (c == scheme->GetColor(28) || c == scheme->GetColor(29)) ++n;
      }
    return n;
  };
  EXPECT_GT(count(chart), 50);
  // The grid's header cells at the grid's place.
  CRect grid;
  m_pane->GetGrid().GetWindowRect(&grid);
  m_pane->ScreenToClient(&grid);
  // One scan line three pixels below the grid's top, again in steps of two. A grid 400 wide gives
  // 198 samples and needs more than 100 in the header colour, about half, which leaves room for
  // captions and dividers.
  int header = 0;
  for (int x = grid.left + 2; x < grid.right - 2; x += 2)
    if (dc.GetPixel(x, grid.top + 3) == scheme->GetColor(50)) ++header;
  EXPECT_GT(header, grid.Width() / 4);
  // The bitmap must be out of the DC before both are destroyed at the end of the test.
  dc.SelectObject(old);
}

TEST_F(SectorPaneTest, EditedSettingsReloadAChangedGroupAndResetTheSort) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  m_pane->OnHeaderClick(2);
  ASSERT_EQ(m_pane->GetSortDirection(), kSortDescending);
  CSectorModeData edited;
  // The edits are made on a copy and handed over beside the live settings, because
  // ApplyModeSettings has to compare the two to see what changed. The copy is taken after the
  // sort, so the reset further down is the work of the changed group.
  edited.CopyFrom(*m_pane->GetSettings());
  // A changed measure alone: nothing reloads, the sort stays.
  edited.SetType(2);
  EXPECT_EQ(m_pane->ApplyModeSettings(m_pane->GetSettings(), &edited), 1);
  EXPECT_EQ(m_pane->GetSortDirection(), kSortDescending);
  // Measures count from 1 and tabs from 0, so measure 2 is tab 1.
  EXPECT_EQ(m_pane->GetTab().GetCurSel(), 1) << "the tabs follow the measure";
  edited.SetGroupIdx("3");
  edited.SetGroupSubIdx("3,1");
  EXPECT_EQ(m_pane->ApplyModeSettings(m_pane->GetSettings(), &edited), 1);
  EXPECT_EQ(m_pane->GetSectorCount(), 3);
  EXPECT_EQ(Symbol(0), "HX010.HK");
  EXPECT_EQ(IndexId(0), "HSI.HK");
  EXPECT_EQ(m_pane->GetSortDirection(), kSortNone);
  EXPECT_EQ(m_pane->GetSettings()->GetSortType(), 0);
  EXPECT_EQ(m_pane->GetSettings()->GetSortColumn(), -1);
  EXPECT_EQ(m_pane->GetSettings()->GetActiveSymbolID(0), "HX010.HK");
  // The frame's caption names the new group.
  std::string caption;
  ASSERT_TRUE(m_pane->GetPaneFrame()->GetTabBar()->GetTabName(0, caption));
  EXPECT_NE(caption.find("港股"), std::string::npos) << caption;
}

TEST_F(SectorPaneTest, TheMeasureRotatesOnlyWhenAsked) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorModeData* s = m_pane->GetSettings();
  s->SetType(3);
  // The timer message is sent by hand, so the test neither waits for a real interval nor depends
  // on one.
  m_pane->SendMessage(WM_TIMER, CSectorPaneWnd::kRotateTimer, 0);
  EXPECT_EQ(s->GetType(), 3) << "ChartRotate 0: the timer runs without rotating";
  s->SetChartRotate(1);
  m_pane->SendMessage(WM_TIMER, CSectorPaneWnd::kRotateTimer, 0);
  EXPECT_EQ(s->GetType(), 1) << "3 goes round to 1";
  m_pane->SendMessage(WM_TIMER, CSectorPaneWnd::kRotateTimer, 0);
  EXPECT_EQ(s->GetType(), 2);
  // Space and Backspace step the measure forwards and back, and the tabs follow.
  m_pane->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(s->GetType(), 3);
  EXPECT_EQ(m_pane->GetTab().GetCurSel(), 2);
  m_pane->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(s->GetType(), 1);
  m_pane->SendMessage(WM_KEYDOWN, VK_BACK, 0);
  EXPECT_EQ(s->GetType(), 3);
}

// Layout 1 shows the measure in the grid's bar column: a new measure from the tab strip re-sorts
// an order by that column (the selection staying on its sector); Space changes the measure but
// leaves the order for the next sort.
TEST_F(SectorPaneTest, ANewMeasureFromTheTabsReordersASortByTheBarColumn) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorModeData* s = m_pane->GetSettings();
  CSectorModeData edited;
  edited.CopyFrom(*s);
  edited.SetLayout(1);
  edited.SetType(1);
  m_pane->ApplyModeSettings(s, &edited);
  CSectorGridWnd& grid = m_pane->GetGrid();
  // Selects a sector by its symbol so that the end of the test can tell whether the selection
  // moved along with it or stayed on its row number.
  m_pane->OnBarChartSelect("IX065.TW");
  // True when no row is smaller than the one after it, which is descending order with equal
  // neighbours allowed.
  auto sortedBy = [this](int field) {
    for (int row = 1; row < m_pane->GetSectorCount(); ++row)
      if (m_pane->GetSectorKey(row - 1)->GetField(field) <
          m_pane->GetSectorKey(row)->GetField(field))
        return false;
    return true;
  };
  m_pane->OnHeaderClick(kColumnBar);
  ASSERT_TRUE(sortedBy(FIELD_CHANGE_RATIO)) << "measure 1: the change ratio";
  // If both fields gave the same order, the checks below could not tell a re-sort from none at
  // all.
  ASSERT_FALSE(sortedBy(FIELD_TOTAL_VOLUME)) << "the two orders must differ for this test";

  m_pane->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(s->GetType(), 2);
  EXPECT_TRUE(sortedBy(FIELD_CHANGE_RATIO)) << "a key does not re-sort";

  CSectorTabCtrl& tab = m_pane->GetTab();
  // Selects the tab and then sends the strip's command by hand. Space has already set measure 2,
  // so the type is the same before and after: the new order comes from the command itself, not
  // from a change of the value.
  tab.SetCurSel(1, FALSE);
  m_pane->SendMessage(WM_COMMAND, MAKEWPARAM(CSectorPaneWnd::kTabId, 1),
                      reinterpret_cast<LPARAM>(tab.GetSafeHwnd()));
  EXPECT_EQ(s->GetType(), 2);
  EXPECT_TRUE(sortedBy(FIELD_TOTAL_VOLUME)) << "measure 2: the share of the volume";
  EXPECT_EQ(Symbol(grid.GetSelRow()), "IX065.TW") << "the selection follows its sector";
}

TEST_F(SectorPaneTest, HeaderClicksSortAndTheSelectionStaysOnItsSector) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorGridWnd& grid = m_pane->GetGrid();
  grid.SelectSymbol("IX065.TW");
  const std::string selected = Symbol(grid.GetSelRow());
  ASSERT_EQ(selected, "IX065.TW");
  auto ratio = [this](int row) { return m_pane->GetSectorKey(row)->GetField(FIELD_CHANGE_RATIO); };

  // Three clicks on one header go through descending, ascending and unsorted. Neighbours are
  // compared with or-equal, since two sectors may have the same ratio.
  m_pane->OnHeaderClick(4);
  EXPECT_EQ(m_pane->GetSortDirection(), kSortDescending);
  EXPECT_EQ(m_pane->GetSettings()->GetSortType(), 1);
  EXPECT_EQ(m_pane->GetSettings()->GetSortColumn(), 4);
  for (int row = 1; row < m_pane->GetSectorCount(); ++row) EXPECT_GE(ratio(row - 1), ratio(row));
  EXPECT_EQ(Symbol(grid.GetSelRow()), selected) << "the selection follows its sector";

  m_pane->OnHeaderClick(4);
  EXPECT_EQ(m_pane->GetSortDirection(), kSortAscending);
  for (int row = 1; row < m_pane->GetSectorCount(); ++row) EXPECT_LE(ratio(row - 1), ratio(row));

  m_pane->OnHeaderClick(4);
  EXPECT_EQ(m_pane->GetSortDirection(), kSortNone);
  // Unsorted is stored as column -1, since 0 is a real column.
  EXPECT_EQ(m_pane->GetSettings()->GetSortColumn(), -1);
  EXPECT_EQ(Symbol(0), "IX063.TW") << "unsorted: the catalogue's order";
  EXPECT_EQ(Symbol(grid.GetSelRow()), selected);
}

TEST_F(SectorPaneTest, AutoScrollPagesWithAFullLastPageAndWraps) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  ASSERT_NO_FATAL_FAILURE(ShowLines(4));
  CSectorGridWnd& grid = m_pane->GetGrid();
  grid.SetAutoScroll(TRUE, 5);
  // Nine rows on four lines put the last full page at top row 9 - 4 = 5. From 0 the steps go to 4,
  // then to 5 because 8 would leave a single row showing, then round to 0, then to 4 again.
  std::vector<int> tops;
  for (int i = 0; i < 4; ++i) {
    grid.AutoScrollStep();
    tops.push_back(grid.GetTopRow());
  }
  EXPECT_EQ(tops, (std::vector<int>{4, 5, 0, 4}));
  grid.SetAutoScroll(FALSE, 5);
  grid.AutoScrollStep();
  EXPECT_EQ(grid.GetTopRow(), 4) << "off: no step";
}

TEST_F(SectorPaneTest, DownOnTheLastLineScrollsAndUpOnTheFirstRowStays) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  ASSERT_NO_FATAL_FAILURE(ShowLines(3));
  CSectorGridWnd& grid = m_pane->GetGrid();
  grid.SelectSymbol(Symbol(0));
  for (int i = 0; i < 3; ++i) grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(grid.GetSelRow(), 3);
  EXPECT_EQ(grid.GetTopRow(), 1) << "scrolled by one line";
  EXPECT_EQ(grid.GetCurLine(), 2) << "the cursor line stays at the bottom";
  EXPECT_EQ(m_pane->GetSettings()->GetActiveSymbolID(0), Symbol(3));
  // Two steps more than the three needed to get back, to show that the selection stops at row 0
  // instead of wrapping or leaving the list.
  for (int i = 0; i < 5; ++i) grid.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(grid.GetSelRow(), 0);
  EXPECT_EQ(grid.GetTopRow(), 0);
  EXPECT_EQ(m_pane->GetSettings()->GetActiveSymbolID(0), Symbol(0));
}

// The grid with every table column and no bar column, laid out again at its width.
void ShowAllColumns(CSectorPaneWnd* pane) {
  CSectorModeData* s = pane->GetSettings();
  s->SetShowTable(1);
  s->SetShowChart(0);
  for (int i = 0; i < 8; ++i) s->SetShowField(i, 1);
  // The setters above only change the settings. The grid must take over its set of columns first
  // and share out its width among them afterwards.
  pane->GetGrid().SetColumnCount();
  pane->GetGrid().RecalcLayout();
}

// A memory DC of the grid's client size; the row of a visible line drawn into it.
struct GridCanvas {
  CClientDC screen;
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  explicit GridCanvas(CSectorGridWnd& grid) : screen(&grid) {
    CRect client;
    grid.GetClientRect(&client);
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(&client, RGB(1, 2, 3));
  }
  // Members are destroyed in reverse order, the bitmap before the DC, so the old bitmap has to be
  // selected back first; GDI does not delete a bitmap that is still selected.
  ~GridCanvas() { dc.SelectObject(old); }
  // Draws one visible line at its real place and returns its rectangle, so several lines can share
  // a canvas and pixels are looked up in the grid's own client coordinates.
  CRect Row(CSectorGridWnd& grid, int line) {
    RECT r;
    EXPECT_TRUE(grid.GetRowRect(line, r));
    grid.DrawRow(line, CRect(r), &dc);
    return CRect(r);
  }
};

CRect CellOf(CSectorGridWnd& grid, int line, int column) {
  RECT r;
  // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_TRUE(grid.GetCellRect(line, column, r)) << line << "," << column;
  return CRect(r);
}

// Vertical grid lines at the column edges (the last one a pixel inside); the update frame
// hugs the text, and the update fill below the first line meets the row line above.
TEST_F(SectorPaneTest, TheGridsLinesAndUpdateMarksSitWhereTheyBelong) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorGridWnd& grid = m_pane->GetGrid();
  ShowAllColumns(m_pane);
  CColorScheme* scheme = grid.GetColorScheme();
  ASSERT_NE(scheme, nullptr);
  CSysParam* sys = GetSysParam();
  // These settings belong to the whole program, not to the pane, so the old values are kept here
  // and put back at the end.
  const int lines = sys->GetGridLineType(), style = sys->GetShowDataUpdateBkClr();
  // A COLORREF has its bytes in the order blue, green, red: this is red 0x77, green 0x78 and blue
  // 0x7B.
  constexpr COLORREF kLine = 0x7B7877;
  constexpr int kVolume = 5;
  {
    sys->SetGridLineType(2);
    sys->SetShowDataUpdateBkClr(0);
    grid.FlashCell(0, kVolume);
    GridCanvas canvas(grid);
    const CRect row = canvas.Row(grid, 0);
    const int y = row.CenterPoint().y;
    EXPECT_EQ(canvas.dc.GetPixel(CellOf(grid, 0, 0).left, y), kLine) << "left of the name";
    EXPECT_EQ(canvas.dc.GetPixel(CellOf(grid, 0, 0).right, y), kLine) << "right of the name";
    // The right edge of the last cell is already outside the drawn columns, so its line is drawn
    // one pixel further in.
    EXPECT_EQ(canvas.dc.GetPixel(CellOf(grid, 0, 8).right - 1, y), kLine) << "the last column";
    // The frame runs from just left of the volume's text to the cell's right edge.
    const CRect cell = CellOf(grid, 0, kVolume);
    const COLORREF frame = scheme->GetColor(60);
    // Scans one pixel below the cell's top from left to right, along the frame's upper edge; the
    // first hit is the frame's left corner, and -1 means there was no frame.
    int first = -1;
    for (int x = cell.left; x < cell.right && first < 0; ++x)
      if (canvas.dc.GetPixel(x, cell.top + 1) == frame) first = x;
    ASSERT_GE(first, 0) << "a frame round the changed cell";
    const int volume = grid.GetRow(0)->volume;
    ASSERT_NE(volume, FIELD_NO_VALUE);
    char shown[32];
    // Repeats the grid's rounding to hundreds in whole numbers before the scaling: 123456 gives
    // (123456 + 50) / 100 = 1235 and is shown as 12.35. The text has to match exactly, since its
    // measured width gives the frame's expected place.
    std::snprintf(shown, sizeof shown, "%.2f", ((volume + 50) / 100) * 0.01);
    CSize text;
    m_pane->GetSettings()->GetFont(1)->MeasureText(text, nullptr, shown);
    EXPECT_GT(first, cell.left + 3) << "not round the whole cell";
    // The volume is set against the cell's right edge, so the frame starts at that edge less the
    // text's width and two more pixels; one pixel either way is allowed.
    EXPECT_NEAR(first, cell.right - text.cx - 2, 1) << shown;
    EXPECT_EQ(canvas.dc.GetPixel(cell.right - 1, y), frame);
  }
  {
    sys->SetGridLineType(1);
    sys->SetShowDataUpdateBkClr(1);
    grid.FlashCell(0, kVolume);
    // Two lines are marked because the first is drawn differently from those below it: only from
    // the second line on may the fill cover the cell's top pixel row.
    grid.FlashCell(1, kVolume);
    GridCanvas canvas(grid);
    canvas.Row(grid, 0);
    canvas.Row(grid, 1);
    const COLORREF fill = scheme->GetColor(35);
    const CRect first = CellOf(grid, 0, kVolume), second = CellOf(grid, 1, kVolume);
    const int x = first.CenterPoint().x;
    EXPECT_EQ(canvas.dc.GetPixel(x, first.top + 1), fill);
    EXPECT_NE(canvas.dc.GetPixel(x, first.top), fill) << "the first line keeps its top line";
    EXPECT_EQ(canvas.dc.GetPixel(x, second.top), fill) << "below it the fill starts at the top";
  }
  sys->SetGridLineType(lines);
  sys->SetShowDataUpdateBkClr(style);
}

// Layout 1's bar column: the largest change ratio's bar reaches half the cell from the axis in
// the centre, up bars right of it and down bars left, none for an unchanged sector.
TEST_F(SectorPaneTest, TheBarColumnDrawsEachRowsMeasureFromTheAxis) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorModeData* s = m_pane->GetSettings();
  s->SetLayout(1);
  s->SetShowChart(1);
  s->SetType(1);
  CRect client;
  m_pane->GetClientRect(&client);
  // The layout setting takes effect only when the children are placed again, so this comes before
  // the grid is refreshed and measured.
  m_pane->LayoutChildren(client.Width(), client.Height());
  CSectorGridWnd& grid = m_pane->GetGrid();
  grid.RefreshAll(FALSE);
  ASSERT_GT(grid.GetBarMax(), 0);
  CColorScheme* scheme = grid.GetColorScheme();
  const COLORREF up = scheme->GetColor(28), down = scheme->GetColor(29);
  GridCanvas canvas(grid);
  const int lines = std::min(grid.GetVisibleRowCount(0), grid.GetRowCount());
  ASSERT_GT(lines, 2);
  bool widest = false;
  for (int line = 0; line < lines; ++line) {
    canvas.Row(grid, line);
    const CRect cell = CellOf(grid, line, CSectorGridWnd::kBarColumn);
    const int axis = cell.CenterPoint().x, y = cell.CenterPoint().y;
    // Starts inverted, with left at the far right and right at the far left, so a row without
    // coloured pixels ends with left greater than right. The right end is exclusive.
    int left = cell.right, right = cell.left;
    for (int x = cell.left; x < cell.right; ++x) {
      const COLORREF c = canvas.dc.GetPixel(x, y);
      if (c == up || c == down) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
    }
    const double v = grid.GetBarValue(line);
    // The signed bar length, cut towards zero: in a cell 200 wide with a maximum of 4, a value of
    // -1 gives -1 * 100 / 4 = -25, so the bar runs from axis - 25 up to the axis.
    const int len = static_cast<int>(v * (cell.Width() / 2) / grid.GetBarMax());
    SCOPED_TRACE(testing::Message() << "line " << line << " value " << v);
    // An up bar starts beside the axis line and ends at axis + len, so a length of 1 leaves no
    // pixel to look for. Such rows, and small values cut to length 0, are passed over without a
    // check.
    if (len > 1) {
      EXPECT_EQ(left, axis + 1);
      EXPECT_EQ(right, axis + len);
      EXPECT_EQ(canvas.dc.GetPixel(axis + 1, y), up);
    } else if (len < 0) {
      EXPECT_EQ(left, axis + len);
      EXPECT_EQ(right, axis);
      EXPECT_EQ(canvas.dc.GetPixel(axis - 1, y), down);
    } else if (v == 0) {
      EXPECT_GT(left, right) << "no bar";
    }
    // At least one of the drawn lines must fill its half of the cell; without this, bars scaled
    // too small across the board could only be noticed row by row.
    widest = widest || std::abs(len) == cell.Width() / 2;
  }
  EXPECT_TRUE(widest) << "the largest value's bar is half the cell";
}

// Too narrow for every column: they go in the order 1, 3, 4, 5, 8, 7, 6, 2; the name stays, and
// the shown columns fill the width.
TEST_F(SectorPaneTest, ANarrowGridHidesItsColumnsInTheirOrder) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorGridWnd& grid = m_pane->GetGrid();
  ShowAllColumns(m_pane);
  const std::vector<int> order = {1, 3, 4, 5, 8, 7, 6, 2};
  CRect rc;
  grid.GetWindowRect(&rc);
  size_t hiddenBefore = 0;
  // Begins 400 pixels wider than the page gives the grid, where nothing needs hiding yet, and
  // shrinks in steps of 7 so that each stage of the order is likely to be seen.
  for (int width = rc.Width() + 400; width >= 30; width -= 7) {
    grid.MoveWindow(0, 0, width, rc.Height());
    grid.RecalcLayout();
    CColumnGridWnd::Column c;
    ASSERT_TRUE(grid.GetColumn(0, &c));
    ASSERT_TRUE(c.shown) << width;
    // Counts how many columns from the start of the order are hidden in a row. The loop after it
    // requires all the remaining ones to be shown, so together they prove that no column goes
    // before its turn.
    size_t hidden = 0;
    while (hidden < order.size() && grid.GetColumn(order[hidden], &c) && !c.shown) ++hidden;
    for (size_t i = hidden; i < order.size(); ++i) {
      ASSERT_TRUE(grid.GetColumn(order[i], &c));
      EXPECT_TRUE(c.shown) << "width " << width << ": column " << order[i]
                           << " hidden before its turn";
    }
    // A narrower grid may hide more columns but must not bring one back.
    EXPECT_GE(hidden, hiddenBefore) << width;
    hiddenBefore = hidden;
    if (hidden == order.size()) {
      CRect client;
      grid.GetClientRect(&client);
      ASSERT_TRUE(grid.GetColumn(0, &c));
      EXPECT_EQ(c.width, client.Width()) << "the name alone takes the width";
    }
  }
  EXPECT_EQ(hiddenBefore, order.size()) << "the narrowest grid shows the name alone";
}

// A click selects on the name's whole extent (a CJK character counts two bytes of the font's
// width per byte), not past it and not on the time.
TEST_F(SectorPaneTest, AClickSelectsOnTheNameAndNowhereElseInTheRow) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  CSectorGridWnd& grid = m_pane->GetGrid();
  ShowAllColumns(m_pane);
  grid.SelectSymbol(Symbol(0));
  ASSERT_EQ(grid.GetSelRow(), 0);
  CFontRef* font = m_pane->GetSettings()->GetFont(0);
  // The name is drawn after the room for the selection mark, so the clickable part begins one
  // mark's width into the cell.
  CSize mark, name;
  font->MeasureText(mark, nullptr, "▶");
  const std::string& text = grid.GetRow(2)->name;
  font->MeasureText(name, nullptr, text);
  ASSERT_GT(name.cx, 0) << text;
  const CRect cell = CellOf(grid, 2, 0);
  const int y = cell.CenterPoint().y;
  // Presses and releases at the same point and returns the selection that results. The clicks that
  // must fail come first while row 0 is selected, so 0 means that nothing changed.
  auto click = [&](int x) {
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    return grid.GetSelRow();
  };
  EXPECT_EQ(click(CellOf(grid, 2, 1).CenterPoint().x), 0) << "the time cell";
  const int start = cell.left + mark.cx;
  // For a name 80 pixels wide this is 92 pixels after its start, clearly past it. When the cell is
  // too narrow to hold such a point, the check is skipped, as the click would land in another
  // column.
  if (start + name.cx * 115 / 100 < cell.right) {
    EXPECT_EQ(click(start + name.cx * 115 / 100), 0) << "past the name";
  }
  EXPECT_EQ(click(start + name.cx * 9 / 10), 2) << "the name's last character";
  EXPECT_EQ(m_pane->GetSettings()->GetActiveSymbolID(0), Symbol(2));
}

// Page Down to the end shows a full last page; Page Up goes back a page.
TEST_F(SectorPaneTest, PageKeysMoveAPageAndKeepTheLastPageFull) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  ASSERT_NO_FATAL_FAILURE(ShowLines(4));
  CSectorGridWnd& grid = m_pane->GetGrid();
  ASSERT_EQ(grid.GetRowCount(), 9);
  grid.SelectSymbol(Symbol(0));
  struct Step {
    UINT key;
    int sel, top;
  };
  // Nine rows, four lines, last full page at top row 5. The first Page Down goes to row 4, the
  // second to row 8 with the top held at 5, and the third changes nothing. Page Up to row 4 lies
  // above the top, so the top follows to 4, and the next one ends at row 0.
  for (const Step& step : {Step{VK_NEXT, 4, 4}, Step{VK_NEXT, 8, 5}, Step{VK_NEXT, 8, 5},
                           Step{VK_PRIOR, 4, 4}, Step{VK_PRIOR, 0, 0}}) {
    grid.SendMessage(WM_KEYDOWN, step.key, 0);
    EXPECT_EQ(grid.GetSelRow(), step.sel) << step.key;
    EXPECT_EQ(grid.GetTopRow(), step.top) << step.key << " to row " << step.sel;
    EXPECT_EQ(grid.GetCurLine(), step.sel - step.top);
  }
  EXPECT_EQ(m_pane->GetSettings()->GetActiveSymbolID(0), Symbol(0));
}

// A print of a grid that scrolls holds its auto-scroll button at the button's place.
TEST_F(SectorPaneTest, APrintOfTheGridHoldsItsAutoScrollButton) {
  ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
  ASSERT_NO_FATAL_FAILURE(ShowLines(4));
  CSectorGridWnd& grid = m_pane->GetGrid();
  CWnd* button = grid.GetDlgItem(CSectorGridWnd::kAutoScrollId);
  ASSERT_NE(button, nullptr);
  CRect at;
  button->GetWindowRect(&at);
  grid.ScreenToClient(&at);
  ASSERT_FALSE(at.IsRectEmpty());
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // If the button's face had the same colour as the grid's scheme colour 20, the count below could
  // not tell the two apart.
  ASSERT_NE(face, grid.GetColorScheme()->GetColor(20));
  GridCanvas canvas(grid);
  grid.PrintTo(&canvas.dc, TRUE);
  // Counts inside a margin of two pixels, clear of the button's edges. A button of 20 by 20 leaves
  // 256 pixels, of which more than 85 must be face colour; the rest may be its picture.
  int faces = 0;
  for (int y = at.top + 2; y < at.bottom - 2; ++y)
    for (int x = at.left + 2; x < at.right - 2; ++x) faces += canvas.dc.GetPixel(x, y) == face;
  EXPECT_GT(faces, (at.Width() - 4) * (at.Height() - 4) / 3);
}

// ---- The dynamic chart and the splitters ----

// The pane with the index information windows and the dynamic chart turned on in its settings,
// as the settings sheet hands them over, and the chart's bubbles drawn once.
class SectorScatterTest : public SectorPaneTest {
 protected:
  void OpenScatter() {
    ASSERT_NO_FATAL_FAILURE(Open("1", "1,1"));
    CSectorModeData edited;
    edited.CopyFrom(*m_pane->GetSettings());
    edited.SetShowIdxInfo(1);
    edited.SetShowScatter(1);
    m_pane->ApplyModeSettings(m_pane->GetSettings(), &edited);
    // The first sector (several members) is the active one.
    m_pane->OnBarChartSelect(Symbol(1));
    // Another sector was selected just before, so choosing the first one is a real change even if
    // it was already active when the page opened.
    m_pane->OnBarChartSelect(Symbol(0));
    PumpPosted();
    // Bubbles have a place only once they are drawn, and hit tests and clicks depend on it, so the
    // chart is drawn here before a test asks for one.
    Draw();
  }
  CSectorDynamicWnd& Chart() { return m_pane->GetDynChart(); }
  // Calls OnDraw straight into a memory DC instead of waiting for a paint message. The picture is
  // thrown away; what counts is what drawing leaves in the chart, the bubble rectangles and the
  // track. Tests call it again after a change that affects either.
  void Draw() {
    CClientDC screen(&Chart());
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CRect rc;
    Chart().GetClientRect(&rc);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()));
    CBitmap* old = mem.SelectObject(&bitmap);
    Chart().OnDraw(&mem);
    mem.SelectObject(old);
  }
  // The middle of the drawn bubble of the first point that has one.
  std::string FirstBubble(CPoint* at) {
    for (const sectordyn::SectorPoint& p : Chart().GetPoints()) {
      const CRect r = Chart().GetBubbleRect(p.id);
      if (r.IsRectEmpty()) continue;
      *at = r.CenterPoint();
      return p.id;
    }
    return {};
  }
  CRect RectOf(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    m_pane->ScreenToClient(&r);
    return r;
  }
  // Only the press carries MK_LBUTTON. Moves during a drag are sent without it, so the pane has to
  // remember the press by itself.
  static void Send(CWnd& w, UINT msg, CPoint p) {
    w.SendMessage(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(p.x, p.y));
  }
};

TEST_F(SectorScatterTest, TheChartStandsBelowTheMemberWindowsAndShowsTheSectorsMembers) {
  ASSERT_NO_FATAL_FAILURE(OpenScatter());
  CRect client;
  m_pane->GetClientRect(&client);
  ASSERT_GT(client.Height(), 100);
  const SectorSplitters& bars = m_pane->GetSplitters();
  EXPECT_TRUE(Chart().IsWindowVisible());
  // The windows are checked against the edges of the splitters: each one ends where a bar begins,
  // and the chart fills what is left down to the pane's bottom.
  EXPECT_EQ(RectOf(Chart()).top, bars.m_hSplit2.bottom);
  EXPECT_EQ(RectOf(Chart()).bottom, client.bottom);
  EXPECT_EQ(RectOf(m_pane->GetIdxInfo()).bottom, bars.m_hSplit2.top);
  EXPECT_EQ(RectOf(m_pane->GetIdxInfoFI()).bottom, bars.m_hSplit1.top);
  EXPECT_DOUBLE_EQ(m_pane->GetSplitRatios().m_yRatio1, 0.33) << "both right-hand parts";
  // Mode 0: the members of the active sector, the largest volume first.
  std::vector<std::string> members;
  // The first string of this item holds the sector's members as one comma-separated text, so the
  // chart's first id is searched for inside it.
  m_pane->GetSectorKey(0)->GetDBItemStringArrayAt(37, 0, "", members);
  ASSERT_FALSE(members.empty());
  ASSERT_FALSE(Chart().GetSectorIds().empty());
  EXPECT_NE(members.front().find(Chart().GetSectorIds().front()), std::string::npos);
  const auto& points = Chart().GetPoints();
  ASSERT_EQ(points.size(), Chart().GetSectorIds().size());
  for (size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i - 1].volume, points[i].volume) << i;
  CPoint at;
  EXPECT_FALSE(FirstBubble(&at).empty()) << "traded members get bubbles";
}

TEST_F(SectorScatterTest, AClickSelectsTheMemberAndASecondClickDropsTheTrack) {
  ASSERT_NO_FATAL_FAILURE(OpenScatter());
  CPoint at;
  const std::string id = FirstBubble(&at);
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Chart().HitTest(at.x, at.y), id);
  Send(Chart(), WM_LBUTTONDOWN, at);
  EXPECT_EQ(Chart().GetSelectedId(), id);
  EXPECT_EQ(m_pane->GetSettings()->GetActiveSymbolID(1), id) << "the member window selected it";
  // Selecting only marks the member; its track appears with the next drawing. The second click
  // then drops both without needing another draw.
  Draw();
  EXPECT_FALSE(Chart().GetTrack().empty()) << "its path through the day";
  Send(Chart(), WM_LBUTTONDOWN, at);
  EXPECT_EQ(Chart().GetSelectedId(), "");
  EXPECT_TRUE(Chart().GetTrack().empty());
  // Hovering: the bubble's tip, then nothing between bubbles.
  Send(Chart(), WM_MOUSEMOVE, at);
  EXPECT_TRUE(Chart().GetToolTip().IsActive());
  std::string tip;
  Chart().GetToolTip().GetText(tip, &Chart(), 1);
  EXPECT_NE(tip.find(Chart().GetPoints().front().name), std::string::npos) << tip;
  Send(Chart(), WM_MOUSEMOVE, CPoint(1, 1));
  EXPECT_FALSE(Chart().GetToolTip().IsActive());
}

// A bar of the bar chart makes its sector the active one: the member window lists that
// sector's members and the dynamic chart shows them.
TEST_F(SectorScatterTest, ABarClickRestartsTheMemberWindowAndTheChartOnItsSector) {
  ASSERT_NO_FATAL_FAILURE(OpenScatter());
  // Puts a comma at both ends of the list so that ids are matched whole: ",10.TW," is not found in
  // ",110.TW,", though "10.TW" alone would be.
  auto memberText = [this](int row) {
    std::vector<std::string> text;
    m_pane->GetSectorKey(row)->GetDBItemStringArrayAt(37, 0, "", text);
    return text.empty() ? std::string() : "," + text.front() + ",";
  };
  const std::vector<std::string>& listed = m_pane->GetIdxInfoFI().GetMembers();
  ASSERT_FALSE(listed.empty());
  ASSERT_NE(memberText(0).find("," + listed.front() + ","), std::string::npos);
  // The member listed now must not belong to the second sector as well, or a window that kept its
  // old list could pass the checks after the click.
  ASSERT_EQ(memberText(1).find("," + listed.front() + ","), std::string::npos);

  m_pane->OnBarChartSelect(Symbol(1));
  PumpPosted();
  const std::vector<std::string>& now = m_pane->GetIdxInfoFI().GetMembers();
  ASSERT_FALSE(now.empty());
  for (const std::string& id : now)
    EXPECT_NE(memberText(1).find("," + id + ","), std::string::npos) << id;
  ASSERT_FALSE(Chart().GetSectorIds().empty());
  for (const std::string& id : Chart().GetSectorIds())
    EXPECT_NE(memberText(1).find("," + id + ","), std::string::npos) << id;
}

// Modes 2 and 3 show the market's group list: for Taiwan every industry index, listed and OTC.
TEST_F(SectorScatterTest, TheGroupListTabsShowTheMarketsIndustryIndicesAsBubbles) {
  ASSERT_NO_FATAL_FAILURE(OpenScatter());
  // Nine listed and six OTC indices. They are compared as a set, so the order of the bubbles,
  // which differs by mode, does not matter.
  const std::set<std::string> indices = {"IX063.TW", "IX064.TW", "IX031.TW", "IX028.TW",
                                         "IX024.TW", "IX065.TW", "IX067.TW", "IX001.TW",
                                         "IX010.TW", "OX063.TW", "OX031.TW", "OX028.TW",
                                         "OX065.TW", "OX001.TW", "OX010.TW"};
  // Space moves one mode at a time, so the chart is stepped until it arrives, and it is drawn
  // again because the points have changed.
  for (int mode : {2, 3}) {
    while (Chart().GetMode() != mode) Chart().SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    Draw();
    std::set<std::string> ids;
    for (const sectordyn::SectorPoint& p : Chart().GetPoints()) ids.insert(p.id);
    EXPECT_EQ(ids, indices) << "mode " << mode;
    CPoint at;
    EXPECT_FALSE(FirstBubble(&at).empty()) << "mode " << mode;
  }
}

TEST_F(SectorScatterTest, SpaceAndBackspaceStepThroughTheModesAndWrap) {
  ASSERT_NO_FATAL_FAILURE(OpenScatter());
  CSectorModeData* s = m_pane->GetSettings();
  std::vector<int> modes;
  for (int i = 0; i < 4; ++i) {
    Chart().SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    modes.push_back(Chart().GetMode());
  }
  EXPECT_EQ(modes, (std::vector<int>{1, 2, 3, 0}));
  Chart().SendMessage(WM_KEYDOWN, VK_BACK, 0);
  EXPECT_EQ(Chart().GetMode(), 3);
  EXPECT_EQ(s->GetDynamic(), 3) << "kept in the settings";
  // Here the modes count from 0 like the tabs, unlike the bar chart's measures, which start at 1.
  EXPECT_EQ(Chart().GetTab().GetCurSel(), 3);
  // Timer 1001 steps only while the strip's rotation button is down (3 wraps to 0).
  Chart().SendMessage(WM_TIMER, CSectorDynamicWnd::kRotateTimer, 0);
  EXPECT_EQ(Chart().GetMode(), 3);
  // Command 7 of the strip is its rotation button. The same timer message that did nothing before
  // it now steps from mode 3 round to 0.
  Chart().SendMessage(WM_COMMAND, MAKEWPARAM(CSectorDynamicWnd::kTabId, 7), 0);
  Chart().SendMessage(WM_TIMER, CSectorDynamicWnd::kRotateTimer, 0);
  EXPECT_EQ(Chart().GetMode(), 0);
}

TEST_F(SectorScatterTest, ADraggedSplitterMovesTheWindowsAndIsKept) {
  ASSERT_NO_FATAL_FAILURE(OpenScatter());
  const CRect bar = m_pane->GetSplitters().m_vSplit;
  const CRect gridBefore = RectOf(m_pane->GetGrid());
  const CPoint from = bar.CenterPoint();
  // Pressed and released without a move: nothing changes.
  Send(*m_pane, WM_LBUTTONDOWN, from);
  Send(*m_pane, WM_LBUTTONUP, from);
  EXPECT_EQ(m_pane->GetSplitters().m_vSplit, bar);
  Send(*m_pane, WM_LBUTTONDOWN, from);
  // A press alone only arms the bar; dragging starts with the first move. That is why the press
  // and release above leave the layout as it was.
  EXPECT_FALSE(m_pane->IsDragging()) << "not before it moves";
  Send(*m_pane, WM_MOUSEMOVE, CPoint(from.x - 60, from.y));
  EXPECT_TRUE(m_pane->IsDragging());
  Send(*m_pane, WM_LBUTTONUP, CPoint(from.x - 60, from.y));
  EXPECT_FALSE(m_pane->IsDragging());
  // The whole move of 60 pixels arrives at the bar, and both neighbours follow: the grid loses its
  // right-hand 60 pixels and the chart begins at the bar's new right edge.
  EXPECT_EQ(m_pane->GetSplitters().m_vSplit.left, bar.left - 60);
  EXPECT_EQ(RectOf(m_pane->GetGrid()).right, gridBefore.right - 60);
  EXPECT_EQ(RectOf(Chart()).left, m_pane->GetSplitters().m_vSplit.right);
  // The upper bar dragged down keeps above the lower one.
  const CRect upper = m_pane->GetSplitters().m_hSplit1;
  Send(*m_pane, WM_LBUTTONDOWN, upper.CenterPoint());
  // Goes as far as the lower bar first and then back to 10 pixels below the start. Only the last
  // position counts on release, so the excursion must leave nothing behind.
  Send(*m_pane, WM_MOUSEMOVE, CPoint(upper.CenterPoint().x, m_pane->GetSplitters().m_hSplit2.top));
  Send(*m_pane, WM_MOUSEMOVE, CPoint(upper.CenterPoint().x, upper.CenterPoint().y + 10));
  Send(*m_pane, WM_LBUTTONUP, CPoint(upper.CenterPoint().x, upper.CenterPoint().y + 10));
  EXPECT_EQ(RectOf(m_pane->GetIdxInfoFI()).bottom, upper.top + 10);
  // The rates stored give the same places when the page loads again.
  CSectorModeData* s = m_pane->GetSettings();
  ASSERT_EQ(s->GetSeparateRate().size(), 4u);
  const SectorSplitRatios dragged = m_pane->GetSplitRatios();
  // Reads the stored rates back into ratios, as loading the page does, and has to arrive at the
  // same split. The layout after it may differ by one pixel, since a ratio is rounded to whole
  // pixels again.
  m_pane->ApplySeparateRate();
  EXPECT_NEAR(m_pane->GetSplitRatios().m_xRatio, dragged.m_xRatio, 1e-9);
  CRect client;
  m_pane->GetClientRect(&client);
  m_pane->LayoutChildren(client.Width(), client.Height());
  EXPECT_NEAR(RectOf(m_pane->GetIdxInfoFI()).bottom, upper.top + 10, 1);
}

TEST_F(SectorScatterTest, APrintHoldsTheBubblesAtTheChartsPlace) {
  ASSERT_NO_FATAL_FAILURE(OpenScatter());
  CRect client;
  m_pane->GetClientRect(&client);
  CClientDC screen(m_pane);
  CDC dc;
  CBitmap bitmap;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(&client, RGB(1, 2, 3));
  EXPECT_EQ(m_pane->PrintPane(&dc, 1, 0, client, 0, 0), 1);
  // The bubbles' colours (one per point; a later bubble may cover an earlier one), inside the
  // chart's place and nowhere left of it.
  std::vector<COLORREF> colours;
  for (size_t i = 0; i < Chart().GetPoints().size(); ++i)
    colours.push_back(sectordyn::BubbleColour(i));
  // Checks every pixel, since bubbles can be small, and counts those that match the colour of any
  // point. Zero hits beside the chart shows that the bubbles are not printed at a shifted place;
  // the area stops two pixels short of the chart's edge.
  auto count = [&](const CRect& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        n += std::count(colours.begin(), colours.end(), dc.GetPixel(x, y)) > 0;
    return n;
  };
  const CRect chart = RectOf(Chart());
  EXPECT_GT(count(chart), 20);
  EXPECT_EQ(count(CRect(0, chart.top, chart.left - 2, chart.bottom)), 0);
  dc.SelectObject(old);
}

TEST_F(SectorScatterTest, AContextMenuEndsADrag) {
  ASSERT_NO_FATAL_FAILURE(OpenScatter());
  const CRect bar = m_pane->GetSplitters().m_vSplit;
  Send(*m_pane, WM_LBUTTONDOWN, bar.CenterPoint());
  Send(*m_pane, WM_MOUSEMOVE, CPoint(bar.CenterPoint().x - 40, bar.CenterPoint().y));
  ASSERT_TRUE(m_pane->IsDragging());
  // Called directly, without opening a menu. The button is still down at this point, so the
  // release sent afterwards must be ignored and not finish the drag at its new position.
  m_pane->CancelDrag();
  EXPECT_FALSE(m_pane->IsDragging());
  EXPECT_EQ(m_pane->GetSplitters().m_vSplit, bar) << "back where it was";
  Send(*m_pane, WM_LBUTTONUP, CPoint(bar.CenterPoint().x - 40, bar.CenterPoint().y));
  EXPECT_EQ(m_pane->GetSplitters().m_vSplit, bar);
}

}  // namespace
