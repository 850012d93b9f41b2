#pragma once
// The control steps the pages of the mode sheets share: check boxes as flags, the font face
// choice with its default face, and the text of a drop-down list's selection.

#include <string>

#include "win/Types.h"

class CButton;
class CComboBox;

BOOL IsButtonChecked(const CButton& button);
void SetButtonCheck(CButton& button, BOOL bCheck);
// Selects the entry that is exactly `face`; an empty or unlisted face selects the default face
// (string id `nDefaultFaceId`), and nothing when that is not listed either.
void SelectFaceOrDefault(CComboBox& box, const std::string& face, UINT nDefaultFaceId);
// The selected entry's text; empty without a selection.
std::string SelectedComboText(const CComboBox& box);
