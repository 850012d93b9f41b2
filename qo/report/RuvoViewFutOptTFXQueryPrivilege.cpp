/*
 * Fetches an account's statement in one chosen currency and shows it as HTML below the title bar.
 * A click, a requery message and the refresh timer all end in RunQuery, which settles the account
 * before StartQuery; MakeRequest then builds the request and OnRequestResult takes the answer. The
 * request account is kept beside the answer, so ShowAnswer can tell whether the two still belong
 * together. Notices and ticks only mark a refresh as due, and the timer turns that mark into a
 * query.
 */
#include "qo/report/RuvoViewFutOptTFXQueryPrivilege.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/QovNotices.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/StockMgrLink.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "feed/Messages.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/StrUtil.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CRuvoViewFutOptTFXQueryPrivilege, CViewTitleBase)

namespace {

constexpr std::size_t kPrivilegeCodeMax = 5;
constexpr int kPrivilegeComboWidth = 110;
constexpr int kPrivilegeComboGap = 6;
// Broadcast requeries count only on the main frame's trade page, for the futures family.
constexpr int kPrivilegeTradePageId = 4;
// Serves both ways: the family OnRequery accepts in lParam, and the value OnRequestResult hands to
// PostToStockMgr.
constexpr LPARAM kPrivilegeFutOptFamily = 2;
// The data notice of a symbol's tick list, and the account type whose lists matter.
constexpr WPARAM kPrivilegeTickListNotice = 5;
constexpr int kPrivilegeListAccType = 2;

// Name lookup in the callback form ParsePrivilegeCurrencies expects; the context is unused.
// Without a setting for the active service the name stays empty, which makes the parser drop that
// code.
std::string ServiceExchName(const std::string& code, void*) {
  const CTradeSvcSetting* setting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
  std::string name;
  if (setting) setting->MapCurrencyName(name, code);
  return name;
}

}  // namespace

// Splits a comma list of code=name items, keeping their order. With "USD=Dollar,EUR,=Yen" the
// first item is taken as written, EUR gets its name from mapName and is dropped if that gives
// none, and the last is dropped for its empty code. A null mapName is allowed; items without a
// name are then left out.
std::vector<std::pair<std::string, std::string>> ParsePrivilegeCurrencies(
    const std::string& text, std::string (*mapName)(const std::string& code, void* context),
    void* context) {
  std::vector<std::pair<std::string, std::string>> list;
  std::size_t pos = 0;
  std::string item;
  while (pos < text.size() && CStrUtil::GetNextField(text, pos, ',', item)) {
    const std::size_t eq = item.find('=');
    std::string code = eq == std::string::npos ? item : item.substr(0, eq);
    std::string name = eq == std::string::npos ? std::string() : item.substr(eq + 1);
    if (name.empty() && mapName) name = mapName(code, context);
    if (code.empty() || name.empty()) continue;
    list.emplace_back(std::move(code), std::move(name));
  }
  return list;
}

// Compares whole items, because a plain substring search would find "AB" inside "ABC,D". An empty
// symbol never matches.
bool IsPrivilegeListSymbol(const std::string& lists, const std::string& symbol) {
  if (symbol.empty()) return false;
  std::size_t pos = 0;
  std::string item;
  while (pos < lists.size() && CStrUtil::GetNextField(lists, pos, ',', item))
    if (item == symbol) return true;
  return false;
}

// Fills the request with today's local date and the currency code. FALSE means the code is empty
// or longer than five characters; info is zeroed even then.
BOOL MakePrivilegeInfo(const std::string& code, NXP_TFX_QUERYPrivilege_INFO& info) {
  std::memset(&info, 0, sizeof info);
  if (code.empty() || code.size() > kPrivilegeCodeMax) return FALSE;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so tm_mon 2 with tm_mday 5 gives the last four
  // digits 0305.
  info.nDate = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  // The copy writes no terminator; the bytes after the code are zero from the memset above.
  std::memcpy(info.szItem, code.data(), code.size());
  return TRUE;
}

CRuvoViewFutOptTFXQueryPrivilege::CRuvoViewFutOptTFXQueryPrivilege() : CViewTitleBase(kTemplate) {
  m_bAutoQuery = true;
}

CRuvoViewFutOptTFXQueryPrivilege::~CRuvoViewFutOptTFXQueryPrivilege() = default;

int CRuvoViewFutOptTFXQueryPrivilege::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The currency combo stands where the query button was; the button moves right of it.
  const CRect button = ShiftQueryButtonRight(kPrivilegeComboWidth + kPrivilegeComboGap);
  if (!m_comboCurrency.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                              CRect(button.left, button.top, button.left + kPrivilegeComboWidth,
                                    button.top + 200),
                              this, kCurrencyCombo))
    return -1;
  if (!CreateHtmlBelowTitle(m_wndHtml, kHtmlId)) return -1;
  // Registered last, once all the controls exist; OnDestroy takes the registration back.
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

