#pragma once
// The arithmetic of the account-notice dialog (CWinActReportDlg) over explicit inputs: a
// report's group, icon and colours, the two notice switches of its menu, the filter captions
// and buttons, the top row after a card is closed, and the places of a card's parts.

#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

// How a report's card looks: its group (ActReportNotice::Group), its icon (index into the
// dialog's icon table) and its colours, as indexes of the trading colours (GetColor) or, for
// cards of no report kind, black on white.
struct ActReportLook {
  int nGroup = 0;
  int nIcon = 0;
  int nTextColor = -1;  // -1: black
  int nBackColor = -1;  // -1: white
};
ActReportLook ClassifyActReport(int nReportFlags, int nSide);

// The notice menu's switch of one kind (0 order reports, 1 deals) over the two login values
// "ActReportAuto" and "ActReportWarn", both changed in place.
void ToggleNoticeKindValues(int nKind, int& nAuto, int& nWarn);

// A filter button's caption: the label, with the count after it when there is one.
std::string FilterCaption(const std::string& label, int nCount);
// A filter button's size from the measures of its sample text and of one wide character: each
// side even, raised by one when odd.
CSize FilterButtonSize(CSize sample, CSize character);

// The grid's top row after the card at nRemoved went: -1 leaves the top row as the refresh put
// it.
int TopRowAfterRemoval(int nTopRow, int nRemoved);

// n pixels at 96 dots per inch on a screen of nLogPixelsY; n when the screen gives no value.
int ScaleByDpiValue(int n, int nLogPixelsY);

// The parts of a card drawn in the row rectangle R, given the one-line sizes of its texts: a
// title or a text that would pass R's right edge ends there and takes two lines.
struct ActReportCardRects {
  CRect title, icon, time, text2, text3, close;
};
ActReportCardRects LayoutActReportCard(const CRect& R, CSize title, CSize text2, CSize text3,
                                       CSize time);
