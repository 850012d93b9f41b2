// The quote detail window on a stand-in tick pane: creation by class name, the reference symbol,
// notices folding trades, broker lists, the view buttons and what a paint draws.
#include "qo/tick/TickQuoteWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TickTestPane.h"
#include "qo/base/AppLog.h"
#include "qo/quote/BenchmarkList.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestAppHost.h"
#include "support/TestEnv.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;

// A quote or tick notice of the engine: the symbol id, the count and the kinds.
std::vector<uint8_t> QuoteWndNotice(const char* symbol, std::vector<int16_t> kinds) {
  std::vector<uint8_t> data(MV_NOTIFY_DATA_SIZE, 0);
  NotifySymbolQuote quote{};
  std::strncpy(quote.szID, symbol, sizeof(quote.szID) - 1);
  quote.nCount = static_cast<int32_t>(kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) quote.anFieldID[i] = kinds[i];
  std::memcpy(data.data(), &quote, sizeof(quote));
  return data;
}

// The application object with the performance log on and a counter of one tick per
// millisecond, so that every timed step counts as slow.
class CSlowStepApp : public CTestAppHost {
 public:
  CSlowStepApp() { m_bLogPerformance = TRUE; }
};

class TickQuoteWndTest : public TickWindowTest {
 protected:
  void TearDown() override {
    if (m_wnd.GetSafeHwnd()) m_wnd.DestroyWindow();
    TickWindowTest::TearDown();
  }
  CStockKey& Key() { return *m_pane.m_pKey; }
  void Create(int cx = 400, int cy = 300) {
    m_wnd.SetParentPane(&m_pane);
    ASSERT_TRUE(m_wnd.CreateChild(&m_pane, 0));
    m_wnd.MoveWindow(0, 0, cx, cy);
    m_wnd.OnActivate(TRUE);
  }
  // Draws the whole table into a recording DC.
  void Paint(win::CDrawRecorder& rec) {
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
    CRect client;
    m_wnd.GetClientRect(&client);
    client.DeflateRect(1, 1);
    m_wnd.DrawAll(&dc, client, client);
  }
  void SetTrades(const std::vector<std::vector<int32_t>>& trades) {
    std::vector<int32_t> values;
    for (const auto& t : trades) values.insert(values.end(), t.begin(), t.end());
    Key().SetTickList(1, {47, 48, 51, 53}, values);
  }

  CTickQuoteWnd m_wnd;
};

TEST_F(TickQuoteWndTest, CreatedByClassName) {
  std::unique_ptr<CObject> obj(CRuntimeClass::CreateObject("CTickQuoteWnd"));
  ASSERT_NE(obj, nullptr);
  EXPECT_NE(dynamic_cast<CTickQuoteWnd*>(obj.get()), nullptr);
}

TEST_F(TickQuoteWndTest, ReferenceSymbol) {
  m_wnd.SetParentPane(&m_pane);
  // A listed stock with an empty benchmark list has none.
  EXPECT_EQ(m_wnd.GetReferenceSymbol(), "");
  m_wnd.OnSymbolChanged();
  EXPECT_EQ(m_wnd.GetReferenceKey(), nullptr);
  m_pane.m_settings.GetBenchmarkList(1)->Add("TSE.TW", TRUE);
  m_pane.m_settings.GetBenchmarkList(1)->Add("OTC.TW", TRUE);
  EXPECT_EQ(m_wnd.GetReferenceSymbol(), "TSE.TW");
  // Futures of sub-exchange t (either case) follow TY.TF.
  Key().SetSymbolType(2);
  Key().SetSubExchange('t');
  EXPECT_EQ(m_wnd.GetReferenceSymbol(), "TY.TF");
  Key().SetSubExchange('T');
  EXPECT_EQ(m_wnd.GetReferenceSymbol(), "TY.TF");
  Key().SetSubExchange('X');
  EXPECT_EQ(m_wnd.GetReferenceSymbol(), "TSE.TW");
}

