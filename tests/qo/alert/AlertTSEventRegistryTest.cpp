// The alert trade event registry: one subscription with the engine while listeners exist,
// listeners without duplicates, events to every listener and none to one removed, and the
// engine's thread dispatching while the UI thread adds and removes.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "qo/alert/AlertTSEventRegistry.h"

namespace {

// The engine hooks are plain functions without a context argument, so their call counts live at
// namespace scope. SetUp zeroes both before each test.
std::atomic<int> g_subscribed{0};
std::atomic<int> g_unsubscribed{0};
int Subscribe(int nValue) {
  EXPECT_EQ(nValue, CAlertTSEventRegistry::kCallbackValue);
  ++g_subscribed;
  return 1;
}
int Unsubscribe(int) {
  ++g_unsubscribed;
  return 1;
}

struct Listener : IAlertTSEventListener {
  // Filled without a lock by whichever thread dispatches, so a test may read it only when no
  // dispatch can be running.
  std::vector<AlertTSEvent> events;
  void OnAlertTSEvent(AlertTSEvent event) override { events.push_back(event); }
};

class AlertTSEventRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_subscribed = g_unsubscribed = 0;
    // The registry is one object shared by all tests, so the previous hooks are kept and put back
    // in TearDown. Each test must also remove its listeners, or the next test's first listener
    // would cause no subscription.
    old = GetAlertTSEventRegistry()->SetEngineHooks({&Subscribe, &Unsubscribe});
  }
  void TearDown() override { GetAlertTSEventRegistry()->SetEngineHooks(old); }
  AlertTSEngineHooks old;
};

TEST_F(AlertTSEventRegistryTest, TheFirstListenerSubscribesOnceAndTheLastUnsubscribes) {
  CAlertTSEventRegistry* registry = GetAlertTSEventRegistry();
  ASSERT_EQ(registry, GetAlertTSEventRegistry());
  Listener a, b;
  registry->AddListener(nullptr);
  EXPECT_EQ(g_subscribed, 0);
  registry->AddListener(&a);
  registry->AddListener(&a);
  registry->AddListener(&b);
  EXPECT_EQ(g_subscribed, 1);
  EXPECT_EQ(registry->GetListenerCount(), 2);
  registry->RemoveListener(&a);
  EXPECT_EQ(g_unsubscribed, 0);
  registry->RemoveListener(&b);
  registry->RemoveListener(&b);  // not listed any more: no second unsubscription
  EXPECT_EQ(g_unsubscribed, 1);
  registry->AddListener(&a);
  EXPECT_EQ(g_subscribed, 2);
  registry->RemoveListener(&a);
  EXPECT_EQ(g_unsubscribed, 2);
}

TEST_F(AlertTSEventRegistryTest, EveryListenerGetsTheEngineEventsButNotARemovedOneOrAZero) {
  CAlertTSEventRegistry* registry = GetAlertTSEventRegistry();
  Listener a, b;
  registry->AddListener(&a);
  registry->AddListener(&b);
  AlertTSEventCallback(0x1234);
  registry->RemoveListener(&a);
  AlertTSEventCallback(0x5678);
  AlertTSEventCallback(0);
  registry->RemoveListener(&b);
  AlertTSEventCallback(0x9abc);
  EXPECT_EQ(a.events, (std::vector<AlertTSEvent>{0x1234}));
  EXPECT_EQ(b.events, (std::vector<AlertTSEvent>{0x1234, 0x5678}));
}

TEST_F(AlertTSEventRegistryTest, TheEngineThreadDispatchesWhileListenersComeAndGo) {
  CAlertTSEventRegistry* registry = GetAlertTSEventRegistry();
  Listener steady;
  registry->AddListener(&steady);
  std::thread engine([] {
    for (int i = 1; i <= 2000; ++i) AlertTSEventCallback(i);
  });
  // Each passing listener dies at the end of its turn. RemoveListener must therefore leave no call
  // to it pending, or the engine thread would reach a destroyed object.
  for (int i = 0; i < 200; ++i) {
    Listener passing;
    registry->AddListener(&passing);
    registry->RemoveListener(&passing);
  }
  engine.join();
  // Removed only after join, so that steady receives all 2000 events in order. Because it is
  // listed throughout, no passing listener is ever the first or the last, which is why one
  // subscription and one unsubscription are expected.
  registry->RemoveListener(&steady);
  ASSERT_EQ(steady.events.size(), 2000u);
  for (size_t i = 0; i < steady.events.size(); ++i)
    ASSERT_EQ(steady.events[i], static_cast<AlertTSEvent>(i + 1));
  EXPECT_EQ(g_subscribed, 1);
  EXPECT_EQ(g_unsubscribed, 1);
}

}  // namespace
