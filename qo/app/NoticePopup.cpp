// The frame manager's notice popup: configuration, upgrade, system-message and logout notices at
// the bottom right of the screen, the actions behind their links, the version notice, and the
// dispatch of the toolkit's popup notification.
//
// Updates show what the login service reports; nothing downloaded is run here (a downloaded
// installer or the companion program's installer is reported as not available).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "QOVObj/QOVUpdate.h"
#include "qo/app/AppDetail.h"
#include "qo/app/FrameMgr.h"
#include "qo/session/InstalledProgram.h"
#include "qo/app/PopupDetail.h"
#include "qo/app/LoginFunctions.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/session/VersionNoticeDlg.h"
#include "toolkit/PopupControl.h"
#include "win/Module.h"

namespace {

using app::detail::kAppTitleText;
using app::detail::kHelpAddressText;
using app::detail::kMessagePageTitle;
using app::detail::kPopupCloseButton;
using app::detail::kPopupCloseIcon;
using app::detail::kPopupHelpLink;
using app::detail::kPopupTextBoxId;
using app::detail::kProgramIcon;
// Kinds 0 to 3 pick strings 37027 to 37030, so these four strings must keep the order of
// PopupStyle's kinds.
constexpr UINT kSubtitleFirst = 37027;  // + kind
constexpr UINT kNoDescriptionText = 37033;
constexpr UINT kNoDescriptionText2 = 37036;
constexpr UINT kSystemMessagesLinkText = 37065;
constexpr UINT kLogoutLinkText = 37067;
constexpr UINT kVersionRefusedText = 37068;

constexpr UINT kLinkIcon = 6546;
// Link command 6623 gives icon 6546 and 6625 gives 6548, so the icons must be numbered in the same
// order as the upgrade commands.
constexpr int kUpgradeIconOffset = 77;  // upgrade link command - 77 = its icon

// Item ids.
constexpr int kLogoutLink = 6540;
constexpr int kSystemMessagesLink = 6541;
constexpr int kLinkIconItem = 6544;
constexpr int kUpgradeLinkFirst = 6623;  // + level 0 to 2
constexpr int kUpgradeLinkLast = 6625;

constexpr COLORREF kTitleColour = RGB(0, 61, 178);
constexpr COLORREF kSubtitleColour = RGB(178, 61, 0);
constexpr COLORREF kTextBoxColour = RGB(250, 250, 190);
// Moves the link's left edge from 112 to 74 and its icon from 88 to 50, which lines the icon up
// with the title and subtitle.
constexpr int kLogoutShift = 38;

LOGFONT ArialFont(int nHeight) {
  LOGFONT lf{};
  lf.lfHeight = nHeight;
  lf.lfWeight = FW_NORMAL;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
  return lf;
}

// The new item is handed to the popup and nothing here frees it. The returned pointer is only for
// further settings, such as the link and id that ShowNoticePopup adds.
CXTPPopupItem* AddText(CXTPPopupControl* popup, const CRect& rc, const std::string& text,
                       const LOGFONT& font, COLORREF colour, BOOL bBold) {
  CXTPPopupItem* item = popup->AddItem(new CXTPPopupItem(&rc, text.c_str()));
  item->SetFont(&font);
  item->SetTextColor(colour);
  item->SetBold(bBold);
  return item;
}

// The id is what OnPopupNotify later reads from a clicked item to choose the action.
CXTPPopupItem* AddIcon(CXTPPopupControl* popup, const CRect& rc, UINT nIcon, CSize size, int nId) {
  CXTPPopupItem* item = popup->AddItem(new CXTPPopupItem(&rc));
  item->SetIcon(nIcon, size);
  item->SetButton(TRUE);
  item->SetID(nId);
  return item;
}

// A decimal number that is the whole text; 0 for anything else (the reference is outside input).
int WholeNumber(const std::string& text) {
  if (text.empty()) return 0;
  // strtol sets errno only when it fails, so an old error has to be cleared first or a good number
  // would be refused.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // -1 passes because OnPopupNotify gives it a meaning of its own. "552" gives 552, while "552x",
  // "-2" and a number too large for an int all give 0.
  if (errno != 0 || *end != '\0' || value < -1 || value > 0x7FFFFFFF) return 0;
  return static_cast<int>(value);
}

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty, since an empty one matches at every
// position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

// The message id of a kind-2 reference "<time>,<id>": the second non-empty piece.
int SystemMessageIdOf(const std::string& reference) {
  std::vector<std::string> pieces;
  size_t start = 0;
  // The bound includes the size itself: after a trailing comma start equals the size, and substr
  // then gives an empty piece instead of throwing.
  while (start <= reference.size()) {
    const size_t comma = reference.find(',', start);
    const std::string piece =
        reference.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Empty pieces do not count, so "1030,552" and ",1030,,552" both give 552, and "1030," gives 0
    // because only one piece is left.
    if (!piece.empty()) pieces.push_back(piece);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return pieces.size() >= 2 ? WholeNumber(pieces[1]) : 0;
}

// ---- CNoticeEdit ----

CNoticeEdit::~CNoticeEdit() = default;

void CNoticeEdit::SetBkColor(COLORREF clr) {
  m_clrBackground = clr;
  // The old brush is released before the member takes a new one, so the object holds one handle at
  // a time.
  m_brush.DeleteObject();
  m_brush.CreateSolidBrush(clr);
  ApplyColors();
}

void CNoticeEdit::SetTextColor(COLORREF clr) {
  m_clrText = clr;
  ApplyColors();
}

// Call it once the window exists: before that the font is made but not given to the control. The
// font is a member because a window uses the font it is given without owning it, so it has to live
// as long as the box.
void CNoticeEdit::SetFont(const LOGFONT* pLogFont) {
  m_font.DeleteObject();
  if (!pLogFont) return;
  m_lf = *pLogFont;
  if (m_font.CreateFontIndirect(&m_lf) && m_hWnd) CEdit::SetFont(&m_font);
}

void CNoticeEdit::ApplyColors() {
  // Without a window the colours are only remembered, and nothing here applies them at creation.
  // That is why ShowNoticePopup calls the setters after Create.
  if (m_hWnd) SetControlColors(m_clrText, m_clrBackground);
  if (m_hWnd) Invalidate();
}

// ---- The notice popup ----

BOOL CFrameMgr::IsNoticePopupClosed() const {
  // A popup that was never made counts as closed, so callers need no null check of their own.
  return !m_pNoticePopup || m_pNoticePopup->GetPopupState() == xtpPopupStateClosed;
}

void CFrameMgr::CloseNoticePopup() {
  if (!m_pNoticePopup) return;
  // The text box is a child of the popup's window, so it is taken down while that window is still
  // there.
  ResetNoticeEdit();
  m_pNoticePopup->Close();
}

void CFrameMgr::ResetNoticeEdit() {
  if (m_pNoticePopup) m_pNoticePopup->DeleteTextBox();
}

// ---- The popup controls ----

CNoticePopupControl::~CNoticePopupControl() { DeleteTextBox(); }

void CNoticePopupControl::SetTextBox(std::unique_ptr<CWnd> pBox, BOOL bUserData) {
  // The earlier box goes first, which also clears the user data that may still hold its address.
  DeleteTextBox();
  m_pTextBox = std::move(pBox);
  // The user data is a plain copy of the address and owns nothing. It is valid only until
  // DeleteTextBox, which resets it before the object goes.
  if (bUserData && m_hWnd)
    ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_pTextBox.get()));
}

