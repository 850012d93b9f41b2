// The owner-drawn caption dialog: its band answers as the caption, hands presses and moves on
// it to the non-client messages a derived dialog handles, draws through its hook, and its caption
// menu's choice comes as a system command.

#include <gtest/gtest.h>

#include <vector>

#include "qo/optionboard/OwnerDrawCaptionDlg.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/DrawRecorder.h"
#include "win/ModalHook.h"
#include "win/ToolTips.h"

namespace {

// Drives a real dialog window through sent messages and judges it by what comes out: logged
// messages, repaint counts, pixels and recorded text draws. A probe subclass notes each call to
// its overrides and then passes it to the base class, so the behaviour under test stays the
// dialog's own. Repaint checks read the probe's counter before a step and compare it afterwards.
// The sent mouse moves and presses carry client coordinates, while hit tests and update regions
// need screen coordinates, hence the conversions.
constexpr COLORREF kOdcMark = RGB(200, 30, 40);

class CProbeCaptionDlg : public COwnerDrawCaptionDlg {
 public:
  CProbeCaptionDlg() : COwnerDrawCaptionDlg(100, nullptr) {
    // The style and size are set here in code. The caption and thick-frame styles match the system
    // metrics, SM_CYCAPTION and SM_CYFRAME, that the tests measure against.
    SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 150, 100, "Probe");
  }
  // Grows in step with hits: entry i of both vectors describes the same message.
  std::vector<UINT> nc;        // the non-client messages, in order
  std::vector<WPARAM> hits;    // their hit codes
  std::vector<UINT> commands;  // system commands
  int clientPresses = 0;
  int draws = 0;

 protected:
  void DrawCaption(BOOL bActive, CDC* pDC) override {
    // The base draws first. Its background covers the band, so a mark painted before this call
    // would be lost. The mark then takes the last 10 pixels: in a band ending at x 150 it fills
    // 140 to 149.
    COwnerDrawCaptionDlg::DrawCaption(bActive, pDC);
    ++draws;
    const CRect band = CaptionClientRect();
    pDC->FillSolidRect(band.right - 10, band.top, 10, band.Height(), kOdcMark);
  }
  void OnLButtonDown(UINT nFlags, CPoint point) override {
    ++clientPresses;
    COwnerDrawCaptionDlg::OnLButtonDown(nFlags, point);
  }
  void OnSysCommand(UINT nID, LPARAM lParam) override {
    commands.push_back(nID);
    COwnerDrawCaptionDlg::OnSysCommand(nID, lParam);
  }
  // Logs before the base class sees the message, so an entry shows that the message arrived,
  // whatever the base then does with it.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCMOUSEMOVE || message == WM_NCLBUTTONDOWN) {
      nc.push_back(message);
      hits.push_back(wParam);
    }
    return COwnerDrawCaptionDlg::WindowProc(message, wParam, lParam);
  }
};

class OwnerDrawCaptionDlgTest : public UiTest {};

}  // namespace

