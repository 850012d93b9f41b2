// The desktop rows of the mini trade window: the status bar's 迷你下單匣 button opens the
// restricted window over the main frame with its futures tab; an order typed into the futures
// panel and sent is asked about and accepted by the loopback broker (the panel's status line
// tells the answer); Esc and the button hide the window, the panel keeps its form, and the
// trade logout hides it too.

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The status bar's button (qo/services/StatusBar.h) and the window it opens.
const CTarget kMiniButton = MainFrame().Kind("Button").Id(5081);
const CTarget kMiniWindow = WindowOfClass("CMiniTradeDlg");
const CTarget kMiniTabs = kMiniWindow.Kind("CXTPTabControl").Id(6945);
const CTarget kMiniPin = kMiniWindow.Kind("Button").Id(6946);
// The futures panel's form (platform/qoTrade/MiniTradeBase.h).
const CTarget kMiniPanel = kMiniWindow.Kind("CMiniTradeFuture");
const CTarget kMiniSymbol = kMiniWindow.Id(1202);
const CTarget kMiniAccount = kMiniWindow.Id(1205);
const CTarget kMiniPrice = kMiniWindow.Id(1207);
const CTarget kMiniQuantity = kMiniWindow.Id(1209);
const CTarget kMiniBuy = kMiniWindow.Id(1214);
const CTarget kMiniSend = kMiniWindow.Id(1216);
const CTarget kMiniStatus = kMiniWindow.Id(1217);
const CTarget kMiniQuestion = WindowOfClass(kMessageBoxClass);

// Types into a field of the panel, replacing what it held.
std::vector<CStep> TypeIntoPanel(const CTarget& field, const std::string& text) {
  return {Click(field), Press("ctrl+a"), Type(text), ExpectText(field, text)};
}

}  // namespace

void AddMiniTradeRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TheStatusBarsMiniTradeButtonOpensTheFuturesPanelAndItsOrderIsAccepted";
  r.sight =
      "after the trade login, the status bar's 迷你下單匣 button opens the restricted mini "
      "trade window (迷你期權下單匣) over the main frame with one tab, 期貨, whose panel offers "
      "the login's futures account (A12345-07-F), and a pin button that keeps it on top (釘選, 取消釘選 while pinned); a buy of one FITX00 contract at 99999 typed into it and sent "
      "with 下單 is asked about (是 sends it) and the loopback broker accepts it: the panel's "
      "status line tells the answer with the order's number; Esc hides the window and the "
      "button shows it again with the panel's form as it was; the button hides it, a second "
      "press shows it again, and the trade logout hides it";
  // A client of its own: the order goes to a broker that has seen no other order.
  r.start = CStart::Fresh;
  r.steps = Steps({LoginSteps(),
                   ToolbarTradeLogin(),
                   {ExpectUsable(kMiniButton), Click(kMiniButton), WaitWindow(kMiniWindow),
                    ExpectTitle(kMiniWindow, "迷你期權下單匣"), ExpectUsable(kMiniTabs),
                    ExpectUsable(kMiniPanel), ExpectText(kMiniAccount, "A12345-07-F"),
                    Picture("mini trade window"), Click(kMiniPin), ExpectText(kMiniPin, "取消釘選"),
                    Click(kMiniPin), ExpectText(kMiniPin, "釘選")},
                   TypeIntoPanel(kMiniSymbol, "FITX00"),
                   TypeIntoPanel(kMiniPrice, "99999"),
                   TypeIntoPanel(kMiniQuantity, "1"),
                   {Click(kMiniBuy), Picture("before"), Click(kMiniSend),
                    WaitWindow(kMiniQuestion), Picture("question"), Press("alt+y"),
                    ExpectGone(kMiniQuestion),
                    Within(ExpectTitle(kMiniStatus, "委託成功"), 30000), Picture("accepted"),
                    // Esc only hides the window: shown again, the panel keeps its form.
                    Click(kMiniSymbol), Press("Escape"), ExpectGone(kMiniWindow),
                    Click(kMiniButton), WaitWindow(kMiniWindow), ExpectText(kMiniSymbol, "FITX00"),
                    Click(kMiniButton), ExpectGone(kMiniWindow),
                    Click(kMiniButton), WaitWindow(kMiniWindow), ExpectUsable(kMiniPanel)},
                   ToolbarTradeLogout(),
                   {ExpectGone(kMiniWindow)}});
  rows.push_back(r);
}
