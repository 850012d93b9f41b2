#pragma once
// The chart style modes of a K-line pane: named copies of whole K-line settings kept per user in
// "ChartStyle.xml", with the order the manager shows and the check flags that put a mode into
// the pane's context menu. Lookups by name ignore case and take the first match in name order;
// names keep their case.
//
// The file is outside input: a file that does not parse, or whose modes lack their required
// values, is refused whole (the store stays empty, a log line says why). Saving writes a
// temporary file and renames it over the user's, so the old file stays until the new one is
// complete.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win/Types.h"

class CKChartModeData;

class CKChartStyleStore {
 public:
  using ModeMap = std::map<std::string, std::unique_ptr<CKChartModeData>>;
  // The modes at most kept, and at most checked (listed in the context menu).
  static constexpr int kMaxModes = 100;
  static constexpr int kMaxChecked = 20;
  static constexpr int kFileVersion = 109;

  CKChartStyleStore();
  ~CKChartStyleStore();

  // Empties the store and reads the user file (copied from the installation's default when the
  // user has none). Every mode is read over the same working copy of pBase, so a value a mode
  // does not carry is the previous mode's. FALSE when neither file can be read or the file is
  // refused.
  BOOL Load(const CKChartModeData& base);
  // Writes the modes in order to the user file. FALSE when a name of the order has no mode or
  // the file cannot be written.
  BOOL Save();

  void Add(const std::string& name, const CKChartModeData& data);
  void Remove(const std::string& name);
  CKChartModeData* Find(const std::string& name) const;
  BOOL Contains(const std::string& name) const;
  void SetChecked(const std::string& name, int nFlag);
  int IsChecked(const std::string& name) const;
  int CountChecked() const;
  int Count() const { return static_cast<int>(m_order.size()); }
  std::string NameAt(int nIndex) const;
  void ReplaceModes(ModeMap modes);
  void ClearOrder() { m_order.clear(); }
  void AppendName(const std::string& name) { m_order.push_back(name); }

  // The files (backslash paths as the program keeps them); empty texts go back to the user's
  // data folder and the installation's System folder.
  void SetPaths(const std::string& userPath, const std::string& defaultPath);
  std::string GetUserPath() const;
  std::string GetDefaultPath() const;

  // The file's text (the region's declaration and the document) in the code page of the
  // program's XML files; FALSE when a name of the order has no mode.
  BOOL BuildFileText(std::string& bytes) const;
  // Reads a file's bytes into the store; FALSE (store empty) when they are refused.
  BOOL ReadFileText(const std::string& bytes, const CKChartModeData& base);

 private:
  ModeMap::const_iterator FindEntry(const std::string& name) const;
  void Clear();

  ModeMap m_modes;
  std::map<std::string, int> m_checked;
  std::vector<std::string> m_order;
  std::string m_strUserPath;
  std::string m_strDefaultPath;
};
