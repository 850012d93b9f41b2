// The splash window's shape, closing and system menu; the link label's clicks and hover; the
// alert notification kinds; the quick-trade notify window's answer without a listener.

#include <gtest/gtest.h>

#include <vector>

#include "feed/Messages.h"
#include "qo/services/AlertNotifyKindHelper.h"
#include "qo/services/LinkLabel.h"
#include "qo/services/ProgressCtrlEx.h"
#include "qo/services/QTNotifyWnd.h"
#include "qo/services/SplashThread.h"
#include "qoTrade/TradeTypes.h"
#include "support/UiTest.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

class SplashAndLabelsTest : public UiTest {};

TEST(SplashShape, KeyColouredPixelsAreCutAway) {
  constexpr COLORREF K = 0xFF00FF, P = 0x123456;
  // Rows as pictures: K cut away, P kept.
  const std::vector<std::vector<COLORREF>> picture = {
      {K, P, P, K},
      {P, K, K, P},
      {P, P, P, P},
  };
  // The picture is stored by rows, so y is the first index.
  auto pixel = [&](int x, int y) { return picture[y][x]; };
  // Each row gives one rectangle per run of kept pixels, with right and bottom exclusive. Row 0
  // keeps x = 1 and 2, hence (1, 0, 3, 1); row 1 has key pixels in its middle and splits into two;
  // row 2 is one full run.
  EXPECT_EQ(SplashShapeRects(4, 3, pixel, K),
            (std::vector<CRect>{CRect(1, 0, 3, 1), CRect(0, 1, 1, 2), CRect(3, 1, 4, 2),
                                CRect(0, 2, 4, 3)}));
  // Equal rows are not merged: three full rows give three rectangles of height 1.
  EXPECT_EQ(SplashShapeRects(4, 3, [](int, int) { return P; }, K),
            (std::vector<CRect>{CRect(0, 0, 4, 1), CRect(0, 1, 4, 2), CRect(0, 2, 4, 3)}))
      << "no key pixel: a rectangle";
  EXPECT_TRUE(SplashShapeRects(4, 3, [](int, int) { return K; }, K).empty())
      << "all key pixels: nothing left";
}

// The installation's start and closing pictures load, and their magenta corners are cut away.
TEST_F(SplashAndLabelsTest, TheShippedPicturesLoadWithTheirCornersCut) {
  HMODULE lib = LoadLibrary("qoVersion.dll");
  ASSERT_NE(lib, nullptr);
  const HINSTANCE previous = AfxGetResourceHandle();
  // The pictures are looked up through the resource handle, so it must point to the library before
  // LoadBitmapResource runs.
  AfxSetResourceHandle(lib);
  for (UINT id : {98u, 99u}) {
    SCOPED_TRACE(id);
    CSplashWnd wnd;
    EXPECT_TRUE(wnd.LoadBitmapResource(id, 0xFF00FF));
    ASSERT_TRUE(wnd.CreateSplash());
    const CSize size = wnd.GetBitmapSize();
    EXPECT_GT(size.cx, 200);
    CRect rect;
    wnd.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), size);
    const std::vector<CRect>& shape = wnd.GetShape();
    // With one rectangle per row, the checks below can use the row number as the index.
    ASSERT_EQ(shape.size(), static_cast<size_t>(size.cy));
    EXPECT_GT(shape.front().left, 0) << "a rounded corner";
    EXPECT_EQ(shape[static_cast<size_t>(size.cy / 2)], CRect(0, size.cy / 2, size.cx, size.cy / 2 + 1));
    // The window takes that shape: a cut corner is no longer the window's, its middle is.
    CRgn region;
    // GetWindowRgn copies into a region that already exists, so an empty one is created first.
    region.CreateRectRgn(0, 0, 0, 0);
    // COMPLEXREGION means more than one rectangle; a window without cut corners would report
    // SIMPLEREGION.
    ASSERT_EQ(wnd.GetWindowRgn(region), COMPLEXREGION);
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_TRUE(region.PtInRegion(size.cx / 2, size.cy / 2));
    EXPECT_TRUE(region.PtInRegion(shape.front().left, 0));
    CRect box;
    region.GetRgnBox(&box);
    // The bounding box still has the picture's full size: the cut takes corners away but does not
    // shrink the window.
    EXPECT_EQ(box, CRect(0, 0, size.cx, size.cy));
    // Without this permission the window ignores WM_CLOSE, as the next test shows.
    wnd.AllowClose();
    wnd.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(wnd.GetSafeHwnd());
  }
  // The old handle is restored before the library is freed, so the resource handle never refers to
  // an unloaded module.
  AfxSetResourceHandle(previous);
  FreeLibrary(lib);
}

