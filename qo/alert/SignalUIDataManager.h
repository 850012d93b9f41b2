#pragma once
// The signal data of one signal pane: the pane's alert lists, its selected tab and what its
// list window and ticker read, with a worker queue of its own that keeps the signal processing
// off the UI thread. The signal callback adapter that delivers the signals and the signal
// records are not built yet: the manager subscribes nothing and keeps no signals (logged).

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qo/ta/TAWorkerQueue.h"
#include "win/Types.h"

class CSignalModeData;

// What the manager tells the pane; called on the manager's worker thread (the pane answers by
// posting window messages to itself).
class ISignalUIOwner {
 public:
  virtual void OnSunrise() = 0;
  // A list was (re)loaded in full; the empty id stands for all lists.
  virtual void OnListLoaded(const std::string& alertId) = 0;
  virtual void OnNewSignals() = 0;
  virtual void OnCleared() = 0;

 protected:
  ~ISignalUIOwner() = default;
};

class CSignalUIDataManager {
 public:
  CSignalUIDataManager();
  ~CSignalUIDataManager();
  CSignalUIDataManager(const CSignalUIDataManager&) = delete;
  CSignalUIDataManager& operator=(const CSignalUIDataManager&) = delete;

  // Keeps the owner; FALSE while the signal callback adapter is not available.
  BOOL Attach(ISignalUIOwner* pOwner);
  // Stops the worker, forgets the lists and the owner.
  BOOL Detach();
  // Stops the worker (queued jobs are dropped), keeps the settings and takes their alert lists.
  BOOL SetSettings(CSignalModeData* pSettings);
  // Drops the queued jobs and posts a refresh of every list.
  void RefreshSignals();
  // A trading day began for one of the lists (the adapter's thread): posted to the worker.
  void DoSunrise(const std::string& alertId);
  // Every list was emptied: the owner hears it.
  void DoReset();

  // Tab 0 shows all lists, tab i the alert list i - 1.
  void SetSelectedTab(int nTab);
  int GetSelectedTab() const;
  BOOL IsDirty() const;
  void SetDirty(BOOL bDirty);
  // Twenty wide characters, for width measuring.
  static std::string GetSampleText();
  // Keeps the name when it is longer (in bytes) than the one held.
  void UpdateLongestName(const std::string& name);
  std::string GetLongestName() const { return m_strLongestName; }
  // The pane's alert lists as last taken from the settings; tab i shows list i - 1.
  const std::vector<std::string>& GetSubscribedIDs() const { return m_subscribedIDs; }

  CTAWorkerQueue& GetWorker() { return m_worker; }

 private:
  void RunSunriseJob(const std::string& alertId);
  void RunRefreshJob();

  ISignalUIOwner* m_pOwner = nullptr;      // not owned
  CSignalModeData* m_pSettings = nullptr;  // not owned: the pane's
  std::vector<std::string> m_subscribedIDs;
  CTAWorkerQueue m_worker;
  mutable std::mutex m_tabLock;
  int m_nSelectedTab = 0;
  mutable std::mutex m_dirtyLock;
  BOOL m_bDirty = FALSE;
  std::string m_strLongestName;  // UI thread only
};
