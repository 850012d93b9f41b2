#pragma once
// Private to the SQLite layer (SqliteDb.cpp): the SQLite calls it makes. SQLite lives behind a
// library of our own (libqoSqlite.so, sqlite/), opened by the first database the program opens,
// so that a start that opens none never loads and binds it. The table holds SQLite's own
// functions, one for one.

#include <sqlite3.h>

namespace document::detail {

// Every SQLite function the layer calls.
#define QO_SQLITE_CALLS(X) \
  X(bind_blob)             \
  X(bind_double)           \
  X(bind_int)              \
  X(bind_int64)            \
  X(bind_null)             \
  X(bind_parameter_index)  \
  X(bind_text)             \
  X(bind_text64)           \
  X(busy_timeout)          \
  X(changes)               \
  X(close)                 \
  X(close_v2)              \
  X(column_blob)           \
  X(column_bytes)          \
  X(column_count)          \
  X(column_decltype)       \
  X(column_double)         \
  X(column_int)            \
  X(column_int64)          \
  X(column_name)           \
  X(column_text)           \
  X(column_type)           \
  X(errmsg)                \
  X(errstr)                \
  X(exec)                  \
  X(finalize)              \
  X(free)                  \
  X(free_table)            \
  X(get_autocommit)        \
  X(get_table)             \
  X(last_insert_rowid)     \
  X(mprintf)               \
  X(open_v2)               \
  X(prepare_v2)            \
  X(reset)                 \
  X(step)                  \
  X(vmprintf)

struct SqliteApi {
  int version;  // kSqliteVersion: a library of another build is refused
#define QO_SQLITE_MEMBER(name) decltype(&::sqlite3_##name) name;
  QO_SQLITE_CALLS(QO_SQLITE_MEMBER)
#undef QO_SQLITE_MEMBER
};

constexpr int kSqliteVersion = 1;
constexpr char kSqliteLibrary[] = "libqoSqlite.so";
constexpr char kSqliteEntryName[] = "QoSqliteEntry";

}  // namespace document::detail
