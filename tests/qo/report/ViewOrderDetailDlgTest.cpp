// The order detail dialog and the order error box against the loopback broker: the order's own
// row and its matches with the remaining volume carried down, the query that can be stopped and
// repeated, the futures detail the connector does not serve yet told as an error; the error box
// that finds the order among the day's orders and numbers the step that failed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "qo/report/ViewErrMsgBox.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewOrderDetailDlg.h"
#include "qo/report/ViewTexts.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "win/Dc.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "qo/report/TradeRecord.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// Runs the order detail dialog and the order error box, mostly against a loopback broker whose
// order book the tests fill directly. The dialog is modeless: creating it starts an asynchronous
// query, and a test pumps messages until it is no longer busy before it reads the rows. The error
// box is tested through its text alone or as a created window, and its fixture builds on the
// dialog's. Modal boxes are caught by a script that records each request, so none of them blocks a
// test.
std::string DetailStr(UINT id) { return win::LoadStringText(id); }

// The broker is not started in SetUp, because several tests need the dialog without a trading
// service; those that need it call StartBroker before they open the dialog.
class OrderDetailTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(owner.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    // The dialog is destroyed before its owner window, the service and the resources. A test that
    // never opened one leaves the pointer null.
    if (dlg) {
      if (dlg->m_hWnd) dlg->DestroyWindow();
      delete dlg;
    }
    owner.DestroyWindow();
    if (started) trade.Stop();
    resources.Unload();
  }
  static constexpr const char* kFutAccount = "F7654321";
  // Logs in a stock account and a futures account. Callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE, since a fatal failure in here would otherwise end only this helper
  // and not the test.
  void StartBroker() {
    tsbroker::CBrokerOptions options;
    options.accounts = {{CViewTradeService::kLoginId, CViewTradeService::kPassword},
                        {kFutAccount, CViewTradeService::kPassword}};
    ASSERT_NO_FATAL_FAILURE(trade.Start(true, options));
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(
        {TestAccount(1, CViewTradeService::kLoginId), TestAccount(2, kFutAccount)}));
  }
  // Puts the order straight into the broker's book, past the client side, and returns the number
  // the broker gave it, which the dialog's order must carry for the query to find it.
  std::string Place(const std::string& lots) {
    const tsbroker::CBrokerOrderRequest order = CViewTradeService::BuyOrder(lots);
    tsbroker::CBrokerOrder placed;
    EXPECT_EQ(trade.Broker().Book().Place(order, &placed), "");
    return placed.orderNo;
  }
  // Builds the order as a view row would hold it. The volume is in shares while the dialog's
  // remainders are in lots: 5 lots give a volume of 5000 and a first remainder of 5. Tests that
  // hand the pointer to the dialog do not delete it; those that need only a value copy it and free
  // the original.
  static COrder* StockOrder(const std::string& orderNo, int lots) {
    auto* o = new COrder;
    o->m_nDealType = 0;
    o->m_nTradeType = 0;
    o->m_nSide = 'B';
    o->m_strSymbol = "2330";
    o->m_strAccountID = CViewTradeService::kLoginId;
    o->m_strOrderNo = orderNo;
    o->m_nVolume = lots * 1000;
    o->m_dPrice = 600;
    o->m_nPriceDecimals = 2;
    return o;
  }
  // Create returns with the query already under way, so whatever shapes that query, such as a
  // broker fault, must be set before this call.
  void Open(COrder* order) {
    dlg = new CViewOrderDetailDlg(order, &owner);
    ASSERT_TRUE(dlg->Create(CViewOrderDetailDlg::kTemplateId, &owner));
  }
  void Click(int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  int RowCount() { return dlg->GetGrid()->GetRecords()->GetCount(); }
  double Remaining(int row) {
    return CViewOrderDetailDlg::GetRowRemaining(dlg->GetGrid()->GetRecords()->GetAt(row));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd owner{"owner"};
  CViewOrderDetailDlg* dlg = nullptr;
};

TEST_F(OrderDetailTest, WithoutAnOrderTheDialogEndsAtOnce) {
  Open(nullptr);
  // With no order there is nothing to query, so the dialog ends without ever becoming busy.
  EXPECT_TRUE(dlg->IsEnded());
  EXPECT_FALSE(dlg->IsBusy());
}

TEST_F(OrderDetailTest, TheOrdersRowComesFirstAndEachMatchLowersTheRemainingVolume) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("5");
  tsbroker::CBrokerOrder changed;
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, no, 1, "", &changed), "");
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, no, 3, "", &changed), "");
  Open(StockOrder(no, 5));
  EXPECT_TRUE(dlg->IsBusy());
  EXPECT_EQ(dlg->GetFirstQueryFlag(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }));
  ASSERT_EQ(RowCount(), 3);
  // Row 0 is the order itself with all 5 lots open; the match of 1 leaves 4 and the match of 3
  // leaves 1.
  EXPECT_EQ(Remaining(0), 5);
  EXPECT_EQ(Remaining(1), 4);
  EXPECT_EQ(Remaining(2), 1);

  // The query button asks again, no longer as the first query; the rows are rebuilt, not added.
  Click(CViewOrderDetailDlg::kQueryId);
  EXPECT_EQ(dlg->GetFirstQueryFlag(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }));
  EXPECT_EQ(RowCount(), 3);
}

