#pragma once
// The steps the small K-line charts share (the tick pane's and the strategy view's): the tool
// areas over the chart model, the load and the realtime shift of the visible bars, the scales and
// titles, the drawing of the two areas, the frequency menu and the value popup. Each chart keeps
// its own state and passes it in.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CCmdUI;
class CDC;
class CFont;
class CFontRef;
class CMenu;
class CQOIconButton;
class CStockKey;
class CTAObj;
class CToolYValueWnd;
class CWnd;
class IColorScheme;
struct AreaInfo;
class IKChartSettings;
struct ToolAnchor;

namespace tickkline {

template <typename T>
T ReadAt(const void* pRecord, size_t offset) {
  T value{};
  std::memcpy(&value, static_cast<const unsigned char*>(pRecord) + offset, sizeof value);
  return value;
}
// A notice's leading symbol text, at most nSize bytes.
std::string RecordSymbol(const void* pRecord, size_t nSize);
// Whether a history or chart-data notice carries the model's frequency for freq at offset.
bool IsFreqNotice(CTAObj& ta, CStockKey* pKey, int nFreq, const void* pRecord, size_t offset);

bool IsFreqCommand(UINT nId);
// The two value popups and the frequency button with its face (a resource library without the
// bitmap leaves the button plain; it still opens the menu); false when one is not created.
bool CreateChartChildren(CWnd& owner, CToolYValueWnd& value, CToolYValueWnd& time,
                         CQOIconButton& button, UINT nPopupId, UINT nButtonId, UINT nBitmap);
// A chart model on the chart services; null when out of memory.
std::unique_ptr<CTAObj> NewChartModel();
// The extent of the scale's widest label "999999." in the font; empty without font or window.
CSize MeasureScaleText(CWnd& wnd, CFontRef* pFont);
void MoveToRect(CWnd& wnd, const CRect& rc);

// ---- The tool areas ----
// nArea -1 the chart, else the area.
BOOL AreaRect(const CRect& rcChart, const CRect (&areas)[2], int nArea, RECT* pRect);
// The area under the point (edges included), one lower when the main area is empty; -1 for none.
int HitTestAreas(const CRect (&areas)[2], const POINT& pt);
BOOL FillAreaInfo(CTAObj* pTA, const CRect (&areas)[2], int nArea, int nOffset, int nFreq,
                  AreaInfo* pInfo);
BOOL PointToAnchor(CTAObj& ta, CStockKey* pKey, int nArea, const CRect& rcArea, int nOffset,
                   const POINT& pt, ToolAnchor* pAnchor);
BOOL AnchorToPoint(CTAObj* pTA, const CRect (&areas)[2], int nOffset, int nArea, POINT* pPoint,
                   const ToolAnchor* pAnchor, bool bClamp, int* pFlag);
// nShownFreq the chart's frequency: an anchor of another one is not found.
BOOL FindAnchor(CTAObj* pTA, CStockKey* pKey, int nShownFreq, int nArea, int nFreq, int nDate,
                int nTime, double dValue, ToolAnchor* pAnchor, int* pInRange);
struct AnchorMove {
  int* pNewArea = nullptr;
  bool* pLeftAtTop = nullptr;
  bool* pLeftAtBottom = nullptr;
  bool atNewest = false;  // out: the anchor ended on the newest bar
};
BOOL MoveAnchor(CTAObj& ta, CStockKey* pKey, const CRect (&areas)[2], int nArea,
                const ToolAnchor& from, ToolAnchor* pTo, int dx, int dy, AnchorMove& move);
BOOL IsAnchorVisible(CTAObj* pTA, CStockKey* pKey, const ToolAnchor* pAnchor);
void AnchorTipText(CTAObj* pTA, CStockKey* pKey, const ToolAnchor* pAnchor, std::string* pText);
// Shows the popup with the text at x, centred on yCenter, moving it only when it changed.
void PlaceValuePopup(CWnd& owner, CToolYValueWnd& popup, const std::string& text, COLORREF crText,
                     COLORREF crBack, CFont* pFont, int x, int yCenter);
// Shows the popup with the text centred on x at top, moved left as far as its right side would
// pass nRight; moved only when it changed.
void PlaceTimePopup(CWnd& owner, CToolYValueWnd& popup, const std::string& text, COLORREF crText,
                    COLORREF crBack, CFont* pFont, int x, int top, int nRight);

// ---- Bars ----
struct BarRange {
  int first = 0;
  int last = 0;
  int blank = 2;     // empty slots right of the newest bar
  int capacity = 0;  // slots
};
// Loads the bars and indicators and fits the view to the newest bars; the range is kept when the
// model refuses.
BOOL LoadVisibleBars(CTAObj& ta, IColorScheme* pColors, CStockKey* pKey, bool bRelease,
                     BarRange& range);
BOOL CalcIndicatorRows(CTAObj* pTA, CStockKey* pKey, int nFirst, int nLast);
// Takes the realtime bars in and shifts the view; on a tick frequency a spent blank margin
// becomes capacity / nTickBlankDivisor. Answers the number of bars added.
int AddRealtimeBars(CTAObj& ta, CStockKey* pKey, int nFreq, int nTickBlankDivisor, BarRange& range);
// Repaints the newest bar's column and the areas whose place moved since prev.
void InvalidateNewestBar(CWnd& wnd, CTAObj& ta, const CRect& rcChart, CRect (&prev)[2],
                         bool bUpdateEachArea);

// ---- Scales ----
struct ScaleRanges {
  double mainHigh = -1e8;
  double mainLow = 1e8;
  double subHigh = -1e8;
  double subLow = 1e8;
  int subLabels = 0;
};
BOOL CalcScales(CTAObj& ta, CStockKey* pKey, IKChartSettings* pSettings, const CRect (&areas)[2],
                int nOffset, int nLast, ScaleRanges& ranges);
// The title rectangles of the two areas, the main one right of the button.
void CalcTitleRects(CWnd& wnd, CTAObj& ta, CStockKey* pKey, IKChartSettings* pSettings,
                    const CRect (&areas)[2], CRect (&titles)[2]);

// ---- Drawing ----
struct DrawArgs {
  CDC* pDC = nullptr;
  CTAObj* pTA = nullptr;
  CStockKey* pKey = nullptr;
  IKChartSettings* pSettings = nullptr;
  CRect client;
  CRect priceScale;
  CRect timeAxis;
  int offset = 0;
  int first = 0;
  int last = 0;
  COLORREF frame = 0;
  COLORREF timeText = 0;
  CFont* pLabelFont = nullptr;
  int lineWidth = 1;
  int halfText = 0;  // the scale labels sit this much above their areas
};
// The grid and the bars with their overlays.
void DrawMainArea(const DrawArgs& args, const CRect& rcMain);
// The sub-chart of the indicator and the time axis.
void DrawSubArea(const DrawArgs& args, const CRect& rcSub, int nIndicator);

// ---- The frequency menu ----
// The popup of the menu resource with the adjusted items removed without adjusted data (and the
// tick item when asked) and the frequency's item checked; null when it does not load.
CMenu* LoadFrequencyMenu(CMenu& menu, UINT nMenuId, CStockKey* pKey, int nFreq, bool bDropTick);
// Opens the popup at the button; a choice comes back as a command to the owner.
void TrackFrequencyMenu(CWnd& owner, CMenu& menu, CMenu* pPopup, const CRect& rcButton,
                        UINT nFlags);
void UpdateFrequencyCommand(CCmdUI* pCmdUI, CStockKey* pKey, int nShownFreq);

}  // namespace tickkline
