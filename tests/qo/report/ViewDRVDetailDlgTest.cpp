// The edition's order detail dialog: against the loopback broker the order's steps with a summary
// row first and the remaining quantity carried down, the query that can be repeated, stopped or
// time out, answers meant for others ignored; over answer lists of its own the row made from the
// order, the step flag that decides whether a reduction counts, the futures rows' numbers and
// second legs; the header's texts; the link that asks the broker for the order's error.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/report/DRVDetailDlgRules.h"
#include "qo/report/DRVDetailRecs.h"
#include "qo/report/ViewDRVDetailDlg.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "win/Dc.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "ViewReportSupport.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

std::string Str(UINT id) { return win::LoadStringText(id); }

// An answer list held in memory, so that rows can be built from records the broker would not send.
// The type parameters let one class stand for both the stock and the futures interface.
template <class Rec, class Iface>
class CFakeList : public Iface {
 public:
  std::vector<Rec> records;
  // The lists live on the test's stack, so the reference count is a constant and Release deletes
  // nothing.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  int GetCount() override { return static_cast<int>(records.size()); }
  const Rec* GetRecord(int i) override {
    // An index out of range gives null. The pointers lead into the vector and become invalid when
    // it grows, so the tests add their records before they build rows.
    return i >= 0 && i < GetCount() ? &records[static_cast<std::size_t>(i)] : nullptr;
  }
};
using CStockList = CFakeList<NXP_QUERYORDERDETAIL_RECORD, ITSResultQueryOrderDetail>;
using CFutList = CFakeList<NXP_TFX_QUERYORDERDETAIL_RECORD, ITSResultTFXQueryOrderDetail>;

