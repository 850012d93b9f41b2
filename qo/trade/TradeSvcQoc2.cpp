#include "qo/trade/TradeSvcQoc2.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "NXObj/NXObj.h"
#include "NXProxy2/NXProxy2.h"
#include "QOVObj/QOVTrade.h"
#include "qo/base/AppLog.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/HoldingHandler.h"
#include "qoTrade/DealMgr.h"
#include "win/Sync.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTradeSvcQoc2, CTradeSvcBase)

namespace tradesvc {

constexpr DWORD kPollMs = 1000;
constexpr int kHoldingOkSeconds = 1800;
constexpr int kHoldingRetrySeconds = 60;
constexpr int kDateOkSeconds = 3600;
constexpr DWORD kDateRequestWaitMs = 120000;
constexpr DWORD kStopWaitMs = 5000;
constexpr int kRandomLimit = 60;

std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

// The local-midnight time of yyyymmdd, as the runtime's calendar conversion makes it (days and
// months beyond their range roll over); 0 or less when it gives none. No daylight saving.
std::time_t MidnightOf(int32_t yyyymmdd) {
  std::tm t{};
  t.tm_year = yyyymmdd / 10000 - 1900;
  t.tm_mon = (yyyymmdd % 10000) / 100 - 1;
  t.tm_mday = yyyymmdd % 100;
  t.tm_isdst = 0;
  const int year = yyyymmdd / 10000;
  if (year < 1970 || year > 2037) return -1;
  return std::mktime(&t);
}

QOV_TDATE LoginRecord(int32_t date, int32_t mark, int32_t last) {
  QOV_TDATE r{};
  r.tDate = static_cast<int32_t>(MidnightOf(date));
  r.nMark = mark;
  r.tLast = static_cast<int32_t>(MidnightOf(last));
  return r;
}

std::string LocalText(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace tradesvc

// ---- Shared data ----

CTradeSvcQoc2::CTradeData::CTradeData()
    : holdingsEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      datesEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      stopEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}

CTradeSvcQoc2::CTradeData::~CTradeData() {
  handlers.clear();
  if (object) object->Release();
  CloseHandle(holdingsEvent);
  CloseHandle(datesEvent);
  CloseHandle(stopEvent);
}

CTradeMarketDate* CTradeSvcQoc2::CTradeData::GetTDateLocked(int type, bool create) {
  auto it = marketDates.find(static_cast<int16_t>(type));
  if (it != marketDates.end()) return it->second.get();
  if (!create) return nullptr;
  auto& slot = marketDates[static_cast<int16_t>(type)];
  slot = std::make_unique<CTradeMarketDate>();
  return slot.get();
}

// ---- The object ----

CTradeSvcQoc2::CTradeSvcQoc2() : m_data(std::make_shared<CTradeData>()) {
  // The manager signals the shared events, which outlive a thread that was let go.
  CloseHandle(m_hHoldingsEvent);
  CloseHandle(m_hDatesEvent);
  m_hHoldingsEvent = m_data->holdingsEvent;
  m_hDatesEvent = m_data->datesEvent;
}

CTradeSvcQoc2::~CTradeSvcQoc2() {
  StopThread();
  {
    std::lock_guard<std::mutex> g(m_data->dateLock);
    m_data->marketDates.clear();
    m_data->accountDates.clear();
  }
  // The events are the shared data's.
  m_hHoldingsEvent = nullptr;
  m_hDatesEvent = nullptr;
}

int CTradeSvcQoc2::ProcTradeData(CMgrNX2* pMgr, int, int start) {
  return start ? StartProcTradeData(pMgr) : StopProcTradeData();
}

int CTradeSvcQoc2::StartProcTradeData(CMgrNX2*) {
  ITSObject* object = GetTSObject();
  if (GetId().empty() || !object) return 0;
  StopThread();
  m_data->serviceId = GetId();
  object->AddRef();
  if (m_data->object) m_data->object->Release();
  m_data->object = object;
  const int barType = DealMgr() ? DealMgr()->GetTradeBarType() : 0;
  CLoginInfo* login = GetLoginInfo();
  const std::string password = login ? login->m_tradeLoginSetting.m_strTradePWD : std::string();
  // The open-position queries hand on a word of the active service's default trade setting.
  TradeDefaultSetting defaults;
  defaults.Prepare();
  if (DealMgr()) DealMgr()->GetTradeDefaultSetting(DealMgr()->GetActServiceTSID(), &defaults);

  const int count = object->GetAccCount();
  for (int i = 0; i < count; ++i) {
    NXP_ACCOUNT_RECORD account;
    std::memset(&account, 0, sizeof account);
    if (!object->GetAccount(i, &account)) {
      QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::StartProcTradeData() GetAccount fails.\n");
      continue;
    }
    QOV_ACCOUNTINFO info;
    std::memset(&info, 0, sizeof info);
    info.nAccType = account.nAccType;
    win::CopyUtf8Prefix(tradesvc::FieldText(account.szAccount, sizeof account.szAccount),
                        info.szAccount, 32);
    win::CopyUtf8Prefix(tradesvc::FieldText(account.szAccount2, sizeof account.szAccount2),
                        info.szText1, 256);
    win::CopyUtf8Prefix(tradesvc::FieldText(account.szUID, sizeof account.szUID), info.szText2,
                        256);
    win::CopyUtf8Prefix(tradesvc::FieldText(account.szDispUID, sizeof account.szDispUID),
                        info.szText3, 256);
    if (!QOVAddTSAccount(GetId().c_str(), &info)) {
      QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::StartProcTradeData() QOVAddTSAccount fails.\n");
      std::memset(&account, 0, sizeof account);
      continue;
    }
    if (barType != 0) {
      std::memset(&account, 0, sizeof account);
      continue;
    }
    std::unique_ptr<CHoldingHandler> handler;
    switch (account.nAccType) {
      case QOV_ACC_STOCK:
        handler = std::make_unique<CHoldingHanlderStock>();
        break;
      case QOV_ACC_FUTOPT: {
        auto tfx = std::make_unique<CHoldingHanlderTFX>();
        tfx->m_nDefaultWord = defaults.nQueryOIWord;
        handler = std::move(tfx);
        break;
      }
      case QOV_ACC_HK:
        handler = std::make_unique<CHoldingHanlderHK>();
        break;
      default:
        break;
    }
    if (handler) {
      handler->m_pOwner = m_data.get();
      handler->FillAccountInfo(account, password);
      m_data->handlers.push_back(std::move(handler));
    }
    std::lock_guard<std::mutex> g(m_data->dateLock);
    auto& nodes = m_data->dateNodes;
    if (std::find(nodes.begin(), nodes.end(), account.nAccType) == nodes.end()) {
      try {
        nodes.push_back(account.nAccType);
      } catch (...) {
        QoLog().Write(QOLOG_ERROR,
                      "CTradeSvcQoc2::StartProcTradeData() exception when create DateNode.\n");
      }
    }
    std::memset(&account, 0, sizeof account);
  }
  if (!QOVSetTSStatus(GetId().c_str(), 1))
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::StartProcTradeData() QOVSetTSStatus fail.\n");
  if (barType == 0 && !StartThread())
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::StartProcTradeData() StartThread fail.\n");
  return 1;
}

int CTradeSvcQoc2::StopProcTradeData() {
  if (GetId().empty() || !GetTSObject()) return 0;
  StopThread();
  if (!QOVClearTSAccount(GetId().c_str()))
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::StopProcTradeData() QOVClearTSAccount fail.\n");
  if (!QOVSetTSStatus(GetId().c_str(), 0))
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::StopProcTradeData() QOVSetTSStatus fail.\n");
  return 1;
}

int CTradeSvcQoc2::StartThread() {
  StopThread();
  ResetEvent(m_data->holdingsEvent);
  ResetEvent(m_data->datesEvent);
  ResetEvent(m_data->stopEvent);
  try {
    m_data->threadRunning = true;
    m_thread = std::thread(&CTradeSvcQoc2::ThreadMain, m_data);
  } catch (...) {
    m_data->threadRunning = false;
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::StartThread() AfxBeginThread fail.\n");
    return 0;
  }
  return 1;
}

int CTradeSvcQoc2::StopThread() {
  if (!m_thread.joinable()) return 1;
  SetEvent(m_data->stopEvent);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(tradesvc::kStopWaitMs);
  while (m_data->threadRunning && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (m_data->threadRunning) {
    // It is stuck in a call that does not end: it is let go with the data it shares, which
    // lives until it ends; this object goes on with fresh data.
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::StopThread() the thread did not stop in time.\n");
    m_thread.detach();
    auto fresh = std::make_shared<CTradeData>();
    fresh->serviceId = m_data->serviceId;
    {
      std::lock_guard<std::mutex> g(m_data->dateLock);
      fresh->accountDates.swap(m_data->accountDates);
    }
    m_data = fresh;
    m_hHoldingsEvent = m_data->holdingsEvent;
    m_hDatesEvent = m_data->datesEvent;
    return 1;
  }
  m_thread.join();
  m_data->handlers.clear();
  {
    std::lock_guard<std::mutex> g(m_data->dateLock);
    m_data->marketDates.clear();
  }
  {
    std::lock_guard<std::mutex> g(m_data->dateLock);
    m_data->dateNodes.clear();
  }
  return 1;
}

BOOL CTradeSvcQoc2::IsThreadRunning() const { return m_data->threadRunning ? TRUE : FALSE; }

int CTradeSvcQoc2::RequestHoldingUpdate(int holdingType) {
  for (auto& h : m_data->handlers)
    if (h->m_nHoldingType == holdingType) h->m_bUpdateRequested = 1;
  return 1;
}

BOOL CTradeSvcQoc2::GetTDate(int type, bool create, CTradeMarketDate* out) {
  std::lock_guard<std::mutex> g(m_data->dateLock);
  CTradeMarketDate* entry = m_data->GetTDateLocked(type, create);
  if (!entry) return FALSE;
  if (out) *out = *entry;
  return TRUE;
}

int32_t CTradeSvcQoc2::GetAccTDateValue(int accType) {
  std::lock_guard<std::mutex> g(m_data->dateLock);
  auto it = m_data->accountDates.find(static_cast<int16_t>(accType));
  return it == m_data->accountDates.end() ? 0 : it->second->date;
}

int CTradeSvcQoc2::GetHandlerCount() const { return static_cast<int>(m_data->handlers.size()); }

std::vector<int> CTradeSvcQoc2::GetDateNodes() const {
  std::lock_guard<std::mutex> g(m_data->dateLock);
  return m_data->dateNodes;
}

// ---- Trading dates ----

int CTradeSvcQoc2::RandomSeconds() {
  static std::once_flag seeded;
  std::call_once(seeded, [] { std::srand(static_cast<unsigned>(std::time(nullptr))); });
  return std::rand() % tradesvc::kRandomLimit;
}

bool CTradeSvcQoc2::IsValidDate(int32_t yyyymmdd) { return tradesvc::MidnightOf(yyyymmdd) > 0; }

int CTradeSvcQoc2::HandleLoginTDates(ITSResultLogin* pLogin) {
  if (!pLogin) return 1;
  ITSResultTDate* dates = nullptr;
  if (FAILED(pLogin->GetTDates(&dates)) || !dates) return 1;
  const std::time_t now = std::time(nullptr);
  const int64_t server = dates->GetServerTime();
  const int offset = static_cast<int>(now - (server > 0 ? server : now));
  for (int i = 0; i < dates->GetTDateCount(); ++i) {
    int type = 0;
    NXP_TDATE_RECORD r{};
    if (!dates->GetTDate(i, &type, &r)) continue;
    {
      std::lock_guard<std::mutex> g(m_data->dateLock);
      auto& nodes = m_data->dateNodes;
      if (std::find(nodes.begin(), nodes.end(), r.accType) == nodes.end())
        nodes.push_back(r.accType);
    }
    // The entry waits an hour also when the login service refused the dates: asking the server
    // again at once would bring the same dates.
    SetTDate(*m_data, type, r, offset);
    std::lock_guard<std::mutex> g(m_data->dateLock);
    if (CTradeMarketDate* e = m_data->GetTDateLocked(type, false))
      e->refreshTime = static_cast<int32_t>(now + tradesvc::kDateOkSeconds);
  }
  dates->Release();
  return 1;
}

int CTradeSvcQoc2::SetTDate(CTradeData& d, int type, const NXP_TDATE_RECORD& record, int offset) {
  if (record.date == 0) return 0;
  if (!IsValidDate(record.date) || !IsValidDate(record.dateNext) || !IsValidDate(record.dateLast)) {
    QoLog().Write(QOLOG_ERROR,
                  "CTradeSvcQoc2::SetTDate() date/dateNext/dateLast is invalid.date=%d dateNext=%d "
                  "dateLast=%d\n",
                  record.date, record.dateNext, record.dateLast);
    return 0;
  }
  NXP_TDATE_RECORD r = record;
  if (r.timeNext == 0) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::SetTDate() timeNext is invalid.\n");
    r.timeNext = static_cast<int32_t>(std::time(nullptr) + RandomSeconds());
  }
  {
    std::lock_guard<std::mutex> g(d.dateLock);
    CTradeMarketDate* e = d.GetTDateLocked(type, true);
    e->date = r.date;
    e->dateMark = r.dateMark;
    e->timeNext = r.timeNext;
    e->dateNext = r.dateNext;
    e->dateNextMark = r.dateNextMark;
    e->dateLast = r.dateLast;
    e->accType = r.accType;
    e->adjustTime = r.timeNext + offset;
  }
  QOV_TDATE qov = tradesvc::LoginRecord(r.date, r.dateMark, r.dateLast);
  if (!QOVSetTDate(d.serviceId.c_str(), type, &qov)) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::SetTDate() QOVSetTDate fail.\n");
    return 0;
  }
  if (!NXSetTDate(d.serviceId.c_str(), type, &qov)) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::SetTDate() NXSetTDate fail.\n");
    return 0;
  }
  return 1;
}

