// The report view frame: its rules (report pages, value names, next page, symbol kinds, error
// messages), its layout of the login panel and the two tick panes, the keys and commands whose
// state the main frame shares, and the report login through its panel against a stand-in
// report service; the login account view changes the report password.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "QOVProxy/QOVProxy.h"
#include "feed/Messages.h"
#include "qo/base/Messages.h"
#include "qo/document/FontMgr2.h"
#include "qo/document/MenuRights.h"
#include "qo/document/UserRegConfig.h"
#include "qo/document/qoDoc.h"
#include "qo/trade/LoginChDataView.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportViews.h"
#include "support/FileText.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/TestAppHost.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Messages.h"
#include "win/ModalHook.h"
#include "win/Path.h"
#include "win/Surface.h"
#include "win/Module.h"

namespace {

// Checks the report views first by their static rules, then as windows in a test main frame. Login
// state, account and the tick pane switch live in CReportFrame, so what one view changes holds for
// the next one opened. A login goes from the panel's edits to CVerifyService, and the test plays
// the answer by sending QOM_KEL_NOTIFY with the request's handle to the view; a password change
// takes the same road through CReportService. Font sizes, the focused side and the symbols are
// kept in the user configuration, whose values SetUp resets before a view is opened.
class CReportApp : public CTestAppHost {
 public:
  CReportApp() {
    m_strAppId = "QOZ";
    m_strCompany = "ReportViewTest";
    m_strProduct = "qoz";
  }
};

// A main frame with the report state the views share.
class CReportFrame : public CTestMainFrameHost {
 public:
  // Setting this field directly tells no view; a test that changes it under an open view calls
  // RecalcLayout to make the windows follow.
  BOOL bLoggedIn = FALSE;
  std::string account, password, lastSymbol;
  BOOL bShowTick = TRUE;
  // Addresses are only noted here, not opened, so a test reads from this list where a key would
  // have led.
  std::vector<std::string> opened;
  // Filled when a typed symbol is handed to the frame instead of a pane, which happens while the
  // panes are hidden.
  std::vector<std::string> shownSymbols;
  std::vector<int> pages;  // the report menu