void CNoticePopupControl::DeleteTextBox() {
  // The order matters: first the address is withdrawn, then the window is destroyed while its
  // object can still take the closing messages, and the object is freed last. A second call finds
  // nothing left to do, so the destructor may repeat it.
  if (m_hWnd) ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, 0);
  if (m_pTextBox && m_pTextBox->GetSafeHwnd()) m_pTextBox->DestroyWindow();
  m_pTextBox.reset();
}

BOOL CMsgPopupControl::Create(CWnd* pParent) {
  SetPopupState(xtpPopupStateClosed);
  return CNoticePopupControl::Create(pParent);
}

void CMsgPopupControl::OnShow() { CNoticePopupControl::OnShow(); }

void CMsgPopupControl::OnExpanding(BOOL bUpdateCurrent) {
  CNoticePopupControl::OnExpanding(bUpdateCurrent);
}

void CMsgPopupControl::OnCollapsing() {
  // No collapsing time: it goes out of sight at once.
  SetPopupState(xtpPopupStateCollapsing);
  // The local copy of the flag can still be read if this control is gone after UpdateState. m_hWnd
  // belongs to the control, so it is looked at only when the flag still holds.
  auto alive = m_pAlive;
  UpdateState(TRUE);
  if (*alive && m_hWnd) ShowWindow(SW_HIDE);
}

