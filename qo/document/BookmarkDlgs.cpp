/*
 * Runs three modal dialogs over a bookmark file: one asks for a name, one reorders the categories,
 * and one stores a page as a bookmark. Each creates its controls in OnInitDialog, after the base
 * call, and acts in OnOK. The name and add dialogs put their trimmed text through
 * CheckBookmarkName and stay open when it refuses. The order dialog changes records in memory and
 * writes them on OK. The add dialog keeps one parsed document from OnInitDialog to AddBookmark,
 * because its tree items and m_target point into it.
 */
#include "qo/document/BookmarkDlgs.h"

#include <pugixml.hpp>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qoUtil/CheckFileName.h"
#include "qoUtil/XmlDoc.h"
#include "win/ButtonTexts.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

constexpr DWORD kBMDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr UINT kFirstNameTitle = 62931;  // modes 0 to 5
constexpr UINT kCategoryPrompt = 62938;
constexpr UINT kOtherPrompt = 62937;
constexpr UINT kFolderPrompt = 62939;
constexpr UINT kUpText = 43615;
// The folder images of the add dialog's tree, closed and open.
constexpr int kFolderImage = 3;
constexpr int kFolderOpenImage = 4;
constexpr UINT kDownText = 43616;
// The captions of the dialogs' layouts (the templates' own texts).
constexpr char kOrderTitle[] = "我的最愛群組排序";
constexpr char kAddTitle[] = "加入我的最愛";
constexpr char kAddPrompt[] = "名稱:";
constexpr char kAddFolderPrompt[] = "建立於:";

// Creating and renaming a category (modes 0 and 4) share one prompt; a mode without a case of its
// own gets kOtherPrompt.
UINT BMNamePrompt(int nMode) {
  switch (nMode) {
    case 0:
    case 4:
      return kCategoryPrompt;
    case 2:
    case 5:
      return kFolderPrompt;
    default:
      return kOtherPrompt;
  }
}

// The numbers are dialog units, which MapDialogRect turns into pixels for pDlg. The dialog's
// window must exist by then, so the layouts are built in OnInitDialog and not in the constructors.
CRect BMDlgRect(CDialog* pDlg, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  pDlg->MapDialogRect(&rect);
  return rect;
}

}  // namespace

// The text must come in trimmed, or a name made of blanks alone would not count as empty.
int CheckBookmarkName(CWnd* pWnd, const std::string& trimmed) {
  if (trimmed.empty()) return static_cast<int>(kBMMsgNameEmpty);
  if (!CCheckFileName::IsValidName(pWnd, trimmed, 1)) return -1;
  // The length is counted in bytes of the file's code page, not in characters or UTF-8 bytes. A
  // Chinese character takes two bytes there, so with a limit of 62, thirty of them (60 bytes) pass
  // and thirty-one (62 bytes) are refused.
  if (win::CodePageByteCount(trimmed, GetBookmarkCodePage()) >= kBookmarkNameBytes)
    return static_cast<int>(kBMMsgNameTooLong);
  return 0;
}

int MoveBookmarkCategory(CBMCategoryArray& categories, int nFrom, int nStep) {
  const int count = static_cast<int>(categories.size());
  const int to = nFrom + nStep;
  // Both ends are checked before anything is touched, so a refused move leaves the array as it
  // was. With three categories, index 2 and step +1 give 3, which is outside.
  if (nFrom < 0 || nFrom >= count || to < 0 || to >= count || nStep == 0) return -1;
  // The category is taken out before the insert, so "to" is its final index in both directions: A
  // B C with index 0 and step +1 becomes B C, then B A C.
  CBMFolder moved = std::move(categories[static_cast<size_t>(nFrom)]);
  categories.erase(categories.begin() + nFrom);
  categories.insert(categories.begin() + to, std::move(moved));
  return to;
}

// ---- The name dialog ----