TEST_F(SplashAndLabelsTest, SplashClosesOnlyWhenItsOwnerCloses) {
  CSplashThread splash;
  // The texts, rectangle and progress flag are all given before Resume, which creates the window
  // with them. A picture that cannot be loaded does not make Resume fail.
  splash.LoadBitmapResource(4242, 0xFF00FF);  // not in the library: a window of no size
  splash.SetText("Closing");
  splash.SetTextRect(1, 2, 3, 4);
  splash.SetShowProgress(TRUE);
  ASSERT_TRUE(splash.Resume());
  CSplashWnd* wnd = splash.GetSplashWnd();
  ASSERT_TRUE(wnd && wnd->GetSafeHwnd());
  EXPECT_EQ(wnd->GetTextRect(), CRect(1, 2, 3, 4));
  ASSERT_NE(wnd->GetProgress(), nullptr);
  EXPECT_TRUE(wnd->GetProgress()->IsAnimating());
  EXPECT_EQ(wnd->GetProgress()->GetSegmentCount(), 20);
  EXPECT_EQ(wnd->GetProgress()->GetModel().rangeMin, -100);
  // Never minimised, it has no taskbar button: an invisible popup owns it.
  CWnd* owner = wnd->GetOwnerWnd();
  ASSERT_NE(owner, nullptr);
  // The raw handle is kept because the owner's object may be gone after Close, while ::IsWindow
  // can still be asked about an old handle.
  const HWND hOwner = owner->GetSafeHwnd();
  EXPECT_EQ(wnd->GetWindow(GW_OWNER), owner);
  EXPECT_FALSE(owner->IsWindowVisible());

  wnd->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  // The system uses the low four bits of a WM_SYSCOMMAND code itself, so SC_RESTORE + 3 is still a
  // restore command and must be recognised with those bits masked off.
  wnd->SendMessage(WM_SYSCOMMAND, SC_RESTORE + 3, 0);
  EXPECT_TRUE(wnd->GetSafeHwnd()) << "the system menu cannot close it";
  wnd->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(wnd->GetSafeHwnd()) << "a close the owner did not allow";
  EXPECT_EQ(wnd->GetProgress(), nullptr) << "the bar still ends";
  // Close does what the bare WM_CLOSE could not: it ends the window although no AllowClose was
  // called here. The window object is still read afterwards, so it has to outlive its window.
  EXPECT_TRUE(splash.Close());
  EXPECT_FALSE(wnd->GetSafeHwnd());
  EXPECT_FALSE(::IsWindow(hOwner)) << "the owner goes with it";
  EXPECT_FALSE(splash.IsRunning());

  // One that minimises itself has no owner (its taskbar button shows its text).
  CSplashThread closing;
  closing.LoadBitmapResource(4242, 0xFF00FF);
  closing.SetText("Closing");
  // Must be set before Resume, because whether the window gets an owner is settled when it is
  // created.
  closing.SetMinimizeAfter(5);
  ASSERT_TRUE(closing.Resume());
  EXPECT_EQ(closing.GetSplashWnd()->GetOwnerWnd(), nullptr);
  EXPECT_EQ(closing.GetSplashWnd()->GetWindow(GW_OWNER), nullptr);
  std::string title;
  closing.GetSplashWnd()->GetWindowText(title);
  EXPECT_EQ(title, "Closing");
  EXPECT_TRUE(closing.Close());
}

