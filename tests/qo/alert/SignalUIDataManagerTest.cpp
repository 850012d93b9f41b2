// The signal pane's data manager: what the pane's windows read of it, its alert lists from the
// settings, and its worker, which new settings stop with their queued jobs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include "qo/alert/SignalModeData.h"
#include "qo/alert/SignalUIDataManager.h"

namespace {

struct CountingOwner : ISignalUIOwner {
  void OnSunrise() override {}
  void OnListLoaded(const std::string&) override {}
  void OnNewSignals() override {}
  void OnCleared() override { ++cleared; }
  int cleared = 0;
};

TEST(SignalUIDataManagerTest, PaneStateAndTheListsOfTheSettings) {
  CSignalUIDataManager manager;
  CountingOwner owner;
  EXPECT_FALSE(manager.Attach(&owner)) << "no signal callbacks to register with";
  manager.DoReset();
  EXPECT_EQ(owner.cleared, 1);

  manager.SetSelectedTab(2);
  EXPECT_EQ(manager.GetSelectedTab(), 2);
  manager.SetDirty(TRUE);
  EXPECT_TRUE(manager.IsDirty());
  manager.UpdateLongestName("台積電");
  manager.UpdateLongestName("ABCD");  // shorter in bytes
  EXPECT_EQ(manager.GetLongestName(), "台積電");
  EXPECT_EQ(CSignalUIDataManager::GetSampleText().size(), 20u * 3);

  EXPECT_FALSE(manager.SetSettings(nullptr));
  CSignalModeData settings;
  settings.SetAlertID({"AL000134.TW", "AL000135.HK"});
  ASSERT_TRUE(manager.SetSettings(&settings));
  EXPECT_EQ(manager.GetSubscribedIDs(), settings.GetAlertID());

  EXPECT_TRUE(manager.Detach());
  EXPECT_TRUE(manager.GetSubscribedIDs().empty());
  EXPECT_EQ(manager.GetLongestName(), "");
  manager.DoReset();
  EXPECT_EQ(owner.cleared, 1) << "a detached manager has no owner";
}

TEST(SignalUIDataManagerTest, NewSettingsStopTheWorkerAndDropItsQueuedJobs) {
  CSignalUIDataManager manager;
  std::atomic<bool> holding{false};
  std::atomic<int> ran{0};
  manager.DoSunrise("AL000134.TW");
  EXPECT_TRUE(manager.GetWorker().IsRunning()) << "the first job starts the worker";
  // Holds the worker until the stop has begun, so the job after it is still queued then.
  manager.GetWorker().Post([&] {
    holding = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (manager.GetWorker().IsRunning() && std::chrono::steady_clock::now() < until)
      std::this_thread::yield();
  });
  manager.GetWorker().Post([&] { ++ran; });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!holding && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  ASSERT_TRUE(holding);
  CSignalModeData settings;
  ASSERT_TRUE(manager.SetSettings(&settings));
  EXPECT_FALSE(manager.GetWorker().IsRunning());
  EXPECT_EQ(ran.load(), 0) << "the queued job was dropped";
  manager.RefreshSignals();
  EXPECT_TRUE(manager.GetWorker().IsRunning());
}

}  // namespace
