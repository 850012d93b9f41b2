// The open-interest window in its report view: the page the frame keeps, the two queries, the
// answers into the grid and the futures figures, the link of users without futures financing,
// and the second window's two pages.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "KELProxy/ReportRecords.h"
#include "feed/Messages.h"
#include "qo/base/Messages.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/FXOPTOILayouts.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFXOPTOIWnd.h"
#include "qo/trade/ReportViews.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestAppHost.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

// Runs the open-interest windows against a frame and a report service that live in memory.
// CFXFrame supplies the user's kind, the stored page and the financing flag; CFXService hands out
// a handle for a query, and a test stores a CAnswer under that handle. The test then sends
// QOM_KEL_NOTIFY with the handle, upon which the window fetches the answer and fills its grid or
// margin figures. The service is registered globally, so SetUp installs it before a window opens
// and TearDown removes it before the fixture dies.
class CFXApp : public CTestAppHost {
 public:
  CFXApp() {
    m_strAppId = "QOZ";
    m_strCompany = "ReportFXOPTOIWndTest";
    m_strProduct = "qoz";
  }
};

// Answers the window's questions from plain fields that a test sets before Open or between steps.
// SetFXOIPage writes to nPage, so a test reads there which page the window settled on.
class CFXFrame : public CTestMainFrameHost {
 public:
  int nSalesKind = 2;
  int nPage = 0;
  BOOL bShowFin = TRUE;
  std::vector<std::string> opened;
  int GetFrameNumber() const override { return 0; }
  BOOL IsReportLoggedIn() const override { return TRUE; }
  void GetReportAccount(std::string& a, std::string& p) const override {
    a = "9801234";
    p.clear();
  }
  int GetSalesMenuKind() const override { return nSalesKind; }
  int GetFXOIPage() const override { return nPage; }
  void SetFXOIPage(int n) override { nPage = n; }
  BOOL GetShowFutureFin() const override { return bShowFin; }
  // Records the link instead of opening it, and reports success.
  BOOL OpenLink(const std::string& a, int) override {
    opened.push_back(a);
    return TRUE;
  }
};

// One block of an answer.
class CBlock : public IKELTDFBlock {
 public:
  std::string kind;
  std::vector<char> header, records;
  WORD size = 0;
  DWORD count = 0;
  const char* GetKindName() override { return kind.c_str(); }
  int GetVersion() override { return 1; }
  WORD GetHeaderLength() override { return static_cast<WORD>(header.size()); }
  WORD GetRecordSize() override { return size; }
  DWORD GetRecordCount() override { return count; }
  int GetReportDate() override { return 20270104; }
  // Refuses a buffer shorter than the header; a longer one is accepted and its tail is left
  // untouched.
  BOOL ReadHeader(void* buffer, int length) override {
    if (length < static_cast<int>(header.size())) return FALSE;
    std::memcpy(buffer, header.data(), header.size());
    return TRUE;
  }
  BOOL ReadRecords(void* buffer, int length) override {
    if (length < static_cast<int>(records.size())) return FALSE;
    std::memcpy(buffer, records.data(), records.size());
    return TRUE;
  }
};

class CAnswer : public IKELTDF {
 public:
  // 0 is a usable answer. A test sets another value to make the request fail.
  int status = 0;
  std::map<std::string, CBlock> blocks;
  int GetStatus() override { return status; }
  int GetBlockCount() override { return static_cast<int>(blocks.size()); }
  // Hands out a pointer into the map without a reference count. The entry stays at its address
  // while other blocks are added, so the pointer holds as long as the answer does.
  BOOL GetBlock(const char* kind, IKELTDFBlock** pp) override {
    auto it = blocks.find(kind);
    *pp = it == blocks.end() ? nullptr : &it->second;
    return *pp != nullptr;
  }
};

