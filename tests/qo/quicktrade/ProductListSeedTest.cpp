// The quick-trade product list seeded from the simulated market through the program's hub: the
// contracts behind the continuous-month futures, the index option at the underlying's strike,
// the names on the ten buttons and the point value the market's product table gives.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MVSim/SymbolMaster.h"
#include "ProductListMarket.h"
#include "QuickBarHost3Double.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quicktrade/QTProductListWnd3.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

namespace fs = std::filesystem;
using W = CQTProductListWnd3;

// The fixture sets up a live market, the hub reading it and a product list under a plain parent
// window. The symbol master is loaded separately and gives the names expected on the buttons,
// while the owner double records what the list asks of its window.
class ProductListSeed : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(market.Start());
    master.Load(true, "");
    // The process id in the name keeps test processes running side by side out of each other's
    // data folder. A folder that already exists is no error for create_directories.
    const fs::path folder = fs::temp_directory_path() / ("qt-seed-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ASSERT_TRUE(parent.CreateTop(0, 0, 320, 640));
    hub = std::make_unique<CStockMgr>();
    ASSERT_TRUE(hub->Create(&parent, 1001));
    ASSERT_TRUE(hub->InitData(folder.string()));
    // The list is not handed the hub, so the program's global pointer has to be set before
    // anything refreshes the list. The pointer only borrows; the unique_ptr owns the hub.
    g_pStockMgr = hub.get();
    ASSERT_TRUE(list.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 600), &parent, 1));
    list.SetHost(&owner);
  }
  void TearDown() override {
    // The list goes while the hub is still there, and the global pointer is cleared before the hub
    // is deleted, so it does not point at a dead object in between.
    if (list.GetSafeHwnd()) list.DestroyWindow();
    g_pStockMgr = nullptr;
    hub.reset();
    parent.DestroyWindow();
    market.Stop();
  }

  // The buttons' ids run on from kFirstProductId, with button 0 the first. A missing button reads
  // as empty, just like one without a product.
  std::string Caption(int button) {
    CWnd* w = list.GetDlgItem(W::kFirstProductId + static_cast<UINT>(button));
    std::string text;
    if (w) w->GetWindowText(text);
    return text;
  }
  // The id must be one the master knows, as the result of Find is used without a test.
  std::string Name(const std::string& id) { return master.Find(id)->name; }
  // The options of the market at a strike, in the group's order.
  std::vector<std::string> OptionsAt(int strike) {
    HSYMGROUP group = nullptr;
    std::vector<std::string> ids;
    // A group that cannot be found gives an empty list, which the seeding test reports through its
    // check that the strike has options.
    if (!hub->GetSymbolListMgr()->GetGroupHandle(1, "G01010,G11010110", &group, 0)) return ids;
    for (int i = 0; i < hub->GetSymbolListMgr()->GetGroupSymbolCount(group); ++i) {
      SymbolInfo si{};
      hub->GetSymbolListMgr()->GetGroupSymbolInfo(group, i, &si);
      const std::string id = si.szID;
      // The strike is looked for as digits anywhere in the id: 22400 picks "TXO22400L6.TF". The
      // group's order matters because the test compares the seeded option with the first match.
      if (id.find(std::to_string(strike)) != std::string::npos) ids.push_back(id);
    }
    return ids;
  }
  // Reads the option underlying's last price and rounds it down to a hundred by integer division:
  // 22387.5 becomes 22387, then 223, then 22300. It gives 0 when the key is not in the pool, so
  // the caller adds the key first.
  static int StrikeNow() {
    CStockKey* key = StockMgr()->GetPoolStockKey("TXO00.TF");
    if (!key) return 0;
    key->UpdateQuote();
    double price = 0;
    key->GetFieldNumber(FIELD_LAST_PRICE, price);
    return static_cast<int>(price) / 100 * 100;
  }

  CProductListMarket market;
  mvsim::CSymbolMaster master;
  CRecordingWnd parent{"quick-trade window"};
  std::unique_ptr<CStockMgr> hub;
  CQuickBarHost3Double owner;
  CQTProductListWnd3 list;
};

