// The intraday chart's seconds series: the session table, the bucket length, the bucketing on
// the UI thread and the worker thread that takes a long day off it.
//
// The worker runs on a job of its own (a snapshot of the symbol key, copies of the sessions and
// of the excluded ticks, its own result series and stop flag), shared between the window and
// the thread: stopping a job only sets its flag and lets go of it, so the UI thread never waits,
// and the job goes with the last of the two. The done message carries no job, so the window
// acts on it only while it still holds a finished job for the symbol and day it shows.
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <string>

#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/base/SymbolChecks.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "win/Monitor.h"
#include "win/Thread.h"
#include "win/WinApp.h"
#include "win/Wnd.h"

struct CTickChartWnd::BucketJob {
  HANDLE threadHandle = nullptr;  // stored once the thread exists; not used afterwards
  int firstSessionStart = 0;      // for reference only
  int mergeSeconds = 5;
  int tickCount = 0;
  int barCount = 0;
  int symbolType = 0;
  int subType = 0;
  CStockKey key;  // the job's own snapshot of the window's key
  std::set<int> excludedTicks;
  std::vector<UINT> sessionStarts;
  std::vector<UINT> sessionEnds;
  HWND window = nullptr;  // gets QOM_TICK_BUCKET_DONE
  // What the job was made for, to drop a result the window no longer shows.
  std::string symbolId;
  int32_t lastTickTime = 0;
  int32_t lastTickPrice = 0;
  // The worker's result, read by the UI thread only once done is set.
  std::vector<SecondsBar> bars;
  int barsUsed = 0;
  int firstBar = -1;
  std::atomic<uint8_t> stopWorker{0};
  std::atomic<bool> done{false};
};

namespace {

std::atomic<int> g_liveBucketWorkers{0};

// How the worker reads: list kind 1 of its key snapshot; any time above 0, volumes above 0.
struct WorkerTickReader {
  CTickChartWnd::BucketJob* job;
  bool reported = false;  // one log line per job for a bad time or price
  bool stopped = false;
  int firstBucket = -1;
  const CStockKey& Key() const;
  bool Stop();
  bool Excluded(int i) const;
  int32_t Volume(int j) const;
  bool Read(int i, int32_t& t, int32_t& p, int32_t& v);
  void Bucketed(int, int b);
};

// How the window reads: through its data-access operations and tickListKind, the checks of the
// quote windows (times 1..86400, volumes not missing and not negative).
struct WindowTickReader {
  CTickChartWnd* wnd;
  CStockKey* key;
  int kind;
  int symbolType;
  int subType;
  bool Stop() const { return false; }
  bool Excluded(int i) const;
  int32_t Volume(int j) const;
  bool Read(int i, int32_t& t, int32_t& p, int32_t& v) const;
  void Bucketed(int, int) const {}
};

}  // namespace

namespace {

const CStockKey& WorkerTickReader::Key() const { return job->key; }

bool WorkerTickReader::Stop() {
  if (!job->stopWorker.load(std::memory_order_relaxed)) return false;
  QoLog().Write(QOLOG_INFO, "CTickChartWnd::DoThreadProc UI terminal!\n");
  stopped = true;
  return true;
}

bool WorkerTickReader::Excluded(int i) const { return job->excludedTicks.count(i) != 0; }

int32_t WorkerTickReader::Volume(int j) const {
  if (Excluded(j)) return 0;
  const int32_t v = Key().GetTickField(TICK_TRADES, j, FIELD_TICK_VOLUME);
  return v > 0 ? v : 0;
}

bool WorkerTickReader::Read(int i, int32_t& t, int32_t& p, int32_t& v) {
  t = Key().GetTickField(TICK_TRADES, i, FIELD_TIME);
  if (t <= 0) {
    if (!reported) QoLog().Write(QOLOG_INFO, "CTickChartWnd::DoThreadProc invalid time!");
    reported = true;
    return false;
  }
  p = Key().GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE);
  if (!IsValidPrice(p, job->symbolType, job->subType)) {
    if (!reported) QoLog().Write(QOLOG_INFO, "CTickChartWnd::DoThreadProc invalid price");
    reported = true;
    return false;
  }
  v = Volume(i);
  return true;
}

void WorkerTickReader::Bucketed(int, int b) {
  if (firstBucket == -1) firstBucket = job->firstBar = b;
}

bool WindowTickReader::Excluded(int i) const { return wnd->IsExcludedTick(i) != FALSE; }

int32_t WindowTickReader::Volume(int j) const {
  if (Excluded(j)) return 0;
  const int32_t v = wnd->GetTickField(key, kind, j, FIELD_TICK_VOLUME);
  return IsValidDouble(static_cast<double>(v)) ? v : 0;
}

