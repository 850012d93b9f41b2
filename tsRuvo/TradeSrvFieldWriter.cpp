#include "tsRuvo/TradeSrvFieldWriter.h"

void CTradeSrvFieldWriter::AddField(const std::string& text) {
  if (m_count > 0) m_text += (m_count % 2 == 1) ? m_second : m_first;
  m_text += text;
  ++m_count;
}

void CTradeSrvFieldWriter::Reset() {
  m_text.clear();
  m_count = 0;
}