  int GetFrameNumber() const override { return 0; }
  BOOL IsReportLoggedIn() const override { return bLoggedIn; }
  void SetReportLoggedIn(BOOL b) override { bLoggedIn = b; }
  void SetReportAccount(const std::string& a, const std::string& p) override {
    account = a;
    password = p;
  }
  void GetReportAccount(std::string& a, std::string& p) const override {
    a = account;
    p = password;
  }
  void SetLastReportSymbol(const std::string& s) override { lastSymbol = s; }
  BOOL GetShowTickPane() const override { return bShowTick; }
  void SetShowTickPane(BOOL b) override { bShowTick = b; }
  BOOL OpenLink(const std::string& a, int) override {
    opened.push_back(a);
    return TRUE;
  }
  void ShowSymbolOnPage(int, int, const std::string& s) override { shownSymbols.push_back(s); }
  void GetReportPageList(std::vector<int>& out) override { out = pages; }
};

// The page view a module document shows its view in.
class CHostView : public CView {
 public:
  // The host only has to stand between the frame and the report view and carry the document, so it
  // paints nothing.
  void OnDraw(CDC*) override {}
};

// The report service's verification side: remembers what it was sent, answers with a status.
class CVerifyService : public IKELVerifyService, public IKELVerify {
 public:
  std::vector<KELParamVerify> sent;
  std::vector<int> released;
  // Read when the answer is handled, not when the request is sent, so a test sets nStatus between
  // the two.
  KELVerifyResult result{};
  bool bNoRecord = false;  // the answer comes without its record
  int Verify(const KELParamVerify& param) override {
    sent.push_back(param);
    // The request is stored before counting, so the first handle is 41. Handles are never 0.
    return 40 + static_cast<int>(sent.size());
  }
  // The id is ignored: whichever request is asked about, the one result above is the answer.
  IKELVerify* GetInterfaceVerify(int) override { return this; }
  void Release(int id) override { released.push_back(id); }
  // The null pointer plays an answer that arrives without its record.
  const KELVerifyResult* GetResult() override { return bNoRecord ? nullptr : &result; }
};

// The report service's password side (the other report calls answer nothing).
class CReportService : public IKELReportService, public IKELChangePasswd {
 public:
  std::vector<KELParamChangePwd> changes;
  std::vector<KELParamOpenPage> pages;
  // 6 is the accepted result, so a password change succeeds unless a test sets another value.
  int nResult = 6;
  DWORD QueryTDF(const KELParamQueryTDF&, bool) override { return 0; }
  IKELTDF* GetInterfaceQueryTDF(DWORD, bool) override { return nullptr; }
  BOOL TDFReady(const char*) override { return FALSE; }
  DWORD ChangePwd(const KELParamChangePwd& param) override {
    changes.push_back(param);
    // The first change gets handle 71, well apart from the verification handles that start at 41.
    return 70 + static_cast<DWORD>(changes.size());
  }
  IKELChangePasswd* GetInterfaceChangePasswd(DWORD) override { return this; }
  BOOL OpenPage(const KELParamOpenPage& param) override {
    pages.push_back(param);
    return TRUE;
  }
  void Cancel(DWORD) override {}
  // Releases are not recorded on this side, so the tests can check them only for verifications.
  void Release(DWORD) override {}
  int GetResult() override { return nResult; }
};

// ---- Rules ----

TEST(ReportViewRules, EachFixedViewHasItsPageAndValueNames) {
  struct Row {
    int view, page;
    const char *font, *layout;
  };
  // The names are value names in the stored configuration and are compared letter for letter; a
  // changed letter would make a view read and write another value.
  const Row rows[] = {{8, 981, "FontSizeStkMatch", "FieldIDStkMatch"},
                      {9, 983, "FontSizeStkStore", "FieldIDStkStore"},
                      {10, 985, "FontSizeStkFin", "FieldIDStkFin"},
                      {11, 891, "FontSizeFXMatch", "FieldIDFXMatch"},
                      {12, 893, "FontSizeFXPOTOI", "FieldIDFXOPTOI"},
                      {13, 895, "FontSizeTrans", "FieldIDTrans"}};
  for (const Row& row : rows) {
    EXPECT_EQ(CReportViewBase::ReportPageOfView(row.view), row.page) << row.view;
    EXPECT_STREQ(CReportViewBase::FontSizeValueName(row.view), row.font);
    EXPECT_STREQ(CReportViewBase::FieldLayoutValueName(row.view), row.layout);
  }
  // 7 and 14 are the neighbours just outside the range 8 to 13. The name lookups answer a null
  // pointer there, not an empty string, so a caller has to test for it.
  for (int view : {0, 7, 14}) {
    EXPECT_EQ(CReportViewBase::ReportPageOfView(view), 0);
    EXPECT_EQ(CReportViewBase::FontSizeValueName(view), nullptr);
    EXPECT_EQ(CReportViewBase::FieldLayoutValueName(view), nullptr);
  }
}

TEST(ReportViewRules, NextReportPageWrapsAndFallsBackToTheFirst) {
  const std::vector<int> menu = {8, 9, 10, 13};
  struct Row {
    std::vector<int> pages;
    int current, next;
  };
  // What happens to a page missing from the menu depends on the last entry: 12 is below 13 in the
  // first menu and stays 12, but it is above 11 in the menu 8, 9, 11 and goes to 8. An entry above
  // 13 counts as no page to step to, so 8 followed by 20 leads back to 8.
  const Row rows[] = {
      {menu, 8, 9},    {menu, 10, 13}, {menu, 13, 8},  // the last page wraps to the first
      {menu, 12, 12},                                  // missing, below the last: the same page
      {{8, 9, 11}, 12, 8},                             // missing, above the last entry
      {{8, 9, 20}, 14, 8},                             // missing, above 13
      {{8, 20}, 8, 8},                                 // the next entry is above 13
      {{}, 11, 11},                                    // no menu keeps the page
  };
  for (const Row& row : rows)
    EXPECT_EQ(CReportViewBase::FindNextReportPage(row.pages, row.current), row.next)
        << "from " << row.current;
}

TEST(ReportViewRules, SymbolKindsAccountsAndErrorMessages) {
  for (int kind : {1, 2, 3, 5, 8, 12}) EXPECT_TRUE(CReportViewBase::IsReportSymbolKind(kind, 0));
  for (int kind : {0, 13, -1}) EXPECT_FALSE(CReportViewBase::IsReportSymbolKind(kind, 1));
  // Kind 4 is the one decided by the second argument: 1 and 2 are accepted, 3 is not.
  EXPECT_TRUE(CReportViewBase::IsReportSymbolKind(4, 1));
  EXPECT_TRUE(CReportViewBase::IsReportSymbolKind(4, 2));
  EXPECT_FALSE(CReportViewBase::IsReportSymbolKind(4, 3));

  // Empty pieces are dropped, both between two commas and after the last one, so three commas
  // still give two accounts.
  EXPECT_EQ(CReportViewBase::SplitAccounts("1234567,,7654321,"),
            (std::vector<std::string>{"1234567", "7654321"}));
  EXPECT_TRUE(CReportViewBase::SplitAccounts("").empty());

  using V = std::vector<UINT>;
  // Two messages come out in order: the first belongs to the kind, the second to the result. Kind
  // 1 gives 50276, then result 7 adds 50300.
  EXPECT_EQ(CReportViewBase::ReportErrorMessages(1, 7), (V{50276, 50300}));
  EXPECT_EQ(CReportViewBase::ReportErrorMessages(2, 12), (V{50308, 50303}));
  // Kind 5 has a message of its own and adds nothing for the result.
  EXPECT_EQ(CReportViewBase::ReportErrorMessages(5, 0), (V{50304}));
  // Kind 0 has no message of its own, so only the result speaks; result 11 has none, and the list
  // is empty.
  EXPECT_EQ(CReportViewBase::ReportErrorMessages(0, 10), (V{57604}));
  EXPECT_TRUE(CReportViewBase::ReportErrorMessages(0, 11).empty());
}

TEST(ReportPanelRules, AccountsAnswersAndFocusOrder) {
  // Short numbers are filled with leading zeros to seven digits, so 12345 gets two.
  EXPECT_EQ(CReportLoginPanel::NormaliseAccount("12345"), "0012345");
  EXPECT_EQ(CReportLoginPanel::NormaliseAccount("1234567"), "1234567");
  EXPECT_EQ(CReportLoginPanel::NormaliseAccount("0000000"), "0000000");
  EXPECT_EQ(CReportLoginPanel::NormaliseAccount("000"), "000") << "a zero value stays";
  // One letter is enough to leave the text as typed, without padding.
  EXPECT_EQ(CReportLoginPanel::NormaliseAccount("12a45"), "12a45");
  EXPECT_EQ(CReportLoginPanel::NormaliseAccount(""), "");

  struct Answer {
    int kind, result;
    UINT text;
  };
  // With kind 0 the result picks the message, and result 6, the accepted one, gives 0 for none.
  // With the other kinds the kind picks it. Unlike ReportErrorMessages, a single message comes
  // back, so kind 1 yields just 50276.
  const Answer answers[] = {{0, 6, 0},     {0, 7, 50300}, {0, 8, 50301}, {0, 9, 50302},
                            {0, 10, 57604}, {0, 12, 50303}, {1, 0, 50276}, {2, 0, 50308},
                            {9, 0, 50308}, {3, 0, 57607}, {4, 0, 57606}, {5, 0, 50304}};
  for (const Answer& a : answers)
    EXPECT_EQ(CReportLoginPanel::AnswerMessage(a.kind, a.result), a.text) << a.kind << "/" << a.result;

  const int login = CReportLoginPanel::kModeLogin;
  const int change = CReportLoginPanel::kModeChangePassword;
  // States 1 to 4 are the edits and 5 to 7 the buttons. Login mode has only two edits, so Tab goes
  // from 2 straight to 5, while the change mode goes on to 3.
  EXPECT_EQ(CReportLoginPanel::NextFocusState(2, FALSE, login), 5);
  EXPECT_EQ(CReportLoginPanel::NextFocusState(2, FALSE, change), 3);
  EXPECT_EQ(CReportLoginPanel::NextFocusState(7, FALSE, login), 1);
  EXPECT_EQ(CReportLoginPanel::NextFocusState(0, FALSE, login), 1);
  // TRUE walks backwards: from the first button to the last edit of the mode, which is 2 for a
  // login and 4 for a change.
  EXPECT_EQ(CReportLoginPanel::NextFocusState(5, TRUE, login), 2);
  EXPECT_EQ(CReportLoginPanel::NextFocusState(5, TRUE, change), 4);
  EXPECT_EQ(CReportLoginPanel::NextFocusState(1, TRUE, login), 7);
  EXPECT_EQ(CReportLoginPanel::NextFocusState(0, TRUE, login), 0) << "another window: no move";
}

TEST(ReportPanelRules, TheFormStandsAroundTheCentre) {
  ReportPanelMetrics m;
  // The centre of 600 is 300. The wider label, 100, sets the left column from 200 to 300, and the
  // edits take 300 to 400 beside it.
  m.client = CSize(600, 500);
  m.label1 = CSize(80, 20);
  m.label2 = CSize(100, 18);
  m.captionHeight = 24;
  m.textHeight = 20;
  m.buttonTextWidth[0] = 40;
  m.buttonTextWidth[1] = 60;
  m.buttonTextWidth[2] = 40;
  m.rows = 2;
  const ReportPanelLayout login = CalcReportPanelLayout(m);
  EXPECT_EQ(login.box, CRect(200, 20, 400, 84));
  EXPECT_EQ(login.labels[0], CRect(200, 104, 300, 124));
  // Rows stand 40 apart: the first at 104, the second at 104 + 40 = 144.
  EXPECT_EQ(login.edits[1], CRect(300, 144, 400, 164));
  EXPECT_TRUE(login.edits[2].IsRectEmpty()) << "two rows in login mode";
  // The text width of 60 plus 20 makes 80, so the button spans 260 to 340. The outer buttons keep
  // a gap of 10 to it, at 250 and 350.
  EXPECT_EQ(login.buttons[1], CRect(260, 184, 340, 224)) << "centred on x, two texts tall";
  EXPECT_EQ(login.buttons[0].right, 250);
  EXPECT_EQ(login.buttons[2].left, 350);
  EXPECT_EQ(login.hint.top, login.buttons[0].bottom + 80);
  m.rows = 4;
  const ReportPanelLayout change = CalcReportPanelLayout(m);
  // The fourth row starts at 104 + 3 * 40 = 224, and the buttons follow one step later at 264.
  EXPECT_EQ(change.edits[3], CRect(300, 224, 400, 244));
  EXPECT_EQ(change.buttons[1].top, 264);
}

// The installation's rights lead to the report views: 分析 offers the stock match report, and
// the account pages (the report menu of the "+" key and of the change-password button) list
// every report view and the login account view, so "+" goes round all six.
TEST(ReportViewRoads, TheInstallationsMenusReachEveryReportView) {
  CMenuRights rights;
  // This reads the rights file from the module folder, not a test text, so a change to its menus
  // can fail this test.
  ASSERT_TRUE(rights.LoadFromText(ReadAll(win::GetModuleFolder() + "/QOZRUVO.XML")));
  std::vector<std::string> analysis;
  for (int i = 0; i < rights.GetTopMenuCount(); ++i) {
    const CMenuRightsMenu* menu = rights.GetTopMenu(i);
    if (menu->GetName() != "Analysis") continue;
    for (int j = 0; j < menu->GetChildCount(); ++j) analysis.push_back(menu->GetChild(j)->Url());
  }
  EXPECT_NE(std::find(analysis.begin(), analysis.end(), "module://8"), analysis.end());

  std::vector<UINT> ids;
  ASSERT_TRUE(rights.CollectModuleIds(ids, 1500));
  // The menu does list 14, so the round below shows that the stepping rule, and not the menu,
  // leaves it out.
  EXPECT_EQ(ids, (std::vector<UINT>{8, 9, 10, 11, 12, 13, 14}));
  const std::vector<int> pages(ids.begin(), ids.end());
  // Eight steps are two more than there are pages: from 13 the next entry is 14, above the limit,
  // so the walk returns to 8 and goes on to 9.
  std::vector<int> walk = {8};
  while (walk.size() < 8) walk.push_back(CReportViewBase::FindNextReportPage(pages, walk.back()));
  EXPECT_EQ(walk, (std::vector<int>{8, 9, 10, 11, 12, 13, 8, 9}))
      << "the login account view is left out of the round";
}

// ---- The view in a main frame ----

class ReportViewTest : public UiTest {
 protected:
  // With the simulated market the hub's symbol table knows the market's symbols.
  virtual bool WithMarket() const { return false; }
  void SetUp() override {
    UiTest::SetUp();
    // WithMarket is virtual and asked from SetUp, when the derived fixture is already complete, so
    // its override takes effect here.
    if (WithMarket()) {
      // The window has to exist first, because its handle is passed to the engine.
      ASSERT_TRUE(engine.CreateTop(0, 0, 10, 10, WS_POPUP));
      ASSERT_NO_FATAL_FAILURE(StartSimEngine(PrepareSimMarket(), engine.GetSafeHwnd()));
    }
    // Opened with 0, the same number CReportFrame gives as its frame number; the values the views
    // store are read back through this object.
    ASSERT_TRUE(config.Open(0));
    for (const char* name : {"FocusWnd", "FontSizeStkMatch", "FontSizeStkStore", "LFocusSymbol",
                             "RFocusSymbol"})
      config.SaveString(CReportViewBase::kSection, name, "");
    // A stored font size of 0 means the system default, and a stored side of 0 makes a view start
    // on side 1.
    config.SaveInt(CReportViewBase::kSection, "FocusWnd", 0);
    config.SaveInt(CReportViewBase::kSection, "FontSizeStkMatch", 0);
    config.SaveInt(CReportViewBase::kSection, "FontSizeStkStore", 0);
    frame = new CReportFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW));
    frame->ShowWindow(SW_SHOW);
    // The views join the hub's notify windows; the login texts need it too.
    ASSERT_TRUE(hub.Start("reportview"));
    // Both globals now point at members of this fixture, so TearDown has to clear them.
    KELSetVerifyService(&verify);
    KELSetReportService(&service);
  }
  void TearDown() override {
    KELSetVerifyService(nullptr);
    KELSetReportService(nullptr);
    // The frame takes its child views with it while the hub they joined is still running; the hub
    // stops only afterwards.
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    hub.Stop();
    if (WithMarket()) StopSimEngine();
  }
  template <class View>
  View* Open() {
    // The view is made with new and never deleted here, since after Create its window owns it. A
    // test must not use the pointer after destroying that window.
    auto* view = new View;  // owns itself once its window exists
    if (!view->Create(nullptr, "report", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, 1))
      return nullptr;
    // Create alone does not finish the view; InitView has to be called by hand, after the window
    // exists.
    view->InitView();
    return view;
  }
  // The login panel's OK with the account and password typed.
  void LogIn(CReportViewBase* view, const char* account, const char* password) {
    // The texts are set without SetTyping, so seven characters do not move the focus. The click is
    // sent, not posted, so a request is already on its way when this returns.
    CReportLoginPanel& panel = view->GetLoginPanel();
    panel.GetEdit(0).SetWindowText(account);
    panel.GetEdit(1).SetWindowText(password);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CReportLoginPanel::kOkButton, BN_CLICKED), 0);
  }

  CReportApp app;
  CRecordingWnd engine{"engine"};
  CScratchHub hub;
  CUserRegConfig config;
  CReportFrame* frame = nullptr;
  CVerifyService verify;
  CReportService service;
};

