#include "tsRuvo/TradeSrvParamBuilder.h"

#include <cstdio>

#include "tsRuvo/TradeSrvText.h"

void CTradeSrvParamBuilder::AddPair(const char* name, const std::string& value) {
  if (!m_text.empty()) m_text += '&';
  m_text += name;
  m_text += '=';
  m_text += value;
}

void CTradeSrvParamBuilder::Add(const char* name, const char* value, BOOL encode) {
  if (!name || !*name || !value) return;
  AddPair(name, encode ? EncodeFormValue(value) : std::string(value));
}

void CTradeSrvParamBuilder::Add(const std::string& name, const std::string& value, BOOL encode) {
  if (name.empty()) return;
  AddPair(name.c_str(), encode ? EncodeFormValue(value) : value);
}

void CTradeSrvParamBuilder::AddInt(const char* name, int number) {
  if (!name || !*name) return;
  AddPair(name, std::to_string(number));
}

void CTradeSrvParamBuilder::AddChar(const char* name, char c) {
  if (!name || !*name) return;
  AddPair(name, std::string(1, c));
}

void CTradeSrvParamBuilder::AddRecordParams(const std::vector<std::string>& record) {
  char name[32];
  for (std::size_t i = 0; i < record.size(); ++i) {
    std::snprintf(name, sizeof(name), "p%zu", i);
    Add(name, record[i], TRUE);
  }
}

void CTradeSrvParamBuilder::AddJoinedRecordParam(const char* name,
                                                 const std::vector<std::string>& record) {
  if (!name) return;
  Add(std::string(name), JoinList(record, '|'), TRUE);
}

void CTradeSrvParamBuilder::SetU5U8U9(const std::vector<std::string>& u5,
                                      const std::vector<std::string>& u8, const std::string& u9) {
  m_u5 = u5;
  m_u8 = u8;
  m_u9 = u9;
}
