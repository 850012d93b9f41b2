#pragma once
// The colour slots and font kinds the option board and its grids draw with (colour n is entry n
// of the owning frame's colour table).

#include "qo/document/ColorScheme.h"
#include "win/Types.h"

namespace optionlook {

inline constexpr int kSlotBack = 20;  // board and odd rows
inline constexpr int kSlotArbitrageText = 21;
inline constexpr int kSlotUp = 22;
inline constexpr int kSlotDown = 23;
inline constexpr int kSlotHeader = 50;
inline constexpr int kSlotHeaderHover = 51;
inline constexpr int kSlotEdgeLight = 52;
inline constexpr int kSlotEdgeDark = 53;
inline constexpr int kSlotHoverLight = 54;
inline constexpr int kSlotHoverDark = 55;
inline constexpr int kSlotHeaderText = 56;
inline constexpr int kSlotRowEven = 58;
inline constexpr int kSlotChangeMark = 60;

inline constexpr int kSlotSideHeader = 211;  // call and put header cells
inline constexpr int kSlotTrialMatchText = 470;

// Texts of the resource library: the middle column's title by series kind, the sides' titles.
inline constexpr UINT kLabelByMonth = 43403;
inline constexpr UINT kLabelByStrike = 43404;
inline constexpr UINT kTextCall = 43401;
inline constexpr UINT kTextPut = 43402;
inline constexpr UINT kTextCallTail = 43407;
inline constexpr UINT kTextPutTail = 43408;
inline constexpr UINT kTextTrialMatch = 43460;  // the notice of the market's trial match

// Font kinds of the settings (CModeData::GetFont).
inline constexpr int kFontText = 0;
inline constexpr int kFontDigit = 2;

// The information records of the option products.
inline constexpr int kOptionInfoKind = 17;
// The engine's relations of a product: its underlying (3) and its contracts (4); the extended
// attribute groups of a contract (3: year, month, strike, side) and of a product (17: "V1" the
// related future; 19: "V1" the products whose contracts join its chain).
inline constexpr int kRelationUnderlying = 3;
inline constexpr int kRelationContracts = 4;
inline constexpr int kExtAttrOption = 3;
inline constexpr int kExtAttrRelated = 17;
inline constexpr int kExtAttrLinked = 19;

inline COLORREF Slot(const CColorScheme* scheme, int n) {
  return scheme ? scheme->GetColor(n) : RGB(0, 0, 0);
}

}  // namespace optionlook
