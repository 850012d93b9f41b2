// The ten-level best bid/ask window's rules and its ladder and side-by-side rows, and the
// extended quote detail window's layout table and titles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/tick/TenLevelRules.h"
#include "qo/tick/TickBestBuySellExWnd.h"
#include "qo/tick/TickQuoteExWnd.h"
#include "qo/tick/TickQuoteFields.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

using tick_test::ChildWndFixture;

TEST(TenLevelRulesTest, LayoutsLabelsAndRows) {
  struct Layout {
    int type, exchange;
    BOOL right;
    int layout;
  };
  const Layout layouts[] = {{1, 1, FALSE, 1}, {6, 1, FALSE, 1}, {9, 1, FALSE, 1},
                            {16, 7, TRUE, 2}, {16, 8, FALSE, 2}, {16, 8, TRUE, 3},
                            {16, 9, TRUE, 3}, {12, 1, TRUE, 0},  {2, 2, TRUE, 0}};
  for (const Layout& l : layouts)
    EXPECT_EQ(ten_level::LayoutOf(l.type, l.exchange, l.right), l.layout) << l.type << "/" << l.exchange;
  const std::pair<int, UINT> labels[] = {{FIELD_BID_PRICE1, 62512}, {FIELD_BID_PRICE6 + 4, 62521},
                                         {FIELD_ASK_PRICE1 + 4, 62527}, {FIELD_ASK_PRICE6, 62528},
                                         {FIELD_BID_HEADER_VOLUME, 62511},
                                         {FIELD_ASK_HEADER_VOLUME, 62522}, {40, 39007},
                                         {42, 39008}, {FIELD_LAST_PRICE, 0u}};
  for (const auto& [id, string] : labels) EXPECT_EQ(ten_level::LabelStringOf(id), string) << id;
  // The ladder: the ask header, asks 10 to 1, bids 1 to 10, the bid header: 22 rows.
  const std::vector<int> ladder = ten_level::LadderRows(TRUE);
  ASSERT_EQ(ladder.size(), 22u);
  EXPECT_EQ(ladder.front(), FIELD_ASK_HEADER_VOLUME);
  EXPECT_EQ(ladder[1], FIELD_ASK_PRICE6 + 4);
  EXPECT_EQ(ladder[5], FIELD_ASK_PRICE6);
  EXPECT_EQ(ladder[6], FIELD_ASK_PRICE1 + 4);
  EXPECT_EQ(ladder[10], FIELD_ASK_PRICE1);
  EXPECT_EQ(ladder[11], FIELD_BID_PRICE1);
  EXPECT_EQ(ladder[20], FIELD_BID_PRICE6 + 4);
  EXPECT_EQ(ladder.back(), FIELD_BID_HEADER_VOLUME);
  EXPECT_EQ(ten_level::LadderRows(FALSE).size(), 20u);
  const std::vector<int> bids = ten_level::ColumnRows(FIELD_BID_PRICE1, TRUE);
  ASSERT_EQ(bids.size(), 11u);
  EXPECT_EQ(bids[0], FIELD_BID_HEADER_VOLUME);
  EXPECT_EQ(bids[6], FIELD_BID_PRICE6);
  // Each row's price and volume ids.
  EXPECT_EQ(ten_level::PriceIdOf(FIELD_BID_HEADER_VOLUME), FIELD_BID_HEADER_PRICE);
  EXPECT_EQ(ten_level::PriceIdOf(FIELD_ASK_HEADER_VOLUME), FIELD_ASK_HEADER_PRICE);
  EXPECT_EQ(ten_level::VolumeIdOf(FIELD_BID_PRICE1 + 2), FIELD_BID_VOLUME1 + 2);
  EXPECT_EQ(ten_level::VolumeIdOf(FIELD_ASK_PRICE6 + 3), FIELD_ASK_VOLUME6 + 3);
  EXPECT_EQ(ten_level::VolumeIdOf(FIELD_BID_PRICE6), FIELD_BID_VOLUME6);
  EXPECT_EQ(ten_level::VolumeIdOf(FIELD_ASK_HEADER_VOLUME), FIELD_ASK_HEADER_VOLUME);
}