int CTradeSvcQoc2::SetAccTDate(CTradeData& d, int accType, const NXP_ACCTDATE_RECORD& record,
                               int offset) {
  if (record.date == 0) return 0;
  if (!IsValidDate(record.date)) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::SetAccTDate() date is invalid.date=%d\n",
                  record.date);
    return 0;
  }
  NXP_ACCTDATE_RECORD r = record;
  if (r.timeNext == 0) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::SetAccTDate() timeNext is invalid.\n");
    r.timeNext = static_cast<int32_t>(std::time(nullptr) + RandomSeconds());
  }
  {
    std::lock_guard<std::mutex> g(d.dateLock);
    auto& slot = d.accountDates[static_cast<int16_t>(accType)];
    if (!slot) slot = std::make_unique<CTradeAccountDate>();
    slot->date = r.date;
    slot->timeNext = r.timeNext;
    slot->accType = r.accType;
    slot->adjustTime = r.timeNext + offset;
  }
  QOV_ACCTDATE qov{static_cast<int32_t>(tradesvc::MidnightOf(r.date))};
  if (!QOVSetAccTDate(d.serviceId.c_str(), accType, &qov)) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::SetAccTDate() QOVSetAccTDate fail.\n");
    return 0;
  }
  return 1;
}

int CTradeSvcQoc2::UpdateTDate(CTradeData& d, int node, std::atomic<bool>& running) {
  NXP_TDATE_Param param{node};
  ITSRequest* request = nullptr;
  if (!d.object || !NXPRequest_TDate(d.object, &request, &param) || !request) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::UpdateTDate() NXPRequest_TDate fail.\n");
    return 0;
  }
  HANDLE done = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  NXP_NOTIFYPARAM notify{nullptr, 0, 0, done};
  int result = 0;
  if (request->Call(&notify) < 0) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::UpdateTDate() Call fail.\n");
  } else {
    const HANDLE waits[2] = {done, d.stopEvent};
    const DWORD got = WaitForMultipleObjects(2, waits, FALSE, tradesvc::kDateRequestWaitMs);
    if (got != WAIT_OBJECT_0) {
      request->Cancel();
      if (got == WAIT_OBJECT_0 + 1) running = false;
    } else {
      ITSResult* answer = nullptr;
      ITSResultTDate* dates = nullptr;
      if (FAILED(request->GetResult(&answer)) || !answer) {
        QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::UpdateTDate() GetResult fail.\n");
      } else if (const int code = answer->GetResultCode(); code != 0) {
        QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::UpdateTDate() GetResultCode() is %d\n", code);
      } else if (!NXPResult_TDate(answer, &dates) || !dates) {
        QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::UpdateTDate() NXPResult_TDate fail.\n");
      } else {
        const std::time_t now = std::time(nullptr);
        const int64_t server = dates->GetServerTime();
        const int offset = static_cast<int>(now - (server > 0 ? server : now));
        for (int i = 0; i < dates->GetTDateCount(); ++i) {
          int type = 0;
          NXP_TDATE_RECORD r{};
          if (dates->GetTDate(i, &type, &r)) SetTDate(d, type, r, offset);
        }
        for (int i = 0; i < dates->GetAccTDateCount(); ++i) {
          int accType = 0;
          NXP_ACCTDATE_RECORD r{};
          if (dates->GetAccTDate(i, &accType, &r)) SetAccTDate(d, accType, r, offset);
        }
        result = 1;
      }
      if (dates) dates->Release();
      if (answer) answer->Release();
    }
  }
  request->Release();
  CloseHandle(done);
  return result;
}

