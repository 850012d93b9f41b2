/*
 * Turns a page's start parameter into a grid of symbol groups and a click on one of them into a
 * key command for the main frame. The base view creates the panel, calls the view's Reload and
 * routes sizes, keys, printing and grid notices to the panel. The link view's Reload parses the
 * parameter, reads the group's members from the symbol list manager and fills names and addresses
 * in step. Hub notices about changed groups run Reload again, so it must work on a panel that is
 * already filled. The fields it stores are used later by ChoiceText to build the command text.
 */
#include "qo/pane/LinkViewWnd.h"

#include <algorithm>
#include <cstdlib>

#include "qo/base/AppWnd.h"
#include "qo/document/LinkGridPanel.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/LinkViewShared.h"
#include "qo/pane/PaneWnd.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/CmdUI.h"
#include "win/Module.h"
#include "win/TextCase.h"

// The base has pure virtual functions and gets run-time type information only; the link view can
// also be created through its run-time class, which needs its default constructor.
IMPLEMENT_DYNAMIC(CLinkPanelViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CLinkViewWnd, CLinkPanelViewWnd)

namespace {

// Key command code whose groups open one type further on.
constexpr int kKeyCodeNextType = 6;
// Group type whose member groups may be hidden by the information table.
constexpr int kHideableGroupType = 5;
constexpr int kHiddenGroupsInfo = 17;
constexpr size_t kHiddenRowFields = 5;
constexpr size_t kHiddenListField = 4;
constexpr size_t kHiddenFlagField = 5;

// A member group that the information table hides.
bool IsHiddenGroup(const CQOSymbolListMgr& mgr, const GroupInfo& info) {
  // Each lookup that fails answers false, so a group stays visible unless a table row clearly
  // hides it.
  HSYMGROUP handle = nullptr;
  if (!mgr.GetGroupHandle(info.nKind, info.szKey, &handle, 0) || !handle) return false;
  std::string ids;
  if (!mgr.GetGroupListIDs(handle, ids)) return false;
  const StockInfoArray* rows = CStockKey::GetInfoArray(kHiddenGroupsInfo);
  if (!rows) return false;
  for (const StockInfoRecord& row : *rows) {
    // Field 5 is read below, so a row needs at least six fields. A row hides the group when its
    // field 4 equals the group's list IDs, ignoring case, and its field 5 reads as 1.
    if (row.size() <= kHiddenRowFields) continue;
    if (win::EqualNoCase(row[kHiddenListField], ids) &&
        std::atoi(row[kHiddenFlagField].c_str()) == 1)
      return true;
  }
  return false;
}

}  // namespace

// Reads "type,group?key,columns;extra". For example, "5,abc?6,3;x" gives type 5, group "abc", key
// code 6, 3 columns and extra ";x". The result stays invalid without a "?", with nothing before
// it, with a ";" right after it, or when the group part has no comma or starts with one. Numbers
// go through atoi, so text that is no number becomes 0.
LinkStartParam ParseLinkStartParam(const std::string& param) {
  LinkStartParam out;
  const size_t question = param.find('?');
  if (question == std::string::npos || question == 0) return out;
  std::string key = param.substr(question + 1);
  if (!key.empty() && key[0] == ';') return out;
  const size_t semi = key.find(';');
  if (semi != std::string::npos && semi > 0) {
    // The extra text keeps its leading ";", so FormatLinkChoice can append it without a separator.
    out.extra = key.substr(semi);
    key.resize(semi);
  }
  const std::string group = param.substr(0, question);
  const size_t comma = group.find(',');
  if (comma == std::string::npos || comma == 0) return out;
  out.bValid = true;
  out.nGroupType = std::atoi(group.substr(0, comma).c_str());
  out.groupId = group.substr(comma + 1);
  const size_t keyComma = key.find(',');
  if (keyComma != std::string::npos) {
    out.nKeyCode = std::atoi(key.substr(0, keyComma).c_str());
    out.nColumns = std::atoi(key.substr(keyComma + 1).c_str());
  } else {
    out.nKeyCode = std::atoi(key.c_str());
  }
  return out;
}

