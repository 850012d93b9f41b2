/*
 * Lets the user edit one bookmark category: the left tree offers saved pages or a top menu as
 * source, the right tree shows the category. OnInitDialog loads all categories into m_categories,
 * and the items of both trees carry raw pointers to their records. An edit therefore changes the
 * right tree and the record's folder together, keeping the same order in both. Choosing another
 * source rebuilds m_pSource and the left tree, from which OnAdd copies bookmarks. The file is
 * written only in OnOK, so Cancel drops the edits with the dialog.
 */
#include "qo/document/BMManageDlg.h"

#include <algorithm>
#include <cstring>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DisplayText.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/StockMgrLink.h"
#include "qo/document/BookmarkDlgs.h"
#include "qo/document/MenuRights.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUtil/CheckFileName.h"
#include "win/ButtonTexts.h"
#include "win/Codec.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

constexpr DWORD kBMManageStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr char kBMManageTitle[] = "整理我的最愛";
constexpr char kBMAddText[] = "加入 >>";
constexpr UINT kSavedPagesText = 62924;
constexpr UINT kFirstTopMenuText = 5031;
// Menu i takes its caption from kFirstTopMenuText + i, so nine menus use the ids 5031 to 5039.
constexpr int kMaxTopMenus = 9;
constexpr UINT kNewsFolderText = 36012;
constexpr UINT kNewsAllName = 43692;
constexpr UINT kNewsCaption = 43693;
constexpr UINT kNewsAllId = 43696;
constexpr UINT kFirstTipText = 43615;  // up, down, rename, delete, new folder
// Limits typing in the label edit; OnEndLabelEdit still checks the length in bytes of the bookmark
// code page.
constexpr int kLabelLimit = 60;
constexpr COLORREF kIconMask = RGB(0xC0, 0xC0, 0xC0);
constexpr char kFeatureMark[] = ";FUNC:";
// Restarts the label edit of a refused name once the end of the edit is over.
constexpr UINT kRestartEdit = WM_USER + 0x2A1;
// The marker the click-selected node starts with: "the user has not clicked yet".
const HTREEITEM kNoClickYet = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-1));

// The coordinates are dialog units, and the dialog's window must exist for the conversion.
CRect DlgRect(CDialog* pDlg, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  pDlg->MapDialogRect(&rect);
  return rect;
}

// Without a line break find returns npos, and the whole text is kept.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A symbol group's lists as bookmarks at the end of the node.
void ReadSymbolGroup(const CMenuRightsItem& entry, CBMSourceNode& into,
                     const CBMSourceContext& context) {
  const std::string group = entry.ExtParam();
  CQOSymbolListMgr* mgr = context.pSymbolListMgr;
  // Without a group or a list manager the entry adds nothing to the source tree.
  if (group.empty() || !mgr) return;
  HSYMGROUP handle{};
  std::string groupName;
  if (!mgr->GetGroupHandle(1, group, &handle, 0) || !mgr->GetGroupName(1, handle, groupName))
    return;
  const int count = mgr->GetGroupCount(1, handle);
  for (int i = 0; i < count; ++i) {
    GroupInfo info{};
    // A list that cannot be read, or has no id or name, is left out and the rest still follow.
    if (!mgr->GetGroupInfo(1, handle, i, &info)) continue;
    // The length is bounded by the array, so a field filled to its last byte without a terminator
    // is read correctly.
    const std::string id(info.szKey, strnlen(info.szKey, sizeof(info.szKey)));
    const std::string name(info.szName, strnlen(info.szName, sizeof(info.szName)));
    if (id.empty() || name.empty()) continue;
    // Group "G1" and list "07" give "2,G1,07", which goes into the entry's address. The caption
    // becomes "Group - List", or just the list's name when the group has none.
    const std::string argument = "2," + group + "," + id;
    const std::string caption = groupName.empty() ? name : groupName + " - " + name;
    into.m_children.push_back(
        std::make_unique<CBMItem>(caption, FillFirstTextSlot(entry.Url(), argument)));
  }
}

// The news providers' bookmarks. The hub keeps no provider table yet, so the catalogue cannot
// be filled and nothing is shown, as for a failed fill.
void ReadNewsProviders(const CMenuRightsItem& /*entry*/, CBMSourceNode& /*into*/) {
  if (win::LoadStringText(kNewsCaption).empty() || win::LoadStringText(kNewsAllName).empty() ||
      win::LoadStringText(kNewsAllId).empty())
    return;
  QoLog().Write(QOLOG_INFO, "CBMManageDlg: the news provider catalogue is not available");
}

}  // namespace

