// The HT tick table of the tick pane: the list and columns chosen by the page's HT type, the
// rows' instruments by name and price format from the hub's symbol table, bands, the marker
// column, the notice without an HT type and the notices that reload the list.
#include "qo/tick/TickHTCTableWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ScratchHub.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;
using tick_test::TickWindowTest;

// The decimals decide how a raw integer price is written for this code: with 2, the tests' 10050
// reads 100.50; with 1, 10010 reads 1001.0.
SymbolTableEntry HtcEntry(const char* id, const char* name, int decimals) {
  SymbolTableEntry e;
  std::strncpy(e.info.szID, id, sizeof e.info.szID - 1);
  std::strncpy(e.info.szName, name, sizeof e.info.szName - 1);
  e.type = 1;
  e.decimals = decimals;
  return e;
}

// Each test fills the tick list on the key, then calls Create, then reads rows or painted texts.
// The hub has to be running before that, because the table takes names and decimals from its
// symbol table.
class TickHTCTableWndTest : public ChildWndFixture<CTickHTCTableWnd> {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    // A failed assertion here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(m_hub.Start("qohtc"));
    CSymbolTableMgr* table = m_hub->GetSymbolTableMgr();
    ASSERT_NE(table, nullptr);
    table->AddEntry(HtcEntry("2317.TW", "鴻海", 2));
    // One decimal here against two above, so that a table using one format for all rows would be
    // caught.
    table->AddEntry(HtcEntry("2330.TW", "台積電", 1));
  }
  // Takes things down in the reverse order of SetUp: the window goes first, while the hub it reads
  // symbols from is still running.
  void TearDown() override {
    DestroyChild();
    m_hub.Stop();
    TickWindowTest::TearDown();
  }
  // Tick list 42 (HT type 4): time, price, volume, band value; code and marker texts.
  void SetTrades(const std::vector<int32_t>& values, const std::vector<std::string>& texts) {
    // Both lists are flat and row by row: four values and two texts make one tick. A call with 16
    // values must therefore come with 8 texts, an empty string standing for a tick without a
    // marker.
    Key()->SetTickList(42, {47, 48, 51, 417}, values);
    Key()->SetTickTexts(42, {1, 197}, texts);
  }
  // The HT type is stored in the pane's settings before the window is made and activated, so the
  // first load already uses it. A fatal assertion in here leaves only this helper, which is why
  // callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Create(int nHTType, int cx = 360, int cy = 200) {
    m_pane.m_settings.SetHTType(nHTType);
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnActivate(TRUE);
  }
  // Sends a tick notice whose field ids are the numbers of the changed tick lists. An empty vector
  // gives a count of 0, a notice that names no list.
  void NotifyTick(const std::vector<int>& kinds) {
    NotifySymbolQuote rec{};
    std::strncpy(rec.szID, "2330.TW", sizeof rec.szID - 1);
    rec.nCount = static_cast<int32_t>(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) rec.anFieldID[i] = static_cast<int16_t>(kinds[i]);
    m_wnd->OnMVDataNotify(MVS_SymbolTick, &rec, TRUE);
  }

  CScratchHub m_hub;
};

TEST_F(TickHTCTableWndTest, TypeFourShowsNamesPricesBandsAndTheMarker) {
  ASSERT_NE(CRuntimeClass::FromName("CTickHTCTableWnd"), nullptr);
  SetTrades({32400, 10050, 3, 1,  //
             32401, 0, 4, 1,      //
             32402, 500, 5, 2,    //
             32403, 10100, 6, 2},
            {"2317.TW", "M", "2330.TW", "", "9999.TW", "", "2317.TW", ""});
  ASSERT_NO_FATAL_FAILURE(Create(4, 420, 200));
  const auto& rows = m_wnd->GetRows();
  ASSERT_EQ(rows.size(), 4u);
  // The band values run 1, 1, 2, 2, so the flag turns over once, at the third row.
  EXPECT_FALSE(rows[0].bBand);
  EXPECT_FALSE(rows[1].bBand);
  EXPECT_TRUE(rows[2].bBand);
  EXPECT_TRUE(rows[3].bBand);
  const auto recs = Paint();
  const auto texts = Texts(recs);
  for (UINT title : {38994u, 39016u, 40124u, 40123u})
    EXPECT_TRUE(Has(texts, win::LoadStringText(title))) << title;
  EXPECT_TRUE(Has(texts, "鴻海"));
  EXPECT_TRUE(Has(texts, "100.50"));  // the code's own two decimals
  EXPECT_TRUE(Has(texts, "9999.TW"));  // not in the table: the code stays
  // A price of 0 and a code the table does not know show the no-price text.
  EXPECT_GE(std::count(texts.begin(), texts.end(), win::LoadStringText(39118)), 3);
  EXPECT_TRUE(m_wnd->IsMarkerShown());
  // Only the first tick has a marker text, so a single paint has to produce the marker and both
  // fill colours.
  bool markDrawn = false, setFill = false, clearFill = false;
  for (const auto& r : recs) {
    if (r.op == "DrawText" && r.text == "M" && r.colour == Slot(21)) markDrawn = true;
    if (r.op == "FillSolidRect" && r.colour == Slot(124)) setFill = true;
    if (r.op == "FillSolidRect" && r.colour == Slot(125)) clearFill = true;
  }
  EXPECT_TRUE(markDrawn);
  EXPECT_TRUE(setFill);
  EXPECT_TRUE(clearFill);
}

