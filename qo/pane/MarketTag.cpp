/*
 * Works out the short coloured tag shown in front of a symbol's name, from its market code and
 * board. The drawn tag and the plain short label use two separate lookups with the same
 * precedence, so a change to the cases usually belongs in both. Drawing takes label and colours
 * from the first lookup and moves the caller's rectangle on, so the name can follow.
 */
#include "qo/pane/MarketTag.h"

#include <cstdlib>

#include "feed/Fields.h"
#include "qo/document/ColorScheme.h"
#include "qoGraphic/DrawFunc.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

struct TagRow {
  UINT nLabel;
  int nTextSlot;
  int nBackSlot;
};

// The first matching row applies: the market code first, then the board.
const TagRow* FindTagRow(int nMarketCode, int nBoard) {
  // Static, because the function hands out pointers to these rows. Code '2' with board '1' gives
  // the kMarket2 row, as the board is read only when no code matches.
  static constexpr TagRow kMarket2{64751, 551, 556};
  static constexpr TagRow kMarket3{64753, 553, 558};
  static constexpr TagRow kMarket7{64752, 552, 557};
  static constexpr TagRow kBoard1{64750, 554, 559};
  static constexpr TagRow kBoard2{64750, 555, 560};
  switch (nMarketCode) {
    case '2':
      return &kMarket2;
    case '3':
      return &kMarket3;
    case '7':
      return &kMarket7;
    default:
      break;
  }
  if (nBoard == '1') return &kBoard1;
  if (nBoard == '2') return &kBoard2;
  return nullptr;
}

// The short label of the first matching row; 0 when none applies.
UINT FindShortLabel(int nMarketCode, int nBoard) {
  // Boards '1' and '2' get different labels here, while their drawn tags share one label and
  // differ only in colours.
  switch (nMarketCode) {
    case '2':
      return 40114;
    case '3':
      return 40115;
    case '7':
      return 40118;
    default:
      break;
  }
  if (nBoard == '1') return 64754;
  if (nBoard == '2') return 64755;
  return 0;
}

constexpr int kOddLotSessions = 4;

}  // namespace

bool GetMarketTagStyle(int nMarketCode, int nBoard, std::string* pLabel, COLORREF* pText,
                       COLORREF* pBack, const CColorScheme* pColors) {
  // Emptied before the checks, so a failed call leaves no old label. The colours stay as they were
  // on failure.
  if (pLabel) pLabel->clear();
  const TagRow* row = FindTagRow(nMarketCode, nBoard);
  if (!row || !pColors) return false;
  if (pLabel) *pLabel = win::LoadStringText(row->nLabel);
  if (pText) *pText = pColors->GetColor(row->nTextSlot);
  if (pBack) *pBack = pColors->GetColor(row->nBackSlot);
  return true;
}

void DrawMarketTag(CDC* pDC, RECT* pRect, const CStockKey* pKey, const CColorScheme* pColors) {
  if (!pDC || !pRect || !pKey || !pColors) return;
  std::string label;
  COLORREF text = 0;
  COLORREF back = 0;
  if (!GetMarketTagStyle(pKey->GetField(FIELD_MARKET_CODE), pKey->GetField(FIELD_BOARD), &label,
                         &text, &back, pColors))
    return;
  CFont* current = pDC->GetCurrentFont();
  LOGFONT lf{};
  if (!current || !current->GetLogFont(&lf)) return;
  const int h = std::abs(static_cast<int>(lf.lfHeight));
  // The sign is kept because a negative height means character height and a positive one cell
  // height: -12 becomes -10.
  lf.lfHeight = lf.lfHeight < 0 ? -(h - 2) : h - 2;
  CFont smaller;
  if (!smaller.CreateFontIndirect(&lf)) return;
  CFont* old = pDC->SelectObject(&smaller);
  const int left = pRect->left + 4;
  // With the rectangle 0,0,100,20 and h = 12, d is 4, the tag is 4,4,16,16 and the left edge moves
  // to 20.
  const int d = static_cast<int>((pRect->bottom - pRect->top - h) * 0.5);
  const CRect tag(left, pRect->top + d, left + h, pRect->bottom - d);
  if (pRect->right >= pRect->left + 4 + h) {
    CDrawFunc::DrawTextICON(pDC, tag, label, text, back);
    pRect->left += h + 8;
  }
  // Put back even when the tag did not fit, since the smaller font is destroyed on return and must
  // not stay selected.
  pDC->SelectObject(old);
}

bool GetMarketTagText(int nMarketCode, int nBoard, std::string* pLabel) {
  const UINT id = FindShortLabel(nMarketCode, nBoard);
  if (id == 0) return false;
  if (pLabel) *pLabel = win::LoadStringText(id);
  return true;
}

bool GetMarketTagTextEx(int nMarketCode, int nBoard, std::string* pLabel) {
  if (pLabel) pLabel->clear();
  return GetMarketTagText(nMarketCode, nBoard, pLabel);
}

bool GetMarketTagTextColor(int nMarketCode, int nBoard, std::string* pLabel, COLORREF* pColor,
                           const CColorScheme* pColors) {
  if (!pColors) return false;
  // Set before the label lookup, so the colour is valid even when the result is false for want of
  // a label.
  if (pColor) *pColor = pColors->GetColor(kSlotMarketTagText);
  return GetMarketTagText(nMarketCode, nBoard, pLabel);
}

bool HasOddLotTradeTime(const CStockKey* pKey) {
  if (!pKey) return false;
  for (int i = 0; i < kOddLotSessions; ++i)
    if (pKey->GetOddTradeTime(i) > 0) return true;
  return false;
}
