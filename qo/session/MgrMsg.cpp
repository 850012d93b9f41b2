/*
 * Keeps the connections to the message servers and the reference-counted subscriptions on them,
 * and turns the library's notices into updates of those subscriptions and into window messages.
 * Connections come from the accounts of a trading service or from the message service's server
 * list; subscriptions are keyed by message id followed by message key. Dynamic data takes two
 * ways: OnDataNotify handles a window notice at once, while TradeMsgNotify queues a handle for the
 * worker thread, which tells the sinks. Reports without a subscription wait in a bounded store
 * until MakeSymbol moves them to the queue. InitPre starts the worker before InitPos opens the
 * channel, and TermPre stops it before the subscriptions are released.
 */
#include "qo/session/MgrMsg.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "NXObj/NXMsg.h"
#include "NXProxy2/TSObject.h"
#include "QOVProxy/QOVProxy.h"
#include "QoNoteObj/QoNoteObj.h"
#include "QoNoteProxy/QoNoteProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/StockMgrLink.h"
#include "qo/base/TaggedFields.h"
#include "qo/base/TimeCostLog.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionDetail.h"
#include "qo/session/SessionHost.h"
#include "win/Module.h"
#include "win/Sync.h"
#include "win/TextUtil.h"
#include "win/Thread.h"

namespace {

using session::detail::FieldText;

constexpr UINT kMsgServiceText1 = 10016;
constexpr UINT kMsgServiceText2 = 10017;
constexpr DWORD kWorkerStopWaitMs = 5000;
// Fields of the dynamic data that name its subscription.
constexpr int kDynamicMsgId = 3;
constexpr int kDynamicMsgKey = 4;

// Texts of a trading service's server record by the byte offsets the trading library fills.
constexpr size_t kRecServerName = 4;
constexpr size_t kRecConnectText1 = 36;
constexpr size_t kRecExtraText = 260;
constexpr size_t kRecAccountText = 548;
constexpr size_t kRecServerText = 836;
constexpr size_t kRecConnectText2 = 1348;
constexpr size_t kRecHost = 1612;
constexpr size_t kRecPort = 2124;
constexpr size_t kRecMsgId = 2128;
constexpr size_t kRecMsgKey = 2256;
// The texts are read by raw byte offset, so a shifted field would compile and yield the wrong
// text. These checks turn such a change of layout into a build error.
static_assert(offsetof(NXP_ACCOUNT_RECORD, szAccount) == kRecServerName);
static_assert(offsetof(NXP_ACCOUNT_RECORD, szTradeKey) == kRecConnectText1);
static_assert(offsetof(NXP_ACCOUNT_RECORD, szAccount2) == kRecAccountText);
static_assert(offsetof(NXP_ACCOUNT_RECORD, szUID) == kRecServerText);
static_assert(offsetof(NXP_ACCOUNT_RECORD, szPassword) == kRecConnectText2);
static_assert(offsetof(NXP_ACCOUNT_RECORD, szMsgServer) == kRecHost);
static_assert(offsetof(NXP_ACCOUNT_RECORD, nMsgPort) == kRecPort);
static_assert(offsetof(NXP_ACCOUNT_RECORD, szMsgID) == kRecMsgId);
static_assert(offsetof(NXP_ACCOUNT_RECORD, szMsgKey) == kRecMsgKey);

// The text at a byte offset of the record, up to its NUL or the end of the record.
std::string RecordText(const NXP_ACCOUNT_RECORD& record, size_t offset) {
  const char* bytes = reinterpret_cast<const char*>(&record);
  return FieldText(bytes + offset, sizeof record - offset);
}

// The message key is a credential of the account: the logs only say whether there is one.
const char* MaskedKey(const std::string& key) { return key.empty() ? "" : "***"; }

std::string NoticeText(const char* record, int offset, int size) {
  return FieldText(record + offset, static_cast<size_t>(size));
}

int NoticeInt(const char* record, int offset) {
  // Copied byte by byte because the record is a plain char buffer and the offset need not be
  // aligned for an integer.
  int32_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

// The server count and the i-th server record of a trading service: its accounts.
int MsgServerCount(int nIndex) {
  ITSObject* object = GetMgrNX()->GetTSObject(nIndex);
  return object ? object->GetAccCount() : 0;
}

BOOL MsgServerInfo(int nIndex, int i, NXP_ACCOUNT_RECORD& record) {
  // Whatever GetAccount leaves unfilled reads as empty text, and the number as -1, the same number
  // AddRef gives a subscription that belongs to no account.
  std::memset(&record, 0, sizeof record);
  record.nAccType = -1;
  ITSObject* object = GetMgrNX()->GetTSObject(nIndex);
  return object && object->GetAccount(i, &record);
}

// The dynamic data of a channel notice, read once; empty when there is none.
std::string ReadDynamicData(LPARAM handle) {
  const int length = NXMGetDynamicDataLength(handle);
  if (length <= 0) return std::string();
  std::string data(static_cast<size_t>(length), '\0');
  if (!NXMGetDynamicData(handle, data.data(), length)) return std::string();
  return data;
}

// The subscription's message id and key named by dynamic data; FALSE when either is missing.
BOOL DynamicDataNames(const std::string& data, std::string& msgId, std::string& msgKey) {
  std::map<int, std::string> fields;
  if (!ParseTaggedFields(data, fields)) return FALSE;
  // Both outputs are written as soon as the fields parse, even when the result is FALSE; when
  // parsing fails they keep their old content.
  msgId = fields.count(kDynamicMsgId) ? fields[kDynamicMsgId] : std::string();
  msgKey = fields.count(kDynamicMsgKey) ? fields[kDynamicMsgKey] : std::string();
  return !msgId.empty() && !msgKey.empty();
}

// Reports kept for a subscription that is not there: per symbol, and in all.
constexpr std::size_t kMaxPendingPerSymbol = 10000;
// 16 << 20 is 16 * 1,048,576 = 16,777,216 bytes. The sum runs over all symbols and counts only the
// report texts.
constexpr std::size_t kMaxPendingBytes = 16u << 20;

}  // namespace

// What the worker thread touches: it may outlive a stop that stopped waiting for it.
struct CMgrMsg::CWorker {
  CWorker() {
    // Both events reset themselves and start unsignalled. A signal set while the worker is busy
    // stays until its next wait, so a job queued between the look at the empty queue and the wait
    // is not missed.
    hStop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    hWork = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  }
  // Runs when the last owner lets go, which is either the manager or the thread's own copy of the
  // pointer. The thread handle is not closed here because StopWorker does that.
  ~CWorker() {
    CloseHandle(hStop);
    CloseHandle(hWork);
  }
  CWorker(const CWorker&) = delete;
  CWorker& operator=(const CWorker&) = delete;

