#pragma once
// A cell colour entry of the owner-drawn lists: flags (bit 0 right-aligned, else bit 1 centred,
// else left), a text colour and a back colour. Derived list views build an array of them per
// row (one per cell) or per list (one per column); the list drawing reads them.

#include <cstdint>

#include "win/Types.h"

class CListCellColor {
 public:
  static constexpr uint32_t kRight = 0x1;
  static constexpr uint32_t kCenter = 0x2;

  CListCellColor() = default;
  CListCellColor(uint32_t flags, COLORREF text, COLORREF back)
      : m_nFlags(flags), m_clrText(text), m_clrBack(back) {}

  uint32_t GetFlags() const { return m_nFlags; }
  COLORREF GetTextColor() const { return m_clrText; }
  COLORREF GetBackColor() const { return m_clrBack; }

 private:
  uint32_t m_nFlags = 0;
  COLORREF m_clrText = 0;
  COLORREF m_clrBack = 0;
};
static_assert(sizeof(CListCellColor) == 12);
