// The strategy screens' windows: the profit and loss chart's arithmetic, its curves drawn into
// a buffer and its readout; the tile's buttons; the gallery view's tiles from its view data,
// their rows, scrolling and buttons (the first hands its strategy on, the second says the lookup
// is not available).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/order/StrategyCalcModel.h"
#include "qo/order/StrategyChartWnd.h"
#include "qo/order/StrategyRules.h"
#include "qo/order/ViewStrategy.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/PropExchange.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ModalHook.h"

namespace {

TEST(StrategyChartLayoutTest, PlotAxesAndLabels) {
  // "-99999.9999" 66 x 12, "99999" 30 x 12 in a 600 x 400 client
  const StrategyChartLayout l =
      StrategyChartLayout::Make(CRect(0, 0, 600, 400), CSize(66, 12), CSize(30, 12), -4000, 6000, 901);
  EXPECT_EQ(l.plot, CRect(66, 12, 600 - 12, 400 - 24));
  EXPECT_EQ(l.zeroY, 376 - (376 - 12) / 2);
  EXPECT_DOUBLE_EQ(l.halfRange, 6000);
  // 364 / 16 = 22 rows: more than 20 shows 21
  EXPECT_EQ(l.rows, 21);
  EXPECT_DOUBLE_EQ(l.labelStep, 12000.0 / 21);
  EXPECT_EQ(l.ValueY(0), l.zeroY);
  EXPECT_EQ(l.ValueY(6000), l.zeroY - 182);
  EXPECT_EQ(l.ValueY(-6000), l.zeroY + 182);
  EXPECT_EQ(l.PointX(0), 66);
  // a short plot keeps fewer rows
  EXPECT_EQ(StrategyChartLayout::Make(CRect(0, 0, 600, 200), CSize(66, 12), CSize(30, 12), 0, 1, 10).rows,
            (200 - 36) / 16);
  // the price labels: 522 pixels for 901 points, 30 pixels wide at least
  EXPECT_EQ(StrategyPriceLabelSpacing(522.0 / 901, 1, 30), 100);
  EXPECT_EQ(StrategyPriceLabelSpacing(100.0 / 901, 1, 30), 300);
  EXPECT_EQ(StrategyFirstLabelPrice(22050), 22100);
  EXPECT_EQ(StrategyFirstLabelPrice(22100), 22100);
}

TEST(StrategyChartLayoutTest, TheReadoutStaysInsideTheWorkArea) {
  const CRect work(0, 0, 1000, 700);
  EXPECT_EQ(CStrategyChartTip::Place(CPoint(100, 100), CSize(200, 80), work),
            CRect(111, 122, 311, 202));
  // near the right and the bottom edges it is pushed back in
  EXPECT_EQ(CStrategyChartTip::Place(CPoint(950, 680), CSize(200, 80), work),
            CRect(800, 620, 1000, 700));
}

class StrategyGalleryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.CreateTop(0, 0, 800, 600));
    auto p = std::make_unique<CStrikeMonth>();
    p->m_strProdID = "TXO";
    p->m_strTargetCode = "TX";
    p->m_strTargetID = "TXO00.TF";
    p->m_nMultiplier = 50;
    for (int k : {22500, 22700}) {
      auto r = std::make_unique<CSymbolInfoFutOpt>();
      r->m_strSymbol = "TXO" + std::to_string(k) + "L6.TF";
      r->m_nKind = FUTOPT_KIND_OPTION;
      r->m_nYear = 2026;
      r->m_nMonth = 12;
      r->m_nCall = 1;
      r->m_strStrike = std::to_string(k);
      p->AddContract(std::move(r));
    }
    CStockMgr2::arrOption.Add(std::move(p));
    CStockMgr2::arrFutures.Add(std::make_unique<CStrikeMonth>());
  }
  void TearDown() override {
    host.DestroyWindow();
    CStockMgr2::arrOption.Clean();
    CStockMgr2::arrFutures.Clean();
    resources.Unload();
  }

  CViewStrategy* MakeGallery(const std::string& strategies, int width = 780) {
    auto* v = new CViewStrategy;
    EXPECT_TRUE(v->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 500), &host,
                          AFX_IDW_PANE_FIRST, nullptr));
    CXTPPropExchangeXMLNode node(TRUE, "View-0");
    EXPECT_TRUE(node.LoadFromString("<View-0>" + strategies + "</View-0>"));
    v->SetViewType(64);
    v->LoadViewState(&node);
    return v;
  }

  CResourceLibrary resources;
  CRecordingWnd host{"host"};
};