std::string FormatLinkChoice(int nGroupType, int nKeyCode, const std::string& groupId,
                             const std::string& address, const std::string& extra) {
  // Type 5, key code 6, group "abc", address "k" and extra ";x" give "6,abc,k;x"; with any other
  // key code the text starts with 5.
  const int type = nGroupType + (nKeyCode == kKeyCodeNextType ? 1 : 0);
  return std::to_string(type) + "," + groupId + "," + address + extra;
}

// ---- CLinkPanelViewWnd (LinkPanelViewWnd.h) ----
// Defined here: another source file in this folder would regroup its unity batches so that two
// files' local names collide.

std::string CLinkPanelViewWnd::GetStartParam() const {
  // Without a document the text is empty, which ParseLinkStartParam reports as invalid.
  CqoDoc* doc = GetDocument();
  return doc ? doc->GetUrl().GetQuery() : std::string();
}

int CLinkPanelViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The panel's window must exist before Reload fills it. Returning -1 makes the creation of the
  // view's window fail.
  if (!linkview::CreatePanel(this, Panel(), m_font)) return -1;
  Reload();
  ApplyFontsAndColors();
  return 0;
}

void CLinkPanelViewWnd::OnDestroy() {
  // Undoes the registration made in CreatePanel while the window handle that the hub knows still
  // exists.
  linkview::UnregisterFromHub(this);
  CChildViewWnd::OnDestroy();
}

void CLinkPanelViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  linkview::FitPanel(Panel(), cx, cy);
}

void CLinkPanelViewWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The view itself does nothing with keys; they go straight to the grid panel, so it can be used
  // while the view has the focus.
  Panel().OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CLinkPanelViewWnd::PreTranslateMessage(MSG* pMsg) {
  if (linkview::IsTypedSpace(pMsg)) return FALSE;
  return CChildViewWnd::PreTranslateMessage(pMsg);
}

void CLinkPanelViewWnd::PrintView(CDC* pDC, int, int nKind, CPrintInfo* pInfo) {
  linkview::PrintPanel(this, Panel(), pDC, nKind, pInfo);
}

void CLinkPanelViewWnd::ApplyFontsAndColors() {
  linkview::ApplyFonts(Panel(), m_font);
  linkview::ApplyColors(Panel(), this);
}

BOOL CLinkPanelViewWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<const NMLINKGRID*>(lParam);
  if (wParam != kLinkGridPanelId || !nm) return CChildViewWnd::OnNotify(wParam, lParam, pResult);
  std::string name;
  std::string address;
  // An item without an address posts no command, but the notice still counts as handled.
  if (Panel().GetItem(nm->nItem, name, address) && !address.empty())
    linkview::PostKeyCommand(this, m_nKeyCode, ChoiceText(address));
  if (pResult) *pResult = 0;
  return TRUE;
}

BOOL CLinkPanelViewWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // Only the query for a command's state is caught here, not the command itself. The code must be
  // tested before the cast, since pExtra points to a CCmdUI for this code alone.
  if (nCode == CN_UPDATE_COMMAND_UI &&
      linkview::UpdateDisabledCommand(nID, static_cast<CCmdUI*>(pExtra)))
    return TRUE;
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CLinkViewWnd ----

CLinkViewWnd::CLinkViewWnd() : CLinkPanelViewWnd(0), m_pPanel(std::make_unique<CLinkGridPanel>()) {}

CLinkViewWnd::~CLinkViewWnd() {
  // The panel's window has to go while the object is still whole, before the unique_ptr deletes
  // it.
  if (m_pPanel && m_pPanel->GetSafeHwnd()) m_pPanel->DestroyWindow();
}

CLinkGridPanelBase& CLinkViewWnd::Panel() { return *m_pPanel; }

std::string CLinkViewWnd::ChoiceText(const std::string& address) const {
  return FormatLinkChoice(m_nGroupType, m_nKeyCode, m_strGroupId, address, m_strExtra);
}

