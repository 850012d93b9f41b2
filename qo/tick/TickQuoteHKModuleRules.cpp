#include "qo/tick/TickQuoteHKModuleRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "qo/marketdata/DataNotice.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Messages.h"
#include "win/TextCase.h"

namespace hk_module {

namespace {

constexpr const char* kHkNoRatio = "0.00%";

std::string HkFormat3(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// A number text as the feed gives it ("54.70%", "12.3"); false when it holds no digits first.
bool HkParseNumber(const std::string& text, double* pValue) {
  const char* begin = text.c_str();
  char* end = nullptr;
  *pValue = std::strtod(begin, &end);
  return end != begin;
}

}  // namespace

bool NoticeMatches(const CStockKey* pKey, const void* pRecord) {
  if (!pKey || !pRecord) return false;
  const std::string id = CDataNotice(MVS_SymbolChange, pRecord).Symbol();
  if (id.empty()) return false;
  std::string own, read;
  pKey->GetID(own);
  pKey->GetReadID(read);
  return win::EqualNoCase(id, own) || win::EqualNoCase(id, read);
}

bool InfoChangeRefreshes(int nTable, int nSymbolType) {
  return (nTable == 1 && nSymbolType == 12) || (nTable == 5 && nSymbolType == 27);
}

void InOutRatioTexts(const std::string& field80, bool bHasTicks, bool bHasVolume,
                     std::string* pLeft, std::string* pRight) {
  double v = 0;
  if (!bHasTicks || !bHasVolume || field80.empty() || field80 == "--" ||
      !HkParseNumber(field80, &v)) {
    *pLeft = *pRight = kHkNoRatio;
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", 100.0 - v);
  *pLeft = buf;
  *pRight = field80;
}

bool RatioNeedsRefresh(const std::string& left, const std::string& right) {
  const bool real = left != kHkNoRatio && left != "100.00%";
  return !(real && (!left.empty() || !right.empty()));
}

RatioRowPlaces PlaceRatioRow(const RatioRowWidths& w) {
  RatioRowPlaces p;
  const int wMax = std::max(w.wLeftText, w.wRightText);
  p.captionIn[0] = w.nLeft;
  p.captionIn[1] = std::min(w.nLeft + w.wCaptionIn + w.w9 / 3, w.nRight);
  p.leftText[0] = p.captionIn[1];
  p.leftText[1] = p.leftText[0] + 3 * w.w9 / 2 + wMax;
  int rightLeft = w.nRight - w.wRightText;
  rightLeft = std::max(rightLeft, w.wCaptionOut + w.nHalf + w.w9);
  rightLeft = std::max(rightLeft, w.wCaptionOut + p.leftText[1] + w.w9);
  p.rightText[0] = rightLeft;
  p.rightText[1] = w.nRight;
  p.captionOut[1] = rightLeft - w.w9;
  p.captionOut[0] = std::max(w.nHalf, p.leftText[1]);
  return p;
}

std::string AverageCloseText(const std::vector<std::string>& closes, int nDays, double dPrice,
                             int nToday, int nNewestDate) {
  if (nDays <= 0) return "--";
  double sum = 0;
  int from = 0;
  if (nToday != nNewestDate && dPrice != 0) {
    sum = dPrice;
    from = 1;
  }
  for (int i = 0; i < nDays - from; ++i) {
    double close = 0;
    if (i >= static_cast<int>(closes.size()) ||
        !HkParseNumber(closes[static_cast<size_t>(i)], &close))
      return "--";
    sum += close;
  }
  return HkFormat3(sum / nDays);
}

std::string RatioText(double dValue, bool bHasValue, const std::string& fieldText,
                      const std::string& unitMultiple, const std::string& unitShare) {
  if (!bHasValue) return "--";
  if (dValue >= 1) return fieldText + unitMultiple;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", dValue * 10000);
  return buf + unitShare;
}

std::string PriceOverText(double dPrice, double dDivisor) {
  if (dDivisor == 0) return "--";
  return HkFormat3(dPrice / dDivisor);
}

std::string SpreadText(int nPrice, int nTick, int nDecimals) {
  if (nPrice == 0) return "--";
  double scale = 1;
  for (int i = 0; i < (nDecimals <= 0 ? 1 : nDecimals); ++i) scale *= 10;
  return HkFormat3(nTick / scale);
}

int ScrollFirstRow(UINT nCode, UINT nThumb, int nFirst, int nVisible, int nRows) {
  const int n = nVisible;
  int first = nFirst;
  switch (nCode) {
    case SB_LINEUP:
      first = nFirst - 1;
      break;
    case SB_LINEDOWN:
      first = nFirst + n <= nRows - 2 ? nFirst + 1 : nRows - n;
      break;
    case SB_PAGEUP:
      first = std::max(nFirst - n, 0);
      break;
    case SB_PAGEDOWN:
      first = nFirst + 2 * n - 1 <= nRows - 2 ? nFirst + n : nRows - n;
      break;
    case SB_THUMBPOSITION:
      first = static_cast<int>(nThumb);
      break;
    default:
      break;
  }
  if (first < 0) first = 0;
  return first >= nRows ? -1 : first;
}

}  // namespace hk_module
