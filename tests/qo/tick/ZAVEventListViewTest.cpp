/*
 * Feeds hand-built tick notices to a ZAVEventListView inside a recording window and checks which
 * trades it keeps, in what order, and how it draws them. The fixture loads the resources and
 * starts the font manager before it creates the view, and takes everything down in the opposite
 * order. Notify packs one trade into a record and passes it to OnDataNotify, whose return value
 * tells whether the trade was taken. The last test runs without the fixture and pins what the
 * alert grid and the ticker answer through the shared view interface.
 */
#include "qo/tick/ZAVEventListView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feed/QuoteRecords.h"
#include "qo/alert/AlertGridWnd.h"
#include "qo/document/FontMgr2.h"
#include "qo/base/FontRef.h"
#include "qo/ticker/ZAVTickerWnd.h"
#include "qoSymbol/ListID.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// The record of a tick notice as the hub hands it on: the quote part and the trade block.
std::vector<uint8_t> TickNotice(const char* symbol, int index, int time, int price, int volume) {
  std::vector<uint8_t> data(MV_NOTIFY_DATA_SIZE, 0);
  NotifySymbolQuote quote{};
  std::strncpy(quote.szID, symbol, sizeof(quote.szID) - 1);
  quote.nCount = 1;
  quote.anFieldID[0] = 1;
  // The quote part carries index + 1 while the trade block keeps the zero-based index: trade 0
  // goes out as value 1 with nIndex 0.
  quote.anValue[0] = index + 1;
  std::memcpy(data.data(), &quote, sizeof(quote));
  SimTickRecord tick{};
  tick.nIndex = index;
  tick.nPrice = price;
  tick.nVolume = volume;
  tick.nTime = time;
  std::memcpy(data.data() + MV_TICK_BLOCK_OFFSET, &tick, sizeof(tick));
  return data;
}

struct ViewDeleter {
  // The unique_ptr ends the view through Release(0) and does no delete of its own.
  void operator()(ZAVEventListView* view) const { view->Release(0); }
};

class ZAVEventListViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The default faces come from the resource library.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    // Term comes first so that Init starts from an ended manager even if an earlier test left it
    // running.
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    ASSERT_TRUE(pane.CreateTop(0, 0, 400, 300));
    view.reset(new ZAVEventListView);
    // The view area is 280 pixels high below a 20 pixel strip, split into 2 columns; the drawing
    // test computes its rectangles from these numbers.
    ASSERT_TRUE(view->Create(&pane, CRect(0, 20, 400, 300), CRect(0, 0, 400, 20), 2));
    CListID list(LIST_TYPE_USER, "Mine");
    list.SetNameAndList("Mine", "2330.TW,2317.TW");
    view->SetList(&list);
  }
  void TearDown() override {
    // The view goes while its parent window still exists, and the resources go last because the
    // font faces come from them.
    view.reset();
    pane.DestroyWindow();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }

  int Notify(const char* symbol, int index, int time, int price = 5000, int volume = 1) {
    const std::vector<uint8_t> record = TickNotice(symbol, index, time, price, volume);
    return view->OnDataNotify(MVS_SymbolTick, record.data());
  }

  CResourceLibrary m_resources;
  CRecordingWnd pane{"pane"};
  std::unique_ptr<ZAVEventListView, ViewDeleter> view;
};

TEST_F(ZAVEventListViewTest, ScriptedStreamIsFilteredDeduplicatedAndNewestFirst) {
  std::string symbols;
  EXPECT_EQ(view->GetSymbolsText(&symbols), 2);
  EXPECT_EQ(symbols, "2330.TW,2317.TW");

  const int t = 9 * 3600;
  EXPECT_EQ(Notify("2330.TW", 0, t), 1);
  EXPECT_EQ(Notify("2317.tw", 0, t + 1), 1) << "symbols compare without case";
  EXPECT_EQ(Notify("2454.TW", 0, t + 2), 0) << "not in the list";
  EXPECT_EQ(Notify("2330.TW", 0, t), 0) << "the same trade again";
  EXPECT_EQ(Notify("2330.TW", 1, t + 3), 1);
  // A late trade finds its place by time.
  EXPECT_EQ(Notify("2317.TW", 1, t + 2), 1);
  // The symbol is in the list, so it is the notice kind alone that gets this one turned away.
  EXPECT_EQ(view->OnDataNotify(MVS_SymbolChange, TickNotice("2330.TW", 5, t, 1, 1).data()), 0);
  EXPECT_EQ(view->OnDataNotify(MVS_SymbolTick, nullptr), 0);

  std::vector<std::string> order;
  for (const auto& e : view->GetEvents())
    order.push_back(e.symbol + "#" + std::to_string(e.nIndex));
  // The times behind this order are t+3, t+2, t+1 and t. The lower-case symbol stays spelled as it
  // arrived.
  EXPECT_EQ(order, (std::vector<std::string>{"2330.TW#1", "2317.TW#1", "2317.tw#0", "2330.TW#0"}));

  // A new list drops the trades of symbols that left it.
  CListID other(LIST_TYPE_USER, "Other");
  other.SetNameAndList("Other", "2330.TW");
  view->SetList(&other);
  EXPECT_EQ(view->GetEvents().size(), 2u);
}

