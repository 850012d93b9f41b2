#pragma once
// Writes fields with separators: one separator before every field but the first, or two
// separators that alternate ("&" and "=" turn t0, a, t1, b into t0=a&t1=b).

#include <string>

class CTradeSrvFieldWriter {
 public:
  explicit CTradeSrvFieldWriter(char separator) : m_first(separator), m_second(separator) {}
  CTradeSrvFieldWriter(char first, char second) : m_first(first), m_second(second) {}

  void AddField(const std::string& text);
  const std::string& Text() const { return m_text; }
  void Reset();

 private:
  char m_first;
  char m_second;
  int m_count = 0;
  std::string m_text;
};