TEST_F(ReportViewTest, TheLoginPanelFillsTheViewUntilLoginThenTheTickPanesShareTheLowerHalf) {
  CReportView* view = Open<CReportView>();
  ASSERT_NE(view, nullptr);
  CRect rc;
  view->GetLoginPanel().GetWindowRect(&rc);
  EXPECT_TRUE(view->GetLoginPanel().IsWindowVisible());
  EXPECT_EQ(rc.Width(), 600);
  EXPECT_EQ(rc.Height(), 400);
  EXPECT_FALSE(view->GetLeftTickPane().IsWindowVisible());
  EXPECT_EQ(view->GetLoginPanel().GetCaption(), win::LoadStringText(42160));
  EXPECT_FALSE(view->AcceptsTyping());
  // The focus goes to the account field; Tab walks to the password and then the OK button.
  CReportLoginPanel& panel = view->GetLoginPanel();
  view->SetFocus();
  // Pumped rather than checked at once, because the focus may arrive only after further messages.
  ASSERT_TRUE(PumpUntil([&] { return CWnd::GetFocus() == &panel.GetEdit(0); }));
  for (CWnd* next : {static_cast<CWnd*>(&panel.GetEdit(1)), static_cast<CWnd*>(&panel.GetButton(0))}) {
    MSG tab{CWnd::GetFocus()->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
    // No message loop picks up keys here, so the key is handed straight to the panel's
    // PreTranslateMessage, which must report it as used.
    EXPECT_TRUE(panel.PreTranslateMessage(&tab));
    EXPECT_EQ(CWnd::GetFocus(), next);
  }

  frame->bLoggedIn = TRUE;
  view->RecalcLayout();
  EXPECT_FALSE(view->GetLoginPanel().IsWindowVisible());
  EXPECT_TRUE(view->GetRightTickPane().IsWindowVisible());
  // The lower half of 600 by 400 starts at 200 and splits at 300. One pixel on each side is kept
  // for the frame, which gives 1 to 299 and 201 to 399, hence the width of 298 below.
  EXPECT_EQ(view->GetTickFrame(1), CRect(1, 201, 299, 399));
  EXPECT_EQ(view->GetTickFrame(2), CRect(301, 201, 599, 399));
  view->GetRightTickPane().GetWindowRect(&rc);
  EXPECT_EQ(rc.Width(), 298);
  // The focused side's frame in report colour 3, the other in colour 2.
  CReportColorTable colors;
  // The expected colours come from the frame's own colour set, so the test does not depend on one
  // style.
  colors.SetStyle(frame->GetMatchColorSet());
  // With equal colours the two pixel checks below would pass whichever side had the focus.
  ASSERT_NE(colors.GetColor(2), colors.GetColor(3));
  // The points (0, 300) and (599, 300) lie in the one-pixel frames, just outside the pane
  // rectangles. The view has to be repainted before its surface is read, or the old colours would
  // still be there.
  auto frames = [&] {
    view->Invalidate();
    view->UpdateWindow();
    return std::make_pair(view->GetSurface().GetPixel(0, 300), view->GetSurface().GetPixel(599, 300));
  };
  EXPECT_EQ(frames(), std::make_pair(colors.GetColor(3), colors.GetColor(2)));
  view->SendMessage(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(frames(), std::make_pair(colors.GetColor(2), colors.GetColor(3)));

  // "/" hides the panes for every report view of the frame; a second "/" brings them back.
  MSG slash{view->GetSafeHwnd(), WM_CHAR, '/', 0};
  EXPECT_TRUE(view->PreTranslateMessage(&slash));
  EXPECT_FALSE(frame->bShowTick);
  EXPECT_FALSE(view->GetRightTickPane().IsWindowVisible());
  // Hidden panes also lose their rectangles, so nothing is left to draw a frame around.
  EXPECT_TRUE(view->GetTickFrame(1).IsRectEmpty());
  EXPECT_TRUE(view->PreTranslateMessage(&slash));
  EXPECT_TRUE(frame->bShowTick);
  EXPECT_TRUE(view->GetRightTickPane().IsWindowVisible());
}

// The page document makes each report view from its fixed view number; every view stands with
// its caption and the control ids of its panel, hosted report window and panes.
TEST_F(ReportViewTest, EachFixedViewIsItsReportViewWithItsCaptionAndWindows) {
  // Set before the views are created, so their hosted report windows show at once in place of the
  // login panel.
  frame->bLoggedIn = TRUE;
  struct Row {
    int view;
    const char* name;
    UINT caption, panel, hosted, left, right;
  };
  // Views 9, 11, 12 and 13 share the panel id 9709 and the pane ids 9697 and 9698; the first three
  // of them also share the hosted id 9691. Only view 8 and view 10 have panel and pane ids of
  // their own.
  const Row rows[] = {{8, "CReportView", 42160, 9708, 9690, 9695, 9696},
                      {9, "CReportStoreQueryView", 42161, 9709, 9691, 9697, 9698},
                      {10, "CReportFinanceQueryView", 42162, 9710, 9692, 9699, 9700},
                      {11, "CReportMatchViewFX", 42165, 9709, 9691, 9697, 9698},
                      {12, "CReportFXOPTOI", 42166, 9709, 9691, 9697, 9698},
                      {13, "CReportTransQuery", 42167, 9709, 9712, 9697, 9698}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The class is looked up by number and the object made through it, so the test covers the
    // lookup as well as the view.
    CRuntimeClass* made = CqoDoc::GetFixedViewClass(row.view);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->m_lpszClassName, row.name);
    auto* view = dynamic_cast<CReportViewBase*>(made->CreateObject());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Create(nullptr, "report", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, 1));
    view->InitView();
    EXPECT_EQ(view->GetFixedViewNumber(), row.view);
    EXPECT_EQ(view->GetViewCaption(), win::LoadStringText(row.caption));
    EXPECT_EQ(view->GetLoginPanel().GetDlgCtrlID(), static_cast<int>(row.panel));
    EXPECT_EQ(view->GetLeftTickPane().GetDlgCtrlID(), static_cast<int>(row.left));
    EXPECT_EQ(view->GetRightTickPane().GetDlgCtrlID(), static_cast<int>(row.right));
    CWnd* hosted = view->GetReportWnd();
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->GetDlgCtrlID(), static_cast<int>(row.hosted));
    EXPECT_TRUE(hosted->IsWindowVisible()) << "logged in: the report shows";
    EXPECT_TRUE(view->IsInitialised());
    // Destroyed before the next row, since several rows use the same control ids under the same
    // parent.
    view->DestroyWindow();
  }
  // View 14 stands outside the table: only its class is checked here, and its password form has a
  // test of its own.
  CRuntimeClass* account = CqoDoc::GetFixedViewClass(14);
  ASSERT_NE(account, nullptr);
  EXPECT_STREQ(account->m_lpszClassName, "CLoginChDataView");
}

