// The transaction statement: the HTML control's style and font steps, the window's query cycle
// against a stand-in report service (ready token from the message service, the "Q040" answer as
// the page's body, errors, requery), inside the transaction view of a logged-in main frame.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "KELProxy/ReportRecords.h"
#include "QOVObj/AccountFile.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "feed/Messages.h"
#include "qo/base/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/ReportHtmlCtrl.h"
#include "qo/trade/ReportQueryTransWnd.h"
#include "qo/trade/ReportViews.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestAppHost.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// ---- Rules ----

TEST(ReportHtmlCtrlRules, FontTokensTakeTheSizeAndItsTableNeighbours) {
  const std::string templ =
      "s=[FONTSIZE_SMALL];n=[FONTSIZE_NORMAL];l=[FONTSIZE_LARGE];n2=[FONTSIZE_NORMAL]";
  struct Row {
    int size;
    const char* expected;
  };
  const Row rows[] = {
      {15, "s=14;n=15;l=16;n2=15"}, {16, "s=15;n=16;l=18;n2=16"},  // the table skips 17
      {10, "s=10;n=10;l=11;n2=10"},                                // clamped at the smallest
      {32, "s=30;n=32;l=32;n2=32"},                                // and at the largest
      {17, "s=0;n=17;l=0;n2=17"},                                  // off the table: no steps
      {0, "s=0;n=0;l=0;n2=0"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CReportHtmlCtrl::ReplaceFontSizes(templ, row.size), row.expected) << row.size;
  EXPECT_EQ(CReportHtmlCtrl::ReplaceFontSizes("<style>td{}</style>", 15), "<style>td{}</style>");
}

TEST(ReportQueryTransRules, RecordTextTokenAndTitleSpaces) {
  const char padded[] = "<p>a b</p>   \0\0\0";
  EXPECT_EQ(CReportQueryTransWnd::RecordText(padded, sizeof padded - 1), "<p>a b</p>");
  const char full[] = {'<', 'b', '>', ' ', ' '};  // no zero byte: the whole buffer
  EXPECT_EQ(CReportQueryTransWnd::RecordText(full, sizeof full), "<b>");
  const char inner[] = "ab\0cd";
  EXPECT_EQ(CReportQueryTransWnd::RecordText(inner, 5), "ab") << "up to the first zero byte";

  KELParamAsyncTDFReady token{};
  EXPECT_TRUE(CReportQueryTransWnd::ReadyToken("12ABCDEFGHIJKLMNOPtail", &token));
  EXPECT_STREQ(token.szToken, "ABCDEFGHIJKLMNOP");
  EXPECT_TRUE(CReportQueryTransWnd::ReadyToken("12short", &token));
  EXPECT_STREQ(token.szToken, "short") << "zeroed before the copy";
  EXPECT_FALSE(CReportQueryTransWnd::ReadyToken("13ABCDEFGHIJKLMNOP", &token));
  EXPECT_FALSE(CReportQueryTransWnd::ReadyToken("1", &token));

  struct Row {
    int area, title, note, space, spaces;
  };
  const Row rows[] = {
      {500, 100, 100, 5, 8},  // room for all eight
      {240, 100, 100, 5, 8},  // exactly
      {239, 100, 100, 5, 7},  // what is left over, in whole spaces
      {201, 100, 100, 5, 0},  // one pixel is not one space
      {150, 100, 100, 5, 0},  // the texts alone do not fit
  };
  for (const Row& r : rows)
    EXPECT_EQ(CReportQueryTransWnd::TitleSpaceCount(r.area, r.title, r.note, r.space), r.spaces)
        << r.area;
}

// ---- The window in the transaction view ----

class CTransApp : public CTestAppHost {
 public:
  CTransApp() {
    m_strAppId = "QOZ";
    m_strCompany = "ReportQueryTransTest";
    m_strProduct = "qoz";
  }
};

class CTransFrame : public CTestMainFrameHost {
 public:
  BOOL bLoggedIn = TRUE;
  int GetFrameNumber() const override { return 0; }
  BOOL IsReportLoggedIn() const override { return bLoggedIn; }
  void SetReportLoggedIn(BOOL b) override { bLoggedIn = b; }
  void GetReportAccount(std::string& a, std::string& p) const override {
    a = "0012345";
    p = "secret";
  }
  BOOL GetShowTickPane() const override { return FALSE; }
  CColorScheme* GetColorTable() const override { return scheme.get(); }
  std::unique_ptr<CColorScheme> scheme = std::make_unique<CColorScheme>();
};

// One answer block of records.
class CTransBlock : public IKELTDFBlock {
 public:
  std::string kind = "Q040";
  std::vector<KEL_Q040_REC> records;
  const char* GetKindName() override { return kind.c_str(); }
  int GetVersion() override { return 1; }
  WORD GetHeaderLength() override { return 0; }
  WORD GetRecordSize() override { return sizeof(KEL_Q040_REC); }
  DWORD GetRecordCount() override { return static_cast<DWORD>(records.size()); }
  int GetReportDate() override { return 20270102; }
  BOOL ReadHeader(void*, int) override { return FALSE; }
  BOOL ReadRecords(void* buffer, int length) override {
    const size_t size = records.size() * sizeof(KEL_Q040_REC);
    if (static_cast<size_t>(length) < size) return FALSE;
    std::memcpy(buffer, records.data(), size);
    return TRUE;
  }
  // The text cut into records, the last one zero-padded.
  void SetText(const std::string& text) {
    records.assign((text.size() + KEL_Q040_TEXT - 1) / KEL_Q040_TEXT, KEL_Q040_REC{});
    std::memcpy(records.data(), text.data(), text.size());
  }
};

class CTransService : public IKELReportService, public IKELTDF {
 public:
  std::vector<KELParamQueryTDF> queries;
  std::vector<std::string> tokens;
  std::vector<DWORD> cancelled, released;
  int status = 0;
  CTransBlock block;
  DWORD QueryTDF(const KELParamQueryTDF& param, bool async) override {
    if (!async) return 0;
    queries.push_back(param);
    return 60 + static_cast<DWORD>(queries.size());
  }
  IKELTDF* GetInterfaceQueryTDF(DWORD, bool) override { return this; }
  BOOL TDFReady(const char* token) override {
    tokens.emplace_back(token);
    return TRUE;
  }
  DWORD ChangePwd(const KELParamChangePwd&) override { return 0; }
  IKELChangePasswd* GetInterfaceChangePasswd(DWORD) override { return nullptr; }
  BOOL OpenPage(const KELParamOpenPage&) override { return TRUE; }
  void Cancel(DWORD h) override { cancelled.push_back(h); }
  void Release(DWORD h) override { released.push_back(h); }
  int GetStatus() override { return status; }
  int GetBlockCount() override { return 1; }
  BOOL GetBlock(const char* kind, IKELTDFBlock** pp) override {
    *pp = block.kind == kind ? &block : nullptr;
    return *pp != nullptr;
  }
};

class ReportQueryTransTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The login service names the report service and its message server 3.
    QOVFini();
    CQovAccountFile file;
    std::remove(file.GetPath().c_str());
    ASSERT_TRUE(file.Add("user", "user-pw", CQovAccountFile::kMinIterations));
    ASSERT_TRUE(file.Save());
    ASSERT_TRUE(qov.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(QOVInit(nullptr, "qozRuvo", "Qov"));
    ASSERT_TRUE(QOVInitData2("1.0.0,100,QOZ", "127.0.0.1", FALSE, "1.0.0,100,QOZ"));
    ASSERT_TRUE(QOVPInit(qov.GetSafeHwnd(), 1, "Qov"));
    ASSERT_TRUE(QOVLogin(nullptr, "user", "user-pw", "localhost", "qovsvr", "", ""));
    ASSERT_TRUE(PumpUntil([&] { return qov.Count(QOV_NOTIFY_MESSAGE) > 0; }));
    ASSERT_TRUE(QOVSetKELInfo(1, "report\\TDS"));
    ASSERT_TRUE(QOVSetKELAccounts("B01", "TDS2", ""));
    ASSERT_TRUE(QOVAddKELServer("MSG3", "127.0.0.1", 7001, 3));

    // The built-in dark style, whose HTML style block carries the font-size tokens.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    frame = new CTransFrame;  // deletes itself with its window
    frame->scheme->SelectStyle(0);
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(hub.Start("reporttrans"));
    KELSetReportService(&service);
  }
  void TearDown() override {
    KELSetReportService(nullptr);
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    hub.Stop();
    QOVFini();
    qov.DestroyWindow();
    resources.Unload();
  }
  CReportTransQuery* Open() {
    auto* view = new CReportTransQuery;  // owns itself once its window exists
    if (!view->Create(nullptr, "report", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, 1))
      return nullptr;
    view->InitView();
    return view;
  }
  // The message service's notice of the window's subscription with its last text.
  LRESULT Notice(CReportQueryTransWnd& wnd, WPARAM kind, const std::string& lastText,
                 const std::string& msgId = "MSG3") {
    CMsgSymbol symbol(0, 1, msgId, "0012345", "", 0);
    symbol.m_arrRecords = {"older", lastText};
    return wnd.SendMessage(NXM_NOTIFY_MESSAGE, kind, reinterpret_cast<LPARAM>(&symbol));
  }
  static std::string BodyOf(const std::string& page) {
    const size_t head = page.find("</head>");
    return head == std::string::npos ? page : page.substr(head + 7);
  }

  CTransApp app;
  CResourceLibrary resources;
  CRecordingWnd qov{"qov"};
  CScratchHub hub;
  CTransFrame* frame = nullptr;
  CTransService service;
};

