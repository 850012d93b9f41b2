/*
 * Parses the field list text of a title set into columns of field ids and turns the columns back
 * into text. The constructor and ChangeTitleField both go through ParseFields, which checks form
 * and range only; whether an id is a known field is for the caller to check.
 */
#include "qoTitle/QOTitle.h"

#include <cstdlib>

#include "win/TextUtil.h"

// A list that does not parse leaves the title with no columns, so GetCount gives 0.
CQOTitle::CQOTitle(const std::string& id, const std::string& name, const std::string& fields,
                   BOOL system, int cycleTime)
    : m_strID(id), m_strName(name), m_bSystem(system), m_nCycleTime(cycleTime) {
  ParseFields(fields, m_columns);
}

bool CQOTitle::ParseFields(const std::string& text, std::vector<std::vector<int>>& columns) {
  std::vector<std::vector<int>> out;
  for (const std::string& column : win::Split(text, ',', win::SplitEmpty::DropLast)) {
    std::vector<int> ids;
    for (const std::string& part : win::Split(column, ':', win::SplitEmpty::DropLast)) {
      char* end = nullptr;
      long v = std::strtol(part.c_str(), &end, 10);
      // An overlong number is clamped by strtol and so fails the upper bound.
      if (part.empty() || *end != '\0' || v <= 0 || v > 65535) return false;
      ids.push_back(static_cast<int>(v));
    }
    if (ids.empty() || ids.size() > 3) return false;
    out.push_back(std::move(ids));
  }
  if (out.empty()) return false;
  // Assigned only once the whole text has passed, so ChangeTitleField keeps the old columns on
  // failure.
  columns = std::move(out);
  return true;
}

std::string CQOTitle::GetFieldList() const {
  std::string out;
  for (size_t c = 0; c < m_columns.size(); ++c) {
    if (c) out += ',';
    for (size_t k = 0; k < m_columns[c].size(); ++k) {
      if (k) out += ':';
      out += std::to_string(m_columns[c][k]);
    }
  }
  return out;
}

BOOL CQOTitle::ChangeTitleField(const std::string& fields) {
  return ParseFields(fields, m_columns) ? TRUE : FALSE;
}

// With "1,78:79", column 1 gives 78, 79, -1.
BOOL CQOTitle::GetTitleField(int column, int fields[3]) const {
  if (column < 0 || column >= GetCount()) return FALSE;
  for (int k = 0; k < 3; ++k)
    fields[k] = k < static_cast<int>(m_columns[column].size()) ? m_columns[column][k] : -1;
  return TRUE;
}