  BOOL IsStopping() {
    std::lock_guard lock(workerLock);
    return bStop;
  }

  std::mutex workerLock;
  BOOL bStop = FALSE;
  HANDLE hStop = nullptr;
  HANDLE hWork = nullptr;
  HANDLE hThread = nullptr;
  // Guards the job queue as well as the waiting reports and their byte count. Where symbolsLock is
  // needed too, symbolsLock is taken first.
  std::mutex queueLock;
  std::deque<CDynamicJob> jobs;
  // Reports (dynamic data) of subscriptions the manager does not hold (yet), by message id and
  // key, oldest first: kept until the subscription comes or its service logs out. Under
  // queueLock.
  std::map<std::string, std::deque<CDynamicJob>> pending;
  // The text bytes held in pending. Whoever adds or removes a report there must adjust it, since
  // KeepPending decides by it what to let go.
  std::size_t pendingBytes = 0;
  // Recursive because RunDynamicJob holds it while it calls the sinks, and a sink may call AddSink
  // or RemoveSink on that same thread.
  std::recursive_mutex sinkLock;
  std::vector<IMsgSink*> sinks;
  // Guards the subscriptions against the UI thread's changes while the worker uses one.
  std::mutex symbolsLock;
};

namespace {

// Counts reports, not subscriptions: two keys with 3 and 4 reports give 7. The caller holds
// queueLock.
std::size_t PendingCount(const CMgrMsg::CWorker& worker) {
  std::size_t n = 0;
  for (const auto& [key, kept] : worker.pending) n += kept.size();
  return n;
}

}  // namespace

CMgrMsg::CMgrMsg() : m_pWorker(std::make_shared<CWorker>()) { m_strName = "MgrMsg"; }

void CMgrMsg::ReadDynamicJob(CDynamicJob& job) {
  // The notice's record names the symbol and the record's index (the message library writes
  // both); the dynamic data is read once.
  char record[NXM_NOTIFY_RECORD_SIZE] = {};
  int kind = -1;
  if (NXMGetNotify(job.handle, record, &kind) && kind == NXM_KIND_DYNAMIC) {
    job.index = NoticeInt(record, NXM_REC_FIRST_INDEX);
    job.resets = NoticeInt(record, NXM_REC_RESETS);
  }
  job.text = ReadDynamicData(job.handle);
  // A handle of 0 marks the job as read. A report that waited in pending comes back through the
  // queue with its text and no handle, so RunDynamicJob does not read it again.
  job.handle = 0;
  // An empty text is the one sign of failure callers need: it covers a failed read, data that does
  // not parse and a missing id or key.
  if (job.text.empty() || !DynamicDataNames(job.text, job.msgId, job.msgKey)) job.text.clear();
}

CMgrMsg::~CMgrMsg() {
  StopWorker();
  // A worker that outlasted the wait in StopWorker may still be using a symbol inside
  // RunDynamicJob; the lock holds the release back until it has finished with it.
  std::lock_guard lock(m_pWorker->symbolsLock);
  for (auto& [key, symbol] : m_symbols) symbol->Release();
  m_symbols.clear();
}

// ---- Phases ----

BOOL CMgrMsg::InitPre(int*) {
  CTimeCostLog cost("MgrMsg InitPre");
  if (!GetAppHost()) return FALSE;
  if (win::LoadStringText(kMsgServiceText1).empty() || win::LoadStringText(kMsgServiceText2).empty())
    return FALSE;
  // Started only after the checks, so a refused start leaves no thread behind.
  StartWorker();
  return TRUE;
}

BOOL CMgrMsg::InitPos(CWnd* pParent) {
  CTimeCostLog cost("MgrMsg InitPos");
  // The base goes first because both libraries below are given this window's handle.
  CMgrBase::InitPos(pParent);
  if (win::LoadStringText(kMsgServiceText2).empty()) return FALSE;
  // The message service's query answers (1164) come to this window.
  MVMInit(GetSafeHwnd());
  MVMsgStartQuery();
  return NXMInit(GetSafeHwnd(), this) ? TRUE : FALSE;
}

BOOL CMgrMsg::TermPre() {
  CTimeCostLog cost("MgrMsg TermPre");
  StopWorker();
  // The channel must not call back into a manager whose window is going.
  NXMFini();
  MVMsgStopQuery();
  MVMFini();
  m_connections.clear();
  {
    std::lock_guard lock(m_pWorker->symbolsLock);
    // Release comes before the object is destroyed, as in DeleteSymbol. The emptied map then
    // leaves the destructor nothing to release a second time.
    for (auto& [key, symbol] : m_symbols) symbol->Release();
    m_symbols.clear();
  }
  CMgrBase::TermPre();
  return TRUE;
}

BOOL CMgrMsg::TermPos() {
  CTimeCostLog cost("MgrMsg TermPos");
  MVMsgFiniData();
  MVMsgFini();
  CMgrBase::TermPos();
  return TRUE;
}

// ---- Worker ----

void CMgrMsg::StartWorker() {
  // Ends the thread of an earlier start, so the manager holds one thread handle at most. Without
  // an earlier thread this returns at once, and jobs already queued are kept for the new worker.
  StopWorker();
  std::shared_ptr<CWorker> worker = m_pWorker;
  // StopWorker sets both events but one wait consumes only one of them, so a signal can be left
  // over from the last stop.
  ResetEvent(worker->hStop);
  ResetEvent(worker->hWork);
  {
    std::lock_guard lock(worker->workerLock);
    worker->bStop = FALSE;
  }
  worker->hThread = win::StartThread(
      [this, worker] {
        // The lambda holds its own shared pointer to the worker state, so the locks, events and
        // queue outlive a manager that stopped waiting for the thread.
        const HANDLE events[] = {worker->hStop, worker->hWork};
        for (;;) {
          // Checked before each job, so a stop takes effect after the current job and does not
          // wait for the queue to run empty.
          if (worker->IsStopping()) break;
          CDynamicJob job;
          bool have = false;
          {
            // The lock covers only the removal of one job. The job itself runs without it, so
            // TradeMsgNotify can go on queuing meanwhile.
            std::lock_guard lock(worker->queueLock);
            if (!worker->jobs.empty()) {
              job = worker->jobs.front();
              worker->jobs.pop_front();
              have = true;
            }
          }
          if (!have) {
            // Which event woke the thread does not matter, since the loop looks at the flag and
            // the queue again. Several signals can merge into one: three jobs queued during a long
            // one may leave hWork set once, and all three are run before the next wait.
            WaitForMultipleObjects(2, events, FALSE, INFINITE);
            continue;
          }
          RunDynamicJob(std::move(job));
        }
        return DWORD(0);
      },
      true);
  // The thread starts suspended and is let go only now, so hThread is stored before the loop
  // begins.
  if (worker->hThread) ResumeThread(worker->hThread);
}

void CMgrMsg::StopWorker() {
  CWorker& worker = *m_pWorker;
  // Without a thread nothing is touched, neither the queue nor the waiting reports. This makes
  // repeated stops harmless, as when TermPre is followed by the destructor.
  if (!worker.hThread) return;
  {
    std::lock_guard lock(worker.workerLock);
    // The flag is set before the events. In the opposite order the worker could wake, still find
    // the flag clear and go back to waiting.
    worker.bStop = TRUE;
  }
  SetEvent(worker.hStop);
  SetEvent(worker.hWork);
  if (WaitForSingleObject(worker.hThread, kWorkerStopWaitMs) == WAIT_TIMEOUT)
    QoLog().Write(QOLOG_ERROR, "CMgrMsg: the worker did not end within %u ms",
                  static_cast<unsigned>(kWorkerStopWaitMs));
  // Closing the handle does not end the thread. After a timeout it runs on with the stop flag set,
  // and leaves at its next check.
  CloseHandle(worker.hThread);
  worker.hThread = nullptr;
  std::lock_guard lock(worker.queueLock);
  worker.jobs.clear();
  if (!worker.pending.empty())
    QoLog().Write(QOLOG_INFO, "CMgrMsg: %zu reports of symbols not subscribed are let go",
                  PendingCount(worker));
  worker.pending.clear();
  worker.pendingBytes = 0;
}

BOOL CMgrMsg::IsWorkerRunning() const {
  // A thread handle becomes signalled when its thread ends, so a wait of 0 ms that times out means
  // the thread still runs.
  return m_pWorker->hThread && WaitForSingleObject(m_pWorker->hThread, 0) == WAIT_TIMEOUT;
}

void CMgrMsg::RunDynamicJob(CDynamicJob job) {
  if (job.handle) ReadDynamicJob(job);
  if (job.text.empty() || job.msgId.empty() || job.msgKey.empty()) return;
  CWorker& worker = *m_pWorker;
  // Held for the whole job, so the UI thread cannot delete the symbol while it is updated or shown
  // to the sinks. Further locks are taken inside this one: queueLock in KeepPending, or sinkLock.
  // The mutex is not recursive, so a sink must not call anything on this thread that makes or
  // deletes a subscription.
  std::lock_guard symbols(worker.symbolsLock);
  // A stop that gave up waiting may already be freeing the manager.
  if (worker.IsStopping()) return;
  CMsgSymbol* symbol = FindSymbol(job.msgId, job.msgKey);
  if (!symbol) {
    KeepPending(std::move(job));
    return;
  }
  symbol->SetDynamicInstData(job.text);
  symbol->SetDynamicIndex(job.resets, job.index);
  std::lock_guard sinks(worker.sinkLock);
  // A sink may remove itself (or another) while it is told.
  const std::vector<IMsgSink*> targets = worker.sinks;
  // The copied list is walked to its end, so a sink removed during the round may still be called
  // and has to live until then. An exception ends the round: the sinks after the one that threw do
  // not get this report, but the worker goes on to its next job.
  try {
    for (IMsgSink* sink : targets) sink->OnMsgNotify(NXM_KIND_DYNAMIC, symbol);
  } catch (const std::exception& e) {
    QoLog().Write(QOLOG_ERROR, "CMgrMsg: a message sink failed: %s", e.what());
  } catch (...) {
    QoLog().Write(QOLOG_ERROR, "CMgrMsg: a message sink failed");
  }
}

void CMgrMsg::KeepPending(CDynamicJob job) {
  CWorker& worker = *m_pWorker;
  std::lock_guard lock(worker.queueLock);
  // The key is built exactly as for m_symbols, so that TakePending finds the reports under the
  // names of the new subscription.
  std::deque<CDynamicJob>& kept = worker.pending[job.msgId + job.msgKey];
  // The size is added before the move below, which leaves the job's text unspecified.
  worker.pendingBytes += job.text.size();
  kept.push_back(std::move(job));
  // Bounded, and never silently: what goes is logged.
  while (kept.size() > kMaxPendingPerSymbol || worker.pendingBytes > kMaxPendingBytes) {
    const CDynamicJob& oldest = kept.front();
    QoLog().Write(QOLOG_ERROR,
                  "CMgrMsg: report %d of %s/%s let go: %zu reports wait for their subscription",
                  oldest.index, oldest.msgId.c_str(), MaskedKey(oldest.msgKey), kept.size());
    // Only this subscription's reports give way, oldest first, even when others filled the byte
    // limit. With 10,000 kept, the next makes 10,001 and the front one goes.
    worker.pendingBytes -= oldest.text.size();
    kept.pop_front();
    // When the byte limit is still exceeded after the last report has gone, the loop must end
    // here, because an empty deque has no front.
    if (kept.empty()) break;
  }
  if (kept.size() == 1)
    QoLog().Write(QOLOG_INFO, "CMgrMsg: reports of %s/%s wait for its subscription",
                  job.msgId.c_str(), MaskedKey(job.msgKey));
}

void CMgrMsg::TakePending(const std::string& msgId, const std::string& msgKey) {
  CWorker& worker = *m_pWorker;
  {
    std::lock_guard lock(worker.queueLock);
    auto it = worker.pending.find(msgId + msgKey);
    if (it == worker.pending.end()) return;
    // They are older than anything queued: they go first, in their order.
    for (auto job = it->second.rbegin(); job != it->second.rend(); ++job) {
      worker.pendingBytes -= job->text.size();
      worker.jobs.push_front(std::move(*job));
    }
    worker.pending.erase(it);
  }
  // Signalled after the lock is released, so the woken worker does not run straight into it.
  SetEvent(worker.hWork);
}

void CMgrMsg::DropPending() {
  CWorker& worker = *m_pWorker;
  // Empties only the waiting reports; jobs already in the worker's queue are still run.
  std::lock_guard lock(worker.queueLock);
  if (worker.pending.empty()) return;
  QoLog().Write(QOLOG_INFO, "CMgrMsg: %zu reports of symbols not subscribed are let go",
                PendingCount(worker));
  worker.pending.clear();
  worker.pendingBytes = 0;
}

int CMgrMsg::GetPendingCount() const {
  std::lock_guard lock(m_pWorker->queueLock);
  return static_cast<int>(PendingCount(*m_pWorker));
}

bool CMgrMsg::TradeMsgNotify(int kind, LPARAM handle) {
  // False tells the caller that the notice was not taken. Only dynamic data goes through the
  // worker.
  if (kind != NXM_KIND_DYNAMIC) return false;
  QoLog().Write(QOLOG_TRACE, "CMgrMsg::TradeMsgNotify Recv!!");
  CWorker& worker = *m_pWorker;
  {
    std::lock_guard lock(worker.queueLock);
    CDynamicJob job;
    // Only the handle is queued and the data is read later on the worker, so the handle has to
    // remain readable until then.
    job.handle = handle;
    worker.jobs.push_back(std::move(job));
  }
  SetEvent(worker.hWork);
  return true;
}

void CMgrMsg::AddSink(IMsgSink* pSink) {
  if (!pSink) return;
  std::lock_guard lock(m_pWorker->sinkLock);
  // Duplicates are not filtered: a sink added twice is told twice and needs two calls of
  // RemoveSink.
  m_pWorker->sinks.push_back(pSink);
}

void CMgrMsg::RemoveSink(IMsgSink* pSink) {
  // The worker holds this lock while it tells the sinks, so a call from another thread returns
  // only when the current round is over.
  std::lock_guard lock(m_pWorker->sinkLock);
  auto& sinks = m_pWorker->sinks;
  // Searches from the back, so the latest registration goes first. For A, B, A the match is the
  // last A; std::next(it).base() is the forward iterator to that same element, and A, B remain.
  auto it = std::find(sinks.rbegin(), sinks.rend(), pSink);
  if (it != sinks.rend()) sinks.erase(std::next(it).base());
}

// ---- Notices ----

BOOL CMgrMsg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == NXM_NOTIFY_MESSAGE) {
    *pResult = OnDataNotify(wParam, lParam);
    return TRUE;
  }
  if (message == QOM_MSGSVC_NOTIFY) {
    *pResult = Notify(QOM_MSGSVC_NOTIFY, wParam, lParam);
    return TRUE;
  }
  return CMgrBase::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CMgrMsg::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  if (m_bTerminated) return 0;
  const int kind = static_cast<int>(wParam);
  if (kind == NXM_KIND_DYNAMIC) {
    CDynamicJob job;
    job.handle = lParam;
    ReadDynamicJob(job);
    if (job.text.empty() || job.msgId.empty() || job.msgKey.empty()) return 0;
    CMsgSymbol* symbol = FindSymbol(job.msgId, job.msgKey);
    if (!symbol) {
      // A report kept here is later delivered by the worker, and so reaches the sinks and not the
      // notify windows.
      KeepPending(std::move(job));
      return 0;
    }
    // The index is set before the windows are told. They are told only if SetDynamicInstData
    // reports success, while the result is 1 either way.
    symbol->SetDynamicIndex(job.resets, job.index);
    if (symbol->SetDynamicInstData(job.text))
      Notify(NXM_NOTIFY_MESSAGE, NXM_KIND_DYNAMIC, reinterpret_cast<LPARAM>(symbol));
    return 1;
  }

  char record[NXM_NOTIFY_RECORD_SIZE] = {};
  int readKind = -1;
  // A record whose own kind differs from the one in the message is ignored, because the fields
  // below are read according to that kind.
  if (!NXMGetNotify(lParam, record, &readKind) || readKind != kind) return 0;
  // NXOnMsgNotify gets the address of this flag and can change it; anything but 1 keeps a data
  // notice from the windows. Without a known connection the call is skipped and the notice goes
  // out.
  int forward = 1;

  if (kind != NXM_KIND_STATUS) {
    const std::string msgId = NoticeText(record, NXM_REC_MSG_ID, NXM_REC_MSG_ID_SIZE);
    const std::string msgKey = NoticeText(record, NXM_REC_MSG_KEY, NXM_REC_MSG_KEY_SIZE);
    CMsgConnection* connection = FindConnection(msgId);
    CMsgSymbol* symbol = FindSymbol(msgId, msgKey);
    if (!symbol) return 0;
    BOOL result = TRUE;
    switch (kind) {
      case NXM_KIND_RESET:
      case NXM_KIND_REFRESH:
        symbol->Reset();
        break;
      case NXM_KIND_RECORD:
        result = symbol->UpdateData(NoticeInt(record, NXM_REC_FIRST_INDEX), 1);
        break;
      case NXM_KIND_RECORDS:
        result = symbol->UpdateData(NoticeInt(record, NXM_REC_FIRST_INDEX),
                                    NoticeInt(record, NXM_REC_COUNT));
        break;
      case NXM_KIND_INST_DATA:
        result = symbol->SetInstData(
            NoticeText(record, NXM_REC_INST_DATA, NXM_NOTIFY_RECORD_SIZE - NXM_REC_INST_DATA));
        break;
      default:
        return 0;
    }
    // An update that did not succeed is shown neither to the service nor to the windows.
    if (result != TRUE) return result;
    if (connection)
      NXOnMsgNotify(connection->m_strServiceId.c_str(), connection->m_nNumber, kind, record,
                    symbol->m_strExtra.c_str(), &forward);
    if (forward == 1)
      Notify(NXM_NOTIFY_MESSAGE, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(symbol));
    return 1;
  }

  const int status = NoticeInt(record, NXM_REC_STATUS);
  const std::vector<std::string> names =
      win::Split(NoticeText(record, NXM_REC_NAMES, NXM_REC_NAMES_SIZE), ',', win::SplitEmpty::Drop);
  // One status notice can name several connections: "A,,B" gives A and B, as empty parts are
  // dropped. Names without a connection are skipped here but still reported by NotifyStatus below.
  for (const std::string& name : names) {
    CMsgConnection* connection = FindConnection(name);
    if (!connection) continue;
    // A negative status clears both fields. Otherwise the status is stored, and m_nConnected
    // changes only for the two connected codes and the three codes from NXM_STATUS_DISCONNECTED
    // on; other codes leave it as it was.
    if (status < 0) {
      connection->m_nStatus = 0;
      connection->m_nConnected = 0;
    } else {
      connection->m_nStatus = status;
      if (status == NXM_STATUS_CONNECTED || status == NXM_STATUS_RECONNECTED)
        connection->m_nConnected = 1;
      else if (status >= NXM_STATUS_DISCONNECTED && status <= NXM_STATUS_DISCONNECTED + 2)
        connection->m_nConnected = 0;
    }
    NXOnMsgNotify(connection->m_strServiceId.c_str(), connection->m_nNumber, NXM_KIND_STATUS,
                  record, "", &forward);
  }
  // The windows are told in a second pass, so a receiver that looks up any of the named
  // connections finds its new state.
  for (const std::string& name : names) NotifyStatus(name, status);
  Notify(NXM_NOTIFY_MESSAGE, kKindAllConnections, status);
  return 1;
}

