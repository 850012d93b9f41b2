#pragma once
// The Fibonacci and angle tools: the retracement (nine price levels of a swing), the Gann fan
// (nine rays of the anchors' rectangle), the Fibonacci arcs, fan and time zones, and the rate
// block (three lines at fixed fractions of the height). The geometry is kept in pure functions
// so that it can be checked by hand.

#include <functional>
#include <string>
#include <vector>

#include "qo/chart/TrendTool.h"

namespace fibo {

// ---- Retracement ----
inline constexpr int kLevelCount = 9;
// The levels in thousandths of the swing.
inline constexpr int kLevels[kLevelCount] = {0, 236, 382, 500, 618, 1000, 1618, 2618, 4236};
// The level drawn dotted (0.500).
inline constexpr int kDottedLevel = 3;
// "0", "0.236", ..., "1.000", "4.236".
std::string RatioText(int nEntry);
// "price ( ratio)", or the price alone without a ratio.
std::string LevelLabel(const std::string& price, const std::string& ratio);
// The value of level i of a swing from the later end's value to the earlier end's.
double LevelValue(double dLater, double dEarlier, int i);

// ---- Arcs ----
inline constexpr double kArcFanRatios[3] = {0.382, 0.5, 0.618};
struct HalfArc {
  CRect box;
  POINT start{};
  POINT end{};
  bool bDrawn = false;  // start and end differ
};
// The half circle of ratio k around the later point R, facing the earlier point L.
HalfArc ArcFor(POINT L, POINT R, double k);
// The arcs' hit region, which also clips their drawing: the band along L-R and, for each ratio,
// the half ring facing L, a pixel and a half wide either side of the drawn arc. False when L and
// R share a column.
bool ArcRegion(POINT L, POINT R, CRgn* pRgn);

// ---- Fan and rate block ----
inline constexpr double kRateRatios[3] = {0.0, 0.333, 0.666};
// The end of the line from L through the point k of the height before R, where it leaves the
// area (bottom edge when falling, top when rising, else the right edge); false when L and R lie
// on one row.
bool FanLineEnd(POINT L, POINT R, double k, const RECT& rcArea, POINT* pEnd);

// ---- Time zones ----
struct ZoneLine {
  int x = 0;
  int nFib = 0;  // 1, 2, 3, 5, 8, ...
};
// Walks from x0 to the right edge in steps of the spacing; barAt gives the bar under an x. A line
// stands on the bars numbered 1, 2, 3, 5, 8, ... (the anchor's bar being 1).
std::vector<ZoneLine> ZoneLines(int x0, int nRight, int nSpacing,
                                const std::function<int(int x)>& barAt);
// Labels stand on the even numbers.
inline bool ZoneHasLabel(int nFib) { return nFib % 2 == 0; }

// ---- Gann fan ----
inline constexpr int kGannRays = 9;
// Directions of the rays from anchor 0: (dx/8, dy) ... (dx, dy) ... (dx, dy/8).
void GannDirections(int dx, int dy, POINT out[kGannRays]);
// The area cut at anchor 0 towards anchor 1.
CRect GannRayRect(POINT a0, POINT a1, const RECT& rcArea);
// The dotted rectangle of the two anchors.
CRect GannFrame(POINT a0, POINT a1);

}  // namespace fibo

// The retracement's and the Gann fan's keys: before the band is stretched, Up and Down move its
// start (both anchors) with the pointer instead of stretching it.
class CSwingTool : public CTrendTool {
  DECLARE_DYNAMIC(CSwingTool)

 public:
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
};

// Fibonacci retracement (tool 5).
class CFibRetracementTool : public CSwingTool {
  DECLARE_DYNAMIC(CFibRetracementTool)

 public:
  static constexpr int kId = 5;
  static constexpr int kSlotBand = kSlotToolLineBase + kId;

  int GetToolId() const override { return kId; }
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) override;
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem, bool bAnyFrequency,
                   bool bFlag) override;
  BOOL CanPlaceItem(CToolPaneBase* pPane, const ToolItem* pItem) override;
  // The straight line of the swing (the selection tool's outline); the placement's band adds
  // the levels.
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

  // The rows of the item's levels in order (clamped to the area); empty when it has none.
  std::vector<int> LevelRows(CToolPaneBase* pPane, const ToolItem& item);

 private:
  void DrawRetracementLevels(CToolPaneBase* pPane, CDC* pDC, const ToolItem& item, const CRect& rcArea,
                  COLORREF colour);
  bool m_bBand = false;  // the placement's band is being drawn
  bool m_bAfterHit = false;  // repainting after a hit: the labels are only invalidated
};

// Gann fan (tool 6).
class CGannTool : public CSwingTool {
  DECLARE_DYNAMIC(CGannTool)

 public:
  static constexpr int kId = 6;

  int GetToolId() const override { return kId; }
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;
  // The dotted rectangle of the anchors and the nine rays from anchor 0, in the DC's pen.
  static void DrawGannFan(CDC* pDC, POINT a0, POINT a1, const RECT& rcArea, COLORREF colour,
                          bool bXor);

 protected:
  BOOL HitShape(CToolPaneBase* pPane, POINT p0, POINT p1, POINT pt, const CRect& rcArea) override;
};

// Fibonacci arcs (tool 7).
class CFibArcTool : public CTrendTool {
  DECLARE_DYNAMIC(CFibArcTool)

 public:
  static constexpr int kId = 7;

  int GetToolId() const override { return kId; }
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

 protected:
  BOOL HitShape(CToolPaneBase* pPane, POINT p0, POINT p1, POINT pt, const CRect& rcArea) override;
};

// Fibonacci fan (tool 8) and, with other ratios and without the dotted segment, the rate block
// (tool 10).
class CFibFanTool : public CTrendTool {
  DECLARE_DYNAMIC(CFibFanTool)

 public:
  static constexpr int kId = 8;

  int GetToolId() const override { return kId; }
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

 protected:
  BOOL HitShape(CToolPaneBase* pPane, POINT p0, POINT p1, POINT pt, const CRect& rcArea) override;
  virtual const double* Ratios() const { return fibo::kArcFanRatios; }
  virtual bool HasSegment() const { return true; }
  // The lines from L, each to its end; the flat case as the kind has it.
  std::vector<std::pair<POINT, POINT>> Lines(POINT L, POINT R, const CRect& rcArea, bool bHitTest);
};

class CRateBlockTool : public CFibFanTool {
  DECLARE_DYNAMIC(CRateBlockTool)

 public:
  static constexpr int kId = 10;

  int GetToolId() const override { return kId; }

 protected:
  const double* Ratios() const override { return fibo::kRateRatios; }
  bool HasSegment() const override { return false; }
};

// Fibonacci time zones (tool 9): vertical lines across the whole chart.
class CFibSectionTool : public CVertTool {
  DECLARE_DYNAMIC(CFibSectionTool)

 public:
  static constexpr int kId = 9;

  int GetToolId() const override { return kId; }
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem, bool bAnyFrequency,
                   bool bFlag) override;
  BOOL IsDuplicateItem(CToolPaneBase* pPane, ToolItem* pItem) override;
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

  // The lines an anchor at x0 has on the pane (the selection tool puts a handle on each).
  std::vector<fibo::ZoneLine> ZoneLinesAt(CToolPaneBase* pPane, const ToolItem* pItem, int x0);

 private:
  void DrawZones(CToolPaneBase* pPane, CDC* pDC, const ToolItem* pItem, int x0, bool bPlaced);
};
