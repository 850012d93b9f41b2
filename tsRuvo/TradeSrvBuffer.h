#pragma once
// A growable text buffer of the connector: grows by at least one step and at least doubles,
// keeps one spare byte for the terminating zero, which is written only when the text is asked
// for.

#include <cstddef>
#include <memory>

class CTradeSrvBuffer {
 public:
  // A growth step of 0 counts as 1024.
  explicit CTradeSrvBuffer(int firstCapacity = 1024, int growStep = 1024);
  CTradeSrvBuffer(const CTradeSrvBuffer&) = delete;
  CTradeSrvBuffer& operator=(const CTradeSrvBuffer&) = delete;

  // length -1: a zero-terminated text. Throws std::bad_alloc when no block can be had.
  void Append(const char* text, int length = -1);
  void AppendChar(char c);
  // Formats into at most 2048 characters; a result that does not fit is not appended at all.
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The content, zero-terminated (the zero is not counted in the length).
  const char* Text();
  int GetLength() const { return m_length; }
  int GetCapacity() const { return m_capacity; }
  void Empty() { m_length = 0; }

 private:
  void MakeRoom(std::size_t extra);

  std::unique_ptr<char[]> m_data;
  int m_length = 0;
  int m_capacity = 0;
  int m_firstCapacity;
  int m_growStep;
};
