// SQLite's calls for the SQLite layer (qo/document/SqliteApi.h), in a library of their own that
// exports one entry function.

#include "qo/document/SqliteApi.h"

namespace {

#define QO_SQLITE_FILL(name) &::sqlite3_##name,
constexpr document::detail::SqliteApi kApi{document::detail::kSqliteVersion,
                                           QO_SQLITE_CALLS(QO_SQLITE_FILL)};
#undef QO_SQLITE_FILL

}  // namespace

extern "C" __attribute__((visibility("default"))) const document::detail::SqliteApi*
QoSqliteEntry() {
  return &kApi;
}
