#include "qoDDE/DDEClientQueue.h"

bool CDDEClientQueue::Push(const std::string& key, const std::string& text) {
  if (auto it = m_byKey.find(key); it != m_byKey.end()) {
    it->second->second = text;
    return true;
  }
  if (m_order.size() >= m_maxValues) return false;
  m_order.emplace_back(key, text);
  m_byKey.emplace(key, std::prev(m_order.end()));
  return true;
}

bool CDDEClientQueue::Pop(std::string& text) {
  if (m_order.empty()) return false;
  text = std::move(m_order.front().second);
  m_byKey.erase(m_order.front().first);
  m_order.pop_front();
  return true;
}

void CDDEClientQueue::Clear() {
  m_order.clear();
  m_byKey.clear();
}