std::string Tiles(int n) {
  std::string xml;
  for (int i = 0; i < n; ++i)
    xml += "<Strategy Name='買權多頭價差' Description='預期緩漲' IconIndex='2' ClassRule='CRule02' />";
  return xml;
}

TEST_F(StrategyGalleryTest, TheChartDrawsTheCurvesAndReadsThemOut) {
  COrder buy, sell;
  buy.m_strSymbol = "TXO22500L6.TF";
  buy.m_nSide = NX_SIDE_BUY;
  buy.m_dPrice = 120;
  buy.m_nVolume = 1;
  sell = buy;
  sell.m_strSymbol = "TXO22700L6.TF";
  sell.m_nSide = NX_SIDE_SELL;
  sell.m_dPrice = 40;
  CStrategyCalcModel model;
  model.AddLeg(&buy);
  model.AddLeg(&sell);
  ASSERT_TRUE(model.Calculate(22500, 20, 0, 2));
  CStrategyChartWnd chart;
  ASSERT_TRUE(chart.Create(&host));
  chart.MoveWindow(0, 0, 600, 400);
  chart.SetModel(&model);

  CClientDC screen(&chart);
  CDC mem;
  CBitmap bitmap;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 600, 400));
  CBitmap* old = mem.SelectObject(&bitmap);
  chart.Draw(mem, CRect(0, 0, 600, 400));
  const CRect plot = chart.GetPlotRect();
  ASSERT_FALSE(plot.IsRectEmpty());
  EXPECT_EQ(mem.GetPixel(2, 2), RGB(225, 245, 255)) << "the background outside the plot";
  // the total's points: the break-even on the zero line, the flat top at the right, in red
  const StrategyPoint& even = model.m_total.m_points[22580 - 22050];
  EXPECT_EQ(even.ptProfit.y, plot.bottom - (plot.bottom - plot.top) / 2);
  const StrategyPoint& top = model.m_total.m_points.back();
  EXPECT_LT(top.ptProfit.y, even.ptProfit.y);
  EXPECT_EQ(mem.GetPixel(even.ptProfit.x, even.ptProfit.y), RGB(255, 0, 0));
  EXPECT_EQ(mem.GetPixel(top.ptProfit.x - 1, top.ptProfit.y), RGB(255, 0, 0));
  // a leg's curve in its palette colour, where the sold call is flat
  const StrategyPoint& legFlat = model.GetLeg(1)->m_series.m_points[22300 - 22050];
  EXPECT_EQ(mem.GetPixel(legFlat.ptProfit.x, legFlat.ptProfit.y),
            model.GetLeg(1)->m_series.m_clrLine);
  mem.SelectObject(old);

  // The readout at the break-even's x: the total first, then each leg.
  ASSERT_TRUE(chart.HoverAt(CPoint(even.ptProfit.x, even.ptProfit.y)));
  EXPECT_EQ(chart.GetTip().GetPrice(), 22580);
  ASSERT_EQ(chart.GetTip().GetLines().size(), 3u);
  EXPECT_EQ(chart.GetTip().GetLines()[0].rfind("合計,0.0000,", 0), 0u) << chart.GetTip().GetLines()[0];
  EXPECT_EQ(chart.GetTip().GetLines()[1].rfind("買-TXO22500L6.TF,", 0), 0u);
  model.m_nFilter = 1;
  ASSERT_TRUE(chart.HoverAt(CPoint(even.ptProfit.x, even.ptProfit.y)));
  EXPECT_EQ(chart.GetTip().GetLines().size(), 1u);
  EXPECT_FALSE(chart.HoverAt(CPoint(plot.left - 5, plot.top + 5))) << "outside the plot";
  chart.Destroy();
}

// A leg whose underlying has no price yet gives no curve: the chart's value axis has no scale,
// so the plot shows its zero label and line alone.
TEST_F(StrategyGalleryTest, LegsWithoutCurvesDrawAnEmptyPlot) {
  COrder buy;
  buy.m_strSymbol = "TXO22500L6.TF";
  buy.m_nSide = NX_SIDE_BUY;
  buy.m_dPrice = 120;
  buy.m_nVolume = 1;
  CStrategyCalcModel model;
  model.AddLeg(&buy);
  ASSERT_FALSE(model.Calculate(0, 20, 0, 2)) << "no underlying price";
  CStrategyChartWnd chart;
  ASSERT_TRUE(chart.Create(&host));
  chart.SetModel(&model);
  CClientDC screen(&chart);
  CDC mem;
  CBitmap bitmap;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 600, 400));
  CBitmap* old = mem.SelectObject(&bitmap);
  chart.Draw(mem, CRect(0, 0, 600, 400));
  const CRect plot = chart.GetPlotRect();
  ASSERT_FALSE(plot.IsRectEmpty());
  const int zeroY = plot.bottom - plot.Height() / 2;
  const int x = plot.left + plot.Width() / 2;
  for (int y = plot.top + 1; y < plot.bottom - 1; ++y)
    if (y != zeroY) ASSERT_EQ(mem.GetPixel(x, y), RGB(255, 255, 255)) << "no grid line at " << y;
  mem.SelectObject(old);
  chart.Destroy();
}

