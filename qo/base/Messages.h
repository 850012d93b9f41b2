#pragma once
// The program's own numbered window messages (sent and posted between its windows).

#include "miniVexaApp/MiniVexaRequest.h"
#include "win/Types.h"

// The pane protocol: sent to a pane window (and by a pane to its children) on the UI thread.
constexpr UINT QOM_SEND_PRICE = 1445;
constexpr UINT QOM_SYMBOL_TEXT = 1537;  // wParam a symbol id text: show this symbol
constexpr UINT QOM_SYMBOL_LIST = 1538;  // wParam a CListID*: use this list
// wParam a drawing-tool id, lParam 1 the tool is selected, other released.
constexpr UINT QOM_DRAW_TOOL = 1539;
constexpr UINT QOM_COLOR_CHANGED = 1540;
constexpr UINT QOM_RELOAD_DATA = 1541;
constexpr UINT QOM_SYNC_SYMBOL = 1544;  // as 1537, even when the pane is symbol-locked
constexpr UINT QOM_FONT_CHANGED = 1545;
constexpr UINT QOM_RELAYOUT = 1548;  // lay the pane out again (after a load, a merge)
// A symbol for every pane of the page (lParam 0: sent on as 1537, else as itself).
constexpr UINT QOM_SYMBOL_EVERY_PANE = 1549;
constexpr UINT QOM_PAGE_LEAVING = 1550;  // wParam the index of the page being left

// A window's own message that reads the answer of a request it made (posted to itself when the
// answer is in); wParam and lParam the request's ids where it has them.
constexpr UINT QOM_QUERY_RESULT = 1424;

// To the frame manager: broker web login hook action; wParam the action code 0 to 5, lParam the
// parameter text (owned by the sender, valid during the call).
constexpr UINT QOM_WEB_LOGIN_HOOK = 1462;
// To the frame manager: run a "ShellCmd:" command line; wParam a heap text (new char[]) that the
// handler owns and frees.
constexpr UINT QOM_SHELL_COMMAND = 1467;
// To the frame manager from the engine's clock callback: wParam the server date YYYYMMDD,
// lParam the server time HHMMSS.
constexpr UINT QOM_SERVER_CLOCK = 1472;
// To the frame manager: open one more main frame (a second start without arguments).
constexpr UINT QOM_OPEN_MAIN_WINDOW = 1924;
// To every tool-hosting window: lParam a pane window; the window showing that pane's chart checks
// that the current drawing tool still suits it.
constexpr UINT QOM_TOOL_RECHECK = 1542;
// To every window of a main frame: the placed drawing items of a tool-data name changed; wParam
// the name text, lParam the sending window.
constexpr UINT QOM_TOOL_DATA_CHANGED = 1543;
// To every window of a main frame: the frame's report style (the match-report colour set) or
// its tab kind changed; the report windows take the style again.
constexpr UINT QOM_MATCH_COLORS = 1547;
// A worker ended (the data-refresh worker reports its result to the login dialog with it).
constexpr UINT QOM_WORKER_ENDED = 1447;
// To every main frame after a login through the dialog: wParam 3, then 4.
constexpr UINT QOM_LOGIN_DONE = 1457;
// To the frame manager: a main frame finished its close processing (closed or not).
constexpr UINT QOM_FRAME_CLOSED = 1461;
// To the frame manager from its tray icons: wParam the icon's id, lParam's low word the mouse
// message.
constexpr UINT QOM_TRAY_NOTIFY = 10045;
// To the frame manager: open the tray menu.
constexpr UINT QOM_SHOW_TRAY_MENU = 1463;
// To an intraday chart window from its bucketing worker: the seconds series is ready; wParam 0,
// lParam 0.
constexpr UINT QOM_TICK_BUCKET_DONE = 1404;
// To the frame manager: the login service went offline.
constexpr UINT QOM_SERVICE_OFFLINE = 1455;
// To every main frame when a trade service changes its working UID: before (1458) and after
// (1459); wParam the service id text, lParam the UID text (both valid during the call).
constexpr UINT QOM_TRADE_UID_CHANGING = 1458;
constexpr UINT QOM_TRADE_UID_CHANGED = 1459;
// To the frame manager: a notice box owned by the window in lParam; answers 1.
constexpr UINT QOM_SHOW_OWNED_NOTICE = 1476;
// To a pane from its alert grid: the grid's view is rebuilt from its first row.
constexpr UINT QOM_ALERT_GRID_REBUILD = 1661;

// ---- Plug-ins, mini mode, history scheduler ----
// To the frame manager from the host services: end one plug-in object; wParam the object.
// Answers 1.
constexpr UINT QOM_UNLOAD_PLUGIN = 1496;
// To the history scheduler's dialog from a download run: wParam the schedule group; lParam 1:
// the progress range is the group's total, 0: the position is its count done.
constexpr UINT QOM_HIST_PROGRESS = 1449;
// To the frame manager from the keyboard hook: a hot key was pressed; wParam the key code.
constexpr UINT QOM_HOTKEY = 32869;

// ---- Symbol boxes ----
// To a symbol box's edit window from a symbol search on the task pool (WM_USER + 585): wParam a
// CSymbolSearchResult the receiver owns and deletes, lParam 0.
constexpr UINT QOM_SYMBOL_SEARCH_RESULT = 1609;

// The refresh every module window under the Hong Kong page's tab container receives (its chart
// module becomes the pane's drawing-tool target through QOM_DRAW_TOOL, lParam 1 selects it).
constexpr UINT QOM_HK_MODULE_REFRESH = 1625;

// ---- Money-market rate pages ----
// From the filter pane to its page view: lParam the filter text (a std::string*, the sender's);
// then from the page view to the chart and every window below its pane, wParam and lParam 0.
constexpr UINT QOM_CHEQUE_FILTER = 1792;
// From the symbol-rate chart to its page view: lParam the trade date text (a std::string*).
constexpr UINT QOM_CHEQUE_DATE_TEXT = 1524;

// ---- Quick-trade frames ----
// To the frame manager from a quick-trade frame: wParam the frame dialog, lParam its settings
// (a CQTSetting3*, or 0): the shared settings take them and the other frames apply them.
constexpr UINT QOM_QT_SETTINGS_CHANGED = 1494;
// To the frame manager: the frame dialog in wParam closed; the manager destroys it.
constexpr UINT QOM_QT_FRAME_CLOSED = 1495;
// To a quick-trade frame: wParam 1 enables its window, anything else disables it.
constexpr UINT QOM_QT_ENABLE = 1802;

// The main frame's requests (QOM_FRAME_REQUEST, 1036) and the mini-mode window's code 6 are the
// mini application's (miniVexaApp/MiniVexaRequest.h). Code 10: leave mini mode and open a
// symbol's page (a "symbol|list" text).
constexpr WPARAM kFrameRequestOpenSymbol = 10;

// ---- Account report views ----
// View to its login panel: put the focus back on the panel's current field.
constexpr UINT QOM_REPORT_PANEL_FOCUS = 1526;
// View to its login panel: give up the running request (else as the panel's change button).
constexpr UINT QOM_REPORT_PANEL_CANCEL = 1527;
// Login panel to its view: the report login succeeded.
constexpr UINT QOM_REPORT_LOGIN_DONE = 1528;
// A filter text bar to itself: the typed text is reported (the typing timer's delayed notice).
constexpr UINT QOM_FILTER_TEXT_NOTICE = 1624;
// Report tick pane to its view: the pane was clicked; wParam 1 the left pane, 2 the right one.
constexpr UINT QOM_REPORT_TICK_CLICK = 1531;