void CLinkViewWnd::Reload() {
  // With an invalid parameter the stored fields and the listed items stay as they are; the code
  // after the block just sets selection 0 and four columns.
  const LinkStartParam param = ParseLinkStartParam(GetStartParam());
  int selection = 0;
  int columns = 4;
  if (param.bValid) {
    m_strExtra = param.extra;
    m_nGroupType = param.nGroupType;
    m_strGroupId = param.groupId;
    m_nKeyCode = param.nKeyCode;
    columns = param.nColumns;
    // Without a manager no name or member is found, and the panel ends up empty under the default
    // title.
    CQOSymbolListMgr* mgr = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
    std::string name;
    std::vector<std::string> names;
    std::vector<std::string> addresses;
    HSYMGROUP handle = nullptr;
    if (mgr && mgr->GetGroupHandle(m_nGroupType, m_strGroupId, &handle, 0) && handle &&
        mgr->GetGroupName(m_nGroupType, m_strGroupId, name, 0)) {
      const int count = mgr->GetGroupCount(m_nGroupType, handle);
      for (int i = 0; i < count; ++i) {
        GroupInfo info{};
        // Members that cannot be read are left out without ending the loop, so the grid may show
        // fewer items than count.
        if (!mgr->GetGroupInfo(m_nGroupType, handle, i, &info)) continue;
        if (m_nGroupType == kHideableGroupType && IsHiddenGroup(*mgr, info)) continue;
        // Names and addresses stay parallel: a member without either has nothing to open.
        if (!info.szName[0] || !info.szKey[0]) continue;
        names.emplace_back(info.szName);
        addresses.emplace_back(info.szKey);
      }
    }
    if (!name.empty() && !names.empty()) {
      // A hub notice often brings the names already shown. The early return below then skips the
      // reset to item 0, so the user's selection survives, while the fields stored above already
      // hold the new parameter.
      const std::vector<std::string>& shown = m_pPanel->GetGrid()->GetNames();
      const bool same = static_cast<int>(names.size()) == m_pPanel->GetItemCount() &&
                        std::all_of(names.begin(), names.end(), [&](const std::string& n) {
                          return std::find(shown.begin(), shown.end(), n) != shown.end();
                        });
      // The same members, in any order: nothing on screen changes.
      if (same) return;
      m_pPanel->ClearItemNames();
      m_pPanel->ClearItemAddresses();
      m_pPanel->SetTitle(name);
      for (size_t i = 0; i < names.size(); ++i) {
        m_pPanel->AddItemName(names[i]);
        m_pPanel->AddItemAddress(addresses[i]);
      }
    } else {
      // Reached when the group is not found, has no name or has no usable member. The old items
      // are removed, and selection -1 leaves nothing selected.
      m_pPanel->SetTitle(win::LoadStringText(kLinkGridDefaultTitleId));
      m_pPanel->ClearItemNames();
      m_pPanel->ClearItemAddresses();
      selection = -1;
    }
  }
  // Set after the items are in place, and the row count last, because it follows from the number
  // of items and columns.
  m_pPanel->SetSelection(selection);
  m_pPanel->SetColumnCount(columns);
  m_pPanel->UpdateRowCount();
  if (m_pPanel->GetSafeHwnd()) ApplyFontsAndColors();
}

BOOL CLinkViewWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      // Only changes of groups or group types reload the list; other hub notices end here too and
      // do not reach the base.
      if (wParam == MVS_GropTypeChange || wParam == MVS_GroupChange) Reload();
      *pResult = 0;
      return TRUE;
    case QOM_COLOR_CHANGED:
      linkview::ApplyColors(*m_pPanel, this);
      *pResult = 0;
      return TRUE;
    case QOM_RELOAD_DATA:
    // Both messages are answered with 0 and kept from the base, without touching the panel.
    case QOM_FONT_CHANGED:
      *pResult = 0;
      return TRUE;
    default:
      break;
  }
  return CLinkPanelViewWnd::OnMessage(message, wParam, lParam, pResult);
}