template <std::size_t N>
void Put(char (&field)[N], const std::string& text) {
  // Clearing the whole field and copying at most N - 1 characters keeps it terminated: a field of
  // 4 given "2330" holds "233".
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Holds one dialog at a time over a recording owner window. Tests that need answers from the
// broker call StartBroker first; the others open the dialog without it and feed it lists, or look
// at its header.
class DRVDetailTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(owner.CreateTop(0, 0, 900, 600, WS_POPUP | WS_VISIBLE));
  }
  void TearDown() override {
    // The fixture owns the dialog object. A dialog may have lost its window already, so the window
    // is destroyed only if it still exists, and the object is deleted in either case, before its
    // owner window goes.
    if (dlg) {
      if (dlg->m_hWnd) dlg->DestroyWindow();
      delete dlg;
    }
    owner.DestroyWindow();
    if (started) trade.Stop();
    resources.Unload();
  }
  void StartBroker() {
    ASSERT_NO_FATAL_FAILURE(trade.Start(true));
    // Set as soon as the service runs, so that TearDown stops it even when setting the accounts
    // fails afterwards.
    started = true;
    ASSERT_NO_FATAL_FAILURE(trade.SetAccounts({TestAccount(1, CViewTradeService::kLoginId)}));
  }
  std::string Place(const std::string& lots) {
    tsbroker::CBrokerOrder placed;
    // The book returns an empty text on success. EXPECT is used because ASSERT cannot return from
    // a function with a result; on failure the caller goes on with whatever number was filled in.
    EXPECT_EQ(trade.Broker().Book().Place(CViewTradeService::BuyOrder(lots), &placed), "");
    return placed.orderNo;
  }
  void Match(const std::string& no, long lots) {
    tsbroker::CBrokerOrder changed;
    ASSERT_EQ(trade.Broker().Book().Match(CViewTradeService::kLoginId, no, lots, "", &changed), "");
  }
  // The volume is in shares, 1000 to the lot: 5 lots are stored as 5000, and the grid shows 5
  // again. Side, symbol and account give the order the identity the query needs; tests override
  // single fields before opening the dialog.
  static COrder* StockOrder(const std::string& orderNo, int lots) {
    auto* o = new COrder;
    o->m_nDealType = 0;
    o->m_nTradeType = 0;
    o->m_nSide = 'B';
    o->m_strSymbol = "2330";
    o->m_strAccountID = CViewTradeService::kLoginId;
    o->m_strAccountText = "Demo";
    o->m_strOrderNo = orderNo;
    o->m_nVolume = lots * 1000;
    o->m_dPrice = 600;
    o->m_nPriceDecimals = 2;
    return o;
  }
  void Open(int kind, COrder* order, UINT timeout = 0) {
    dlg = new CViewDRVDetailDlg(kind, order, &owner);
    // The limit must be set before Create, because creating the dialog already starts the first
    // query. A timeout of 0 leaves the dialog's own limit in place.
    if (timeout) dlg->SetQueryTimeout(timeout);
    ASSERT_TRUE(dlg->Create(CViewDRVDetailDlg::kTemplateId, &owner));
  }
  // The message is sent straight to the dialog, so the handler has run when this returns, and a
  // disabled button does not hold it back.
  void Click(int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  int RowCount() { return dlg->GetGrid()->GetRecords()->GetCount(); }
  CXTPReportRecord* Row(int i) { return dlg->GetGrid()->GetRecords()->GetAt(i); }
  double Remaining(int i) {
    auto* cell =
        dynamic_cast<CXTPReportRecordItemNumber*>(Row(i)->GetItem(dlg->GetRemainColumn()));
    // A cell that is not a number gives -1, a value none of the tests expects, so a wrong cell
    // type shows up as a failed comparison instead of a crash.
    return cell ? cell->GetValue() : -1;
  }
  std::string Cell(CXTPReportRecord* row, int column) {
    return row->GetItem(column)->GetCaption(nullptr);
  }
  std::string Text(int id) {
    std::string text;
    dlg->GetDlgItem(id)->GetWindowText(text);
    return text;
  }
  std::string Caption(int column) {
    return dlg->GetGrid()->GetColumns()->GetAt(column)->GetCaption();
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  bool started = false;
  CRecordingWnd owner{"owner"};
  CViewDRVDetailDlg* dlg = nullptr;
};

TEST_F(DRVDetailTest, WithoutAnOrderTheDialogEndsAtOnce) {
  // Creation itself succeeds, as Open asserts, but the dialog is already marked as ended and has
  // sent no query, so no broker is needed.
  Open(CViewDRVDetailDlg::kKindStock, nullptr);
  EXPECT_TRUE(dlg->IsEnded());
  EXPECT_FALSE(dlg->IsQuerying());
}

TEST_F(DRVDetailTest, TheStepsFollowASummaryRowAndEachMatchLowersTheRemainingQuantity) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("5");
  // Both matches are booked before the dialog opens, so its first answer already contains the
  // entry and the two match steps.
  ASSERT_NO_FATAL_FAILURE(Match(no, 1));
  ASSERT_NO_FATAL_FAILURE(Match(no, 3));
  Open(CViewDRVDetailDlg::kKindStock, StockOrder(no, 5));
  // The answer is handled when messages are pumped, so the state while querying can be checked
  // here: the query button is disabled and the other button shows a different caption from the one
  // it has afterwards.
  EXPECT_TRUE(dlg->IsQuerying());
  EXPECT_FALSE(dlg->GetDlgItem(CViewDRVDetailDlg::kQueryId)->IsWindowEnabled());
  EXPECT_EQ(Text(CViewDRVDetailDlg::kCloseId), Str(59251));
  EXPECT_EQ(dlg->GetFirstQueryFlag(), 1);
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQuerying(); }));
  EXPECT_EQ(Text(CViewDRVDetailDlg::kCloseId), Str(59250));
  // The summary, the entry, two matches.
  ASSERT_EQ(RowCount(), 4);
  EXPECT_TRUE(dynamic_cast<CDRVStockDetailRec*>(Row(0)));
  // The summary and the entry both show the full 5. The match of 1 leaves 5 - 1 = 4, and the match
  // of 3 leaves 4 - 3 = 1.
  EXPECT_EQ(Remaining(0), 5);
  EXPECT_EQ(Remaining(1), 5);
  EXPECT_EQ(Remaining(2), 4);
  EXPECT_EQ(Remaining(3), 1);
  EXPECT_EQ(Cell(Row(2), 6), "4");
  EXPECT_EQ(Cell(Row(0), 2), "5");
  // The ordered quantity stands in the summary row alone; the steps show "--" there.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Cell(Row(i), 2), "--") << i;
  EXPECT_EQ(Cell(Row(2), 9), Str(37166));
  // The price line comes from the first step.
  EXPECT_EQ(dlg->GetHeader()->GetText(CDetailHeaderStatic::kLine3), "600.00" + Str(59255));
  // Every row holds the order for its link.
  auto* rec = dynamic_cast<CStockTradeRec*>(Row(3));
  ASSERT_TRUE(rec && rec->GetOrder());
  EXPECT_EQ(rec->GetOrder()->m_strOrderNo, no);

  // The query button asks again, no longer as the first query; the rows are rebuilt.
  Click(CViewDRVDetailDlg::kQueryId);
  EXPECT_EQ(dlg->GetFirstQueryFlag(), 0);
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQuerying(); }));
  // Still four rows and not eight: the second answer replaces the first one's rows.
  EXPECT_EQ(RowCount(), 4);
}

