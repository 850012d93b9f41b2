// The frame manager's active-report warnings: which pushed reports warn, the warning cards stacked
// at the bottom right of the screen (or the rows of the account-notice dialog), their clicks, and
// the stacked text popup.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "qo/app/ActReportPopup.h"
#include "qo/app/ActReportText.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/PopupDetail.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/frame/MainFrame.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeDataLoadDlg.h"
#include "qo/services/StatusBar.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/trade/NoticeKey.h"
#include "qo/trade/WinActReportDlg.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/PaintManager.h"
#include "win/Module.h"
#include "win/Monitor.h"

namespace {

using app::detail::kAppTitleText;
using app::detail::kPopupCloseButton;
using app::detail::kPopupCloseIcon;
using app::detail::kPopupHelpLink;
using app::detail::kPopupTextBoxId;
using app::detail::kProgramIcon;

// The settings of the login record (masks of "ActReportAuto", "ActReportWarn", "ActReportStyle").
constexpr int kActReportOn = 0x2;
// The two bits work independently: a login value of 3 lets both kinds warn and 0 silences both. A
// report that carries neither ACTREP_ORDER nor ACTREP_DEAL is not held back by this value.
constexpr int kWarnOrders = 0x1;
constexpr int kWarnDeals = 0x2;
constexpr int kActReportDialogStyle = 0x2;

// The card.
constexpr int kCardWidth = 282;
// The panel and the texts end at height - 5, so the 30 extra pixels of a marked card all go to the
// text area: it ends at 163 on a plain card and at 193 on a marked one.
constexpr int kCardHeight = 168;
constexpr int kMarkedCardHeight = 198;
constexpr UINT kCardIcon = 4;
// These ids tie the items built in ShowActWarnning to the cases in OnActReportPopupNotify.
// kCardCloseItem has no case of its own there and closes its card through the default branch.
constexpr int kDetailsItem = 6701;
constexpr int kCardCloseItem = 6702;
constexpr int kCloseAllItem = 6698;
constexpr int kErrorKeyItem = 7150;
enum : UINT {
  kDetailsText = 37238,
  kTimeText = 37258,
  kHeaderOrder = 37235,
  kHeaderMarked = 37239,
  kHeaderDeal = 37236,
  kHeaderOther = 37237,
  kCloseAllText = 37240,
  kTextPopupHeader = 37029,
  kTextPopupHeaderTag = 64613,
  kTextPopupSubtitle = 64621,
};
constexpr COLORREF kCardFrame = RGB(236, 233, 217);
constexpr int kCardFontHeight = 15;
constexpr int kCardTitleFontHeight = 18;
constexpr COLORREF kCardBorder = RGB(172, 168, 153);

// The report groups of the market types: stocks 1, futures and options 2, Hong Kong 3.
int ReportGroupOf(int dealType) {
  // Types not named here fall into group 2, so a new market type follows the futures and options
  // setting until it gets its own case.
  switch (dealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return 1;
    case DEAL_HK:
      return 3;
    default:
      return 2;
  }
}

// A side that is neither buy nor sell takes the frame's colour, so that only the border sets the
// panel off from the card.
COLORREF PanelColour(int side) {
  return side == NX_SIDE_BUY    ? RGB(254, 244, 244)
         : side == NX_SIDE_SELL ? RGB(202, 255, 202)
                                : kCardFrame;
}

COLORREF TextColour(int side) {
  return side == NX_SIDE_BUY    ? RGB(255, 50, 50)
         : side == NX_SIDE_SELL ? RGB(54, 165, 0)
                                : RGB(0, 0, 0);
}

CXTPPopupItem* AddCardBox(CXTPPopupControl* popup, const CRect& rc, COLORREF bg, COLORREF border) {
  return popup->AddItem(new CXTPPopupItem(&rc, nullptr, bg, border));
}

// Returns the item so that the caller can go on to set its font, id or link.
CXTPPopupItem* AddCardText(CXTPPopupControl* popup, const CRect& rc, const std::string& text,
                           COLORREF colour, UINT align, BOOL bold) {
  CXTPPopupItem* item = popup->AddItem(new CXTPPopupItem(&rc, text.c_str()));
  item->SetTextColor(colour);
  item->SetTextAlignment(align);
  item->SetBold(bold);
  return item;
}

// The card's texts are in Arial; the item's bold switch still applies.
LOGFONT CardFont(int height) {
  // Starting from the toolkit's regular font keeps its weight and character set; only face and
  // height are replaced.
  LOGFONT lf = XTPPaintManager()->GetRegularLogFont();
  // strncpy fills the rest of the copied range with zeros, so no tail of a longer old face name
  // stays behind the new one.
  std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
  // A negative lfHeight asks for a character height, a positive one for a cell height that
  // includes the leading.
  lf.lfHeight = -height;
  return lf;
}

// Gives the time of day in the machine's time zone, without the date. The eight characters and the
// terminator fit the buffer.
std::string TimeText(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &tm);
  return text;
}

