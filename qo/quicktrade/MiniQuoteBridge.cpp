/*
 * Walks up the window tree from a tick child to the host that supplies its key, settings, buffer
 * or colours. The Bridged functions use the child's own FindPaneHost(); the List functions and the
 * colour lookup climb the parents themselves and also accept a quote strip. Nothing is cached, so
 * a window moved to another parent gets its answers from there on the next call.
 */
#include "qo/quicktrade/MiniQuoteBridge.h"

#include "qo/quicktrade/MiniQuoteHost.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickPaneHost.h"
#include "win/Wnd.h"

namespace miniquote {

CStockKey* BridgedStockKey(const CTickChildWnd* pWnd) {
  ITickPaneHost* host = pWnd ? pWnd->FindPaneHost() : nullptr;
  return host ? host->GetStockKey() : nullptr;
}

CTickModeData* BridgedModeData(const CTickChildWnd* pWnd) {
  ITickPaneHost* host = pWnd ? pWnd->FindPaneHost() : nullptr;
  return host ? host->GetTickModeData() : nullptr;
}

CDC* BridgedBufferDC(const CTickChildWnd* pWnd, int cx, int cy, BOOL bForce) {
  ITickPaneHost* host = pWnd ? pWnd->FindPaneHost() : nullptr;
  return host ? host->GetPaneBufferDC(cx, cy, bForce) : nullptr;
}

int BridgedUpdateFlag(const CTickChildWnd* pWnd) {
  ITickPaneHost* host = pWnd ? pWnd->FindPaneHost() : nullptr;
  // Without a host the answer is 1 and not 0, so callers that draw while the flag is nonzero still
  // draw.
  return host ? host->GetUpdateFlag() : 1;
}

namespace {

// The first window above that is a quote strip or answers the tick-pane interface.
struct ListHost {
  // At most one of the two is set when the search ends; both are null when it reaches the top
  // without a match.
  ITickPaneHost* pPane = nullptr;
  IMiniQuoteHost* pStrip = nullptr;
};
ListHost FindListHost(const CTickChildWnd* pWnd) {
  ListHost found;
  if (!pWnd) return found;
  // The climb begins at the parent, and the nearest match wins whichever kind it is. A strip
  // inside a tick pane therefore hides the pane.
  for (CWnd* wnd = pWnd->GetParentPane(); wnd; wnd = wnd->GetParent()) {
    // A failed cast stores null again, so no pointer is left over from a window passed on the way.
    // The strip is tested first, which matters for a window that is both.
    if ((found.pStrip = dynamic_cast<IMiniQuoteHost*>(wnd))) return found;
    if ((found.pPane = dynamic_cast<ITickPaneHost*>(wnd))) return found;
  }
  return found;
}

}  // namespace

CStockKey* ListStockKey(const CTickChildWnd* pWnd) {
  const ListHost host = FindListHost(pWnd);
  if (host.pStrip) return host.pStrip->GetMiniQuoteKey();
  return host.pPane ? host.pPane->GetStockKey() : nullptr;
}

CTickModeData* ListModeData(const CTickChildWnd* pWnd) {
  const ListHost host = FindListHost(pWnd);
  if (host.pStrip) return host.pStrip->GetMiniQuoteModeData();
  return host.pPane ? host.pPane->GetTickModeData() : nullptr;
}

CDC* ListBufferDC(const CTickChildWnd* pWnd, int cx, int cy, BOOL bForce) {
  const ListHost host = FindListHost(pWnd);
  if (host.pStrip) return host.pStrip->GetMiniQuoteBufferDC(cx, cy, bForce);
  return host.pPane ? host.pPane->GetPaneBufferDC(cx, cy, bForce) : nullptr;
}

IMiniQuoteHost* FindMiniQuoteHost(CWnd* pFrom) {
  // Unlike the searches from a child, this one tests pFrom itself too; a null pFrom gives null.
  for (CWnd* wnd = pFrom; wnd; wnd = wnd->GetParent())
    if (auto* host = dynamic_cast<IMiniQuoteHost*>(wnd)) return host;
  return nullptr;
}

CColorScheme* FindHostColorTable(const CTickChildWnd* pWnd) {
  if (!pWnd) return nullptr;
  for (CWnd* wnd = pWnd->GetParentPane(); wnd; wnd = wnd->GetParent()) {
    // The nearest host decides alone: if its table is null, the search does not go on to hosts
    // further up.
    if (auto* strip = dynamic_cast<IMiniQuoteHost*>(wnd)) return strip->GetMiniQuoteColorTable();
    if (auto* pane = dynamic_cast<ITickPaneHost*>(wnd)) return pane->GetPaneColorScheme();
  }
  return nullptr;
}

}  // namespace miniquote
