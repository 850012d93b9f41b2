/*
 * Runs the list of broker trading services through the program's phases. InitPre prepares the NX
 * library, and InitPos starts the trading proxy and fills m_arrServices, whose position is the
 * index that the lookup, connection, signal and menu methods take. A menu command reaches Connect,
 * which logs the service in or out and then switches its trade data, message channel and cached
 * data to match. Trade notices arrive in OnMessage and are copied on to the registered windows.
 * TermPre takes down what InitPos built, and TermPos closes the NX library last.
 */
#include "qo/session/MgrNX2.h"

#include <algorithm>
#include <cstring>

#include "NXObj/NXObj.h"
#include "NXProxy2/NXProxy2.h"
#include "QOVObj/QOVTrade.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/SessionHost.h"
#include "qo/base/TimeCostLog.h"
#include "qo/base/AppHost.h"
#include "qo/base/StockMgrLink.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/QovServerList.h"
#include "qo/session/TradeMessageDlg.h"
#include "qo/session/TradeSession.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "qo/session/TradeLoginUi.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/Sync.h"
#include "win/WinApp.h"

namespace {

using session::detail::FieldText;

constexpr UINT kObjText = 10014;
constexpr UINT kProxyText = 10015;
constexpr UINT kLoginItem = 37057;
constexpr UINT kLogoutItem = 37058;
// The distance to kLogoutCmdBase, 25, is the capacity of the menu: log-in ids run from 1950 to
// 1974 and log-out ids from 1975 to 1999. Moving one base changes kMenuServices with it.
constexpr UINT kLoginCmdBase = 1950;
constexpr UINT kLogoutCmdBase = 1975;
// Each command range holds this many services.
constexpr int kMenuServices = static_cast<int>(kLogoutCmdBase - kLoginCmdBase);

}  // namespace

CMgrNX2::CMgrNX2() { m_strName = "MgrNX2"; }

CMgrNX2::~CMgrNX2() = default;

// ---- Phases ----

BOOL CMgrNX2::InitPre(int* pGoOn) {
  CTimeCostLog cost("MgrNX InitPre");
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  const std::string text1 = win::LoadStringText(kObjText);
  const std::string text2 = win::LoadStringText(kProxyText);
  if (text1.empty() || text2.empty()) return FALSE;
  if (!NXInit(AfxGetInstanceHandle(), text1.c_str(), text2.c_str(), nullptr)) return FALSE;
  CAppHost* qoApp = GetAppHost();
  NXSetVersionNum(qoApp ? qoApp->GetVersionText().c_str() : "");
  // A zero result ends this phase early but still as a success: neither the server data nor the
  // class factory is set up then, and the caller has to look at *pGoOn.
  if (!NXProcessCmdLine(app->m_lpCmdLine.c_str(), pGoOn, &m_nCmdLineResult)) return TRUE;

  // The first non-backup server is the primary; the last other one the secondary.
  ISessionHost* owner = GetSessionHost();
  std::string primary, secondary;
  bool havePrimary = false;
  if (CQovServerList* list = owner->GetServerList()) {
    for (int i = 0; i < list->GetCount(); ++i) {
      const QOV_SERVERINFO* r = list->GetAt(i);
      const std::string hostPath =
          FieldText(r->szHost, sizeof r->szHost) + "/" + FieldText(r->szPath, sizeof r->szPath);
      // With the servers A (nBackup 0), B (0) and C (1), A becomes the primary, B the secondary
      // for a moment, and C replaces it. Without a server list both texts stay empty and are
      // passed on like that.
      if (!havePrimary && r->nBackup == 0) {
        primary = hostPath;
        havePrimary = true;
      } else {
        secondary = hostPath;
      }
    }
  }
  const std::string appId = qoApp ? qoApp->GetAppId() : std::string();
  if (!NXInitData(owner->GetServiceRegPath().c_str(), owner->GetProductText().c_str(),
                  owner->GetLocalAddresses().c_str(), appId.c_str(), primary.c_str(),
                  secondary.c_str()))
    return FALSE;
  return NXRegisterClassFactory() ? TRUE : FALSE;
}