// Numbers its queries from 1 and answers each from the answers set for it.
class CFXService : public IKELReportService {
 public:
  std::vector<KELParamQueryTDF> sent;
  std::map<DWORD, CAnswer> answers;
  std::vector<DWORD> released;
  DWORD QueryTDF(const KELParamQueryTDF& param, bool) override {
    sent.push_back(param);
    // The handle is the new length of the list, so 0 is never given out and can stand for no open
    // request. Clearing sent restarts the numbers: the next query is 1 again and meets whatever
    // answers still holds for 1.
    return static_cast<DWORD>(sent.size());
  }
  IKELTDF* GetInterfaceQueryTDF(DWORD handle, bool) override {
    auto it = answers.find(handle);
    // A handle without a stored answer gives nullptr, so a test has to store the answer before it
    // sends the notice.
    return it == answers.end() ? nullptr : &it->second;
  }
  std::vector<std::string> tokens;
  BOOL TDFReady(const char* token) override {
    tokens.push_back(token);
    return TRUE;
  }
  DWORD ChangePwd(const KELParamChangePwd&) override { return 0; }
  IKELChangePasswd* GetInterfaceChangePasswd(DWORD) override { return nullptr; }
  BOOL OpenPage(const KELParamOpenPage&) override { return TRUE; }
  void Cancel(DWORD) override {}
  // Notes the handle but leaves its answer in the map.
  void Release(DWORD handle) override { released.push_back(handle); }
};

// Lays the records end to end as raw bytes, so Rec must be a plain struct. Two records give size =
// sizeof(Rec), count = 2 and a buffer of twice that size, which is what ReadRecords compares with
// the caller's length.
template <class Rec>
CBlock RecordBlock(const char* kind, const std::vector<Rec>& recs) {
  CBlock block;
  block.kind = kind;
  block.size = sizeof(Rec);
  block.count = static_cast<DWORD>(recs.size());
  block.records.resize(recs.size() * sizeof(Rec));
  std::memcpy(block.records.data(), recs.data(), block.records.size());
  return block;
}

// Builds a record with its first leg filled. The braces zero everything else, and strncpy stops
// one byte short of the field, so a long symbol is cut but still terminated.
KEL_Q030_REC Contract(const char* symbol, char side, int qty) {
  KEL_Q030_REC rec{};
  std::strncpy(rec.leg[0].szSymbol, symbol, sizeof rec.leg[0].szSymbol - 1);
  rec.leg[0].cSide = side;
  rec.leg[0].nQty = qty;
  rec.leg[0].dPrice = 17000;
  return rec;
}

class ReportFXOPTOIWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    frame = new CFXFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(hub.Start("reportfxoi"));
    // Registered before a window exists, because opening a page may already send queries.
    KELSetReportService(&service);
  }
  void TearDown() override {
    // First of all, so that nothing reaches the service through the global pointer while the
    // windows are torn down.
    KELSetReportService(nullptr);
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    hub.Stop();
    resources.Unload();
  }
  // Creates the view in the frame and has it build its report window. The result is nullptr if the
  // window could not be created or is of another type, so callers assert on it before use.
  CReportFXOPTOIWnd* Open() {
    view = new CReportFXOPTOI;  // owns itself once its window exists
    if (!view->Create(nullptr, "report", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 500), frame, 1))
      return nullptr;
    view->InitView();
    return dynamic_cast<CReportFXOPTOIWnd*>(view->GetReportWnd());
  }
  // Collects the captions of one grid row by item index; in these layouts item 1 is the symbol and
  // item 4 the quantity.
  std::vector<std::string> Row(CReportFXOPTOIWnd* wnd, int i) {
    std::vector<std::string> row;
    CXTPReportRecord* rec = wnd->GetGrid().GetRecords()->GetAt(i);
    for (int j = 0; j < rec->GetItemCount(); ++j) row.push_back(rec->GetItem(j)->GetCaption(nullptr));
    return row;
  }

  CFXApp app;
  CResourceLibrary resources;
  CScratchHub hub;
  CFXFrame* frame = nullptr;
  CReportFXOPTOI* view = nullptr;
  CFXService service;
};