// Builds the notice from the style record that the producers fill. It gives 0 when there is no
// control or its window already exists, and 1 without showing anything when the login settings
// switch system messages off; otherwise it gives the result of Show.
int CFrameMgr::ShowNoticePopup() {
  CNoticePopupControl* popup = m_pNoticePopup.get();
  if (!popup || popup->GetSafeHwnd()) return 0;
  const PopupStyle& style = m_popupStyles[kNoticeStyle];
  if (style.nKind == PopupStyle::kSystemMessage && GetLoginInfo()->m_nShowPopup == 0) return 1;
  // The same control serves one notice after another, so the items of the last one have to go
  // before new ones are added.
  popup->RemoveAllItems();
  const LOGFONT arial = ArialFont(16);

  AddText(popup, CRect(50, 20, 200, 45), win::LoadStringText(kAppTitleText), arial, kTitleColour,
          TRUE);
  std::string subtitle = win::LoadStringText(kSubtitleFirst + static_cast<UINT>(style.nKind));
  if (style.nKind == PopupStyle::kUpgrade) subtitle += "\xEF\xBC\x9A" + style.versionText;  // "："
  AddText(popup, CRect(50, 40, 200, 65), subtitle, arial, kSubtitleColour, FALSE);
  const CRect programAt(12, 20, 12, 20);
  CXTPPopupItem* program = popup->AddItem(new CXTPPopupItem(&programAt));
  program->SetIcon(kProgramIcon, CSize(32, 32));
  program->SetButton(TRUE);
  // The close button needs no case in OnPopupNotify: a click on an item of the notice closes it
  // before the switch, and 6542 then falls to the default.
  AddIcon(popup, CRect(280, 10, 296, 26), kPopupCloseIcon, CSize(16, 16), kPopupCloseButton);

  const BOOL hasLink = style.nKind != PopupStyle::kConfig;
  if (hasLink) {
    CRect link(112, 141, 296, 157);
    CRect icon(88, 141, 104, 159);
    if (style.nKind == PopupStyle::kLogout) {
      link.OffsetRect(-kLogoutShift, 0);
      icon.OffsetRect(-kLogoutShift, 0);
    }
    // A system message cannot use linkText as its caption because that field holds its
    // "<time>,<id>" reference, so it takes the resource text. A logout notice falls back to the
    // same text when its own caption is empty.
    std::string caption;
    if (style.nKind == PopupStyle::kUpgrade)
      caption = style.linkText;
    else if (style.nKind == PopupStyle::kLogout && !style.linkText.empty())
      caption = style.linkText;
    else
      caption = win::LoadStringText(kSystemMessagesLinkText);
    CXTPPopupItem* item = AddText(popup, link, caption, arial, kTitleColour, TRUE);
    item->SetTextAlignment(0);
    item->SetHyperLink(TRUE);
    // The id comes from the record, which keeps the last producer's command unless a new one was
    // given.
    item->SetID(style.nLinkCommand);
    const UINT linkIcon = style.nKind == PopupStyle::kUpgrade
                              ? static_cast<UINT>(style.nLinkCommand - kUpgradeIconOffset)
                              : kLinkIcon;
    AddIcon(popup, icon, linkIcon, CSize(16, 16), kLinkIconItem);
  }

  // The link row lies between 141 and 159, so a configuration notice, which has none, can end at
  // 130.
  popup->SetPopupSize(CSize(300, hasLink ? 170 : 130));
  popup->SetPopupAnimation(xtpPopupAnimationNone);
  // Clamped before the cast because a BYTE would wrap: 300 would become 44.
  popup->SetTransparency(static_cast<BYTE>(std::clamp(style.nTransparency, 0, 255)));
  popup->SetAnimateDelay(style.nAnimationTime);
  popup->SetShowDelay(style.nDisplayTime);
  popup->SetTheme(static_cast<XTPPopupPaintTheme>(style.nTheme));
  const BOOL shown = popup->Show(this);
  // The text box needs a parent window, so without one the method ends here with the result of
  // Show.
  if (!shown || !popup->GetSafeHwnd()) return shown;

  auto edit = std::make_unique<CNoticeEdit>();
  const DWORD editStyle =
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_WANTRETURN | ES_READONLY | ES_MULTILINE;
  // If the box cannot be created, the unique_ptr frees it at the end of the method and the popup
  // stays up without its body.
  if (edit->Create(editStyle, CRect(12, 61, 290, 134), popup, kPopupTextBoxId)) {
    edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    edit->SetBkColor(kTextBoxColour);
    edit->SetTextColor(RGB(0, 0, 0));
    LOGFONT lf = popup->GetPaintManager()->GetTextLogFont();
    // One unit larger whatever the sign: -12 becomes -13 and 14 becomes 15. The sign has to stay,
    // since it tells a character height from a cell height.
    lf.lfHeight += lf.lfHeight < 0 ? -1 : 1;
    edit->SetFont(&lf);
    edit->SetWindowText(style.text.c_str());
    // Owned by the popup control, so a popup that closes by itself leaves nothing behind.
    popup->SetTextBox(std::move(edit), TRUE);
  }
  return shown;
}

