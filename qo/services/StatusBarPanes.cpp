// The status bar's own panes: the login and quote connection states, the clock, the timed
// messages of the message pane and the command buttons.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/services/StatusBar.h"
#include "qoUI/ResourceBitmap.h"
#include "server/MVObj2/MVObj.h"
#include "toolkit/CommandBars.h"
#include "toolkit/MDIFrameWnd.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/Surface.h"
#include "win/TextMetrics.h"

namespace {

constexpr UINT_PTR kSecondTimer = 1;
constexpr UINT kSecondMs = 1000;
constexpr UINT_PTR kAnimTimer = 2;
constexpr UINT kAnimMs = 200;
constexpr int kAnimFrames = 4;
// The connecting animation's icons; the panes' own images.
constexpr UINT kAnimIcons[kAnimFrames] = {159, 160, 161, 162};
// The resource ids double as icon indexes: SetIconIndex stores one in a pane and DrawPaneEntry
// hands it to DrawStateIcon to load; 0 means no icon.
constexpr UINT kIconOn = 7025;
constexpr UINT kIconOff = 7027;
constexpr UINT kIconHot = 7026;

constexpr UINT kLoginTextId = 38248;
constexpr UINT kConnectTextId = 38249;
constexpr UINT kLoggedInTipId = 43781;
constexpr UINT kLoggedOutTipId = 43782;
constexpr UINT kConnectedTipId = 43778;
constexpr UINT kDisconnectedTipId = 43779;
constexpr UINT kConnectingTipId = 43780;
constexpr UINT kServerPrefixId = 43792;
constexpr UINT kIdleTextId = 57345;
constexpr UINT kMessageServiceTextId = 38250;
constexpr UINT kReportStateWord = 37173;
constexpr UINT kLinkConnectedText = 38993;
constexpr UINT kLinkWaitingText = 38992;
constexpr UINT kNoConnectionText = 37377;
// The menu button's items: string 61133 is the price column's header in the resource library,
// so the notice item takes its caption from a text of its own.
constexpr UINT kStartMessageCaption = 61132;
constexpr UINT kSystemNoticeCaption = 71800;
constexpr UINT kStatusMenuMessage = 1477;
constexpr UINT kActReportPopupMessage = 1480;
// The login record's active-report warning bit of the popup.
constexpr int kActReportPopupBit = 2;
// Login items with the quote server's name: its group and the group's own name.
constexpr int kServerItem = 29;
constexpr int kServerNameItem = 30;

constexpr char kClockRoom[] = " 88:88:88 ";
constexpr DWORD kBarButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_VCENTER | BS_CENTER;
constexpr int kSpacerWidth = 30;

struct ButtonDef {
  UINT id;
  const char* room;  // the width, in the bar's font
};
constexpr ButtonDef kButtons[] = {
    {CStatusBar::kMiniTradeButton, "國國國國國"},
    {CStatusBar::kAlertCentreButton, "國國"},
    {CStatusBar::kStrategyStoreButton, "國國"},
};
constexpr char kMenuButtonRoom[] = "國國國國";
constexpr char kStrategyStoreLink[] = "command://sz_StrategyStore";
constexpr char kAlertCentreLink[] = "page://[QOZ.RCFILE]\\警示中心";

constexpr int kIconSize = 16;
// Pixels of this colour in an icon's picture are not drawn.
constexpr COLORREF kIconKey = RGB(255, 0, 255);

// The state panes' icons, loaded once for the whole program on first use (the pictures of the
// resource library); null for one it does not hold (asked again next time: the library may
// come later).
const CBitmap* StateIcon(UINT nId) {
  // The map is never deleted, so the bitmaps stay loaded until the process ends and a returned
  // pointer stays valid; the unique_ptr keeps each bitmap's address fixed while entries are added.
  static auto* icons = new std::map<UINT, std::unique_ptr<CBitmap>>;
  auto it = icons->find(nId);
  if (it != icons->end()) return it->second.get();
  auto bitmap = std::make_unique<CBitmap>();
  if (!QOLoadResourceBitmap(nId, *bitmap)) return nullptr;
  return icons->emplace(nId, std::move(bitmap)).first->second.get();
}

void DrawStateIcon(CDC* pDC, UINT nId, int x, int y) {
  const CBitmap* icon = StateIcon(nId);
  const win::CSurface* pixels = icon ? icon->GetSurface() : nullptr;
  if (!pixels) return;
  for (int row = 0; row < kIconSize; ++row)
    for (int col = 0; col < kIconSize; ++col) {
      // The top byte is masked off because kIconKey has it zero; otherwise a key-coloured pixel
      // with a non-zero top byte would be drawn.
      const COLORREF c = pixels->GetPixel(col, row) & 0xFFFFFF;
      if (c != kIconKey) pDC->SetPixelV(x + col, y + row, c);
    }
}

const std::string& IdleText() {
  static const std::string text = win::LoadStringText(kIdleTextId);
  return text;
}

std::string LoginItem(int nItem) {
  char buffer[1024] = {};
  QOVGetUserInfo(nItem, buffer, "");
  std::string text = buffer;
  if (text.size() > 127) text.resize(127);
  return text;
}

}  // namespace

