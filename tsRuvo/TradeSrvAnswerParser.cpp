#include "tsRuvo/TradeSrvAnswerParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

// The highest output column and work slot of a table.
void TableBounds(const TradeSrvAnswerEntry* table, int& maxColumn, int& maxSlot) {
  maxColumn = -1;
  maxSlot = -1;
  for (const TradeSrvAnswerEntry* e = table; e && e->pszName && *e->pszName; ++e) {
    maxColumn = std::max(maxColumn, e->nColumn);
    maxSlot = std::max(maxSlot, e->nSlot);
  }
}

void ResetList(std::vector<std::string>& list, int highest) {
  list.assign(static_cast<std::size_t>(highest + 1), std::string());
}

// Empties every value and keeps the list's length: a row's derived fields that it does not set
// must not keep what the row before it set.
void ClearValues(std::vector<std::string>& list) {
  for (std::string& value : list) value.clear();
}

std::string TextAt(const std::vector<std::string>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string();
}

void StoreAt(std::vector<std::string>& list, int index, const std::string& value) {
  if (index < 0) return;
  if (index >= static_cast<int>(list.size())) list.resize(static_cast<std::size_t>(index) + 1);
  list[index] = value;
}

void AppendFieldText(CTradeSrvBuffer& buffer, int column, const std::string& value) {
  char head[24];
  const int n = std::snprintf(head, sizeof(head), "F%d='", column);
  buffer.Append(head, n);
  const std::string escaped = XmlEscape(value);
  buffer.Append(escaped.data(), static_cast<int>(escaped.size()));
  buffer.Append("' ", 2);
}

}  // namespace

CTradeSrvAnswerParser::CTradeSrvAnswerParser(int output) : m_nOutput(output) {}

void CTradeSrvAnswerParser::SetSort(ITradeSrvRowCompare* compare, int sort, int direction) {
  m_pCompare = compare;
  m_nSort = sort;
  m_nDirection = direction;
}

int CTradeSrvAnswerParser::SelectResultData(const pugi::xml_node& answer,
                                            const TradeSrvAnswerEntry* table,
                                            ITradeSrvParseSink* handler, int mode,
                                            const TradeSrvAnswerEntry* detailTable, int context) {
  if (!answer || !table) return 0;
  pugi::xml_node data;
  try {
    data = answer.select_node("/Result/Data").node();
  } catch (const std::exception&) {
    return 0;
  }
  if (!data) return 1;
  return ReadRows(data, table, handler, context, mode, detailTable);
}

int CTradeSrvAnswerParser::ReadRows(const pugi::xml_node& data, const TradeSrvAnswerEntry* table,
                                    ITradeSrvParseSink* handler, int context, int mode,
                                    const TradeSrvAnswerEntry* detailTable) {
  if (!data || !table || !handler) return 0;
  int maxColumn = -1, maxSlot = -1;
  TableBounds(table, maxColumn, maxSlot);

  std::vector<pugi::xml_node> rows;
  for (pugi::xml_node row = data.child("Row"); row; row = row.next_sibling("Row"))
    rows.push_back(row);
  if (rows.empty()) return 1;

  if (m_nSort && m_pCompare && (m_nDirection == 1 || m_nDirection == -1)) {
    // A stable merge sort: the comparator reads outside input and need not be a strict order,
    // which an introsort could run past the rows on.
    ITradeSrvRowCompare* compare = m_pCompare;
    const int direction = m_nDirection;
    std::stable_sort(
        rows.begin(), rows.end(),
        [compare, direction, context](const pugi::xml_node& a, const pugi::xml_node& b) {
          const int c = compare->CompareRows(context, a, b);
          return direction == 1 ? c < 0 : c > 0;
        });
  }

  ResetList(m_fields, maxColumn);
  ResetList(m_work, maxSlot);
  if (m_nOutput) m_output.Empty();

  switch (mode) {
    case ModeNone:
      return 1;
    case ModeRecords:
      return ReadRecords(rows, table, handler, context, detailTable);
    case ModeSummary:
      return ReadSummary(rows, table, handler, context);
    default:
      return 0;
  }
}

int CTradeSrvAnswerParser::ReadRecords(const std::vector<pugi::xml_node>& rows,
                                       const TradeSrvAnswerEntry* table,
                                       ITradeSrvParseSink* handler, int context,
                                       const TradeSrvAnswerEntry* detailTable) {
  if (m_nOutput) m_output.Append("<Records>");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    m_bHasDetails = FALSE;
    if (m_nOutput) {
      m_recordText.Empty();
      m_recordText.Append("<Record ");
    }
    if (!ReadRow(rows[i], context, static_cast<int>(i), table, handler, detailTable)) continue;
    if (m_nOutput) {
      m_recordText.Append(m_bHasDetails ? "</Record>" : " />");
      m_output.Append(m_recordText.Text(), m_recordText.GetLength());
    }
  }
  if (m_nOutput) m_output.Append("</Records>");
  return 1;
}

