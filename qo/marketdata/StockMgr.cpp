/*
 * Runs the market data hub, a hidden child window that receives the notices of the quote engine
 * and of the login, trading and message services. A notice first updates the shared state it
 * concerns (symbol table, symbol lists, titles, static key tables, system parameters) and is then
 * sent to the registered windows, either at once or through a stash that PumpNotify empties.
 * InitData builds the managers the handlers rely on, a login reloads the user's part of them, and
 * Term takes them down. The nested service offers look-ups and makes lists, keys and title
 * references from the same managers; objects handed out belong to the caller.
 */
#include "qo/marketdata/StockMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <ctime>

#include "KELProxy/KELProxy.h"
#include "NXObj/NXObj.h"
#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TSObject.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/KELService.h"
#include "qo/base/QovCommands.h"
#include "qo/base/QovNotices.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/MarketDataDetail.h"
#include "qo/session/DataRefresh.h"
#include "qo/session/MgrAlert.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/session/MsgSymbol.h"
#include "qo/session/SessionHost.h"
#include "qo/base/AppHost.h"
#include "qo/document/AutoPlayList.h"
#include "qo/document/MenuRights.h"
#include "qo/document/UserFolders.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgrHost.h"
#include "qo/marketdata/StockNewsList.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/news/NewsCage.h"
#include "qo/base/PageNoTable.h"
#include "qo/services/SysParam.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qo/session/Entitlements.h"
#include "qo/session/RecentSymbolList.h"
#include "qo/session/ShellFileOp.h"
#include "qo/marketdata/TitleRef.h"
#include "qoRcFile/QoRcFile.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTitle/QOTitleMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Geometry.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextUtil.h"
#include "win/Time.h"

namespace {

using marketdata::detail::AppID;

// Bound on the fallbacks of one CreateStockList: each may rewrite the id to another group.
constexpr int kMaxListRebuilds = 4;

// A field that fills its whole width has no terminating zero, so the length is bounded by n: a
// full 32-byte field gives 32 characters, a shorter one ends at its first zero.
std::string RecordText(const BYTE* p, size_t n) {
  const char* s = reinterpret_cast<const char*>(p);
  return std::string(s, strnlen(s, n));
}

// Information kinds the symbol-key library keeps program-wide, in load order.
constexpr int kInfoKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9, 17, 21, 22, 14, 15, 24, 26, 12};

// Resource texts of the six trade list names of a trade-login edition.
constexpr UINT kTradeListNameFirst = 47271;
// The texts have consecutive resource numbers, 47271 to 47276; InitListManagers adds the loop
// index to the first.
constexpr int kTradeListNames = 6;

// Symbol ids the engine takes: 19 characters at most.
constexpr size_t kMaxSymbolID = 19;

// The symbol's id as the engine looks it up; empty for none or one too long.
std::string EngineID(const CStockAttr* symbol) {
  if (!symbol) return std::string();
  std::string id;
  symbol->GetID(id);
  // An id of 19 characters passes and one of 20 becomes empty. Callers test for empty before they
  // ask the engine, so a shortened id that could name another symbol is not looked up.
  return id.size() > kMaxSymbolID ? std::string() : id;
}

}  // namespace

namespace marketdata::detail {

std::string AppID() {
  CAppHost* app = GetAppHost();
  return app ? app->GetAppId() : std::string();
}

IStockMgrService* Service() { return g_pStockMgr ? g_pStockMgr->GetService() : nullptr; }

}  // namespace marketdata::detail

// Null both when there is no frame manager and when it does not implement the host interface, so
// callers must test the result before use.
IStockMgrHost* GetStockMgrHost() { return dynamic_cast<IStockMgrHost*>(GetFrameMgrHost()); }

CStockMgr* g_pStockMgr = nullptr;

namespace {
// The layers under the hub reach the program's hub through the link.
IStockMgrLink* ProgramHub() { return g_pStockMgr; }
// Runs during static initialization. It registers a function instead of the pointer, which is
// still null then; ProgramHub reads g_pStockMgr at each call and so follows the hub as it comes
// and goes. The bool only gives the call a place to run.
const bool g_bHubLinked = (SetStockMgrLinkSource(&ProgramHub), true);
}  // namespace

CStockMgr::CStockMgr() = default;

CStockMgr::~CStockMgr() { Term(); }

// The window has no size and is not made visible: it exists to receive the messages that OnMessage
// routes.
BOOL CStockMgr::Create(CWnd* pParent, UINT nID) {
  return CWnd::Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), pParent, nID);
}

BOOL CStockMgr::InitData(const std::string& dataFolder) {
  m_strDataFolder = dataFolder;
  m_pSymbolListMgr = std::make_unique<CQOSymbolListMgr>();
  m_pTitleMgr = std::make_unique<CQOTitleMgr>();
  m_pNewsCage.reset(NewNewsCage());
  if (!m_pNewsCage) return FALSE;
  char buffer[1024] = {};
  // The hub starts before the first login: the login service knows neither its data servers
  // (the HTML host among them) nor the user yet, so neither may fail the start. Both are read
  // again at every login; until then the lists come from the shared data folder.
  if (QOVGetHtmlHost(buffer, sizeof buffer)) m_strHtmlHost = buffer;
  if (QOVGetUserInfo(9, buffer, "")) m_strUserID = buffer;
  // The result is not used: a list load that fails here does not stop the start, and OnLogin runs
  // the same load again.
  InitListManagers();
  // The symbol-key library's program-wide tables.
  CStockAttr::DebugStart();
  // These tables are static in the key library, not members of the hub. Term frees them in the
  // reverse order of this loading, after the keys are done with them.
  CStockAttr::SetSpreadInfo();
  CStockKey::SetExchInfo();
  CStockKey::SetSymbolTypeInfo();
  CStockKey::SetTADataInfo();
  for (int kind : kInfoKinds) CStockKey::AddInfoData(kind);
  m_pNewsCage->ReloadCategories();
  m_pNewsCage->ReloadProviders(nullptr);
  GetAlertMgr()->GetNewStockKey();
  // FALSE leaves the frame's colour lists alone; the engine's later notice for information kind 6
  // passes TRUE and reloads them.
  UpgradeSysParam(FALSE);
  return TRUE;
}

// The caller owns the new cage; InitData stores it in m_pNewsCage right away.
CNewsCage* CStockMgr::NewNewsCage() { return new CNewsCage; }

