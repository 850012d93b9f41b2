// The stock match report window: its page cycle and areas, and its query cycle with the message
// service (requery, answers of its own handle only, failed answers keep the rows).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KELProxy/ReportRecords.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/MatchReportLayouts.h"
#include "qo/trade/ReportMatchWnd.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/ReportRecord.h"

namespace {

// Drives the match report window through its messages and checks what it asks for, keeps and
// shows. Two tests call static rules without a window; the others use the fixture, where queries
// land in a CMsgService that records them and also serves as their answer. A test plays an answer
// by setting the service's fills, status and full flag, then sending MVM_NOTIFY_MESSAGE with the
// window's current handle. Login texts come from CLoggedInMatchWnd and the page number from
// CPageFrame, so plain fields steer both. BuildReportPage or StartReport has to come before the
// first successful requery.
TEST(ReportMatchWndRulesTest, PagesCycleThroughTheFiveOffered) {
  struct Case {
    // Page 1 is never a target, so 0 steps to 2. The rows above 5 act as if taken modulo 6: 6
    // behaves like 0 and gives 2, 11 behaves like 5 and gives 0.
    int page, next;
  } cases[] = {{0, 2}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {6, 2}, {11, 0}};
  for (const Case& c : cases) EXPECT_EQ(CReportMatchWnd::NextMatchPage(c.page), c.next) << c.page;
}

TEST(ReportMatchWndRulesTest, AreasStackTitleAccountGridAndSummaryAndRunOutFromTheTop) {
  // Text line 16 (margin 8, insets 4), title line 20.
  MatchWndAreas a = CReportMatchWnd::LayoutAreas(CRect(0, 0, 400, 300), 16, 20);
  // Inside a border of 2 the title band runs from 2 to 31 and the account band from 31 to 56; the
  // text rectangles are these bands less 4 at top and bottom.
  EXPECT_EQ(a.rcTitle, CRect(2, 2 + 4, 398, 2 + 29 - 4));
  EXPECT_EQ(a.rcAccount, CRect(2, 31 + 4, 398, 31 + 25 - 4));
  // The summary band is measured up from the bottom, 298 - 42 = 256, and the grid gets the space
  // between 56 and 256 without insets.
  EXPECT_EQ(a.rcSummary, CRect(2, 298 - 42 + 4, 398, 298 - 4));
  EXPECT_EQ(a.rcGrid, CRect(2, 56, 398, 256));

  // Lower than the title line: the title takes it all, the rest is empty.
  a = CReportMatchWnd::LayoutAreas(CRect(0, 0, 400, 20), 16, 20);
  // The inner area is only 2 to 18, so the title band of 29 is cut at 18 and the insets leave 6 to
  // 14.
  EXPECT_EQ(a.rcTitle, CRect(2, 6, 398, 14));
  EXPECT_TRUE(a.rcAccount.IsRectEmpty());
  EXPECT_TRUE(a.rcSummary.IsRectEmpty());
  EXPECT_TRUE(a.rcGrid.IsRectEmpty());

  // Title and account fit, the summary takes what is left and the grid nothing.
  a = CReportMatchWnd::LayoutAreas(CRect(0, 0, 400, 80), 16, 20);
  // After the account band 78 - 56 = 22 pixels remain, fewer than the 42 the summary wants, so it
  // takes them before the grid gets any.
  EXPECT_EQ(a.rcSummary, CRect(2, 56 + 4, 398, 78 - 4));
  EXPECT_TRUE(a.rcGrid.IsRectEmpty());
}

// One fill of the day.
MSG_MATCH_REC WndFill(int index, char side, int qty, double price) {
  // Starting from a zeroed record leaves fields not set below at 0.
  MSG_MATCH_REC r{};
  r.cKind = MSG_MATCH_STOCK;
  r.cSide = side;
  r.nIndex = index;
  std::strcpy(r.szSymbol, "2330.TW");
  std::strcpy(r.szOrderNo, "A1");
  r.nDate = 20270102;
  // The index sets the fills apart: fill 3 gets time 90003, while symbol, order number and date
  // are the same for each.
  r.nTime = 90000 + index;
  r.nQty = qty;
  r.dPrice = price;
  r.dAmount = price * qty;
  return r;
}

// The message service: remembers the queries and answers them with its fills.
class CMsgService : public IMSGService, public IMSGData {
 public:
  std::vector<MSGParamQuery> queries;
  std::vector<DWORD> released, cancelled;
  std::vector<MSG_MATCH_REC> fills;
  int status = 0;
  // '1' marks the answer as the full set, which replaces the rows; '0' makes it an addition to
  // them.
  char full = '1';
  // A refused query returns handle 0, yet it is still recorded in queries.
  bool refuse = false;
  // Only a pointer is held, so the test's record must outlive the answers that read it.
  const MSG_STATUS_REC* statusRecord = nullptr;
  DWORD Query(const MSGParamQuery& param) override {
    queries.push_back(param);
    // The query is recorded first, so the first handle is 101 and the second 102; 0 is left for a
    // refusal.
    return refuse ? 0 : 100 + static_cast<DWORD>(queries.size());
  }
  // Any handle yields this same object, so whatever the fields hold when the notice arrives is the
  // answer, not what they held at the query.
  IMSGData* GetInterfaceQuery(DWORD) override { return this; }
  void Cancel(DWORD handle) override { cancelled.push_back(handle); }
  void Release(DWORD handle) override { released.push_back(handle); }
  BOOL ClearBuffer(const char*, const char*) override { return TRUE; }
  int GetStatus() override { return status; }
  const MSG_STATUS_REC* GetStatusRecord() override { return statusRecord; }
  char GetFullSetFlag() override { return full; }
  int GetCount() override { return static_cast<int>(fills.size()); }
  const void* GetRecord(int index, int* pSize) override {
    *pSize = sizeof(MSG_MATCH_REC);
    // The pointer goes into the vector and holds only until fills is changed; the index must be
    // below GetCount().
    return &fills[static_cast<std::size_t>(index)];
  }
};

class CPageFrame : public CTestMainFrameHost {
 public:
  int nPage = 0;
  int GetMatchPage() const override { return nPage; }
  void SetMatchPage(int n) override { nPage = n; }
};

// The report login's server and account, as the report view would give them.
class CLoggedInMatchWnd : public CReportMatchWnd {
 public:
  bool bLoggedIn = true;
  bool LoadReportAccount() override {
    // Returning early leaves m_query without a message symbol, which is what keeps a later requery
    // from asking.
    if (!bLoggedIn) return false;
    std::strcpy(m_query.szMsgID, "TDS");
    std::strcpy(m_query.szMsgKey, "1234567");
    return true;
  }
};

class ReportMatchWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside a helper only leaves the helper; this wrapper makes SetUp stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    // Installed before the window exists, so its queries reach the recording service from the
    // start.
    MVMSetService(&service);
    frame = new CPageFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(
        wnd.Create(nullptr, "match", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, 9690));
  }
  void TearDown() override {
    // The child window goes first, while its frame and the service are still there.
    wnd.DestroyWindow();
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    // The service is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture is gone.
    MVMSetService(nullptr);
    resources.Unload();
  }
  int Rows() { return wnd.GetControl().GetRecords()->GetCount(); }

  CResourceLibrary resources;
  CMsgService service;
  CPageFrame* frame = nullptr;
  CLoggedInMatchWnd wnd;
};

