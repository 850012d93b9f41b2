/*
 * Turns quotes and minute records into the positions, sizes and axis ranges of a bubble chart,
 * with no drawing and no state between calls. ComputeRanges is the path for the bubbles: change
 * ratios give the heights, then one of two volume passes gives the places across, and the result
 * is sorted for drawing. BuildTrackValues follows one symbol through the day with the same Share
 * arithmetic, so that track and bubbles share a scale. The caller supplies quotes already read,
 * where FIELD_NO_VALUE marks an absent number.
 */
#include "qo/sector/SectorDynamicWndModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace sectordyn {

namespace {

bool HasVolume(const IndexQuote& q) { return q.nVolume != FIELD_NO_VALUE && q.nVolume > 0; }

// The market total of index key 0 and, when it is valid, the second index; false when one of
// them has no volume.
bool MarketTotal(const IndexQuote& index0, const IndexQuote& second, double* pTotal) {
  if (!index0.bExists || !index0.bValid || !HasVolume(index0)) return false;
  double total = index0.nVolume;
  // An invalid second index is left out of the total, but a valid one without volume fails the
  // call, since index 0 alone would make each share too large.
  if (second.bExists && second.bValid) {
    if (!HasVolume(second)) return false;
    total += second.nVolume;
  }
  *pTotal = total;
  return true;
}

// The text holds a fraction: "0.025" gives 2.5 percent. -1 stands for a reference that was not
// read.
double RefSharePercent(bool bRead, const std::string& text) {
  return bRead ? std::atof(text.c_str()) * 100 : -1;
}

}  // namespace

// The share in percent, with the divisor chosen by symbol type because volumes come in different
// units. For type 3, a volume of 500 in a total of 20000 gives 2.5. dTotal must not be zero; the
// callers check that first. False means type 16 without a unit in the index quote, and *pShare is
// then untouched.
bool Share(double v, int nSymbolType, const IndexQuote& index0, double dTotal, double* pShare) {
  if (nSymbolType == 3 || nSymbolType == 4) {
    *pShare = v * 100 / dTotal;
    return true;
  }
  if (nSymbolType == 16) {
    if (index0.nUnit == FIELD_NO_VALUE) return false;
    const double d = index0.nUnit == 0 ? 1 : index0.nUnit;
    *pShare = v * 100 / (d * dTotal);
    return true;
  }
  *pShare = v * 100 / (dTotal * 10000);
  return true;
}

void GetChangeRatio(std::vector<SectorPoint>& points, const std::vector<ItemQuote>& items,
                    const IndexQuote& index0, Ranges& r) {
  points.resize(items.size());
  if (!index0.bExists || !index0.bValid) return;
  for (size_t i = 0; i < items.size(); ++i) {
    SectorPoint& p = points[i];
    const ItemQuote& item = items[i];
    p.y = 0;
    if (!item.bHasKey || !item.bValid) continue;
    p.id = item.id;
    p.name = item.name;
    if (item.nChangeRatio == FIELD_NO_VALUE) continue;
    // Ratios arrive in hundredths of a percent: 250 becomes 2.5.
    p.y = item.nChangeRatio * 0.01;
    r.m_yMin = std::min(r.m_yMin, p.y);
    r.m_yMax = std::max(r.m_yMax, p.y);
  }
  // One percent of room above and below, so that extreme bubbles stay off the edge. With changes
  // from -0.4 to 2.5 and the starting range -1 to 1, the axis runs from -2 to 3.5.
  r.m_yMax += 1;
  r.m_yMin -= 1;
}