// Loads the symbol lists, titles and auto-play lists from one folder: the one given to InitData
// or, if that was empty, the user's current data folder. It runs at the start and at every login
// and looks the folder up anew each time, so code added here must stand being repeated.
BOOL CStockMgr::InitListManagers() {
  if (!m_pSymbolListMgr || !m_pTitleMgr) return FALSE;
  std::string folder = m_strDataFolder;
  if (folder.empty()) {
    if (CUserFolders* folders = GetUserFolders()) folder = folders->GetDataFolder();
  }
  // A trade-login edition names its trade lists.
  std::vector<std::string> names;
  const int tradeEdition = IsTradeLoginEdition() ? 1 : 0;
  if (tradeEdition) {
    for (int i = 0; i < kTradeListNames; ++i)
      names.push_back(win::LoadStringText(kTradeListNameFirst + static_cast<UINT>(i)));
  }
  // A failure here or in the title manager returns before the auto-play lists and the default
  // exchanges are touched.
  if (!m_pSymbolListMgr->Init(folder, 0, 1, tradeEdition, tradeEdition ? &names : nullptr, 0,
                              tradeEdition))
    return FALSE;
  if (!m_pTitleMgr->Init(folder)) return FALSE;
  m_pTitleMgr->InitVersion(1);
  // The user's auto-play lists come with the lists they play.
  LoadAutoPlayList(GetAutoPlayListSet(), folder);
  CSysParam* param = GetSysParam();
  if (param && param->GetDefExchMode() == 1) {
    m_pSymbolListMgr->SetUseUserDefExch(1);
    std::vector<int> exchanges;
    param->GetUserDefExch(exchanges);
    std::string text;
    // The separator goes in front of every id but the first: exchanges 3, 5 and 8 become "3,5,8",
    // and no exchanges give an empty text.
    for (int id : exchanges) text += (text.empty() ? "" : ",") + std::to_string(id);
    m_pSymbolListMgr->UpdateDefaultExch(text);
  }
  return TRUE;
}

// Called by the destructor as well, so it can meet a hub whose InitData never ran or stopped
// early; that is why the news cage is tested for null. The order below runs from users to what
// they use.
void CStockMgr::Term() {
  // The providers end their news subscriptions while the engine is still there.
  if (m_pNewsCage) {
    m_pNewsCage->ReleaseProviders(nullptr);
    m_pNewsCage->FreeCategories();
  }
  // The keys give their engine handles back before the tables go.
  qoStockFini();
  CStockKey::FreeInfoData();
  CStockKey::FreeTADataInfo();
  CStockKey::FreeSymbolTypeInfo();
  CStockKey::FreeExchInfo();
  CStockAttr::FreeSpreadInfo();
  // Notices still waiting are dropped and the window list is emptied before the managers go, so
  // nothing is delivered to a half-dismantled hub.
  m_stash.RemoveAll();
  m_notifyWnds.clear();
  m_pNewsCage.reset();
  m_pSymbolListMgr.reset();
  m_pTitleMgr.reset();
  FreeAuthorizedExch();
  // Destroying a parent window destroys its children too, so the handle is checked before the hub
  // destroys its own window.
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

CSymbolTableMgr* CStockMgr::GetSymbolTableMgr() const {
  return m_pSymbolListMgr ? m_pSymbolListMgr->GetSymbolTableMgr() : nullptr;
}

// Each window is held once. Registering it again returns FALSE and adds nothing, so a window gets
// a notice once and a single RemoveNotifyWnd ends its registration.
BOOL CStockMgr::AddNotifyWnd(HWND hWnd) {
  if (!hWnd || std::find(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd) != m_notifyWnds.end())
    return FALSE;
  m_notifyWnds.push_back(hWnd);
  return TRUE;
}

BOOL CStockMgr::RemoveNotifyWnd(HWND hWnd) {
  auto it = std::find(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd);
  if (it == m_notifyWnds.end()) return FALSE;
  m_notifyWnds.erase(it);
  return TRUE;
}

// Sends one message to the registered windows in the order they registered, then lets the keys
// have it if it came from the engine. SendMessage returns only after the handler has run, so
// lParam has to stay valid just for this call, and a slow handler delays all that follow.
LRESULT CStockMgr::SendNotifyWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  const DWORD start = GetTickCount();
  // The windows registered when the walk starts; a handler may change the list for the next
  // notice. Destroyed windows are skipped. The copy stays on the stack for the usual few
  // windows: every quote notice of the engine passes here.
  HWND few[16];
  std::vector<HWND> many;
  const HWND* windows = few;
  const size_t count = m_notifyWnds.size();
  // Up to 16 windows fit the stack array; from 17 on the copy lives in the vector. Either way
  // windows points to a copy, so a handler that adds or removes windows cannot upset the walk.
  if (count > std::size(few)) {
    many = m_notifyWnds;
    windows = many.data();
  } else {
    std::copy(m_notifyWnds.begin(), m_notifyWnds.end(), few);
  }
  for (size_t i = 0; i < count; ++i) {
    const HWND h = windows[i];
    // Tested right before each send, because the handler of an earlier window may have destroyed
    // this one.
    if (h && ::IsWindow(h)) ::SendMessage(h, message, wParam, lParam);
  }
  if (wParam == MVS_TradeInfoChange && lParam) {
    int16_t exch = 0;
    std::memcpy(&exch, reinterpret_cast<const void*>(lParam), sizeof exch);
    QoLog().Write(QOLOG_INFO, "$MVS_TradeInfoChange: ExchID = %d", exch);
  }
  // The keys take the engine's notice after the windows. Only engine notices: the library
  // reads wParam as a notice type and cannot tell the other services' messages apart.
  if (message == WM_MV_NOTIFY) qoStockMVSDataNotify(m_hWnd, wParam, lParam);
  // The unsigned difference stays right when the tick counter wraps: a start at 0xFFFFFFF0 and an
  // end at 0x00000010 give 32 milliseconds.
  const DWORD elapsed = GetTickCount() - start;
  if (elapsed > 200)
    QoLog().Write(QOLOG_INFO,
                  "CStockMgr::SendNotifyWndMsg over elapse error ! elapse = [%d]millisecs "
                  "message=[%d:%d]",
                  static_cast<int>(elapsed), static_cast<int>(message), static_cast<int>(wParam));
  return 1;
}

// With a pump mode set, the engine's symbol notices in the given range are put in the stash
// instead of being sent, and PumpNotify sends them later. All other messages go out at once.
// bFromPump marks a notice that was just taken from the stash; without it the notice would be put
// straight back.
LRESULT CStockMgr::DispatchNotify(UINT message, WPARAM wParam, LPARAM lParam, BOOL bFromPump) {
  CAppHost* app = GetAppHost();
  const int pump = app ? app->GetMessagePumpMode() : 0;
  if (!bFromPump && message == WM_MV_NOTIFY && pump != 0 && wParam >= MVS_SymbolChange &&
      wParam <= MVS_SymbolTickListChange) {
    // A non-zero result means the stash took the notice. On zero the code falls through and sends
    // it now, so a notice the stash does not keep is still delivered.
    if (BOOL kept = m_stash.Push(message, wParam, lParam)) return kept;
  }
  return SendNotifyWndMsg(message, wParam, lParam);
}

// Delivers one stashed notice per call and returns the remaining count the stash reported, or 0
// when there was none to fetch. The record lives in this stack frame, which is enough because the
// send is synchronous; a handler that needs the data later must copy it.
int CStockMgr::PumpNotify(int) {
  UINT message = 0;
  WPARAM wParam = 0;
  BYTE record[CqoStash::kRecordSize];
  int remaining = 0;
  if (!m_stash.Retrive(&message, &wParam, record, &remaining)) return 0;
  DispatchNotify(message, wParam, reinterpret_cast<LPARAM>(record), TRUE);
  return remaining;
}

