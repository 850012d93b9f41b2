// The frame manager's share of the trading model: its start in Init (colours, the model with
// this window, the trading symbol pool, lot sizes, order safety, the active report window, the
// host object) and its end, the trade bars, the start message, the trade windows and dialogs,
// quote-to-trade and the messages of the order windows and the trading model.

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "NXObj/NXObj.h"
#include "feed/Messages.h"
#include "qo/app/ActReportPopup.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/StartMessageDlg.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/base/SharedUtil.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quicktrade/OrderWindowSet.h"
#include "qo/quicktrade/QuickTradeFrameDlg.h"
#include "qo/quicktrade/QuickTradeFrameDlg2.h"
#include "qo/quicktrade/QuickTradeFrameDlg3.h"
#include "qo/quicktrade/QuickTradeWnd3.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/session/MgrMsg.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeSession.h"
#include "qo/session/TradeLoginUi.h"
#include "qo/trade/ActReportWnd.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/TradeSafety.h"
#include "qo/trade/TradeSymbolCallback.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/base/TradeSvcSettingMgr.h"
#include "qo/trade/WinActReportDlg.h"
#include "qo/trade/ZAVReLoginDlg.h"
#include "qoTrade/DealMgr.h"
#include "qoStock/StockKey.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "win/Module.h"
#include "win/Path.h"

