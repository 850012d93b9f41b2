#pragma once
// The common file dialog: a path to open or to save, chosen by the user. It asks the modal hook
// first (a dialog request with the text "CFileDialog"): a script answers IDOK or IDCANCEL and,
// for IDOK, writes the chosen path through the request's pPath (which holds, when asked, the
// folder and file name the dialog opens with). Without a script the toolkit's dialog runs.

#include <string>

#include "win/Types.h"

class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

class CFileDialog {
 public:
  // lpszFilter: "Name|pattern|...|" pairs, ending with "||".
  CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);

  // IDOK with a path, or IDCANCEL.
  INT_PTR DoModal();
  // The chosen path (native).
  std::string GetPathName() const { return m_strPath; }
  // The chosen file's extension, without the dot; empty when it has none.
  std::string GetFileExt() const;

  std::string m_strTitle;       // empty: the toolkit's own
  std::string m_strInitialDir;  // native folder the dialog opens in
  BOOL m_bOpenFileDialog;
  std::string m_strDefExt;
  std::string m_strFileName;
  DWORD m_dwFlags;
  std::string m_strFilter;

 private:
  CWnd* m_pParentWnd;
  std::string m_strPath;
};
