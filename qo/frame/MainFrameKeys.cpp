// Key commands and symbol-box input: windows ask their main frame to open something for a
// symbol, a list or a link (PostKeyCommand), and what the user types into the symbol box of the
// command bars becomes a short code, a page number, a prefixed code or a symbol.

#include <cctype>
#include <string>
#include <vector>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/PageNoTable.h"
#include "qo/base/StockMgrLink.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/MenuRights.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/frame/FrameLookups.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MonitorInfo.h"
#include "qo/frame/QOToolBar.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/services/StatusBar.h"
#include "qo/services/SysParam.h"
#include "qo/session/RecentSymbolList.h"
#include "qoCommon/QoCommon.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/Controls.h"
#include "toolkit/ToolBar.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

// The opening commands work in two stages: PostKeyCommand or the ids 6471 and 6472 only post one
// of these, and OnKeyCommand opens the page when the message is processed. Until then the text
// waits in m_strCommandText or m_strKeyListText, so a new command needs to read the member that
// its sender filled.
constexpr UINT kOpenKind1 = 6473;
constexpr UINT kOpenKind0 = 6474;
constexpr UINT kOpenListItem = 6475;
constexpr UINT kOpenKeyLink = 6476;
constexpr UINT kOpenItemQuiet1 = 6481;
constexpr UINT kOpenItemQuiet2 = 6482;
constexpr UINT kFindSymbolBox = 6479;
// These are the nAction values of HandleSymbolInput. OnSymbolBoxNotify turns the combo's own id
// 5013 into kEnterAction and passes other button ids on as they are; of those, kKind1Action opens
// with kind 1 and the rest with kind 0.
constexpr UINT kEnterAction = 5014;
constexpr UINT kSearchAction = 5015;
constexpr UINT kKind1Action = 5016;
constexpr UINT kSymbolBoxCombo = 5013;
constexpr UINT kUnknownSymbolMessage = 35073;
constexpr int kQuoteListPane = 4;

struct CReservedPage {
  int nPage;
  UINT nCommand;
};
// HandlePageNumber sends the paired command for these numbers instead of opening the link of the
// page table: typing 893 sends 6279. The commands lie in the range that OnLinkCommand treats as
// module pages.
constexpr CReservedPage kReservedPages[] = {{891, 6278}, {893, 6279}, {895, 6280},
                                            {981, 6275}, {983, 6276}, {985, 6277}};

// The symbol list manager's search dialog over the hub's symbol table, ranked in the user's
// exchange order and opened with the text: TRUE with the id of the symbol the user chose.
BOOL SearchWithDialog(CWnd* pOwner, const std::string& text, std::string& id) {
  IStockMgrLink* hub = GetStockMgrLink();
  CQOSymbolListMgr* lists = hub ? hub->GetSymbolListMgr() : nullptr;
  if (!lists) {
    QoLog().Write(QOLOG_INFO, "CMainFrame: symbol search for %s not available", text.c_str());
    return FALSE;
  }
  // Without system parameters the order stays empty and is still handed to the manager before the
  // dialog opens.
  std::vector<int> order;
  if (CSysParam* params = GetSysParam()) params->GetUserDefExch(order);
  lists->LoadDefExchOrder(order);
  // The choice goes through a local string, so a cancelled or unavailable search leaves the
  // caller's id as it was.
  std::string chosen;
  if (!lists->DoSearchUI(hub->GetSymbolTableMgr(), pOwner, text, {}, chosen)) return FALSE;
  id = chosen;
  return TRUE;
}

// The document view of the frame's active page: an MDI frame keeps no active view of its own,
// its active child frame does.
CqoView* ActiveDocView(CMainFrame* pFrame) {
  // The result is null when there is no active view or when it is of another class, so callers
  // test it before use.
  CMDIChildWnd* child = pFrame->MDIGetActive();
  return DYNAMIC_DOWNCAST(CqoView, child ? child->GetActiveView() : pFrame->GetActiveView());
}

// An empty text is not a number, which keeps std::stoi in HandlePageNumber from being handed
// nothing. The cast is needed because isdigit is undefined for a negative char.
BOOL IsDigits(const std::string& text) {
  if (text.empty()) return FALSE;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return FALSE;
  return TRUE;
}

CQOToolBar* QOBar(CXTPToolBar* bar) { return dynamic_cast<CQOToolBar*>(bar); }

