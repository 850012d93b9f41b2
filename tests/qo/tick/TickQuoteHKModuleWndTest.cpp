// The in/out ratio strip: only Hong Kong stocks are drawn, the texts without trades, the
// 500 ms refresh until a ratio is known, a strip too low for a row, and the tool broadcast
// left alone. The stock-index and news modules of the page: the index menu's commands and the
// broadcast.
#include "qo/tick/TickQuoteHKModuleWnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "qo/base/Messages.h"
#include "qo/tick/TickNewsHKModuleWnd.h"
#include "qo/tick/TickStockIndexWnd.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"

namespace {

class TickQuoteHKModuleWndTest : public tick_test::ChildWndFixture<CTickQuoteHKModuleWnd> {
 protected:
  void MakeHKStock() {
    Key()->SetID("0700.HK");
    Key()->SetSymbolType(16);
    Key()->SetField(6, 5000);
  }
  int Paints() {
    win::CDrawRecorder rec;
    rec.Listen(&m_wnd->GetSurface());
    m_wnd->OnRefreshTimer();
    rec.StopListening();
    return static_cast<int>(DrawnTexts(rec.Records()).size());
  }
  using tick_test::ChildWndFixture<CTickQuoteHKModuleWnd>::Texts;
  static std::vector<std::string> DrawnTexts(const std::vector<win::DrawRecord>& recs) {
    return tick_test::DrawnTexts(recs);
  }
};

TEST_F(TickQuoteHKModuleWndTest, HongKongStockWithoutTradesShowsZeroRatios) {
  MakeHKStock();
  ASSERT_TRUE(MakeChild(240, 60));
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->GetLeftRatio(), "0.00%");
  EXPECT_EQ(m_wnd->GetRightRatio(), "0.00%");
  const auto texts = Texts(Paint());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("0.00%")), 2);
  EXPECT_TRUE(Has(texts, win::LoadStringText(CTickQuoteHKModuleWnd::kCaptionIn)));
  EXPECT_TRUE(Has(texts, win::LoadStringText(CTickQuoteHKModuleWnd::kCaptionOut)));
  // The page's 500 ms tick keeps repainting the strip.
  EXPECT_GT(Paints(), 0);
}

TEST_F(TickQuoteHKModuleWndTest, TradesGiveTheSplitOfField80) {
  MakeHKStock();
  Key()->SetTickList(1, {47, 48, 51, 53}, {34205, 5010, 1000, '1', 34265, 5020, 3000, '2'});
  // The day's inner and outer volume (fields 14 and 15) and the outer share (80).
  Key()->SetField(14, 1000);
  Key()->SetField(15, 3000);
  Key()->SetField(80, 75);
  std::string field80;
  Key()->GetFieldString(80, field80);
  ASSERT_FALSE(field80.empty());
  ASSERT_TRUE(MakeChild(240, 60));
  m_wnd->OnSymbolChanged();
  ASSERT_GE(m_wnd->GetInOutValues().size(), 2u);
  EXPECT_EQ(m_wnd->GetInOutValues()[0], 1000);
  EXPECT_EQ(m_wnd->GetInOutValues()[1], 3000);
  EXPECT_EQ(m_wnd->GetRightRatio(), field80);
  char left[32];
  std::snprintf(left, sizeof left, "%.2f", 100.0 - std::atof(field80.c_str()));
  EXPECT_EQ(m_wnd->GetLeftRatio(), left);
  const auto texts = Texts(Paint());
  EXPECT_TRUE(Has(texts, field80));
  EXPECT_TRUE(Has(texts, left));
  // Known: the page's 500 ms tick leaves the strip alone.
  EXPECT_EQ(Paints(), 0);
}

