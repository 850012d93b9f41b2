#include "qoCommon/QoCommon.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include <vector>

#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Wnd.h"
#include "win/WndEnum.h"

namespace {
std::mutex g_mutex;
std::string g_caption;
std::atomic<int> g_errCode{0};
std::string g_errText;  // an exception's text; guarded by g_mutex

// The arguments replace the first "%s" markers in order; nothing else of the format is read,
// so a text never acts as a format.
std::string FormatArgs(const std::string& format, LPCSTR argument, LPCSTR argument2 = nullptr) {
  LPCSTR args[2] = {argument, argument2};
  int next = 0;
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (next < 2 && args[next] && format[i] == '%' && i + 1 < format.size() &&
        format[i + 1] == 's') {
      out += args[next++];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}
}  // namespace

void qoSetCaption(LPCSTR caption) {
  std::lock_guard lock(g_mutex);
  g_caption = caption ? caption : "";
}

LPCSTR qoGetCaption() {
  std::lock_guard lock(g_mutex);
  return g_caption.c_str();
}

void _qoSetErrCode(int code, int, int) {
  std::lock_guard lock(g_mutex);
  g_errText.clear();
  g_errCode = code;
}
int qoGetErrCode() { return g_errCode; }
void qoResetErrCode() { _qoSetErrCode(0); }

void _qoSetErrException(const std::exception& e, int, int) {
  std::lock_guard lock(g_mutex);
  g_errText = e.what();
  g_errCode = QOERR_EXCEPTION;
}

std::string qoGetErrText() {
  int code = 0;
  {
    std::lock_guard lock(g_mutex);
    code = g_errCode;
    if (code == QOERR_EXCEPTION && !g_errText.empty()) return g_errText;
  }
  if (code == 0) return {};
  std::string text = win::LoadStringText(static_cast<UINT>(code));
  if (text.empty()) text = "Error " + std::to_string(code);
  return text;
}

int qoShowErrMessage(HWND owner) {
  if (g_errCode == 0) return 0;
  const std::string text = qoGetErrText();
  return qoShowMessageStr(owner, text.c_str(), MB_OK | MB_ICONSTOP);
}

int qoShowMessageStr(HWND owner, LPCSTR text, UINT flags) {
  std::string caption;
  {
    std::lock_guard lock(g_mutex);
    caption = g_caption;
  }
  return MessageBox(owner, text ? text : "", caption.c_str(), flags);
}

int qoShowMessage(HWND owner, UINT stringId, UINT flags, LPCSTR argument) {
  const std::string text = FormatArgs(win::LoadStringText(stringId), argument);
  return qoShowMessageStr(owner, text.c_str(), flags);
}

int qoShowMessage(HWND owner, UINT stringId, UINT flags, LPCSTR argument, LPCSTR argument2) {
  const std::string text = FormatArgs(win::LoadStringText(stringId), argument, argument2);
  return qoShowMessageStr(owner, text.c_str(), flags);
}

namespace {
// UI thread only, as windows are.
std::vector<HWND>& HiddenTopWindows() {
  static auto* windows = new std::vector<HWND>;
  return *windows;
}

BOOL CollectVisibleTopWindow(HWND hWnd, LPARAM lParam) {
  auto* list = reinterpret_cast<std::vector<HWND>*>(lParam);
  if (::IsWindowVisible(hWnd) && !(::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
    list->push_back(hWnd);
  return TRUE;
}
}  // namespace

void qoShowTopWindow(int bShow) {
  std::vector<HWND>& hidden = HiddenTopWindows();
  if (bShow) {
    for (HWND hWnd : hidden)
      if (::IsWindow(hWnd)) ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    hidden.clear();
    return;
  }
  std::vector<HWND> visible;
  ::EnumWindows(CollectVisibleTopWindow, reinterpret_cast<LPARAM>(&visible));
  for (HWND hWnd : visible) {
    ::ShowWindow(hWnd, SW_HIDE);
    hidden.push_back(hWnd);
  }
}

// ---- Popup and message filters ----

namespace {
std::vector<HWND>& FilterPopups() {
  static std::vector<HWND> popups;
  return popups;
}
std::vector<HWND>& FilterWindows() {
  static std::vector<HWND> windows;
  return windows;
}
void DropGone(std::vector<HWND>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](HWND h) { return !::IsWindow(h); }),
             list.end());
}
void AddLive(std::vector<HWND>& list, const std::vector<HWND>& hWnds) {
  DropGone(list);
  for (HWND h : hWnds)
    if (::IsWindow(h) && std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}
}  // namespace

void qoSetFilterPopupHwnd(const std::vector<HWND>& hWnds, int) { AddLive(FilterPopups(), hWnds); }

std::vector<HWND> qoGetFilterPopupHwnds() {
  DropGone(FilterPopups());
  return FilterPopups();
}

void qoSetFilterHwnd(const std::vector<HWND>& hWnds, int) { AddLive(FilterWindows(), hWnds); }

void qoRemoveFilterHwnd(HWND hWnd) {
  std::vector<HWND>& windows = FilterWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), hWnd), windows.end());
}

std::vector<HWND> qoGetFilterHwnds() {
  DropGone(FilterWindows());
  return FilterWindows();
}
