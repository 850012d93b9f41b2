/*
 * Moves pages between a source tree on the left and an ordered list box on the right. A page item
 * in the tree holds an index into m_sourceUrls, while the list box runs in parallel with
 * m_chosenNames and m_chosenUrls, so a change to one of these three must be made at the same
 * position in the others. Choosing a source rebuilds the tree and strikes out the pages already
 * chosen; adding takes a page out of the tree, and removing rebuilds the tree so that the page can
 * return. OnApply checks the input and keeps the name and time in the page, without writing to the
 * edited list or the set.
 */
#include "qo/pane/AutoPlayEditPage.h"

#include <algorithm>
#include <cstring>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DisplayText.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/StockMgrLink.h"
#include "qo/document/AutoPlayList.h"
#include "qo/document/MenuRights.h"
#include "qo/document/UserFolders.h"
#include "qo/session/ShellUtil.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUtil/CheckFileName.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

// The ids must stay consecutive, as OnInitDialog adds the source's number: source 3 shows text
// 47393. That number is also what OnSourceChanged branches on, so texts and branches share one
// order.
constexpr UINT kFirstSourceText = 47390;  // 47390 to 47394
constexpr int kSourceCount = 5;
constexpr UINT kNameMissing = 47441;
constexpr UINT kBadName = 35071;
constexpr UINT kNameTaken = 35079;
constexpr UINT kNothingChosen = 35084;
constexpr UINT kOkText = 36041;
constexpr UINT kCancelText = 36042;
constexpr UINT kUpTip = 43615;
constexpr UINT kDownTip = 43616;
constexpr char kCountMismatch[] = "Url not match Name";
constexpr COLORREF kIconMask = RGB(0xC0, 0xC0, 0xC0);
constexpr int kButtonStyle = 2;
// Marks a tree item as a folder. Page items hold an index into m_sourceUrls instead, which cannot
// reach this all-ones value.
constexpr DWORD_PTR kFolderData = static_cast<DWORD_PTR>(-1);
// The layout's own texts.
constexpr char kNameText[] = "名稱:";
constexpr char kTimeText[] = "每頁秒數:";
constexpr char kAddText[] = "加入 >>";
constexpr char kRemoveText[] = "<< 移除";

// Takes the edges in dialog units, not a width and height, and returns pixels, so the layout
// follows the dialog's font.
CRect PageRect(CDialog* pDlg, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  pDlg->MapDialogRect(&rect);
  return rect;
}

}  // namespace

void CAutoPlayTreeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CTreeCtrl::OnLButtonDblClk(nFlags, point);
  // Posted rather than sent, so the tree has finished handling the click before OnAddItem deletes
  // the clicked item.
  if (CWnd* parent = GetParent()) parent->PostMessage(kAutoPlayTreeDblClk, 0, 0);
}

CAutoPlayEditPage::CAutoPlayEditPage(int nMode, CAutoPlayList* pList, CAutoPlayListSet* pSet)
    : CPropertyPage(kTemplateId), m_nMode(nMode), m_pList(pList), m_pSet(pSet) {
  SetTemplate(WS_CHILD, 300, 200,
              win::LoadStringText(nMode == kEditList ? kModifyTitle : kNewTitle));
}