TEST(TenLevelRulesTest, GapScrollAndMarkers) {
  EXPECT_EQ(ten_level::ColumnGap(200, 40, 60, 50), 25);
  EXPECT_EQ(ten_level::ColumnGap(100, 40, 60, 50), 10);
  EXPECT_EQ(ten_level::ScrollRange(ten_level::kModeLadder), 21);
  EXPECT_EQ(ten_level::ScrollRange(ten_level::kModeSideBySide), 10);
  // Bid side: below the tenth price within ten steps one triangle down, further two; not below
  // none. Ask side: the same upwards.
  EXPECT_EQ(ten_level::BeyondShape(FIELD_BID_PRICE1, 99.5, 100.0, 99.0), 3);
  EXPECT_EQ(ten_level::BeyondShape(FIELD_BID_PRICE1, 98.5, 100.0, 99.0), 4);
  EXPECT_EQ(ten_level::BeyondShape(FIELD_BID_PRICE1, 100.0, 100.0, 99.0), 0);
  EXPECT_EQ(ten_level::BeyondShape(FIELD_ASK_PRICE1, 100.5, 100.0, 101.0), 1);
  EXPECT_EQ(ten_level::BeyondShape(FIELD_ASK_PRICE1, 101.5, 100.0, 101.0), 2);
  EXPECT_EQ(ten_level::BeyondShape(FIELD_ASK_PRICE1, 99.0, 100.0, 101.0), 0);
  // A header price equal to the seventh bid (k = 6): three rows above the tenth bid row.
  EXPECT_EQ(ten_level::DiamondRowOffset(FIELD_BID_PRICE1, 6, ten_level::kModeLadder), -3);
  EXPECT_EQ(ten_level::DiamondRowOffset(FIELD_ASK_PRICE1, 6, ten_level::kModeLadder), 3);
  EXPECT_EQ(ten_level::DiamondRowOffset(FIELD_ASK_PRICE1, 6, ten_level::kModeSideBySide), -3);
}

// A depth symbol with all ten levels of both sides.
std::unique_ptr<CStockKey> TenLevelKey() {
  auto key = std::make_unique<CStockKey>("0005.HK", 16, 0);
  key->SetField(FIELD_REF_PRICE, 1000);
  for (int k = 0; k < 5; ++k) {
    key->SetField(FIELD_BID_PRICE1 + k, 995 - 5 * k);
    key->SetField(FIELD_ASK_PRICE1 + k, 1000 + 5 * k);
    key->SetField(FIELD_BID_PRICE6 + k, 970 - 5 * k);
    key->SetField(FIELD_ASK_PRICE6 + k, 1025 + 5 * k);
    key->SetField(FIELD_BID_VOLUME1 + k, 10 + k);
    key->SetField(FIELD_ASK_VOLUME1 + k, 20 + k);
    key->SetField(FIELD_BID_VOLUME6 + k, 30 + k);
    key->SetField(FIELD_ASK_VOLUME6 + k, 40 + k);
  }
  return key;
}

class TickBestBuySellExWndTest : public ChildWndFixture<CTickBestBuySellExWnd> {
 protected:
  void SetUp() override {
    tick_test::TickWindowTest::SetUp();
    m_pane.m_pKey = TenLevelKey();
  }
  void Create(int cx = 300, int cy = 600) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->Activate(TRUE);
  }
  std::vector<std::string> Labels(const std::vector<win::DrawRecord>& recs) {
    std::vector<std::string> out;
    for (const std::string& t : Texts(recs))
      if (t.find("買") != std::string::npos || t.find("賣") != std::string::npos) out.push_back(t);
    return out;
  }
  std::vector<win::DrawRecord> Record(bool ladder) {
    win::CDrawRecorder rec;
    CClientDC dc(m_wnd.get());
    rec.Listen(&m_wnd->GetSurface());
    CRect rc;
    m_wnd->GetClientRect(&rc);
    if (ladder)
      m_wnd->DrawLadder(&dc, rc, Key());
    else
      m_wnd->DrawSideBySide(&dc, rc, Key());
    rec.StopListening();
    return rec.Records();
  }
};