BOOL CMgrNX2::InitPos(CWnd* pParent) {
  CTimeCostLog cost("MgrNX InitPos");
  // The base class comes first because the proxy and the tracker below are both given this
  // manager's window handle.
  if (!CMgrBase::InitPos(pParent)) return FALSE;
  const std::string text2 = win::LoadStringText(kProxyText);
  if (text2.empty()) return FALSE;
  if (!NXPInit(GetSafeHwnd(), text2.c_str(), 1)) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::InitPos() NXPInit fails.");
    return FALSE;
  }
  // Set only after NXPInit succeeded, so TermPre calls NXPFini just when there is something to
  // close, even if a later step here fails.
  m_bProxyStarted = TRUE;
  if (!m_tracker.Init(GetSafeHwnd(), 1)) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::InitPos() Tracker Init fails.");
    return FALSE;
  }
  const int count = NXPGetTSCount();
  for (int i = 0; i < count; ++i) {
    NXP_TSINFO info;
    std::memset(&info, 0, sizeof info);
    if (!NXPGetTSInfo(i, &info)) {
      QoLog().Write(QOLOG_ERROR, "CMgrNX::InitPos() NXPGetTSInfo fails. Index=%d", i);
      continue;
    }
    const std::string id = FieldText(info.szID, sizeof info.szID);
    const std::string name = FieldText(info.szName, sizeof info.szName);
    std::unique_ptr<CTradeSvcBase> svc = CTradeSvcBase::Make(id, name);
    if (!svc) {
      QoLog().Write(QOLOG_ERROR, "CMgrNX::InitPos() create CTradeSvcQoc2 fail.");
      continue;
    }
    // From here on the service's index is its position in this vector, not the proxy's i. If entry
    // 1 of 3 is skipped by a failure above, entry 2 of the proxy gets index 1.
    m_arrServices.push_back(std::move(svc));
    CUidMgrArray& uids = GetUidMgrArray();
    uids.AddTradeService(id);
    uids.SetTradeServiceName(id, name);
    QOV_TSINFO registration;
    std::memset(&registration, 0, sizeof registration);
    // Copying one byte less than the field leaves the last zero of the memset in place, so both
    // texts stay terminated even when the proxy fills the whole field.
    std::memcpy(registration.szID, info.szID, sizeof registration.szID - 1);
    std::memcpy(registration.szName, info.szName, sizeof registration.szName - 1);
    // A failure here is only logged: the service keeps its place in the list and its entry in the
    // UID manager.
    if (!QOVAddTS(&registration)) QoLog().Write(QOLOG_ERROR, "CMgrNX::InitPos() QOVAddTS() fail.");
  }
  return TRUE;
}

BOOL CMgrNX2::TermPre() {
  CTimeCostLog cost("MgrNX TermPre");
  // Order matters: the tracker stops first, the notice windows are destroyed while their dialog
  // objects still exist, and the services are dropped before NXPFini closes the proxy. The base
  // class ends last, since the tracker was started on its window.
  m_tracker.Fini();
  for (auto& [key, dlg] : m_mapCANotices)
    if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
  m_mapCANotices.clear();
  m_arrServices.clear();
  if (m_bProxyStarted) NXPFini();
  m_bProxyStarted = FALSE;
  return CMgrBase::TermPre();
}

BOOL CMgrNX2::TermPos() {
  CTimeCostLog cost("MgrNX TermPos");
  NXFini();
  return CMgrBase::TermPos();
}

// ---- Service list ----

