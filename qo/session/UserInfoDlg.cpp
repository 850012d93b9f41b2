/*
 * Shows the logged-in user's name above three pages: data authorisations, installed programs and
 * updates. The dialog creates all pages at once as its own children, lays them over the tab
 * control's display area and shows one at a time. The authorisation page joins the lists of
 * exchanges and news providers with the user's rights, and the programs page prints the
 * installed-program table. A command for the updates page can be set before the dialog is shown;
 * it waits until the page exists and is then posted to it. The program table is borrowed, so it
 * has to outlive the dialog.
 */
#include "qo/session/UserInfoDlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QOVObj/QOVObj.h"
#include "qo/base/AppLog.h"
#include "qo/session/InstalledProgram.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UserVerDlg.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {

constexpr UINT kAuthTabText = 37095;
constexpr UINT kProgramsTabText = 37096;
constexpr UINT kUpdatesTabText = 37097;
constexpr UINT kExchangesText = 37098;
constexpr UINT kProvidersText = 37099;
constexpr UINT kAuthColumns[] = {37101, 37102, 37103, 37104, 38966};
constexpr UINT kVersionText = 37105;
constexpr UINT kDateText = 37106;
// The title label's format as the template has it.
constexpr const char kAuthTitleFormat[] = "%s";
constexpr int kLastAuthItem = 3;
constexpr size_t kProviderRecordSize = 54;
constexpr size_t kProviderIdSize = 5;
constexpr DWORD kUserPageStyle = WS_CHILD | DS_SETFONT;
constexpr DWORD kUserInfoStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER;

// A field may fill its array without a closing zero, so the length is limited to the array's size.
std::string UserFieldText(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

// The buffer holds 255 bytes and the closing zero; a longer title is cut there.
std::string FormatAuthTitle(const std::string& category) {
  char text[256];
  std::snprintf(text, sizeof text, kAuthTitleFormat, category.c_str());
  return text;
}

}  // namespace

// ---- The page base ----

CUserForm::CUserForm(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  SetTemplate(kUserPageStyle, 280, 160, "");
}

// MapDialogRect works from the dialog's font, so this is of use only once the window exists, as in
// OnInitDialog.
CRect CUserForm::DlgRect(int l, int t, int r, int b) const {
  CRect rect(l, t, r, b);
  MapDialogRect(&rect);
  return rect;
}

void CUserForm::Anchor(CWnd& wnd, const CRect& rect, int moveX, int moveY, int growX, int growY) {
  m_anchors.Add(wnd, rect, moveX, moveY, growX, growY);
}

// Call this after the page's controls are placed and anchored: it hands over the client size that
// their rectangles belong to, and OnSize lays them out from then on.
void CUserForm::StartAnchors() {
  CRect client;
  GetClientRect(&client);
  m_anchors.Start(client.Width(), client.Height());
}

void CUserForm::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  m_anchors.Layout(cx, cy);
}

// ---- Authorisations ----

CUserAuthDlg::CUserAuthDlg(CWnd* pParent) : CUserForm(IDD, pParent) {}

// Takes "yyyymmdd" with or without "hhmm". "123405060708" gives "1234/05/06 07:08" and "12340506"
// gives "1234/05/06 00:00". Any other length from 8 up also gets 00:00, and a shorter text gives
// an empty one. The digits are not checked.
std::string CUserAuthDlg::FormatAuthTime(const std::string& text) {
  if (text.size() < 8) return std::string();
  std::string out = text.substr(0, 4) + "/" + text.substr(4, 2) + "/" + text.substr(6, 2) + " ";
  out += text.size() == 12 ? text.substr(8, 2) + ":" + text.substr(10, 2) : "00:00";
  return out;
}