TEST_F(TickHTCTableWndTest, WithoutMarkerPricesTakeTheWholeCell) {
  SetTrades({32400, 10050, 3, 1}, {"2317.TW", ""});
  ASSERT_NO_FATAL_FAILURE(Create(4, 420, 200));
  const auto recs = Paint();
  EXPECT_FALSE(m_wnd->IsMarkerShown());
  for (const auto& r : recs)
    if (r.op == "DrawText" && r.text == "100.50") {
      // With no marker column to make room for, the price's right edge is the cell's own, limited
      // to the rows' area where the cell reaches past it.
      const CRect cell = m_wnd->GetCellRect(2, 0);
      EXPECT_EQ(r.rc.right, std::min(cell.right, m_wnd->GetRowsRect().right));
    }
}

TEST_F(TickHTCTableWndTest, ColumnsStartAtTheLeftEdgeWhenTheyFillTheBody) {
  SetTrades({32400, 10050, 3, 1}, {"2317.TW", ""});
  ASSERT_NO_FATAL_FAILURE(Create(4, 140, 200));
  Paint();
  EXPECT_EQ(m_wnd->GetColumnGap(), 0);
  // Row -1 addresses the header cell of a column.
  EXPECT_EQ(m_wnd->GetCellRect(0, -1).left, m_wnd->GetHeaderRect().left);
  const auto& widths = m_wnd->GetColumnWidths();
  // The quarter is an integer division: a body 138 wide asks at least 34 of each column.
  for (int c = 0; c < 4; ++c)
    EXPECT_GE(widths[static_cast<size_t>(c)], m_wnd->GetRowsRect().Width() / 4) << c;
}

TEST_F(TickHTCTableWndTest, SnapshotTypesKeepOldestFirstAndHideTheOrderButton) {
  m_pane.m_settings.SetLatestAtTop(1);
  // Two rows of four values, with one code text each and no marker texts. The raw 10000 of the
  // first shows as 100.00, the 10010 of the second as 1001.0.
  Key()->SetTickList(53, {49, 101, 50, 102}, {10000, 5, 10050, 6, 10010, 7, 10060, 8});
  Key()->SetTickTexts(53, {1}, {"2317.TW", "2330.TW"});
  Key()->SetField(535, 20261231);
  ASSERT_NO_FATAL_FAILURE(Create(1, 420, 200));
  // The page setting asks for the newest at top, but this type does not follow it.
  EXPECT_FALSE(m_wnd->IsLatestAtTop());
  EXPECT_FALSE(m_wnd->GetOrderButton()->IsWindowVisible());
  EXPECT_EQ(m_wnd->GetContentRect().top, CTickHTCTableWnd::kTitleBand + 1);
  const auto texts = Texts(Paint());
  // Oldest first: the first code's row comes before the second's.
  const auto first = std::find(texts.begin(), texts.end(), "鴻海");
  const auto second = std::find(texts.begin(), texts.end(), "台積電");
  ASSERT_NE(first, texts.end());
  ASSERT_NE(second, texts.end());
  EXPECT_LT(first, second);
  EXPECT_TRUE(Has(texts, "100.00"));
  EXPECT_TRUE(Has(texts, "1001.0"));  // one decimal for the second code
  bool titled = false;
  // rfind from position 0 is a prefix test, so whatever follows the date in the title is left
  // unchecked.
  for (const auto& t : texts)
    if (t.rfind(win::LoadStringText(41110) + "2026/12/31", 0) == 0) titled = true;
  EXPECT_TRUE(titled);
  // Before the list's date arrives the title names none.
  Key()->SetField(535, FIELD_NO_VALUE);
  // Cleared first, or the match found above would let the second check pass by itself.
  titled = false;
  for (const auto& t : Texts(Paint()))
    if (t.rfind(win::LoadStringText(41110) + " ", 0) == 0) titled = true;
  EXPECT_TRUE(titled);
}