// Notices with work for the hub go to their own handlers, which decide on forwarding. KEL and
// message service notices need none and go directly to the registered windows; unknown messages
// are left to CWnd.
BOOL CStockMgr::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnDataNotify(wParam, lParam);
      return TRUE;
    case QOM_APP_NOTIFY:
      *pResult = OnAppNotify(wParam, lParam);
      return TRUE;
    case NXM_NOTIFY_MESSAGE:
      *pResult = OnMsgNotify(wParam, lParam);
      return TRUE;
    case QOM_KEL_NOTIFY:
    case QOM_MSGSVC_NOTIFY:
      *pResult = SendNotifyWndMsg(message, wParam, lParam);
      return TRUE;
    case QOM_LIST_COUNT:
      *pResult = OnListCountChange(wParam, lParam);
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

// Updates the shared tables before it forwards the notice, so a window that looks up a symbol in
// its handler finds the new data. A case that returns 0 ends the notice here, and neither the
// windows nor the keys see it. The record may be null, hence the tests of rec.
LRESULT CStockMgr::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  const auto* rec = reinterpret_cast<const BYTE*>(lParam);
  const CDataNotice notice(static_cast<int>(wParam), rec);
  CSymbolTableMgr* table = GetSymbolTableMgr();
  switch (wParam) {
    case MVS_SystemStatus:
      if (rec) {
        int status = 0;
        // Fields are copied out with memcpy because the record is a plain byte block with no
        // promised alignment.
        std::memcpy(&status, rec, sizeof status);
        OnEngineStatus(status);
      }
      break;
    case MVS_ExchChange:
      if (rec && table) table->RebuildSymbolTable(std::string(), notice.Kind());
      if (rec) CStockKey::SetExchInfo();
      break;
    case MVS_ExchSymbolChage:
      if (rec && m_pSymbolListMgr) {
        int32_t count = 0, kind = 0;
        int16_t exch = 0;
        // Fields used from this record: the count at byte 0, the ids from byte 4, the exchange at
        // byte 196 and the kind of change at byte 200.
        std::memcpy(&count, rec, sizeof count);
        std::memcpy(&exch, rec + 196, sizeof exch);
        std::memcpy(&kind, rec + 200, sizeof kind);
        const char* ids = reinterpret_cast<const char*>(rec + 4);
        // The record holds ten ids at most.
        count = std::clamp(count, 0, 10);
        m_pSymbolListMgr->UpdateExchSymbolChange(count, ids, exch, kind);
        // The list manager is told of the change even when the count is 0; the symbol table is
        // touched only when there are ids. There, a kind that is neither an add nor one of the two
        // updates is handled as a removal.
        if (count != 0 && table) {
          if (kind == MV_EXCH_SYMBOL_ADD)
            table->AddSymbols(exch, ids, count);
          else if (kind == MV_EXCH_SYMBOL_UPDATE || kind == MV_EXCH_SYMBOL_UPDATE_UNUSED)
            table->UpdateSymbols(exch, ids, count);
          else
            table->RemoveSymbols(exch, ids, count);
        }
      }
      break;
    case MVS_InfoDataChange:
      if (rec) {
        const int kind = notice.Kind();
        // Reloads just the information kind that changed. Kind 6 also has the system parameters
        // load their colours again and refreshes the frame's colour lists.
        CStockKey::SetInfoData(kind);
        if (kind == 6) UpgradeSysParam(TRUE);
      }
      break;
    case MVS_DirectoryChange:
      LoadAuthorizedExch();
      if (table) table->RebuildSymbolTable(std::string(), -1);
      // Not forwarded unless the news cage took it.
      if (!m_pNewsCage || !m_pNewsCage->OnDataNotify(MVS_DirectoryChange, rec)) return 0;
      break;
    case MVS_NewsProviderChange:
    case MVS_NewsSunrise:
    case MVS_NewsTick:
    case MVS_NewsTickList:
    case MVS_NewsCategoryChange:
      // As with the directory change, the windows hear of it only if the news cage took the
      // notice.
      if (!m_pNewsCage || !m_pNewsCage->OnDataNotify(static_cast<int>(wParam), rec)) return 0;
      break;
    case MVS_SpreadTableChange:
      CStockAttr::SetSpreadInfo();
      break;
    case MVS_GropTypeChange:
    case MVS_GroupChange:
      if (rec && m_pSymbolListMgr) {
        const int kind = notice.Kind();
        if (wParam == MVS_GropTypeChange)
          m_pSymbolListMgr->UpdateGroupType(kind);
        else
          m_pSymbolListMgr->UpdateGroup(kind, notice.Text());
      }
      break;
    case MVS_VexaTradeInfoChange:
    case MVS_VexaExtendDataChange:
      // The trading model's own hub takes these too.
      if (CStockMgr2* model = StockMgr(); model && model->GetSafeHwnd())
        model->SendMessage(WM_MV_NOTIFY, wParam, lParam);
      break;
    case MVS_ServerTime:
      OnServerTimeNotify();
      break;
    case MVS_MsgDataNotify:
      if (rec) {
        uint16_t value = 0;
        std::memcpy(&value, rec, sizeof value);
        IStockMgrHost* frame = GetStockMgrHost();
        CVexaAppImpl* host = frame ? frame->GetHostObject() : nullptr;
        // The frame, its host object and the alert service may each be absent; the value is then
        // not passed on, but the notice is still forwarded.
        if (auto* alerts = host ? dynamic_cast<CVexaSymbolAlertData*>(
                                      host->GetService(CVexaAppImpl::SERVICE_SYMBOL_ALERT_DATA))
                                : nullptr)
          alerts->OnAlertNotify(value);
      }
      break;
    default:
      break;
  }
  CAppHost* app = GetAppHost();
  // Both ways lead to SendNotifyWndMsg; only the one through DispatchNotify can hold a symbol
  // notice back in the stash.
  if (app && app->GetMessagePumpMode() != 0)
    return DispatchNotify(WM_MV_NOTIFY, wParam, lParam, FALSE);
  return SendNotifyWndMsg(WM_MV_NOTIFY, wParam, lParam);
}

// The frame is told every status. Only connected and disconnected go further; any other status
// leaves m_bConnected as it was.
void CStockMgr::OnEngineStatus(int status) {
  IStockMgrHost* frame = GetStockMgrHost();
  if (frame) frame->SetEngineStatus(status);
  if (status != MV_STATUS_CONNECTED && status != MV_STATUS_DISCONNECTED) return;
  // Set before the test of the frame, so the flag is right even while no frame exists.
  m_bConnected = status == MV_STATUS_CONNECTED ? TRUE : FALSE;
  if (!frame) return;
  frame->ShowCommState(status == MV_STATUS_CONNECTED ? CMgrMv::kConnected : CMgrMv::kDisconnected);
  if (CVexaAppImpl* host = frame->GetHostObject())
    host->NotifyFeedNotice(status == MV_STATUS_CONNECTED ? 0 : 1);
}

