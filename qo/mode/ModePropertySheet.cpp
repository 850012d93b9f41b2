/*
 * Drives a tabbed settings sheet for one pane type, from cancelling an open sheet of the same kind
 * to copying settings to and from the stored defaults. The constructor takes the named mutex and
 * sends the cancel request before this sheet has a window; OnInitDialog then rearranges the
 * buttons and enlarges the tab row. Clicks arrive in OnCommand, which calls the virtual
 * RestoreDefaults and SaveAsDefaults; their overrides can use RestoreDefaultsInto and
 * SaveDefaultsFrom. Validation and reloading touch a page only while its m_bInitialized flag is
 * set, because a page without a window has no controls to read or fill.
 */
#include "qo/mode/ModePropertySheet.h"

#include <algorithm>
#include <vector>

#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/AppHost.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/mode/ModeData.h"
#include "qo/mode/ModeDataStore.h"
#include "qo/mode/OrderedCheckList.h"
#include "qoUtil/ProcessMsg.h"
#include "win/Dc.h"
#include "win/Error.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Sync.h"
#include "win/WndEnum.h"

IMPLEMENT_DYNAMIC(CModePropertyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CModePropertySheet, CPropertySheet)

namespace {

constexpr UINT kOkText = 36041;
constexpr UINT kCancelText = 36042;
constexpr UINT kCaptionFormat = 36043;
constexpr UINT kConfirmFormat = 36044;
constexpr UINT kFirstPaneTypeText = 36001;
constexpr int kLastPaneType = 16;
constexpr UINT kButtonBitmap = 55;
constexpr COLORREF kButtonMask = RGB(0xC0, 0xC0, 0xC0);
constexpr int kButtonExtraWidth = 26;
constexpr int kButtonExtraHeight = 10;
constexpr int kButtonGap = 6;

// A non-empty text from the application host wins over the string table. Otherwise the string id
// is the base plus the mode id, so mode 3 loads 36004 and mode 16, the last one accepted, loads
// 36017.
std::string PaneTypeName(int nModeId) {
  if (nModeId < 0 || nModeId > kLastPaneType) return std::string();
  if (CAppHost* app = GetAppHost())
    if (!app->GetPaneTypeText(nModeId).empty()) return app->GetPaneTypeText(nModeId);
  return win::LoadStringText(kFirstPaneTypeText + static_cast<UINT>(nModeId));
}

// Gives the window's rectangle in the parent's client coordinates, which SetWindowPos expects for
// a child window.
CRect RectIn(CWnd* pParent, CWnd* pWnd) {
  CRect rc;
  pWnd->GetWindowRect(&rc);
  pParent->ScreenToClient(&rc);
  return rc;
}

struct PopupSearch {
  HWND sheet;
  std::vector<HWND> found;
};

// Top-level windows the sheet owns, directly or through one of its children.
BOOL CollectOwned(HWND hWnd, LPARAM lParam) {
  auto* search = reinterpret_cast<PopupSearch*>(lParam);
  // For an owned popup GetParent returns the owner. That owner may be a page or control inside the
  // sheet, so GA_ROOT climbs from it to the top-level window before comparing.
  const HWND owner = ::GetParent(hWnd);
  if (owner && (owner == search->sheet || ::GetAncestor(owner, GA_ROOT) == search->sheet))
    search->found.push_back(hWnd);
  // TRUE keeps EnumWindows going; FALSE would stop at the first window.
  return TRUE;
}

}  // namespace

// ---- CModePropertyPage ----

CModePropertyPage::CModePropertyPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate, 0) {}

CModePropertyPage::~CModePropertyPage() = default;

CWnd* CModePropertyPage::GetParentWnd() const { return CWnd::FromHandle(::GetParent(m_hWnd)); }

BOOL CModePropertyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Set only after the base call, so that an initialised page already has its controls when the
  // sheet asks it to save or load.
  m_bInitialized = 1;
  return TRUE;
}

void CModePropertyPage::OnDestroy() {
  // Cleared before the base teardown, so ValidatePages and ReloadPages skip the page from here on.
  m_bInitialized = 0;
  CPropertyPage::OnDestroy();
}

void CModePropertyPage::OnOK() {}

