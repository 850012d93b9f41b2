#pragma once
// The menu data an HTML view keeps of its page: two menu ids ("-1" when none), a text, the
// replacement list of the menu's addresses ("key$value" items separated by ","), and a last text.
// The view fills and compares the fields; ExpandUrl makes a menu command's address. UI thread.

#include <string>

class CHtmlMenuData {
 public:
  CHtmlMenuData() { Reset(); }
  virtual ~CHtmlMenuData() = default;

  // The ids "-1", the texts empty.
  void Reset();

  // The address with the program's placeholders expanded, then, for each item of the list in
  // order, every occurrence of its key replaced by its value (an item of exactly two pieces) or
  // removed (an item of one piece or of more than two).
  static std::string ExpandUrl(const std::string& url, const std::string& replaceList);

  std::string m_strFirstId;
  std::string m_strSecondId;
  std::string m_strThird;
  std::string m_strReplaceList;
  std::string m_strFifth;
};