// If the colours cannot be loaded, nothing is saved and no one is notified. Otherwise the
// parameters are saved first, then the colour lists are refreshed, and the change is announced to
// the other programs' side through QOVCall last.
void CStockMgr::UpgradeSysParam(BOOL bReloadColors) {
  CSysParam* param = GetSysParam();
  if (!param || !param->LoadColors()) return;
  param->SaveAndNotify();
  if (bReloadColors) {
    if (IStockMgrHost* frame = GetStockMgrHost()) frame->ReloadColorLists();
  }
  QOVCall("", -1, QOV_CMD_COLORS_CHANGED, "");
}

void CStockMgr::OnServerTimeNotify() {
  IStockMgrHost* frame = GetStockMgrHost();
  if (!frame) return;
  const std::time_t now = frame->GetServerClockTime(FALSE);
  // Without a server clock there is no time to pass on; an epoch date would mislead both
  // libraries.
  if (now <= 0) return;
  std::tm tm{};
  localtime_r(&now, &tm);
  // Packs the parts as decimal digits, year * 10000 + month * 100 + day; tm_year counts from 1900
  // and tm_mon from 0, hence the additions. The time is packed alike: 14:07:09 becomes 140709, and
  // 09:05:03 becomes 90503 without a leading zero.
  const int date = ((tm.tm_year + 1900) * 100 + tm.tm_mon + 1) * 100 + tm.tm_mday;
  const int time = (tm.tm_hour * 100 + tm.tm_min) * 100 + tm.tm_sec;
  if (IsKELServiceOn()) KELSetServerTime(date, time);
  NXSetServerTime(date, time);
}

int CStockMgr::ShowFramePopup(const std::string& text) {
  IStockMgrHost* frame = GetStockMgrHost();
  return frame ? frame->ShowPopupText(text.c_str()) : 0;
}

LRESULT CStockMgr::OnMsgNotify(WPARAM wParam, LPARAM lParam) {
  if (lParam && wParam == NXM_KIND_RECORD) {
    const auto* symbol = reinterpret_cast<const CMsgSymbol*>(lParam);
    const std::vector<std::string>& texts = symbol->m_arrRecords;
    const int start = symbol->m_nFirstIndex, count = symbol->m_nCount;
    // The index and the count come with the message, so each step is checked against the real
    // number of texts: start 3 and count 5 with 6 texts reads entries 3, 4 and 5. A negative start
    // reads nothing.
    for (int i = 0; start >= 0 && i < count && static_cast<size_t>(start + i) < texts.size(); ++i) {
      const std::string& text = texts[static_cast<size_t>(start + i)];
      if (text.size() < 2 || text.compare(0, 2, "12") != 0) continue;
      char id[17] = {};
      // Takes up to 16 characters after the two-character prefix, so "12ABCD" gives "ABCD". The
      // zeroed 17th byte ends the longest id, and the size test above keeps position 2 within the
      // text.
      text.copy(id, 16, 2);
      // The first id for which this succeeds ends the notice: later entries are not looked at and
      // the registered windows do not get it.
      if (KELAsyncTDFReady(id)) return 1;
    }
  }
  return SendNotifyWndMsg(NXM_NOTIFY_MESSAGE, wParam, lParam);
}

// The order matters. The user id is read first because the folders are switched to it; parameters,
// page numbers and the RC library then use the folder that results; the missing folders are
// created next, and the list managers load last.
void CStockMgr::OnLogin() {
  char buffer[1024] = {};
  // A failed read keeps the former host or user id instead of clearing it.
  if (QOVGetHtmlHost(buffer, sizeof buffer)) m_strHtmlHost = buffer;
  if (QOVGetUserInfo(9, buffer, "")) m_strUserID = buffer;
  if (CSymbolTableMgr* table = GetSymbolTableMgr()) table->InitAuthorizedExch();
  if (m_pSymbolListMgr) {
    m_pSymbolListMgr->ReLoadDefaultExch(0);
    m_pSymbolListMgr->UpdateQOSymbolList();
  }
  LoadTradeSources();
  LoadAuthorizedExch();
  ReadKELMode();
  OnReportModeChange(2);
  IStockMgrHost* frame = GetStockMgrHost();
  if (frame) frame->InitSymbolAlerts();
  CUserFolders* folders = GetUserFolders();
  CSysParam* param = GetSysParam();
  if (param && param->GetSaveSettingByAcc()) {
    if (folders) folders->SetUserID(m_strUserID);
    // The flag is remembered because loading or resetting the parameters may change it; putting it
    // back afterwards keeps saving by account switched on for this session.
    const int perUser = param->GetSaveSettingByAcc();
    if (!folders || !param->LoadFromFolder(folders->GetDataFolder())) param->SetDefaults();
    param->SetSaveSettingByAcc(perUser);
    GetSessionHost()->ResetAlertSoundFolder();
    // The main frames cannot apply the whole parameter set yet; their colour lists follow it.
    if (frame) frame->ReloadColorLists();
  }
  if (folders) {
    const std::string dataFolder = folders->GetDataFolder();
    qoRCSetPath(dataFolder.c_str());
    if (CAppHost* app = GetAppHost()) qoRCFileInit(app->GetRegionCode().c_str());
    if (CPageNoTable* pages = GetPageNoTable()) {
      pages->SetFolder(dataFolder);
      pages->Save();
    }
    for (const std::string& folder :
         {folders->GetUserFolder(TRUE), folders->GetPageFolder(), folders->GetLayoutFolder(),
          folders->GetFavoriteFolder(), folders->GetRecentFolder(), dataFolder})
      if (!PathFileExists(folder.c_str())) CreateDirectory(folder.c_str());
  }
  if (frame) frame->ConnectCommandService();
  if (folders) PrepareSysFiles(folders->GetRootFolder(), folders->GetDataFolder());
  InitListManagers();
}

// Gives the data folder its title library and the region's SQLite database, named for instance
// QoSysFileSQLiteHK.db for a region code "HK". The database is made only when it is missing, from
// the first source found: qoSysFile.dll, then OldqoSysFile.dll renamed back, then a copy of
// qoCommon.dll from the root folder.
void CStockMgr::PrepareSysFiles(const std::string& root, const std::string& data) {
  if (root.empty() || data.empty()) return;
  auto join = [](const std::string& folder, const char* name) {
    std::string path = folder;
    // Accepts folders with or without a closing backslash and puts exactly one separator before
    // the name when the folder lacks it.
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + name;
  };
  const std::string common = join(root, "qoCommon.dll");
  const std::string sysFile = join(data, "qoSysFile.dll");
  const std::string oldSysFile = join(data, "OldqoSysFile.dll");
  if (!PathFileExists(join(data, "qoSysTitle.dll").c_str()))
    ShellFileOperation(common.c_str(), join(data, "qoSysTitle.dll").c_str(), QO_FO_COPY);
  std::string region;
  if (CAppHost* app = GetAppHost()) region = app->GetRegionCode();
  const std::string db = join(data, ("QoSysFileSQLite" + region + ".db").c_str());
  if (!PathFileExists(db.c_str())) {
    if (!PathFileExists(sysFile.c_str())) {
      if (PathFileExists(oldSysFile.c_str()))
        MoveFile(oldSysFile.c_str(), sysFile.c_str());
      else
        ShellFileOperation(common.c_str(), sysFile.c_str(), QO_FO_COPY);
    }
    // If no source could be put in place, the conversion is skipped; the database is then still
    // missing, and the next login tries again.
    if (PathFileExists(sysFile.c_str())) qoCopyDllInfoToDB(sysFile.c_str(), db.c_str());
  }
  // Kept aside, not deleted: a later login can convert it again. An older copy already aside
  // is not replaced; the failing rename is ignored.
  if (PathFileExists(sysFile.c_str())) MoveFile(sysFile.c_str(), oldSysFile.c_str());
}

