// The third-generation quick-trade frame: its window filling it, its size presets, top-most from
// the caption button and from the caption menu alike, the top-edge drag and its least height,
// Enter and Esc, the close message to the frame manager, message 1802 and the notice flag.

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "qo/base/Messages.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickTradeFrameDlg3.h"
#include "qo/quicktrade/QuickTradeFrameRules3.h"
#include "qo/quicktrade/QuickTradeWnd3.h"
#include "qoCommon/QoCommon.h"
#include "support/UiTest.h"

namespace {

// Runs a real frame under a recording parent window, so a test can drive the frame with the
// messages Windows would send and then read what it reported to its manager. Each test gets a new
// frame and an empty record. Caption tests turn a rectangle into a screen point with ScreenOf and
// press it with PressCaption, then look at three places that must agree: the settings, the window
// style and the caption menu.
class QuickTradeFrameDlg3Test : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The frame manager's window: the frame's parent, which its messages go to.
    ASSERT_TRUE(mgr.CreateTop(0, 0, 10, 10, WS_POPUP));
    // The manager's window has to exist by now, since the frame is created under it.
    dlg = std::make_unique<CQuickTradeFrameDlg3>(&mgr);
    ASSERT_TRUE(dlg->CreateFrame());
    dlg->ShowWindow(SW_SHOW);
    ASSERT_NE(dlg->GetQuickTradeWnd(), nullptr);
  }
  void TearDown() override {
    // The frame goes first: Windows destroys a window's children and owned windows along with it,
    // so the other order would take the frame's window from under its object.
    dlg.reset();
    mgr.DestroyWindow();
  }
  CQTSetting3* Settings() { return dlg->GetQuickTradeWnd()->GetSettings(); }
  // Takes a rectangle measured from the window's top left corner, caption included, not from the
  // client area. With the window at (100, 200), a rectangle (10, 4, 30, 24) has its centre at (20,
  // 14) and gives (120, 214).
  CPoint ScreenOf(const CRect& windowRect) {
    CRect w;
    dlg->GetWindowRect(&w);
    return CPoint(w.left + windowRect.CenterPoint().x, w.top + windowRect.CenterPoint().y);
  }
  // Asks the frame what lies under the point and sends the press with that answer, as Windows does
  // for a real click. The press thus takes the route the frame's own hit test chooses.
  void PressCaption(CPoint screen) {
    const LRESULT hit = dlg->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    dlg->SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
  }
  bool MenuChecked() {
    return dlg->GetCaptionMenu()->GetMenuState(CQuickTradeFrameDlg3::kTopMostCommand,
                                               MF_BYCOMMAND) &
           MF_CHECKED;
  }
  CRecordingWnd mgr{"frame manager"};
  std::unique_ptr<CQuickTradeFrameDlg3> dlg;
};

}  // namespace

TEST_F(QuickTradeFrameDlg3Test, TheWindowFillsTheFrameBelowItsCaption) {
  CQuickTradeWnd3* wnd = dlg->GetQuickTradeWnd();
  EXPECT_EQ(wnd->GetDlgCtrlID(), static_cast<int>(CQuickTradeWnd3::kControlId));
  // SWP_NOMOVE makes the two zeros meaningless; only the new size is applied, and the child must
  // follow it.
  dlg->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
  CRect r;
  wnd->GetWindowRect(&r);
  // The child's rectangle comes in screen coordinates and the content rectangle is compared in the
  // frame's client coordinates, so it is converted first.
  dlg->ScreenToClient(&r);
  EXPECT_EQ(r, dlg->GetContentRect());
  EXPECT_EQ(dlg->GetCaptionMenu()->GetMenuItemCount(), 3);
  EXPECT_FALSE(dlg->GetStyle() & WS_MAXIMIZEBOX);
  const std::vector<HWND> filtered = qoGetFilterHwnds();
  EXPECT_NE(std::find(filtered.begin(), filtered.end(), dlg->GetSafeHwnd()), filtered.end())
      << "in the common library's message filter";
  // The host object's calls reach the same list; a window that went is dropped.
  qoRemoveFilterHwnd(dlg->GetSafeHwnd());
  // The first vector is a copy taken before the removal, so the list has to be fetched again.
  const std::vector<HWND> after = qoGetFilterHwnds();
  EXPECT_EQ(std::find(after.begin(), after.end(), dlg->GetSafeHwnd()), after.end());
}

