#pragma once
// What the connector's answer targets read of records and answer rows.

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "tsRuvo/TradeSrvRecordBase.h"
#include "tsRuvo/TradeSrvText.h"

namespace qo::fuzz {

// Fields 1 to the last of a record, in order.
inline std::vector<std::string> RecordFields(const CTradeSrvRecordBase& record) {
  std::vector<std::string> fields;
  for (int n = 1; n <= record.GetFieldCount(); ++n) fields.push_back(record.Field(n));
  return fields;
}

// An attribute of an answer row as the connector reads it.
inline std::string RowAttribute(const pugi::xml_node& row, const char* name) {
  std::string text;
  GetAttributeText(row, name, text);
  return text;
}

}  // namespace qo::fuzz