// nState is an index into kCodes: 0 to 2 give login codes, 3 to 5 connection codes. For example 4
// gives kConnecting, while -1 and 6 fall outside and give kNone.
int CStatusBar::MapSessionState(int nState) {
  static constexpr int kCodes[] = {kLoginOff, kLoginKeep, kLoginOn,
                                   kConnected, kConnecting, kDisconnected};
  return nState >= 0 && nState < static_cast<int>(std::size(kCodes)) ? kCodes[nState] : kNone;
}

int CStatusBar::TextExtent(const char* text) const {
  return win::GetTextSize(GetBarFont(), text).cx;
}

// The three panes must already be in the bar; if one is missing, nothing is changed and the result
// is FALSE. Login and connection start out in their off state, and the clock gets a fixed width,
// so changing digits do not resize it.
BOOL CStatusBar::SetupStatePanes() {
  CXTPStatusBarPane* login = FindPane(kLoginPane);
  CXTPStatusBarPane* connect = FindPane(kConnectPane);
  CXTPStatusBarPane* clock = FindPane(kClockPane);
  if (!login || !connect || !clock) return FALSE;
  login->SetText(win::LoadStringText(kLoginTextId).c_str());
  login->SetIconIndex(kIconOff);
  login->BestFit();
  login->SetEnabled(FALSE);
  login->SetTooltip(win::LoadStringText(kLoggedOutTipId).c_str());
  connect->SetText(win::LoadStringText(kConnectTextId).c_str());
  connect->SetIconIndex(kIconOff);
  connect->BestFit();
  connect->SetEnabled(FALSE);
  connect->SetTooltip(win::LoadStringText(kDisconnectedTipId).c_str());
  clock->SetText("");
  clock->SetTextAlignment(DT_CENTER);
  clock->SetWidth(TextExtent(kClockRoom) + 2 * CXTPStatusBarPane::kTextMargin);
  if (!m_messageWnd.CreateIn(this)) return FALSE;
  m_nSecondTimer = SetTimer(kSecondTimer, kSecondMs, nullptr);
  PositionControls();
  return m_nSecondTimer != 0;
}

// ---- States ----

void CStatusBar::SetLoginState(int nCode) {
  if (nCode == kLoginKeep) return;
  CXTPStatusBarPane* pane = FindPane(kLoginPane);
  if (!pane) return;
  const bool on = nCode == kLoginOn;
  pane->SetTooltip(win::LoadStringText(on ? kLoggedInTipId : kLoggedOutTipId).c_str());
  pane->SetIconIndex(on ? kIconOn : kIconOff);
  pane->SetEnabled(on);
  pane->Redraw();
}