TEST_F(DRVDetailTest, AReductionCountsOnceItsStepWasTaken) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("5");
  ASSERT_NO_FATAL_FAILURE(Match(no, 1));
  tsbroker::CBrokerOrder changed;
  // The 3 is not the amount taken off: 4 remain before this step and 2 after it, which agrees with
  // a new total of 3 less the 1 already matched.
  ASSERT_EQ(trade.Broker().Book().Reduce(CViewTradeService::kLoginId, no, 3, &changed), "");
  Open(CViewDRVDetailDlg::kKindStock, StockOrder(no, 5));
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQuerying(); }));
  ASSERT_EQ(RowCount(), 4);
  EXPECT_EQ(Remaining(2), 4);
  EXPECT_EQ(Cell(Row(3), 9), Str(37167));
  EXPECT_EQ(Remaining(3), 2);

  // Over a list of its own: a reduction of a step the broker did not take is not subtracted,
  // a quantity below zero shows "--" and counts as none.
  CStockList list;
  // Quantities in the records are in shares, so 2000 starts the remainder at 2 lots. The next two
  // records are copies of this one that change just the fields under test.
  NXP_QUERYORDERDETAIL_RECORD r{};
  r.nTradeType = 0;
  Put(r.szSymbol, "2330");
  r.nSide = 'B';
  r.nQty = 2000;
  r.nAccepted = 1;
  r.nStatus = 1;
  r.dPrice = 601;
  list.records.push_back(r);
  NXP_QUERYORDERDETAIL_RECORD refused = r;
  // With the flag at 0 the reduction of 1000 shares is ignored and the remainder stays at 2
  // instead of falling to 1.
  refused.nAccepted = 0;
  refused.nStatus = 4;
  refused.nReduceQty = 1000;
  list.records.push_back(refused);
  NXP_QUERYORDERDETAIL_RECORD over = r;
  over.nStatus = 5;
  // A match of 3 lots against the 2 that remain would give -1; the cell's value becomes 0 and its
  // text "--".
  over.nMatchQty = 3000;
  list.records.push_back(over);
  // Building from a list replaces the rows of the broker's answer, so the four rows are the new
  // summary and one for each of the three records.
  dlg->BuildStockRows(&list);
  ASSERT_EQ(RowCount(), 4);
  EXPECT_EQ(Remaining(1), 2);
  EXPECT_EQ(Remaining(2), 2);
  EXPECT_EQ(Remaining(3), 0);
  EXPECT_EQ(Cell(Row(3), 6), "--");
  EXPECT_EQ(dlg->GetHeader()->GetText(CDetailHeaderStatic::kLine3), "601.00" + Str(59255));
}

