#include "tsRuvo/TradeSrvBuffer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

CTradeSrvBuffer::CTradeSrvBuffer(int firstCapacity, int growStep)
    : m_firstCapacity(firstCapacity > 0 ? firstCapacity : 0),
      m_growStep(growStep > 0 ? growStep : 1024) {}

void CTradeSrvBuffer::MakeRoom(std::size_t extra) {
  const std::size_t need = static_cast<std::size_t>(m_length) + extra + 1;
  if (m_data && need <= static_cast<std::size_t>(m_capacity)) return;
  std::size_t capacity =
      m_data ? static_cast<std::size_t>(m_capacity) : static_cast<std::size_t>(m_firstCapacity);
  // At least one step, and at least double once there is a block: a text of many rows is then
  // copied a few times in all, not once per step.
  if (capacity < need && m_data)
    capacity = std::max(capacity + static_cast<std::size_t>(m_growStep), capacity * 2);
  while (capacity < need) capacity += static_cast<std::size_t>(m_growStep);
  constexpr std::size_t kLargest = 0x7fffffff;
  if (need > kLargest) throw std::bad_alloc();
  capacity = std::min(capacity, kLargest);
  std::unique_ptr<char[]> block(new char[capacity]);
  if (m_length > 0) std::memcpy(block.get(), m_data.get(), static_cast<std::size_t>(m_length));
  m_data = std::move(block);
  m_capacity = static_cast<int>(capacity);
}

void CTradeSrvBuffer::Append(const char* text, int length) {
  if (!text) return;
  const std::size_t n = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
  MakeRoom(n);
  if (n > 0) std::memcpy(m_data.get() + m_length, text, n);
  m_length += static_cast<int>(n);
}

void CTradeSrvBuffer::AppendChar(char c) { Append(&c, 1); }

void CTradeSrvBuffer::AppendFormat(const char* format, ...) {
  char line[2048];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  // A cut text would be a wrong field: leave it out whole.
  if (n < 0 || n >= static_cast<int>(sizeof(line))) return;
  Append(line, n);
}

const char* CTradeSrvBuffer::Text() {
  MakeRoom(0);
  m_data[m_length] = '\0';
  return m_data.get();
}