CTradeSvcBase* CMgrNX2::GetTradeServiceAt(int nIndex) const {
  // This range check is what lets the other methods pass an unchecked index, including the -1 that
  // FindTradeServiceIndex returns for an unknown id.
  if (nIndex < 0 || nIndex >= GetTradeServiceCount()) return nullptr;
  return m_arrServices[static_cast<size_t>(nIndex)].get();
}

CTradeSvcBase* CMgrNX2::FindTradeServiceById(const std::string& id) const {
  return GetTradeServiceAt(FindTradeServiceIndex(id));
}

int CMgrNX2::FindTradeServiceIndex(const std::string& id) const {
  for (int i = 0; i < GetTradeServiceCount(); ++i)
    if (m_arrServices[static_cast<size_t>(i)]->GetId() == id) return i;
  return -1;
}

std::string CMgrNX2::GetTradeServiceId(int nIndex) const {
  const CTradeSvcBase* svc = GetTradeServiceAt(nIndex);
  return svc ? svc->GetId() : std::string();
}

ITSObject* CMgrNX2::GetTSObject(int nIndex) const {
  const CTradeSvcBase* svc = GetTradeServiceAt(nIndex);
  return svc ? svc->GetTSObject() : nullptr;
}

ITSObject* CMgrNX2::GetTSObject(const std::string& id) const {
  return GetTSObject(FindTradeServiceIndex(id));
}

std::string CMgrNX2::TradeUid(int nIndex, const std::string& newUid) {
  CTradeSvcBase* svc = GetTradeServiceAt(nIndex);
  if (!svc) return std::string();
  if (!newUid.empty()) svc->SetTradeUid(newUid);
  return svc->GetTradeUid();
}

void CMgrNX2::RegisterServiceNames() {
  for (const auto& svc : m_arrServices) {
    svc->UpdateServiceName();
    GetUidMgrArray().SetTradeServiceName(svc->GetId(), svc->GetDisplayName());
  }
}

// ---- Connection ----

int CMgrNX2::TradeConnState(int nIndex) {
  ITSObject* object = GetTSObject(nIndex);
  if (!object) return 0;
  // GetTSObject adds no reference, so one is held across the call and given back before the result
  // is looked at.
  object->AddRef();
  int state = 0;
  const HRESULT hr = object->GetState(&state);
  object->Release();
  if (FAILED(hr)) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::TradeConnState() GetState fail.");
    return 0;
  }
  return state;
}

// The state is written to the connection object first; if that fails, nobody is told about the
// change. With bForce set, the follow-up steps run again even when the state is unchanged.
void CMgrNX2::TradeConnState(int nIndex, int nState, int bForce) {
  ITSObject* object = GetTSObject(nIndex);
  if (!object) return;
  if (!bForce && TradeConnState(nIndex) == nState) return;
  if (FAILED(object->SetState(nState))) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::TradeConnState() SetState fail.");
    return;
  }
  if (IsTradeLoginEdition()) QOVSetConnState(nState);
  if (nState == TS_LOGGED_IN) {
    CLoginInfo* login = GetLoginInfo();
    if (login && !login->m_tradeLoginSetting.m_nTestAccount) {
      // The first trade data, then what is due to settle unless the user switched it off.
      LoginUi().RunFirstTradeDataDlg();
      if (DealMgr()->GetTradeSetting()->GetDeliveryAlert()) LoginUi().RunSettleRemindDlg();
    }
  }
  LoginUi().NotifyTradeState(GetTradeServiceId(nIndex), nState);
}

