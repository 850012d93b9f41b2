// The frame manager's message and warning popups: pushed messages stacked with the text popups,
// the quote engine's warning banner over a main frame and its warning popups, and the placement
// rule of stacked popups.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "qo/app/AppDetail.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/MiniAlertDlg.h"
#include "qo/app/PopupDetail.h"
#include "qo/app/PopupStack.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/frame/MainFrame.h"
#include "qo/services/SysParam.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "toolkit/PaintManager.h"
#include "toolkit/PopupControl.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/MulDiv.h"

namespace {

using app::detail::kAppTitleText;
using app::detail::kHelpAddressText;
using app::detail::kMessagePageTitle;
using app::detail::kPopupCloseButton;
using app::detail::kPopupCloseIcon;
using app::detail::kPopupHelpLink;
using app::detail::kPopupTextBoxId;
using app::detail::kProgramIcon;
constexpr UINT kSystemMessageText = 37029;
constexpr UINT kMessageLinkText = 37066;
constexpr UINT kCloseLinkText = 37240;
constexpr UINT kWarningKindFirst = 64966;  // + type - 1, for types 1 to 4
constexpr UINT kWarningKindOther = 64960;
constexpr UINT kWarningText1 = 64961;
constexpr UINT kWarningText2 = 64962;
constexpr UINT kWarningText2None = 64964;
constexpr UINT kWarningText3 = 64963;
constexpr UINT kWarningText4 = 64965;

constexpr UINT kWarningIcon = 7050;
constexpr int kMessageLink = 6541;
constexpr int kCloseLink = 6919;

constexpr COLORREF kFrameColour = RGB(192, 225, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kPanelBorder = RGB(64, 64, 64);

// Local time with a trailing space, so that the message can follow directly: "09:05:07 " takes 9
// characters of the 16.
std::string TimePrefix() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S ", &tm);
  return text;
}

// A resource format with exactly the given conversions ("%d", "%s" ...) in order; any other
// format (a text changed in the resource library) is used as a plain text.
bool FormatHas(const std::string& format, const std::vector<char>& kinds) {
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (i + 1 < format.size() && format[i + 1] == '%') {
      ++i;
      continue;
    }
    // The check comes before snprintf because a conversion without a matching argument would read
    // a wrong one. For {'d'}, "%d of 100%%" passes; "%5d" fails since the character after the
    // percent sign is 5, and "%d %d" fails for want of a second kind.
    if (next >= kinds.size() || i + 1 >= format.size() || format[i + 1] != kinds[next])
      return false;
    ++next;
    ++i;
  }
  return next == kinds.size();
}

CXTPPopupItem* AddBox(CXTPPopupControl* popup, const CRect& rc, COLORREF bg, COLORREF border) {
  return popup->AddItem(new CXTPPopupItem(&rc, nullptr, bg, border));
}

CXTPPopupItem* AddCaption(CXTPPopupControl* popup, const CRect& rc, const std::string& text,
                          COLORREF colour, UINT align, BOOL bBold, const LOGFONT* font) {
  CXTPPopupItem* item = popup->AddItem(new CXTPPopupItem(&rc, text.c_str()));
  item->SetTextColor(colour);
  item->SetTextAlignment(align);
  item->SetBold(bBold);
  // Without a font the item keeps the one it was made with.
  if (font) item->SetFont(font);
  return item;
}

CXTPPopupItem* AddIconItem(CXTPPopupControl* popup, const CRect& rc, UINT icon, CSize size,
                           BOOL bButton, int nId) {
  CXTPPopupItem* item = popup->AddItem(new CXTPPopupItem(&rc));
  item->SetIcon(icon, size);
  item->SetButton(bButton);
  item->SetID(nId);
  return item;
}

// The version text "<header part>,<link target>": split at its first comma.
void SplitVersionText(const std::string& text, std::string& first, std::string& second) {
  const size_t comma = text.find(',');
  // Without a comma the whole text becomes the first part and the second stays empty, which makes
  // ShowMessagePopup leave out the link. "a,b,c" gives "a" and "b,c".
  first = text.substr(0, comma);
  second = comma == std::string::npos ? std::string() : text.substr(comma + 1);
}

