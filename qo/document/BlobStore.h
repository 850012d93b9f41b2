#pragma once
// Byte strings under text keys in the table "tn_string_data" of an SQLite database, the storage
// below the page store. The bytes are kept as text in the binary-to-text encoding of
// CSqliteBinary. Keys are not unique; they match with leading and trailing blanks ignored, the
// same way in every operation. Keys and content always reach SQL as bound values.
//
// No operation lets a database exception out: each returns false with a message that begins with
// "sqlcloth err : ".

#include <memory>
#include <string>

class CSqliteDb;

class CBlobStore {
 public:
  CBlobStore();
  ~CBlobStore();
  CBlobStore(const CBlobStore&) = delete;
  CBlobStore& operator=(const CBlobStore&) = delete;

  // Opens (creating when missing) fileName in folder, dropping any earlier connection.
  bool Open(const std::string& folder, const std::string& fileName);
  // false when there is no connection.
  bool Close();
  bool IsOpen() const;

  // What the open file is.
  enum FileCheck {
    FILE_UNCHECKED = -1,  // the check itself failed (busy, input/output error): try again later
    FILE_UNUSABLE = 0,    // not a database, damaged, or another program's database
    FILE_USABLE = 1,      // empty, or holds just this store's table
  };
  // FILE_UNCHECKED without a connection. reason says what is wrong.
  FileCheck CheckFile(std::string& reason);
  // Makes sure the table exists; false without a connection or when it cannot be created.
  bool EnsureTable();

  // The first entry with the key whose bytes are not empty replaces content.
  bool Load(const std::string& key, std::string& content, std::string& message);
  // Adds an entry (one transaction).
  bool Insert(const std::string& key, const std::string& content, std::string& message);
  // Sets the bytes of every entry with the key (one transaction).
  bool Update(const std::string& key, const std::string& content, std::string& message);
  // Removes every entry with the key.
  bool Delete(const std::string& key, std::string& message);

 private:
  bool Write(const char* sql, const std::string& key, const std::string* content,
             std::string& message);

  std::unique_ptr<CSqliteDb> m_pDb;
};