int CMgrNX2::Connect(int nIndex, int bOn, int nParam) {
  if (!GetTradeServiceAt(nIndex)) return 0;
  const int result = bOn ? DoTradeConnect(nIndex, nParam) : DoTradeDisconnect(nIndex, nParam);
  // A refused question or a failed login ends here, before trade data, message channel or caches
  // are touched.
  if (!result) return 0;
  // The login dialog and the question ran a message loop: take the service afresh.
  CTradeSvcBase* svc = GetTradeServiceAt(nIndex);
  if (!svc) return result;
  SetTradeDataProcessing(nIndex, bOn);
  CMgrMsg* msg = GetMgrMsg();
  CWnd* hubWnd = GetStockMgrWnd();
  const HWND hub = hubWnd ? hubWnd->GetSafeHwnd() : nullptr;
  if (bOn) {
    if (hub) msg->AddNotifyWnd(NXM_NOTIFY_MESSAGE, hub);
    msg->Connect(1, nIndex);
  } else {
    msg->Connect(0, nIndex);
    // The hub keeps the message channel while another service is still logged in.
    if (hub && !AnyServiceConnected()) msg->RemoveNotifyWnd(NXM_NOTIFY_MESSAGE, hub);
    NXClearAllCache(svc->GetId().c_str());
    if (ITSObject* object = svc->GetTSObject()) object->ClearAccounts();
  }
  return result;
}

BOOL CMgrNX2::AnyServiceConnected() {
  // A service that is still logging in (state 1) counts as connected here, while one whose state
  // cannot be read counts as not connected.
  for (int i = 0; i < GetTradeServiceCount(); ++i)
    if (TradeConnState(i) != TS_NOT_CONNECTED) return TRUE;
  return FALSE;
}

void CMgrNX2::SetTradeDataProcessing(int nIndex, int bOn) {
  if (CTradeSvcBase* svc = GetTradeServiceAt(nIndex)) svc->ProcTradeData(this, nIndex, bOn);
}

int CMgrNX2::SignalTradeService(const std::string& id, int nHoldingType) {
  // With an empty id the whole list is signalled. The result is 0 when nothing matched, which
  // includes an empty id with no services in the list.
  int signalled = 0;
  for (const auto& svc : m_arrServices) {
    if (!id.empty() && svc->GetId() != id) continue;
    // The request is recorded before the event is set, so that the woken worker already finds the
    // holding type it has to refresh.
    svc->RequestHoldingUpdate(nHoldingType);
    SetEvent(svc->m_hHoldingsEvent);
    ++signalled;
  }
  return signalled ? 1 : 0;
}

int CMgrNX2::SignalTradeServiceAt(int nIndex, int nHoldingType) {
  CTradeSvcBase* svc = GetTradeServiceAt(nIndex);
  if (!svc) return 0;
  svc->RequestHoldingUpdate(nHoldingType);
  SetEvent(svc->m_hHoldingsEvent);
  return 1;
}

int CMgrNX2::SignalTradeDateCheck(const std::string& id) {
  // Unlike SignalTradeService, an empty id gives 1 here even when the list is empty.
  if (id.empty()) {
    for (const auto& svc : m_arrServices) SetEvent(svc->m_hDatesEvent);
    return 1;
  }
  CTradeSvcBase* svc = FindTradeServiceById(id);
  if (!svc) return 0;
  SetEvent(svc->m_hDatesEvent);
  return 1;
}

// ---- Menus and notices ----

int CMgrNX2::BuildTradeServiceMenu(CMenu* pParent) {
  if (!pParent || !pParent->GetSafeHmenu()) return 0;
  const std::string login = win::LoadStringText(kLoginItem);
  const std::string logout = win::LoadStringText(kLogoutItem);
  for (int i = 0; i < GetTradeServiceCount(); ++i) {
    // Beyond the command ranges a log-in id would be another service's log-out id.
    if (i >= kMenuServices) {
      QoLog().Write(QOLOG_ERROR, "CMgrNX::BuildTradeServiceMenu() only %d services fit the menu.",
                    kMenuServices);
      break;
    }
    CTradeSvcBase* svc = m_arrServices[static_cast<size_t>(i)].get();
    HMENU popup = ::CreatePopupMenu();
    // Service 3 gets 1953 for log-in and 1978 for log-out; OnServiceMenuCommand subtracts the same
    // bases to get the index back, so both methods must change together.
    svc->m_nLoginCmd = kLoginCmdBase + static_cast<UINT>(i);
    svc->m_nLogoutCmd = kLogoutCmdBase + static_cast<UINT>(i);
    ::AppendMenu(popup, MF_STRING, svc->m_nLoginCmd, login.c_str());
    ::AppendMenu(popup, MF_STRING, svc->m_nLogoutCmd, logout.c_str());
    // Once appended, the popup belongs to the parent menu and is destroyed with it, so no handle
    // is kept here.
    pParent->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup), svc->GetDisplayName().c_str());
  }
  return 1;
}