TEST_F(StrategyGalleryTest, TilesFromTheViewDataInRows) {
  CViewStrategy* v = MakeGallery(Tiles(3) + "<Strategy Name='x' ClassRule='CNoSuchRule' />");
  ASSERT_EQ(v->GetTileCount(), 4);
  EXPECT_EQ(v->GetTile(0)->m_strName, "買權多頭價差");
  EXPECT_EQ(v->GetTile(0)->m_nIconIndex, 2);
  EXPECT_NE(dynamic_cast<CRule02*>(v->GetTile(0)->GetRule()), nullptr);
  EXPECT_EQ(v->GetTile(3)->GetRule(), nullptr) << "an unknown class gives a tile without a rule";
  EXPECT_EQ(v->GetTile(1)->GetButton(0).GetDlgCtrlID(), 742);
  EXPECT_EQ(v->GetTile(1)->GetButton(1).GetDlgCtrlID(), 743);
  // a second load is ignored
  CXTPPropExchangeXMLNode again(TRUE, "View-0");
  ASSERT_TRUE(again.LoadFromString("<View-0>" + Tiles(2) + "</View-0>"));
  v->LoadViewState(&again);
  EXPECT_EQ(v->GetTileCount(), 4);

  struct Row {
    int width, rows;
  };
  for (const Row& r : {Row{232, 4}, Row{464, 4}, Row{465, 2}, Row{929, 1}}) {
    SCOPED_TRACE(r.width);
    v->LayoutTiles(r.width);
    EXPECT_EQ(v->GetRowCount(), r.rows);
  }
  EXPECT_EQ(v->GetTotalSize().cy, 243);
  // the buttons sit in the tile's bottom-right corner, 8 pixels in, the second 50 to the left
  v->LayoutTiles(465);
  CRect first, second;
  v->GetTile(1)->GetButton(0).GetWindowRect(&first);
  v->GetTile(1)->GetButton(1).GetWindowRect(&second);
  v->ScreenToClient(&first);
  v->ScreenToClient(&second);
  EXPECT_EQ(first, CRect(464 - 8 - 46, 243 - 8 - 22, 464 - 8, 243 - 8));
  EXPECT_EQ(second, CRect(464 - 8 - 46 - 50, 243 - 8 - 22, 464 - 8 - 50, 243 - 8));
  EXPECT_FALSE(v->GetTile(1)->Layout(232, 0, 464, 243)) << "the same place moves nothing";
  v->DestroyWindow();

  CViewStrategy* empty = MakeGallery("");
  EXPECT_EQ(empty->GetTileCount(), 0);
  EXPECT_EQ(empty->GetTotalSize().cy, 243) << "one row without tiles";
  empty->DestroyWindow();
}

TEST_F(StrategyGalleryTest, TheButtonsBuildTheDefaultOrOpenTheLookup) {
  CViewStrategy* v = MakeGallery(Tiles(1) + "<Strategy Name='x' ClassRule='CNoSuchRule' />");
  win::CModalScript script;
  // no pool key for the target: the default strategy cannot be built, so nothing happens
  v->SendMessage(WM_COMMAND, 740, 0);
  EXPECT_TRUE(script.Requests().empty());
  EXPECT_EQ(v->TakeDefaultStrategy(0), nullptr);
  // legs without a trade page around the gallery have no order view to go to
  EXPECT_FALSE(v->PostToOrderView(std::make_unique<CStrategyPackVector>()));
  // the lookup of a tile with a rule opens the lookup dialog; cancelled, nothing follows
  script.Push(IDCANCEL);
  v->SendMessage(WM_COMMAND, 741, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::Dialog);
  EXPECT_EQ(script.Requests()[0].resourceId, 413u);
  // a tile without a rule, and ids past the tiles, do nothing
  v->SendMessage(WM_COMMAND, 743, 0);
  v->SendMessage(WM_COMMAND, 789, 0);
  EXPECT_EQ(script.Requests().size(), 1u);
  v->DestroyWindow();
}

}  // namespace