TEST_F(ReportFXOPTOIWndTest, TheSummaryPageQueriesHeaderAndPageAndFillsGridAndMarginBox) {
  CReportFXOPTOIWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(wnd->GetSafeHwnd());
  EXPECT_EQ(wnd->GetDlgCtrlID(), 9691);
  EXPECT_EQ(wnd->GetQueryKinds(), (std::vector<std::string>{"Q011", "Q030"}));
  EXPECT_STREQ(wnd->GetHeaderQuery().szKinds, "Q011");
  EXPECT_STREQ(wnd->GetPageQuery().szKinds, "Q030");
  EXPECT_STREQ(wnd->GetPageQuery().szAccount, "9801234");
  EXPECT_NE(dynamic_cast<CFXOPTOICollectLayout*>(wnd->GetLayout()), nullptr);

  // Drops what opening the window sent, so the count below covers this call alone.
  service.sent.clear();
  ASSERT_TRUE(wnd->StartQueries());
  ASSERT_EQ(service.sent.size(), 2u) << "header and page";
  // Kept now because the answers are stored under these numbers and the window sets a handle to 0
  // once it is answered.
  const DWORD header = wnd->GetHeaderHandle(), page = wnd->GetPageHandle();
  ASSERT_NE(header, 0u);
  ASSERT_NE(page, 0u);

  // Distinct values in the fields, so a mix-up would show: dRiskValue 800000 and dBalance 999 must
  // not appear among the texts. dAvailable and dOpenPL are negative to reach the second colour.
  KEL_Q011_HEADER h{};
  h.dEquity = 1500000;
  h.dRiskValue = 800000;
  h.dAvailable = -20000;
  h.dRiskRate = 250.6;
  h.dMaintRate = 75;
  h.dInitRate = 100;
  h.dOpenPL = -3500;
  h.dBalance = 999;
  CBlock q011;
  q011.kind = "Q011";
  q011.header.resize(sizeof h);
  std::memcpy(q011.header.data(), &h, sizeof h);
  service.answers[header].blocks["Q011"] = q011;
  service.answers[page].blocks["Q030"] =
      RecordBlock<KEL_Q030_REC>("Q030", {Contract("TXFA7", 'B', 2), Contract("MXFA7", 'S', 1)});

  // Another kind of notice or a foreign handle changes nothing.
  wnd->SendMessage(QOM_KEL_NOTIFY, 1, static_cast<LPARAM>(page));
  // 999 was never handed out, so the window must keep waiting for its own page handle.
  wnd->SendMessage(QOM_KEL_NOTIFY, 0, 999);
  EXPECT_EQ(wnd->GetGrid().GetRecords()->GetCount(), 0);
  EXPECT_EQ(wnd->GetPageHandle(), page);

  // The page is answered before the header: the two requests are independent and may finish in
  // either order.
  EXPECT_EQ(wnd->SendMessage(QOM_KEL_NOTIFY, 0, static_cast<LPARAM>(page)), 1);
  EXPECT_EQ(wnd->GetPageHandle(), 0u);
  ASSERT_EQ(wnd->GetGrid().GetRecords()->GetCount(), 2);
  EXPECT_EQ(Row(wnd, 0)[1], "TXFA7");
  EXPECT_EQ(Row(wnd, 1)[1], "MXFA7");
  EXPECT_EQ(Row(wnd, 1)[4], "1");

  wnd->SendMessage(QOM_KEL_NOTIFY, 0, static_cast<LPARAM>(header));
  ASSERT_TRUE(wnd->GetOrders().HasHeaderFutOpt());
  std::vector<std::string> texts;
  std::vector<COLORREF> colors;
  wnd->FormatMarginValues(texts, colors);
  // Order of the box: equity, open profit and loss, initial rate, maintenance rate, risk rate,
  // available. The two margin rates keep two decimals and a percent sign, while the risk rate is
  // rounded to a whole number, 250.6 to 251.
  EXPECT_EQ(texts, (std::vector<std::string>{"1500000", "-3500", "100.00%", "75.00%", "251",
                                             "-20000"}));
  const ReportColorTablePtr& table = wnd->GetColorTable();
  // The sign picks the entry: 208 for the positive figures, 209 for -3500 and -20000.
  EXPECT_EQ(colors, (std::vector<COLORREF>{table->GetColor(208), table->GetColor(209),
                                           table->GetColor(208), table->GetColor(208),
                                           table->GetColor(208), table->GetColor(209)}));
  EXPECT_EQ(wnd->GetGrid().GetRecords()->GetCount(), 2) << "the header answer keeps the rows";

  // With futures financing shown: a margin box at the bottom, no link.
  EXPECT_TRUE(wnd->GetLinkArea().IsRectEmpty());
  EXPECT_FALSE(wnd->GetMarginArea().IsRectEmpty());
  EXPECT_LE(wnd->GetGridArea().bottom, wnd->GetMarginArea().top);

  // A failed answer drops its handle and keeps the rows (status 11 has no message to show).
  service.sent.clear();
  ASSERT_TRUE(wnd->StartQueries());
  // The numbering restarted with the clear, so this finds the entry of the first round with its
  // Q030 block still in it; the status alone makes the answer a failure.
  service.answers[wnd->GetPageHandle()].status = 11;
  EXPECT_EQ(wnd->SendMessage(QOM_KEL_NOTIFY, 0, static_cast<LPARAM>(wnd->GetPageHandle())), 1);
  EXPECT_EQ(wnd->GetPageHandle(), 0u);
  EXPECT_EQ(wnd->GetGrid().GetRecords()->GetCount(), 2);
}

