#include "qoCommon/QoCommon.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "win/MessageBox.h"
#include "win/Module.h"

namespace {
std::mutex g_mutex;
std::string g_caption;
std::atomic<int> g_errCode{0};

std::string FormatOne(const std::string& format, LPCSTR argument) {
  if (!argument || format.find("%s") == std::string::npos) return format;
  std::string out;
  out.reserve(format.size() + std::char_traits<char>::length(argument));
  bool done = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (!done && format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      out += argument;
      ++i;
      done = true;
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

void _qoSetErrCode(int code, int, int) { g_errCode = code; }
int qoGetErrCode() { return g_errCode; }
void qoResetErrCode() { g_errCode = 0; }

int qoShowErrMessage(HWND owner) {
  const int code = g_errCode;
  if (code == 0) return 0;
  std::string text = win::LoadStringText(static_cast<UINT>(code));
  if (text.empty()) text = "Error " + std::to_string(code);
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
  const std::string text = FormatOne(win::LoadStringText(stringId), argument);
  return qoShowMessageStr(owner, text.c_str(), flags);
}
