#pragma once
// Internal to the qo/ta sources: small helpers and resource ids several of them share. Not for
// callers of the charts.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "qo/base/SymbolChecks.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Module.h"

class CTAIndicator;
class CTAObj;
class CTAParamSet;

namespace ta::detail {

constexpr UINT kAverageText = 41173;
constexpr UINT kNoValueText = 41169;
// Colour slot of the scale and header texts.
constexpr int kSlotText = 21;

inline std::string Res(UINT id) { return win::LoadStringText(id); }

inline int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

inline double Pow10(int n) { return std::pow(10.0, n); }

// Index of the newest bar: the last of the indicator's bar count, or of the bars when it has
// none yet. The bar vector can be longer than the count (the empty slots on screen).
inline int NewestBarIndex(int barCount, size_t barsSize) {
  const int size = static_cast<int>(barsSize);
  return std::min(barCount > 0 ? barCount : size, size) - 1;
}

// Date (yyyymmdd) and time (hhmmss) parts.
inline int Year(int32_t d) { return d / 10000; }
inline int Month(int32_t d) { return d / 100 % 100; }
inline int Day(int32_t d) { return d % 100; }
inline int Hour(int32_t t) { return t / 10000; }
inline int Minute(int32_t t) { return t / 100 % 100; }

// The date a bar is labelled with: its calendar date when it has one.
inline int32_t LabelDate(const QOHistData& r) { return r.nCalDate > 0 ? r.nCalDate : r.nDate; }

inline bool IsIntraday(int freq) {
  return CFrequencyUtility::IsTick(freq) || CFrequencyUtility::IsMin(freq);
}

inline CStockKey* KeyOf(const CStockAttr* pAttr) {
  return dynamic_cast<CStockKey*>(const_cast<CStockAttr*>(pAttr));
}

inline bool HasValidPrices(const QOHistData& r, int type, int subType) {
  return IsValidPrice(r.nOpen, type, subType) && IsValidPrice(r.nHigh, type, subType) &&
         IsValidPrice(r.nLow, type, subType) && IsValidPrice(r.nClose, type, subType);
}

// Fills without leaving the fill colour as the background colour.
inline void Fill(CDC* pDC, const CRect& rc, COLORREF color) {
  const COLORREF bk = pDC->GetBkColor();
  pDC->FillSolidRect(&rc, color);
  pDC->SetBkColor(bk);
}

// a weighted wa, b the rest.
inline COLORREF Mix(COLORREF a, COLORREF b, double wa) {
  const double wb = 1.0 - wa;
  return RGB(static_cast<int>(GetRValue(a) * wa + GetRValue(b) * wb),
             static_cast<int>(GetGValue(a) * wa + GetGValue(b) * wb),
             static_cast<int>(GetBValue(a) * wa + GetBValue(b) * wb));
}

// The unit label of a volume by symbol type.
inline std::string VolumeUnitText(const CStockAttr* pAttr, double reference) {
  const int type = pAttr->GetSymbolType();
  const int sub = pAttr->GetSubType();
  UINT id = 0;
  if (type == 1) {
    id = 41059;
  } else if ((type >= 2 && type <= 4) || type == 11) {
    id = reference >= 10000 ? 41062 : 41167;
  } else if (type == 6 || type == 9 || type == 10 || type == 13) {
    id = 41061;
  } else if (type == SYMBOL_TYPE_EMERGING) {
    return pAttr->GetEMGStockTitleUnit();
  } else if (type == 15 && (sub == 1 || sub == 2)) {
    id = reference > 10000 ? 41062 : 41167;
  } else if (type == 16 && sub == 1) {
    id = 41170;
  }
  return id ? Res(id) : std::string();
}

inline std::string* SetTitle(std::string* pOut, std::string text) {
  if (pOut) *pOut = std::move(text);
  return pOut;
}

// Creation function of an indicator class for its registration.
template <class T>
std::unique_ptr<CTAIndicator> Make(const CTAParamSet& set, CTAObj* pOwner) {
  return std::make_unique<T>(set, pOwner);
}

}  // namespace ta::detail