TEST_F(DRVDetailTest, AnEmptyAnswerShowsOneRowMadeFromTheOrder) {
  COrder* order = StockOrder("B0007", 2);
  // With a price of 0 and price type 1 the header shows a word in place of a number, the same text
  // the price rules below give for that pair.
  order->m_dPrice = 0;
  order->m_nPriceType = 1;
  order->m_strCodeText = "made here";
  Open(CViewDRVDetailDlg::kKindStock, order);
  CStockList empty;
  // An answer without records still gives one row. Its quantity comes from the order, 2000 shares
  // shown as 2, because there is no first step to take it from.
  dlg->BuildStockRows(&empty);
  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(Remaining(0), 2);
  // The row made from the order tells the order's message in its status column.
  EXPECT_EQ(Cell(Row(0), 9), "made here");
  EXPECT_EQ(dlg->GetHeader()->GetText(CDetailHeaderStatic::kLine3), Str(37226));
}

TEST_F(DRVDetailTest, OddLotsNameTheirQuantityColumnsInShares) {
  struct Case {
    int tradeType;
    UINT captions[4];
  } cases[] = {{0, {61199, 61200, 61201, 61221}}, {1, {61008, 61010, 61011, 61234}}};
  // A new dialog is opened per trade type, as the captions are read from one opened with that type
  // already set. Columns 2, 4, 5 and 6 differ between the two types; column 0 keeps its caption.
  for (const Case& c : cases) {
    COrder* order = StockOrder("A1", 1);
    order->m_nTradeType = c.tradeType;
    Open(CViewDRVDetailDlg::kKindStock, order);
    const int columns[4] = {2, 4, 5, 6};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Caption(columns[i]), Str(c.captions[i])) << i;
    EXPECT_EQ(Caption(0), Str(61006));
    dlg->DestroyWindow();
    delete dlg;
    // The pointer is cleared because TearDown would otherwise delete the last dialog a second
    // time.
    dlg = nullptr;
  }
}

TEST_F(DRVDetailTest, CloseStopsTheQueryAndAnswersNotMeantForItAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("2");
  // The fault has to be set before the dialog opens, since the query goes out during creation. The
  // request then stays pending until the test ends it.
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  Open(CViewDRVDetailDlg::kKindStock, StockOrder(no, 2));
  ASSERT_TRUE(dlg->IsQuerying());
  // The completion message names its requester in the last parameter. Here it is the owner window,
  // so the dialog keeps its query and its pending request.
  dlg->SendMessage(1337, 0, reinterpret_cast<LPARAM>(&owner));
  EXPECT_TRUE(dlg->IsQuerying());
  EXPECT_TRUE(dlg->HasPendingRequest());
  // The button has two roles: while a query runs it cancels the query and leaves the dialog open;
  // with none running, as in the second click below, it ends the dialog.
  Click(CViewDRVDetailDlg::kCloseId);
  EXPECT_FALSE(dlg->IsQuerying());
  EXPECT_FALSE(dlg->HasPendingRequest());
  EXPECT_FALSE(dlg->IsEnded());
  // Without a pending request the completion posts nothing.
  dlg->SendMessage(1337, 0, reinterpret_cast<LPARAM>(dlg));
  // The condition is never true, so this pumps for the full 50 and gives a wrongly posted result
  // the chance to arrive before the rows are counted. The return value is of no interest.
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(RowCount(), 0);
  Click(CViewDRVDetailDlg::kCloseId);
  EXPECT_TRUE(dlg->IsEnded());
}

