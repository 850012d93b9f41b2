#pragma once
// Numbers the command bars share with the code that uses them: bar positions, control types,
// button styles, control and toolbar flags, the messages the bars send to their site frame and
// the records those messages carry.

#include <string>

#include "win/Messages.h"
#include "win/Types.h"

class CMenu;
class CXTPCommandBar;
class CXTPControl;

// Where a toolbar sits.
enum XTPBarPosition {
  xtpBarTop = 0,
  xtpBarBottom = 1,
  xtpBarLeft = 2,
  xtpBarRight = 3,
  xtpBarFloating = 4,
  xtpBarPopup = 5,  // the bar of a popup control: no window of its own
  xtpBarNone = 6,
};

enum XTPBarType { xtpBarTypeNormal = 0, xtpBarTypeMenuBar = 1, xtpBarTypePopup = 2 };

enum XTPControlType {
  xtpControlError = 0,
  xtpControlButton = 1,
  xtpControlPopup = 2,             // opens its bar on click
  xtpControlButtonPopup = 3,       // a button whose whole face opens the bar
  xtpControlSplitButtonPopup = 4,  // runs its command; its arrow part opens the bar
  xtpControlComboBox = 5,
  xtpControlEdit = 6,
  xtpControlCustom = 7,  // hosts a child window
  xtpControlLabel = 8,
  xtpControlGallery = 9,  // a grid of items (ControlGallery.h)
};

// What a button shows. Without images a control always shows its caption.
enum XTPButtonStyle {
  xtpButtonAutomatic = 0,  // caption in menus and menu bars, icon on toolbars
  xtpButtonCaption = 1,
  xtpButtonIcon = 2,
  xtpButtonIconAndCaption = 3,
  xtpButtonIconAndCaptionBelow = 4,
};

// CXTPControl::SetFlags.
constexpr DWORD xtpFlagRightAlign = 0x0001;    // laid out from the right end of the bar
constexpr DWORD xtpFlagSkipFocus = 0x0002;     // never takes the keyboard selection
constexpr DWORD xtpFlagLeftPopup = 0x0004;     // opens its popup to the left
constexpr DWORD xtpFlagManualUpdate = 0x0008;  // left alone by the command-update handlers
constexpr DWORD xtpFlagNoMovable = 0x0010;     // cannot be dragged elsewhere

// CXTPControl hide flags: a control is shown only while none is set.
constexpr DWORD xtpNoHide = 0x0000;
constexpr DWORD xtpHideGeneric = 0x0001;      // SetVisible(FALSE)
constexpr DWORD xtpHideWrap = 0x0002;         // no room left on its bar
constexpr DWORD xtpHideDocTemplate = 0x0004;  // bound to other document templates

// CXTPToolBar::EnableDocking / CXTPCommandBar flags.
constexpr DWORD xtpFlagAlignTop = 0x0001;
constexpr DWORD xtpFlagAlignBottom = 0x0002;
constexpr DWORD xtpFlagAlignLeft = 0x0004;
constexpr DWORD xtpFlagAlignRight = 0x0008;
constexpr DWORD xtpFlagAlignAny = 0x000F;
constexpr DWORD xtpFlagFloating = 0x0010;
constexpr DWORD xtpFlagHideWrap = 0x0020;   // no wrapping: controls that do not fit hide
constexpr DWORD xtpFlagStretched = 0x0040;  // takes a whole row
constexpr DWORD xtpFlagStretchedShared = 0x0080;

// The space a popup bar (a menu) keeps left and right of its controls.
constexpr int XTP_POPUPBAR_MARGIN_LEFT = 2;
constexpr int XTP_POPUPBAR_MARGIN_RIGHT = 2;

// Messages sent to the site frame (wParam 0).
constexpr UINT WM_XTP_COMMANDBARS_BASE = 10330;
// A popup bar is about to open; lParam: the CXTPCommandBar* of the popup (or the drop-down of a
// combo box). The site may fill it.
constexpr UINT WM_XTP_INITCOMMANDSPOPUP = 10331;
// A control is being created while a bar loads; lParam: XTP_COMMANDBARS_CREATECONTROL*. A
// non-zero answer with pControl set makes that control; a non-zero answer without one creates
// the record's (possibly changed) type and style.
constexpr UINT WM_XTP_CREATECONTROL = 10334;
// The control of the record is created and added; lParam: XTP_COMMANDBARS_CREATECONTROL*.
constexpr UINT WM_XTP_AFTERCREATECONTROL = 10337;

// WM_NOTIFY codes from a control, idFrom its id, the record NMXTPCONTROL. A site that handles
// the execute notification answers non-zero; otherwise WM_COMMAND with the id is posted.
constexpr UINT CBN_XTP_EXECUTE = 100;

struct NMXTPCONTROL {
  NMHDR hdr;
  CXTPControl* pControl;
};

struct XTP_COMMANDBARS_CREATECONTROL {
  HWND hwndParent = nullptr;  // the site frame
  CXTPControl* pControl = nullptr;
  UINT nID = 0;
  BOOL bToolBar = FALSE;   // loading a toolbar (else a menu)
  CMenu* pMenu = nullptr;  // the submenu of a menu item that opens one
  int nIndex = 0;          // the item's position in its resource
  std::string strCaption;
  XTPControlType controlType = xtpControlButton;
  XTPButtonStyle buttonStyle = xtpButtonAutomatic;
  CXTPCommandBar* pCommandBar = nullptr;  // the bar being loaded
};

// Ids of the bars' windows: the four dock bars along the frame's edges and the menu bar.
constexpr UINT XTP_IDW_DOCKBAR_TOP = 0xE8E0;
constexpr UINT XTP_IDW_DOCKBAR_BOTTOM = 0xE8E1;
constexpr UINT XTP_IDW_DOCKBAR_LEFT = 0xE8E2;
constexpr UINT XTP_IDW_DOCKBAR_RIGHT = 0xE8E3;
constexpr UINT XTP_IDW_MENUBAR = 0xE8E4;
// Toolbars without an id of their own get ids from here on.
constexpr UINT XTP_IDW_TOOLBAR_FIRST = 0xE8F0;