TEST_F(TickQuoteWndTest, TickNoticesFoldTradesIntoTheStatistics) {
  Key().SetField(14, 30);
  Key().SetField(15, 50);
  SetTrades({{32400, 100, 5, '1'}, {32410, 101, 7, '2'}});
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(m_wnd.GetRatioValues(), (std::vector<int>{30, 50, 5, 7}));
  // More trades arrive; a notice with no kinds counts as a tick change.
  SetTrades({{32400, 100, 5, '1'}, {32410, 101, 7, '2'}, {32470, 102, 4, '1'}});
  Key().SetField(14, 34);
  auto notice = QuoteWndNotice("2330.TW", {});
  m_wnd.OnMVDataNotify(MVS_SymbolChange, notice.data(), TRUE);
  EXPECT_EQ(m_wnd.GetRatioValues(), (std::vector<int>{34, 50, 9, 7}));
  // Another symbol's notice changes nothing.
  SetTrades({{32400, 100, 5, '1'}, {32410, 101, 7, '2'}, {32470, 102, 4, '1'}, {32480, 1, 9, '2'}});
  notice = QuoteWndNotice("2317.TW", {1});
  m_wnd.OnMVDataNotify(MVS_SymbolTick, notice.data(), TRUE);
  EXPECT_EQ(m_wnd.GetRatioValues(), (std::vector<int>{34, 50, 9, 7}));
  // A notice ends in a repaint, through the pane when the page has a split record.
  m_pane.m_nSplit = 1;
  m_wnd.OnMVDataNotify(MVS_SymbolTick, notice.data(), FALSE);
  EXPECT_EQ(m_pane.m_nState, 1);
}

TEST_F(TickQuoteWndTest, BrokerEntriesGoToTheirSide) {
  Key().SetSymbolType(27);
  // Code, volume, price, side ('0' buy, anything else sell).
  Key().SetTickList(
      9, {68, 69, 48, 71},
      {1001, 300, 1050, 48, 1002, 200, 1040, 49, 1003, 100, 1030, 48, 1004, 50, 1020, 0});
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_EQ(m_wnd.GetBuyCount(), 2);
  ASSERT_EQ(m_wnd.GetSellCount(), 2);
  EXPECT_EQ(m_wnd.GetBuyRow(0).GetCode(), "1001");
  EXPECT_EQ(m_wnd.GetBuyRow(1).GetCode(), "1003");
  EXPECT_EQ(m_wnd.GetSellRow(0).GetCode(), "1002");
  EXPECT_EQ(m_wnd.GetSellRow(1).GetVolume(), 50.0);
  EXPECT_EQ(m_wnd.GetSellRow(0).GetKind(), 5);
}

TEST_F(TickQuoteWndTest, ViewButtonsOfFutures) {
  Key().SetSymbolType(2);
  ASSERT_NO_FATAL_FAILURE(Create());
  CQOTwoStateBtn* b1 = m_wnd.GetViewButton(1);
  CQOTwoStateBtn* b2 = m_wnd.GetViewButton(2);
  ASSERT_NE(b1, nullptr);
  ASSERT_NE(b2, nullptr);
  EXPECT_TRUE(b1->IsWindowVisible());
  EXPECT_EQ(b1->GetCheck(), 1);
  EXPECT_EQ(b2->GetCheck(), 0);
  // Pressing the view already shown changes nothing.
  m_wnd.SendMessage(WM_COMMAND, CTickQuoteWnd::kViewButton1, 0);
  EXPECT_EQ(m_wnd.GetQuoteView(), 1);
  m_wnd.SendMessage(WM_COMMAND, CTickQuoteWnd::kViewButton2, 0);
  EXPECT_EQ(m_wnd.GetQuoteView(), 2);
  EXPECT_EQ(m_pane.m_settings.GetQuoteView(), 2);
  EXPECT_EQ(b1->GetCheck(), 0);
  EXPECT_EQ(b2->GetCheck(), 1);
  // Another kind of symbol hides them.
  Key().SetSymbolType(1);
  m_wnd.OnSymbolChanged();
  EXPECT_FALSE(b1->IsWindowVisible());
  EXPECT_FALSE(b2->IsWindowVisible());
}