TEST_F(ReportFXOPTOIWndTest, OwnReadyNoticesHandTheirTokenOnAndOthersAreNotAnswered) {
  CReportFXOPTOIWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const std::string msgId = wnd->GetNoticeKey().szMsgID;
  ASSERT_STREQ(wnd->GetNoticeKey().szMsgKey, "9801234");
  // The same message id with two account keys: a notice belongs to the window only if the key is
  // its own account as well.
  CMsgSymbol mine(0, 0, msgId, "9801234", "", 0);
  CMsgSymbol other(0, 0, msgId, "9800000", "", 0);
  // The kind and the last record decide. In the first row "12" is stripped and the next sixteen
  // characters, A to P, are the token, so the trailing Q is dropped. The other rows change the
  // kind or the account, and must return 0 and hand on no token.
  struct Case {
    CMsgSymbol* symbol;
    WPARAM kind;
    const char* last;
    LRESULT answer;
    const char* token;
  } cases[] = {
      {&mine, 2, "12ABCDEFGHIJKLMNOPQ", 1, "ABCDEFGHIJKLMNOP"},
      {&mine, 3, "13ABCDEFGHIJKLMNOP", 0, nullptr},
      {&other, 2, "12ABCDEFGHIJKLMNOP", 0, nullptr},
      {&mine, 5, "12ABCDEFGHIJKLMNOP", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    service.tokens.clear();
    // The token is in the last record; "first" stands before it to show that the earlier one is
    // not used.
    c.symbol->m_arrRecords = {"first", c.last};
    EXPECT_EQ(wnd->SendMessage(NXM_NOTIFY_MESSAGE, c.kind, reinterpret_cast<LPARAM>(c.symbol)),
              c.answer);
    if (c.token)
      EXPECT_EQ(service.tokens, (std::vector<std::string>{c.token}));
    else
      EXPECT_TRUE(service.tokens.empty());
  }
  // A reset notice of its own symbol asks both queries again, as a requery; the service lets
  // the open requests go.
  ASSERT_TRUE(wnd->StartQueries());
  // Copied before the notice, since the requery puts new handles in their place.
  const std::vector<DWORD> open = {wnd->GetHeaderHandle(), wnd->GetPageHandle()};
  service.sent.clear();
  service.released.clear();
  EXPECT_EQ(wnd->SendMessage(NXM_NOTIFY_MESSAGE, 1, reinterpret_cast<LPARAM>(&mine)), 1);
  EXPECT_EQ(service.released, open);
  ASSERT_EQ(service.sent.size(), 2u);
  // nRefresh 1 marks both queries as a requery.
  EXPECT_EQ(service.sent[0].nRefresh, 1);
  EXPECT_EQ(service.sent[1].nRefresh, 1);
}

TEST_F(ReportFXOPTOIWndTest, TheScrollPlaceComesBackAfterTheNextAnswer) {
  CReportFXOPTOIWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  std::vector<KEL_Q030_REC> recs;
  for (int i = 0; i < 80; ++i) recs.push_back(Contract(("TXF" + std::to_string(i)).c_str(), 'B', 1));
  // One full round: new queries, an answer stored under the new page handle, and its notice. The
  // handle must be read after StartQueries, which replaces it.
  auto answer = [&] {
    ASSERT_TRUE(wnd->StartQueries());
    service.answers[wnd->GetPageHandle()].blocks["Q030"] = RecordBlock<KEL_Q030_REC>("Q030", recs);
    ASSERT_EQ(wnd->SendMessage(QOM_KEL_NOTIFY, 0, static_cast<LPARAM>(wnd->GetPageHandle())), 1);
  };
  answer();
  CAuthMatchReportCtrl& grid = wnd->GetGrid();
  ASSERT_EQ(grid.GetRecords()->GetCount(), 80);
  int pos = 0, page = 0, max = 0;
  grid.GetVScrollInfo(pos, page, max);
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 80) << "the rows need more than one page";
  // A scroll bar's last position is max - page + 1. With rows 0 to 79 and a page of 20, that is
  // 60, and 60 + 20 - 1 = 79.
  EXPECT_EQ(pos + page - 1, max) << "a new answer shows the last page";

  grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  // The window notes the scroll some time after the message, so the test pumps until the code
  // changes. A jump to the top is kept as a thumb position, here 0.
  ASSERT_TRUE(PumpUntil([&] { return wnd->GetScrollCode() == SB_THUMBPOSITION; }));
  EXPECT_EQ(wnd->GetScrollPos(), 0);
  answer();
  grid.GetVScrollInfo(pos, page, max);
  EXPECT_EQ(pos, 0) << "the thumb position comes back";

  // Scrolling to the end drops the kept place: SB_BOTTOM with position -1 means that there is no
  // row to return to.
  grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  ASSERT_TRUE(PumpUntil([&] { return wnd->GetScrollCode() == SB_BOTTOM; }));
  EXPECT_EQ(wnd->GetScrollPos(), -1);

  // A logout empties the grid, the kept records and the query records.
  grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
  ASSERT_TRUE(PumpUntil([&] { return wnd->GetScrollCode() == SB_THUMBPOSITION; }));
  view->ResetReportWindow();
  EXPECT_EQ(grid.GetRecords()->GetCount(), 0);
  EXPECT_EQ(grid.GetColumns()->GetCount(), 0);
  EXPECT_EQ(wnd->GetOrders().ViewLayoutOISummary(), nullptr);
  EXPECT_STREQ(wnd->GetPageQuery().szKinds, "");
  EXPECT_STREQ(wnd->GetNoticeKey().szMsgKey, "");
  // Back to the state of a window at its end, so the next user's first answer does not inherit a
  // scroll place.
  EXPECT_EQ(wnd->GetScrollCode(), static_cast<UINT>(SB_BOTTOM));
  EXPECT_EQ(wnd->GetScrollPos(), -1);
}