TEST_F(OwnerDrawCaptionDlgTest, TheBandIsTheCaptionAndItsMouseGoesNonClient) {
  CProbeCaptionDlg dlg;
  ASSERT_TRUE(dlg.Create(100, nullptr));
  dlg.ShowWindow(SW_SHOW);
  // The checks below make the band the caption row plus one frame strip: with a row of 23 and a
  // frame of 4 it is 27 high, and the row's bottom lies at its top + 27 - 4.
  const int band = COwnerDrawCaptionDlg::GetCaptionHeight();
  ASSERT_GT(band, 16) << "room for 16-pixel buttons";
  CRect client;
  dlg.GetClientRect(&client);
  EXPECT_EQ(dlg.GetContentRect(), CRect(0, band, client.right, client.bottom));
  EXPECT_EQ(dlg.GetCaptionRect().Height(), ::GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(dlg.GetCaptionRect().bottom,
            dlg.GetCaptionRect().top + band - ::GetSystemMetrics(SM_CYFRAME));

  // WM_NCHITTEST carries screen coordinates, so both points are converted. The mouse messages
  // further down carry client coordinates and use the same positions unconverted.
  CPoint inBand(40, band / 2), below(40, band + 5);
  dlg.ClientToScreen(&inBand);
  dlg.ClientToScreen(&below);
  EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inBand.x, inBand.y)), HTCAPTION);
  EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(below.x, below.y)), HTCLIENT);

  dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, band / 2));
  dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, band / 2));
  // Each client message over the band must come back exactly once as its non-client twin, with the
  // hit code in wParam.
  EXPECT_EQ(dlg.nc, (std::vector<UINT>{WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN}));
  EXPECT_EQ(dlg.hits, (std::vector<WPARAM>{HTCAPTION, HTCAPTION}));
  EXPECT_EQ(dlg.clientPresses, 0) << "a press on the band is no client press";

  // Five pixels below the band a press takes the ordinary client path, so the press counter moves
  // and the non-client log stays at two.
  dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, band + 5));
  EXPECT_EQ(dlg.clientPresses, 1);
  EXPECT_EQ(dlg.nc.size(), 2u);

  // While the dialog holds the mouse its moves over the band stay client moves (a drag).
  dlg.SetCapture();
  // The same point gave a WM_NCMOUSEMOVE before; only the capture differs now.
  dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, band / 2));
  ::ReleaseCapture();
  EXPECT_EQ(dlg.nc.size(), 2u);
  dlg.DestroyWindow();
}

TEST_F(OwnerDrawCaptionDlgTest, TheHookDrawsTheBandAndTheMenuChoiceIsASystemCommand) {
  CProbeCaptionDlg dlg;
  ASSERT_TRUE(dlg.Create(100, nullptr));
  dlg.ShowWindow(SW_SHOW);
  // The ids are multiples of 16 because Windows uses the low four bits of a system command's id
  // internally.
  dlg.GetCaptionMenu()->AppendMenu(MF_STRING, 16, "Top");
  dlg.GetCaptionMenu()->AppendMenu(MF_STRING, 32, "Help");
  const int before = dlg.draws;
  dlg.SetWindowText("Renamed");
  EXPECT_GT(dlg.draws, before) << "a new text repaints the caption";

  CClientDC dc(&dlg);
  CRect client;
  dlg.GetClientRect(&client);
  const int band = COwnerDrawCaptionDlg::GetCaptionHeight();
  // Five pixels from the right edge is inside the probe's 10-pixel mark, which proves that the
  // override's drawing reaches the window. The pixel at x 2 is clear of the icon, which starts at
  // 3.
  EXPECT_EQ(dc.GetPixel(client.right - 5, band / 2), kOdcMark);
  EXPECT_EQ(dc.GetPixel(2, band / 2), ::GetSysColor(COLOR_ACTIVECAPTION)) << "the background";

  // Plays the user: a popup menu returns 32, the id of "Help", and any other modal request returns
  // 0.
  win::CModalScript script([](const win::ModalRequest& r) -> int {
    return r.kind == win::ModalKind::PopupMenu ? 32 : 0;
  });
  dlg.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(40, band / 2));
  EXPECT_EQ(dlg.commands, std::vector<UINT>{32});
  dlg.DestroyWindow();
}

namespace {

// The texts one repaint of the band drew.
std::vector<win::DrawRecord> CaptionTexts(COwnerDrawCaptionDlg& dlg) {
  // The recorder listens only around the one repaint, so draws from earlier or later steps do not
  // get into the result.
  win::CDrawRecorder rec;
  rec.ListenAll(true);
  dlg.RedrawCaption();
  rec.ListenAll(false);
  std::vector<win::DrawRecord> out;
  // A DrawText call with DT_CALCRECT only measures and puts nothing on the screen, so it is left
  // out.
  for (const win::DrawRecord& r : rec.Find("DrawText"))
    if (!(r.flags & DT_CALCRECT)) out.push_back(r);
  return out;
}

}  // namespace

