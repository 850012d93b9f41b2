#pragma once
// The page-number table: page numbers 0 to 999 mapped to page addresses; the user's numbers 500
// to 999 are kept in "\PageNo.xml" of the user's data folder. One table exists program-wide.
//
// So far it only knows its folder: reading and writing the file are not built yet.

#include <string>

#include "win/Types.h"

class CPageNoTable {
 public:
  // Keeps the folder and runs Load; its result.
  BOOL LoadFromFolder(const std::string& folder);
  // Reads "\PageNo.xml" of the folder. Not read yet: FALSE, and the user entries stay empty.
  BOOL Load();
  const std::string& GetFolder() const { return m_strFolder; }
  void SetFolder(const std::string& folder) { m_strFolder = folder; }
  // Writes "\PageNo.xml" of the folder. Not written yet: FALSE.
  BOOL Save() const { return FALSE; }

 private:
  std::string m_strFolder;
};

CPageNoTable* GetPageNoTable();
