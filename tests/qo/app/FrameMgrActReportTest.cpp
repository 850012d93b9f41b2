// The active-report warnings of the frame manager: the texts of a report by market family, which
// reports warn, the stacked cards and their clicks, the account-notice dialog, the text popup,
// the orders the trading model hands over (1334), and the trade windows' messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "BrokerBook.h"
#include "BrokerReports.h"
#include "qo/app/ActReportPopup.h"
#include "qo/app/ActReportText.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/document/UserFolders.h"
#include "qo/quicktrade/OrderWindowSet.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeDataLoadDlg.h"
#include "qo/session/TradeHelpers.h"
#include "qo/trade/ActReportFormat.h"
#include "support/TradeSvcSettings.h"
#include "qo/trade/WinActReportDlg.h"
#include "qoTrade/DealMgr.h"
#include "toolkit/PaintManager.h"
#include "toolkit/PopupControl.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/ShellNotify.h"

namespace {

// Checks the active-report warnings at two levels. The text tests build an order with Report, pass
// it through BuildActReportTexts and compare the result with strings loaded from the resource
// module, so no wording is fixed here. The frame manager tests run a hidden window, hand it orders
// through OnActReport, OnMarkedOrder or message 1334, and read back the cards, the notice dialog
// and the log. The login record decides which reports warn and in which style, and the code under
// test shares it. Both fixtures set the resource handle in SetUp, which Res and the texts depend
// on.
std::string Res(UINT id) { return win::LoadStringText(id); }

// The values are picked to be told apart in the texts: a price of 580.5 with two decimals shows
// whether trailing zeros are cut, and a volume of 3 leaves room for a partial and a full fill. The
// service id has to be the one the fixture's settings are looked up by.
COrder Report(int dealType, int flags) {
  COrder o;
  o.m_nDealType = dealType;
  o.m_nReportFlags = flags;
  o.m_nSide = NX_SIDE_BUY;
  o.m_strSymbol = "2330";
  o.m_strServiceID = "TS1";
  o.m_strTimeText = "09:01:02";
  o.m_strOrderNo = "L0001";
  o.m_nVolume = 3;
  o.m_dPrice = 580.5;
  o.m_nPriceDecimals = 2;
  return o;
}

// ---- The texts ----

class ActReportTextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }
  // With holder false the texts are built without service settings, which is how a report of an
  // unknown service looks. A failed build is recorded as a test failure, and the texts are still
  // returned, so the caller's comparisons run too.
  ActReportTexts Texts(const COrder& o, BOOL marked, bool holder = true) {
    ActReportTexts t;
    EXPECT_TRUE(BuildActReportTexts(o, marked, holder ? settings.Get("TS1") : nullptr, t));
    return t;
  }
  CScopedTradeSvcSettings settings;
};

// A title is a kind text followed by a tail. The tail is 37168 without the mark; with it, 38281
// for stocks and 37169 for futures. Fills have a single text and no tail.
TEST_F(ActReportTextTest, TitlesFollowTheReportKindAndTheMark) {
  // Matched 2 plus cancelled 1 makes up the volume of 3, so nothing is left working and the fill
  // counts as full. The copy below matches 1, and 1 + 1 = 2 leaves one open, hence partial.
  COrder fill = Report(DEAL_STOCK, ACTREP_DEAL);
  fill.m_nMatchVol = 2;
  fill.m_nCancelVol = 1;
  COrder partial = fill;
  partial.m_nMatchVol = 1;
  // A title that comes with the report wins over the composed one, even for a marked cancellation
  // that has texts of its own.
  COrder named = Report(DEAL_STOCK, ACTREP_CANCEL);
  named.m_strReportText = "the broker's own title";
  struct Case {
    const char* name;
    COrder order;
    BOOL marked;
    std::string title;
  } cases[] = {
      {"stock new", Report(DEAL_STOCK, ACTREP_NEW), FALSE, Res(37254) + Res(37168)},
      {"stock cancel, marked", Report(DEAL_STOCK, ACTREP_CANCEL), TRUE, Res(37250) + Res(38281)},
      {"futures change, marked", Report(DEAL_FUTURE, ACTREP_CHANGE), TRUE, Res(37251) + Res(37169)},
      {"full fill", fill, FALSE, Res(37256)},
      {"partial fill", partial, FALSE, Res(37257)},
      {"other", Report(DEAL_STOCK, 0), FALSE, Res(37255) + Res(37168)},
      {"Hong Kong first texts, new",
       [] {
         COrder o = Report(DEAL_HK, ACTREP_NEW);
         o.m_hkVariant = true;
         return o;
       }(),
       FALSE, Res(37255) + Res(37168)},
      {"Hong Kong second texts, new", Report(DEAL_HK, ACTREP_NEW), FALSE, Res(37254) + Res(37168)},
      {"the report's own title", named, TRUE, "the broker's own title"},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(c.order, c.marked).title, c.title) << c.name;
  ActReportTexts none;
  // A deal type of no known market family builds nothing and returns FALSE, so callers have to
  // check the result before using the texts.
  EXPECT_FALSE(BuildActReportTexts(Report(7, ACTREP_NEW), FALSE, nullptr, none));
  // Guards the table above: if the resource strings came back empty, expected and actual titles
  // could match without proving anything.
  EXPECT_TRUE(Res(37254).size() > 0);
}