// An empty list answers FALSE. Only the text popup asks this; the warning cards are shown whatever
// the display mode.
BOOL AnyMainFrameInDisplayMode2(const std::vector<CMainFrame*>& frames) {
  for (CMainFrame* frame : frames)
    if (frame->IsDisplayMode2()) return TRUE;
  return FALSE;
}

}  // namespace

// A card that never got a window receives no OnDestroy, so the order is released here as well.
// After OnDestroy the pointer is already empty and this does nothing.
CActReportPopup::~CActReportPopup() { m_pOrder.reset(); }

void CActReportPopup::OnDestroy() {
  // The card's window owns the order it shows.
  m_pOrder.reset();
  CXTPPopupControl::OnDestroy();
}

// ---- Which reports warn ----

BOOL CFrameMgr::IsActReportWanted(const COrder* pOrder) {
  if (!pOrder) return FALSE;
  const int flags = pOrder->m_nReportFlags;
  // New orders and pending reports warn only with the broker's mark.
  if ((flags & ACTREP_NEW) && !(flags & ACTREP_MARKED)) return FALSE;
  if ((flags & ACTREP_PENDING) && !(flags & ACTREP_MARKED)) return FALSE;
  // A service without a setting object filters nothing, so its reports count as wanted. With one,
  // a notify value of 0 or less switches this status off for the market group: a Hong Kong order
  // is looked up in group 3.
  if (CTradeSvcSetting* setting = GetTradeSvcSetting(pOrder->m_strServiceID)) {
    if (setting->GetActReportNotify(ReportGroupOf(pOrder->m_nDealType), pOrder->m_nReportStatus) <=
        0)
      return FALSE;
  }
  return m_nMiniMode == kModeNormal;
}

// TRUE means that the report passed the filters; whether a card could then be shown is not part of
// the answer.
BOOL CFrameMgr::OnActReport(const COrder* pOrder) {
  if (!pOrder) return FALSE;
  CLoginInfo* login = GetLoginInfo();
  if (!login || !(login->GetLoginInfoInt19() & kActReportOn)) return FALSE;
  const int warn = login->GetLoginInfoInt20();
  // With a warn value of 2 an order report stops here and a deal report goes on. A report that has
  // both flags needs both bits.
  if ((pOrder->m_nReportFlags & ACTREP_ORDER) && !(warn & kWarnOrders)) return FALSE;
  if ((pOrder->m_nReportFlags & ACTREP_DEAL) && !(warn & kWarnDeals)) return FALSE;
  if (!IsActReportWanted(pOrder)) {
    QoLog().Write(QOLOG_INFO, "msn msg be filtered!!");
    return FALSE;
  }
  // The warning works on its own copy, so the caller's order may change or go while the card is
  // still on the screen.
  ShowActWarnning(std::make_unique<COrder>(*pOrder), FALSE);
  return TRUE;
}

// This way in skips the login's switches and the service's notify setting: only the broker's mark
// and the normal window mode count. TRUE as the second argument gives the taller card.
void CFrameMgr::OnMarkedOrder(const COrder* pOrder) {
  if (!pOrder || !(pOrder->m_nReportFlags & ACTREP_MARKED) || m_nMiniMode != kModeNormal) return;
  ShowActWarnning(std::make_unique<COrder>(*pOrder), TRUE);
}