CBMNameDlg::CBMNameDlg(CWnd* pOwner, const std::string& initial, int nMode)
    : CDialog(kTemplateId, pOwner), m_strName(initial), m_nMode(nMode) {
  // The titles are six consecutive strings, 62931 to 62936, and mode 4 takes 62935. Any other mode
  // falls back to the first title, since the next id, 62937, is already a prompt.
  const int mode = nMode < 0 || nMode > 5 ? 0 : nMode;
  SetTemplate(kBMDialogStyle, 200, 62, win::LoadStringText(kFirstNameTitle + mode));
}

BOOL CBMNameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_prompt.Create(win::LoadStringText(BMNamePrompt(m_nMode)).c_str(),
                  WS_CHILD | WS_VISIBLE | SS_LEFT, BMDlgRect(this, 7, 7, 193, 17), this, kPrompt);
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                BMDlgRect(this, 7, 20, 193, 32), this, kNameEdit);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 BMDlgRect(this, 86, 41, 136, 55), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     BMDlgRect(this, 143, 41, 193, 55), this, IDCANCEL);
  SetDlgItemText(kNameEdit, m_strName.c_str());
  // The old name is selected whole, so typing replaces it.
  m_edit.SetSel(0, -1);
  GotoDlgCtrl(&m_edit);
  // FALSE tells the dialog manager that the focus has been set here; TRUE would let it choose the
  // control itself.
  return FALSE;
}

void CBMNameDlg::OnOK() {
  std::string text;
  GetDlgItemText(kNameEdit, text);
  text = win::Trim(text, " ");
  const int refusal = CheckBookmarkName(this, text);
  if (refusal != 0) {
    // Only a positive refusal is a message id. For -1 the user has already been told, so a second
    // box is left out and just the focus goes back to the edit.
    if (refusal > 0) ShowMessageBoxId(this, static_cast<UINT>(refusal), MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(&m_edit);
    return;
  }
  // The member changes only once the text has passed, so after a refusal or a cancel GetName still
  // gives the initial name.
  m_strName = text;
  CDialog::OnOK();
}

// ---- The category order dialog ----

CBMCategoryOrderDlg::CBMCategoryOrderDlg(CWnd* pOwner, std::string file)
    : CDialog(kTemplateId, pOwner), m_file(std::move(file)) {
  SetTemplate(kBMDialogStyle, 200, 150, kOrderTitle);
  m_file.LoadCategories(m_categories);
  std::string path;
  CXmlDoc doc;
  // An absent file counts as writable, because OK can then create it. A file that is there must
  // open. LoadCategories leaves an empty array in both cases, so the array cannot tell them apart.
  m_bWritable = !m_file.Find(path) || m_file.Open(doc, nullptr);
}

BOOL CBMCategoryOrderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY,
                BMDlgRect(this, 7, 7, 140, 143), this, kList);
  m_btnUp.Create(win::LoadStringText(kUpText).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                 BMDlgRect(this, 146, 7, 193, 21), this, kUp);
  m_btnDown.Create(win::LoadStringText(kDownText).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                   BMDlgRect(this, 146, 25, 193, 39), this, kDown);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 BMDlgRect(this, 146, 111, 193, 125), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     BMDlgRect(this, 146, 129, 193, 143), this, IDCANCEL);
  FillList(-1);
  return TRUE;
}

// Rebuilds the rows from m_categories. The list has no sort style, so a row and its category share
// one index, and nSelect can serve as both. -1 leaves nothing selected.
void CBMCategoryOrderDlg::FillList(int nSelect) {
  m_list.ResetContent();
  for (size_t i = 0; i < m_categories.size(); ++i) {
    const int row = m_list.AddString(m_categories[i].m_strName.c_str());
    m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
  }
  if (nSelect >= 0) m_list.SetCurSel(nSelect);
  // Selecting a row from code sends no LBN_SELCHANGE, so the buttons have to be refreshed here.
  UpdateButtons();
}

void CBMCategoryOrderDlg::UpdateButtons() {
  const int selection = m_list.GetCurSel();
  const int count = m_list.GetCount();
  // Without a selection GetCurSel gives -1 and both buttons go grey. With three rows, row 0 allows
  // only down and row 2 only up.
  m_btnUp.EnableWindow(selection > 0);
  m_btnDown.EnableWindow(selection >= 0 && selection < count - 1);
}