// The same page setting as in the snapshot test, here followed because type 4 is a list that
// grows.
TEST_F(TickHTCTableWndTest, GrowingTypesTakeTheNewestAtTop) {
  m_pane.m_settings.SetLatestAtTop(1);
  SetTrades({32400, 10050, 3, 1, 32401, 10060, 4, 1}, {"2317.TW", "", "2330.TW", ""});
  ASSERT_NO_FATAL_FAILURE(Create(4, 420, 200));
  EXPECT_TRUE(m_wnd->IsLatestAtTop());
  EXPECT_TRUE(m_wnd->GetOrderButton()->IsWindowVisible());
  const auto texts = Texts(Paint());
  const auto first = std::find(texts.begin(), texts.end(), "鴻海");
  const auto second = std::find(texts.begin(), texts.end(), "台積電");
  ASSERT_NE(first, texts.end());
  ASSERT_NE(second, texts.end());
  EXPECT_LT(second, first);
  // The button flips the order and stores it with the page.
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickHTCTableWnd::kOrderButtonId, BN_CLICKED), 0);
  EXPECT_EQ(m_pane.m_settings.GetLatestAtTop(), 0);
  EXPECT_FALSE(m_wnd->IsLatestAtTop());
}

TEST_F(TickHTCTableWndTest, WithoutHTTypeTheNoticeIsDrawn) {
  SetTrades({32400, 10050, 3, 1}, {"2317.TW", ""});
  ASSERT_NO_FATAL_FAILURE(Create(0));
  const auto texts = Texts(Paint());
  // Exactly one text means that neither column titles nor rows are drawn beside the notice,
  // although list 42 holds a tick.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], win::LoadStringText(40144));
  EXPECT_FALSE(m_wnd->GetOrderButton()->IsWindowVisible());
  EXPECT_TRUE(m_wnd->GetRows().empty());
}

// Controls that ask their colours get the window's background and the notice's text colour.
TEST_F(TickHTCTableWndTest, ControlsAskTheirColoursOfTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Create(4));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // The answer comes back in two ways: the brush as the message's result, the text colour and
  // background mode set on the DC passed in. The DC is therefore read only after the call.
  const LRESULT brush = m_wnd->SendMessage(
      WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC),
      reinterpret_cast<LPARAM>(m_wnd->GetOrderButton()->GetSafeHwnd()));
  LOGBRUSH lb{};
  ASSERT_TRUE(CBrush::FromHandle(reinterpret_cast<HBRUSH>(brush))->GetLogBrush(&lb));
  EXPECT_EQ(lb.lbColor, Slot(20));
  EXPECT_EQ(dc.GetTextColor(), Slot(21));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

TEST_F(TickHTCTableWndTest, TickNoticesOfItsListOrOfNoListExtendTheRows) {
  SetTrades({32400, 10050, 3, 1}, {"2317.TW", ""});
  ASSERT_NO_FATAL_FAILURE(Create(4));
  ASSERT_EQ(m_wnd->GetRows().size(), 1u);
  // Changing the key's list does not touch the window's rows; they follow only when a notice
  // arrives. That is why the count is still 1 after the notice for list 1.
  SetTrades({32400, 10050, 3, 1, 32401, 10060, 4, 1, 32402, 10070, 5, 3},
            {"2317.TW", "", "2317.TW", "", "2330.TW", ""});
  NotifyTick({1});  // another list: nothing
  EXPECT_EQ(m_wnd->GetRows().size(), 1u);
  NotifyTick({});  // no list named: as its own
  ASSERT_EQ(m_wnd->GetRows().size(), 3u);
  EXPECT_FALSE(m_wnd->GetRows()[1].bBand);  // the same band value joins the band
  // Band value 3 follows 1 and still gives just the other band: what counts is that the value
  // changed, not its size.
  EXPECT_TRUE(m_wnd->GetRows()[2].bBand);
  SetTrades({32400, 10050, 3, 1, 32401, 10060, 4, 1, 32402, 10070, 5, 3, 32403, 1, 1, 3},
            {"2317.TW", "", "2317.TW", "", "2330.TW", "", "2330.TW", ""});
  // Naming list 42 itself has the same effect as naming none: the fourth tick is added.
  NotifyTick({42});
  EXPECT_EQ(m_wnd->GetRows().size(), 4u);
}

}  // namespace