// The search goes on behind the inserted id, so an id that itself contains "@TSID" cannot make the
// loop endless. An empty id simply removes the placeholder.
std::string ReplaceTsid(std::string text, const std::string& id) {
  for (size_t at = text.find("@TSID"); at != std::string::npos;
       at = text.find("@TSID", at + id.size()))
    text.replace(at, 5, id);
  return text;
}

BOOL AnyFrameInDisplayMode2(const std::vector<CMainFrame*>& frames) {
  for (CMainFrame* frame : frames)
    if (frame->IsDisplayMode2()) return TRUE;
  return FALSE;
}

// A whole decimal number of the warning texts; 0 for anything else.
int WarningNumber(const std::string& text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The number counts only when strtol stopped at the end of the text: "12" gives 12, "12x" gives
  // 0. The callers reject 0 as a type and read it as the end of the warning when it is the state.
  return *end == '\0' ? static_cast<int>(value) : 0;
}

}  // namespace

// The warning text of a type and parameter, without its time.
std::string FormatWarningText(int nType, int nParam, const std::string& appTitle,
                              const std::string& rootFolder) {
  char text[1024];
  std::string format;
  switch (nType) {
    case 1:
      format = win::LoadStringText(kWarningText1);
      if (!FormatHas(format, {'d'})) return format;
      std::snprintf(text, sizeof text, format.c_str(), nParam);
      return text;
    case 2:
      // A parameter of 0 or less has its own text without a number, so no format check is needed
      // for it.
      if (nParam < 1) return win::LoadStringText(kWarningText2None);
      format = win::LoadStringText(kWarningText2);
      if (!FormatHas(format, {'d'})) return format;
      std::snprintf(text, sizeof text, format.c_str(), nParam);
      return text;
    case 3:
      return win::LoadStringText(kWarningText3);
    case 4:
      format = win::LoadStringText(kWarningText4);
      if (!FormatHas(format, {'d', 's', 's', 's'})) return format;
      // The title is passed twice, around the root folder; the order must match the kinds checked
      // above. Longer results are cut to the size of the buffer.
      std::snprintf(text, sizeof text, format.c_str(), nParam, appTitle.c_str(), rootFolder.c_str(),
                    appTitle.c_str());
      return text;
    default:
      return std::string();
  }
}

// ---- Fonts ----

namespace {
// The toolkit's regular font, nGrow units larger in size; null when it cannot be made.
std::unique_ptr<CFont> MakeGrownRegularFont(int nGrow) {
  LOGFONT lf = XTPPaintManager()->GetRegularLogFont();
  // A positive height is a cell height and a negative one a character height, so the size grows
  // away from zero: with nGrow 2, 12 becomes 14 and -12 becomes -14.
  lf.lfHeight += lf.lfHeight > 0 ? nGrow : -nGrow;
  auto font = std::make_unique<CFont>();
  if (!font->CreateFontIndirect(&lf)) return nullptr;
  return font;
}
}  // namespace

// Each popup keeps the size its own layout gives its text: the text popups (and the account
// notices) two units above the regular font, the pushed message popup one unit.
CFont* CFrameMgr::GetPopupFont() {
  // Made at the first request and then kept, because a window given a font does not own it and the
  // font must outlive its use there. When creation fails the member stays null, the caller gets
  // null, and the next call tries again.
  if (!m_pPopupFont) m_pPopupFont = MakeGrownRegularFont(2);
  return m_pPopupFont.get();
}

CFont* CFrameMgr::GetMessagePopupFont() {
  if (!m_pMessagePopupFont) m_pMessagePopupFont = MakeGrownRegularFont(1);
  return m_pMessagePopupFont.get();
}