// m_nAnimTimer doubles as the running flag: SetConnectState starts the animation only while it is
// 0, and OnTimer advances no frame then.
void CStatusBar::StopConnectAnimation() {
  if (m_nAnimTimer) KillTimer(kAnimTimer);
  m_nAnimTimer = 0;
  m_nAnimFrame = 0;
}

// The text is composed even without a connection pane, so pOut gets it either way. It starts as
// the disconnected text, which kDisconnected and kNone leave in place.
void CStatusBar::SetConnectState(int nCode, std::string* pOut) {
  CXTPStatusBarPane* pane = FindPane(kConnectPane);
  std::string text = win::LoadStringText(kDisconnectedTipId);
  switch (nCode) {
    case kConnected: {
      StopConnectAnimation();
      if (pane) pane->SetIconIndex(kIconOn);
      const std::string connected = win::LoadStringText(kConnectedTipId);
      const std::string server = LoginItem(kServerItem);
      if (!server.empty()) {
        std::string name = LoginItem(kServerNameItem);
        if (name.empty()) name = server;
        text = "[" + win::LoadStringText(kServerPrefixId) + name + "] " + connected;
      } else {
        text = connected;
      }
      // The quote engine pulls its data over HTTP instead of a stream.
      if (MVRTGetPullState() != 0) text += "(HTTP)";
      break;
    }
    case kDisconnected:
      StopConnectAnimation();
      if (pane) pane->SetIconIndex(kIconOff);
      break;
    case kConnecting:
      // A repeated kConnecting must not restart a running animation, or frequent reports would
      // keep putting it back to the first icon. If SetTimer returned 0, the next kConnecting tries
      // again.
      if (!m_nAnimTimer) {
        m_nAnimFrame = 0;
        if (pane) pane->SetIconIndex(kAnimIcons[0]);
        m_nAnimTimer = SetTimer(kAnimTimer, kAnimMs, nullptr);
      }
      text = win::LoadStringText(kConnectingTipId);
      break;
    case kNone:
      StopConnectAnimation();
      if (pane) pane->SetIconIndex(kIconOff);
      break;
    default:
      break;
  }
  if (pane) {
    pane->SetTooltip(text.c_str());
    pane->Redraw();
  }
  if (pOut) *pOut = text;
}

// The range test relies on the login codes lying together from kLoginOn to kLoginKeep, with kNone
// and the connection codes outside. An unknown state becomes kNone, for which SetConnectState
// stops the animation and sets the off icon.
void CStatusBar::ShowSessionState(int nState) {
  const int code = MapSessionState(nState);
  if (code >= kLoginOn && code <= kLoginKeep) {
    SetLoginState(code);
  } else {
    SetConnectState(code);
  }
}

// ---- The message pane ----

void CStatusBar::ScheduleIdle(bool bShort) {
  const std::time_t now = std::time(nullptr);
  const unsigned period = static_cast<unsigned>(m_nIdlePeriod);
  m_tNextIdle = now + (bShort ? std::max<unsigned>(period / 5, 10) : period);
}

void CStatusBar::SetIdleMessagePeriod(int nSeconds) {
  m_nIdlePeriod = nSeconds;
  ScheduleIdle(false);
}

// With no message showing this returns at once and keeps the deadline already set. Otherwise the
// pane gets its idle text back and the next idle message is put off.
void CStatusBar::HideTimedMessage(bool bShort) {
  if (!m_messageWnd.IsShowing()) return;
  m_messageWnd.Stop();
  const int index = CommandToIndex(ID_SEPARATOR);
  if (index >= 0) SetPaneText(index, IdleText().c_str());
  ScheduleIdle(bShort);
}

// A hidden or not yet created bar drops the message; it is not kept for later. A message still
// showing is ended first, so the new one replaces it.
void CStatusBar::ShowTimedMessage(const std::string& text) {
  if (!GetSafeHwnd() || !IsWindowVisible() || !m_messageWnd.GetSafeHwnd()) return;
  HideTimedMessage(true);
  CXTPStatusBarPane* pane = FindPane(ID_SEPARATOR);
  m_messageWnd.Start(text, pane ? pane->GetRect().left : 0);
}