TEST_F(ReportQueryTransTest, TheStatementArrivesAfterTheReadyTokenAsThePagesBody) {
  CReportTransQuery* view = Open();
  ASSERT_NE(view, nullptr);
  CReportQueryTransWnd& wnd = view->GetTransWnd();
  ASSERT_TRUE(wnd.GetSafeHwnd());
  EXPECT_EQ(wnd.GetDlgCtrlID(), 9712);
  EXPECT_EQ(wnd.GetHtmlCtrl().GetDlgCtrlID(), 9713);

  // The first query: the report login's texts and the one record kind.
  ASSERT_EQ(service.queries.size(), 1u);
  const KELParamQueryTDF& q = service.queries[0];
  EXPECT_STREQ(q.szName, "TDS2");
  EXPECT_STREQ(q.szServer, "B01");
  EXPECT_STREQ(q.szAccount, "0012345");
  EXPECT_STREQ(q.szKinds, "Q040");
  EXPECT_EQ(q.nRefresh, 0);
  EXPECT_STREQ(wnd.GetNoticeRecord().szMsgID, "MSG3");
  EXPECT_STREQ(wnd.GetNoticeRecord().szMsgKey, "0012345");
  EXPECT_EQ(BodyOf(wnd.GetHtmlCtrl().GetShownPage()), "<body></body></html>");
  EXPECT_FALSE(wnd.GetTitleRect().IsRectEmpty());
  EXPECT_GT(wnd.GetControlRect().top, wnd.GetAccountRect().bottom - 1);

  // Only the subscription's own notices count; kind 2 hands over the token after "12".
  EXPECT_EQ(Notice(wnd, 2, "12ABCDEFGHIJKLMNOP", "MSG9"), 0);
  EXPECT_EQ(Notice(wnd, 2, "99ABCDEFGHIJKLMNOP"), 0) << "another prefix";
  EXPECT_TRUE(service.tokens.empty());
  EXPECT_EQ(Notice(wnd, 3, "12ABCDEFGHIJKLMNOP"), 1);
  EXPECT_EQ(service.tokens, (std::vector<std::string>{"ABCDEFGHIJKLMNOP"}));

  // The answer spans two records and ends in blanks; another handle is not ours.
  const std::string html = "<table><tr><td>" + std::string(300, 'x') + "</td></tr></table>";
  service.block.SetText(html + "     ");
  const DWORD handle = wnd.GetQueryHandle();
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, handle + 1), 0);
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, handle), 1);
  EXPECT_EQ(wnd.GetHtmlCtrl().GetText(), html);
  EXPECT_EQ(BodyOf(wnd.GetHtmlCtrl().GetShownPage()), html + "</html>");
  EXPECT_EQ(wnd.GetQueryHandle(), 0u);
  EXPECT_EQ(service.released.back(), handle);

  // A requery clears the page at once and asks again with the refresh flag; the page comes back
  // only with the next answer.
  const size_t releasedBefore = service.released.size();
  EXPECT_TRUE(wnd.SendMessage(QOM_RELOAD_DATA, 0, 0));
  EXPECT_EQ(BodyOf(wnd.GetHtmlCtrl().GetShownPage()), "<body></body></html>");
  ASSERT_EQ(service.queries.size(), 2u);
  EXPECT_EQ(service.queries[1].nRefresh, 1);
  EXPECT_STREQ(service.queries[1].szAccount, "0012345");
  EXPECT_EQ(service.released.size(), releasedBefore) << "handle 0 needs no release";
  service.block.SetText("<p>next</p>");
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, wnd.GetQueryHandle()), 1);
  EXPECT_EQ(wnd.GetHtmlCtrl().GetText(), "<p>next</p>");

  // Kinds 1 and 4 of the subscription requery too.
  EXPECT_EQ(Notice(wnd, 4, "anything"), 1);
  EXPECT_EQ(service.queries.size(), 3u);
  EXPECT_EQ(Notice(wnd, 5, "12ABCDEFGHIJKLMNOP"), 0);
}

