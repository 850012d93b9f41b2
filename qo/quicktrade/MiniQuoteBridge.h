#pragma once
// How the mini quote windows' tick children find what they draw: the first window above them
// that answers the tick-pane interface (a tick pane, or the mini windows' tab container in its
// place) gives the symbol key, the settings and the drawing buffer; the time-and-sales list also
// takes them from a quote strip it sits in. The first quote strip above them (IMiniQuoteHost)
// takes their orders and lends its colour table.

#include "win/Types.h"

class CColorScheme;
class CDC;
class CStockKey;
class CTickChildWnd;
class CTickModeData;
class CWnd;
class IMiniQuoteHost;
class ITickPaneHost;

namespace miniquote {

// Null when no window above answers.
CStockKey* BridgedStockKey(const CTickChildWnd* pWnd);
CTickModeData* BridgedModeData(const CTickChildWnd* pWnd);
CDC* BridgedBufferDC(const CTickChildWnd* pWnd, int cx, int cy, BOOL bForce);
// The update flag of the window that answers; 1 without one.
int BridgedUpdateFlag(const CTickChildWnd* pWnd);
// The time-and-sales list's answers: the first tick-pane host or quote strip above answers.
CStockKey* ListStockKey(const CTickChildWnd* pWnd);
CTickModeData* ListModeData(const CTickChildWnd* pWnd);
CDC* ListBufferDC(const CTickChildWnd* pWnd, int cx, int cy, BOOL bForce);
// The first quote strip at or above pFrom; null when none.
IMiniQuoteHost* FindMiniQuoteHost(CWnd* pFrom);
// The colour table of the nearest tick pane, else of the nearest quote strip; null without
// either.
CColorScheme* FindHostColorTable(const CTickChildWnd* pWnd);

}  // namespace miniquote