TEST_F(DRVDetailTest, ATimedOutQueryIsCancelledSilentlyAndAltKeysFollowTheButtons) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("2");
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  win::CModalScript boxes;
  // The short limit of 200 makes the silent request run out while the test pumps. The modal script
  // is set up first, so that a message box for the timeout would be recorded.
  Open(CViewDRVDetailDlg::kKindStock, StockOrder(no, 2), 200);
  MSG q{dlg->m_hWnd, WM_SYSKEYDOWN, 'Q', 0, 0, {}};
  EXPECT_FALSE(dlg->PreTranslateMessage(&q));  // the query button is disabled while querying
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQuerying(); }));
  EXPECT_TRUE(boxes.Requests().empty());
  EXPECT_FALSE(dlg->HasPendingRequest());
  EXPECT_FALSE(dlg->IsEnded());
  // The query Alt+Q starts again runs until Alt+C stops it: the broker's silence held for one
  // request only and the limit was short, so either could end it before a loaded machine's pump
  // looked (the drain that handles the click may hand over to the worker and take its answer too).
  trade.Broker().SetFault(tsbroker::CBrokerFault::Silent);
  dlg->SetQueryTimeout(CViewDRVDetailDlg::kTimeoutMs);
  EXPECT_TRUE(dlg->PreTranslateMessage(&q));
  // Both conditions are needed: the flag at 0 shows that the second query has begun, and the
  // querying state that it has not ended yet.
  ASSERT_TRUE(PumpUntil([&] { return dlg->GetFirstQueryFlag() == 0 && dlg->IsQuerying(); }))
      << "querying " << dlg->IsQuerying() << ", first-query flag " << dlg->GetFirstQueryFlag()
      << ", rows " << RowCount() << ", boxes " << boxes.Requests().size();
  MSG c{dlg->m_hWnd, WM_SYSKEYDOWN, 'C', 0, 0, {}};
  EXPECT_TRUE(dlg->PreTranslateMessage(&c));
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQuerying(); }));
  // Alt+C follows the button's role of the moment: with a query running it stops the query and
  // does not close the dialog.
  EXPECT_FALSE(dlg->IsEnded());
}

TEST_F(DRVDetailTest, AFuturesDetailTheConnectorDoesNotServeIsToldAsAnError) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  // The callback answers the error box at once, so the pump is not held up by it. Unlike a
  // timeout, a refused query must show exactly one box.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  COrder* order = StockOrder("F0001", 1);
  order->m_nDealType = 1;
  Open(CViewDRVDetailDlg::kKindFutOpt, order);
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQuerying(); }));
  ASSERT_EQ(boxes.Requests().size(), 1u);
  std::string expected;
  // The expected text is fetched through the same error code translation, so the test pins the
  // code and not the wording.
  ASSERT_TRUE(DealMgr()->XferErrorCode(8003, expected));
  EXPECT_EQ(boxes.Requests()[0].text, expected);
  EXPECT_EQ(boxes.Requests()[0].flags & MB_ICONMASK, MB_ICONERROR);
  EXPECT_EQ(RowCount(), 0);
}

TEST_F(DRVDetailTest, FuturesRowsAreNumberedAndASpreadsSecondLegCarriesItsOwnRemainder) {
  COrder* order = StockOrder("F1", 4);
  order->m_nDealType = 6;
  // Futures quantities are counted in lots and not divided by 1000, so the helper's 4000 is
  // replaced by 4.
  order->m_nVolume = 4;
  Open(CViewDRVDetailDlg::kKindFutOpt, order);
  EXPECT_EQ(Caption(0), Str(61001));
  CFutList list;
  NXP_TFX_QUERYORDERDETAIL_RECORD r{};
  r.nTradeType = 7;
  Put(r.szSymbolText, "TXF1");
  Put(r.szSymbolText2, "TXF2");
  r.nSide = 'B';
  r.nSide2 = 'S';
  r.nQty = 4;
  r.nAccepted = 1;
  r.nStatus = 1;
  r.dPrice = 15;
  list.records.push_back(r);
  NXP_TFX_QUERYORDERDETAIL_RECORD m = r;
  m.nStatus = 5;
  m.nMatchQty = 1;
  // The legs are matched unevenly to show that their remainders are kept apart: the first goes
  // from 4 to 4 - 1 = 3, the second from 4 to 4 - 3 = 1.
  m.nMatchQty2 = 3;
  list.records.push_back(m);
  dlg->BuildFutOptRows(&list);
  ASSERT_EQ(RowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // The summary takes number 1, so the two steps are 2 and 3. Each of the three records has a
    // child row for the second leg.
    EXPECT_EQ(Cell(Row(i), 0), std::to_string(i + 1)) << i;
    ASSERT_TRUE(Row(i)->HasChildren()) << i;
  }
  EXPECT_EQ(Remaining(2), 3);
  auto* leg = dynamic_cast<CXTPReportRecordItemNumber*>(
      Row(2)->GetChilds()->GetAt(0)->GetItem(dlg->GetRemainColumn()));
  ASSERT_TRUE(leg);
  EXPECT_EQ(leg->GetValue(), 1);
  // Only the steps are numbered; their legs are shown expanded.
  EXPECT_EQ(dlg->GetGrid()->GetRows()->GetCount(), 6);
}