BOOL CFrameMgr::GetReportContent(const COrder* pOrder, std::string* pTitle, std::string* pSubtitle,
                                 std::string* pDescription, std::string* pTime, BOOL bMarked) {
  // The outputs are written only after the texts have been built, so a failure leaves the caller's
  // strings as they were.
  if (!pOrder || !pTitle || !pSubtitle || !pDescription || !pTime) return FALSE;
  ActReportTexts texts;
  if (!BuildActReportTexts(*pOrder, bMarked, GetTradeSvcSetting(pOrder->m_strServiceID), texts))
    return FALSE;
  *pTitle = texts.title;
  *pSubtitle = texts.subtitle;
  *pDescription = texts.description;
  *pTime = texts.time;
  return TRUE;
}

BOOL CFrameMgr::ShowActWarnning(std::unique_ptr<COrder> pOrder, BOOL bMarked) {
  // From here the order belongs to this function. On the dialog route the copy ends with the call;
  // on the card route it passes to the card, which needs it for its clicks.
  if (!pOrder) return FALSE;
  std::string title, subtitle, description, time;
  if (!GetReportContent(pOrder.get(), &title, &subtitle, &description, &time, bMarked)) {
    QoLog().Write(QOLOG_INFO, "CFrameMgr::GetReportContent() fali!! ");
    return 0;
  }
  // Moving the pointer into the card later does not move the order itself, so this reference stays
  // usable while the card holds it, and pOrder must not be read after that move.
  const COrder& o = *pOrder;
  // A spread has two legs, so its log line carries a second symbol.
  const bool spread = o.m_nTradeType == NX_TT_FUT_SPREAD || o.m_nTradeType == NX_TT_OPT_SPREAD;
  auto logShown = [&](const char* how) {
    // Account numbers stay out of the log: the symbol, the number and the report's own texts.
    if (spread)
      QoLog().Write(QOLOG_INFO, "CFrameMgr::ShowActWarnning show %s!! - %s,%s,%s,%s,%d", how,
                    o.m_strSymbol.c_str(), o.m_strLeg2Symbol.c_str(), o.m_strOrderNo.c_str(),
                    o.m_strReportText.c_str(), o.m_nReportFlags);
    else
      QoLog().Write(QOLOG_INFO, "CFrameMgr::ShowActWarnning show %s!! - %s,%s,%s,%d", how,
                    o.m_strSymbol.c_str(), o.m_strOrderNo.c_str(), o.m_strReportText.c_str(),
                    o.m_nReportFlags);
  };

  CLoginInfo* login = GetLoginInfo();
  // Without a login record the style cannot be read and the report gets a card.
  if (login && (login->GetActReportStyle() & kActReportDialogStyle)) {
    CreateDueActReportDialog();
    if (m_pActReportDlg && m_pActReportDlg->GetSafeHwnd()) {
      // The row gets the plain time of day in place of the time text that GetReportContent
      // returned.
      time = TimeText(o.m_nReportTime);
      m_pActReportDlg->AddNotice(o, title, subtitle, description, time);
      // The first notice puts the dialog in the corner of the screen. Later ones only show it, so
      // a position the user has dragged it to is kept.
      if (!m_pActReportDlg->m_bPlaced)
        PlaceActReportDialog();
      else
        m_pActReportDlg->ShowWindow(SW_SHOW);
    }
    logShown("DLG");
    return 1;
  }

  const int height = bMarked ? kMarkedCardHeight : kCardHeight;
  auto owned = std::unique_ptr<CActReportPopup, CTradeDelete>(new CActReportPopup);
  // The raw pointer serves the rest of the function, because owned is empty once the card has
  // moved into m_arrPopups1.
  CActReportPopup* card = owned.get();
  // The member keeps naming the newest card after a successful Show. It is cleared when that card
  // closes, when Show fails and when the cards are destroyed together.
  m_pBuildingPopup1 = card;
  const COLORREF text = TextColour(o.m_nSide);
  const LOGFONT cardFont = CardFont(kCardFontHeight);
  AddCardBox(card, CRect(0, 0, kCardWidth, height), kCardFrame, kCardBorder);
  // The panel starts at 25 and leaves a strip above it for the header, the close button and the
  // close-all link.
  AddCardBox(card, CRect(5, 25, 277, height - 5), PanelColour(o.m_nSide), kCardBorder);
  CXTPPopupItem* details = AddCardText(card, CRect(222, 27, 282, 45),
                                       win::LoadStringText(kDetailsText), RGB(0, 0, 0), 0, FALSE);
  details->SetID(kDetailsItem);
  details->SetFont(&cardFont);
  AddCardText(card, CRect(50, 45, 282, 63),
              win::LoadStringText(kTimeText) + TimeText(o.m_nReportTime), RGB(0, 0, 0), 0, FALSE)
      ->SetFont(&cardFont);
  const LOGFONT titleFont = CardFont(kCardTitleFontHeight);
  CXTPPopupItem* titleItem =
      AddCardText(card, CRect(8, 70, 274, height - 5), title, text, DT_WORDBREAK, TRUE);
  titleItem->SetFont(&titleFont);
  // The link follows the report's own flag and not bMarked, so a marked order that came through
  // OnActReport also gets a clickable title, on a card of the plain height.
  if (o.m_nReportFlags & ACTREP_MARKED) {
    titleItem->SetHyperLink(TRUE);
    titleItem->SetID(kErrorKeyItem);
  }
  // Each text starts below the one before it, at the height it needs.
  int top = 70 + titleItem->CalculateHeight();
  // A title 40 pixels high puts the subtitle at 110; if that takes 20, the description starts at
  // 130. The rectangles all keep the same bottom edge, so long texts leave less room for the ones
  // after them.
  for (const std::string* part : {&subtitle, &description}) {
    CXTPPopupItem* item =
        AddCardText(card, CRect(8, top, 274, height - 5), *part, text, DT_WORDBREAK, FALSE);
    item->SetFont(&cardFont);
    top += item->CalculateHeight();
  }
  // The rectangle is only a point, the icon's top left corner; the size comes from SetIcon.
  CXTPPopupItem* icon = card->AddItem(new CXTPPopupItem(CRect(12, 30, 12, 30)));
  icon->SetIcon(kCardIcon, CSize(32, 32));
  // The order flag is tested first, so a report with both flags is headed as an order. The mark
  // changes the header of orders only.
  const UINT header = (o.m_nReportFlags & ACTREP_ORDER)
                          ? ((o.m_nReportFlags & ACTREP_MARKED) ? kHeaderMarked : kHeaderOrder)
                      : (o.m_nReportFlags & ACTREP_DEAL) ? kHeaderDeal
                                                         : kHeaderOther;
  AddCardText(card, CRect(5, 0, 282, 25), win::LoadStringText(header), RGB(0, 0, 0),
              DT_SINGLELINE | DT_VCENTER, TRUE)
      ->SetFont(&cardFont);
  CXTPPopupItem* close = card->AddItem(new CXTPPopupItem(CRect(261, 4, 277, 20)));
  close->SetIcon(kPopupCloseIcon, CSize(16, 16));
  close->SetButton(TRUE);
  close->SetID(kCardCloseItem);
  CXTPPopupItem* closeAll = AddCardText(card, CRect(200, 4, 259, 30),
                                        win::LoadStringText(kCloseAllText), RGB(0, 0, 0), 0, FALSE);
  closeAll->SetHyperLink(TRUE);
  closeAll->SetID(kCloseAllItem);
  closeAll->SetFont(&cardFont);

  card->SetPaintManager(new CXTPPopupPaintManager);
  card->SetPopupAnimation(xtpPopupAnimationNone);
  // The card stays until it is closed.
  card->SetShowDelay(0);
  card->SetAnimateDelay(500);
  card->SetTransparency(242);
  card->SetPopupSize(CSize(kCardWidth, height));
  card->AllowMove(TRUE);
  // The list is taken before the new card joins it, so the card is not placed against itself.
  std::vector<CXTPPopupControl*> others;
  for (const auto& other : m_arrPopups1) others.push_back(other.get());
  PlaceStackedPopup(kCardWidth, height, m_ptAnchor1.x, m_ptAnchor1.y, card, others);
  // The order and the list entry must be in place before Show, because the notifications find a
  // card through m_arrPopups1 and a click on a card without an order merely closes it.
  card->SetOrder(std::move(pOrder));
  m_arrPopups1.push_back(std::move(owned));
  if (!card->Show(this)) {
    // The failed card is the entry just added; dropping it destroys the card together with its
    // order.
    m_arrPopups1.pop_back();
    m_pBuildingPopup1 = nullptr;
    return 0;
  }
  logShown("msn");
  return 1;
}

