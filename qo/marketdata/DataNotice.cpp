/*
 * Reads the fields of a data notice out of its raw record. The notice type decides which fields
 * exist and where they lie, partly through the tables below; a question that does not fit the type
 * gets an empty or neutral answer. Reads are checked against the record's length by Holds or cut
 * to it by TextAt, so a short record yields defaults. The record is not copied and must outlive
 * the notice.
 */
#include "qo/marketdata/DataNotice.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "feed/Fields.h"
#include "feed/QuoteRecords.h"

namespace {

// Notices whose record starts with the symbol id.
constexpr int kSymbolNotices[] = {
    MVS_Sunrise,       MVS_SymbolChange,     MVS_SymbolTick,        MVS_SymbolTickListChange,
    MVS_DBDataChange,  MVS_TADataChange,     MVS_HistDataChange,    MVS_StockNewsHeadline,
    MVS_StockNewsDetail, MVS_SymbolFixPageChange, MVS_SymbolTickArray, MVS_HtmlDataChange,
    MVS_DBSymbolNotice};

// Where a notice keeps the 16-bit code it names.
struct KindPlace {
  int nType;
  size_t nOffset;
};
// Records that begin with a symbol id keep the code right behind it; the others begin with the
// code.
constexpr KindPlace kKindPlaces[] = {
    {MVS_ExchChange, 0},      {MVS_InfoDataChange, 0}, {MVS_GropTypeChange, 0},
    {MVS_GroupChange, 0},     {MVS_TradeInfoChange, 0}, {MVS_ExtendDataChange, 0},
    {MVS_ExchChangeStart, 0}, {MVS_ExchChangeEnd, 0},  {MVS_TradeListChange, 0},
    {MVS_DBDataChange, MV_SYMBOL_ID_SIZE}, {MVS_TADataChange, MV_SYMBOL_ID_SIZE},
    {MVS_HistDataChange, MV_SYMBOL_ID_SIZE}};

// Where a notice keeps the text after its kind, and its field's size.
struct TextPlace {
  int nType;
  size_t nOffset;
  size_t nBytes;
};
// The text of MVS_GroupChange starts at 2, directly behind its 16-bit code, and can fill bytes 2
// to 19.
constexpr TextPlace kTextPlaces[] = {
    {MVS_GroupChange, 2, 18}, {MVS_TADataChange, 32, 24}, {MVS_NewsSunrise, 5, 9}};

}  // namespace

// A null record forces the length to 0, whatever length was passed.
CDataNotice::CDataNotice(int nType, const void* pRecord, size_t nLength)
    : m_nType(nType),
      m_pRecord(static_cast<const unsigned char*>(pRecord)),
      m_nLength(pRecord ? nLength : 0) {}

bool CDataNotice::Holds(size_t nOffset, size_t nBytes) const {
  // Comparing with the remainder avoids the overflow that nOffset + nBytes could have. With length
  // 10, offset 8 and 4 bytes, 4 <= 2 fails; zero bytes at offset 10 pass.
  return m_pRecord && nOffset <= m_nLength && nBytes <= m_nLength - nOffset;
}

template <typename T>
T CDataNotice::At(size_t nOffset) const {
  T v{};
  // memcpy is used because the offset need not be aligned for T. A value not wholly inside the
  // record reads as 0.
  if (Holds(nOffset, sizeof v)) std::memcpy(&v, m_pRecord + nOffset, sizeof v);
  return v;
}

// The text ends at the first zero, the field's end or the record's end, whichever comes first.
// Unlike At it accepts a field that is cut off: offset 2, 18 bytes and length 10 give up to 8
// characters.
std::string CDataNotice::TextAt(size_t nOffset, size_t nBytes) const {
  if (!m_pRecord || nOffset >= m_nLength) return {};
  const char* p = reinterpret_cast<const char*>(m_pRecord + nOffset);
  return std::string(p, strnlen(p, std::min(nBytes, m_nLength - nOffset)));
}

bool CDataNotice::IsQuote() const {
  return m_nType == MVS_SymbolChange || m_nType == MVS_SymbolTick ||
         m_nType == MVS_SymbolTickArray;
}