CFont* CFrameMgr::GetWarningFont() {
  if (!m_pWarningFont) {
    LOGFONT lf = XTPPaintManager()->GetRegularLogFont();
    CClientDC dc(nullptr);
    // Only the face and style come from the regular font; the height is 16 pixels at 96 dpi,
    // scaled to the screen: 24 at 144 dpi.
    lf.lfHeight = MulDiv(16, dc.GetDeviceCaps(LOGPIXELSY), 96);
    auto font = std::make_unique<CFont>();
    if (font->CreateFontIndirect(&lf)) m_pWarningFont = std::move(font);
  }
  return m_pWarningFont.get();
}

// ---- The second list ----

CNoticePopupControl* CFrameMgr::FindPopup2(const CXTPPopupControl* pPopup) const {
  // Only addresses are compared and pPopup is not dereferenced, so a pointer from a notification
  // can be checked here before it is used. A result other than null proves that the popup is still
  // in the list.
  for (const auto& popup : m_arrPopups2)
    if (popup.get() == pPopup) return popup.get();
  return nullptr;
}

void CFrameMgr::RemovePopup2(CNoticePopupControl* pPopup) {
  // The other references to the popup are cleared before it is destroyed, so neither a warning
  // slot nor m_pBuildingPopup2 is left pointing at it. A popup that was in the list no longer
  // exists after this call, and the caller must not use its pointer again.
  for (CNoticePopupControl*& slot : m_arrWarningPopups)
    if (slot == pPopup) slot = nullptr;
  if (m_pBuildingPopup2 == pPopup) m_pBuildingPopup2 = nullptr;
  for (auto it = m_arrPopups2.begin(); it != m_arrPopups2.end(); ++it) {
    if (it->get() != pPopup) continue;
    // Out of the list before it goes: its window's last notices find nothing to act on.
    std::unique_ptr<CNoticePopupControl> gone = std::move(*it);
    m_arrPopups2.erase(it);
    // The text box is a child of the popup's window, so it is taken away while its parent still
    // exists.
    gone->DeleteTextBox();
    if (gone->GetSafeHwnd()) gone->DestroyWindow();
    return;
  }
}

void CFrameMgr::PlaceStackedPopup(int nWidth, int nHeight, int x, int y, CXTPPopupControl* pPopup,
                                  const std::vector<CXTPPopupControl*>& list) {
  if (!pPopup) return;
  // Only -1 for both coordinates means "keep the popup's own position"; if just one differs, both
  // are applied.
  if (x != -1 || y != -1) pPopup->SetPopupPos(CPoint(x, y));
  std::vector<CRect> others;
  for (CXTPPopupControl* other : list) {
    if (!other || other == pPopup) continue;
    const CPoint at = other->GetPopupPos();
    const CSize size = other->GetPopupSize();
    // A popup's position is its bottom right corner, so the rectangle extends up and to the left:
    // a popup of 320 by 240 at (1900, 1000) covers (1580, 760) to (1900, 1000). PlaceStackedAnchor
    // gets and returns such a corner too.
    others.emplace_back(at.x - size.cx, at.y - size.cy, at.x, at.y);
  }
  pPopup->SetPopupPos(PlaceStackedAnchor(CSize(nWidth, nHeight), pPopup->GetPopupPos(), others));
}

namespace {
// The result holds plain pointers without ownership, good only until the list loses an entry; the
// callers build it anew for each placement.
std::vector<CXTPPopupControl*> ListOf(
    const std::vector<std::unique_ptr<CNoticePopupControl>>& list) {
  std::vector<CXTPPopupControl*> out;
  for (const auto& p : list) out.push_back(p.get());
  return out;
}
}  // namespace

// ---- The message popup ----