void CStatusBar::CancelTimedMessage() { HideTimedMessage(true); }

// An idle message that falls due while another is showing is put off by the short wait. With no
// message id or an empty text the deadline stays in the past, so the check repeats at each tick
// and an id set later takes effect at the next one.
void CStatusBar::OnSecondTick(std::time_t now) {
  if (now < m_tNextIdle) return;
  if (m_messageWnd.IsShowing()) {
    ScheduleIdle(true);
    return;
  }
  if (!m_nIdleMessageId) return;
  const std::string text = win::LoadStringText(m_nIdleMessageId);
  if (text.empty()) return;
  ShowTimedMessage(text);
  // The period starts again even if ShowTimedMessage dropped the text because the bar was hidden.
  ScheduleIdle(false);
}

void CStatusBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kSecondTimer) {
    OnSecondTick(std::time(nullptr));
    return;
  }
  // KillTimer does not remove a WM_TIMER already in the queue, so a tick can still arrive after
  // StopConnectAnimation. The m_nAnimTimer test keeps it from putting an animation icon over the
  // final state's icon.
  if (nIDEvent == kAnimTimer && m_nAnimTimer) {
    if (CXTPStatusBarPane* pane = FindPane(kConnectPane)) {
      pane->SetIconIndex(kAnimIcons[m_nAnimFrame]);
      pane->Redraw();
    }
    m_nAnimFrame = (m_nAnimFrame + 1) % kAnimFrames;
    return;
  }
  CXTPStatusBar::OnTimer(nIDEvent);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
  // The running message was started at the pane's old left edge, which the new size may move, so
  // it is ended before the base class handles the size.
  HideTimedMessage(true);
  CXTPStatusBar::OnSize(nType, cx, cy);
}

void CStatusBar::OnDestroy() {
  if (m_nSecondTimer) KillTimer(kSecondTimer);
  m_nSecondTimer = 0;
  HideTimedMessage(true);
  StopConnectAnimation();
  CXTPStatusBar::OnDestroy();
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CStatusMessageWnd::kBarMessage) {
    // With wParam 0 the bar takes over the running text, if the pane's differs, and repaints. Any
    // other value ends the message, and the next idle message waits the full period from this
    // moment.
    if (wParam == 0) {
      const int index = CommandToIndex(ID_SEPARATOR);
      if (index >= 0 && m_messageWnd.IsShowing() &&
          GetPaneText(index) != m_messageWnd.GetText())
        SetPaneText(index, m_messageWnd.GetText().c_str());
      Invalidate(FALSE);
    } else {
      HideTimedMessage(false);
    }
    return 0;
  }
  // Text set from outside while a message runs: null, empty or idle text, or a bar without a
  // message pane, gets -1 and the message goes on. Other text ends the message first, since
  // HideTimedMessage writes the idle text to the pane; run after the base class, it would
  // overwrite the new text.
  if (message == WM_SETTEXT && m_messageWnd.IsShowing()) {
    const char* text = reinterpret_cast<const char*>(lParam);
    if (CommandToIndex(ID_SEPARATOR) < 0 || !text || !*text || IdleText() == text) return -1;
    HideTimedMessage(true);
  }
  return CXTPStatusBar::WindowProc(message, wParam, lParam);
}

// ---- Command buttons ----