TEST_F(SplashAndLabelsTest, LinkLabelPostsItsClickOrPassesItOn) {
  CRecordingWnd parent{"parent"};
  ASSERT_TRUE(parent.CreateTop(0, 0, 300, 100));
  CLinkLabel link;
  ASSERT_TRUE(link.Create("open", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 77));
  // The style was not passed to Create; the label adds it. A static control without SS_NOTIFY lets
  // mouse messages fall through to its parent, so neither hover nor click would work.
  EXPECT_TRUE(link.GetStyle() & SS_NOTIFY);
  link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // A second move while already hovered must not toggle the state.
  link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
  EXPECT_TRUE(link.IsHovered());
  link.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(link.IsHovered());
  link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  // The click is posted, not sent, so the parent has it only after the queue has been pumped.
  PumpPosted();
  const RecordedMsg* click = parent.Last(CLinkLabel::kClickMessage);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->wParam, 77u);
  // The message carries the label object itself, not its window handle.
  EXPECT_EQ(click->lParam, reinterpret_cast<LPARAM>(&link));

  CLinkLabel plain;
  plain.SetClickable(false);
  ASSERT_TRUE(plain.Create("text", WS_CHILD | WS_VISIBLE, CRect(10, 40, 110, 60), &parent, 78));
  plain.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(plain.IsHovered());
  // Drops the first label's click, so that the count of zero below speaks for the plain label
  // alone.
  parent.Clear();
  plain.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
  PumpPosted();
  const RecordedMsg* forwarded = parent.Last(WM_LBUTTONDOWN);
  ASSERT_NE(forwarded, nullptr);
  EXPECT_EQ(forwarded->wParam, static_cast<WPARAM>(MK_LBUTTON));
  // The point is not mapped: in the parent's coordinates it would be (17, 49), as the label sits
  // at (10, 40).
  EXPECT_EQ(forwarded->lParam, MAKELPARAM(7, 9)) << "the label's own client coordinates";
  EXPECT_EQ(parent.Count(CLinkLabel::kClickMessage), 0);
  plain.DestroyWindow();
  link.DestroyWindow();
  parent.DestroyWindow();
}

// What one repaint of the label drew.
std::vector<win::DrawRecord> PaintLabel(CLinkLabel& label) {
  win::CDrawRecorder rec;
  rec.Listen(&label.GetSurface());
  label.Invalidate();
  // UpdateWindow paints before it returns, so the records are complete when the recorder stops
  // listening.
  label.UpdateWindow();
  rec.StopListening();
  return rec.Records();
}

TEST_F(SplashAndLabelsTest, LinkLabelUnderlinesItsTextOnlyWhileTheMouseIsOverIt) {
  CRecordingWnd parent{"parent"};
  ASSERT_TRUE(parent.CreateTop(0, 0, 300, 100));
  CLinkLabel link;
  ASSERT_TRUE(link.Create("open", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 77));
  link.SetBackColor(RGB(1, 2, 3));
  link.SetLinkColor(RGB(0, 0, 200));
  link.SetTextColor(RGB(9, 9, 9));
  // The underline is the last fill: the link colour while hovered, else the background.
  auto underline = [&] {
    const auto recs = PaintLabel(link);
    // Stays in place if nothing is filled, and matches none of the expected colours, so a missing
    // fill fails the check.
    COLORREF last = CLR_INVALID;
    for (const auto& r : recs)
      if (r.op == "FillSolidRect") last = r.colour;
    return last;
  };
  EXPECT_EQ(underline(), RGB(1, 2, 3));
  link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(underline(), RGB(0, 0, 200));
  link.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(underline(), RGB(1, 2, 3));

  // Without text only the background is painted; a label that is no link draws in its text
  // colour and keeps no underline under the mouse.
  CLinkLabel empty;
  ASSERT_TRUE(empty.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 40, 110, 60), &parent, 78));
  empty.SetBackColor(RGB(4, 5, 6));
  const auto recs = PaintLabel(empty);
  int fills = 0, texts = 0;
  for (const auto& r : recs) {
    if (r.op == "FillSolidRect") {
      ++fills;
      EXPECT_EQ(r.colour, RGB(4, 5, 6));
    }
    if (r.op == "DrawText") ++texts;
  }
  EXPECT_EQ(texts, 0);
  // How many fills the background takes is left open; only their colour is fixed.
  EXPECT_GE(fills, 1);
  link.SetClickable(false);
  link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  const auto plain = PaintLabel(link);
  for (const auto& r : plain)
    if (r.op == "DrawText") EXPECT_EQ(r.colour, RGB(9, 9, 9));
  empty.DestroyWindow();
  link.DestroyWindow();
  parent.DestroyWindow();
}