void CBMCategoryOrderDlg::Move(int nStep) {
  const int selection = m_list.GetCurSel();
  if (selection < 0) return;
  const int from = static_cast<int>(m_list.GetItemData(selection));
  const int to = MoveBookmarkCategory(m_categories, from, nStep);
  // The moved category is selected again at its new place, so repeated clicks carry the same one
  // along. A refused move leaves the list untouched.
  if (to >= 0) FillList(to);
}

BOOL CBMCategoryOrderDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kUp:
      if (code == BN_CLICKED) Move(-1);
      return TRUE;
    case kDown:
      if (code == BN_CLICKED) Move(+1);
      return TRUE;
    case kList:
      if (code == LBN_SELCHANGE) UpdateButtons();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CBMCategoryOrderDlg::OnOK() {
  if (m_bWritable) {
    // SaveCategories shows its own message when the write fails, so its result needs no handling
    // here; the dialog closes either way.
    m_file.SaveCategories(m_categories, this);
  } else {
    QoLog().Write(QOLOG_WARNING, "CBMCategoryOrderDlg: %s is no bookmark file; it is kept",
                  m_file.GetPath().c_str());
  }
  CDialog::OnOK();
}

// ---- The add dialog ----

CBMAddDlg::CBMAddDlg(int nCategory, const std::string& caption, const std::string& address,
                     CWnd* pOwner, std::string file)
    : CDialog(kTemplateId, pOwner),
      m_file(std::move(file)),
      m_nCategory(nCategory),
      m_strCaption(caption),
      m_strAddress(address),
      m_pDoc(std::make_unique<CXmlDoc>()),
      m_pOwner(pOwner) {
  SetTemplate(kBMDialogStyle, 220, 180, kAddTitle);
}

CBMAddDlg::~CBMAddDlg() = default;

BOOL CBMAddDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_prompt.Create(kAddPrompt, WS_CHILD | WS_VISIBLE | SS_LEFT, BMDlgRect(this, 7, 7, 213, 17),
                  this);
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                BMDlgRect(this, 7, 19, 213, 31), this, kCaptionEdit);
  m_folderPrompt.Create(kAddFolderPrompt, WS_CHILD | WS_VISIBLE | SS_LEFT,
                        BMDlgRect(this, 7, 37, 213, 47), this);
  m_folders.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                       TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                   BMDlgRect(this, 7, 49, 213, 152), this, kFolderTree);
  m_folders.SetImageWidth(16);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 BMDlgRect(this, 106, 159, 156, 173), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     BMDlgRect(this, 163, 159, 213, 173), this, IDCANCEL);

  // Each candidate is looked up in the file, throughout the category and without regard to case.
  // If "News" is held and "News(1)" is not, the edit starts with "News(1)". The user may still
  // change it, so AddBookmark checks again.
  const std::string caption = MakeUniqueBookmarkCaption(m_strCaption, [this](const std::string& c) {
    return m_file.TextExists(c, m_nCategory) != FALSE;
  });
  SetDlgItemText(kCaptionEdit, caption.c_str());
  m_edit.SetSel(0, -1);

  // An unreadable file or a category that is not there leaves the tree empty: nothing is added.
  if (m_file.LoadFolderTree(*m_pDoc, m_tree, m_nCategory)) {
    AddFolders(m_tree, TVI_ROOT);
    // The category itself is the target until the user picks a folder, so OK works without
    // touching the tree.
    m_target = m_tree.m_node;
    if (HTREEITEM root = m_folders.GetRootItem()) {
      m_folders.Expand(root, TVE_EXPAND);
      m_folders.SetItemImage(root, kFolderOpenImage, kFolderOpenImage);
      m_folders.SelectItem(root);
    }
  }
  GotoDlgCtrl(&m_edit);
  return FALSE;
}