// Copies the whole branch, each child through its own Clone. m_pMenu is copied as a pointer, so
// both nodes refer to the same menu.
std::unique_ptr<CBMEntry> CBMSourceNode::Clone() const {
  auto copy = std::make_unique<CBMSourceNode>(m_nSourceKind, m_strName);
  copy->m_strPath = m_strPath;
  copy->m_pMenu = m_pMenu;
  for (const auto& child : m_children) copy->m_children.push_back(child->Clone());
  return copy;
}

std::vector<std::string> ReadBookmarkFeatureCodes() {
  // Zeroed first, so that a call which writes nothing gives an empty list.
  char buffer[1024] = {};
  QOVGetUserExtraValue("", "Features", buffer, sizeof(buffer));
  // Empty parts are dropped: "A1;;B2;" gives A1 and B2.
  return win::Split(buffer, ';', win::SplitEmpty::Drop);
}

// Decides whether a menu text or address is offered to this user. Text without the mark passes
// unchanged. Otherwise everything behind the mark is the code and must equal one of codes exactly:
// with A1 among them, "News;FUNC:A1" is cut to "News" and accepted; without it the result is FALSE
// and the text stays as it was.
BOOL ApplyBookmarkFeatureRule(std::string& text, const std::vector<std::string>& codes) {
  const size_t at = text.find(kFeatureMark);
  if (at == std::string::npos) return TRUE;
  const std::string code = text.substr(at + std::strlen(kFeatureMark));
  if (std::find(codes.begin(), codes.end(), code) == codes.end()) return FALSE;
  text.erase(at);
  return TRUE;
}

// Copies a menu into source nodes, in menu order. An entry with children becomes a folder and is
// read recursively; a leaf becomes one bookmark, or several for a symbol group. The context is
// passed down unchanged, so the feature codes are read once per fill.
void ReadBookmarkMenuSource(const CMenuRightsItem& menu, CBMSourceNode& into,
                            const CBMSourceContext& context) {
  for (int i = 0; i < menu.GetChildCount(); ++i) {
    const CMenuRightsItem* entry = menu.GetChild(i);
    if (!entry) continue;
    if (entry->GetChildCount() > 0) {
      std::string name = entry->Text();
      // A refused folder is skipped with all that lies below it.
      if (!ApplyBookmarkFeatureRule(name, context.features)) continue;
      auto folder = std::make_unique<CBMSourceNode>(CBMSourceNode::kMenuFolder, name);
      folder->m_pMenu = entry;
      ReadBookmarkMenuSource(*entry, *folder, context);
      into.m_children.push_back(std::move(folder));
      continue;
    }
    // The attribute must exist but may be empty; the entry's text then serves as the caption.
    if (!entry->HasAttr("Desc") || entry->Url().empty()) continue;
    const std::string caption = entry->Desc().empty() ? entry->Text() : entry->Desc();
    switch (entry->ExtType()) {
      case 1:
        ReadSymbolGroup(*entry, into, context);
        break;
      case 2:
        ReadNewsProviders(*entry, into);
        break;
      default: {
        // A copy, because the feature rule cuts its mark off the text it is given.
        std::string url = entry->Url();
        if (ApplyBookmarkFeatureRule(url, context.features))
          into.m_children.push_back(std::make_unique<CBMItem>(caption, url));
        break;
      }
    }
  }
}