void CMgrMsg::NotifyStatus(const std::string& name, int nStatus) {
  const CMsgConnection* connection = FindConnection(name);
  // The symbol lives on the stack only for this call. That works because Notify uses SendMessage,
  // which returns after the receiver is done; a receiver must not keep the pointer, and the notice
  // must not be posted.
  CMsgSymbol status(0, connection ? connection->m_nNumber : -1, name, std::string(), std::string(),
                    0);
  status.m_nValue = nStatus;
  Notify(NXM_NOTIFY_MESSAGE, NXM_KIND_STATUS, reinterpret_cast<LPARAM>(&status));
}

// ---- Notify windows ----

void CMgrMsg::AddNotifyWnd(UINT nMsg, HWND hWnd) {
  if (nMsg == QOM_MSGSVC_NOTIFY) {
    // There is one receiver for this message: a later call replaces it, and a null window clears
    // it.
    m_h1164Wnd = hWnd;
    return;
  }
  if (nMsg != NXM_NOTIFY_MESSAGE || !hWnd) return;
  if (std::find(m_arrNotifyWnds.begin(), m_arrNotifyWnds.end(), hWnd) == m_arrNotifyWnds.end())
    m_arrNotifyWnds.push_back(hWnd);
}

void CMgrMsg::RemoveNotifyWnd(UINT nMsg, HWND hWnd) {
  if (nMsg == QOM_MSGSVC_NOTIFY) {
    // Only the window now registered can clear the entry, so a late removal by an earlier one does
    // not unhook its successor.
    if (m_h1164Wnd == hWnd) m_h1164Wnd = nullptr;
    return;
  }
  if (nMsg != NXM_NOTIFY_MESSAGE) return;
  m_arrNotifyWnds.erase(std::remove(m_arrNotifyWnds.begin(), m_arrNotifyWnds.end(), hWnd),
                        m_arrNotifyWnds.end());
}

