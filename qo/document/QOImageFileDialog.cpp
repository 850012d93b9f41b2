/*
 * Holds the capture scope as a number and as two check flags. A radio click updates both, while
 * initialisation derives the flags from the number; the base dialog reaches them through the
 * overrides in the header.
 */
#include "qo/document/QOImageFileDialog.h"

#include "win/Module.h"

CQOImageFileDialog::CQOImageFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                                       DWORD dwFlags, LPCSTR lpszFilter, int nScope,
                                       CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_nScope(nScope) {
  // A scope other than 1 or 2 leaves both radios unchecked.
  m_bChecked[0] = nScope == 1;
  m_bChecked[1] = nScope == 2;
}

void CQOImageFileDialog::OnInitFileDialog() {
  m_strTitle = win::LoadStringText(kImageDlgCaption);
  // The radios are added only once; a repeated initialisation just reloads the title and resets
  // the checks.
  if (!m_bRadiosAdded) {
    // The desktop dialog takes its own font for the row; the face of text 47256 is the
    // system dialog's.
    SetChoiceLabel(win::LoadStringText(kImageDlgScopeLabel));
    AddChoice(kScopeRadioFirst, win::LoadStringText(kImageDlgScope1));
    AddChoice(kScopeRadioSecond, win::LoadStringText(kImageDlgScope2));
    m_bRadiosAdded = TRUE;
  }
  m_bChecked[0] = m_nScope == 1;
  m_bChecked[1] = m_nScope == 2;
}

void CQOImageFileDialog::OnScopeRadio(UINT nID) {
  // Other ids must stop here, because the id becomes an index into the two flags below.
  if (nID != kScopeRadioFirst && nID != kScopeRadioSecond) return;
  m_bChecked[0] = m_bChecked[1] = FALSE;
  m_nScope = static_cast<int>(nID) - 9504;
  m_bChecked[m_nScope - 1] = TRUE;
}

BOOL CQOImageFileDialog::IsScopeChecked(UINT nID) const {
  if (nID != kScopeRadioFirst && nID != kScopeRadioSecond) return FALSE;
  return m_bChecked[nID - kScopeRadioFirst];
}

// Only the name's tail is folded, and only A to Z, so an upper-case ext would never match.
bool EndsWithNoCase(const std::string& name, const std::string& ext) {
  if (ext.size() > name.size()) return false;
  std::string tail = name.substr(name.size() - ext.size());
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ext;
}

void AppendExtensionIfMissing(std::string& name, const std::string& ext) {
  std::string lower = ext;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // The comparison uses the lowered copy but ext is appended as given: with ".bmp", "a.BMP" stays
  // and "a" becomes "a.bmp".
  if (!EndsWithNoCase(name, lower)) name += ext;
}
