/*
 * Keeps a list of strings per id and key, which readers can poll or wait on. Append and Reset
 * change a list under the one mutex, raise a generation shared by all lists and wake the waiters.
 * A reader woken by WaitChange is not told which list changed, so it has to ask State or Read.
 */
#pragma once
// The broker's message records in memory, for tests of the message server and of the client's
// road: what the broker's store keeps on disk, without the disk.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "BrokerMsgLog.h"

namespace brokertest {

class CMemoryMsgLog : public tsbroker::IBrokerMsgLog {
 public:
  // Appends a record; its index.
  int64_t Append(const std::string& id, const std::string& key, const std::string& data) {
    std::lock_guard g(m_lock);
    CList& list = m_lists[{id, key}];
    list.records.push_back(data);
    ++m_generation;
    m_changed.notify_all();
    // The size after the push is the record's index, counted from 1.
    return static_cast<int64_t>(list.records.size());
  }
  // A new list (a new book or the day's change).
  void Reset(const std::string& id, const std::string& key) {
    std::lock_guard g(m_lock);
    CList& list = m_lists[{id, key}];
    list.records.clear();
    // Indexes start again at 1 after the clear; this count tells a refilled list from the old one.
    ++list.resets;
    ++m_generation;
    m_changed.notify_all();
  }

  tsbroker::CBrokerMsgSymbolState State(const std::string& id,
                                        const std::string& key) const override {
    std::lock_guard g(m_lock);
    auto it = m_lists.find({id, key});
    if (it == m_lists.end()) return {};
    return {static_cast<int64_t>(it->second.records.size()), it->second.resets};
  }
  std::vector<tsbroker::CBrokerMsgRecord> Read(const std::string& id, const std::string& key,
                                               int64_t afterIndex, int limit) const override {
    std::lock_guard g(m_lock);
    std::vector<tsbroker::CBrokerMsgRecord> out;
    auto it = m_lists.find({id, key});
    if (it == m_lists.end() || afterIndex < 0) return out;
    const auto& records = it->second.records;
    // The last index read is also the next record's position from 0: with three records,
    // afterIndex 1 yields indexes 2 and 3.
    for (int64_t i = afterIndex;
         i < static_cast<int64_t>(records.size()) && static_cast<int>(out.size()) < limit; ++i)
      out.push_back({i + 1, records[static_cast<std::size_t>(i)]});
    return out;
  }
  uint64_t Generation() const override {
    std::lock_guard g(m_lock);
    return m_generation;
  }
  uint64_t WaitChange(uint64_t seen, std::chrono::milliseconds timeout) const override {
    std::unique_lock g(m_lock);
    // The predicate is tested before sleeping, so a change made since the caller took its
    // generation returns at once; a timeout returns the seen value.
    m_changed.wait_for(g, timeout, [&] { return m_generation != seen; });
    return m_generation;
  }

 private:
  struct CList {
    std::vector<std::string> records;
    int64_t resets = 0;
  };
  // Mutable so that the const readers can lock and wait.
  mutable std::mutex m_lock;
  mutable std::condition_variable m_changed;
  std::map<std::pair<std::string, std::string>, CList> m_lists;
  uint64_t m_generation = 0;
};

}  // namespace brokertest
