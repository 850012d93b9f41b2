#include "qo/services/VexaAppImpl.h"

#include <algorithm>

#include "QOLog/QOLog.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/services/SysParam.h"
#include "qo/services/VexaAppSite.h"
#include "qo/services/VexaQTHelperImp.h"
#include "qo/services/VexaTradeFacade.h"
#include "qo/services/VexaTradeUtil.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "toolkit/CommandBars.h"
#include "win/Menu.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

constexpr char kAlertHistSetting[] = "m_bShowAlertHistDlg";
// The login service's call that the user's symbol lists changed.
constexpr int kCallListsChanged = 4;
// The main frame's own commands of a symbol menu.
constexpr UINT kFrameCommandFirst = 3501;
constexpr UINT kFrameCommandLast = 4000;
constexpr UINT kFrameCommandExtra = 8070;

void TellListsChanged() { QOVCall("", -1, kCallListsChanged, ""); }

}  // namespace

std::string CVexaSettingAccessor::GetSetting(const std::string& name) const {
  CSysParam* param = GetSysParam();
  if (name != kAlertHistSetting || !param) return std::string();
  return param->GetAlertHistDlgShow() ? "TRUE" : "FALSE";
}

BOOL CVexaSettingAccessor::SetSetting(const std::string& name, BOOL value) {
  CSysParam* param = GetSysParam();
  if (name != kAlertHistSetting || !param) return FALSE;
  param->SetAlertHistDlgShowAndSave(value);
  return TRUE;
}

CVexaAppImpl::CVexaAppImpl() = default;

CVexaAppImpl::~CVexaAppImpl() {
  m_listeners.clear();
  m_pSettings.reset();
  m_pSymbolAlerts.reset();
  m_pTradeUtil.reset();
  m_pTradeFacade.reset();
  Shutdown();
}

void CVexaAppImpl::Init(CFrameMgrHost* pFrameMgr, IVexaAppSite* pSite) {
  m_pFrameMgr = pFrameMgr;
  m_pSite = pSite;
  try {
    m_pTradeUtil = std::make_unique<CVexaTradeUtil>(pSite);
    m_pTradeFacade =
        std::make_unique<CVexaTradeFacade>(pFrameMgr ? pFrameMgr->GetSafeHwnd() : nullptr, pSite);
    if (pFrameMgr && pFrameMgr->GetSafeHwnd()) {
      auto helper = std::make_unique<CVexaQTHelperImp>();
      helper->SetSite(pSite);
      if (helper->CreateHelper(pFrameMgr))
        m_pQTHelper = std::move(helper);
      else
        QoLog().Write(QOLOG_ERROR, "CVexaAppImpl::Init: the quick-trade helper was not made");
    }
  } catch (...) {
    m_pTradeUtil.reset();
    m_pTradeFacade.reset();
    m_pQTHelper.reset();
  }
}

void CVexaAppImpl::Shutdown() {
  if (!m_pQTHelper) return;
  m_pQTHelper->Shutdown();
  m_pQTHelper.reset();
}

namespace {

CMainFrameHost* MainFrame0(CFrameMgrHost* mgr) {
  return mgr && mgr->GetMainFrameCount() > 0 ? mgr->GetMainFrameHost(0) : nullptr;
}

}  // namespace

int CVexaAppImpl::GetLoginState() {
  if (!MainFrame0(m_pFrameMgr)) return 2;
  const bool loggedIn = m_pSite && m_pSite->HasStockMgr() && QOVIsLogin();
  return loggedIn ? 0 : 1;
}

std::string CVexaAppImpl::GetAppValue(const std::string& key) {
  return m_pSite ? m_pSite->GetHostAppValue(key) : std::string();
}

std::string CVexaAppImpl::GetUserValue(const std::string& key) {
  CAppHost* app = GetAppHost();
  if (!MainFrame0(m_pFrameMgr) || !app) return std::string();
  return app->GetUserValue(key);
}

IVexaFontService* CVexaAppImpl::GetFontService() {
  return m_pSite ? m_pSite->GetHostFontService() : nullptr;
}

IVexaColorService* CVexaAppImpl::GetColorService() {
  return m_pSite && MainFrame0(m_pFrameMgr) ? m_pSite->GetHostColorService() : nullptr;
}

HMENU CVexaAppImpl::GetSymbolMenu(const std::string& symbol) {
  CMainFrameHost* frame = MainFrame0(m_pFrameMgr);
  if (!frame || symbol.empty()) return nullptr;
  int type = 0, subType = 0;
  if (m_pSite) m_pSite->LookupSymbolType(symbol, type, subType);
  CMenu* menu = frame->BuildSymbolMenu(type, subType, symbol);
  HMENU handle = nullptr;
  if (menu) {
    const std::string text = win::LoadStringText(kSymbolMenuExtraText);
    menu->AppendMenu(MF_STRING, kSymbolMenuExtraCommand, text.c_str());
    // The caller owns the popup now.
    handle = menu->Detach();
    delete menu;
  }
  frame->SetCommandText(symbol);
  return handle;
}

BOOL CVexaAppImpl::RunKeyAction(int nCode, int nMode) {
  CMainFrameHost* frame = MainFrame0(m_pFrameMgr);
  if (!frame || (nMode != 0 && nMode != 1)) return FALSE;
  CDialogNestGuard guard;
  if (!guard.CanProceed(frame)) return FALSE;
  return frame->PostKeyCommand(nCode, std::string());
}