TEST_F(ReportFXOPTOIWndTest, SalesUsersWithoutFuturesFinancingGetTheDetailPageAndTheLink) {
  // Set before Open, because the stored page is corrected while the page is built: 2 becomes 1.
  frame->nSalesKind = 1;
  frame->nPage = 2;
  frame->bShowFin = FALSE;
  CReportFXOPTOIWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(frame->nPage, 1) << "sales users only get the detail page";
  EXPECT_EQ(wnd->GetQueryKinds(), (std::vector<std::string>{"Q011", "Q050"}));
  EXPECT_EQ(wnd->GetMenuExcludedColumns(), (std::set<int>{0, 5, 10, 11}));

  service.sent.clear();
  ASSERT_TRUE(wnd->StartQueries());
  // GetQueryKinds still names Q011 here; StartQueries is what leaves the header query out.
  ASSERT_EQ(service.sent.size(), 1u) << "no futures header without futures financing";
  EXPECT_STREQ(service.sent[0].szKinds, "Q050");

  // Sends the size by hand so that the areas are laid out for 700 by 500 before they are read.
  wnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(700, 500));
  const CRect link = wnd->GetLinkArea();
  ASSERT_FALSE(link.IsRectEmpty());
  EXPECT_TRUE(wnd->GetMarginArea().IsRectEmpty());
  EXPECT_EQ(wnd->GetAccountArea().right, link.left);
  // 700 less a border of 2.
  EXPECT_EQ(link.right, 698) << "at the account line's right end";
  wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(link.left + 1, link.top + 1));
  EXPECT_EQ(frame->opened, (std::vector<std::string>{"module://13?9801234"}));
  // Five pixels to the left lies in the account area, which ends where the link begins, so nothing
  // more is opened.
  wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(link.left - 5, link.top + 1));
  EXPECT_EQ(frame->opened.size(), 1u) << "outside the link";

  view->NextReportMode();
  EXPECT_EQ(frame->nPage, 1) << "the cycle has one page";
  // Other users step through three pages: 1 to 2, then 2 back to 0.
  frame->nSalesKind = 2;
  view->NextReportMode();
  EXPECT_EQ(frame->nPage, 2);
  EXPECT_NE(dynamic_cast<CFXOPTOffsetLayout*>(wnd->GetLayout()), nullptr);
  EXPECT_EQ(wnd->GetQueryKinds()[1], "Q020");
  view->NextReportMode();
  EXPECT_EQ(frame->nPage, 0);
}

