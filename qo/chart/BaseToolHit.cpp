/*
 * Holds the shared frame of an item hit test: the caller supplies the shape test, and this code
 * decides when to run it and when to repaint.
 */
#include "qo/chart/BaseTool.h"

#include "qo/chart/ToolPaneBase.h"

BOOL CBaseTool::HitTestInArea(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                              bool bAnyFrequency, const std::function<bool(const AreaInfo&)>& fnHit,
                              const std::function<void(const AreaInfo&)>& fnRepaint) {
  if (!pPane || !pPoint || !pItem) return FALSE;
  const int area = pPane->FindAreaByKey(pItem->strAreaKey.c_str(), true);
  AreaInfo info;
  if (area < 0 || !pPane->GetAreaInfo(area, &info)) return FALSE;
  const bool sameFreq = info.nFreqCode == pItem->nFrequency;
  // The probe never reaches fnHit, so it returns TRUE even when the frequency differs and nothing
  // is painted.
  const bool repaintOnly = pPoint->x == -1 && pPoint->y == -1;
  const bool hit = !repaintOnly && (sameFreq || bAnyFrequency) && info.rcArea.PtInRect(*pPoint) &&
                   fnHit(info);
  if ((hit || repaintOnly) && sameFreq) {
    if (fnRepaint)
      fnRepaint(info);
    else
      RepaintItem(pPane, pItem, &info.rcArea, false);
  }
  // A repaint-only call answers true like a hit.
  return hit || repaintOnly ? TRUE : FALSE;
}
