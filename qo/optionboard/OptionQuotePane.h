#pragma once
// What the option board asks of its call and put quote panes (children 9140 and 9141). The panes
// are small tick panes and live with the tick pane above this folder; the board creates them by
// run-time class name ("CCallQuotePaneWnd", "CPutQuotePaneWnd") and reaches them through this.

#include <string>

class IOptionQuotePane {
 public:
  static constexpr unsigned kCallPaneID = 9140;
  static constexpr unsigned kPutPaneID = 9141;
  static constexpr char kCallPaneClass[] = "CCallQuotePaneWnd";
  static constexpr char kPutPaneClass[] = "CPutQuotePaneWnd";

  // The board's font: a size above 0 with its faces, else the default faces.
  virtual void SetFonts(int nSize, const std::string& textFace, const std::string& digitFace) = 0;
  // The settings refresh: the pane's own fixed settings, its symbol and its one child laid out.
  virtual void RefreshSettings() = 0;

 protected:
  ~IOptionQuotePane() = default;
};
