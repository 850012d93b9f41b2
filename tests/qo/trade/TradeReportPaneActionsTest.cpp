// The trade report pane's order actions: the cancel button on the ticked rows, the row commands
// (cancel, modify, detail) in plain and virtual grids, and what follows a send.

#include "TradeReportPaneFixture.h"
#include "qo/report/ReportMessages.h"
#include "toolkit/ReportRow.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace trpactiontest {

using namespace trpfixture;

// Drives the pane through real window messages and checks what the fixture's impl recorded: sends,
// links, dialogs and detail windows. In the plain stock grid the command travels in the
// notification; in a virtual grid the order adapter's itemCommand decides.
class TradeReportActionTest : public TradeReportPaneFixture {
 protected:
  void SetUp() override {
    TradeReportPaneFixture::SetUp();
    // One account for each market, in place before a test calls Open. The second argument is one
    // more than the market index: F1 with 2 shows as market 1.
    impl->accounts = {Account("S1", 1), Account("F1", 2), Account("H1", 3)};
  }
  // A row command of the order grid's row.
  LRESULT RowCommand(int row, int command) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = impl->GetOrderGrid()->GetSafeHwnd();
    nm.hdr.idFrom = CTradeReportPaneImpl::kOrderGrid;
    nm.hdr.code = QOTN_ROW_ACTION;
    // The row must exist already, so a plain grid needs its records added and Populate called
    // before this.
    nm.pRow = impl->GetOrderGrid()->GetRows()->GetAt(row);
    // The command is carried in the x coordinate; this is not a mouse position.
    nm.pt.x = command;
    // Sent and not posted, because nm lives on this stack frame. The result is 1 when the pane
    // took the command and 0 when it did not.
    return pane->SendMessage(WM_NOTIFY, CTradeReportPaneImpl::kOrderGrid,
                             reinterpret_cast<LPARAM>(&nm));
  }
  // The query the pane posts to itself after a send reaches the order adapter.
  bool RequeryCame() {
    // Looks at every query recorded so far, so a test must empty the calls after connecting, or an
    // earlier query would count as the requery. Expecting false costs the whole wait.
    return PumpUntil([&] { return !impl->order->calls.queries.empty(); }, 2000);
  }
};

TEST_F(TradeReportActionTest, TheCancelButtonSendsTheTickedRowsOrAsksForTicks) {
  Open(0);
  Connect();
  CQotReportCtrl* grid = impl->GetOrderGrid();
  AddOrderRow(grid, NewOrder("S1", 1), TRUE);
  AddOrderRow(grid, NewOrder("S1", 2), FALSE);
  COrder* combo = NewOrder("S1", 3, 'B');
  // Trade type 8 makes the row a combination. It is entered with side 'B' and leaves with the
  // second leg's 'S' as its side, 'B' being kept as the first leg's.
  combo->m_nTradeType = 8;
  combo->m_nLeg2Side = 'S';
  AddOrderRow(grid, combo, TRUE);
  grid->Populate();
  // Drops what connecting recorded, so that RequeryCame sees just what follows the click.
  impl->order->calls = {};
  Click(CTradeReportPaneImpl::kActionButton);
  ASSERT_EQ(impl->sends.size(), 1u);
  EXPECT_EQ(impl->sends[0].option, 1);
  ASSERT_EQ(impl->sends[0].orders.size(), 2u) << "only the ticked rows";
  EXPECT_EQ(impl->sends[0].orders[0].m_nSide, 'B');
  EXPECT_EQ(impl->sends[0].orders[1].m_nSide, 'S') << "a combination goes on its second leg";
  EXPECT_EQ(impl->sends[0].orders[1].m_nLeg1Side, 'B');
  // One link for the whole send, although two orders went out.
  EXPECT_EQ(impl->links, (std::vector<std::string>{"Q:TS1:0:0:S1:0"}));
  EXPECT_TRUE(RequeryCame());

  // Nothing ticked: the user is told, nothing is sent.
  grid->SetCheckAll(FALSE, 2);
  win::CModalScript script;
  // The answer is queued before the click because the message box is modal: the click does not
  // return until it is answered.
  script.Push(IDOK);
  Click(CTradeReportPaneImpl::kActionButton);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(37462));
  EXPECT_EQ(impl->sends.size(), 1u);
}