TEST_F(TickBestBuySellExWndTest, CreatedByClassNameWithItsBarAndToggle) {
  CRuntimeClass* rc = CRuntimeClass::FromName("CTickBestBuySellExWnd");
  ASSERT_NE(rc, nullptr);
  std::unique_ptr<CObject> obj(rc->CreateObject());
  EXPECT_NE(dynamic_cast<CTickBestBuySellExWnd*>(obj.get()), nullptr);
  ASSERT_NO_FATAL_FAILURE(Create());
  ASSERT_NE(m_wnd->GetScrollBar(), nullptr);
  EXPECT_EQ(m_wnd->GetScrollBar()->GetDlgCtrlID(), 7600);
  EXPECT_EQ(m_wnd->GetDlgItem(8987), static_cast<CWnd*>(m_wnd->GetToggle()));
  // Without the depth right the symbol takes the depth layout: no toggle, no bar.
  int layout = -1;
  m_wnd->GetTableLayout(Key(), &layout);
  EXPECT_EQ(layout, 2);
  EXPECT_FALSE(m_wnd->GetToggle()->IsWindowVisible());
  EXPECT_FALSE(m_wnd->GetScrollBar()->IsWindowVisible());
}

TEST_F(TickBestBuySellExWndTest, TheLadderShowsAsksFromTheTenthDownThenBidsFromTheFirst) {
  ASSERT_NO_FATAL_FAILURE(Create());
  const std::vector<std::string> labels = Labels(Record(true));
  std::vector<std::string> expected;
  for (int id : ten_level::LadderRows(TRUE))
    expected.push_back(win::LoadStringText(ten_level::LabelStringOf(id)));
  EXPECT_EQ(labels, expected);
  const auto recs = Record(true);
  std::string tenthAsk, tenthBid;
  Key()->GetFieldString(FIELD_ASK_PRICE6 + 4, tenthAsk);
  Key()->GetFieldString(FIELD_BID_PRICE6 + 4, tenthBid);
  EXPECT_NE(FindText(recs, tenthAsk), nullptr) << tenthAsk;
  EXPECT_NE(FindText(recs, tenthBid), nullptr) << tenthBid;
  EXPECT_NE(FindText(recs, "44"), nullptr);    // its volume
}

// A market-price order's price has no colour of its own here: it is compared with the
// reference like any price. Every value cell drawn counts for the double click and the cursor.
TEST_F(TickBestBuySellExWndTest, MarketPriceColouredAsAPriceAndEveryValueCellHit) {
  Key()->SetField(FIELD_BID_PRICE6 + 1, CTickBestBuySellWnd::kMarketPrice);
  Key()->SetField(FIELD_BID_PRICE1 + 2, CTickBestBuySellWnd::kMarketPrice);
  ASSERT_NO_FATAL_FAILURE(Create());
  std::string market;
  Key()->GetFieldString(FIELD_BID_PRICE6 + 1, market);
  const auto recs = Record(true);
  int marketCells = 0;
  for (const auto& r : recs) {
    if (r.op != "DrawText" || r.text != market) continue;
    ++marketCells;
    EXPECT_EQ(r.colour, Slot(28));
  }
  EXPECT_EQ(marketCells, 2);
  int text = 0, back = 0;
  BOOL dashes = FALSE;
  CTickBestBuySellWnd::PriceCellSlots(CTickBestBuySellWnd::kMarketPrice, 1000, 1100, 900, &text,
                                      &back, &dashes, FALSE);
  EXPECT_EQ(text, 28);
  std::vector<int> hit;
  for (const auto& h : m_wnd->GetCellHits()) hit.push_back(h.nField);
  for (int field : {FIELD_ASK_HEADER_VOLUME, FIELD_ASK_HEADER_PRICE, FIELD_ASK_VOLUME6 + 4,
                    FIELD_BID_PRICE6 + 4, FIELD_BID_VOLUME1, FIELD_BID_HEADER_VOLUME})
    EXPECT_NE(std::find(hit.begin(), hit.end(), field), hit.end()) << field;
}

// A bid header price equal to the seventh bid marks that row with a diamond; on exchange 9 no
// header rows and no markers are drawn, and both layouts draw the top line the header would
// have had.
TEST_F(TickBestBuySellExWndTest, ExchangeNineDrawsNoHeadersAndNoMarkers) {
  Key()->SetField(FIELD_BID_HEADER_PRICE, 965);  // the seventh bid
  Key()->SetField(FIELD_ASK_HEADER_PRICE, 1000);
  Key()->SetExchID(8);
  ASSERT_NO_FATAL_FAILURE(Create());
  auto polygons = [](const std::vector<win::DrawRecord>& recs) {
    return std::count_if(recs.begin(), recs.end(), [](const auto& r) { return r.op == "Polygon"; });
  };
  auto headers = [&](const std::vector<win::DrawRecord>& recs) {
    return FindText(recs, win::LoadStringText(62511)) || FindText(recs, win::LoadStringText(62522));
  };
  for (bool ladder : {true, false}) {
    const auto recs = Record(ladder);
    EXPECT_GT(polygons(recs), 0) << ladder;
    EXPECT_TRUE(headers(recs)) << ladder;
  }
  Key()->SetExchID(9);
  CRect client;
  m_wnd->GetClientRect(&client);
  for (bool ladder : {true, false}) {
    const auto recs = Record(ladder);
    EXPECT_EQ(polygons(recs), 0) << ladder;
    EXPECT_FALSE(headers(recs)) << ladder;
    const bool topLine = std::any_of(recs.begin(), recs.end(), [&](const auto& r) {
      return r.op == "LineTo" && r.pts.size() == 2 && r.pts[0].y == client.top &&
             r.pts[1].y == client.top;
    });
    EXPECT_TRUE(topLine) << ladder;
  }
}