bool WindowTickReader::Read(int i, int32_t& t, int32_t& p, int32_t& v) const {
  t = wnd->GetTickField(key, kind, i, FIELD_TIME);
  if (!IsValidSeconds(t)) return false;
  p = wnd->GetTickField(key, kind, i, FIELD_LAST_PRICE);
  if (!IsValidPrice(p, symbolType, subType)) return false;
  v = Volume(i);
  return true;
}

// The widest monitor's width, at least the primary screen's; 0 without monitors.
BOOL CountMonitorWidth(HMONITOR, HDC, LPRECT rect, LPARAM data) {
  auto* out = reinterpret_cast<std::pair<int, int>*>(data);  // count, widest
  ++out->first;
  if (rect && rect->right > rect->left && rect->bottom > rect->top)
    out->second = std::max(out->second, static_cast<int>(rect->right - rect->left));
  return TRUE;
}

}  // namespace

// ---- Sessions ----

int CTickChartWnd::GetTailMinutes(CStockKey* pKey, CTickModeData* pSettings) {
  const bool benchmark = pSettings && pSettings->GetShowBenchmark();
  return TickTailMinutes(pKey ? pKey->GetSymbolType() : 0, benchmark);
}

BOOL CTickChartWnd::BuildSessions(CStockKey* pKey, CTickModeData* pSettings) {
  if (!pKey) pKey = GetStockKey();
  if (!pSettings) pSettings = GetModeData();
  m_sessionStarts.clear();
  m_sessionEnds.clear();
  m_nSessionCount = 0;
  if (!pKey || !pSettings) return FALSE;
  int times[4];
  for (int i = 0; i < 4; ++i) times[i] = pKey->GetTradeTime(i);
  const int tail = GetTailMinutes(pKey, pSettings);
  m_nSessionCount = BuildTickSessionTable(times, tail, m_sessionStarts, m_sessionEnds);
  if (pSettings->GetShowBenchmark() && pSettings->GetBenchmarkIndex() == 1 &&
      m_sessionEnds.size() > 1) {
    // The benchmarks of list 1 widen the sessions before the tail leaves all but the last.
    for (size_t i = 0; i + 1 < m_sessionEnds.size(); ++i) m_sessionEnds[i] += tail * 60;
  }
  if (pSettings->GetShowBenchmark() && pSettings->GetBenchmarkIndex() == 1) {
    for (const auto& bench : m_benchKeys[1])
      if (bench) MergeBenchSessions(pKey, bench.get());
    m_nSessionCount = static_cast<int>(m_sessionStarts.size());
    for (size_t i = 0; i + 1 < m_sessionEnds.size(); ++i)
      if (m_sessionEnds[i] >= static_cast<UINT>(tail * 60)) m_sessionEnds[i] -= tail * 60;
  }
  return TRUE;
}

BOOL CTickChartWnd::SessionsChanged(const std::vector<UINT>& savedStarts,
                                    const std::vector<UINT>& savedEnds) const {
  return TickSessionsChanged(savedStarts, savedEnds, m_sessionStarts, m_sessionEnds);
}

// ---- The series on the UI thread ----

BOOL CTickChartWnd::IsSecondsChart() const {
  const CTickModeData* settings = GetModeData();
  return settings && settings->GetChart() == 5 && m_nMergeSeconds < kSecondsBarMinuteLength ? TRUE
                                                                                            : FALSE;
}

void CTickChartWnd::InitChartDrawSecs() {
  std::pair<int, int> monitors{0, 0};
  EnumDisplayMonitors(nullptr, nullptr, CountMonitorWidth, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.first <= 0) return;
  const int maxRes = std::max(GetSystemMetrics(SM_CXSCREEN), monitors.second);
  const UINT total = TotalSessionSeconds(m_sessionStarts, m_sessionEnds);
  const int merge = ChooseMergeSeconds(static_cast<int>(total), maxRes);
  if (m_sessionStarts.empty() || total == 0 || merge == 0) return;
  m_nMergeSeconds = merge;
  if (CStockKey* key = GetStockKey()) {
    // Worth a line when the symbol, the screen or the bucket length is new, not on each rebuild.
    std::string id;
    key->GetID(id, 0);
    std::string logged = id + ' ' + std::to_string(maxRes) + ' ' + std::to_string(m_nMergeSeconds);
    if (logged != m_strLoggedDrawSecs) {
      QoLog().Write(QOLOG_INFO, "[%s]TickChart InitChartDrawSecs MaxRes:%d MergeSecs:%d",
                    id.c_str(), maxRes, m_nMergeSeconds);
      m_strLoggedDrawSecs = std::move(logged);
    }
  }
  const size_t count = m_nMergeSeconds < kSecondsBarMinuteLength
                           ? static_cast<size_t>(total / static_cast<UINT>(m_nMergeSeconds))
                           : 0;
  m_nPendingJobRequests = 0;
  m_nSecondsBarsUsed = 0;
  m_secondsBars.assign(count, SecondsBar{});
  StopBucketJob();
  m_workerBars.assign(count, SecondsBar{});
  m_nWorkerBarsUsed = 0;
  m_nWorkerFirstBar = -1;
}

