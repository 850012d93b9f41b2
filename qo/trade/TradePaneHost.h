#pragma once
// What the trade pane manager asks of the main frame it is installed on (the frame lives in a
// higher folder and implements this).

#include <string>

class CQotView;
class CWnd;

class ITradePaneHost {
 public:
  virtual ~ITradePaneHost() = default;
  // The frame's window (the owner of the trade bars and of the orders' messages).
  virtual CWnd* GetFrameWnd() = 0;
  // The trade page's view, null while the trade page is not open.
  virtual CQotView* GetTradeView() = 0;
  // Rebuilds the group toolbar from the active layout; redraws it.
  virtual void RebuildGroupBar() = 0;
  virtual void RedrawGroupBar() = 0;
  // The frame's command interpreter (the trade link texts of the panes).
  virtual void RunTradeLink(const std::string& text) = 0;
};
