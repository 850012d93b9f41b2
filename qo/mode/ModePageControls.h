#pragma once
// The control steps the pages of the mode sheets share: check boxes as flags, the font face
// choice with its default face, the text of a drop-down list's selection, and the buttons of a
// page's available and chosen lists.

#include <string>

#include "win/Types.h"

class CButton;
class CComboBox;
class CListBox;
class CWnd;

BOOL IsButtonChecked(const CButton& button);
void SetButtonCheck(CButton& button, BOOL bCheck);
// Selects the entry that is exactly `face`; an empty or unlisted face selects the default face
// (string id `nDefaultFaceId`), and nothing when that is not listed either.
void SelectFaceOrDefault(CComboBox& box, const std::string& face, UINT nDefaultFaceId);
// The selected entry's text; empty without a selection.
std::string SelectedComboText(const CComboBox& box);
// Add only while the available list has entries, Remove only while the chosen list has; a
// button that turns off hands the focus to the other.
void UpdateTransferButtons(const CListBox& available, const CListBox& chosen, CWnd& add,
                           CWnd& remove);
// Up and Down for the chosen list's entry `nSel` (neither without one, Up not on the first, Down
// not on the last); with an empty chosen list Remove turns off and Add takes the focus.
void UpdateMoveButtons(const CListBox& chosen, int nSel, CWnd& up, CWnd& down, CWnd& add,
                       CWnd& remove);
