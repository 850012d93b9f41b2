/*
 * Chooses text colours for quote cells by reducing a field, its value and its symbol's key to a
 * slot number, then reading that slot from the scheme. GetCellColor is the widest entry: it asks
 * GetFieldColorSetting for the user's choice and, unless that is a fixed colour, goes on to the
 * sign rule, the built-in rule in FieldTextSlot or the price rule in PriceSlot. The swap setting
 * is applied in SlotsOf, so rules that go through it follow the swap without being told. Reading a
 * setting can change state: a list of the wrong size is cleared on the way.
 */
#include "qo/quote/QuoteCellColor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/QovCommands.h"
#include "qo/base/StockMgrLink.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "qoTitle/QOTitleMgr.h"
#include "win/Dc.h"

namespace {

// The engine's market-price value of some price fields.
constexpr int kMarketPrice = 999999999;

constexpr int kSlotNormal = 21;
constexpr int kSlotUp = 28;
constexpr int kSlotDown = 29;
constexpr int kSlotNegative = 67;
constexpr int kSlotLimitUp = 347;
constexpr int kSlotLimitDown = 348;
constexpr int kSlotUnknownSymbol = 25;

// The slots a field's rules pick from: up and down (and the limits) swap with setting -3.
struct CFieldSlots {
  int up = kSlotUp;
  int down = kSlotDown;
  int limitUp = kSlotLimitUp;
  int limitDown = kSlotLimitDown;
};

// The field's setting is looked up here on each call, so the swap holds even when the caller of
// GetCellColor asked for no settings. With setting -3 a rising price takes 29 and one at the upper
// limit 348; other settings keep 28 and 347.
CFieldSlots SlotsOf(int nField, CColorScheme* pScheme) {
  CFieldSlots s;
  if (GetFieldColorSetting(nField, pScheme) == FIELD_COLOR_FOLLOW_SWAP) {
    std::swap(s.up, s.down);
    std::swap(s.limitUp, s.limitDown);
  }
  return s;
}

int SignSlot(double v, const CFieldSlots& s) {
  if (v > 0) return s.up;
  if (v < 0) return s.down;
  return kSlotNormal;
}

// A field of the key read as a number from its text; 0 without one.
double FieldTextNumber(const CStockKey* pKey, int nField) {
  std::string text;
  if (pKey->GetFieldString(nField, text, 0) == FIELD_NO_VALUE) return 0.0;
  // atof stops at the first character that is not part of a number, so a text of "--" also gives
  // 0.
  return std::atof(text.c_str());
}

// Display mode 2 of the window's main frame; false without one.
bool InDisplayMode2(CWnd* pWnd) {
  auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(pWnd));
  return frame && frame->IsDisplayMode2();
}

bool HasMainFrame(CWnd* pWnd) { return GetOwnerMainFrame(pWnd) != nullptr; }

// The price rule as a slot; -1 when no colour is chosen.
int PriceSlot(CWnd* pWnd, CColorScheme* pScheme, const CStockKey* pKey, int price, int nField,
              BOOL bLimit, BOOL bSame, BOOL bFollow) {
  if (!pWnd || !pScheme || !pKey) return -1;
  // Windows outside a main frame get the normal slot, whatever the limits and the reference say.
  if (!HasMainFrame(pWnd)) return kSlotNormal;
  const CFieldSlots s = SlotsOf(nField, pScheme);
  const bool mode2Limit = InDisplayMode2(pWnd) && bLimit;
  const int up = pKey->GetField(FIELD_UPPER_LIMIT);
  const int down = pKey->GetField(FIELD_LOWER_LIMIT);
  const int ref = pKey->GetField(FIELD_REF_PRICE);
  if (!bFollow && mode2Limit) {
    // The limit cells themselves keep their colours; the others follow the last price.
    if (nField == FIELD_UPPER_LIMIT) return s.limitUp;
    if (nField == FIELD_LOWER_LIMIT) return s.limitDown;
    // The price passed in is dropped here: a bid of 99 with a reference of 100 and a last price of
    // 101 is coloured up.
    price = pKey->GetField(FIELD_LAST_PRICE);
  }
  // Missing values are ruled out first because two FIELD_NO_VALUE would compare equal. The limits
  // come before the reference, so a price at the upper limit is coloured even when the reference
  // is missing. With reference 100 and upper limit 110, a last price of 110 gives slot 347 in its
  // own cell, or 28 in display mode 2 with bLimit; 105 gives 28 in both.
  if (price != FIELD_NO_VALUE && price == up && up != FIELD_NO_VALUE)
    return mode2Limit || (bFollow && !bSame) ? s.up : s.limitUp;
  if (price != FIELD_NO_VALUE && price == down && down != FIELD_NO_VALUE)
    return mode2Limit || bSame == 1 || (bFollow && !bSame) ? s.down : s.limitDown;
  if (price == FIELD_NO_VALUE || ref == FIELD_NO_VALUE || price == ref) return kSlotNormal;
  return price > ref ? s.up : s.down;
}