BOOL CMgrNX2::OnServiceMenuCommand(UINT nID) {
  // An id inside a range counts as handled even if no service has that index: 1960 with two
  // services gives index 10, whose state reads as 0, and Connect then returns 0 without doing
  // anything. A log-in for a service already connected is ignored in the same way.
  if (nID >= kLoginCmdBase && nID < kLogoutCmdBase) {
    const int index = static_cast<int>(nID - kLoginCmdBase);
    if (TradeConnState(index) == TS_NOT_CONNECTED) Connect(index, TRUE, 0);
    return TRUE;
  }
  if (nID >= kLogoutCmdBase && nID < kLogoutCmdBase + kMenuServices) {
    const int index = static_cast<int>(nID - kLogoutCmdBase);
    if (TradeConnState(index) != TS_NOT_CONNECTED) Connect(index, FALSE, TS_DISCONNECT_ASK);
    return TRUE;
  }
  return FALSE;
}

void CMgrNX2::AddNotifyWnd(UINT nMsg, HWND hWnd) {
  if (nMsg != NXP_TRADE_NOTIFY_MESSAGE || !hWnd) return;
  if (std::find(m_arrNotifyWnds.begin(), m_arrNotifyWnds.end(), hWnd) == m_arrNotifyWnds.end())
    m_arrNotifyWnds.push_back(hWnd);
}

void CMgrNX2::RemoveNotifyWnd(UINT nMsg, HWND hWnd) {
  // Removing a window that was never registered changes nothing.
  if (nMsg != NXP_TRADE_NOTIFY_MESSAGE) return;
  m_arrNotifyWnds.erase(std::remove(m_arrNotifyWnds.begin(), m_arrNotifyWnds.end(), hWnd),
                        m_arrNotifyWnds.end());
}

BOOL CMgrNX2::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == NXP_TRADE_NOTIFY_MESSAGE) {
    *pResult = OnTradeNotify(wParam, lParam);
    return TRUE;
  }
  if (message == kPasswordMsg) {
    *pResult = OnPasswordMessage(wParam, lParam);
    return TRUE;
  }
  if (message == kCAPromptMsg) {
    *pResult = OnCAPromptMessage(wParam, lParam);
    return TRUE;
  }
  return CMgrBase::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CMgrNX2::OnTradeNotify(WPARAM wParam, LPARAM lParam) {
  // The receivers get the address of this local buffer as lParam. That works because SendMessage
  // returns only after the window has handled the message; a posted message would point to a dead
  // buffer, and a receiver must copy what it wants to keep. The alignment lets the bytes be read
  // as a record with 8-byte members.
  alignas(8) char record[NXP_NOTIFY_RECORD_SIZE] = {};
  int type = -1;
  if (!NXGetNotify(lParam, record, &type)) return 0;
  // A notice whose stored type differs from the type announced in wParam is dropped.
  if (static_cast<WPARAM>(type) != wParam) return 0;
  // A receiver may register or remove windows while it handles the notice.
  const std::vector<HWND> targets = m_arrNotifyWnds;
  for (HWND hWnd : targets)
    if (::IsWindow(hWnd))
      ::SendMessage(hWnd, NXP_TRADE_NOTIFY_MESSAGE, wParam, reinterpret_cast<LPARAM>(record));
  return 0;
}
