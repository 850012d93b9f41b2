// The quote list pane's group and list selectors: a choice becomes a new list id that goes to
// the page view (message 1538) so that every pane of the group switches together; and a
// trade-account list follows the account chosen in the trading screens.

#include <cstring>
#include <string>

#include "qo/pane/PageViewWnd.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeSetting.h"

namespace quotelist::selectors {

// The text of a fixed-size record field, up to its zero or its end.
std::string FieldText(const char* text, size_t size) {
  return std::string(text, strnlen(text, size));
}

std::string ListName(const CQuotePaneWnd::ListItem* item) {
  const auto* info = item ? std::get_if<QOSymbolListInfo>(item) : nullptr;
  return info ? FieldText(info->szID, sizeof info->szID) : std::string();
}

}  // namespace quotelist::selectors

namespace qlsel = quotelist::selectors;

void CQuotePaneWnd::OnGroupSelected() {
  const int i = m_cbGroup.GetCurSel();
  if (i < 0) return;
  m_cbGroup.SetCurSelString(i);
  IStockMgrService* service = quotelist::detail::Service();
  CQOSymbolListMgr* mgr = service ? service->GetSymbolListMgr() : nullptr;
  CQuoteModeData* s = GetQuoteModeData();
  if (!mgr || !s || !GetModeListID(s, 1)) return;
  const std::vector<UINT>& selected = s->GetSelectedGroups();
  if (i >= static_cast<int>(selected.size())) return;
  const size_t k = selected[static_cast<size_t>(i)];
  if (k >= s->GetGroupTypes().size() || k >= s->GetGroupIDs().size()) return;
  const int type = static_cast<int>(s->GetGroupTypes()[k]);
  const std::string& groupId = s->GetGroupIDs()[k];
  std::string text;
  if (type != LIST_TYPE_USER && type != LIST_TYPE_TRADE) {
    const int kind = type == LIST_TYPE_SPECIAL ? 3 : 1;
    HSYMGROUP handle = nullptr;
    GroupInfo info{};
    if (mgr->GetGroupHandle(kind, groupId, &handle, 0) && handle &&
        mgr->GetGroupCount(kind, handle) > 0 && mgr->GetGroupInfo(kind, handle, 0, &info))
      text = groupId + "," + qlsel::FieldText(info.szKey, sizeof info.szKey);
  } else {
    QOSymbolListInfo info{};
    if (mgr->GetQOSymbolListCount(type) > 0 && mgr->GetQOSymbolListInfo(0, &info, type))
      text = qlsel::FieldText(info.szID, sizeof info.szID);
  }
  if (text.empty()) return;
  CListID id;
  id.SetData(type, text, 1);
  SendListToPageView(id);
}

void CQuotePaneWnd::OnListSelected() {
  const int i = m_cbList.GetCurSel();
  if (i < 0) return;
  m_cbList.SetCurSelString(i);
  CQuoteModeData* s = GetQuoteModeData();
  CListID* mode = GetModeListID(s, 1);
  if (!s || !mode) return;
  // The default user list offers the user lists: the chosen one is taken as a user list.
  const int type = mode->GetType() == LIST_TYPE_DEFAULT ? LIST_TYPE_USER : mode->GetType();
  const auto* item = reinterpret_cast<const ListItem*>(m_cbList.GetItemData(i));
  std::string text;
  if (type == LIST_TYPE_USER || type == LIST_TYPE_TRADE) {
    text = qlsel::ListName(item);
  } else if (type == LIST_TYPE_GROUP || type == LIST_TYPE_SPECIAL) {
    const auto* info = item ? std::get_if<GroupInfo>(item) : nullptr;
    const std::string& current = mode->GetID();
    const size_t comma = current.find(',');
    const std::string group = comma == std::string::npos ? std::string() : current.substr(0, comma);
    text = group + "," + (info ? qlsel::FieldText(info->szKey, sizeof info->szKey) : std::string());
  }
  CListID id;
  id.SetData(type, text, 1);
  SendListToPageView(id);
}

LRESULT CQuotePaneWnd::OnTradeAccountSync(WPARAM wParam, LPARAM lParam) {
  CQuoteModeData* s = GetQuoteModeData();
  CListID* mode = GetModeListID(s, 1);
  if (!s || !mode || mode->GetType() != LIST_TYPE_TRADE) return 0;
  if (wParam != kTradeAccountChosen) return 1;
  CDealMgr* deals = DealMgr();
  CTradePriceSetting* setting = deals ? deals->GetTradeSetting() : nullptr;
  if (!setting || !setting->GetViewSyncAccID()) return 1;
  if (!lParam) return 0;
  // The account text is the zero-terminated text at byte 4 of the record.
  const char* account = reinterpret_cast<const char*>(lParam) + 4;
  if (!*account) return 0;
  const int current = m_cbList.GetCurSel();
  if (current < 0) return 0;
  const auto* currentItem = reinterpret_cast<const ListItem*>(m_cbList.GetItemData(current));
  if (!currentItem || !std::get_if<QOSymbolListInfo>(currentItem)) return 1;
  if (qlsel::ListName(currentItem) == account) return 0;
  for (int i = 0; i < m_cbList.GetCount(); ++i) {
    const auto* item = reinterpret_cast<const ListItem*>(m_cbList.GetItemData(i));
    if (qlsel::ListName(item) != account) continue;
    m_cbList.SetCurSel(i);
    m_cbList.SetCurSelString(i);
    CListID id;
    id.SetData(mode->GetType(), account, 1);
    SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&id), 0);
    break;
  }
  return 1;
}

void CQuotePaneWnd::SyncTradeAccountList() {
  CQuoteModeData* s = GetQuoteModeData();
  CListID* mode = GetModeListID(s, 1);
  if (!s || !mode || mode->GetType() != LIST_TYPE_TRADE) return;
  CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  if (!setting || !setting->GetViewSyncAccID()) return;
  // The account of the last order, of the family that ordered last.
  const std::string& account =
      CDealMgr::nAccLastType == kAccFamilyFutOpt ? CDealMgr::strAccLastTradeIDFutOpt
      : CDealMgr::nAccLastType == kAccFamilyHK   ? CDealMgr::strAccLastTradeIDHK
                                                 : CDealMgr::strAccLastTradeID;
  if (account.empty()) return;
  const int current = m_cbList.GetCurSel();
  if (current >= 0 &&
      qlsel::ListName(reinterpret_cast<const ListItem*>(m_cbList.GetItemData(current))) == account)
    return;
  for (int i = 0; i < m_cbList.GetCount(); ++i) {
    if (qlsel::ListName(reinterpret_cast<const ListItem*>(m_cbList.GetItemData(i))) != account)
      continue;
    m_cbList.SetCurSel(i);
    m_cbList.SetCurSelString(i);
    CListID id;
    id.SetData(mode->GetType(), account, 1);
    SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&id), 0);
    return;
  }
}

BOOL CQuotePaneWnd::OnColumnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != kMsgTradeAccount) return FALSE;
  *pResult = OnTradeAccountSync(wParam, lParam);
  return TRUE;
}

// The page view hands the list to every pane of the group; the main frame hears of the mode.
void CQuotePaneWnd::SendListToPageView(CListID& id) {
  CPageViewWnd* view = GetPageViewWnd();
  if (!view || !view->GetSafeHwnd()) return;
  const HWND hView = view->GetSafeHwnd();
  view->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&id), 0);
  // The list may have opened a linked page in its place: the old view and its panes are gone.
  if (::IsWindow(hView) && CWnd::FromHandlePermanent(hView) == view)
    view->NotifyFrameMode(kModeId, &id);
}