// "symbol|list" when the active pane of a page view works on a list (not a special one) that
// holds the symbol; the symbol alone otherwise.
std::string QualifyWithPaneList(CWnd* pView, const std::string& symbol) {
  // Each step yields null when the one before it did, so a view of another class or a pane without
  // a list ends at the plain symbol.
  auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, pView);
  CPaneFrame* frame = view ? view->GetActivePaneFrame() : nullptr;
  CPaneRecord* record = frame ? frame->GetRecord() : nullptr;
  CModeData* data = record ? record->GetCurrentModeData() : nullptr;
  CListID* list = data ? data->GetListID(FALSE) : nullptr;
  if (!list || list->GetType() == 3) return symbol;
  // The members are filled into a copy, so the pane's own list stays as it is; its GetText still
  // supplies the part after the bar.
  CListID members = *list;
  if (members.GetType() == 2) {
    // A group's members come from the symbol-list manager.
    IStockMgrLink* hub = GetStockMgrLink();
    if (!members.SetNameAndList(hub ? hub->GetSymbolListMgr() : nullptr)) return symbol;
  }
  // Both sides are upper-cased, so the case of the typed symbol does not matter. An empty symbol
  // is turned away first, because find would report an empty string as present in any list.
  const std::string upper = win::UpperAscii(symbol);
  if (upper.empty() || win::UpperAscii(members.GetSymbolList()).find(upper) == std::string::npos)
    return symbol;
  return symbol + "|" + list->GetText();
}

}  // namespace

// ---- Key commands ----

BOOL CMainFrame::PostKeyCommand(int nCode, const std::string& text) {
  // The code picks both the member that keeps the text and the command that will read it. A code
  // outside the handled ranges returns FALSE before m_nKeyCode is touched, although codes are not
  // checked anywhere else.
  UINT command = 0;
  if (nCode == 0 || nCode == 1 || nCode == 2 || nCode == 5 || nCode == 6) {
    m_strKeyListText = text;
    command = kOpenListItem;
  } else if ((nCode >= 11 && nCode <= 30) || (nCode >= 33 && nCode <= 49)) {
    // A group id becomes the list text of its list.
    CListID list;
    // A text that is not a group id is kept unchanged.
    m_strKeyListText = list.FromString(text) ? list.GetText() : text;
    command = kOpenListItem;
  } else if (nCode == 31 || nCode == 32 || (nCode >= 50 && nCode <= 52)) {
    m_strCommandText = text;
    // The last arm of the chain is reached for code 52 alone, because the enclosing test lets in
    // just 31, 32 and 50 to 52. A new code added to that test needs its own arm here, or it opens
    // as kind 0.
    command = nCode == 31   ? kOpenItemQuiet1
              : nCode == 32 ? kOpenItemQuiet2
              : nCode == 50 ? kOpenKeyLink
              : nCode == 51 ? kOpenKind1
                            : kOpenKind0;
  } else {
    return FALSE;
  }
  // OnKeyCommand looks up the menu link by this code, so it has to be stored before the message
  // can be processed.
  m_nKeyCode = nCode;
  // The message is posted, so the caller returns before anything opens; TRUE means that the
  // command was queued, not that a page came up.
  return PostMessage(WM_COMMAND, command, 0);
}

BOOL CMainFrame::OpenPageTabAndPostKey(int nTabId, int nCode, const std::string& text) {
  // Drawing is off while the tab changes and the null module page loads, so the steps in between
  // are not painted. The key command is posted last and therefore finds the new tab active.
  SetRedraw(FALSE);
  ActivatePage(nTabId, TRUE, FALSE);
  OpenLink(CqoDoc::MakeNullModuleUrl(), 0);
  SetRedraw(TRUE);
  // Turning redraw on again does not repaint what changed meanwhile, so the frame and its children
  // are invalidated here.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  return PostKeyCommand(nCode, text);
}

// The sent command 6471 or 6472 does no more than post the next one: with bKind1 set the path is
// 6471, then 6473, then OpenPageCommand(text, 1). The text must stay in m_strCommandText until
// that last step; an empty text is refused.
BOOL CMainFrame::SetKeyTextAndOpen(const std::string& text, BOOL bKind1) {
  if (text.empty()) return FALSE;
  m_strCommandText = text;
  SendMessage(WM_COMMAND, bKind1 ? 6471 : 6472, 0);
  return TRUE;
}