TEST_F(ReportMatchWndTest, WithoutTheReportLoginTextsNoPageIsBuiltAndNothingSubscribed) {
  // Outside a report view the login texts are missing: the layout stays as it was.
  wnd.bLoggedIn = false;
  // A successful build would bring the layout of page 4, so an unchanged layout pointer shows that
  // nothing was built.
  frame->nPage = 4;
  CReportLayout* before = wnd.GetLayout();
  EXPECT_FALSE(wnd.BuildReportPage());
  wnd.StartReport();
  EXPECT_EQ(wnd.GetLayout(), before);
  EXPECT_NE(dynamic_cast<CMatchSortLayout*>(wnd.GetLayout()), nullptr);
  EXPECT_TRUE(service.queries.empty());
  EXPECT_EQ(wnd.SendMessage(CReportMatchWnd::kRequery, 0, 0), 0) << "no message symbol to ask";
  EXPECT_TRUE(service.queries.empty());
  EXPECT_FALSE(wnd.ClearReport()) << "no view ends a subscription";
}

TEST_F(ReportMatchWndTest, PagesComeFromTheFrameAndAnOldPageOneShowsPageZero) {
  frame->nPage = 1;
  ASSERT_TRUE(wnd.BuildReportPage());
  EXPECT_NE(dynamic_cast<CMatchSortLayout*>(wnd.GetLayout()), nullptr);
  EXPECT_EQ(frame->nPage, 0);
  EXPECT_EQ(wnd.GetControl().GetColumns()->GetCount(), 13);
  struct Step {
    int page;
    // Pages 0 and 3 both have 13 columns; only the frame's page number tells these two steps
    // apart.
    int columns;
  } steps[] = {{2, 11}, {3, 13}, {4, 7}, {5, 6}, {0, 13}};
  for (const Step& s : steps) {
    wnd.NextReportMode();
    EXPECT_EQ(frame->nPage, s.page);
    EXPECT_EQ(wnd.GetControl().GetColumns()->GetCount(), s.columns) << s.page;
  }
  EXPECT_FALSE(service.queries.empty()) << "each switch asks again";
}

