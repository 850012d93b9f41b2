#include "qoUI/QOHtmlCtrl.h"

#include <gtest/gtest.h>

#include "platform/web/WebTestUtil.h"
#include "support/UiTest.h"
#include "web/WebView.h"
#include "win/Controls.h"

namespace {

constexpr int kLoad = 30000;

// A control as the hosts subclass it: records the hooks, then lets the base pass them on.
class CTestHtmlCtrl : public CQOHtmlCtrl {
 public:
  std::vector<std::string> completed;
  std::vector<std::pair<std::string, int>> errors;
  std::vector<std::string> titles;
  // Return TRUE to take a message in PreTranslateMessage.
  std::function<BOOL(CTestHtmlCtrl&, MSG*)> preTranslate;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (preTranslate && preTranslate(*this, pMsg)) return TRUE;
    return CQOHtmlCtrl::PreTranslateMessage(pMsg);
  }

 protected:
  void OnDocumentComplete(LPCSTR url) override {
    completed.push_back(url);
    CQOHtmlCtrl::OnDocumentComplete(url);
  }
  void OnNavigateError(LPCSTR url, int status) override {
    errors.emplace_back(url, status);
    CQOHtmlCtrl::OnNavigateError(url, status);
  }
  void OnTitleChange(LPCSTR title) override {
    titles.push_back(title);
    CQOHtmlCtrl::OnTitleChange(title);
  }
};

class CTestExternal : public CHtmlExternal {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> completed;
  std::vector<int> errors;

  BOOL OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                      std::string& result) override {
    calls.push_back(name);
    if (name != "SetPageInfo") return FALSE;
    result = std::to_string(args.size());
    return TRUE;
  }
  void OnDocumentComplete(LPCSTR url) override { completed.push_back(url); }
  void OnNavigateError(LPCSTR, int status) override { errors.push_back(status); }
};

// A parent that sees the PreTranslateMessage walk of its children's input.
class CWalkParent : public CRecordingWnd {
 public:
  using CRecordingWnd::CRecordingWnd;
  std::vector<MSG> walked;
  UINT swallowKey = 0;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    walked.push_back(*pMsg);
    return pMsg->message == WM_KEYDOWN && pMsg->wParam == swallowKey;
  }
  int Walked(UINT msg) const {
    int n = 0;
    for (const MSG& m : walked) n += m.message == msg;
    return n;
  }
  // The keys of the walked WM_KEYDOWN messages, in order.
  std::string WalkedKeys() const {
    std::string keys;
    for (const MSG& m : walked)
      if (m.message == WM_KEYDOWN) keys += static_cast<char>(m.wParam);
    return keys;
  }
};

class HtmlCtrlTest : public UiTest {
 protected:
  void SetUp() override {
    PrepareBrowserEnv();
    UiTest::SetUp();
    ASSERT_TRUE(m_parent.CreateTop(20, 20, 420, 320));
  }
  void TearDown() override {
    if (m_html.m_hWnd) m_html.DestroyWindow();
    if (m_parent.m_hWnd) m_parent.DestroyWindow();
  }
  // As the panes create theirs: an empty rectangle first, the layout moves it.
  void CreateControl(const CRect& rc = CRect(10, 10, 210, 110)) {
    ASSERT_TRUE(m_html.Create(CRect(0, 0, 0, 0), &m_parent, 1, 3, 0, WS_CHILD | WS_VISIBLE));
    m_html.MoveWindow(&rc);
  }
  std::string Eval(const std::string& script) {
    std::string out;
    EXPECT_TRUE(m_html.ExecScript(script.c_str(), &out)) << script;
    return out;
  }
  // A click of the given button at the middle of the control, as the desktop would deliver it.
  void Click(DWORD down, DWORD up) {
    CRect rc;
    m_html.GetWindowRect(&rc);
    ::SetCursorPos(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2);
    mouse_event(down, 0, 0, 0, 0);
    mouse_event(up, 0, 0, 0, 0);
  }

  CWalkParent m_parent{"parent"};
  CTestHtmlCtrl m_html;
};

