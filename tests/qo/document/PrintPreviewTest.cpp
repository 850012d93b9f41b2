// The print preview's zoom list and clicks, the program's print dialog and the picture save
// dialog's scope and file names.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "../pane/PageWindowFixture.h"
#include "qo/document/PreviewZoom.h"
#include "qo/document/PrintPageFrame.h"
#include "qo/document/QOImageFileDialog.h"
#include "qo/document/QOPreviewView.h"
#include "qo/document/QOPrintDialog.h"
#include "win/Controls.h"
#include "win/ModalHook.h"
#include "support/TestEnv.h"

namespace {

using namespace pagewnd_test;
using win::CModalScript;
using win::ModalRequest;

// State numbers don't follow the list's order. State 9, 25 %, comes first at position 0, and
// states 0 to 8 take positions 1 to 9, so code that steps through the zooms has to go by position.
TEST(PreviewZoomTest, StatesScalesAndListPositions) {
  struct Case {
    UINT state;
    int num, den, pos;
  } cases[] = {
      {9, 25, 100, 0}, {0, 5, 10, 1}, {1, 75, 100, 2}, {2, 1, 1, 3}, {3, 125, 100, 4},
      {4, 15, 10, 5},  {5, 2, 1, 6},  {6, 3, 1, 7},    {7, 4, 1, 8}, {8, 5, 1, 9},
  };
  for (const Case& c : cases) {
    // Numerator and denominator are compared separately, so the fractions must stay unreduced: 50
    // % is 5/10, not 1/2.
    EXPECT_EQ(preview::ScaleOf(c.state).num, c.num) << c.state;
    EXPECT_EQ(preview::ScaleOf(c.state).den, c.den) << c.state;
    EXPECT_EQ(preview::ListPosOf(c.state), c.pos) << c.state;
    EXPECT_EQ(preview::StateOfListPos(c.pos), c.state) << c.pos;
  }
  // Clicks walk the list and stop at its ends: 25 % -> 50 % (the overview) in, 500 % stays.
  EXPECT_EQ(preview::ZoomIn(9), 0u);
  EXPECT_EQ(preview::ZoomIn(0), 1u);
  EXPECT_EQ(preview::ZoomIn(8), 8u);
  // Zooming out from state 0 leads to 9, not below zero, and 9 is the end of the walk in that
  // direction.
  EXPECT_EQ(preview::ZoomOut(0), 9u);
  EXPECT_EQ(preview::ZoomOut(1), 0u);
  EXPECT_EQ(preview::ZoomOut(9), 9u);
}

TEST(PreviewZoomTest, PageLayoutArithmetic) {
  // Client less 16; the overview leaves the scroll bar out for several known pages only.
  EXPECT_EQ(preview::DisplaySize(CSize(600, 400), 1, TRUE, 5, 16), CSize(568, 384));
  // The margin alone gives 600 - 16 = 584. With five pages in the overview the scroll bar takes
  // another 16, hence 568 above.
  EXPECT_EQ(preview::DisplaySize(CSize(600, 400), 1, TRUE, 1, 16), CSize(584, 384));
  // 0xFFFF counts as a page number not yet known, so no room is left for a scroll bar.
  EXPECT_EQ(preview::DisplaySize(CSize(600, 400), 1, TRUE, 0xFFFF, 16), CSize(584, 384));
  // Two pages side by side share 584 less a gap of 24, so each gets 560 / 2 = 280.
  EXPECT_EQ(preview::DisplaySize(CSize(600, 400), 2, FALSE, 5, 16), CSize((584 - 24) / 2, 384));
  // A zoomed page sits at (8, 8) with its scaled size plus 3.
  EXPECT_EQ(preview::PageRect(CSize(800, 1000), {2, 1}, FALSE, CSize(600, 400), 1, 0),
            CRect(8, 8, 1611, 2011));
  // The overview centres it.
  const CRect centred = preview::PageRect(CSize(400, 300), {5, 10}, TRUE, CSize(600, 400), 1, 0);
  // 400 * 5 / 10 = 200, plus 3, is 203 wide; the height is 150 + 3 = 153. Integer division then
  // puts the corner at 198 and 123.
  EXPECT_EQ(centred.Width(), 203);
  EXPECT_EQ(centred.left, (600 - 203) / 2);
  EXPECT_EQ(centred.top, (400 - 153) / 2);
  EXPECT_EQ(preview::PageStep(1, 25), 3u);
  EXPECT_EQ(preview::PageStep(1, 3), 1u);
}

TEST(PrintPageFrameTest, ScaleOffsetAndTime) {
  struct Case {
    CSize client;
    int horz, vert, scale;
  } cases[] = {
      {CSize(600, 400), 2480, 3508, (2480 - 300) / 600},  // the width limits
      {CSize(400, 600), 3508, 2480, (2480 - 400) / 600},  // the height limits
      {CSize(3000, 3000), 2480, 3508, 1},                 // never below 1
      {CSize(0, 100), 2480, 3508, 1},
  };
  // The scale is a whole number. The first case gives 2180 / 600 = 3 and the second 2080 / 600 =
  // 3. The client of 3000 would come out below 1 and is raised to it, and a width of 0 must give 1
  // without being divided by.
  for (const Case& c : cases)
    EXPECT_EQ(PrintPageScale(c.client, c.horz, c.vert), c.scale) << c.client.cx;
  // At scale 3 the client is 1800 wide, so (2480 - 1800) / 2 = 340 centres it, with a fixed 200
  // from the top. A first argument of 0 gives no offset at all.
  EXPECT_EQ(PrintPageOffset(1, CSize(600, 400), 3, 2480), CPoint((2480 - 1800) / 2, 200));
  EXPECT_EQ(PrintPageOffset(2, CSize(600, 400), 3, 2480), CPoint((2480 - 1800) / 2, 200));
  EXPECT_EQ(PrintPageOffset(0, CSize(600, 400), 3, 2480), CPoint(0, 0));
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 126 and 11 stand for December 2026.
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 19;
  t.tm_hour = 21;
  t.tm_min = 5;
  t.tm_sec = 9;
  // Hours are printed on a 12-hour clock without a morning or afternoon mark: 21 becomes 09, and
  // 12 becomes 00, not 12.
  EXPECT_EQ(FormatPrintTime(t), "2026/12/19 09:05:09");
  t.tm_hour = 12;
  EXPECT_EQ(FormatPrintTime(t), "2026/12/19 00:05:09");
}

TEST(ImageFileNameTest, ExtensionIsAppendedUnlessPresent) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"chart", "chart.bmp"},
      {"chart.BMP", "chart.BMP"},
      {"chart.Bmp", "chart.Bmp"},
      {"chart.png", "chart.png.bmp"},
      {"", ".bmp"},
  };
  // The comparison ignores case and the name keeps its own spelling. A different extension isn't
  // replaced, so chart.png becomes chart.png.bmp.
  for (const Case& c : cases) {
    std::string name = c.in;
    AppendExtensionIfMissing(name, ".bmp");
    EXPECT_EQ(name, c.out) << c.in;
  }
  EXPECT_TRUE(EndsWithNoCase("A.BMP", ".bmp"));
  // The suffix is longer than the text, which must give false without reading before the text's
  // start.
  EXPECT_FALSE(EndsWithNoCase("bmp", ".bmp"));
}