// A deal as the loopback broker pushes it, read as the report window reads it: the card tells a
// deal that completes the order from one that leaves some of it working.
TEST_F(ActReportTextTest, ABrokersDealThatCompletesItsOrderReadsAsAFullFill) {
  tsbroker::CBrokerOrder placed;
  placed.account = "A1";
  placed.orderNo = "L0001";
  placed.tradeType = "0";
  placed.side = "B";
  placed.stockId = "2330";
  placed.priceType = "4";
  placed.qCurrent = 3;
  CActReportSource source;
  source.serviceId = "TS1";
  source.account = "A1";
  source.pSetting = settings.Get("TS1");
  struct Case {
    // The order is for 3. A deal of 1 after 2 matched gives 2 + 1 = 3, a full fill, while the same
    // deal after 1 matched gives 2 and stays partial. The size of the deal alone therefore doesn't
    // decide the title.
    long matchedBefore, deal;
    UINT title;
  } cases[] = {{0, 3, 37256}, {0, 1, 37257}, {1, 1, 37257}, {2, 1, 37256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.matchedBefore) + " matched before, a deal of " +
                 std::to_string(c.deal));
    tsbroker::CBrokerOrder order = placed;
    // The broker's matched quantity already includes the deal being reported, so it is set to the
    // total after the deal.
    order.qMatched = c.matchedBefore + c.deal;
    const std::string text =
        tsbroker::BuildStockReport(order, tsbroker::kReportDeal, c.deal, "580", "20260105 100512345");
    ActReportFields header, body;
    int kind = 0;
    // The header comes first because it yields the kind that ParseNumberedReport needs to read the
    // body. Header and body are both read from the same text.
    ASSERT_TRUE(ReadActReportHeader(text, header) && IsActReportHeader(header, kind));
    ASSERT_TRUE(ReadActReportBody(text, body));
    COrder report;
    ASSERT_TRUE(ParseNumberedReport(kind, body, source, report));
    ASSERT_TRUE(report.m_nReportFlags & ACTREP_DEAL);
    // The report carries the size of this deal and not the running total: 1 for the case {2, 1},
    // although 3 are matched by then.
    EXPECT_EQ(report.m_nMatchVol, c.deal) << "lots";
    EXPECT_EQ(Texts(report, FALSE).title, Res(c.title));
  }
}

