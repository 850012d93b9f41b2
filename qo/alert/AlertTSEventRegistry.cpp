/*
 * Keeps a set of listeners and holds the engine's subscription while that set has members. The set
 * and the hooks change under one mutex, but the hooks are called from copies after it is released.
 */
#include "qo/alert/AlertTSEventRegistry.h"

#include <memory>

#include "server/MVProxy2/MVProxy.h"

CAlertTSEventRegistry::CAlertTSEventRegistry() {
  m_hooks.pfnSubscribe = &MVAddAlertTSEvent;
  m_hooks.pfnUnsubscribe = &MVRemoveAlertTSEvent;
}

CAlertTSEventRegistry* GetAlertTSEventRegistry() {
  static const std::unique_ptr<CAlertTSEventRegistry> s_registry(new CAlertTSEventRegistry());
  return s_registry.get();
}

void AlertTSEventCallback(AlertTSEvent event) { GetAlertTSEventRegistry()->Dispatch(event); }

void CAlertTSEventRegistry::AddListener(IAlertTSEventListener* pListener) {
  if (!pListener) return;
  bool first = false;
  AlertTSEngineHooks hooks;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // Read before the insert: adding A to an empty set subscribes, while adding A again or adding
    // B finds it filled and does not.
    first = m_listeners.empty();
    if (!m_listeners.insert(pListener).second) first = false;
    hooks = m_hooks;
  }
  // The engine is called outside the lock: it may be dispatching on its thread right now.
  if (first && hooks.pfnSubscribe) hooks.pfnSubscribe(kCallbackValue);
}

void CAlertTSEventRegistry::RemoveListener(IAlertTSEventListener* pListener) {
  if (!pListener) return;
  bool last = false;
  AlertTSEngineHooks hooks;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // Erasing an unknown listener yields 0, so a repeated removal on an empty set does not
    // unsubscribe again.
    last = m_listeners.erase(pListener) > 0 && m_listeners.empty();
    hooks = m_hooks;
  }
  if (last && hooks.pfnUnsubscribe) hooks.pfnUnsubscribe(kCallbackValue);
}

void CAlertTSEventRegistry::Dispatch(AlertTSEvent event) {
  if (!event) return;
  // Holding the lock throughout makes RemoveListener wait for a running dispatch, so a removed
  // listener gets no call after it returns.
  std::lock_guard<std::mutex> guard(m_lock);
  for (IAlertTSEventListener* pListener : m_listeners) pListener->OnAlertTSEvent(event);
}

int CAlertTSEventRegistry::GetListenerCount() {
  std::lock_guard<std::mutex> guard(m_lock);
  return static_cast<int>(m_listeners.size());
}

AlertTSEngineHooks CAlertTSEventRegistry::SetEngineHooks(const AlertTSEngineHooks& hooks) {
  std::lock_guard<std::mutex> guard(m_lock);
  const AlertTSEngineHooks old = m_hooks;
  m_hooks = hooks;
  return old;
}
