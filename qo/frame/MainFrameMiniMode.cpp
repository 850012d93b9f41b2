// A main frame's part of the frame manager's mini mode: the hot keys' texts of its commands.
#include <cstdio>
#include <string>

#include "qo/frame/MainFrame.h"
#include "win/Module.h"

namespace {
// "F%d": a hot key's shortcut text, with the key's number counted from F1 (112).
constexpr UINT kHotkeyTextFormat = 38246;
constexpr int kHotkeyBase = 111;
}  // namespace

void CMainFrame::SetHotkeyTexts(int nKey1, int nKey2) {
  const int keys[2] = {nKey1, nKey2};
  const std::string format = win::LoadStringText(kHotkeyTextFormat);
  for (int i = 0; i < 2; ++i) {
    if (keys[i] == 0) continue;
    char text[64];
    // The format comes from the resource library and takes exactly one number.
    const size_t mark = format.find('%');
    if (mark != std::string::npos && format.compare(mark, 2, "%d") == 0 &&
        format.find('%', mark + 1) == std::string::npos)
      std::snprintf(text, sizeof text, format.c_str(), keys[i] - kHotkeyBase);
    else
      std::snprintf(text, sizeof text, "F%d", keys[i] - kHotkeyBase);
    m_strHotkeyText[i] = text;
  }
}

std::string CMainFrame::GetHotkeyText(int nIndex) const {
  return nIndex == 0 || nIndex == 1 ? m_strHotkeyText[nIndex] : std::string();
}
