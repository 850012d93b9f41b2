#pragma once
// The rules behind the quote list pane's cell cues, K-bar values and message expiry, as pure
// functions over explicit values and an explicit clock, so that the pane and its tests share
// one source of truth.

#include <cstdint>
#include <ctime>
#include <map>
#include <utility>
#include <vector>

#include "qo/quotelist/QuotePaneTypes.h"

namespace quotecue {

// The colour slot of no cue; also the grid's background slot.
inline constexpr int kNoCueColour = 20;
inline constexpr int kUpColour = 28;
inline constexpr int kDownColour = 29;
inline constexpr int kFlatMessageColour = 27;
inline constexpr int kLastPriceColour = 35;
inline constexpr int kTickVolumeColour = 34;

// (list row, field id) to the cue of that cell.
using CueMap = std::map<std::pair<int, int>, CCellCue>;

// The colour of a quote cell's cue: fields 1 and 2 compare the last price (48) with the open (7),
// 48 and 51 always cue, any other field none. *pActive tells whether the rule produced a cue.
int QuoteCueColour(int nField, int32_t nLast, int32_t nOpen, bool* pActive);
// The colour of a message cell from the direction of the matched alert record (no match counts
// as direction 2).
int MessageCueColour(bool bMatched, int nDirection, bool* pActive);

// A cue set now: it shows until one second after it was set.
CCellCue MakeCue(int nColour, bool bActive, time_t now);
// Expired once its expiry lies before now less one second (more than two whole seconds after it
// was set).
bool IsCueExpired(const CCellCue& cue, time_t now);
// One expiry pass in key order. Without bApply the pass stops at the first expired cue and
// changes nothing; with it every expired cue loses its colour and flag (it stays in the map) and
// its list row is reported, in key order, for a repaint.
std::vector<int> ExpireCues(CueMap& cues, time_t now, bool bApply);

// Stores the K-bar values of a list row; true when they were new or changed.
bool StoreKBarValues(std::map<int, CKBarValues>& values, int nListRow, const CKBarValues& now);

// A message taken at `recordTime` (already one second on) has expired when now less one second
// lies in a later minute.
bool IsMessageExpired(time_t recordTime, time_t now);

}  // namespace quotecue
