// One schedule group's download run, on its own thread: every entry and frequency through the
// quote engine's background history objects, step by step.
#include <algorithm>
#include <atomic>
#include <vector>

#include "server/MVObj2/MVObj.h"
#include "qo/app/HistScheduler.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/base/RegistryManager.h"
#include "win/Registry.h"

namespace {
constexpr char kLastDutyKey[] = "HistLastDuty";
constexpr int kStepPasses = 3;

const HistEngineCalls kEngineCalls = {MVNewBackHistObj, MVBackHistExec, MVReleaseBackHistObj,
                                      MVBackHistAbort};
// Atomic because runs read it on their own threads while another table may be stored. Only the
// pointer is kept, so a table set here must outlive every run that uses it.
std::atomic<const HistEngineCalls*> g_engine{&kEngineCalls};
const HistEngineCalls& Engine() { return *g_engine.load(); }
}  // namespace

// Null puts the engine's own functions back.
void SetHistEngineCalls(const HistEngineCalls* pCalls) {
  g_engine.store(pCalls ? pCalls : &kEngineCalls);
}

// The group is kept as a plain pointer that Run reads throughout, so it must live until the run
// has ended.
CHistDownloadThread::CHistDownloadThread(int nExchId, int nSymbolType, const std::string& symbol,
                                         CHistSchGroup* pGroup, BOOL bUpdateNow)
    : m_updateNow(bUpdateNow ? 1 : 0),
      m_nExchId(nExchId),
      m_nSymbolType(nSymbolType),
      m_strSymbol(symbol),
      m_pGroup(pGroup) {}

// The stop flag comes first, then the abort that cuts short a step in progress, and the wait last.
CHistDownloadThread::~CHistDownloadThread() {
  // Run reads this object: it ends first.
  m_stop.Set(1);
  {
    std::lock_guard lock(m_objectLock);
    if (m_pObject) Engine().abort(m_pObject);
  }
  WaitForExit();
}

// Asks the run to end but does not wait for it and posts nothing.
void CHistDownloadThread::Abandon() {
  m_stop.Set(1);
  std::lock_guard lock(m_objectLock);
  if (m_pObject) Engine().abort(m_pObject);
}

// Run keeps silent once it is stopping, so the end message is posted here, with 0 for a run that
// was cut short. It is posted even when the wait times out.
void CHistDownloadThread::Stop() {
  Abandon();
  if (!WaitForThread(kStopWaitMs))
    QoLog().Write(QOLOG_ERROR, "CHistDownloadThread::Stop() the run did not stop in %u ms",
                  static_cast<unsigned>(kStopWaitMs));
  PostToTarget(QOM_WORKER_ENDED, 0, reinterpret_cast<LPARAM>(m_pGroup));
}

void CHistDownloadThread::Run() {
  CHistSchGroup* group = m_pGroup;
  const WPARAM groupParam = reinterpret_cast<WPARAM>(group);
  const int entries = static_cast<int>(group->m_arrEntries.size());
  int done = 0;
  bool first = true;
  // The shared pointer is cleared under the lock before the release, so Abandon and the destructor
  // can't abort an object that is already gone.
  auto release = [&](int nEntry, int nFreq, void* pObject) {
    {
      std::lock_guard lock(m_objectLock);
      m_pObject = nullptr;
    }
    Engine().release(m_nExchId, m_nSymbolType, nEntry, nFreq, "", pObject);
  };
  for (const auto& entry : group->m_arrEntries) {
    for (BYTE freq : entry->m_arrFreqs) {
      void* object = nullptr;
      int steps = 0;
      Engine().newObject(m_nExchId, m_nSymbolType, entry->m_nId, freq, "", &object, steps,
                         m_strSymbol.c_str());
      if (!object) break;  // this entry gives nothing: on to the next one
      {
        std::lock_guard lock(m_objectLock);
        m_pObject = object;
      }
      if (first) {
        first = false;
        // An estimate from the first entry alone: 3 frequencies of 20 steps in 4 entries give 240.
        // Entries that differ make the real count differ as well.
        const int total = static_cast<int>(entry->m_arrFreqs.size()) * steps * entries;
        if (total == 0) {
          release(entry->m_nId, freq, object);
          break;
        }
        group->m_progressTotal.Set(total);
        PostToTarget(QOM_HIST_PROGRESS, groupParam, 1);
      }
      // A stop that came before the object was published above had nothing to abort, so the flag
      // is read again before any step runs.
      if (IsStopping()) {
        release(entry->m_nId, freq, object);
        return;
      }
      std::vector<int> left(static_cast<size_t>(std::max(steps, 0)));
      for (int i = 0; i < steps; ++i) left[static_cast<size_t>(i)] = i;
      // Steps that fail are tried again twice; then they are given up.
      for (int pass = 0; pass < kStepPasses && !left.empty(); ++pass) {
        std::vector<int> failed;
        for (int step : left) {
          const int ok = Engine().exec(object, step);
          // Checked before the result is used, so a step ended by an abort is neither counted nor
          // tried again.
          if (IsStopping()) {
            release(entry->m_nId, freq, object);
            return;
          }
          if (!ok) {
            failed.push_back(step);
            continue;
          }
          group->m_progressDone.Set(++done);
          PostToTarget(QOM_HIST_PROGRESS, groupParam, 0);
        }
        // Only the failed steps go into the next pass. With steps 0 to 4 and a failure at 3, the
        // second pass runs step 3 alone.
        left.swap(failed);
      }
      release(entry->m_nId, freq, object);
      if (IsStopping()) return;
    }
    if (IsStopping()) return;
    // A stopped run returns before this point, so an entry cut short keeps its earlier last-run
    // time.
    const std::time_t now = HistNow();
    entry->m_lastRun.Set(static_cast<int64_t>(now));
    CRegistryManager(HKEY_CURRENT_USER, KEY_WRITE)
        .WriteProfileDword(kLastDutyKey, entry->ValueName().c_str(), static_cast<DWORD>(now));
  }
  // 1 tells the dialog that the run went through to its end.
  if (!IsStopping()) PostToTarget(QOM_WORKER_ENDED, 1, reinterpret_cast<LPARAM>(group));
}