BOOL CAutoPlayEditPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_source.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                  PageRect(this, 7, 7, 130, 100), this, kSourceCombo);
  m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                    TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                PageRect(this, 7, 24, 130, 150), this, kSourceTree);
  m_btnAdd.Create(kAddText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, PageRect(this, 136, 60, 170, 74),
                  this, kAdd);
  m_btnRemove.Create(kRemoveText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     PageRect(this, 136, 80, 170, 94), this, kRemove);
  m_chosen.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY |
                      LBS_NOINTEGRALHEIGHT,
                  PageRect(this, 176, 7, 270, 150), this, kChosenList);
  m_btnUp.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, PageRect(this, 276, 60, 293, 74), this,
                 kUp);
  m_btnDown.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, PageRect(this, 276, 80, 293, 94), this,
                   kDown);
  m_separator.Create("", WS_CHILD | SS_LEFT, PageRect(this, 7, 156, 293, 158), this, kSeparator);
  m_nameLabel.Create(kNameText, WS_CHILD | WS_VISIBLE | SS_LEFT, PageRect(this, 7, 166, 50, 176),
                     this);
  m_name.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                PageRect(this, 52, 164, 170, 176), this, kNameEdit);
  m_timeLabel.Create(kTimeText, WS_CHILD | WS_VISIBLE | SS_LEFT, PageRect(this, 7, 182, 50, 192),
                     this);
  m_time.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, PageRect(this, 52, 180, 110, 192), this,
                kTimeSpin);
  m_time.SetRange(kMinTime, kMaxTime);
  m_time.SetValue(kMinTime);

  // OnPaint passes this control's id to DrawDialogSeparator, so the control is created although it
  // stays hidden.
  m_separator.ShowWindow(SW_HIDE);
  m_tooltip.Create(this);
  ToolTipAddWindowTool(&m_tooltip, &m_btnUp, win::LoadStringText(kUpTip));
  ToolTipAddWindowTool(&m_tooltip, &m_btnDown, win::LoadStringText(kDownTip));
  m_btnUp.SetBitmap(55, 16, 16, 3, kIconMask);
  m_btnDown.SetBitmap(55, 16, 16, 4, kIconMask);
  m_btnUp.SetStyle(kButtonStyle);
  m_btnDown.SetStyle(kButtonStyle);
  // An existing list keeps its name here, so OnApply has to look for a taken name only when the
  // list is new.
  if (m_nMode == kEditList && m_pList) m_name.EnableWindow(FALSE);

  for (int i = 0; i < kSourceCount; ++i)
    m_source.AddString(win::LoadStringText(kFirstSourceText + static_cast<UINT>(i)).c_str());
  m_source.SetCurSel(0);
  // SetCurSel sends no notification, so the tree is filled by a direct call. Nothing is chosen yet
  // at this point; LoadItems strikes out the chosen pages afterwards. LoadTime must follow
  // LoadItems, because it reads the selection made there.
  OnSourceChanged();
  if (m_nMode == kEditList && m_pList) m_name.SetWindowText(m_pList->m_strName.c_str());
  LoadItems();
  LoadTime();
  UpdateAddRemove();
  UpdateMoveButtons(m_chosen.GetCurSel());
  return TRUE;
}

BOOL CAutoPlayEditPage::OnSetActive() {
  CPropertyPage::OnSetActive();
  CWnd* sheet = GetParent();
  if (!sheet) return TRUE;
  CWnd* apply = sheet->GetDlgItem(ID_APPLY_NOW);
  CWnd* cancel = sheet->GetDlgItem(IDCANCEL);
  CWnd* ok = sheet->GetDlgItem(IDOK);
  if (!apply || !cancel || !ok) return TRUE;
  CRect rcApply, rcCancel, rcOk;
  apply->GetWindowRect(&rcApply);
  cancel->GetWindowRect(&rcCancel);
  ok->GetWindowRect(&rcOk);
  sheet->ScreenToClient(&rcApply);
  sheet->ScreenToClient(&rcCancel);
  sheet->ScreenToClient(&rcOk);
  apply->ShowWindow(SW_HIDE);
  // Cancel takes Apply's right edge; OK keeps its distance to Cancel.
  const int shift = rcApply.right - rcCancel.right;
  cancel->MoveWindow(rcCancel.left + shift, rcCancel.top, rcCancel.Width(), rcCancel.Height());
  ok->MoveWindow(rcOk.left + shift, rcOk.top, rcOk.Width(), rcOk.Height());
  ok->SetWindowText(win::LoadStringText(kOkText).c_str());
  cancel->SetWindowText(win::LoadStringText(kCancelText).c_str());
  return TRUE;
}

// ---- The source tree ----