TEST(ImageFileDialogTest, ScopeFollowsTheRadios) {
  CQOImageFileDialog dlg(FALSE, "Bmp", "*.bmp", OFN_OVERWRITEPROMPT, "", 2, nullptr);
  // Without a click: the constructor's scope, its radio checked.
  EXPECT_EQ(dlg.GetScope(), 2);
  EXPECT_TRUE(dlg.IsScopeChecked(kScopeRadioSecond));
  EXPECT_FALSE(dlg.IsScopeChecked(kScopeRadioFirst));
  // Both radios are clicked in turn. The last click decides the scope, and the other radio loses
  // its check.
  dlg.OnScopeRadio(kScopeRadioSecond);
  dlg.OnScopeRadio(kScopeRadioFirst);
  EXPECT_EQ(dlg.GetScope(), 1);
  EXPECT_TRUE(dlg.IsScopeChecked(kScopeRadioFirst));
  EXPECT_FALSE(dlg.IsScopeChecked(kScopeRadioSecond));
  // The scripted run keeps the scope and the chosen path.
  CModalScript script([](const ModalRequest& r) {
    *r.path = "/tmp/x.bmp";
    return IDOK;
  });
  // The script's callback stands in for the user: its return value becomes DoModal's result, and
  // the path it writes becomes the chosen one.
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetScope(), 1);
  EXPECT_EQ(dlg.GetPathName(), "/tmp/x.bmp");
}

