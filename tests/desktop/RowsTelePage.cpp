// The desktop row of the tele quote page (報價 > 港股電傳報價, fixed view 3): its character grid
// framed under the page entry, which takes what is typed; a page the groups do not hold is
// refused with a message, a page they hold shows its text in the grid, and 台股報價 brings the
// default page back. In a frame smaller than the grid the page's own scroll bars show and move
// it.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kTeleView = MainFrame().Kind("CTeleViewWnd");
const CTarget kTeleGrid = MainFrame().Id(6504);
const CTarget kTeleEntry = MainFrame().Id(6503);
const CTarget kTeleNotice = WindowOfClass(kMessageBoxClass);
// The page's own scroll bars, 16 pixels at the right and the bottom of the page's place (the
// active page's client area), and the face they are drawn in.
const CSpot kTeleVBar = Spot(kActivePage, -16, 0, -1, -20);
const CSpot kTeleHBar = Spot(kActivePage, 0, -16, -20, -1);
const CColour kBarFace{0xD4D0C8, 4};
// A point of the vertical bar's thumb at the top of its track, below the 16-pixel up arrow.
constexpr int kThumbY = 20;
// The grid's two-pixel frame.
const CColour kGridFrame{0x606060, 8};
// The page's title line: its code from the second character, in the grid's font and ink.
const CSpot kTeleTitle = Spot(kTeleGrid, 0, 0, 66, 14);
const CColour kTeleInk{0xC0C0C0, 60};
const CDrawnText kTelePage700{"0700.HK", "細明體", -12};

}  // namespace

void AddTelePageRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TelePageTakesAPageNumber";
  r.sight =
      "報價 > 港股電傳報價 opens the tele quote page: a grid of 23 lines of 80 characters in a "
      "frame, the entry 港股 above its right end; 12 typed there and Enter are refused with the "
      "invalid-page message (no page group holds 0012.HK), which its 確定 closes; 700 and Enter "
      "show page 0700.HK, its code on the title line; while it is shown its table moves on "
      "under the same title line; 9999 and Enter bring the blank page back; 台股報價 brings the "
      "default page back";
  r.steps = Steps({ChooseMenuItem(kQuoteMenuX, kQuoteItemTelePage),
                   {WaitWindow(kTeleGrid), ExpectUsable(kTeleEntry),
                    ExpectHolds(Spot(kTeleView), CColour{0x000000, 40}, 2000), Picture("tele page"),
                    ExpectLacks(Spot(kTeleGrid), kTeleInk), Click(kTeleEntry), Type("12"),
                    ExpectText(kTeleEntry, "12"), Press("Return"), WaitWindow(kTeleNotice),
                    ExpectUsable(kTeleNotice.Text("確定")), Click(kTeleNotice.Text("確定")),
                    ExpectGone(kTeleNotice), Click(kTeleEntry), Press("ctrl+a"), Type("700"),
                    Press("Return"), ExpectDrawnText(kTeleTitle, kTeleInk, kTelePage700),
                    ExpectHolds(Spot(kTeleGrid), kTeleInk, 3000), Picture("page 700"),
                    Within(ExpectChanges(Spot(kTeleGrid), "page 700", "page 700 later"), 40000),
                    ExpectAsIn(kTeleTitle, "page 700"),
                    Click(kTeleEntry), Press("ctrl+a"), Type("9999"), Press("Return"),
                    ExpectLacks(Spot(kTeleGrid), kTeleInk), ExpectUsable(kTeleGrid)},
                   ChooseMenuItem(kQuoteMenuX, 1),
                   {ExpectGone(kTeleGrid)}});
  rows.push_back(r);
  {
    CRow t;
    t.name = "TelePageScrollsInASmallFrame";
    t.sight =
        "the tele quote page in a frame the window manager made smaller than its grid gets both "
        "scroll bars; dragging the vertical thumb to the end brings the grid's bottom edge into "
        "sight, dragging it back to the top shows the page as before; the horizontal bar's right "
        "arrow moves the page left, its left arrow back; the frame maximised again has no bars; "
        "台股報價 brings the default page back";
    t.steps = Steps(
        {ChooseMenuItem(kQuoteMenuX, kQuoteItemTelePage),
         {WaitWindow(kTeleGrid), ExpectLacks(kTeleVBar, kBarFace),
          ResizeByWindowManager(MainFrame(), 1500, 900, 700, 450),
          ExpectHolds(kTeleVBar, kBarFace, 300), ExpectHolds(kTeleHBar, kBarFace, 300),
          Picture("top left"), Drag(kActivePage, -8, kThumbY, -8, -20),
          ExpectHolds(Spot(kTeleView, 40, -10, -40, -1), kGridFrame, 100), Picture("bottom"),
          Drag(kActivePage, -8, -40, -8, 0), ExpectAsIn(Spot(kTeleView), "top left"),
          ClickAt(kActivePage, -24, -8), ExpectChanges(Spot(kTeleView), "top left", "moved left"),
          ClickAt(kActivePage, 8, -8), ExpectAsIn(Spot(kTeleView), "top left"),
          DoubleClickTitleBar(MainFrame()), ExpectClient(MainFrame(), kMaximisedClient),
          ExpectLacks(kTeleVBar, kBarFace)},
         ChooseMenuItem(kQuoteMenuX, 1),
         {ExpectGone(kTeleGrid)}});
    rows.push_back(t);
  }
}
