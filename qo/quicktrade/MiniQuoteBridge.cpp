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
  return host ? host->GetUpdateFlag() : 1;
}

IMiniQuoteHost* FindMiniQuoteHost(CWnd* pFrom) {
  for (CWnd* wnd = pFrom; wnd; wnd = wnd->GetParent())
    if (auto* host = dynamic_cast<IMiniQuoteHost*>(wnd)) return host;
  return nullptr;
}

CColorScheme* FindHostColorTable(const CTickChildWnd* pWnd) {
  if (!pWnd) return nullptr;
  for (CWnd* wnd = pWnd->GetParentPane(); wnd; wnd = wnd->GetParent()) {
    if (auto* strip = dynamic_cast<IMiniQuoteHost*>(wnd)) return strip->GetMiniQuoteColorTable();
    if (auto* pane = dynamic_cast<ITickPaneHost*>(wnd)) return pane->GetPaneColorScheme();
  }
  return nullptr;
}

}  // namespace miniquote