BOOL CModePropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The id of the OK caption text also serves as a command id here; the notification code in the
  // high word is not looked at.
  if (LOWORD(wParam) == kOkText) {
    OnOK();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// TRUE by default, so a page that does not override this never stops ValidatePages.
BOOL CModePropertyPage::SaveToModeData() { return TRUE; }
void CModePropertyPage::StorePageFields() {}
void CModePropertyPage::FetchPageFields() {}
void CModePropertyPage::LoadFromModeData() {}
void CModePropertyPage::ReadFields(CModeData*) {}
void CModePropertyPage::WriteFields(CModeData*) {}

CRect CModePropertyPage::Dlu(int l, int t, int r, int b) const {
  CRect rect(l, t, r, b);
  MapDialogRect(&rect);
  return rect;
}

void CModePropertyPage::DrawSeparator(CDC* pDC, CDialog* pPage, UINT nID) {
  CWnd* pItem = pPage ? pPage->GetDlgItem(static_cast<int>(nID)) : nullptr;
  if (!pDC || !pItem) return;
  CRect rcItem;
  pItem->GetWindowRect(&rcItem);
  pPage->ScreenToClient(&rcItem);
  CRect rcClient;
  pPage->GetClientRect(&rcClient);
  CRect margin(0, 0, 7, 0);
  // Converts the 7 dialog units held in margin.right to pixels for the page's font.
  pPage->MapDialogRect(&margin);
  const int width = rcClient.right - margin.right - rcItem.left;
  if (width <= 0) return;
  // Two one-pixel rows, dark above light, give the etched look. An item with top 40 and height 8
  // gets them at y 44 and 45.
  const int y = rcItem.top + rcItem.Height() / 2;
  pDC->FillSolidRect(rcItem.left, y, width, 1, GetSysColor(COLOR_BTNSHADOW));
  pDC->FillSolidRect(rcItem.left, y + 1, width, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
}

int CModePropertyPage::MoveCheckListEntry(CCheckListBox& list, int nDelta) {
  const int sel = list.GetCurSel();
  const int other = sel + nDelta;
  if (sel < 0 || other < 0 || other >= list.GetCount()) return -1;
  std::string text;
  list.GetText(sel, text);
  const DWORD_PTR data = list.GetItemData(sel);
  const int check = list.GetCheck(sel);
  // Text, data and check mark are read before this, since deleting loses them. Deleting first also
  // makes `other` the final index: moving entry 2 down in a list of five removes it, then inserts
  // at 3, behind the entry that used to be 3.
  list.DeleteString(static_cast<UINT>(sel));
  const int index = list.InsertString(other, text.c_str());
  list.SetItemData(index, data);
  list.SetCheck(index, check);
  list.SetCurSel(index);
  return index;
}

// nSel must be a valid index; it is not checked here.
int CModePropertyPage::TakeIntoCheckList(CListBox& avail, int nSel, CCheckListBox& chosen) {
  std::string text;
  avail.GetText(nSel, text);
  const DWORD_PTR data = avail.GetItemData(nSel);
  // Without a selection GetCurSel gives -1, so the entry goes in at index 0, the top.
  const int index = chosen.InsertString(chosen.GetCurSel() + 1, text.c_str());
  chosen.SetItemData(index, data);
  chosen.SetCheck(index, BST_CHECKED);
  chosen.SetCurSel(index);
  avail.DeleteString(static_cast<UINT>(nSel));
  // Taking the last of three entries (index 2) leaves two, so index 1 is selected. Taking the sole
  // entry gives -1, which means no selection.
  avail.SetCurSel(std::min(nSel, avail.GetCount() - 1));
  return index;
}

BOOL CModePropertyPage::AddSelectedToCheckList(CListBox& avail, CCheckListBox& chosen, CWnd& add) {
  // The helper lives only for this call and uses the default rule: exact text match and no focus
  // changes.
  COrderedCheckList::Controls controls;
  controls.pPage = this;
  controls.pAvail = &avail;
  controls.pChosen = &chosen;
  controls.pAdd = &add;
  return COrderedCheckList(controls).Add();
}

// ---- CModePropertySheet ----

CModePropertySheet::CModePropertySheet(LPCSTR lpszGuid, CWnd* pParentWnd, int nModeId)
    : CPropertySheet("", pParentWnd, 0), m_nModeId(nModeId) {
  InitSingleInstance(lpszGuid);
  SetTitle(FillFirstTextSlot(win::LoadStringText(kCaptionFormat), PaneTypeName(nModeId)).c_str());
  m_bShowDefaultButtons = 1;
}

// CMutexHolder does not close its handle itself, so that has to happen before the holder is
// released.
CModePropertySheet::~CModePropertySheet() {
  // Until here the sheet counts as open for a newcomer of its kind.
  if (m_pMutex && m_pMutex->m_hMutex) CloseHandle(m_pMutex->m_hMutex);
  m_pMutex.reset();
}

void CModePropertySheet::InitSingleInstance(LPCSTR lpszGuid) {
  // Without a GUID text the sheet is not single-instance: there is no mutex, and message number 0
  // keeps OnMessage from treating anything as a request.
  if (!lpszGuid || !*lpszGuid) {
    m_pMutex.reset();
    m_nSheetMsg = 0;
    return;
  }
  m_pMutex = std::make_unique<CMutexHolder>();
  // Created without initial ownership, because the existence of the name is what tells that
  // another sheet is open.
  m_pMutex->m_hMutex = CreateMutexA(nullptr, FALSE, lpszGuid);
  // Must directly follow CreateMutexA, as a later API call could overwrite the error. When the
  // name exists the call still returns a valid handle, and only this code shows it.
  m_pMutex->m_nError = static_cast<int>(GetLastError());
  // The same text yields the same message number in every process, so sheets in different
  // processes understand each other.
  m_nSheetMsg = RegisterWindowMessageA(lpszGuid);
  CancelOpenSheet();
}

void CModePropertySheet::CancelOpenSheet() {
  if (!m_pMutex || m_pMutex->m_nError != ERROR_ALREADY_EXISTS) return;
  CProcessMsg msg(m_nSheetMsg);
  // The arguments match what OnSheetRequest unpacks in the open sheet: the kind of request first,
  // then the command id.
  if (msg.IsValid()) msg.Send(WM_COMMAND, IDCANCEL);
}

// A wParam of 0 is a query answered with the sheet's message number. WM_COMMAND asks for the
// command id in lParam to be run and returns 1; other requests return 0.
LRESULT CModePropertySheet::OnSheetRequest(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) return m_nSheetMsg;
  if (wParam != WM_COMMAND) return 0;
  PopupSearch search{m_hWnd, {}};
  EnumWindows(&CollectOwned, reinterpret_cast<LPARAM>(&search));
  // The windows are collected first and closed after the enumeration. Posting means this call does
  // not wait for each popup to react.
  for (HWND h : search.found) ::PostMessage(h, WM_CLOSE, 0, 0);
  SendMessage(WM_COMMAND, static_cast<WPARAM>(lParam), 0);
  return 1;
}

BOOL CModePropertySheet::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The check for 0 matters because WM_NULL is message 0 and would otherwise match a sheet without
  // a GUID.
  if (m_nSheetMsg && message == m_nSheetMsg) {
    *pResult = OnSheetRequest(wParam, lParam);
    return TRUE;
  }
  return CPropertySheet::OnMessage(message, wParam, lParam, pResult);
}