void CRuvoViewFutOptTFXQueryPrivilege::OnInitialUpdate() {
  CViewTitleBase::OnInitialUpdate();
  FillCurrencies();
  Layout();
}

// Does nothing until the combo exists and a service is active. The combo and m_currencies are
// refilled together, since the items refer to the vector by index.
void CRuvoViewFutOptTFXQueryPrivilege::FillCurrencies() {
  if (!m_comboCurrency.m_hWnd || DealMgr()->GetActServiceTSID().empty()) return;
  m_comboCurrency.ResetContent();
  m_currencies = ParsePrivilegeCurrencies(GetViewInfoText4(), &ServiceExchName, nullptr);
  if (m_currencies.empty()) {
    // A service whose settings name no currencies offers those the trading model lists for it.
    std::vector<CCurrencyInfo> list;
    DealMgr()->GetSupportCurrency(DealMgr()->GetActServiceTSID(), list);
    for (const CCurrencyInfo& c : list)
      if (!c.code.empty() && !c.name.empty()) m_currencies.emplace_back(c.code, c.name);
  }
  for (std::size_t i = 0; i < m_currencies.size(); ++i) {
    const int at = m_comboCurrency.AddString(m_currencies[i].second.c_str());
    // The item carries its index in m_currencies, so MakeRequest gets the code without relying on
    // the combo's order or the displayed name.
    m_comboCurrency.SetItemData(at, static_cast<DWORD_PTR>(i));
  }
  if (m_comboCurrency.GetCount() > 0) {
    m_comboCurrency.SetCurSel(0);
    LoadSymbolLists();
  }
}

// Cleared first, so when no list manager is available the text stays empty and no tick can mark a
// refresh as due.
void CRuvoViewFutOptTFXQueryPrivilege::LoadSymbolLists() {
  m_strSymbolLists.clear();
  IStockMgrLink* hub = GetStockMgrLink();
  CQOSymbolListMgr* lists = hub ? hub->GetSymbolListMgr() : nullptr;
  if (lists)
    lists->GetTSSymbolLists(DealMgr()->GetActServiceTSID(), kPrivilegeListAccType,
                            m_strSymbolLists);
}

void CRuvoViewFutOptTFXQueryPrivilege::OnTradeServiceChanged(const std::string& strServiceId,
                                                             BOOL bConnected) {
  CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
  const int seconds = GetRefreshSeconds();
  if (bConnected) {
    // The setting is in seconds and SetTimer takes milliseconds: 30 becomes 30000. Zero or a
    // negative setting starts no timer.
    if (seconds > 0) SetTimer(kRefreshTimer, static_cast<UINT>(seconds) * 1000, nullptr);
    return;
  }
  KillTimer(kRefreshTimer);
  // Blanking the page alone would not do: ShowAnswer could bring the old statement back at the
  // next account change.
  m_answer.Release();
  ShowHtml(std::string());
}

void CRuvoViewFutOptTFXQueryPrivilege::OnPaintView() { PaintBackdropAbove(&m_wndHtml); }

// The button's enabled state is also the gate RunQuery tests, so disabling it holds back requeries
// and timer refreshes as well as clicks.
void CRuvoViewFutOptTFXQueryPrivilege::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
  if (m_comboCurrency.m_hWnd) m_comboCurrency.EnableWindow(bEnable);
}

BOOL CRuvoViewFutOptTFXQueryPrivilege::MakeRequest() {
  const int sel = m_comboCurrency.m_hWnd ? m_comboCurrency.GetCurSel() : -1;
  if (sel < 0) return FALSE;
  // The index is checked against the vector before use, as is the selection above; either failing
  // means no request is sent.
  const auto index = static_cast<std::size_t>(m_comboCurrency.GetItemData(sel));
  if (index >= m_currencies.size()) return FALSE;
  NXP_TFX_QUERYPrivilege_INFO info{};
  if (!MakePrivilegeInfo(m_currencies[index].first, info)) return FALSE;
  // m_strRequestAccount is passed along to record the account of this request, which ShowAnswer
  // compares with the selected one.
  return SendFutOptInfoQuery(*this, &NXPRequest_TFXQueryPrivilege, info, &m_strRequestAccount);
}

BOOL CRuvoViewFutOptTFXQueryPrivilege::OnRequestResult(ITSResult* pResult) {
  if (!m_answer.Take(pResult, &NXPResult_TFXQueryPrivilege)) return FALSE;
  ShowAnswerTime(FutOptAnswerTime(pResult));
  // OnCommand sets the query log to 1 and OnRequery sets it to 0, so the answer to a requery is
  // not posted on to the stock manager.
  if (IsQueryLog()) PostToStockMgr(this, static_cast<int>(kPrivilegeFutOptFamily));
  ShowAnswer();
  return TRUE;
}

BOOL CRuvoViewFutOptTFXQueryPrivilege::AfterResult() {
  Layout();
  return TRUE;
}

