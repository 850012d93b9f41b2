// The desktop rows of the dialogs of a page's areas and panes, reached from a pane's menu.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The bid/ask pane of the default page (the third area's active tab); its menu is a menu of the
// toolkit's own.
const CTarget kBidAsk = MainFrame().Kind("CBidAskPaneWnd");
const CTarget kPaneMenu = WindowOfClass("QMenu");
// The menu's last three items, each a row of 19 pixels above its bottom edge (measured on a
// picture of a run): 重新命名 and 輪播設定 of the area, then 連動設定 of the page's link groups.
// The area's commands are drawn disabled (light grey) on the installation's pages, which are
// system pages; 連動設定 is drawn enabled (black).
const CSpot kAreaItems = Spot(kPaneMenu, 8, -57, -8, -20);
const CSpot kLinkItem = Spot(kPaneMenu, 8, -19, -8, -1);
const CColour kDisabledItem{0xBEBEBE, 8};

// The link dialog (連動設定): its text names the group the pane joined, the page's lowest free one
// (the default page links its other panes in the first group).
const CTarget kLinkDialog = Window("連動設定");
constexpr int kLinkText = 0xFFFF;
constexpr int kOk = 1;
constexpr int kCancel = 2;

// A right click on the bid/ask pane opens its menu; Up from the top reaches its last item.
std::vector<CStep> OpenLinkDialog() {
  return {ClickAt(kBidAsk, 200, 100, 3), WaitWindow(kPaneMenu), Press("Up"), Press("Return"),
          ExpectGone(kPaneMenu), WaitWindow(kLinkDialog), ExpectUsable(kLinkDialog.Id(kOk)),
          ExpectText(kLinkDialog.Id(kLinkText), "此視窗已加入連動群組 2。")};
}

}  // namespace

void AddPaneDialogRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "PaneMenuOpensTheLinkDialog";
    r.sight =
        "a right click on the bid/ask pane opens its menu, whose area items 重新命名 and 輪播設定 "
        "are drawn disabled on a system page and whose 連動設定 opens the link dialog, which says "
        "the pane joined link group 2 (the page's first free one); 取消, Escape and 確定 close it "
        "and the frame takes input again";
    r.steps = Steps({FirstPage(),
                     {ClickAt(kBidAsk, 200, 100, 3), WaitWindow(kPaneMenu),
                      ExpectHolds(kAreaItems, kDisabledItem, 100),
                      ExpectHolds(kLinkItem, EnabledText(), 50), Press("Escape"),
                      ExpectGone(kPaneMenu)},
                     OpenLinkDialog(),
                     {Click(kLinkDialog.Id(kCancel)), ExpectGone(kLinkDialog),
                      ExpectUsable(kSymbolBox)},
                     OpenLinkDialog(),
                     {Press("Escape"), ExpectGone(kLinkDialog), ExpectUsable(kSymbolBox)},
                     // 確定 last: the page lets go of a group of one pane, as it found the page.
                     OpenLinkDialog(),
                     {Click(kLinkDialog.Id(kOk)), ExpectGone(kLinkDialog), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
}