namespace frametrade {
constexpr UINT kPoolWindowId = 1;
constexpr UINT kColorSetResource = 146;
// The trading model's parameter the frame manager sets at start.
constexpr int kModelParamKey = 8;
constexpr int kModelParamValue = 1;
// Messages of the trading model and the order windows.
constexpr UINT kOrdersHandedOver = 1334;
constexpr UINT kShowActReportDialog = 1480;
// The message service's notice of its connections (1144), which the main frames show.
constexpr WPARAM kAllConnectionsChanged = 7;
constexpr WPARAM kOrdersFirst = 100;
constexpr WPARAM kOrdersKeepDecimals = 102;
// The start message of a trading service.
constexpr int kStartMessageKind = 10001;
constexpr UINT kSmallIcon = 2;
// Quote to trade: the sides (the letters B and S) and the trade pane's commands.
constexpr int kQuoteBuySide = 'B';
constexpr int kQuoteSellSide = 'S';
constexpr UINT kQuoteBuyCommand = 6729;
constexpr UINT kQuoteSellCommand = 6730;
constexpr UINT kQuoteOrderCommand = 7125;

void LogNotAvailable(const char* what) {
  QoLog().Write(QOLOG_INFO, "CFrameMgr: %s not available", what);
}

// The program's colour set of the trading screens, when the program carries one.
std::string ColorSetText() {
  const std::string path = win::FindResourceFile(AfxGetInstanceHandle(), "FILE", kColorSetResource);
  if (path.empty()) return std::string();
  std::ifstream in(win::NativePath(path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The trade UI of the program: the session's defaults, with the re-login dialog of the trading
// screens.
class CProgramTradeLoginUi : public CDefaultTradeLoginUi {
 public:
  // The re-login of another account, with the service's branch list.
  int RunReLoginDlg(ITSConfig* pConfig, const std::string& serviceId) override {
    CFrameMgr* mgr = GetFrameMgr();
    if (!mgr) return CDefaultTradeLoginUi::RunReLoginDlg(pConfig, serviceId);
    ZAVReLoginDlg dlg;
    dlg.Prepare(pConfig, serviceId);
    return mgr->DoModalDialog(&dlg) == IDOK ? 1 : 0;
  }
};

CProgramTradeLoginUi& ProgramTradeLoginUi() {
  static CProgramTradeLoginUi ui;
  return ui;
}

}  // namespace frametrade

void CTradeDelete::operator()(CActReportPopup* p) const {
  if (p && p->GetSafeHwnd()) p->DestroyWindow();
  delete p;
}
void CTradeDelete::operator()(CWinActReportDlg* p) const { delete p; }
void CTradeDelete::operator()(CActReportWnd* p) const {
  if (p && p->GetSafeHwnd()) p->DestroyWindow();
  delete p;
}
void CTradeDelete::operator()(CTradeSafety* p) const { delete p; }
void CTradeDelete::operator()(CStartMessageDlg* p) const { delete p; }
void CTradeDelete::operator()(CQTSetting3* p) const { delete p; }
void CTradeDelete::operator()(CQTBarState* p) const { delete p; }
void CTradeDelete::operator()(ITradeSymbolCallback* p) const {
  // The model never keeps a callback that is gone.
  if (CDealMgr* model = DealMgr(); model && model->GetSymbolCallback() == p)
    model->SetSymbolCallback(nullptr);
  delete p;
}

BOOL CFrameMgr::InitTradingModel() {
  using namespace frametrade;
  if (CMgrNX2* trade = GetMgrNX()) trade->SetTradeLoginUi(&ProgramTradeLoginUi());
  if (const std::string colors = ColorSetText(); !colors.empty()) LoadTradeColorSet(colors);
  CDealMgr* model = DealMgr();
  if (model) {
    if (!model->Init(this, 0, std::string(), 1)) {
      QoLog().Write(QOLOG_ERROR, "CFrameMgr::Init() the trading model fails.");
      return FALSE;
    }
    model->SetParam(kModelParamKey, kModelParamValue);
  }
  if (CStockMgr2* pool = StockMgr()) {
    CAppHost* app = GetAppHost();
    if (!pool->Create(this, kPoolWindowId) ||
        !pool->Init(app ? app->GetAppId() : std::string(), std::string(), std::string(), 1,
                    g_pStockMgr)) {
      QoLog().Write(QOLOG_ERROR, "CFrameMgr::Init() the trading symbol pool fails.");
      return FALSE;
    }
    const HWND hWnd = pool->GetSafeHwnd();
    if (CMgrMsg* msg = GetMgrMsg(); msg && msg->GetSafeHwnd()) {
      msg->AddNotifyWnd(NXM_NOTIFY_MESSAGE, hWnd);
      // The connections' changes, for the report state the main frames' titles show.
      msg->AddNotifyWnd(NXM_NOTIFY_MESSAGE, GetSafeHwnd());
    }
    if (CMgrNX2* trade = GetMgrNX(); trade && trade->GetSafeHwnd()) {
      trade->AddNotifyWnd(NXP_TRADE_NOTIFY_MESSAGE, hWnd);
      const std::string first = trade->GetTradeServiceId(0);
      if (!first.empty() && model) model->SetActService(first);
      // Every trading service's settings read from the model now, on the UI thread.
      for (int i = 0; i < trade->GetTradeServiceCount(); ++i)
        GetTradeSvcSetting(trade->GetTradeServiceId(i));
    }
  }
  if (model) SetINXLotSize(model->GetLotSizeObject());
  m_pTradeSafety.reset(new CTradeSafety);
  if (model) model->SetTradeSafety(m_pTradeSafety.get());
  m_pSymbolCallback.reset(new CTradeSymbolCallback);
  if (model) model->SetSymbolCallback(m_pSymbolCallback.get());
  m_pQTSetting.reset(new CQTSetting3);
  m_pQTSetting->Load();
  m_pQTBarState.reset(new CQTBarState);
  m_pQTBarState->Load();
  m_pActReportWnd.reset(new CActReportWnd);
  if (!m_pActReportWnd->CreateHidden(this)) {
    QoLog().Write(QOLOG_ERROR, "CFrameMgr::Init() the active report window fails.");
    return FALSE;
  }
  AttachActReportHost();
  // The host's quick-trade helper registers with the model's notify windows, which exist now.
  m_pHostObject->Init(this, this);
  if (model) model->InitOtherMgr(m_pHostObject.get());
  return TRUE;
}

void CFrameMgr::TermTradingModel() {
  if (CMgrMsg* msg = GetMgrMsg()) msg->RemoveNotifyWnd(NXM_NOTIFY_MESSAGE, GetSafeHwnd());
  CStockMgr2::arrOption.Clean();
  CStockMgr2::arrFutures.Clean();
  if (CStockMgr2* pool = StockMgr()) pool->Fini();
  if (CDealMgr* model = DealMgr()) model->Term();
  m_pSymbolCallback.reset();
  if (CMgrNX2* trade = GetMgrNX()) trade->SetTradeLoginUi(nullptr);
  DestroyActReportPopups();
  for (COrderWindow* window : m_arrOrderWindows) {
    if (CWnd* wnd = window->GetOrderWnd(); wnd && wnd->GetSafeHwnd()) wnd->DestroyWindow();
    delete window;
  }
  m_arrOrderWindows.clear();
  m_bActReportDlgDue = FALSE;
  if (m_pActReportDlg && m_pActReportDlg->GetSafeHwnd()) m_pActReportDlg->DestroyWindow();
  m_pActReportDlg.reset();
  if (m_pStartMessageDlg && m_pStartMessageDlg->GetSafeHwnd()) m_pStartMessageDlg->DestroyWindow();
  m_pStartMessageDlg.reset();
  m_pActReportWnd.reset();
  m_pTradeSafety.reset();
  SetTradeSvcSettingMgr(nullptr);
  m_pTradeSvcSettingMgr.reset();
}

void CFrameMgr::DestroyTradeWindows() {
  if (m_pStartMessageDlg && m_pStartMessageDlg->GetSafeHwnd()) m_pStartMessageDlg->DestroyWindow();
  for (COrderWindow* window : m_arrOrderWindows)
    if (CWnd* wnd = window->GetOrderWnd(); wnd && wnd->GetSafeHwnd()) wnd->DestroyWindow();
  m_bActReportDlgDue = FALSE;
  if (m_pActReportDlg && m_pActReportDlg->GetSafeHwnd()) m_pActReportDlg->DestroyWindow();
}

int CFrameMgr::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pTradeSvcSettingMgr = std::make_unique<CTradeSvcSettingMgr>();
  SetTradeSvcSettingMgr(m_pTradeSvcSettingMgr.get());
  return 0;
}

void CFrameMgr::CreateDueActReportDialog() {
  if (!m_bActReportDlgDue) return;
  m_bActReportDlgDue = FALSE;
  CreateActReportDialog();
}

BOOL CFrameMgr::CreateActReportDialog() {
  if (m_pActReportDlg) return TRUE;
  m_pActReportDlg.reset(new CWinActReportDlg);
  m_pActReportDlg->SetBoldFont(GetPopupFont());
  if (!m_pActReportDlg->Create(CWinActReportDlg::IDD, this)) {
    m_pActReportDlg.reset();
    return FALSE;
  }
  m_pActReportDlg->ShowWindow(SW_HIDE);
  return TRUE;
}

void CFrameMgr::OnTradeStateChanged(const std::string& serviceId, int nState) {
  CMgrNX2* trade = GetMgrNX();
  CTradeSvcBase* svc = trade ? trade->FindTradeServiceById(serviceId) : nullptr;
  SetTradeState(nState, svc ? svc->GetDisplayName().c_str() : serviceId.c_str());
  RefreshStatus();
  if (nState == TS_LOGGED_IN || nState == TS_NOT_CONNECTED) {
    const int loggedIn = nState == TS_LOGGED_IN ? 1 : 0;
    for (COrderWindow* window : m_arrOrderWindows) {
      if (!window) continue;
      if (CWnd* wnd = window->GetOrderWnd(); wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(SW_HIDE);
      window->OnLoginChanged(serviceId, loggedIn);
    }
    CQuickTradeFrameDlg3::SetNoticePending(loggedIn);
    CQuickTradeFrameDlg2::SetNoticePending(loggedIn);
    CQuickTradeFrameDlg::SetNoticePending(loggedIn);
  }
}

// ---- Quick-trade frames ----

BOOL CFrameMgr::CanOpenQuickTradeFrame() const {
  CDealMgr* model = DealMgr();
  const CTradeService* service = model ? model->GetTradeService() : nullptr;
  if (!service || !m_pQTSetting || !m_pQTBarState) return FALSE;
  const int state = model->TradeConnState();
  if (state != 2 && state != 3) return FALSE;
  for (const NXP_ACCOUNT_RECORD& account : service->GetAccounts())
    if (account.nAccType == QOV_ACC_FUTOPT || account.nAccType == QOV_ACC_FUTOPT_PASSWORD)
      return TRUE;
  return FALSE;
}

BOOL CFrameMgr::OpenQuickTradeFrame(CWnd* pMainFrame) {
  if (!CanOpenQuickTradeFrame()) return FALSE;
  CWnd* main = pMainFrame ? pMainFrame : GetMainFrame(0);
  if (!CQuickTradeFrameDlg3::ShowQuickTradeNotice(main, 1)) return FALSE;
  auto frame = std::make_unique<CQuickTradeFrameDlg3>(this);
  if (!frame->CreateFrame()) {
    QoLog().Write(QOLOG_ERROR, "CFrameMgr::OpenQuickTradeFrame() the frame fails");
    return FALSE;
  }
  frame->ApplySharedSettings(*m_pQTSetting, 1);
  frame->ApplyInitialState(m_pQTBarState.get());
  // The service is logged in already: the frame takes the log-in its bar and symbol start from.
  if (CDealMgr* model = DealMgr()) frame->OnLoginChanged(model->GetActServiceTSID(), 1);
  // Beside the main frame: on its right when the screen has room, else on its left.
  CRect rc;
  frame->GetWindowRect(&rc);
  int x = rc.left, y = rc.top;
  if (main && main->GetSafeHwnd()) {
    CRect mainRect;
    main->GetWindowRect(&mainRect);
    const int screen = ::GetSystemMetrics(SM_CXSCREEN);
    x = mainRect.right + rc.Width() <= screen ? mainRect.right
                                              : std::max(0, mainRect.left - rc.Width());
    y = mainRect.top;
  }
  frame->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame->ShowWindow(SW_SHOW);
  m_arrOrderWindows.push_back(frame.release());
  return TRUE;
}

BOOL CFrameMgr::OpenQuickTradeFor(const std::string& symbolId, int nMarketKind) {
  if (symbolId.empty() || !OpenQuickTradeFrame(nullptr)) return FALSE;
  auto* frame = dynamic_cast<CQuickTradeFrameDlg3*>(m_arrOrderWindows.back());
  CQuickTradeWnd3* wnd = frame ? frame->GetQuickTradeWnd() : nullptr;
  return wnd && wnd->ChangeSymbol(symbolId, nMarketKind);
}

void CFrameMgr::RefreshTradeBars() {
  // Every frame's pane of the active service takes its bar's dialog again; the pane stays as
  // the user left it, shown or hidden.
  for (int n = 0; CMainFrame* frame = GetMainFrame(n); ++n) frame->RefreshTradeBar();
}

// ---- Start message ----

BOOL CFrameMgr::CreateStartMessageDialog() {
  if (!m_pStartMessageDlg) m_pStartMessageDlg.reset(new CStartMessageDlg);
  return m_pStartMessageDlg != nullptr;
}

BOOL CFrameMgr::ShowStartMessage(const std::string& serviceId) {
  CDealMgr* model = DealMgr();
  if (!m_pStartMessageDlg || !model) return TRUE;
  std::string url, html;
  int width = 0, height = 0;
  model->GetHtmlTextMessage(serviceId, frametrade::kStartMessageKind, "StartMessage", url, html,
                            width, height);
  if (url.empty() && html.empty()) return FALSE;
  CStartMessageDlg* dlg = m_pStartMessageDlg.get();
  const bool open = dlg->GetSafeHwnd() != nullptr;
  dlg->SetSize(width, height);
  dlg->SetHtml(html);
  dlg->SetUrl(url);
  // An open dialog (a second trade login) takes the new message; a new one shows it when made.
  if (open) dlg->ShowMessage();
  return ShowModelessDialog(dlg, CStartMessageDlg::IDD);
}

// ---- Trade windows ----

void CFrameMgr::ResetTradeWindows(int nKind, const std::string& account) {
  if (nKind == 1) return;
  const int flag = nKind == 2 ? 1 : 0;
  for (COrderWindow* window : m_arrOrderWindows) {
    if (CWnd* wnd = window->GetOrderWnd(); wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(SW_HIDE);
    window->OnTradeAccountChange(account, flag);
  }
  SetTradeWindowsFlag(flag);
  if (flag == 0) {
    if (m_pHostObject)
      if (CVexaQuickTradeService* quick = m_pHostObject->GetQuickTradeService()) quick->Reset();
    if (m_pActReportDlg) {
      if (m_pActReportDlg->GetSafeHwnd()) m_pActReportDlg->ShowWindow(SW_HIDE);
      m_pActReportDlg->ClearAll();
    }
  }
  // The dialog bar and the two order dialogs come with the screens that own them.
}

void CFrameMgr::ShowOrderDialog(CWnd*, BOOL) { frametrade::LogNotAvailable("the order dialog"); }

void CFrameMgr::ShowOrderDialogFor(COrder*, CWnd*) {
  frametrade::LogNotAvailable("the order dialog");
}

BOOL CFrameMgr::QuoteToTrade(const char** symbol, int nSide, double dPrice) {
  using namespace frametrade;
  CMainFrame* frame = GetMainFrame(0);
  if (!symbol || !*symbol || !**symbol || !frame) return FALSE;
  CTradePaneManager* panes = frame->GetDockingPaneManager();
  CStockMgr2* pool = StockMgr();
  if (!panes || !pool) return FALSE;
  COrder order;
  order.m_strSymbol = *symbol;
  order.m_dPrice = dPrice;
  if (!pool->AddPoolStockKey(order.m_strSymbol)) return FALSE;
  const CStockKey* key = pool->GetPoolStockKey(order.m_strSymbol);
  // A symbol the pane does not trade is refused: the side commands would otherwise build the
  // order of the symbol remembered before.
  if (!key || !panes->RememberSymbol(key->GetSymbolType(), key->GetSubType(), order.m_strSymbol,
                                     dPrice))
    return FALSE;
  const UINT command = nSide == kQuoteBuySide    ? kQuoteBuyCommand
                       : nSide == kQuoteSellSide ? kQuoteSellCommand
                                                 : kQuoteOrderCommand;
  const BOOL opened =
      panes->OpenTradePaneWithOrder(command, command == kQuoteOrderCommand ? &order : nullptr,
                                    TRUE, -1);
  BringWindowToFront(frame->GetSafeHwnd());
  return opened;
}

// ---- Messages ----

LRESULT CFrameMgr::OnOrdersHandedOver(WPARAM wParam, LPARAM lParam) {
  using namespace frametrade;
  const auto* results = reinterpret_cast<const QotSendResults*>(lParam);
  if (wParam < kOrdersFirst || wParam > kOrdersKeepDecimals || !results) return 1;
  std::vector<CMarketInfo> markets;
  if (CDealMgr* model = DealMgr()) model->GetSupportMarket(model->GetActServiceTSID(), markets);
  for (const COrder* handed : results->orders) {
    if (!handed) continue;
    // A copy: the model's orders stay as the model left them.
    COrder order = *handed;
    if (wParam != kOrdersKeepDecimals) {
      switch (order.m_nDealType) {
        case DEAL_STOCK:
          order.m_nPriceDecimals = 2;
          if (order.m_nTradeType != NX_TT_ODD && order.m_nTradeType != NX_TT_ODD_INTRADAY &&
              order.GetVolUnit() > 0)
            order.m_nVolume /= order.GetVolUnit();
          break;
        case DEAL_HK: {
          order.m_nPriceDecimals = 3;
          for (const CMarketInfo& market : markets)
            if (market.code == std::to_string(order.m_nOrderType))
              order.m_nPriceDecimals = market.priceDecimals;
          break;
        }
        case DEAL_FOREIGN:
          order.m_nPriceDecimals = 2;
          break;
        default:
          order.m_nPriceDecimals = 3;
          break;
      }
    }
    OnMarkedOrder(&order);
  }
  return 1;
}

LRESULT CFrameMgr::OnTradeBarSettingsChanged(WPARAM wParam, LPARAM lParam) {
  const auto* settings = reinterpret_cast<const CQTSetting3*>(lParam);
  if (!settings || !m_pQTSetting) return 1;
  m_pQTSetting->CopyFrom(*settings);
  auto* sender = reinterpret_cast<CWnd*>(wParam);
  for (COrderWindow* window : m_arrOrderWindows) {
    CWnd* wnd = window ? window->GetOrderWnd() : nullptr;
    if (wnd && wnd != sender && wnd->GetSafeHwnd() && wnd->IsWindowVisible())
      window->ApplySharedSettings(*m_pQTSetting, 1);
  }
  return 1;
}

LRESULT CFrameMgr::OnOrderWindowClosed(WPARAM wParam, LPARAM) {
  auto* closed = reinterpret_cast<COrderWindow*>(wParam);
  // The last frame to close keeps the trade-bar state for the next start.
  COrderWindow* only = nullptr;
  int listed = 0;
  for (COrderWindow* window : m_arrOrderWindows)
    if (window && ++listed == 1) only = window;
  if (listed == 1 && only == closed)
    if (const CQTBarState* state = only->GetBarState()) state->Save();
  for (auto it = m_arrOrderWindows.begin(); it != m_arrOrderWindows.end(); ++it) {
    if (*it != closed) continue;
    m_arrOrderWindows.erase(it);
    if (CWnd* wnd = closed->GetOrderWnd(); wnd && wnd->GetSafeHwnd()) wnd->DestroyWindow();
    delete closed;
    break;
  }
  return 1;
}

BOOL CFrameMgr::OnTradeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  using namespace frametrade;
  switch (message) {
    case NXM_NOTIFY_MESSAGE:
      if (wParam != kAllConnectionsChanged) return FALSE;
      // Each frame sets the push state and its title, as from the hub's window.
      for (CMainFrame* frame : m_arrMainFrames)
        if (frame->GetSafeHwnd()) frame->SendMessage(NXM_NOTIFY_MESSAGE, wParam, lParam);
      if (m_arrMainFrames.empty()) OnReportServiceNotice(lParam);
      *pResult = 0;
      return TRUE;
    case kOrdersHandedOver:
      *pResult = OnOrdersHandedOver(wParam, lParam);
      return TRUE;
    case QOM_QT_SETTINGS_CHANGED:
      *pResult = OnTradeBarSettingsChanged(wParam, lParam);
      return TRUE;
    case QOM_QT_FRAME_CLOSED:
      *pResult = OnOrderWindowClosed(wParam, lParam);
      return TRUE;
    case kShowActReportDialog:
      *pResult = OnShowActReportDialog(wParam, lParam);
      return TRUE;
    case CWinActReportDlg::kOpenNoticeMessage:
      *pResult = OpenNoticeOrder(wParam, lParam);
      return TRUE;
    default:
      return FALSE;
  }
}
