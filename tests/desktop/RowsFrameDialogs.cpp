// The desktop rows of the dialogs the main frame opens: each takes typed input and closes with
// its buttons and with Escape.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// A dialog's OK and Cancel buttons.
constexpr int kButtonOk = 1;
constexpr int kButtonCancel = 2;

// The quote settings sheet's display page: the edits of its row and column spins (each spin's
// edit has id 1: the rows' first, the columns' second in window order).
const CTarget kSheetColumns = kQuoteSettings.Kind("Edit").Id(1).Nth(1);
// The quote list's second grid: shown while the list has two columns.
const CTarget kSecondGrid = MainFrame().Kind("CQuoteListGridWnd").Id(8051);

// Opens the quote settings sheet from the quote list pane's menu (its last item, 設定).
std::vector<CStep> OpenQuoteSettings() {
  return {ClickAt(kQuotePane, -300, -30, 3), WaitWindow(kMenuWindow), Press("Up"), Press("Return"),
          WaitWindow(kQuoteSettings), ExpectUsable(kSheetColumns)};
}

// Types a number over the sheet's column count.
std::vector<CStep> TypeColumns(const std::string& n) {
  return {Click(kSheetColumns), Press("ctrl+a"), Type(n), ExpectText(kSheetColumns, n)};
}

// The main toolbar's controls drawn inside it, measured on a picture of a run: 搜尋商品 beside
// the symbol box, the 交易 drop-down.
const CTarget kMainBar = MainFrame().Kind("CEazyToolBar");
constexpr int kSearchX = 608, kFrameBarY = 15;
constexpr int kTradeMenuX = 375;

const CTarget kSearch = Window("商品搜尋");
constexpr int kSearchEdit = 1001;
constexpr int kSearchList = 1002;

// With a code in the symbol box the search takes its one match without asking: the box is
// emptied first. The emptied box drops its recent symbols, and a click beside that list only
// closes it: a click on the status bar's empty end closes it first (Escape would bring the
// code back).
std::vector<CStep> OpenSearch() {
  return {Click(kSymbolBox),
          Press("ctrl+a"),
          Press("BackSpace"),
          ClickAt(MainFrame().Kind("CStatusBar"), -40, 10),
          ExpectGone(kSymbolList),
          ExpectText(kSymbolBox, ""),
          ClickAt(kMainBar, kSearchX, kFrameBarY),
          WaitWindow(kSearch),
          ExpectFocused(kSearch.Id(kSearchEdit))};
}

// The trade settings sheet: 交易 > 交易設定 (the drop-down's first item). Its first page's
// price rules are radio buttons.
const CTarget kTradeSettings = Window("交易設定");
constexpr int kBidAskRule = 1178;
constexpr int kSameSideRule = 1179;

std::vector<CStep> OpenTradeSettings() {
  return {ClickAt(kMainBar, kTradeMenuX, kFrameBarY), WaitWindow(kPopup), ClickAt(kPopup, 40, 16),
          WaitWindow(kTradeSettings), ExpectUsable(kTradeSettings.Id(kSameSideRule))};
}

// 系統 > 設定 > 網路設定 (the last item of 設定) shows the connection's state.
const CTarget kCommStatus = Window("通訊狀態");
constexpr int kCommServers = 7039;

std::vector<CStep> OpenCommStatus() {
  return Steps({OpenSystemItem(kSettingsMenu, 47, 164),
                {WaitWindow(kCommStatus), ExpectUsable(kCommStatus.Id(kCommServers))}});
}

// 系統's last item, the tray's menu (the suite's desktop has no notification area), and its
// dialogs' items (27 pixels apart, measured on pictures of a run: 連線狀態 first, 記錄檢視 at 245).
const CColour kTrayMenuText{0x4C535C, 40};
constexpr int kCommLogItemY = 137;
constexpr int kChangePasswordItemY = 272;

// Opens the dialog of an item of the tray's menu.
std::vector<CStep> OpenTrayItem(int itemY, const CTarget& dialog) {
  return {ClickAt(MainFrame(), 210, 16),
          WaitWindow(kSystemMenu),
          Press("End"),
          Press("Right"),
          WaitWindow(kTrayMenu),
          ExpectHolds(Spot(kTrayMenu), kTrayMenuText, 200),
          ClickAt(kTrayMenu, 60, itemY),
          WaitWindow(dialog)};
}

// The quote connection's log (a report of its lines and 確定).
const CTarget kCommLog = Window("即時通訊記錄");

// The data service's change-password dialog (captioned with the program's title) and its
// two password edits; a box of the program tells what is wrong with what was typed.
const CTarget kChangePassword = ProgramWindow("CDialog");
constexpr int kNewPassword = 6512;
constexpr int kConfirmPassword = 6513;
const CTarget kNotice = WindowOfClass(kMessageBoxClass);

std::vector<CStep> OpenChangePassword() {
  return Steps({OpenTrayItem(kChangePasswordItemY, kChangePassword),
                {ExpectFocused(kChangePassword.Id(kNewPassword))}});
}

}  // namespace