LRESULT CMgrMsg::Notify(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == QOM_MSGSVC_NOTIFY) {
    HWND target = m_h1164Wnd;
    // The market-data hub hands the answers on to the report windows registered with it.
    if (!target) {
      CWnd* hub = GetStockMgrWnd();
      target = hub ? hub->GetSafeHwnd() : nullptr;
    }
    if (!target) {
      CFrameMgrHost* frameMgr = GetFrameMgrHost();
      target = frameMgr ? frameMgr->GetSafeHwnd() : nullptr;
    }
    // The hub and the frame manager are tried only when no window is registered. A registered
    // window that no longer exists does not fall back to them; the answer is then 0.
    return target && ::IsWindow(target) ? ::SendMessage(target, nMsg, wParam, lParam) : 0;
  }
  if (nMsg != NXM_NOTIFY_MESSAGE) return 0;
  // A receiver may register or remove windows while it handles the notice.
  const std::vector<HWND> targets = m_arrNotifyWnds;
  // Each handle is tested just before its send, since an earlier receiver may have destroyed a
  // later window.
  for (HWND hWnd : targets)
    if (::IsWindow(hWnd)) ::SendMessage(hWnd, nMsg, wParam, lParam);
  return 0;
}

// ---- Connections ----

BOOL CMgrMsg::Connect(int nOn, int nIndex) {
  // An index of -1 stands for the message service, other negative values are refused, and 0 or
  // more picks a trading service.
  if (nIndex == -1) return ConnectMsgService(nOn);
  if (nIndex < 0) return FALSE;
  CAppHost* app = GetAppHost();
  // With ConnMsg set to 0, switching a trading service on or off does nothing and counts as
  // success. The message service above is not affected.
  if (app && app->ReadIniInt("App", "ConnMsg", 1) == 0) return TRUE;
  const auto* svc = GetMgrNX()->GetTradeServiceAt(nIndex);
  if (!svc) return FALSE;
  QoLog().Write(QOLOG_INFO, "CMgrMsg::Connect(%d, %d) service %s: %d message servers", nOn, nIndex,
                svc->GetId().c_str(), MsgServerCount(nIndex));
  if (nOn) {
    if (!ConnectTradeServers(nIndex, TRUE)) return FALSE;
    return SubscribeTradeService(nIndex, 1, FALSE);
  }
  // The reverse of switching on: the subscriptions are given back while their servers are still
  // connected.
  const BOOL result = SubscribeTradeService(nIndex, 0, FALSE);
  DisconnectTradeServers(nIndex);
  return result;
}