// Reads the pages with the extension ext below a folder, going down into its subfolders. An empty
// argument or a folder that cannot be listed leaves the node as it was. Entries come in the order
// the file system returns them.
void ReadBookmarkPageSource(const std::string& folder, const std::string& ext,
                            CBMSourceNode& into) {
  if (folder.empty() || ext.empty()) return;
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile((folder + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  const std::string suffix = "." + ext;
  CAppHost* app = GetAppHost();
  do {
    const std::string name = data.cFileName;
    // Following these two entries would make the recursion endless.
    if (name == "." || name == "..") continue;
    const std::string path = folder + "\\" + name;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // The caption ends before the last dot: "My.Pages" is shown as "My". m_strPath keeps the
      // full path.
      const size_t dot = name.rfind('.');
      auto node = std::make_unique<CBMSourceNode>(
          CBMSourceNode::kPageFolder, dot == std::string::npos ? name : name.substr(0, dot));
      node->m_strPath = path;
      ReadBookmarkPageSource(path, ext, *node);
      into.m_children.push_back(std::move(node));
      continue;
    }
    // The name must be longer than the suffix, so a file called just ".ext" is skipped. Case does
    // not matter: with the suffix ".abc", "Daily.ABC" gives the caption "Daily".
    if (name.size() <= suffix.size() ||
        !win::EqualNoCase(std::string_view(name).substr(name.size() - suffix.size()), suffix))
      continue;
    std::string url;
    // The bookmark needs the address stored in the page file, so a page that yields none is left
    // out.
    if (!app || !app->GetDocOriUrlFromFile(path, url)) continue;
    into.m_children.push_back(std::make_unique<CBMItem>(name.substr(0, name.size() - suffix.size()),
                                                        app->CollapsePlaceholders(url)));
  } while (FindNextFile(find, &data));
  // Reached on every way out of the loop, since a continue in it still evaluates FindNextFile.
  FindClose(find);
}

// ---- The dialog ----

CBMManageDlg::CBMManageDlg(CWnd* pOwner, int nCategory, const std::string& categoryName,
                           std::string file)
    : CDialog(kTemplateId, pOwner),
      m_file(std::move(file)),
      m_nCategory(nCategory),
      m_strCategoryName(categoryName),
      m_pOwner(pOwner),
      m_hClickSelected(kNoClickYet),
      m_btnAdd(),
      m_tooltip() {
  SetTemplate(kBMManageStyle, 330, 220, kBMManageTitle);
}

CBMManageDlg::~CBMManageDlg() = default;

BOOL CBMManageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_strCategoryName.empty())
    SetWindowText((std::string(kBMManageTitle) + " - " + m_strCategoryName).c_str());

  // The height of a drop-down list covers its opened part, so this rectangle reaches over the tree
  // below it.
  m_sourceList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                      DlgRect(this, 7, 7, 140, 120), this, kSourceList);
  // TVS_SHOWSELALWAYS keeps the selections visible while the focus is on a button, which matters
  // because the buttons act on them.
  const DWORD treeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS |
                          TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
  m_sourceTree.Create(treeStyle, DlgRect(this, 7, 24, 140, 195), this, kSourceTree);
  m_btnAdd.Create(kBMAddText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, DlgRect(this, 146, 95, 184, 109),
                  this, kAdd);
  // Only this tree allows label editing; the source tree is read-only.
  m_bookmarkTree.Create(treeStyle | TVS_EDITLABELS, DlgRect(this, 190, 24, 300, 195), this,
                        kBookmarkTree);
  m_bookmarkTree.SetImageWidth(16);

  // The icon buttons: bitmap, image, tooltip text.
  const struct {
    CQOIconButton* button;
    int id;
    UINT bitmap;
    int image;
    int top;
  } icons[] = {{&m_btnUp, kUp, 55, 3, 24},
               {&m_btnDown, kDown, 55, 4, 42},
               {&m_btnRename, kRename, 51, 3, 60},
               {&m_btnDelete, kDelete, 51, 1, 78},
               {&m_btnNewFolder, kNewFolder, 51, 2, 96}};
  m_tooltip.Create(this);
  // The tips are numbered in the order of the array, from 43615 for up to 43619 for the new
  // folder. Reordering the array would move the tips to other buttons.
  UINT tip = kFirstTipText;
  for (const auto& icon : icons) {
    icon.button->Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                        DlgRect(this, 304, icon.top, 322, icon.top + 14), this, icon.id);
    icon.button->SetBitmap(icon.bitmap, 16, 16, icon.image, kIconMask);
    ToolTipAddWindowTool(&m_tooltip, icon.button, win::LoadStringText(tip++));
  }
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 DlgRect(this, 216, 200, 266, 214), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     DlgRect(this, 272, 200, 322, 214), this, IDCANCEL);

  std::string existing;
  m_file.LoadCategories(m_categories);
  // Saving is allowed when categories were loaded or when no file exists yet. A file that exists
  // but gives no category must not be replaced by an empty set.
  m_bWritable = !m_categories.empty() || !m_file.Find(existing);
  if (!m_bWritable)
    QoLog().Write(QOLOG_WARNING, "CBMManageDlg: the bookmark file is refused; it is kept as it is");
  // With an index outside the range m_pCategory is not set here, and FindTarget refuses to add
  // anything while it is null.
  if (m_nCategory >= 0 && m_nCategory < static_cast<int>(m_categories.size())) {
    // Points into the vector, so m_categories must not be resized or reloaded while the dialog is
    // open.
    m_pCategory = &m_categories[static_cast<size_t>(m_nCategory)];
    FillBookmarkTree(*m_pCategory, TVI_ROOT);
    if (HTREEITEM first = m_bookmarkTree.GetRootItem()) m_bookmarkTree.SelectSetFirstVisible(first);
  }
  FillSourceList();
  // Setting the selection from code sends no CBN_SELCHANGE, so the tree is filled by a direct call
  // afterwards.
  m_sourceList.SetCurSel(0);
  FillSourceTree();
  UpdateButtons();
  return TRUE;
}

