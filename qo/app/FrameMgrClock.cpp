// The frame manager's timers (the market-data pump, the daily symbol-alert reset, the clock
// tick) and the server clock that the engine's clock callback drives.
#include <algorithm>
#include <cstdio>
#include <new>

#include "qo/app/FrameMgr.h"
#include "qo/app/LoginFunctions.h"
#include "qo/app/QueryObject.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/ServerClock.h"
#include "qo/services/StatusBar.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"
#include "win/Time.h"

#include <unistd.h>

namespace {
// Three minutes between ticks is short enough for several of them to fall into each ten-minute
// window that OnDailyResetTimer tests.
constexpr UINT kDailyResetPeriod = 180000;
// A pump interval above this counts as late, whatever the period.
constexpr DWORD kLatePumpMs = 250;
constexpr DWORD kTimerShiftLogMs = 2000;
constexpr DWORD kStatsPeriodTicks = 300;
constexpr DWORD kStatsMinPumpTicks = 100;
// Below this headroom the UI thread is saturated and the notices per tick are capped.
constexpr float kPumpHeadroomFloor = 15.0f;
constexpr UINT kSessionEndText = 37210;

// The window the engine's clock callback posts to, while the server clock runs.
std::atomic<HWND> g_hClockWnd{nullptr};

// Without the application object the mode is 0, and OnPumpTimer then repaints but pumps nothing.
int PumpMode() {
  CqoApp* app = GetQoApp();
  return app ? app->GetMessagePumpMode() : 0;
}

int PumpInterval() {
  CqoApp* app = GetQoApp();
  return app ? app->GetSystemTimeInterval() : 0;
}

// The fields have a fixed width and run from year to second, so comparing two such strings
// compares the times: 090000 sorts after 085959 on the same day. IsPastSessionEnd depends on this.
std::string FormatSessionTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}
}  // namespace

// One record for the whole program, shared by the pump timer and the engine's clock callback.
CPumpTiming& GetPumpTiming() {
  static CPumpTiming timing;
  return timing;
}

void LogTimerShiftStats() {
  CPumpTiming& timing = GetPumpTiming();
  const DWORD ticks = timing.dwPumpTicks;
  const DWORD late = timing.dwLateTicks;
  // The figures are logged when there were fewer than 100 ticks or when more than 30 percent came
  // late: with 200 ticks, 61 late ones are logged and 60 are not. The 64-bit products cannot
  // overflow.
  if (ticks < kStatsMinPumpTicks || uint64_t{late} * 10 > uint64_t{ticks} * 3)
    QoLog().Write(QOLOG_INFO, "TimerShift WM_TIMER count : %d , WM_TIMER busy count : %d",
                  static_cast<int>(ticks), static_cast<int>(late));
  timing.dwPumpTicks = 0;
  timing.dwLateTicks = 0;
}

void OnServerClockTick(int nDate, int nTime) {
  CPumpTiming& timing = GetPumpTiming();
  const DWORD shift = timing.dwTimerShift;
  if (shift >= kTimerShiftLogMs) {
    QoLog().Write(QOLOG_INFO, "TimerShift equal %d s (record when more than 2 seconds)",
                  static_cast<int>(shift));
    timing.dwTimerShift = 0;
  }
  // The counter runs upwards in spite of its name: after 300 calls the next one reports and starts
  // over.
  if (timing.dwStatsCountdown >= kStatsPeriodTicks) {
    LogTimerShiftStats();
    timing.dwStatsCountdown = 0;
  }
  ++timing.dwStatsCountdown;
  // The value runs 1, 2, 3, 4, 5 and then 1 again. OnServerClock calls its listeners only while it
  // reads 5.
  if (timing.dwFifthTick >= 5) timing.dwFifthTick = 0;
  ++timing.dwFifthTick;
  // Only two numbers are posted, and the window's own thread does the work in OnServerClock.
  // Without a window the tick is dropped.
  if (HWND hWnd = g_hClockWnd.load())
    ::PostMessage(hWnd, QOM_SERVER_CLOCK, static_cast<WPARAM>(nDate), static_cast<LPARAM>(nTime));
}

// ---- timers ----

void CFrameMgr::StartPumpTimer() {
  const int interval = PumpInterval();
  if (interval > 0) SetTimer(kPumpTimer, static_cast<UINT>(interval), nullptr);
}

void CFrameMgr::StopPumpTimer() { KillTimer(kPumpTimer); }

void CFrameMgr::StartDailyResetTimer() { SetTimer(kDailyResetTimer, kDailyResetPeriod, nullptr); }

void CFrameMgr::StopDailyResetTimer() { KillTimer(kDailyResetTimer); }

