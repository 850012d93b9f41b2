#include "qo/services/VexaAppImpl.h"

#include <algorithm>

CVexaService* CVexaAppImpl::GetService(int id) const {
  auto it = m_services.find(id);
  return it == m_services.end() ? nullptr : it->second;
}

void CVexaAppImpl::SetService(int id, CVexaService* service) {
  if (service)
    m_services[id] = service;
  else
    m_services.erase(id);
}

BOOL CVexaAppImpl::AddListener(IVexaAppListener* listener) {
  if (!listener || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
    return FALSE;
  m_listeners.push_back(listener);
  return TRUE;
}

BOOL CVexaAppImpl::RemoveListener(IVexaAppListener* listener) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it == m_listeners.end()) return FALSE;
  m_listeners.erase(it);
  return TRUE;
}

void CVexaAppImpl::NotifyListeners(int value) {
  // A listener may remove itself while told.
  const std::vector<IVexaAppListener*> listeners = m_listeners;
  for (IVexaAppListener* l : listeners)
    if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end())
      l->OnNotify(value);
}