TEST_F(ReportFXOPTOIWndTest, TheSecondWindowRefusesAStoredPageTwoUntilItStepsOn) {
  frame->nPage = 2;
  ASSERT_NE(Open(), nullptr);
  CReportFXOPTOIWnd2 wnd;
  ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), view, 9800));
  // The build reports failure, yet the window is left with the live layout, so it still has a page
  // to draw.
  EXPECT_FALSE(wnd.BuildReportPage()) << "the second window has no page 2";
  EXPECT_NE(dynamic_cast<CFXOPTOIRealTimeLayout*>(wnd.GetLayout()), nullptr);

  service.sent.clear();
  wnd.NextReportMode();
  // The stored 2 leads to 1, the page after the live one, not to a third page.
  EXPECT_EQ(frame->nPage, 1);
  EXPECT_NE(dynamic_cast<CFXOPTOIClassificationLayout*>(wnd.GetLayout()), nullptr);
  // Guards the call to back(), which is undefined on an empty vector.
  ASSERT_FALSE(service.sent.empty()) << "the step queries again";
  EXPECT_STREQ(service.sent.back().szKinds, "Q050");
  EXPECT_TRUE(wnd.GetLinkArea().IsRectEmpty());

  frame->nSalesKind = 1;
  wnd.NextReportMode();
  // Unlike the first window, which holds these users on page 1.
  EXPECT_EQ(frame->nPage, 0) << "sales users keep the live page";
  // The window object is on the stack, so its window is closed before it goes out of scope and
  // before TearDown destroys the parent view.
  wnd.DestroyWindow();
}