TEST_F(OrderDetailTest, MatchesBeyondTheOrdersVolumeShowNoNegativeRemainder) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("5");
  tsbroker::CBrokerOrder changed;
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, no, 1, "", &changed), "");
  ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, no, 3, "", &changed), "");
  // The row the dialog was given holds less than the broker matched.
  Open(StockOrder(no, 2));
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }));
  ASSERT_EQ(RowCount(), 3);
  // 2 - 1 leaves 1. The second match would give 1 - 3 = -2, which is held at 0, and its cell shows
  // dashes.
  EXPECT_EQ(Remaining(1), 1);
  EXPECT_EQ(Remaining(2), 0);
  CXTPReportRecord* last = dlg->GetGrid()->GetRecords()->GetAt(2);
  EXPECT_EQ(last->GetItem(3)->GetCaption(nullptr), "--");
}

TEST_F(OrderDetailTest, AStatusLinkOpensTheOrdersErrorBoxUnlessItsStatusIsPlain) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("2");
  Open(StockOrder(no, 2));
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }));
  ASSERT_EQ(RowCount(), 1);
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  CXTPReportRow* row = dlg->GetGrid()->GetRows()->GetAt(0);
  // Builds the grid's hyperlink notification by hand and sends it to the dialog, so no mouse
  // position or text layout is involved.
  auto click = [&] {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = dlg->GetGrid()->m_hWnd;
    nm.hdr.idFrom = CViewOrderDetailDlg::kGridId;
    nm.hdr.code = XTP_NM_REPORT_HYPERLINK;
    nm.pRow = row;
    nm.nHyperlink = 0;
    dlg->SendMessage(WM_NOTIFY, CViewOrderDetailDlg::kGridId, reinterpret_cast<LPARAM>(&nm));
  };
  auto* rec = dynamic_cast<CStockTradeRec*>(row->GetRecord());
  ASSERT_TRUE(rec && rec->GetOrder());
  // Changes the order held by the row itself, so the handler has to look at the status at the
  // moment of the click. Kind 1 counts as plain and opens nothing; kind 0 opens the box.
  rec->GetOrder()->m_nStatusKind = 1;
  click();
  EXPECT_TRUE(boxes.Requests().empty());
  rec->GetOrder()->m_nStatusKind = 0;
  click();
  // The script answers IDOK at once, so the modal box returns and its request can be checked by
  // kind and template.
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].kind, win::ModalKind::Dialog);
  EXPECT_EQ(boxes.Requests()[0].resourceId, CViewErrMsgBox::kTemplateId);
}

TEST_F(OrderDetailTest, AnOrderOfAnAccountTheServiceDoesNotKnowIsNotQueried) {
  COrder* order = StockOrder("B0009", 1);
  order->m_strAccountID = "NOBODY";
  Open(order);
  EXPECT_FALSE(dlg->IsBusy());
  // The refused query must not leave the button disabled, or the user could not try again.
  EXPECT_TRUE(dlg->GetDlgItem(CViewOrderDetailDlg::kQueryId)->IsWindowEnabled());
}

