/*
 * Computes what the pre-market simulation shows: row layout, periods, price range, minute volumes,
 * axis labels and the columns of the price line. Times passed between the functions are seconds of
 * the day, and prices, times and coordinates come in through callbacks, so these rules need no
 * window. The periods from BuildSimPeriods feed both BuildSimAxisLabels and BuildSimPriceColumns,
 * while the last two functions deal with live panes and settings.
 */
#include "qo/tick/TickPMSRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "qo/base/SymbolChecks.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickModeData.h"

namespace pms {

namespace {

constexpr int kPmsSimExchange = 3;
constexpr int kPmsTypeFuture = 9;
constexpr int kPmsTypeSpreadable = 6;
constexpr int kPmsMarginHeight = 2;
constexpr int kPmsRowHeight = 20;
constexpr int kPmsButtonWidth = 32;
constexpr int kPmsButtonPitch = 36;
constexpr int kPmsLabelStep = 300;

// HHMMhhmm as its start and its end in minutes of the day.
void SplitPeriod(long v, int* pStartMinutes, int* pEndMinutes) {
  // The number loses the leading zero of an early start without harm: 08000820 arrives as 8000820
  // and gives 480 and 500 minutes.
  const int hh = static_cast<int>(v / 1000000), mm = static_cast<int>(v / 10000 % 100);
  const int eh = static_cast<int>(v / 100 % 100), em = static_cast<int>(v % 100);
  *pStartMinutes = hh * 60 + mm;
  *pEndMinutes = eh * 60 + em;
}

std::string ClockText(int nSeconds) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60);
  return buf;
}

}  // namespace

bool HasPreMarketSim(int nExchange, int nSymbolType, int nSubType) {
  if (nExchange != kPmsSimExchange) return false;
  return nSymbolType == kPmsTypeFuture || (nSymbolType == kPmsTypeSpreadable && nSubType != 1);
}

PmsLayout CalcPmsLayout(const CRect& client, bool bHasFont) {
  PmsLayout out;
  if (bHasFont) out.margin = CRect(client.left, client.top, client.right, client.top + kPmsMarginHeight);
  // An empty margin, from no font or a client without width, ends the layout here with no buttons
  // and no content; so does a client lower than 22 pixels, which still gets its margin.
  if (out.margin.IsRectEmpty() || client.bottom - out.margin.bottom < kPmsRowHeight) return out;
  out.buttons = CRect(client.left, out.margin.bottom, client.right, out.margin.bottom + kPmsRowHeight);
  for (int i = 0; i < 2; ++i) {
    const int left = out.buttons.left + i * kPmsButtonPitch;
    if (left + kPmsButtonWidth > out.buttons.right) break;
    out.button[i] = CRect(left, out.buttons.top, left + kPmsButtonWidth, out.buttons.bottom);
    out.nButtons = i + 1;
  }
  out.content = CRect(client.left, out.buttons.bottom, client.right, client.bottom);
  return out;
}

// Only the second period is lengthened. As V2, 08300900 gives 30600 to 32520 with an extension of
// 2 minutes; as V1 it would end at 32400. If v1 is empty, v2 takes index 0, so a position doesn't
// tell the source.
int BuildSimPeriods(const std::string& v1, const std::string& v2, int nExtension,
                    std::vector<UINT>& starts, std::vector<UINT>& ends) {
  starts.clear();
  ends.clear();
  int start = 0, end = 0;
  if (!v1.empty()) {
    SplitPeriod(std::atol(v1.c_str()), &start, &end);
    starts.push_back(static_cast<UINT>(start * 60));
    ends.push_back(static_cast<UINT>(end * 60));
  }
  if (!v2.empty()) {
    SplitPeriod(std::atol(v2.c_str()), &start, &end);
    starts.push_back(static_cast<UINT>(start * 60));
    ends.push_back(static_cast<UINT>((end + nExtension) * 60));
  }
  return static_cast<int>(starts.size());
}

void SimRangeHighLow(const SimRangeInput& in, int* pMax, int* pMin) {
  if (in.nCount <= 0) {
    *pMax = *pMin = in.nBasePrice;
    return;
  }
  const int last = std::min(in.nLast, in.nCount - 1);
  int from = in.nFirst;
  int start = in.nBasePrice;
  // A range that starts past the first tick opens at its first valid price, so a distant reference
  // price doesn't stretch it; a range from the first tick on includes the reference price. INT_MIN
  // marks that no price was read.
  if (in.nFirst > 0) {
    start = INT_MIN;
    for (int i = in.nFirst; i <= last; ++i) {
      start = in.priceAt(i);
      from = i;
      if (in.validPrice(start)) break;
    }
    if (start == INT_MIN || !in.validPrice(start)) {
      // None valid: the range starts where the first index points, at the last price read.
      from = in.nFirst;
      if (start == INT_MIN) start = in.nBasePrice;
    }
  }
  int hi = start, lo = start;
  for (int i = from; i <= last; ++i) {
    const int p = in.priceAt(i);
    if (!in.validPrice(p)) continue;
    hi = std::max(hi, p);
    lo = std::min(lo, p);
  }
  if (in.nChart == 3) {
    hi = std::max(hi, in.nBasePrice);
    lo = std::min(lo, in.nBasePrice);
  }
  *pMax = hi;
  *pMin = lo;
}

