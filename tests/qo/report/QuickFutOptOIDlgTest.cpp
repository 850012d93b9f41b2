// The futures and options open-interest page: its grid and columns, the view menu, the query
// through a proxy without a trading login (it fails with "not supported": the grid stays empty
// and the button comes back), the rows of an answer merged by group, the refresh requests (1379),
// the profit column toggle and a hyperlink without a row.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneWnd.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/QuickFutOptOIDlg.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/DealMgr.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "ViewTestSupport.h"
#include "ViewTradeSupport.h"
#include "win/ModalHook.h"

namespace {

// Open-position records as the proxy hands them out.
class CFakeOIRecords : public ITSResultRecords {
 public:
  // nSize: the record size the answer claims (a garbled answer claims less than a record).
  explicit CFakeOIRecords(std::vector<NXP_TFX_QUERYOI_REC> recs,
                          int nSize = sizeof(NXP_TFX_QUERYOI_REC))
      : m_recs(std::move(recs)), m_nSize(nSize) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The new count is kept in a local because the object, m_refs included, may be gone by the
    // time the method returns.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetCount() override { return static_cast<int>(m_recs.size()); }
  // The pointer leads into m_recs and stays valid only while this object holds a reference; an
  // index outside the list gives null.
  const void* GetRecord(int i) override {
    return i >= 0 && i < GetCount() ? &m_recs[static_cast<size_t>(i)] : nullptr;
  }
  // This is the claimed size, which may differ from the real one. The records behind GetRecord
  // stay whole, so a test can claim too little without any memory being cut short.
  int GetRecordSize() override { return m_nSize; }
  int MergeRecord(const void*, BOOL*) override { return -1; }
  int GetSkippedCount() override { return 0; }

 private:
  // Starts at 1, the reference that belongs to whoever created the object; the first matching
  // Release deletes it.
  std::atomic<ULONG> m_refs{1};
  std::vector<NXP_TFX_QUERYOI_REC> m_recs;
  int m_nSize;
};

class CFakeOIResult : public CFakeResult {
 public:
  explicit CFakeOIResult(std::vector<NXP_TFX_QUERYOI_REC> recs,
                         int nSize = sizeof(NXP_TFX_QUERYOI_REC))
      : CFakeResult(0, "", ""), m_recs(std::move(recs)), m_nSize(nSize) {}
  // Each call for records builds a new object with its own copy of the list, and the caller owns
  // its one reference. Other kinds set the output to null and fail, so the caller never keeps a
  // stale pointer.
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    if (!result) return E_POINTER;
    *result = kind == NXP_RESULT_RECORDS ? new CFakeOIRecords(m_recs, m_nSize) : nullptr;
    return *result ? S_OK : E_FAIL;
  }

 private:
  std::vector<NXP_TFX_QUERYOI_REC> m_recs;
  int m_nSize;
};

NXP_TFX_QUERYOI_REC OIRec(int kind, const char* symbol, int side, int qty, double avg) {
  // Zeroing the record first matters for the copies below: strncpy gets one byte less than the
  // field, so the last byte stays zero and ends even a text that was cut.
  NXP_TFX_QUERYOI_REC r{};
  r.nKind = kind;
  std::strncpy(r.szSymbol, symbol, sizeof r.szSymbol - 1);
  std::strncpy(r.szAccount, "F1", sizeof r.szAccount - 1);
  r.nSide = side;
  r.nQty = qty;
  r.dAvgPrice = avg;
  return r;
}

// The quick report pane as the page's host: a window with a colour table of its own.
class CColorPane : public CRecordingWnd, public IColorTableWnd {
 public:
  CColorPane() : CRecordingWnd("pane") {}
  // The scheme is a member of the pane, so a test can change pane.scheme and the page sees the
  // change the next time it asks its host.
  CColorScheme* GetColorTable() override { return &scheme; }
  CColorScheme scheme;
};

class QuickFutOptOIDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // An ASSERT inside a helper leaves just that helper; this wrapper is what makes SetUp stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    // The loading object is a temporary that is gone after this statement, so the tests can use
    // only what LoadColorSets keeps outside it.
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    ASSERT_NO_FATAL_FAILURE(trade.Start(false));
    ASSERT_TRUE(pane.CreateTop(0, 0, 600, 400, WS_POPUP | WS_VISIBLE));
    // One account of type 1 is mixed in with types 2 and 0, so that the account combo has
    // something to leave out.
    ASSERT_NO_FATAL_FAILURE(
        trade.SetAccounts({TestAccount(1, "S1"), TestAccount(2, "F1"), TestAccount(0, "F0")}));
    page = std::make_unique<CQuickFutOptOIDlg>();
    ASSERT_TRUE(page->Create(&pane, 1));
    page->ShowWindow(SW_SHOW);
    page->MoveWindow(0, 0, 500, 300);
  }
  // Runs against the order of SetUp: the page goes first, while its host window, the trade service
  // and the resources it was made with still exist. The handle check covers a SetUp that stopped
  // before the page had a window.
  void TearDown() override {
    if (page && page->GetSafeHwnd()) page->DestroyWindow();
    page.reset();
    pane.DestroyWindow();
    trade.Stop();
    resources.Unload();
  }
  int Rows() { return page->GetGrid()->GetRecords()->GetCount(); }
  // Null when the record is of another class, so a test that goes on to use the row should know
  // what the grid holds.
  CStockTradeRec* Row(int i) {
    return dynamic_cast<CStockTradeRec*>(page->GetGrid()->GetRecords()->GetAt(i));
  }
  // Hands the page an answer of these records, as the proxy's completion would.
  void Answer(std::vector<NXP_TFX_QUERYOI_REC> recs, int nSize = sizeof(NXP_TFX_QUERYOI_REC)) {
    // The fake request takes the place of one from the proxy but goes through the page's own
    // sending path, so the answer is received like a real one. The assertions here leave just this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    auto* request = new CFakeRequest(7, 32);
    ITSObject* object = DealMgr()->GetTSObject();
    ASSERT_TRUE(page->SendPageRequest(object, request, page->GetSelectedAccount()));
    // GetTSObject handed out a reference; it is given back once the request is sent.
    object->Release();
    // Disabled by hand so that the wait below has something to wait for. With the button still
    // enabled the condition would hold at once, and a test could read the rows before the answer
    // was handled.
    page->GetQueryButton().EnableWindow(FALSE);
    request->Complete(new CFakeOIResult(std::move(recs), nSize));
    ASSERT_TRUE(PumpUntil([&] { return page->GetQueryButton().IsWindowEnabled() == TRUE; }));
  }

  CResourceLibrary resources;
  CViewTradeService trade;
  CColorPane pane;
  std::unique_ptr<CQuickFutOptOIDlg> page;
};

TEST_F(QuickFutOptOIDlgTest, StartsOnTheAllViewWithFiveColumnsAndSixMenuEntries) {
  ASSERT_NE(page->GetGrid(), nullptr);
  EXPECT_EQ(page->GetData()->GetTradeType(), 7);
  CXTPReportColumns* columns = page->GetGrid()->GetColumns();
  ASSERT_EQ(columns->GetCount(), 6);
  // Six columns exist but the last one, index 5, starts hidden; that is how the page shows five.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(columns->GetAt(i)->IsVisible(), i < 5) << i;
  CMenu& menu = page->GetViewButton().GetMenu();
  ASSERT_EQ(menu.GetMenuItemCount(), 6);
  // The identifiers stand in menu order and double as trade types: choosing an entry sets the
  // trade type to the same number, and 7 comes first as the starting view.
  const UINT views[] = {7, 5, 10, 6, 8, 300};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(menu.GetMenuItemID(i), views[i]);
  // Only futures accounts (types 0 and 2).
  EXPECT_EQ(page->GetAccountCombo().GetCount(), 2);
}

TEST_F(QuickFutOptOIDlgTest, AUserQueryFailsWith8003AndTheButtonComesBack) {
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PAGE_QUERY, BN_CLICKED), 0);
  // Flag 0 marks a query the user asked for; a refresh request from elsewhere sets it to 1.
  EXPECT_EQ(page->GetData()->GetRefreshFlag(), 0);
  ASSERT_NE(page->GetPendingRequest(), nullptr);
  // Checked before messages are pumped, while the query is still open: the button has to stay
  // disabled until the answer has been handled.
  EXPECT_FALSE(page->GetQueryButton().IsWindowEnabled());
  ASSERT_TRUE(PumpUntil([&] { return page->GetQueryButton().IsWindowEnabled() == TRUE; }));
  ITSResult* result = page->GetPendingResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetResultCode(), NXP_RESULT_NOT_SUPPORTED);
  // GetPendingResult returns a reference of its own, which the caller has to release.
  result->Release();
  EXPECT_EQ(Rows(), 0);
}

