// Printing: the view's print loop into a PDF file, the print dialog's choices, and the print
// preview of a view with several pages.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Document.h"
#include "win/Frame.h"
#include "win/ModalHook.h"
#include "win/PreviewView.h"
#include "win/Print.h"

namespace {

// A view of nPages pages; page n draws a black bar n * 100 dots wide at the top left.
class CPagesView : public CView {
 public:
  explicit CPagesView(int nPages) : m_nPages(nPages) {}
  void OnDraw(CDC*) override {}
  // The page count and flag are set first because DoPreparePrinting builds the job and its dialog
  // from them. With PD_NOPAGENUMS left on, the dialog's page range button would be disabled and a
  // range such as 2 to 4 could not be chosen.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMaxPage(static_cast<UINT>(m_nPages));
    pInfo->m_pPD->m_pd.Flags &= ~PD_NOPAGENUMS;
    return DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { ++m_nBegins; }
  // Records the page and draws its bar. For page 2 the bar fills columns 0 to 199, which the
  // preview test checks pixel by pixel.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    m_printed.push_back(pInfo->m_nCurPage);
    pDC->FillSolidRect(0, 0, static_cast<int>(pInfo->m_nCurPage) * 100, 100, RGB(0, 0, 0));
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEnds; }

  int m_nPages;
  int m_nBegins = 0;
  int m_nEnds = 0;
  // Page numbers in the order they were drawn. Nothing clears the list between jobs, so a second
  // job on the same view appends to it.
  std::vector<UINT> m_printed;
};

// A file that cannot be opened gives an empty string, not an error, so callers have to check the
// content.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Page objects of a PDF (not the page tree's "/Pages").
int PdfPageCount(const std::string& pdf) {
  // The class [^s] must match one more character, so "/Type /Page\n" counts and "/Type /Pages"
  // does not. It searches the raw bytes, so page objects have to be stored uncompressed.
  static const std::regex page(R"(/Type\s*/Page[^s])");
  return static_cast<int>(
      std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class PrintTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // These defaults are shared by the whole process. Without the reset, the landscape setting of
    // one test would carry over into the next.
    win::PrinterDefaults() = DEVMODE();
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Print", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    // Kept apart from the pointer so that TearDown can ask whether the window still exists without
    // touching the frame object.
    hFrame = frame->m_hWnd;
    frame->ShowWindow(SW_SHOW);
    view = new CPagesView(3);
    CRect rc;
    frame->GetClientRect(&rc);
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, frame, 0xE900));
    pdf = (QoTestScratch() / "").string() + "print_test.pdf";
    // A file left by an earlier run could otherwise pass for this test's output.
    std::remove(pdf.c_str());
  }
  void TearDown() override {
    // Destroying the frame also destroys its child views, and MFC frames and views delete
    // themselves with their windows, so no test deletes them.
    if (::IsWindow(hFrame)) frame->DestroyWindow();
    std::remove(pdf.c_str());
  }

  // Answers the print dialog with OK after the callback's choices, the PDF file as output.
  win::CModalScript::Callback AnswerPrint(std::function<void(CDialog*)> choose = nullptr) {
    return [this, choose](const win::ModalRequest& r) {
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandle(r.window));
      if (!dlg) return IDCANCEL;
      dlg->SetDlgItemText(kPrintOutputFile, pdf.c_str());
      // Runs after the output file is set, so a callback may still replace the path. An empty
      // callback leaves the other choices as the dialog offers them.
      if (choose) choose(dlg);
      return IDOK;
    };
  }

  CFrameWnd* frame = nullptr;
  HWND hFrame = nullptr;
  CPagesView* view = nullptr;
  std::string pdf;
};

TEST_F(PrintTest, PrintsEveryPageIntoAPdfFile) {
  win::CModalScript script(AnswerPrint());
  ASSERT_TRUE(view->OnFilePrint());
  EXPECT_EQ(view->m_printed, (std::vector<UINT>{1, 2, 3}));
  EXPECT_EQ(view->m_nBegins, 1);
  EXPECT_EQ(view->m_nEnds, 1);
  const std::string out = ReadFile(pdf);
  ASSERT_GE(out.size(), 5u);
  EXPECT_EQ(out.substr(0, 4), "%PDF");
  EXPECT_EQ(PdfPageCount(out), 3);
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(PrintTest, PageNumbersAndLandscapeReachTheJob) {
  win::PrinterDefaults().dmOrientation = DMORIENT_LANDSCAPE;
  // The printer's DC is only at hand during OnPrint, so the size is taken there. The values left
  // are those of the last page printed.
  struct CSizeView : CPagesView {
    using CPagesView::CPagesView;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
      CPagesView::OnPrint(pDC, pInfo);
      width = pDC->GetDeviceCaps(HORZRES);
      height = pDC->GetDeviceCaps(VERTRES);
    }
    int width = 0, height = 0;
  };
  auto* wide = new CSizeView(5);
  ASSERT_TRUE(wide->Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), frame, 0xE901));
  win::CModalScript script(AnswerPrint([](CDialog* dlg) {
    dlg->CheckRadioButton(kPrintRangeAll, kPrintRangePages, kPrintRangePages);
    dlg->SetDlgItemText(kPrintFromPage, "2");
    dlg->SetDlgItemText(kPrintToPage, "4");
  }));
  ASSERT_TRUE(wide->OnFilePrint());
  EXPECT_EQ(wide->m_printed, (std::vector<UINT>{2, 3, 4}));
  EXPECT_GT(wide->width, wide->height);
  // The long side is 297 mm: 297 / 25.4 * 300 = 3507.9, rounded to 3508. The view's own 10 by 10
  // window has no part in it.
  EXPECT_EQ(wide->width, 3508);  // A4 at 300 dots per inch, turned
  EXPECT_EQ(PdfPageCount(ReadFile(pdf)), 3);
}

