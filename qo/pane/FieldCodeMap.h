#pragma once
// Typed command codes of a window kind: a code text the user types ("*1", "98") maps to a small
// number. Each window kind fills its own table.

#include <map>
#include <string>

#include "win/Types.h"

class CFieldCodeMap {
 public:
  CFieldCodeMap() = default;

  // Replaces the map with the codes of table type nType; nVariant is the keyboard layout
  // ("KeyBoardType"). Tables of kinds not built yet stay empty.
  void Fill(int nType, int nVariant);
  // TRUE and the number when the code is in the map.
  BOOL Lookup(const std::string& code, int* pIndex) const;
  // The reverse of a table type 6 lookup: "981" for 0, "891" for 1, empty otherwise.
  std::string GetCodeText(int nIndex) const;
  int GetType() const { return m_nType; }
  size_t GetCount() const { return m_map.size(); }

 private:
  int m_nType = 0;
  std::map<std::string, int> m_map;
};
