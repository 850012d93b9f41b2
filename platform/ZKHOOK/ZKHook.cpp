#include "ZKHOOK/ZKHook.h"

#include <algorithm>
#include <vector>

#include "win/Hook.h"
#include "win/Wnd.h"

namespace {

// UI thread only: the hook runs where the window layer hands out key messages.
struct HookState {
  HWND hWnd = nullptr;
  HHOOK hHook = nullptr;
  std::vector<int> keys;
};

HookState& State() {
  static auto* state = new HookState;
  return *state;
}

constexpr LPARAM kReleaseBit = static_cast<LPARAM>(1) << 31;
constexpr LPARAM kRepeatBit = static_cast<LPARAM>(1) << 30;

LRESULT KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam) {
  HookState& s = State();
  const int key = static_cast<int>(wParam);
  if (nCode != HC_ACTION || std::find(s.keys.begin(), s.keys.end(), key) == s.keys.end())
    return CallNextHookEx(s.hHook, nCode, wParam, lParam);
  // A hot key belongs to the hook: its press (once, not its repeats) is told, and neither the
  // press nor the release reaches the window with the focus.
  if (!(lParam & kReleaseBit) && !(lParam & kRepeatBit) && ::IsWindow(s.hWnd))
    ::PostMessage(s.hWnd, ZKHOOK_HOTKEY_MESSAGE, wParam, 0);
  return 1;
}

}  // namespace

BOOL ZKHookSetWindow(HWND hWnd) {
  State().hWnd = hWnd;
  return hWnd != nullptr;
}

BOOL ZKHookStart() {
  HookState& s = State();
  if (!s.hHook) s.hHook = SetWindowsHookEx(WH_KEYBOARD, KeyboardProc, nullptr, 0);
  return s.hHook != nullptr;
}

void ZKHookStop() {
  HookState& s = State();
  if (s.hHook) UnhookWindowsHookEx(s.hHook);
  s = HookState{};
}

BOOL ZKHookAddKey(int nKey, int, int) {
  if (nKey < 1 || nKey > 254) return FALSE;
  auto& keys = State().keys;
  if (std::find(keys.begin(), keys.end(), nKey) == keys.end()) keys.push_back(nKey);
  return TRUE;
}

BOOL ZKHookRemoveKey(int nKey, int, int) {
  auto& keys = State().keys;
  auto it = std::find(keys.begin(), keys.end(), nKey);
  if (it == keys.end()) return FALSE;
  keys.erase(it);
  return TRUE;
}

BOOL ZKHookIsActive() { return State().hHook != nullptr; }