// A bid header price below the ten bid levels: one red triangle pointing down while it lies
// within ten ticks of the tenth bid, two when further below; none at or above it.
TEST_F(TickBestBuySellExWndTest, ABidHeaderBelowTheTenLevelsGetsDownTriangles) {
  ASSERT_NO_FATAL_FAILURE(Create());
  const int tenth = Key()->GetField(FIELD_BID_PRICE6 + 4);
  const std::pair<int, int> cases[] = {
      {Key()->FindLowerPrice(tenth), 1}, {tenth / 2, 2}, {tenth + 1, 0}};
  for (const auto& [header, triangles] : cases) {
    Key()->SetField(FIELD_BID_HEADER_PRICE, header);
    const auto recs = Record(true);
    const auto red = std::count_if(recs.begin(), recs.end(), [](const win::DrawRecord& r) {
      return r.op == "Polygon" && r.pts.size() == 3 && r.colour2 == RGB(255, 0, 0);
    });
    EXPECT_EQ(red, triangles) << header;
  }
}

TEST_F(TickBestBuySellExWndTest, SideBySideBidsLeftAsksRightElevenRowsEach) {
  ASSERT_NO_FATAL_FAILURE(Create(400, 400));
  const auto recs = Record(false);
  const win::DrawRecord* bidHeader = FindText(recs, win::LoadStringText(62511));
  const win::DrawRecord* askHeader = FindText(recs, win::LoadStringText(62522));
  const win::DrawRecord* bidTen = FindText(recs, win::LoadStringText(62521));
  const win::DrawRecord* askTen = FindText(recs, win::LoadStringText(62532));
  ASSERT_TRUE(bidHeader && askHeader && bidTen && askTen);
  EXPECT_EQ(bidHeader->rc.top, askHeader->rc.top);
  EXPECT_LT(bidHeader->rc.left, 200);
  EXPECT_GT(askHeader->rc.left, bidHeader->rc.left + 150);
  EXPECT_EQ(bidTen->rc.top, askTen->rc.top);
  EXPECT_EQ((bidTen->rc.top - bidHeader->rc.top) / bidHeader->rc.Height(), 10);
}

TEST_F(TickBestBuySellExWndTest, TheToggleFlipsTheModeAndKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_EQ(m_wnd->GetLayoutMode(), 3);
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(8987, BN_CLICKED), 0);
  EXPECT_EQ(m_wnd->GetLayoutMode(), 4);
  EXPECT_EQ(m_pane.m_settings.GetBestBuySellQdtType(), 4);
  m_wnd->Activate(TRUE);
  EXPECT_EQ(m_wnd->GetLayoutMode(), 4);
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(8987, BN_CLICKED), 0);
  EXPECT_EQ(m_pane.m_settings.GetBestBuySellQdtType(), 3);
}

// The login's depth right granted: the symbol takes the ten levels.
class CGrantedTenLevelWnd : public CTickBestBuySellExWnd {
 public:
  BOOL GetTableLayout(CStockKey* pKey, int* pLayout) override {
    if (!pKey) return FALSE;
    if (pLayout) *pLayout = 3;
    return TRUE;
  }
};

class TenLevelScrollTest : public ChildWndFixture<CGrantedTenLevelWnd> {
 protected:
  void SetUp() override {
    tick_test::TickWindowTest::SetUp();
    m_pane.m_pKey = TenLevelKey();
  }
  void Create(int cx, int cy) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->Activate(TRUE);
  }
  SCROLLINFO Info() {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    m_wnd->GetScrollBar()->GetScrollInfo(&si, SIF_ALL);
    return si;
  }
};