BOOL CFrameMgr::ShowNoticePopup(int nKind, const std::string& body, const std::string& heading,
                                const std::string& link, UINT nCmdId) {
  PopupStyle& style = m_popupStyles[kNoticeStyle];
  style.nKind = nKind;
  style.text = body;
  // Configuration notices keep the display time; the others stay until closed.
  if (nKind != PopupStyle::kConfig) style.nDisplayTime = 0;
  // The two texts change places by kind. For a system message the heading is the reference and the
  // link is the page address; for the others the link is the caption and the heading is the
  // version.
  if (nKind == PopupStyle::kSystemMessage) {
    style.linkText = heading;
    style.versionText = link;
  } else {
    style.linkText = link;
    style.versionText = heading;
  }
  // 0 means no command was given, and the record then keeps the one it has.
  if (nCmdId) style.nLinkCommand = static_cast<int>(nCmdId);
  return ShowNoticePopup() != 0;
}

int CFrameMgr::ShowPopupLogout(const char* text) {
  // An open notice is closed first because ShowNoticePopup does nothing while the control still
  // has a window.
  if (!IsNoticePopupClosed()) {
    QoLog().Write(QOLOG_TRACE, "ShowPopupLogout: Another popup is not closed");
    CloseNoticePopup();
  }
  PopupStyle& style = m_popupStyles[kNoticeStyle];
  style.nDisplayTime = 0;
  style.nKind = PopupStyle::kLogout;
  // A std::string cannot be made from a null pointer, so null becomes an empty body.
  style.text = text ? text : "";
  style.linkText = win::LoadStringText(kLogoutLinkText);
  style.nLinkCommand = kLogoutLink;
  ShowNoticePopup();
  return 1;
}

// ---- Upgrades ----

int CFrameMgr::UpdateVersionData(const std::string& xml) {
  // The answer comes from the broker: parsed as data, nothing of it runs.
  pugi::xml_document doc;
  if (!doc.load_string(xml.c_str()) || !doc.child("Data")) {
    QoLog().Write(QOLOG_ERROR, "CFrameMgr::UpdateVersionData: the version data does not read");
    return 1;
  }
  // Each offer is recorded in the installed program of its section's name.
  for (pugi::xml_node section : doc.child("Data").children()) {
    const pugi::xml_node version = section.child("Version");
    // A section has to hold all three elements to count, although only the version and the address
    // are passed on. One incomplete section does not stop the others.
    if (!version || !version.child("Lang") || !version.child("Ver") || !version.child("Url"))
      continue;
    RecordVersionOffer(section.name(), version.child_value("Ver"), std::string(),
                       version.child_value("Url"));
  }
  // Posted once, after the last section, so that the offers are already recorded when the result
  // is handled. It is posted even when no section was complete, but not when the XML fails to
  // load.
  PostVersionCheckResult(1);
  return 1;
}

