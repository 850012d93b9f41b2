// The main frame's command-bar items of the trade side: the group-view toolbar (1013) from the
// trade layout, the Office 2007 colour themes it selects, the trade menus on the menu bar and
// their execution, which bars show in which situation, and the split-button prompts and icons of
// the application toolbars.

#include <memory>
#include <string>

#include "NXObj/NXObj.h"
#include "qo/base/AppLog.h"
#include "qo/frame/CommandBarTheme.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/frame/ToolbarControls.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeHelpers.h"
#include "qo/trade/QotView.h"
#include "qo/trade/TradePaneManager.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/CommandBar.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/Office2007Theme.h"
#include "toolkit/PopupBar.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ToolBar.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

// The button id used when the layout names no "InitDoc": 508 less the group base of 500 is group
// 8. BuildGroupViewBar also gives this one button its own layout, right-aligned and always with a
// caption.
constexpr DWORD kDefaultGroupId = 508;
constexpr int kBmpBarIcons = 1;
constexpr int kBmpBarPlain = 2;
constexpr UINT kTradeMenuButton = 6799;
constexpr UINT kTradeMenuAnchor = 6910;
// These ids must stay consecutive and in menu order: CreateTradeMenuPopup subtracts the first one
// to get a submenu position, so 6911 is position 0 and 6913 is position 2.
constexpr UINT kTradeMenuFirst = 6911;
constexpr UINT kTradeMenuLast = 6913;
constexpr UINT kTradeServiceMenu = 7006;
constexpr UINT kTradeTemplate = 1014;
constexpr UINT kPageTemplate = 2;
constexpr UINT kTradeMenuText = 10052;
constexpr UINT kTradeMenuBitmap = 10053;
constexpr UINT kTradeMenuFlag = 10054;
constexpr UINT kAppToolBar = 7009;
constexpr UINT kFloatingSymbolBarId = 7000;
constexpr UINT kFullScreenBar = 6999;
constexpr UINT kHiddenBar = 6995;
constexpr UINT kMatchReportBar = 7001;
// The order matters to GetToolbarIconId, which answers from the first of these bars that holds the
// command.
const UINT kPromptToolBars[] = {6994, 6997, 6998, 6999};

// Tells which menu bar popups belong to the trade template. 6799, the trade menu button, falls
// just outside the first range and is not matched.
BOOL IsTradeTemplatePopup(UINT id) {
  return (id >= 6705 && id <= 6798) || (id >= kTradeMenuFirst && id <= kTradeMenuLast) ||
         id == 7007;
}

// An empty path from the lookup means there is no such bitmap, and callers then fall back to a
// control without a picture.
BOOL HasResourceBitmap(UINT id) {
  return !win::FindResourceFile(AfxGetResourceHandle(), "bitmap", id).empty();
}

}  // namespace

// ---- The group-view toolbar ----

