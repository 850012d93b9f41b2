/*
 * Keeps the broker's books, counters and message records in one SQLite database, on disk or in
 * memory. Open prepares the connection and the tables. Work then goes through a transaction
 * object, which holds the store's lock and may be nested, and through statement objects, which
 * record a failure in a flag on the store. The outermost Commit reads that flag and either writes
 * the whole nest or rolls it back. After a commit it releases the lock, raises the change counter
 * if messages changed, and runs the queued callbacks. Readers poll or wait on that counter, which
 * has a lock of its own.
 */
#include "BrokerStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "win/Path.h"

namespace tsbroker {

namespace brokerstore {

constexpr const char* kFileName = "tsbroker.db";
// Stamped into the file as user_version. MakeSchema refuses a file with a higher number, so a book
// stamped 2 does not open here. The schema creates what is absent and leaves existing tables as
// they are, so a changed column needs its own upgrade step besides a new number.
constexpr int kSchemaVersion = 1;

// AUTOINCREMENT keys: a row's sequence is never handed out again, not even after a fresh book.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, next INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS orders(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, book TEXT NOT NULL, account TEXT NOT NULL,
  order_no TEXT NOT NULL, oid TEXT NOT NULL, tdate TEXT NOT NULL, trade_type TEXT NOT NULL,
  order_type TEXT NOT NULL, side TEXT NOT NULL, stock_id TEXT NOT NULL, price_type TEXT NOT NULL,
  price TEXT NOT NULL, cid TEXT NOT NULL, cond TEXT NOT NULL, pay_type TEXT NOT NULL,
  promote_broker TEXT NOT NULL, q_original INTEGER NOT NULL, q_current INTEGER NOT NULL,
  q_matched INTEGER NOT NULL, state INTEGER NOT NULL, create_time TEXT NOT NULL,
  update_time TEXT NOT NULL, market_day INTEGER NOT NULL, market_trade INTEGER NOT NULL,
  market_once INTEGER NOT NULL, UNIQUE(book, order_no));
CREATE INDEX IF NOT EXISTS orders_account ON orders(book, account);
CREATE INDEX IF NOT EXISTS orders_state ON orders(book, state);
CREATE TABLE IF NOT EXISTS matches(
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  order_seq INTEGER NOT NULL REFERENCES orders(seq) ON DELETE CASCADE, time TEXT NOT NULL,
  quantity INTEGER NOT NULL, price TEXT NOT NULL, match_id TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS matches_order ON matches(order_seq);
CREATE TABLE IF NOT EXISTS iorders(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, ioid TEXT NOT NULL UNIQUE,
  date TEXT NOT NULL, from_date TEXT NOT NULL, end_date TEXT NOT NULL, trade_type TEXT NOT NULL,
  order_type TEXT NOT NULL, side TEXT NOT NULL, stock_id TEXT NOT NULL, quantity TEXT NOT NULL,
  price_type TEXT NOT NULL, price TEXT NOT NULL, promote_broker TEXT NOT NULL,
  pay_type TEXT NOT NULL, t_time TEXT NOT NULL, compare_price TEXT NOT NULL,
  compare_qty TEXT NOT NULL, t_qty TEXT NOT NULL, t_sec TEXT NOT NULL, exch TEXT NOT NULL,
  state INTEGER NOT NULL, create_time TEXT NOT NULL, update_time TEXT NOT NULL,
  order_no TEXT NOT NULL, oid TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS iorders_account ON iorders(account);
CREATE TABLE IF NOT EXISTS fut_iorders(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, ioid TEXT NOT NULL UNIQUE,
  date TEXT NOT NULL, product_type TEXT NOT NULL, comm_id TEXT NOT NULL, side TEXT NOT NULL,
  price_type TEXT NOT NULL, price TEXT NOT NULL, quantity TEXT NOT NULL, offset TEXT NOT NULL,
  cond TEXT NOT NULL, t_time TEXT NOT NULL, reach_flag TEXT NOT NULL,
  compare_price TEXT NOT NULL, compare_qty TEXT NOT NULL, t_qty TEXT NOT NULL,
  t_sec TEXT NOT NULL, exch TEXT NOT NULL, comm_id2 TEXT NOT NULL, side2 TEXT NOT NULL,
  state INTEGER NOT NULL, create_time TEXT NOT NULL, update_time TEXT NOT NULL,
  order_no TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS fut_iorders_account ON fut_iorders(account);
CREATE TABLE IF NOT EXISTS withdrawals(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, oid TEXT NOT NULL UNIQUE,
  currency TEXT NOT NULL, amount TEXT NOT NULL, bank_account TEXT NOT NULL, tdate TEXT NOT NULL,
  ttime TEXT NOT NULL, cancelled INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS withdrawals_account ON withdrawals(account);
CREATE TABLE IF NOT EXISTS fut_withdrawals(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, oid TEXT NOT NULL UNIQUE,
  currency TEXT NOT NULL, amount TEXT NOT NULL, bank_account TEXT NOT NULL, tdate TEXT NOT NULL,
  ttime TEXT NOT NULL, cancelled INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS fut_withdrawals_account ON fut_withdrawals(account);
CREATE TABLE IF NOT EXISTS market_cursors(
  book TEXT NOT NULL, symbol TEXT NOT NULL, day INTEGER NOT NULL, next INTEGER NOT NULL,
  PRIMARY KEY(book, symbol)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS msg_symbols(
  id INTEGER PRIMARY KEY AUTOINCREMENT, msg_id TEXT NOT NULL, msg_key TEXT NOT NULL,
  count INTEGER NOT NULL, resets INTEGER NOT NULL, UNIQUE(msg_id, msg_key));
CREATE TABLE IF NOT EXISTS msg_records(
  symbol INTEGER NOT NULL REFERENCES msg_symbols(id), idx INTEGER NOT NULL, data BLOB NOT NULL,
  PRIMARY KEY(symbol, idx)) WITHOUT ROWID;
)";

// Makes the folder and any missing parent, each new one the owner's only.
bool MakeFolders(const std::string& folder, std::string* error) {
  // Each prefix that ends before a slash, and then the whole path, is made in turn: "/a/b" gives
  // "/a" at 2 and "/a/b" at 4. Starting at 1 skips the leading slash of an absolute path.
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    // An existing part is accepted and keeps its mode; 0700 applies just to folders made here.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = "cannot make " + part + ": " + std::strerror(errno);
      return false;
    }
  }
  // EEXIST also comes back for a plain file of that name, so the result is checked to be a folder.
  // An empty path skips the loop and is refused here.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *error = folder + " is no folder";
    return false;
  }
  return true;
}

// The database file, made before SQLite opens it so that it (and the WAL files SQLite makes with
// its mode) are the owner's only.
bool MakePrivateFile(const std::string& path, std::string* error) {
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link. The mode
  // 0600 counts only when the file is created.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  // Narrows a file that already existed with a wider mode, which the open above leaves unchanged.
  const bool ok = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  if (!ok) *error = "cannot make " + path + " private";
  return ok;
}

}  // namespace brokerstore

// ---- CBrokerSql

CBrokerSql::CBrokerSql(CBrokerStore& store, const char* sql) : m_store(store) {
  // A store that is not open and SQL that does not compile end the same way: no statement, and the
  // failure flag set. Bind, Row and Run then do nothing more, so callers can chain them without
  // checking first.
  if (!store.m_db || sqlite3_prepare_v2(store.m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
    m_stmt = nullptr;
    Fail();
  }
}

// Finalizing also ends a query that was not read to its end, as after a single Row().
CBrokerSql::~CBrokerSql() {
  if (m_stmt) sqlite3_finalize(m_stmt);
}

// The flag stays up until the next outermost transaction begins, so one failed statement is enough
// to make the enclosing Commit roll back, even if the caller ignored its result.
void CBrokerSql::Fail() { m_store.m_failed = true; }

// Parameter indexes start at 1, while the columns of Int and Text start at 0. SQLITE_TRANSIENT
// makes SQLite copy the bytes, so the string may be gone before the statement runs.
CBrokerSql& CBrokerSql::Bind(int index, const std::string& text) {
  // SQLite keeps a text's bytes as they are (a report's separators, any bytes of a form).
  if (m_stmt && sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK)
    Fail();
  return *this;
}

CBrokerSql& CBrokerSql::Bind(int index, int64_t value) {
  if (m_stmt && sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) Fail();
  return *this;
}

// False means either no more rows or an error; the two differ only in the store's failure flag.
bool CBrokerSql::Row() {
  if (!m_stmt) return false;
  const int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Fail();
  return false;
}

// Steps to the end and drops rows on the way. For writes, true means the statement finished, not
// that it is committed.
bool CBrokerSql::Run() {
  if (!m_stmt) return false;
  int rc;
  while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
  }
  if (rc == SQLITE_DONE) return true;
  Fail();
  return false;
}

// Valid after Row() has returned true, as is Text.
int64_t CBrokerSql::Int(int column) const { return sqlite3_column_int64(m_stmt, column); }

// Read as a blob with its length, so zero bytes inside a value survive. SQLite gives a null
// pointer for NULL and for a zero-length blob, and both become an empty string.
std::string CBrokerSql::Text(int column) const {
  const void* data = sqlite3_column_blob(m_stmt, column);
  const int size = sqlite3_column_bytes(m_stmt, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
              : std::string();
}

// ---- CBrokerTxn

CBrokerTxn::CBrokerTxn(CBrokerStore& store) : m_store(store), m_guard(store.m_lock) {
  if (!store.m_db) return;
  // Only the outermost transaction clears what the previous one left and talks to SQLite; a nested
  // one just raises the depth and joins it.
  if (store.m_depth == 0) {
    store.m_failed = false;
    store.m_appended = false;
    store.m_afterCommit.clear();
    // IMMEDIATE takes the write lock now, so a database busy with another writer shows up here and
    // not halfway through the work. On failure the depth is untouched and Ok() stays false.
    if (!store.Exec("BEGIN IMMEDIATE", nullptr)) return;
    m_outer = true;
  }
  ++store.m_depth;
  m_ok = true;
}

// Leaving without Commit, for instance by an early return, rolls back when this is the outermost
// transaction, and the queued callbacks are dropped with the changes.
CBrokerTxn::~CBrokerTxn() {
  if (!m_ok || m_done) return;
  --m_store.m_depth;
  if (m_outer) {
    m_store.Exec("ROLLBACK", nullptr);
    m_store.m_afterCommit.clear();
  }
}

// For a nested transaction, true means only that nothing has failed so far; its changes reach the
// database with the outermost commit.
bool CBrokerTxn::Commit() {
  if (!m_ok || m_done) return false;
  m_done = true;
  --m_store.m_depth;
  if (!m_outer) return !m_store.m_failed;
  if (m_store.m_failed || !m_store.Exec("COMMIT", nullptr)) {
    // A COMMIT that fails can leave the transaction open, which would make the next BEGIN fail.
    m_store.Exec("ROLLBACK", nullptr);
    m_store.m_afterCommit.clear();
    return false;
  }
  // The callbacks and the flag are taken while the lock is still held: once it is released,
  // another thread may begin a transaction, which clears both.
  std::vector<std::function<void()>> after;
  after.swap(m_store.m_afterCommit);
  const bool appended = m_store.m_appended;
  // Callbacks run without this transaction's lock, so a slow one does not hold up other threads
  // and it may start a transaction itself.
  m_guard.unlock();
  if (appended) m_store.Changed();
  for (const auto& run : after) run();
  return true;
}

// Callbacks queued in a nested transaction wait for the outermost commit and run in the order they
// were added.
void CBrokerTxn::AfterCommit(std::function<void()> run) {
  if (m_ok) m_store.m_afterCommit.push_back(std::move(run));
}

// ---- CBrokerStore

CBrokerStore::~CBrokerStore() {
  // SQLite refuses to close a connection that still has statements, so statement objects must be
  // gone before the store.
  if (m_db) sqlite3_close(m_db);
}

// Unlike a statement object, this leaves the failure flag alone; the caller has to act on the
// result. The error pointer may be null.
bool CBrokerStore::Exec(const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error) *error = message ? message : "SQLite error";
  sqlite3_free(message);
  return false;
}

bool CBrokerStore::Open(const std::string& folder, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  std::lock_guard lock(m_lock);
  // A second call succeeds and keeps the database already open, whatever folder it names.
  if (m_db) return true;
  std::string path = ":memory:";
  if (!folder.empty()) {
    if (!brokerstore::MakeFolders(folder, error)) return false;
    path = folder + "/" + brokerstore::kFileName;
    if (!brokerstore::MakePrivateFile(path, error)) return false;
  }
  if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    *error = "cannot open the book " + path + ": " + (m_db ? sqlite3_errmsg(m_db) : "no memory");
    // SQLite usually hands out a handle even when opening fails, and it must be closed; closing a
    // null one does nothing.
    sqlite3_close(m_db);
    m_db = nullptr;
    return false;
  }
  // A lock held by another connection is waited for up to 5000 ms before a statement fails as
  // busy.
  sqlite3_busy_timeout(m_db, 5000);
  // SQLite has foreign keys off by default and sets them per connection; without this, deleting an
  // order would leave its matches behind.
  bool ok = Exec("PRAGMA foreign_keys=ON", error);
  if (ok && !folder.empty()) {
    // Each commit reaches the disk before the page is answered: an accepted order is kept.
    CBrokerSql mode(*this, "PRAGMA journal_mode=WAL");
    ok = mode.Row() && mode.Text(0) == "wal" && Exec("PRAGMA synchronous=FULL", error);
    if (!ok && error->empty()) *error = "the book's journal cannot be a WAL";
  }
  if (ok) ok = MakeSchema(error);
  if (!ok) {
    sqlite3_close(m_db);
    // A null handle is what marks the store as closed, so a later Open can try again.
    m_db = nullptr;
    return false;
  }
  m_path = folder.empty() ? std::string() : path;
  return true;
}

bool CBrokerStore::MakeSchema(std::string* error) {
  CBrokerSql version(*this, "PRAGMA user_version");
  // A new database reports 0.
  const int64_t found = version.Row() ? version.Int(0) : -1;
  if (found > brokerstore::kSchemaVersion) {
    *error = "the book was made by a newer broker";
    return false;
  }
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  // Tables and version number are committed together, so a file never carries the number without
  // its tables.
  if (!Exec(brokerstore::kSchema, error) ||
      !Exec(("PRAGMA user_version=" + std::to_string(brokerstore::kSchemaVersion)).c_str(),
            error) ||
      !Exec("COMMIT", error)) {
    Exec("ROLLBACK", nullptr);
    return false;
  }
  return true;
}

// Empties the books and messages but leaves the counters, so numbers from NextNumber go on from
// where they were. Message symbols stay too, with count 0 and resets one higher: a symbol at count
// 7, resets 0 becomes 0 and 1, and its next record has index 1 again. The new resets value tells a
// reader that its old position is void.
bool CBrokerStore::Fresh(std::string* error) {
  CBrokerTxn txn(*this);
  if (!txn.Ok()) {
    if (error) *error = "the book is not open";
    return false;
  }
  // The results of Run are not looked at here, because a failure is kept in the store's flag and
  // makes Commit return false.
  for (const char* sql :
       {"DELETE FROM matches", "DELETE FROM orders", "DELETE FROM iorders",
        "DELETE FROM fut_iorders", "DELETE FROM withdrawals",
        "DELETE FROM fut_withdrawals", "DELETE FROM market_cursors",
        "DELETE FROM msg_records",
        "UPDATE msg_symbols SET count=0, resets=resets+1"})
    CBrokerSql(*this, sql).Run();
  // Readers learn of the reset through the change counter.
  m_appended = true;
  if (!txn.Commit()) {
    if (error) *error = "the book could not be emptied";
    return false;
  }
  return true;
}

// Numbers start at 1, which leaves 0 to mean failure. The first call for a name returns 1 and
// stores 2, the next returns 2 and stores 3. Inside a larger transaction the step is undone if
// that one rolls back.
int64_t CBrokerStore::NextNumber(const std::string& counter) {
  CBrokerTxn txn(*this);
  if (!txn.Ok()) return 0;
  CBrokerSql get(*this, "SELECT next FROM counters WHERE name=?");
  get.Bind(1, counter);
  const int64_t number = get.Row() ? get.Int(0) : 1;
  CBrokerSql set(*this, "INSERT OR REPLACE INTO counters(name, next) VALUES(?, ?)");
  if (!set.Bind(1, counter).Bind(2, number + 1).Run()) return 0;
  txn.Commit();
  return number;
}

bool CBrokerStore::AppendMsg(const std::string& msgId, const std::string& key,
                             const std::string& data) {
  CBrokerTxn txn(*this);
  if (!txn.Ok()) return false;
  // Row ids start at 1, so 0 can stand for a symbol not seen yet.
  int64_t symbol = 0, count = 0;
  {
    CBrokerSql find(*this, "SELECT id, count FROM msg_symbols WHERE msg_id=? AND msg_key=?");
    find.Bind(1, msgId).Bind(2, key);
    if (find.Row()) {
      symbol = find.Int(0);
      count = find.Int(1);
    }
  }
  if (symbol == 0) {
    CBrokerSql add(*this,
                   "INSERT INTO msg_symbols(msg_id, msg_key, count, resets) VALUES(?, ?, 0, 0)");
    if (!add.Bind(1, msgId).Bind(2, key).Run()) return false;
    // The transaction holds the store's lock, so no other thread's insert through it can come
    // between the two calls.
    symbol = sqlite3_last_insert_rowid(m_db);
  }
  // Indexes run from 1 to count without gaps: with count 2 the new record gets index 3 and count
  // becomes 3. Both writes belong to one transaction so that they cannot drift apart.
  CBrokerSql record(*this, "INSERT INTO msg_records(symbol, idx, data) VALUES(?, ?, ?)");
  CBrokerSql counted(*this, "UPDATE msg_symbols SET count=? WHERE id=?");
  if (!record.Bind(1, symbol).Bind(2, count + 1).Bind(3, data).Run() ||
      !counted.Bind(1, count + 1).Bind(2, symbol).Run())
    return false;
  // Set after both writes have succeeded; readers are woken by the outermost commit, once, however
  // many records it holds.
  m_appended = true;
  return txn.Commit();
}

CBrokerMsgSymbolState CBrokerStore::State(const std::string& msgId, const std::string& key) const {
  std::lock_guard lock(m_lock);
  CBrokerMsgSymbolState state;
  // A statement object needs a store it can mark as failed, hence the cast in a const method.
  auto& self = const_cast<CBrokerStore&>(*this);
  CBrokerSql find(self, "SELECT count, resets FROM msg_symbols WHERE msg_id=? AND msg_key=?");
  find.Bind(1, msgId).Bind(2, key);
  if (find.Row()) {
    state.count = find.Int(0);
    state.resets = find.Int(1);
  }
  return state;
}

// Gives records after the given index in rising order, so a reader pages by passing the last index
// it got: after 5 with limit 2 gives 6 and 7, and after 0 starts at the first.
std::vector<CBrokerMsgRecord> CBrokerStore::Read(const std::string& msgId, const std::string& key,
                                                 int64_t afterIndex, int limit) const {
  std::lock_guard lock(m_lock);
  std::vector<CBrokerMsgRecord> records;
  // SQLite takes a negative LIMIT as no limit, so such a value must not reach the query.
  if (limit <= 0) return records;
  auto& self = const_cast<CBrokerStore&>(*this);
  CBrokerSql read(self,
                  "SELECT r.idx, r.data FROM msg_records r JOIN msg_symbols s ON s.id=r.symbol "
                  "WHERE s.msg_id=? AND s.msg_key=? AND r.idx>? ORDER BY r.idx LIMIT ?");
  read.Bind(1, msgId).Bind(2, key).Bind(3, afterIndex).Bind(4, static_cast<int64_t>(limit));
  while (read.Row()) records.push_back({read.Int(0), read.Text(1)});
  return records;
}

void CBrokerStore::Changed() {
  {
    // Raised under the lock that WaitChange tests it with; otherwise a waiter could miss the
    // change between its test and its sleep.
    std::lock_guard lock(m_changeLock);
    ++m_generation;
  }
  m_changeCv.notify_all();
}

uint64_t CBrokerStore::Generation() const {
  std::lock_guard lock(m_changeLock);
  return m_generation;
}

// Take the generation before reading the records and pass it here: a change made in between then
// ends the wait at once. With seen 4 and the counter at 5 it returns 5 without sleeping. After a
// timeout it returns the value passed in.
uint64_t CBrokerStore::WaitChange(uint64_t seen, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_changeLock);
  m_changeCv.wait_for(lock, timeout, [&] { return m_generation != seen; });
  return m_generation;
}

std::string DefaultBrokerDataFolder() { return win::GetUserStateFolder() + "/tsbroker"; }

}  // namespace tsbroker