// A normal window: the title and account lines take a line each from the top, the margin box two
// from the bottom, and the boxes draw their cells one line high inside them.
TEST_F(ReportFXOPTOIWndTest, TheAreasTakeWholeLinesAndTheBoxesFillThem) {
  CReportFXOPTOIWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->MoveWindow(0, 0, 700, 500);
  wnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(700, 500));
  CReportWndHelper helper;
  const int h = helper.GetTextLineHeight(wnd, wnd->GetFonts());
  const int t = helper.GetTitleLineHeight(wnd, wnd->GetFonts());
  ASSERT_GT(h, 0);
  const int m = h / 2;
  const int accountTop = 2 + m + t + 1;
  const int boxTop = 498 - (m + 2 * (h + 1));
  EXPECT_EQ(wnd->GetTitleArea(), CRect(2, 2 + m / 2, 698, accountTop - m / 2));
  EXPECT_EQ(wnd->GetAccountArea(), CRect(2, accountTop + m / 2, 698, accountTop + m + h + 1 - m / 2));
  EXPECT_EQ(wnd->GetMarginArea(), CRect(2, boxTop + m / 2, 698, 498 - m / 2));
  EXPECT_EQ(wnd->GetGridArea(), CRect(2, accountTop + m + h + 1, 698, boxTop));
  EXPECT_GE(wnd->GetAccountArea().Height(), h) << "room for a line of text";

  // Must listen before the redraw and stop before the search, so the record holds this one
  // painting.
  win::CDrawRecorder rec;
  rec.ListenAll(true);
  wnd->RedrawWindow();
  rec.StopListening();
  const std::string account = win::LoadStringText(50210);
  const std::string margin = win::LoadStringText(50190);
  ASSERT_FALSE(account.empty());
  int accountCaptions = 0, marginCaptions = 0;
  for (const win::DrawRecord& r : rec.Find("DrawText")) {
    if (r.text == account) {
      ++accountCaptions;
      EXPECT_EQ(r.rc.top, wnd->GetAccountArea().top) << "the account line is one row of cells";
      EXPECT_EQ(r.rc.bottom, wnd->GetAccountArea().bottom);
    }
    if (r.text == margin) {
      ++marginCaptions;
      EXPECT_GE(r.rc.Height(), h) << "a margin cell holds a line of text";
    }
  }
  // The checks in the loop pass unseen if a caption is never drawn; these counts rule that out and
  // also catch a caption drawn twice.
  EXPECT_EQ(accountCaptions, 1);
  EXPECT_EQ(marginCaptions, 1);
}

TEST_F(ReportFXOPTOIWndTest, ANarrowTitleLineDropsItsSpacingAndKeepsThePageTextRight) {
  CReportFXOPTOIWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const std::string title = wnd->GetLayout()->GetTitle();
  const std::string hint = win::LoadStringText(CFutOptReportWnd::kPageText);
  ASSERT_FALSE(title.empty());
  struct Case {
    int cx;
    // The expected left text: eight spaces between title and hint at width 700, none at width 40.
    std::string left;
  } cases[] = {{700, title + std::string(8, ' ') + hint}, {40, title + hint}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    wnd->MoveWindow(0, 0, c.cx, 400);
    wnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.cx, 400));
    win::CDrawRecorder rec;
    rec.ListenAll(true);
    wnd->RedrawWindow();
    rec.StopListening();
    std::vector<win::DrawRecord> left, right;
    for (const win::DrawRecord& r : rec.Find("DrawText")) {
      if (r.text == c.left) left.push_back(r);
      // The rectangle is compared too, since right-aligned text in another area would match the
      // flag alone.
      if ((r.flags & DT_RIGHT) && r.rc == wnd->GetTitleArea()) right.push_back(r);
    }
    EXPECT_EQ(left.size(), 1u) << rec.Dump();
    EXPECT_EQ(right.size(), 1u) << "the page text, right-aligned in the title line";
  }
}

}  // namespace