BOOL CMgrMsg::ConnectTradeService(const std::string& id) {
  const int index = GetMgrNX()->FindTradeServiceIndex(id);
  if (index < 0) return FALSE;
  QoLog().Write(QOLOG_INFO, "CMgrMsg::ConnectTradeService(%s): %d message servers", id.c_str(),
                MsgServerCount(index));
  ConnectTradeServers(index, FALSE);
  // With bOnlyNew set, subscriptions already held get no further reference, so repeated calls do
  // not raise their counts. The result is TRUE once the service is found, whatever the two steps
  // return.
  SubscribeTradeService(index, 1, TRUE);
  return TRUE;
}

BOOL CMgrMsg::SwitchTradeService(const std::string& id, int bOff) {
  const int index = GetMgrNX()->FindTradeServiceIndex(id);
  if (index < 0) return FALSE;
  return Connect(bOff ? 0 : 1, index);
}

BOOL CMgrMsg::ConnectTradeServers(int nIndex, BOOL bSpecialRef) {
  const auto* svc = GetMgrNX()->GetTradeServiceAt(nIndex);
  if (!svc) return FALSE;
  const int count = MsgServerCount(nIndex);
  if (count <= 0) return TRUE;
  // The trading model names a special-reference server per service; it keeps no such setting
  // yet, so no extra server is connected.
  if (bSpecialRef)
    QoLog().Write(QOLOG_TRACE,
                  "CMgrMsg: the special-reference setting of %s is not available (no trading "
                  "model setting)",
                  svc->GetId().c_str());
  const CLoginInfo* login = GetLoginInfo();
  for (int i = 0; i < count; ++i) {
    NXP_ACCOUNT_RECORD record;
    if (!MsgServerInfo(nIndex, i, record)) continue;
    const std::string name = RecordText(record, kRecServerName);
    if (name.empty()) continue;
    const std::string serverText = RecordText(record, kRecServerText);
    const std::string key = serverText + "_" + name;
    // Accounts with the same server text and name connect once. The same name under another server
    // text makes a second key and a second NXMsgConnect, but both share the one entry in
    // m_connections.
    if (m_connectedKeys.count(key)) continue;
    m_connectedKeys[key] = name;
    int mode = 0;
    const char* modeText = "CONN_PUSH";
    // The mode is 0 unless m_nRTMode is 1; then a nonzero m_nNonAutoRTOption gives 1 and zero
    // gives 2.
    if (login->m_nRTMode == 1) {
      const bool streaming = login->m_proxySetting.m_nNonAutoRTOption != 0;
      mode = streaming ? 1 : 2;
      modeText = streaming ? "CONN_HTTP" : "CONN_HTTPASYNC";
    }
    QoLog().Write(QOLOG_INFO, "Msg Connect: [DataMode - %s]", modeText);
    auto& connection = m_connections[name];
    if (!connection) {
      connection = std::make_unique<CMsgConnection>();
      connection->m_strServiceId = svc->GetId();
      connection->m_strName = name;
      connection->m_strHost = RecordText(record, kRecHost);
      connection->m_nPort = record.nMsgPort;
      connection->m_strExtra = RecordText(record, kRecExtraText);
      connection->m_nNumber = record.nAccType;
      connection->m_nMode = mode;
    }
    NXMsgConnect(record.nAccType, name.c_str(), connection->m_strHost.c_str(), record.nMsgPort,
                 mode, serverText.c_str(), RecordText(record, kRecConnectText1).c_str(),
                 RecordText(record, kRecConnectText2).c_str(), svc->GetId().c_str(),
                 m_nConnectFlag);
    std::memset(&record, 0, sizeof record);
  }
  return TRUE;
}