void CAutoPlayEditPage::OnSourceChanged() {
  // The indices held by the tree items point into this vector, so the two are emptied together.
  // Without menu rights the tree then stays empty, for the folder sources as well.
  m_sourceUrls.clear();
  m_tree.DeleteAllItems();
  CMenuRights* rights = GetMenuRights();
  if (!rights) return;
  const int source = m_source.GetCurSel();
  CUserFolders* folders = GetUserFolders();
  if (source == 0 || source == 1) {
    if (folders)
      AddFolderPages(source == 0 ? folders->GetPageFolder() : folders->GetFavoriteFolder(),
                     TVI_ROOT);
  } else if (source >= 2 && source <= 4) {
    // Sources 2, 3 and 4 stand for the top menus 0, 1 and 2.
    if (CMenuRightsMenu* menu = rights->GetTopMenu(source - 2)) AddMenuPages(*menu, TVI_ROOT);
  }
  RemoveChosenFromTree(TVI_ROOT);
  if (HTREEITEM first = m_tree.GetFirstVisibleItem()) m_tree.SelectItem(first);
}

// The new item gets the index of the url just added: with three urls present, the fourth page
// holds 3. Deleting a tree item leaves its url in the vector, so the indices of the other items
// stay valid until the next rebuild.
HTREEITEM CAutoPlayEditPage::AddPage(const std::string& text, const std::string& url,
                                     HTREEITEM hParent) {
  HTREEITEM h = m_tree.InsertItem(text.c_str(), hParent, TVI_LAST);
  m_sourceUrls.push_back(url);
  m_tree.SetItemData(h, m_sourceUrls.size() - 1);
  return h;
}

void CAutoPlayEditPage::AddFolderPages(const std::string& folder, HTREEITEM hParent) {
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile((folder + "\\*.*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      HTREEITEM h = m_tree.InsertItem(name.c_str(), hParent, TVI_LAST);
      m_tree.SetItemData(h, kFolderData);
      AddFolderPages(folder + "\\" + name, h);
      // The folder item had to exist before its contents, which need it as their parent. If the
      // recursion found no page below it, it is taken out again.
      if (!m_tree.ItemHasChildren(h)) m_tree.DeleteItem(h);
      continue;
    }
    // Only the last dot separates the extension: "a.b.qop" is shown as "a.b", while its url keeps
    // the full path.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) continue;
    const std::string ext = name.substr(dot + 1);
    if (ext != "qop" && ext != "qol") continue;
    AddPage(name.substr(0, dot), folder + "\\" + name, hParent);
  } while (FindNextFile(find, &data));
  FindClose(find);
}

void CAutoPlayEditPage::AddMenuPages(const CMenuRightsItem& menu, HTREEITEM hParent) {
  for (int i = 0; i < menu.GetChildCount(); ++i) {
    const CMenuRightsItem* entry = menu.GetChild(i);
    if (!entry || !entry->HasAttr("Text")) continue;
    // An entry with children becomes a folder whatever its own url is; only entries without
    // children can become pages.
    if (entry->GetChildCount() > 0) {
      HTREEITEM h = m_tree.InsertItem(entry->Text().c_str(), hParent, TVI_LAST);
      m_tree.SetItemData(h, kFolderData);
      AddMenuPages(*entry, h);
      if (!m_tree.ItemHasChildren(h)) m_tree.DeleteItem(h);
      continue;
    }
    if (entry->Text().empty() || entry->Url().empty()) continue;
    if (entry->ExtType() != 1) {
      AddPage(entry->Desc(), entry->Url(), hParent);
      continue;
    }
    // A symbol-group menu: one page per group entry.
    IStockMgrLink* link = GetStockMgrLink();
    CQOSymbolListMgr* mgr = link ? link->GetSymbolListMgr() : nullptr;
    HSYMGROUP handle{};
    if (!mgr || !mgr->GetGroupHandle(1, entry->ExtParam(), &handle, 0)) {
      QoLog().Write(QOLOG_INFO, "CAutoPlayEditPage: the symbol group \"%s\" is not available",
                    entry->ExtParam().c_str());
      return;
    }
    const int count = mgr->GetGroupCount(1, handle);
    for (int n = 0; n < count; ++n) {
      GroupInfo info{};
      if (!mgr->GetGroupInfo(1, handle, n, &info)) continue;
      // strnlen stops at the array's size, so a key or name that fills its array without a
      // terminating zero is still read within bounds.
      const std::string code(info.szKey, strnlen(info.szKey, sizeof(info.szKey)));
      const std::string text(info.szName, strnlen(info.szName, sizeof(info.szName)));
      if (code.empty() || text.empty()) continue;
      // For the parameter "HK" and the code "01" the text handed over is "2,HK,01", which gives
      // each group entry its own url. RemoveChosenFromTree relies on that to tell the entries
      // apart.
      AddPage(text, FillFirstTextSlot(entry->Url(), "2," + entry->ExtParam() + "," + code),
              hParent);
    }
  }
}