void CFrameMgr::ShowMessagePopup() {
  const PopupStyle& style = m_popupStyles[kTextPopupStyle];
  auto owned = std::make_unique<CNoticePopupControl>();
  CNoticePopupControl* popup = owned.get();
  m_pBuildingPopup2 = popup;
  popup->RemoveAllItems();
  std::string header;
  std::string target;
  SplitVersionText(style.versionText, header, target);

  AddBox(popup, CRect(0, 0, 320, 240), kFrameColour, kBlack);
  AddBox(popup, CRect(5, 25, 315, 235), RGB(225, 232, 255), kPanelBorder);
  AddCaption(popup, CRect(50, 28, 200, 42), win::LoadStringText(kAppTitleText), RGB(0, 61, 178), 0,
             TRUE, nullptr);
  AddCaption(popup, CRect(50, 50, 312, 66), style.linkText, kBlack,
             DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER, FALSE, nullptr);
  // The link appears only when the version text named a target. Its id comes from the style, and
  // OnMessagePopupNotify opens the target only if that id equals kMessageLink.
  if (!target.empty()) {
    CXTPPopupItem* link =
        AddCaption(popup, CRect(190, 28, 312, 45), win::LoadStringText(kMessageLinkText), kBlack,
                   DT_SINGLELINE | DT_END_ELLIPSIS | DT_RIGHT, FALSE, nullptr);
    link->SetHyperLink(TRUE);
    link->SetID(style.nLinkCommand);
  }
  AddIconItem(popup, CRect(12, 30, 12, 30), kProgramIcon, CSize(32, 32), FALSE, 0);
  char headerText[512];
  std::snprintf(headerText, sizeof headerText, "%s [%s]",
                win::LoadStringText(kSystemMessageText).c_str(), header.c_str());
  AddCaption(popup, CRect(5, 1, 320, 25), headerText, RGB(255, 0, 0), DT_SINGLELINE | DT_VCENTER,
             TRUE, nullptr);
  AddIconItem(popup, CRect(300, 5, 317, 21), kPopupCloseIcon, CSize(16, 16), TRUE,
              kPopupCloseButton);

  popup->SetPaintManager(new CXTPPopupPaintManager);
  popup->SetPopupAnimation(xtpPopupAnimationNone);
  popup->SetShowDelay(style.nDisplayTime);
  popup->SetAnimateDelay(style.nAnimationTime);
  // The clamp comes before the cast because a BYTE would wrap: 300 would become 44, but is held at
  // 255.
  popup->SetTransparency(static_cast<BYTE>(std::clamp(style.nTransparency, 0, 255)));
  popup->SetPopupSize(CSize(320, 240));
  popup->AllowMove(TRUE);
  // The popup is not yet in the list at this point, so it is placed against the earlier ones only.
  PlaceStackedPopup(320, 240, m_ptAnchor2.x, m_ptAnchor2.y, popup, ListOf(m_arrPopups2));
  // In the list before it shows, so that every notice of its window is recognised.
  m_arrPopups2.push_back(std::move(owned));
  // RemovePopup2 destroys the popup that failed to show, so nothing after it may touch the
  // pointer.
  if (!popup->Show(this)) {
    RemovePopup2(popup);
    return;
  }
  auto edit = std::make_unique<CNoticeEdit>();
  if (edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_WANTRETURN | ES_READONLY |
                       ES_MULTILINE,
                   CRect(8, 70, 312, 232), popup, kPopupTextBoxId)) {
    if (CFont* font = GetMessagePopupFont()) edit->CWnd::SetFont(font);
    edit->SetWindowText(style.text.c_str());
    // The popup takes over the edit only when its window was created; otherwise the edit is
    // released at the end of this function and the popup stays up without its text.
    popup->SetTextBox(std::move(edit), TRUE);
  }
  // The window text serves as storage for the link target: OnMessagePopupNotify reads it back when
  // the link is clicked. Changing this text changes the page that opens.
  if (!target.empty()) popup->SetWindowText(target.c_str());
}

// ---- Warnings ----

void CFrameMgr::SetWarningTexts(int nType, int nParam, int nState) {
  m_strWarningType = std::to_string(nType);
  m_strWarningParam = std::to_string(nParam);
  m_strWarningState = std::to_string(nState);
}

CXTPPopupControl* CFrameMgr::GetWarningPopup(int nType) const {
  // Types 1 to 4 use slots 0 to 3. A slot is null until its popup has been shown and given its
  // text box, and again after the popup is removed.
  return nType >= 1 && nType <= 4 ? m_arrWarningPopups[nType - 1] : nullptr;
}

CXTPPopupControl* CFrameMgr::GetWarningBanner() const { return m_pWarningBanner.get(); }

