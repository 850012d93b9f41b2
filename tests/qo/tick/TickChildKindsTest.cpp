// The tick pane's list, table and chart children made the way the pane makes them: by the class
// name of their kind, created, sized, given the symbol and shown; their first paint shows the
// symbol's data (or the notice of a symbol they do not serve).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/tick/TickChildNames.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickChildNames.h"
#include "qo/tick/TickPaneWnd.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::TickWindowTest;

int32_t KindsNoonOf(int ymd) {
  std::tm tm{};
  tm.tm_year = ymd / 10000 - 1900;
  tm.tm_mon = ymd / 100 % 100 - 1;
  tm.tm_mday = ymd % 100;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return static_cast<int32_t>(std::mktime(&tm));
}

class TickChildKindsTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    // The light scheme: its background (white) tells a painted background from an unpainted one.
    m_colors.SelectStyle(1);
    CStockKey* key = m_pane.m_pKey.get();
    key->SetDecimalPt(2);
    key->SetTradeTimes({9001330});
    key->SetOddTradeTimes({9001330});
    for (auto [field, value] : std::vector<std::pair<int, int>>{
             {FIELD_REF_PRICE, 5000}, {FIELD_UPPER_LIMIT, 5500}, {FIELD_LOWER_LIMIT, 4500},
             {FIELD_LAST_PRICE, 5100}, {FIELD_LOT_SIZE, 1000}, {FIELD_ODD_REF_PRICE, 5000},
             {FIELD_ODD_UPPER_LIMIT, 5500}, {FIELD_ODD_LOWER_LIMIT, 4500},
             {FIELD_QUOTE_DATE, KindsNoonOf(20261231)}})
      key->SetField(field, value);
    // Board-lot trades (1), the price-volume trades (54), the trial matches (49) and the odd-lot
    // trades (58), each at a price of its own.
    key->SetTickList(1, {47, 48, 49, 50, 51, 52, 53},
                     {32400, 5100, 5095, 5105, 3, 3, '1', 32401, 5110, 5105, 5115, 2, 5, '2'});
    key->SetTickList(54, {FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, {5120, 4, 5130, 6});
    key->SetTickList(49, {47, 48, 49, 50, 51}, {30600, 5140, 5135, 5145, 7});
    key->SetTickList(58, {47, 48, 49, 50, 51, 52, 53},
                     {33000, 5150, 5145, 5155, 1234, 1234, '1'});
  }
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    TickWindowTest::TearDown();
  }
  // The child of a kind as the pane makes it; null (with a failure) when that fails.
  CTickChildWnd* Make(int nKind) {
    const char* name = CTickPaneWnd::GetChildClassName(nKind);
    CRuntimeClass* cls = name ? CRuntimeClass::FromName(name) : nullptr;
    EXPECT_NE(cls, nullptr) << nKind;
    if (!cls) return nullptr;
    std::unique_ptr<CObject> object(cls->CreateObject());
    auto* child = dynamic_cast<CTickChildWnd*>(object.get());
    EXPECT_NE(child, nullptr) << name;
    if (!child) return nullptr;
    object.release();
    m_wnd.reset(child);
    m_wnd->SetParentPane(&m_pane);
    EXPECT_TRUE(m_wnd->CreateChild(&m_pane, nKind - 1)) << name;
    if (!m_wnd->GetSafeHwnd()) return nullptr;
    m_wnd->MoveWindow(CRect(0, 0, 380, 260), FALSE);
    m_wnd->OnSymbolChanged();
    m_wnd->OnActivate(TRUE);
    return m_wnd.get();
  }
  static std::vector<std::string> Texts(const std::vector<win::DrawRecord>& recs) {
    std::vector<std::string> out;
    for (const auto& r : recs)
      if ((r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0) || r.op == "ExtTextOut")
        out.push_back(r.text);
    return out;
  }
  static std::string Join(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += "[" + t + "]";
    return out;
  }

  std::unique_ptr<CTickChildWnd> m_wnd;
};