void CStockMgr::OnLogout() {
  // m_strUserID still holds the user who is leaving, as only a login replaces it.
  GetSessionHost()->SetLastUser(m_strUserID);
  if (IStockMgrHost* frame = GetStockMgrHost()) {
    frame->LogoutCloud(0);
    frame->DisconnectCommandService();
  }
  FreeAuthorizedExch();
}

// Handles the trade login record: the account in the first 32 bytes, the mode as an int at byte
// 32. Mode 0 unloads the group account and switches the pipe link off; any other mode loads the
// accounts and settings and switches the link on. Both branches forward the notice themselves.
LRESULT CStockMgr::OnTradeLogin(LPARAM lParam) {
  const auto* rec = reinterpret_cast<const BYTE*>(lParam);
  const std::string account = RecordText(rec, 32);
  if (m_pSymbolListMgr) m_pSymbolListMgr->UpdateTSLogin(account);
  int mode = 0;
  std::memcpy(&mode, rec + 32, sizeof mode);
  IStockMgrHost* frame = GetStockMgrHost();
  CVexaUSNamedPipeMgr* link = frame ? frame->GetNamedPipeMgr() : nullptr;
  CDealMgr* model = DealMgr();
  if (mode == 0) {
    if (model) model->LoadGroupAccount(0, std::string());
    if (frame) frame->NotifyPluginsUIAction(3, 0);
    // At mode 0 the windows hear of it before UpdateAccount, so their handlers run while that
    // account is still unchanged in the deal model. In the other branch the model is updated first
    // and the windows come last.
    SendNotifyWndMsg(QOM_APP_NOTIFY, QOV_NOTIFY_TRADE_LOGIN, lParam);
    if (model) model->UpdateAccount(account, 1);
    if (link) link->SetEnabled(FALSE);
    return 1;
  }
  if (model) {
    model->UpdateAccount(account, 0);
    char loginInfo[1024] = {};
    // The result needs no test: the buffer is zeroed, so a failed read passes an empty text on.
    QOVGetUserInfo(9, loginInfo, "");
    model->LoadGroupAccount(1, loginInfo);
    if (CUserFolders* folders = GetUserFolders()) model->LoadSetting(folders->GetDataFolder());
  }
  if (link) {
    link->SetEnabled(TRUE);
    // The download is offered only when both checks come back false; if either one succeeds, the
    // log line is written instead.
    if (!link->CheckInstaller() && !link->CheckEOD(12))
      link->AskDownload();
    else
      QoLog().Write(QOLOG_INFO, "VexaUS SilentDownload No Need!");
  }
  SendNotifyWndMsg(QOM_APP_NOTIFY, QOV_NOTIFY_TRADE_LOGIN, lParam);
  return 1;
}

// Needs a record and a symbol list manager; OnAppNotify checks both before the call. The record
// holds two 32-byte texts followed by the account type at byte 64.
void CStockMgr::OnTradeHoldings(const BYTE* rec) {
  int type = 0;
  std::memcpy(&type, rec + 64, sizeof type);
  const std::string second = RecordText(rec + 32, 32);
  m_pSymbolListMgr->UpDataTSAccHodling(RecordText(rec, 32), second, type);
  if (type != QOV_ACC_HK) return;
  IStockMgrHost* frame = GetStockMgrHost();
  CVexaUSNamedPipeMgr* link = frame ? frame->GetNamedPipeMgr() : nullptr;
  if (!link) return;
  // The type number and the second text are joined without a separator, so a type of 3 with "A01"
  // would give "3A01".
  const std::string key = std::to_string(type) + second;
  std::string joined, name;
  std::vector<std::string> ids;
  // Read back after UpDataTSAccHodling has run, so the pipe link is given the list as it stands
  // after this notice.
  m_pSymbolListMgr->GetSymbolListIDs(LIST_TYPE_TRADE, key, joined, &ids);
  m_pSymbolListMgr->GetQOSymbolListName(key, LIST_TYPE_TRADE, name);
  link->SyncSymbolList(LIST_TYPE_TRADE, key, name, ids);
}

// Acts on login, setting, trade login and holdings notices, then passes them to the registered
// windows. The trade login returns directly because OnTradeLogin has already forwarded it; falling
// through would deliver it twice. A login status other than the two tested is only forwarded.
LRESULT CStockMgr::OnAppNotify(WPARAM wParam, LPARAM lParam) {
  const auto* rec = reinterpret_cast<const BYTE*>(lParam);
  if (wParam == QOV_NOTIFY_LOGIN && rec) {
    int status = 0;
    std::memcpy(&status, rec, sizeof status);
    if (status == QOV_LOGIN_OK)
      OnLogin();
    else if (status == QOV_LOGIN_LOGGED_OUT)
      OnLogout();
  } else if (wParam == QOV_NOTIFY_COMMAND && rec) {
    if (OnSettingNotify(rec)) return 1;
  } else if (wParam == QOV_NOTIFY_TRADE_LOGIN && rec) {
    return OnTradeLogin(lParam);
  } else if (wParam == QOV_NOTIFY_TRADE_HOLDINGS && rec && m_pSymbolListMgr) {
    OnTradeHoldings(rec);
  }
  return SendNotifyWndMsg(QOM_APP_NOTIFY, wParam, lParam);
}

int CStockMgr::OnSettingNotify(const BYTE* record) {
  int kind = 0;
  std::memcpy(&kind, record + 72, sizeof kind);
  // The text may fill its 256 bytes, so a whole record must reach to byte 332; the 512-byte one
  // built by OnListCountChange does.
  const std::string text = RecordText(record + 76, 256);
  switch (kind) {
    case QOV_CMD_LISTS_CHANGED:
    case QOV_CMD_LISTS_IMPORTED:
      if (m_pSymbolListMgr) m_pSymbolListMgr->UpdateQOSymbolList();
      break;
    case QOV_CMD_TITLES_CHANGED:
      if (m_pTitleMgr) m_pTitleMgr->Update();
      break;
    case QOV_CMD_SYSPARAM_SAVED:
      if (CSysParam* param = GetSysParam()) param->Reload();
      break;
    case QOV_CMD_PAGE_NUMBERS:
      if (CPageNoTable* pages = GetPageNoTable()) pages->Load();
      break;
    case QOV_CMD_DEFAULTS_CHANGED:
      if (CUserFolders* folders = GetUserFolders()) folders->LoadDefXml(folders->GetDataFolder());
      break;
    case QOV_CMD_LOGIN_STATE:
      if (std::atoi(text.c_str()) == CMgrQov::kLoggedIn) {
        BuildAuthorizedExchangeSet();
        if (GetFrameMgrHost()) {
          if (CRecentSymbols* recent = GetRecentSymbols()) recent->Load();
        }
      }
      break;
    case QOV_CMD_CONFIG_ITEM: {
      // Keeps what stands before the first comma: "7,abc" gives "7", and a text without a comma is
      // taken whole. The test for an empty text matters because AppID is empty too when there is
      // no application host, and the two would compare equal.
      const std::string first = text.substr(0, text.find(','));
      if (!text.empty() && first == AppID()) {
        if (CMenuRights* rights = GetMenuRights()) rights->Reload();
      }
      break;
    }
    case QOV_CMD_APP_READY: {
      // The state is refreshed first, so the query below reads the current one; the default
      // exchanges are reloaded only once the state is ready.
      if (CAppHost* app = GetAppHost()) app->RefreshAppInitState();
      int state = 0;
      if (QOVGetAppInitState(&state) && state == APP_INIT_READY && m_pSymbolListMgr)
        m_pSymbolListMgr->ReLoadDefaultExch(0);
      break;
    }
    default:
      break;
  }
  return 0;
}