TEST_F(ReportMatchWndTest, AnAnswerOfItsOwnHandleRefillsTheRowsAndAFailedOneKeepsThem) {
  service.fills = {WndFill(1, 'B', 1000, 100), WndFill(2, 'S', 1000, 101)};
  ASSERT_TRUE(wnd.BuildReportPage());
  ASSERT_TRUE(wnd.SendMessage(CReportMatchWnd::kRequery, 0, 0));
  ASSERT_EQ(service.queries.size(), 1u);
  EXPECT_STREQ(service.queries[0].szMsgID, "TDS");
  EXPECT_STREQ(service.queries[0].szMsgKey, "1234567");
  EXPECT_EQ(service.queries[0].nLastIndex, 0) << "a requery asks for the full set";
  const DWORD handle = wnd.GetQueryHandle();
  ASSERT_NE(handle, 0u);

  EXPECT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, handle + 1), 0) << "another handle";
  // The right handle with a first parameter of 1 is not taken either, and the query stays open:
  // the next notice still succeeds.
  EXPECT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 1, handle), 0);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, handle), 1);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(wnd.GetQueryHandle(), 0u);
  EXPECT_EQ(service.released, std::vector<DWORD>{handle});

  // A failed answer drops its handle; the rows of the last good one stay.
  ASSERT_TRUE(wnd.SendMessage(CReportMatchWnd::kRequery, 0, 0));
  const DWORD second = wnd.GetQueryHandle();
  service.status = 5;
  EXPECT_EQ(Rows(), 0) << "a requery clears the rows first";
  service.status = 0;
  service.fills.push_back(WndFill(3, 'B', 2000, 99));
  EXPECT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, second), 1);
  EXPECT_EQ(Rows(), 3);
  ASSERT_TRUE(wnd.SendMessage(CReportMatchWnd::kRequery, 0, 0));
  service.status = 7;
  const DWORD third = wnd.GetQueryHandle();
  // Failure is reported as 0, but the handle is dropped and released just as after a good answer.
  EXPECT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, third), 0);
  EXPECT_EQ(wnd.GetQueryHandle(), 0u);
  EXPECT_EQ(service.released.back(), third);
}

TEST_F(ReportMatchWndTest, TheStartAfterALoginAsksForTheDaysFillsAtOnce) {
  service.fills = {WndFill(1, 'B', 1000, 100)};
  // StartReport both builds the page and sends the query, which other tests do in two steps.
  wnd.StartReport();
  ASSERT_EQ(service.queries.size(), 1u) << "no notice needed for the first rows";
  EXPECT_STREQ(service.queries[0].szMsgKey, "1234567");
  EXPECT_EQ(service.queries[0].nLastIndex, 0);
  EXPECT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, wnd.GetQueryHandle()), 1);
  EXPECT_EQ(Rows(), 1);
}

