#pragma once
// A document address: scheme "://" path, optionally "?" and a query. The scheme names the
// document kind; "ohttp" and "ohttps" name plain web addresses opened outside the program, and a
// scheme may carry a suffix after a '/' ("ohttp/help": the browser window named "help").

#include <string>

// Scheme types, the index into the scheme table.
constexpr int URL_NONE = 0;
constexpr int URL_PAGE = 1;
constexpr int URL_HTTP = 2;
constexpr int URL_MODULE = 3;
constexpr int URL_OHTTP = 4;
constexpr int URL_OHTTPS = 5;
constexpr int URL_HTTP_F10 = 6;
constexpr int URL_HTTP2 = 7;

class CDocUrl {
 public:
  CDocUrl() = default;

  // Splits the text; false when it has no "://" or its scheme is not in the table. A failed
  // parse changes nothing, except the suffix of a scheme that holds a '/'.
  bool Parse(const std::string& text);
  // The address of a type 1 to 5 or 7 (4 and 5 as their web schemes); empty for any other type.
  static std::string Build(int nType, const std::string& path, const std::string& query);
  // Types 1, 2, 3 and 7 only; others return false and change nothing.
  bool SetFromParts(int nType, const std::string& path, const std::string& query = "");
  // Type 0 and the texts emptied; the scheme suffix stays.
  void Clear();

  // Same type (not 0), path and query, without regard to case.
  bool IsSame(const CDocUrl& other) const;
  bool IsNotSame(const CDocUrl& other) const { return !IsSame(other); }
  // False when the text does not parse.
  bool IsSameText(const std::string& text) const;
  bool IsNotSameText(const std::string& text) const { return !IsSameText(text); }

  std::string GetText() const { return m_strText; }
  int GetType() const { return m_nType; }
  std::string GetSuffix() const { return m_strSuffix; }
  std::string GetPath() const { return m_strPath; }
  std::string GetQuery() const { return m_strQuery; }
  std::string GetExtra() const { return m_strExtra; }
  void SetExtra(const std::string& extra) { m_strExtra = extra; }

 private:
  std::string m_strText;
  int m_nType = URL_NONE;
  std::string m_strSuffix;
  std::string m_strPath;
  std::string m_strQuery;
  // The owner's own text (the navigation history's store key); parsing leaves it alone.
  std::string m_strExtra;
};

// True when the first "://" comes after the text's first character.
bool IsUrlText(const std::string& text);
// The scheme table's name of a type 0 to 7 ("" for 0 and for any other number).
std::string GetUrlSchemeName(int nType);
// "ohttp/help://" + path, and "?" + query when the query is not empty.
std::string BuildHelpUrl(const std::string& path, const std::string& query);