BOOL CVexaAppImpl::SearchSymbol(HWND hOwner, std::string& id, std::string& name) {
  CMainFrameHost* frame = MainFrame0(m_pFrameMgr);
  if (!frame || !hOwner || !m_pSite) return FALSE;
  CDialogNestGuard guard;
  if (!guard.CanProceed(frame)) return FALSE;
  return m_pSite->DoSymbolSearch(hOwner, id, name);
}

void CVexaAppImpl::EditSymbolList(void* pList) {
  CMainFrameHost* frame = MainFrame0(m_pFrameMgr);
  if (!frame || !pList || !m_pSite) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(frame)) return;
  if (m_pSite->DoSymbolListEdit(frame->GetSafeHwnd(), pList)) TellListsChanged();
}

void CVexaAppImpl::NotifyListChanged(int nChanged, const std::string& text) {
  if (!nChanged || text.empty()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(MainFrame0(m_pFrameMgr))) return;
  TellListsChanged();
}

void CVexaAppImpl::AddSymbols(HWND hOwner, const std::string& symbols, int nToGroup) {
  if (!hOwner || symbols.empty() || !m_pSite) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(MainFrame0(m_pFrameMgr))) return;
  m_pSite->DoSymbolAdd(hOwner, symbols, nToGroup ? TRUE : FALSE);
}

void CVexaAppImpl::TrackSymbolMenu(HMENU hMenu, UINT, int x, int y, HWND hOwner) {
  CMenu* menu = hMenu ? CMenu::FromHandle(hMenu) : nullptr;
  CWnd* owner = hOwner ? CWnd::FromHandle(hOwner) : nullptr;
  if (!menu || !owner) return;
  const UINT command = CXTPCommandBars::TrackPopupMenu(menu, TPM_RETURNCMD, x, y, owner);
  CWnd* target = owner;
  if ((command >= kFrameCommandFirst && command <= kFrameCommandLast) ||
      command == kFrameCommandExtra) {
    CMainFrameHost* frame = MainFrame0(m_pFrameMgr);
    if (!frame) return;
    CDialogNestGuard guard;
    if (!guard.CanProceed(frame)) return;
    target = frame;
  }
  target->SendMessage(WM_COMMAND, command, 0);
}

BOOL CVexaAppImpl::CanRunCommand() {
  CMainFrameHost* frame = MainFrame0(m_pFrameMgr);
  if (!frame) return FALSE;
  CDialogNestGuard guard;
  return guard.CanProceed(frame);
}

int CVexaAppImpl::AddListener(IVexaAppListener* pListener) {
  if (!pListener ||
      std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end())
    return 0;
  m_listeners.push_back(pListener);
  return 1;
}

int CVexaAppImpl::RemoveListener(IVexaAppListener* pListener) {
  if (!pListener) return 0;
  auto it = std::find(m_listeners.begin(), m_listeners.end(), pListener);
  if (it != m_listeners.end()) m_listeners.erase(it);
  return 1;
}

CVexaService* CVexaAppImpl::GetService(int nType) {
  switch (nType) {
    case SERVICE_ALERT_MGR:
    case SERVICE_SYMBOL_ALERT_DATA: {
      auto it = m_services.find(nType);
      return it == m_services.end() ? nullptr : it->second;
    }
    case SERVICE_SYMBOL_ALERT_MGR:
      if (!GetIVexaSymbolAlertMgr()) {
        QoLog().Write(QOLOG_ERROR, "Get IVexaSymbolAlertMgr fail!");
        return nullptr;
      }
      if (!m_pSymbolAlerts) m_pSymbolAlerts = std::make_unique<CVexaSymbolAlertMgrService>();
      return m_pSymbolAlerts.get();
    case SERVICE_SETTINGS:
      if (!m_pSettings) m_pSettings = std::make_unique<CVexaSettingAccessor>();
      return m_pSettings.get();
    default:
      return nullptr;
  }
}

void CVexaAppImpl::SetService(int id, CVexaService* service) {
  if (service)
    m_services[id] = service;
  else
    m_services.erase(id);
}

IVexaTradeUtil* CVexaAppImpl::GetTradeUtil() { return m_pTradeUtil.get(); }
IVexaTradeFacade* CVexaAppImpl::GetTradeFacade() { return m_pTradeFacade.get(); }
IVexaQTHelper* CVexaAppImpl::GetQTHelper() { return m_pQTHelper.get(); }
CVexaQuickTradeService* CVexaAppImpl::GetQuickTradeService() const { return m_pQTHelper.get(); }

HWND CVexaAppImpl::GetFrameMgrWnd() { return m_pFrameMgr ? m_pFrameMgr->GetSafeHwnd() : nullptr; }

void CVexaAppImpl::NotifySessionNotice(int nState) {
  if (nState != 0 && nState != 2) return;
  const std::vector<IVexaAppListener*> listeners = m_listeners;
  for (IVexaAppListener* l : listeners)
    if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end())
      l->OnSessionNotice(nState == 0 ? 1 : 0);
}

void CVexaAppImpl::NotifyFeedNotice(int nValue) {
  // A listener may remove itself while told.
  const std::vector<IVexaAppListener*> listeners = m_listeners;
  for (IVexaAppListener* l : listeners)
    if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end())
      l->OnFeedNotice(nValue);
}

IVexaSymbolAlertMgr* CVexaSymbolAlertMgrService::GetSymbolAlertMgr() const {
  return GetIVexaSymbolAlertMgr();
}
