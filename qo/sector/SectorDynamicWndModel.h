#pragma once
// The computing of the sector pane's dynamic chart (CSectorDynamicWnd): the points of its items
// (change ratio on the vertical axis; volume share, or its change against the reference share,
// on the horizontal one; the volume for the bubble's area), their value ranges, and the track of
// a selected sector through the day from minute records. Plain values in, plain values out: the
// window reads the keys and hands their fields over, so each rule is checked case by case.

#include <cstdint>
#include <string>
#include <vector>

#include "feed/Fields.h"

namespace sectordyn {

// The chart's modes (the tabs): 0 and 1 the active sector's members, 2 and 3 the market group
// list; 1 and 3 show the change of the volume share.
inline bool IsShareChangeMode(int nMode) { return nMode == 1 || nMode == 3; }

// What the chart reads of an item's key.
struct ItemQuote {
  bool bHasKey = false;
  bool bValid = false;  // the key's quote is valid
  std::string id, name;
  int nSymbolType = 0;
  int32_t nChangeRatio = FIELD_NO_VALUE;  // field 79, hundredths of a percent
  int32_t nVolume = FIELD_NO_VALUE;       // field 52
  bool bRefShare = false;                 // field 177 could be read as text
  std::string refShareText;               // a fraction: percent = value x 100
};

// What the chart reads of index key 0 and of the second index.
struct IndexQuote {
  bool bExists = false;
  bool bValid = false;
  int32_t nVolume = FIELD_NO_VALUE;  // field 52
  int32_t nUnit = FIELD_NO_VALUE;    // field 128, the volume unit divisor
};

struct SectorPoint {
  std::string id;
  std::string name;
  double x = 0;
  double y = 0;
  int volume = 0;
};

struct Ranges {
  double m_yMax = 0, m_yMin = 0, m_xMax = 0, m_xMin = 0;
  double m_dTotalVolume = 0;   // the market total (index key 0 and the second index)
  double m_dTotalVolume2 = 0;  // the volumes counted for the items
};

// The share in percent of a volume of an item of the symbol type; false when the type's unit
// (index key 0's field 128, type 16) is missing, which stops the item loop.
bool Share(double v, int nSymbolType, const IndexQuote& index0, double dTotal, double* pShare);

// The steps of a repaint, as the window runs them.
void GetChangeRatio(std::vector<SectorPoint>& points, const std::vector<ItemQuote>& items,
                    const IndexQuote& index0, Ranges& r);
// False when the market total could not be read (the points keep their x and volume).
bool GetVolumePC(std::vector<SectorPoint>& points, const std::vector<ItemQuote>& items,
                 const IndexQuote& index0, const IndexQuote& second, Ranges& r);
bool GetVolumePCChange(std::vector<SectorPoint>& points, const std::vector<ItemQuote>& items,
                       const IndexQuote& index0, const IndexQuote& second, Ranges& r);
// Every step: ranges start at -1..1 and 0..1, change ratios, shares (or their changes), the
// points sorted by volume (stable, largest first), the horizontal range widened by half.
void ComputeRanges(int nMode, std::vector<SectorPoint>& points, const std::vector<ItemQuote>& items,
                   const IndexQuote& index0, const IndexQuote& second, Ranges& r);

// One minute record of a series: its time (seconds since midnight), last price and volume.
struct MinuteRecord {
  int32_t nTime = 0;
  int32_t nPrice = 0;
  int32_t nVolume = 0;
};
// A track point before it is mapped to pixels: the share (or its change) and the change ratio
// in percent; nTime is the record's time (the current point: the sector's field 47).
struct TrackValue {
  double x = 0;
  double ratio = 0;
  int32_t nTime = 0;
};
struct TrackInput {
  int nMode = 0;
  std::vector<MinuteRecord> index0, second, sector;
  bool bSecond = false;                 // a valid second index
  int32_t nSectorRef = FIELD_NO_VALUE;  // the sector's field 6
  // The share rule of the bubbles (Share), so a track meets its bubble; 3 is plain percent.
  int nSymbolType = 3;
  IndexQuote index0Quote;  // index key 0's unit (field 128) for type 16
  bool bRefShare = false;  // the sector's field 177 as text
  std::string refShareText;
  // The current point: the sector's fields 47, 52 and 79, the indices' field 52.
  int32_t nNowTime = FIELD_NO_VALUE, nNowVolume = FIELD_NO_VALUE, nNowRatio = FIELD_NO_VALUE;
  int32_t nIndex0Volume = FIELD_NO_VALUE, nSecondVolume = FIELD_NO_VALUE;
};
// The change ratio of a price against a reference, in hundredths of a percent; 0 without one.
int32_t CalcChangeRatio(int32_t nRef, int32_t nPrice);
// The track from the minute series (sampled at most 30000 points, cumulated volumes, dirty
// ratios outside -100 .. 100 percent dropped and reported in pDirtyTimes as "hh:mm"), then the
// current point.
std::vector<TrackValue> BuildTrackValues(const TrackInput& in,
                                         std::vector<std::string>* pDirtyTimes);

// The second index of a market: by the exchange of index key 0 and the pane's sub-exchange.
std::string SecondIndexId(int nExchId, const std::string& subExchange);
// The market group list of modes 2 and 3 by the exchange of index key 0 (empty: none).
std::string GroupListText(int nExchId);

}  // namespace sectordyn
