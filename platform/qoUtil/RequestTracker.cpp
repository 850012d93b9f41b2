/*
 * Turns an asynchronous request into a blocking call: Wait polls the completion event in 10 ms
 * slices and pumps window messages in between. Handlers run by that pump may call Abort, which
 * only sets a flag that Wait reads after the pump. Init must come before Wait, as the event is
 * made there.
 */
#include "qoUtil/RequestTracker.h"

#include <chrono>

#include "win/Sync.h"
#include "win/Wnd.h"

CRequestTracker::~CRequestTracker() { Fini(); }

BOOL CRequestTracker::Init(HWND hWnd, int) {
  if (m_notify.hEvent) return TRUE;
  m_hWnd = hWnd;
  // An auto-reset event: the wait that sees it signalled also clears it.
  m_notify = NXP_NOTIFYPARAM{nullptr, 0, 0, CreateEvent(nullptr, FALSE, FALSE, nullptr)};
  return m_notify.hEvent != nullptr;
}

void CRequestTracker::Fini() {
  if (m_bBusy) Abort(1);
  if (m_notify.hEvent) CloseHandle(m_notify.hEvent);
  m_notify = NXP_NOTIFYPARAM{};
  m_hWnd = nullptr;
  m_pResult = nullptr;
}

BOOL CRequestTracker::Wait(ITSRequest* pRequest, int nSeconds, int* pWaitResult) {
  if (!m_notify.hEvent || m_bBusy) return FALSE;
  int result = 0;
  m_bBusy = TRUE;
  m_bAborted = FALSE;
  if (pRequest) {
    // Clears a late signal of an earlier request. Without a request the event is left alone, so an
    // answer that came before Wait still counts.
    ResetEvent(m_notify.hEvent);
    if (pRequest->Call(&m_notify) < 0) {
      m_bBusy = FALSE;
      if (pWaitResult) *pWaitResult = kNotSent;
      return TRUE;
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
  for (;;) {
    if (WaitForSingleObject(m_notify.hEvent, 10) == WAIT_OBJECT_0) {
      result = 0;
      break;
    }
    // Messages (trade notices, the dialog's buttons) go on while the request runs.
    PumpWaitingMessages();
    if (m_bAborted) {
      if (pRequest) pRequest->Cancel();
      result = m_nAbortResult;
      break;
    }
    // Tested after the event and the pump, so even nSeconds 0 gives the answer one slice to
    // arrive.
    if (std::chrono::steady_clock::now() >= deadline) {
      if (pRequest) pRequest->Cancel();
      result = kTimedOut;
      break;
    }
  }
  m_bBusy = FALSE;
  if (pWaitResult) *pWaitResult = result;
  return TRUE;
}

void CRequestTracker::Abort(int nResult) {
  if (!m_bBusy) return;
  m_nAbortResult = nResult;
  m_bAborted = TRUE;
}
