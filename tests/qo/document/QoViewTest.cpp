// The document view and its child frame in a main frame of the program: the child view made for
// the document kind, where it sits, the page tab activation, the caption and the print commands.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "../pane/PageWindowFixture.h"
#include "MiniModeHost.h"
#include "qo/base/RegistryManager.h"
#include "qo/document/QOImageFileDialog.h"
#include "qo/document/QOPreviewView.h"
#include "qo/document/QOPrintDialog.h"
#include "qo/pane/NullViewWnd.h"
#include "qo/services/StatusBar.h"
#include "win/Controls.h"
#include "win/Module.h"
#include "win/Print.h"
#include "support/TestEnv.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

using namespace pagewnd_test;
using win::CModalScript;
using win::ModalKind;
using win::ModalRequest;

class QoViewTest : public PageWindowTest {};

TEST_F(QoViewTest, ChildViewFollowsTheDocumentKind) {
  auto set = MakeSet(1);
  CqoDoc* page = OpenPage(*set);
  ASSERT_NE(page, nullptr);
  CqoView* view = ViewOf(page);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetChildView(), nullptr);
  EXPECT_TRUE(view->GetChildView()->IsKindOf(RUNTIME_CLASS(CPageViewWnd)));
  EXPECT_EQ(view->GetChildView()->GetDlgCtrlID(), 1);
  EXPECT_EQ(page->GetChildView(), view->GetChildView());

  // Kinds without a child view class in this program leave the view empty.
  // The module of number 0 is the empty view.
  CqoDoc* module = OpenKind(URL_MODULE);
  ASSERT_NE(module, nullptr);
  ASSERT_NE(ViewOf(module)->GetChildView(), nullptr);
  EXPECT_TRUE(ViewOf(module)->GetChildView()->IsKindOf(RUNTIME_CLASS(CNullViewWnd)));
  for (int kind : {URL_NONE, URL_HTTP, URL_OHTTP, URL_OHTTPS, URL_HTTP_F10}) {
    CqoDoc* doc = OpenKind(kind);
    ASSERT_NE(doc, nullptr) << kind;
    EXPECT_EQ(ViewOf(doc)->GetChildView(), nullptr) << kind;
    EXPECT_EQ(doc->GetChildView(), nullptr) << kind;
  }
}

CRect ChildRect(CqoView* view) {
  CRect rc;
  view->GetChildView()->GetWindowRect(&rc);
  view->ScreenToClient(&rc);
  return rc;
}

TEST_F(QoViewTest, ChildViewPlacement) {
  struct Case {
    BOOL showTab;
    CRect expected;  // for a view of 600 x 400
  } cases[] = {
      // Tabs: two pixels in from the top, bottom and right, flush at the left.
      {TRUE, CRect(0, 2, 598, 398)},
      {FALSE, CRect(0, 0, 600, 400)},
  };
  for (const Case& c : cases) {
    auto set = MakeSet(1, c.showTab);
    CqoDoc* doc = OpenPage(*set);
    ASSERT_NE(doc, nullptr);
    CqoView* view = ViewOf(doc);
    view->SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(ChildRect(view), c.expected) << c.showTab;

    // A new initial update places the new child view the same way.
    view->OnInitialUpdate();
    EXPECT_EQ(ChildRect(view), c.expected) << c.showTab;

    // Minimised, or a side of 0: the child stays where it is.
    view->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(300, 200));
    EXPECT_EQ(ChildRect(view), c.expected);
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 200));
    EXPECT_EQ(ChildRect(view), c.expected);
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 0));
    EXPECT_EQ(ChildRect(view), c.expected);
    // A real size moves it.
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    CRect moved = c.expected;
    moved.right -= 300;
    moved.bottom -= 200;
    EXPECT_EQ(ChildRect(view), moved);
  }
}

