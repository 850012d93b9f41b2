/*
 * Drives the message loop for window tests and records what windows receive. The pumping helpers
 * create a hidden recording window, send it markers or timer ticks, and read its log to tell how
 * far the loop has come. PumpUntil is the wait beneath them, and it scales its limit itself, so
 * callers pass unscaled milliseconds.
 */
#include "support/UiTest.h"

#include <algorithm>

#include "win/UiThread.h"

void UiTest::SetUp() { win::EnsureUiApp(); }

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  return win::RunMessagesUntil(done, static_cast<DWORD>(QoScaledMs(timeoutMs)));
}

namespace {
constexpr UINT kMarkerMsg = WM_APP + 0x3FF0;
}

// A failed ASSERT leaves only this helper, so a caller that must stop too wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void PumpPosted(int rounds) {
  // A window of its own, hidden, so that no test's window sees the marker.
  CRecordingWnd marker("posted marker");
  ASSERT_TRUE(marker.CreateTop(0, 0, 1, 1, WS_POPUP));
  for (int i = 1; i <= rounds; ++i) {
    // With two rounds, a message already queued is handled before marker 1; what its handler posts
    // may land behind that marker but is ahead of marker 2.
    ASSERT_TRUE(marker.PostMessage(kMarkerMsg));
    ASSERT_TRUE(PumpUntil([&] { return marker.Count(kMarkerMsg) == i; }))
        << "a posted marker never came back";
  }
  PumpWaitingMessages();  // paints run when the loop would wait
  marker.DestroyWindow();
}

void PumpTimerTicks(int ticks, UINT periodMs) {
  CRecordingWnd marker("timer marker");
  ASSERT_TRUE(marker.CreateTop(0, 0, 1, 1, WS_POPUP));
  ASSERT_NE(marker.SetTimer(1, periodMs, nullptr), 0u);
  // At least, not exactly: further ticks may be logged before the condition is checked again.
  ASSERT_TRUE(PumpUntil([&] { return marker.Count(WM_TIMER) >= ticks; }))
      << "a marker timer never fired";
  marker.KillTimer(1);
  marker.DestroyWindow();
}

LRESULT CRecordingWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  RecordedMsg r{m_name, msg, wParam, lParam};
  // Logged before onMessage runs, so answered messages count too and a nested message is recorded
  // after the one that caused it.
  m_log.push_back(r);
  if (m_shared) m_shared->push_back(r);
  LRESULT result = 0;
  if (onMessage && onMessage(*this, msg, wParam, lParam, &result)) return result;
  return CWnd::WindowProc(msg, wParam, lParam);
}

BOOL CRecordingWnd::CreateTop(int x, int y, int cx, int cy, DWORD style) {
  // CRect takes edges, not sizes: x 10 with cx 100 gives a right edge of 110.
  return CreateEx(0, "QoTestWnd", m_name.c_str(), style, CRect(x, y, x + cx, y + cy), nullptr, 0);
}

BOOL CRecordingWnd::CreateChild(CWnd* parent, UINT id, int x, int y, int cx, int cy, DWORD style) {
  return Create("QoTestWnd", m_name.c_str(), style, CRect(x, y, x + cx, y + cy), parent, id);
}

std::vector<UINT> CRecordingWnd::Messages(const std::vector<UINT>& filter) const {
  std::vector<UINT> out;
  for (const RecordedMsg& r : m_log)
    if (filter.empty() || std::find(filter.begin(), filter.end(), r.msg) != filter.end())
      out.push_back(r.msg);
  return out;
}

int CRecordingWnd::Count(UINT msg) const {
  return static_cast<int>(std::count_if(m_log.begin(), m_log.end(),
                                        [msg](const RecordedMsg& r) { return r.msg == msg; }));
}

// The pointer leads into m_log, so it is good only until the next message is logged or the log is
// cleared; null when there is no match.
const RecordedMsg* CRecordingWnd::Last(UINT msg) const {
  for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
    if (it->msg == msg) return &*it;
  return nullptr;
}

// An empty filter gives an empty result here, unlike CRecordingWnd::Messages, where it lets
// everything through.
std::vector<std::string> Sequence(const std::vector<RecordedMsg>& log,
                                  const std::vector<UINT>& filter) {
  std::vector<std::string> out;
  for (const RecordedMsg& r : log)
    if (std::find(filter.begin(), filter.end(), r.msg) != filter.end())
      out.push_back(r.window + ":" + std::to_string(r.msg));
  return out;
}
