// The multiple-document frame: child activation, the active view and document, command
// routing through the active child, and arranging the children.

#include <gtest/gtest.h>

#include <memory>

#include "FrameTestUtil.h"

namespace {

// Each test starts with a created and shown main frame and a template whose documents open as
// children of it. The main pointer is raw and no code here deletes it; hMain keeps the window
// handle apart from the object, so the window's existence can be checked without touching main.
class MDITest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    main = new CLogMDIFrame;
    ASSERT_TRUE(
        main->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 640, 480)));
    hMain = main->m_hWnd;
    main->ShowWindow(SW_SHOW);
    tmpl = std::make_unique<CMultiDocTemplate>(
        0, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogChildFrame), RUNTIME_CLASS(CLogView));
    // Has to happen before the first Open, because the child frames the template creates take main
    // as their parent.
    tmpl->SetParentForNewFrame(main);
  }
  void TearDown() override {
    // A test may have destroyed the main window itself. The saved handle is asked rather than
    // main->m_hWnd, since an MFC frame normally deletes its object along with its window.
    if (::IsWindow(hMain)) main->DestroyWindow();
  }

  // A null path opens a new untitled document. The cast gives null both for a failed open and for
  // a document of another class, so callers can test one pointer.
  CLogDoc* Open(LPCSTR path) { return dynamic_cast<CLogDoc*>(tmpl->OpenDocumentFile(path)); }
  // Goes through the document's first view, so the document must be non-null and still have a
  // view: front() on an empty list is undefined.
  static CMDIChildWnd* FrameOf(CDocument* doc) {
    return DYNAMIC_DOWNCAST(CMDIChildWnd, doc->GetViews().front()->GetParentFrame());
  }
  std::string MainTitle() const {
    std::string text;
    main->GetWindowText(text);
    return text;
  }

  CLogMDIFrame* main = nullptr;
  HWND hMain = nullptr;
  std::unique_ptr<CMultiDocTemplate> tmpl;
};

TEST_F(MDITest, ActivationDeactivatesTheOldChildFirstAndMovesTheActiveDocument) {
  CLogDoc* d1 = Open(nullptr);
  // A full path on purpose: the title expected below is "Main - b.qo", so the directory must not
  // reach it.
  CLogDoc* d2 = Open("C:\\pages\\b.qo");
  ASSERT_TRUE(d1 && d2);
  CMDIChildWnd* c1 = FrameOf(d1);
  CMDIChildWnd* c2 = FrameOf(d2);
  EXPECT_EQ(c1->GetMDIFrame(), main);
  EXPECT_EQ(main->MDIGetActive(), c2);
  EXPECT_EQ(main->GetActiveDocument(), d2);
  EXPECT_EQ(MainTitle(), "Main - b.qo");

  // The log comparison below is exact, so whatever opening the two children logged has to go
  // first.
  FrameLog().clear();
  main->MDIActivate(c1);
  EXPECT_EQ(FrameLog(), (std::vector<std::string>{"deact:b.qo", "viewoff:b.qo", "act:Untitled1"}));
  EXPECT_EQ(main->MDIGetActive(), c1);
  EXPECT_EQ(main->GetActiveFrame(), c1);
  EXPECT_EQ(main->GetActiveDocument(), d1);
  EXPECT_EQ(c1->GetActiveView(), d1->GetViews().front());
  EXPECT_EQ(MainTitle(), "Main - Untitled1");
  std::string childText;
  c1->GetWindowText(childText);
  EXPECT_EQ(childText, "Untitled1");

  // Activating the active child again says nothing.
  FrameLog().clear();
  c1->MDIActivate();
  EXPECT_TRUE(FrameLog().empty());
}

TEST_F(MDITest, NextAndPreviousCycleAndClosingTheActiveChildActivatesAnother) {
  CLogDoc* d1 = Open("a.qo");
  CLogDoc* d2 = Open("b.qo");
  CLogDoc* d3 = Open("c.qo");
  CMDIChildWnd *c1 = FrameOf(d1), *c2 = FrameOf(d2), *c3 = FrameOf(d3);
  // The child opened last comes first. MDINext below walks this order from c3 to c2 to c1 and
  // round to c3 again; MDIPrev then steps back to c1.
  EXPECT_EQ(main->GetMDIChildren(), (std::vector<CMDIChildWnd*>{c3, c2, c1}));

  main->MDINext();
  EXPECT_EQ(main->MDIGetActive(), c2);
  main->MDINext();
  EXPECT_EQ(main->MDIGetActive(), c1);
  main->MDINext();
  EXPECT_EQ(main->MDIGetActive(), c3);
  main->MDIPrev();
  EXPECT_EQ(main->MDIGetActive(), c1);

  FrameLog().clear();
  // The close is sent, so it is complete when the call returns. It takes the document with it (the
  // "delete:a.qo" entry), so c1 and d1 must not be used afterwards.
  c1->SendMessage(WM_CLOSE);
  EXPECT_EQ(main->MDIGetActive(), c3);
  EXPECT_EQ(main->GetActiveDocument(), d3);
  EXPECT_NE(std::find(FrameLog().begin(), FrameLog().end(), "act:c.qo"), FrameLog().end());
  EXPECT_NE(std::find(FrameLog().begin(), FrameLog().end(), "delete:a.qo"), FrameLog().end());

  // The remaining two go by different routes, one through the frame and one through its document.
  // The empty template list at the end shows that destroying c3's frame also removed d3.
  main->MDIDestroy(c3);
  EXPECT_EQ(main->MDIGetActive(), c2);
  d2->OnCloseDocument();
  EXPECT_EQ(main->MDIGetActive(), nullptr);
  EXPECT_EQ(main->GetActiveDocument(), nullptr);
  EXPECT_EQ(MainTitle(), "Main");
  EXPECT_TRUE(tmpl->GetDocuments().empty());
}