std::string CDataNotice::Symbol() const {
  if (std::find(std::begin(kSymbolNotices), std::end(kSymbolNotices), m_nType) ==
      std::end(kSymbolNotices))
    return {};
  // The id's field holds a zero after at most 19 characters.
  return TextAt(0, MV_SYMBOL_ID_SIZE - 1);
}

bool CDataNotice::NamesSymbol(const std::string& id, bool bIgnoreCase) const {
  // Notices without a symbol give an empty text, which an empty id would match.
  if (id.empty()) return false;
  const std::string own = Symbol();
  return bIgnoreCase ? strcasecmp(own.c_str(), id.c_str()) == 0 : own == id;
}

// The count in the record is limited to the ids that really fit: a count of 5 with 7 bytes left
// gives 3, and a negative count gives 0. A tick list notice has one field, its tick index.
int CDataNotice::FieldCount() const {
  if (m_nType == MVS_SymbolTickListChange)
    return Holds(offsetof(NotifyTickListChange, nTickIndex), sizeof(int16_t)) ? 1 : 0;
  if (!IsQuote()) return 0;
  const size_t ids = offsetof(NotifySymbolQuote, anFieldID);
  if (!Holds(ids, 0)) return 0;
  const int held = static_cast<int>((m_nLength - ids) / sizeof(int16_t));
  const int count = At<int32_t>(offsetof(NotifySymbolQuote, nCount));
  return std::clamp(count, 0, std::min(held, MV_NOTIFY_MAX_FIELDS));
}

int CDataNotice::FieldAt(int nIndex) const {
  // The 0 for a bad index looks like a field id of 0, so callers should go by FieldCount.
  if (nIndex < 0 || nIndex >= FieldCount()) return 0;
  if (m_nType == MVS_SymbolTickListChange)
    return At<int16_t>(offsetof(NotifyTickListChange, nTickIndex));
  return At<int16_t>(offsetof(NotifySymbolQuote, anFieldID) +
                     sizeof(int16_t) * static_cast<size_t>(nIndex));
}

bool CDataNotice::Carries(int nField) const {
  const int count = FieldCount();
  for (int i = 0; i < count; ++i)
    if (FieldAt(i) == nField) return true;
  return false;
}

// The i-th value belongs to the i-th id: with ids 1 and 7, Value(7) reads 4 bytes into anValue.
// The first match decides when an id is repeated, and an id whose value lies beyond the record
// gives FIELD_NO_VALUE.
int32_t CDataNotice::Value(int nField) const {
  if (!IsQuote()) return FIELD_NO_VALUE;
  const int count = FieldCount();
  for (int i = 0; i < count; ++i) {
    if (FieldAt(i) != nField) continue;
    const size_t at =
        offsetof(NotifySymbolQuote, anValue) + sizeof(int32_t) * static_cast<size_t>(i);
    return Holds(at, sizeof(int32_t)) ? At<int32_t>(at) : FIELD_NO_VALUE;
  }
  return FIELD_NO_VALUE;
}

int32_t CDataNotice::TickStart() const {
  return m_nType == MVS_SymbolTickListChange ? At<int32_t>(offsetof(NotifyTickListChange, nStart))
                                             : 0;
}

int32_t CDataNotice::TickCount() const {
  return m_nType == MVS_SymbolTickListChange ? At<int32_t>(offsetof(NotifyTickListChange, nCount))
                                             : 0;
}

// The block is copied whole or not at all; on false *pTick keeps its former content.
bool CDataNotice::Trade(SimTickRecord* pTick) const {
  if (!pTick || m_nType != MVS_SymbolTick || !Holds(MV_TICK_BLOCK_OFFSET, sizeof *pTick))
    return false;
  std::memcpy(pTick, m_pRecord + MV_TICK_BLOCK_OFFSET, sizeof *pTick);
  return true;
}

int CDataNotice::Kind() const {
  // The length test keeps a missing code (-1) apart from a code of 0, which At alone would return
  // for both.
  for (const KindPlace& place : kKindPlaces)
    if (place.nType == m_nType)
      return Holds(place.nOffset, sizeof(int16_t)) ? At<int16_t>(place.nOffset) : -1;
  return -1;
}

std::string CDataNotice::Text() const {
  for (const TextPlace& place : kTextPlaces)
    if (place.nType == m_nType) return TextAt(place.nOffset, place.nBytes);
  return {};
}