TEST_F(TickQuoteWndTest, PaintOfAStockDrawsItsRowsBarAndLevels) {
  Key().SetField(6, 1000);
  Key().SetField(10, 1100);
  Key().SetField(11, 900);
  Key().SetField(48, 1050);
  Key().SetField(5, 50);  // the status mark "!"
  Key().SetField(17, 1040);
  Key().SetField(27, 1100);
  Key().SetField(22, 10);
  Key().SetField(32, 20);
  ASSERT_NO_FATAL_FAILURE(Create());
  win::CDrawRecorder rec;
  ASSERT_NO_FATAL_FAILURE(Paint(rec));
  bool bang = false;
  bool limitUp = false;
  bool title = false;
  for (const win::DrawRecord& r : rec.Records()) {
    if (r.text == "!" && r.colour == Slot(466)) bang = true;
    if (r.op == "FillSolidRect" && r.colour == Slot(31)) limitUp = true;
    if (r.text == win::LoadStringText(39001) && r.colour == Slot(91)) title = true;
  }
  EXPECT_TRUE(bang) << rec.Dump();
  EXPECT_TRUE(limitUp) << "the ask at the limit-up price";
  EXPECT_TRUE(title);
  // Every drawn value cell is recorded, the last price's among them, and inside the window.
  const auto& cells = m_wnd.GetDrawnCells();
  ASSERT_FALSE(cells.empty());
  EXPECT_TRUE(
      std::any_of(cells.begin(), cells.end(), [](const auto& c) { return c.nField == 48; }));
  EXPECT_TRUE(
      std::any_of(cells.begin(), cells.end(), [](const auto& c) { return c.nField == 27; }));
  for (const auto& c : cells) EXPECT_LE(c.rc.bottom, 299) << c.nField;
  // The upper part of a stock holds nine rows, the bar one row below it.
  EXPECT_EQ(m_wnd.GetUpperRect().Height(), 9 * m_wnd.GetRowHeight());
  EXPECT_EQ(m_wnd.GetBarRect().top, m_wnd.GetUpperRect().bottom + 1);
}

TEST_F(TickQuoteWndTest, RowsThatDoNotFitAreLeftOut) {
  Key().SetSymbolType(7);  // QDT 1: four rows
  Key().SetField(48, 1050);
  ASSERT_NO_FATAL_FAILURE(Create(400, 300));
  const int rowH = m_wnd.GetRowHeight();
  ASSERT_GT(rowH, 0);
  m_wnd.MoveWindow(0, 0, 400, 2 * rowH + 4);  // room for two rows in the table
  win::CDrawRecorder rec;
  ASSERT_NO_FATAL_FAILURE(Paint(rec));
  int maxBottom = 0;
  for (const auto& c : m_wnd.GetDrawnCells()) maxBottom = std::max<int>(maxBottom, c.rc.bottom);
  EXPECT_EQ(maxBottom, 1 + 2 * rowH);
  EXPECT_EQ(m_wnd.GetDrawnCells().size(), 4u);
}