TEST_F(HtmlCtrlTest, BlankControlsStartNoEngine) {
  const bool before = web::EngineStarted();
  // A main frame keeps three hidden controls on the blank page.
  CQOHtmlCtrl frameControls[3];
  for (CQOHtmlCtrl& c : frameControls) {
    ASSERT_TRUE(c.Create(CRect(0, 0, 0, 0), &m_parent, 1, 3, 2, WS_CHILD));
    c.Set3DBorder(FALSE);
    c.m_dwOption = 16;
    EXPECT_TRUE(c.Navigate("about:blank"));
    EXPECT_TRUE(c.SetHTML(""));
  }
  CreateControl();
  EXPECT_TRUE(m_html.Navigate("about:blank", navNoHistory));
  PumpPosted();
  EXPECT_EQ(before, web::EngineStarted());
  EXPECT_FALSE(m_html.HasPage());
  EXPECT_EQ("about:blank", m_html.GetLocationURL());
  EXPECT_EQ("", m_html.GetHtmlBody());
  EXPECT_EQ("", m_html.GetHtmltagContent("title"));
  EXPECT_FALSE(m_html.FireEvent("OnQozExternalonunload"));
  EXPECT_FALSE(m_html.IEDefaultPrint("header", "footer"));
  EXPECT_FALSE(m_html.IEDefaultPrintPreview("header", "footer"));
  EXPECT_TRUE(m_html.completed.empty());
  for (CQOHtmlCtrl& c : frameControls) EXPECT_FALSE(c.HasPage());
  // Without a window nothing is shown at all.
  CQOHtmlCtrl loose;
  EXPECT_FALSE(loose.Navigate("http://127.0.0.1:1/"));
  EXPECT_FALSE(loose.SetHTML("<p>x</p>"));
}

TEST_F(HtmlCtrlTest, CreatableByClassName) {
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CQOHtmlCtrl"));
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CQOHtmlCtrl)));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
}

TEST_F(HtmlCtrlTest, ScrollAndSelectionOptionsHoldForEveryDocument) {
  CreateControl();
  // Set before the page exists, as the hosts do right after creation.
  m_html.SetScroll(FALSE);
  m_html.SetSelection(FALSE);
  ASSERT_TRUE(m_html.SetHTML("<html><body><p>text</p></body></html>"));
  auto style = [&] {
    return Eval(
        "(function(){var s=getComputedStyle(document.body);"
        "return s.overflow+' '+(s.userSelect||s.webkitUserSelect);})()");
  };
  ASSERT_TRUE(PumpUntil([&] { return style() == "hidden none"; }, kLoad));
  m_html.SetScroll(TRUE);
  ASSERT_TRUE(PumpUntil([&] { return style() == "visible none"; }, kLoad));
  // A new document keeps them.
  ASSERT_TRUE(m_html.SetHTML("<html><body><p>next</p></body></html>"));
  ASSERT_TRUE(PumpUntil([&] { return style() == "visible none"; }, kLoad));
  m_html.SetSelection(TRUE);
  ASSERT_TRUE(PumpUntil([&] { return style() == "visible auto"; }, kLoad));
}

TEST_F(HtmlCtrlTest, CreateFromStaticTakesThePlaceholdersPlace) {
  CStatic placeholder;
  ASSERT_TRUE(placeholder.Create("", WS_CHILD | WS_VISIBLE, CRect(5, 6, 105, 56), &m_parent, 77));
  ASSERT_TRUE(m_html.CreateFromStatic(77, &m_parent, 3, 0, WS_CHILD | WS_VISIBLE));
  EXPECT_FALSE(::IsWindow(placeholder.m_hWnd));
  EXPECT_EQ(77, m_html.GetDlgCtrlID());
  EXPECT_EQ(&m_html, m_parent.GetDlgItem(77));
  CRect rc;
  m_html.GetWindowRect(&rc);
  m_parent.ScreenToClient(&rc);
  EXPECT_EQ(CRect(5, 6, 105, 56), rc);
  EXPECT_FALSE(m_html.CreateFromStatic(78, &m_parent));
}