TEST_F(ProductListSeed, TheFuturesAndTheOptionAtTheStrikeFillTheFirstFiveButtons) {
  // The strike as the market's option product stands before and after the seeding.
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("TXO00.TF", 0));
  // The market moves during the test, so the strike is taken on both sides of the seeding. With
  // 22399 before and 22401 after, the strikes are 22300 and 22400, and an option at either is
  // accepted.
  const int before = StrikeNow();
  list.RefreshFromSettings(0);
  const int after = StrikeNow();
  // The test's own key is taken out again; left in, it would defeat the later check that the
  // seeding keeps no key for the underlying.
  StockMgr()->DelPoolStockKey("TXO00.TF");
  ASSERT_GT(before, 20000);

  ASSERT_TRUE(list.IsSeeded());
  const std::vector<std::string>& products = list.GetProductList();
  ASSERT_EQ(products.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(products.begin(), products.begin() + 4),
            (std::vector<std::string>{"FITX00.TF", "FITE00.TF", "FITF00.TF", "FIMTX00.TF"}));
  const std::vector<std::string> at = OptionsAt(before), later = OptionsAt(after);
  ASSERT_FALSE(at.empty()) << "the market has options at " << before;
  // The second list is tested for being empty before its front is read, since only the first was
  // asserted to hold options.
  EXPECT_TRUE(products[4] == at.front() || (!later.empty() && products[4] == later.front()))
      << products[4] << " at the strike " << before;

  const std::vector<ProductEntry>& recent = list.GetRecentProducts();
  ASSERT_EQ(recent.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(recent[k].id, products[k]);
    // Only the fifth entry is an option, kind 2; the four futures before it are kind 1.
    EXPECT_EQ(recent[k].kind, k == 4 ? 2 : 1) << products[k];
    EXPECT_EQ(Caption(k), Name(products[k])) << "button " << k + 1;
  }
  for (int k = 5; k < W::kProductButtons; ++k) EXPECT_EQ(Caption(k), "") << "button " << k + 1;
  // The continuous-month keys stay in the pool; the option underlying's key does not.
  EXPECT_NE(StockMgr()->GetPoolStockKey("FITE*1.TF"), nullptr);
  EXPECT_EQ(StockMgr()->GetPoolStockKey("TXO00.TF"), nullptr);

  // A click on a seeded button switches the window to its contract.
  owner.calls.clear();
  // Button index 1 is the second product, FITE00.TF. SendMessage returns after the click has been
  // handled, so the owner's record can be read at once.
  list.SendMessage(WM_COMMAND, MAKEWPARAM(W::kFirstProductId + 1, BN_CLICKED), 0);
  ASSERT_FALSE(owner.calls.empty());
  EXPECT_EQ(owner.calls.front(), "ChangeSymbol FITE00.TF 1");
}

TEST_F(ProductListSeed, SwitchingFillsAllTenButtonsAndTheEleventhDropsTheOldest) {
  list.RefreshFromSettings(0);
  ASSERT_EQ(list.GetRecentProducts().size(), 5u);
  // Copied as a string, because the switches below change the list it comes from. The last of the
  // five seeded entries is the one pushed out first.
  const std::string oldest = list.GetRecentProducts().back().id;
  const char* const switched[] = {"TXO22400L6.TF", "TXO22600X6.TF", "FITXN00.TF", "2330.TW",
                                  "0050.TW", "TXO21500A7.TF"};
  // Five seeded products and six new ones make eleven, one more than there are buttons. Each new
  // one goes in front, so the last switched ends up first and the seeded option falls off the end.
  for (const char* id : switched) list.SetCurrentSymbol(id, 1);
  const std::vector<ProductEntry>& recent = list.GetRecentProducts();
  ASSERT_EQ(recent.size(), 10u);
  EXPECT_EQ(recent.front().id, "TXO21500A7.TF");
  for (const ProductEntry& e : recent) EXPECT_NE(e.id, oldest);
  for (int k = 0; k < W::kProductButtons; ++k)
    EXPECT_EQ(Caption(k), Name(recent[k].id)) << "button " << k + 1;
  // A product already there keeps every place.
  const std::vector<ProductEntry> kept = recent;
  // FITX00.TF was seeded first and now stands seventh, behind the six new products. It must stay
  // there rather than move to the front.
  list.SetCurrentSymbol("FITX00.TF", 1);
  ASSERT_EQ(list.GetRecentProducts().size(), kept.size());
  for (size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(list.GetRecentProducts()[k].id, kept[k].id);
}

TEST_F(ProductListSeed, AMiniFuturesPositionIsValuedAtTheProductsPointValue) {
  // The hub loads the market's product table, where the list finds the point value.
  const StockInfoArray* products = CStockKey::GetInfoArray(INFO_PRODUCTS);
  // Checked on its own first, so that a table that failed to load is not mistaken for a wrong
  // profit figure further down.
  ASSERT_NE(products, nullptr);
  EXPECT_FALSE(products->empty());
  list.RefreshFromSettings(0);
  list.SetCurrentSymbol("FIMTX00.TF", 1);
  COrder position;
  position.m_strSymbol = "FIMTX00.TF";
  position.m_nSide = 'B';
  position.m_nVolume = 2;
  position.m_dAvgPrice = 22000;
  std::vector<COrder*> positions{&position};
  bool compared = false;
  for (int attempt = 0; attempt < 20 && !compared; ++attempt) {
    const double now = CProductListMarket::PriceNow("FIMTX00.TF");
    list.UpdatePositions(positions);
    // Besides a price that moved during the update, an attempt without a quote is skipped, as
    // PriceNow gives 0 when the symbol has no key.
    if (now <= 0 || CProductListMarket::PriceNow("FIMTX00.TF") != now) continue;
    char text[64];
    // At 22030 this is 50 x 30 x 2 = 3000. The full-size contract's 200 a point would give 12000,
    // so a wrong point value cannot pass.
    std::snprintf(text, sizeof text, "%.2f", 50 * (now - 22000) * 2);
    auto* grid = dynamic_cast<CXTPReportControl*>(list.GetDlgItem(W::kProfitGridId));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetRecords()->GetAt(0)->GetItem(1)->GetCaption(nullptr),
              COrderUtil::ConvertNumber(text, -1));
    compared = true;
  }
  EXPECT_TRUE(compared) << "the quote never held still";
}

}  // namespace