void CMgrMsg::DisconnectTradeServers(int nIndex) {
  if (MsgServerCount(nIndex) <= 0) return;
  // The connections are shared by the services' accounts: every one goes.
  for (const auto& [key, name] : m_connectedKeys) {
    // Two keys can carry the same name. The second erase then finds nothing, while NXMsgDisconnect
    // is still called once per key, matching the connects.
    m_connections.erase(name);
    NXMsgDisconnect(name.c_str(), m_nConnectFlag);
  }
  m_connectedKeys.clear();
  // The accounts logged out: reports still waiting for their subscription go with them.
  DropPending();
  Notify(NXM_NOTIFY_MESSAGE, kKindAllConnections, 0);
}

BOOL CMgrMsg::SubscribeTradeService(int nIndex, int nOn, BOOL bOnlyNew) {
  if (!GetMgrNX()->GetTradeServiceAt(nIndex)) return FALSE;
  const int count = MsgServerCount(nIndex);
  if (count <= 0) return TRUE;
  for (int i = 0; i < count; ++i) {
    NXP_ACCOUNT_RECORD record;
    if (!MsgServerInfo(nIndex, i, record)) continue;
    const std::string msgId = RecordText(record, kRecMsgId);
    if (msgId.empty()) continue;
    std::string msgKey = RecordText(record, kRecMsgKey);
    // An account without a message key is subscribed under its server name, and the same rule when
    // switching off finds the same entry.
    if (msgKey.empty()) msgKey = RecordText(record, kRecServerName);
    const std::string mapKey = msgId + msgKey;
    auto it = m_symbols.find(mapKey);
    if (nOn) {
      CMsgSymbol* symbol = it == m_symbols.end() ? nullptr : it->second.get();
      if (symbol && bOnlyNew) continue;
      if (!symbol) {
        symbol = MakeSymbol(nIndex, record.nAccType, msgId, msgKey,
                            RecordText(record, kRecServerName), 1);
        if (!symbol) continue;
        symbol->m_strAccount = RecordText(record, kRecAccountText);
      }
      ++symbol->m_nRefCount;
      QoLog().Write(QOLOG_TRACE, "Msg AddRef MsgID=%s MsgKey=%s RefCount=%d", msgId.c_str(),
                    MaskedKey(msgKey), symbol->m_nRefCount);
      const int records = NXGetMsgSymbolCount(symbol->m_hSymbol);
      if (records) {
        // Records count from 1, so 5 records already held by the library are loaded as 1 to 5 and
        // announced in one notice.
        symbol->UpdateData(1, records);
        Notify(NXM_NOTIFY_MESSAGE, NXM_KIND_RECORDS, reinterpret_cast<LPARAM>(symbol));
      }
    } else if (it != m_symbols.end()) {
      CMsgSymbol* symbol = it->second.get();
      symbol->m_nRefCount = std::max(0, symbol->m_nRefCount - 1);
      QoLog().Write(QOLOG_TRACE, "Msg RemoveRef MsgID=%s MsgKey=%s RefCount=%d", msgId.c_str(),
                    MaskedKey(msgKey), symbol->m_nRefCount);
      // Each account gives back one reference: a count of 2 falls to 1 and the subscription stays,
      // a count of 1 falls to 0 and it is deleted. The iterator is invalid after that and is not
      // used again.
      if (symbol->m_nRefCount < 1) DeleteSymbol(mapKey);
    }
    std::memset(&record, 0, sizeof record);
  }
  return TRUE;
}

