/*
 * Gives two chart windows one set of stateless helpers, each working on the buffers, buttons,
 * popups or pane that the caller passes in. Notice fields are copied out of raw records, the
 * market buttons are created as a pair or not at all, and area keys convert both ways between
 * number and text. For the cursor popups the helpers only hide or colour; placing and showing them
 * stays with the caller.
 */
#include "qo/tick/TickBAChartShared.h"

#include <strings.h>

#include <cstring>

#include "qo/base/FontRef.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoView.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Gdi.h"

namespace bachart {

namespace {

constexpr UINT kMarketBitmap1 = 7620;
constexpr UINT kMarketBitmap2 = 7674;
constexpr int kLabelBackgroundSlot = 20;

}  // namespace

// The copy through memcpy allows any byte offset, aligned or not. No length is checked, so the
// caller must know that the record holds the field.
int16_t ReadRecord16(const void* record, size_t offset) {
  int16_t v = 0;
  std::memcpy(&v, static_cast<const unsigned char*>(record) + offset, sizeof v);
  return v;
}

int32_t ReadRecord32(const void* record, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, static_cast<const unsigned char*>(record) + offset, sizeof v);
  return v;
}

// The extra zeroed byte ends the text even when the symbol fills its whole field, which strcasecmp
// relies on.
BOOL NoticeNamesSymbol(CStockKey* key, const void* record) {
  if (!key || !record) return FALSE;
  char symbol[MV_SYMBOL_ID_SIZE + 1] = {};
  std::memcpy(symbol, record, MV_SYMBOL_ID_SIZE);
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  return strcasecmp(symbol, id.c_str()) == 0 || strcasecmp(symbol, readId.c_str()) == 0;
}

// The result is added to the bitmap base ids, so it stays at 5 or below: style 4 gives 4, style 6
// gives 3, and no scheme gives 0.
int MarketButtonStyle(CColorScheme* scheme) {
  const int style = scheme ? scheme->GetStyle() : 0;
  return style > 5 ? 3 : style;
}

void SetMarketButtonImages(CQOTwoStateBtn* pFirst, CQOTwoStateBtn* pSecond, int nStyle) {
  pFirst->InitBitmap(kMarketBitmap1 + nStyle, 32, 16, 0);
  pSecond->InitBitmap(kMarketBitmap2 + nStyle, 64, 16, 0);
}

// The outputs are assigned only after both windows exist, so on failure the caller's pointers keep
// what they held.
BOOL CreateMarketButtons(const MarketButtonPair& pair, std::unique_ptr<CQOTwoStateBtn>* pFirst,
                         std::unique_ptr<CQOTwoStateBtn>* pSecond) {
  auto first = std::make_unique<CQOTwoStateBtn>();
  auto second = std::make_unique<CQOTwoStateBtn>();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | BS_CENTER;
  if (!first->Create("", style, CRect(0, 0, 0, 0), pair.parent, pair.id1) ||
      !second->Create("", style, CRect(0, 0, 0, 0), pair.parent, pair.id2)) {
    // If the first Create fails, the second is not tried; if the second fails, the first already
    // has a window, which must go before its object is freed.
    if (first->GetSafeHwnd()) first->DestroyWindow();
    return FALSE;
  }
  SetMarketButtonImages(first.get(), second.get(), pair.style);
  first->SetStyle(2);
  second->SetStyle(2);
  *pFirst = std::move(first);
  *pSecond = std::move(second);
  return TRUE;
}

BOOL TwoAreaKey(int nArea, std::string* pName) {
  if (!pName || (nArea != 0 && nArea != 1)) return FALSE;
  *pName = std::to_string(nArea);
  return TRUE;
}

// Reverse of TwoAreaKey. The match is exact, so "01", an empty name and null all give -1.
int FindTwoAreaKey(const char* pName) {
  const std::string name = pName ? pName : "";
  if (name == "0") return 0;
  if (name == "1") return 1;
  return -1;
}

void FillAreaInfo(const RECT& rect, int nFreqCode, AreaInfo* pInfo) {
  if (!pInfo) return;
  pInfo->rcArea = rect;
  pInfo->rcPlot = rect;
  pInfo->nFreqCode = nFreqCode;
}

CFont* CursorLabelFont(CTickModeData* mode) {
  CFontRef* fontRef = mode ? mode->GetSmallerFont(1) : nullptr;
  return fontRef ? fontRef->GetFont() : nullptr;
}

// TRUE does not mean the popups are visible: the caller still sets their text and position and
// shows them. Without a scheme they keep their present colours.
BOOL PrepareCursorLabels(CColorScheme* scheme, int nTextSlot, CToolYValueWnd* pFirst,
                         CToolYValueWnd* pSecond, BOOL bShow) {
  if (!bShow) {
    pFirst->ShowWindow(SW_HIDE);
    pSecond->ShowWindow(SW_HIDE);
    return FALSE;
  }
  if (scheme) {
    pFirst->SetColors(scheme->GetColor(nTextSlot), scheme->GetColor(kLabelBackgroundSlot));
    pSecond->SetColors(scheme->GetColor(nTextSlot), scheme->GetColor(kLabelBackgroundSlot));
  }
  return TRUE;
}

// The manager is used only once another child with a live window is found, and must not be null
// then. UpdateWindow paints at once instead of waiting for the next paint message.
void RepaintPreviousToolChild(ITickPaneHost* host, CToolMgr* mgr, CWnd* self) {
  CWnd* other = host ? host->GetToolChild() : nullptr;
  if (other && other != self && other->GetSafeHwnd() && mgr->IsToolActiveOn(other)) {
    other->Invalidate(FALSE);
    other->UpdateWindow();
  }
}

// With the inspector current and the active view printing, it returns before DrawTools, so the
// pane draws no tools at all on that page.
void DrawPlacedTools(CToolPaneBase* pPane, CDC* pDC) {
  CToolMgr* mgr = pPane->GetToolMgr();
  if (pPane->IsToolDrawSuppressed() || !mgr) return;
  if (mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR)
    if (CMainFrameHost* frame = pane::shared::MainFrameOf(pPane))
      if (auto* view = DYNAMIC_DOWNCAST(CqoView, frame->GetActiveViewWnd()))
        if (view->GetPrintFlag()) return;
  mgr->DrawTools(pPane, pDC, 0);
}

}  // namespace bachart
