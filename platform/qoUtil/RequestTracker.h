#pragma once
// Waits for the completion of a trading request while the caller's thread keeps handling window
// messages. The proxy reports completion through the tracker's notification parameter (its
// event); a dialog may abort the wait. One wait at a time; UI thread only.

#include "NXProxy2/TSObject.h"
#include "win/Types.h"

class CRequestTracker {
 public:
  // Wait results of the tracker's own, besides 0 (done) and the values given to Abort.
  static constexpr int kTimedOut = -1;
  static constexpr int kNotSent = -2;

  CRequestTracker() = default;
  ~CRequestTracker();
  CRequestTracker(const CRequestTracker&) = delete;
  CRequestTracker& operator=(const CRequestTracker&) = delete;

  // The window the waits belong to (kept for the record; completion comes through the event).
  BOOL Init(HWND hWnd, int nFlag);
  void Fini();

  // Runs the request (null: waits for an answer that is already on its way, such as an object
  // of NXPGetTSObject) for at most nSeconds. 0 when it cannot wait (not started, already busy);
  // else *pWaitResult is 0 when the answer came, the Abort value, kTimedOut or kNotSent.
  BOOL Wait(ITSRequest* pRequest, int nSeconds, int* pWaitResult);
  // Ends the running wait with the value as its result; the request's answer is dropped.
  void Abort(int nResult);
  BOOL IsBusy() const { return m_bBusy; }

  // Where the proxy reports completion.
  const NXP_NOTIFYPARAM* GetNotifyParam() const { return &m_notify; }
  // The object an asynchronous NXPGetTSObject leaves for the waiter (no reference held here).
  void SetResult(void* pResult) { m_pResult = pResult; }
  void* GetResult() const { return m_pResult; }

 private:
  HWND m_hWnd = nullptr;
  NXP_NOTIFYPARAM m_notify{};
  BOOL m_bBusy = FALSE;
  BOOL m_bAborted = FALSE;
  int m_nAbortResult = 0;
  void* m_pResult = nullptr;  // not owned
};