int CTradeSvcQoc2::UpdateTDates(CTradeData& d, int accType, std::atomic<bool>& running) {
  int result = 0;
  std::vector<int> nodes;
  {
    std::lock_guard<std::mutex> g(d.dateLock);
    nodes = d.dateNodes;
  }
  for (int node : nodes) {
    if (accType != -1 && node != accType) continue;
    result = UpdateTDate(d, node, running);
    if (!running) break;
    const std::time_t now = std::time(nullptr);
    const int32_t refresh =
        static_cast<int32_t>(now + (result ? tradesvc::kDateOkSeconds : RandomSeconds()));
    std::lock_guard<std::mutex> g(d.dateLock);
    for (auto& [type, e] : d.marketDates)
      if (e->date > 0 && (accType == -1 || e->accType == node)) e->refreshTime = refresh;
  }
  return result;
}

int CTradeSvcQoc2::CheckNextTDate(CTradeData& d, std::time_t now, int* accType) {
  std::lock_guard<std::mutex> g(d.dateLock);
  for (auto& [type, e] : d.marketDates) {
    if (e->date <= 0) continue;
    if (e->adjustTime <= now) {
      QOV_TDATE qov = tradesvc::LoginRecord(e->dateNext, e->dateNextMark, e->dateLast);
      if (!QOVSetTDate(d.serviceId.c_str(), type, &qov))
        QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::CheckNextTDate() QOVSetTDate fail.\n");
      QoLog().Write(QOLOG_INFO,
                    "CTradeSvcQoc2::CheckNextTDate(): NextAdjust Expire: Type=%d AdjustTime=%s",
                    type, tradesvc::LocalText(e->adjustTime).c_str());
      e->adjustTime = static_cast<int32_t>(now + RandomSeconds());
      if (accType) *accType = e->accType;
      return 1;
    }
    if (e->refreshTime <= now) {
      if (accType) *accType = e->accType;
      return 1;
    }
  }
  for (auto& [type, e] : d.accountDates) {
    if (e->date > 0 && e->adjustTime <= now) {
      QoLog().Write(QOLOG_INFO,
                    "CTradeSvcQoc2::CheckNextAccTDate(): NextAdjust Expire: AccType=%d "
                    "AdjustTime=%s",
                    type, tradesvc::LocalText(e->adjustTime).c_str());
      e->adjustTime = static_cast<int32_t>(now + RandomSeconds());
      if (accType) *accType = e->accType;
      return 1;
    }
  }
  return 0;
}

