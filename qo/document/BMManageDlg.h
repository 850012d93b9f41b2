#pragma once
// The bookmark management dialog (25345): one category of the bookmark file edited as a tree of
// folders and bookmarks, filled from a source tree of the user's saved pages or a granted top
// menu. OK writes the whole file; Cancel writes nothing. A file that is there but refused
// (damaged, too big) is shown empty and left as it is on OK. UI thread only.
//
// The sources are read by the functions below over explicit inputs, so their rules (features,
// symbol groups, page folders) can be checked without a window.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/BookmarkStore.h"
#include "qoUI/QOIconButton.h"
#include "toolkit/TreeCtrl.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CMenuRightsItem;
class CQOSymbolListMgr;

constexpr int kBMSourceKind = 7;

// A folder of the source tree; its items (CBMItem) are the bookmarks the user may pick.
class CBMSourceNode : public CBMEntry {
 public:
  enum SourceKind { kPageFolder = 1, kMenuFolder = 2, kNewsFolder = 3 };
  CBMSourceNode(int nSourceKind, std::string name)
      : CBMEntry(kBMSourceKind), m_nSourceKind(nSourceKind), m_strName(std::move(name)) {}
  std::unique_ptr<CBMEntry> Clone() const override;

  int m_nSourceKind;
  std::string m_strName;
  std::string m_strPath;                     // kPageFolder: the folder
  const CMenuRightsItem* m_pMenu = nullptr;  // kMenuFolder, kNewsFolder: the entry that made it
  std::vector<std::unique_ptr<CBMEntry>> m_children;  // CBMSourceNode and CBMItem, in order
};

// What a menu source reads besides the menu: the user's feature codes and the symbol groups.
struct CBMSourceContext {
  std::vector<std::string> features;
  CQOSymbolListMgr* pSymbolListMgr = nullptr;  // null: no symbol-group bookmarks
};

// The login's "Features" split at ";" (empty pieces dropped).
std::vector<std::string> ReadBookmarkFeatureCodes();
// The feature rule of a text: without ";FUNC:" it passes as it is; with it, the code after it
// must be one of the codes exactly, and the text loses ";FUNC:" and the code.
BOOL ApplyBookmarkFeatureRule(std::string& text, const std::vector<std::string>& codes);
// The entries of a menu (a top menu or a sub-menu) into the node, in menu order.
void ReadBookmarkMenuSource(const CMenuRightsItem& menu, CBMSourceNode& into,
                            const CBMSourceContext& context);
// The saved pages of folder (files ending "." + ext, ignoring case) and its sub-folders; a page
// whose stored address cannot be read is left out.
void ReadBookmarkPageSource(const std::string& folder, const std::string& ext, CBMSourceNode& into);

class CBMManageDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 25345;
  static constexpr int kSourceList = 1290;
  static constexpr int kAdd = 1104;
  static constexpr int kUp = 1102;
  static constexpr int kDown = 1103;
  static constexpr int kRename = 1105;
  static constexpr int kDelete = 1106;
  static constexpr int kNewFolder = 1107;
  static constexpr int kSourceTree = 1330;
  static constexpr int kBookmarkTree = 1331;
  // The bookmark tree's images.
  static constexpr int kImageBookmark = 2;
  static constexpr int kImageFolder = 3;
  static constexpr int kImageOpenFolder = 4;

  CBMManageDlg(CWnd* pOwner, int nCategory, const std::string& categoryName,
               std::string file = GetBookmarkFilePath());
  ~CBMManageDlg() override;

  // The trees as the dialog fills them (tests look at them through the dialog's items too).
  CTreeCtrl& GetSourceTree() { return m_sourceTree; }
  CTreeCtrl& GetBookmarkTree() { return m_bookmarkTree; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  struct Target {
    CBMFolder* folder = nullptr;
    HTREEITEM hParent = nullptr;  // TVI_ROOT for the category
    HTREEITEM hAfter = nullptr;   // TVI_LAST for the end
    size_t index = 0;             // the place in folder->m_children
    int depth = 0;                // 0 the category, 1 a top folder ...
  };

  void FillBookmarkTree(const CBMFolder& folder, HTREEITEM hParent);
  void FillSourceList();
  void FillSourceTree();
  void FillSourceNode(const CBMSourceNode& node, HTREEITEM hParent);
  void UpdateButtons();
  BOOL FindTarget(Target& target);
  CBMFolder* FolderOf(HTREEITEM hItem);
  CBMEntry* EntryOf(HTREEITEM hItem) const;
  void OnAdd();
  void OnNewFolder();
  void OnMove(int nStep);
  void OnDelete();
  void OnRename();
  BOOL OnEndLabelEdit(NMTVDISPINFO* pInfo);
  HTREEITEM CopySubtree(HTREEITEM hFrom, HTREEITEM hParent, HTREEITEM hAfter);
  void OnBookmarkTreeClick();

  CBookmarkFile m_file;
  int m_nCategory;
  std::string m_strCategoryName;
  CWnd* m_pOwner;  // not owned
  CBMCategoryArray m_categories;
  CBMFolder* m_pCategory = nullptr;  // the edited one, in m_categories
  // FALSE when the file is there but refused: OK leaves it alone rather than write it empty.
  BOOL m_bWritable = TRUE;
  std::unique_ptr<CBMSourceNode> m_pSource;
  // The node of the last click; a marker before the first one.
  HTREEITEM m_hClickSelected;

  CComboBox m_sourceList;
  CTreeCtrl m_sourceTree;
  CTreeCtrl m_bookmarkTree;
  CButton m_btnAdd;
  CQOIconButton m_btnUp;
  CQOIconButton m_btnDown;
  CQOIconButton m_btnRename;
  CQOIconButton m_btnDelete;
  CQOIconButton m_btnNewFolder;
  CButton m_btnOk;
  CButton m_btnCancel;
  CToolTipCtrl m_tooltip;
};