// A null item gives FALSE, so callers can pass the tree's selection without checking it first.
BOOL CAutoPlayEditPage::IsPage(HTREEITEM hItem) const {
  return hItem && m_tree.GetItemData(hItem) != kFolderData;
}

// Pages are matched by url, not by name, so two pages with the same text are told apart. Folders
// are searched before they are tested for children, so nested folders that become empty disappear
// from the inside out.
void CAutoPlayEditPage::RemoveChosenFromTree(HTREEITEM hParent) {
  HTREEITEM h = m_tree.GetChildItem(hParent);
  while (h) {
    // Fetched first, because the handle h can no longer be used once its item is deleted.
    HTREEITEM next = m_tree.GetNextSiblingItem(h);
    if (IsPage(h)) {
      const size_t index = m_tree.GetItemData(h);
      if (index < m_sourceUrls.size() && std::find(m_chosenUrls.begin(), m_chosenUrls.end(),
                                                   m_sourceUrls[index]) != m_chosenUrls.end())
        m_tree.DeleteItem(h);
    } else {
      RemoveChosenFromTree(h);
      if (!m_tree.ItemHasChildren(h)) m_tree.DeleteItem(h);
    }
    h = next;
  }
}

void CAutoPlayEditPage::PruneEmptyFolders(HTREEITEM hFolder) {
  // The parent is read before the delete, and a null parent ends the climb at the root. If A holds
  // only B and B has just lost its last page, B goes and then A; with another child, A stays.
  while (hFolder && !m_tree.ItemHasChildren(hFolder)) {
    HTREEITEM parent = m_tree.GetParentItem(hFolder);
    m_tree.DeleteItem(hFolder);
    hFolder = parent;
  }
}

// ---- The chosen pages ----

void CAutoPlayEditPage::LoadItems() {
  m_chosen.ResetContent();
  m_chosenNames.clear();
  m_chosenUrls.clear();
  if (m_nMode == kEditList && m_pList) {
    for (int i = 0; i < m_pList->GetItemCount(); ++i) {
      CAutoPlayItem item;
      if (!m_pList->GetItem(i, &item)) continue;
      m_chosen.AddString(item.m_strName.c_str());
      m_chosenNames.push_back(item.m_strName);
      m_chosenUrls.push_back(item.m_strUrl);
    }
  }
  // Must come after m_chosenUrls is filled, since the tree is compared with it.
  RemoveChosenFromTree(TVI_ROOT);
  // With the last row selected, the first page added goes to the end of the list.
  if (m_chosen.GetCount() > 0) m_chosen.SetCurSel(m_chosen.GetCount() - 1);
}

void CAutoPlayEditPage::LoadTime() {
  CAutoPlayItem item;
  const int sel = m_chosen.GetCurSel();
  // The list shows one time for all its pages, taken from the selected row. After LoadItems that
  // is the last one, so a list of four pages shows the time of item 3.
  if (m_nMode == kEditList && m_pList && sel >= 0 && m_pList->GetItem(sel, &item))
    m_time.SetValue(item.m_nTime);
  else
    m_time.SetValue(kMinTime);
}

void CAutoPlayEditPage::UpdateAddRemove() {
  const BOOL add =
      IsPage(m_tree.GetSelectedItem()) && !m_tree.ItemHasChildren(m_tree.GetSelectedItem());
  // GetCurSel is -1 when no row is selected.
  const BOOL remove = m_chosen.GetCurSel() >= 0;
  // The focus never stays on a button that is about to be disabled.
  if (!add && GetFocus() == &m_btnAdd) m_btnRemove.SetFocus();
  if (!remove && GetFocus() == &m_btnRemove) m_btnAdd.SetFocus();
  m_btnAdd.EnableWindow(add);
  m_btnRemove.EnableWindow(remove);
}