void CFrameMgr::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kClockTimer:
      OnClockTimer();
      break;
    case kPumpTimer:
      OnPumpTimer();
      break;
    case kDailyResetTimer:
      OnDailyResetTimer();
      break;
    case kPendingPagesTimer:
      OpenPendingPages();
      break;
    default:
      break;
  }
}

DWORD CFrameMgr::PumpTickCount() { return GetTickCount(); }

void CFrameMgr::OnPumpTimer() {
  CPumpTiming& timing = GetPumpTiming();
  const DWORD now = PumpTickCount();
  // On the first tick there is no earlier one, so the shift comes out as 0 and does not count as
  // late.
  const DWORD last = timing.dwLastPumpTick ? timing.dwLastPumpTick.load() : now;
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32.
  const DWORD shift = now - last;
  timing.dwTimerShift = shift;
  ++timing.dwPumpTicks;
  if (shift > kLatePumpMs) ++timing.dwLateTicks;
  timing.dwLastPumpTick = now;

  UpdateMainFrames();
  const DWORD start = PumpTickCount();
  const int mode = PumpMode();
  if (!g_pStockMgr || (mode != 1 && mode != 3)) return;
  // The first pumping tick only starts the load measurement.
  if (!m_pQuery) {
    InitPerformanceQuery();
    return;
  }
  const float headroom = GetUIThreadHeadroom();
  const int interval = PumpInterval();
  // Half the interval is the most that pumping may take, 50 ms of 100, so the thread has time left
  // for other messages.
  const DWORD budget = interval > 0 ? static_cast<DWORD>(interval / 2) : 0;
  if (headroom >= kPumpHeadroomFloor) {
    // The manager is read again in each round because handling a notice may clear it. The time is
    // checked after the call, so at least one notice is tried even with a budget of 0.
    while (g_pStockMgr && g_pStockMgr->PumpNotify(0) != 0 && PumpTickCount() - start < budget) {
    }
  } else {
    // Ten notices per point of headroom, plus one.
    int rounds = static_cast<int>(headroom * 10);
    // A headroom of 2 gives at most 21 notices. At 0.05 the count is 0 and one still goes through,
    // because the pump call comes before the test.
    while (g_pStockMgr && g_pStockMgr->PumpNotify(0) != 0) {
      if (rounds <= 0) break;
      --rounds;
      if (PumpTickCount() - start >= budget) break;
    }
  }
  // The second repaint shows what the notices changed, but is left out when the budget is used up.
  if (PumpTickCount() - start < budget) UpdateMainFrames();
}

void CFrameMgr::OnDailyResetTimer() {
  const std::time_t t = GetServerClockTime(TRUE);
  if (t == 0) return;
  std::tm tm{};
  localtime_r(&t, &tm);
  const int hms = tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
  // The time is read as a number, so 05:07:30 is 50730. The flag limits the reset to one between
  // 05:00 and 05:10, and the next ten minutes clear it for the following day.
  if (hms >= 50000 && hms < 51000 && m_nDailyResetFlag == 0) {
    auto* alerts = m_pHostObject ? dynamic_cast<CVexaSymbolAlertData*>(m_pHostObject->GetService(
                                       CVexaAppImpl::SERVICE_SYMBOL_ALERT_DATA))
                                 : nullptr;
    // Without the alert data the next tick tries again.
    if (!alerts) return;
    m_nDailyResetFlag = 1;
    alerts->Reset();
  } else if (hms >= 51000 && hms < 52000) {
    m_nDailyResetFlag = 0;
  }
}

void CFrameMgr::OnClockTimer() {
  m_nClockTicks = (m_nClockTicks + 1) % 60;
  // The clock is resynchronised on each sixtieth tick, when the count returns to 0.
  RefreshServerClock(m_nClockTicks == 0);
}

void CFrameMgr::OnTimeChange() {
  m_nClockTicks = 0;
  // The trade workers check their trading dates against the new clock.
  GetMgrNX()->SignalTradeDateCheck("");
  MVSetServerTime(-1, -1);
}

void CFrameMgr::UpdateMainFrames() {
  // UpdateWindow paints at once, so the loop runs over a copy in case that work changes the list
  // of frames.
  const std::vector<CMainFrame*> frames = m_arrMainFrames;
  for (CMainFrame* frame : frames)
    if (frame && frame->GetSafeHwnd()) frame->UpdateWindow();
}

// ---- load sampler ----

BOOL CFrameMgr::InitPerformanceQuery() {
  if (m_pQuery) return FALSE;
  // The id is that of the calling thread, so this must be called on the UI thread for the sampler
  // to measure it.
  m_pQuery.reset(new (std::nothrow) CQueryObject(static_cast<long>(::gettid())));
  if (!m_pQuery) return FALSE;
  // A sampler whose thread did not start stays and reads 15: the pump is then bound by time.
  if (!m_pQuery->Start()) return FALSE;
  QoLog().Write(QOLOG_INFO, "CFrameMgr::InitPerformanceQuery().");
  return TRUE;
}