TEST_F(TickQuoteWndTest, TypeFifteenBySubType) {
  Key().SetSymbolType(15);
  Key().SetSubType(2);  // QDT 3 with the type-4 entry: a lower part of 12 ids
  ASSERT_NO_FATAL_FAILURE(Create());
  const int rowH = m_wnd.GetRowHeight();
  EXPECT_EQ(m_wnd.GetUpperRect().Height(), 6 * rowH);
  EXPECT_FALSE(m_wnd.GetBarRect().IsRectEmpty());
  EXPECT_FALSE(m_wnd.GetLowerCells()[0].rcTitle.IsRectEmpty());
  EXPECT_FALSE(m_wnd.GetLowerCells()[11].rcValue.IsRectEmpty());
  Key().SetSubType(3);  // QDT 1 with its own entry: no bar, no lower part
  m_wnd.OnSymbolChanged();
  EXPECT_TRUE(m_wnd.GetBarRect().IsRectEmpty());
  EXPECT_TRUE(m_wnd.GetLowerCells()[0].rcTitle.IsRectEmpty());
  EXPECT_FALSE(m_wnd.GetUpperCells()[11].rcValue.IsRectEmpty());
}

TEST_F(TickQuoteWndTest, FiveLevelBarsOnlyWhenTheyHaveRoom) {
  Key().SetField(6, 1000);
  for (int i = 0; i < 5; ++i) {
    Key().SetField(17 + i, 1000 - i);
    Key().SetField(27 + i, 1001 + i);
    Key().SetField(22 + i, 10 + i);
    Key().SetField(32 + i, 20 + i);
  }
  auto barFills = [&] {
    win::CDrawRecorder rec;
    Paint(rec);
    int n = 0;
    for (const win::DrawRecord& r : rec.Records())
      if (r.op == "FillSolidRect" && r.colour == Slot(306) && r.rc.top >= m_wnd.GetLowerRect().top)
        ++n;
    return n;
  };
  ASSERT_NO_FATAL_FAILURE(Create(400, 300));
  EXPECT_EQ(barFills(), 10);
  m_wnd.MoveWindow(0, 0, 150, 300);
  EXPECT_EQ(barFills(), 0);
}

TEST_F(TickQuoteWndTest, TheEightStepDrawingLogsEachSlowStep) {
  const std::filesystem::path dir = QoTestScratch() / "TickQuoteWndSteps";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  auto read = [&] {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path());
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  };
  Key().SetField(6, 1000);
  for (int i = 0; i < 5; ++i) {
    Key().SetField(17 + i, 1000 - i);
    Key().SetField(27 + i, 1001 + i);
    Key().SetField(22 + i, 10 + i);
    Key().SetField(32 + i, 20 + i);
  }
  ASSERT_NO_FATAL_FAILURE(Create(400, 300));
  CSlowStepApp app;
  auto drawAt = [&](int cx) {
    m_wnd.MoveWindow(0, 0, cx, 300);
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, cx, 300));
    CRect client;
    m_wnd.GetClientRect(&client);
    client.DeflateRect(1, 1);
    m_wnd.DoDrawQDT_123(&dc, client, &Key());
  };
  ASSERT_NO_FATAL_FAILURE(drawAt(400));  // room for the bars: six columns
  ASSERT_NO_FATAL_FAILURE(drawAt(150));  // four columns
  QoLog().Close();
  const std::string log = read();
  for (const char* step : {"upper part CalcWidth1", "upper part CalcWidth2", "upper part DrawData",
                           "middle part DrawBar", "down part CalcWidth1", "down part CalcWidth2",
                           "down part DrawData1", "down part DrawData2"}) {
    const std::string text =
        std::string("[2330.TW]TickQuoteWnd DoDrawQDT_123() ") + step + " over elapse(";
    EXPECT_NE(log.find(text), std::string::npos) << step << "\n" << log;
  }
}

TEST_F(TickQuoteWndTest, SymbolsWithoutATableDrawNothing) {
  ASSERT_NO_FATAL_FAILURE(Create());
  for (int type : {5, 20, 28, 30}) {
    Key().SetSymbolType(type);
    m_wnd.OnSymbolChanged();
    win::CDrawRecorder rec;
    ASSERT_NO_FATAL_FAILURE(Paint(rec));
    EXPECT_TRUE(rec.Records().empty()) << type;
    EXPECT_TRUE(m_wnd.GetDrawnCells().empty()) << type;
  }
}

}  // namespace
