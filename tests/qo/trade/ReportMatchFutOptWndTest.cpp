// The futures and options match report: the message service's fills to rows (a combination's
// second leg as its child row), the futures header in the summary box, and the account line's
// link of users without futures financing.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "KELProxy/ReportRecords.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "qo/base/Messages.h"
#include "qo/trade/MatchFutOptQueryRec.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportMatchFutOptWnd.h"
#include "qo/trade/ReportViews.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/TestAppHost.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"

namespace {

class CMatchApp : public CTestAppHost {
 public:
  CMatchApp() {
    m_strAppId = "QOZ";
    m_strCompany = "ReportMatchFutOptWndTest";
    m_strProduct = "qoz";
  }
};

class CMatchFrame : public CTestMainFrameHost {
 public:
  BOOL bShowFin = TRUE;
  std::vector<std::string> opened;
  BOOL IsReportLoggedIn() const override { return TRUE; }
  void GetReportAccount(std::string& a, std::string& p) const override {
    a = "9805555";
    p.clear();
  }
  BOOL GetShowFutureFin() const override { return bShowFin; }
  BOOL OpenLink(const std::string& a, int) override {
    opened.push_back(a);
    return TRUE;
  }
};

// The fills of one message-service answer.
class CFutOptFills : public IMSGData {
 public:
  std::vector<MSG_MATCH_REC> recs;
  MSG_STATUS_REC status{};
  int GetStatus() override { return 0; }
  const MSG_STATUS_REC* GetStatusRecord() override { return &status; }
  char GetFullSetFlag() override { return '1'; }
  int GetCount() override { return static_cast<int>(recs.size()); }
  const void* GetRecord(int i, int* pSize) override {
    *pSize = sizeof(MSG_MATCH_REC);
    return &recs[static_cast<std::size_t>(i)];
  }
};

MSG_MATCH_REC FutOptFill(int index, const char* symbol, int dealType, const char* symbol2, int time) {
  MSG_MATCH_REC rec{};
  rec.cKind = MSG_MATCH_FUTOPT;
  rec.cSide = 'B';
  rec.nIndex = index;
  std::strncpy(rec.szSymbol, symbol, sizeof rec.szSymbol - 1);
  std::strncpy(rec.szSymbol2, symbol2, sizeof rec.szSymbol2 - 1);
  rec.cSide2 = symbol2[0] ? 'S' : 0;
  std::snprintf(rec.szOrderNo, sizeof rec.szOrderNo, "o%04d", index);
  rec.nMatchNo = index;
  rec.nDealType = dealType;
  rec.nDate = 20270104;
  rec.nTime = time;
  rec.nOrderQty = 2;
  rec.nQty = 2;
  rec.dOrderPrice = 100;
  rec.dPrice = 100;
  rec.dPrice2 = 40;
  return rec;
}

// The report service's "Q011" answers, numbered from 1.
class CMatchHeaderBlock : public IKELTDFBlock {
 public:
  KEL_Q011_HEADER header{};
  const char* GetKindName() override { return "Q011"; }
  int GetVersion() override { return 1; }
  WORD GetHeaderLength() override { return sizeof header; }
  WORD GetRecordSize() override { return 0; }
  DWORD GetRecordCount() override { return 0; }
  int GetReportDate() override { return 20270104; }
  BOOL ReadHeader(void* buffer, int length) override {
    if (length < static_cast<int>(sizeof header)) return FALSE;
    std::memcpy(buffer, &header, sizeof header);
    return TRUE;
  }
  BOOL ReadRecords(void*, int) override { return FALSE; }
};

class CMatchHeaderAnswer : public IKELTDF {
 public:
  int status = 0;
  CMatchHeaderBlock block;
  int GetStatus() override { return status; }
  int GetBlockCount() override { return 1; }
  BOOL GetBlock(const char* kind, IKELTDFBlock** pp) override {
    *pp = std::strcmp(kind, "Q011") == 0 ? &block : nullptr;
    return *pp != nullptr;
  }
};

class CMatchReportService : public IKELReportService {
 public:
  std::vector<KELParamQueryTDF> sent;
  std::map<DWORD, CMatchHeaderAnswer> answers;
  std::vector<std::string> tokens;
  std::vector<DWORD> released;
  DWORD QueryTDF(const KELParamQueryTDF& param, bool) override {
    sent.push_back(param);
    return static_cast<DWORD>(sent.size());
  }
  IKELTDF* GetInterfaceQueryTDF(DWORD handle, bool) override {
    auto it = answers.find(handle);
    return it == answers.end() ? nullptr : &it->second;
  }
  BOOL TDFReady(const char* token) override {
    tokens.push_back(token);
    return TRUE;
  }
  DWORD ChangePwd(const KELParamChangePwd&) override { return 0; }
  IKELChangePasswd* GetInterfaceChangePasswd(DWORD) override { return nullptr; }
  BOOL OpenPage(const KELParamOpenPage&) override { return TRUE; }
  void Cancel(DWORD) override {}
  void Release(DWORD handle) override { released.push_back(handle); }
};

// Keeps the symbols its report window asks it to show.
class CSymbolMatchView : public CReportMatchViewFX {
 public:
  std::vector<std::string> symbols;

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != QOM_SYMBOL_TEXT)
      return CReportMatchViewFX::OnMessage(message, wParam, lParam, pResult);
    symbols.emplace_back(reinterpret_cast<const char*>(wParam));
    *pResult = 0;
    return TRUE;
  }
};

class ReportMatchFutOptWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    frame = new CMatchFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(hub.Start("reportfxmatch"));
  }
  void TearDown() override {
    KELSetReportService(nullptr);
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    hub.Stop();
    resources.Unload();
  }
  CReportMatchFutOptWnd* Open() {
    view = new CSymbolMatchView;  // owns itself once its window exists
    if (!view->Create(nullptr, "report", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 500), frame, 1))
      return nullptr;
    view->InitView();
    return dynamic_cast<CReportMatchFutOptWnd*>(view->GetReportWnd());
  }

  CMatchApp app;
  CResourceLibrary resources;
  CScratchHub hub;
  CMatchFrame* frame = nullptr;
  CSymbolMatchView* view = nullptr;
};

TEST_F(ReportMatchFutOptWndTest, ARowsSymbolLinkShowsItsSymbolAndANewSortIsKept) {
  CRecordingWnd engine{"engine"};
  ASSERT_TRUE(engine.CreateTop(0, 0, 10, 10, WS_POPUP));
  ASSERT_NO_FATAL_FAILURE(StartSimEngine(PrepareSimMarket(), engine.GetSafeHwnd()));
  // The window and its keys go before the engine does.
  struct CStop {
    CMatchFrame*& frame;
    ~CStop() {
      if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
      frame = nullptr;
      StopSimEngine();
    }
  } stop{frame};
  CReportMatchFutOptWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CFutOptFills fills;
  fills.recs = {FutOptFill(1, "2330.TW", 1, "", 90001)};
  ASSERT_TRUE(wnd->GetOrders().SetMsgData(&fills));
  ASSERT_TRUE(wnd->GetLayout()->Refresh(&wnd->GetOrders(), &wnd->GetPool(), wnd->GetColorTable(),
                                        SB_BOTTOM, -1, true));
  ASSERT_GE(wnd->GetGrid().GetRows()->GetCount(), 1);

  XTP_NM_REPORTRECORDITEM item{};
  item.hdr.hwndFrom = wnd->GetGrid().GetSafeHwnd();
  item.hdr.idFrom = CReportMatchFutOptWnd::kGridId;
  item.hdr.code = XTP_NM_REPORT_HYPERLINK;
  item.pRow = wnd->GetGrid().GetRows()->GetAt(0);
  item.nHyperlink = -1;
  wnd->SendMessage(WM_NOTIFY, item.hdr.idFrom, reinterpret_cast<LPARAM>(&item));
  EXPECT_TRUE(view->symbols.empty()) << "a click beside the link";
  item.nHyperlink = 0;
  wnd->SendMessage(WM_NOTIFY, item.hdr.idFrom, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(view->symbols, (std::vector<std::string>{"2330.TW"}));

  // A new sort order is stored in the view's column layout text.
  std::string stored;
  view->SaveReportFieldLayout("");
  item.hdr.code = XTP_NM_REPORT_SORTORDERCHANGED;
  wnd->SendMessage(WM_NOTIFY, item.hdr.idFrom, reinterpret_cast<LPARAM>(&item));
  EXPECT_TRUE(view->LoadReportFieldLayout(stored));
  EXPECT_NE(stored.find("CMatchFutOptQueryData"), std::string::npos) << stored;
}

TEST_F(ReportMatchFutOptWndTest, TheHeaderAnswerFillsTheFiguresAndARequeryAsksAgain) {
  CMatchReportService service;
  KELSetReportService(&service);
  CReportMatchFutOptWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  service.sent.clear();
  ASSERT_TRUE(wnd->StartReportQuery());
  ASSERT_EQ(service.sent.size(), 1u) << "the futures header";
  EXPECT_STREQ(service.sent[0].szKinds, "Q011");
  EXPECT_EQ(service.sent[0].nRefresh, 0);
  const DWORD first = wnd->GetReportHandle();
  ASSERT_NE(first, 0u);

  // Another notice kind or a foreign handle is not this window's answer.
  service.answers[first].block.header.dRiskValue = 1234567;
  service.answers[first].block.header.dBalance = -89;
  service.answers[first].block.header.dEquity = -10;
  EXPECT_EQ(wnd->SendMessage(QOM_KEL_NOTIFY, 1, static_cast<LPARAM>(first)), 0);
  EXPECT_EQ(wnd->SendMessage(QOM_KEL_NOTIFY, 0, 77), 0);
  EXPECT_FALSE(wnd->GetOrders().HasHeaderFutOpt());
  EXPECT_EQ(wnd->SendMessage(QOM_KEL_NOTIFY, 0, static_cast<LPARAM>(first)), 1);
  EXPECT_EQ(wnd->GetReportHandle(), 0u);
  ASSERT_TRUE(wnd->GetOrders().HasHeaderFutOpt());
  EXPECT_EQ(wnd->GetOrders().GetHeaderFutOpt().m_h2, 1234567);
  EXPECT_EQ(wnd->GetOrders().GetHeaderFutOpt().m_h8, -89);

  // A failed answer drops its handle and keeps the figures.
  ASSERT_TRUE(wnd->StartReportQuery());
  const DWORD second = wnd->GetReportHandle();
  service.answers[second].status = 11;
  EXPECT_EQ(wnd->SendMessage(QOM_KEL_NOTIFY, 0, static_cast<LPARAM>(second)), 0);
  EXPECT_EQ(wnd->GetReportHandle(), 0u);
  std::vector<std::string> texts;
  std::vector<COLORREF> colors;
  wnd->FormatSummaryValues(texts, colors);
  EXPECT_EQ(texts[0], "-10");

  // A requery lets the figures go and asks for the header anew with the refresh flag; the
  // service lets the open request go.
  ASSERT_TRUE(wnd->StartReportQuery());
  const DWORD open = wnd->GetReportHandle();
  service.sent.clear();
  service.released.clear();
  wnd->SendMessage(QOM_RELOAD_DATA, 0, 0);
  EXPECT_EQ(service.released, (std::vector<DWORD>{open}));
  EXPECT_FALSE(wnd->GetOrders().HasHeaderFutOpt());
  ASSERT_EQ(service.sent.size(), 1u);
  EXPECT_EQ(service.sent[0].nRefresh, 1);
  EXPECT_NE(wnd->GetReportHandle(), 0u);
}

TEST_F(ReportMatchFutOptWndTest, FillsBecomeRowsAndACombinationShowsItsSecondLeg) {
  CReportMatchFutOptWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->GetDlgCtrlID(), 9691);
  EXPECT_EQ(wnd->GetGrid().GetDlgCtrlID(), 9706);
  EXPECT_EQ(wnd->GetQueryKinds(), (std::vector<std::string>{"Q011"}));
  EXPECT_STREQ(wnd->GetReportQuery().szKinds, "Q011");
  EXPECT_STREQ(wnd->GetReportQuery().szAccount, "9805555");
  ASSERT_EQ(wnd->GetGrid().GetColumns()->GetCount(), 14);

  CFutOptFills fills;
  fills.recs = {FutOptFill(1, "TXFA7", 1, "", 90001), FutOptFill(2, "TXO17000A7", 3, "TXO17100A7", 90502),
                FutOptFill(3, "", 1, "", 91000)};
  ASSERT_TRUE(wnd->GetOrders().SetMsgData(&fills));
  CReportLayout* layout = wnd->GetLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->Refresh(&wnd->GetOrders(), nullptr, wnd->GetColorTable(), SB_BOTTOM, -1,
                              true));
  CXTPReportRecords* records = wnd->GetGrid().GetRecords();
  ASSERT_EQ(records->GetCount(), 2) << "the fill without a symbol is not read";
  std::vector<std::string> symbols;
  CMatchFutOptQueryRec* combination = nullptr;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CMatchFutOptQueryRec*>(records->GetAt(i));
    ASSERT_NE(row, nullptr);
    symbols.push_back(row->GetOrder()->m_strSymbol);
    if (row->GetOrder()->m_strLeg2Symbol == "TXO17100A7") combination = row;
  }
  EXPECT_EQ(symbols.size(), 2u);
  ASSERT_NE(combination, nullptr);
  ASSERT_TRUE(combination->HasChildren()) << "the second leg's row";
  EXPECT_GE(combination->GetChilds()->GetAt(0)->GetItemCount(), 13);
  EXPECT_EQ(combination->GetItem(CMatchFutOptQueryLayout::kPriceCell)->GetCaption(nullptr), "--");

  // The summary box of the futures header: amounts below 0 in colour 171, the rates in 170.
  KEL_Q011_HEADER h{};
  h.dEquity = -10;
  h.dOpenPL = 20;
  h.dInitRate = -5;
  h.dMaintRate = 75;
  h.dRiskRate = 300;
  h.dAvailable = -1;
  ASSERT_TRUE(wnd->GetOrders().SetHeaderTDF(&h, 5, sizeof h));
  std::vector<std::string> texts;
  std::vector<COLORREF> colors;
  wnd->FormatSummaryValues(texts, colors);
  EXPECT_EQ(texts, (std::vector<std::string>{"-10", "20", "-5.00%", "75.00%", "300", "-1"}));
  const ReportColorTablePtr& t = wnd->GetColorTable();
  EXPECT_EQ(colors, (std::vector<COLORREF>{t->GetColor(171), t->GetColor(170), t->GetColor(170),
                                           t->GetColor(170), t->GetColor(170), t->GetColor(171)}));
  EXPECT_FALSE(wnd->GetSummaryArea().IsRectEmpty());
  EXPECT_TRUE(wnd->GetLinkArea().IsRectEmpty());

  // One page: the next mode changes nothing.
  view->NextReportMode();
  EXPECT_EQ(wnd->GetLayout(), layout);
  EXPECT_EQ(wnd->GetGrid().GetRecords()->GetCount(), 2);
}