TEST_F(ReportViewTest, TabAndPaneClicksChooseTheFocusedSideAndStoreIt) {
  frame->bLoggedIn = TRUE;
  // The panes start hidden to show that Tab still switches the side, which decides where a symbol
  // is stored.
  frame->bShowTick = FALSE;
  CReportView* view = Open<CReportView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetFocusSide(), 1);
  view->SendMessage(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(view->GetFocusSide(), 2) << "also with the panes hidden";
  EXPECT_EQ(config.LoadInt(CReportViewBase::kSection, "FocusWnd", 0), 2);

  frame->bShowTick = TRUE;
  view->RecalcLayout();
  view->SendMessage(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(view->GetFocusSide(), 1);
  // A click in the right pane makes the right side the focused one.
  view->GetRightTickPane().SendMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(view->GetFocusSide(), 2);
  EXPECT_EQ(config.LoadInt(CReportViewBase::kSection, "FocusWnd", 0), 2);
  // The right mouse button picks the side just as the left one does above.
  view->GetLeftTickPane().SendMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(view->GetFocusSide(), 1);

  // A new view of the frame starts on the stored side.
  view->SendMessage(WM_KEYDOWN, VK_TAB, 0);
  CReportStoreQueryView* other = Open<CReportStoreQueryView>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetFocusSide(), 2);
}