TEST_F(ActReportTextTest, BodiesCarryQuantitiesPricesAndUnits) {
  // A marked stock cancellation has no body.
  const ActReportTexts cancel = Texts(Report(DEAL_STOCK, ACTREP_CANCEL), TRUE);
  EXPECT_EQ(cancel.subtitle, "\n09:01:02 L0001");
  // The unit is taken from an order of the same market, so the expected bodies follow the unit
  // text the program itself uses.
  const std::string unit = Report(DEAL_STOCK, 0).GetVolUnitTypeString(0);
  COrder order = Report(DEAL_STOCK, ACTREP_NEW);
  EXPECT_EQ(cancel.description, "\n" + BuildTradeTitle(&order, 15) + " 2330 ");

  // A reduction of 300 names the reduction and its absolute size.
  COrder change = Report(DEAL_STOCK, ACTREP_CHANGE);
  // The sign picks the word and is then dropped: -300 becomes the reduction text and "300". The
  // "3" after it is the order's volume.
  change.m_nQtyChange = -300;
  const std::string want = FillReportFormat(Res(58106), {Res(37244), "300", unit, "3", unit});
  EXPECT_NE(Texts(change, FALSE).description.find(want), std::string::npos);

  // A new order: the price through the service's format without trailing zeros; without the
  // settings, no price at all.
  EXPECT_NE(Texts(order, FALSE)
                .description.find(FillReportFormat(Res(58104), {"3", unit, "580.5", Res(41055)})),
            std::string::npos);
  // Without the settings the price slot is filled with an empty text, but the price unit after it
  // stays.
  EXPECT_NE(Texts(order, FALSE, false)
                .description.find(FillReportFormat(Res(58104), {"3", unit, "", Res(41055)})),
            std::string::npos);
  // A new order shows the time alone, where a cancellation also shows the order number.
  EXPECT_EQ(Texts(order, FALSE).subtitle, "\n09:01:02");

  // A fixed-price order without a price names the fixed price and drops the unit.
  order.m_dPrice = 0;
  // The trade type matters here because the price is 0: the text for the fixed price takes the
  // price slot, and a unit after it would make no sense.
  order.m_nTradeType = NX_TT_FIXED;
  EXPECT_NE(Texts(order, FALSE)
                .description.find(FillReportFormat(Res(58104), {"3", unit, Res(37231), ""})),
            std::string::npos);

  // Futures at the market range without a price: its text, no price unit.
  COrder futures = Report(DEAL_FUTURE, ACTREP_NEW);
  // The market range text likewise stands in for a price of 0, this time chosen by the price type
  // and put into the futures format.
  futures.m_dPrice = 0;
  futures.m_nPriceType = NX_PT_MARKET_RANGE;
  EXPECT_NE(
      Texts(futures, FALSE).description.find(FillReportFormat(Res(58107), {"3", Res(37232), ""})),
      std::string::npos);
  // An open/close change reads as a change with the subtitle of a cancellation.
  COrder offset = Report(DEAL_OPTION, ACTREP_OFFSET);
  offset.m_nCond = NX_COND_IOC;
  const ActReportTexts o = Texts(offset, FALSE);
  EXPECT_EQ(o.title, Res(37251) + Res(37168));
  EXPECT_EQ(o.subtitle, "\n09:01:02 L0001");
  EXPECT_NE(o.description.find(FillReportFormat(Res(58116), {Res(37283), "580.5", Res(41056)})),
            std::string::npos);

  // A marked report of no kind leaves its number out.
  EXPECT_EQ(Texts(Report(DEAL_STOCK, 0), TRUE).subtitle, "\n09:01:02 ");
}

// The formats come from resources and the values are already texts, so each conversion is replaced
// by the next text whatever its type letter says. In the first line "%.2f" takes "12.5" unrounded,
// "%%" becomes one percent sign, and the last "%s" finds no text left and becomes empty. Surplus
// texts are dropped, and a lone "%" at the end is kept.
TEST(ActReportFormat, ConversionsTakeTheTextsInOrder) {
  EXPECT_EQ(FillReportFormat("%d%s at %.2f%% %s", {"3", "lots", "12.5"}), "3lots at 12.5% ");
  EXPECT_EQ(FillReportFormat("plain", {"x"}), "plain");
  EXPECT_EQ(FillReportFormat("%n%s", {"a", "b"}), "ab") << "no conversion reaches printf";
  EXPECT_EQ(FillReportFormat("end %", {}), "end %");
}

// ---- The frame manager ----