// Puts the dialog at the bottom right of the primary monitor and shows it at its present size,
// above ordinary windows.
void CFrameMgr::PlaceActReportDialog() {
  if (!m_pActReportDlg || !m_pActReportDlg->GetSafeHwnd()) return;
  m_pActReportDlg->m_bPlaced = TRUE;
  MONITORINFO info{};
  // GetMonitorInfo fails unless the size of the structure is filled in first.
  info.cbSize = sizeof info;
  ::GetMonitorInfo(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  // The work area leaves out the taskbar. With one that ends at 1920 by 1040, a dialog of 400 by
  // 300 goes to 1520, 740.
  const CRect work(info.rcWork);
  CRect rc;
  m_pActReportDlg->GetWindowRect(&rc);
  ::SetWindowPos(m_pActReportDlg->GetSafeHwnd(), HWND_TOPMOST, work.right - rc.Width(),
                 work.bottom - rc.Height(), rc.Width(), rc.Height(), SWP_SHOWWINDOW);
}

LRESULT CFrameMgr::OnShowActReportDialog(WPARAM, LPARAM) {
  // The message works as a toggle: the first one places and shows the dialog, each later one hides
  // it if it is visible and shows it if not.
  CreateDueActReportDialog();
  if (!m_pActReportDlg || !m_pActReportDlg->GetSafeHwnd()) return 1;
  if (m_pActReportDlg->m_bPlaced)
    m_pActReportDlg->ShowWindow(m_pActReportDlg->IsWindowVisible() ? SW_HIDE : SW_SHOW);
  else
    PlaceActReportDialog();
  return 1;
}

LRESULT CFrameMgr::OpenNoticeOrder(WPARAM wParam, LPARAM lParam) {
  // The answer is 1 in every case, so the sender cannot tell from it whether an order was opened.
  if (wParam != 1 || !m_pActReportDlg) return 1;
  // A notice freed before this message came (delete-all, the login switched off) opens nothing.
  if (const ActReportNotice* notice = m_pActReportDlg->FindNotice(lParam))
    OpenNoticeInFirstFrame(notice->m_order);
  return 1;
}

void CFrameMgr::OpenNoticeInFirstFrame(const COrder& order) {
  CMainFrame* frame = GetMainFrame(0);
  if (!frame || !frame->GetSafeHwnd()) return;
  // A minimised frame is restored first, or the opened order would stay out of sight.
  if (frame->IsIconic()) frame->ShowWindow(SW_RESTORE);
  frame->OpenTradeLink(BuildNoticeKey(&order));
}

// ---- The cards' clicks and their end ----

BOOL CFrameMgr::OnActReportPopupNotify(WPARAM wParam, LPARAM lParam) {
  // The meaning of lParam depends on wParam: the clicked item here, the popup control for a state
  // change. The cast must therefore follow the test.
  if (wParam == XTP_PCN_ITEMCLICK) {
    auto* item = reinterpret_cast<CXTPPopupItem*>(lParam);
    if (!item) return FALSE;
    CActReportPopup* card = nullptr;
    for (const auto& c : m_arrPopups1)
      if (c.get() == item->GetPopupControl()) card = c.get();
    // FALSE tells the caller that the item is on none of these cards.
    if (!card) return FALSE;
    const COrder* order = card->GetOrder();
    if (!order) {
      card->Close();
      return TRUE;
    }
    switch (item->GetID()) {
      case kCloseAllItem:
        // A closing card that reports its state back to this function is erased from m_arrPopups1,
        // which would break a loop over the list itself. The loop therefore walks a copy of the
        // pointers.
        for (const auto& c : std::vector<CActReportPopup*>([&] {
               std::vector<CActReportPopup*> all;
               for (const auto& p : m_arrPopups1) all.push_back(p.get());
               return all;
             }()))
          c->Close();
        break;
      case kDetailsItem:
        // The card's details open the order as a notice of the dialog does.
        OpenNoticeInFirstFrame(*order);
        // Closing comes last: the card owns the order, so neither may be used after this.
        card->Close();
        break;
      // The card stays open, so its details can still be opened afterwards. The text is in a local
      // string before the box appears, and nothing of the card is read after that.
      case kErrorKeyItem: {
        std::string message;
        LookupTradeErrorMessage(order->m_strErrorKey, message);
        ShowMessageBox(nullptr, message.c_str(), MB_OK);
        break;
      }
      default:
        card->Close();
        break;
    }
    return TRUE;
  }
  if (wParam == XTP_PCN_STATECHANGED) {
    auto* control = reinterpret_cast<CXTPPopupControl*>(lParam);
    for (auto it = m_arrPopups1.begin(); it != m_arrPopups1.end(); ++it) {
      if (it->get() != control) continue;
      // Other states, such as opening or being shown, leave the card in the list and the message
      // unhandled.
      if (control->GetPopupState() != xtpPopupStateClosed) return FALSE;
      // Out of the list before it goes; its window takes the order copy with it.
      auto gone = std::move(*it);
      m_arrPopups1.erase(it);
      if (m_pBuildingPopup1 == gone.get()) m_pBuildingPopup1 = nullptr;
      // The window goes while the object still exists, so that OnDestroy can run on it; the object
      // follows when gone leaves its scope.
      if (gone->GetSafeHwnd()) gone->DestroyWindow();
      return TRUE;
    }
  }
  return FALSE;
}

void CFrameMgr::DestroyActReportPopups() {
  // Taking one card at a time from the back keeps the loop valid even if destroying a window leads
  // to further changes of the list.
  while (!m_arrPopups1.empty()) {
    auto gone = std::move(m_arrPopups1.back());
    m_arrPopups1.pop_back();
    if (gone->GetSafeHwnd()) gone->DestroyWindow();
  }
  m_pBuildingPopup1 = nullptr;
}

// ---- The text popup ----

BOOL CFrameMgr::ShowTextPopup(const char* text) {
  if (!text || AnyMainFrameInDisplayMode2(m_arrMainFrames)) return FALSE;
  const PopupStyle& style = m_popupStyles[kTextPopupStyle];
  auto owned = std::make_unique<CNoticePopupControl>();
  CNoticePopupControl* popup = owned.get();
  m_pBuildingPopup2 = popup;
  AddCardBox(popup, CRect(0, 0, 320, 240), RGB(192, 225, 255), RGB(0, 0, 0));
  AddCardBox(popup, CRect(5, 25, 315, 235), RGB(225, 232, 255), RGB(64, 64, 64));
  CXTPPopupItem* title = AddCardText(popup, CRect(50, 28, 200, 42),
                                     win::LoadStringText(kAppTitleText), RGB(0, 61, 178), 0, TRUE);
  title->SetHyperLink(TRUE);
  title->SetID(kPopupHelpLink);
  CXTPPopupItem* subtitle =
      AddCardText(popup, CRect(50, 50, 312, 66), win::LoadStringText(kTextPopupSubtitle),
                  RGB(0, 0, 0), DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER, FALSE);
  LOGFONT larger = XTPPaintManager()->GetRegularLogFont();
  // The sign of lfHeight tells cell from character height and must survive, so the size grows away
  // from zero: 12 becomes 14 and -12 becomes -14.
  larger.lfHeight += larger.lfHeight > 0 ? 2 : -2;
  subtitle->SetFont(&larger);
  CXTPPopupItem* icon = popup->AddItem(new CXTPPopupItem(CRect(12, 30, 12, 30)));
  icon->SetIcon(kProgramIcon, CSize(32, 32));
  AddCardText(
      popup, CRect(5, 1, 320, 25),
      win::LoadStringText(kTextPopupHeader) + " [" + win::LoadStringText(kTextPopupHeaderTag) + "]",
      RGB(255, 0, 0), DT_SINGLELINE | DT_VCENTER, TRUE);
  CXTPPopupItem* close = popup->AddItem(new CXTPPopupItem(CRect(300, 5, 317, 21)));
  close->SetIcon(kPopupCloseIcon, CSize(16, 16));
  close->SetButton(TRUE);
  close->SetID(kPopupCloseButton);
  popup->SetPaintManager(new CXTPPopupPaintManager);
  popup->SetPopupAnimation(xtpPopupAnimationNone);
  // Unlike the cards, this popup leaves by itself after the style's display time; a time of 0
  // would keep it open as it does them.
  popup->SetShowDelay(style.nDisplayTime);
  popup->SetAnimateDelay(style.nAnimationTime);
  // Without the clamp the cast would wrap: 300 would turn into 44 and not into 255.
  popup->SetTransparency(static_cast<BYTE>(std::clamp(style.nTransparency, 0, 255)));
  popup->SetPopupSize(CSize(320, 240));
  popup->AllowMove(TRUE);
  // Text popups stack only against each other and from their own anchor; the warning cards are not
  // considered.
  std::vector<CXTPPopupControl*> others;
  for (const auto& other : m_arrPopups2) others.push_back(other.get());
  PlaceStackedPopup(320, 240, m_ptAnchor2.x, m_ptAnchor2.y, popup, others);
  m_arrPopups2.push_back(std::move(owned));
  if (!popup->Show(this)) {
    RemovePopup2(popup);
    return FALSE;
  }
  // The edit is a child window and needs the popup's window as its parent, which is why it is made
  // only after Show.
  auto edit = std::make_unique<CNoticeEdit>();
  if (edit->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_WANTRETURN | ES_READONLY | ES_MULTILINE,
                   CRect(8, 70, 312, 232), popup, kPopupTextBoxId)) {
    if (CFont* font = GetPopupFont()) edit->CWnd::SetFont(font);
    edit->SetWindowText(text);
    popup->SetTextBox(std::move(edit), TRUE);
  }
  return TRUE;
}