COLORREF SlotColor(CColorScheme* pScheme, int nSlot) {
  // A slot of -1 means that an argument needed for the choice was null; it ends as the normal
  // slot.
  return GetSchemeColor(pScheme, nSlot < 0 ? kSlotNormal : nSlot);
}

// The direction of a trade side code: 1 down, 2 up (or '1' and '2' where the code is a mark).
int SideSlot(int code, int down, int up, const CFieldSlots& s) {
  return code == down ? s.down : code == up ? s.up : kSlotNormal;
}

// The built-in rule as a slot; -1 when no colour is chosen.
int FieldTextSlot(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme, const CStockKey* pKey, int f,
                  int value, const std::string& text, BOOL bLimit) {
  // pDC is only tested here and not drawn on, yet a null one costs the cell its colour.
  if (!pDC || !pScheme || !pKey) return -1;
  const CFieldSlots s = SlotsOf(f, pScheme);
  const int type = pKey->GetSymbolType();
  const QuoteCellColour rule = GetQuoteFieldRule(f).colour;
  switch (rule) {
    case QuoteCellColour::Normal:
    case QuoteCellColour::OrderNormal:
      break;
    case QuoteCellColour::Up:
      return s.up;
    case QuoteCellColour::Down:
      return s.down;
    case QuoteCellColour::PriceBest:
    case QuoteCellColour::PriceOdd:
    case QuoteCellColour::Price: {
      if (value == FIELD_NO_VALUE) return kSlotNormal;
      // 999999999 is a marker here, not a price; compared with the reference it would come out as
      // up. PriceBest reads it so only for types 6 and 9, PriceOdd for any type; in the other
      // cases it is compared like a number.
      if (value == kMarketPrice && ((rule == QuoteCellColour::PriceBest && (type == 6 || type == 9)) ||
                                    rule == QuoteCellColour::PriceOdd))
        return kSlotNormal;
      return PriceSlot(pWnd, pScheme, pKey, value, f, bLimit, FALSE, FALSE);
    }
    case QuoteCellColour::TickSide: {
      // These types compare the previous and the last price instead of reading a side code: 100
      // and then 101 is up. A missing price reads as 0 and fails the test for above 0, so the cell
      // stays normal.
      if (type == 2 || type == 3 || type == 4 || type == 11) {
        const double prev = FieldTextNumber(pKey, FIELD_PREV_PRICE);
        const double last = FieldTextNumber(pKey, FIELD_LAST_PRICE);
        if (prev > 0 && last > 0 && prev != last) return prev < last ? s.up : s.down;
        return kSlotNormal;
      }
      return SideSlot(pKey->GetField(GetFieldSource(FIELD_TRADE_SIDE, IsListedStockOfKind(pKey))),
                      1, 2, s);
    }
    case QuoteCellColour::Sign:
      return value == FIELD_NO_VALUE ? kSlotNormal : SignSlot(value, s);
    // The value passed in is not used: the change is read from the key, out of its text for listed
    // stocks and as a plain number otherwise. A missing change becomes 0 and so normal.
    case QuoteCellColour::Change: {
      const double change = IsListedStockOfKind(pKey) ? FieldTextNumber(pKey, MapFieldCode(FIELD_CHANGE))
                            : pKey->GetField(FIELD_CHANGE) == FIELD_NO_VALUE
                                ? 0.0
                                : pKey->GetField(FIELD_CHANGE);
      return SignSlot(change, s);
    }
    // Compares with the reference only. Unlike PriceSlot it takes no account of the limits, the
    // display mode or the main frame.
    case QuoteCellColour::RefPrice: {
      const int ref = pKey->GetField(FIELD_REF_PRICE);
      if (ref == FIELD_NO_VALUE || value == FIELD_NO_VALUE || ref == value) return kSlotNormal;
      return ref < value ? s.up : s.down;
    }
    case QuoteCellColour::OrderUp:
    case QuoteCellColour::OrderDown:
      if (value == FIELD_NO_VALUE || value <= 0 || type == 10) return kSlotNormal;
      return rule == QuoteCellColour::OrderUp ? s.up : s.down;
    case QuoteCellColour::OddSide: {
      const int code = f == FIELD_ODD_VOLUME
                           ? static_cast<int>(FieldTextNumber(pKey, FIELD_ODD_SIDE_CODE))
                           : pKey->GetField(FIELD_ODD_TICK_SIDE_CODE);
      // 49 and 50 are the character codes of '1' and '2', while the trade side rules above and
      // below use the numbers 1 and 2.
      return SideSlot(code, 49, 50, s);
    }
    case QuoteCellColour::ListedSide:
      return SideSlot(pKey->GetField(FIELD_TRIAL_TRADE_SIDE), 1, 2, s);
    case QuoteCellColour::OddChange: {
      const int v = pKey->GetField(FIELD_ODD_CHANGE);
      return v == FIELD_NO_VALUE ? kSlotNormal : SignSlot(v, s);
    }
    case QuoteCellColour::Negative:
      // value only tells whether there is data. The sign comes from the shown text, so "-0.35"
      // gives slot 67 while "0.00" stays normal.
      if (value != FIELD_NO_VALUE && !text.empty() && text != "--" && std::atof(text.c_str()) < 0)
        return kSlotNegative;
      return kSlotNormal;
  }
  return kSlotNormal;
}

}  // namespace