TEST_F(TickQuoteHKModuleWndTest, OtherSymbolsAndLowStripsDrawNoText) {
  Key()->SetSymbolType(1);
  ASSERT_TRUE(MakeChild(240, 60));
  m_wnd->OnSymbolChanged();
  EXPECT_TRUE(Texts(Paint()).empty());
  MakeHKStock();
  m_wnd->OnSymbolChanged();
  EXPECT_FALSE(Texts(Paint()).empty());
  // Lower than one row inside the 3-pixel margins: background and outline only.
  m_wnd->MoveWindow(0, 0, 240, 8);
  EXPECT_TRUE(Texts(Paint()).empty());
  // The tool-data broadcast is answered 0 and changes nothing.
  EXPECT_EQ(m_wnd->SendMessage(QOM_TOOL_DATA_CHANGED, 0, 0), 0);
}

// The page hands the strip every symbol's notices: only its own symbol's repaint it.
TEST_F(TickQuoteHKModuleWndTest, OnlyTheOwnSymbolsNoticesRepaintTheStrip) {
  MakeHKStock();
  ASSERT_TRUE(MakeChild(240, 60));
  m_wnd->OnSymbolChanged();
  auto notice = [](const char* symbol) {
    std::vector<char> record(MV_NOTIFY_DATA_SIZE, 0);
    std::strncpy(record.data(), symbol, record.size() - 1);
    return record;
  };
  const auto other = notice("0005.HK");
  const auto own = notice("0700.hk");
  // An information change of table 1, which only a symbol type 12 strip redraws for.
  std::vector<char> table1(MV_NOTIFY_DATA_SIZE, 0);
  table1[0] = 1;
  struct Case {
    int nType;
    const std::vector<char>* pRecord;
    BOOL bCurrent;
    bool bRepaints;
  } const cases[] = {
      {MVS_SymbolTick, &other, FALSE, false},   {MVS_SymbolChange, &other, FALSE, false},
      {MVS_Sunrise, &other, FALSE, false},      {MVS_ExchChange, &other, FALSE, false},
      {MVS_DBDataChange, &own, TRUE, false},    {MVS_SymbolTick, &own, FALSE, true},
      {MVS_SymbolTickListChange, &own, FALSE, true}, {MVS_ExchChange, &own, TRUE, true},
      {MVS_InfoDataChange, &table1, TRUE, false},
  };
  for (const Case& c : cases) {
    m_wnd->UpdateWindow();
    ASSERT_FALSE(m_wnd->GetUpdateRect(nullptr));
    m_wnd->OnMVDataNotify(c.nType, c.pRecord->data(), c.bCurrent);
    EXPECT_EQ(m_wnd->GetUpdateRect(nullptr) != FALSE, c.bRepaints) << c.nType;
  }
}

class TickStockIndexWndTest : public tick_test::ChildWndFixture<CTickStockIndexWnd> {};

TEST_F(TickStockIndexWndTest, MenuCommandsPickTheEntry) {
  ASSERT_TRUE(MakeChild(300, 24));
  EXPECT_EQ(m_wnd->GetSelected(), 0);
  m_wnd->SendMessage(WM_COMMAND, CTickStockIndexWnd::kFirstEntryCommand + 4, 0);
  EXPECT_EQ(m_wnd->GetSelected(), 4);
  // A symbol without those entries falls back to entry 19.
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_wnd->GetSelected(), CTickStockIndexWnd::kFallbackEntry);
}

class TickNewsHKModuleWndTest : public tick_test::ChildWndFixture<CTickNewsHKModuleWnd> {};

TEST_F(TickNewsHKModuleWndTest, ToolBroadcastIsIgnoredAndTheOutlineDrawn) {
  ASSERT_TRUE(MakeChild(300, 120));
  EXPECT_EQ(m_wnd->SendMessage(QOM_TOOL_DATA_CHANGED, 0, 0), 0);
  const auto recs = Paint();
  const auto outline = std::find_if(recs.begin(), recs.end(),
                                    [](const win::DrawRecord& r) { return r.op == "Draw3dRect"; });
  ASSERT_NE(outline, recs.end());
  EXPECT_EQ(outline->rc, CRect(0, 0, 300, 120));
}

}  // namespace
