#pragma once
// The save dialog of the view's picture command: a save dialog whose file-type row is replaced
// by two radio buttons choosing what is captured (1: the whole view, 2: the active pane). The
// caller reads the scope and the path after the dialog closes and writes the bitmap itself.

#include <string>

#include "win/FileDialog.h"

constexpr UINT kScopeRadioFirst = 9505;
constexpr UINT kScopeRadioSecond = 9506;
// Texts: the caption, the row's label, the two choices, the radios' font face, the filter.
constexpr UINT kImageDlgCaption = 47252;
constexpr UINT kImageDlgScopeLabel = 47253;
constexpr UINT kImageDlgScope1 = 47254;
constexpr UINT kImageDlgScope2 = 47255;
constexpr UINT kImageDlgFontFace = 47256;
constexpr UINT kImageDlgFilter = 47257;

class CQOImageFileDialog : public CFileDialog {
 public:
  CQOImageFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                     LPCSTR lpszFilter, int nScope, CWnd* pParentWnd);

  // 1 or 2.
  int GetScope() const { return m_nScope; }
  // A click on radio 9505 or 9506: only that one checked, scope = id - 9504.
  void OnScopeRadio(UINT nID);
  BOOL IsScopeChecked(UINT nID) const;

  void OnChoice(UINT nID) override { OnScopeRadio(nID); }
  BOOL IsChoiceChecked(UINT nID) const override { return IsScopeChecked(nID); }
  // The caption and the two radios in place of the file types, the initial scope checked.
  void OnInitFileDialog() override;

 private:
  int m_nScope;
  BOOL m_bChecked[2] = {FALSE, FALSE};
  BOOL m_bRadiosAdded = FALSE;
};

// Appends ext unless the name already ends with it (without regard to case).
void AppendExtensionIfMissing(std::string& name, const std::string& ext);
// Whether the name's last characters, as many as ext has, lower-cased, equal ext (given in
// lower case).
bool EndsWithNoCase(const std::string& name, const std::string& ext);