TEST_F(ReportViewTest, FontCommandsStepTheSizeAndStoreItOnlyWhileLoggedIn) {
  CFontMgr2* fonts = GetFontMgr2();
  ASSERT_NE(fonts, nullptr);
  // Asked for rather than written as a number, so the comparisons hold whatever the system default
  // is.
  const int fallback = fonts->GetSysDefaultFontSize();
  CReportView* view = Open<CReportView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetReportFontSize(), fallback) << "a stored 0 is the system default";
  view->SendMessage(WM_COMMAND, CReportViewBase::kFontLarger, 0);
  EXPECT_EQ(view->GetReportFontSize(), fallback) << "logged out: disabled";

  frame->bLoggedIn = TRUE;
  view->SendMessage(WM_COMMAND, CReportViewBase::kFontLarger, 0);
  const int larger = view->GetReportFontSize();
  EXPECT_GT(larger, fallback);
  // The default of -1 tells a missing value from a stored 0.
  EXPECT_EQ(config.LoadInt(CReportViewBase::kSection, "FontSizeStkMatch", -1), larger);
  EXPECT_EQ(config.LoadInt(CReportViewBase::kSection, "FontSizeStkStore", -1), 0)
      << "each view has its own value";
  // The panes keep their size.
  EXPECT_EQ(view->GetLeftTickPane().GetTickModeData()->GetFontSize(), 12);

  CReportView* second = Open<CReportView>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetReportFontSize(), larger) << "the stored size comes back";
  view->SendMessage(WM_COMMAND, CReportViewBase::kFontDefault, 0);
  EXPECT_EQ(view->GetReportFontSize(), fallback);
  // The default command stores 0 and not the size itself, so the view goes on following the system
  // default.
  EXPECT_EQ(config.LoadInt(CReportViewBase::kSection, "FontSizeStkMatch", -1), 0);

  // The position view hands the command to its panes too; they keep their size.
  CReportStoreQueryView* store = Open<CReportStoreQueryView>();
  ASSERT_NE(store, nullptr);
  store->SendMessage(WM_COMMAND, CReportViewBase::kFontLarger, 0);
  // Posted messages are run first, so a size change that reaches the panes later would still be
  // seen by the checks.
  PumpPosted();
  EXPECT_GT(store->GetReportFontSize(), fallback);
  EXPECT_EQ(store->GetLeftTickPane().GetTickModeData()->GetFontSize(), 12);
  EXPECT_EQ(store->GetRightTickPane().GetTickModeData()->GetFontSize(), 12);
}