TEST_F(TradeReportActionTest, RowCommandsOfAPlainGrid) {
  Open(0);
  Connect();
  AddOrderRow(impl->GetOrderGrid(), NewOrder("S1", 1));
  impl->GetOrderGrid()->Populate();
  struct Case {
    int command;
    int option;  // -1: nothing sent
    // The modify type the dialog was opened with, or -1 for no dialog. A stock 6902 opens it with
    // 1.
    int dialogType;
  } cases[] = {
      {6901, 1, -1}, {6906, 5, -1},  {6918, 6, -1},
      {6902, 2, 1},  {6903, -1, -1},  // taken over by an enclosing trade bar, which the pane never
                                      // has
  };
  for (const Case& c : cases) {
    impl->sends.clear();
    impl->modifyTypes.clear();
    // 1 says that the command was taken, not that anything was sent: 6903 returns 1 and sends
    // nothing. Compare 6904 below, which returns 0.
    EXPECT_EQ(RowCommand(0, c.command), 1) << c.command;
    if (c.option < 0) {
      EXPECT_TRUE(impl->sends.empty()) << c.command;
    } else {
      ASSERT_EQ(impl->sends.size(), 1u) << c.command;
      EXPECT_EQ(impl->sends[0].option, c.option) << c.command;
      EXPECT_EQ(impl->sends[0].orders.size(), 1u) << c.command;
    }
    EXPECT_EQ(impl->modifyTypes,
              c.dialogType < 0 ? std::vector<int>{} : std::vector<int>{c.dialogType})
        << c.command;
  }
  // Another command is not the pane's.
  EXPECT_EQ(RowCommand(0, 6904), 0);
  // A cancelled modify dialog sends nothing.
  impl->sends.clear();
  impl->modifyAnswer = IDCANCEL;
  RowCommand(0, 6902);
  EXPECT_TRUE(impl->sends.empty());
}

TEST_F(TradeReportActionTest, AFuturesModifyIsSentAsTheUserLeftTheDialog) {
  Open(0);
  Connect();
  impl->GetAccountCombo()->SetCurSel(1);
  // SetCurSel does not notify the parent window, so the selection change is sent by hand; without
  // it the pane would stay on the stock market.
  pane->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeReportPaneImpl::kAccountCombo, CBN_SELCHANGE), 0);
  ASSERT_EQ(impl->GetMarket(), 1);
  COrder future;
  future.m_strServiceID = "TS1";
  future.m_strAccountID = "F1";
  future.m_nDealType = 1;
  impl->order->ShowRows({future});
  // From here on the grid is virtual, and the 0 passed to RowCommand plays no part: the adapter
  // names the command.
  impl->order->itemCommand = 6902;
  struct Case {
    int left;
    int option;
  } cases[] = {{1, 2}, {0, 12}};
  for (const Case& c : cases) {
    impl->sends.clear();
    // Stands for the choice the user leaves in the dialog. It decides the option sent: 1 gives 2,
    // a modify, and 0 gives 12, the same as modify as new.
    impl->userModifyType = c.left;
    EXPECT_EQ(RowCommand(0, 0), 1);
    ASSERT_EQ(impl->sends.size(), 1u);
    EXPECT_EQ(impl->sends[0].option, c.option) << c.left;
  }
  // Modify as new opens the futures dialog with modify type 0.
  impl->modifyTypes.clear();
  impl->order->itemCommand = 6903;
  RowCommand(0, 0);
  EXPECT_EQ(impl->modifyTypes, (std::vector<int>{0}));
  EXPECT_EQ(impl->sends.back().option, 12);
  // The adapter names no command: nothing happens.
  impl->sends.clear();
  impl->order->itemCommand = 0;
  // The 6901 in the notification is not used as a fallback: with no command from the adapter the
  // row command is not handled.
  EXPECT_EQ(RowCommand(0, 6901), 0);
  EXPECT_TRUE(impl->sends.empty());
}