TEST_F(PrintTest, CancelledDialogOrUnwritableFilePrintsNothing) {
  {
    win::CModalScript script;
    script.Push(IDCANCEL);
    EXPECT_FALSE(view->OnFilePrint());
    EXPECT_TRUE(view->m_printed.empty());
  }
  {
    // The dialog is accepted here, so the job fails later than in the cancelled case, when the
    // output file cannot be created.
    win::CModalScript script([](const win::ModalRequest& r) {
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandle(r.window));
      dlg->SetDlgItemText(kPrintOutputFile, "/nonexistent-folder/x/out.pdf");
      return IDOK;
    });
    EXPECT_FALSE(view->OnFilePrint());
    EXPECT_TRUE(view->m_printed.empty());
    // The hooks pair up even when the document could not start.
    EXPECT_EQ(view->m_nBegins, view->m_nEnds);
  }
}

TEST_F(PrintTest, DialogRangeButtonsFollowTheFlags) {
  struct Case {
    DWORD flags;
    bool selectionEnabled, pagesEnabled;
    UINT checked;
  };
  const Case cases[] = {
      {PD_NOSELECTION | PD_NOPAGENUMS, false, false, kPrintRangeAll},
      {PD_SELECTION, true, true, kPrintRangeSelection},
      {PD_PAGENUMS | PD_NOSELECTION, false, true, kPrintRangePages},
  };
  for (const Case& c : cases) {
    CPrintDialog dlg(FALSE, c.flags, frame);
    // The checks sit inside the callback, so without this flag the test would pass even if no
    // dialog ever opened.
    bool seen = false;
    win::CModalScript script([&](const win::ModalRequest& r) {
      CWnd* w = CWnd::FromHandle(r.window);
      EXPECT_EQ(w->GetDlgItem(kPrintRangeSelection)->IsWindowEnabled() != FALSE,
                c.selectionEnabled);
      EXPECT_EQ(w->GetDlgItem(kPrintRangePages)->IsWindowEnabled() != FALSE, c.pagesEnabled);
      EXPECT_EQ(static_cast<CDialog*>(w)->GetCheckedRadioButton(kPrintRangeAll, kPrintRangePages),
                static_cast<int>(c.checked));
      seen = true;
      return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen);
  }
}

TEST_F(PrintTest, PreviewShowsTheViewsPagesAndGivesTheViewBack) {
  // Allocated with new because the preview is still running after DoPrintPreview returns and needs
  // its state until it closes.
  auto* state = new CPrintPreviewState;
  ASSERT_TRUE(view->DoPrintPreview(0, view, RUNTIME_CLASS(CPreviewView), state));
  CPreviewView* preview = view->GetPreviewView();
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(view->IsWindowVisible());
  EXPECT_EQ(preview->GetPageCount(), 3u);
  // Opening the preview begins the print job, and the matching OnEndPrinting comes only when it
  // closes.
  EXPECT_EQ(view->m_nBegins, 1);
  // Page 2 as printed: a bar 200 dots wide.
  const win::CSurface* page = preview->RenderPage(2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetPixel(199, 50), RGB(0, 0, 0));
  EXPECT_EQ(page->GetPixel(200, 50), RGB(255, 255, 255));
  // Page 4 lies past the maximum of 3, so there is no surface to return.
  EXPECT_EQ(preview->RenderPage(4), nullptr);

  // The overview pages through the document and stops at its ends.
  preview->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  preview->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(preview->GetCurrentPage(), 3u);
  preview->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(preview->GetCurrentPage(), 3u);
  preview->SendMessage(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(preview->GetCurrentPage(), 1u);
  PumpPosted();

  // Close: the preview's tool bar command ends it and the view shows again.
  const HWND hPreview = preview->m_hWnd;
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
  EXPECT_FALSE(::IsWindow(hPreview));
  EXPECT_EQ(view->GetPreviewView(), nullptr);
  EXPECT_TRUE(view->IsWindowVisible());
  EXPECT_EQ(view->m_nEnds, 1);
}

}  // namespace
