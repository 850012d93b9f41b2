#pragma once
// The program's one registry of listeners for the quote engine's alert trade events. The engine
// knows one plain callback (AlertTSEventCallback): the registry subscribes it when the first
// listener comes and unsubscribes it when the last one leaves, and hands every event to every
// listener. The engine calls it on its own thread; listeners run with the registry's lock held,
// so they must neither add nor remove listeners from OnAlertTSEvent.

#include <cstdint>
#include <mutex>
#include <set>

// An alert trade event: the address of the engine's alert tick record.
using AlertTSEvent = std::intptr_t;

class IAlertTSEventListener {
 public:
  virtual void OnAlertTSEvent(AlertTSEvent event) = 0;

 protected:
  virtual ~IAlertTSEventListener() = default;
};

// How the registry subscribes its callback with the engine; the program's are the engine's
// MVAddAlertTSEvent and MVRemoveAlertTSEvent.
struct AlertTSEngineHooks {
  int (*pfnSubscribe)(int nValue) = nullptr;
  int (*pfnUnsubscribe)(int nValue) = nullptr;
};

class CAlertTSEventRegistry {
 public:
  // The value the registry's callback is subscribed under: the engine's interface carries an
  // int, which cannot hold a 64-bit address, so the engine reaches the callback by its name.
  static constexpr int kCallbackValue = 1;

  // A null listener is ignored; the first listener subscribes the callback.
  void AddListener(IAlertTSEventListener* pListener);
  // A null listener is ignored; the last one leaving unsubscribes the callback.
  void RemoveListener(IAlertTSEventListener* pListener);
  // Every listener, in ascending address order, gets the event; a 0 event is ignored.
  void Dispatch(AlertTSEvent event);
  int GetListenerCount();

  // Replaces the engine's subscription calls (tests); returns the previous ones.
  AlertTSEngineHooks SetEngineHooks(const AlertTSEngineHooks& hooks);

 private:
  friend CAlertTSEventRegistry* GetAlertTSEventRegistry();
  CAlertTSEventRegistry();

  std::mutex m_lock;
  std::set<IAlertTSEventListener*> m_listeners;
  AlertTSEngineHooks m_hooks;
};

// The instance, made on first use and freed at program exit.
CAlertTSEventRegistry* GetAlertTSEventRegistry();
// The callback the engine calls with each alert trade event.
void AlertTSEventCallback(AlertTSEvent event);