TEST_F(OwnerDrawCaptionDlgTest, ActivationRepaintsOnlyAChangeAndATitleChangeOnce) {
  CProbeCaptionDlg dlg;
  ASSERT_TRUE(dlg.Create(100, nullptr));
  dlg.ShowWindow(SW_SHOW);
  const int band = COwnerDrawCaptionDlg::GetCaptionHeight();
  // Showing the window may or may not have activated it. This puts the caption in a known state
  // before the repaints are counted.
  dlg.SendMessage(WM_NCACTIVATE, TRUE, 0);
  ASSERT_TRUE(dlg.IsCaptionActive());
  int draws = dlg.draws;
  dlg.SendMessage(WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(dlg.draws, draws) << "the same state paints nothing";
  dlg.SendMessage(WM_NCACTIVATE, FALSE, 0);
  EXPECT_FALSE(dlg.IsCaptionActive());
  EXPECT_EQ(dlg.draws, draws + 1);
  {
    CClientDC dc(&dlg);
    EXPECT_EQ(dc.GetPixel(2, band / 2), ::GetSysColor(COLOR_INACTIVECAPTION));
  }
  // A disabled dialog's caption stays inactive.
  dlg.EnableWindow(FALSE);
  dlg.SendMessage(WM_NCACTIVATE, TRUE, 0);
  EXPECT_FALSE(dlg.IsCaptionActive());
  dlg.EnableWindow(TRUE);
  // The activation sent while the dialog was disabled was refused, so it is sent again for the
  // colour checks below.
  dlg.SendMessage(WM_NCACTIVATE, TRUE, 0);
  ASSERT_TRUE(dlg.IsCaptionActive());

  // A new title of the active dialog: one repaint, in the caption text colour.
  draws = dlg.draws;
  dlg.SetWindowText("Order entry");
  EXPECT_EQ(dlg.draws, draws + 1);
  // CaptionTexts repaints the band itself, so the repaint count had to be checked before this
  // call.
  const std::vector<win::DrawRecord> texts = CaptionTexts(dlg);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Order entry");
  EXPECT_EQ(texts[0].colour, ::GetSysColor(COLOR_CAPTIONTEXT));
  // Past the icon's 16 pixels and 8 more, in the caption row below the frame strip.
  EXPECT_EQ(texts[0].rc.left, 24);
  EXPECT_EQ(texts[0].rc.top, ::GetSystemMetrics(SM_CYFRAME));
  EXPECT_EQ(texts[0].rc.Height(), ::GetSystemMetrics(SM_CYCAPTION));

  // The icon's place: 16 x 16 at x 3, centred in the caption row, in window coordinates.
  const CRect caption = dlg.GetCaptionRect();
  // Centring uses integer division: a row of 23 leaves 7 spare pixels, and 7 / 2 puts the icon 3
  // below the top.
  const CRect icon(dlg.GetIconRect());
  EXPECT_EQ(icon.Size(), CSize(16, 16));
  EXPECT_EQ(icon.left - caption.left, 3);
  EXPECT_EQ(icon.top - caption.top, (caption.Height() - 16) / 2);
  dlg.DestroyWindow();
}

TEST_F(OwnerDrawCaptionDlgTest, EveryRepaintStartsTheTipsAfresh) {
  CProbeCaptionDlg dlg;
  ASSERT_TRUE(dlg.Create(100, nullptr));
  CToolTipCtrl* tip = dlg.GetCaptionTip();
  ASSERT_NE(tip, nullptr);
  const CRect a(0, 0, 10, 10), b(20, 0, 30, 10);
  tip->AddTool(&dlg, "one", &a, 1);
  tip->AddTool(&dlg, "two", &b, 2);
  ASSERT_EQ(tip->SendMessage(TTM_GETTOOLCOUNT, 0, 0), 2);
  // Tools added outside a repaint do not survive the next one, so a dialog that wants tips has to
  // add them again after the band is redrawn.
  dlg.RedrawCaption();
  EXPECT_EQ(tip->SendMessage(TTM_GETTOOLCOUNT, 0, 0), 0);
  dlg.DestroyWindow();
}

TEST_F(OwnerDrawCaptionDlgTest, TransparentBitmapKeepsTheBackgroundWhereItsColourIs) {
  CProbeCaptionDlg dlg;
  constexpr COLORREF kKey = RGB(255, 0, 255), kInk = RGB(10, 120, 30), kBack = RGB(0, 0, 200);
  // A 4 x 2 bitmap: the key colour on the left half, ink on the right.
  CDC screen, target, source;
  ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(target.CreateCompatibleDC(&screen));
  ASSERT_TRUE(source.CreateCompatibleDC(&screen));
  CBitmap canvas, bitmap;
  ASSERT_TRUE(canvas.CreateCompatibleBitmap(&screen, 8, 4));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 4, 2));
  CBitmap* oldCanvas = target.SelectObject(&canvas);
  target.FillSolidRect(0, 0, 8, 4, kBack);
  CBitmap* oldSource = source.SelectObject(&bitmap);
  source.FillSolidRect(0, 0, 2, 2, kKey);
  source.FillSolidRect(2, 0, 2, 2, kInk);
  // A bitmap can be selected into only one device context at a time, and GDI does not delete a
  // selected one. It must leave the source context before the call that draws and deletes it.
  source.SelectObject(oldSource);

  // The target rectangle is 4 x 2 like the bitmap, so pixels map one to one: source columns 0 and
  // 1 (key) land on x 2 and 3, columns 2 and 3 (ink) on 4 and 5. The call takes over the bitmap
  // and leaves the caller's object without a handle.
  dlg.DrawTransparentBitmap(&target, &bitmap, CRect(2, 1, 6, 3), kKey);
  EXPECT_EQ(bitmap.GetSafeHandle(), nullptr) << "the bitmap is deleted";
  EXPECT_EQ(target.GetPixel(2, 1), kBack);
  EXPECT_EQ(target.GetPixel(3, 2), kBack);
  EXPECT_EQ(target.GetPixel(4, 1), kInk);
  EXPECT_EQ(target.GetPixel(5, 2), kInk);
  // A rectangle's right edge is exclusive, so x 6 is the first column that must stay untouched.
  EXPECT_EQ(target.GetPixel(6, 1), kBack) << "outside the rectangle";
  target.SelectObject(oldCanvas);
}