TEST_F(HtmlCtrlTest, SetHtmlReadsBackBodyAndTags) {
  CreateControl();
  const std::string body = "<body><p id=\"x\">Hello <b>world</b></p></body>";
  ASSERT_TRUE(m_html.SetHTML(("<html><head><title>\xE5\xA0\xB1\xE5\x83\xB9 &amp; "
                              "\xE6\x96\xB0\xE8\x81\x9E</title></head>" +
                              body + "</html>")
                                 .c_str(),
                             TRUE, nullptr));
  // Read at once: the control waits for its document.
  EXPECT_EQ("\xE5\xA0\xB1\xE5\x83\xB9 & \xE6\x96\xB0\xE8\x81\x9E",
            m_html.GetHtmltagContent("title"));
  EXPECT_EQ(body, m_html.GetHtmlBody());
  EXPECT_EQ("Hello <b>world</b>", m_html.GetHtmltagContent("p"));
  EXPECT_EQ("", m_html.GetHtmltagContent("table"));
  EXPECT_EQ("about:blank", m_html.GetLocationURL());

  // The style refresh of the news views: the same body under a new head.
  ASSERT_TRUE(m_html.SetHTML(
      ("<html><head><style>p{color:red}</style></head>" + m_html.GetHtmlBody() + "</html>")
          .c_str()));
  EXPECT_EQ(body, m_html.GetHtmlBody());
  EXPECT_EQ("", m_html.GetHtmltagContent("title"));
  // Texts are not navigations: the owner hears of neither.
  EXPECT_TRUE(m_html.completed.empty());
}

TEST_F(HtmlCtrlTest, NavigateSendsTheDefaultHeadersWhenGivenNone) {
  CLoopServer server;
  server.Serve("/a", "<html><head><title>A</title></head><body>a</body></html>");
  server.Serve("/b", "<html><head><title>B</title></head><body>b</body></html>");
  CTestExternal external;
  CreateControl();
  m_html.SetHtmlExternal(&external);
  m_html.m_strHeader = "MV-COOKIE: key1\r\nQOZUser: alice";
  m_html.m_strHeader2 = "DataSet: TW\r\n";
  ASSERT_TRUE(m_html.Navigate(server.Url("/a").c_str(), 0, nullptr, nullptr, nullptr, 0));
  ASSERT_TRUE(PumpUntil([&] { return m_html.completed.size() == 1; }, kLoad));
  ASSERT_EQ(1u, server.Seen("/a").size());
  EXPECT_EQ("key1", server.Seen("/a")[0].Header("MV-COOKIE"));
  EXPECT_EQ("alice", server.Seen("/a")[0].Header("QOZUser"));
  EXPECT_EQ("TW", server.Seen("/a")[0].Header("DataSet"));
  EXPECT_EQ(server.Url("/a"), m_html.completed[0]);
  EXPECT_EQ(std::vector<std::string>{server.Url("/a")}, external.completed);
  EXPECT_EQ("A", m_html.GetLocationName());
  EXPECT_EQ("A", m_html.GetHtmltagContent("title"));

  // Headers given with the call replace the default ones for that navigation.
  ASSERT_TRUE(m_html.Navigate(server.Url("/b").c_str(), 0, nullptr, "X-One: 1\r\n"));
  ASSERT_TRUE(PumpUntil([&] { return m_html.completed.size() == 2; }, kLoad));
  EXPECT_EQ("1", server.Seen("/b")[0].Header("X-One"));
  EXPECT_FALSE(server.Seen("/b")[0].Has("MV-COOKIE"));
  EXPECT_EQ(server.Url("/b"), m_html.GetLocationURL());
}

