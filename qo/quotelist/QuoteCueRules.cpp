#include "qo/quotelist/QuoteCueRules.h"

#include "feed/Fields.h"

namespace quotecue {

int QuoteCueColour(int nField, int32_t nLast, int32_t nOpen, bool* pActive) {
  bool active = false;
  int colour = kNoCueColour;
  switch (nField) {
    case 1:
    case 2:
      if (nLast != FIELD_NO_VALUE && nOpen != FIELD_NO_VALUE && nLast != nOpen) {
        colour = nLast > nOpen ? kUpColour : kDownColour;
        active = true;
      }
      break;
    case 48:
      colour = kLastPriceColour;
      active = true;
      break;
    case 51:
      colour = kTickVolumeColour;
      active = true;
      break;
    default:
      break;
  }
  if (pActive) *pActive = active;
  return colour;
}

int MessageCueColour(bool bMatched, int nDirection, bool* pActive) {
  if (pActive) *pActive = true;
  switch (bMatched ? nDirection : 2) {
    case 0:
      return kUpColour;
    case 1:
      return kDownColour;
    case 2:
      return kFlatMessageColour;
    default:
      return kNoCueColour;
  }
}

CCellCue MakeCue(int nColour, bool bActive, time_t now) {
  CCellCue cue;
  cue.colour = nColour;
  cue.expiry = now + 1;
  cue.active = bActive ? 1 : 0;
  return cue;
}

bool IsCueExpired(const CCellCue& cue, time_t now) { return cue.expiry < now - 1; }

std::vector<int> ExpireCues(CueMap& cues, time_t now, bool bApply) {
  std::vector<int> rows;
  for (auto& [key, cue] : cues) {
    if (!IsCueExpired(cue, now)) continue;
    if (!bApply) break;
    cue.colour = kNoCueColour;
    cue.active = 0;
    rows.push_back(key.first);
  }
  return rows;
}

bool StoreKBarValues(std::map<int, CKBarValues>& values, int nListRow, const CKBarValues& now) {
  auto it = values.find(nListRow);
  if (it == values.end()) {
    values.emplace(nListRow, now);
    return true;
  }
  CKBarValues& old = it->second;
  if (old.open == now.open && old.high == now.high && old.low == now.low && old.close == now.close)
    return false;
  old = now;
  return true;
}

bool IsMessageExpired(time_t recordTime, time_t now) {
  // Floor division: minutes before 1970 stay in order too.
  auto minute = [](time_t t) { return t >= 0 ? t / 60 : (t - 59) / 60; };
  return minute(now - 1) > minute(recordTime);
}

}  // namespace quotecue