class CReportFrameMgr : public CFrameMgr {
 public:
  // Created with no visible style and no size: the window takes messages but never appears on the
  // desktop.
  BOOL CreateHidden() {
    return CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0);
  }
  // The answer IsQuoteSessionConnected gives, so a test can pose as connected without a real
  // session.
  BOOL connected = FALSE;

 protected:
  BOOL IsQuoteSessionConnected() override { return connected; }
  // Goes straight to CWnd and leaves out the frame manager's own handling of its destruction. The
  // cards and popups are therefore destroyed here, while their owner's window still exists.
  void OnDestroy() override {
    DestroyActReportPopups();
    DestroyPopups();
    CWnd::OnDestroy();
  }
};

class FrameMgrActReport : public AppTest {
 protected:
  // The application has to know the frame manager before its window is created, and the log is
  // opened first because tests read it.
  void SetUp() override {
    AppTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
    win::SetNotifyAreaMode(1);
    app = std::make_unique<CqoApp>();
    frame = std::make_unique<CReportFrameMgr>();
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(frame->CreateHidden());
    frame->DoModalDialog(nullptr);
    CLoginInfo* login = GetLoginInfo();
    // Bit 0x2 of the first value turns warnings on; the second asks for report kinds, and deals
    // need its bit 0x2, so 0x3 includes them and 0x1 does not. Style 1 shows cards, style 2 lists
    // the reports in the dialog.
    login->SetLoginInfoInt19(0x2);
    login->SetLoginInfoInt20(0x3);
    login->SetActReportStyle(1);
  }
  // The frame manager goes first, while the application it is registered with still exists. The
  // error table, the notification area mode and the resource handle are process-wide and would
  // carry over into the next test.
  void TearDown() override {
    frame.reset();
    app->SetFrameMgrObject(nullptr);
    app.reset();
    ClearTradeErrorTable();
    win::SetNotifyAreaMode(-1);
    QoLog().Close();
    AfxSetResourceHandle(nullptr);
    AppTest::TearDown();
  }
  // Returns null both for a missing card and for an id the card doesn't have, so a test can also
  // check that an item is absent.
  static CXTPPopupItem* ItemOf(CXTPPopupControl* popup, int id) {
    for (int i = 0; popup && i < popup->GetItemCount(); ++i)
      if (popup->GetItem(i)->GetID() == id) return popup->GetItem(i);
    return nullptr;
  }
  // Sends the frame manager the notification a click on the item causes, so no mouse or screen
  // position is involved. The handler has run when this returns, but a closing card may leave the
  // list later, so callers pump messages before counting.
  void Click(CXTPPopupControl* card, int id) {
    CXTPPopupItem* item = ItemOf(card, id);
    ASSERT_NE(item, nullptr) << id;
    frame->SendMessage(XTPWM_POPUPCONTROL_NOTIFY, XTP_PCN_ITEMCLICK,
                       reinterpret_cast<LPARAM>(item));
  }
  size_t Cards() const { return frame->GetPopupList1().size(); }

  std::unique_ptr<CqoApp> app;
  std::unique_ptr<CReportFrameMgr> frame;
};