bool GetVolumePC(std::vector<SectorPoint>& points, const std::vector<ItemQuote>& items,
                 const IndexQuote& index0, const IndexQuote& second, Ranges& r) {
  double total = 0;
  if (!MarketTotal(index0, second, &total)) return false;
  r.m_dTotalVolume = total;
  r.m_dTotalVolume2 = 0;
  for (size_t i = 0; i < items.size() && i < points.size(); ++i) {
    SectorPoint& p = points[i];
    const ItemQuote& item = items[i];
    p.x = 0;
    p.volume = 0;
    if (!item.bHasKey) continue;
    const int32_t v = item.nVolume;
    // A volume not below the market's total is not plausible, so the point stays at share 0 and
    // volume 0.
    if (v == FIELD_NO_VALUE || r.m_dTotalVolume == 0 || !(v < r.m_dTotalVolume)) continue;
    p.volume = v;
    r.m_dTotalVolume2 += v;
    if (!Share(v, item.nSymbolType, index0, r.m_dTotalVolume, &p.x)) break;
    r.m_xMax = std::max(r.m_xMax, p.x);
  }
  return true;
}

bool GetVolumePCChange(std::vector<SectorPoint>& points, const std::vector<ItemQuote>& items,
                       const IndexQuote& index0, const IndexQuote& second, Ranges& r) {
  double total = 0;
  if (!MarketTotal(index0, second, &total)) return false;
  r.m_dTotalVolume = total;
  for (size_t i = 0; i < items.size() && i < points.size(); ++i) {
    SectorPoint& p = points[i];
    const ItemQuote& item = items[i];
    p.x = 0;
    p.volume = 0;
    if (!item.bHasKey || !item.bValid) continue;
    const int32_t v = item.nVolume;
    if (v == FIELD_NO_VALUE || v < 0 || !(r.m_dTotalVolume > 0) || !(v < r.m_dTotalVolume))
      continue;
    p.volume = v;
    double share = 0;
    if (!Share(v, item.nSymbolType, index0, r.m_dTotalVolume, &share)) break;
    const double ref = RefSharePercent(item.bRefShare, item.refShareText);
    // Without a reference share the change is unknown and the point sits at 0, rather than showing
    // the whole share as a gain.
    p.x = share != -1 && ref != -1 ? share - ref : 0;
    r.m_xMax = std::max(r.m_xMax, p.x);
    r.m_xMin = std::min(r.m_xMin, p.x);
  }
  return true;
}

void ComputeRanges(int nMode, std::vector<SectorPoint>& points, const std::vector<ItemQuote>& items,
                   const IndexQuote& index0, const IndexQuote& second, Ranges& r) {
  r.m_yMax = 1;
  r.m_yMin = -1;
  r.m_xMax = 1;
  r.m_xMin = 0;
  // Must come before the volume passes: it sizes points, and they fill only entries that exist.
  // Sorting has to wait until both are done, because until then points[i] belongs to items[i].
  GetChangeRatio(points, items, index0, r);
  if (IsShareChangeMode(nMode)) {
    r.m_xMin = -1;
    GetVolumePCChange(points, items, index0, second, r);
    r.m_xMin *= 1.5;
  } else {
    GetVolumePC(points, items, index0, second, r);
  }
  // The largest bubbles first: they are drawn under the smaller ones.
  std::stable_sort(points.begin(), points.end(),
                   [](const SectorPoint& a, const SectorPoint& b) { return a.volume > b.volume; });
  // Room at the right: a largest share of 4 ends the axis at 6.
  r.m_xMax *= 1.5;
}

int32_t CalcChangeRatio(int32_t nRef, int32_t nPrice) {
  if (nRef == FIELD_NO_VALUE || nRef == 0 || nPrice == FIELD_NO_VALUE) return 0;
  // Widened to 64 bits so that the subtraction cannot overflow. A reference of 200 and a price of
  // 205 give 5 * 10000 / 200 = 250, which is 2.5 percent.
  const int64_t diff = int64_t{nPrice} - nRef;
  if (diff == FIELD_NO_VALUE) return 0;
  return static_cast<int32_t>(std::llround(static_cast<double>(diff) * 10000.0 / nRef));
}

