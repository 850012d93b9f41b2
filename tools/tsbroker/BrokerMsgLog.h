#pragma once
// The broker's message records, as its message server reads them: one append-only list per
// message symbol (message id and key, e.g. "OR" and the account), numbered from 1. The book
// appends a report in the same transaction as the change it tells, so a restart (or a kill)
// never keeps an order without its report or a report without its order. A symbol's list starts
// again from 1 only after a reset (a new book or the day's change); the reset count tells a
// reader that the numbers it holds are gone.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tsbroker {

struct CBrokerMsgRecord {
  int64_t index = 0;  // 1-based within its symbol
  std::string data;   // the record's bytes as the message server sends them
};

// What a reader knows of a symbol: how many records, and how many resets so far.
struct CBrokerMsgSymbolState {
  int64_t count = 0;
  int64_t resets = 0;
};

class IBrokerMsgLog {
 public:
  virtual ~IBrokerMsgLog() = default;

  virtual CBrokerMsgSymbolState State(const std::string& msgId, const std::string& key) const = 0;
  // Records after afterIndex, at most limit of them, in index order.
  virtual std::vector<CBrokerMsgRecord> Read(const std::string& msgId, const std::string& key,
                                             int64_t afterIndex, int limit) const = 0;
  // A change counter over every symbol: it grows with each append or reset. WaitChange returns
  // the counter once it differs from seen, or after the time-out (then it may equal seen).
  virtual uint64_t Generation() const = 0;
  virtual uint64_t WaitChange(uint64_t seen, std::chrono::milliseconds timeout) const = 0;
};

}  // namespace tsbroker
