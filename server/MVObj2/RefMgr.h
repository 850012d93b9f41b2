#pragma once
// The reference manager: which symbols hold a real-time subscription, per exchange, with their
// trading spans of the day, and from them the pull window pushed to the real-time provider
// (IRTProxy::SetPullWindow). Recomputed after every subscription change and every 10 seconds.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "MVRTSP/RTProxy.h"
#include "server/common/PeriodicWorker.h"
#include "win/Sync.h"

// A symbol's two trading spans as hhmm, -1 when a span does not exist.
struct CRefTradeSpans {
  int nStart1 = -1;
  int nEnd1 = -1;
  int nStart2 = -1;
  int nEnd2 = -1;
};

struct CRefExchange {
  explicit CRefExchange(int nID) : nExchID(nID) {}
  int nExchID;
  int bWholeExch = 0;
  int nPullFreq = 5;
  std::map<std::string, CRefTradeSpans> symbols;  // by symbol code
};

// hhmm start and end, -1 none; frequency 0 none.
struct PullWindow {
  int nStart = -1;
  int nEnd = -1;
  int nFreq = 0;
  bool operator==(const PullWindow&) const = default;
};

class CRefMgr : public CWorkerTask {
 public:
  CRefMgr();
  ~CRefMgr() override;  // stops the worker
  CRefMgr(const CRefMgr&) = delete;
  CRefMgr& operator=(const CRefMgr&) = delete;

  // Creates and starts the periodic worker (first tick after 1 ms); FALSE when it cannot.
  BOOL Start();

  // A committed batch's changes: apply them, compute the window, store it and push it. Does
  // nothing without a real-time provider.
  void UpdateReference(const ReferenceChangeList& changes);
  // Finds or creates the exchange's record and sets its pull frequency; 1.
  BOOL SetPullFreq(int nExch, int nFreq);

  // The last stored window.
  PullWindow GetPullWindow();
  // The window of the current local minute over the recorded spans.
  PullWindow ComputeWindow();
  // Applies a change list to the records (under the lock).
  void ApplyChanges(const ReferenceChangeList& changes);

  // For tests: a copy of one exchange's record; false when there is none.
  bool GetExchange(int nExch, CRefExchange& out);

  // CWorkerTask
  int OnStart() override { return 0; }
  int OnTick() override;
  void OnEnd() override {}

  static constexpr int kTickPeriodMs = 10000;

 private:
  CRefExchange* FindOrCreate(int nExch);
  void ApplyItem(const std::string& strItem);
  static bool MakeSpans(const std::string& strCode, int nExch, CRefTradeSpans& spans);
  static void PushWindow(const PullWindow& window);

  std::map<uint16_t, std::unique_ptr<CRefExchange>> m_exchanges;
  CRITICAL_SECTION m_cs;
  std::unique_ptr<CPeriodicWorker> m_pWorker;  // cleared, under m_cs, only after it stopped
  PullWindow m_window;
};