float CFrameMgr::GetUIThreadHeadroom() { return m_pQuery ? m_pQuery->GetHeadroom() : 15.0f; }

void CFrameMgr::StopPerformanceQuery() {
  // The stopped sampler is kept, so InitPerformanceQuery does not start another one.
  if (m_pQuery) m_pQuery->Stop();
}

// ---- server clock ----

BOOL CFrameMgr::StartServerClock() {
  if (!m_pServerClock) {
    m_pServerClock.reset(new (std::nothrow) CServerClock);
    if (!m_pServerClock) return FALSE;
  }
  RefreshServerClock(TRUE);
  // The window is set before the callback is registered, so that the first tick already has a
  // target.
  g_hClockWnd = GetSafeHwnd();
  MVAddTimerEvent(&OnServerClockTick);
  return TRUE;
}

void CFrameMgr::StopServerClock() {
  if (m_nClockTimerId != 0) KillTimer(m_nClockTimerId);
  m_nClockTimerId = 0;
  m_pServerClock.reset();
  // The engine calls the callback under the lock this takes: none runs once it returns.
  MVRemoveTimerEvent();
  g_hClockWnd = nullptr;
}

std::time_t CFrameMgr::GetServerClockTime(BOOL bResync) {
  return m_pServerClock ? m_pServerClock->Now(bResync) : 0;
}

std::time_t CFrameMgr::GetDataTime(int nIndex) {
  return nIndex == 1 ? GetServerClockTime(FALSE) : 0;
}

void CFrameMgr::RefreshServerClock(BOOL bResync) {
  if (!m_pServerClock) return;
  m_pServerClock->Refresh(bResync);
  const std::time_t t = m_pServerClock->Now(TRUE);
  for (CMainFrame* frame : m_arrMainFrames) {
    CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (bar && bar->GetSafeHwnd()) bar->SetClock(t);
  }
  if (bResync) CheckSessionEnd(t);
}

LRESULT CFrameMgr::OnServerClock(WPARAM wParam, LPARAM lParam) {
  const long date = static_cast<long>(wParam);
  const long time = static_cast<long>(lParam);
  std::tm tm{};
  // Both values are packed decimals: a time of 93005 means 09:30:05. The tm structure counts years
  // from 1900 and months from 0.
  tm.tm_year = static_cast<int>(date / 10000) - 1900;
  tm.tm_mon = static_cast<int>(date / 100 % 100) - 1;
  tm.tm_mday = static_cast<int>(date % 100);
  tm.tm_hour = static_cast<int>(time / 10000);
  tm.tm_min = static_cast<int>(time / 100 % 100);
  tm.tm_sec = static_cast<int>(time % 100);
  // With -1 mktime works out for itself whether daylight saving time applies.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);

  if (GetPumpTiming().dwFifthTick >= 5) {
    // A listener may add or remove listeners: walk the live set by position, not a copy that
    // could hold one already gone.
    auto it = m_clockListeners.begin();
    while (it != m_clockListeners.end()) {
      IClockListener* listener = *it;
      // An exception from one listener must not keep the others from their tick.
      try {
        listener->OnClockTick();
      } catch (...) {
      }
      // Only the pointer's value is compared, so this works even if the listener has just removed
      // itself. One added at a lower position waits for the next round.
      it = m_clockListeners.upper_bound(listener);
    }
  }
  for (CMainFrame* frame : m_arrMainFrames) {
    CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (bar && bar->GetSafeHwnd()) bar->SetClock(t);
  }
  CheckSessionEnd(t);
  return 0;
}

void CFrameMgr::AddClockListener(IClockListener* pListener) {
  // The set keeps one entry for a listener added twice. It does not own its listeners, so each
  // must be removed before it is destroyed.
  if (pListener) m_clockListeners.insert(pListener);
}

void CFrameMgr::RemoveClockListener(IClockListener* pListener) {
  if (pListener) m_clockListeners.erase(pListener);
}

// ---- session end ----

BOOL CFrameMgr::IsPastSessionEnd(const std::string& endText, std::time_t t) {
  // An empty end text means no limit. The comparison is strict, so the end second itself still
  // belongs to the session.
  return !endText.empty() && FormatSessionTime(t) > endText;
}

// The login record's forced-logout time; the logout empties it.
std::string CFrameMgr::GetSessionEndText() { return GetLoginInfo()->AutoLogoutTime(); }

void CFrameMgr::CheckSessionEnd(std::time_t t) {
  // This runs on each server clock message; the login test keeps the logout and its popup from
  // repeating.
  if (!IsPastSessionEnd(GetSessionEndText(), t) || !IsLoggedIn()) return;
  Logout(1);
  ShowPopupLogout(win::LoadStringText(kSessionEndText).c_str());
}