BOOL CUserAuthDlg::OnInitDialog() {
  CUserForm::OnInitDialog();
  CRect r = DlgRect(4, 4, 64, 156);
  m_categories.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, r, this, kCategories);
  Anchor(m_categories, r, 0, 0, 0, 1);
  m_categories.AddString(win::LoadStringText(kExchangesText).c_str());
  m_categories.AddString(win::LoadStringText(kProvidersText).c_str());
  r = DlgRect(68, 4, 276, 14);
  m_title.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, r, this, kTitleText);
  r = DlgRect(68, 16, 276, 26);
  m_time.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, r, this, kTimeText);
  Anchor(m_time, r, 0, 0, 1, 0);
  r = DlgRect(68, 28, 276, 156);
  m_list.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, r, this, kList);
  Anchor(m_list, r, 0, 0, 1, 1);
  StartAnchors();
  m_list.SetColumns(kAuthColumns, static_cast<int>(std::size(kAuthColumns)), TRUE);
  m_list.AttachHeader(TRUE);
  // Zeroed beforehand, so the label stays empty if the call writes nothing.
  char lastAuth[1024] = {};
  QOVGetLoginInfo(kLastAuthItem, lastAuth, sizeof lastAuth);
  m_time.SetWindowText(lastAuth);
  m_categories.SetCurSel(0);
  // Setting the list box's selection from code sends no LBN_SELCHANGE, so the first category has
  // to be filled explicitly.
  SelectCategory(0);
  return TRUE;
}

// An exchange or provider without a matching right still gets its row, with the name alone and the
// box left unchecked. Call it only while m_bFilling is set, since OnNotify otherwise refuses the
// check mark.
void CUserAuthDlg::AddRow(const std::string& name, const QOV_AUTHINFO* pAuth, bool bRemark) {
  const int row = m_list.InsertItem(m_list.GetItemCount(), "");
  m_list.SetItemText(row, 1, name.c_str());
  if (!pAuth) return;
  m_list.SetCheck(row, pAuth->nValid != 0);
  m_list.SetItemText(row, 2,
                     FormatAuthTime(UserFieldText(pAuth->szStart, sizeof pAuth->szStart)).c_str());
  m_list.SetItemText(row, 3,
                     FormatAuthTime(UserFieldText(pAuth->szEnd, sizeof pAuth->szEnd)).c_str());
  if (bRemark)
    m_list.SetItemText(row, 4, UserFieldText(pAuth->szTitle, sizeof pAuth->szTitle).c_str());
}

// Rebuilds the list for category 0 (exchanges) or any other (news providers). The full list comes
// from the data proxy and the user's rights from the login information, and each entry is matched
// to a right by id. Rows follow the order of the proxy's list, and a right that matches no entry
// is not shown.
void CUserAuthDlg::SelectCategory(int nCategory) {
  const bool exchanges = nCategory == 0;
  m_title.SetWindowText(
      FormatAuthTitle(win::LoadStringText(exchanges ? kExchangesText : kProvidersText)).c_str());
  // Lets the check marks set below pass OnNotify; it must be cleared again after the last row, or
  // the user could change them.
  m_bFilling = TRUE;
  m_list.DeleteAllItems();
  QOV_AUTHINFO* auth = nullptr;
  int authCount = 0;
  QOVGetLoginInfoAuth(exchanges ? QOV_AUTH_EXCH : QOV_AUTH_NEWS, &auth, &authCount);
  void* records = nullptr;
  int count = 0;
  if (exchanges) {
    MVGetExch(&records, &count, 1);
    const auto* exch = static_cast<const MVExchRecord*>(records);
    for (int i = 0; exch && i < count; ++i) {
      const QOV_AUTHINFO* match = nullptr;
      // Stops at the first right with the id. The right's id is a text and the exchange's a
      // number, so "007" matches 7.
      for (int j = 0; auth && j < authCount && !match; ++j)
        if (std::atoi(UserFieldText(auth[j].szId, sizeof auth[j].szId).c_str()) == exch[i].nExchID)
          match = &auth[j];
      AddRow(UserFieldText(exch[i].szName, sizeof exch[i].szName), match, true);
    }
  } else {
    MVGetNewsProviderInfos(&records, &count);
    const auto* bytes = static_cast<const char*>(records);
    for (int i = 0; bytes && i < count; ++i) {
      // The provider list is an untyped block of 54-byte records: 5 bytes of id, then 49 of name.
      // Record 2 starts at byte 108 and its name at byte 113.
      const char* record = bytes + static_cast<size_t>(i) * kProviderRecordSize;
      // Provider ids are compared without case, so both sides are lowered.
      const std::string id = win::LowerAscii(UserFieldText(record, kProviderIdSize));
      const QOV_AUTHINFO* match = nullptr;
      for (int j = 0; auth && j < authCount && !match; ++j)
        if (win::LowerAscii(UserFieldText(auth[j].szId, sizeof auth[j].szId)) == id)
          match = &auth[j];
      AddRow(UserFieldText(record + kProviderIdSize, kProviderRecordSize - kProviderIdSize), match,
             false);
    }
  }
  // The matches and names point into these two blocks, so they are freed only after the last row
  // is added. A block that was not delivered is null, which free accepts.
  std::free(records);
  std::free(auth);
  m_bFilling = FALSE;
  // Columns sized when the list was empty fit only their titles: the names, times and remarks
  // are read whole.
  m_list.FitColumns();
}