BOOL CModePropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == kRestoreDefaultsId) {
      RestoreDefaults();
      // The click counts as handled whatever RestoreDefaults returned, so a refusal is not passed
      // on to the base class.
      return TRUE;
    }
    if (id == kSaveAsDefaultsId) {
      SaveAsDefaults();
      return TRUE;
    }
    if (OnJumpToPage(id)) return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

BOOL CModePropertySheet::OnJumpToPage(UINT nID) {
  // With three pages the ids 1115 to 1117 are accepted, and 1117 activates page index 2.
  if (nID < kFirstJumpId || nID >= kFirstJumpId + static_cast<UINT>(GetPageCount())) return FALSE;
  SetActivePage(static_cast<int>(nID - kFirstJumpId));
  return TRUE;
}

CTabCtrl* CModePropertySheet::GetTabControl() {
  const HWND h = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
  // FromHandlePermanent finds only a wrapper already attached to the handle, so the result can be
  // null and callers must check it.
  return dynamic_cast<CTabCtrl*>(CWnd::FromHandlePermanent(h));
}

BOOL CModePropertySheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  // The captions are needed before AddDefaultButtons, which sizes both buttons by their text.
  m_strRestoreCaption = win::LoadStringText(kRestoreDefaultsId);
  m_strSaveCaption = win::LoadStringText(kSaveAsDefaultsId);
  ArrangeButtons();
  // Per-account settings have no program-wide defaults to restore or save.
  CFrameMgrHost* mgr = GetFrameMgrHost();
  if (mgr && mgr->IsSaveSettingByAccount() != 1) AddDefaultButtons();
  return result;
}