TEST_F(ReportViewTest, AStarLogsOutAndEmptiesTheAccountAndTheFrameRoutesNotices) {
  frame->bLoggedIn = TRUE;
  frame->account = "1234567";
  frame->password = "pw";
  CReportView* view = Open<CReportView>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsInitialised());
  EXPECT_TRUE(view->AcceptsTyping());
  // The stock match view drops the report notice while logged in.
  EXPECT_EQ(view->SendMessage(QOM_KEL_NOTIFY, 0, 5), 1);
  // The star does what a logout needs in one step: it clears the flag, empties both texts in the
  // frame and brings the panel back.
  MSG star{view->GetSafeHwnd(), WM_CHAR, '*', 0};
  EXPECT_TRUE(view->PreTranslateMessage(&star));
  EXPECT_FALSE(frame->bLoggedIn);
  EXPECT_EQ(frame->account, "");
  EXPECT_EQ(frame->password, "");
  EXPECT_TRUE(view->GetLoginPanel().IsWindowVisible());

  // Colour change: answered; a login-service notice other than kind 18 is not the view's.
  EXPECT_EQ(view->SendMessage(QOM_MATCH_COLORS, 0, 0), 1);
  QOV_NOTIFY_CMD record{};
  record.nCommand = 18;
  std::strcpy(record.szText, "2 demo");
  EXPECT_EQ(view->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record)), 1);
  record.nCommand = 17;
  EXPECT_EQ(view->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record)), 0);
  // The command number alone is not enough: with 18 the text "2 demo" is taken, while "x" is left
  // unanswered.
  std::strcpy(record.szText, "x");
  record.nCommand = 18;
  EXPECT_EQ(view->SendMessage(QOM_APP_NOTIFY, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record)), 0);
}

TEST_F(ReportViewTest, TheLoginPanelSendsTheAccountAndTakesOnlyItsOwnAnswer) {
  CReportView* view = Open<CReportView>();
  ASSERT_NE(view, nullptr);
  CReportLoginPanel& panel = view->GetLoginPanel();

  // An empty account asks for one.
  {
    // The script must stand before the message box opens. The pushed IDOK closes the box, and the
    // request keeps its text for the check.
    win::CModalScript script;
    script.Push(IDOK);
    LogIn(view, "", "");
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(57605));
    EXPECT_TRUE(verify.sent.empty());
  }

  LogIn(view, "12345", "secret");
  ASSERT_EQ(verify.sent.size(), 1u);
  EXPECT_STREQ(verify.sent[0].szAccount, "0012345") << "five digits get two leading zeros";
  EXPECT_STREQ(verify.sent[0].szPassword, "secret");
  std::string shown;
  panel.GetEdit(0).GetWindowText(shown);
  EXPECT_EQ(shown, "0012345");
  EXPECT_TRUE(panel.IsPending());
  // The disabled button keeps a second request from being sent while the first one is open.
  EXPECT_FALSE(panel.GetButton(0).IsWindowEnabled());
  // 40 plus one stored request makes 41, the handle the answer below has to carry.
  EXPECT_EQ(panel.GetRequestHandle(), 41u);

  // Another request's answer leaves the panel waiting.
  view->SendMessage(QOM_KEL_NOTIFY, 0, 99);
  EXPECT_TRUE(panel.IsPending());

  // 6 is the accepted status; it is set before the notice because the result is read while the
  // notice is handled.
  verify.result.nStatus = 6;
  view->SendMessage(QOM_KEL_NOTIFY, 0, 41);
  EXPECT_FALSE(panel.IsPending());
  EXPECT_TRUE(panel.GetButton(0).IsWindowEnabled());
  // The frame gets the padded account, not the five digits that were typed.
  EXPECT_EQ(frame->account, "0012345");
  EXPECT_EQ(frame->password, "secret");
  EXPECT_EQ(verify.released, (std::vector<int>{41}));
  // The frame's login flag is waited for by pumping, since it need not be set when the notice
  // returns.
  ASSERT_TRUE(PumpUntil([&] { return frame->bLoggedIn == TRUE; }));
  EXPECT_FALSE(panel.IsWindowVisible());
  EXPECT_TRUE(view->GetLeftTickPane().IsWindowVisible());
  ASSERT_FALSE(service.pages.empty()) << "the report page is told after the login";
  // 981 is the page of view 8 in the table of fixed views.
  EXPECT_EQ(service.pages.back().nPage, 981);
  EXPECT_STREQ(service.pages.back().szAccount, "0012345");
}