// Every kind of the pane's class table made as the pane makes it, created under the pane with
// its kind as its id; its first paint shows the symbol's data, its notice for a symbol it does
// not serve, or (the pages the pane's HTML sink shows, the lists whose grid draws its rows) its
// background over the whole window. A kind whose class the program lacks keeps the unassigned
// child, which names the kind.
TEST_F(TickChildKindsTest, EveryKindIsMadeByItsClassNameAndItsFirstPaintShowsIt) {
  const std::string notAvailable = win::LoadStringText(43695);
  std::string pmsNotice = win::LoadStringText(62907);
  const size_t at = pmsNotice.find("%s");
  if (at != std::string::npos) pmsNotice.replace(at, 2, win::LoadStringText(39091));
  enum Shows { kTexts, kBackground, kGrid, kUnassigned, kOwnKey, kPaints };
  struct Kind {
    int kind;
    const char* className;
    Shows shows;
    std::vector<std::string> texts;  // drawn by the first paint (kTexts)
    int fillSlot = 0;                // the colour slot of the background (kBackground)
  };
  const Kind kinds[] = {
      {1, "CTickChartWnd", kTexts, {"50.00", "55.00", "13:30"}},
      {2, "CTickQuoteWnd", kTexts, {"成交", "51.00", "參考", "50.00"}},
      {3, "CTickTSWnd", kTexts, {"時間", "51.00", "51.10"}},
      {4, "CTickPVHTableWnd", kTexts, {"51.20", "51.30"}},
      {5, "CTickPVHChartWnd", kTexts, {"51.30"}},
      {6, "CTickRSInfoWnd", kTexts, {"51.00", win::LoadStringText(39276)}},
      {7, "CTickBATableWnd", kTexts, {"內盤價", "外盤價"}},
      {8, "CTickKWnd", kBackground, {}, 20},
      {9, "CTickNewsWnd", kGrid, {}},
      {10, "CTickInstWnd", kBackground, {}, 20},
      {11, "CTickMarginWnd", kBackground, {}, 20},
      {12, "CTickBAChartWnd", kTexts, {"外盤量", "內盤量", "9:00"}},
      {13, "CTickOpenBAWnd", kTexts, {"開盤委買", "開盤委賣"}},
      {14, "CTickIncomeWnd", kBackground, {}, 20},
      {15, "CTickMajorWnd", kBackground, {}, 20},
      {16, "CTickReportWnd", kBackground, {}, 20},
      {17, "CTickCalendarWnd", kBackground, {}, 20},
      {18, "CTickDerivedWnd", kGrid, {}},
      {19, "CTickCompareWnd", kGrid, {}},
      {20, "CTickFundWnd", kBackground, {}, 20},
      {21, "CTickPVHTableWnd1", kTexts, {"51.20", "51.30"}},
      {22, "CTickBasicInfoWnd", kBackground, {}, 20},
      {23, "CBenefitsWnd", kBackground, {}, 20},
      {24, "CCapitalWnd", kBackground, {}, 20},
      {25, "CStockPriceWnd", kBackground, {}, 20},
      // The benchmark's key comes from the market-data hub, which these tests do not start: the
      // window is made and draws nothing (tests/qo/ranking shows it drawing).
      {26, "CBenchMarkWnd", kOwnKey, {}},
      {27, "CF10QuickWatchWnd", kTexts, {notAvailable}},
      {28, "CTickDerivedOrdersWnd", kBackground, {}, 20},
      {29, "CTickHoldingStockWnd", kBackground, {}, 20},
      {30, "CTickBestBuySellWnd", kTexts, {"買進", "賣出"}},
      {31, "CTickOddQuoteWnd", kTexts, {"2330.TW 零股報價", "51.00"}},
      {32, "CValueAnysisWnd", kBackground, {}, 20},
      {33, "CProfitEstimateWnd", kBackground, {}, 20},
      {34, "CRatingAgencyWnd", kBackground, {}, 20},
      {35, "CChipAnysisWnd", kBackground, {}, 20},
      {36, "CTickDividendWnd", kBackground, {}, 20},
      {37, "CTickMatchStatisticsWnd", kTexts, {"此商品非期貨，無成交統計"}},
      {38, "CTickRelatedWarrant", kGrid, {}},
      {39, "CTickHTSTableWnd", kBackground, {}, 20},
      {40, "CTickHTCTableWnd", kTexts, {win::LoadStringText(40144)}},
      {41, "CTickPreMarketSimWnd", kTexts, {pmsNotice}},
      {42, "CPane1NetWnd", kBackground, {}, 20},
      {43, "CTickStockSimulate", kTexts, {"試撮價", "51.40"}},
      {44, "CHKMarketRuleWnd", kTexts, {"此商品無港股市場規則資料"}},
      {45, "CHistTickChartWnd", kTexts, {"2026/12/30"}},
      {46, "COddTickChart", kTexts, {win::LoadStringText(39096)}},
      {47, "CTickTSOddWnd", kTexts, {"(2330.TW) 零股明細", "51.50"}},
      {48, "CTickBAOrderQueueWnd", kTexts, {"委買佇列", "委賣佇列"}},
      {49, "CTickBestBuySellExWnd", kTexts, {"買進", "賣出"}},
      {50, "CTickQuoteExWnd", kTexts, {"成交", "51.00"}},
      {51, "CTickOddLotTradeWnd", kTexts, {"零股即時", "盤後零股", "成交價"}},
      {52, "CTickSingleBAOrderWnd", kTexts, {"單一價格委買委賣"}},
      {53, "CTickBATableHKModuleWnd", kTexts, {"內盤價", "外盤價"}},
      // The tests hold no Hong Kong module view to host: the window says so.
      {54, "CTickHKWnd", kTexts, {notAvailable}},
      {55, "CQuickWatchWnd", kBackground, {}, 20},
      // The ranking windows (qo/ranking, linked whole): the tests serve no rank symbols, so
      // they draw their frames empty.
      {56, "CTotalOrderRank", kPaints, {}},
      {57, "CTransIndustryRank", kPaints, {}},
      {58, "CSingleOrderCancelRank", kPaints, {}},
      {59, "CAccOrderCancelRank", kPaints, {}},
  };
  ASSERT_EQ(static_cast<int>(std::size(kinds)), CTickPaneWnd::kClassCount);
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.className);
    EXPECT_STREQ(CTickPaneWnd::GetChildClassName(k.kind), k.className);
    if (k.shows == kUnassigned) {
      EXPECT_EQ(CRuntimeClass::FromName(k.className), nullptr);
      CTickUnassignedChildWnd stand(k.kind);
      stand.SetParentPane(&m_pane);
      ASSERT_TRUE(stand.CreateChild(&m_pane, k.kind - 1));
      stand.MoveWindow(CRect(0, 0, 380, 260), FALSE);
      const auto texts = Texts(tick_test::PaintRecords(stand));
      EXPECT_NE(std::find(texts.begin(), texts.end(), win::LoadStringText(tick_child::NameId(k.kind))),
                texts.end());
      EXPECT_FALSE(stand.CanRotate()) << "never offered in the slot";
      stand.DestroyWindow();
      continue;
    }
    CRuntimeClass* cls = CRuntimeClass::FromName(k.className);
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(cls->m_pfnCreateObject && cls->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
    CTickChildWnd* child = Make(k.kind);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetDlgCtrlID(), k.kind);
    EXPECT_EQ(child->GetParentPane(), &m_pane);
    const auto recs = tick_test::PaintRecords(*child);
    CRect client;
    child->GetClientRect(&client);
    switch (k.shows) {
      case kTexts: {
        const std::vector<std::string> texts = Texts(recs);
        for (const std::string& t : k.texts)
          EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end())
              << t << " in " << Join(texts);
        break;
      }
      case kBackground:
        ASSERT_FALSE(recs.empty());
        EXPECT_EQ(recs.front().op, "FillSolidRect");
        EXPECT_EQ(recs.front().rc, client);
        EXPECT_EQ(recs.front().colour, Slot(k.fillSlot));
        break;
      case kGrid: {
        // The list's grid is its own child window and paints itself.
        CWnd* grid = child->GetWindow(GW_CHILD);
        bool painted = false;
        for (; grid; grid = grid->GetWindow(GW_HWNDNEXT))
          if (grid->IsWindowVisible() && !tick_test::PaintRecords(*grid).empty()) painted = true;
        EXPECT_TRUE(painted);
        break;
      }
      case kOwnKey:
        EXPECT_TRUE(recs.empty());
        break;
      case kPaints:
        EXPECT_FALSE(recs.empty());
        break;
      case kUnassigned:
        break;
    }
    m_wnd->DestroyWindow();
    m_wnd.reset();
  }
}

}  // namespace
