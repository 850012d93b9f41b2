#pragma once
// Printing of the small option panels above the rate charts (CCtrlWnd, CbtnWnd): the panel is
// drawn off screen in the shared memory buffer (or straight into the target when there is none)
// and copied to the print or preview context at its client rectangle.

#include "win/Types.h"

class CDC;
class CWnd;

// WM_PRINT flags of a whole panel: client area, children and owned windows.
constexpr LPARAM kPanelPrintFlags = 0x34;

// The print-preview flag of the active view of the window's main frame; false (and *pHasView
// false) when there is no such view.
bool PanelPreviewRuns(CWnd* pWnd, bool* pHasView = nullptr);

// How the copy goes: the memory buffer is made anew when printing and reused in preview; the
// copy goes in tiles when bTiles is set.
struct CPanelPrintMode {
  bool bPreview = false;
  bool bTiles = false;
};

// Fills the client area with the background, sends the window WM_PRINT into the off-screen
// context and copies the result to the target.
void PrintPanel(CWnd* pWnd, CDC* pTarget, COLORREF clrBack, const CPanelPrintMode& mode);

// What WM_PRINT draws of a panel's children (the controls have no printing of their own): each
// visible child's text in its font and the text colour, a radio button with its mark.
void PrintPanelChildren(CWnd* pWnd, CDC* pDC, COLORREF clrText);
