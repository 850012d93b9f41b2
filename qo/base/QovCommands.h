#pragma once
// Command numbers of the login service's calls to the maker's running programs (QOVCall); a
// program receives each as notice QOV_NOTIFY_COMMAND, the number in QOV_NOTIFY_CMD::nCommand and
// the text after it. Most tell the other programs that a group of shared settings changed.

constexpr int QOV_CMD_CLOSE = 0;       // this program closes: its registration ends
constexpr int QOV_CMD_STOP_POLL = 1;   // the application poll stops
constexpr int QOV_CMD_START_POLL = 2;  // asks to start the application poll
constexpr int QOV_CMD_LOGIN = 3;       // opens the login dialog
// The symbol lists changed (text "ListCntChange" when their number did).
constexpr int QOV_CMD_LISTS_CHANGED = 4;
constexpr int QOV_CMD_TITLES_CHANGED = 5;  // the quote title sets changed
// Requests for the frame manager's dialogs: alert setup, alert history, system notices,
// communication status, user dialog, password change.
constexpr int QOV_CMD_ALERT_SETUP = 6;
constexpr int QOV_CMD_ALERT_HISTORY = 7;
constexpr int QOV_CMD_SYSTEM_NOTICE = 8;
constexpr int QOV_CMD_COMM_STATUS = 9;
constexpr int QOV_CMD_USER_DIALOG = 10;
constexpr int QOV_CMD_CHANGE_PASSWORD = 11;
constexpr int QOV_CMD_SYSPARAM_SAVED = 12;    // the system parameters were written
constexpr int QOV_CMD_PAGE_NUMBERS = 13;      // the page-number table changed
constexpr int QOV_CMD_DEFAULTS_CHANGED = 14;  // the user folders' defaults (def.xml) changed
// The placed drawing items of a tool-data name changed; text: the name.
constexpr int QOV_CMD_TOOL_DATA = 15;
// A session's login state; text "%d %s": the state (2 logged in) and the user.
constexpr int QOV_CMD_LOGIN_STATE = 18;
// A downloaded configuration item; text "item,rest": programs whose application id is the item
// read its configuration again.
constexpr int QOV_CMD_CONFIG_ITEM = 19;
constexpr int QOV_CMD_APP_READY = 20;        // a program's init state changed (QOVAppInitState)
constexpr int QOV_CMD_SHOW_UPDATES = 21;     // show the update dialog
constexpr int QOV_CMD_COMPANION_SETUP = 22;  // show the companion program's setup
constexpr int QOV_CMD_COMMA_LIST = 23;       // text: a comma list for the frame manager
constexpr int QOV_CMD_FONTS_CHANGED = 24;    // the default font faces changed
constexpr int QOV_CMD_COLORS_CHANGED = 25;   // the colour tables changed
// Sent after the hot keys reload, with the groups reloaded with them: 26 windows repaint, 27
// they lay out again, 28 and 29 the grids read the update-highlight option again.
constexpr int QOV_CMD_REDRAW = 26;
constexpr int QOV_CMD_DISPLAY_CHANGED = 27;
constexpr int QOV_CMD_UPDATE_HIGHLIGHT = 28;
constexpr int QOV_CMD_UPDATE_HIGHLIGHT_ALT = 29;
// The charts reload their data and re-anchor their placed drawing tools.
constexpr int QOV_CMD_CHART_RELOAD = 30;
constexpr int QOV_CMD_MESSAGE_COLUMN = 31;       // the message column's settings changed
constexpr int QOV_CMD_REPORT_SETTINGS = 33;      // show the active-report settings
constexpr int QOV_CMD_CHANGE_PASSWORD_ALT = 34;  // as QOV_CMD_CHANGE_PASSWORD
constexpr int QOV_CMD_TWO_DIGIT_SETTING = 35;    // text: the frame manager's two-digit setting
constexpr int QOV_CMD_NEW_PASSWORD = 36;         // text: a new data-service password (never logged)
constexpr int QOV_CMD_ALERTS_CHANGED = 38;       // the alert parameters changed
// The symbol lists changed after an import or a cloud synchronisation (text as 4).
constexpr int QOV_CMD_LISTS_IMPORTED = 39;
