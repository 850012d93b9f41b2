#pragma once
// The rules of the pre-market simulated-match window and its chart that need no window: which
// symbols have the simulation, the window's button row, the simulation periods from the
// symbol's attributes, the chart's price range, its per-minute volumes, its time-axis labels
// and the columns of its price line. The windows (TickPMSWnd.h, TickPMSChartWnd.h) feed them.

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CTickModeData;
class CWnd;

namespace pms {

// The simulated ticks of the symbol key.
inline constexpr int kSimTickSet = 48;
// The two modes of the window: the list and the chart.
inline constexpr int kModeList = 1;
inline constexpr int kModeChart = 2;

// Exchange 3 with symbol type 9, or type 6 but not its sub type 1.
bool HasPreMarketSim(int nExchange, int nSymbolType, int nSubType);

// The window's areas: a top margin of 2 pixels, a button row of 20 and the children's place
// below; the buttons (list, then chart) 32 wide, 36 apart, as many as fit in the row.
struct PmsLayout {
  CRect margin;
  CRect buttons;
  CRect content;
  CRect button[2];
  int nButtons = 0;
};
PmsLayout CalcPmsLayout(const CRect& client, bool bHasFont);

// The periods of the simulation from the attribute texts "V1" and "V2" (HHMMhhmm, empty: no
// period): the second ends nExtension minutes after its attribute time. The count of periods.
int BuildSimPeriods(const std::string& v1, const std::string& v2, int nExtension,
                    std::vector<UINT>& starts, std::vector<UINT>& ends);

// The price range of ticks nFirst..nLast. From 0 it starts at the base price, from later at the
// first valid price (or the last price read when none is valid); every valid price widens it;
// "Chart" 3 takes the base price in as well. No tick at all: the base price alone.
struct SimRangeInput {
  int nCount = 0;  // ticks of the set
  int nFirst = 0;
  int nLast = -1;
  int nBasePrice = 0;
  int nChart = 2;
  std::function<int(int)> priceAt;
  std::function<bool(int)> validPrice;
};
void SimRangeHighLow(const SimRangeInput& in, int* pMax, int* pMin);

// One volume line a minute: the largest single-tick volume of the minute, ticks in order, a
// new entry whenever the minute changes. Ticks without a valid time or volume are left out.
struct SimMinuteVolume {
  int nMinute = 0;  // seconds of the day, whole minutes
  int nVolume = 0;
};
std::vector<SimMinuteVolume> CollectMinuteVolumes(int nCount, const std::function<int(int)>& timeAt,
                                                  const std::function<int(int)>& volumeAt);

// The time-axis labels every 5 minutes from each period's start. A period end that is not the
// last period's is not placed: its label joins the next period's first one as "a/b".
struct SimAxisLabel {
  int nTime = 0;  // whole minutes, where the label is centred
  std::string text;
};
std::vector<SimAxisLabel> BuildSimAxisLabels(const std::vector<UINT>& starts,
                                             const std::vector<UINT>& ends, int nCount);

// The price line's columns: one per x, with the extent of the ticks drawn there.
struct SimPriceColumn {
  int x = 0;
  int nFirstY = 0;
  int nTopY = 0;     // smallest y
  int nBottomY = 0;  // largest y
  int nLastY = 0;
  int nLastPrice = 0;
};
struct SimPriceLineInput {
  int nCount = 0;
  int nFirst = 0;  // the first tick to visit
  // The sessions a tick must fall in before the line starts (the first four with a length).
  std::vector<UINT> starts, ends;
  bool bSkipFirstForHighLow = false;  // a price kind 2 symbol's first tick
  std::function<int(int)> timeAt;
  std::function<int(int)> priceAt;
  std::function<bool(int)> excluded;  // may be empty
  std::function<bool(int)> validPrice;
  std::function<int(int)> xOfTime;
  std::function<int(int)> yOfPrice;
};
struct SimDayExtremes {
  int nHigh = INT_MIN;
  int nHighTime = INT_MIN;
  int nLow = INT_MAX;
  int nLowTime = INT_MIN;
};
// *pLeadX: the x of the first tick that can be drawn (the lead-in runs there), INT_MIN when none.
std::vector<SimPriceColumn> BuildSimPriceColumns(const SimPriceLineInput& in,
                                                 SimDayExtremes* pExtremes, int* pLeadX);

// The list and the chart sit in a tick child of the window: their pane is that child's pane.
CWnd* OwnerPaneOf(CWnd* holder);

// The font of the own mode data: the pane's size and faces, the program's defaults without a
// pane's mode data.
void CopyPaneFont(CTickModeData* own, CTickModeData* pane);

}  // namespace pms
