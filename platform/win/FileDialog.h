#pragma once
// The common file dialogs: choosing a file to open or a folder. DoModal asks the modal hook
// first (a test's script answers IDOK or IDCANCEL and may set the chosen path through the
// request's path); without a script the desktop's dialog runs, and where nobody can answer
// (offscreen) the call answers IDCANCEL as every modal call does.

#include <string>

#include "win/Types.h"

class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

class CFileDialog {
 public:
  // filter: "Log Files (*.log)|*.log|All Files (*.*)|*.*||".
  CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);
  virtual ~CFileDialog() = default;

  std::string m_strTitle;
  std::string m_strInitialDir;

  // IDOK with the chosen path, IDCANCEL.
  virtual INT_PTR DoModal();
  // The chosen file (native), its name and its extension.
  std::string GetPathName() const { return m_strPath; }
  std::string GetFileName() const;
  std::string GetFileExt() const;

 private:
  BOOL m_bOpen;
  std::string m_strDefExt;
  std::string m_strPath;
  DWORD m_dwFlags;
  std::string m_strFilter;
  CWnd* m_pParent;
};

// A folder to choose, starting at a folder.
class CFolderDialog {
 public:
  CFolderDialog(LPCSTR lpszTitle, LPCSTR lpszStartFolder, CWnd* pParentWnd = nullptr);
  virtual ~CFolderDialog() = default;
  virtual INT_PTR DoModal();
  std::string GetFolderPath() const { return m_strFolder; }

 private:
  std::string m_strTitle;
  std::string m_strFolder;
  CWnd* m_pParent;
};
