#pragma once
// The broker's book on disk: one SQLite database in the broker's data folder holds the orders
// and their matches of both books, the I-orders, the withdrawal applications, the numbers handed
// out so far, the matcher's place in the market and the message records. Every change of the
// book is one transaction, and the report it tells is appended in the same one, so a kill keeps
// both or neither. WAL with synchronous writes: an order that was answered as accepted is on
// disk.
//
// One connection, used under one lock; transactions nest (CBrokerTxn), the outermost commits.
// An empty folder keeps the database in memory (the tests' brokers; nothing survives them).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "BrokerMsgLog.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tsbroker {

class CBrokerStore;

// One statement with its parameters bound by position (from 1). A failed step marks the store's
// transaction failed, so that it is rolled back whole.
class CBrokerSql {
 public:
  CBrokerSql(CBrokerStore& store, const char* sql);
  ~CBrokerSql();
  CBrokerSql(const CBrokerSql&) = delete;
  CBrokerSql& operator=(const CBrokerSql&) = delete;

  CBrokerSql& Bind(int index, const std::string& text);
  CBrokerSql& Bind(int index, int64_t value);
  // The next row; false at the end or on an error.
  bool Row();
  // Runs a statement without rows to its end; false on an error.
  bool Run();
  int64_t Int(int column) const;
  std::string Text(int column) const;

 private:
  void Fail();
  CBrokerStore& m_store;
  sqlite3_stmt* m_stmt = nullptr;
};

class CBrokerStore : public IBrokerMsgLog {
 public:
  CBrokerStore() = default;
  ~CBrokerStore() override;
  CBrokerStore(const CBrokerStore&) = delete;
  CBrokerStore& operator=(const CBrokerStore&) = delete;

  // Opens (or makes) the book in the folder, which is made private (0700) when missing; the
  // database file is the owner's only (0600). An empty folder: a book in memory.
  bool Open(const std::string& folder, std::string* error);
  bool IsOpen() const { return m_db != nullptr; }
  // The database file of the book ("" in memory).
  const std::string& Path() const { return m_path; }
  // A new book: every order, match, I-order and application is gone and each message symbol
  // counts a reset. The numbers go on from where they stood, so none is ever handed out twice.
  bool Fresh(std::string* error);

  // The next number of a counter ("order:S", "match:HK", "iorder", ...), from 1; inside a
  // transaction.
  int64_t NextNumber(const std::string& counter);
  // Appends a message record to the symbol (message id and key); inside a transaction. Readers
  // see it once the transaction commits.
  bool AppendMsg(const std::string& msgId, const std::string& key, const std::string& data);

  // IBrokerMsgLog
  CBrokerMsgSymbolState State(const std::string& msgId, const std::string& key) const override;
  std::vector<CBrokerMsgRecord> Read(const std::string& msgId, const std::string& key,
                                     int64_t afterIndex, int limit) const override;
  uint64_t Generation() const override;
  uint64_t WaitChange(uint64_t seen, std::chrono::milliseconds timeout) const override;

 private:
  friend class CBrokerSql;
  friend class CBrokerTxn;
  bool Exec(const char* sql, std::string* error);
  bool MakeSchema(std::string* error);
  void Changed();

  sqlite3* m_db = nullptr;
  std::string m_path;
  mutable std::recursive_mutex m_lock;  // the connection and everything below
  int m_depth = 0;                      // transactions open on the lock's thread
  bool m_failed = false;                // a statement of the open transaction failed
  bool m_appended = false;              // the open transaction appended message records
  std::vector<std::function<void()>> m_afterCommit;

  mutable std::mutex m_changeLock;
  mutable std::condition_variable m_changeCv;
  uint64_t m_generation = 0;
};

// A transaction of the store, holding its lock. The outermost one begins and commits (or rolls
// back when it is left uncommitted or a statement failed); inner ones join it. An operation
// checks what it is asked before it writes, so an inner one that refuses (and is left
// uncommitted) has written nothing, and the outer one goes on. What AfterCommit
// was given runs once the outermost commit is done and the lock is free: the report sink, which
// must not see a change that could still be rolled back.
class CBrokerTxn {
 public:
  explicit CBrokerTxn(CBrokerStore& store);
  ~CBrokerTxn();
  CBrokerTxn(const CBrokerTxn&) = delete;
  CBrokerTxn& operator=(const CBrokerTxn&) = delete;

  // False when the store is not open or the transaction could not begin.
  bool Ok() const { return m_ok; }
  // Inner: nothing yet. Outermost: commits; false (rolled back) when a statement failed.
  bool Commit();
  void AfterCommit(std::function<void()> run);

 private:
  CBrokerStore& m_store;
  std::unique_lock<std::recursive_mutex> m_guard;
  bool m_outer = false;
  bool m_ok = false;
  bool m_done = false;
};

// The broker's private data folder when none is given: tsbroker in the program's state folder
// ($XDG_STATE_HOME/qozRuvo, else ~/.local/state/qozRuvo).
std::string DefaultBrokerDataFolder();

}  // namespace tsbroker
