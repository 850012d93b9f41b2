#pragma once
// What the bid/ask chart and the opening bid/ask chart do alike as windows: the notice records'
// fields and the symbol they name, the two market buttons, the two tool areas' keys and info,
// the cursor's two popups and the placed tools' paint. Each window keeps its state and calls
// these.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "qo/chart/ToolPaneBase.h"

class CColorScheme;
class CFont;
class CQOTwoStateBtn;
class CStockKey;
class ITickPaneHost;
class CTickModeData;
class CToolMgr;
class CToolYValueWnd;

namespace bachart {

// A notice record's little-endian fields at a byte offset.
int16_t ReadRecord16(const void* record, size_t offset);
int32_t ReadRecord32(const void* record, size_t offset);

// The notice names the key's symbol (its id or its read id, case aside).
BOOL NoticeNamesSymbol(CStockKey* key, const void* record);

// The scheme's style as the market buttons' bitmaps count it (above 5 as 3).
int MarketButtonStyle(CColorScheme* scheme);

// The buttons' images of a scheme style (MarketButtonStyle).
void SetMarketButtonImages(CQOTwoStateBtn* pFirst, CQOTwoStateBtn* pSecond, int nStyle);

// The two market buttons of a chart, made with their images; FALSE (and none kept) when either
// cannot be made.
struct MarketButtonPair {
  CWnd* parent = nullptr;
  UINT id1 = 0;
  UINT id2 = 0;
  int style = 0;  // MarketButtonStyle
};
BOOL CreateMarketButtons(const MarketButtonPair& pair, std::unique_ptr<CQOTwoStateBtn>* pFirst,
                         std::unique_ptr<CQOTwoStateBtn>* pSecond);

// The two tool areas are named "0" and "1".
BOOL TwoAreaKey(int nArea, std::string* pName);
int FindTwoAreaKey(const char* pName);
// The area rect as both area and plot, with the chart's frequency code.
void FillAreaInfo(const RECT& rect, int nFreqCode, AreaInfo* pInfo);

// The font of the cursor's popups (the smaller font of kind 1), or null.
CFont* CursorLabelFont(CTickModeData* mode);
// Both popups hidden (FALSE) or coloured for showing (TRUE) as bShow asks.
BOOL PrepareCursorLabels(CColorScheme* scheme, int nTextSlot, CToolYValueWnd* pFirst,
                         CToolYValueWnd* pSecond, BOOL bShow);

// A click takes the tool to this chart: the child that had its cursor repaints without it.
void RepaintPreviousToolChild(ITickPaneHost* host, CToolMgr* mgr, CWnd* self);

// The tools placed on the chart, the inspector's cursor kept out of a printed page.
void DrawPlacedTools(CToolPaneBase* pPane, CDC* pDC);

}  // namespace bachart