int CTickChartWnd::BucketTicks(int nStart, int nCount) {
  if (nStart == 0 && nCount > kBucketJobMinTicks) {
    // The worker takes the day; the newest tick shows the current price at once.
    nStart = nCount - 1;
    StartBucketJob();
  }
  return BucketTickRangeUI(nStart, nCount);
}

int CTickChartWnd::BucketTickRangeUI(int nStart, int nCount) {
  CStockKey* key = GetStockKey();
  if (nStart < 0 || nCount < 0 || nStart >= nCount || !key) return 0;
  const int n = GetTickRecordCount(key, m_nTickListKind);
  if (n == 0 || nStart >= n || nCount > n) return 0;
  WindowTickReader reader{this, key, m_nTickListKind, key->GetSymbolType(), key->GetSubType()};
  const TickBucketInput in{&m_sessionStarts, &m_sessionEnds, m_nMergeSeconds};
  return BucketTickRange(m_secondsBars, m_nSecondsBarsUsed, nStart, nCount, in, reader);
}

void CTickChartWnd::RebuildSecondsSeries() {
  InitChartDrawSecs();
  if (!IsSecondsChart()) return;
  CStockKey* key = GetStockKey();
  const int n = key ? GetTickRecordCount(key, m_nTickListKind) : 0;
  if (n > 0) BucketTicks(0, n);
}

int CTickChartWnd::SecondsResumeTick() const {
  return m_nSecondsBarsUsed > 0 && m_nSecondsBarsUsed <= static_cast<int>(m_secondsBars.size())
             ? m_secondsBars[static_cast<size_t>(m_nSecondsBarsUsed - 1)].endTick
             : 0;
}

int CTickChartWnd::ExtendSecondsSeries() {
  if (!IsSecondsChart()) return 0;
  CStockKey* key = GetStockKey();
  const int n = key ? GetTickRecordCount(key, m_nTickListKind) : 0;
  return BucketTicks(SecondsResumeTick(), n);
}

// ---- The worker ----

int CTickChartWnd::GetLiveBucketWorkers() { return g_liveBucketWorkers.load(); }

void CTickChartWnd::CBucketJobHolder::Stop() {
  if (!m_job) return;
  // The worker checks the flag before each tick; the job stays alive while it runs.
  m_job->stopWorker.store(1, std::memory_order_relaxed);
  m_job.reset();
}

void CTickChartWnd::StopBucketJob() { m_pBucketJob.Stop(); }

