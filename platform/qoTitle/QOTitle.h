#pragma once
// A title set: the columns of a quote list, each showing one to three quote fields.
// Its field list is the columns joined by ','; a column of several fields joins them by ':'
// ("1,2,48,78:79,52").

#include <string>
#include <vector>

#include "win/Types.h"

class CQOTitle {
 public:
  CQOTitle(const std::string& id, const std::string& name, const std::string& fields, BOOL system,
           int cycleTime = 0);

  const std::string& GetID() const { return m_strID; }
  const std::string& GetName() const { return m_strName; }
  // The name the lists show.
  const std::string& GetDispName() const { return m_strName; }
  void SetName(const std::string& name) { m_strName = name; }
  int GetCount() const { return static_cast<int>(m_columns.size()); }
  std::string GetFieldList() const;
  // Replaces the columns; FALSE (nothing changed) when the list has no valid field id.
  BOOL ChangeTitleField(const std::string& fields);
  BOOL IsSystemTitle() const { return m_bSystem; }
  // The column's three field ids, -1 where unused; FALSE outside the columns.
  BOOL GetTitleField(int column, int fields[3]) const;
  // Seconds between page turns of a cycling list; 0 = none.
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int seconds) { m_nCycleTime = seconds > 0 ? seconds : 0; }

  // Two titles are equal when id, name, columns, kind and cycle time all agree.
  bool operator==(const CQOTitle& other) const = default;

  static bool ParseFields(const std::string& text, std::vector<std::vector<int>>& columns);

 private:
  std::string m_strID;
  std::string m_strName;
  std::vector<std::vector<int>> m_columns;
  BOOL m_bSystem;
  int m_nCycleTime;
};
