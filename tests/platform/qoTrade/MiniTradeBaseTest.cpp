// The mini trade panels: one class per trade type made by the creator, their markets, what a
// panel says instead of sending when its form is not an order (no symbol, an unknown one, no
// login for a futures account), and the spread panels' two legs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qoTrade/MiniTradeBase.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTexts.h"
#include "qoTrade/TradeTypes.h"
#include "support/UiTest.h"

namespace {

class MiniTradeBaseTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_host.CreateTop(0, 0, 400, 300, WS_POPUP));
  }
  void TearDown() override { m_host.DestroyWindow(); }

  std::unique_ptr<CMiniTradeBase> Make(int tradeType) {
    return std::unique_ptr<CMiniTradeBase>(
        CCreateMiniDialog::CreateMiniDlg(&m_host, tradeType, 0, 0));
  }

  static void SetItem(CMiniTradeBase& panel, int id, const char* text) {
    panel.GetDlgItem(id)->SetWindowText(text);
  }

  CRecordingWnd m_host{"host"};
};

TEST_F(MiniTradeBaseTest, EachTradeTypeHasItsPanelAndMarket) {
  struct Case {
    int type;
    const char* className;
    int dealType;
    bool futOpt;
  };
  const Case cases[] = {
      {TRADE_STOCK_BOARD, "CMiniTradeStockBoard", DEAL_STOCK, false},
      {TRADE_FUTURE, "CMiniTradeFuture", DEAL_FUTURE, true},
      {TRADE_FUTURE_M, "CMiniTradeFutureM", DEAL_FUT_SPREAD, true},
      {TRADE_OPTION, "CMiniTradeOption", DEAL_OPTION, true},
      {TRADE_OPTION_M, "CMiniTradeOptionM", DEAL_OPT_SPREAD, true},
      {TRADE_EMERGE, "CMiniTradeEmerge", DEAL_FOREIGN, false},
      {TRADE_STOCK_HK, "CMiniTradeStockHK", DEAL_HK, false},
      {TRADE_STOCK_ODD, "CMiniTradeStockOdd", DEAL_STOCK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    auto panel = Make(c.type);
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->GetRuntimeClass()->m_lpszClassName, c.className);
    EXPECT_EQ(panel->GetTradeType(), c.type);
    EXPECT_EQ(panel->GetDealType(), c.dealType);
    EXPECT_FALSE(panel->IsWindowVisible()) << "made hidden";
    // Only futures and options panels choose an account.
    EXPECT_EQ(panel->GetDlgItem(IDC_MT_ACCOUNT) != nullptr, c.futOpt);
    EXPECT_EQ(panel->GetDlgItem(IDC_MT_ORDER_TYPE) != nullptr, !c.futOpt);
    panel->DestroyWindow();
  }
  EXPECT_EQ(Make(8), nullptr);
  EXPECT_EQ(Make(-1), nullptr);
  EXPECT_EQ(CCreateMiniDialog::CreateMiniDlg(nullptr, TRADE_FUTURE, 0, 0), nullptr);
}

TEST_F(MiniTradeBaseTest, AFormThatIsNoOrderSaysWhyAndSendsNothing) {
  auto stock = Make(TRADE_STOCK_BOARD);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->SendFormOrder(), 0);
  EXPECT_EQ(stock->GetStatusText(), TradeLoadString(TXT_NO_SYMBOL));
  SetItem(*stock, IDC_MT_SYMBOL, "  ZZZ9 ");
  COrder order;
  order.m_strSymbol = "untouched";
  EXPECT_FALSE(stock->BuildOrder(order, TRUE));
  EXPECT_EQ(order.m_strSymbol, "untouched");
  const std::string unknown = stock->GetStatusText();
  EXPECT_NE(unknown.find("ZZZ9"), std::string::npos) << unknown;
  EXPECT_EQ(unknown.find("  "), std::string::npos) << "the typed text is trimmed";
  stock->DestroyWindow();

  // Without a trade login a futures panel offers no account: its list stands disabled.
  auto futures = Make(TRADE_FUTURE);
  ASSERT_NE(futures, nullptr);
  EXPECT_EQ(futures->GetAccountCount(), 0);
  EXPECT_FALSE(futures->GetDlgItem(IDC_MT_ACCOUNT)->IsWindowEnabled());
  futures->OnTradeService("RUVO", 0);
  EXPECT_EQ(futures->GetAccountCount(), 0);
  futures->DestroyWindow();
}

TEST_F(MiniTradeBaseTest, ASpreadPanelNamesBothLegs) {
  auto spread = Make(TRADE_FUTURE_M);
  ASSERT_NE(spread, nullptr);
  COrder order;
  order.m_nDealType = DEAL_FUT_SPREAD;
  order.m_strSymbol = "FITXA7.TF";
  order.m_strLeg2Symbol = "FITXB7.TF";
  order.m_nSide = NX_SIDE_BUY;
  spread->OnOrder(&order, 0);
  std::string shown;
  spread->GetDlgItem(IDC_MT_SYMBOL)->GetWindowText(shown);
  EXPECT_EQ(shown, "FITXA7.TF/FITXB7.TF");
  // A single leg is no spread: it is refused as an unknown symbol and nothing is built.
  spread->GetDlgItem(IDC_MT_SYMBOL)->SetWindowText("FITXA7");
  COrder built;
  EXPECT_FALSE(spread->BuildOrder(built, TRUE));
  EXPECT_NE(spread->GetStatusText().find("FITXA7"), std::string::npos);
  EXPECT_TRUE(built.m_strLeg2Symbol.empty());
  // The single-leg futures panel shows the first leg only.
  auto futures = Make(TRADE_FUTURE);
  futures->OnOrder(&order, 0);
  futures->GetDlgItem(IDC_MT_SYMBOL)->GetWindowText(shown);
  EXPECT_EQ(shown, "FITXA7.TF");
  spread->DestroyWindow();
  futures->DestroyWindow();
}

TEST_F(MiniTradeBaseTest, TheOddLotHintGoesToThePanelsStatusLine) {
  auto odd = Make(TRADE_STOCK_ODD);
  ASSERT_NE(odd, nullptr);
  EXPECT_TRUE(odd->GetStatusText().empty());
  ShowTT11Hint(odd.get());
  EXPECT_FALSE(odd->GetStatusText().empty());
  ShowTT11Hint(nullptr);
  // Odd lots count shares, board lots lots.
  std::string unit;
  odd->GetDlgItem(IDC_MT_UNIT)->GetWindowText(unit);
  auto board = Make(TRADE_STOCK_BOARD);
  std::string boardUnit;
  board->GetDlgItem(IDC_MT_UNIT)->GetWindowText(boardUnit);
  EXPECT_NE(unit, boardUnit);
  odd->DestroyWindow();
  board->DestroyWindow();
}

}  // namespace