TEST_F(FrameMgrActReport, OnlyWantedReportsWarn) {
  COrder deal = Report(DEAL_STOCK, ACTREP_DEAL);
  // Warnings off: nothing, and nothing logged.
  GetLoginInfo()->SetLoginInfoInt19(0x8);
  EXPECT_FALSE(frame->OnActReport(&deal));
  EXPECT_EQ(Cards(), 0u);
  GetLoginInfo()->SetLoginInfoInt19(0x2);
  // Deal reports not asked for.
  GetLoginInfo()->SetLoginInfoInt20(0x1);
  EXPECT_FALSE(frame->OnActReport(&deal));
  GetLoginInfo()->SetLoginInfoInt20(0x3);
  // The log only grows during a test, so this has to come before the filtered report below: it
  // shows that the two refusals above wrote nothing.
  EXPECT_EQ(ReadLogs().find("msn msg be filtered!!"), std::string::npos);

  // A new order without the broker's mark is filtered, and says so.
  COrder plainNew = Report(DEAL_STOCK, ACTREP_ORDER | ACTREP_NEW);
  EXPECT_FALSE(frame->OnActReport(&plainNew));
  EXPECT_NE(ReadLogs().find("msn msg be filtered!!"), std::string::npos);
  EXPECT_EQ(Cards(), 0u);
  // Mini mode filters every report.
  frame->SetMiniMode(CFrameMgr::kModeMini);
  EXPECT_FALSE(frame->OnActReport(&deal));
  frame->SetMiniMode(CFrameMgr::kModeNormal);

  // The deal refused in mini mode is accepted once the mode is normal again, so the refusals left
  // nothing behind.
  ASSERT_TRUE(frame->OnActReport(&deal));
  ASSERT_EQ(Cards(), 1u);
  CActReportPopup* card = frame->GetPopupList1()[0].get();
  ASSERT_NE(card->GetOrder(), nullptr);
  EXPECT_EQ(card->GetOrder()->m_strOrderNo, "L0001");
  EXPECT_EQ(card->GetPopupSize(), CSize(282, 168));
  EXPECT_EQ(ItemOf(card, 7150), nullptr) << "only a marked report links its error message";
  // The card's texts are Arial 15.
  for (int id : {6701, 6698}) {
    CXTPPopupItem* item = ItemOf(card, id);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->HasFont()) << id;
    EXPECT_STREQ(item->GetLogFont().lfFaceName, "Arial") << id;
    // A font height may be negative, which in Windows means character height instead of cell
    // height, so the sizes are compared without their sign.
    EXPECT_EQ(std::abs(item->GetLogFont().lfHeight), 15) << id;
  }
}

// Screen coordinates grow downwards, so stacking upwards subtracts the card height of 168: the
// third card sits 336 above the first.
TEST_F(FrameMgrActReport, CardsStackAndCloseAll) {
  COrder deal = Report(DEAL_STOCK, ACTREP_DEAL);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame->OnActReport(&deal));
  ASSERT_EQ(Cards(), 3u);
  const auto& cards = frame->GetPopupList1();
  // Each card sits straight above the one before it.
  const CPoint first = cards[0]->GetPopupPos();
  EXPECT_EQ(cards[1]->GetPopupPos(), CPoint(first.x, first.y - 168));
  EXPECT_EQ(cards[2]->GetPopupPos(), CPoint(first.x, first.y - 2 * 168));

  // The close button closes its card; close all every other one.
  Click(cards[1].get(), 6702);
  // The card leaves the list through later messages, so the test pumps until two are left. The
  // reference is to the live list, so index 0 is still the first card afterwards.
  ASSERT_TRUE(PumpUntil([&] { return Cards() == 2u; }));
  Click(cards[0].get(), 6698);
  ASSERT_TRUE(PumpUntil([&] { return Cards() == 0u; }));
}

// Leaving normal mode puts the cards and the account-notice dialog away for good: the way back
// brings the main frames and the other windows, not the warnings shown before.
TEST_F(FrameMgrActReport, HiddenModeTakesTheCardsAndTheNoticeDialogAway) {
  COrder deal = Report(DEAL_STOCK, ACTREP_DEAL);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(frame->OnActReport(&deal));
  const auto& cards = frame->GetPopupList1();
  ASSERT_EQ(cards.size(), 2u);
  for (const auto& card : cards) ASSERT_TRUE(card->IsWindowVisible());
  ASSERT_TRUE(frame->CreateActReportDialog());
  CWinActReportDlg* dlg = frame->GetActReportDlg();
  dlg->ShowWindow(SW_SHOW);
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateTop(0, 0, 50, 50));
  frame->connected = TRUE;
  frame->SetMiniMode(CFrameMgr::kModeHidden);
  // Hidden cards stay in the list, so a count of cards doesn't tell how many are on the screen;
  // their visibility is checked separately.
  ASSERT_EQ(cards.size(), 2u) << "hidden, not closed";
  for (const auto& card : cards) EXPECT_FALSE(card->IsWindowVisible());
  EXPECT_FALSE(dlg->IsWindowVisible());
  EXPECT_FALSE(other.IsWindowVisible());
  frame->SetMiniMode(CFrameMgr::kModeNormal);
  EXPECT_TRUE(other.IsWindowVisible()) << "the program's other windows come back";
  for (const auto& card : cards) EXPECT_FALSE(card->IsWindowVisible());
  EXPECT_FALSE(dlg->IsWindowVisible());
  // The dialog is the user's to show again.
  frame->SendMessage(1480, 0, 0);
  EXPECT_TRUE(dlg->IsWindowVisible());
  other.DestroyWindow();
}