BOOL CUserAuthDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kCategories && HIWORD(wParam) == LBN_SELCHANGE) {
    const int category = m_categories.GetCurSel();
    // The list box reports -1 when nothing is selected; the rows then stay as they are.
    if (category >= 0) SelectCategory(category);
    return TRUE;
  }
  return CUserForm::OnCommand(wParam, lParam);
}

BOOL CUserAuthDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
  // The check box state sits in the state image bits. Going from unchecked (0x1000) to checked
  // (0x2000) leaves 0x3000 after the exclusive or, so the change is refused with result 1. A
  // change of selection or focus leaves those bits equal and passes on.
  if (nm && nm->hdr.idFrom == kList && nm->hdr.code == LVN_ITEMCHANGING && !m_bFilling &&
      ((nm->uNewState ^ nm->uOldState) & LVIS_STATEIMAGEMASK)) {
    // The check boxes show the rights; nobody changes them here.
    *pResult = 1;
    return TRUE;
  }
  return CUserForm::OnNotify(wParam, lParam, pResult);
}

// ---- Installed programs ----

CUserUpDlg::CUserUpDlg(CInstalledProgramTable* pTable, CWnd* pParent)
    : CUserForm(IDD, pParent), m_pTable(pTable) {}

std::string CUserUpDlg::ItemText(const std::string& name, const std::string& version,
                                 const std::string& date) {
  return name + "\n" + win::LoadStringText(kVersionText) + ": " + version + "\n" +
         win::LoadStringText(kDateText) + ": " + date;
}

// Lists each shown program's earlier versions in stored order and its current one last, with an
// empty line after each program. A history pair ("D1", "1.0") followed by version "1.1" of "D2"
// prints "1.0 ( D1 )" and then "1.1 ( D2 )". Programs whose show value is zero or less are left
// out, as in the list beside it.
std::string CUserUpDlg::BuildHistoryText(const CInstalledProgramTable& table) {
  const std::string version = win::LoadStringText(kVersionText);
  std::string text;
  for (const CInstalledProgram* entry : table.GetEntries()) {
    if (entry->m_nShow <= 0) continue;
    text += entry->m_strName + ": \r\n";
    for (const auto& [first, second] : entry->m_arrHistory)
      text += version + ": " + second + " ( " + first + " )\r\n";
    text += version + ": " + entry->m_strVersion + " ( " + entry->m_strInstallDate + " )\r\n\r\n";
  }
  return text;
}

BOOL CUserUpDlg::OnInitDialog() {
  CUserForm::OnInitDialog();
  CRect r = DlgRect(4, 4, 104, 156);
  m_programs.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, r, this, kPrograms);
  Anchor(m_programs, r, 0, 0, 0, 1);
  r = DlgRect(108, 4, 276, 156);
  m_history.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, r,
                   this, kHistoryText);
  Anchor(m_history, r, 0, 0, 1, 1);
  m_btnVersion.Create("", WS_CHILD | WS_DISABLED, DlgRect(4, 140, 60, 154), this, kVersionButton);
  StartAnchors();
  if (m_pTable) {
    for (const CInstalledProgram* entry : m_pTable->GetEntries()) {
      if (entry->m_nShow <= 0) continue;
      const int item = m_programs.AddString(
          ItemText(entry->m_strName, entry->m_strVersion, entry->m_strInstallDate).c_str());
      // The item keeps the entry's address, not a copy, so it is good only while the table keeps
      // that entry.
      m_programs.SetItemData(item, reinterpret_cast<DWORD_PTR>(entry));
    }
    m_history.SetWindowText(BuildHistoryText(*m_pTable).c_str());
  }
  return TRUE;
}