BOOL CMainFrame::BuildGroupViewBar() {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  BOOL visible = FALSE;
  // Taken before the old bar is removed below, because it decides where the new one goes: a
  // replacement docks at the top, a first bar floats. A first bar also starts hidden, since there
  // is no earlier visibility to carry over.
  const BOOL hadBar = bars->GetToolBar(kGroupViewBarId) != nullptr;
  if (CXTPToolBar* old = bars->GetToolBar(kGroupViewBarId)) {
    visible = old->IsVisible();
    bars->Remove(old);
  }
  CXTPToolBar* bar = bars->Add("GroupView", hadBar ? xtpBarTop : xtpBarFloating);
  if (!bar) return FALSE;
  bar->SetBarID(kGroupViewBarId);
  bar->SetVisible(visible);
  bar->GetControls()->RemoveAll();

  CXTPPropExchange* layout = GetTradeLayout();
  if (!layout) return TRUE;
  int colorBase = 2;
  PX_Int(layout, "ColorBase", colorBase, 2);
  // The result is not checked, so a colour base without a theme leaves the current colours in
  // place and the bar is built all the same.
  ApplyTheme(colorBase);
  DWORD bmpBar = kBmpBarIcons;
  PX_DWord(layout, "BmpBar", bmpBar, kBmpBarIcons);
  m_nGroupBarStyle = static_cast<int>(bmpBar);
  // The pictures of image lists 1014 to 1016 (normal, state 2, state 3) are not shipped: the
  // buttons of an icon bar draw no image.
  CSize icon, button;
  PX_Size(layout, "IconSize", icon);
  PX_Size(layout, "ButtonSize", button);
  bar->SetIconSize(icon);
  bar->SetButtonSize(button);

  // Each "GroupDoc" section becomes one button whose command id is the section's ID. The rest of
  // the code relies on that id being 500 plus the group number, as it subtracts the base to get
  // the group back.
  for (auto& entry : layout->GetSections("GroupDoc")) {
    DWORD id = 0;
    std::string description, tips;
    PX_DWord(entry.get(), "ID", id, 0);
    PX_String(entry.get(), "Description", description);
    PX_String(entry.get(), "Tips", tips);
    CXTPControl* control = bar->GetControls()->Add(xtpControlButton, static_cast<int>(id));
    if (!control) continue;
    if (id == kDefaultGroupId) {
      control->SetFlags(xtpFlagRightAlign);
      control->SetStyle(xtpButtonIconAndCaption);
      control->SetCaption(description.c_str());
      control->SetTooltip(tips.c_str());
      control->SetDescription(tips.c_str());
      continue;
    }
    // Style 1 alone leaves the look to the toolkit and sets no caption; every other value gives
    // caption buttons. The theme choice further down tests for 2 instead, so a value of 3 gives
    // caption buttons on the gradient theme.
    if (bmpBar == kBmpBarIcons) {
      control->SetStyle(xtpButtonAutomatic);
    } else {
      control->SetStyle(xtpButtonCaption);
      control->SetCaption(description.c_str());
    }
    control->SetTooltip(tips.c_str());
    control->SetDescription(description.c_str());
  }

  bar->EnableDocking(xtpFlagAlignAny | xtpFlagFloating | xtpFlagStretched);
  // This replaces the flags set just before, so a bar that is hidden at this point ends up with no
  // docking flags at all.
  if (!bar->IsVisible()) bar->EnableDocking(0);
  CGroupBarTheme* theme = nullptr;
  if (bmpBar == kBmpBarPlain) {
    theme = new CGroupBarTheme;
  } else {
    // The theme takes its gradient from trade colours 4 (top) and 6 (bottom) itself.
    theme = new CGroupBarGradientTheme;
  }
  // A layout without a usable icon size leaves the theme's own default in force.
  if (icon.cx > 0 && icon.cy > 0) theme->m_szIcon = icon;
  bar->SetPaintManager(theme);
  // Has to follow the loop that adds the buttons, as it works on the controls present on the bar.
  // Before login it returns at once and the buttons stay as they were added.
  UpdateGroupVisibility();
  return TRUE;
}

// Matches the bar and the open trade group to the kinds of the active service. The buttons come
// first, since GetFirstVisibleGroup reads their hide flags when the current group has to be
// replaced.
void CMainFrame::UpdateGroupVisibility() {
  if (!IsUserLoggedIn()) return;
  const int kinds = GetActiveServiceKinds();
  CXTPCommandBars* bars = GetCommandBars();
  CXTPToolBar* bar = bars ? bars->GetToolBar(kGroupViewBarId) : nullptr;
  if (bar) {
    CXTPControls* controls = bar->GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
      CXTPControl* control = controls->GetAt(i);
      // A button's kinds and the service's kinds are bit masks, and one common bit is enough to
      // show it. Button 508 is looked up as group 8; with mask 0x02 and kinds 0x03 the overlap is
      // 0x02, so it shows. Mask 0 leaves the button's visibility untouched.
      const int mask = MapTradeKindMask(control->GetID() - frame_ids::kGroupIdBase);
      if (mask != 0) control->SetVisible((mask & kinds) != 0);
    }
    bar->RedrawBar();
  }

  CQotView* view = m_pTradePageView;
  const int current = view ? view->GetCurrentGroup() : -1;
  // Groups run from 0 to 12. Outside that range no group is open, so there is nothing to move away
  // from; the first choice is left to SelectDefaultTradeGroup.
  if (current < 0 || current >= 13) return;
  // A group of mask 0 is shown with every service.
  const int mask = MapTradeKindMask(current);
  if (mask == 0 || (mask & kinds) != 0) return;
  const int first = GetFirstVisibleGroup();
  if (first < 0) return;
  view->SelectGroup(first);
  RedrawGroupViewBar();
}

