// Documents, views and templates: opening documents with their frames and views, closing them,
// updating views, asking to save.

#include <gtest/gtest.h>

#include <memory>

#include "FrameTestUtil.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

// The fixture puts up a shown MDI main window and one template registered with a document manager,
// so tests can open documents through either and compare the template's list with the manager's
// count. What happens to the documents goes into the shared FrameLog, which tests clear at chosen
// points and read back through Filtered to check order. The last two tests build CLogDoc directly,
// with no template, frame or view.
class DocumentTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    // The frame deletes itself once its window is destroyed, so main must not be deleted here or
    // in a test.
    main = new CLogMDIFrame;
    ASSERT_TRUE(main->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
    // The handle is kept apart because main dangles once the window is gone; TearDown can test the
    // handle without touching the object.
    hMain = main->m_hWnd;
    main->ShowWindow(SW_SHOW);
    tmpl = new CMultiDocTemplate(0, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogChildFrame),
                                 RUNTIME_CLASS(CLogView));
    tmpl->SetParentForNewFrame(main);
    manager.AddDocTemplate(tmpl);
  }
  void TearDown() override {
    // This runs before the fixture's members are destroyed, so the main window goes while the
    // manager and its template are still alive.
    if (::IsWindow(hMain)) main->DestroyWindow();
  }

  // Log entries that start with one of the prefixes.
  static std::vector<std::string> Filtered(const std::vector<std::string>& prefixes) {
    // The outer loop runs over the log, so entries keep their logged order whatever the order of
    // the prefixes. An entry matching two prefixes would be listed twice, so callers pass prefixes
    // that don't overlap.
    std::vector<std::string> out;
    for (const std::string& e : FrameLog())
      for (const std::string& p : prefixes)
        if (e.rfind(p, 0) == 0) out.push_back(e);
    return out;
  }

  CLogMDIFrame* main = nullptr;
  HWND hMain = nullptr;
  CMultiDocTemplate* tmpl = nullptr;  // owned by manager
  CDocManager manager;
};

TEST_F(DocumentTest, TemplateOpensDocumentsWithFrameAndViewAndClosesThemInOrder) {
  CDocument* d1 = tmpl->OpenDocumentFile(nullptr);
  CDocument* d2 = tmpl->OpenDocumentFile("C:\\pages\\b.qo");
  ASSERT_TRUE(d1 && d2);
  // An untitled document logs "new:" and one from a path logs "open:" instead. The init entry
  // already carries the title "b.qo", so the title is set before the view's initial update.
  EXPECT_EQ(Filtered({"new:", "open:", "init:"}),
            (std::vector<std::string>{"new:Untitled1", "init:Untitled1", "open:C:\\pages\\b.qo",
                                      "init:b.qo"}));
  EXPECT_EQ(tmpl->GetDocuments(), (std::vector<CDocument*>{d1, d2}));
  EXPECT_EQ(d2->GetPathName(), "C:\\pages\\b.qo");
  EXPECT_EQ(d1->GetDocTemplate(), tmpl);
  for (CDocument* d : {d1, d2}) {
    ASSERT_EQ(d->GetViews().size(), 1u);
    CView* v = d->GetViews().front();
    auto* frame = DYNAMIC_DOWNCAST(CLogChildFrame, v->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetActiveView(), v);
    EXPECT_EQ(frame->GetActiveDocument(), d);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(dynamic_cast<CLogView*>(v)->m_nInitialUpdates, 1);
  }
  EXPECT_EQ(main->GetMDIChildren().size(), 2u);
  // The manager counts documents that were opened directly on its template too.
  EXPECT_EQ(manager.GetOpenDocumentCount(), 2);

  // The second closes through the document, the first through its frame.
  FrameLog().clear();
  d2->OnCloseDocument();
  EXPECT_EQ(tmpl->GetDocuments(), std::vector<CDocument*>{d1});
  EXPECT_EQ(main->GetActiveDocument(), d1);
  // d1 is unmodified, so closing its frame raises no question. The document is deleted with its
  // last view, so d1 must not be used after this line.
  d1->GetViews().front()->GetParentFrame()->SendMessage(WM_CLOSE);
  EXPECT_EQ(Filtered({"delete:"}), (std::vector<std::string>{"delete:b.qo", "delete:Untitled1"}));
  EXPECT_TRUE(tmpl->GetDocuments().empty());
  EXPECT_TRUE(main->GetMDIChildren().empty());

  // The untitled count keeps going.
  CDocument* d3 = tmpl->OpenDocumentFile(nullptr);
  ASSERT_NE(d3, nullptr);
  // Only the untitled d1 used a number; d2, opened by path, took none. The next is therefore 2,
  // though no document is open any more.
  EXPECT_EQ(d3->GetTitle(), "Untitled2");
}