BOOL CMgrMsg::ConnectMsgService(int nOn) {
  QOV_KELINFO info;
  QOVGetKELInfo(&info);
  if (nOn) {
    for (int i = 0; i < info.nServerCount; ++i) {
      const QOV_KELSERVER& server = info.pServers[i];
      const std::string name = FieldText(server.szName, sizeof server.szName);
      const std::string host = FieldText(server.szHost, sizeof server.szHost);
      auto& connection = m_connections[name];
      if (!connection) {
        connection = std::make_unique<CMsgConnection>();
        connection->m_strName = name;
        connection->m_strHost = host;
        connection->m_nPort = server.nPort;
        connection->m_nMode = 3;
      }
      MVMsgAddConnectInfo(name.c_str(), host.c_str(), host.c_str(), server.nPort);
      MVMsgConnect(name.c_str(), 3);
    }
  } else {
    for (const auto& [key, symbol] : m_symbols)
      Notify(NXM_NOTIFY_MESSAGE, NXM_KIND_REFRESH, reinterpret_cast<LPARAM>(symbol.get()));
    for (int i = 0; i < info.nServerCount; ++i) {
      const std::string name = FieldText(info.pServers[i].szName, sizeof info.pServers[i].szName);
      m_connections.erase(name);
      MVMsgDisconnect(name.c_str());
      MVMsgRemoveConnectInfo(name.c_str());
    }
    Notify(NXM_NOTIFY_MESSAGE, kKindAllConnections, 0);
  }
  // Released only after both branches, because the server list they read belongs to this
  // structure.
  QOVFreeKELInfo(&info);
  return TRUE;
}

