// The quote line above the main chart: name and frequency, date, prices, volume and change,
// as many as fit in a fixed priority, drawn in display order.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/ValueFormat.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TAServices.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using ta::detail::KeyOf;
using ta::detail::Res;
using ta::detail::kSlotText;
using ta::detail::VolumeUnitText;

constexpr int kItemName = 2;
constexpr int kItemDate = 47;
constexpr int kItemOpen = 7;
constexpr int kItemHigh = 8;
constexpr int kItemLow = 9;
constexpr int kItemClose = 48;
constexpr int kItemVolume = 51;
constexpr int kItemChange = 78;
// This id has a place in the order lists but takes no width and draws nothing.
constexpr int kItemReserved = 79;

// Left-to-right order on the line. Which of these items appear is decided separately, by the
// admission order.
constexpr int kDisplayOrder[] = {2, 47, 7, 8, 9, 48, 51, 78, 79};
constexpr int kTickDisplayOrder[] = {2, 47, 48, 51, 78, 79};
// Items are admitted from the front until one does not fit, so open, high and low are the first to
// go on a narrow chart. The first six entries are the same items as the tick list, which lets
// DrawQuoteHeader use this array for ticks by stopping after six.
constexpr int kAdmissionOrder[] = {2, 47, 48, 51, 78, 79, 7, 8, 9};

constexpr int kHeaderSlotBack = 20;
constexpr int kSlotSymbol = 25;
constexpr int kSlotUp = 28;
constexpr int kSlotDown = 29;
constexpr int kSlotUpperBack = 31;
constexpr int kSlotLowerBack = 33;
constexpr int kSlotUpperText = 347;
constexpr int kSlotLowerText = 348;
constexpr int kSlotWarning = 466;
constexpr int kSlotStateOpen = 538;
constexpr int kSlotStateClosed = 539;

constexpr UINT kTickPriceText = 39001;
constexpr UINT kKindLabelShares = 41055;
constexpr UINT kKindLabelPoints = 41056;
constexpr UINT kDateLabel = 41057;
constexpr UINT kVolumeLabel = 41058;
constexpr UINT kNoDateText = 41203;

constexpr UINT kFmtDayHourMinute = 41200;
constexpr UINT kFmtDayHourMinuteSecond = 41201;
constexpr UINT kFmtTwoNumbers = 41204;
constexpr UINT kFmtOneNumber = 41205;
constexpr UINT kFmtYearMonthDay = 43760;

// DT_NOPREFIX keeps an ampersand in a name from being turned into an underline.
constexpr UINT DT_LINE = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// A missing key reads like a field without a value, so callers need just one test.
int32_t Field(const CStockKey* pKey, int field) {
  return pKey ? pKey->GetField(field) : FIELD_NO_VALUE;
}

std::string FormatInts(UINT id, std::initializer_list<int> values) {
  return FormatResourceText(Res(id), values);
}

// The frequency's name on the chart.
std::string KChartFrequencyName(int f) {
  // Several codes share a name, such as 8 and 24. An unknown code gives an empty text, which Width
  // measures as 0. Tick charts are not named here: DrawQuoteHeader passes code 2 for them.
  switch (f) {
    case 2:
      return "1分";
    case 3:
      return "5分";
    case 4:
      return "10分";
    case 5:
      return "15分";
    case 6:
      return "30分";
    case 7:
      return "60分";
    case 17:
      return "2分";
    case 18:
      return "3分";
    case 19:
      return "20分";
    case 20:
      return "45分";
    case 21:
      return "90分";
    case 22:
      return "120分";
    case 8:
    case 24:
      return "日線";
    case 9:
    case 25:
      return "週線";
    case 10:
    case 26:
      return "月線";
    case 11:
      return "還原日線";
    case 12:
      return "還原週線";
    case 13:
      return "還原月線";
    case 14:
    case 27:
      return "季線";
    case 15:
    case 28:
      return "半年線";
    case 16:
    case 29:
      return "年線";
    default:
      return {};
  }
}

int Width(CDC* pDC, CFontRef* font, const std::string& text) {
  // An empty text takes no room, so optional parts such as the kind label or the unit need no
  // special case in the width sums.
  if (!font || text.empty()) return 0;
  CSize size;
  font->MeasureText(size, pDC, text);
  return size.cx;
}