CXTButton* CStatusBar::AddButtonPane(UINT nID, const char* room, DWORD dwExtraStyle) {
  CXTPStatusBarPane* pane = AddIndicator(nID, CommandToIndex(kLoginPane));
  if (!pane) return nullptr;
  const std::string caption = pane->GetText();
  pane->SetText("");
  pane->SetTooltip(caption.c_str());
  pane->SetStyle(SBPS_NOBORDERS);
  pane->SetWidth(TextExtent(room) + 2 * CXTPStatusBarPane::kTextMargin);
  // A button that cannot be made leaves its pane empty.
  auto button = std::make_unique<CXTButton>();
  if (!button->Create(caption.c_str(), kBarButtonStyle | dwExtraStyle, CRect(0, 0, 0, 0), this,
                      nID))
    return nullptr;
  if (m_buttonFont.GetSafeHandle()) button->SetFont(&m_buttonFont, FALSE);
  // The pane gets a plain pointer while m_buttons owns the button, so the pane has to go before
  // the button is freed; DestroyCommandButtons keeps that order.
  pane->SetControl(button.get());
  m_buttons.push_back(std::move(button));
  return m_buttons.back().get();
}

CXTButton* CStatusBar::FindButton(UINT nID) const {
  for (const auto& button : m_buttons)
    if (button->GetDlgCtrlID() == static_cast<int>(nID)) return button.get();
  return nullptr;
}

// Removes the buttons of an earlier call first, so it can be called again. A missing pane makes it
// fail, a button that could not be created does not. After FALSE the panes made so far stay in the
// bar.
BOOL CStatusBar::CreateCommandButtons() {
  DestroyCommandButtons();
  if (!m_buttonFont.GetSafeHandle()) m_buttonFont.CreateFontIndirect(&GetBarFont());
  for (const ButtonDef& def : kButtons) {
    AddButtonPane(def.id, def.room, 0);
    if (!FindPane(def.id)) return FALSE;
  }
  CXTPStatusBarPane* spacer = AddIndicator(kButtonSpacer, CommandToIndex(kLoginPane));
  if (!spacer) return FALSE;
  spacer->SetText("");
  spacer->SetStyle(SBPS_NOBORDERS);
  spacer->SetWidth(kSpacerWidth);
  AddButtonPane(kMenuButton, kMenuButtonRoom, 0);
  if (!FindPane(kMenuButton)) return FALSE;
  // The menu is made again with the panes.
  m_menuActions.clear();
  m_menuActions[kStartMessageItem] = &CStatusBar::OnStartMessageItem;
  m_menuActions[kSystemNoticeItem] = &CStatusBar::OnSystemNoticeItem;
  m_commands.OnCommand(kStrategyStoreButton, [this] { OpenButtonLink(kStrategyStoreLink); });
  m_commands.OnCommand(kAlertCentreButton, [this] { OpenButtonLink(kAlertCentreLink); });
  m_commands.OnCommand(kMenuButton, [this] { OpenStatusMenu(); });
  // The restricted mini trade window, over the first main frame; usable while logged in.
  m_commands.OnCommand(kMiniTradeButton, [] {
    if (CFrameMgrHost* mgr = GetFrameMgrHost(); mgr && QOVIsLogin()) mgr->ToggleMiniTrade(nullptr, 1);
  });
  // The popup bit is read again at the click, since the button's enabled state is only as recent
  // as the last UpdateButtonStates call.
  m_commands.OnCommand(kActReportButton, [this] {
    if (!(m_pSite && (m_pSite->GetActReportMode() & kActReportPopupBit))) return;
    CFrameMgrHost* mgr = GetFrameMgrHost();
    if (mgr && mgr->GetSafeHwnd())
      mgr->PostMessage(kActReportPopupMessage, 0, reinterpret_cast<LPARAM>(OwnerFrame()));
  });
  return TRUE;
}

void CStatusBar::DestroyCommandButtons() {
  for (auto& button : m_buttons) {
    // The id has to be read while the window exists; after DestroyWindow the button has none left
    // to find its pane by.
    const UINT id = static_cast<UINT>(button->GetDlgCtrlID());
    if (button->GetSafeHwnd()) button->DestroyWindow();
    RemoveIndicator(id);
  }
  m_buttons.clear();
  RemoveIndicator(kButtonSpacer);
  RemoveIndicator(kMenuButton);
  RemoveIndicator(kActReportButton);
}

