#pragma once
// The frame manager's commands (WM_COMMAND ids of its tray menu and of the requests other parts
// post to it).

#include "win/Types.h"

// Help of setup and download item 1 to 10 (the item's command id minus 100).
constexpr UINT QOC_ITEM_HELP_FIRST = 1800;
constexpr UINT QOC_ITEM_HELP_LAST = 1809;
// Run setup and download item 1 to 10.
constexpr UINT QOC_ITEM_FIRST = 1900;
constexpr UINT QOC_ITEM_LAST = 1909;
constexpr UINT QOC_TOGGLE_POPUP = 1910;      // switch the notice popups on or off
constexpr UINT QOC_REPORT_SETTINGS = 1911;   // the active-report settings dialog
constexpr UINT QOC_CONNECT_SETTINGS = 1912;  // the connection settings dialog
constexpr UINT QOC_COMM_STATUS = 1920;       // the communication status dialog
// Commands from here to QOC_LOGGED_IN_LAST need a login (those without their own rule).
constexpr UINT QOC_USER_DIALOG = 1921;
constexpr UINT QOC_SYSTEM_NOTICE = 1922;  // the system notice dialog
constexpr UINT QOC_LOG_VIEWER = 1923;
constexpr UINT QOC_COMM_LOG = 1924;        // the communication log of kind 0
constexpr UINT QOC_COMM_LOG_TRADE = 1925;  // the communication log of kind 1
constexpr UINT QOC_CHANGE_PASSWORD = 1927;
constexpr UINT QOC_EDIT_LISTS = 1928;   // the symbol list editor, through a main frame
constexpr UINT QOC_EDIT_TITLES = 1929;  // the quote title editor, through a main frame
constexpr UINT QOC_ALERT_SETUP = 1930;
constexpr UINT QOC_ALERT_HISTORY = 1931;
constexpr UINT QOC_DATA_REFRESH = 1932;   // the data-refresh dialog
constexpr UINT QOC_HIST_SCHEDULE = 1933;  // the history scheduler dialog
constexpr UINT QOC_HELP = 1934;           // the program help
constexpr UINT QOC_UID_DIALOG = 1935;     // the trade service's UID dialog
constexpr UINT QOC_FUT_PASSWORD = 1936;   // the futures password page
constexpr UINT QOC_LOGGED_IN_LAST = 1939;
// Log in (when logged out), log out (when logged in), exit the program (tray menu and main
// frames).
// A new quick-trade frame beside the main frame (the trade menu's item).
constexpr UINT QOC_QUICK_TRADE_FRAME = 1926;
constexpr UINT QOC_LOGIN = 1940;
constexpr UINT QOC_LOGOUT = 1941;
constexpr UINT QOC_EXIT = 1942;
// The tray menu's place for the trade services' menus.
constexpr UINT QOC_TRADE_MENU_PLACEHOLDER = 1943;
// Connect trade service 0 to 24; disconnect trade service 0 to 24.
constexpr UINT QOC_TRADE_LOGIN_FIRST = 1950;
constexpr UINT QOC_TRADE_LOGOUT_FIRST = 1975;
constexpr UINT QOC_TRADE_LOGOUT_LAST = 1999;
constexpr UINT QOC_ALERT_HISTORY_ALT = 1445;    // the alert history, as QOC_ALERT_HISTORY
constexpr UINT QOC_RELOAD_ACCELERATORS = 9253;  // every main frame reloads its accelerators
constexpr UINT QOC_SEND_LOG = 11081;            // sends the program's logs
constexpr UINT QOC_ACCOUNT_ASSOC = 25178;       // the account association dialog, through a frame
