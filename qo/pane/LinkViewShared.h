#pragma once
// What the link view and the navigation views share: the fonts and colours of their grid
// panels, the commands they switch off, the typed space they let through, and the key command
// that opens a chosen link; also their panel's creation, fitting and capture.

#include <string>

#include "win/Types.h"

class CCmdUI;
class CDC;
class CFontSizeSetting;
class CLinkGridPanelBase;
class CWnd;
struct MSG;

class CPrintInfo;

namespace linkview {

// Key command of the navigation views: open the address.
inline constexpr int kKeyOpenAddress = 50;
// Command of the navigation window: back to the remembered extra tab.
inline constexpr UINT ID_NAV_BACK_TO_EXTRA_TAB = 6490;
inline constexpr UINT ID_PAGE_TAB_COMMAND_FIRST = 6460;

// The largest size with a font cache, else the setting's size, for grid and title.
void ApplyFonts(CLinkGridPanelBase& panel, CFontSizeSetting& setting);
// The frame colour table's slots of the link grids, in the panel's order.
void ApplyColors(CLinkGridPanelBase& panel, CWnd* pOwner);
// Commands disabled in these views (font steps, F5, the mode combo); TRUE when handled.
BOOL UpdateDisabledCommand(UINT nID, CCmdUI* pCmdUI);
// A typed space goes to normal dispatch instead of the symbol box.
bool IsTypedSpace(const MSG* pMsg);
// Hands the text to the owner main frame as a key command; FALSE without one.
BOOL PostKeyCommand(CWnd* pView, int nCode, const std::string& text);
// Tells the owner main frame mode 0 with no list (a view was created).
void NotifyModeZero(CWnd* pView);
// Registration with the market-data hub; FALSE when there is none to take it.
BOOL RegisterWithHub(CWnd* pView);
void UnregisterFromHub(CWnd* pView);

// The views' creation steps after their own window: the hub registration, the panel created in
// the frame's colour style, the font setting back at its size, mode 0 told the main frame.
// FALSE when the view cannot be created.
BOOL CreatePanel(CWnd* pView, CLinkGridPanelBase& panel, CFontSizeSetting& font);
// The panel fills the view (a zero size leaves it as it is).
void FitPanel(CLinkGridPanelBase& panel, int cx, int cy);
// Prints the panel: on a printer at the page's scale and offsets under the header and footer
// (with a page count in pInfo); without print information (a picture) as it stands.
void PrintPanel(CWnd* pView, CLinkGridPanelBase& panel, CDC* pDC, int nKind, CPrintInfo* pInfo);

}  // namespace linkview