// Returns the bit mask that the group masks are tested against. Bit 0x10 needs two consents, the
// service type's and the account's: kinds of 0x13 become 0x03 when the account lacks that bit or
// there is no deal manager.
int CMainFrame::GetActiveServiceKinds() {
  CDealMgr* deals = DealMgr();
  const std::string service = deals ? deals->GetActServiceTSID() : std::string();
  int kinds = 0;
  NXGetTSServiceType(service.c_str(), &kinds);
  if (!deals || (deals->GetAccountSupportTrade(service) & 0x10) == 0) kinds &= ~0x10;
  return kinds;
}

// Opens a group only when none is open yet, so a group the user has already chosen is kept.
void CMainFrame::SelectDefaultTradeGroup() {
  CQotView* view = m_pTradePageView;
  if (!view) return;
  const int current = view->GetCurrentGroup();
  if (current >= 0 && current <= 12) return;
  DWORD initDoc = kDefaultGroupId;
  if (CXTPPropExchange* layout = GetTradeLayout())
    PX_DWord(layout, "InitDoc", initDoc, kDefaultGroupId);
  // An "InitDoc" of 503 gives group 3. If that group's kinds do not overlap the active service's,
  // the first visible button decides instead, and if that yields -1 nothing is selected.
  int group = static_cast<int>(initDoc) - frame_ids::kGroupIdBase;
  const int mask = MapTradeKindMask(group);
  if (mask != 0 && (mask & GetActiveServiceKinds()) == 0) group = GetFirstVisibleGroup();
  if (group >= 0) view->SelectGroup(group);
}

// Answers from the bar's present state, in button order, and not from the layout. The result is
// therefore only as current as the last UpdateGroupVisibility. It is -1 without a bar or when no
// button qualifies.
int CMainFrame::GetFirstVisibleGroup() {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPToolBar* bar = bars ? bars->GetToolBar(kGroupViewBarId) : nullptr;
  if (!bar) return -1;
  CXTPControls* controls = bar->GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    CXTPControl* control = controls->GetAt(i);
    // A button the bar has no room for still counts: it is only out of sight.
    if ((control->GetHideFlags() & ~xtpHideWrap) != 0) continue;
    // A disabled popup cannot be opened, so it is passed over; plain buttons are taken without
    // looking at their enabled state.
    if (auto* popup = dynamic_cast<CXTPControlPopup*>(control); popup && !popup->GetEnabled())
      continue;
    return control->GetID() - frame_ids::kGroupIdBase;
  }
  return -1;
}

void CMainFrame::RedrawGroupViewBar() {
  CXTPCommandBars* bars = GetCommandBars();
  if (CXTPToolBar* bar = bars ? bars->GetToolBar(kGroupViewBarId) : nullptr) {
    // The command state is refreshed before the repaint, so that the redraw shows the button of
    // the newly selected group.
    bar->OnUpdateCmdUI(this, FALSE);
    bar->RedrawBar();
  }
}

// ---- Themes ----

BOOL CMainFrame::ApplyTheme(int nColorBase) {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPPaintManager* paint = bars ? bars->GetPaintManager() : nullptr;
  if (!paint) paint = XTPPaintManager();
  auto* office = dynamic_cast<CXTPOffice2007Theme*>(paint);
  const XTPPaintTheme base = paint ? paint->BaseTheme() : xtpThemeClassic;
  if (!office || (base != xtpThemeOffice2007 && base != xtpThemeRibbon)) return TRUE;
  const char* style = nullptr;
  // The numbers repeat with a period of three, so 2 and 5 pick the same style file.
  switch (nColorBase) {
    case 0:
    case 3:
      style = "OFFICE2007BLACK.INI";
      break;
    case 1:
    case 4:
      style = "OFFICE2007BLUE.INI";
      break;
    case 2:
    case 5:
      style = "OFFICE2007AQUA.INI";
      break;
    default:
      return FALSE;
  }
  office->SetImageHandle(AfxGetResourceHandle(), style);
  office->RefreshMetrics();
  if (bars) bars->RedrawCommandBars();
  // Without a window there is no frame to repaint. SWP_FRAMECHANGED makes Windows recalculate the
  // non-client area even though size and position stay the same.
  if (GetSafeHwnd()) {
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Invalidate();
  }
  return TRUE;
}