TEST_F(OrderDetailTest, AnOrderWithoutMatchesShowsItsOwnRowAlone) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("2");
  Open(StockOrder(no, 2));
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }));
  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(Remaining(0), 2);
}

TEST_F(OrderDetailTest, CloseDuringTheQueryStopsItAndAnAnswerAfterwardsIsNotRead) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("2");
  // The broker gives no answer from here on, which keeps the query pending for as long as the test
  // needs it.
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  Open(StockOrder(no, 2));
  ASSERT_TRUE(dlg->IsBusy());
  // A completion meant for another window's object is not this dialog's.
  dlg->SendMessage(1337, 0, reinterpret_cast<LPARAM>(&owner));
  EXPECT_TRUE(dlg->IsBusy());
  // Close has two meanings: while a query is pending it only stops the query, and the dialog stays
  // open; the second click below, with nothing pending, ends it.
  Click(CViewOrderDetailDlg::kCloseId);
  EXPECT_FALSE(dlg->IsBusy());
  EXPECT_FALSE(dlg->IsEnded());
  EXPECT_EQ(RowCount(), 0);
  // Without a pending request the completion posts nothing.
  dlg->SendMessage(1337, 0, reinterpret_cast<LPARAM>(dlg));
  // The condition is never true, so this just pumps for the given time and lets any posted message
  // arrive; its result is of no interest.
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(RowCount(), 0);
  Click(CViewOrderDetailDlg::kCloseId);
  EXPECT_TRUE(dlg->IsEnded());
}

TEST_F(OrderDetailTest, AltCStopsTheQueryAndAltQOnlyWorksWhileTheQueryButtonIsEnabled) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("2");
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  Open(StockOrder(no, 2));
  ASSERT_TRUE(dlg->IsBusy());
  // Alt with a letter arrives as WM_SYSKEYDOWN. The message is passed to PreTranslateMessage
  // directly, and FALSE means that the dialog did not consume it.
  MSG q{dlg->m_hWnd, WM_SYSKEYDOWN, 'Q', 0, 0, {}};
  EXPECT_FALSE(dlg->PreTranslateMessage(&q));  // the query button is disabled
  MSG c{dlg->m_hWnd, WM_SYSKEYDOWN, 'C', 0, 0, {}};
  EXPECT_TRUE(dlg->PreTranslateMessage(&c));
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }));
  EXPECT_FALSE(dlg->IsEnded());
  // The same key message is now consumed, because stopping the query has enabled the button again.
  EXPECT_TRUE(dlg->PreTranslateMessage(&q));
  // The broker is still silent, so no rows can show that a new query went out. The first-query
  // flag falling to 0 shows it instead.
  ASSERT_TRUE(PumpUntil([&] { return dlg->GetFirstQueryFlag() == 0; }));
}

TEST_F(OrderDetailTest, ATimedOutQueryIsCancelledSilently) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("2");
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  win::CModalScript boxes;
  dlg = new CViewOrderDetailDlg(StockOrder(no, 2), &owner);
  // The timeout must be in place before Create starts the query, which is why this test does not
  // use Open.
  dlg->SetQueryTimeout(200);
  ASSERT_TRUE(dlg->Create(CViewOrderDetailDlg::kTemplateId, &owner));
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }));
  // No box may appear, and the dialog stays open so that the query can be repeated.
  EXPECT_TRUE(boxes.Requests().empty());
  EXPECT_FALSE(dlg->IsEnded());
}

TEST_F(OrderDetailTest, AFuturesDetailTheConnectorDoesNotServeIsToldAsAnError) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  COrder* order = StockOrder("F0001", 1);
  // Deal type 1 sends the query down the futures road. The futures account is one the service
  // knows, so the query does start and the error comes back as its answer.
  order->m_nDealType = 1;
  order->m_nTradeType = 0;
  order->m_strAccountID = kFutAccount;
  Open(order);
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }));
  ASSERT_EQ(boxes.Requests().size(), 1u);
  std::string expected;
  // The expected text is taken from the same error table as the dialog's, so the test does not
  // depend on its wording.
  ASSERT_TRUE(DealMgr()->XferErrorCode(8003, expected));
  EXPECT_EQ(boxes.Requests()[0].text, expected);
  // The flags also carry the button bits, so only the icon part is compared.
  EXPECT_EQ(boxes.Requests()[0].flags & MB_ICONMASK, MB_ICONERROR);
  EXPECT_EQ(RowCount(), 0);
}

