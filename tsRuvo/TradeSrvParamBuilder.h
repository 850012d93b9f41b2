#pragma once
// The form text of one page post: name=value pairs joined by "&", values form-encoded (Big5, then
// URL-encoded: EncodeFormValue) unless told otherwise. This is where the connector's UTF-8 texts
// become the broker's Big5. The account, token and signature blocks are built on it by the
// request parameters (BuildAuthParams, BuildMultiAuthParams, AddSignatureParams), which read the
// u5, u7, u8 and u9 texts kept here.

#include <string>
#include <vector>

#include "win/Types.h"

class CTradeSrvParamBuilder {
 public:
  // Nothing is written for an empty name or a missing (null) value; an empty value is written.
  void Add(const char* name, const char* value, BOOL encode = TRUE);
  void Add(const std::string& name, const std::string& value, BOOL encode = TRUE);
  void AddInt(const char* name, int number);
  void AddChar(const char* name, char c);
  // Every field as p0, p1, ... (URL-encoded).
  void AddRecordParams(const std::vector<std::string>& record);
  // One pair whose value is the record's fields joined by "|" (URL-encoded).
  void AddJoinedRecordParam(const char* name, const std::vector<std::string>& record);

  void SetU7Text(const std::string& text) { m_u7 = text; }
  void SetU5U8U9(const std::vector<std::string>& u5, const std::vector<std::string>& u8,
                 const std::string& u9);
  const std::string& GetU7Text() const { return m_u7; }
  const std::vector<std::string>& GetU5List() const { return m_u5; }
  const std::vector<std::string>& GetU8List() const { return m_u8; }
  const std::string& GetU9Text() const { return m_u9; }

  const std::string& Text() const { return m_text; }

 private:
  void AddPair(const char* name, const std::string& value);

  std::string m_text;
  std::string m_u7;
  std::vector<std::string> m_u5;
  std::vector<std::string> m_u8;
  std::string m_u9;
};