TEST_F(HtmlCtrlTest, NavigationFailureReachesTheOwner) {
  CTestExternal external;
  CreateControl();
  m_html.SetHtmlExternal(&external);
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/page";
  ASSERT_TRUE(m_html.Navigate(refused.c_str()));
  ASSERT_TRUE(PumpUntil([&] { return !m_html.errors.empty(); }, kLoad));
  EXPECT_EQ(refused, m_html.errors[0].first);
  EXPECT_LT(m_html.errors[0].second, 0);
  EXPECT_EQ(std::vector<int>{m_html.errors[0].second}, external.errors);
  EXPECT_TRUE(m_html.completed.empty());
  EXPECT_FALSE(m_html.GetBusy());
  EXPECT_FALSE(m_html.Navigate("javascript:alert(1)"));
}

TEST_F(HtmlCtrlTest, ExternalObjectAnswersAllowedPagesOnly) {
  CLoopServer server;
  server.Serve("/p", "<html><body>p</body></html>");
  CTestExternal external;
  CreateControl();
  m_html.SetBridgeOrigins({server.Origin()});
  m_html.SetHtmlExternal(&external);
  ASSERT_TRUE(m_html.Navigate(server.Url("/p").c_str()));
  ASSERT_TRUE(PumpUntil([&] { return m_html.completed.size() == 1; }, kLoad));
  Eval("qoExternal.call('SetPageInfo','TW','2330','').then(function(r){window.a=r;});''");
  ASSERT_TRUE(PumpUntil([&] { return Eval("String(window.a)") == "3"; }, kLoad));
  EXPECT_EQ(std::vector<std::string>{"SetPageInfo"}, external.calls);

  // Without an external object the page's calls go unanswered.
  m_html.SetHtmlExternal(nullptr);
  Eval("qoExternal.call('SetPageInfo','x').then(function(r){window.b=(r===null)?'null':r;});''");
  ASSERT_TRUE(PumpUntil([&] { return Eval("String(window.b)") == "null"; }, kLoad));
  EXPECT_EQ(1u, external.calls.size());
}

TEST_F(HtmlCtrlTest, PageFollowsTheControlsWindow) {
  CreateControl(CRect(10, 10, 210, 110));
  ASSERT_TRUE(m_html.SetHTML("<html><body style='margin:0'>x</body></html>"));
  auto size = [&] { return Eval("window.innerWidth+'x'+window.innerHeight"); };
  EXPECT_EQ("200x100", size());
  m_html.Set3DBorder(TRUE);  // a two-pixel sunken edge around the page
  EXPECT_TRUE(PumpUntil([&] { return size() == "196x96"; }, kLoad));
  m_html.Remove3DBorder();
  EXPECT_TRUE(PumpUntil([&] { return size() == "200x100"; }, kLoad));
  m_html.MoveWindow(0, 0, 150, 80);
  EXPECT_TRUE(PumpUntil([&] { return size() == "150x80"; }, kLoad));
  m_html.ShowWindow(SW_HIDE);
  EXPECT_TRUE(PumpUntil([&] { return Eval("document.visibilityState") == "hidden"; }, kLoad));
  m_html.ShowWindow(SW_SHOW);
  EXPECT_TRUE(PumpUntil([&] { return Eval("document.visibilityState") == "visible"; }, kLoad));

  // Borrowed by another window (as the page views do) it goes along.
  CRecordingWnd other("other");
  ASSERT_TRUE(other.CreateTop(500, 20, 300, 200));
  m_html.SetParent(&other);
  m_html.MoveWindow(0, 0, 120, 70);
  EXPECT_TRUE(PumpUntil([&] { return size() == "120x70"; }, kLoad));
  EXPECT_EQ("x", Eval("document.body.textContent"));

  m_html.DestroyWindow();
  EXPECT_FALSE(m_html.HasPage());
  EXPECT_FALSE(m_html.ExecScript("1"));
}