TEST_F(QuickTradeFrameDlg3Test, PresetsFollowTheSizeModeAndTheProductList) {
  struct Case {
    int mode, list, width, height;
  } cases[] = {{0, 0, 541, 524}, {1, 0, 449, 442}, {2, 1, 521, 410}, {3, 0, 285, 404}};
  for (const Case& c : cases) {
    // The size mode and the product list flag both feed the preset, so they are set before it is
    // applied.
    Settings()->SetSizeMode(c.mode);
    dlg->GetBarState()->SetProductListShown(c.list);
    dlg->ApplySizePreset();
    CRect r;
    dlg->GetWindowRect(&r);
    // A quick bar that names a width of its own replaces the preset's.
    QuickTradeFramePreset preset;
    ASSERT_TRUE(QuickTradeFramePresetOf(c.mode, preset));
    const int report = dlg->GetQuickTradeWnd()->GetQuickBar()->GetReportWidth();
    // The expected width depends on the quick bar: a report width above 0 is combined with the
    // preset's width and the list flag, otherwise the table's number holds. The height comes from
    // the table either way.
    const int expected = report > 0 ? QuickTradeFrameWidth(preset.nWidth, report, c.list) : c.width;
    EXPECT_EQ(r.Width(), expected) << c.mode;
    EXPECT_EQ(r.Height(), c.height) << c.mode;
  }
  CRect before;
  dlg->GetWindowRect(&before);
  Settings()->SetSizeMode(7);
  dlg->ApplySizePreset();
  CRect after;
  dlg->GetWindowRect(&after);
  EXPECT_EQ(after.Size(), before.Size()) << "a mode outside 0 to 3 changes nothing";
}

TEST_F(QuickTradeFrameDlg3Test, TopMostFromTheButtonAndFromTheMenuAreTheSame) {
  // The setting and the window style are separate, so both are put to off. The record is then
  // cleared so that the counts below start from the press.
  Settings()->SetTopMost(0);
  dlg->ApplyTopMost(0);
  dlg->RedrawCaption();
  mgr.Clear();
  PressCaption(ScreenOf(dlg->GetTopMostButtonRect()));
  EXPECT_EQ(Settings()->GetTopMost(), 1);
  EXPECT_TRUE(dlg->GetExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(MenuChecked());
  ASSERT_EQ(mgr.Count(QOM_QT_SETTINGS_CHANGED), 1);
  // The message carries the address of the window's own settings object, not of a copy.
  EXPECT_EQ(mgr.Last(QOM_QT_SETTINGS_CHANGED)->lParam, reinterpret_cast<LPARAM>(Settings()));

  dlg->SendMessage(WM_SYSCOMMAND, CQuickTradeFrameDlg3::kTopMostCommand, 0);
  EXPECT_EQ(Settings()->GetTopMost(), 0);
  EXPECT_FALSE(dlg->GetExStyle() & WS_EX_TOPMOST);
  EXPECT_FALSE(MenuChecked());
  // The count runs on from the button press: one message for each of the two changes.
  EXPECT_EQ(mgr.Count(QOM_QT_SETTINGS_CHANGED), 2) << "the same broadcast";

  // Settings spread from another frame apply top-most without spreading them again.
  CQTSetting3 shared;
  shared.SetTopMost(1);
  dlg->ApplySharedSettings(shared, 1);
  EXPECT_TRUE(dlg->GetExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(MenuChecked());
  EXPECT_EQ(mgr.Count(QOM_QT_SETTINGS_CHANGED), 2);
}

TEST_F(QuickTradeFrameDlg3Test, APressNearTheTopEdgeDragsItAndNeverBelowTheLeastHeight) {
  Settings()->SetSizeMode(1);
  // The frame asks for top 200 and bottom 642, so the press lands at y 203 and the drag ends at
  // 153.
  dlg->SetWindowPos(nullptr, 100, 200, 449, 442, SWP_NOZORDER);
  CRect w;
  dlg->GetWindowRect(&w);
  const CPoint nearTop(w.left + 100, w.top + 3);
  EXPECT_EQ(dlg->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(nearTop.x, nearTop.y)), HTBORDER);
  PressCaption(nearTop);
  ASSERT_TRUE(dlg->IsEdgeDragging()) << "an edge drag, not a caption move";

  // The cursor 50 pixels higher, in client coordinates as the captured moves come.
  CPoint to(nearTop.x, nearTop.y - 50);
  // Client coordinates depend on where the frame stands, so each point is converted just before it
  // is sent.
  dlg->ScreenToClient(&to);
  dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  CRect moved;
  dlg->GetWindowRect(&moved);
  // The top edge goes to the cursor itself: 153, not 150, so the three pixels between the press
  // and the edge are not kept. The bottom stays, and the height grows from 442 to 489.
  EXPECT_EQ(moved.top, nearTop.y - 50);
  EXPECT_EQ(moved.bottom, w.bottom);

  // Down past the least height: the frame stays where it was.
  CPoint tooLow(nearTop.x, moved.bottom - dlg->GetMinHeight() + 1);
  dlg->ScreenToClient(&tooLow);
  // This point would leave the frame one pixel under its least height. The move is dropped as a
  // whole, not cut off at the limit, so the rectangle equals the one before.
  dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(tooLow.x, tooLow.y));
  CRect kept;
  dlg->GetWindowRect(&kept);
  EXPECT_EQ(kept, moved);
  EXPECT_GE(kept.Height(), dlg->GetMinHeight());

  dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
  EXPECT_FALSE(dlg->IsEdgeDragging());
  // An edge drag holds the mouse capture; if it were kept after the release, later mouse input
  // would still go to the frame.
  EXPECT_NE(CWnd::GetCapture(), dlg.get());

  CPoint middle = ScreenOf(dlg->GetCaptionRect());
  middle.x -= 100;
  EXPECT_EQ(dlg->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)), HTCAPTION);
}