// Inserts the children in record order, so an item's place among its siblings equals the record's
// index in m_children. OnMove relies on this.
void CBMManageDlg::FillBookmarkTree(const CBMFolder& folder, HTREEITEM hParent) {
  for (const auto& child : folder.m_children) {
    if (!child->IsFolder()) {
      const auto* item = static_cast<const CBMItem*>(child.get());
      HTREEITEM h = m_bookmarkTree.InsertItem(item->m_strText.c_str(), kImageBookmark,
                                              kImageBookmark, hParent, TVI_LAST);
      // The record is owned through a unique_ptr, so its address stays valid when the vector moves
      // its elements.
      m_bookmarkTree.SetItemData(h, reinterpret_cast<DWORD_PTR>(child.get()));
      continue;
    }
    const auto* sub = static_cast<const CBMFolder*>(child.get());
    HTREEITEM h = m_bookmarkTree.InsertItem(sub->m_strName.c_str(), kImageFolder, kImageOpenFolder,
                                            hParent, TVI_LAST);
    m_bookmarkTree.SetItemData(h, reinterpret_cast<DWORD_PTR>(child.get()));
    FillBookmarkTree(*sub, h);
    // Expanded after its children are in, because a node without children does not expand.
    m_bookmarkTree.Expand(h, TVE_EXPAND);
  }
}

// Each row carries its source as item data: -1 for the saved pages, else the index of the top
// menu. The row number would not do, since absent menus are skipped: without menu 1, the rows
// carry -1, 0, 2.
void CBMManageDlg::FillSourceList() {
  m_sourceList.ResetContent();
  m_sourceList.SetItemData(m_sourceList.AddString(win::LoadStringText(kSavedPagesText).c_str()),
                           static_cast<DWORD_PTR>(-1));
  CMenuRights* rights = GetMenuRights();
  const int count = rights ? std::min(rights->GetTopMenuCount(), kMaxTopMenus) : 0;
  for (int i = 0; i < count; ++i) {
    if (!rights->GetTopMenu(i)) continue;
    const std::string text = FirstLine(win::LoadStringText(kFirstTopMenuText + i));
    m_sourceList.SetItemData(m_sourceList.AddString(text.c_str()), static_cast<DWORD_PTR>(i));
  }
}

// Rebuilds the left tree for the selected source. The features and the symbol list manager are
// fetched anew each time.
void CBMManageDlg::FillSourceTree() {
  // The items point into m_pSource, so they go before it is released.
  m_sourceTree.DeleteAllItems();
  m_pSource.reset();
  const int selection = m_sourceList.GetCurSel();
  if (selection < 0) return;
  // The detour over intptr_t brings the stored -1 back as -1.
  const auto value = static_cast<int>(static_cast<intptr_t>(m_sourceList.GetItemData(selection)));
  CBMSourceContext context;
  context.features = ReadBookmarkFeatureCodes();
  if (IStockMgrLink* link = GetStockMgrLink()) context.pSymbolListMgr = link->GetSymbolListMgr();
  // The root itself is not shown; it owns the records whose children become the top items.
  m_pSource = std::make_unique<CBMSourceNode>(CBMSourceNode::kPageFolder, std::string());
  if (value == -1) {
    CUserFolders* folders = GetUserFolders();
    m_pSource->m_strPath = folders ? folders->GetPageFolder() : std::string();
    ReadBookmarkPageSource(m_pSource->m_strPath, CqoDoc::GetPageFileExtension(), *m_pSource);
  } else {
    CMenuRights* rights = GetMenuRights();
    CMenuRightsMenu* menu = rights ? rights->GetTopMenu(value) : nullptr;
    if (!menu) return;
    m_pSource->m_nSourceKind = CBMSourceNode::kMenuFolder;
    m_pSource->m_pMenu = menu;
    ReadBookmarkMenuSource(*menu, *m_pSource, context);
  }
  FillSourceNode(*m_pSource, TVI_ROOT);
  if (HTREEITEM first = m_sourceTree.GetRootItem()) m_sourceTree.SelectSetFirstVisible(first);
}

// Shows the records below a node. The casts rest on m_nKind: the source readers add just two
// types, CBMSourceNode and CBMItem, so what is not a source node is a bookmark.
void CBMManageDlg::FillSourceNode(const CBMSourceNode& node, HTREEITEM hParent) {
  for (const auto& child : node.m_children) {
    const std::string text = child->m_nKind == kBMSourceKind
                                 ? static_cast<const CBMSourceNode*>(child.get())->m_strName
                                 : static_cast<const CBMItem*>(child.get())->m_strText;
    HTREEITEM h = m_sourceTree.InsertItem(text.c_str(), hParent, TVI_LAST);
    // Valid as long as m_pSource lives; OnAdd reads the record back from here.
    m_sourceTree.SetItemData(h, reinterpret_cast<DWORD_PTR>(child.get()));
    if (child->m_nKind == kBMSourceKind)
      FillSourceNode(*static_cast<const CBMSourceNode*>(child.get()), h);
  }
}

