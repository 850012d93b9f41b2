// The desktop rows of the system parameters: the sheet from 功能 > 系統參數, its two pages, what
// its OK changes and what it refuses.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// 功能 on the easy toolbar (measured on a picture of a run); Up from the top of its drop-down
// reaches its last item, 系統參數.
constexpr int kFunctionMenuX = 158, kToolBarY = 16;

const CTarget kSheet = Window("系統參數");
constexpr int kSheetOk = 1;
// The general page: the first rule for unknown symbols and the two mini-mode hot keys.
constexpr int kInvalidBeep = 1180;
constexpr int kHotkey0 = 1293;
constexpr int kHotkey1 = 1294;
// The display page: the connection-warning choice and the grid-line style (the general page's
// text face box has its id too, but only the page shown counts).
constexpr int kWarnings = 1300;
const CTarget kGridLines = kSheet.Id(1291);
// The quote list's grid lines (a few pixels of the colour without them, thousands with).
const CColour kGridLine{0x77787B, 6};

std::vector<CStep> OpenSheet() {
  return {ClickAt(MainFrame(), kFunctionMenuX, kToolBarY), WaitWindow(kPopup), Press("Up"),
          Press("Return"), WaitWindow(kSheet), ExpectUsable(kSheet.Id(kInvalidBeep))};
}

std::vector<CStep> ShowDisplayPage() {
  return {Press("alt+a"), ExpectUsable(kSheet.Id(kWarnings))};
}

// Picks the next (Down) or previous (Up) entry of a drop-down box with the keyboard.
std::vector<CStep> StepBox(const CTarget& box, const char* key, const std::string& shows) {
  return {Click(box), Press(key), Press("Return"), ExpectText(box, shows)};
}

// 系統 > 設定 (its second item) and the last three items of 設定, 商品顏色設定, 欄位顏色設定 and
// 漲跌顏色設定, below 回報通知設定 (at 188) and a separator (measured on a picture of a run).
// Clicks, not keys: the keys would go to 系統 itself.
constexpr int kSymbolColorsY = 227, kFieldColorsY = 251, kRiseFallColorsY = 275;

std::vector<CStep> OpenSettingsItem(int y, const CTarget& dialog) {
  return {ClickAt(MainFrame(), 210, 16),
          WaitWindow(kSystemMenu),
          ClickAt(kSystemMenu, 40, 47),
          WaitWindow(kSettingsMenu),
          Picture("settings menu"),
          ClickAt(kSettingsMenu, 40, y),
          WaitWindow(dialog)};
}

std::vector<CStep> OpenColorDialog(bool fields, const CTarget& dialog) {
  return OpenSettingsItem(fields ? kFieldColorsY : kSymbolColorsY, dialog);
}

constexpr int kColorList = 1240;
constexpr int kFieldGroup = 1290;
constexpr int kColorDefaults = 1101;
const CTarget kColorPopup = WindowOfClass("CMyXTColorPopup");
// The first row's third colour cell (measured on a picture of a run: the first row under a
// header of 19) and the swatch of the colour the rows click in the popup (its cell at 12,40).
CSpot kFirstRowThirdCell(const CTarget& list) { return Spot(list, 318, 18, 420, 38); }
const CColour kChosenSwatch{0x910808, 16};
// The symbol dialog's first colour cell (the first style's), from the list's right edge.
constexpr int kFirstStyleX = -260;
// The codes and names of the quote list's rows; the stocks' default colour (style 0's slot of
// the first category), the first colour of the popup's palette and the least ink of them.
const CSpot kSymbolNames = Spot(kQuoteGrid, 0, 20, 170, 320);
const CColour kStockDefault{0xFFFF00, 40};
const CColour kPopupFirst{0xAA0909, 30};
constexpr long kSymbolInk = 800;
// The rise and fall colour dialog: its three choices (clicked on their marks) and its rising
// colour box.
constexpr int kRedRise = 1178, kCustomColours = 1180, kRiseBox = 1290;
const CTarget kRiseFallPopup = WindowOfClass("CMyXTColorPopup3");
// The quote list's prices, changes and volumes (right of the names); the rising ones take the
// rising colour.
const CSpot kQuoteNumbers = Spot(kQuoteGrid, 170, 20, -1, 320);
constexpr long kRiseInk = 150;

}  // namespace

void AddSysParamRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "SystemParametersDrawTheQuoteGridLines";
    r.sight =
        "功能 > 系統參數 opens the sheet on its 一般 page; Alt+A shows 顯示, where 實線格線 "
        "chosen as the grid-line style and 確定 draw the quote list with grid lines; the sheet "
        "opens again showing 實線格線, and 無格線 with 確定 puts the list back";
    r.steps = Steps({FirstPage(), {Picture("no grid lines")}, OpenSheet(), ShowDisplayPage(),
                     {ExpectText(kGridLines, "無格線"), Picture("display page")},
                     StepBox(kGridLines, "Down", "實線格線"),
                     {Click(kSheet.Id(kSheetOk)), ExpectGone(kSheet), ExpectUsable(kSymbolBox),
                      ExpectHolds(Spot(kQuoteGrid), kGridLine, 5000), Picture("grid lines")},
                     OpenSheet(), ShowDisplayPage(),
                     {ExpectText(kGridLines, "實線格線")},
                     StepBox(kGridLines, "Up", "無格線"),
                     {Click(kSheet.Id(kSheetOk)), ExpectGone(kSheet), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "SystemParametersRefuseEqualHotKeys";
    r.sight =
        "with both mini-mode hot keys on F1, 確定 says they may not be equal and the sheet stays "
        "open; Alt+G and Alt+A switch its pages; Escape closes it and keeps the keys F1 and F2";
    const CTarget notice = kProgramMessage.Text("迷你模式與隱藏模式的熱鍵不可相同。");
    r.steps = Steps({FirstPage(), OpenSheet(),
                     {Picture("general page"), ExpectText(kSheet.Id(kHotkey0), "F1"), ExpectText(kSheet.Id(kHotkey1), "F2")},
                     StepBox(kSheet.Id(kHotkey1), "Up", "F1"),
                     {Click(kSheet.Id(kSheetOk)), WaitWindow(kProgramMessage), ExpectUsable(notice),
                      Press("Return"), ExpectGone(kProgramMessage), ExpectUsable(kSheet.Id(kHotkey1))},
                     ShowDisplayPage(),
                     {Press("alt+g"), ExpectUsable(kSheet.Id(kHotkey0)), Press("Escape"),
                      ExpectGone(kSheet), ExpectUsable(kSymbolBox)},
                     OpenSheet(),
                     {ExpectText(kSheet.Id(kHotkey1), "F2"), Press("Escape"), ExpectGone(kSheet)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "FieldColoursTakeAColourFromThePopup";
    r.sight =
        "系統 > 設定 > 欄位顏色設定 opens the field colour dialog on the group 基本, whose fields "
        "have no colours; the group 價格 lists its fields; a click on a colour cell opens "
        "the colour popup over it and a colour clicked there shows in the cell; 確定 keeps it: "
        "the dialog opens again with it; 預設值 and 確定 put every field back to no colour";
    const CTarget dialog = Window("欄位顏色");
    const CTarget list = dialog.Id(kColorList);
    r.steps = Steps({FirstPage(), OpenColorDialog(true, dialog),
                     StepBox(dialog.Id(kFieldGroup), "Down", "價格"),
                     {ExpectUsable(list), Picture("fields"), ClickAt(list, -60, 30),
                      WaitWindow(kColorPopup), Picture("popup"), ClickAt(kColorPopup, 12, 40),
                      ExpectGone(kColorPopup), ExpectChanges(Spot(list), "fields", "chosen"),
                      Click(dialog.Id(1)), ExpectGone(dialog), ExpectUsable(kSymbolBox)},
                     OpenColorDialog(true, dialog),
                     StepBox(dialog.Id(kFieldGroup), "Down", "價格"),
                     // The chosen colour's swatch in the first row's third cell (the default's -1
                     // is a white and a black half).
                     {ExpectHolds(kFirstRowThirdCell(list), kChosenSwatch, 300), Picture("kept"),
                      Click(dialog.Id(kColorDefaults)),
                      ExpectChanges(kFirstRowThirdCell(list), "kept", "reset"), Click(dialog.Id(1)),
                      ExpectGone(dialog), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "FieldColourCellEditedWithTheKeys";
    r.sight =
        "in the field colour dialog on the group 價格 a click on the first field's name selects "
        "its row without a popup; Right twice and Return open the colour popup over its third "
        "cell, and a colour clicked there shows in that cell as its swatch; Space opens the popup "
        "on the same cell again and Escape closes it with the colour kept; 預設值 and 確定 put "
        "every field back to no colour";
    const CTarget dialog = Window("欄位顏色");
    const CTarget list = dialog.Id(kColorList);
    r.steps = Steps({FirstPage(), OpenColorDialog(true, dialog),
                     StepBox(dialog.Id(kFieldGroup), "Down", "價格"),
                     {ExpectUsable(list), ClickAt(list, 30, 30), ExpectGone(kColorPopup),
                      Picture("selected"), Press("Right"), Press("Right"), Press("Return"),
                      WaitWindow(kColorPopup), ClickAt(kColorPopup, 12, 40),
                      ExpectGone(kColorPopup),
                      ExpectHolds(kFirstRowThirdCell(list), kChosenSwatch, 300),
                      Picture("chosen"), Press("space"), WaitWindow(kColorPopup),
                      Press("Escape"), ExpectGone(kColorPopup), Picture("kept"),
                      ExpectSame(kFirstRowThirdCell(list), "chosen", "kept"),
                      Click(dialog.Id(kColorDefaults)),
                      ExpectChanges(kFirstRowThirdCell(list), "chosen", "reset"),
                      Click(dialog.Id(1)), ExpectGone(dialog), ExpectUsable(kSymbolBox)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "SymbolColourOfACategoryDrawsItsSymbolsInTheQuoteList";
    r.sight =
        "系統 > 設定 > 商品顏色設定 opens the symbol colour dialog with one row per symbol "
        "category, 股票 first; the quote list draws its stocks' codes and names in 股票's first "
        "colour, yellow; the first colour of the popup, dark red, picked for that cell and kept "
        "with 確定 draws them dark red; 預設值 and 確定 make them yellow again";
    const CTarget dialog = Window("商品類別顏色");
    const CTarget list = dialog.Id(kColorList);
    r.steps = Steps({FirstPage(),
                     {ExpectHolds(kSymbolNames, kStockDefault, kSymbolInk), Picture("quotes before")},
                     OpenColorDialog(false, dialog),
                     {ExpectUsable(list), Picture("categories"), ClickAt(list, kFirstStyleX, 30),
                      WaitWindow(kColorPopup), Picture("popup"), ClickAt(kColorPopup, 12, 40),
                      ExpectGone(kColorPopup), Picture("chosen"), Click(dialog.Id(1)),
                      ExpectGone(dialog), ExpectUsable(kSymbolBox),
                      ExpectHolds(kSymbolNames, kPopupFirst, kSymbolInk), Picture("quotes after")},
                     OpenColorDialog(false, dialog),
                     {ExpectUsable(list), Click(dialog.Id(kColorDefaults)), Click(dialog.Id(1)),
                      ExpectGone(dialog), ExpectUsable(kSymbolBox),
                      ExpectHolds(kSymbolNames, kStockDefault, kSymbolInk)}});
    rows.push_back(r);
  }
}

void AddSysParamFreshRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "SymbolColourSurvivesARestart";
    r.start = CStart::Fresh;
    r.sight =
        "a symbol category colour chosen in 系統 > 設定 > 商品顏色設定 and kept with 確定 still "
        "draws the stocks' codes and names in the quote list after the program is closed and "
        "started again";
    const CTarget dialog = Window("商品類別顏色");
    const CTarget list = dialog.Id(kColorList);
    r.steps = Steps({LoginSteps(),
                     {TickReferenceDrawn(), ExpectHolds(kSymbolNames, kStockDefault, kSymbolInk)},
                     OpenColorDialog(false, dialog),
                     {ExpectUsable(list), ClickAt(list, kFirstStyleX, 30), WaitWindow(kColorPopup),
                      ClickAt(kColorPopup, 12, 40), ExpectGone(kColorPopup), Click(dialog.Id(1)),
                      ExpectGone(dialog), ExpectUsable(kSymbolBox),
                      ExpectHolds(kSymbolNames, kPopupFirst, kSymbolInk)},
                     CloseAndConfirm(),
                     {ExpectCleanExit(), StartAgain()},
                     LoginAgainSteps(),
                     {TickReferenceDrawn(), ExpectHolds(kSymbolNames, kPopupFirst, kSymbolInk),
                      Picture("after the restart")},
                     OpenColorDialog(false, dialog),
                     {ExpectUsable(list), Picture("kept"), Click(dialog.Id(kColorDefaults)),
                      Click(dialog.Id(1)), ExpectGone(dialog),
                      ExpectHolds(kSymbolNames, kStockDefault, kSymbolInk)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "FieldColourSurvivesARestart";
    r.start = CStart::Fresh;
    r.sight =
        "a field colour chosen in 系統 > 設定 > 欄位顏色設定 and kept with 確定 is still there "
        "after the program is closed and started again and the quote pages have been drawn: the "
        "dialog opens on it";
    const CTarget dialog = Window("欄位顏色");
    const CTarget list = dialog.Id(kColorList);
    const std::vector<CStep> loginAgain = LoginAgainSteps();
    r.steps = Steps({LoginSteps(),
                     {TickReferenceDrawn()},
                     OpenColorDialog(true, dialog),
                     StepBox(dialog.Id(kFieldGroup), "Down", "價格"),
                     {ExpectUsable(list), Picture("fields"), ClickAt(list, -60, 30),
                      WaitWindow(kColorPopup), ClickAt(kColorPopup, 12, 40),
                      ExpectGone(kColorPopup), ExpectChanges(Spot(list), "fields", "chosen"),
                      Click(dialog.Id(1)), ExpectGone(dialog), ExpectUsable(kSymbolBox)},
                     CloseAndConfirm(),
                     {ExpectCleanExit(), StartAgain()},
                     loginAgain,
                     // The pages draw their quotes with the colours read back at the start.
                     {TickReferenceDrawn()},
                     OpenColorDialog(true, dialog),
                     StepBox(dialog.Id(kFieldGroup), "Down", "價格"),
                     {ExpectHolds(kFirstRowThirdCell(list), kChosenSwatch, 300), Picture("kept"),
                      Click(dialog.Id(kColorDefaults)), Click(dialog.Id(1)), ExpectGone(dialog)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "RiseAndFallColoursRepaintTheQuoteList";
    r.start = CStart::Fresh;
    r.sight =
        "系統 > 設定 > 漲跌顏色設定 opens the rise and fall colour dialog on 紅漲綠跌; 自訂顏色 "
        "and a click on the 上漲 box open the colour popup over it, and its first colour, dark "
        "red, kept with 確定 draws the quote list's rising numbers dark red; 紅漲綠跌 with 確定 "
        "draws them bright red again";
    const CTarget dialog = Window("漲跌顏色設定");
    r.steps = Steps(
        {LoginSteps(),
         {TickReferenceDrawn(), ExpectLacks(kQuoteNumbers, kPopupFirst), Picture("quotes before")},
         OpenSettingsItem(kRiseFallColorsY, dialog),
         {ExpectUsable(dialog.Id(kRiseBox)), Picture("dialog"),
          ClickAt(dialog.Id(kCustomColours), 10, 11), Click(dialog.Id(kRiseBox)),
          WaitWindow(kRiseFallPopup), Picture("popup"), ClickAt(kRiseFallPopup, 12, 40),
          ExpectGone(kRiseFallPopup), ExpectHolds(Spot(dialog.Id(kRiseBox)), kPopupFirst, 40),
          Picture("chosen"), Click(dialog.Id(1)), ExpectGone(dialog), ExpectUsable(kSymbolBox),
          ExpectHolds(kQuoteNumbers, kPopupFirst, kRiseInk), Picture("quotes after")},
         OpenSettingsItem(kRiseFallColorsY, dialog),
         {ExpectHolds(Spot(dialog.Id(kRiseBox)), kPopupFirst, 40),
          ClickAt(dialog.Id(kRedRise), 10, 11), Click(dialog.Id(1)), ExpectGone(dialog),
          ExpectUsable(kSymbolBox), ExpectLacks(kQuoteNumbers, kPopupFirst)}});
    rows.push_back(r);
  }
}