// Inserts a folder before its children, because they need its handle as their parent. TVI_LAST
// keeps the order of the file. The item data is a bare pointer into m_pDoc, which must stay loaded
// as long as the tree is in use.
void CBMAddDlg::AddFolders(const CBMDomFolder& folder, HTREEITEM hParent) {
  HTREEITEM h =
      m_folders.InsertItem(folder.m_strName.c_str(), kFolderImage, kFolderImage, hParent, TVI_LAST);
  m_folders.SetItemData(h, reinterpret_cast<DWORD_PTR>(folder.m_node));
  for (const auto& child : folder.m_children) AddFolders(*child, h);
}

BOOL CBMAddDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
  // Only the common header may be read before this test; the rest of the structure has the tree's
  // layout only when the tree sent the notification.
  if (nm->hdr.idFrom != static_cast<UINT_PTR>(kFolderTree))
    return CDialog::OnNotify(wParam, lParam, pResult);
  // A change to no item is ignored, so m_target keeps the last folder chosen.
  if (nm->hdr.code == TVN_SELCHANGED && nm->itemNew.hItem) {
    m_target = reinterpret_cast<BMNode>(m_folders.GetItemData(nm->itemNew.hItem));
  } else if (nm->hdr.code == TVN_ITEMEXPANDED) {
    const int image = nm->action == TVE_EXPAND ? kFolderOpenImage : kFolderImage;
    m_folders.SetItemImage(nm->itemNew.hItem, image, image);
  }
  *pResult = 0;
  return TRUE;
}

void CBMAddDlg::OnOK() {
  std::string text;
  GetDlgItemText(kCaptionEdit, text);
  text = win::Trim(text, " ");
  const int refusal = CheckBookmarkName(this, text);
  if (refusal != 0) {
    if (refusal > 0) ShowMessageBoxId(this, static_cast<UINT>(refusal), MB_OK | MB_ICONEXCLAMATION);
    m_bValid = FALSE;
    GotoDlgCtrl(&m_edit);
    return;
  }
  m_bValid = TRUE;
  // The caption must be stored before AddBookmark runs, since that reads the member and not the
  // edit.
  m_strCaption = text;
  CDialog::OnOK();
  m_result = AddBookmark();
}

// Runs after the dialog has ended, so messages belong to the owner window, or to none if it is
// gone. The tests go in order: full folder, missing data, caption taken, wrong kind of node. The
// first that fails decides the result, and the document changes only in the final step.
BMAddResult CBMAddDlg::AddBookmark() {
  if (!m_bValid) return BMAddResult::Nothing;
  CWnd* owner = m_pOwner && m_pOwner->GetSafeHwnd() ? m_pOwner : nullptr;
  const pugi::xml_node target(m_target);
  if (target) {
    int children = 0;
    // Only elements count towards the limit; comments and text between them do not.
    for (const pugi::xml_node child : target.children())
      children += child.type() == pugi::node_element ? 1 : 0;
    if (children >= kBookmarkMaxEntries) {
      ShowMessageBoxId(owner, kBMMsgFolderFull, MB_OK | MB_ICONEXCLAMATION);
      return BMAddResult::Full;
    }
  }
  if (m_strCaption.empty() || m_strAddress.empty() || !target || !m_pDoc->IsLoaded())
    return BMAddResult::Nothing;
  // This reads the file again instead of m_pDoc, and searches the whole category, not just the
  // target folder.
  if (m_file.TextExists(m_strCaption, m_nCategory)) {
    ShowMessageBoxId(owner, kBMMsgNameTaken, MB_OK | MB_ICONEXCLAMATION);
    return BMAddResult::Taken;
  }
  if (!win::EqualNoCase(target.name(), "FOLDER") && !win::EqualNoCase(target.name(), "CATEGORY"))
    return BMAddResult::Nothing;
  return m_file.AddItem(*m_pDoc, m_target, m_strCaption, EscapeAddedBookmarkUrl(m_strAddress))
             ? BMAddResult::Added
             : BMAddResult::Failed;
}
