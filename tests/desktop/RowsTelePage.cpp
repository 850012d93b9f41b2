// The desktop row of the tele quote page (報價 > 港股電傳報價, fixed view 3): its character grid
// framed under the page entry, which takes what is typed; a page the groups do not hold is
// refused with a message, and 台股報價 brings the default page back.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kTeleView = MainFrame().Kind("CTeleViewWnd");
const CTarget kTeleGrid = MainFrame().Id(6504);
const CTarget kTeleEntry = MainFrame().Id(6503);
const CTarget kTeleNotice = WindowOfClass(kMessageBoxClass);

}  // namespace

void AddTelePageRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TelePageTakesAPageNumber";
  r.sight =
      "報價 > 港股電傳報價 opens the tele quote page: a grid of 23 lines of 80 characters in a "
      "frame, the entry 港股 above its right end; 5 typed there and Enter are refused with the "
      "invalid-page message (no page groups are served), which its 確定 closes; 9999 and Enter "
      "keep the blank page; 台股報價 brings the default page back";
  r.steps = Steps({ChooseMenuItem(kQuoteMenuX, kQuoteItemTelePage),
                   {WaitWindow(kTeleGrid), ExpectUsable(kTeleEntry),
                    ExpectHolds(Spot(kTeleView), CColour{0x000000, 40}, 2000), Picture("tele page"),
                    Click(kTeleEntry), Type("5"), ExpectText(kTeleEntry, "5"), Press("Return"),
                    WaitWindow(kTeleNotice), ExpectUsable(kTeleNotice.Text("確定")),
                    Click(kTeleNotice.Text("確定")), ExpectGone(kTeleNotice), Click(kTeleEntry),
                    Press("ctrl+a"), Type("9999"), Press("Return"), ExpectUsable(kTeleGrid)},
                   ChooseMenuItem(kQuoteMenuX, 1),
                   {ExpectGone(kTeleGrid)}});
  rows.push_back(r);
}