TEST_F(QoViewTest, ChildFrameActivationKeepsTheActivePageTab) {
  auto set = MakeSet(1);
  CqoDoc* first = OpenPage(*set);
  CqoDoc* second = OpenPage(*set);
  ASSERT_TRUE(first && second);
  CChildFrame* frame0 = first->GetChildFrame();
  CChildFrame* frame1 = second->GetChildFrame();
  ASSERT_TRUE(frame0 && frame1);
  EXPECT_EQ(m_pFrame->GetPageWndCount(), 2);
  frame0->SetPageID(0);
  frame1->SetPageID(1);

  frame0->MDIActivate();
  EXPECT_EQ(m_pFrame->GetActivePageID(), 0);
  EXPECT_TRUE(frame0->IsActiveFrame());
  EXPECT_TRUE(ViewOf(first)->GetChildView()->IsWindowVisible());
  frame1->MDIActivate();
  EXPECT_EQ(m_pFrame->GetActivePageID(), 1);
  EXPECT_FALSE(frame0->IsActiveFrame());
  EXPECT_TRUE(frame1->IsActiveFrame());
  // The deactivated frame hid its child view; the active one shows its own.
  EXPECT_FALSE(ViewOf(first)->GetChildView()->IsWindowVisible());
  EXPECT_TRUE(ViewOf(second)->GetChildView()->IsWindowVisible());

  // Deactivating a frame that is not the active tab leaves the tab alone...
  frame0->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame0->m_hWnd), 0);
  EXPECT_EQ(m_pFrame->GetActivePageID(), 1);
  // ...the active tab's frame clears it.
  frame1->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame1->m_hWnd), 0);
  EXPECT_EQ(m_pFrame->GetActivePageID(), -1);

  // A frame that goes leaves the main frame's list; system-menu closing and switching are ignored.
  frame0->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  frame0->SendMessage(WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
  EXPECT_TRUE(::IsWindow(frame0->m_hWnd));
  first->OnCloseDocument();
  EXPECT_EQ(m_pFrame->GetPageWndCount(), 1);
  EXPECT_EQ(m_pFrame->FindPageWnd(0), nullptr);
}

// Before a changed page asks to be saved, its tab is made current: redrawn and with drawing
// held meanwhile, except in mini mode, where the question belongs to the mini window and the
// main frames stay as they are.
TEST_F(QoViewTest, APageAskingToBeSavedIsMadeCurrentWithoutRedrawInMiniMode) {
  CWnd mini;
  ASSERT_TRUE(mini.CreateEx(0, "QoTestWnd", "Mini", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  minimode_test::CMiniModeFrameMgr manager;
  minimode_test::CMiniModeApp app;
  app.manager = &manager;
  auto set = MakeSet(1);
  CqoDoc* first = OpenPage(*set);
  CqoDoc* second = OpenPage(*set);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->GetChildFrame() && second->GetChildFrame());
  first->GetChildFrame()->SetPageID(0);
  second->GetChildFrame()->SetPageID(1);
  // A page with a pane type is no blank page: an untitled one asks.
  first->GetActivePage()->GetPaneModeData(0)->SetMode(4);
  for (const HWND shown : {mini.GetSafeHwnd(), static_cast<HWND>(nullptr)}) {
    SCOPED_TRACE(shown ? "mini mode" : "normal");
    manager.mini = shown;
    first->GetChildFrame()->MDIActivate();
    second->GetChildFrame()->MDIActivate();
    ASSERT_EQ(m_pFrame->GetActivePageID(), 1);
    m_pFrame->activations.clear();
    first->SetPageModified(2);
    CModalScript script;
    script.Push(IDCANCEL);
    EXPECT_FALSE(first->SaveModified());
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].owner, shown ? shown : m_pFrame->GetSafeHwnd());
    ASSERT_EQ(m_pFrame->activations.size(), 1u);
    EXPECT_EQ(m_pFrame->activations[0].tab, 0);
    EXPECT_EQ(m_pFrame->activations[0].redraw, shown ? FALSE : TRUE);
    EXPECT_EQ(m_pFrame->activations[0].hold, shown ? FALSE : TRUE);
  }
  first->SetPageModified(0, FALSE, TRUE);
  mini.DestroyWindow();
}

TEST_F(QoViewTest, CaptionMarksTheModificationLevel) {
  auto set = MakeSet(1);
  CqoDoc* doc = OpenPage(*set);
  ASSERT_NE(doc, nullptr);
  CChildFrame* frame = doc->GetChildFrame();
  doc->SetTitle("Quotes");
  auto caption = [frame] {
    std::string text;
    frame->GetWindowText(text);
    return text;
  };
  doc->SetPageModified(0);
  EXPECT_EQ(caption(), "Quotes");
  doc->SetPageModified(1);
  EXPECT_EQ(caption(), "Quotes*");
  doc->SetPageModified(2);
  EXPECT_EQ(caption(), "Quotes**");
  // With the pane: a hyphen and the name of the active pane's type.
  doc->GetActivePage()->GetPaneModeData(0)->SetMode(4);
  frame->UpdateCaption(TRUE);
  EXPECT_EQ(caption(), "Quotes**-" + win::LoadStringText(36001 + 4));
  doc->SetPageModified(0);
  EXPECT_EQ(caption(), "Quotes");
}