// TRUE says that the id is one of these commands, even when a missing text or link meant that
// nothing was opened.
BOOL CMainFrame::OnKeyCommand(UINT nID) {
  CAppHost* app = GetAppHost();
  // Builds the link of the menu item for m_nKeyCode with the symbol filled in. An empty result
  // means there is no such item, and the callers then open nothing; without an application host
  // the link stays unexpanded.
  auto itemLink = [&](const std::string& symbol) -> std::string {
    std::string url;
    CMenuRights* rights = GetMenuRights();
    if (!rights || !rights->LookupUrlItem(m_nKeyCode, url) || url.empty()) return {};
    return app ? app->ExpandPlaceholders(url, &symbol) : url;
  };
  switch (nID) {
    case 6471:
      PostMessage(WM_COMMAND, kOpenKind1, 0);
      return TRUE;
    case 6472:
      PostMessage(WM_COMMAND, kOpenKind0, 0);
      return TRUE;
    case kOpenKind1:
    case kOpenKind0:
      if (!m_strCommandText.empty()) OpenPageCommand(m_strCommandText, nID == kOpenKind1 ? 1 : 0);
      return TRUE;
    case kOpenListItem: {
      const std::string link = itemLink(m_strKeyListText);
      if (!link.empty()) OpenLink(link, 0);
      return TRUE;
    }
    // Here the stored text is itself the link, so no menu item is looked up and placeholders are
    // expanded without a symbol.
    case kOpenKeyLink:
      if (!m_strCommandText.empty()) {
        const std::string link =
            app ? app->ExpandPlaceholders(m_strCommandText, nullptr) : m_strCommandText;
        if (!link.empty()) OpenLink(link, 0);
      }
      return TRUE;
    case kOpenItemQuiet1:
    case kOpenItemQuiet2:
      if (!m_strCommandText.empty()) {
        // The same lookup as for a list item, but with m_strCommandText as the symbol and mode 2
        // instead of 0 for OpenLink.
        const std::string link = itemLink(m_strCommandText);
        if (!link.empty()) OpenLink(link, 2);
      }
      return TRUE;
    case kFindSymbolBox: {
      CXTPControlComboBox* box = FindSymbolBox(TRUE);
      // Input that was not accepted stays in the box fully selected, so the next key replaces it.
      if (box && !HandleSymbolInput(win::Trim(box->GetEditText()), kEnterAction) &&
          box->GetEditCtrl())
        box->GetEditCtrl()->SetSel(0, -1);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// ---- The symbol box ----

CXTPControlComboBox* CMainFrame::FindSymbolBox(BOOL bShow) {
  // The search prefers a box on the frame's own monitor: the floating bar first, then the
  // match-report or easy bar, then the full-screen bar or the seven docked toolbars. With bShow it
  // ends by bringing up the floating bar, so a call can change what is on the screen.
  CMonitorInfo* monitors = GetMonitorInfo();
  CRect monitor;
  const int index = monitors ? monitors->FindMonitor(m_hWnd) : -1;
  // Without monitor data the index is -1, and the test stops before the null pointer is used. The
  // result is then null even when bShow is set.
  if (index < 0 || !monitors->GetRect(index, &monitor)) return nullptr;
  auto meets = [&monitor](const CRect& rc) {
    CRect common;
    return common.IntersectRect(&rc, &monitor) != FALSE;
  };
  auto barMeets = [&](CXTPToolBar* bar) {
    CRect rc;
    if (!bar || !bar->GetSafeHwnd()) return false;
    bar->GetWindowRect(&rc);
    return meets(rc);
  };
  // A box counts only when both its bar and the box itself are visible.
  auto visibleBox = [](CXTPToolBar* bar) -> CXTPControlComboBox* {
    CQOToolBar* qoBar = QOBar(bar);
    CXTPControlComboBox* box = qoBar && qoBar->IsVisible() ? qoBar->GetSymbolBox() : nullptr;
    return box && box->IsVisible() ? box : nullptr;
  };
  CXTPToolBar* floating = GetToolBarSlot(kSlotFloatingSymbol);
  if (floating && floating->IsVisible()) {
    if (barMeets(floating)) return visibleBox(floating);
    // A floating bar left on another monitor is hidden, so that the end of the method can show it
    // again at this frame's corner.
    floating->SetVisible(FALSE);
  } else if (CXTPControlComboBox* box = visibleBox(GetToolBarSlot(kSlotMatchReport))) {
    if (barMeets(GetToolBarSlot(kSlotMatchReport))) return box;
  } else if (CXTPControlComboBox* box = visibleBox(GetToolBarSlot(kSlotEasy))) {
    if (barMeets(GetToolBarSlot(kSlotEasy))) return box;
  }
  // Keeps the last visible box that lies on another monitor. It is a fallback for callers that do
  // not want the floating bar shown, or for a frame without one.
  CXTPControlComboBox* remembered = nullptr;
  // In full screen the docked toolbars are not searched, and the box of the full-screen bar is
  // taken without a monitor test.
  if (IsFullScreen()) {
    if (CXTPControlComboBox* box = visibleBox(GetToolBarSlot(kSlotFullScreen))) return box;
  } else {
    for (int slot = 0; slot < kFirstSevenToolbars; ++slot) {
      CXTPControlComboBox* box = visibleBox(GetToolBarSlot(slot));
      if (!box) continue;
      if (barMeets(GetToolBarSlot(slot))) return box;
      remembered = box;
    }
  }
  if (!bShow || !floating) return remembered;
  // The floating symbol bar comes up at the frame's top right corner.
  CRect frame;
  GetWindowRect(&frame);
  // The border width moves the point inside the frame on both axes: with right 1200, top 0 and a
  // border of 4 the bar is placed at (1196, 4).
  const int border = ::GetSystemMetrics(SM_CXFRAME);
  floating->SetVisible(TRUE);
  if (GetCommandBars())
    GetCommandBars()->FloatCommandBar(floating, CPoint(frame.right - border, frame.top + border));
  return QOBar(floating) ? QOBar(floating)->GetSymbolBox() : nullptr;
}

std::string CMainFrame::GetSymbolBoxText() {
  // Passing TRUE means that merely reading the text may bring up the floating symbol bar.
  CXTPControlComboBox* box = FindSymbolBox(TRUE);
  return box ? win::Trim(box->GetEditText()) : std::string();
}

// The text is written only while the active page's child view accepts typing. nShow decides
// whether a missing box may be brought up, and nFocus whether the edit takes the keyboard.
void CMainFrame::PutSymbolText(const std::string& text, int nFocus, int nShow, int) {
  auto* view = ActiveDocView(this);
  CChildViewWnd* child = view ? view->GetChildView() : nullptr;
  if (!child || !child->AcceptsTyping()) return;
  CXTPControlComboBox* box = FindSymbolBox(nShow != 0);
  if (!box) return;
  box->SetEditText(text.c_str());
  if (CXTPEdit* edit = box->GetEditCtrl()) {
    if (nFocus) edit->SetFocus();
    // An empty selection at the end puts the caret behind the text, so the next key adds to it
    // instead of replacing it.
    const int end = static_cast<int>(text.size());
    edit->SetSel(end, end);
  }
}

// The text is tried in a fixed order: the page view, the direct symbol lookup, then the search
// dialog. On TRUE the id is set; it is cleared first, so no earlier value survives a failure.
BOOL CMainFrame::ResolveTypedSymbol(const std::string& text, std::string& id) {
  id.clear();
  auto* view = ActiveDocView(this);
  int answer = 0;
  if (view && view->TranslateSymbolText(text, &answer) == 0) {
    // The page view took the text as it stands.
    id = text;
    return TRUE;
  }
  // A text with a dot after its first character, such as "AB.C", is taken as a complete symbol: if
  // it is unknown the user gets a message and no dialog. A leading dot, as in ".AB", does not
  // count and goes on to the lookup below.
  const size_t dot = text.find('.');
  if (dot != std::string::npos && dot > 0) {
    if (ResolveSymbolText(text, id)) return TRUE;
    ShowErrorMessage(kUnknownSymbolMessage, text);
    return FALSE;
  }
  // m_bSearchNext skips the direct lookup and leads to the dialog. It is reset before the dialog
  // opens, so it holds for one search even if the user cancels.
  if (!m_bSearchNext && ResolveSymbolText(text, id)) return TRUE;
  m_bSearchNext = FALSE;
  return SearchWithDialog(this, text, id);
}

// Expects digits only; HandleSymbolInput passes at most three, which keeps std::stoi within range.
// TRUE means the number was used up, while FALSE lets the caller go on and try the text as a
// symbol.
BOOL CMainFrame::HandlePageNumber(const std::string& text) {
  const int n = std::stoi(text);
  CAppHost* app = GetAppHost();
  // Without a status bar the tab counts as type 1, one of the two types that accept ordinary page
  // numbers.
  const int tabType = m_pStatusBar ? m_pStatusBar->GetTabType(m_nActivePageID) : 1;
  const BOOL reserved = CPageNoTable::IsReservedNo(n);
  if (reserved) {
    if (!IsUserLoggedIn() || !app || app->GetProductMode() == 0) return FALSE;
  } else if (tabType != 1 && tabType != 2) {
    return FALSE;
  }
  std::string link;
  std::string title;
  CPageNoTable* pages = GetPageNoTable();
  // The table entry is required for reserved numbers too, although their link is not what opens
  // them.
  if (!pages || !pages->GetEntry(n, link, title) || link.empty()) return FALSE;
  if (reserved) {
    for (const CReservedPage& page : kReservedPages)
      if (page.nPage == n) SendMessage(WM_COMMAND, page.nCommand, 0);
    return TRUE;
  }
  // A user's page opens its stored link directly: no placeholder expansion, no view context and
  // none of OpenLink's other targets.
  if (CPageNoTable::IsUserNo(n)) {
    if (tabType == 2) SendMessage(WM_COMMAND, ID_PAGE_TAB_FIRST, 0);
    OpenDocument(link, 0);
    return TRUE;
  }
  link = app ? app->ExpandPlaceholders(link, nullptr) : link;
  if (link.empty()) return TRUE;
  // The context comes from the active document, so it has to be added before the tab switch below
  // can change which document that is.
  AppendViewContext(link);
  if (tabType == 2) SendMessage(WM_COMMAND, ID_PAGE_TAB_FIRST, 0);
  OpenLink(link, 0);
  return TRUE;
}

// Three answers: 1 when the input was carried out, 0 when it had a known prefix but failed, and -1
// when it has no prefix form and the caller should treat it as a plain symbol.
int CMainFrame::HandlePrefixedInput(const std::string& text) {
  const int keyboard = GetSysParam() ? GetSysParam()->GetKeyBoardType() : 0;
  // The keyboard type chooses the key that starts a code: '*' for type 0, '/' for the others.
  const char prefix = keyboard == 0 ? '*' : '/';
  std::string id;
  if (text.size() >= 3 && text[0] == '.') {
    const std::string rest = text.substr(1);
    // The dot stays when a digit follows and goes otherwise: ".12" is looked up as ".12", but
    // ".AB" as "AB".
    const std::string lookup = std::isdigit(static_cast<unsigned char>(rest[0])) ? text : rest;
    return ResolveTypedSymbol(lookup, id) && ShowSymbol(id, FALSE) ? 1 : 0;
  }
  if (text.size() >= 3 && text[0] == prefix) {
    auto* view = ActiveDocView(this);
    CChildViewWnd* child = view ? view->GetChildView() : nullptr;
    // The child view gets the first chance at a longer code; what it does not translate is tried
    // as a symbol.
    if (child && child->TranslateCode(text)) return 1;
    return ResolveTypedSymbol(text, id) && ShowSymbol(id, FALSE) ? 1 : 0;
  }
  // A prefix with one character is looked up as a field code, and its index selects the page tab:
  // index 3 sends ID_PAGE_TAB_FIRST + 3. An unknown pair is tried as a symbol.
  if (text.size() == 2 && text[0] == prefix) {
    int index = -1;
    if (m_pFieldCodeMap && m_pFieldCodeMap->Lookup(text, &index)) {
      SendMessage(WM_COMMAND, ID_PAGE_TAB_FIRST + static_cast<UINT>(index), 0);
      return 1;
    }
    return ResolveTypedSymbol(text, id) && ShowSymbol(id, FALSE) ? 1 : 0;
  }
  return -1;
}

BOOL CMainFrame::HandleSymbolInput(const std::string& typed, UINT nAction) {
  if (!GetActiveViewWnd()) return FALSE;
  std::string text = win::Trim(typed);
  if (text.empty()) return FALSE;
  std::string id;
  // On Enter the text passes through the short codes, page numbers and prefixed codes before it
  // counts as a symbol. When m_bSearchNext is set these are skipped and the text goes straight to
  // ResolveTypedSymbol.
  if (nAction == kEnterAction) {
    if (!m_bSearchNext) {
      CFieldCodeMap shortCodes;
      shortCodes.Fill(6, 0);
      int index = -1;
      // A short code is replaced by its full text first, so the tests that follow see the
      // replacement.
      if (shortCodes.Lookup(text, &index)) text = shortCodes.GetCodeText(index);
      // Up to three digits may be a page number, so "891" is tried as one while "2330" goes on as
      // a symbol. A number that HandlePageNumber turns down also goes on.
      if (text.size() <= 3 && IsDigits(text) && HandlePageNumber(text)) return TRUE;
      const int prefixed = HandlePrefixedInput(text);
      // A 0 ends the input here as a failure; only -1 continues to the symbol lookup.
      if (prefixed >= 0) return prefixed;
    }
    if (!ResolveTypedSymbol(text, id)) return FALSE;
    CSysParam* params = GetSysParam();
    // The symbol is remembered once it is resolved, before it is known whether the page can show
    // it.
    if (params && params->GetRemRecentSymbol()) GetRecentSymbols()->Add(id.c_str());
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, GetActiveDocument());
    CPageItem* page = doc ? doc->GetActivePage() : nullptr;
    if (!page) return ShowSymbol(id, FALSE);
    CPaneRecord* pane = page->GetPaneModeData(page->GetActive());
    // A pane in any mode but the quote list shows the symbol in place. A quote list, or a page
    // without a record for its active pane, opens a page for it instead.
    if (pane && pane->GetMode() != kQuoteListPane) return ShowSymbol(id, FALSE);
    return OpenPageCommand(id, 1);
  }
  if (!ResolveTypedSymbol(text, id)) return FALSE;
  // The button actions open a page for the symbol, joined with the active pane's list as
  // "symbol|list" when that list holds it.
  return OpenPageCommand(QualifyWithPaneList(GetActiveViewWnd(), id),
                         nAction == kKind1Action ? 1 : 0);
}

BOOL CMainFrame::ShowSymbol(const std::string& symbolId, BOOL bNewPage) {
  auto* view = ActiveDocView(this);
  if (!view || symbolId.empty()) return FALSE;
  if (view->AcceptsSymbol(symbolId, TRUE)) {
    // The message carries a pointer into the string, so it must be sent and not posted: the
    // pointer has to stay valid until the view has handled it.
    view->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbolId.c_str()), 0);
    return TRUE;
  }
  CSysParam* params = GetSysParam();
  // The setting decides about a symbol the page does not accept: 0 refuses it, 1 opens it with
  // kind 1, 2 opens it with kind 0, and other values refuse it as well.
  const int action = params ? params->GetInvalidIDType() : 0;
  if (action == 0) {
    // The beep has no sound device here: only the log hears it.
    QoLog().Write(QOLOG_INFO, "CMainFrame: the page cannot show %s", symbolId.c_str());
    return FALSE;
  }
  if (action != 1 && action != 2) return FALSE;
  const int kind = action == 1 ? 1 : 0;
  // With bNewPage the opening goes through posted commands and happens later; otherwise the page
  // is opened before the method returns.
  if (bNewPage) return SetKeyTextAndOpen(symbolId, kind == 1);
  return OpenPageCommand(symbolId, kind);
}