void CModePropertySheet::ArrangeButtons() {
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  CTabCtrl* tab = GetTabControl();
  if (!ok || !cancel || !tab) return;
  for (int id : {ID_APPLY_NOW, IDHELP}) {
    if (CWnd* button = GetDlgItem(id)) {
      button->ShowWindow(SW_HIDE);
      button->DestroyWindow();
    }
  }
  const CRect rcOk = RectIn(this, ok);
  const CRect rcCancel = RectIn(this, cancel);
  const CRect rcTab = RectIn(this, tab);
  // The original spacing is measured before anything moves. With the tab ending at 400, buttons 75
  // wide and a gap of 6, Cancel goes to 325 and OK to 244.
  const int gap = rcCancel.left - rcOk.right;
  const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  const int cancelLeft = rcTab.right - rcCancel.Width();
  cancel->SetWindowPos(nullptr, cancelLeft, rcCancel.top, 0, 0, flags);
  ok->SetWindowPos(nullptr, cancelLeft - gap - rcOk.Width(), rcOk.top, 0, 0, flags);
  ok->SetWindowText(win::LoadStringText(kOkText).c_str());
  cancel->SetWindowText(win::LoadStringText(kCancelText).c_str());
}

void CModePropertySheet::AddDefaultButtons() {
  CTabCtrl* tab = GetTabControl();
  if (!tab) return;
  CFont* font = GetFont();
  CSize restore, save;
  {
    CClientDC dc(this);
    // Measuring needs the sheet's own font in the DC; the previous font goes back in before the DC
    // is released.
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    restore = dc.GetTextExtent(m_strRestoreCaption);
    save = dc.GetTextExtent(m_strSaveCaption);
    if (old) dc.SelectObject(old);
  }
  // Both buttons take the larger caption size. Captions 90 and 70 wide and 13 high give 116 by 23;
  // with the tab's right edge at 400, Save spans 284 to 400 and Restore 162 to 278.
  const int cx = std::max(restore.cx, save.cx) + kButtonExtraWidth;
  const int cy = std::max(restore.cy, save.cy) + kButtonExtraHeight;
  const CRect rcTab = RectIn(this, tab);
  const CRect rcSave(rcTab.right - cx, rcTab.top, rcTab.right, rcTab.top + cy);
  const CRect rcRestore(rcSave.left - kButtonGap - cx, rcTab.top, rcSave.left - kButtonGap,
                        rcTab.top + cy);

  // The flag governs only the buttons; the tab row below is made taller either way.
  if (m_bShowDefaultButtons) {
    struct {
      CQOIconButton& button;
      const std::string& caption;
      const CRect& rc;
      UINT id;
      int image;
    } buttons[] = {{m_btnRestore, m_strRestoreCaption, rcRestore, kRestoreDefaultsId, 0},
                   {m_btnSave, m_strSaveCaption, rcSave, kSaveAsDefaultsId, 1}};
    for (auto& b : buttons) {
      // A failed Create leaves the method before the tab control and the sheet are resized.
      if (!b.button.Create(b.caption.c_str(), WS_CHILD | WS_VISIBLE, b.rc, this, b.id)) return;
      b.button.SetFont(font, FALSE);
      b.button.SetBitmap(kButtonBitmap, 16, 16, b.image, kButtonMask);
      b.button.SetStyle(1);
      b.button.SetNoFocus(TRUE);
    }
  }

  CRect rcItem;
  const BOOL hasItem = tab->GetItemRect(0, &rcItem);
  // The height the tab labels lack to match the buttons. Labels 18 high and buttons 23 give 5: the
  // tab control and sheet grow by 5, and the pages, OK and Cancel move down by 5. Labels already
  // tall enough need no change.
  const int extra = cy - (hasItem ? rcItem.Height() : 0);
  if (extra <= 0) return;
  tab->SetItemSize(CSize(hasItem ? rcItem.Width() : 0, cy));
  const UINT sizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  const UINT moveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  tab->SetWindowPos(nullptr, 0, 0, rcTab.Width(), rcTab.Height() + extra, sizeOnly);
  std::vector<CWnd*> below;
  // The first page is the only one made yet; any other already made moves along with it.
  for (int i = 0; i < GetPageCount(); ++i)
    if (GetPage(i)->m_hWnd) below.push_back(GetPage(i));
  for (int id : {IDOK, IDCANCEL})
    if (CWnd* w = GetDlgItem(id)) below.push_back(w);
  for (CWnd* w : below) {
    const CRect rc = RectIn(this, w);
    w->SetWindowPos(nullptr, rc.left, rc.top + extra, 0, 0, moveOnly);
  }
  CRect rcSheet;
  GetWindowRect(&rcSheet);
  SetWindowPos(nullptr, 0, 0, rcSheet.Width(), rcSheet.Height() + extra, sizeOnly);
  CenterWindow();
}

