#pragma once
// The page store: page documents kept in a temporary database file while the program runs, the
// file "QoTempFileSQLite<region>.db" of the Config folder. Entries never survive a run: start-up
// removes the file of an earlier run. The database access is not built yet.

#include <string>

#include "win/Types.h"

class CPageDbStore {
 public:
  // The database file's path.
  std::string GetFilePath() const;
  // Whether the database file exists.
  BOOL Exists() const;
  // Deletes the file (made writable first); TRUE when it is gone.
  BOOL Reset();
};

CPageDbStore* GetPageDbStore();