// Here lParam is the command number itself, not a pointer to a record. The windows expect a record
// with this notice, so one is built before the message is passed on. A command that is not listed
// returns 0 and is not passed on.
LRESULT CStockMgr::OnListCountChange(WPARAM wParam, LPARAM lParam) {
  if (wParam == QOV_NOTIFY_COMMAND) {
    if (lParam == QOV_CMD_LISTS_CHANGED || lParam == QOV_CMD_LISTS_IMPORTED) {
      if (m_pSymbolListMgr) m_pSymbolListMgr->UpdateQOSymbolList();
    } else if (lParam == QOV_CMD_ALERTS_CHANGED) {
      GetSessionHost()->ResetAlertSoundFolder();
    } else {
      return 0;
    }
  }
  // Passed on as a setting notice: kind at byte 72, text at byte 76.
  BYTE record[512] = {};
  const int kind = static_cast<int>(lParam);
  std::memcpy(record + 72, &kind, sizeof kind);
  std::memcpy(record + 76, "ListCntChange", sizeof "ListCntChange");
  return SendNotifyWndMsg(QOM_APP_NOTIFY, wParam, reinterpret_cast<LPARAM>(record));
}

// ---- look-ups ----

BOOL CStockMgr::LookUpSymbolValue(int nKind, const std::string& symbol, const std::string& extra,
                                  long& nValue) {
  CSymbolTableMgr* table = GetSymbolTableMgr();
  return table ? table->LookUpSymbolGetValue(nKind, symbol, extra, nValue) : FALSE;
}

BOOL CStockMgr::LookUpSymbolGetString(int nKind, const std::string& symbol,
                                      const std::string& exchange, std::string& out) {
  return m_service.LookUpSymbolGetString(nKind, symbol, exchange, out);
}

std::string CStockMgr::HandleDefaultExchangeSymbol(const std::string& id) {
  return m_service.HandleDefaultExchangeSymbol(id);
}

void CStockMgr::GetSymbolState(const std::string& id, int* state) {
  if (!state) return;
  // The state is 1 only when the look-up succeeds and gives a text; a missing symbol table, an
  // unknown symbol or an empty text all give 0.
  std::string text;
  CSymbolTableMgr* table = GetSymbolTableMgr();
  *state =
      table && table->LookUpSymbolGetString(112, id, std::string(), text) && !text.empty() ? 1 : 0;
}

BOOL CStockMgr::LookUpNameGetSymbolID(const std::string& name, std::string& id) {
  CSymbolTableMgr* table = GetSymbolTableMgr();
  return table ? table->LookUpNameGetSymbolID(name, id) : FALSE;
}

BOOL CStockMgr::IsValidTitleID(const std::string& id) {
  return !id.empty() && m_pTitleMgr && m_pTitleMgr->GetTitle(id) != nullptr;
}

int CStockMgr::AddUserList(CListID* list) {
  if (!list || list->GetType() != LIST_TYPE_USER || !m_pSymbolListMgr) return 0;
  // An id that carries no symbols only names a list: it never empties one the user keeps.
  if (list->GetSymbolList().empty() &&
      m_pSymbolListMgr->CheckSymbolListExist(list->GetID(), LIST_TYPE_USER))
    return 0;
  return m_pSymbolListMgr->AddSymbolList(*list, 1);
}

namespace {

// Hands out object through out once setUp(*object) succeeded; a failed one is freed here.
template <class T, class Base, class SetUp>
BOOL HandOutIfSetUp(std::unique_ptr<T> object, Base** out, SetUp setUp) {
  // The unique_ptr still owns the object while setUp runs, so it is freed on failure or on an
  // exception, and *out is written only on success. Base may be a base class of T.
  if (!setUp(*object)) return FALSE;
  *out = object.release();
  return TRUE;
}

}  // namespace

BOOL CStockMgr::CreateListByIndex(int n, CStockList** out, int flag) {
  // The number becomes part of the list's id: n = 5 asks for the user list "ID_5".
  CListID id(LIST_TYPE_USER, "ID_" + std::to_string(n));
  if (!out || !m_hWnd || !m_pSymbolListMgr) return FALSE;
  return HandOutIfSetUp(std::make_unique<CStockList>(), out, [&](CStockList& list) {
    int rebuild = 0;
    return list.Setup(this, m_pSymbolListMgr.get(), &id, &rebuild, flag);
  });
}

namespace {

// Engine records in one malloc'ed block.
struct EngineRecords {
  void* p = nullptr;
  int count = 0;
  // Runs on every way out of the functions that hold such a block, also after a refused engine
  // call; free accepts the null pointer of a block that was never filled.
  ~EngineRecords() { std::free(p); }
};

}  // namespace

BOOL CStockMgr::CreateBenchmarkList(CStockAttr* symbol, CStockList** out) {
  const std::string id = EngineID(symbol);
  EngineRecords records;
  if (!out || id.empty() ||
      !QuoteEngine().GetSymbolBenchmark(id.c_str(), &records.p, &records.count))
    return FALSE;
  auto list = std::make_unique<CStockList>();
  // The records are freed when this function returns, so the list must take what it needs from
  // them during this call.
  list->SetupFromBenchmarks(records.p, records.count);
  *out = list.release();
  return TRUE;
}

BOOL CStockMgr::GetBenchmarkID(const std::string& id, std::string& out) {
  EngineRecords records;
  if (id.empty() || id.size() > kMaxSymbolID ||
      !QuoteEngine().GetSymbolBenchmark(id.c_str(), &records.p, &records.count) ||
      records.count < 1 || !records.p)
    return FALSE;
  // Reads the first record only: the id starts at byte 2 and takes at most 20 bytes, with or
  // without a terminating zero.
  const char* text = static_cast<const char*>(records.p) + 2;
  out.assign(text, strnlen(text, 20));
  return TRUE;
}

BOOL CStockMgr::CreateRelatedList(CStockAttr* symbol, int kind, CStockList** out) {
  const std::string id = EngineID(symbol);
  EngineRecords records;
  // The tests run from left to right, so the engine is asked only with a kind from 1 to 7 and an
  // id of acceptable length.
  if (!out || kind < 1 || kind > 7 || id.empty() ||
      !QuoteEngine().GetSymbolRelation(id.c_str(), kind, &records.p, &records.count))
    return FALSE;
  auto list = std::make_unique<CStockList>();
  list->SetupFromBaseAttrs(records.p, records.count);
  *out = list.release();
  return TRUE;
}

