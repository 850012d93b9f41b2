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
#include "qo/services/SysParam.h"
#include "qo/session/TradeSessions.h"
#include "qoStock/StockKey.h"
#include "qoTitle/QOTitleMgr.h"

namespace {

// The engine's market-price value of some price fields.
constexpr int kMarketPrice = 999999999;

constexpr int kSlotNormal = 21;
constexpr int kSlotUp = 28;
constexpr int kSlotDown = 29;
constexpr int kSlotNegative = 67;
constexpr int kSlotLimitUp = 347;
constexpr int kSlotLimitDown = 348;

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The slots a field's rules pick from: up and down (and the limits) swap with setting -3.
struct CFieldSlots {
  int up = kSlotUp;
  int down = kSlotDown;
  int limitUp = kSlotLimitUp;
  int limitDown = kSlotLimitDown;
};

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
    price = pKey->GetField(FIELD_LAST_PRICE);
  }
  if (price != FIELD_NO_VALUE && price == up && up != FIELD_NO_VALUE)
    return mode2Limit || (bFollow && !bSame) ? s.up : s.limitUp;
  if (price != FIELD_NO_VALUE && price == down && down != FIELD_NO_VALUE)
    return mode2Limit || bSame == 1 || (bFollow && !bSame) ? s.down : s.limitDown;
  if (price == FIELD_NO_VALUE || ref == FIELD_NO_VALUE || price == ref) return kSlotNormal;
  return price > ref ? s.up : s.down;
}

COLORREF SlotColor(CColorScheme* pScheme, int nSlot) {
  return GetSchemeColor(pScheme, nSlot < 0 ? kSlotNormal : nSlot);
}

bool IsNegativeTextField(int f) {
  return f == 130 || f == 154 || f == 162 || f == 188 || f == 206 || In(f, 275, 277) ||
         In(f, 279, 283) || f == 287 || f == 297 || f == 301 || f == 303 || f == 304;
}

bool IsRulePriceField(int f) {
  return In(f, 6, 11) || In(f, 17, 21) || In(f, 27, 31) || f == 39 || In(f, 48, 50) ||
         f == FIELD_AVG_PRICE || In(f, 82, 85) || In(f, 226, 228) || f == 268 || f == 468 ||
         f == 848 || f == 851 || f == 852;
}