TEST_F(OrderDetailTest, HeaderLinesFollowTheDealKind) {
  // No trading service: the query cannot start and the dialog stays idle.
  COrder* order = StockOrder("A1", 3);
  // A side that is neither buy nor sell, so that the badge has to keep an unusual value as it is.
  order->m_nSide = 'X';
  Open(order);
  EXPECT_FALSE(dlg->IsBusy());
  COrderSideBadge* badge = dlg->GetBadge();
  EXPECT_EQ(badge->GetSide(), 'X');
  EXPECT_EQ(badge->GetText(1), DetailStr(59266) + ":A1");
  // 3000 shares divided by 1000 give 3 lots, and the price 600 is written with the order's 2
  // decimals.
  EXPECT_EQ(badge->GetText(3), "3" + DetailStr(59252) + " 600.00" + DetailStr(59255));

  // Deal kind 4 counts single units and has no fourth line; 'N' does not replace a side.
  COrder other = *order;
  other.m_nDealType = 4;
  EXPECT_EQ(CViewOrderDetailDlg::GetVolUnitOf(other), 1);
  // With FALSE as the last argument, 'N' on a badge that already has a side is ignored as a whole:
  // the empty texts are not taken over either. With TRUE the same call replaces the side and the
  // texts.
  badge->SetTexts('N', "", "", "", "", FALSE);
  EXPECT_EQ(badge->GetSide(), 'X');
  EXPECT_EQ(badge->GetText(1), DetailStr(59266) + ":A1");
  badge->SetTexts('N', "", "", "", "", TRUE);
  EXPECT_EQ(badge->GetSide(), 'N');
  EXPECT_EQ(badge->GetText(1), "");
}

TEST_F(OrderDetailTest, TheBadgeIsPaintedInTheSidesColours) {
  // Painting and the expected values both read this colour table, so it must be filled before the
  // badge is drawn.
  LoadTradeColorDefaults();
  COrder* order = StockOrder("A1", 1);
  order->m_nSide = 'X';
  Open(order);
  struct Case {
    int side;
    int outer, inner;
  } cases[] = {{'X', 5, 6}, {'B', 0, 2}, {'S', 1, 3}};
  dlg->ShowWindow(SW_SHOW);
  for (const Case& c : cases) {
    dlg->GetBadge()->SetTexts(c.side, "", "", "", "", TRUE);
    // Paints at once instead of waiting for the message loop, so the pixels read next belong to
    // this case.
    dlg->GetBadge()->UpdateWindow();
    CClientDC dc(dlg->GetBadge());
    EXPECT_EQ(dc.GetPixel(0, 10), GetColor(c.outer)) << c.side;
    // The inner fill shows where the glyph does not cover it, along the inner left edge.
    int inner = 0;
    // Adds 1 for each pixel of the fill colour in column 2, rows 2 to 29. One is enough, as the
    // glyph may hide the others.
    for (int y = 2; y < 30; ++y) inner += dc.GetPixel(2, y) == GetColor(c.inner);
    EXPECT_GT(inner, 0) << c.side;
  }
}