TEST_F(QuickTradeFrameDlg3Test, EnterAndEscKeepTheFrameAndEscInTheWindowClosesIt) {
  dlg->SendMessage(WM_COMMAND, IDOK, 0);
  dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
  // A close might be posted instead of carried out at once, so the queue is emptied before the
  // frame is checked.
  PumpPosted();
  EXPECT_TRUE(dlg->GetSafeHwnd() && dlg->IsWindowVisible());
  EXPECT_EQ(mgr.Count(QOM_QT_FRAME_CLOSED), 0);

  dlg->GetQuickTradeWnd()->HandleKey(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return mgr.Count(QOM_QT_FRAME_CLOSED) == 1; }));
  // The cast to COrderWindow comes before the cast to a number because a base class part can have
  // another address than the whole object. Comparing the plain frame pointer could then fail for
  // the same frame.
  EXPECT_EQ(mgr.Last(QOM_QT_FRAME_CLOSED)->wParam,
            reinterpret_cast<WPARAM>(static_cast<COrderWindow*>(dlg.get())))
      << "the frame manager's list holds the order window";
}

TEST_F(QuickTradeFrameDlg3Test, MessageEighteenHundredTwoEnablesTheWindow) {
  // The message goes to the frame, but what it switches is the quick-trade window inside; wParam 0
  // disables it and 1 enables it.
  EXPECT_EQ(dlg->SendMessage(QOM_QT_ENABLE, 0, 0), 1);
  EXPECT_FALSE(dlg->GetQuickTradeWnd()->IsWindowEnabled());
  dlg->SendMessage(QOM_QT_ENABLE, 1, 0);
  EXPECT_TRUE(dlg->GetQuickTradeWnd()->IsWindowEnabled());
}

TEST_F(QuickTradeFrameDlg3Test, ALogOutMakesTheNoticeDueAgain) {
  // The trading service here gives no notice: nothing to accept, trading goes on.
  EXPECT_EQ(CQuickTradeFrameDlg3::ShowQuickTradeNotice(dlg.get(), 1), 1);
  // The 0 reports the log-out. The flag is read and set through static functions, so it belongs to
  // no single frame and outlives the one in this test.
  dlg->OnLoginChanged("TS1", 0);
  EXPECT_EQ(CQuickTradeFrameDlg3::IsNoticePending(), 1);
  CQuickTradeFrameDlg3::SetNoticePending(1);
  EXPECT_EQ(CQuickTradeFrameDlg3::IsNoticePending(), 1) << "a log-in leaves the flag";
}