void CBMManageDlg::UpdateButtons() {
  HTREEITEM sel = m_bookmarkTree.GetSelectedItem();
  // Up and down need a sibling on that side, so an entry moves only within its own folder.
  m_btnUp.EnableWindow(sel && m_bookmarkTree.GetPrevSiblingItem(sel));
  m_btnDown.EnableWindow(sel && m_bookmarkTree.GetNextSiblingItem(sel));
  m_btnRename.EnableWindow(sel != nullptr);
  m_btnDelete.EnableWindow(sel != nullptr);
  // Also enabled for a source folder, for which OnAdd does nothing.
  m_btnAdd.EnableWindow(m_sourceTree.GetSelectedItem() != nullptr);
  m_btnNewFolder.EnableWindow(TRUE);
}

CBMEntry* CBMManageDlg::EntryOf(HTREEITEM hItem) const {
  return hItem ? reinterpret_cast<CBMEntry*>(m_bookmarkTree.GetItemData(hItem)) : nullptr;
}

// The record holding the item: its parent folder, or the category at the top.
CBMFolder* CBMManageDlg::FolderOf(HTREEITEM hItem) {
  // A parent item is always a folder, as bookmarks get no children in this tree, so the cast
  // holds.
  HTREEITEM parent = m_bookmarkTree.GetParentItem(hItem);
  return parent ? static_cast<CBMFolder*>(EntryOf(parent)) : m_pCategory;
}

// Finds where a new entry goes, both as a tree position and as an index in the folder's records.
// With a folder selected it goes to the folder's end, with a bookmark right behind it, and with no
// selection to the end of the category. FALSE means there is no category to edit.
BOOL CBMManageDlg::FindTarget(Target& target) {
  if (!m_pCategory) return FALSE;
  HTREEITEM sel = m_bookmarkTree.GetSelectedItem();
  CBMEntry* entry = EntryOf(sel);
  if (!entry) {
    target = Target{m_pCategory, TVI_ROOT, TVI_LAST, m_pCategory->m_children.size(), 0};
    return TRUE;
  }
  HTREEITEM folderItem = entry->IsFolder() ? sel : m_bookmarkTree.GetParentItem(sel);
  target.folder = entry->IsFolder() ? static_cast<CBMFolder*>(entry) : FolderOf(sel);
  target.hParent = folderItem ? folderItem : TVI_ROOT;
  target.depth = 0;
  // Counts the folders from the target up to the top: 0 for the category itself, 2 for folder B
  // inside folder A.
  for (HTREEITEM p = folderItem; p; p = m_bookmarkTree.GetParentItem(p)) ++target.depth;
  auto& children = target.folder->m_children;
  if (entry->IsFolder()) {
    target.hAfter = TVI_LAST;
    target.index = children.size();
  } else {
    target.hAfter = sel;
    const auto it = std::find_if(children.begin(), children.end(),
                                 [entry](const auto& c) { return c.get() == entry; });
    // Behind the selected bookmark, the same place that hAfter names in the tree.
    target.index = static_cast<size_t>(it - children.begin()) + 1;
  }
  return TRUE;
}