TEST_F(OwnerDrawCaptionDlgTest, NonClientPaintRedrawsTheBandOnlyWhenItsRegionMeetsIt) {
  CProbeCaptionDlg dlg;
  ASSERT_TRUE(dlg.Create(100, nullptr));
  dlg.ShowWindow(SW_SHOW);
  const int band = COwnerDrawCaptionDlg::GetCaptionHeight();
  CPoint origin(0, 0);
  // WM_NCPAINT takes its region in screen coordinates, so this origin shifts each client
  // rectangle.
  dlg.ClientToScreen(&origin);
  struct Case {
    const char* what;
    CRect client;  // the update region in client coordinates; empty: the whole window (1)
    bool redraws;
  };
  // The second region runs from 4 pixels above the band's lower edge to 10 below it: a partial
  // overlap is enough for a redraw.
  const Case cases[] = {
      {"the whole window", CRect(), true},
      {"the caption row", CRect(30, band - 4, 60, band + 10), true},
      {"the frame strip over the row", CRect(30, 0, 60, 1), true},
      {"below the band", CRect(10, band + 5, 60, band + 40), false},
  };
  for (const Case& c : cases) {
    // The message carries only the raw handle, so the region object has to outlive the send.
    CRgn region;
    WPARAM update = 1;
    if (!c.client.IsRectEmpty()) {
      CRect screen = c.client;
      screen.OffsetRect(origin);
      ASSERT_TRUE(region.CreateRectRgnIndirect(&screen));
      update = reinterpret_cast<WPARAM>(static_cast<HRGN>(region));
    }
    const int before = dlg.draws;
    dlg.SendMessage(WM_NCPAINT, update, 0);
    EXPECT_EQ(dlg.draws, before + (c.redraws ? 1 : 0)) << c.what;
  }
  dlg.DestroyWindow();
}