// The printer defaults are one value shared by the process, and the dialogs read and change them.
// They are set back on both sides of a test so that a landscape choice can't reach the next one.
class QOPrintDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    win::PrinterDefaults() = DEVMODE();
  }
  void TearDown() override { win::PrinterDefaults() = DEVMODE(); }
};

TEST_F(QOPrintDialogTest, OrientationButtonsFollowTheDeviceModeAndTheRange) {
  win::PrinterDefaults().dmOrientation = DMORIENT_LANDSCAPE;
  CQOPrintDialog dlg(FALSE, TRUE, PD_SELECTION | PD_NOPAGENUMS);
  // FALSE here is what makes the selection range lock the orientation buttons. PD_SELECTION makes
  // that range the initial one, so the lock holds from the start.
  dlg.SetOrientationWithSelection(FALSE);
  dlg.m_bAllowAllPages = FALSE;
  // The controls exist only while the dialog runs, so their states have to be checked inside the
  // callback.
  CModalScript script([](const ModalRequest& r) {
    auto* w = static_cast<CDialog*>(CWnd::FromHandle(r.window));
    EXPECT_TRUE(w->IsDlgButtonChecked(kOrientLandscapeId));
    EXPECT_FALSE(w->IsDlgButtonChecked(kOrientPortraitId));
    EXPECT_FALSE(w->GetDlgItem(kPrintRangeAll)->IsWindowEnabled());
    EXPECT_FALSE(w->GetDlgItem(kPrintRangePages)->IsWindowEnabled());
    // The selection locks the orientation; another range frees it.
    EXPECT_FALSE(w->GetDlgItem(kOrientPortraitId)->IsWindowEnabled());
    // m_bAllowAllPages disabled this button. It is enabled by hand so that the click takes effect
    // and the range can change.
    static_cast<CButton*>(w->GetDlgItem(kPrintRangeAll))->EnableWindow(TRUE);
    static_cast<CButton*>(w->GetDlgItem(kPrintRangeAll))->Click();
    EXPECT_TRUE(w->GetDlgItem(kOrientPortraitId)->IsWindowEnabled());
    static_cast<CButton*>(w->GetDlgItem(kPrintRangeSelection))->Click();
    EXPECT_FALSE(w->GetDlgItem(kOrientLandscapeId)->IsWindowEnabled());
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetOrientation(), DMORIENT_LANDSCAPE);
  EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
  // Proves that the callback ran. Had the dialog never been shown, the expectations inside it
  // would have been skipped without a failure.
  ASSERT_EQ(script.Requests().size(), 1u);
}

TEST_F(QOPrintDialogTest, WithoutShowingItMakesThePrinterDcOfTheDefaults) {
  // The job's output is directed into the scratch folder, because making the printer DC may
  // already need a file.
  win::PrinterDefaults().outputFile = (QoTestScratch() / "").string() + "unused.pdf";
  CQOPrintDialog dlg(FALSE, FALSE, 0);
  // No callback is given; the script is here to record requests, and an empty list proves that no
  // dialog came up.
  CModalScript script;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(script.Requests().empty());
  ASSERT_NE(dlg.m_pd.hDC, nullptr);
  EXPECT_EQ(CDC::FromHandle(dlg.m_pd.hDC)->GetDeviceCaps(LOGPIXELSX), win::CPrintJob::kDotsPerInch);
}

class PreviewViewTest : public PageWindowTest {
 protected:
  // Opens a one-page document and starts the preview by command, as the menu would. The result is
  // null when the page doesn't open or no preview of this class comes up, so callers must check it
  // before use.
  CQOPreviewView* StartPreview() {
    set = MakeSet(1);
    doc = OpenPage(*set);
    if (!doc) return nullptr;
    view = ViewOf(doc);
    view->SendMessage(WM_COMMAND, ID_QO_PRINT_PREVIEW, 0);
    return DYNAMIC_DOWNCAST(CQOPreviewView, view->GetPreviewView());
  }
  // A client point over the first page.
  static CPoint OnPage(CQOPreviewView* p) { return p->GetPageRect(0).CenterPoint(); }
  // Takes a point in the coordinates of GetPageRect, which ignore scrolling, and subtracts the
  // scroll position, since mouse messages carry client coordinates. With the view scrolled by
  // (300, 400), the point (800, 1000) is sent as (500, 600).
  void Click(CQOPreviewView* p, UINT message, CPoint pt) {
    p->SendMessage(message, 0,
                   MAKELPARAM(pt.x - p->GetScrollPosition().x, pt.y - p->GetScrollPosition().y));
  }

  std::unique_ptr<CPageSet> set;
  CqoDoc* doc = nullptr;
  CqoView* view = nullptr;
};

TEST_F(PreviewViewTest, ToolBarAndZoomByClicksAndList) {
  CQOPreviewView* p = StartPreview();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->GetZoomList(), nullptr);
  EXPECT_EQ(p->GetZoomList()->GetCount(), 10);
  EXPECT_EQ(p->GetZoomList()->GetCurSel(), 1);  // the overview, 50 %
  for (UINT id : {AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_CLOSE, kPreviewSetupId, kPreviewMarkId})
    ASSERT_NE(p->GetButton(id), nullptr) << id;
  EXPECT_EQ(p->GetButton(kPreviewMarkId)->GetCheck(), BST_CHECKED);
  EXPECT_FALSE(p->GetButton(AFX_ID_PREVIEW_CLOSE)->GetNoFocus());

  // List position 0 is 25 %, position 3 is 100 %.
  p->GetZoomList()->SetCurSel(0);
  // SetCurSel sends no notification to the parent, so the selection message that a user's choice
  // would cause is sent by hand.
  p->SendMessage(WM_COMMAND, MAKEWPARAM(kPreviewZoomListId, CBN_SELENDOK), 0);
  EXPECT_EQ(p->GetZoomState(), 9u);
  // A click in the margin beside the page zooms neither way.
  const CPoint margin = p->GetPageRect(0).TopLeft() - CSize(3, 3);
  EXPECT_EQ(p->CursorIdAt(margin - p->GetScrollPosition()), 32512u);
  // The zoom is at its lowest, where a left click on the page would zoom in, so an unchanged state
  // shows that the margin was recognised.
  Click(p, WM_LBUTTONDOWN, margin);
  EXPECT_EQ(p->GetZoomState(), 9u);
  p->GetZoomList()->SetCurSel(3);
  p->SendMessage(WM_COMMAND, MAKEWPARAM(kPreviewZoomListId, CBN_SELENDOK), 0);
  // The same for zooming out: at 100 % a right click on the page would lead to state 1, 75 %.
  Click(p, WM_RBUTTONDOWN, p->GetPageRect(0).TopLeft() - CSize(3, 3));
  EXPECT_EQ(p->GetZoomState(), 2u);
  EXPECT_EQ(p->GetZoomList()->GetCurSel(), 3);
  p->GetZoomList()->SetCurSel(0);
  p->SendMessage(WM_COMMAND, MAKEWPARAM(kPreviewZoomListId, CBN_SELENDOK), 0);
  // At 25 % a right click does nothing; a left click goes to the overview.
  Click(p, WM_RBUTTONDOWN, OnPage(p));
  EXPECT_EQ(p->GetZoomState(), 9u);
  Click(p, WM_LBUTTONDOWN, OnPage(p));
  EXPECT_EQ(p->GetZoomState(), 0u);
  EXPECT_EQ(p->GetZoomList()->GetCurSel(), 1);
  p->GetZoomList()->SetCurSel(3);
  p->SendMessage(WM_COMMAND, MAKEWPARAM(kPreviewZoomListId, CBN_SELENDOK), 0);
  EXPECT_EQ(p->GetZoomState(), 2u);
  const CRect page = p->GetPageRect(0);
  EXPECT_EQ(page.TopLeft(), CPoint(8, 8));

  // Up to 500 %: there the cursor is the arrow and another click does nothing.
  for (int i = 0; i < 6; ++i) Click(p, WM_LBUTTONDOWN, OnPage(p));
  // Six clicks climb from state 2 to 8, which is list position 9. The point is worked out anew for
  // each click because the page grows and the view may scroll.
  EXPECT_EQ(p->GetZoomState(), 8u);
  EXPECT_EQ(p->GetZoomList()->GetCurSel(), 9);
  EXPECT_EQ(p->CursorIdAt(OnPage(p) - p->GetScrollPosition()), 32512u);
  Click(p, WM_LBUTTONDOWN, OnPage(p));
  EXPECT_EQ(p->GetZoomState(), 8u);
  Click(p, WM_RBUTTONDOWN, OnPage(p));
  EXPECT_EQ(p->GetZoomState(), 7u);
  EXPECT_EQ(p->CursorIdAt(OnPage(p) - p->GetScrollPosition()), AFX_IDC_MAGNIFY);

  // From here on p must not be used, as the view has let go of its preview.
  p->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
  EXPECT_EQ(view->GetPreviewView(), nullptr);
}