std::vector<TrackValue> BuildTrackValues(const TrackInput& in,
                                         std::vector<std::string>* pDirtyTimes) {
  std::vector<TrackValue> track;
  auto add = [&](double total, double volume, double ratio, int32_t time) {
    // A total without volume places no point.
    if (!(total > 0)) return;
    TrackValue v;
    if (!Share(volume, in.nSymbolType, in.index0Quote, total, &v.x)) return;
    if (IsShareChangeMode(in.nMode))
      v.x = in.bRefShare ? v.x - std::atof(in.refShareText.c_str()) * 100 : 0;
    v.ratio = ratio;
    v.nTime = time;
    track.push_back(v);
  };
  // Record time -> the record numbers of index key 0, the second index and the sector.
  std::map<int32_t, std::array<int, 3>> byTime;
  auto enter = [&](const std::vector<MinuteRecord>& series, int slot) {
    for (size_t i = 0; i < series.size(); ++i) {
      // Series are matched by time, not by position, as one may lack a minute that another has. -1
      // marks a series without a record at that time; for a repeated time the last record wins.
      auto [it, fresh] = byTime.try_emplace(series[i].nTime, std::array<int, 3>{-1, -1, -1});
      it->second[static_cast<size_t>(slot)] = static_cast<int>(i);
    }
  };
  enter(in.index0, 0);
  if (in.bSecond) enter(in.second, 1);
  enter(in.sector, 2);
  int countS = static_cast<int>(in.sector.size());
  // Thins very long series: 60000 records are read in steps of 2, fewer than that one by one.
  const int step = std::max(1, countS / 30000);
  countS = std::min(countS, static_cast<int>(in.index0.size()));
  if (in.bSecond) countS = std::min(countS, static_cast<int>(in.second.size()));
  int64_t c0 = 0, c1 = 0, cs = 0;
  for (int s = step; s < countS; s += step) {
    const MinuteRecord& rec = in.sector[static_cast<size_t>(s)];
    const std::array<int, 3>& at = byTime[rec.nTime];
    // Skipped before any sum grows, so that the sector's and the market's running volumes cover
    // the same minutes.
    if (at[0] < 0 || (in.bSecond && at[1] < 0)) continue;
    c0 += in.index0[static_cast<size_t>(at[0])].nVolume;
    if (in.bSecond) c1 += in.second[static_cast<size_t>(at[1])].nVolume;
    cs += rec.nVolume;
    if (cs <= 0 || c0 + c1 <= 0) continue;
    const double ratio = CalcChangeRatio(in.nSectorRef, rec.nPrice) * 0.01;
    // A move beyond 100 percent is taken as a bad price: it gives no point and its time is
    // reported if the caller asked, but its volume stays in the sums.
    if (ratio < -100 || ratio > 100) {
      if (pDirtyTimes) {
        char buf[16];
        // nTime counts seconds of the day: 34200 prints as 09:30.
        std::snprintf(buf, sizeof buf, "%02d:%02d", rec.nTime / 3600, rec.nTime / 60 % 60);
        pDirtyTimes->push_back(buf);
      }
      continue;
    }
    add(static_cast<double>(c0 + c1), static_cast<double>(cs), ratio, rec.nTime);
  }
  // The current point from the quotes.
  if (in.nNowVolume != FIELD_NO_VALUE && in.nNowRatio != FIELD_NO_VALUE &&
      in.nIndex0Volume != FIELD_NO_VALUE) {
    double total = in.nIndex0Volume;
    if (in.bSecond && in.nSecondVolume != FIELD_NO_VALUE) total += in.nSecondVolume;
    add(total, in.nNowVolume, in.nNowRatio * 0.01, in.nNowTime);
  }
  return track;
}

// For exchanges 1 to 3 the second index is the counterpart of the sub-exchange, so that both
// together make up the market total. Empty means there is none.
std::string SecondIndexId(int nExchId, const std::string& subExchange) {
  if (nExchId >= 1 && nExchId <= 3) {
    if (subExchange == "T") return "OTC.TW";
    if (subExchange == "O") return "TSE.TW";
    return {};
  }
  return nExchId == 8 ? "399001.SZ" : std::string();
}

std::string GroupListText(int nExchId) {
  switch (nExchId) {
    case 1:
    case 2:
      return "G00010,G10010050";
    case 7:
      return "G02040,G12M20050";
    case 8:
    case 9:
      return "G02040,G12M10050";
    default:
      return {};
  }
}

}  // namespace sectordyn
