// The desktop rows of the mini trade window's quote strip: the strip over the futures panel is
// empty until a symbol is typed into the panel; the typed symbol's quote shows in it, and
// another typed symbol takes its place. And the mini mode: F1 puts the main frame away for the
// mini-mode window's symbols, a double click on one opens its mini quote window, Escape returns;
// the service menus of the toolbar and the menu bar reach the mini mode too.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

const CTarget kQuoteMiniButton = MainFrame().Kind("Button").Id(5081);
const CTarget kQuoteMiniWindow = WindowOfClass("CMiniTradeDlg");
const CTarget kQuoteMiniPanel = kQuoteMiniWindow.Kind("CMiniTradeFuture");
const CTarget kQuoteMiniSymbol = kQuoteMiniWindow.Id(1202);
// The panel's quote strip (qo/quicktrade/MiniTradeQuoteWnd.h) and its symbol box.
const CTarget kStrip = kQuoteMiniWindow.Kind("CMiniTradeQuoteWnd");
const CTarget kStripBox = kQuoteMiniWindow.Kind("CMiniQuoteSearchWnd");

// The mini mode (platform/miniVexaApp/MiniModeWnd.h) and the mini quote window it asks for,
// named after its symbol; its quote table, and the full mini trade window with the order.
const CTarget kMiniModeWindow = WindowOfClass("CMiniModeDlg");
const CTarget kMiniModeList = kMiniModeWindow.Id(1001);
const CTarget kMiniQuoteTSE = Window("加權指數(TSE)");
const CTarget kMiniQuote2330 = Window("台積電(2330)");
const CTarget kMiniQuoteTable = kMiniQuote2330.Kind("CMiniVexaQuoteWnd");
const CTarget kFullMiniTrade = WindowOfClass("CMiniTradeDlg");
const CTarget kFullMiniSymbol = kFullMiniTrade.Id(1202);
const CTarget kFullMiniPrice = kFullMiniTrade.Id(1207);

// The service menus, measured on a picture of a run: the easy toolbar's 服務 button, last on
// the bar (client row 16), and the menu bar's 服務 after 窗格 (client row 10).
constexpr int kServiceBarY = 16;
constexpr int kServiceButtonX = 853;
constexpr int kServiceBarEmptyX = 1200;
constexpr int kServiceMenuBarY = 10;
constexpr int kServiceMenuX = 430;
constexpr int kServiceViewMenuX = 330;

// In an open service menu the shortcut column of 迷你模式, its second row (the user-id popup or
// the match-report popup and a separator above it), right of the item's text; the menus' ink.
const CSpot kMiniModeShortcut = Spot(kPopup, 165, 36, -3, 62);
const CColour kMenuInk{0x4c535c, 12};
const CDrawnText kFirstHotKeyText{"F1", "新細明體", -12};

// 迷你模式 in an open service menu shows its hot key, F1; chosen by its access key it puts the
// main frame away for the mini-mode window, and Escape there brings the frame back.
std::vector<CStep> ChooseMiniModeAndReturn(const std::string& picture) {
  return {Picture(picture), ExpectDrawnText(kMiniModeShortcut, kMenuInk, kFirstHotKeyText),
          Press("m"), WaitWindow(kMiniModeWindow), ExpectGone(MainFrame()),
          ExpectUsable(kMiniModeList), Click(kMiniModeList), Press("Escape"),
          ExpectGone(kMiniModeWindow), WaitWindow(MainFrame()), ExpectUsable(kWatchGrid)};
}

std::vector<CStep> TypeQuoteSymbol(const std::string& text) {
  return {Click(kQuoteMiniSymbol), Press("ctrl+a"), Type(text), ExpectText(kQuoteMiniSymbol, text),
          Press("Tab")};
}

}  // namespace

void AddMiniQuoteRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TheMiniTradeWindowsQuoteStripShowsTheTypedSymbolAndFollowsTheNextOne";
  r.sight =
      "after the trade login, the status bar's 迷你下單匣 opens the mini trade window whose "
      "futures panel has a quote strip above its form, empty before a symbol is typed; FITX00 "
      "typed into the panel's symbol box (and Tab) fills the strip with the symbol's name, last "
      "price with its mark, change, change in percent and volume; FIMTX00 typed next puts its "
      "own name in the strip's place";
  r.start = CStart::Fresh;
  r.steps =
      Steps({LoginSteps(),
             ToolbarTradeLogin(),
             {ExpectUsable(kQuoteMiniButton), Click(kQuoteMiniButton), WaitWindow(kQuoteMiniWindow),
              ExpectUsable(kQuoteMiniPanel), Picture("empty strip")},
             TypeQuoteSymbol("FITX00"),
             {ExpectChanges(Spot(kStripBox), "empty strip", "FITX00 strip")},
             TypeQuoteSymbol("FIMTX00"),
             // The name leads the row: it does not tick, so this is the new symbol.
             {ExpectChanges(Spot(kStripBox, 0, 0, 60, -1), "FITX00 strip", "FIMTX00 strip")},
             ToolbarTradeLogout()});
  rows.push_back(r);

  r = CRow();
  r.name = "MiniModeShowsItsSymbolsAndTheMiniQuoteWindowsPriceOpensTheMiniTradeWindow";
  r.sight =
      "after the trade login, F1, pressed while the watch list has the keyboard, puts the main "
      "frame away and shows the mini-mode window with the mini mode's symbols; a double click "
      "on its first symbol, TSE.TW, opens the mini quote window beside it named 加權指數(TSE); "
      "Down, Down and Enter there show 2330.TW in it instead, named 台積電(2330); a double "
      "click on its quote table's reference price opens the full mini trade window on the "
      "stock panel (迷你下單匣) with 2330 and that price, 1085.00; Escape hides it, and Escape in "
      "the mini-mode "
      "window returns to the main frame, the small windows gone";
  r.start = CStart::Fresh;
  r.steps =
      Steps({LoginSteps(),
             ToolbarTradeLogin(),
             {ClickAt(kWatchGrid, 40, -20), Press("F1"), WaitWindow(kMiniModeWindow),
              ExpectGone(MainFrame()), ExpectUsable(kMiniModeList), Picture("mini mode"),
              // The first row, a few pixels below the list's top edge.
              DoubleClickAt(kMiniModeList, 30, 6), WaitWindow(kMiniQuoteTSE), Picture("TSE quote"),
              ExpectFocused(kMiniModeList), Press("Down"), Press("Down"), Press("Return"),
              WaitWindow(kMiniQuote2330), ExpectGone(kMiniQuoteTSE), Picture("2330 quote"),
              // The stock table's fourth shown row, right column: 參考, the reference price (it
              // does not tick).
              DoubleClickAt(kMiniQuoteTable, 256, 90), WaitWindow(kFullMiniTrade),
              ExpectTitle(kFullMiniTrade, "迷你下單匣"), ExpectText(kFullMiniSymbol, "2330"),
              ExpectText(kFullMiniPrice, "1085.00"), Picture("mini trade"), Click(kFullMiniSymbol),
              Press("Escape"), ExpectGone(kFullMiniTrade), Click(kMiniModeList), Press("Escape"),
              ExpectGone(kMiniModeWindow), ExpectGone(kMiniQuote2330), WaitWindow(MainFrame()),
              ExpectUsable(kWatchGrid)},
             // The client serves the rows after it: they start without a trade login.
             ToolbarTradeLogout()});
  rows.push_back(r);

  r = CRow();
  r.name = "TheServiceMenusShowTheMiniModeAndEscapeBringsTheMainFrameBack";
  r.sight =
      "the easy toolbar's 服務 drop-down offers 迷你模式 with its hot key F1 beside it: chosen, "
      "it puts the main frame away for the mini-mode window, and Escape there brings the frame "
      "back; with the menu bar shown (the toolbar's context menu, 功能表列), the menu bar's 服務 "
      "offers it too, with the same road there and back, and 檢視's 簡易工具列 brings the "
      "toolbar back";
  r.steps = Steps(
      {{ClickAt(MainFrame(), kServiceButtonX, kServiceBarY), WaitWindow(kPopup)},
       ChooseMiniModeAndReturn("service drop-down"),
       {ClickAt(MainFrame(), kServiceBarEmptyX, kServiceBarY, 3), WaitWindow(kPopup),
        // 工具列一 to 四, then (past the user toolbars, which do not exist) 功能表列.
        Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Return"),
        ExpectGone(kPopup), ClickAt(MainFrame(), kServiceMenuX, kServiceMenuBarY),
        WaitWindow(WindowWith("服務"))},
       ChooseMiniModeAndReturn("service menu"),
       {ClickAt(MainFrame(), kServiceViewMenuX, kServiceMenuBarY), WaitWindow(WindowWith("檢視")),
        // 工具列一 to 四, 功能表列, 簡易工具列.
        Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Down"), Press("Down"),
        Press("Return"), ExpectGone(kPopup), ExpectUsable(kWatchGrid)}});
  rows.push_back(r);
}