void CAutoPlayEditPage::UpdateMoveButtons(int nSelected) {
  const int count = m_chosen.GetCount();
  // With three rows, row 0 can only go down, row 2 only up and row 1 both ways. No selection or a
  // single row turns both buttons off.
  const bool inside = nSelected >= 0 && nSelected < count;
  m_btnUp.EnableWindow(inside && nSelected > 0);
  m_btnDown.EnableWindow(inside && nSelected < count - 1);
}

void CAutoPlayEditPage::OnAddItem() {
  HTREEITEM h = m_tree.GetSelectedItem();
  if (!h) return;
  // A double click comes here without a look at the Add button's state, so a folder has to be
  // turned away here too.
  if (!IsPage(h)) {
    m_btnRemove.SetFocus();
    m_btnAdd.EnableWindow(FALSE);
    return;
  }
  const size_t index = m_tree.GetItemData(h);
  if (index >= m_sourceUrls.size()) return;
  const int sel = m_chosen.GetCurSel();
  // A new page goes right below the selected row: with row 1 of four selected it becomes row 2.
  // Without a selection it goes to the end.
  const int at = sel >= 0 ? sel + 1 : m_chosen.GetCount();
  const std::string text = m_tree.GetItemText(h);
  m_chosen.InsertString(at, text.c_str());
  m_chosenNames.insert(m_chosenNames.begin() + at, text);
  m_chosenUrls.insert(m_chosenUrls.begin() + at, m_sourceUrls[index]);
  m_chosen.SetCurSel(at);
  // Read before the delete, as the item cannot be asked for its parent afterwards.
  HTREEITEM parent = m_tree.GetParentItem(h);
  m_tree.DeleteItem(h);
  PruneEmptyFolders(parent);
  // Setting the selection from code sends no LBN_SELCHANGE, so the buttons are brought up to date
  // by hand.
  UpdateAddRemove();
  UpdateMoveButtons(at);
}

void CAutoPlayEditPage::OnRemoveItem() {
  const int sel = m_chosen.GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_chosenNames.size())) return;
  // The rebuild below makes all tree handles invalid, so the selection is remembered by its text.
  const std::string remembered = m_tree.GetItemText(m_tree.GetSelectedItem());
  m_tree.DeleteAllItems();
  m_chosen.DeleteString(static_cast<UINT>(sel));
  m_chosenNames.erase(m_chosenNames.begin() + sel);
  m_chosenUrls.erase(m_chosenUrls.begin() + sel);
  const int count = m_chosen.GetCount();
  // The selection stays on the same row number, or on the new last row: removing row 2 of three
  // leaves two rows and selects row 1. An emptied list gets -1, no selection.
  m_chosen.SetCurSel(count == 0 ? -1 : std::min(sel, count - 1));
  // Must follow the erase above, or RemoveChosenFromTree would strike out the removed page again.
  // The page reappears only if it belongs to the source now shown.
  OnSourceChanged();
  for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextVisibleItem(h)) {
    // The first item with the remembered text wins. Without a match, the selection made by
    // OnSourceChanged stays.
    if (m_tree.GetItemText(h) == remembered) {
      m_tree.SelectItem(h);
      break;
    }
  }
  UpdateAddRemove();
  UpdateMoveButtons(m_chosen.GetCurSel());
}

// Works for neighbours only, so nStep must be 1 or -1: the vectors are swapped, but the list box
// row is deleted and inserted again, which equals a swap only over one row.
void CAutoPlayEditPage::SwapItems(int nIndex, int nStep) {
  const int count = m_chosen.GetCount();
  const int other = nIndex + nStep;
  if (nIndex < 0 || nIndex >= count || other < 0 || other >= count) return;
  std::swap(m_chosenNames[static_cast<size_t>(nIndex)], m_chosenNames[static_cast<size_t>(other)]);
  std::swap(m_chosenUrls[static_cast<size_t>(nIndex)], m_chosenUrls[static_cast<size_t>(other)]);
  m_chosen.DeleteString(static_cast<UINT>(nIndex));
  // The vectors are already swapped, so the moved text is found at other. Moving A down in A, B, C
  // makes the names B, A, C; the box loses row 0 and gets A back at row 1.
  m_chosen.InsertString(other, m_chosenNames[static_cast<size_t>(other)].c_str());
  m_chosen.SetCurSel(other);
  UpdateMoveButtons(other);
}