void CRuvoViewFutOptTFXQueryPrivilege::ShowAnswer() {
  // An answer for another account than the one chosen stays unshown.
  if (!m_answer || !IsRequestAccount(GetSelectedAccount(), m_strRequestAccount)) return;
  const char* text = m_answer->GetText();
  // A null text is replaced by an empty one, since a std::string must not be built from a null
  // pointer.
  ShowHtml(text ? text : "");
}

void CRuvoViewFutOptTFXQueryPrivilege::ShowHtml(const std::string& html) {
  // Kept even when the HTML window does not exist.
  m_strShown = html;
  if (m_wndHtml.m_hWnd) m_wndHtml.SetHTML(html);
}

void CRuvoViewFutOptTFXQueryPrivilege::Layout() {
  // The HTML window takes the whole rest, where the other views put their grid and bottom bar.
  PlaceBelowTitle(m_wndHtml);
}

void CRuvoViewFutOptTFXQueryPrivilege::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout();
}

void CRuvoViewFutOptTFXQueryPrivilege::OnDestroy() {
  CViewTitleBase::OnDestroy();
  StockMgr()->RemoveNotifyWnd(this);
  KillTimer(kRefreshTimer);
  if (m_wndHtml.m_hWnd) m_wndHtml.DestroyWindow();
}

// Common end of all query triggers. A missing or disabled button stops it, and so does an account
// that OnAccountSelected refuses; without a combo the selection passed is -1.
void CRuvoViewFutOptTFXQueryPrivilege::RunQuery() {
  CXTButton* button = GetQueryButton();
  if (!button || !button->IsWindowEnabled()) return;
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return;
  StartQuery();
}

LRESULT CRuvoViewFutOptTFXQueryPrivilege::OnRequery(WPARAM wParam, LPARAM lParam) {
  // A refresh setting of -1 opts the view out of requeries altogether; a click still works.
  if (GetRefreshSeconds() == -1) return 1;
  // Only a message with both parameters set counts as a broadcast and has to pass these checks.
  // One sent by this very window is ignored, as is one for another family or one arriving while
  // another page is active. With either parameter zero the query runs directly.
  if (wParam && lParam) {
    if (FindOwnerQotViewHwnd(this) != m_hWnd || reinterpret_cast<HWND>(wParam) == m_hWnd ||
        lParam != kPrivilegeFutOptFamily)
      return 1;
    auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
    if (!frame || frame->GetActivePageID() != kPrivilegeTradePageId) return 1;
  }
  SetQueryLog(0);
  RunQuery();
  return 1;
}

void CRuvoViewFutOptTFXQueryPrivilege::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kRefreshTimer) {
    CViewTitleBase::OnTimer(nIDEvent);
    return;
  }
  // Once another view has taken this one's place the timer ends itself; in this class only a
  // service connecting starts it again.
  if (FindOwnerQotViewHwnd(this) != m_hWnd) {
    KillTimer(kRefreshTimer);
    return;
  }
  // However many ticks arrived between two timer events, they lead to one query; with none, the
  // timer event does nothing.
  if (m_bRefreshDue) {
    m_bRefreshDue = false;
    // Posted as a button click, so it passes through OnCommand and runs with the query log set to
    // 1.
    PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kQueryId), BN_CLICKED), 0);
  }
}

BOOL CRuvoViewFutOptTFXQueryPrivilege::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (FutOptCommandOf(wParam, kQueryId)) {
    case FutOptCommand::Query:
      SetQueryLog(1);
      RunQuery();
      return TRUE;
    case FutOptCommand::AccountChange:
      // Changing the account sends no request; it only shows the kept answer again if that was
      // asked for the account now chosen.
      ShowAnswer();
      Layout();
      return TRUE;
    case FutOptCommand::Other:
      break;
  }
  return CViewTitleBase::OnCommand(wParam, lParam);
}

BOOL CRuvoViewFutOptTFXQueryPrivilege::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                 LRESULT* pResult) {
  switch (message) {
    case QOT_REQUERY:
      *pResult = OnRequery(wParam, lParam);
      return TRUE;
    case NXP_TRADE_NOTIFY_MESSAGE:
      OnTradeNotify(static_cast<int>(wParam), reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam),
                    7);
      *pResult = 0;
      return TRUE;
    case QOV_NOTIFY_MESSAGE:
      // A trade login or a changed holdings list changes the accounts' symbols and makes the
      // statement worth asking again on the next refresh tick.
      if (wParam == QOV_NOTIFY_TRADE_LOGIN || wParam == QOV_NOTIFY_TRADE_HOLDINGS) {
        LoadSymbolLists();
        m_bRefreshDue = true;
      }
      // Unlike the two cases above, the notices go on to the base class after being noted here.
      break;
    case WM_MV_NOTIFY: {
      // A new tick of a symbol the accounts hold moves the equity.
      const char* symbol = reinterpret_cast<const char*>(lParam);
      if (wParam == kPrivilegeTickListNotice && symbol &&
          IsPrivilegeListSymbol(m_strSymbolLists, symbol))
        m_bRefreshDue = true;
      break;
    }
  }
  return CViewTitleBase::OnMessage(message, wParam, lParam, pResult);
}