TEST_F(ZAVEventListViewTest, DrawsRowsDownTheColumnsInTheViewArea) {
  const int t = 13 * 3600 + 25 * 60 + 7;
  for (int i = 0; i < 40; ++i) Notify("2330.TW", i, t + i, 58150 + i, 3);
  // The newest trade is i = 39: 13:25:07 plus 39 seconds, and 58150 + 39 = 58189, shown with two
  // decimals as 581.89. One decimal turns the oldest price, 58150, into 5815.0.
  ASSERT_EQ(view->FormatRow(view->GetEvents().front()), "13:25:46 2330.TW 581.89 3");
  view->SetPriceDecimals("2330.TW", 1);
  EXPECT_EQ(view->FormatRow(view->GetEvents().back()), "13:25:07 2330.TW 5815.0 3");

  CFontRef* font = nullptr;
  ASSERT_TRUE(GetFontMgr2()->GetFont(GetDefaultFontSize(), &font));
  const int rowHeight = font->GetHeight() + 4;
  // Only whole rows count. With a font height of 16, a row takes 20 pixels, a column holds 14 rows
  // and 28 of the 40 trades are drawn.
  const int rows = 280 / rowHeight;

  win::CDrawRecorder recorder;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&recorder, 400, 300));
  view->Draw(&dc);
  const auto fills = recorder.Find("FillSolidRect");
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].rc, CRect(0, 20, 400, 300)) << "the view area is cleared first";
  EXPECT_EQ(fills[1].rc, CRect(200, 20, 201, 300)) << "a line between the two columns";

  const auto texts = recorder.Find("DrawText");
  ASSERT_EQ(static_cast<int>(texts.size()), std::min(40, 2 * rows));
  EXPECT_EQ(texts[0].text, view->FormatRow(view->GetEvents()[0]));
  // The text is inset 2 pixels on both sides of its column: 0 to 200 gives 2 to 198.
  EXPECT_EQ(texts[0].rc, CRect(2, 20, 198, 20 + rowHeight));
  EXPECT_EQ(texts[1].rc.top, 20 + rowHeight);
  // The next column starts over at the top with the next-newest trade.
  EXPECT_EQ(texts[static_cast<size_t>(rows)].rc, CRect(202, 20, 398, 20 + rowHeight));
  EXPECT_EQ(texts[static_cast<size_t>(rows)].text,
            view->FormatRow(view->GetEvents()[static_cast<size_t>(rows)]));
}

TEST_F(ZAVEventListViewTest, SuspendKeepsTradesAndReportsThePreviousState) {
  EXPECT_EQ(view->Suspend(1), 0);
  EXPECT_EQ(Notify("2330.TW", 0, 100), 1);
  EXPECT_EQ(view->Suspend(0), 1);
  EXPECT_EQ(view->GetEvents().size(), 1u);
}

TEST(TSPaneLaterViewsTest, AlertGridAndTickerAreNotAvailableYet) {
  CAlertGridWnd grid;
  ZAVTickerWnd ticker;
  for (ITSPaneView* view : {static_cast<ITSPaneView*>(&grid), static_cast<ITSPaneView*>(&ticker)}) {
    EXPECT_FALSE(view->Create(nullptr, CRect(0, 0, 10, 10), CRect(), 1));
    // Both windows live on the stack here, so Release must leave them undeleted.
    EXPECT_FALSE(view->Release(0)) << "windows are deleted by the pane";
    std::string text = "x";
    EXPECT_EQ(view->GetSymbolsText(&text), 0);
    EXPECT_EQ(text, "");
  }
}

}  // namespace
