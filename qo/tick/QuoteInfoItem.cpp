/*
 * Holds one code with its value and price and turns it into row texts and colours. SetData stores
 * the raw values, LoadInfo then fills the names from the table chosen by the info type, and
 * GetTexts and GetColors read the result when a row is drawn. The info type decides both which
 * record fields are taken and how the text columns are laid out, so it has to be set before
 * LoadInfo.
 */
#include "qo/tick/QuoteInfoItem.h"

#include <algorithm>
#include <cstdio>

#include "feed/Fields.h"
#include "qo/base/ColorScheme.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kInfoSlotBack = 20;
constexpr int kInfoSlotUnchanged = 27;
constexpr int kInfoSlotRise = 28;
constexpr int kInfoSlotFall = 29;
constexpr int kInfoSlotUpperBack = 31;
constexpr int kInfoSlotLowerBack = 33;
constexpr int kInfoSlotUpperText = 347;
constexpr int kInfoSlotLowerText = 348;

// Without a colour scheme every slot gives 0, which is black.
COLORREF InfoSlot(const IColorScheme* colors, int slot) { return colors ? colors->GetColor(slot) : 0; }

}  // namespace

void CQuoteInfoItem::Reset() {
  m_dValue = 0.0;
  m_nPrice = FIELD_NO_VALUE;
  m_strCode.clear();
  m_strName.clear();
  m_strShortName.clear();
  m_strText2.clear();
  m_strText3.clear();
  // The type goes back to 1 too, so an item used for names needs SetInfoType again after a reset.
  m_nInfoType = 1;
}

// Names loaded for an earlier code stay until LoadInfo replaces them or Reset clears them.
void CQuoteInfoItem::SetData(const std::string& code, double value, int price) {
  m_strCode = code;
  m_dValue = value;
  m_nPrice = price;
}

// Steps through UTF-8 by the length each lead byte announces, so a character is never split. ASCII
// is kept but not counted: "A" and five three-byte characters cut at 4 leave 13 bytes. Text with
// fewer wide characters comes back whole.
std::string CQuoteInfoItem::CutAfterWideChars(const std::string& text, int nChars) {
  int wide = 0;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t len = 1;
    if (lead >= 0xF0)
      len = 4;
    else if (lead >= 0xE0)
      len = 3;
    else if (lead >= 0xC0)
      len = 2;
    i = std::min(text.size(), i + len);
    if (lead >= 0x80 && ++wide == nChars) return text.substr(0, i);
  }
  return text;
}

void CQuoteInfoItem::LoadInfo(CStockAttr* pSymbol, BOOL bFull) {
  if (!pSymbol || m_strCode.empty()) return;
  std::string id;
  pSymbol->GetID(id);
  const StockInfoRecord* record = nullptr;
  if (!CStockKey::GetInfoStringArray(m_nInfoType, m_strCode, &record, &id, 4)) record = nullptr;
  if (m_nInfoType == kNameInfoType) {
    if (!record) {
      // An unknown code stands in for its own name, so the row is not left blank.
      m_strName = m_strShortName = m_strCode;
      return;
    }
    if (record->size() >= 2) {
      m_strName = (*record)[1];
      m_strShortName = CutAfterWideChars(m_strName, kShortNameChars);
    }
    return;
  }
  // A short record leaves the earlier texts untouched.
  if (!record || record->size() < 4) return;
  m_strName = (*record)[1];
  if (bFull) {
    m_strText2 = (*record)[2];
    m_strText3 = (*record)[3];
  }
}

std::string CQuoteInfoItem::ValueText(CStockAttr* pSymbol) const {
  std::string format = "%.0f";
  if (pSymbol && pSymbol->GetSymbolType() == SYMBOL_TYPE_EMERGING)
    format = pSymbol->GetEMGStockFormat(FIELD_TICK_VOLUME, m_dValue);
  if (format.empty()) format = "%.0f";
  char buffer[64];
  // The format must consume exactly one double, the only argument passed here.
  std::snprintf(buffer, sizeof(buffer), format.c_str(), m_dValue);
  return buffer;
}

// The number of entries written varies: four or two for ordinary types, and for names two, plus
// the price when a symbol is given. Entries not written keep what the caller had in them.
void CQuoteInfoItem::GetTexts(std::string out[], BOOL bFull, CStockAttr* pSymbol) const {
  const std::string value = ValueText(pSymbol);
  if (m_nInfoType != kNameInfoType) {
    out[0] = m_strCode;
    if (bFull) {
      out[1] = m_strText2;
      out[2] = m_strText3;
      out[3] = value;
    } else {
      out[1] = value;
    }
    return;
  }
  out[0] = bFull ? m_strName : m_strShortName;
  out[1] = value;
  if (pSymbol) GetPriceText(&out[2], pSymbol);
}

std::string CQuoteInfoItem::GetPriceText(std::string* pOut, CStockAttr* pSymbol) const {
  std::string text;
  if (pSymbol && m_nPrice != FIELD_NO_VALUE) pSymbol->GetPriceString(m_nPrice, text, 0);
  if (pOut) *pOut = text;
  return text;
}

void CQuoteInfoItem::GetColors(const IColorScheme* pColors, CStockKey* pSymbol, COLORREF* pText,
                               COLORREF* pBack) const {
  int text = kInfoSlotUnchanged;
  int back = kInfoSlotBack;
  if (pSymbol && m_nPrice != 0) {
    const int32_t ref = pSymbol->GetField(FIELD_REF_PRICE);
    // The limits are tested before the reference price, so a limit price gets its own background
    // even when no reference is known.
    if (m_nPrice == pSymbol->GetField(FIELD_UPPER_LIMIT)) {
      back = kInfoSlotUpperBack;
      text = kInfoSlotUpperText;
    } else if (m_nPrice == pSymbol->GetField(FIELD_LOWER_LIMIT)) {
      back = kInfoSlotLowerBack;
      text = kInfoSlotLowerText;
    } else if (m_nPrice == FIELD_NO_VALUE || ref == FIELD_NO_VALUE || ref <= 0) {
      text = kInfoSlotUnchanged;
    } else {
      // Against a reference of 100, 101 takes the rise colour, 99 the fall colour and 100 the
      // unchanged one.
      text = m_nPrice > ref ? kInfoSlotRise : m_nPrice < ref ? kInfoSlotFall : kInfoSlotUnchanged;
    }
  }
  if (pText) *pText = InfoSlot(pColors, text);
  if (pBack) *pBack = InfoSlot(pColors, back);
}