TEST_F(QuickFutOptOIDlgTest, AnAnswerBecomesOneRowPerGroup) {
  ASSERT_NO_FATAL_FAILURE(
      Answer({OIRec(5, "TXFL6", 'B', 2, 100), OIRec(5, "TXFL6", 'B', 3, 110),
              OIRec(5, "TXFL6", 'S', 1, 90), OIRec(6, "TXO18000L6", 'B', 0, 5)}));
  // The position without quantity is not shown.
  ASSERT_EQ(Rows(), 2);
  ASSERT_NE(Row(0)->GetOrder(), nullptr);
  // Records of the same symbol and side are merged: 2 + 3 = 5, and the average is weighted by
  // quantity, (2 * 100 + 3 * 110) / 5 = 106. The 'S' record of the same symbol keeps a row of its
  // own.
  EXPECT_EQ(Row(0)->GetOrder()->m_nVolume, 5);
  EXPECT_DOUBLE_EQ(Row(0)->GetOrder()->m_dAvgPrice, 106);
  // The source keeps all four records, the one with quantity 0 included; that one is left out when
  // the rows are built.
  EXPECT_EQ(page->GetData()->GetSource().size(), 4u);
  // The simulated market knows no such contract: no price, no profit.
  EXPECT_EQ(Row(0)->GetItem(4)->GetCaption(nullptr), OI_NO_PROFIT_TEXT);

  // The futures view keeps its positions; the option view shows none of them.
  page->GetData()->SetTradeType(6);
  page->SetAccount(page->GetAccounts()[0]);
  ASSERT_TRUE(PumpUntil([&] { return page->GetQueryButton().IsWindowEnabled() == TRUE; }));
  EXPECT_EQ(Rows(), 0);
}

TEST_F(QuickFutOptOIDlgTest, AGarbledAnswerShowsNothingHalfRead) {
  // A record the model cannot read whole (no side, a symbol that is none) gives no position; the
  // good one beside it still shows.
  NXP_TFX_QUERYOI_REC noSide = OIRec(5, "TXFL6", 'X', 4, 100);
  NXP_TFX_QUERYOI_REC badSymbol = OIRec(5, "", 'B', 4, 100);
  // Fills the whole field and leaves no terminating zero, so a reader that looked for the end of
  // the text would run past the field.
  std::memset(badSymbol.szSymbol, 'Z', sizeof badSymbol.szSymbol);
  // The good record stands between the two bad ones, so the test also shows that a rejected record
  // doesn't end the reading.
  ASSERT_NO_FATAL_FAILURE(Answer({noSide, OIRec(5, "MXFL6", 'S', 2, 90), badSymbol}));
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Row(0)->GetOrder()->m_strSymbol, "MXFL6");
  // Unreadable records don't reach the source at all, unlike a position with quantity 0, which is
  // kept there and just not shown.
  EXPECT_EQ(page->GetData()->GetSource().size(), 1u);

  // Records shorter than a position record: none is read.
  ASSERT_NO_FATAL_FAILURE(
      Answer({OIRec(5, "TXFL6", 'B', 2, 100)}, static_cast<int>(sizeof(NXP_TFX_QUERYOI_REC)) - 8));
  // The row of the answer before is gone as well: an answer without readable records empties the
  // grid and doesn't leave old positions standing.
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(page->GetData()->GetSource().empty());
}

TEST_F(QuickFutOptOIDlgTest, TheViewMenuChoosesAndQueries) {
  {
    win::CModalScript script;
    // 0 is what the popup menu returns when nothing is chosen, so the trade type must stay 7 and
    // no request may go out.
    script.Push(0);  // dismissed
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OI_VIEW_BUTTON, BN_CLICKED), 0);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::PopupMenu);
    EXPECT_EQ(page->GetData()->GetTradeType(), 7);
    EXPECT_EQ(page->GetPendingRequest(), nullptr);
  }
  // Of these three views, 6 is the one whose query goes out with refresh flag 1; 8 and 300 leave
  // it at 0.
  struct Case {
    UINT view;
    int refresh;
  } cases[] = {{8, 0}, {6, 1}, {300, 0}};
  for (const Case& c : cases) {
    win::CModalScript script;
    script.Push(static_cast<int>(c.view));
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OI_VIEW_BUTTON, BN_CLICKED), 0);
    EXPECT_EQ(page->GetData()->GetTradeType(), static_cast<int>(c.view));
    EXPECT_EQ(page->GetData()->GetRefreshFlag(), c.refresh) << c.view;
    EXPECT_NE(page->GetPendingRequest(), nullptr) << c.view;
    // Lets the query finish before the next view is chosen, so no case starts with the button
    // still disabled.
    ASSERT_TRUE(PumpUntil([&] { return page->GetQueryButton().IsWindowEnabled() == TRUE; }));
  }
}