// ---- Bars in each situation ----

void CMainFrame::ApplyModeBars() {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return;
  // Read before the other bars are switched and written back afterwards, so that the symbol bar
  // ends up as it was found.
  const BOOL symbolBar = bars->IsVisible(kFloatingSymbolBarId);
  CXTPToolBar* app = bars->GetToolBar(kAppToolBar);
  if (app) app->RedrawBar();
  const BOOL appShown = app && app->IsVisible();
  // The menu bar and the application toolbar take turns: the menu bar shows exactly when the
  // toolbar is missing or hidden.
  if (CXTPMenuBar* menu = bars->GetMenuBar()) menu->SetVisible(!appShown);
  bars->ShowToolBar(kFloatingSymbolBarId, symbolBar);
  if (CXTPToolBar* bookmarks = GetBookmarkBar())
    bookmarks->SetVisible(m_regConfig.LoadInt("BMBar", "Visible", 0) != 0);
}

// ---- Trade menus ----

void CMainFrame::ArrangeTradeMenus() {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPMenuBar* menuBar = bars ? bars->GetMenuBar() : nullptr;
  if (!menuBar) return;
  CXTPControls* controls = menuBar->GetControls();
  const std::string tradeText = win::LoadStringText(kTradeMenuText);
  // The button goes only when the text resource exists and the flag string is anything but "1";
  // with no text, or with the flag set, it stays.
  if (!tradeText.empty() && win::LoadStringText(kTradeMenuFlag) != "1") {
    if (CXTPControl* button = controls->FindControl(kTradeMenuButton)) controls->Remove(button);
  }

  if (CXTPControl* anchor = controls->FindControl(kTradeMenuAnchor)) anchor->SetVisible(FALSE);
  if (CXTPControl* first = controls->FindControl(kTradeMenuFirst)) {
    CXTPControl* anchor = controls->FindControl(kTradeMenuAnchor);
    if (anchor) {
      // The controls between the anchor and the first trade menu make room for the services'.
      for (int i = controls->IndexOf(anchor) + 1; i < controls->IndexOf(first);)
        controls->Remove(i);
    }
    const int inserted =
        m_pTradePaneMgr ? m_pTradePaneMgr->InsertTradeMenus(controls, controls->IndexOf(first)) : 0;
    // The classic menus are hidden, not removed, so a later call can show them again when a
    // service inserts none.
    for (UINT id = kTradeMenuFirst; id <= kTradeMenuLast; ++id)
      if (CXTPControl* control = controls->FindControl(static_cast<int>(id)))
        control->SetVisible(inserted == 0);
  }

  for (int i = 0; i < controls->GetCount(); ++i) {
    CXTPControl* control = controls->GetAt(i);
    const UINT id = static_cast<UINT>(control->GetID());
    auto* popup = dynamic_cast<CXTPControlPopup*>(control);
    if (!popup) {
      if (id >= 6705 && id <= 6798) control->AssignDocTemplate(kTradeTemplate);
      continue;
    }
    if (IsTradeTemplatePopup(id)) {
      control->AssignDocTemplate(kTradeTemplate);
      continue;
    }
    CXTPCommandBar* menu = popup->GetCommandBar();
    // Searches the popup's nested menus too. A popup containing either command keeps its present
    // template assignment, while 7008 is tied to the page template even then. A popup with no
    // command bar counts as not shared.
    const BOOL shared =
        menu && (menu->GetControls()->FindControl(xtpControlError, 6418, FALSE, TRUE) ||
                 menu->GetControls()->FindControl(xtpControlError, 57664, FALSE, TRUE));
    if (id == 7008 || !shared) control->AssignDocTemplate(kPageTemplate);
  }
}

