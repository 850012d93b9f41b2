#include "tsRuvo/TradeSrvRecordBase.h"

#include <cstdlib>

std::string& CTradeSrvRecordBase::Field(int n) {
  if (n >= 1 && n < static_cast<int>(m_fields.size())) return m_fields[n];
  m_scratch.clear();
  return m_scratch;
}

const std::string& CTradeSrvRecordBase::Field(int n) const {
  if (n >= 1 && n < static_cast<int>(m_fields.size())) return m_fields[n];
  m_scratch.clear();
  return m_scratch;
}

int CTradeSrvRecordBase::IntOf(const std::string& text) {
  return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

double CTradeSrvRecordBase::NumberOf(const std::string& text) {
  // Only a plain decimal number counts: no hexadecimal, exponent or "inf" as strtod would read.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}
