#pragma once
// The values waiting to go to one DDE client, off the UI thread. A value of a symbol and item
// that is still waiting is replaced by the newer one in its place, so a linked item waits at
// most once; the queue holds at most its bound, and a client that lets it fill is not keeping up.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

class CDDEClientQueue {
 public:
  explicit CDDEClientQueue(size_t maxValues) : m_maxValues(maxValues) {}

  // key: what the value is of (symbol and item); text: what goes to the client. False, and
  // nothing kept, when a new key finds the queue full.
  bool Push(const std::string& key, const std::string& text);
  // The oldest waiting value; false when none waits.
  bool Pop(std::string& text);
  void Clear();
  size_t Size() const { return m_order.size(); }

 private:
  const size_t m_maxValues;
  std::list<std::pair<std::string, std::string>> m_order;
  std::unordered_map<std::string, std::list<std::pair<std::string, std::string>>::iterator> m_byKey;
};