// ---- Subscriptions ----

CMsgSymbol* CMgrMsg::MakeSymbol(int nServiceIndex, int nNumber, const std::string& msgId,
                                const std::string& msgKey, const std::string& extraText,
                                int nAddFlag) {
  auto symbol =
      std::make_unique<CMsgSymbol>(nServiceIndex, nNumber, msgId, msgKey, extraText, nAddFlag);
  // Subscribed before it is stored, so a refused subscription never appears in the map.
  if (!symbol->Subscribe()) {
    symbol->Release();
    return nullptr;
  }
  CMsgSymbol* made = symbol.get();
  {
    // Stored before the waiting reports are taken. The worker looks up a symbol and keeps its
    // report under this same lock, so a report is either in pending by now, for TakePending to
    // find, or it finds the symbol.
    std::lock_guard lock(m_pWorker->symbolsLock);
    m_symbols[msgId + msgKey] = std::move(symbol);
  }
  // Reports that came before the subscription reach its sinks now.
  TakePending(msgId, msgKey);
  return made;
}

void CMgrMsg::DeleteSymbol(const std::string& mapKey) {
  std::unique_ptr<CMsgSymbol> gone;
  {
    std::lock_guard lock(m_pWorker->symbolsLock);
    auto it = m_symbols.find(mapKey);
    if (it == m_symbols.end()) return;
    // Once the lock is obtained the worker is no longer using the symbol, and after the erase it
    // cannot find it. Release can therefore run outside the lock without holding up the worker.
    gone = std::move(it->second);
    m_symbols.erase(it);
  }
  gone->Release();
}

BOOL CMgrMsg::AddRef(const std::string& msgId, const std::string& msgKey, int nServiceIndex) {
  CMsgSymbol* symbol = FindSymbol(msgId, msgKey);
  const bool made = symbol == nullptr;
  if (made) {
    symbol = MakeSymbol(nServiceIndex, -1, msgId, msgKey, msgKey, 0);
    if (!symbol) return FALSE;
  }
  ++symbol->m_nRefCount;
  QoLog().Write(QOLOG_TRACE, "Msg AddRef MsgID=%s MsgKey=%s RefCount=%d", msgId.c_str(),
                MaskedKey(msgKey), symbol->m_nRefCount);
  if (made) {
    const int records = NXGetMsgSymbolCount(symbol->m_hSymbol);
    if (records) {
      symbol->UpdateData(1, records);
      Notify(NXM_NOTIFY_MESSAGE, NXM_KIND_RECORDS, reinterpret_cast<LPARAM>(symbol));
    }
  } else if (!symbol->m_arrRecords.empty()) {
    // The records are already here, so all are marked changed and sent again for the new user.
    // Every registered window gets this notice, not only the one that asked.
    symbol->MarkAllChanged();
    Notify(NXM_NOTIFY_MESSAGE, NXM_KIND_RECORDS, reinterpret_cast<LPARAM>(symbol));
  }
  return TRUE;
}

void CMgrMsg::RemoveRef(const std::string& msgId, const std::string& msgKey) {
  CMsgSymbol* symbol = FindSymbol(msgId, msgKey);
  if (!symbol) return;
  symbol->m_nRefCount = std::max(0, symbol->m_nRefCount - 1);
  QoLog().Write(QOLOG_TRACE, "Msg RemoveRef MsgID=%s MsgKey=%s RefCount=%d", msgId.c_str(),
                MaskedKey(msgKey), symbol->m_nRefCount);
  if (symbol->m_nRefCount <= 0) DeleteSymbol(msgId + msgKey);
}

void CMgrMsg::RefreshMsg(const std::string& msgId, const std::string& msgKey) {
  CMsgSymbol* symbol = FindSymbol(msgId, msgKey);
  if (!symbol || symbol->m_arrRecords.empty()) return;
  // Sends again what is already held; nothing is requested from the library.
  symbol->MarkAllChanged();
  Notify(NXM_NOTIFY_MESSAGE, NXM_KIND_RECORDS, reinterpret_cast<LPARAM>(symbol));
}

void CMgrMsg::ClearSymbol(const std::string& msgId, const std::string& msgKey) {
  if (CMsgSymbol* symbol = FindSymbol(msgId, msgKey)) symbol->Clear();
}

CMsgConnection* CMgrMsg::FindConnection(const std::string& name) const {
  auto it = m_connections.find(name);
  return it == m_connections.end() ? nullptr : it->second.get();
}

CMsgSymbol* CMgrMsg::FindSymbol(const std::string& msgId, const std::string& msgKey) const {
  // Takes no lock: the worker must hold symbolsLock around the call and for as long as it uses the
  // result. The map keeps ownership, so the pointer is good only until the subscription is
  // deleted.
  auto it = m_symbols.find(msgId + msgKey);
  return it == m_symbols.end() ? nullptr : it->second.get();
}