TEST_F(QoViewTest, PrintScopeFlags) {
  auto set = MakeSet(1);
  CqoDoc* doc = OpenPage(*set);
  ASSERT_NE(doc, nullptr);
  CqoView* view = ViewOf(doc);
  struct Case {
    int scope;
    DWORD in;
    DWORD out;
  } cases[] = {
      {QO_PRINT_ALL, PD_SELECTION | PD_PAGENUMS, PD_NOPAGENUMS},
      {QO_PRINT_PAGES, PD_SELECTION, PD_PAGENUMS | PD_NOPAGENUMS},
      {QO_PRINT_SELECTION, PD_PAGENUMS, PD_SELECTION | PD_NOPAGENUMS},
  };
  for (const Case& c : cases) {
    view->SetPrintScope(c.scope);
    EXPECT_EQ(view->ApplyPrintScope(c.in), c.out) << c.scope;
  }
  // A module view takes neither page numbers nor a selection.
  CqoDoc* module = OpenKind(URL_MODULE);
  ViewOf(module)->SetPrintScope(QO_PRINT_PAGES);
  EXPECT_EQ(ViewOf(module)->ApplyPrintScope(0), PD_PAGENUMS | PD_NOPAGENUMS | PD_NOSELECTION);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int PdfPages(const std::string& pdf) {
  static const std::regex page(R"(/Type\s*/Page[^s])");
  return static_cast<int>(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST_F(QoViewTest, PrintCommandPrintsThePageIntoAPdfFile) {
  win::PrinterDefaults() = DEVMODE();
  auto set = MakeSet(1);
  CqoDoc* doc = OpenPage(*set);
  ASSERT_NE(doc, nullptr);
  CqoView* view = ViewOf(doc);
  const std::string pdf = (QoTestScratch() / "").string() + "qoview_print.pdf";
  std::remove(pdf.c_str());
  CModalScript script([&](const ModalRequest& r) {
    EXPECT_EQ(r.resourceId, kPrintTemplateId);
    auto* dlg = static_cast<CDialog*>(CWnd::FromHandle(r.window));
    // A page has no page numbers to choose; landscape is chosen.
    EXPECT_FALSE(dlg->GetDlgItem(kPrintRangePages)->IsWindowEnabled());
    dlg->SetDlgItemText(kPrintOutputFile, pdf.c_str());
    static_cast<CButton*>(dlg->GetDlgItem(kOrientLandscapeId))->Click();
    return IDOK;
  });
  view->SendMessage(WM_COMMAND, ID_QO_PRINT, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  const std::string out = ReadAll(pdf);
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out.substr(0, 4), "%PDF");
  EXPECT_EQ(PdfPages(out), 1);
  // The choice became the printer default; the main frame takes input again.
  EXPECT_EQ(win::PrinterDefaults().dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(view->GetPrintScope(), QO_PRINT_ALL);
  EXPECT_TRUE(m_pFrame->IsWindowEnabled());
  std::remove(pdf.c_str());

  // Cancelled: nothing printed, the scope is 0.
  script.SetCallback(nullptr);
  script.Push(IDCANCEL);
  view->SendMessage(WM_COMMAND, ID_QO_PRINT, 0);
  EXPECT_EQ(view->GetPrintScope(), 0);
  EXPECT_TRUE(ReadAll(pdf).empty());
  EXPECT_TRUE(m_pFrame->IsWindowEnabled());
}

TEST_F(QoViewTest, PrintPreviewRunsUntilClosed) {
  auto set = MakeSet(1);
  CqoDoc* doc = OpenPage(*set);
  ASSERT_NE(doc, nullptr);
  CqoView* view = ViewOf(doc);
  CWnd* statusBar = m_pFrame->GetStatusBar();
  ASSERT_NE(statusBar, nullptr);
  ASSERT_TRUE(statusBar->IsWindowVisible());
  view->SendMessage(WM_COMMAND, ID_QO_PRINT_PREVIEW, 0);
  auto* preview = DYNAMIC_DOWNCAST(CQOPreviewView, view->GetPreviewView());
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(view->GetPrintFlag());
  // The main frame's bars make room for the preview.
  EXPECT_FALSE(statusBar->IsWindowVisible());
  EXPECT_EQ(preview->GetPageCount(), 1u);
  EXPECT_FALSE(view->IsWindowVisible());
  const win::CSurface* page = preview->RenderPage(1);
  ASSERT_NE(page, nullptr);
  // The page is drawn scaled into the printable area: white margins, the page's colours inside.
  CRect rc;
  view->GetClientRect(&rc);
  const int scale = CqoView::PrintScale(rc.Size(), page->Width(), page->Height());
  const int left = (page->Width() - rc.Width() * scale) / 2;
  EXPECT_EQ(page->GetPixel(left / 2, 100), RGB(255, 255, 255));
  int coloured = 0;
  for (int y = 0; y < rc.Height(); y += 20)
    for (int x = 0; x < rc.Width(); x += 20)
      if (page->GetPixel(left + x * scale, 200 + y * scale) != RGB(255, 255, 255)) ++coloured;
  EXPECT_GT(coloured, 0);
  // A second preview of the same view does not start, and the running one stays.
  view->SendMessage(WM_COMMAND, ID_QO_PRINT_PREVIEW, 0);
  EXPECT_EQ(view->GetPreviewView(), preview);
  EXPECT_TRUE(view->GetPrintFlag());

  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
  EXPECT_EQ(view->GetPreviewView(), nullptr);
  EXPECT_FALSE(view->GetPrintFlag());
  EXPECT_TRUE(view->IsWindowVisible());
  EXPECT_TRUE(statusBar->IsWindowVisible());
}

TEST_F(QoViewTest, SavePictureWritesTheViewAsABitmapFile) {
  auto set = MakeSet(1);
  CqoDoc* doc = OpenPage(*set);
  ASSERT_NE(doc, nullptr);
  CqoView* view = ViewOf(doc);
  view->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  const std::string folder = (QoTestScratch() / "").string();
  const std::string chosen = folder + "page_picture";  // the extension is added
  std::remove((chosen + ".bmp").c_str());
  // The folder is kept in the application's registry key.
  std::unique_ptr<CWinApp> app;
  if (!AfxGetApp()) app = std::make_unique<CWinApp>();
  AfxGetApp()->m_pszRegistryKey = "QoViewTest";
  AfxGetApp()->m_pszProfileName = "qozRuvo";
  CModalScript script([&](const ModalRequest& r) {
    *r.path = chosen;
    return IDOK;
  });
  view->SendMessage(WM_COMMAND, ID_QO_SAVE_PICTURE, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(kImageDlgCaption));
  const std::string bmp = ReadAll(chosen + ".bmp");
  ASSERT_GE(bmp.size(), 26u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  int32_t width = 0, height = 0;
  std::memcpy(&width, bmp.data() + 18, 4);
  std::memcpy(&height, bmp.data() + 22, 4);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(std::abs(height), 200);
  // The folder is kept for the next time.
  CRegistryManager registry;
  std::string kept = registry.GetProfileString("Setting", "LastDirectory", "");
  EXPECT_EQ(kept + "/", folder);
  std::remove((chosen + ".bmp").c_str());
}

TEST_F(QoViewTest, WebPagesCannotPrintOrSavePictures) {
  CqoDoc* web = OpenKind(URL_HTTP);
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(State(ViewOf(web), ID_QO_SAVE_PICTURE).enabled, FALSE);
  EXPECT_EQ(State(ViewOf(web), ID_QO_PRINT).enabled, TRUE);
  CModalScript script;
  script.Push(IDOK);
  script.Push(IDOK);
  // The browser's own printing is not here: the command-failed box, for print and preview.
  ViewOf(web)->SendMessage(WM_COMMAND, ID_QO_PRINT, 0);
  ViewOf(web)->SendMessage(WM_COMMAND, ID_QO_PRINT_PREVIEW, 0);
  ASSERT_EQ(script.Requests().size(), 2u);
  for (const ModalRequest& request : script.Requests()) {
    EXPECT_EQ(request.kind, ModalKind::MessageBox);
    EXPECT_TRUE(request.flags & MB_ICONEXCLAMATION);
  }
  // No picture of a web page: nothing is shown.
  ViewOf(web)->SendMessage(WM_COMMAND, ID_QO_SAVE_PICTURE, 0);
  EXPECT_EQ(script.Requests().size(), 2u);
  EXPECT_FALSE(ViewOf(web)->CanSavePicture());
}

}  // namespace