// Answers the toolkit's request to create control 6799. Returning 0 declines and leaves creation
// to the toolkit; returning 1 means the record now carries the control to use.
LRESULT CMainFrame::CreateTradeMenuControl(XTP_COMMANDBARS_CREATECONTROL* pRecord) {
  if (!pRecord || pRecord->nID != kTradeMenuButton) return 0;
  const std::string text = win::LoadStringText(kTradeMenuText);
  if (!text.empty()) {
    // The trade menu button of the trade panes (a button with a menu and bitmap 10053) comes
    // with them; a plain button stands in its place.
    if (HasResourceBitmap(kTradeMenuBitmap))
      QoLog().Write(QOLOG_TRACE, "CMainFrame: the trade menu button not available");
    CXTPControl* control = CXTPControls::CreateControl(xtpControlButton);
    control->SetFlags(xtpFlagRightAlign);
    control->SetCaption(text.c_str());
    control->SetTooltip(text.c_str());
    control->SetDescription(text.c_str());
    pRecord->pControl = control;
    return 1;
  }
  CXTPControlPopup* popup = nullptr;
  if (HasResourceBitmap(kTradeMenuFlag)) {
    popup = new CImagePopupControl(kTradeMenuFlag);
    popup->SetCaption("");
  } else {
    popup = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
    popup->SetCaption(pRecord->strCaption.c_str());
  }
  CMenu menu;
  menu.CreatePopupMenu();
  if (m_pTradePaneMgr) m_pTradePaneMgr->BuildTradeMenu(&menu);
  popup->SetCommandBar(&menu);
  // The title keeps the record's caption even when the popup itself shows a picture and has an
  // empty caption.
  if (CXTPCommandBar* bar = popup->GetCommandBar()) bar->SetTitle(pRecord->strCaption.c_str());
  // The trade menus open in the framed popup look of the program's theme.
  popup->SetFlags(xtpFlagRightAlign | xtpFlagPopupFramed);
  pRecord->pControl = popup;
  return 1;
}

// Builds the whole set of classic menus on every request and takes the one submenu that fits the
// id. Without a pane manager the menu stays empty, no submenu is found and 0 is returned.
LRESULT CMainFrame::CreateTradeMenuPopup(XTP_COMMANDBARS_CREATECONTROL* pRecord) {
  if (!pRecord || pRecord->nID < kTradeMenuFirst || pRecord->nID > kTradeMenuLast) return 0;
  CMenu menu;
  menu.CreatePopupMenu();
  if (m_pTradePaneMgr) m_pTradePaneMgr->BuildClassicMenus(&menu);
  CMenu* sub = menu.GetSubMenu(static_cast<int>(pRecord->nID - kTradeMenuFirst));
  // A section the service's menu document lacks makes no popup.
  if (!sub || sub->GetMenuItemCount() == 0) return 0;
  CXTPControlPopup* popup = CXTPControlPopup::CreateControlPopup(xtpControlPopup);
  std::string caption;
  menu.GetMenuString(static_cast<UINT>(pRecord->nID - kTradeMenuFirst), caption, MF_BYPOSITION);
  popup->SetCaption(caption.c_str());
  popup->SetCommandBar(sub);
  // Adds to the popup's existing flags, where CreateTradeMenuControl replaces them in order to
  // align its control right.
  popup->SetFlags(popup->GetFlags() | xtpFlagPopupFramed);
  pRecord->pControl = popup;
  return 1;
}

void CMainFrame::BuildTradeServiceMenu() {
  CXTPCommandBars* bars = GetCommandBars();
  CXTPMenuBar* menuBar = bars ? bars->GetMenuBar() : nullptr;
  CXTPControl* control =
      menuBar ? menuBar->GetControls()->FindControl(static_cast<int>(kTradeServiceMenu)) : nullptr;
  if (!control) return;
  CMgrQov* qov = GetMgrQov();
  const int state = qov ? qov->GetState() : 0;
  // The control is kept only in session state 2 or 3 with a market session manager present; a
  // missing manager counts as state 0. It is removed and not just hidden, so a later call finds no
  // control and returns early.
  if ((state != 2 && state != 3) || !GetMgrNX()) {
    menuBar->GetControls()->Remove(control);
    return;
  }
  // The items come from the menu-rights store's list of the application's trade list key.
  QoLog().Write(QOLOG_INFO, "CMainFrame: the store's trade-service list not available");
}