TEST_F(PreviewViewTest, CancelledPrintSetupChangesNothing) {
  win::PrinterDefaults() = DEVMODE();
  CQOPreviewView* p = StartPreview();
  ASSERT_NE(p, nullptr);
  // Cancelled after choosing landscape: nothing changes.
  CModalScript cancel([](const ModalRequest& r) {
    auto* w = static_cast<CDialog*>(CWnd::FromHandle(r.window));
    static_cast<CButton*>(w->GetDlgItem(kOrientLandscapeId))->Click();
    return IDCANCEL;
  });
  // SendMessage returns only after the dialog has been answered, so the results can be checked at
  // once.
  p->SendMessage(WM_COMMAND, kPreviewSetupId, 0);
  ASSERT_EQ(cancel.Requests().size(), 1u);
  EXPECT_EQ(win::PrinterDefaults().dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(view->GetPreviewView(), p);
  ASSERT_NE(p->RenderPage(1), nullptr);
  // The rendered page is still taller than wide, so the cancelled choice reached neither the
  // defaults nor the preview.
  EXPECT_LT(p->RenderPage(1)->Width(), p->RenderPage(1)->Height());
}

TEST_F(PreviewViewTest, PrintSetupShowsTheChoiceAndPrintGoesToTheMainFrame) {
  win::PrinterDefaults() = DEVMODE();
  CQOPreviewView* p = StartPreview();
  ASSERT_NE(p, nullptr);
  CModalScript script([](const ModalRequest& r) {
    auto* w = static_cast<CDialog*>(CWnd::FromHandle(r.window));
    // The setup offers the selection, never page numbers on a page, and all pages here.
    EXPECT_TRUE(w->GetDlgItem(kPrintRangeAll)->IsWindowEnabled());
    EXPECT_TRUE(w->GetDlgItem(kPrintRangeSelection)->IsWindowEnabled());
    EXPECT_FALSE(w->GetDlgItem(kPrintRangePages)->IsWindowEnabled());
    EXPECT_TRUE(w->IsDlgButtonChecked(kPrintRangeAll));
    static_cast<CButton*>(w->GetDlgItem(kOrientLandscapeId))->Click();
    return IDOK;
  });
  p->SendMessage(WM_COMMAND, kPreviewSetupId, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].resourceId, kPrintTemplateId);
  EXPECT_EQ(win::PrinterDefaults().dmOrientation, DMORIENT_LANDSCAPE);
  // The preview started again in landscape.
  EXPECT_EQ(view->GetPreviewView(), p);
  const win::CSurface* page = p->RenderPage(1);
  ASSERT_NE(page, nullptr);
  EXPECT_GT(page->Width(), page->Height());
  EXPECT_EQ(view->GetPrintScope(), QO_PRINT_ALL);

  // Print: the preview closes and the main frame hears the print command.
  script.SetCallback([](const ModalRequest&) { return IDCANCEL; });
  // This closes the preview, so p is not touched afterwards. The new callback cancels the print
  // dialog that follows, and nothing is printed.
  p->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT, 0);
  EXPECT_EQ(view->GetPreviewView(), nullptr);
  EXPECT_FALSE(view->GetPrintFlag());
  // The script's list keeps the setup request from before, so the print dialog is the second
  // entry.
  ASSERT_EQ(script.Requests().size(), 2u);  // the print dialog of the routed print command
  EXPECT_EQ(script.Requests()[1].resourceId, kPrintTemplateId);
}

}  // namespace