void CStatusBar::UpdateButtonStates() {
  if (CXTButton* mini = FindButton(kMiniTradeButton)) {
    const BOOL on = QOVIsLogin() ? TRUE : FALSE;
    // EnableWindow is called only on a change, so repeated calls cause no needless repainting.
    if ((mini->IsWindowEnabled() ? TRUE : FALSE) != on) mini->EnableWindow(on);
  }
  if (CXTButton* button = FindButton(kActReportButton)) {
    const BOOL on = m_pSite && (m_pSite->GetActReportMode() & kActReportPopupBit) ? TRUE : FALSE;
    if ((button->IsWindowEnabled() ? TRUE : FALSE) != on) button->EnableWindow(on);
  }
}

CWnd* CStatusBar::OwnerFrame() const { return GetOwner() ? GetOwner() : GetParent(); }

void CStatusBar::OpenStatusMenu() {
  CXTButton* button = FindButton(kMenuButton);
  if (!button || !button->GetSafeHwnd()) return;
  CRect rc;
  button->GetWindowRect(&rc);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, kStartMessageItem, win::LoadStringText(kStartMessageCaption).c_str());
  menu.AppendMenu(MF_STRING, kSystemNoticeItem, win::LoadStringText(kSystemNoticeCaption).c_str());
  // As the frame's command bars show their popups.
  CXTPCommandBars* bars = nullptr;
  if (auto* frame = dynamic_cast<CXTPMDIFrameWnd*>(OwnerFrame())) bars = frame->GetCommandBars();
  // TPM_RETURNCMD hands back the chosen id instead of sending a command, and 0 when the menu is
  // closed without a choice. RunStatusMenuItem finds no action for 0 and does nothing.
  const UINT chosen =
      CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                      rc.left, rc.bottom, this, nullptr, nullptr, bars);
  RunStatusMenuItem(chosen);
}

BOOL CStatusBar::RunStatusMenuItem(UINT nID) {
  auto it = m_menuActions.find(nID);
  if (it == m_menuActions.end()) return FALSE;
  (this->*(it->second))();
  return TRUE;
}

void CStatusBar::PostStatusMenuCommand(WPARAM wParam) {
  CWnd* frame = OwnerFrame();
  if (frame && frame->GetSafeHwnd()) frame->PostMessage(kStatusMenuMessage, wParam, 0);
}

// ---- The message service ----

int CStatusBar::ComposeMessageServiceState(const std::vector<CStatusConnection>& connections,
                                           std::string* pText, size_t* pConnected) {
  std::string text = win::LoadStringText(kReportStateWord) + ":";
  std::vector<std::string> listed;
  size_t connected = 0;
  // Every connection counts towards the total, but one with the same name, host and port as an
  // earlier one is not listed again. Example: the same entry twice, first up and then down, gives
  // one item shown as connected, connected = 1 of 2, and state 2.
  for (const CStatusConnection& connection : connections) {
    if (connection.connected) ++connected;
    char entry[512];
    std::snprintf(entry, sizeof entry, "%s[%s:%d]", connection.name.c_str(),
                  connection.host.c_str(), connection.port);
    if (std::find(listed.begin(), listed.end(), entry) != listed.end()) continue;
    listed.push_back(entry);
    text += std::string(entry) + "-" +
            win::LoadStringText(connection.connected ? kLinkConnectedText : kLinkWaitingText) + " ";
  }
  // 0 means no connections at all, 1 all of them connected, 2 anything else, including none
  // connected.
  int state = 2;
  if (connections.empty()) {
    text += " " + win::LoadStringText(kNoConnectionText);
    state = 0;
  } else if (connected == connections.size()) {
    state = 1;
  }
  if (pText) *pText = text;
  if (pConnected) *pConnected = connected;
  return state;
}

