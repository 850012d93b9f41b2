// Frame windows: command routing, update handlers before a popup and at idle time, the layout
// of control bars around the view, the title and closing.

#include <gtest/gtest.h>

#include <map>

#include "FrameTestUtil.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

// A frame over one view of a fresh document, as a template would make it.
class FrameTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    doc = new CLogDoc;
    doc->SetTitle("Quotes");
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CLogView);
    ctx.m_pCurrentDoc = doc;
    frame = new CLogFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                              CRect(0, 0, 400, 300), nullptr, nullptr, 0, &ctx));
    hFrame = frame->m_hWnd;
    frame->InitialUpdateFrame(doc, TRUE);
    view = DYNAMIC_DOWNCAST(CLogView, frame->GetActiveView());
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    // The frame deletes itself, the view with it, and the document once it has no view.
    if (::IsWindow(hFrame)) frame->DestroyWindow();
  }

  CLogDoc* doc = nullptr;
  CLogFrame* frame = nullptr;
  CLogView* view = nullptr;
  HWND hFrame = nullptr;
};

TEST_F(FrameTest, CreatesItsViewOnTheDocumentAndGivesItTheInitialUpdate) {
  EXPECT_EQ(view->GetDocument(), doc);
  EXPECT_EQ(view->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
  EXPECT_EQ(view->GetParentFrame(), frame);
  EXPECT_EQ(frame->GetActiveDocument(), doc);
  EXPECT_EQ(view->m_nInitialUpdates, 1);
  ASSERT_EQ(doc->GetViews().size(), 1u);
  std::string text;
  frame->GetWindowText(text);
  // A sizable frame puts the document first: its thick-frame bit is also FWS_PREFIXTITLE.
  EXPECT_EQ(text, "Quotes - Main");

  // Closing the frame takes the view and, with its last view, the document.
  frame->DestroyWindow();
  EXPECT_FALSE(::IsWindow(hFrame));
  EXPECT_EQ(FrameLog().back(), "delete:Quotes");
}

TEST_F(FrameTest, CommandGoesToViewThenDocumentThenFrameThenApplication) {
  CLogApp app;
  auto handle = [](win::CCommandMap& map, UINT id, const char* who) {
    map.OnCommand(id, [who] { Log(who); });
  };
  // 100 everyone, 101 from the document on, 102 frame and app, 103 the app alone, 104 nobody.
  for (UINT id : {100u}) handle(view->Commands(), id, "view");
  for (UINT id : {100u, 101u}) handle(doc->Commands(), id, "doc");
  for (UINT id : {100u, 101u, 102u}) handle(frame->Commands(), id, "frame");
  for (UINT id : {100u, 101u, 102u, 103u}) handle(app.m_commands, id, "app");

  const struct {
    UINT id;
    const char* handler;
  } cases[] = {{100, "view"}, {101, "doc"}, {102, "frame"}, {103, "app"}, {104, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    FrameLog().clear();
    LRESULT handled = frame->SendMessage(WM_COMMAND, c.id, 0);
    EXPECT_EQ(handled != 0, c.handler != nullptr);
    EXPECT_EQ(FrameLog(),
              c.handler ? std::vector<std::string>{c.handler} : std::vector<std::string>{});
  }
  // Each command reached the application at most once.
  EXPECT_EQ(app.m_nCommandsAsked, 2);
}

TEST_F(FrameTest, UpdateHandlersSetTheItemsBeforeThePopupShows) {
  bool canOpen = false;
  frame->Commands().OnUpdate(200, [&](CCmdUI* ui) { ui->Enable(canOpen); });
  view->Commands().OnUpdate(201, [](CCmdUI* ui) { ui->SetCheck(1); });
  doc->Commands().OnUpdate(202, [](CCmdUI* ui) { ui->SetText("Renamed"); });
  doc->Commands().OnCommand(203, [] {});
  // 205: the view's answer wins over the frame's; 206: the view passes it on.
  view->Commands().OnUpdate(205, [](CCmdUI* ui) { ui->Enable(TRUE); });
  frame->Commands().OnUpdate(205, [](CCmdUI* ui) { ui->Enable(FALSE); });
  view->Commands().OnUpdate(206, [](CCmdUI* ui) { ui->ContinueRouting(); });
  frame->Commands().OnUpdate(206, [](CCmdUI* ui) { ui->Enable(FALSE); });
  frame->m_bAutoMenuEnable = TRUE;

  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 200, "Open");
  menu.AppendMenu(MF_STRING, 201, "Tick");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 202, "Name");
  menu.AppendMenu(MF_STRING, 203, "Handled");
  menu.AppendMenu(MF_STRING, 204, "Nobody");
  menu.AppendMenu(MF_STRING, 205, "ViewWins");
  menu.AppendMenu(MF_STRING, 206, "Continued");

  auto shown = [&]() {
    win::CModalScript script;
    script.Push(0);
    menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame);
    std::map<UINT, win::ModalMenuItem> items;
    if (script.Requests().size() == 1)
      for (const auto& item : script.Requests()[0].items) items[item.id] = item;
    return items;
  };
  auto items = shown();
  ASSERT_EQ(items.size(), 8u);  // the separator included, as id 0
  EXPECT_FALSE(items[200].enabled);
  EXPECT_TRUE(items[201].checked);
  EXPECT_EQ(items[202].text, "Renamed");
  // Setting the text alone does not count as enabling: with no command handler it greys.
  EXPECT_FALSE(items[202].enabled);
  EXPECT_TRUE(items[203].enabled);
  EXPECT_FALSE(items[204].enabled);  // no handler of any kind
  EXPECT_TRUE(items[205].enabled);
  EXPECT_FALSE(items[206].enabled);

  // The handlers run again each time the popup opens.
  canOpen = true;
  EXPECT_TRUE(shown()[200].enabled);
}