// ---- Commands ----

BOOL CAutoPlayEditPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kSourceCombo:
      if (code == CBN_SELENDOK) {
        // The chosen list is left alone, so one list can mix pages from several sources.
        OnSourceChanged();
        UpdateAddRemove();
      }
      return TRUE;
    case kChosenList:
      if (code == LBN_SELCHANGE) {
        UpdateAddRemove();
        UpdateMoveButtons(m_chosen.GetCurSel());
      }
      return TRUE;
    case kAdd:
      if (code == BN_CLICKED && m_btnAdd.IsWindowEnabled()) OnAddItem();
      return TRUE;
    case kRemove:
      if (code == BN_CLICKED && m_btnRemove.IsWindowEnabled()) OnRemoveItem();
      return TRUE;
    case kUp:
    case kDown:
      // No look at the button's state is needed: SwapItems ignores an index of -1 and a step past
      // either end.
      if (code == BN_CLICKED) SwapItems(m_chosen.GetCurSel(), id == kUp ? -1 : 1);
      return TRUE;
    default:
      return CPropertyPage::OnCommand(wParam, lParam);
  }
}

BOOL CAutoPlayEditPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr->idFrom == static_cast<UINT_PTR>(kSourceTree) && hdr->code == TVN_SELCHANGED) {
    // When the selection is gone, as while the tree is emptied, the buttons are left alone; the
    // callers of OnSourceChanged update them once the tree is filled again.
    if (m_tree.GetSelectedItem()) UpdateAddRemove();
    *pResult = 0;
    return TRUE;
  }
  return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CAutoPlayEditPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kAutoPlayTreeDblClk) {
    OnAddItem();
    *pResult = 0;
    return TRUE;
  }
  return CPropertyPage::OnMessage(message, wParam, lParam, pResult);
}

void CAutoPlayEditPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_SpinBox(pDX, kTimeSpin, m_time, kMinTime, kMaxTime, 0, m_nTime);
  DDV_MinMaxSpinBox(pDX, kTimeSpin, m_time, kMinTime, kMaxTime, 0, m_nTime);
}

// Returning FALSE keeps the sheet open, so the user can correct the input. The checks run in order
// and stop at the first that fails.
BOOL CAutoPlayEditPage::OnApply() {
  std::string name;
  m_name.GetWindowText(name);
  if (name.empty()) {
    ShowMessageBoxId(this, kNameMissing, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (!CCheckFileName::IsValidName(this, name, 1)) return FALSE;
  // Spaces are refused on top of the file name rules: "My list" gets the same message as a name
  // that is not a valid file name.
  if (!IsValidFileName(name) || name.find(' ') != std::string::npos) {
    ShowMessageBoxId(this, kBadName, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (m_chosenNames.empty()) {
    ShowMessageBoxId(this, kNothingChosen, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // Readers pair the two vectors by index, so lists of unequal length are not let out.
  if (m_chosenNames.size() != m_chosenUrls.size()) {
    ShowMessageBox(this, kCountMismatch, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_nTime = m_time.GetValue();
  if (m_nMode == kNewList && m_pSet && m_pSet->HasName(name)) {
    ShowMessageBoxId(this, kNameTaken, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  // Set after the last check, so a refused attempt leaves GetName as it was.
  m_strName = name;
  return CPropertyPage::OnApply();
}

void CAutoPlayEditPage::OnPaint() {
  // Constructing the CPaintDC also validates the window's update region; without it WM_PAINT would
  // keep coming.
  CPaintDC dc(this);
  DrawDialogSeparator(&dc, this, kSeparator, 7);
}