// ---- The report services' state ----

int CFrameMgr::ComposeMessageServiceState(const std::vector<const CMsgConnection*>& connections,
                                          std::string* pText) {
  // The status bars' message-service pane shows the same text.
  std::vector<CStatusConnection> table;
  // Null entries are skipped and the others keep their order.
  for (const CMsgConnection* connection : connections)
    if (connection)
      table.push_back({connection->m_strName, connection->m_strHost, connection->m_nPort,
                       connection->m_nConnected});
  return CStatusBar::ComposeMessageServiceState(table, pText);
}

void CFrameMgr::OnReportServiceNotice(LPARAM) {
  // Without a message manager the list stays empty, and the state is still composed and passed on.
  std::vector<const CMsgConnection*> connections;
  if (CMgrMsg* messages = GetMgrMsg())
    for (const auto& entry : messages->GetConnections()) connections.push_back(entry.second.get());
  std::string text;
  const int state = ComposeMessageServiceState(connections, &text);
  // This comes before the test for repeats, so the deal manager gets the state on each notice,
  // even when the log has nothing new.
  if (CDealMgr* deals = DealMgr()) deals->SetPushState(state);
  // Every main frame hears the notice: the log takes a change once.
  if (state == m_nReportState && text == m_strReportStateText) return;
  m_nReportState = state;
  m_strReportStateText = text;
  AddCommLog(1, text.c_str(), state);
}