TEST_F(MDITest, CommandsGoThroughTheActiveChildThenTheMainFrameThenTheApplication) {
  CLogApp app;
  CLogDoc* doc = Open("a.qo");
  auto* child = DYNAMIC_DOWNCAST(CLogChildFrame, FrameOf(doc));
  auto* view = DYNAMIC_DOWNCAST(CLogView, child->GetActiveView());
  ASSERT_TRUE(child && view);
  // The stored lambda keeps who as a bare pointer, so pass string literals or other text that
  // outlives the map.
  auto handle = [](win::CCommandMap& map, UINT id, const char* who) {
    map.OnCommand(id, [who] { Log(who); });
  };
  // The ids overlap on purpose: 500 has a handler at all four levels and 503 just in the
  // application. The name logged therefore tells which level was reached first, not merely which
  // one could answer.
  for (UINT id : {500u}) handle(view->Commands(), id, "view");
  for (UINT id : {500u, 501u}) handle(child->Commands(), id, "child");
  for (UINT id : {500u, 501u, 502u}) handle(main->Commands(), id, "main");
  for (UINT id : {500u, 501u, 502u, 503u}) handle(app.m_commands, id, "app");

  const struct {
    UINT id;
    const char* handler;
  } cases[] = {{500, "view"}, {501, "child"}, {502, "main"}, {503, "app"}, {504, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    FrameLog().clear();
    // A nonzero result means some level handled the command. 504 has no handler, so it must return
    // 0 and leave the log empty.
    EXPECT_EQ(main->SendMessage(WM_COMMAND, c.id, 0) != 0, c.handler != nullptr);
    EXPECT_EQ(FrameLog(),
              c.handler ? std::vector<std::string>{c.handler} : std::vector<std::string>{});
  }
  EXPECT_EQ(app.m_nCommandsAsked, 2);  // 503 and 504, each once

  // Without a child the main frame's own handlers still answer.
  doc->OnCloseDocument();
  FrameLog().clear();
  main->SendMessage(WM_COMMAND, 500, 0);
  EXPECT_EQ(FrameLog(), std::vector<std::string>{"main"});
}

TEST_F(MDITest, TheClientFillsThePaneAreaAndArrangesItsChildren) {
  CControlBar bar;
  ASSERT_TRUE(bar.CreateBar(main, AFX_IDW_CONTROLBAR_FIRST, CBRS_TOP, 25));
  main->RecalcLayout();
  CWnd* client = CWnd::FromHandle(main->m_hWndMDIClient);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(ChildRectIn(main, client), main->GetPaneRect());
  EXPECT_EQ(ChildRectIn(main, client).top, 25);

  CMDIChildWnd* c1 = FrameOf(Open("a.qo"));
  CMDIChildWnd* c2 = FrameOf(Open("b.qo"));
  CRect area;
  client->GetClientRect(&area);
  // The tiled rectangles are worked out from these. With an odd width the second child gets the
  // spare pixel: w = 601 gives 0 to 300 and 300 to 601.
  const int w = area.Width(), h = area.Height();

  main->MDITile(MDITILE_VERTICAL);
  EXPECT_EQ(ChildRectIn(client, c1), CRect(0, 0, w / 2, h));
  EXPECT_EQ(ChildRectIn(client, c2), CRect(w / 2, 0, w, h));
  main->MDITile(MDITILE_HORIZONTAL);
  EXPECT_EQ(ChildRectIn(client, c1), CRect(0, 0, w, h / 2));
  EXPECT_EQ(ChildRectIn(client, c2), CRect(0, h / 2, w, h));

  // Maximised stays maximised for the next active child; restoring puts it back.
  CRect before = ChildRectIn(client, c1);
  main->MDIMaximize(c2);
  BOOL maximized = FALSE;
  EXPECT_EQ(main->MDIGetActive(&maximized), c2);
  EXPECT_TRUE(maximized);
  EXPECT_EQ(ChildRectIn(client, c2), CRect(0, 0, w, h));
  // c1 was never maximised directly; it takes the state over from c2. Restoring it must still
  // bring back its own tiled rectangle, saved in before.
  main->MDIActivate(c1);
  EXPECT_EQ(ChildRectIn(client, c1), CRect(0, 0, w, h));
  main->MDIRestore(c1);
  main->MDIGetActive(&maximized);
  EXPECT_FALSE(maximized);
  EXPECT_EQ(ChildRectIn(client, c1), before);

  main->MDICascade();
  CRect r1 = ChildRectIn(client, c1), r2 = ChildRectIn(client, c2);
  EXPECT_EQ(r1.Size(), r2.Size());
  EXPECT_NE(r1.TopLeft(), r2.TopLeft());
  // bar is a local, destroyed before TearDown runs. Taking the main window down here ends the
  // bar's window while its object is still alive, and TearDown then finds hMain gone.
  main->DestroyWindow();
}

}  // namespace