// Each fill's row shows what its order still had working after it, as the fill tells.
TEST_F(ReportMatchFutOptWndTest, TheRemainingCellShowsWhatTheFillLeft) {
  CReportMatchFutOptWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  struct Case {
    int index, orderQty, qty, remain;
    const char* want;
  } cases[] = {
      {1, 1, 1, 0, "0"},  // a one-contract order filled at once
      {2, 3, 1, 2, "2"},  // the first of three
      {3, 3, 2, 0, "0"},  // the rest of the same order
  };
  CFutOptFills fills;
  for (const Case& c : cases) {
    MSG_MATCH_REC r = FutOptFill(c.index, "TXFA7", 1, "", 90000 + c.index);
    r.nOrderQty = c.orderQty;
    r.nQty = c.qty;
    r.nRemainQty = c.remain;
    fills.recs.push_back(r);
  }
  ASSERT_TRUE(wnd->GetOrders().SetMsgData(&fills));
  ASSERT_TRUE(wnd->GetLayout()->Refresh(&wnd->GetOrders(), nullptr, wnd->GetColorTable(),
                                        SB_BOTTOM, -1, true));
  CXTPReportRecords* records = wnd->GetGrid().GetRecords();
  ASSERT_EQ(records->GetCount(), 3);
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CMatchFutOptQueryRec*>(records->GetAt(i));
    ASSERT_NE(row, nullptr);
    const Case* c = nullptr;
    for (const Case& k : cases)
      if (row->GetOrder()->m_nMatchVol == k.qty && row->GetOrder()->m_nVolume == k.orderQty)
        c = &k;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(row->GetItem(11)->GetCaption(nullptr), c->want) << "fill " << c->index;
  }
}

TEST_F(ReportMatchFutOptWndTest, WithoutFuturesFinancingNoQueryGoesOutAndTheLinkOpensTheStatement) {
  frame->bShowFin = FALSE;
  CReportMatchFutOptWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->StartReportQuery());
  EXPECT_EQ(wnd->GetReportHandle(), 0u) << "no report query";
  wnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(700, 500));
  EXPECT_TRUE(wnd->GetSummaryArea().IsRectEmpty());
  const CRect link = wnd->GetLinkArea();
  ASSERT_FALSE(link.IsRectEmpty());
  EXPECT_EQ(wnd->GetAccountArea().right, link.left);
  EXPECT_GE(wnd->GetGridArea().bottom, 490) << "the grid keeps the summary's room";
  wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(link.left + 1, link.top + 1));
  EXPECT_EQ(frame->opened, (std::vector<std::string>{"module://13?9805555"}));
}

}  // namespace