TEST_F(HtmlCtrlTest, PageClicksPassPreTranslateMessage) {
  CreateControl(CRect(10, 10, 310, 210));
  // As the message window's control does: right button and menu to the parent, left click
  // to the parent and on to the page.
  m_html.preTranslate = [&](CTestHtmlCtrl& self, MSG* m) -> BOOL {
    switch (m->message) {
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_CONTEXTMENU:
        self.GetParent()->SendMessage(m->message, m->wParam, m->lParam);
        return TRUE;
      case WM_LBUTTONDOWN:
        self.GetParent()->SendMessage(m->message, m->wParam, m->lParam);
        return FALSE;
      default:
        return FALSE;
    }
  };
  ASSERT_TRUE(m_html.SetHTML(
      "<html><body style='margin:0;height:100%'><script>window.downs='';"
      "document.onmousedown=function(e){window.downs+=e.button;};</script></body></html>"));
  EXPECT_EQ("", Eval("window.downs"));

  Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  ASSERT_TRUE(PumpUntil([&] { return m_parent.Count(WM_RBUTTONDOWN) == 1; }, kLoad));
  // The same message: the position in the control's client area.
  const RecordedMsg* r = m_parent.Last(WM_RBUTTONDOWN);
  EXPECT_EQ(150, GET_X_LPARAM(r->lParam));
  EXPECT_EQ(100, GET_Y_LPARAM(r->lParam));
  EXPECT_EQ(1, m_parent.Count(WM_RBUTTONUP));

  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return Eval("window.downs") == "0"; }, kLoad));
  EXPECT_EQ(1, m_parent.Count(WM_LBUTTONDOWN));
  // The parent's own walk saw them as well (it comes after the control's).
  EXPECT_EQ(1, m_parent.Walked(WM_LBUTTONDOWN));
  EXPECT_EQ(0, m_parent.Walked(WM_RBUTTONDOWN));

  // With notices on, a click also tells the parent.
  m_html.SetNoticeParent(TRUE);
  Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(PumpUntil([&] { return m_parent.Count(WM_QOHTML_NOTICE) == 1; }, kLoad));
  EXPECT_EQ(1u, m_parent.Last(WM_QOHTML_NOTICE)->wParam);
}

TEST_F(HtmlCtrlTest, KeyboardFilterLetsTheOwnerTakeKeysFirst) {
  CreateControl(CRect(10, 10, 310, 210));
  // The page handles 'p' itself and leaves every other key alone.
  ASSERT_TRUE(m_html.SetHTML(
      "<html><body><script>window.keys='';document.onkeydown=function(e){"
      "window.keys+=e.key;if(e.key==='p')e.preventDefault();};</script></body></html>"));
  EXPECT_EQ("", Eval("window.keys"));
  m_parent.SetForegroundWindow();
  m_html.SetFocusToDocument();
  m_parent.swallowKey = 'K';
  auto type = [](BYTE vk) {
    keybd_event(vk, 0, 0, 0);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
  };

  // Without the filter the page has the key first; one it leaves alone comes to the control.
  type('K');
  ASSERT_TRUE(PumpUntil([&] { return Eval("window.keys") == "k"; }, kLoad));
  ASSERT_TRUE(PumpUntil([&] { return m_parent.WalkedKeys() == "K"; }, kLoad));
  // The page keeps P; M, left alone like K, comes back after where P would have.
  type('P');
  type('M');
  ASSERT_TRUE(PumpUntil([&] { return m_parent.WalkedKeys().size() >= 2; }, kLoad));
  EXPECT_EQ("KM", m_parent.WalkedKeys());
  EXPECT_EQ("kpm", Eval("window.keys"));

  // With it the owners see every key first, once.
  m_html.SetbFilterKeyboard(TRUE);
  type('K');  // the owner takes it
  type('J');  // the owner lets it pass
  ASSERT_TRUE(PumpUntil([&] { return Eval("window.keys") == "kpmj"; }, kLoad));
  PumpPosted();
  EXPECT_EQ("KMKJ", m_parent.WalkedKeys());

  // No key for the page at all: the parent gets it as a key message.
  m_html.SetNoKeyDown(TRUE);
  type('J');
  ASSERT_TRUE(PumpUntil([&] { return m_parent.Count(WM_KEYDOWN) == 1; }, kLoad));
  EXPECT_EQ(static_cast<WPARAM>('J'), m_parent.Last(WM_KEYDOWN)->wParam);
  EXPECT_EQ("kpmj", Eval("window.keys"));
}

}  // namespace