// A window tall enough for the 22 ladder rows shows the bar, disabled; a shorter one scrolls, and
// a line down moves every row up by one row height, the header row above the top not drawn.
TEST_F(TenLevelScrollTest, TheBarIsDisabledWhenAllRowsFitAndScrollsByRows) {
  ASSERT_NO_FATAL_FAILURE(Create(300, 900));
  CFlatScrollbar* bar = m_wnd->GetScrollBar();
  EXPECT_TRUE(m_wnd->GetToggle()->IsWindowVisible());
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_FALSE(bar->IsWindowEnabled());
  EXPECT_EQ(Info().nMax, 0);
  EXPECT_EQ(Info().nPage, 0u);
  m_wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(bar->GetScrollPos(), 0);

  DestroyChild();
  ASSERT_NO_FATAL_FAILURE(Create(300, 200));
  bar = m_wnd->GetScrollBar();
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_TRUE(bar->IsWindowEnabled());
  EXPECT_EQ(Info().nMax, 21);
  CClientDC dc(m_wnd.get());
  const int h = m_wnd->CalcDepthRowHeight(&dc);
  ASSERT_GT(h, 0);
  EXPECT_EQ(static_cast<int>(Info().nPage), (m_wnd->GetTableRect().Height() - 16) / h);
  const std::string header = win::LoadStringText(62522), tenth = win::LoadStringText(62532);
  const auto before = Paint();
  const win::DrawRecord* tenthBefore = FindText(before, tenth);
  ASSERT_NE(tenthBefore, nullptr);
  const int top = tenthBefore->rc.top;
  EXPECT_NE(FindText(before, header), nullptr);
  m_wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(bar->GetScrollPos(), 1);
  const auto after = Paint();
  EXPECT_EQ(FindText(after, header), nullptr);
  const win::DrawRecord* tenthAfter = FindText(after, tenth);
  ASSERT_NE(tenthAfter, nullptr);
  EXPECT_EQ(tenthAfter->rc.top, top - h);
}

TEST(TickQuoteExLayoutTest, ItsOwnRowsAndTitles) {
  const TickQuoteLayoutTable t = CTickQuoteExWnd::BuildExLayoutTable();
  const TickQuoteLayoutEntry& stock = t[1];
  EXPECT_EQ(stock.nUpperCount, 14);
  EXPECT_EQ(stock.nLowerCount, 0);
  EXPECT_EQ(stock.ids[6], 225);
  EXPECT_EQ(stock.ids[7], FIELD_TIME);
  EXPECT_EQ(stock.ids[13], FIELD_STOCK_VALUE);
  const TickQuoteLayoutEntry& futures = t[2];
  EXPECT_EQ(futures.nUpperCount, 14);
  EXPECT_EQ(futures.ids[13], FIELD_MESSAGE);
  ASSERT_EQ(futures.nLowerCount, 11);
  const std::vector<int> lower(futures.ids + kQuoteLowerStart, futures.ids + kQuoteLowerStart + 11);
  EXPECT_EQ(lower, (std::vector<int>{56, 57, 58, 40, 42, 97, 14, 15, 117, 118, 119}));
  for (int type : {6, 8, 13, 18}) {
    const TickQuoteLayoutEntry& e = t[static_cast<size_t>(type)];
    EXPECT_EQ(std::count(e.ids, e.ids + kQuoteLayoutIds, FIELD_QUOTE_PRICE_DIFF), 0) << type;
    EXPECT_EQ(std::count(e.ids, e.ids + kQuoteLayoutIds, FIELD_ODD_PRICE_DIFF), 1) << type;
  }
  const TickQuoteLayoutEntry& depth = t[16];
  EXPECT_EQ(depth.nLowerCount, 2);
  EXPECT_EQ(depth.ids[kQuoteLowerStart], FIELD_BID_PRICE1);
  EXPECT_EQ(depth.ids[kQuoteLowerStart + 2], FIELD_ASK_PRICE1);
}

class TickQuoteExWndTest : public ChildWndFixture<CTickQuoteExWnd> {};