TEST_F(FrameMgrActReport, AMarkedCardLinksTheBrokersErrorMessage) {
  ASSERT_EQ(
      LoadTradeErrorTable(
          "<Result><Data><Row ID=\"E7\" Message=\"limit reached\" Source=\"S\"/></Data></Result>"),
      1);
  COrder marked = Report(DEAL_STOCK, ACTREP_ORDER | ACTREP_MARKED);
  // The key is the source, a comma and the id: "S,E7" finds the row with Source "S" and ID "E7"
  // loaded above.
  marked.m_strErrorKey = "S,E7";
  frame->OnMarkedOrder(&marked);
  ASSERT_EQ(Cards(), 1u);
  CActReportPopup* card = frame->GetPopupList1()[0].get();
  // The linked title makes a marked card 30 taller than the 168 of an unmarked one.
  EXPECT_EQ(card->GetPopupSize(), CSize(282, 198));
  CXTPPopupItem* title = ItemOf(card, 7150);
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title->GetLogFont().lfFaceName, "Arial");
  EXPECT_EQ(std::abs(title->GetLogFont().lfHeight), 18);
  // The click opens a message box and returns once it is answered, so the answer has to be queued
  // beforehand.
  win::CModalScript script;
  script.Push(IDOK);
  Click(card, 7150);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, "limit reached");
  EXPECT_EQ(Cards(), 1u) << "the card stays open";
  // A report without the mark is not shown from the orders handed over.
  COrder plain = Report(DEAL_STOCK, ACTREP_ORDER);
  frame->OnMarkedOrder(&plain);
  EXPECT_EQ(Cards(), 1u);
}