TEST(OrderDetailTexts, PriceTextsByTradeAndPriceType) {
  struct Case {
    int tradeType, priceType;
    double price;
    int decimals;
    UINT text;  // a string id, or 0 for the number
    const char* number;
  } cases[] = {
      {2, 0, 600, 2, 37231, nullptr}, {0, 4, 0, 2, 37229, nullptr}, {0, 24, 0, 2, 37232, nullptr},
      {0, 1, 0, 2, 37226, nullptr},   {0, 2, 0, 2, 37227, nullptr}, {0, 3, 0, 2, 0, "0.00"},
      {0, 0, 0, 2, 0, "0.00"},        {0, 4, 12.5, 1, 0, "12.5"},
  };
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  for (const Case& c : cases) {
    COrder o;
    o.m_nTradeType = c.tradeType;
    o.m_nPriceType = c.priceType;
    o.m_dPrice = c.price;
    o.m_nPriceDecimals = c.decimals;
    // The currency text follows a number only when the price is not zero: 12.5 gets it, "0.00"
    // does not.
    const std::string expected =
        c.text ? DetailStr(c.text) : std::string(c.number) + (c.price != 0 ? DetailStr(59255) : "");
    EXPECT_EQ(CViewOrderDetailDlg::GetHeaderPriceText(o), expected)
        << c.tradeType << "/" << c.priceType;
  }
  resources.Unload();
}

TEST(OrderDetailTexts, QueryTradeKinds) {
  // The arrays are read in pairs. 7 and 8 change places, 0, 6, 9 and 10 stay as they are, 100 and
  // 199 both give 199, and the unknown 11 and -1 fall to 99.
  const int in[] = {0, 6, 7, 8, 9, 10, 11, 100, 199, -1};
  const int out[] = {0, 6, 8, 7, 9, 10, 99, 199, 199, 99};
  for (size_t i = 0; i < sizeof in / sizeof in[0]; ++i)
    EXPECT_EQ(QueryTradeKindOf(in[i]), out[i]) << in[i];
}

// ---- The error box ----

class ErrMsgBoxTest : public OrderDetailTest {
 protected:
  // The box is a child of the owner's world, so it goes before the base class destroys the owner
  // and unloads the resources.
  void TearDown() override {
    if (box) {
      if (box->m_hWnd) box->DestroyWindow();
      delete box;
    }
    OrderDetailTest::TearDown();
  }
  CViewErrMsgBox* box = nullptr;
};

TEST_F(ErrMsgBoxTest, TheOrdersRecordGivesTheTextAndShortRecordsAreNotRead) {
  COrder order;
  order.m_strOrderNo = "B0002";
  // snprintf cuts a text that is too long and always ends it, so each field stays a valid string.
  auto record = [](const char* no, const char* code, const char* msg) {
    NXP_QUERYORDER_RECORD r{};
    std::snprintf(r.szOrderNo, sizeof r.szOrderNo, "%s", no);
    std::snprintf(r.szCode, sizeof r.szCode, "%s", code);
    std::snprintf(r.szCodeMsg, sizeof r.szCodeMsg, "%s", msg);
    return r;
  };
  auto* day = new CFakeRecords<NXP_QUERYORDER_RECORD>(
      {record("B0001", "E1", "other"), record("B0002", "E2", "price out of range")});
  // The wanted order is the second record, so taking the first one blindly would give E1 and fail.
  EXPECT_EQ(PickOrderErrorText(day, order, FALSE),
            FormatOrderErrorText("E2", "price out of range"));
  day->Release();
  NXP_TFX_QUERYORDER_RECORD only{};
  only.order = record("F9", "E7", "no margin");
  auto* one = new CFakeRecords<NXP_TFX_QUERYORDER_RECORD>({only});
  // With TRUE the order number is not compared: the record says F9 and the order B0002, yet its
  // text is used.
  EXPECT_EQ(PickOrderErrorText(one, order, TRUE), FormatOrderErrorText("E7", "no margin"));
  one->Release();
  // Records shorter than an order record (a garbled answer) give no text and are not read.
  struct Short {
    char bytes[40];
  };
  Short garbled{};
  // Filled without a terminating zero, so that reading these bytes as text would show up as a
  // non-empty result.
  std::memset(garbled.bytes, 'x', sizeof garbled.bytes);
  auto* cut = new CFakeRecords<Short>({garbled});
  EXPECT_EQ(PickOrderErrorText(cut, order, FALSE), "");
  EXPECT_EQ(PickOrderErrorText(cut, order, TRUE), "");
  cut->Release();
}

