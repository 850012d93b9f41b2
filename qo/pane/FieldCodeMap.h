#pragma once
// Typed command codes of a window kind: a code text the user types ("*01", "/23", "98") maps to a
// small number. Each window kind fills its own table: 1 the page view, 2 and 6 the main frame, 3
// the K-line pane, 4 the tick pane, 5 the bid/ask pane. Codes are outside input: an unknown code
// is simply not found.

#include <string>
#include <unordered_map>

#include "win/Types.h"

class CFieldCodeMap {
 public:
  CFieldCodeMap() = default;

  // Replaces the map with the codes of table nType; tables 3 and 4 take nVariant, the keyboard
  // type ("KeyBoardType"). A table outside 1 to 6, or variant 2 or more of table 3, leaves the
  // map empty.
  void Fill(int nType, int nVariant);
  // TRUE and the number when the code is in the map. "*34" is found only while feature 14 is
  // allowed.
  BOOL Lookup(const std::string& code, int* pIndex) const;
  // Empties text; FALSE when the code is not in the map; else TRUE, with "981" for number 0,
  // "891" for number 1 and an empty text for any other number.
  BOOL LookupCodeText(const std::string& code, std::string* pText) const;
  // The text LookupCodeText gives for a number of table 6: "981", "891" or empty.
  std::string GetCodeText(int nIndex) const;
  int GetType() const { return m_nType; }
  size_t GetCount() const { return m_map.size(); }

 private:
  int m_nType = 0;
  std::unordered_map<std::string, int> m_map;
};