void CFrameMgr::ShowVersionDialog() {
  // The error text is copied before Logout, so the dialog does not depend on what the session
  // still holds afterwards. A missing manager or an empty error leads to the general text.
  std::string text;
  if (IsTradeLoginEdition()) {
    if (CMgrNX2* nx = GetMgrNX()) text = nx->GetLastError();
  } else if (CMgrQov* qov = GetMgrQov()) {
    qov->GetQovLastError(text);
  }
  if (text.empty()) text = win::LoadStringText(kVersionRefusedText);
  Logout(1);
  CVersionNoticeDlg dlg(this);
  dlg.SetText(text);
  if (DoModalDialog(&dlg) == IDOK) ShowUpdateDialog(1);
}

// ---- The toolkit's popup notification ----

LRESULT CFrameMgr::OnPopupNotify(WPARAM wParam, LPARAM lParam) {
  // The other popup families are asked first; what they do not take is handled below as the notice
  // popup's.
  if (OnActReportPopupNotify(wParam, lParam)) return 1;
  if (OnMessagePopupNotify(wParam, lParam)) return 1;
  CXTPPopupControl* notice = m_pNoticePopup.get();
  if (wParam == XTP_PCN_STATECHANGED) {
    // Closed by itself (its display time): its text box goes with it.
    if (notice && reinterpret_cast<CXTPPopupControl*>(lParam) == notice &&
        notice->GetPopupState() == xtpPopupStateClosed)
      ResetNoticeEdit();
    return 1;
  }
  if (wParam != XTP_PCN_ITEMCLICK) return 1;
  auto* item = reinterpret_cast<CXTPPopupItem*>(lParam);
  // lParam is an item only for a click, which is why the state change above is dealt with first.
  // An item of another popup is ignored.
  if (!item || !notice || item->GetPopupControl() != notice) return 1;
  const int id = item->GetID();
  const PopupStyle& style = m_popupStyles[kNoticeStyle];
  CLoginInfo* login = GetLoginInfo();
  int messageId = 0;
  // The message counts as shown whichever item was clicked, the close button included. References
  // without a usable id (0) and the special id -1 leave the stored number alone.
  if (style.nKind == PopupStyle::kSystemMessage) {
    messageId = SystemMessageIdOf(style.linkText);
    if (messageId != 0 && messageId != -1) login->m_nSysMsgSeqShown = messageId;
  }
  // The clicked id and the message id have been read by now, so the item is no longer needed once
  // the popup closes.
  ResetNoticeEdit();
  notice->Close();
  switch (id) {
    case kLogoutLink:
      // Posted, not called, so the login command runs after this notification has returned.
      PostMessage(WM_COMMAND, QOC_LOGIN, 0);
      break;
    case kSystemMessagesLink: {
      // With 0 there is no message to open. With -1 the page still opens, but for the sequence
      // number the login record already has.
      if (messageId == 0) break;
      if (messageId != -1) login->m_nSysMsgSeq = messageId;
      std::string headers;
      if (CMgrQov* qov = GetMgrQov()) qov->BuildWebHeaders(headers);
      QOVMessageConfirm(static_cast<unsigned>(login->m_nSysMsgSeq));
      std::string serviceId;
      if (CMgrNX2* nx = GetMgrNX()) serviceId = nx->GetTradeServiceId(0);
      // Without a trade manager the service id is empty, and "@TSID" is then simply removed from
      // the address.
      const std::string url = ReplaceAll(style.versionText, "@TSID", serviceId);
      OpenUrlInBrowser(url, headers, win::LoadStringText(kMessagePageTitle), "");
      break;
    }
    case kPopupHelpLink:
      OpenUrlInBrowser(win::LoadStringText(kHelpAddressText), "", "", "");
      break;
    case kUpgradeLinkFirst:
    case kUpgradeLinkFirst + 1:
      ShowUpdateDialog(1);
      break;
    case kUpgradeLinkLast: {
      // The installer of the first shown program that has one; it is never run here, so the
      // program forgets it.
      CInstalledProgramTable* table = GetInstalledProgramTable();
      std::string path;
      if (table && table->PendingInstaller(path, FALSE) &&
          !RunDownloadedInstaller(path, TRUE, nullptr))
        table->PendingInstaller(path, TRUE);
      break;
    }
    default:
      break;
  }
  return 1;
}