// Validating also stores: each initialised mode page writes its controls through SaveToModeData.
// It stops at the first failure, and pages before that one have already stored their values. Pages
// of other classes are passed over.
BOOL CModePropertySheet::ValidatePages() {
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    if (!page) return FALSE;
    auto* mode = dynamic_cast<CModePropertyPage*>(page);
    if (mode && mode->IsInitialized() && !mode->SaveToModeData()) return FALSE;
  }
  return TRUE;
}

BOOL CModePropertySheet::ConfirmSaveAsDefault() {
  const std::string text = FillFirstTextSlot(win::LoadStringText(kConfirmFormat),
                                             win::LoadStringText(kSaveAsDefaultsId));
  // Only an explicit No refuses.
  return ShowMessageBox(this, text.c_str(), MB_YESNO) == IDNO ? FALSE : TRUE;
}

// The base restores nothing; an override can pass its working settings to RestoreDefaultsInto.
BOOL CModePropertySheet::RestoreDefaults() { return FALSE; }

BOOL CModePropertySheet::SaveAsDefaults() { return FALSE; }

CModeData* CModePropertySheet::GetModeData() {
  static CModeData s_empty;
  return &s_empty;
}

void CModePropertySheet::ReloadPages() {
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = dynamic_cast<CModePropertyPage*>(GetPage(i));
    if (page && page->IsInitialized()) page->LoadFromModeData();
  }
}

BOOL CModePropertySheet::RestoreDefaultsInto(CModeData& working, const CopyFn& copy) {
  const std::string text = FillFirstTextSlot(win::LoadStringText(kConfirmFormat),
                                             win::LoadStringText(kRestoreDefaultsId));
  if (ShowMessageBox(this, text.c_str(), MB_YESNO) == IDNO) return FALSE;
  IModeDataStore* store = GetDefaultModeDataStore();
  // Unlike saving, restoring does not create a missing record; it returns FALSE with the working
  // settings untouched.
  CModeData* defaults = store ? store->GetModeData(m_nModeId) : nullptr;
  if (!defaults) return FALSE;
  if (copy)
    copy(working, *defaults);
  else
    working.CopyFrom(*defaults);
  // Runs on the copied values, and the pages reload last so that their controls show the final
  // result.
  working.ApplyDefaults();
  ReloadPages();
  return TRUE;
}

BOOL CModePropertySheet::SaveDefaultsFrom(const CModeData& working, const CopyFn& copy) {
  // Validation comes first because it brings the page controls' values into the working settings.
  // Those values stay there even when the user then answers No.
  if (!ValidatePages() || !ConfirmSaveAsDefault()) return FALSE;
  IModeDataStore* store = GetDefaultModeDataStore();
  CModeData* defaults = store ? store->GetModeData(m_nModeId) : nullptr;
  // A default record without this pane type yet gets one, so that the choice is kept.
  if (!defaults && store) defaults = store->CreateModeData(m_nModeId);
  if (!defaults) return FALSE;
  if (copy)
    copy(*defaults, working);
  else
    defaults->CopyFrom(working);
  // Set after the copy, so that the copied settings cannot replace the mark.
  defaults->SetPaneSettings(TRUE);
  // The result reports only the file write; the record in memory has changed by then.
  return GetUserFolders()->SaveDefXml(GetUserFolders()->GetDataFolder());
}
