#pragma once
// The settings of a main frame's bottom news bar: the rows it shows (3 to 10), its text font
// (size and face) and the provider and category filters. Their registry form comes with the
// news bar window.

#include <string>
#include <vector>

class CNewsBarModeData {
 public:
  static constexpr int kMinRows = 3;
  static constexpr int kMaxRows = 10;

  CNewsBarModeData() = default;

  // Rows outside 3 to 10 become 3.
  void ApplyDefaults();
  void CopyFrom(const CNewsBarModeData& other) { *this = other; }

  int GetRows() const { return m_nRows; }
  void SetRows(int nRows) { m_nRows = nRows; }
  int GetFontSize() const { return m_nFontSize; }
  void SetFontSize(int nSize) { m_nFontSize = nSize; }
  const std::string& GetTextFontFace() const { return m_strTextFace; }
  void SetTextFontFace(const std::string& face) { m_strTextFace = face; }
  int GetFilterProvider() const { return m_nFilterProvider; }
  void SetFilterProvider(int n) { m_nFilterProvider = n; }
  int GetFilterCat() const { return m_nFilterCat; }
  void SetFilterCat(int n) { m_nFilterCat = n; }
  const std::vector<std::string>& GetProviders() const { return m_providers; }
  void SetProviders(const std::vector<std::string>& ids) { m_providers = ids; }
  const std::vector<std::string>& GetCategories() const { return m_categories; }
  void SetCategories(const std::vector<std::string>& codes) { m_categories = codes; }

 private:
  std::vector<std::string> m_providers;   // "arProvider"
  std::vector<std::string> m_categories;  // "arCat"
  int m_nFilterProvider = 0;
  int m_nFilterCat = 0;
  int m_nRows = kMinRows;
  int m_nFontSize = 0;
  std::string m_strTextFace;
};
