#pragma once
// The common file dialogs: choosing a file to open or a folder. DoModal asks the modal hook
// first (a test's script answers IDOK or IDCANCEL and may set the chosen path through the
// request's path); without a script the desktop's dialog runs, and where nobody can answer
// (offscreen) the call answers IDCANCEL as every modal call does.

#include <string>
#include <vector>

#include "win/Types.h"

class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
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
  // The file name without its folder (the system's file title keeps the extension here too).
  std::string GetFileTitle() const { return GetFileName(); }

  // ---- Choices in place of the file-type row ----
  // Radio buttons under the file name with a label before them; the desktop dialog shows them
  // and hides its file types. A click calls OnChoice with the button's id; IsChoiceChecked says
  // which show checked when the dialog opens and after each click.
  void SetChoiceLabel(const std::string& label) { m_strChoiceLabel = label; }
  void AddChoice(UINT nID, const std::string& text) { m_choices.push_back({nID, text}); }
  virtual void OnChoice(UINT /*nID*/) {}
  virtual BOOL IsChoiceChecked(UINT /*nID*/) const { return FALSE; }
  // Runs before the dialog shows (the scripted road too).
  virtual void OnInitFileDialog() {}

 private:
  struct Choice {
    UINT id;
    std::string text;
  };
  std::vector<Choice> m_choices;
  std::string m_strChoiceLabel;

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
