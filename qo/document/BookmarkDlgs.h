#pragma once
// The small bookmark dialogs: the name dialog (a new category or folder, or a category's new
// name), the category order dialog and the add dialog, which stores a page as a bookmark in a
// folder of a category. Their rules are pure functions below, so they can be checked without a
// window. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/BookmarkStore.h"
#include "toolkit/TreeCtrl.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CXmlDoc;

// The name checks of the name and add dialogs on the trimmed text: 0 when it passes, else the
// message (62989 empty, 62988 62 bytes or more, -1 refused by the name check, which has told
// the user).
int CheckBookmarkName(CWnd* pWnd, const std::string& trimmed);

// The caption the add dialog proposes: the caption, else "caption(1)", "caption(2)" ... while
// taken(candidate) says the category holds it.
template <class Taken>
std::string MakeUniqueBookmarkCaption(const std::string& caption, Taken taken) {
  std::string candidate = caption;
  for (int n = 1; taken(candidate) && n < 10000; ++n)
    candidate = caption + "(" + std::to_string(n) + ")";
  return candidate;
}

// Moves the category at nFrom one place up (nStep -1) or down (+1); the new place, or -1 when it
// cannot move.
int MoveBookmarkCategory(CBMCategoryArray& categories, int nFrom, int nStep);

class CBMNameDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 25344;
  static constexpr int kNameEdit = 1121;
  static constexpr int kPrompt = 1151;
  enum Mode { kNewCategory = 0, kNewFolder = 2, kRenameCategory = 4 };

  CBMNameDlg(CWnd* pOwner, const std::string& initial, int nMode);
  // The trimmed name after IDOK.
  const std::string& GetName() const { return m_strName; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_strName;
  int m_nMode;
  CStatic m_prompt;
  CEdit m_edit;
  CButton m_btnOk;
  CButton m_btnCancel;
};

class CBMCategoryOrderDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 25346;
  static constexpr int kUp = 1101;
  static constexpr int kDown = 1102;
  static constexpr int kList = 1240;

  // The file's categories are read here; file: the bookmark file to order (the user's by
  // default).
  explicit CBMCategoryOrderDlg(CWnd* pOwner, std::string file = GetBookmarkFilePath());
  const CBMCategoryArray& GetCategories() const { return m_categories; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillList(int nSelect);
  void UpdateButtons();
  void Move(int nStep);

  CBookmarkFile m_file;
  CBMCategoryArray m_categories;
  // FALSE when the file is there but refused: OK then leaves it alone rather than replace the
  // user's categories with none.
  BOOL m_bWritable = TRUE;
  CListBox m_list;
  CButton m_btnUp;
  CButton m_btnDown;
  CButton m_btnOk;
  CButton m_btnCancel;
};

// The outcome of the add dialog's OK.
enum class BMAddResult { Added, Full, Taken, Nothing, Failed };

class CBMAddDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 25359;
  static constexpr int kCaptionEdit = 1121;
  // The category (the root, expanded) and its folders at every depth; the selected node is
  // where the bookmark goes.
  static constexpr int kFolderTree = 1330;

  CBMAddDlg(int nCategory, const std::string& caption, const std::string& address, CWnd* pOwner,
            std::string file = GetBookmarkFilePath());
  ~CBMAddDlg() override;
  // After IDOK: what was done with the bookmark.
  BMAddResult GetResult() const { return m_result; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void AddFolders(const CBMDomFolder& folder, HTREEITEM hParent);
  BMAddResult AddBookmark();

  CBookmarkFile m_file;
  int m_nCategory;
  std::string m_strCaption;
  std::string m_strAddress;
  std::unique_ptr<CXmlDoc> m_pDoc;
  CBMDomFolder m_tree;
  BMNode m_target = nullptr;
  BOOL m_bValid = FALSE;
  BMAddResult m_result = BMAddResult::Nothing;
  CWnd* m_pOwner;  // not owned
  CStatic m_prompt;
  CStatic m_folderPrompt;
  CEdit m_edit;
  CTreeCtrl m_folders;  // each node's data is its BMNode
  CButton m_btnOk;
  CButton m_btnCancel;
};