void AddFrameDialogRows(std::vector<CRow>& rows) {
  {
    CRow r;
    r.name = "QuoteSettingsKeepAChangedSetting";
    r.sight =
        "the quote list's 設定 opens the quote settings sheet; 2 typed as its column count and "
        "確定 show the list in two grids; the sheet opens again with 2; a 1 typed there and "
        "Escape keep the two grids; a 1 and 確定 make it one grid again";
    r.steps = Steps({FirstPage(), OpenQuoteSettings(), TypeColumns("2"),
                     {Click(kQuoteSettings.Text("確定")), ExpectGone(kQuoteSettings),
                      ExpectUsable(kSecondGrid)},
                     OpenQuoteSettings(),
                     {ExpectText(kSheetColumns, "2")},
                     TypeColumns("1"),
                     {Press("Escape"), ExpectGone(kQuoteSettings), ExpectUsable(kSecondGrid)},
                     OpenQuoteSettings(),
                     {ExpectText(kSheetColumns, "2")},
                     TypeColumns("1"),
                     {Click(kQuoteSettings.Text("確定")), ExpectGone(kQuoteSettings),
                      ExpectGone(kSecondGrid)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "QuoteSettingsCloseWithCancel";
    r.sight = "the quote settings sheet's 取消 closes it and keeps nothing typed there";
    r.steps = Steps({OpenQuoteSettings(), TypeColumns("3"),
                     {Click(kQuoteSettings.Text("取消")), ExpectGone(kQuoteSettings)},
                     OpenQuoteSettings(),
                     {ExpectText(kSheetColumns, "1"), Press("Escape"), ExpectGone(kQuoteSettings)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "SymbolSearchTakesATypedCode";
    r.sight =
        "the toolbar's 搜尋商品 opens the symbol search with the focus in its edit; a typed "
        "code lists its symbol; 取消 and Escape close it, and Enter on the one symbol listed "
        "takes it and closes it";
    const CSpot list = Spot(kSearch.Id(kSearchList));
    r.steps = Steps({OpenSearch(),
                     {Picture("nothing typed"), Type("2454"),
                      ExpectText(kSearch.Id(kSearchEdit), "2454"),
                      ExpectChanges(list, "nothing typed", "listed"),
                      Click(kSearch.Text("取消")), ExpectGone(kSearch)},
                     OpenSearch(),
                     {Type("2317"), Press("Escape"), ExpectGone(kSearch)},
                     OpenSearch(),
                     {Picture("again nothing typed"), Type("2330"),
                      ExpectChanges(list, "again nothing typed", "2330 listed"), Press("Return"),
                      ExpectGone(kSearch)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "TradeSettingsTakeAChoiceAndClose";
    r.sight =
        "交易 > 交易設定 opens the trade settings sheet, its buttons 確定 and 取消 inside it; "
        "a click on the second price rule moves the choice there; 取消, Escape and 確定 close it";
    const CSpot rules = Spot(kTradeSettings.Id(kBidAskRule));
    r.steps = Steps({OpenTradeSettings(),
                     {ExpectText(kTradeSettings.Id(kButtonOk), "確定"),
                      ExpectText(kTradeSettings.Id(kButtonCancel), "取消"), Picture("first rule"),
                      Click(kTradeSettings.Id(kSameSideRule)),
                      ExpectChanges(rules, "first rule", "second rule"),
                      Click(kTradeSettings.Text("取消")), ExpectGone(kTradeSettings)},
                     OpenTradeSettings(),
                     {Press("Escape"), ExpectGone(kTradeSettings)},
                     OpenTradeSettings(),
                     {Click(kTradeSettings.Text("確定")), ExpectGone(kTradeSettings)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "NetworkSettingsShowTheConnection";
    r.sight =
        "系統 > 設定 > 網路設定 opens the connection's state (通訊狀態) with its server choice "
        "taking input; its 確定 and Escape close it";
    r.steps = Steps({OpenCommStatus(),
                     {ExpectText(kCommStatus.Id(kButtonOk), "確定"), Click(kCommStatus.Text("確定")),
                      ExpectGone(kCommStatus)},
                     OpenCommStatus(),
                     // The server list drops down first: its Escape closes only the list.
                     {Click(kCommStatus.Id(kCommServers)), WaitWindow(kComboList), Press("Escape"),
                      ExpectGone(kComboList), Press("Escape"), ExpectGone(kCommStatus)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "ChangePasswordFromTheTrayMenu";
    r.sight =
        "系統 > 系統匣選單 > 變更密碼 opens the change-password dialog with the focus in its new "
        "password, its buttons 確定 and 取消; two different passwords and Enter (確定) tell "
        "they differ and keep it open; 取消 and Escape close it and change nothing";
    r.steps = Steps({OpenChangePassword(),
                     {ExpectText(kChangePassword.Id(kButtonOk), "確定"),
                      ExpectText(kChangePassword.Id(kButtonCancel), "取消"), Type("abc12345"),
                      Click(kChangePassword.Id(kConfirmPassword)), Type("abc54321"),
                      ExpectFocused(kChangePassword.Id(kConfirmPassword)), Press("Return"),
                      WaitWindow(kNotice), Press("Return"),
                      ExpectGone(kNotice), ExpectUsable(kChangePassword.Id(kNewPassword)),
                      Click(kChangePassword.Text("取消")), ExpectGone(kChangePassword)},
                     OpenChangePassword(),
                     {Type("abc12345"), Press("Escape"), ExpectGone(kChangePassword)}});
    rows.push_back(r);
  }
  {
    CRow r;
    r.name = "CommLogReadsInTheProgramsLanguage";
    r.sight =
        "系統 > 系統匣選單 > 通訊紀錄 opens the quote connection's log with its button 確定, "
        "which closes it, as Escape does";
    r.steps = Steps({OpenTrayItem(kCommLogItemY, kCommLog),
                     {ExpectText(kCommLog.Id(kButtonOk), "確定"), Click(kCommLog.Text("確定")),
                      ExpectGone(kCommLog)},
                     OpenTrayItem(kCommLogItemY, kCommLog),
                     {Press("Escape"), ExpectGone(kCommLog)}});
    rows.push_back(r);
  }
}