int CTradeSrvAnswerParser::ReadSummary(const std::vector<pugi::xml_node>& rows,
                                       const TradeSrvAnswerEntry* table,
                                       ITradeSrvParseSink* handler, int context) {
  if (rows.size() != 1) return 1;
  if (m_nOutput) {
    m_recordText.Empty();
    m_recordText.Append("<Summary ");
  }
  if (!ReadRow(rows[0], context, 0, table, handler, nullptr)) return 0;
  if (m_nOutput) {
    m_recordText.Append(" />");
    m_output.Append(m_recordText.Text(), m_recordText.GetLength());
    m_recordText.Empty();
  }
  return 1;
}

int CTradeSrvAnswerParser::ReadRow(const pugi::xml_node& row, int context, int index,
                                   const TradeSrvAnswerEntry* table, ITradeSrvParseSink* handler,
                                   const TradeSrvAnswerEntry* detailTable) {
  ClearValues(m_fields);
  ClearValues(m_work);
  if (!handler->OnRowBegin(row, context, index, this)) return 0;
  for (const TradeSrvAnswerEntry* e = table; e->pszName && *e->pszName; ++e) {
    std::string value;
    if (!GetAttributeText(row, e->pszName, value)) {
      value.clear();
      if (!e->nOptional && !handler->OnRowAttributeMissing(row, *e, context, index, this)) return 0;
    }
    if (e->nColumn >= 0)
      SetRecordField(e->nColumn, value);
    else if (e->nSlot >= 0)
      StoreAt(m_work, e->nSlot, value);
  }
  if (!handler->OnRowEnd(row, context, index, this)) return 0;
  if (detailTable && !ReadDetails(row, context, index, detailTable, handler)) return 0;
  return 1;
}

int CTradeSrvAnswerParser::ReadDetails(const pugi::xml_node& row, int context, int index,
                                       const TradeSrvAnswerEntry* detailTable,
                                       ITradeSrvParseSink* handler) {
  int maxColumn = -1, maxSlot = -1;
  TableBounds(detailTable, maxColumn, maxSlot);
  std::vector<pugi::xml_node> subrows;
  for (pugi::xml_node detail = row.child("Detail"); detail; detail = detail.next_sibling("Detail"))
    for (pugi::xml_node sub = detail.child("Subrow"); sub; sub = sub.next_sibling("Subrow"))
      subrows.push_back(sub);
  if (subrows.empty()) return 1;
  ResetList(m_detailWork, maxSlot);
  ResetList(m_detailFields, maxColumn);
  for (std::size_t d = 0; d < subrows.size(); ++d) {
    if (m_nOutput) {
      m_detailText.Empty();
      m_detailText.Append("<Detail ");
    }
    if (!ReadDetail(subrows[d], context, index, static_cast<int>(d), detailTable, handler))
      continue;
    if (m_nOutput) {
      if (!m_bHasDetails) m_recordText.Append(" >");
      m_detailText.Append(" />");
      m_bHasDetails = TRUE;
      m_recordText.Append(m_detailText.Text(), m_detailText.GetLength());
    }
  }
  return 1;
}

int CTradeSrvAnswerParser::ReadDetail(const pugi::xml_node& subrow, int context, int index,
                                      int detailIndex, const TradeSrvAnswerEntry* detailTable,
                                      ITradeSrvParseSink* handler) {
  ClearValues(m_detailFields);
  ClearValues(m_detailWork);
  if (!handler->OnSubrowBegin(subrow, context, index, detailIndex, this)) return 0;
  for (const TradeSrvAnswerEntry* e = detailTable; e->pszName && *e->pszName; ++e) {
    std::string value;
    if (!GetAttributeText(subrow, e->pszName, value)) {
      value.clear();
      if (!e->nOptional &&
          !handler->OnSubrowAttributeMissing(subrow, *e, context, index, detailIndex, this))
        return 0;
    }
    if (e->nColumn >= 0)
      SetDetailField(e->nColumn, value);
    else if (e->nSlot >= 0)
      StoreAt(m_detailWork, e->nSlot, value);
  }
  return handler->OnSubrowEnd(subrow, context, index, detailIndex, this) ? 1 : 0;
}

void CTradeSrvAnswerParser::SetRecordField(int column, const std::string& value) {
  if (column < 0) return;
  StoreAt(m_fields, column, value);
  if (m_nOutput) AppendFieldText(m_recordText, column, value);
}

std::string CTradeSrvAnswerParser::GetRecordField(int column) const {
  return TextAt(m_fields, column);
}

std::string CTradeSrvAnswerParser::GetWorkValue(int slot) const { return TextAt(m_work, slot); }

void CTradeSrvAnswerParser::SetDetailField(int column, const std::string& value) {
  if (column < 0) return;
  StoreAt(m_detailFields, column, value);
  if (m_nOutput) AppendFieldText(m_detailText, column, value);
}

std::string CTradeSrvAnswerParser::GetDetailField(int column) const {
  return TextAt(m_detailFields, column);
}

std::string CTradeSrvAnswerParser::GetDetailWorkValue(int slot) const {
  return TextAt(m_detailWork, slot);
}

void CTradeSrvAnswerParser::Log(int level, const char* format, ...) {
  if (!format) return;
  char line[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  TradeSrvGeneralLog().Write(level, "%s", line);
}

void CTradeSrvAnswerParser::AppendRecordFields(std::vector<std::string>& list) const {
  list.insert(list.end(), m_fields.begin(), m_fields.end());
}