int GetFieldColorSetting(int nField, CColorScheme* pScheme) {
  CSysParam* params = GetSysParam();
  // The list holds three values for each field of the title library's field table, in its
  // order (the order the parameters' colour file keeps).
  IStockMgrLink* hub = GetStockMgrLink();
  const CQOTitleMgr* titles = hub ? hub->GetTitleMgr() : nullptr;
  if (!pScheme || !params || !titles) return FIELD_COLOR_RULE;
  const std::vector<int>& fields = titles->GetFieldTable();
  const std::vector<UINT>& list = pScheme->GetFieldColorList();
  // No list: no settings, and nothing to repair.
  if (list.empty()) return FIELD_COLOR_RULE;
  if (list.size() != fields.size() * 3) {
    // The list is emptied before the save and the command, so that a colour asked for while they
    // run finds no list and returns early instead of starting the repair again.
    pScheme->SetFieldColorList({});
    params->SetFieldColor(std::string());
    // Parameters that were never loaded from a folder have nowhere to be saved.
    if (!params->GetDataFolder().empty()) params->SaveAndNotify();
    QOVCall("", -1, QOV_CMD_COLORS_CHANGED, "");
    return FIELD_COLOR_RULE;
  }
  const auto it = std::find(fields.begin(), fields.end(), nField);
  if (it == fields.end()) return FIELD_COLOR_RULE;
  int style = pScheme->GetStyle();
  if (style < 0 || style > 2) style = 0;
  // The field at position 4 with style 2 reads entry 4 * 3 + 2 = 14. The cast turns stored values
  // of 0xFFFFFFFF, 0xFFFFFFFE and 0xFFFFFFFD into the settings -1, -2 and -3; an RGB colour has a
  // zero top byte and cannot be taken for one of them.
  return static_cast<int>(list[static_cast<size_t>(it - fields.begin()) * 3 + style]);
}

COLORREF GetCellColor(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme, const CStockKey* pKey,
                      int nField, int value, const int* pUseSettings, const std::string& text) {
  if (!pUseSettings || !*pUseSettings)
    return GetFieldTextColor(pWnd, pDC, pScheme, pKey, nField, value, text, TRUE);
  const int setting = GetFieldColorSetting(nField, pScheme);
  if (setting == FIELD_COLOR_RULE)
    return GetFieldTextColor(pWnd, pDC, pScheme, pKey, nField, value, text, TRUE);
  // Anything but the three settings is the colour itself: 255 is pure red. Below, -2 and -3 need
  // not be told apart, as the rules that can swap get their slots from SlotsOf.
  if (setting != FIELD_COLOR_FOLLOW && setting != FIELD_COLOR_FOLLOW_SWAP)
    return static_cast<COLORREF>(setting);
  // Like the last price.
  if (IsPlainColorField(nField)) return GetSchemeColor(pScheme, kSlotNormal);
  COLORREF sign = 0;
  // The order of these tests decides: a plain field does not reach the sign rule, and a signed
  // field does not reach the price comparison.
  if (GetSignColor(pScheme, nField, value, &sign)) return sign;
  if (IsPriceCompareField(nField))
    return GetFieldTextColor(pWnd, pDC, pScheme, pKey, nField, value, text, TRUE);
  if (!pKey) return GetSchemeColor(pScheme, kSlotNormal);
  const int last = pKey->GetField(FIELD_LAST_PRICE);
  // The cell takes the colour of the last price, not of its own value. last == value becomes
  // bSame: at the upper limit, outside display mode 2, a cell equal to the last price gets the
  // limit slot and another one plain up.
  return GetPriceColor(pWnd, pScheme, pKey, last, nField, TRUE, last == value, TRUE);
}