// Wider layouts for faces of non-Latin scripts.
double ScriptFactor(const CFontRef* font) {
  // The first letter of the font's key decides: a Latin letter or an empty key gives 1.0, anything
  // else 1.1.
  const std::string& key = font ? font->GetKey() : std::string();
  const char c = key.empty() ? 'A' : key[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? 1.0 : 1.1;
}

bool Fits(const CFontRef* font, int width, const CRect& rc) {
  // The factor enlarges the text, not the space. A text 100 wide fits into 105 with a Latin face,
  // but counts as 110 with another and is refused.
  return width * ScriptFactor(font) <= static_cast<double>(rc.right - rc.left);
}

void DrawTextLine(CDC* pDC, CFontRef* font, const CRect& rc, const std::string& text,
                  COLORREF color) {
  // Without a usable font nothing is drawn and the device context stays unchanged.
  if (!font || !font->GetFont()) return;
  CFont* old = pDC->SelectObject(font->GetFont());
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(color);
  CRect r = rc;
  pDC->DrawText(text, &r, DT_LINE);
  // Colour, mode and font are put back, so calls can follow each other in any order and the font
  // is not left selected in the context.
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(old);
}

int32_t CalendarDate(const QOHistData& r) { return r.nCalDate > 0 ? r.nCalDate : r.nDate; }

std::string HeaderDateText(const QOHistData* rec, int freq) {
  // A missing record and one padded with date 0 both show the no-date text.
  if (!rec || rec->nDate <= 0) return Res(kNoDateText);
  const int32_t d = CalendarDate(*rec);
  // For ticks the time of day is read from nSeq; other frequencies use nTime.
  const int32_t t = CFrequencyUtility::IsTick(freq) ? rec->nSeq : rec->nTime;
  // Dates are yyyymmdd and times hhmmss numbers: 20240305 splits into 2024, 3 and 5, and 133005
  // into 13, 30 and 5.
  const int y = d / 10000, m = d / 100 % 100, day = d % 100;
  // The longer the period, the less is shown: year alone, year and month, or the full date. Minute
  // and tick bars show the day with the time instead.
  if (freq == 16 || freq == 29) return FormatInts(kFmtOneNumber, {y});
  if (freq == 14 || freq == 15 || freq == 27 || freq == 28)
    return FormatInts(kFmtTwoNumbers, {y, m});
  if (CFrequencyUtility::IsMin(freq))
    return FormatInts(kFmtDayHourMinute, {day, t / 10000, t / 100 % 100});
  if (CFrequencyUtility::IsTick(freq))
    return FormatInts(kFmtDayHourMinuteSecond, {day, t / 10000, t / 100 % 100, t % 100});
  return FormatInts(kFmtYearMonthDay, {y, m, day});
}

bool ValidAttrPrice(const CStockAttr* pAttr, int32_t p) {
  // A null attribute makes any price invalid. HeaderPriceText depends on this check before it uses
  // pAttr.
  return pAttr && IsValidPrice(p, pAttr->GetSymbolType(), pAttr->GetSubType());
}

// Decimals of a price on the symbol's tick grid: the symbol's decimals less the tick's
// trailing zeros.
int SpreadDecimals(const CStockAttr* pAttr, int32_t price) {
  // The clamp keeps the value usable as a printf precision and as an exponent.
  int dec = std::clamp(pAttr->GetDecimalPt(), 0, 9);
  int32_t spread = pAttr->FindSpread(price);
  // With 2 decimals, a tick of 5 keeps 2, a tick of 50 leaves 1 and a tick of 100 leaves 0. A tick
  // of 0 stops the loop at once and the symbol's own decimals stay.
  while (dec > 0 && spread > 0 && spread % 10 == 0) {
    spread /= 10;
    --dec;
  }
  return dec;
}

std::string HeaderPriceText(const CStockAttr* pAttr, int32_t price) {
  // Prices that are not valid for the symbol's type show as dashes, not as a number.
  if (!ValidAttrPrice(pAttr, price)) return "--";
  char buf[64];
  // Prices are whole numbers scaled by the symbol's decimals, and only the number of digits shown
  // depends on the tick. 12350 with 2 decimals and a tick of 50 prints as 123.5.
  std::snprintf(buf, sizeof buf, "%.*f", SpreadDecimals(pAttr, price),
                price / std::pow(10.0, std::clamp(pAttr->GetDecimalPt(), 0, 9)));
  std::string text = buf;
  if (pAttr->GetExchID() == 12) {
    // Up to two trailing zeros go, never below two decimals.
    const size_t dot = text.find('.');
    // "1.2300" becomes "1.23", while "1.23000" becomes "1.230" because at most two zeros go. A
    // text without a decimal point is left alone, so whole numbers keep their zeros.
    for (int k = 0;
         k < 2 && dot != std::string::npos && text.size() - dot - 1 > 2 && text.back() == '0'; ++k)
      text.pop_back();
  }
  return text;
}

std::string KindLabel(const CStockAttr* pAttr) {
  // A missing attribute counts as type 0, which has no label.
  const int t = pAttr ? pAttr->GetSymbolType() : 0;
  if (t == 1 || t == 12) return Res(kKindLabelShares);
  if ((t >= 2 && t <= 4) || t == 6 || t == 13 || t == 14) return Res(kKindLabelPoints);
  return {};
}

std::string VolumeValue(const CStockAttr* pAttr, double volume, double reference) {
  if (pAttr->GetSymbolType() == SYMBOL_TYPE_EMERGING) {
    if (volume == 0) return "0";
    const std::string fmt = pAttr->GetEMGStockFormat(51, volume);
    // The format text is used only if it passes the check for a single double; otherwise the
    // general rules below apply.
    if (IsOneDoubleFormat(fmt)) return ApplyDoubleFormat(fmt, volume);
  }
  // The reference can force the short form on a small volume. A volume of 50000 with a reference
  // of 400000 is shortened too, which keeps it in line with the unit that DrawQuoteItem derives
  // from the same reference.
  if (reference >= 100000.0 || volume >= 100000.0) {
    std::string text;
    FormatAmountKmbt(volume, text, FALSE);
    return text;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f", volume);
  return buf;
}

}  // namespace

void CTAObj::DrawQuoteHeader(CDC* pDC, const CStockAttr* pAttr, const QOHistData* pRecords,
                             int nRecords, const RECT& rcHeader, const RECT& rcSecond, bool bName,
                             bool bUnderline, int, double dVolumeRef, int nLotSize, COLORREF crFreq,
                             bool bTarget) {
  // Works in two passes over one set of items: a measuring pass finds out which fit in order of
  // priority, then a drawing pass puts those in display order. Both go through DrawQuoteItem, so
  // widths and drawing share the same code.
  const CRect header(rcHeader);
  IKChartSettings* settings = GetKChartModeData();
  if (!pDC || header.IsRectEmpty() || !settings) return;
  TAQuoteHeaderState state;
  state.pLabelFont = settings->GetLargerFont(0);
  state.pValueFont = settings->GetLargerFont(1);
  if (!state.pLabelFont || !state.pValueFont) return;
  state.nFrequency = GetFrequency(KeyOf(pAttr));
  state.freqText =
      KChartFrequencyName(CFrequencyUtility::IsTick(state.nFrequency) ? 2 : state.nFrequency);
  if (pRecords && nRecords > 0) {
    // One record is shown by itself without a predecessor; with two, the second is shown and the
    // first is its comparison.
    int shown = std::min(nRecords - 1, 1);
    if (nRecords >= 3) {
      const QOHistData& a = pRecords[1];
      const QOHistData& b = pRecords[2];
      const auto ka = std::make_pair(CalendarDate(a), a.nTime);
      const auto kb = std::make_pair(CalendarDate(b), b.nTime);
      // With three or more records, the third is shown only if it is strictly later than the
      // second. An empty or repeated third record therefore leaves the second on display.
      if (kb > ka) shown = 2;
    }
    state.pShown = &pRecords[shown];
    // The record just before the shown one is the base for the change item and for the direction
    // arrow after the close.
    state.pPrev = shown > 0 ? &pRecords[shown - 1] : nullptr;
  }
  state.rcHeader = header;
  state.rcSecond = CRect(rcSecond);
  state.bName = bName;
  state.bUnderline = bUnderline;
  state.bTarget = bTarget;
  state.dVolumeRef = dVolumeRef;
  state.nLotSize = nLotSize;
  state.crFreq = crFreq;

  CSize nine;
  // One digit's width is the unit for all gaps and arrows on the line, so the spacing follows the
  // font.
  state.pValueFont->MeasureText(nine, pDC, "9");
  const int g = nine.cx;
  const int h = nine.cy;
  const bool tick = CFrequencyUtility::IsTick(state.nFrequency);
  // For ticks the count of 6 cuts open, high and low off the end of the admission order.
  const int admissionCount = tick ? 6 : 9;

  std::set<int> admitted;
  CRect cur = header;
  for (int i = 0; i < admissionCount; ++i) {
    bool fits = true;
    DrawQuoteItem(pDC, pAttr, state, g, h, kAdmissionOrder[i], cur, &fits, true);
    // The pass ends at the first item that does not fit, even if a shorter one further on would.
    // The name and frequency item is first, so if that fails nothing is drawn at all.
    if (!fits) break;
    admitted.insert(kAdmissionOrder[i]);
  }
  // Measuring has moved the left edge along, so drawing starts again from the full header.
  cur = header;
  const int* order = tick ? kTickDisplayOrder : kDisplayOrder;
  const int count = tick ? 6 : 9;
  for (int i = 0; i < count; ++i) {
    if (!admitted.count(order[i])) continue;
    bool fits = true;
    DrawQuoteItem(pDC, pAttr, state, g, h, order[i], cur, &fits, false);
    if (!fits) break;
  }
}

void CTAObj::DrawQuoteItem(CDC* pDC, const CStockAttr* pAttr, const TAQuoteHeaderState& state,
                           int g, int nDigitHeight, int nItemId, CRect& rcCur, bool* pFits,
                           bool bMeasure) {
  // On success the item moves rcCur.left past itself, ready for the next one. The flag is only
  // ever cleared here, so the caller must set it to true before each call.
  bool fitsLocal = true;
  bool& fits = pFits ? *pFits : fitsLocal;
  CFontRef* label = state.pLabelFont;
  CFontRef* value = state.pValueFont;
  if (!pDC || !label || !value) {
    fits = false;
    return;
  }
  const CStockKey* key = KeyOf(pAttr);
  const COLORREF text = GetColor(kSlotText);
  const QOHistData* rec = state.pShown;
  const int freq = state.nFrequency;

  switch (nItemId) {
    case kItemName: {
      std::string id;
      if (pAttr) pAttr->GetID(id);
      const IKChartSettings* k = GetKChartModeData();
      std::string name;
      GetSymbolDisplayName(name, id, k && k->GetShowSymbolID());
      const int nameWidth = Width(pDC, label, name);
      // Without a colour table the name uses the plain text colour; with one, the services object
      // may replace the table's symbol colour.
      COLORREF nameColor = m_pColorTable ? GetColor(kSlotSymbol) : text;
      if (m_pColorTable && m_pServices) m_pServices->GetSymbolColor(id, m_pColorTable, nameColor);
      // The name is drawn only in the drawing pass and when asked for, but its width is added to
      // the position below in either case.
      if (!bMeasure && state.bName) {
        if (!m_pColorTable) return;
        CRect rcName(rcCur.left, rcCur.top, rcCur.left + nameWidth, rcCur.bottom);
        const int32_t st = Field(key, FIELD_STATUS);
        if (st == 10 || st == 11) {
          const COLORREF back = GetColor(st == 10 ? kSlotStateOpen : kSlotStateClosed);
          pDC->FillSolidRect(rcName, back);
          // A name in the same colour as the state background would vanish, so it falls back to
          // the text colour.
          if (nameColor == back) nameColor = text;
        }
        DrawTextLine(pDC, label, rcName, name, nameColor);
        m_headerSymbolId = id;
        CSize cjk;
        // A full-size character gives the line's height, from which the rectangle beside the name
        // is sized.
        label->MeasureText(cjk, pDC, "國");
        const int ch = cjk.cy;
        const int end = rcCur.left + nameWidth;
        // The rectangle is square, inset from the line height. With the name ending at 90 and a
        // height of 16, it spans 92 to 106 across and 4 to 18 below the top, 14 each way.
        m_headerTargetRect = CRect(end + 2, rcCur.top + 4, end + ch, rcCur.top + ch + 2);
        if (state.bUnderline)
          pDC->FillSolidRect(rcCur.left, rcCur.bottom - 1, nameWidth, 1, nameColor);
      }
      // The wider gap of 34 leaves room for the rectangle set above when the target is shown.
      rcCur.left += nameWidth + g + (state.bTarget ? 34 : 16);
      // In this frame mode the rectangle is cleared, in the measuring pass as well, and 16 of the
      // gap is given back.
      if (m_pServices && m_pServices->IsFrameDispModeTwo()) {
        m_headerTargetRect.SetRectEmpty();
        rcCur.left -= 16;
      }
      // When the name is not drawn, the frequency starts no further left than one digit inside the
      // second rectangle.
      if (!state.bName) rcCur.left = std::max<LONG>(rcCur.left, state.rcSecond.left + g);
      const int freqWidth = Width(pDC, label, state.freqText);
      // Checked after the move past the name, so a long name alone can make the item fail.
      if (!Fits(label, g + freqWidth, rcCur)) {
        fits = false;
        return;
      }
      if (!bMeasure)
        DrawTextLine(pDC, label, rcCur, state.freqText, m_pColorTable ? state.crFreq : text);
      rcCur.left += freqWidth + g;
      return;
    }
    case kItemDate: {
      const std::string l = Res(kDateLabel);
      const std::string v = HeaderDateText(rec, freq);
      const int lw = Width(pDC, label, l), vw = Width(pDC, value, v);
      // Label and value are half a digit apart. The full digit of space after the value is added
      // later and is not part of the fit test, so the last item may end flush with the edge.
      const int width = lw + g / 2 + vw;
      if (!Fits(label, width, rcCur)) {
        fits = false;
        return;
      }
      if (!bMeasure) {
        DrawTextLine(pDC, label, rcCur, l, text);
        DrawTextLine(pDC, value,
                     CRect(rcCur.left + lw + g / 2, rcCur.top, rcCur.right, rcCur.bottom), v, text);
      }
      rcCur.left += width + g;
      return;
    }
    case kItemOpen:
    case kItemHigh:
    case kItemLow:
    case kItemClose: {
      const bool close = nItemId == kItemClose;
      UINT labelId = 41051;
      // Without a record the price is 0 and goes through the same validity check as any other.
      int32_t price = 0;
      if (nItemId == kItemOpen) {
        price = rec ? rec->nOpen : 0;
      } else if (nItemId == kItemHigh) {
        labelId = 41052;
        price = rec ? rec->nHigh : 0;
      } else if (nItemId == kItemLow) {
        labelId = 41053;
        price = rec ? rec->nLow : 0;
      } else {
        // On a tick chart the close is a single trade's price, so it has its own label.
        labelId = CFrequencyUtility::IsTick(freq) ? kTickPriceText : 41054;
        price = rec ? rec->nClose : 0;
      }
      const std::string l = Res(labelId);
      const std::string v = HeaderPriceText(pAttr, price);
      const std::string kind = close ? KindLabel(pAttr) : std::string();
      const int lw = Width(pDC, label, l), vw = Width(pDC, value, v), kw = Width(pDC, label, kind);
      // For the close, 2 * g sets aside one digit each for the trend arrow and the state mark. For
      // the others with g = 8, the width is the two texts plus 12, the same as the steps taken
      // when drawing.
      const int width = close ? lw + vw + kw + 3 * (g / 2) + 2 * g : lw + g + vw + g / 2;
      if (!Fits(label, width, rcCur)) {
        fits = false;
        return;
      }
      if (bMeasure) {
        rcCur.left += width;
        return;
      }
      DrawTextLine(pDC, label, rcCur, l, text);
      rcCur.left += lw + g / 2;
      // Limits count only on the real-time bars of unadjusted, shorter frequencies.
      int32_t upper = FIELD_NO_VALUE, lower = FIELD_NO_VALUE;
      if (m_rtBars && !CFrequencyUtility::IsAdjustDWM(freq) && !CFrequencyUtility::IsQHY(freq)) {
        upper = Field(key, FIELD_UPPER_LIMIT);
        lower = Field(key, FIELD_LOWER_LIMIT);
      }
      CSize vs;
      value->MeasureText(vs, pDC, v);
      // DrawPriceValue sets colours but no font, so the value font has to be selected around the
      // call.
      CFont* old = pDC->SelectObject(value->GetFont());
      DrawPriceValue(pDC, m_pColorTable,
                     CRect(rcCur.left, rcCur.top, rcCur.left + vw, rcCur.bottom), v, price, upper,
                     lower, Field(key, FIELD_REF_PRICE), freq);
      pDC->SelectObject(old);
      rcCur.left += vw + g / 2;
      if (!close) {
        rcCur.left += g / 2;
        return;
      }
      // Each of the two marks moves rcCur by what it takes, and by nothing if it does not apply,
      // so the kind label closes up to the price.
      DrawTrendArrow(pDC, m_pColorTable, key, nullptr, g, nDigitHeight, rcCur, false);
      DrawTradingStateMark(pDC, m_pColorTable, key, state, g, nDigitHeight, nullptr, rcCur, false);
      rcCur.left += g / 2;
      DrawTextLine(pDC, label, rcCur, kind, text);
      rcCur.left += kw + g / 2;
      return;
    }
    case kItemVolume: {
      const std::string l = Res(kVolumeLabel);
      std::string v = "--", unit;
      if (rec && pAttr) {
        const double lot = state.nLotSize;
        // The larger of the record's volume and the caller's reference picks the scale for both
        // number and unit. The lot size multiplies both sides, so they are compared in the same
        // units.
        const double reference = std::max(rec->dVolume, state.dVolumeRef) * lot;
        v = VolumeValue(pAttr, rec->dVolume * lot, reference);
        unit = VolumeUnitText(pAttr, reference);
      }
      const int lw = Width(pDC, label, l), vw = Width(pDC, value, v), uw = Width(pDC, label, unit);
      if (!Fits(label, lw + vw + uw + 2 * (g / 2), rcCur)) {
        fits = false;
        return;
      }
      if (bMeasure) {
        rcCur.left += lw + vw + uw + 2 * (g / 2);
        return;
      }
      DrawTextLine(pDC, label, rcCur, l, text);
      rcCur.left += lw + g / 2;
      DrawTextLine(pDC, value, rcCur, v, text);
      rcCur.left += vw + g / 2;
      DrawTextLine(pDC, label, rcCur, unit, text);
      rcCur.left += uw + g;
      return;
    }
    case kItemChange: {
      const QOHistData* prev = state.pPrev;
      std::string change = "--", percent = "--";
      COLORREF color = text;
      // Both closes must be valid and the earlier record dated; otherwise the item keeps its
      // dashes in the plain text colour.
      const bool have = rec && prev && prev->nDate > 0 && ValidAttrPrice(pAttr, rec->nClose) &&
                        ValidAttrPrice(pAttr, prev->nClose);
      if (have) {
        const int32_t diff = pAttr->GetPriceChangeString(rec->nClose, prev->nClose, change, 1);
        if (diff > 0) change = "+" + change;
        color = GetColor(diff > 0 ? kSlotUp : diff < 0 ? kSlotDown : kSlotText);
        // A previous close of 0 would divide by zero, so the percentage stays as dashes while the
        // change itself still shows.
        if (prev->nClose != 0) {
          const double pct = diff * 100.0 / prev->nClose;
          char buf[48];
          std::snprintf(buf, sizeof buf, "%.2f", pct);
          const double scale = std::pow(10.0, std::clamp(pAttr->GetDecimalPt(), 0, 9));
          // The sign is decided after rounding to the symbol's decimals. With 2 decimals, 0.004
          // rounds to 0 and shows as 0.00% without a plus. A difference of 150 on a close of 12000
          // gives +1.25%.
          percent = std::string(std::round(pct * scale) / scale > 0 ? "+" : "") + buf + "%";
        }
      }
      const std::string v = change + "(" + percent + ")";
      const int vw = Width(pDC, value, v);
      if (!Fits(label, vw, rcCur)) {
        fits = false;
        return;
      }
      if (!bMeasure) DrawTextLine(pDC, value, rcCur, v, color);
      rcCur.left += vw + g;
      return;
    }
    // These ids leave the position and the fit flag as they are, so the loops go straight on.
    case kItemReserved:
    default:
      return;
  }
}

void CTAObj::DrawPriceValue(CDC* pDC, IColorScheme* pScheme, const RECT& rcText,
                            const std::string& text, int32_t nPrice, int32_t nUpper, int32_t nLower,
                            int32_t nRef, int nFrequency) {
  if (!pDC) return;
  // Without a colour scheme every slot is black.
  auto color = [&](int slot) { return pScheme ? pScheme->GetColor(slot) : COLORREF(0); };
  COLORREF back = color(kHeaderSlotBack);
  COLORREF fore = color(kSlotText);
  const bool limits = CFrequencyUtility::IsTick(nFrequency) ||
                      CFrequencyUtility::IsMin(nFrequency) ||
                      CFrequencyUtility::IsDAdjustD(nFrequency);
  // A price at the limit takes precedence over the comparison with the reference. A limit of 0
  // counts as none, so a price of 0 does not light up.
  if (limits && nUpper != FIELD_NO_VALUE && nUpper > 0 && nPrice == nUpper) {
    back = color(kSlotUpperBack);
    fore = color(kSlotUpperText);
  } else if (limits && nLower != FIELD_NO_VALUE && nLower > 0 && nPrice == nLower) {
    back = color(kSlotLowerBack);
    fore = color(kSlotLowerText);
  } else if (nRef != FIELD_NO_VALUE && nRef > 0) {
    // Above, below or equal to the reference gives the up, down or plain colour; without a
    // reference the plain colour set above stays.
    fore = color(nPrice > nRef ? kSlotUp : nPrice < nRef ? kSlotDown : kSlotText);
  }
  // The opaque mode is what makes the background colour show behind the text; DrawTextLine's
  // transparent mode would hide the limit marking.
  const int oldMode = pDC->SetBkMode(OPAQUE);
  const COLORREF oldBack = pDC->SetBkColor(back);
  const COLORREF oldFore = pDC->SetTextColor(fore);
  CRect r(rcText);
  pDC->DrawText(text, &r, DT_LINE);
  pDC->SetTextColor(oldFore);
  pDC->SetBkColor(oldBack);
  pDC->SetBkMode(oldMode);
}

void CTAObj::DrawTrendArrow(CDC* pDC, IColorScheme* pScheme, const CStockKey* pKey,
                            IKChartSettings*, int nWidth, int nHeight, CRect& rc, bool bMeasure) {
  // The arrow exists for symbol type 1 only. On each early return rc stays put, so no gap is left
  // in the line.
  if (!pDC || !pKey || pKey->GetSymbolType() != 1) return;
  const int32_t mark = pKey->GetField(FIELD_MARKET_STATE);
  // The field holds a character code, not a number: '2' draws the arrow up and '1' down.
  if (mark != '1' && mark != '2') return;
  if (rc.Width() < nWidth) return;
  if (!bMeasure) {
    const COLORREF color = pScheme ? pScheme->GetColor(mark == '2' ? kSlotUp : kSlotDown) : 0;
    // The arrow is centred in the line: a height of 12 in a line of 20 starts 4 below the top.
    DrawUpDownArrow(pDC, mark == '2', color, rc.left, rc.top + (rc.Height() - nHeight) / 2, nWidth,
                    nHeight, rc.Height());
  }
  // The edge moves in the measuring mode too, so both modes report the same width.
  rc.left += nWidth;
}

void CTAObj::DrawTradingStateMark(CDC* pDC, IColorScheme* pScheme, const CStockKey* pKey,
                                  const TAQuoteHeaderState& state, int nWidth, int nHeight,
                                  IKChartSettings*, CRect& rc, bool bMeasure) {
  if (!pDC) return;
  auto color = [&](int slot) { return pScheme ? pScheme->GetColor(slot) : COLORREF(0); };
  // The exchange's end-of-day, delayed and closed states are not known here: no exchange
  // rights table is loaded, so those marks never show.
  const int32_t st = pKey ? pKey->GetField(FIELD_STATUS) : FIELD_NO_VALUE;
  std::string mark;
  COLORREF markColor = color(kSlotText);
  int arrow = 0;
  // The two status marks come first; the comparison of closes is made only when neither applies.
  if (st == 49) {
    mark = "s";
  } else if (st == 50) {
    mark = "!";
    markColor = color(kSlotWarning);
  } else if (state.pShown && state.pPrev) {
    // Equal closes give a text mark instead of an arrow, so they go through the text branch at the
    // end.
    const int32_t a = state.pShown->nClose, b = state.pPrev->nClose;
    if (a > b)
      arrow = 1;
    else if (a < b)
      arrow = -1;
    else
      mark = "=";
  } else {
    // With no status mark and no pair of records to compare, nothing is drawn and rc keeps its
    // position.
    return;
  }
  if (arrow != 0) {
    if (!bMeasure)
      DrawUpDownArrow(pDC, arrow > 0, color(arrow > 0 ? kSlotUp : kSlotDown), rc.left,
                      rc.top + (rc.Height() - nHeight) / 2, nWidth, nHeight, rc.Height());
    // Arrows take a fixed width of one digit, while the text marks below take the width measured
    // in the value font.
    rc.left += nWidth;
    return;
  }
  const int w = Width(pDC, state.pValueFont, mark);
  if (!bMeasure) DrawTextLine(pDC, state.pValueFont, rc, mark, markColor);
  rc.left += w;
}