void CTickChartWnd::StartBucketJob() {
  CStockKey* key = GetStockKey();
  if (!key) return;
  const int tickCount = key->GetTickCurrentIndex(TICK_TRADES);
  if (tickCount <= 0) return;
  if (m_pBucketJob) {
    ++m_nPendingJobRequests;
    return;
  }
  std::fill(m_workerBars.begin(), m_workerBars.end(), SecondsBar{});
  std::shared_ptr<BucketJob> job;
  try {
    job = std::make_shared<BucketJob>();
    int times[4];
    for (int i = 0; i < 4; ++i) times[i] = key->GetTradeTime(i);
    job->firstSessionStart = FirstSessionStartSeconds(times);
    job->mergeSeconds = m_nMergeSeconds;
    job->tickCount = tickCount;
    job->barCount = static_cast<int>(m_workerBars.size());
    job->symbolType = key->GetSymbolType();
    job->subType = key->GetSubType();
    job->key.fnDupCopy(key);
    job->excludedTicks = m_excludedTicks;
    job->sessionStarts = m_sessionStarts;
    job->sessionEnds = m_sessionEnds;
    job->window = GetSafeHwnd();
    key->GetID(job->symbolId, 0);
    job->lastTickTime = key->GetTickField(TICK_TRADES, tickCount - 1, FIELD_TIME);
    job->lastTickPrice = key->GetTickField(TICK_TRADES, tickCount - 1, FIELD_LAST_PRICE);
    job->bars.assign(m_workerBars.size(), SecondsBar{});
  } catch (const std::exception&) {
    return;  // no job, no worker: the series holds what the UI thread bucketed
  }
  m_pBucketJob.Set(job);
  // The thread owns a reference of its own; it is handed over once the thread exists.
  auto* ticket = new std::shared_ptr<BucketJob>(job);
  CWinThread* thread =
      AfxBeginThread(BucketThreadEntry, ticket, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  if (!thread) {
    // The job stays registered without a worker: later requests are only counted until the
    // next InitChartDrawSecs or the window's end lets go of it.
    delete ticket;
    return;
  }
  job->threadHandle = thread->m_hThread;
  ++g_liveBucketWorkers;
  thread->ResumeThread();
}

UINT CTickChartWnd::BucketThreadEntry(LPVOID pParam) {
  std::unique_ptr<std::shared_ptr<BucketJob>> ticket(
      static_cast<std::shared_ptr<BucketJob>*>(pParam));
  UINT result = 0;
  if (ticket && *ticket) result = DoThreadProc(ticket->get());
  ticket.reset();  // the last reference may go here, on the worker thread
  --g_liveBucketWorkers;
  return result;
}

UINT CTickChartWnd::DoThreadProc(BucketJob* pJob) {
  if (!pJob) return 0;
  try {
    WorkerTickReader reader{pJob};
    const TickBucketInput in{&pJob->sessionStarts, &pJob->sessionEnds, pJob->mergeSeconds};
    if (BucketTickRange(pJob->bars, pJob->barsUsed, 0, pJob->tickCount, in, reader) < 0) return 0;
    pJob->done.store(true, std::memory_order_release);
    if (!pJob->window || !::PostMessage(pJob->window, QOM_TICK_BUCKET_DONE, 0, 0))
      QoLog().Write(QOLOG_INFO, "CTickChartWnd::DoThreadProc PostMessage fails!");
  } catch (...) {
    QoLog().Write(QOLOG_INFO, "CTickChartWnd::DoThreadProc catch exception and break!\n");
  }
  return 0;
}

LRESULT CTickChartWnd::OnBucketJobDone(WPARAM, LPARAM) {
  // A message of a job that was stopped (or of none) finds no finished job of ours.
  if (!m_pBucketJob || !m_pBucketJob->done.load(std::memory_order_acquire)) return 0;
  const std::shared_ptr<BucketJob> job = m_pBucketJob.Take();
  CStockKey* key = GetStockKey();
  bool current = key != nullptr && job->barCount == static_cast<int>(m_secondsBars.size()) &&
                 job->mergeSeconds == m_nMergeSeconds && job->sessionStarts == m_sessionStarts &&
                 job->sessionEnds == m_sessionEnds;
  if (current) {
    // The same symbol and the same day: the newest tick the job saw is still where it was.
    std::string id;
    key->GetID(id, 0);
    current =
        id == job->symbolId && key->GetTickCurrentIndex(TICK_TRADES) >= job->tickCount &&
        key->GetTickField(TICK_TRADES, job->tickCount - 1, FIELD_TIME) == job->lastTickTime &&
        key->GetTickField(TICK_TRADES, job->tickCount - 1, FIELD_LAST_PRICE) == job->lastTickPrice;
  }
  if (current) {
    m_workerBars.swap(job->bars);
    m_nWorkerBarsUsed = job->barsUsed;
    m_nWorkerFirstBar = job->firstBar;
    const int u = m_nWorkerBarsUsed, f = m_nWorkerFirstBar;
    const int length = static_cast<int>(std::min(m_workerBars.size(), m_secondsBars.size()));
    if (u > 0 && f >= 0 && u - 1 < length && f < length) {
      const SecondsBar w = m_workerBars[static_cast<size_t>(u - 1)];
      const SecondsBar d = m_secondsBars[static_cast<size_t>(u - 1)];
      uint32_t b = w.firstTick, a = static_cast<uint32_t>(w.endTick);
      if (!d.IsEmpty()) {
        b = std::min(d.firstTick, w.firstTick);
        a = std::max(static_cast<uint32_t>(d.endTick), static_cast<uint32_t>(w.endTick));
      }
      if (b != static_cast<uint32_t>(-1) && a != static_cast<uint32_t>(-1)) {
        m_secondsBars = m_workerBars;
        m_secondsBars[static_cast<size_t>(u - 1)] = SecondsBar{};
        m_nSecondsBarsUsed = std::max(m_nSecondsBarsUsed, u);
        int n = GetTickRecordCount(key, TICK_TRADES);
        if (n == 0 && m_nSecondsBarsUsed > 0)
          n = m_secondsBars[static_cast<size_t>(m_nSecondsBarsUsed - 1)].endTick;
        // From the first tick of the worker's last bucket to the newest: rebuilds every bucket
        // the UI thread filled while the worker ran. Never a new job from here, even when that
        // bucket starts at tick 0.
        BucketTickRangeUI(static_cast<int>(b), n);
      }
    }
  }
  if (m_nPendingJobRequests > 0) {
    m_nPendingJobRequests = 0;
    StartBucketJob();
  }
  m_drawCache.Reset();
  if (GetSafeHwnd()) Invalidate(FALSE);
  return 0;
}