TEST_F(ReportViewTest, TheSeventhTypedAccountCharacterMovesToThePassword) {
  CReportView* view = Open<CReportView>();
  ASSERT_NE(view, nullptr);
  CReportLoginPanel& panel = view->GetLoginPanel();
  panel.SetFocusState(1);
  ASSERT_EQ(CWnd::GetFocus(), &panel.GetEdit(0));
  auto type = [&](const char* text) {
    // The flag goes up before the text changes, because the change itself triggers the move; the
    // same text set without it leaves the focus alone.
    panel.SetTyping();  // as a key pressed in the edit does
    panel.GetEdit(0).SetWindowText(text);
  };
  type("123456");
  EXPECT_EQ(CWnd::GetFocus(), &panel.GetEdit(0));
  type("1234567");
  EXPECT_EQ(CWnd::GetFocus(), &panel.GetEdit(1));
  EXPECT_EQ(panel.GetInput(0), "1234567");
  // State 2 is the password edit, so the recorded state has moved together with the focus.
  EXPECT_EQ(panel.GetFocusState(), 2);
  // A text set without typing leaves the focus where it is.
  panel.SetFocusState(1);
  panel.GetEdit(0).SetWindowText("7654321");
  EXPECT_EQ(CWnd::GetFocus(), &panel.GetEdit(0));
  // Enter in the account field of a new account without a password goes on to the password.
  MSG enter{panel.GetEdit(0).GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
  EXPECT_TRUE(panel.GetEdit(0).PreTranslateMessage(&enter));
  // With the password empty, Enter must not send a request; it acts as a step to the next field
  // instead.
  EXPECT_TRUE(verify.sent.empty());
  EXPECT_EQ(CWnd::GetFocus(), &panel.GetEdit(1));
}

TEST_F(ReportViewTest, AWrongPasswordShowsItsMessageAndKeepsThePanel) {
  CReportView* view = Open<CReportView>();
  ASSERT_NE(view, nullptr);
  LogIn(view, "7654321", "wrong");
  ASSERT_EQ(verify.sent.size(), 1u);
  // Status 7 leads to message 50300, as in the table of panel answers.
  verify.result.nStatus = 7;
  {
    win::CModalScript script;
    script.Push(IDOK);
    view->SendMessage(QOM_KEL_NOTIFY, 0, static_cast<LPARAM>(view->GetLoginPanel().GetRequestHandle()));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(50300));
  }
  // If a login had been posted by mistake, it would run here, before the checks that nobody is
  // logged in.
  PumpPosted();
  EXPECT_FALSE(frame->bLoggedIn);
  EXPECT_EQ(frame->account, "");
  EXPECT_TRUE(view->GetLoginPanel().IsWindowVisible());
  EXPECT_FALSE(view->GetLoginPanel().IsPending());

  // A notice kind other than 0 has its own message; a cancel ends a running request.
  LogIn(view, "7654321", "again");
  // While logged out the account command leaves the request running, so only the panel's own
  // cancel message ends it.
  view->SendMessage(WM_COMMAND, CReportViewBase::kAccountCommand, 0);
  EXPECT_TRUE(view->GetLoginPanel().IsPending()) << "the account command while logged out";
  view->GetLoginPanel().SendMessage(QOM_REPORT_PANEL_CANCEL, 0, 0);
  EXPECT_FALSE(view->GetLoginPanel().IsPending());
  EXPECT_TRUE(view->GetLoginPanel().GetButton(0).IsWindowEnabled());

  // An answer without its record says so, releases the request and gives the form back.
  LogIn(view, "7654321", "again");
  // Kept in a variable, because it is compared with the released handles after the panel has
  // finished with the request.
  const DWORD handle = view->GetLoginPanel().GetRequestHandle();
  verify.bNoRecord = true;
  {
    win::CModalScript script;
    script.Push(IDOK);
    view->SendMessage(QOM_KEL_NOTIFY, 0, static_cast<LPARAM>(handle));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(50273));
  }
  EXPECT_FALSE(view->GetLoginPanel().IsPending());
  // The request has to end here too: a panel left waiting would keep its button disabled, and no
  // further login could be tried.
  EXPECT_TRUE(view->GetLoginPanel().GetButton(0).IsWindowEnabled());
  EXPECT_EQ(verify.released.back(), static_cast<int>(handle));
  EXPECT_FALSE(frame->bLoggedIn);
}

TEST_F(ReportViewTest, TheLoginAccountViewChangesTheStoredPassword) {
  frame->account = "1234567";
  frame->password = "old";
  auto* view = new CLoginChDataView;
  ASSERT_TRUE(view->Create(nullptr, "login", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, 1));
  CReportLoginPanel& panel = view->GetLoginPanel();
  EXPECT_EQ(panel.GetMode(), CReportLoginPanel::kModeChangePassword);
  // The fourth edit shows only in this mode. The edits are the account, the old password, the new
  // one and its repetition, in that order.
  EXPECT_TRUE(panel.GetEdit(3).IsWindowVisible());
  view->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return CWnd::GetFocus() == &panel.GetEdit(0); }))
      << "the account field takes the keys";
  auto fill = [&](const char* confirm) {
    panel.GetEdit(0).SetWindowText("1234567");
    panel.GetEdit(1).SetWindowText("old");
    panel.GetEdit(2).SetWindowText("new1");
    panel.GetEdit(3).SetWindowText(confirm);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(CReportLoginPanel::kOkButton, BN_CLICKED), 0);
  };
  {
    win::CModalScript script;
    script.Push(IDOK);
    fill("new2");
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(50277));
    // The two new passwords are compared before sending, so a mismatch costs a message and no
    // request.
    EXPECT_TRUE(service.changes.empty());
  }
  fill("new1");
  ASSERT_EQ(service.changes.size(), 1u);
  EXPECT_STREQ(service.changes[0].szOldPassword, "old");
  EXPECT_STREQ(service.changes[0].szNewPassword, "new1");
  {
    win::CModalScript script;
    script.Push(IDOK);
    // The service's default result of 6 makes this a success, which has a message box too, so the
    // script is needed here as well.
    view->SendMessage(QOM_KEL_NOTIFY, 0, static_cast<LPARAM>(panel.GetRequestHandle()));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(50309));
  }
  // The frame's password must follow the change, since the views log in with the text kept there.
  EXPECT_EQ(frame->password, "new1");
  EXPECT_FALSE(panel.IsPending());

  // The account command, routed from the page view, gives up a running change.
  fill("new1");
  ASSERT_TRUE(panel.IsPending());
  // The command goes through OnCmdMsg, the way a parent view passes it on, and TRUE says that this
  // view handled it.
  EXPECT_TRUE(view->OnCmdMsg(CReportViewBase::kAccountCommand, CN_COMMAND, nullptr, nullptr));
  EXPECT_FALSE(panel.IsPending());
  EXPECT_EQ(frame->password, "new1") << "a cancel changes nothing";
}