void CBMManageDlg::OnAdd() {
  HTREEITEM src = m_sourceTree.GetSelectedItem();
  const auto* record =
      src ? reinterpret_cast<const CBMEntry*>(m_sourceTree.GetItemData(src)) : nullptr;
  // Only single bookmarks are copied; a source folder is ignored.
  if (!record || record->m_nKind != kBMItemKind) return;
  const auto* item = static_cast<const CBMItem*>(record);
  if (item->m_strText.empty() || item->m_strUrl.empty()) return;
  Target target;
  if (!FindTarget(target)) return;
  auto& children = target.folder->m_children;
  if (children.size() >= static_cast<size_t>(kBookmarkMaxEntries)) {
    ShowMessageBoxId(this, kBMMsgFolderFull, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The test tells whether a caption is taken. It looks at the bookmarks of the target folder
  // without regard to case; a folder of the same name does not count.
  const std::string caption = MakeUniqueBookmarkCaption(item->m_strText, [&](const std::string& c) {
    return std::any_of(children.begin(), children.end(), [&](const auto& e) {
      return !e->IsFolder() && win::EqualNoCase(static_cast<CBMItem*>(e.get())->m_strText, c);
    });
  });
  // A record of its own, because the source's record disappears when another source is chosen.
  auto copy = std::make_unique<CBMItem>(caption, item->m_strUrl);
  HTREEITEM h = m_bookmarkTree.InsertItem(caption.c_str(), kImageBookmark, kImageBookmark,
                                          target.hParent, target.hAfter);
  // Taken before the record is moved into the vector, which leaves its address unchanged but
  // empties copy.
  m_bookmarkTree.SetItemData(h, reinterpret_cast<DWORD_PTR>(copy.get()));
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(target.index), std::move(copy));
  m_bookmarkTree.SelectItem(h);
  UpdateButtons();
}

void CBMManageDlg::OnNewFolder() {
  CBMNameDlg dlg(this, std::string(), CBMNameDlg::kNewFolder);
  // The name is asked for first, and the target and its limits are checked afterwards. After a
  // refusal the user starts again with the button.
  if (dlg.DoModal() != IDOK) return;
  Target target;
  if (!FindTarget(target)) return;
  auto& children = target.folder->m_children;
  // The first reason found wins: full, too deep, name taken. A depth above 2 is refused, so in
  // A\B\C, where C has depth 3, no further folder can be made. Names are compared with other
  // folders only, ignoring case.
  UINT refusal = 0;
  if (children.size() >= static_cast<size_t>(kBookmarkMaxEntries))
    refusal = kBMMsgFolderFull;
  else if (target.depth > 2)
    refusal = kBMMsgTooDeep;
  else if (std::any_of(children.begin(), children.end(), [&](const auto& e) {
             return e->IsFolder() &&
                    win::EqualNoCase(static_cast<CBMFolder*>(e.get())->m_strName, dlg.GetName());
           }))
    refusal = kBMMsgNameTaken;
  if (refusal) {
    ShowMessageBoxId(this, refusal, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  auto folder = std::make_unique<CBMFolder>(kBMFolderKind, dlg.GetName());
  HTREEITEM h = m_bookmarkTree.InsertItem(dlg.GetName().c_str(), kImageFolder, kImageOpenFolder,
                                          target.hParent, target.hAfter);
  m_bookmarkTree.SetItemData(h, reinterpret_cast<DWORD_PTR>(folder.get()));
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(target.index), std::move(folder));
  m_bookmarkTree.SelectItem(h);
  UpdateButtons();
}

// Copies an item and everything below it to a new place in the tree, as there is no move for tree
// items. The records are not copied.
HTREEITEM CBMManageDlg::CopySubtree(HTREEITEM hFrom, HTREEITEM hParent, HTREEITEM hAfter) {
  int image = 0, selected = 0;
  m_bookmarkTree.GetItemImage(hFrom, image, selected);
  HTREEITEM h = m_bookmarkTree.InsertItem(m_bookmarkTree.GetItemText(hFrom).c_str(), image,
                                          selected, hParent, hAfter);
  // Old and new item share the record until the caller deletes the old item.
  m_bookmarkTree.SetItemData(h, m_bookmarkTree.GetItemData(hFrom));
  for (HTREEITEM c = m_bookmarkTree.GetChildItem(hFrom); c;
       c = m_bookmarkTree.GetNextSiblingItem(c))
    CopySubtree(c, h, TVI_LAST);
  // Comes after the children are copied, since the copy needs them to expand.
  if (m_bookmarkTree.GetItemState(hFrom, TVIS_EXPANDED)) m_bookmarkTree.Expand(h, TVE_EXPAND);
  return h;
}

// Swaps the selected entry with its neighbour, first in the tree and then in the records; nStep is
// -1 for up and 1 for down.
void CBMManageDlg::OnMove(int nStep) {
  HTREEITEM sel = m_bookmarkTree.GetSelectedItem();
  CBMEntry* entry = EntryOf(sel);
  CBMFolder* folder = entry ? FolderOf(sel) : nullptr;
  if (!folder) return;
  HTREEITEM neighbour =
      nStep < 0 ? m_bookmarkTree.GetPrevSiblingItem(sel) : m_bookmarkTree.GetNextSiblingItem(sel);
  if (!neighbour) return;
  HTREEITEM parent = m_bookmarkTree.GetParentItem(sel);
  HTREEITEM after = neighbour;
  if (nStep < 0) {
    // Items can only be inserted behind another, so moving up means going behind the neighbour's
    // predecessor. In A, B, C, moving C up puts it behind A; moving B up finds nothing before A
    // and uses TVI_FIRST.
    HTREEITEM before = m_bookmarkTree.GetPrevSiblingItem(neighbour);
    after = before ? before : TVI_FIRST;
  }
  HTREEITEM moved = CopySubtree(sel, parent ? parent : TVI_ROOT, after);
  // The copy is selected before the old item goes, so that the tree does not choose another item
  // on deletion.
  m_bookmarkTree.SelectItem(moved);
  m_bookmarkTree.DeleteItem(sel);
  auto& children = folder->m_children;
  const auto it = std::find_if(children.begin(), children.end(),
                               [entry](const auto& c) { return c.get() == entry; });
  // The neighbour found in the tree guarantees that it + nStep lies within the vector, as both
  // have the same order.
  std::iter_swap(it, it + nStep);
  m_bookmarkTree.EnsureVisible(moved);
  UpdateButtons();
}

// Removes the selected entry, and for a folder all that it holds, without asking. The file is
// untouched until OK.
void CBMManageDlg::OnDelete() {
  HTREEITEM sel = m_bookmarkTree.GetSelectedItem();
  CBMEntry* entry = EntryOf(sel);
  CBMFolder* folder = entry ? FolderOf(sel) : nullptr;
  if (!folder) return;
  // The next visible node outside the doomed branch, else the previous one.
  auto inBranch = [&](HTREEITEM h) {
    // Walks from the item up to the top; meeting the doomed item on the way means it lies in that
    // branch.
    for (HTREEITEM p = h; p; p = m_bookmarkTree.GetParentItem(p))
      if (p == sel) return true;
    return false;
  };
  HTREEITEM next = m_bookmarkTree.GetNextVisibleItem(sel);
  while (next && inBranch(next)) next = m_bookmarkTree.GetNextVisibleItem(next);
  if (!next) next = m_bookmarkTree.GetPrevVisibleItem(sel);
  // Selected while the old item still exists. When nothing else is left, next is null and the
  // selection is cleared.
  m_bookmarkTree.SelectItem(next);
  // The items go before the records, because their item data points to them.
  m_bookmarkTree.DeleteItem(sel);
  auto& children = folder->m_children;
  children.erase(std::find_if(children.begin(), children.end(),
                              [entry](const auto& c) { return c.get() == entry; }));
  UpdateButtons();
}

void CBMManageDlg::OnRename() {
  if (HTREEITEM sel = m_bookmarkTree.GetSelectedItem()) {
    // A tree view must have the focus before a label edit can start, and the click gave it to the
    // button.
    m_bookmarkTree.SetFocus();
    m_bookmarkTree.EditLabel(sel);
  }
}

// Checks the typed name and stores it in the record. TRUE lets the tree keep the new label, FALSE
// puts the old one back; after a refusal the edit is started again.
BOOL CBMManageDlg::OnEndLabelEdit(NMTVDISPINFO* pInfo) {
  // A cancelled edit delivers no text.
  if (!pInfo->item.pszText) return FALSE;
  HTREEITEM h = pInfo->item.hItem;
  CBMEntry* entry = EntryOf(h);
  CBMFolder* folder = entry ? FolderOf(h) : nullptr;
  if (!folder) return FALSE;
  const std::string typed = pInfo->item.pszText;
  const std::string trimmed = win::Trim(typed);
  UINT refusal = 0;
  // Set for a name that IsValidName refused; this method then shows no message of its own.
  bool told = false;
  if (!CCheckFileName::IsValidName(this, trimmed, 1)) {
    told = true;
  } else if (win::CodePageByteCount(trimmed, GetBookmarkCodePage()) >= kBookmarkNameBytes) {
    // A name whose byte count just equals the limit is refused as well.
    refusal = kBMMsgNameTooLong;
  } else {
    for (const auto& other : folder->m_children) {
      // The entry may keep its own name, and a folder and a bookmark may share one.
      if (other.get() == entry || other->IsFolder() != entry->IsFolder()) continue;
      const std::string& name = other->IsFolder() ? static_cast<CBMFolder*>(other.get())->m_strName
                                                  : static_cast<CBMItem*>(other.get())->m_strText;
      if (win::EqualNoCase(win::Trim(name), trimmed)) refusal = kBMMsgNameTaken;
    }
  }
  if (told || refusal) {
    if (refusal) ShowMessageBoxId(this, refusal, MB_OK | MB_ICONEXCLAMATION);
    PostMessage(kRestartEdit, 0, reinterpret_cast<LPARAM>(h));
    return FALSE;
  }
  if (entry->IsFolder())
    static_cast<CBMFolder*>(entry)->m_strName = typed;
  else
    static_cast<CBMItem*>(entry)->m_strText = typed;
  return TRUE;
}

// Selects the item under the click, or clears the selection when the click hits none. The null
// then left in m_hClickSelected is what the TVN_SELCHANGING case of OnNotify tests.
void CBMManageDlg::OnBookmarkTreeClick() {
  UINT flags = 0;
  HTREEITEM hit = m_bookmarkTree.HitTest(m_bookmarkTree.GetLastClickPoint(), &flags);
  if (hit && (flags & TVHT_ONITEM)) {
    m_hClickSelected = hit;
    m_bookmarkTree.SelectItem(hit);
  } else {
    m_hClickSelected = nullptr;
    m_bookmarkTree.SelectItem(nullptr);
  }
  UpdateButtons();
}

BOOL CBMManageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr->idFrom == static_cast<UINT_PTR>(kSourceTree)) {
    if (hdr->code == TVN_SELCHANGED) {
      UpdateButtons();
    } else if (hdr->code == NM_DBLCLK) {
      UINT flags = 0;
      HTREEITEM hit = m_sourceTree.HitTest(m_sourceTree.GetLastClickPoint(), &flags);
      // Only the label or icon counts, so a double click on the expand button or beside the text
      // adds nothing.
      if (hit && (flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))) {
        // OnAdd works on the selected item, so the hit is selected first.
        m_sourceTree.SelectItem(hit);
        OnAdd();
      }
    }
    *pResult = 0;
    return TRUE;
  }
  if (hdr->idFrom != static_cast<UINT_PTR>(kBookmarkTree))
    return CDialog::OnNotify(wParam, lParam, pResult);
  *pResult = 0;
  switch (hdr->code) {
    case TVN_BEGINLABELEDIT:
      // The edit control exists only during an edit, so the limit is set anew each time.
      if (CEdit* edit = m_bookmarkTree.GetEditControl()) edit->LimitText(kLabelLimit);
      break;
    case TVN_ENDLABELEDIT:
      *pResult = OnEndLabelEdit(reinterpret_cast<NMTVDISPINFO*>(lParam));
      break;
    case TVN_SELCHANGING: {
      // The tree does not pick a node by itself after the user cleared the selection.
      const auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
      // TRUE stops the change. All three conditions must hold: not made by the mouse, last click
      // on an empty spot, and nothing selected before. Before the first click the marker is not
      // null, so a selection at the start gets through.
      if (nm->action != TVC_BYMOUSE && !m_hClickSelected && !nm->itemOld.hItem) *pResult = TRUE;
      break;
    }
    case TVN_SELCHANGED:
      UpdateButtons();
      break;
    case NM_CLICK:
      OnBookmarkTreeClick();
      break;
    case TVN_ITEMEXPANDED: {
      const auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
      // The same image serves for the selected and the normal state, so the folder shows open or
      // closed either way.
      const int image = nm->action == TVE_EXPAND ? kImageOpenFolder : kImageFolder;
      m_bookmarkTree.SetItemImage(nm->itemNew.hItem, image, image);
      break;
    }
    default:
      break;
  }
  return TRUE;
}

