/*
 * Walks up from a window, itself included, to the nearest parent that can serve as the bid/ask
 * source.
 */
#include "qo/quote/BidAskDataSource.h"

#include "qo/pane/PaneWnd.h"
#include "win/Wnd.h"

IBidAskDataSource* GetBidAskDataSource(CWnd* pWnd) {
  for (CWnd* w = pWnd; w; w = w->GetParent())
    if (auto* source = dynamic_cast<IBidAskDataSource*>(w)) return source;
  return nullptr;
}

CPaneWnd* GetBidAskPane(CWnd* pWnd) { return dynamic_cast<CPaneWnd*>(GetBidAskDataSource(pWnd)); }