TEST_F(ReportViewTest, AnAddressWithAccountsLogsInWithTheFirstAndThePlusKeyOpensTheNextPage) {
  auto* doc = new CqoDoc;  // closes itself with its last view
  CDocUrl url;
  // The part after the question mark is the account list; its empty middle entry must not become
  // an account.
  ASSERT_TRUE(url.Parse("module://8?1234567,,7654321"));
  doc->SetUrl(url);
  auto* host = new CHostView;  // deletes itself with its window
  // The host joins the document before its window is made, and the report view then sits inside
  // the host and not directly in the frame, so it can reach the address.
  doc->AddView(host);
  ASSERT_TRUE(host->Create(nullptr, "host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, 2));
  auto* view = new CReportView;
  ASSERT_TRUE(view->Create(nullptr, "report", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), host, 1));
  // InitView is the step that takes the accounts from the address and logs in, with no
  // verification request and no password.
  view->InitView();
  EXPECT_TRUE(frame->bLoggedIn);
  EXPECT_EQ(frame->account, "1234567");
  EXPECT_EQ(frame->password, "") << "logged in without a password";
  EXPECT_EQ(view->GetAccountList(), (std::vector<std::string>{"1234567", "7654321"}));
  // With the accounts gone from the address, they cannot log in a second time from it; the view
  // keeps the list itself.
  EXPECT_EQ(doc->GetUrl().GetQuery(), "") << "the document keeps the address without its query";
  EXPECT_EQ(doc->GetUrlPath(), "8");
  EXPECT_FALSE(view->GetLoginPanel().IsWindowVisible());
  ASSERT_FALSE(service.pages.empty());
  EXPECT_STREQ(service.pages.back().szAccount, "1234567");
  EXPECT_EQ(service.pages.back().nPage, 981);

  frame->pages = {8, 9, 11};
  MSG plus{view->GetSafeHwnd(), WM_CHAR, '+', 0};
  EXPECT_TRUE(view->PreTranslateMessage(&plus));
  // In the list 8, 9, 11 the page after 8 is 9, and it is opened as a module address.
  EXPECT_EQ(frame->opened, (std::vector<std::string>{"module://9"}));
  // Logged out, the next-page key does nothing.
  frame->bLoggedIn = FALSE;
  // The key still counts as used, so it goes no further, but the list of opened addresses stays at
  // one.
  EXPECT_TRUE(view->PreTranslateMessage(&plus));
  EXPECT_EQ(frame->opened.size(), 1u);
  // Destroying the host takes the report view with it, and the document closes itself with its
  // last view.
  host->DestroyWindow();
}

class ReportViewSymbolTest : public ReportViewTest {
 protected:
  // Symbols are checked against the hub's table, so without the market even 2330.TW would be
  // unknown.
  bool WithMarket() const override { return true; }
};

TEST_F(ReportViewSymbolTest, ATypedSymbolGoesToTheFocusedPaneOrWithThePanesHiddenToTheFrame) {
  CReportView* view = Open<CReportView>();
  ASSERT_NE(view, nullptr);
  auto type = [&](const char* symbol) {
    // The text's address travels in the message, which works because SendMessage returns only
    // after it is handled.
    view->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol), 0);
  };
  type("2330.TW");
  EXPECT_EQ(frame->lastSymbol, "") << "logged out: nothing";

  // The panel's login starts the panes.
  view->SendMessage(QOM_REPORT_LOGIN_DONE, 0, 0);
  EXPECT_TRUE(frame->bLoggedIn);
  view->SendMessage(WM_KEYDOWN, VK_TAB, 0);  // the right pane
  type("2330.TW");
  EXPECT_EQ(frame->lastSymbol, "2330.TW");
  // The right side is the focused one, so its value name is used for storing.
  EXPECT_EQ(config.LoadString(CReportViewBase::kSection, "RFocusSymbol", ""), "2330.TW");
  std::string symbol;
  EXPECT_TRUE(view->GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2330.TW") << "the right pane shows it";
  EXPECT_TRUE(frame->shownSymbols.empty());

  // The pane shows its chart and quote table, nothing else.
  CReportTickWndR& pane = view->GetRightTickPane();
  ASSERT_NE(DYNAMIC_DOWNCAST(CReportTickChartWnd, pane.GetChild(0)), nullptr);
  ASSERT_NE(DYNAMIC_DOWNCAST(CReportTickQuoteWnd, pane.GetChild(1)), nullptr);
  EXPECT_TRUE(pane.GetChild(0)->IsWindowVisible());
  EXPECT_TRUE(pane.GetChild(1)->IsWindowVisible());
  // The pane has a slot for each of its window classes, and the ones it does not use stay null, so
  // code that walks them has to allow for that.
  for (int i = 2; i < CTickPaneWnd::kClassCount; ++i) EXPECT_EQ(pane.GetChild(i), nullptr) << i;
  // A click in the chart reaches the view through the pane.
  view->SendMessage(WM_KEYDOWN, VK_TAB, 0);
  ASSERT_EQ(view->GetFocusSide(), 1);
  pane.GetChild(0)->SendMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(view->GetFocusSide(), 2);
  type("NOSUCH.TW");
  // The refused symbol must leave the last one standing, not empty it.
  EXPECT_EQ(frame->lastSymbol, "2330.TW") << "a symbol the table does not know is refused";

  frame->bShowTick = FALSE;
  view->RecalcLayout();
  type("2317.TW");
  // With the panes hidden the symbol goes to the frame, and it is still stored for the focused
  // side.
  EXPECT_EQ(frame->shownSymbols, (std::vector<std::string>{"2317.TW"}));
  EXPECT_EQ(config.LoadString(CReportViewBase::kSection, "RFocusSymbol", ""), "2317.TW");
  EXPECT_EQ(config.LoadString(CReportViewBase::kSection, "LFocusSymbol", ""), "")
      << "stored by the focused side";

  // A new view puts the stored symbols back into its panes.
  CReportView* second = Open<CReportView>();
  ASSERT_NE(second, nullptr);
  // The new view starts on the stored side 2, so its active symbol is the one stored for the right
  // pane, even though the panes are still hidden.
  EXPECT_TRUE(second->GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2317.TW");
}

}  // namespace
