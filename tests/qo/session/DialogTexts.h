#pragma once
// What a user reads in a dialog of the login: every label, check box, radio button and push
// button speaks the program's language (no text of Latin letters only) and its text fits the
// control at the dialog's size (measured with the control's font).

#include <gtest/gtest.h>

#include <string>

#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/TextMetrics.h"
#include "win/Wnd.h"

namespace session_test {

inline bool IsLatinWords(const std::string& text) {
  bool letter = false;
  for (unsigned char c : text) {
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') {
      letter = true;
      continue;
    }
    if (c != ' ' && c != '.') return false;
  }
  return letter;
}

// Every visible text control of the dialog.
inline void ExpectTextsReadAndFit(CWnd& dlg) {
  int checked = 0;
  for (CWnd* child = dlg.GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
    auto* button = dynamic_cast<CButton*>(child);
    auto* label = dynamic_cast<CStatic*>(child);
    if ((!button && !label) || !child->IsWindowVisible()) continue;
    std::string text;
    child->GetWindowText(text);
    if (text.empty()) continue;
    SCOPED_TRACE(text);
    ++checked;
    EXPECT_FALSE(IsLatinWords(text)) << "a text in English";
    // A control without a font of its own draws with the dialog font.
    LOGFONT lf{};
    if (CFont* font = child->GetFont())
      font->GetLogFont(&lf);
    else
      ASSERT_GT(::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf), 0);
    const CSize size = win::GetTextSize(lf, text);
    CRect client;
    child->GetClientRect(&client);
    // Room the control's own parts take: the box of a check or radio button, a push button's
    // edges.
    int room = client.Width();
    if (button) {
      const DWORD type = button->GetStyle() & BS_TYPEMASK;
      const bool box = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                       type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
      room -= box ? 18 : 6;
    }
    // A label of one line (a taller one wraps its text).
    if (label && client.Height() >= 2 * size.cy) continue;
    EXPECT_LE(size.cx, room) << "clipped: " << size.cx << " of " << client.Width();
    EXPECT_LE(size.cy, client.Height());
  }
  EXPECT_GT(checked, 0);
}

}  // namespace session_test