// Keeps the largest record of a minute, not the sum: 5 at 28810 and 9 at 28850 give 9 for minute
// 28800. Only the last entry is compared, so records must come in time order or a minute appears
// twice.
std::vector<SimMinuteVolume> CollectMinuteVolumes(int nCount, const std::function<int(int)>& timeAt,
                                                  const std::function<int(int)>& volumeAt) {
  std::vector<SimMinuteVolume> out;
  for (int i = 0; i < nCount; ++i) {
    const int t = timeAt(i);
    const int v = volumeAt(i);
    if (!IsValidSeconds(t) || !IsValidDouble(v) || v == INT_MIN) continue;
    const int minute = t / 60 * 60;
    if (!out.empty() && out.back().nMinute == minute) {
      out.back().nVolume = std::max(out.back().nVolume, v);
      continue;
    }
    out.push_back({minute, v});
  }
  return out;
}

std::vector<SimAxisLabel> BuildSimAxisLabels(const std::vector<UINT>& starts,
                                             const std::vector<UINT>& ends, int nCount) {
  std::vector<SimAxisLabel> out;
  const int n = std::min<int>({nCount, static_cast<int>(starts.size()),
                               static_cast<int>(ends.size())});
  std::string pending;
  for (int s = 0; s < n; ++s) {
    const int start = static_cast<int>(starts[s]), end = static_cast<int>(ends[s]);
    if (start == end || end < start) continue;
    for (int t = start; t <= end; t += kPmsLabelStep) {
      const int m = t / 60 * 60;
      std::string label;
      if (m >= start) label = ClockText(m);
      if (t == start && !pending.empty()) {
        // The end of a session and the start of the next share one label: after 08:00 to 08:20, a
        // session from 08:30 opens with 08:20/08:30. The end itself is held back by the continue
        // below.
        label = pending + "/" + label;
        pending.clear();
      }
      pending = label;
      if (t == end && s != n - 1) continue;
      out.push_back({m, label});
    }
  }
  return out;
}

std::vector<SimPriceColumn> BuildSimPriceColumns(const SimPriceLineInput& in,
                                                 SimDayExtremes* pExtremes, int* pLeadX) {
  std::vector<SimPriceColumn> out;
  *pLeadX = INT_MIN;
  auto excluded = [&](int i) { return in.excluded && in.excluded(i); };
  // The lead point is the first tick with valid time and price, whether or not it lies in a
  // session.
  for (int i = std::max(in.nFirst, 0); i < in.nCount; ++i) {
    if (excluded(i) || !IsValidSeconds(in.timeAt(i)) || !in.validPrice(in.priceAt(i))) continue;
    *pLeadX = in.xOfTime(in.timeAt(i));
    break;
  }
  const size_t sessions = std::min<size_t>({in.starts.size(), in.ends.size(), 4});
  auto inSession = [&](int t) {
    for (size_t j = 0; j < sessions; ++j)
      if (static_cast<int>(in.starts[j]) <= t && t <= static_cast<int>(in.ends[j])) return true;
    return false;
  };
  bool started = false;
  bool firstVisited = true;
  SimPriceColumn col;
  bool open = false;
  for (int i = std::max(in.nFirst, 0); i < in.nCount; ++i) {
    if (excluded(i)) continue;
    const int t = in.timeAt(i);
    if (!IsValidSeconds(t)) continue;
    // The session test only finds the first tick; later ones outside the sessions are kept.
    if (!started) {
      if (!inSession(t)) continue;
      started = true;
    }
    const int p = in.priceAt(i);
    if (!in.validPrice(p)) continue;
    const int x = in.xOfTime(t);
    const int y = in.yOfPrice(p);
    if (x <= 0 || y <= 0) continue;
    // Marks the first tick that passed every test above, so an unusable one doesn't use up the
    // exemption from high and low.
    const bool skipHighLow = firstVisited && in.bSkipFirstForHighLow;
    firstVisited = false;
    // A tick behind the open column changes neither the extremes nor the columns, so the line
    // never runs backwards.
    const bool leftOfColumn = open && x < col.x;
    if (!skipHighLow) {
      if (p > pExtremes->nHigh && !leftOfColumn) {
        pExtremes->nHigh = p;
        pExtremes->nHighTime = t;
      }
      if (p < pExtremes->nLow) {
        if (leftOfColumn) continue;
        pExtremes->nLow = p;
        pExtremes->nLowTime = t;
      }
    }
    if (leftOfColumn) continue;
    // Ticks of one x merge: y values 50, 40, 60, 55 leave first 50, top 40, bottom 60 and last 55.
    if (open && x == col.x) {
      col.nTopY = std::min(col.nTopY, y);
      col.nBottomY = std::max(col.nBottomY, y);
      col.nLastY = y;
      col.nLastPrice = p;
      continue;
    }
    if (open) out.push_back(col);
    col = SimPriceColumn{x, y, y, y, y, p};
    open = true;
  }
  if (open) out.push_back(col);
  return out;
}

CWnd* OwnerPaneOf(CWnd* holder) {
  auto* child = dynamic_cast<CTickChildWnd*>(holder);
  return child ? child->GetParentPane() : holder;
}

// Without a pane the system defaults step in; with neither, the own fonts stay as they are.
void CopyPaneFont(CTickModeData* own, CTickModeData* pane) {
  if (!own) return;
  if (pane) {
    own->SetFontSize(pane->GetFontSize());
    own->SetTextFontFace(pane->GetTextFontFace());
    own->SetDigitFontFace(pane->GetDigitFontFace());
  } else if (CSysParam* param = GetSysParam()) {
    own->SetFontSize(param->GetDefaultFont());
    own->SetTextFontFace(param->GetTextFont());
    own->SetDigitFontFace(param->GetDigitFont());
  }
}

}  // namespace pms