// Claims ids 6705 to 6799 and returns FALSE for the rest, so that other handlers can try them. A
// claimed id is always reported as handled, even when it leads to no group.
BOOL CMainFrame::OnTradeMenuNotify(UINT nID, NMXTPCONTROL* pNotify, LRESULT* pResult) {
  if (nID < 6705 || nID > kTradeMenuButton) return FALSE;
  *pResult = 1;
  if (nID == kTradeMenuButton) {
    // The trade-service manager's link of the trade menu comes with the trade menus.
    QoLog().Write(QOLOG_INFO, "CMainFrame: the trade menu link not available");
    return TRUE;
  }
  CXTPControl* control = pNotify ? pNotify->pControl : nullptr;
  if (!control) return TRUE;
  const std::string parameter = control->GetParameter();
  // A nonzero tag set on the control wins, and the pane manager is then not asked at all.
  DWORD_PTR tag = control->GetTag();
  if (tag == 0) {
    // An item without a target posts its command, runs its handler, or takes the target the
    // menu build recorded.
    if (!m_pTradePaneMgr || m_pTradePaneMgr->PostMenuCommand(nID, parameter) ||
        m_pTradePaneMgr->RunMenuHandler(nID, parameter))
      return TRUE;
    DWORD target = 0;
    if (!m_pTradePaneMgr->GetMenuTarget(nID, &target) || target == 0) return TRUE;
    tag = target;
  }
  // The target packs two numbers: the low word is a group button id, the high word a tab. For
  // 0x000201FC the low word is 508, giving group 8, and the high word gives tab 2.
  const int group = static_cast<int>(tag & 0xFFFF) - frame_ids::kGroupIdBase;
  const int tab = static_cast<int>((tag >> 16) & 0xFFFF);
  SelectTradeGroup(group, tab, parameter);
  return TRUE;
}

// ---- Split buttons of the application toolbars ----

int CMainFrame::GetToolbarIconId(int nCommandId) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return -1;
  for (UINT barId : kPromptToolBars) {
    CXTPToolBar* bar = bars->GetToolBar(barId);
    if (CXTPControl* control = bar ? bar->GetControls()->FindControl(nCommandId) : nullptr)
      return control->GetIconId();
  }
  return -1;
}

// Shows the last chosen command on a split button wherever that button appears. The chosen id
// serves three times, as popup item, prompt string and icon number, so a command needs the same
// number for all of them.
BOOL CMainFrame::UpdateSplitButtonPrompt(int nChosenId, int nButtonId) {
  CXTPCommandBars* bars = GetCommandBars();
  if (!bars) return FALSE;
  BOOL changed = FALSE;
  for (UINT barId : kPromptToolBars) {
    CXTPToolBar* bar = bars->GetToolBar(barId);
    // A plain button with the same id fails the cast and is skipped, as it has no popup to choose
    // from.
    auto* button =
        bar ? dynamic_cast<CXTPControlPopup*>(bar->GetControls()->FindControl(nButtonId)) : nullptr;
    if (!button) continue;
    CXTPCommandBar* popup = button->GetCommandBar();
    if (popup && popup->GetControls()->FindControl(nChosenId)) {
      button->SetPrompt(win::LoadStringText(static_cast<UINT>(nChosenId)).c_str());
      // Repaints only on a real change. Choosing the same command again renews the prompt but
      // returns FALSE, since the result reports icon changes and not prompt updates.
      if (button->GetIconId() != nChosenId) {
        button->SetIconId(nChosenId);
        button->RedrawParent();
        changed = TRUE;
      }
    } else {
      // This button's popup does not offer the chosen command, so it keeps its icon and takes the
      // prompt that belongs to that icon.
      button->SetPrompt(win::LoadStringText(static_cast<UINT>(button->GetIconId())).c_str());
    }
  }
  return changed;
}
