#pragma once
// The export dialogs: choose pages, favourites and folders (template 213) or symbol lists
// (template 224), then the file they go to. The caller writes the archive or list file.

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/DropDownIconButton.h"
#include "qoSymbol/SymbolRecords.h"
#include "qoUI/QOFolderListCtrl.h"
#include "qoUI/QOIconButton.h"
#include "toolkit/ResizeDialog.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/ListCtrl.h"

// Creates the folder and every missing parent ("//" read as "\"); failures are ignored.
void CreateFolderPath(const std::string& path);

// The folder list of the export dialog: no context menu, no renaming in place, and no keyboard
// handling of its own.
class CExportPageListCtrl : public CQOFolderListCtrl {
  DECLARE_DYNAMIC(CExportPageListCtrl)

 public:
  BOOL DoUIRenameItem(int) override { return FALSE; }
  void OnContextMenu(CWnd*, CPoint) override {}
  BOOL PreTranslateMessage(MSG* pMsg) override { return CWnd::PreTranslateMessage(pMsg); }
};

class CExportPageDlg : public CXTResizeDialog {
 public:
  static constexpr UINT kTemplateId = 213;
  static constexpr int kIdList = 1240;
  static constexpr int kIdUp = 1101;
  static constexpr int kIdViewStyle = 1105;
  static constexpr int kIdSource0 = 1106;  // 1106 Page, 1107 Favorite
  static constexpr int kIdPrompt = 5954;

  // exportFolder: the folder the last archive went to; the user's page folder when empty.
  CExportPageDlg(CWnd* pParent, const std::string& strExportFolder);

  const std::string& GetExportFolder() const { return m_strExportFolder; }
  const std::string& GetTargetPath() const { return m_strTargetPath; }
  const std::vector<std::string>& GetSelectedPaths() const { return m_selected; }
  CExportPageListCtrl& GetList() { return m_list; }
  static int GetSource() { return s_nSource; }
  // A source outside 0 and 1 becomes 0 with its remembered folder cleared.
  static void SetSource(int nSource);
  static std::string& SourceFolder(int nSource) { return s_strFolder[nSource]; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

 private:
  static int NotifyThunk(int nCode, LPARAM lParam, LPARAM lUser);
  void FillList();
  void UpdateButtons();
  void SwitchSource(int nSource);

  std::string m_strExportFolder;
  std::string m_strTargetPath;
  std::vector<std::string> m_selected;
  int m_nDisplayStyle = 0;
  std::string m_strCaption;
  CExportPageListCtrl m_list;
  CQOIconButton m_btnSmall[4];
  CDropDownIconButton m_btnViewStyle;
  CQOIconButton m_btnSource[2];
  CStatic m_prompt;
  CButton m_btnOk;
  CButton m_btnCancel;

  static int s_nSource;
  static std::string s_strFolder[2];
};

class CExportSymbolListDlg : public CXTResizeDialog {
 public:
  static constexpr UINT kTemplateId = 224;
  static constexpr int kIdList = 1240;
  static constexpr int kIdCheckAll = 1101;
  static constexpr int kIdClearAll = 1102;
  static constexpr int kIdPlaceholder = 1153;
  static constexpr UINT kStrSystemSuffix = 59382;

  // exportFolder: the folder the last file went to; the user's Dsl folder when empty.
  CExportSymbolListDlg(CWnd* pParent, const std::string& strExportFolder);

  const std::string& GetExportFolder() const { return m_strExportFolder; }
  const std::string& GetFileName() const { return m_strFileName; }
  const std::vector<std::string>& GetSelectedIDs() const { return m_selected; }
  CListCtrl& GetList() { return m_list; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Fill();
  bool AnyChecked() const;

  std::string m_strExportFolder;
  std::string m_strFileName;
  std::vector<std::string> m_selected;
  std::vector<QOSymbolListInfo> m_records;
  CListCtrl m_list;
  CStatic m_placeholder;
  CQOIconButton m_btnCheckAll;
  CQOIconButton m_btnClearAll;
  CButton m_btnOk;
  CButton m_btnCancel;
};