TEST_F(QuickFutOptOIDlgTest, RefreshRequestsByTheirSenderAndMarket) {
  // wParam is the window that sent the request and lParam the market, 2 for this page. A request
  // is ignored if the page sent it itself, if it names market 1, or if the page is hidden; 0 for
  // both still makes a visible page query.
  struct Case {
    const char* name;
    WPARAM wParam;
    LPARAM lParam;
    bool shown;
    bool sends;
  } cases[] = {
      {"from the page itself", 0, 2, true, false},     {"another market", 1, 1, true, false},
      {"another page, this market", 1, 2, true, true}, {"no sender", 0, 0, true, true},
      {"no sender, hidden", 0, 0, false, false},
  };
  // Taken by copy because wParam is filled in here: the table can't hold window handles. The
  // page's own case is found by its name, as 0 also stands for "no sender", while 1 is swapped for
  // the pane's window.
  for (Case c : cases) {
    if (std::string(c.name) == "from the page itself")
      c.wParam = reinterpret_cast<WPARAM>(page->GetSafeHwnd());
    if (c.wParam == 1) c.wParam = reinterpret_cast<WPARAM>(pane.GetSafeHwnd());
    page->ShowWindow(c.shown ? SW_SHOW : SW_HIDE);
    // Drops the request of the case before, so that a pending one found afterwards can only come
    // from this message.
    page->ReleasePendingRequest();
    // The answer is 1 whether or not a query follows, so the sender can't tell from it that the
    // page refreshed.
    EXPECT_EQ(page->SendMessage(QOT_REQUERY, c.wParam, c.lParam), 1) << c.name;
    EXPECT_EQ(page->GetPendingRequest() != nullptr, c.sends) << c.name;
    if (c.sends) {
      EXPECT_EQ(page->GetData()->GetRefreshFlag(), 1) << c.name;
      ASSERT_TRUE(PumpUntil([&] { return page->GetQueryButton().IsWindowEnabled() == TRUE; }));
    }
  }
}

TEST_F(QuickFutOptOIDlgTest, TheProfitButtonTogglesColumnFourOnly) {
  CXTPReportColumns* columns = page->GetGrid()->GetColumns();
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OI_PROFIT_BUTTON, BN_CLICKED), 0);
  EXPECT_EQ(page->GetProfitColumnFlag(), 0);
  EXPECT_FALSE(columns->GetAt(4)->IsVisible());
  EXPECT_TRUE(columns->GetAt(3)->IsVisible());
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OI_PROFIT_BUTTON, BN_CLICKED), 0);
  // The second click brings back column 4 and nothing more: the hidden column 5 must not appear
  // with it.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(columns->GetAt(i)->IsVisible()) << i;
  EXPECT_FALSE(columns->GetAt(5)->IsVisible());
}

TEST_F(QuickFutOptOIDlgTest, AHyperlinkWithoutARowDoesNothingAndTheGridFillsThePage) {
  // Zeroed, so the notification carries no row or item pointer. There is no expectation on the
  // message itself; the test passes this point if the page handles it without using them.
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.idFrom = IDC_OI_GRID;
  nm.hdr.code = XTP_NM_REPORT_HYPERLINK;
  nm.nHyperlink = 0;
  page->SendMessage(WM_NOTIFY, IDC_OI_GRID, reinterpret_cast<LPARAM>(&nm));
  CRect grid;
  page->GetGrid()->GetWindowRect(&grid);
  page->ScreenToClient(&grid);
  EXPECT_EQ(grid.left, 0);
  EXPECT_EQ(grid.right, 500);
  EXPECT_EQ(grid.bottom, 300);
  // Left, right and bottom meet the 500 by 300 page, while the top stays below 0 to leave room for
  // the controls above the grid.
  EXPECT_GT(grid.top, 0);
}

TEST_F(QuickFutOptOIDlgTest, ColoursFollowTheSchemeOnlyWithTheColourFlag) {
  pane.scheme.SelectStyle(1);
  // Guards the comparison below: were this colour 0, it would equal the background of a grid that
  // was never coloured, and the test would prove nothing.
  ASSERT_NE(pane.scheme.GetColor(20), 0u);
  page->SendMessage(QOM_COLOR_CHANGED);
  EXPECT_EQ(page->GetGrid()->m_nCustomBack, 1);
  EXPECT_EQ(page->GetGrid()->m_clrCustomBack, pane.scheme.GetColor(20));

  // The quick-trade detail dialog's page (flag 0) keeps the grid's own background.
  CQuickFutOptOIDlg detail;
  // The same pane is the host, so its scheme and the message are the same as before and the flag 0
  // alone accounts for the different result.
  ASSERT_TRUE(detail.Create(&pane, 0));
  detail.SendMessage(QOM_COLOR_CHANGED);
  EXPECT_EQ(detail.GetGrid()->m_nCustomBack, 0);
  EXPECT_EQ(detail.GetGrid()->m_clrCustomBack, 0u);
  detail.DestroyWindow();
}

}  // namespace