TEST_F(DRVDetailTest, TheHeaderNamesTheOrder) {
  COrder* order = StockOrder("", 3);
  // The order number is left empty, so the header has to use the fallback number after its label.
  order->m_strOrderNoFallback = "P01";
  order->m_nSide = 'S';
  Open(CViewDRVDetailDlg::kKindStock, order);
  CDetailHeaderStatic* header = dlg->GetHeader();
  EXPECT_EQ(header->GetSide(), 'S');
  EXPECT_EQ(header->GetText(CDetailHeaderStatic::kLine1Right), Str(59266) + ":P01");
  const std::string line2 = header->GetText(CDetailHeaderStatic::kLine2);
  EXPECT_EQ(line2.rfind(Str(37145) + " ", 0), 0u) << line2;
  EXPECT_NE(line2.find("2330"), std::string::npos) << line2;
  // The price line stays empty for now: it is filled from an answer, and none has been handled at
  // this point.
  EXPECT_EQ(header->GetText(CDetailHeaderStatic::kLine3), "");
  // 'N' and empty texts leave what is there; the force form clears.
  header->SetTexts('N', "", "", "", "");
  EXPECT_EQ(header->GetSide(), 'S');
  EXPECT_EQ(header->GetText(CDetailHeaderStatic::kLine1Right), Str(59266) + ":P01");
  // With TRUE empty texts are written too, so the order number that survived the call before is
  // gone now.
  header->SetTexts('N', "", "", "", "", TRUE);
  EXPECT_EQ(header->GetText(CDetailHeaderStatic::kLine1Right), "");
}

TEST_F(DRVDetailTest, TheBadgeIsPaintedInTheSidesColoursAndTheTextsStartRightOfIt) {
  // The colours must be loaded before painting, because the expected values are read from the same
  // colour table by index.
  LoadTradeColorDefaults();
  Open(CViewDRVDetailDlg::kKindStock, StockOrder("A1", 1));
  dlg->ShowWindow(SW_SHOW);
  struct Case {
    // 'X' is neither buy nor sell and has a colour pair of its own. Setting all three sides in
    // turn also shows that the badge is repainted when the side changes.
    int side;
    int outer, inner;
  } cases[] = {{'X', 5, 6}, {'B', 0, 2}, {'S', 1, 3}};
  CDetailHeaderStatic* header = dlg->GetHeader();
  for (const Case& c : cases) {
    header->SetTexts(c.side, "", "", "", "", TRUE);
    // The repaint is forced here, since the pixels are read directly afterwards.
    header->UpdateWindow();
    CClientDC dc(header);
    EXPECT_EQ(dc.GetPixel(0, 10), GetColor(c.outer)) << c.side;
    int inner = 0;
    // The column at x = 2 is scanned from y = 2 to 29, and one pixel in the inner colour is
    // enough, so the check does not depend on what else is drawn over the badge there.
    for (int y = 2; y < 30; ++y) inner += dc.GetPixel(2, y) == GetColor(c.inner);
    EXPECT_GT(inner, 0) << c.side;
  }
  // A text line leaves the face between the badge and its start untouched.
  header->SetTexts('B', "2025/01/02 Demo", "", "", "", TRUE);
  header->UpdateWindow();
  CClientDC dc(header);
  CRect rc;
  header->GetClientRect(&rc);
  // The badge's right edge is measured by walking along y = 1 while the outer colour of 'B'
  // continues, so the test needs no fixed width.
  int badgeRight = 0;
  while (badgeRight < rc.right && dc.GetPixel(badgeRight, 1) == GetColor(0)) ++badgeRight;
  int ink = 0, before = 0;
  for (int y = 0; y < 14; ++y) {
    // The first 14 pixel rows are checked in two parts: from the text start some pixels must
    // differ from the button face, and between the badge and that start none may.
    for (int x = CDetailHeaderStatic::kTextLeft; x < CDetailHeaderStatic::kTextLeft + 60; ++x)
      ink += dc.GetPixel(x, y) != GetSysColor(COLOR_BTNFACE);
    for (int x = badgeRight; x < CDetailHeaderStatic::kTextLeft; ++x)
      before += dc.GetPixel(x, y) != GetSysColor(COLOR_BTNFACE);
  }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(before, 0);
}