TEST_F(ErrMsgBoxTest, TwoTextsShowTheThirdArgumentFirst) {
  // The third argument is the code and the second its description, so the text lists them in the
  // reverse of the argument order.
  box = new CViewErrMsgBox("RUVO", "second", "first", &owner);
  ASSERT_TRUE(box->Create(CViewErrMsgBox::kTemplateId, &owner));
  EXPECT_EQ(box->GetText(), DetailStr(37438) + ":first\r\n" + DetailStr(37439) + ":second");
  EXPECT_EQ(box->GetText(), FormatOrderErrorText("first", "second"));
}

TEST_F(ErrMsgBoxTest, AWideTextWidensTheBoxAndANarrowOneChangesNothing) {
  box = new CViewErrMsgBox("RUVO", "b", "a", &owner);
  ASSERT_TRUE(box->Create(CViewErrMsgBox::kTemplateId, &owner));
  CRect msg0, dlg0;
  box->GetMessageCtrl()->GetWindowRect(&msg0);
  box->GetWindowRect(&dlg0);
  // The sizes measured before this call are the baseline; a text that already fits must leave the
  // message control's width alone.
  box->FitToText("x");
  CRect msg1;
  box->GetMessageCtrl()->GetWindowRect(&msg1);
  EXPECT_EQ(msg1.Width(), msg0.Width());

  box->FitToText(std::string(400, 'W'));
  CRect msg2, dlg2, ok;
  box->GetMessageCtrl()->GetWindowRect(&msg2);
  box->GetWindowRect(&dlg2);
  EXPECT_GT(msg2.Width(), msg0.Width());
  // The dialog follows the width of its message with a fixed 14 pixels to spare, and its height
  // does not change.
  EXPECT_EQ(dlg2.Width(), msg2.Width() + 14);
  EXPECT_EQ(dlg2.Height(), dlg0.Height());
  box->GetDlgItem(IDOK)->GetWindowRect(&ok);
  box->ScreenToClient(&ok);
  // The button is centred with whole-number halves: a width of 300 and a button of 75 would give
  // 150 - 37 = 113. Its rectangle is turned into client coordinates first, as GetWindowRect gives
  // screen ones.
  EXPECT_EQ(ok.left, dlg2.Width() / 2 - ok.Width() / 2);
}

TEST_F(ErrMsgBoxTest, WithoutATradingServiceTheFirstStepFails) {
  // The box gets the address of this local copy, and the heap order is freed at the end of the
  // statement.
  COrder order = *std::unique_ptr<COrder>(StockOrder("A1", 1));
  CViewErrMsgBox b("RUVO", &order, &owner);
  // BuildText needs no window, so the box is never created. The number in the text is the step
  // that failed, here the first.
  EXPECT_EQ(b.BuildText(), FormatNumberText(DetailStr(62510), 1));
}

TEST_F(ErrMsgBoxTest, TheOrderIsFoundAmongTheDaysOrders) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  Place("1");
  const std::string no = Place("2");
  // The order looked for lies between two others, so taking the first or the last of the day would
  // not find it.
  Place("3");
  COrder order = *std::unique_ptr<COrder>(StockOrder(no, 2));
  CViewErrMsgBox b("RUVO", &order, &owner);
  // A working order: the broker keeps code "0" and no description for it.
  EXPECT_EQ(b.BuildText(), FormatOrderErrorText("0", ""));
  COrder unknown = *std::unique_ptr<COrder>(StockOrder("NOSUCH", 2));
  CViewErrMsgBox none("RUVO", &unknown, &owner);
  // An order missing from an otherwise good answer gives an empty text, not the message with a
  // step number.
  EXPECT_EQ(none.BuildText(), "");
}

TEST_F(ErrMsgBoxTest, AFuturesQueryThatAnswersAnErrorCodeFailsAtStepFive) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  COrder order = *std::unique_ptr<COrder>(StockOrder("F1", 1));
  // Deal type 2 with the futures account gets past the earlier steps, so the failure is the error
  // code in the answer, which is told as step 5.
  order.m_nDealType = 2;
  order.m_strAccountID = kFutAccount;
  CViewErrMsgBox b("RUVO", &order, &owner);
  EXPECT_EQ(b.BuildText(), FormatNumberText(DetailStr(62510), 5));
}

}  // namespace
