#include "qo/pane/MarketTag.h"

#include "qo/document/ColorScheme.h"
#include "win/Module.h"

namespace {

struct TagRow {
  UINT nLabel;
  int nTextSlot;
  int nBackSlot;
};

// The first matching row applies: the market code first, then the board.
const TagRow* FindTagRow(int nMarketCode, int nBoard) {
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

}  // namespace

bool GetMarketTagStyle(int nMarketCode, int nBoard, std::string* pLabel, COLORREF* pText,
                       COLORREF* pBack, const CColorScheme* pColors) {
  if (pLabel) pLabel->clear();
  const TagRow* row = FindTagRow(nMarketCode, nBoard);
  if (!row || !pColors) return false;
  if (pLabel) *pLabel = win::LoadStringText(row->nLabel);
  if (pText) *pText = pColors->GetColor(row->nTextSlot);
  if (pBack) *pBack = pColors->GetColor(row->nBackSlot);
  return true;
}
