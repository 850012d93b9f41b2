#pragma once
// Numbers the main frame's command, menu, bar and key files share: toolbar slots, command ids of
// the bars' popups, and the symbol placeholder of menu links.

#include "win/Types.h"

// Toolbar slots of the frame (0 to 6 are the first seven toolbars).
inline constexpr int kSlotFloatingSymbol = 5;
inline constexpr int kSlotFullScreen = 7;
inline constexpr int kSlotEasy = 8;
inline constexpr int kSlotMatchReport = 9;
inline constexpr int kSlotHtml = 10;

// The main popups: on the menu bar 6450 to 6458, on the toolbars 5031 to 5039.
inline constexpr UINT ID_MENUBAR_POPUP_FIRST = 6450;
inline constexpr UINT ID_TOOLBAR_POPUP_FIRST = 5031;
// The fill-report toolbar's account popups 7130 to 7145.
inline constexpr UINT ID_ACCOUNT_POPUP_FIRST = 7130;
inline constexpr UINT ID_ACCOUNT_POPUP_LAST = 7145;
// The easy toolbar's web button.
inline constexpr UINT ID_WEB_BUTTON = 6070;
// Page tab 0 (6460 + n selects tab n).
inline constexpr UINT ID_PAGE_TAB_FIRST = 6460;
// The bookmark folder combo of a toolbar.
inline constexpr UINT ID_BOOKMARK_FOLDERS = 25348;
// The frame's title text.
inline constexpr UINT IDS_FRAME_TITLE = 57344;
// "The function is not provided yet": what a command whose owner is not built says.
inline constexpr UINT IDS_NOT_AVAILABLE = 43695;

// Menu links hold it where the symbol of the symbol box goes.
inline constexpr char kMenuSymbolPlaceholder[] = "[QOZ.MENUSYMBOL]";