TEST_F(ReportMatchWndTest, NoticesOfItsSymbolAskOnceAtATimeAndAnswersAddToOrReplaceTheRows) {
  service.fills = {WndFill(1, 'B', 1000, 100)};
  MSG_STATUS_REC held{};
  // These two numbers come with the first answer; the window must send them back in its next
  // query, as checked below.
  held.nResetCount = 1;
  held.nLastIndex = 1;
  service.statusRecord = &held;
  ASSERT_TRUE(wnd.BuildReportPage());
  ASSERT_TRUE(wnd.SendMessage(CReportMatchWnd::kRequery, 0, 0));
  ASSERT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, wnd.GetQueryHandle()), 1);
  ASSERT_EQ(Rows(), 1);

  const auto notice = [&](WPARAM kind, const CMsgSymbol& symbol) {
    // The symbol's address travels in the message, which works because SendMessage returns only
    // after it is handled.
    return wnd.SendMessage(NXM_NOTIFY_MESSAGE, kind, reinterpret_cast<LPARAM>(&symbol));
  };
  CMsgSymbol other(0, 1, "TDS", "7654321", "", 0);
  CMsgSymbol mine(0, 1, "TDS", "1234567", "", 0);
  EXPECT_EQ(notice(2, other), 0) << "another account's notice";
  // New fills: one query for what follows the held ones while it is outstanding.
  EXPECT_EQ(notice(2, mine), 1);
  // The second notice is accepted but sends nothing: one requery and one notice make the two
  // queries counted next.
  EXPECT_EQ(notice(3, mine), 1);
  ASSERT_EQ(service.queries.size(), 2u);
  EXPECT_EQ(service.queries[1].nResetCount, 1);
  EXPECT_EQ(service.queries[1].nLastIndex, 1);
  EXPECT_TRUE(wnd.IsPending());
  // Without the full-set flag the answer adds to the kept fills; with it, it replaces them.
  service.full = '0';
  service.fills = {WndFill(2, 'S', 1000, 101)};
  ASSERT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, wnd.GetQueryHandle()), 1);
  EXPECT_EQ(Rows(), 2);
  EXPECT_FALSE(wnd.IsPending());
  service.full = '1';
  // One fill replaces the two held, so the count falls from 2 to 1; adding would give 3.
  service.fills = {WndFill(5, 'B', 1000, 99)};
  EXPECT_EQ(notice(2, mine), 1);
  ASSERT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, wnd.GetQueryHandle()), 1);
  EXPECT_EQ(Rows(), 1);

  // A refused query keeps the flag: later notices only note the status.
  service.refuse = true;
  EXPECT_EQ(notice(2, mine), 0);
  service.refuse = false;
  // Counted after the refusal, because the service records refused queries too.
  const size_t asked = service.queries.size();
  EXPECT_EQ(notice(3, mine), 1);
  EXPECT_EQ(service.queries.size(), asked);
  EXPECT_TRUE(wnd.IsPending());
  // A reset of the subscription asks for the full set again.
  EXPECT_EQ(notice(1, mine), 1);
  ASSERT_EQ(service.queries.size(), asked + 1);
  EXPECT_EQ(service.queries.back().nLastIndex, 0);
  EXPECT_EQ(notice(5, mine), 0);
}

TEST_F(ReportMatchWndTest, AListOnItsLastPageStaysThereAfterTheNextAnswerAnyOtherKeepsItsPlace) {
  for (int i = 1; i <= 60; ++i) service.fills.push_back(WndFill(i, 'B', 1000, 100));
  ASSERT_TRUE(wnd.BuildReportPage());
  ASSERT_TRUE(wnd.SendMessage(CReportMatchWnd::kRequery, 0, 0));
  ASSERT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, wnd.GetQueryHandle()), 1);
  CAuthMatchReportCtrl& grid = wnd.GetControl();
  int pos = 0, page = 0, max = 0;
  grid.GetVScrollInfo(pos, page, max);
  ASSERT_GT(page, 0);
  // With more than two pages there is a position that is neither the top nor the last page.
  ASSERT_GT(max, 2 * page) << "the rows need a few pages";

  CMsgSymbol mine(0, 1, "TDS", "1234567", "", 0);
  // Ten more fills come after each scroll.
  int next = 61;
  const auto moreFills = [&] {
    service.full = '0';
    service.fills.clear();
    // The counter runs on between calls, giving fills 61 to 70 and then 71 to 80, so no index
    // repeats.
    for (int i = 0; i < 10; ++i, ++next) service.fills.push_back(WndFill(next, 'S', 1000, 101));
    ASSERT_EQ(wnd.SendMessage(NXM_NOTIFY_MESSAGE, 2, reinterpret_cast<LPARAM>(&mine)), 1);
    ASSERT_EQ(wnd.SendMessage(MVM_NOTIFY_MESSAGE, 0, wnd.GetQueryHandle()), 1);
    grid.GetVScrollInfo(pos, page, max);
  };
  wnd.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  wnd.SendMessage(QOM_REPORT_SCROLLED, 0, 0);
  ASSERT_NO_FATAL_FAILURE(moreFills());
  EXPECT_EQ(Rows(), 70);
  // Integer division compares page numbers, not exact positions: with page 20, max 69 and pos 50
  // both sides are 3.
  EXPECT_EQ(max / page, (pos + page - 1) / page) << "the last page, with the new rows " << pos;

  wnd.SendMessage(WM_VSCROLL, SB_TOP, 0);
  // One line below the top is off the last page and not 0, so a jump back to the top would be
  // noticed.
  wnd.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  wnd.SendMessage(QOM_REPORT_SCROLLED, 0, 0);
  grid.GetVScrollInfo(pos, page, max);
  const int kept = pos;
  ASSERT_GT(kept, 0);
  ASSERT_NO_FATAL_FAILURE(moreFills());
  EXPECT_EQ(Rows(), 80);
  EXPECT_EQ(pos, kept) << "the place it was scrolled to";
}

}  // namespace