void CFrameMgr::ShowWarningBanner() {
  // While a frame is in display mode 2 nothing changes, so a banner that is already up stays. The
  // same holds for a type outside 1 to 4 below.
  if (AnyFrameInDisplayMode2(m_arrMainFrames)) return;
  const int type = WarningNumber(m_strWarningType);
  const int state = WarningNumber(m_strWarningState);
  if (type < 1 || type > 4) return;
  CSysParam* params = GetSysParam();
  // A state of 0 ends the warning, and a non-zero mini warning setting suppresses the banner; both
  // take down the one that is up.
  if ((params && params->GetMiniWarningMsg() != 0) || state == 0) {
    m_pWarningBanner.reset();
    return;
  }
  m_pWarningBanner.reset();
  auto banner = std::make_unique<CMsgPopupControl>();
  // The banner's measures all follow from H. With a menu height of 20 and a caption height of 22,
  // H is 42 * 96 / 72 = 56 and the margin m is 56 / 6 = 9; the icon then runs from 9 to 46.
  const int H = (::GetSystemMetrics(SM_CYMENU) + ::GetSystemMetrics(SM_CYCAPTION)) * 96 / 72;
  const int m = H / 6;
  const std::string text =
      TimePrefix() + win::LoadStringText(kWarningKindFirst + static_cast<UINT>(type) - 1);
  LOGFONT lf = XTPPaintManager()->GetRegularLogFont();
  {
    // The program runs at one pixel density: the screen's is the frame manager window's.
    CClientDC screen(nullptr);
    lf.lfHeight = MulDiv(18, screen.GetDeviceCaps(LOGPIXELSY), 96);
  }
  // Measured in the bold weight it is drawn in: a text measured regular and drawn bold is wider
  // than its rectangle and would lose its end under the close button.
  lf.lfWeight = FW_BOLD;
  CSize textSize, charSize;
  {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    // The extra wide character leaves some room behind the text; its own size is used for the
    // close button's rectangle.
    textSize = dc.GetTextExtent(text + "\xE5\x9C\x8B");  // "國"
    charSize = dc.GetTextExtent("\xE5\x9C\x8B");
    // The old font goes back in before the block ends, because the new font is destroyed first and
    // must not be selected in a device context at that time.
    dc.SelectObject(old);
  }
  // One H on the left holds the icon and one on the right the close button: a text 300 wide with H
  // 56 gives 412.
  const int W = textSize.cx + 2 * H;
  AddBox(banner.get(), CRect(0, 0, W, H), RGB(255, 255, 211), XTP_POPUP_NOCOLOR);
  AddIconItem(banner.get(), CRect(m, m, 5 * H / 6, 5 * H / 6), kProgramIcon,
              CSize(5 * H / 6 - m, 5 * H / 6 - m), FALSE, 0);
  const int top = (H - textSize.cy) / 2;
  AddCaption(banner.get(), CRect(H, top, H + textSize.cx, top + textSize.cy), text, RGB(86, 85, 84),
             DT_WORDBREAK | DT_NOPREFIX, TRUE, &lf);
  AddIconItem(banner.get(), CRect(W - charSize.cx - m, m, W - m, m + charSize.cy), kPopupCloseIcon,
              CSize(16, 16), TRUE, kPopupCloseButton);
  banner->SetPaintManager(new CXTPPopupPaintManager);
  banner->SetPopupAnimation(xtpPopupAnimationNone);
  banner->SetShowDelay(0);
  banner->SetTransparency(200);
  banner->SetPopupSize(CSize(W, H));
  banner->AllowMove(FALSE);
  CMsgPopupControl* shown = banner.get();
  // The member takes the banner before Show, because OnMessagePopupNotify recognises it by
  // comparing with this member. The move leaves the object where it is, so the plain pointer stays
  // good.
  m_pWarningBanner = std::move(banner);
  // The first frame that is visible, enabled and not minimised carries the banner. If there is
  // none, the banner is kept but not shown.
  for (CMainFrame* frame : m_arrMainFrames) {
    if (!frame->GetSafeHwnd() || !frame->IsWindowVisible() || !frame->IsWindowEnabled() ||
        frame->IsIconic())
      continue;
    CRect rc;
    frame->GetWindowRect(&rc);
    // The position is the bottom right corner, so adding H to the frame's top lines up the upper
    // edges of banner and frame.
    shown->SetPopupPos(CPoint(rc.right, rc.top + H));
    shown->Show(this);
    break;
  }
}