TEST(DRVDetailRules, PriceLinesAndTwoLegSymbolLines) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  COrder o;
  // The rules are plain functions over an order, so no dialog or broker is used. One decimal is
  // set, which is why a price of 12.5 is written as "12.5" and 0 as "0.0".
  o.m_nDealType = 1;
  o.m_nPriceDecimals = 1;
  o.m_nOffset = 0;
  o.m_nCond = 'F';
  struct Case {
    int tradeType, priceType;
    double price;
    std::string text;
  } cases[] = {
      {2, 0, 10, Str(37231)},           {0, 4, 0, Str(37229)},
      {0, 24, 0, Str(37232)},           {0, 4, 12.5, "12.5" + Str(59256)},
      {0, 1, 0, Str(37226)},            {0, 2, 0, Str(37227)},
      {0, 3, 0, Str(37228)},            {0, 0, 0, "0.0" + Str(59256)},
  };
  // Trade type 2 gives its word even with a price of 10. Price type 4 gives a word at price 0 but
  // the number at 12.5, while price type 0 shows the number even when it is 0.
  for (const Case& c : cases) {
    o.m_nTradeType = c.tradeType;
    o.m_nPriceType = c.priceType;
    EXPECT_EQ(MakeDRVDetailPriceText(o, c.price), c.text) << c.tradeType << " " << c.priceType;
  }
  o.m_nTradeType = 0;
  o.m_nPriceType = 0;
  // The full line appends two more words, taken from the order's offset and condition. Deal type 4
  // gives no line for the same price.
  EXPECT_EQ(MakeDRVDetailPriceLine(o, 12.5), "12.5" + Str(59256) + " " + Str(37276) + " " +
                                                 Str(37282));
  o.m_nDealType = 4;
  EXPECT_EQ(MakeDRVDetailPriceLine(o, 12.5), "");

  // An option spread's legs in five words each: the month and the call/put words.
  EXPECT_EQ(FormatDRVLegWords(3, "TXO 台指 " + Str(29284) + " 202503 W:20000", 'B',
                              "TXO 台指 Put 202504 W:19000", 'S'),
            "TXO 台指 " + Str(29280) + " 03月 20000 " + Str(29282) + " - " + Str(29281) +
                " 04月 19000 " + Str(29283));
  // Deal type 6 has no strike or call/put word: the names have three words, and the month is kept
  // whole as 202503, where the option form shortened it to the month number.
  EXPECT_EQ(FormatDRVLegWords(6, "MTX 小台 202503", 'S', "MTX 小台 202504", 'B'),
            "MTX 小台 " + Str(29281) + " 202503 - " + Str(29280) + " 202504");
  // Names without the words give no word form; the symbol line then joins the names.
  EXPECT_EQ(FormatDRVLegWords(3, "TXO 202503", 'B', "TXO 202504", 'S'), "");
  COrder spread;
  spread.m_nDealType = 3;
  spread.m_strSymbol = "TXO1";
  spread.m_strLeg2Symbol = "TXO2";
  spread.m_strSymbolName = "Leg one";
  spread.m_strLeg2SymbolName = "Leg two";
  // With both names set the line uses them and not the symbols "TXO1" and "TXO2".
  EXPECT_EQ(MakeDRVDetailSymbolText(spread), "Leg one - Leg two");
  resources.Unload();
}