// The built-in rule as a slot; -1 when no colour is chosen.
int FieldTextSlot(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme, const CStockKey* pKey, int f,
                  int value, const std::string& text, BOOL bLimit) {
  if (!pDC || !pScheme || !pKey) return -1;
  const CFieldSlots s = SlotsOf(f, pScheme);
  const int type = pKey->GetSymbolType();
  switch (f) {
    case 15:
    case 40:
    case 41:
    case 55:
    case 56:
    case 59:
    case 61:
      return s.up;
    case 14:
    case 42:
    case 43:
    case 54:
    case 57:
    case 60:
    case 62:
      return s.down;
    default:
      break;
  }
  if (IsRulePriceField(f)) {
    if (value == FIELD_NO_VALUE) return kSlotNormal;
    if (value == kMarketPrice && (((f == FIELD_BID_PRICE1 || f == FIELD_ASK_PRICE1 ||
                                    f == FIELD_BEST_BID || f == FIELD_BEST_ASK) &&
                                   (type == 6 || type == 9)) ||
                                  f == 226 || f == 227))
      return kSlotNormal;
    return PriceSlot(pWnd, pScheme, pKey, value, f, bLimit, FALSE, FALSE);
  }
  if (f == FIELD_TICK_VOLUME) {
    if (type == 2 || type == 3 || type == 4 || type == 11) {
      const double bid = FieldTextNumber(pKey, 82);
      const double last = FieldTextNumber(pKey, 48);
      if (bid > 0 && last > 0 && bid != last) return bid < last ? s.up : s.down;
      return kSlotNormal;
    }
    const int dir = pKey->GetField(IsListedStockOfKind(pKey) ? 473 : 53);
    return dir == 1 ? s.down : dir == 2 ? s.up : kSlotNormal;
  }
  if (f == FIELD_CHANGE || f == 163 || f == 167 || f == 180 || In(f, 199, 204) || f == 269 ||
      f == 863)
    return value == FIELD_NO_VALUE ? kSlotNormal : SignSlot(value, s);
  if (f == FIELD_CHANGE_RATIO || f == 270) {
    const double change = IsListedStockOfKind(pKey) ? FieldTextNumber(pKey, 479)
                          : pKey->GetField(FIELD_CHANGE) == FIELD_NO_VALUE
                              ? 0.0
                              : pKey->GetField(FIELD_CHANGE);
    return SignSlot(change, s);
  }
  if (f == 103 || f == 104) {
    const int ref = pKey->GetField(FIELD_REF_PRICE);
    if (ref == FIELD_NO_VALUE || value == FIELD_NO_VALUE || ref == value) return kSlotNormal;
    return ref < value ? s.up : s.down;
  }
  if (In(f, 117, 119) || f == 122 || f == 123) {
    if (value == FIELD_NO_VALUE || value <= 0 || type == 10) return kSlotNormal;
    if (f == 117 || f == 122) return s.up;
    if (f == 118 || f == 123) return s.down;
    return kSlotNormal;
  }
  if (f == 229 || f == 849) {
    const int code = f == 229 ? static_cast<int>(FieldTextNumber(pKey, 865)) : pKey->GetField(871);
    return code == 49 ? s.down : code == 50 ? s.up : kSlotNormal;
  }
  if (f == 469) {
    const int dir = pKey->GetField(473);
    return dir == 1 ? s.down : dir == 2 ? s.up : kSlotNormal;
  }
  if (f == 864) {
    const int v = pKey->GetField(863);
    return v == FIELD_NO_VALUE ? kSlotNormal : SignSlot(v, s);
  }
  if (IsNegativeTextField(f)) {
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
  return static_cast<int>(list[static_cast<size_t>(it - fields.begin()) * 3 + style]);
}

COLORREF GetCellColor(CWnd* pWnd, CDC* pDC, CColorScheme* pScheme, const CStockKey* pKey,
                      int nField, int value, const int* pUseSettings, const std::string& text) {
  if (!pUseSettings || !*pUseSettings)
    return GetFieldTextColor(pWnd, pDC, pScheme, pKey, nField, value, text, TRUE);
  const int setting = GetFieldColorSetting(nField, pScheme);
  if (setting == FIELD_COLOR_RULE)
    return GetFieldTextColor(pWnd, pDC, pScheme, pKey, nField, value, text, TRUE);
  if (setting != FIELD_COLOR_FOLLOW && setting != FIELD_COLOR_FOLLOW_SWAP)
    return static_cast<COLORREF>(setting);
  // Like the last price.
  if (IsPlainColorField(nField)) return GetSchemeColor(pScheme, kSlotNormal);
  COLORREF sign = 0;
  if (GetSignColor(pScheme, nField, value, &sign)) return sign;
  if (IsPriceCompareField(nField))
    return GetFieldTextColor(pWnd, pDC, pScheme, pKey, nField, value, text, TRUE);
  if (!pKey) return GetSchemeColor(pScheme, kSlotNormal);
  const int last = pKey->GetField(FIELD_LAST_PRICE);
  return GetPriceColor(pWnd, pScheme, pKey, last, nField, TRUE, last == value, TRUE);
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
  if (price <= 0) return kSlotNormal;
  const int slot = PriceSlot(pWnd, pScheme, pKey, price, nField, bLimit, bSame, FALSE);
  return slot < 0 ? kSlotNormal : slot;
}

COLORREF GetChangeColor(const CStockKey* pKey, CColorScheme* pScheme) {
  if (!pKey) return GetSchemeColor(pScheme, kSlotNormal);
  double change = 0.0;
  if (IsListedStockOfKind(pKey)) {
    change = FieldTextNumber(pKey, 479);
  } else if (pKey->GetField(FIELD_CHANGE) != FIELD_NO_VALUE) {
    change = pKey->GetField(FIELD_CHANGE);
  }
  return GetSchemeColor(pScheme, SignSlot(change, CFieldSlots()));
}

COLORREF GetField863Color(const CStockKey* pKey, CColorScheme* pScheme) {
  const int v = pKey ? pKey->GetField(863) : FIELD_NO_VALUE;
  return GetSchemeColor(pScheme, v == FIELD_NO_VALUE ? kSlotNormal : SignSlot(v, CFieldSlots()));
}

BOOL GetSignColor(CColorScheme* pScheme, int nField, int value, COLORREF* pColor) {
  switch (nField) {
    case 38:
    case 66:
    case 114:
    case 130:
    case 151:
    case 154:
    case 162:
      break;
    default:
      return FALSE;
  }
  if (pColor)
    *pColor = GetSchemeColor(
        pScheme, value == FIELD_NO_VALUE ? kSlotNormal : SignSlot(value, SlotsOf(nField, pScheme)));
  return TRUE;
}

BOOL IsPlainColorField(int f) {
  switch (f) {
    case 1:
    case 2:
    case 3:
    case 47:
    case 80:
    case 81:
    case 99:
    case 100:
    case 126:
    case 129:
    case 132:
    case 134:
    case 135:
    case 152:
    case 153:
    case 155:
    case 156:
    case 157:
    case 160:
    case 161:
    case 164:
    case 168:
    case 253:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL IsPriceCompareField(int f) {
  return In(f, 6, 11) || In(f, 17, 21) || In(f, 27, 31) || f == 39 || In(f, 48, 50) ||
         In(f, 77, 79) || In(f, 82, 85) || f == 103 || In(f, 226, 228) || In(f, 268, 270) ||
         f == 468 || f == 848 || f == 851 || f == 852 || f == 863;
}
