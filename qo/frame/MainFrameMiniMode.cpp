// A main frame's part of the frame manager's mini mode: the hot keys' texts of its commands.
#include <cstdio>
#include <string>

#include "qo/frame/MainFrame.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "win/Module.h"

namespace {
// "F%d": a hot key's shortcut text, with the key's number counted from F1 (112).
constexpr UINT kHotkeyTextFormat = 38246;
constexpr int kHotkeyBase = 111;
constexpr int kMiniModeCommand = 6266;  // 6267: the hidden mode
}  // namespace

std::string CMainFrame::FormatHotkeyText(const std::string& format, int nKey) {
  if (nKey == 0) return {};
  char text[64];
  // The format comes from the resource library and takes exactly one number.
  const size_t mark = format.find('%');
  if (mark != std::string::npos && format.compare(mark, 2, "%d") == 0 &&
      format.find('%', mark + 1) == std::string::npos)
    std::snprintf(text, sizeof text, format.c_str(), nKey - kHotkeyBase);
  else
    std::snprintf(text, sizeof text, "F%d", nKey - kHotkeyBase);
  return text;
}

void CMainFrame::SetHotkeyTexts(int nKey1, int nKey2) {
  const int keys[2] = {nKey1, nKey2};
  const std::string format = win::LoadStringText(kHotkeyTextFormat);
  for (int i = 0; i < 2; ++i)
    if (keys[i] != 0) m_strHotkeyText[i] = FormatHotkeyText(format, keys[i]);
  CXTPCommandBars* bars = GetCommandBars();
  ApplyHotkeyTexts(GetServiceMenuControls(bars ? bars->GetMenuBar() : nullptr), FALSE);
}

std::string CMainFrame::GetHotkeyText(int nIndex) const {
  return nIndex == 0 || nIndex == 1 ? m_strHotkeyText[nIndex] : std::string();
}

void CMainFrame::ApplyHotkeyTexts(CXTPControls* pControls, BOOL bRecursive) const {
  if (!pControls) return;
  for (int i = 0; i < 2; ++i) {
    CXTPControl* item =
        pControls->FindControl(xtpControlError, kMiniModeCommand + i, FALSE, bRecursive);
    if (!item || m_strHotkeyText[i].empty()) continue;
    const std::string caption = item->GetCaption().substr(0, item->GetCaption().find('\t'));
    item->SetCaption((caption + "\t" + m_strHotkeyText[i]).c_str());
  }
}