BOOL CStockMgr::GetRelatedIDs(const std::string& id, int kind, std::vector<std::string>* out) {
  if (out) out->clear();
  EngineRecords records;
  if (!out || kind < 1 || kind > 7 || id.empty() || id.size() > kMaxSymbolID ||
      !QuoteEngine().GetSymbolRelationID(id.c_str(), kind, &records.p, &records.count))
    return FALSE;
  const char* fields = static_cast<const char*>(records.p);
  // The block is a row of fixed-width fields that need not end with a zero. A field that starts
  // with a space counts as unused, and the others are trimmed, so "ABC  " gives "ABC". Fewer ids
  // than records may result, even none, and the call still returns TRUE.
  for (int i = 0; fields && i < records.count; ++i) {
    const char* field = fields + static_cast<size_t>(i) * kRelationIDSize;
    if (field[0] == ' ') continue;
    const std::string text = win::Trim({field, strnlen(field, kRelationIDSize)}, " \t");
    if (!text.empty()) out->push_back(text);
  }
  return TRUE;
}

BOOL CStockMgr::NewNewsList(const char* symbol, const char* selector, int count,
                            CStockNewsList** out) {
  if (!out) return FALSE;
  *out = nullptr;
  auto list = std::make_unique<CStockNewsList>();
  // *out was set to null above, so a caller sees null after a failed set-up; the functions built
  // on HandOutIfSetUp leave *out unchanged instead.
  if (!list->Setup(symbol, selector, count)) return FALSE;
  *out = list.release();
  return TRUE;
}

BOOL CStockMgr::NewFixPageKey(const char* page, CStockKey** out) {
  if (!page || !out) return FALSE;
  return HandOutIfSetUp(std::make_unique<CStockKey>(), out,
                        [&](CStockKey& key) { return key.SetupFixPage(page, AppID()); });
}

BOOL CStockMgr::DoSymbolListUI(HWND owner) {
  if (!m_pSymbolListMgr) return FALSE;
  return m_pSymbolListMgr->DoSymbolListUI(m_pSymbolListMgr.get(), GetSymbolTableMgr(),
                                          CWnd::FromHandle(owner));
}

BOOL CStockMgr::DoTitleListUI(HWND owner) {
  return m_pTitleMgr ? m_pTitleMgr->DoTitleListUI(CWnd::FromHandle(owner)) : FALSE;
}

// ---- the service interface ----

CNewsProviderList* CStockMgr::CService::NewNewsProviderList() { return nullptr; }
CNewsCatalog* CStockMgr::CService::NewNewsCatalog() { return nullptr; }
CColorScheme* CStockMgr::CService::GetColorScheme() { return m_hub->m_pColorScheme; }

void CStockMgr::CService::ClearNewsHeadlines() {
  if (m_hub->m_pNewsCage) m_hub->m_pNewsCage->ClearHeadlines();
}

void CStockMgr::CService::RemoveProviderHeadlines(const char* provider) {
  if (m_hub->m_pNewsCage) m_hub->m_pNewsCage->RemoveProviderHeadlines(provider);
}
BOOL CStockMgr::CService::AddNotifyWnd(HWND hWnd) { return m_hub->AddNotifyWnd(hWnd); }
BOOL CStockMgr::CService::RemoveNotifyWnd(HWND hWnd) { return m_hub->RemoveNotifyWnd(hWnd); }

// The table manager is fetched from the hub at each call and not kept, because InitData creates it
// and Term deletes it. Before and after that the look-ups return FALSE.
BOOL CStockMgr::CService::LookUpSymbolGetValue(int field, const std::string& id,
                                               const std::string& key2, long& out) {
  CSymbolTableMgr* table = m_hub->GetSymbolTableMgr();
  return table ? table->LookUpSymbolGetValue(field, id, key2, out) : FALSE;
}

BOOL CStockMgr::CService::LookUpSymbolGetString(int field, const std::string& id,
                                                const std::string& key2, std::string& out) {
  CSymbolTableMgr* table = m_hub->GetSymbolTableMgr();
  return table ? table->LookUpSymbolGetString(field, id, key2, out) : FALSE;
}

BOOL CStockMgr::CService::LookUpSymbolGetInt(int field, const std::string& id,
                                             const std::string& key2, int& out) {
  CSymbolTableMgr* table = m_hub->GetSymbolTableMgr();
  return table ? table->LookUpSymbolGetInt(field, id, key2, out) : FALSE;
}

// The return value tells whether the exchange look-up succeeded, not whether the user is
// authorized. That is in *out, which stays 0 when the look-up gives no exchange text.
BOOL CStockMgr::CService::GetSymbolExchAuth(const std::string& id, int* out) {
  std::string exch;
  const BOOL found = LookUpSymbolGetString(112, id, std::string(), exch);
  if (out) {
    *out = 0;
    if (!exch.empty()) m_hub->GetExchAuth(exch, out);
  }
  return found;
}

BOOL CStockMgr::CService::NewStockKey(const char* id, CStockKey** out, int kind) {
  if (!id || !*id || !out) return FALSE;
  return HandOutIfSetUp(std::make_unique<CStockKey>(), out,
                        [&](CStockKey& key) { return key.Setup(id, kind, nullptr, AppID()); });
}

std::string CStockMgr::CService::HandleDefaultExchangeSymbol(const std::string& id) {
  CQOSymbolListMgr* mgr = m_hub->GetSymbolListMgr();
  return mgr ? mgr->HandleDefaultExchangeSymbol(id) : id;
}

CQOSymbolListMgr* CStockMgr::CService::GetSymbolListMgr() { return m_hub->GetSymbolListMgr(); }
CSymbolTableMgr* CStockMgr::CService::GetSymbolTableMgr() { return m_hub->GetSymbolTableMgr(); }
CQOTitleMgr* CStockMgr::CService::GetTitleMgr() { return m_hub->GetTitleMgr(); }

// Makes sure the id names a usable list and rewrites it when needed. A list of ids always passes,
// an unknown trade list is replaced by the first one, and an invalid default or user list by the
// default user list. Other types give 0.
int CStockMgr::CService::CheckListID(CQOSymbolListMgr* mgr, CListID* list, int flag) {
  if (!list) return 0;
  const int type = list->GetType();
  if (type == LIST_TYPE_IDS) return 1;
  if (type == LIST_TYPE_TRADE) {
    // An empty or unknown trade id is replaced only if the manager has a trade list at index 0;
    // otherwise the id stays as it is, and the answer is 1 either way.
    if (mgr && (list->GetID().empty() || !mgr->CheckSymbolListExist(list->GetID(), 6))) {
      QOSymbolListInfo info{};
      if (mgr->GetQOSymbolListInfo(0, &info, LIST_TYPE_TRADE))
        list->SetData(LIST_TYPE_TRADE, info.szID, 1);
    }
    return 1;
  }
  if (type != LIST_TYPE_DEFAULT && type != LIST_TYPE_USER) return 0;
  if (mgr && mgr->CheckValidSymbolList(list->GetID(), type)) return 1;
  return GetDefaultListID(mgr, list, flag);
}