COLORREF GetSymbolFieldColor(CWnd* pWnd, const std::string& symbolId, int nField,
                             CColorScheme* pScheme) {
  if (!pScheme) return 0;
  CStockKey key;
  if (symbolId.empty() || !key.Setup(symbolId)) return GetSchemeColor(pScheme, kSlotUnknownSymbol);
  // The quote has to be updated before GetField below reads the value from the key.
  key.UpdateQuote();
  // The rules read no text measure; a memory DC stands for the cell's.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  const int useSettings = 1;
  // A real DC is passed because FieldTextSlot chooses no colour for a null one.
  return GetCellColor(pWnd, &dc, pScheme, &key, nField, key.GetField(nField), &useSettings,
                      std::string());
}

COLORREF GetFieldTextColor(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme, const CStockKey* pKey,
                           int nField, int value, const std::string& text, BOOL bLimit) {
  return SlotColor(pScheme, FieldTextSlot(pWnd, pDC, pScheme, pKey, nField, value, text, bLimit));
}

COLORREF GetPriceColor(CWnd* pWnd, CColorScheme* pScheme, const CStockKey* pKey, int price,
                       int nField, BOOL bLimit, BOOL bSame, BOOL bFollow) {
  return SlotColor(pScheme, PriceSlot(pWnd, pScheme, pKey, price, nField, bLimit, bSame, bFollow));
}

int GetPriceColorSlot(CWnd* pWnd, CColorScheme* pScheme, const CStockKey* pKey, int price,
                      int nField, BOOL bLimit, BOOL bSame, const std::string* pText) {
  (void)pText;
  // The test is on the price passed in, before PriceSlot may put the last price in its place.
  if (price <= 0) return kSlotNormal;
  const int slot = PriceSlot(pWnd, pScheme, pKey, price, nField, bLimit, bSame, FALSE);
  return slot < 0 ? kSlotNormal : slot;
}

COLORREF GetChangeColor(const CStockKey* pKey, CColorScheme* pScheme) {
  if (!pKey) return GetSchemeColor(pScheme, kSlotNormal);
  double change = 0.0;
  if (IsListedStockOfKind(pKey)) {
    change = FieldTextNumber(pKey, MapFieldCode(FIELD_CHANGE));
  } else if (pKey->GetField(FIELD_CHANGE) != FIELD_NO_VALUE) {
    change = pKey->GetField(FIELD_CHANGE);
  }
  // Default slots are used instead of SlotsOf, so setting -3 does not swap this colour.
  // GetField863Color works the same way.
  return GetSchemeColor(pScheme, SignSlot(change, CFieldSlots()));
}

COLORREF GetField863Color(const CStockKey* pKey, CColorScheme* pScheme) {
  const int v = pKey ? pKey->GetField(FIELD_ODD_CHANGE) : FIELD_NO_VALUE;
  return GetSchemeColor(pScheme, v == FIELD_NO_VALUE ? kSlotNormal : SignSlot(v, CFieldSlots()));
}

BOOL GetSignColor(CColorScheme* pScheme, int nField, int value, COLORREF* pColor) {
  if (!HasFieldTrait(nField, kSignColour)) return FALSE;
  // pColor may be null to ask only whether the field is signed. TRUE is returned for a missing
  // value too, and GetCellColor then stops at the normal colour.
  if (pColor)
    *pColor = GetSchemeColor(
        pScheme, value == FIELD_NO_VALUE ? kSlotNormal : SignSlot(value, SlotsOf(nField, pScheme)));
  return TRUE;
}

BOOL IsPlainColorField(int f) { return HasFieldTrait(f, kPlainColour); }

BOOL IsPriceCompareField(int f) { return HasFieldTrait(f, kPriceCompare); }
