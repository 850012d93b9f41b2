// The desktop row of the sector pane's member window and index information window: the page of
// 類股報價 shows them right of the sector grid; the member window lists the members of the
// selected sector, a click on another sector lists that one's, and a click on a member's name
// and the arrow keys move its selection mark; the index information window (on its first tab
// type, the sector's members) lists the same members. The member window's first column is
// titled 名稱.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kIdxSectorGrid = MainFrame().Kind("CSectorGridWnd");
const CTarget kIdxMembers = MainFrame().Kind("CSectorIdxInfoFI");
const CTarget kIdxInfo = MainFrame().Kind("CSectorIdxInfo");
// The rows below the header and above the tab strip; odd rows in slot 59, names in yellow.
const CSpot kIdxMemberRows = Spot(kIdxMembers, 0, 20, -1, -20);
const CSpot kIdxInfoRows = Spot(kIdxInfo, 0, 20, -1, -20);
const CColour kIdxOddRow{0x14141C, 4};
const CColour kIdxName{0xFFFF00, 8};
// The first column's title, left in the header row (its glyphs reach row 20), white in the
// text font.
const CSpot kIdxMemberNameTitle = Spot(kIdxMembers, 0, 0, 40, 24);
const CColour kIdxTitleInk{0xFFFFFF, 8};
const CDrawnText kIdxNameTitle{"名稱", "新細明體", -14};
// The selection marks before the names.
const CSpot kIdxMemberMarks = Spot(kIdxMembers, 0, 20, 10, -20);
const CSpot kIdxInfoMarks = Spot(kIdxInfo, 0, 20, 10, -20);
// A point on the name of the first sector (半導體類, several members) and of the first and the
// second member.
constexpr int kIdxSectorNameX = 24;
constexpr int kIdxSectorRowY = 26;
constexpr int kIdxMemberNameX = 30;
constexpr int kIdxFirstMemberY = 37;
constexpr int kIdxMemberRowY = 57;

}  // namespace

void AddSectorIdxInfoRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "SectorMemberWindowsListMembersAndSelect";
  r.sight =
      "類股報價 shows, right of the sector grid, the member window listing the selected sector's "
      "member stocks in rows with their names under the column title 名稱 and the index "
      "information window listing them too; a click on another sector lists its members "
      "instead; a click on a member's name moves the selection mark to it and Up moves it back "
      "to the first member; the same in the index information window, where Down moves the "
      "mark to the second member and it stays there";
  r.steps =
      Steps({ChooseMenuItem(kQuoteMenuX, kQuoteItemSector),
             {WaitWindow(kIdxMembers), ExpectUsable(kIdxMembers), WaitWindow(kIdxInfo),
              ExpectHolds(kIdxMemberRows, kIdxName, 40), ExpectHolds(kIdxInfoRows, kIdxName, 40),
              ExpectDrawnText(kIdxMemberNameTitle, kIdxTitleInk, kIdxNameTitle),
              Picture("members-first"), ClickAt(kIdxSectorGrid, kIdxSectorNameX, kIdxSectorRowY),
              ExpectChanges(kIdxMemberRows, "members-first", "members-other"),
              ExpectHolds(kIdxMemberRows, kIdxOddRow, 2000),
              ClickAt(kIdxMembers, kIdxMemberNameX, kIdxMemberRowY),
              ExpectChanges(kIdxMemberMarks, "members-other", "members-clicked"), Press("Up"),
              ExpectAsIn(kIdxMemberMarks, "members-other"), Picture("info-first"),
              ClickAt(kIdxInfo, kIdxMemberNameX, kIdxFirstMemberY), Press("Down"),
              ExpectChanges(kIdxInfoMarks, "info-first", "info-down"), Press("Up"),
              ExpectAsIn(kIdxInfoMarks, "info-first")},
             FirstPage(),
             ChooseMenuItem(kQuoteMenuX, 1)});
  rows.push_back(r);
}