// Kind 100 converts the orders for display: stock decimals become 2 and Hong Kong decimals 3
// whatever they were, and a stock volume of 3000 shares becomes 3000 / 1000 = 3. Kind 102 shows
// them as handed over. Running 100 first also proves that it works on copies, since 102 must still
// find 3000 and 5.
TEST_F(FrameMgrActReport, HandedOverOrdersTakeTheirMarketsDecimals) {
  COrder stock = Report(DEAL_STOCK, ACTREP_MARKED);
  stock.m_nVolume = 3000;
  stock.m_nPriceDecimals = 5;
  COrder hk = Report(DEAL_HK, ACTREP_MARKED);
  hk.m_nPriceDecimals = 7;
  QotSendResults results;
  // The results hold plain pointers to the two local orders, which have to outlive every message
  // sent with them.
  results.orders = {&stock, &hk};
  struct Case {
    WPARAM kind;
    int stockDecimals, stockVolume, hkDecimals;
  } cases[] = {{100, 2, 3, 3}, {102, 5, 3000, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Clears the cards of the case before, so that indexes 0 and 1 are this case's stock and Hong
    // Kong orders.
    frame->DestroyActReportPopups();
    EXPECT_EQ(frame->SendMessage(1334, c.kind, reinterpret_cast<LPARAM>(&results)), 1);
    ASSERT_EQ(Cards(), 2u);
    EXPECT_EQ(frame->GetPopupList1()[0]->GetOrder()->m_nPriceDecimals, c.stockDecimals);
    EXPECT_EQ(frame->GetPopupList1()[0]->GetOrder()->m_nVolume, c.stockVolume);
    EXPECT_EQ(frame->GetPopupList1()[1]->GetOrder()->m_nPriceDecimals, c.hkDecimals);
  }
  EXPECT_EQ(stock.m_nVolume, 3000) << "the model's orders stay as they were";
  frame->DestroyActReportPopups();
  // A kind that isn't handled shows no card, yet the message is answered with 1 all the same, so
  // the answer doesn't tell whether anything was shown.
  EXPECT_EQ(frame->SendMessage(1334, 99, reinterpret_cast<LPARAM>(&results)), 1);
  EXPECT_EQ(Cards(), 0u);
}

TEST_F(FrameMgrActReport, TheDialogStyleListsTheReportsAndShowsTheirSymbol) {
  GetLoginInfo()->SetActReportStyle(2);
  COrder deal = Report(DEAL_STOCK, ACTREP_DEAL);
  // Without its window nothing shows.
  EXPECT_TRUE(frame->OnActReport(&deal));
  EXPECT_EQ(Cards(), 0u);
  ASSERT_TRUE(frame->CreateActReportDialog());
  CWinActReportDlg* dlg = frame->GetActReportDlg();
  ASSERT_NE(dlg, nullptr);
  EXPECT_FALSE(dlg->IsWindowVisible());
  ASSERT_NE(dlg->GetDialogFont(), nullptr) << "a bold copy of the frame manager's font";
  LOGFONT lf{};
  dlg->GetDialogFont()->GetLogFont(&lf);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  deal.m_nReportTime = 1700000000;
  EXPECT_TRUE(frame->OnActReport(&deal));
  ASSERT_EQ(dlg->GetNoticeCount(), 1);
  EXPECT_TRUE(dlg->m_bPlaced);
  EXPECT_TRUE(dlg->IsWindowVisible());
  // 1700000000 seconds after the epoch is 22:13:20 UTC; the expected text is eight hours ahead of
  // that, past midnight.
  EXPECT_EQ(dlg->GetNotice(0)->m_strTime, "06:13:20") << "the fourth text is the report time";
  EXPECT_EQ(dlg->GetNotice(0)->m_order.m_strSymbol, "2330");
  // Message 1480 toggles it once placed; a new report shows it again.
  frame->SendMessage(1480, 0, 0);
  EXPECT_FALSE(dlg->IsWindowVisible());
  EXPECT_TRUE(frame->OnActReport(&deal));
  EXPECT_TRUE(dlg->IsWindowVisible());
  EXPECT_EQ(dlg->GetNoticeCount(), 2);
  // 1481 names a notice; one freed before the message came shows nothing.
  const LPARAM first = reinterpret_cast<LPARAM>(dlg->GetNotice(0));
  EXPECT_EQ(frame->SendMessage(1481, 1, first), 1);
  EXPECT_NE(dlg->FindNotice(first), nullptr);
  // A trade account change hides and empties the list.
  frame->ResetTradeWindows(0, "A1");
  EXPECT_EQ(dlg->GetNoticeCount(), 0);
  EXPECT_EQ(dlg->FindNotice(first), nullptr);
  EXPECT_EQ(frame->SendMessage(1481, 1, first), 1);
  EXPECT_FALSE(dlg->IsWindowVisible());
  EXPECT_EQ(GetTradeWindowsFlag(), 0);
  frame->ResetTradeWindows(2, "A1");
  EXPECT_EQ(GetTradeWindowsFlag(), 1);
}

// These popups live in the second list, apart from the report cards. They are 240 high, so the
// second one sits 240 above the first.
TEST_F(FrameMgrActReport, TheTextPopupStacksWithTheMessagePopups) {
  ASSERT_TRUE(frame->ShowTextPopup("a line\r\nanother"));
  ASSERT_TRUE(frame->ShowTextPopup("second"));
  const auto& popups = frame->GetPopupList2();
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]->GetPopupSize(), CSize(320, 240));
  ASSERT_NE(popups[0]->GetTextBox(), nullptr);
  std::string text;
  popups[0]->GetTextBox()->GetWindowText(text);
  EXPECT_EQ(text, "a line\r\nanother");
  // The text box is in the regular font two units larger.
  ASSERT_NE(popups[0]->GetTextBox()->GetFont(), nullptr);
  LOGFONT lf{};
  popups[0]->GetTextBox()->GetFont()->GetLogFont(&lf);
  // Both heights are taken without sign, so "larger" means larger letters even where the heights
  // are negative.
  EXPECT_EQ(std::abs(lf.lfHeight), std::abs(XTPPaintManager()->GetRegularLogFont().lfHeight) + 2);
  EXPECT_EQ(popups[1]->GetPopupPos().y, popups[0]->GetPopupPos().y - 240);
  EXPECT_EQ(frame->ShowPopupText("third"), 1) << "the hub's host service reaches it";
}

}  // namespace