TEST_F(ReportQueryTransTest, AFailedOrEmptyAnswerKeepsThePageShown) {
  CReportTransQuery* view = Open();
  ASSERT_NE(view, nullptr);
  CReportQueryTransWnd& wnd = view->GetTransWnd();
  service.block.SetText("<p>kept</p>");
  ASSERT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, wnd.GetQueryHandle()), 1);
  const std::string shown = wnd.GetHtmlCtrl().GetShownPage();

  // A status of failure shows the view's message for it and leaves the page.
  wnd.SendMessage(QOM_RELOAD_DATA, 0, 0);
  service.block.SetText("<p>kept</p>");
  wnd.GetHtmlCtrl().ShowText();
  service.status = KEL_RESULT_NO_SERVICE;
  {
    win::CModalScript script;
    script.Push(IDOK);
    EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, wnd.GetQueryHandle()), 0);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(57604));
  }
  EXPECT_EQ(wnd.GetHtmlCtrl().GetShownPage(), shown);
  EXPECT_EQ(wnd.GetQueryHandle(), 0u);

  // A block without records answers but changes nothing.
  service.status = 0;
  wnd.SendMessage(QOM_RELOAD_DATA, 0, 0);
  wnd.GetHtmlCtrl().ShowText();
  service.block.records.clear();
  EXPECT_EQ(wnd.SendMessage(QOM_KEL_NOTIFY, 0, wnd.GetQueryHandle()), 1);
  EXPECT_EQ(wnd.GetHtmlCtrl().GetShownPage(), shown);
  EXPECT_EQ(wnd.GetHtmlCtrl().GetText(), "<p>kept</p>");
}