BOOL CBMManageDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kRestartEdit) {
    HTREEITEM h = reinterpret_cast<HTREEITEM>(lParam);
    if (EntryOf(h) || m_bookmarkTree.GetItemText(h).size()) m_bookmarkTree.EditLabel(h);
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

BOOL CBMManageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kSourceList:
      if (code == CBN_SELCHANGE) {
        FillSourceTree();
        // The refill has dropped the source selection, on which the Add button depends.
        UpdateButtons();
      }
      return TRUE;
    case kAdd:
      if (code == BN_CLICKED) OnAdd();
      return TRUE;
    case kUp:
    case kDown:
      if (code == BN_CLICKED) OnMove(id == kUp ? -1 : 1);
      return TRUE;
    case kRename:
      if (code == BN_CLICKED) OnRename();
      return TRUE;
    case kDelete:
      if (code == BN_CLICKED) OnDelete();
      return TRUE;
    case kNewFolder:
      if (code == BN_CLICKED) OnNewFolder();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CBMManageDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter and Escape end or cancel a label edit instead of closing the dialog.
  if (pMsg->message == WM_KEYDOWN && m_bookmarkTree.GetEditControl() &&
      (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    // The argument is the cancel flag: Escape discards the typed name, while Enter passes it on to
    // OnEndLabelEdit.
    m_bookmarkTree.EndEditLabelNow(pMsg->wParam == VK_ESCAPE);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CBMManageDlg::OnOK() {
  // A name still being typed is taken over before saving, otherwise it would be missing from the
  // file.
  if (m_bookmarkTree.GetEditControl()) m_bookmarkTree.EndEditLabelNow(FALSE);
  // All loaded categories are passed on, not just the edited one.
  if (m_bWritable)
    m_file.SaveCategories(m_categories, this);
  else
    QoLog().Write(QOLOG_WARNING, "CBMManageDlg: the refused bookmark file was not overwritten");
  CDialog::OnOK();
}