TEST_F(FrameTest, WithoutAutoEnableItemsWithoutHandlersStayAsTheyAre) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 300, "Plain");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 301, "Grey");
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), 0);
  EXPECT_EQ(menu.GetMenuState(300, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_NE(menu.GetMenuState(301, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

// A bar of buttons whose states the update handlers set at idle time.
class CButtonBar : public CControlBar {
 public:
  struct State {
    bool enabled = true;
    int check = 0;
    std::string text;
  };
  class CButtonUI : public CCmdUI {
   public:
    explicit CButtonUI(State& s) : m_state(s) {}
    void Enable(BOOL bOn) override {
      CCmdUI::Enable(bOn);
      m_state.enabled = bOn;
    }
    void SetCheck(int nCheck) override { m_state.check = nCheck; }
    void SetText(LPCSTR text) override { m_state.text = text; }
    State& m_state;
  };

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override {
    ++m_nUpdates;
    for (auto& [id, state] : m_states) {
      CButtonUI ui(state);
      ui.m_nID = id;
      ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
  }
  std::map<UINT, State> m_states;
  int m_nUpdates = 0;
};

TEST_F(FrameTest, IdleTimeUpdatesTheBarsAndTheDelayedTitle) {
  CLogApp app;
  CButtonBar bar;
  bar.m_states = {{400, {}}, {401, {}}, {402, {}}};
  ASSERT_TRUE(bar.CreateBar(frame, AFX_IDW_CONTROLBAR_FIRST, CBRS_TOP, 24));
  view->Commands().OnUpdate(400, [](CCmdUI* ui) { ui->Enable(FALSE); });
  doc->Commands().OnUpdate(401, [](CCmdUI* ui) {
    ui->SetCheck(1);
    ui->SetText("On");
  });
  app.m_commands.OnCommand(402, [] {});
  frame->ShowWindow(SW_SHOW);
  app.m_pMainWnd = frame;
  frame->SetTitle("Renamed");
  frame->DelayUpdateFrameTitle();

  app.OnIdle(0);
  app.m_pMainWnd = nullptr;  // closing must not end the test program's loop

  EXPECT_FALSE(bar.m_states[400].enabled);
  EXPECT_EQ(bar.m_states[401].check, 1);
  EXPECT_EQ(bar.m_states[401].text, "On");
  EXPECT_TRUE(bar.m_states[402].enabled);  // the application handles it
  std::string text;
  frame->GetWindowText(text);
  EXPECT_EQ(text, "Quotes - Renamed");

  // A hidden bar is left alone.
  frame->ShowControlBar(&bar, FALSE, FALSE);
  int before = bar.m_nUpdates;
  frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
  EXPECT_EQ(bar.m_nUpdates, before);
  frame->DestroyWindow();
}

TEST_F(FrameTest, RecalcLayoutGivesTheViewWhatTheBarsLeave) {
  // Bars take their edges in creation order: top and bottom first here, so the side bars
  // sit between them.
  CControlBar top, bottom, left, right;
  ASSERT_TRUE(top.CreateBar(frame, AFX_IDW_CONTROLBAR_FIRST + 1, CBRS_TOP, 20));
  ASSERT_TRUE(bottom.CreateBar(frame, AFX_IDW_CONTROLBAR_FIRST + 2, CBRS_BOTTOM, 15));
  ASSERT_TRUE(left.CreateBar(frame, AFX_IDW_CONTROLBAR_FIRST + 3, CBRS_LEFT, 30));
  ASSERT_TRUE(right.CreateBar(frame, AFX_IDW_CONTROLBAR_FIRST + 4, CBRS_RIGHT, 10));
  EXPECT_EQ(frame->GetControlBar(AFX_IDW_CONTROLBAR_FIRST + 3), &left);
  frame->RecalcLayout();

  CRect client;
  frame->GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  EXPECT_EQ(ChildRectIn(frame, &top), CRect(0, 0, w, 20));
  EXPECT_EQ(ChildRectIn(frame, &bottom), CRect(0, h - 15, w, h));
  EXPECT_EQ(ChildRectIn(frame, &left), CRect(0, 20, 30, h - 15));
  EXPECT_EQ(ChildRectIn(frame, &right), CRect(w - 10, 20, w, h - 15));
  EXPECT_EQ(ChildRectIn(frame, view), CRect(30, 20, w - 10, h - 15));
  EXPECT_EQ(frame->GetPaneRect(), CRect(30, 20, w - 10, h - 15));
  CRect viewClient;
  view->GetClientRect(&viewClient);
  EXPECT_EQ(viewClient.Size(), CSize(w - 40, h - 35));

  // Hiding a bar gives its edge back; a new size request applies at the next layout.
  frame->ShowControlBar(&top, FALSE, FALSE);
  EXPECT_EQ(ChildRectIn(frame, view), CRect(30, 0, w - 10, h - 15));
  left.SetBarSize(50);
  frame->RecalcLayout();
  EXPECT_EQ(ChildRectIn(frame, view), CRect(50, 0, w - 10, h - 15));

  // Resizing the frame lays it out again.
  frame->MoveWindow(0, 0, 600, 500);
  frame->GetClientRect(&client);
  EXPECT_EQ(ChildRectIn(frame, view), CRect(50, 0, client.Width() - 10, client.Height() - 15));

  // A bar asking for more than there is gets what is left, the view an empty rectangle.
  bottom.SetBarSize(100000);
  frame->RecalcLayout();
  CRect rc = ChildRectIn(frame, view);
  EXPECT_EQ(rc.Height(), 0);
  EXPECT_EQ(ChildRectIn(frame, &bottom), CRect(0, 0, client.Width(), client.Height()));
  frame->DestroyWindow();
}

TEST_F(FrameTest, ClosingTheLastFrameOfAModifiedDocumentAsksToSave) {
  doc->SetPathName("C:\\data\\q.qo");
  const struct {
    int answer;
    bool closed;
    bool saved;
  } cases[] = {{IDCANCEL, false, false}, {IDYES, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    FrameLog().clear();
    doc->SetModifiedFlag(TRUE);
    win::CModalScript script;
    script.Push(c.answer);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(!::IsWindow(hFrame), c.closed);
    bool saved = !FrameLog().empty() && FrameLog().front() == "save:C:\\data\\q.qo";
    EXPECT_EQ(saved, c.saved);
  }
  EXPECT_EQ(FrameLog().back(), "delete:q.qo");
}

TEST_F(FrameTest, ClosingTheMainWindowAsksEveryDocumentOfTheApplication) {
  CLogApp app;
  auto* tmpl = new CMultiDocTemplate(0, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame),
                                     RUNTIME_CLASS(CLogView));
  AfxAddDocTemplate(tmpl);
  tmpl->AddDocument(doc);
  doc->SetModifiedFlag(TRUE);
  app.m_pMainWnd = frame;
  {
    win::CModalScript script;
    script.Push(IDCANCEL);
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find("Quotes"), std::string::npos);
  }
  EXPECT_TRUE(::IsWindow(hFrame));
  EXPECT_EQ(tmpl->GetDocuments().size(), 1u);
  app.m_pMainWnd = nullptr;
  tmpl->RemoveDocument(doc);
  doc->SetModifiedFlag(FALSE);
}

}  // namespace
