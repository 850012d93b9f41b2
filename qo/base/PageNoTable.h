#pragma once
// The page-number table: page numbers 0 to 999 mapped to page addresses and display names. The
// user's numbers 500 to 999 are kept in "\PageNo.xml" of the user's data folder; the system
// numbers below 500 are filled by the main frame's menus, and the rights entries (numbers of the
// user-rights menus and the home document) by the menu configuration. It also keeps the page
// keys of the companion program (key to address). One table exists program-wide.
//
// "\PageNo.xml" is outside input: a file that is too large or does not parse leaves the user
// numbers empty, entries outside 500 to 999 are skipped, each with a log line. It is written to
// a temporary file and renamed over the old one, so a failed write never leaves half a file.

#include <array>
#include <map>
#include <string>

#include "win/Types.h"

class CPageNoTable {
 public:
  static constexpr int kCount = 1000;
  static constexpr int kFirstUserNo = 500;
  // A larger "\PageNo.xml" is refused unread.
  static constexpr size_t kMaxFileBytes = 4u << 20;
  static constexpr char kFileName[] = "\\PageNo.xml";

  CPageNoTable();

  // ---- The user's file ----
  // Keeps the folder and runs Load; its result.
  BOOL LoadFromFolder(const std::string& folder);
  // Empties the user entries 500 to 999 and reads "\PageNo.xml" of the folder: each page with an
  // ID 500 to 999 gets its address and the address's file title. FALSE when the file cannot be
  // read or parsed (the entries stay empty).
  BOOL Load();
  const std::string& GetFolder() const { return m_strFolder; }
  void SetFolder(const std::string& folder) { m_strFolder = folder; }
  // Writes "\PageNo.xml" of the folder: the region header, and one line per user number 500 to
  // 999 (empty addresses too). FALSE when it cannot be written.
  BOOL Save() const;
  // The file's text as Save writes it.
  std::string BuildFileText() const;
  // "\PageNo.xml" of the folder with every occurrence of the old text replaced by the new one,
  // line by line (each line trimmed). Nothing for an empty text or a file that cannot be read;
  // a failed write shows a message and leaves the file as it was.
  static void RebaseFile(const std::string& oldText, const std::string& newText,
                         const std::string& folder);

  // ---- Numbers ----
  static BOOL IsUserNo(int n) { return n >= kFirstUserNo && n < kCount; }
  static BOOL IsSystemNo(int n) { return n >= 0 && n < kFirstUserNo; }
  // 891, 893, 895, 981, 983 and 985: numbers that stand for module pages.
  static BOOL IsReservedNo(int n);
  // The display name of a user address: the text after the last '\', cut before its first '.'.
  static std::string FileTitleOf(const std::string& address);

  // Both outputs emptied; TRUE with the user entry when its address is not empty, else with the
  // rights entry when that one is not. FALSE for a number outside 0 to 999.
  BOOL GetEntry(int n, std::string& address, std::string& name) const;
  BOOL HasUserUrl(int n) const;
  // The lowest user number without an address; -1 when all are taken.
  int FirstFreeUserNo() const;
  // The first user number whose address equals the given one without regard to case; FALSE for
  // an empty address or none.
  BOOL FindUserNoByUrl(const std::string& address, int& n) const;
  // A user number's address and its file title as name; nothing outside 500 to 999.
  void SetUserUrl(int n, const std::string& address);
  // A system number's entry (0 to 499) among the user entries; nothing outside.
  void SetSystemEntry(int n, const std::string& address, const std::string& name);
  void ClearSystemEntries();
  // An entry of the rights menus; nothing for a number outside 0 to 999.
  void SetEntry(int n, const std::string& address, const std::string& name);
  // Empties the rights entries 0 to 499 and those of the reserved numbers.
  void ClearRightsEntries();

  // The companion program's page keys: a key's address. Lookup is TRUE for a non-empty address.
  void SetPageKey(const std::string& key, const std::string& address);
  BOOL LookupPageKey(const std::string& key, std::string& address) const;

 private:
  struct CEntry {
    std::string address;
    std::string name;
  };
  void ClearUserEntries();

  std::string m_strFolder;
  std::array<CEntry, kCount> m_user;
  std::array<CEntry, kCount> m_rights;
  std::map<std::string, std::string> m_pageKeys;
};

CPageNoTable* GetPageNoTable();
