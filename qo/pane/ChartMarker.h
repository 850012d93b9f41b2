#pragma once
// A small bitmap marker drawn above a point of a chart and kept inside the chart's area: either
// moved in when it would stick out (clamp) or left out then. The marker bitmap holds six frames
// side by side, its mask colour see-through.

#include "win/Geometry.h"
#include "win/Types.h"

class CDC;

class CChartMarker {
 public:
  static constexpr int kMarkerBitmap = 25750;
  static constexpr int kFrameCount = 6;
  static constexpr COLORREF kMaskColor = 0xC0C0C0;

  CChartMarker() = default;
  virtual ~CChartMarker() = default;

  // 1: a marker that would stick out is moved into the area; 0: it is not drawn then.
  void SetClamp(int nClamp) { m_bClamp = nClamp; }
  void GetLastRect(RECT* pRect) const;
  // Width and height of one frame of the bitmap; 0 x 0 when it cannot be loaded.
  static void GetFrameSize(int nBitmapId, CSize* pSize);

  // Frame nFrame of the marker, its bottom m_nLift pixels above the point; FALSE without a DC,
  // for an empty area or one that does not hold the point or the marker, or without the bitmap.
  // The last rectangle is where the marker was placed, also when it was not drawn.
  virtual BOOL Draw(CDC* pDC, const RECT& area, POINT point, int nUnused, int nFrame);

 protected:
  int m_nBitmapId = 0;
  CRect m_rcLast;
  int m_bClamp = 0;
  int m_nLift = 2;
};
