/*
 * Paints the placed tools of one chart area from the pane record. The three public functions
 * differ only in the group they pass to DrawGroup, which walks the items, fills in missing
 * colours, filters by frequency and area key, and has the tool manager draw each match. Painting
 * can therefore change the record: colours and key spelling are written back into the items.
 */
#include "qo/chart/ChartToolPaint.h"

#include <memory>
#include <utility>

#include "qo/chart/BaseTool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/pane/PaneRecord.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextCase.h"

namespace {

constexpr int kRectKind = 17;
constexpr int kEllipseKind = 18;
// The area key of the main price area: shared items of every area are drawn there.
constexpr char kMainAreaKey[] = "2";

enum class ToolGroup { kOwn, kShared, kShapes };

// Puts each item in exactly one group, so no two passes draw it for the same area. A shared
// rectangle counts as kShared, not kShapes.
bool InGroup(const ToolItem& item, ToolGroup group) {
  const bool shape = item.nKind == kRectKind || item.nKind == kEllipseKind;
  switch (group) {
    case ToolGroup::kOwn:
      return !item.bAllAreas && !shape;
    case ToolGroup::kShared:
      return item.bAllAreas;
    case ToolGroup::kShapes:
      return !item.bAllAreas && shape;
  }
  return false;
}

// Gives an item without colours its kind's defaults from the current tool; TRUE when it changed.
bool FillDefaultColours(CToolPaneBase* pChart, CToolMgr* pMgr, ToolItem& item) {
  // A line colour of -1 marks an item that has no colours yet; once filled, it is skipped at later
  // paints.
  if (item.lineStyle.crLine != -1) return false;
  const ToolDefaultSlots slots = GetToolDefaultSlots(item.nKind);
  if (slots.nLine < 0) return false;
  std::shared_ptr<CTool> current = pMgr->GetCurrentTool();
  auto* tool = dynamic_cast<CBaseTool*>(current.get());
  // Without a current tool of this base the item stays uncoloured, and the next paint tries again.
  if (!tool) return false;
  // The base lookup: a tool's own override answers its marks' colour, not a slot's.
  item.lineStyle.crLine = static_cast<int>(tool->CBaseTool::GetSchemeColour(pChart, slots.nLine));
  item.lineStyle.crFill =
      slots.nFill < 0 ? -1 : static_cast<int>(tool->CBaseTool::GetSchemeColour(pChart, slots.nFill));
  return true;
}

void DrawGroup(CToolPaneBase* pChart, CDC* pDC, int nFreq, std::string symbol, const RECT* pClip,
               ToolGroup group) {
  CPaneRecord* record = pChart ? pChart->GetPaneRecord() : nullptr;
  CToolMgr* mgr = pChart ? pChart->GetToolMgr() : nullptr;
  if (!pDC || !record || !mgr) return;
  CRgn clip;
  CRgn* pRgn = nullptr;
  if (pClip) {
    if (!clip.CreateRectRgnIndirect(pClip)) return;
    pRgn = &clip;
  }
  pChart->NormalizeAreaKey(&symbol);
  // Tested after the key is normalised. With symbol "2", a shared item keyed "5" is drawn too and
  // keeps its own key.
  const bool mainArea = group == ToolGroup::kShared && symbol == kMainAreaKey;
  bool rewrite = false;
  pDC->SelectClipRgn(pRgn);
  for (ToolItem& item : record->GetToolData()) {
    if (!InGroup(item, group)) continue;
    // Done before the frequency test, so items of the group on other frequencies get their colours
    // as well.
    rewrite |= FillDefaultColours(pChart, mgr, item);
    if (item.nFrequency != nFreq) continue;
    if (win::EqualNoCase(item.strAreaKey, symbol)) {
      item.strAreaKey = symbol;
    } else if (!mainArea) {
      continue;
    }
    mgr->DrawItemOfKind(item.nKind, pChart, pDC, &item, pRgn);
    // A tool may leave its own clipping behind.
    pDC->SelectClipRgn(pRgn);
  }
  // Drawn after the loop, so the tool being placed lies over the placed items.
  if (group != ToolGroup::kShared) mgr->DrawItemOfKind(0, pChart, pDC, nullptr, pRgn);
  pDC->SelectClipRgn(nullptr);
  // The text is rebuilt once for all the items coloured above.
  if (rewrite) record->RefreshToolDataText();
}

}  // namespace

// For example, kind 3 takes line slot 259 + 3 = 262 and no fill. A kind not listed gets -1 for
// both, which FillDefaultColours reads as nothing to fill in.
ToolDefaultSlots GetToolDefaultSlots(int nKind) {
  if (nKind >= 1 && nKind <= 12) return {CBaseTool::kSlotToolLineBase + nKind, -1};
  if (nKind == kRectKind) return {279, 283};
  if (nKind == kEllipseKind) return {280, 282};
  return {};
}

void DrawChartTools(CToolPaneBase* pChart, CDC* pDC, int nFreq, std::string symbol,
                    const RECT* pClip) {
  DrawGroup(pChart, pDC, nFreq, std::move(symbol), pClip, ToolGroup::kOwn);
}

void DrawSharedChartTools(CToolPaneBase* pChart, CDC* pDC, int nFreq, std::string symbol,
                          const RECT* pClip) {
  DrawGroup(pChart, pDC, nFreq, std::move(symbol), pClip, ToolGroup::kShared);
}

void DrawTimeChartTools(CToolPaneBase* pChart, CDC* pDC, int nFreq, std::string symbol,
                        const RECT* pClip) {
  DrawGroup(pChart, pDC, nFreq, std::move(symbol), pClip, ToolGroup::kShapes);
}
