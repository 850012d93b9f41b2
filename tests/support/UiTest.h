#pragma once
// Window tests: an offscreen UI, message pumping, and a window that logs what it gets.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestTime.h"
#include "win/Wnd.h"

// Creates the UI on first use; every window test derives from it.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

// Runs the message loop until done() holds or the limit (scaled, see TestTime.h) passed;
// returns done(). The way to wait for anything the loop brings.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kQoWaitMs);
// Delivers every message posted before the call and what their handlers post in turn, `rounds`
// deep, then the paints they left: a marker posted behind them is awaited each round. The proof
// that a posted message or a paint that should not come did not come.
void PumpPosted(int rounds = 2);
// Runs the loop until a timer of periodMs has fired `ticks` times: the proof that timers of that
// period had their turns (and that one that should not fire did not).
void PumpTimerTicks(int ticks, UINT periodMs);

// One message as a window procedure saw it.
struct RecordedMsg {
  std::string window;  // the recording window's name
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Logs every message its window procedure gets (into its own log and, when given, a log shared
// by several windows to see the order between them), then handles it as CWnd does unless
// onMessage answers it.
class CRecordingWnd : public CWnd {
 public:
  explicit CRecordingWnd(std::string name = "wnd", std::vector<RecordedMsg>* shared = nullptr)
      : m_name(std::move(name)), m_shared(shared) {}

  // Return true to answer the message with *result instead of the default handling.
  std::function<bool(CRecordingWnd&, UINT, WPARAM, LPARAM, LRESULT*)> onMessage;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // A visible top-level window without a frame at (x, y) of size cx x cy.
  BOOL CreateTop(int x, int y, int cx, int cy, DWORD style = WS_POPUP | WS_VISIBLE);
  // A visible child at (x, y) in the parent's client area.
  BOOL CreateChild(CWnd* parent, UINT id, int x, int y, int cx, int cy,
                   DWORD style = WS_CHILD | WS_VISIBLE);

  // Messages of the log in order, only those in filter (all when empty).
  std::vector<UINT> Messages(const std::vector<UINT>& filter = {}) const;
  int Count(UINT msg) const;
  const RecordedMsg* Last(UINT msg) const;
  void Clear() { m_log.clear(); }

  std::string m_name;
  std::vector<RecordedMsg> m_log;
  std::vector<RecordedMsg>* m_shared;
};

// Messages of a shared log as "name:msg" pairs, only those in filter.
std::vector<std::string> Sequence(const std::vector<RecordedMsg>& log,
                                  const std::vector<UINT>& filter);