// ---- Holdings and the thread ----

int CTradeSvcQoc2::UpdateHoldings(CTradeData& d, std::atomic<bool>& running) {
  if (!d.object) return 0;
  for (auto& h : d.handlers) {
    h->Update(d.stopEvent, running);
    if (!running) break;
  }
  return 1;
}

int CTradeSvcQoc2::UpdateHoldingsIfRequested(CTradeData& d, std::atomic<bool>& running) {
  if (!d.object) return 0;
  for (auto& h : d.handlers) {
    h->UpdateIfRequested(d.stopEvent, running);
    if (!running) break;
  }
  return 1;
}

void CTradeSvcQoc2::ThreadMain(std::shared_ptr<CTradeData> d) {
  std::atomic<bool> running{true};
  auto holdings = [&] {
    const int ok = UpdateHoldings(*d, running);
    d->nextHoldingTime =
        std::time(nullptr) + (ok ? tradesvc::kHoldingOkSeconds : tradesvc::kHoldingRetrySeconds);
  };
  bool empty;
  {
    std::lock_guard<std::mutex> g(d->dateLock);
    empty = d->marketDates.empty();
  }
  if (empty) UpdateTDates(*d, -1, running);
  if (running) holdings();
  while (running) {
    const HANDLE waits[3] = {d->stopEvent, d->holdingsEvent, d->datesEvent};
    const DWORD got = WaitForMultipleObjects(3, waits, FALSE, tradesvc::kPollMs);
    if (got == WAIT_OBJECT_0) break;
    if (got == WAIT_OBJECT_0 + 1) {
      const int ok = UpdateHoldingsIfRequested(*d, running);
      d->nextHoldingTime =
          std::time(nullptr) + (ok ? tradesvc::kHoldingOkSeconds : tradesvc::kHoldingRetrySeconds);
    } else if (got == WAIT_OBJECT_0 + 2) {
      UpdateTDates(*d, -1, running);
    } else if (got == WAIT_TIMEOUT) {
      const std::time_t now = std::time(nullptr);
      if (now >= d->nextHoldingTime) holdings();
      int accType = 0;
      if (running && CheckNextTDate(*d, now, &accType)) UpdateTDates(*d, accType, running);
    }
  }
  d->threadRunning = false;
}