// Kind 1 is offered in each row, while kind 0 joins it only when the report service is off and
// neither address is empty.
TEST(AlertNotifyKinds, StoreKindNeedsNoReportServiceAndBothAddresses) {
  struct Case {
    const char* name;
    bool reportOn;
    const char* store;
    const char* api;
    std::vector<int> kinds;
  } cases[] = {
      {"both addresses, report off", false, "s", "a", {0, 1}},
      {"report service in use", true, "s", "a", {1}},
      {"no API address", false, "s", "", {1}},
      {"no store address", false, "", "a", {1}},
  };
  for (const Case& c : cases) {
    // The helper gets its settings through callbacks that refer to the current row, so it must not
    // outlive this pass of the loop.
    CAlertNotifyKindHelper helper(nullptr, {[&] { return c.reportOn; },
                                            [&] { return std::string(c.store); },
                                            [&] { return std::string(c.api); }});
    // The 9 shows that the call replaces the list instead of adding to it.
    std::vector<int> kinds = {9};
    // The answer is FALSE although the list is filled, so a caller has to look at the list and not
    // at the result.
    EXPECT_FALSE(helper.GetAvailableKinds(kinds)) << c.name;
    EXPECT_EQ(kinds, c.kinds) << c.name;
    EXPECT_FALSE(helper.IsKindAvailable(2)) << c.name;
    EXPECT_EQ(helper.GetKindText(2), "") << c.name;
  }
  CAlertNotifyKindHelper* shared = GetAlertNotifyKindHelper(nullptr);
  // Another app pointer still yields the same helper. The value 1 is no real object, so the call
  // must not dereference it.
  EXPECT_EQ(shared, GetAlertNotifyKindHelper(reinterpret_cast<IVexaApp*>(1))) << "one helper";
  EXPECT_TRUE(shared->IsKindAvailable(1));
}

TEST_F(SplashAndLabelsTest, QTNotifyWndConvertsAndAnswersOne) {
  QTDataNotice notice;
  // The LPARAM carries a pointer to a zero-terminated text. The message code decides the kind, and
  // a code without a kind, such as 99, is answered with FALSE.
  EXPECT_TRUE(ConvertQTDataNotice(QOT_POOL_QUOTE, reinterpret_cast<LPARAM>("2330.TW"), &notice));
  EXPECT_EQ(notice.text, "2330.TW");
  EXPECT_EQ(notice.kind, 2);
  EXPECT_FALSE(ConvertQTDataNotice(99, reinterpret_cast<LPARAM>("2330.TW"), &notice));

  CRecordingWnd parent{"parent"};
  ASSERT_TRUE(parent.CreateTop(0, 0, 50, 50));
  CQTNotifyWnd wnd;
  ASSERT_TRUE(wnd.Create(&parent, CQTNotifyWnd::kDefaultId));
  // The window stays hidden because it exists only to receive messages.
  EXPECT_FALSE(wnd.IsWindowVisible());
  EXPECT_EQ(wnd.SendMessage(WM_MV_NOTIFY, QOT_POOL_QUOTE, reinterpret_cast<LPARAM>("2330.TW")), 1);
  wnd.Destroy();
  EXPECT_FALSE(wnd.GetSafeHwnd());
  parent.DestroyWindow();
}

}  // namespace
