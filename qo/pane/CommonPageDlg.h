#pragma once
// The common page editor (template 200): the main frame's list of at most 20 common pages
// (display name and page address) edited beside the tree of the user's page files. The list's
// rules live in CCommonPageList so that they hold without a window.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/ToolTips.h"

// One page file or folder of the page tree (kind 1), with what a folder holds.
struct CPageTreeNode {
  std::string strTitle;  // the name without its extension
  std::string strPath;
  int nKind = 1;
  bool bFolder = false;
  std::vector<std::unique_ptr<CPageTreeNode>> children;
};

// The page files (ending in "." + extension, case-insensitive) and every folder below folder, in
// the file system's order; nothing for an empty extension.
void FillPageTree(const std::string& folder, const std::string& extension, CPageTreeNode& parent);

class CCommonPageList {
 public:
  static constexpr int kMaxEntries = 20;
  static constexpr UINT kMsgFull = 63510;
  static constexpr UINT kMsgEmptyName = 63511;
  static constexpr UINT kMsgNameInUse = 63512;
  static constexpr char kInstallPlaceholder[] = "page://[QOZ.INSTALLFOLDER]";

  // The main frame's parallel lists: the pairs whose address is not empty, the install-folder
  // placeholder replaced by root.
  CCommonPageList(const std::vector<std::string>& urls, const std::vector<std::string>& names,
                  const std::string& root);

  // The texts of the common list, in order.
  const std::vector<std::string>& GetEntries() const { return m_entries; }
  const std::vector<std::string>& GetUrls() const { return m_urls; }
  const std::vector<std::string>& GetNames() const { return m_names; }
  // The address the map gives for a name (case-insensitive); empty when none.
  std::string UrlOf(const std::string& name) const;

  // The name itself, or "name(n)" with the smallest n from 1 that no name equals.
  std::string MakeUniqueName(const std::string& name) const;
  // Appends a page file; 0 when added, kMsgFull when the list is full.
  UINT Add(const std::string& path);
  // Exchanges entry i with the one before or after it; the index it moved to (i when it could not).
  int MoveUp(int i);
  int MoveDown(int i);
  // 0 when entry i takes the text (trimmed), else the message that refuses it (the file-name
  // check is the caller's, which tells the user itself).
  UINT Rename(int i, const std::string& text);
  void Remove(int i);
  // The result: up to 20 entries in list order with the address the map gives each.
  void GetResult(std::vector<std::string>& urls, std::vector<std::string>& names) const;

 private:
  // The map's lookups take the first entry: the newest mapping of a name comes first.
  void MapName(const std::string& name, const std::string& url);

  std::vector<std::string> m_urls;
  std::vector<std::string> m_names;
  std::vector<std::string> m_entries;
  std::vector<std::pair<std::string, std::string>> m_map;  // name, address
};

class CCommonPageDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 200;
  static constexpr int kIdPageTree = 1330;
  static constexpr int kIdCommonList = 1331;
  static constexpr int kIdAdd = 1104;
  static constexpr int kIdUp = 1102;
  static constexpr int kIdDown = 1103;
  static constexpr int kIdRename = 1105;
  static constexpr int kIdRemove = 1106;
  static constexpr int kIdNameEdit = 1107;

  CCommonPageDlg(const std::vector<std::string>& urls, const std::vector<std::string>& names,
                 CWnd* pParent = nullptr);

  // After OK.
  const std::vector<std::string>& GetUrls() const { return m_resultUrls; }
  const std::vector<std::string>& GetResultNames() const { return m_resultNames; }
  CCommonPageList& GetModel() { return *m_pModel; }
  CListBox& GetPageTree() { return m_tree; }
  CListBox& GetCommonList() { return m_common; }
  // The page tree's entries in display order (folders before what they hold).
  const std::vector<CPageTreeNode*>& GetTreeRows() const { return m_rows; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CToolTipCtrl& GetToolTip() { return m_toolTip; }
  CEdit& GetNameEdit() { return m_editName; }
  bool IsRenaming() const { return m_nEditing >= 0; }

 private:
  void FillTreeRows(CPageTreeNode& node, int depth);
  void FillCommonList(int nSelect);
  void UpdateButtons();
  void OnAdd();
  void StartRename();
  void EndRename(bool bCommit);

  std::vector<std::string> m_inUrls;
  std::vector<std::string> m_inNames;
  std::unique_ptr<CCommonPageList> m_pModel;
  CPageTreeNode m_root;
  std::vector<CPageTreeNode*> m_rows;
  std::vector<int> m_depths;
  std::vector<std::string> m_resultUrls;
  std::vector<std::string> m_resultNames;
  int m_nEditing = -1;
  CListBox m_tree;
  CListBox m_common;
  CButton m_btnAdd;
  CQOIconButton m_btnUp;
  CQOIconButton m_btnDown;
  CQOIconButton m_btnRename;
  CQOIconButton m_btnRemove;
  CToolTipCtrl m_toolTip;
  CEdit m_editName;
  CButton m_btnOk;
  CButton m_btnCancel;
};