// Puts the caret behind the last character each time the page appears. The message can come before
// the edit control is made, hence the handle test.
void CUserUpDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CUserForm::OnShowWindow(bShow, nStatus);
  if (!bShow || !m_history.GetSafeHwnd()) return;
  const int end = m_history.GetWindowTextLength();
  m_history.SetSel(end, end);
}

BOOL CUserUpDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kVersionButton) {
    // The trading model keeps no HTML messages of the services yet.
    QoLog().Write(QOLOG_INFO, "CUserUpDlg: the trading service's version message is not available");
    return TRUE;
  }
  return CUserForm::OnCommand(wParam, lParam);
}

// ---- The dialog ----

CUserInfoDlg::CUserInfoDlg(CInstalledProgramTable* pTable, IInstallerStarter* pStarter,
                           CWnd* pParent)
    : CDialog(IDD, pParent), m_pTable(pTable), m_pStarter(pStarter) {
  SetTemplate(kUserInfoStyle, 300, 220, "使用者資訊");
}

// The window has to go while this class is still whole: from the base destructor the call would no
// longer reach this OnDestroy, which takes the pages down.
CUserInfoDlg::~CUserInfoDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CUserInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  CRect r = rc(7, 7, 293, 17);
  m_userName.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, r, this, kUserNameText);
  m_anchors.Add(m_userName, r, 0, 0, 1, 0);
  r = rc(7, 20, 293, 195);
  m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, this, kTabs);
  m_anchors.Add(m_tabs, r, 0, 0, 1, 1);
  r = rc(243, 200, 293, 214);
  m_btnClose.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, r, this,
                    IDOK);
  m_anchors.Add(m_btnClose, r, 1, 1, 0, 0);
  CRect client;
  GetClientRect(&client);
  m_anchors.Start(client.Width(), client.Height());
  RefreshUserName();

  // The order here is the page index used everywhere else: the tab texts and template ids below
  // follow it, and GetUpdatesPage casts by it. A new page has to be entered in all three lists and
  // in the page count.
  m_pages.push_back(std::make_unique<CUserAuthDlg>(this));
  m_pages.push_back(std::make_unique<CUserUpDlg>(m_pTable, this));
  m_pages.push_back(std::make_unique<CUserVerDlg>(m_pTable, m_pStarter, this));
  const UINT tabTexts[] = {kAuthTabText, kProgramsTabText, kUpdatesTabText};
  const UINT templates[] = {CUserAuthDlg::IDD, CUserUpDlg::IDD, CUserVerDlg::IDD};
  for (int i = 0; i < kPageCount; ++i) {
    // One page that cannot be made cancels the whole dialog. The pages made so far are destroyed
    // and the list emptied, which the other methods take as having no pages.
    if (!m_pages[static_cast<size_t>(i)]->Create(templates[i], this)) {
      for (auto& page : m_pages)
        if (page->GetSafeHwnd()) page->DestroyWindow();
      m_pages.clear();
      EndDialog(IDCANCEL);
      return TRUE;
    }
    m_tabs.InsertItem(i, win::LoadStringText(tabTexts[i]).c_str());
  }
  PlacePages();
  // The page may have been chosen before the window existed; SelectPage stored it then and shows
  // it now.
  SelectPage(m_nPage);
  return TRUE;
}

void CUserInfoDlg::PlacePages() {
  if (!m_tabs.GetSafeHwnd()) return;
  CRect area;
  m_tabs.GetWindowRect(&area);
  // The pages are children of the dialog, not of the tab control, so the rectangle is needed in
  // the dialog's coordinates. AdjustRect then takes off the tabs and borders.
  ScreenToClient(&area);
  m_tabs.AdjustRect(FALSE, &area);
  for (auto& page : m_pages)
    if (page->GetSafeHwnd()) page->MoveWindow(&area);
}

