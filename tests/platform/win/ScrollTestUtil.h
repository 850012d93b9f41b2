// What the scroll-bar tests share: a top window at (200, 150) on the screen, the mouse driven
// at points of a child placed at (10, 20) of it, and the scroll codes its owner heard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "win/Messages.h"
#include "win/Wnd.h"

struct ScrollHeard {
  UINT msg;
  UINT code;
  int pos;
  LPARAM from = 0;  // the control's handle; a window's own bars send none
  bool operator==(const ScrollHeard& o) const {
    return msg == o.msg && code == o.code && pos == o.pos && from == o.from;
  }
};

// "V1:0 H5:38 ": bar, code and position of each heard message; "(no handle)" after one that
// should have carried the control's handle.
inline std::string DescribeHeard(const std::vector<ScrollHeard>& v, bool withHandle = false) {
  std::string s;
  for (const ScrollHeard& h : v)
    s += (h.msg == WM_VSCROLL ? "V" : "H") + std::to_string(h.code) + ":" + std::to_string(h.pos) +
         (withHandle && !h.from ? "(no handle)" : "") + " ";
  return s;
}

class ScrollMouseTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_top.CreateTop(200, 150, 400, 300));
    PumpPosted();
  }
  void TearDown() override {
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpPosted();
  }
  // A point of the child at (10, 20) of the top window: its origin is (210, 170) on the screen.
  static void MoveTo(int x, int y) {
    SetCursorPos(210 + x, 170 + y);
    PumpPosted();
  }
  static void Button(bool down) {
    mouse_event(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpPosted();
  }
  static void ClickAt(int x, int y) {
    MoveTo(x, y);
    Button(true);
    Button(false);
  }

  CRecordingWnd m_top{"top"};
};