TEST_F(TickQuoteExWndTest, TitlesAndTheDepthSymbolsTable) {
  m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
  ASSERT_TRUE(MakeChild(400, 300));
  m_wnd->Activate(TRUE);
  EXPECT_EQ(m_wnd->GetFieldTitle(FIELD_QUOTE_PRICE_DIFF), "");
  EXPECT_EQ(m_wnd->GetFieldTitle(FIELD_ORDER_COUNT_DIFF), "");
  EXPECT_EQ(m_wnd->GetFieldTitle(FIELD_QUOTE_LIMIT_UP), "");
  EXPECT_EQ(m_wnd->GetFieldTitle(FIELD_REF_PRICE), win::LoadStringText(40008));
  CStockKey hk("0005.HK", 16, 0);
  int qdt = 0;
  EXPECT_TRUE(m_wnd->GetQdtType(&hk, qdt));
  EXPECT_EQ(qdt, 6);  // no ten-level right without a login
}

// A listed stock in its trial-match state: the quote detail reads the trial fields, the extended
// window each field from itself (its value and the tick-side colour of field 51).
TEST_F(TickQuoteExWndTest, ReadsEveryFieldFromItselfInTheTrialMatchState) {
  m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
  CStockKey* key = m_pane.m_pKey.get();
  key->SetExchID(1);
  for (const auto& [f, v] : std::vector<std::pair<int, int>>{{FIELD_STATUS, 52},
                                                            {FIELD_TRIAL_TIME, 91500},
                                                            {FIELD_REF_PRICE, 5000},
                                                            {FIELD_LAST_PRICE, 5010},
                                                            {FIELD_TRIAL_LAST, 5090},
                                                            {FIELD_TRADE_SIDE, '2'},
                                                            {FIELD_TRIAL_TRADE_SIDE, '1'}})
    key->SetField(f, v);
  ASSERT_TRUE(MakeChild(400, 300));
  std::string trial, own, shown;
  EXPECT_EQ(GetTickQuoteValueText(key, FIELD_LAST_PRICE, 1, trial), 5090);
  EXPECT_EQ(GetTickQuoteValueText(key, FIELD_LAST_PRICE, 1, own, false), 5010);
  EXPECT_EQ(m_wnd->GetFieldValueText(FIELD_LAST_PRICE, shown), 5010);
  EXPECT_EQ(shown, own);
  std::string text;
  EXPECT_EQ(GetTickQuoteValueColor(key, 51, 3, text).nText, 29);         // the trial side '1'
  EXPECT_EQ(GetTickQuoteValueColor(key, 51, 3, text, false).nText, 28);  // its own '2'
  EXPECT_FALSE(m_wnd->ReadsTrialSources());
}

// A futures contract's table is measured as it is painted: its upper and lower parts drawn with
// the same four columns, the bar between them and the view buttons below the bar; the lower
// part's last id has no room (five rows of pairs).
TEST_F(TickQuoteExWndTest, FuturesPartsAreMeasuredAtPaintTime) {
  m_pane.m_pKey = std::make_unique<CStockKey>("FITX00.TF", 2, 0);
  for (const auto& [f, v] : std::vector<std::pair<int, int>>{
           {FIELD_REF_PRICE, 22500}, {FIELD_LAST_PRICE, 22510}, {FIELD_TOTAL_VOLUME, 1200}})
    m_pane.m_pKey->SetField(f, v);
  ASSERT_TRUE(MakeChild(400, 600));
  m_wnd->Activate(TRUE);
  int qdt = 0;
  ASSERT_TRUE(m_wnd->GetQdtType(m_pane.m_pKey.get(), qdt));
  EXPECT_EQ(qdt, 3);
  Paint();
  const auto& cells = m_wnd->GetDrawnCells();
  auto cellOf = [&](int field) {
    for (const auto& c : cells)
      if (c.nField == field) return c.rc;
    return CRect();
  };
  const CRect upper = cellOf(FIELD_LAST_PRICE), lower = cellOf(56);
  ASSERT_FALSE(upper.IsRectEmpty());
  ASSERT_FALSE(lower.IsRectEmpty());
  EXPECT_GT(lower.top, upper.bottom + m_wnd->GetRowHeight());  // the bar and buttons between
  EXPECT_TRUE(cellOf(119).IsRectEmpty());
  // The lower pairs share the upper pairs' columns.
  const CRect beside = cellOf(97);
  ASSERT_FALSE(beside.IsRectEmpty());
  EXPECT_EQ(beside.top, lower.top);
  ASSERT_NE(m_wnd->GetViewButton(1), nullptr);
  EXPECT_TRUE(m_wnd->GetViewButton(1)->IsWindowVisible());
}