void CFrameMgr::ShowWarningPopup() {
  if (AnyFrameInDisplayMode2(m_arrMainFrames)) return;
  const int type = WarningNumber(m_strWarningType);
  if (type < 1 || type > 4) return;
  // Each type has at most one popup, so the old one goes first. This happens before the state is
  // looked at, so a state of 0 just takes the popup down and shows no new one.
  if (CNoticePopupControl* old = m_arrWarningPopups[type - 1]; old && FindPopup2(old))
    RemovePopup2(old);
  m_arrWarningPopups[type - 1] = nullptr;
  if (WarningNumber(m_strWarningState) == 0) return;

  auto owned = std::make_unique<CNoticePopupControl>();
  CNoticePopupControl* popup = owned.get();
  m_pBuildingPopup2 = popup;
  // The regular font is the fallback for when the warning font could not be made.
  LOGFONT lf = XTPPaintManager()->GetRegularLogFont();
  if (CFont* font = GetWarningFont()) font->GetLogFont(&lf);
  AddBox(popup, CRect(0, 0, 320, 160), kFrameColour, kBlack);
  AddBox(popup, CRect(5, 25, 315, 155), RGB(255, 255, 211), kPanelBorder);
  AddCaption(popup, CRect(12, 5, 200, 25), win::LoadStringText(kAppTitleText), RGB(19, 113, 199), 0,
             FALSE, &lf);
  AddIconItem(popup, CRect(13, 33, 48, 68), kWarningIcon, CSize(35, 35), FALSE, 0);
  const UINT kindText =
      type >= 1 && type <= 4 ? kWarningKindFirst + static_cast<UINT>(type) - 1 : kWarningKindOther;
  AddCaption(popup, CRect(56, 44, 300, 60), win::LoadStringText(kindText), kBlack,
             DT_SINGLELINE | DT_VCENTER, TRUE, &lf);
  CXTPPopupItem* closeLink =
      AddCaption(popup, CRect(220, 1, 300, 25), win::LoadStringText(kCloseLinkText), kBlack,
                 DT_SINGLELINE | DT_VCENTER, FALSE, &lf);
  closeLink->SetHyperLink(TRUE);
  // OnMessagePopupNotify has no branch for this id; the click runs through to its common end,
  // which closes the popup.
  closeLink->SetID(kCloseLink);
  AddIconItem(popup, CRect(300, 5, 317, 21), kPopupCloseIcon, CSize(16, 16), TRUE,
              kPopupCloseButton);
  popup->SetPaintManager(new CXTPPopupPaintManager);
  popup->SetPopupAnimation(xtpPopupAnimationNone);
  popup->SetShowDelay(0);
  popup->SetAnimateDelay(m_popupStyles[kMessagePopupStyle].nAnimationTime);
  popup->SetPopupSize(CSize(320, 160));
  popup->AllowMove(TRUE);
  PlaceStackedPopup(320, 160, m_ptAnchor2.x, m_ptAnchor2.y, popup, ListOf(m_arrPopups2));
  // As with the message popup, the list must own it before Show, so that FindPopup2 recognises it
  // in notifications. The warning slot is not filled yet, so it stays null if Show fails.
  m_arrPopups2.push_back(std::move(owned));
  if (!popup->Show(this)) {
    RemovePopup2(popup);
    return;
  }
  CUserFolders* folders = GetUserFolders();
  const std::string text =
      TimePrefix() + FormatWarningText(type, WarningNumber(m_strWarningParam),
                                       win::LoadStringText(kAppTitleText),
                                       folders ? folders->GetRootFolder() : std::string());
  // The box comes after Show because it needs the popup's window as its parent. The text in it is
  // put together once, so its time is that of this call and does not run on.
  auto box = std::make_unique<CEdit>();
  if (box->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_WANTRETURN | ES_READONLY | ES_MULTILINE,
                  CRect(6, 78, 312, 154), popup, kPopupTextBoxId)) {
    if (CFont* font = GetWarningFont()) box->SetFont(font);
    box->SetWindowText(text.c_str());
    // The box belongs to the popup; its window's user data stays empty.
    popup->SetTextBox(std::move(box), FALSE);
  }
  // From here on the slot and the list refer to the same popup; the list owns it, and RemovePopup2
  // clears the slot.
  m_arrWarningPopups[type - 1] = popup;
}