TEST(DRVDetailRules, TheSummaryTakesTheOrderPartAndItsStatus) {
  // The record's own values and those of its order part are made different on purpose, so that
  // each check shows which of the two the summary took.
  NXP_QUERYORDERDETAIL_RECORD first{};
  first.nQty = 3000;
  first.nAccepted = 1;
  first.nStatus = 5;
  first.nMatchQty = 1000;
  first.nReduceQty = 500;
  first.nDate = 20250102;
  first.order.nDate = 20250101;
  first.order.nTime = 90001;
  first.order.cCode = 'A';
  Put(first.order.szText, "API");
  const NXP_QUERYORDERDETAIL_RECORD s = MakeStockDetailSummary(first);
  // The step's status 5 becomes 1, the match quantity becomes the whole 3000 instead of 1000, and
  // the reduction of 500 is cleared.
  EXPECT_EQ(s.nStatus, 1);
  EXPECT_EQ(s.nDate, 20250101);
  EXPECT_EQ(s.nTime, 90001);
  EXPECT_EQ(s.nMatchQty, 3000);
  EXPECT_EQ(s.nReduceQty, 0);
  EXPECT_EQ(s.cSource, 'A');
  EXPECT_EQ(DetailRecText(s.szSourceName), "API");
  EXPECT_EQ(DRVSummaryStatus(0, "", 0), 9);
  // A flag of exactly 2 without an order number gives 0, and an order number turns it into 1. The
  // flag is compared as a whole: 2 | 8 is 10 and gives 1 even without a number.
  EXPECT_EQ(DRVSummaryStatus(2, "", 1), 0);
  EXPECT_EQ(DRVSummaryStatus(2, "B1", 1), 1);
  // Another flag beside 2 is no longer a new order.
  EXPECT_EQ(DRVSummaryStatus(2 | 8, "", 1), 1);
}

TEST_F(DRVDetailTest, ALinkAsksTheBrokerForTheOrdersErrorUnlessItsStatusIsPlain) {
  ASSERT_NO_FATAL_FAILURE(StartBroker());
  const std::string no = Place("2");
  Open(CViewDRVDetailDlg::kKindStock, StockOrder(no, 2));
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsQuerying(); }));
  ASSERT_GE(RowCount(), 1);
  // Installed after the query has finished, so that it records only the boxes the link brings up.
  win::CModalScript boxes([](const win::ModalRequest&) { return IDOK; });
  CXTPReportRow* row = dlg->GetGrid()->GetRows()->GetAt(0);
  // Imitates the grid's notification for a click on the status cell, column 9. The structure may
  // live on the stack because SendMessage returns after the dialog has handled it.
  auto click = [&] {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = dlg->GetGrid()->m_hWnd;
    nm.hdr.idFrom = CViewDRVDetailDlg::kGridId;
    nm.hdr.code = XTP_NM_REPORT_HYPERLINK;
    nm.pRow = row;
    nm.pItem = row->GetRecord()->GetItem(9);
    nm.nHyperlink = 0;
    dlg->SendMessage(WM_NOTIFY, CViewDRVDetailDlg::kGridId, reinterpret_cast<LPARAM>(&nm));
  };
  auto* rec = dynamic_cast<CStockTradeRec*>(row->GetRecord());
  ASSERT_TRUE(rec && rec->GetOrder());
  // The handler reads the order held by the clicked row, so changing that order is enough to
  // switch between the two cases: kind 1 shows nothing, kind 0 asks the broker.
  rec->GetOrder()->m_nStatusKind = 1;
  click();
  EXPECT_TRUE(boxes.Requests().empty());
  rec->GetOrder()->m_nStatusKind = 0;
  click();
  // The box is already there when the click returns, without pumping. Only its label is checked,
  // as the rest is the broker's text.
  ASSERT_EQ(boxes.Requests().size(), 1u);
  EXPECT_EQ(boxes.Requests()[0].text.rfind(Str(37438) + ":", 0), 0u) << boxes.Requests()[0].text;
  EXPECT_EQ(boxes.Requests()[0].flags & MB_ICONMASK, MB_ICONERROR);
}

}  // namespace