BOOL CStatusBar::AddMessageServicePane() {
  if (FindPane(kMessageServicePane)) return TRUE;
  const int after = CommandToIndex(kConnectPane);
  CXTPStatusBarPane* pane = AddIndicator(kMessageServicePane, after >= 0 ? after + 1 : -1);
  if (!pane) return FALSE;
  pane->SetText(win::LoadStringText(kMessageServiceTextId).c_str());
  pane->SetIconIndex(kIconOff);
  pane->SetStyle(pane->GetStyle() & ~SBPS_NOBORDERS);
  pane->BestFit();
  pane->SetEnabled(FALSE);
  UpdateMessageServiceState(nullptr, nullptr);
  PositionControls();
  return TRUE;
}

// Without a site the list stays empty and the state is 0. Text and state go to the caller even
// when the bar has no message service pane.
void CStatusBar::UpdateMessageServiceState(std::string* pOut, int* pState) {
  std::vector<CStatusConnection> connections;
  if (m_pSite) m_pSite->GetMessageConnections(connections);
  std::string text;
  size_t connected = 0;
  const int state = ComposeMessageServiceState(connections, &text, &connected);
  if (CXTPStatusBarPane* pane = FindPane(kMessageServicePane)) {
    // 2 of 2 connected gives kIconOn, 1 of 2 gives kIconHot. With none connected the index is left
    // alone: the pane is disabled then, and DrawPaneEntry draws kIconOff for a disabled pane.
    if (!connections.empty() && connected == connections.size())
      pane->SetIconIndex(kIconOn);
    else if (connected > 0)
      pane->SetIconIndex(kIconHot);
    pane->SetEnabled(connected > 0);
    pane->SetTooltip(text.c_str());
    pane->Redraw();
  }
  if (pOut) *pOut = text;
  if (pState) *pState = state;
}

void CStatusBar::OpenButtonLink(const char* address) {
  CWnd* owner = GetOwner() ? GetOwner() : GetParent();
  if (auto* frame = dynamic_cast<CMainFrameHost*>(owner)) frame->OpenLink(address, 0);
}

// ---- Drawing of the state panes ----

void CStatusBar::DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem) {
  CXTPStatusBar::DrawPaneEntry(pDC, nIndex, rcItem);
  CXTPStatusBarPane* pane = GetPane(nIndex);
  if (!pDC || !pane || !pane->GetIconIndex()) return;
  const UINT id = pane->GetID();
  if (id != kConnectPane && id != kLoginPane && id != kMessageServicePane) return;
  // The icon follows the text as the toolkit placed it (margins, alignment of both).
  CRect inner = rcItem;
  if (pane->HasBorders()) inner.DeflateRect(1, 1);
  CRect rc = inner;
  rc.DeflateRect(CXTPStatusBarPane::kTextMargin, 0);
  const bool enabled = pane->IsEnabled() != FALSE;
  const std::string text = pane->GetText();
  const bool drawsText = !text.empty() && (enabled || GetDrawDisabledText());
  const int width = drawsText ? win::GetTextSize(pane->GetTextFont(), text).cx : 0;
  // Example, centred: a text 40 wide makes whole 40 + 16 + 2 = 58; in an rc 100 wide left moves by
  // (100 - 58) / 2 = 21, and the icon starts 42 further on, at 63. When whole does not fit, the
  // text is taken to start at the left margin.
  const int whole = width + kIconSize + (drawsText ? 2 : 0);
  int left = rc.left;
  if (whole < rc.Width()) {
    if (pane->GetTextAlignment() & DT_RIGHT)
      left = rc.right - whole;
    else if (pane->GetTextAlignment() & DT_CENTER)
      left += (rc.Width() - whole) / 2;
  }
  const int x = left + (drawsText ? width + 2 : 0);
  // Measured against inner and not rc, so the icon may reach into the right text margin; one that
  // would still pass the edge is not drawn at all.
  if (x + kIconSize > inner.right) return;
  DrawStateIcon(pDC, enabled ? pane->GetIconIndex() : kIconOff, x,
                inner.top + (inner.Height() - kIconSize) / 2);
}