// The result is 1 unless the combo itself reported an empty text, which gives 0.
void CMainFrame::OnSymbolBoxNotify(UINT nID, CXTPControl* pControl, LRESULT* pResult) {
  *pResult = 1;
  CXTPCommandBar* bar = pControl ? pControl->GetParent() : nullptr;
  // The notice may come from a button beside the combo, so the text is read from the combo on the
  // same bar and not from the reporting control.
  CXTPControlComboBox* box =
      bar ? dynamic_cast<CXTPControlComboBox*>(
                bar->GetControls()->FindControl(static_cast<int>(kSymbolBoxCombo)))
          : nullptr;
  if (!box) return;
  const std::string text = win::Trim(box->GetEditText());
  if (nID == kSymbolBoxCombo && text.empty()) {
    // The text is trimmed before the test, so a box holding nothing but blanks is emptied too.
    box->SetEditText("");
    *pResult = 0;
    return;
  }
  if (nID == kSearchAction) {
    std::string id;
    // The search button goes directly to the dialog, past codes and page numbers, and the symbol
    // is remembered only if it could be shown.
    if (SearchWithDialog(this, text, id) && ShowSymbol(id, FALSE))
      GetRecentSymbols()->Add(id.c_str());
    return;
  }
  const UINT action = nID == kSymbolBoxCombo ? kEnterAction : nID;
  if (!HandleSymbolInput(text, action) && box->GetEditCtrl()) {
    box->GetEditCtrl()->SetFocus();
    box->GetEditCtrl()->SetSel(0, -1);
  }
}
