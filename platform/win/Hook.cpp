#include "win/Hook.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "win/Messages.h"

namespace {

struct Hook {
  uintptr_t id;
  HOOKPROC proc;
};

// UI thread only, as the window layer's messages are.
std::vector<Hook>& Hooks() {
  static auto* hooks = new std::vector<Hook>;
  return *hooks;
}
uintptr_t g_nextHook = 0x30000;

LRESULT CallFrom(size_t index, int nCode, WPARAM wParam, LPARAM lParam) {
  const std::vector<Hook>& hooks = Hooks();
  if (index >= hooks.size()) return 0;
  return hooks[index].proc(nCode, wParam, lParam);
}

}  // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD) {
  if (idHook != WH_KEYBOARD || !lpfn) return nullptr;
  const uintptr_t id = g_nextHook++;
  // Newest first.
  Hooks().insert(Hooks().begin(), Hook{id, lpfn});
  return reinterpret_cast<HHOOK>(id);
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
  auto& hooks = Hooks();
  auto it = std::find_if(hooks.begin(), hooks.end(),
                         [&](const Hook& h) { return h.id == reinterpret_cast<uintptr_t>(hhk); });
  if (it == hooks.end()) return FALSE;
  hooks.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
  const auto& hooks = Hooks();
  auto it = std::find_if(hooks.begin(), hooks.end(),
                         [&](const Hook& h) { return h.id == reinterpret_cast<uintptr_t>(hhk); });
  if (it == hooks.end()) return 0;
  return CallFrom(static_cast<size_t>(it - hooks.begin()) + 1, nCode, wParam, lParam);
}

bool win::detail::RunKeyboardHooks(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_SYSKEYDOWN &&
      message != WM_SYSKEYUP)
    return false;
  if (Hooks().empty()) return false;
  return CallFrom(0, HC_ACTION, wParam, lParam) != 0;
}
