#pragma once
// A typed view of one engine data notice (WM_MV_NOTIFY): its symbol, the fields it carries and
// their values, read from the payload as the engine lays it out (server/MVProxy2/MVProxy.h).
// Windows read a notice through it rather than at byte offsets of their own; it reads nothing
// past the bytes it is given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/MVProxy2/MVProxy.h"

struct SimTickRecord;

class CDataNotice {
 public:
  // nType: the notice type (wParam); pRecord: its payload (null: none); nLength: the bytes that
  // hold it. A payload copied out of the ring holds MV_NOTIFY_DATA_SIZE bytes, zero where the
  // notice writes nothing, so that is the default.
  CDataNotice(int nType, const void* pRecord, size_t nLength = MV_NOTIFY_DATA_SIZE);

  int Type() const { return m_nType; }
  bool HasRecord() const { return m_pRecord != nullptr; }

  // The symbol id a notice of a symbol starts with (sunrise, quote, tick, tick-list and data
  // changes): at most 19 characters; empty for a notice without one.
  std::string Symbol() const;
  // Whether Symbol() is id (exactly, or ignoring case); never for an empty id.
  bool NamesSymbol(const std::string& id, bool bIgnoreCase) const;

  // The fields it carries: a quote or tick notice its list of field ids (no more than the engine
  // sends, nor than the record holds, whatever its count claims); a tick-list change the one list
  // it names; any other notice none.
  int FieldCount() const;
  int FieldAt(int nIndex) const;  // 0 past the end
  bool Carries(int nField) const;
  // The value a quote or tick notice carries for the field; FIELD_NO_VALUE when it carries none.
  int32_t Value(int nField) const;

  // A tick-list change: the first changed record of the list and how many; 0 for other notices.
  int32_t TickStart() const;
  int32_t TickCount() const;
  // The trade a tick notice brings in its tail; false for other notices and a short record.
  bool Trade(SimTickRecord* pTick) const;

  // The 16-bit code a notice names: the exchange of an exchange change, the table of an
  // information change, the kind of a group notice, the data kind of a symbol's database, chart
  // or history change; -1 for other notices and a short record.
  int Kind() const;
  // The text a notice names after its kind: a group change's group id, a chart data change's
  // series text, a news sunrise's date; empty for other notices.
  std::string Text() const;

 private:
  bool Holds(size_t nOffset, size_t nBytes) const;
  std::string TextAt(size_t nOffset, size_t nBytes) const;
  template <typename T>
  T At(size_t nOffset) const;
  bool IsQuote() const;

  int m_nType;
  const unsigned char* m_pRecord;
  size_t m_nLength;
};