TEST_F(TradeReportActionTest, ModifyAsNewOfAStockOrOverseasRow) {
  Open(0);
  Connect();
  struct Case {
    const char* name;
    int dealType;
    BOOL simulated;
    std::vector<int> dialogs;  // the modify type of each dialog opened
    int option;
  } cases[] = {
      {"stock", 0, FALSE, {0}, 12},
      {"stock, simulated trading", 0, TRUE, {0}, 13},
      {"overseas: no dialog", 4, FALSE, {}, 12},
  };
  for (const Case& c : cases) {
    COrder order;
    order.m_strServiceID = "TS1";
    order.m_strAccountID = "S1";
    // The row's deal type, not the account, tells a stock row from an overseas one: S1 stays
    // selected in all three cases.
    order.m_nDealType = c.dealType;
    impl->order->ShowRows({order});
    impl->order->itemCommand = 6903;
    impl->simulated = c.simulated;
    impl->sends.clear();
    impl->modifyTypes.clear();
    EXPECT_EQ(RowCommand(0, 0), 1) << c.name;
    EXPECT_EQ(impl->modifyTypes, c.dialogs) << c.name;
    ASSERT_EQ(impl->sends.size(), 1u) << c.name;
    // Simulated trading turns the stock option 12 into 13. The overseas row reaches 12 without a
    // dialog.
    EXPECT_EQ(impl->sends[0].option, c.option) << c.name;
  }
  // A cancelled dialog sends nothing.
  COrder order;
  impl->order->ShowRows({order});
  // itemCommand is still 6903 from the last case, so the dialog opens again and this time is
  // cancelled.
  impl->modifyAnswer = IDCANCEL;
  impl->sends.clear();
  RowCommand(0, 0);
  EXPECT_TRUE(impl->sends.empty());
}

TEST_F(TradeReportActionTest, WithoutAcceptedOrdersNoRequeryNorLinkAndWithoutAFrameNoLink) {
  Open(0);
  Connect();
  AddOrderRow(impl->GetOrderGrid(), NewOrder("S1", 1));
  impl->GetOrderGrid()->Populate();
  // The send still takes place, but no order in it is accepted, and both the link and the requery
  // depend on that.
  impl->acceptCount = 0;
  impl->order->calls = {};
  RowCommand(0, 6901);
  EXPECT_EQ(impl->sends.size(), 1u);
  EXPECT_TRUE(impl->links.empty());
  EXPECT_FALSE(RequeryCame());

  impl->acceptCount = 1;
  // Without a frame there is nowhere to send the link. The recorded queries are still empty at
  // this point, so the requery seen below comes from this second send.
  impl->hasFrame = FALSE;
  RowCommand(0, 6901);
  EXPECT_TRUE(impl->links.empty());
  EXPECT_TRUE(RequeryCame()) << "the requery does not need the frame";
}

TEST_F(TradeReportActionTest, DetailByMarket) {
  Open(0);
  Connect();
  AddOrderRow(impl->GetOrderGrid(), NewOrder("S1", 1));
  impl->GetOrderGrid()->Populate();
  RowCommand(0, 6914);
  // The kinds pile up over the test and are not cleared, so each later check lists the earlier
  // ones as well: 0 for stock, then 4 for futures.
  EXPECT_EQ(impl->detailKinds, (std::vector<int>{0}));
  // Futures (virtual grid) and Hong Kong.
  Click(CTradeReportPaneImpl::kTabFutOpt);
  ASSERT_EQ(impl->GetMarket(), 1);
  impl->order->ShowRows({COrder()});
  impl->order->itemCommand = 6914;
  RowCommand(0, 0);
  EXPECT_EQ(impl->detailKinds, (std::vector<int>{0, 4}));
  Click(CTradeReportPaneImpl::kTabHK);
  ASSERT_EQ(impl->GetMarket(), 2);
  impl->order->ShowRows({COrder()});
  impl->order->itemCommand = 6914;
  RowCommand(0, 0);
  // The list is the same as before the Hong Kong row, which shows that the command opened nothing.
  EXPECT_EQ(impl->detailKinds, (std::vector<int>{0, 4})) << "no detail on the Hong Kong market";
}

}  // namespace trpactiontest
