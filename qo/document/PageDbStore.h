#pragma once
// The page store: page documents kept in a temporary database file while the program runs, the
// file "QoTempFileSQLite<region>.db" of the Config folder. Entries never survive a run: start-up
// removes the file of an earlier run. Entries are byte strings under a text key (a file path or a
// page address path); the content is handed in and out as bytes (the page document's memory
// file image).
//
// Every operation first makes sure the database is open and has its table; a file that is not a
// database of this store (damaged, or another program's database) is reported in the main log and
// replaced by a new empty one. A failed preparation is tried again by the next call. Database
// failures never leave as exceptions: each operation returns 0 with the reason in its message.
// UI thread only.

#include <memory>
#include <string>

#include "win/Types.h"

class CBlobStore;

class CPageDbStore {
 public:
  CPageDbStore();
  ~CPageDbStore();
  CPageDbStore(const CPageDbStore&) = delete;
  CPageDbStore& operator=(const CPageDbStore&) = delete;

  // The database file's path (Windows-style).
  std::string GetFilePath() const;

  // The entry's bytes replace content; 0 when there is no non-empty entry or on failure (content
  // is then unchanged, message says why).
  int Load(const std::string& key, std::string& content, std::string& message);
  // Replaces the bytes of the entries with the key. One transaction: a crash leaves the old bytes.
  int Update(const std::string& key, const std::string& content, std::string& message);
  // Adds an entry. One transaction.
  int Insert(const std::string& key, const std::string& content, std::string& message);
  // Removes the entries with the key.
  int Delete(const std::string& key, std::string& message);

  // Whether the database file exists.
  BOOL Exists() const;
  // Closes the database and deletes the file (made writable first) with its journals; TRUE when
  // it is gone.
  BOOL Reset();

 private:
  // Opens the database and checks its table when needed; FALSE when the store cannot be used now.
  BOOL Prepare(std::string& message);
  BOOL OpenAndCheck(std::string& message);
  BOOL DeleteFiles();

  std::shared_ptr<CBlobStore> m_pBlobStore;
  int m_nDbOpen = 0;
  int m_nTableReady = 0;
  int m_nNeedsReopen = 0;
};

// The process-wide page store, created on first use.
CPageDbStore* GetPageDbStore();