// ---- The banner's and the second list's notifications ----

BOOL CFrameMgr::OnMessagePopupNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam == XTP_PCN_ITEMCLICK) {
    auto* item = reinterpret_cast<CXTPPopupItem*>(lParam);
    if (!item) return FALSE;
    // The banner reacts to its close button only. Other clicks on it go on to FindPopup2, which
    // does not find it, and end with FALSE.
    if (m_pWarningBanner && item->GetPopupControl() == m_pWarningBanner.get() &&
        item->GetID() == kPopupCloseButton) {
      // This destroys the banner, so the item must not be used after it.
      m_pWarningBanner.reset();
      return TRUE;
    }
    CNoticePopupControl* popup = FindPopup2(item->GetPopupControl());
    if (!popup) return FALSE;
    const int id = item->GetID();
    if (id == kMessageLink) {
      std::string target;
      // The target is the window text set by ShowMessagePopup. It has to be read before the popup
      // is closed below.
      if (popup->GetSafeHwnd()) popup->GetWindowText(target);
      if (!target.empty()) {
        std::string headers;
        if (CMgrQov* qov = GetMgrQov()) qov->BuildWebHeaders(headers);
        std::string serviceId;
        if (CMgrNX2* nx = GetMgrNX()) serviceId = nx->GetTradeServiceId(0);
        // Without a trade manager the id is empty and "@TSID" just drops out of the address;
        // without a data-service manager the headers stay empty.
        OpenUrlInBrowser(ReplaceTsid(target, serviceId), headers,
                         win::LoadStringText(kMessagePageTitle), "_blank");
      }
    } else if (id == kPopupHelpLink) {
      OpenUrlInBrowser(win::LoadStringText(kHelpAddressText), "", "", "");
    }
    // Whatever item was clicked, the popup closes. It stays in the list for now: the notice of the
    // closed state below removes and destroys it.
    popup->DeleteTextBox();
    popup->Close();
    return TRUE;
  }
  if (wParam == XTP_PCN_STATECHANGED) {
    // For a state change lParam is the popup itself, not an item, so it is looked up in the list
    // before its state is asked.
    CNoticePopupControl* popup = FindPopup2(reinterpret_cast<CXTPPopupControl*>(lParam));
    if (!popup) return FALSE;
    if (popup->GetPopupState() == xtpPopupStateCollapsing) {
      // The text box goes as soon as the popup starts to collapse; the popup itself stays until it
      // reports the closed state.
      popup->DeleteTextBox();
      return FALSE;
    }
    if (popup->GetPopupState() == xtpPopupStateClosed) {
      RemovePopup2(popup);
      return TRUE;
    }
    return FALSE;
  }
  return FALSE;
}

// Takes down the banner, then the second list from its end, where each RemovePopup2 call drops one
// entry until the list is empty. For the notice and alert popups only the windows are destroyed;
// their member pointers keep their values, and missing windows are skipped.
void CFrameMgr::DestroyPopups() {
  m_pWarningBanner.reset();
  while (!m_arrPopups2.empty()) RemovePopup2(m_arrPopups2.back().get());
  if (m_pNoticePopup) {
    m_pNoticePopup->DeleteTextBox();
    if (m_pNoticePopup->GetSafeHwnd()) m_pNoticePopup->DestroyWindow();
  }
  if (m_pAlertPopup && m_pAlertPopup->GetSafeHwnd()) m_pAlertPopup->DestroyWindow();
}