TEST_F(DocumentTest, AFailedLoadLeavesNoFrameAndNoDocument) {
  EXPECT_EQ(tmpl->OpenDocumentFile("C:\\pages\\bad.qo"), nullptr);
  // The bare "delete:" is a whole entry: the document still had no title when it was dropped. No
  // "init:" entry means no view got its initial update.
  EXPECT_EQ(Filtered({"open:", "init:", "delete:"}),
            (std::vector<std::string>{"open:C:\\pages\\bad.qo", "delete:"}));
  EXPECT_TRUE(tmpl->GetDocuments().empty());
  EXPECT_TRUE(main->GetMDIChildren().empty());
  EXPECT_EQ(main->MDIGetActive(), nullptr);
}

TEST_F(DocumentTest, ManagerReturnsTheOpenDocumentOfAPathInsteadOfASecondOne) {
  CDocument* d1 = manager.OpenDocumentFile("C:\\pages\\a.qo");
  CDocument* d2 = manager.OpenDocumentFile("C:\\pages\\b.qo");
  ASSERT_TRUE(d1 && d2);
  // With d2 in front first, the last check shows that reopening a.qo really switched the active
  // frame.
  EXPECT_EQ(main->MDIGetActive()->GetActiveDocument(), d2);
  EXPECT_EQ(manager.OpenDocumentFile("C:\\pages\\a.qo"), d1);
  EXPECT_EQ(manager.GetOpenDocumentCount(), 2);
  EXPECT_EQ(main->GetMDIChildren().size(), 2u);
  EXPECT_EQ(main->GetActiveDocument(), d1);  // its frame came forward
}

TEST_F(DocumentTest, UpdateAllViewsSkipsTheSenderAndASecondFrameClosesWithoutAsking) {
  CDocument* doc = tmpl->OpenDocumentFile("a.qo");
  ASSERT_NE(doc, nullptr);
  CFrameWnd* f1 = doc->GetViews().front()->GetParentFrame();
  CFrameWnd* f2 = tmpl->CreateNewFrame(doc, f1);
  ASSERT_NE(f2, nullptr);
  // This frame was made by hand, so its initial update is requested here, before the recorded
  // updates are cleared.
  tmpl->InitialUpdateFrame(f2, doc);
  ASSERT_EQ(doc->GetViews().size(), 2u);
  auto* v1 = dynamic_cast<CLogView*>(doc->GetViews()[0]);
  auto* v2 = dynamic_cast<CLogView*>(doc->GetViews()[1]);
  v1->m_updates.clear();
  v2->m_updates.clear();

  // The 7 names v1 as sender and reaches v2 alone; the 9 has no sender and reaches both. So v1
  // holds {9} and v2 {7, 9}.
  doc->UpdateAllViews(v1, 7);
  doc->UpdateAllViews(nullptr, 9);
  EXPECT_EQ(v1->m_updates, std::vector<LPARAM>{9});
  EXPECT_EQ(v2->m_updates, (std::vector<LPARAM>{7, 9}));

  // Another frame still shows the document: no question (an unanswered one fails the test).
  doc->SetModifiedFlag(TRUE);
  f2->SendMessage(WM_CLOSE);
  ASSERT_EQ(doc->GetViews().size(), 1u);
  EXPECT_EQ(doc->GetViews().front(), v1);
  doc->SetModifiedFlag(FALSE);
}

TEST_F(DocumentTest, SaveModifiedFollowsTheAnswer) {
  const struct {
    const char* path;
    bool modified;
    int answer;  // 0: no question expected
    // TRUE lets the close go on, which is why IDNO gives TRUE with nothing saved. FALSE stops it,
    // after a cancel or after a yes that had no path to save to.
    BOOL result;
    bool saved;
  } cases[] = {
      {"C:\\d\\a.qo", false, 0, TRUE, false},   {"C:\\d\\a.qo", true, IDYES, TRUE, true},
      {"C:\\d\\a.qo", true, IDNO, TRUE, false}, {"C:\\d\\a.qo", true, IDCANCEL, FALSE, false},
      {"", true, IDYES, FALSE, false},  // nowhere to save to
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.answer));
    FrameLog().clear();
    auto doc = std::make_unique<CLogDoc>();
    // The empty row skips the call, so that document never gets a path.
    if (*c.path) doc->SetPathName(c.path);
    doc->SetModifiedFlag(c.modified);
    win::CModalScript script;
    // Rows with answer 0 push nothing, and the request count below confirms that no question came
    // up.
    if (c.answer) script.Push(c.answer);
    EXPECT_EQ(doc->SaveModified(), c.result);
    EXPECT_EQ(script.Requests().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(Filtered({"save:"}).size(), c.saved ? 1u : 0u);
    if (c.saved) {
      EXPECT_FALSE(doc->IsModified());
    }
  }
}

TEST_F(DocumentTest, PathNameGivesTheTitle) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {{"C:\\pages\\Main.qo", "Main.qo"}, {"/home/u/x.qo", "x.qo"}, {"plain", "plain"}};
  for (const auto& c : cases) {
    // The document can live on the stack here because no view or template is attached to it.
    CLogDoc doc;
    doc.SetPathName(c.path);
    // The title is what follows the last separator, backslash or slash; "plain" has none and is
    // used whole. The path itself stays unchanged.
    EXPECT_EQ(doc.GetTitle(), c.title) << c.path;
    EXPECT_EQ(doc.GetPathName(), c.path);
  }
}

}  // namespace
