// The start request kept while the user was not logged in runs once the login completes.

#include "qo/app/FrameMgr.h"
#include "qo/frame/MainFrame.h"
#include "qo/services/StartRequest.h"

void CFrameMgr::RunPendingStartRequest() {
  // Before the first pages are built (or without a main frame) the request waits for them.
  if (m_bDeferFirstPages) return;
  CMainFrame* frame = GetShellCommandFrame();
  CStartRequest request;
  // Taken out before it runs: a request runs at most once.
  if (!frame || !CStartRequest::TakePending(request)) return;
  CStartRequest::Dispatch(request, frame);
}