int CStockMgr::CService::RegisterUserList(CListID* list) { return m_hub->AddUserList(list); }

// Picks the class by the id's type and sets the list up. When Setup falls back it rewrites *id and
// sets rebuild; the list just made is dropped, and the next pass chooses the class again, since a
// special list may have turned into a group list. On success *id names the list really made, which
// may not be the one asked for.
BOOL CStockMgr::CService::CreateStockList(CListID* id, CStockList** out, int flag) {
  CQOSymbolListMgr* mgr = m_hub->GetSymbolListMgr();
  if (!m_hub->m_hWnd || !mgr || !id || !out) return FALSE;
  // The first set-up plus four fallbacks make five passes at most, so ids that keep falling back
  // cannot loop forever.
  for (int attempt = 0; attempt <= kMaxListRebuilds; ++attempt) {
    std::unique_ptr<CStockList> list;
    switch (id->GetType()) {
      case LIST_TYPE_DEFAULT:
      case LIST_TYPE_USER:
      case LIST_TYPE_ALL:
      case LIST_TYPE_IDS:
      case LIST_TYPE_TRADE:
        list = std::make_unique<CStockList>();
        break;
      case LIST_TYPE_GROUP:
        list = std::make_unique<CGroupList>();
        break;
      case LIST_TYPE_SPECIAL:
        list = std::make_unique<CSpecialList>();
        break;
      default:
        return FALSE;
    }
    int rebuild = 0;
    if (!list->Setup(m_hub, mgr, id, &rebuild, flag)) return FALSE;
    if (!rebuild) {
      *out = list.release();
      return TRUE;
    }
  }
  QoLog().Write(QOLOG_INFO, "CStockMgr::CreateStockList gave up after %d fallbacks",
                kMaxListRebuilds);
  return FALSE;
}

BOOL CStockMgr::CService::HasTitle(const std::string& id) { return m_hub->IsValidTitleID(id); }

BOOL CStockMgr::CService::GetDefaultTitleID(std::string& out) {
  out.clear();
  CQOTitleMgr* titles = m_hub->GetTitleMgr();
  CQOTitle* def = nullptr;
  if (titles && titles->GetDefault(&def)) {
    // The title object handed out by GetDefault belongs to the caller; the unique_ptr frees it
    // once its id has been copied.
    const std::unique_ptr<CQOTitle> owned(def);
    out = owned->GetID();
  }
  return !out.empty();
}

BOOL CStockMgr::CService::GetDefaultListID(CQOSymbolListMgr* mgr, CListID* list, int flag) {
  if (!mgr || !list) return FALSE;
  QOSymbolListInfo info{};
  const int idx = mgr->GetDefaultListIdx();
  // A negative index means there is no default list. list is written only after the entry was
  // read, so it keeps its old value on failure.
  if (idx < 0 || !mgr->GetQOSymbolListInfo(idx, &info, LIST_TYPE_USER)) return FALSE;
  list->SetData(LIST_TYPE_USER, info.szID, flag);
  return TRUE;
}

// Walks the two levels of group kind 1 and takes the first sub-group that holds a symbol. A null
// handle stands for the top level. Groups that cannot be read are skipped, and list stays
// unchanged when none fits.
BOOL CStockMgr::CService::GetFirstGroupListID(CQOSymbolListMgr* mgr, CListID* list, int flag) {
  if (!mgr || !list) return FALSE;
  const int n = mgr->GetGroupCount(1, nullptr);
  for (int i = 0; i < n; ++i) {
    GroupInfo top{};
    HSYMGROUP handle = nullptr;
    if (!mgr->GetGroupInfo(1, nullptr, i, &top) || !mgr->GetGroupHandle(1, top.szKey, &handle, 0))
      continue;
    const int m = mgr->GetGroupCount(1, handle);
    for (int j = 0; j < m; ++j) {
      GroupInfo sub{};
      HSYMGROUP subHandle = nullptr;
      if (!mgr->GetGroupInfo(1, handle, j, &sub)) continue;
      // Both keys joined by a comma name the sub-group: top "A" and sub "B1" give "A,B1", the form
      // used for the handle here and stored as the list's id.
      const std::string key = std::string(top.szKey) + "," + sub.szKey;
      if (mgr->GetGroupHandle(1, key, &subHandle, 0) && mgr->GetGroupSymbolCount(subHandle) > 0) {
        list->SetData(LIST_TYPE_GROUP, key, flag);
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CStockMgr::CService::NewTitleRef(const std::string& titleId, CQuoteTitleRef** out) {
  CQOTitleMgr* titles = m_hub->GetTitleMgr();
  if (!out || !m_hub->m_hWnd || !titles) return FALSE;
  return HandOutIfSetUp(std::make_unique<CQuoteTitleRef>(m_hub, titles), out,
                        [&](CQuoteTitleRef& ref) { return ref.SelectTitleByName(titleId); });
}

BOOL CStockMgr::CService::NewTitleRefByIndex(int index, CQuoteTitleRef** out) {
  CQOTitleMgr* titles = m_hub->GetTitleMgr();
  if (!out || !m_hub->m_hWnd || !titles) return FALSE;
  return HandOutIfSetUp(std::make_unique<CQuoteTitleRef>(m_hub, titles), out,
                        [&](CQuoteTitleRef& ref) { return ref.SelectTitleAt(index); });
}

// Finds a symbol to start with by trying three lists in turn: the caller's, the default user list
// and the first group with symbols. The first row of the first list that has rows wins. If none
// has any, out becomes "TSE.TW", so a caller never gets an empty id.
BOOL CStockMgr::CService::GetFirstSymbol(std::string& out, CListID* io) {
  out.clear();
  CQOSymbolListMgr* mgr = m_hub->GetSymbolListMgr();
  BOOL result = FALSE;
  bool remembered = false;
  CListID first;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    CListID work;
    if (attempt == 1) {
      if (!io) continue;
      // Works on a copy, because CreateStockList may rewrite the id it is given; the caller's id
      // changes only at the end.
      work = *io;
    } else if (attempt == 2) {
      if (!GetDefaultListID(mgr, &work, 1)) continue;
    } else if (!GetFirstGroupListID(mgr, &work, 1)) {
      continue;
    }
    CStockList* created = nullptr;
    // The function returns the result of the last such call, so it tells whether that list could
    // be made and not whether out came from a row.
    result = CreateStockList(&work, &created, 1);
    if (!result) continue;
    // The list is needed for this pass only and is deleted at its end.
    const std::unique_ptr<CStockList> list(created);
    if (!remembered) {
      // Remembers the first list that could be made, under the id it had after any fallback. io
      // gets this one even when it was empty and the symbol came from a later list.
      first.SetData(work.GetType(), work.GetID(), 1);
      remembered = true;
    }
    if (list->GetCount() > 0) {
      out = list->GetSymbolID(0, FALSE);
      break;
    }
  }
  if (io && remembered) io->SetData(first.GetType(), first.GetID(), 1);
  if (out.empty()) out = "TSE.TW";
  return result;
}