// FALSE means only that the index is out of range. Before the pages exist the choice is stored and
// TRUE returned.
BOOL CUserInfoDlg::SelectPage(int nPage) {
  if (nPage < 0 || nPage >= kPageCount) return FALSE;
  m_nPage = nPage;
  if (!m_hWnd || m_pages.size() != static_cast<size_t>(kPageCount)) return TRUE;
  m_tabs.SetCurSel(nPage);
  for (int i = 0; i < kPageCount; ++i)
    m_pages[static_cast<size_t>(i)]->ShowWindow(i == nPage ? SW_SHOW : SW_HIDE);
  return TRUE;
}

CUserForm* CUserInfoDlg::GetPageWnd(int nPage) const {
  return nPage >= 0 && nPage < static_cast<int>(m_pages.size())
             ? m_pages[static_cast<size_t>(nPage)].get()
             : nullptr;
}

// Null until the pages are created and again after they are destroyed, so callers have to test it.
CUserVerDlg* CUserInfoDlg::GetUpdatesPage() const {
  return static_cast<CUserVerDlg*>(GetPageWnd(kUpdatesPage));
}

void CUserInfoDlg::RefreshUserName() {
  if (!m_userName.GetSafeHwnd()) return;
  CLoginInfo* info = GetLoginInfo();
  m_userName.SetWindowText(info ? info->Name().c_str() : "");
}

// Chooses the updates page and posts the command at once if the window exists. Otherwise the
// command is kept, and OnShowWindow posts it. A second command set before that replaces the first.
void CUserInfoDlg::SetPendingCommand(int nCommand) {
  m_nPendingCommand = nCommand;
  if (SelectPage(kUpdatesPage) && m_hWnd) PostPendingCommand();
}

// Command 1 presses the download button, any other non-zero value the version check; 0 means none
// is waiting. The command is posted, so the page runs it after the current message is done. It is
// cleared only once posted, so without a page it stays waiting.
void CUserInfoDlg::PostPendingCommand() {
  CUserVerDlg* page = GetUpdatesPage();
  if (!m_nPendingCommand || !page || !page->GetSafeHwnd()) return;
  const UINT command =
      m_nPendingCommand == 1 ? CUserVerDlg::kDownloadButton : CUserVerDlg::kVersionCheckButton;
  page->PostMessage(WM_COMMAND, command, 0);
  m_nPendingCommand = 0;
}

void CUserInfoDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  // While the dialog is disabled, showing it neither refreshes the list nor releases a waiting
  // command.
  if (!bShow || !IsWindowEnabled()) return;
  // The updates page refreshes its list.
  SendMessage(QOM_APP_NOTIFY, kUserNoticeVersionCheck, 0);
  // The refresh above is sent and so has finished before this command is queued.
  PostPendingCommand();
}

BOOL CUserInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
  if (nm && nm->idFrom == kTabs && nm->code == CTabCtrl::kSelChange) {
    SelectPage(m_tabs.GetCurSel());
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// Hands the version-check notice on to the updates page with the same arguments and returns the
// page's answer. Without the page the notice still counts as handled, and the result is left as
// the caller set it.
BOOL CUserInfoDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_APP_NOTIFY && wParam == kUserNoticeVersionCheck) {
    if (CUserVerDlg* page = GetUpdatesPage(); page && page->GetSafeHwnd())
      *pResult = page->SendMessage(message, wParam, lParam);
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CUserInfoDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  m_anchors.Layout(cx, cy);
  // The pages are not anchored themselves; they take their place from the tab control, so this
  // must follow its layout.
  PlacePages();
}

// Destroys the page windows before their objects are freed, and both before the base handles the
// message.
void CUserInfoDlg::OnDestroy() {
  for (auto& page : m_pages)
    if (page->GetSafeHwnd()) page->DestroyWindow();
  m_pages.clear();
  CDialog::OnDestroy();
}