TEST_F(ReportQueryTransTest, WithoutTheLoginTextsNoQueryIsSent) {
  QOVSetKELAccounts("", "", "");
  CReportTransQuery* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(service.queries.empty());
  EXPECT_FALSE(view->GetTransWnd().BuildReportPage());
}

TEST_F(ReportQueryTransTest, TheHtmlControlStylesWithTheViewsFontSizeOr12WithoutAView) {
  CReportTransQuery* view = Open();
  ASSERT_NE(view, nullptr);
  CReportHtmlCtrl& html = view->GetTransWnd().GetHtmlCtrl();
  std::string templ;
  frame->scheme->GetStyleSheet(templ);
  ASSERT_NE(templ.find("[FONTSIZE_NORMAL]"), std::string::npos) << "the style's template";
  const std::string style = html.BuildStyleText();
  const int size = view->GetReportFontSize();
  EXPECT_NE(style.find("font-size:" + std::to_string(size) + "px"), std::string::npos) << style;
  for (const char* token : {"[FONTSIZE_SMALL]", "[FONTSIZE_NORMAL]", "[FONTSIZE_LARGE]"})
    EXPECT_EQ(style.find(token), std::string::npos) << token;

  // Directly in the frame: no report view above the parent.
  CRecordingWnd host{"host"};
  ASSERT_TRUE(
      host.CreateEx(0, nullptr, "host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), frame, 5));
  CReportHtmlCtrl lone;
  ASSERT_TRUE(lone.Create(&host, 77, CRect(0, 0, 200, 100)));
  EXPECT_NE(lone.BuildStyleText().find("font-size:12px"), std::string::npos);

  // An empty body shows nothing new; the empty page always shows.
  lone.SetText("");
  lone.ShowText();
  EXPECT_EQ(lone.GetShownPage(), "");
  lone.ShowEmptyPage();
  EXPECT_EQ(BodyOf(lone.GetShownPage()), "<body></body></html>");
  EXPECT_EQ(lone.GetText(), "");
  lone.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
