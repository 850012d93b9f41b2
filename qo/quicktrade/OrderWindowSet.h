#pragma once
// What the frame manager keeps of the quick-trade frames: the frames it lists (hidden and
// restored with the mini mode, told of shared settings and of trade account changes; the shared
// settings and trade-bar state are in QTSetting.h) and the trading windows' global flag. A frame
// is a dialog of its own (CQuickTradeFrameDlg3); the list reaches its window through the frame.

#include <string>

#include "win/Wnd.h"

class CQTBarState;
class CQTSetting3;

// A quick-trade frame as the frame manager lists it; the frame manager deletes it after message
// 1495 (wParam the COrderWindow).
class COrderWindow {
 public:
  virtual ~COrderWindow() = default;
  // The frame's own window.
  virtual CWnd* GetOrderWnd() = 0;
  // Settings another frame changed; the frame applies them without spreading them again
  // (nBroadcast 1: they come from the frame manager).
  virtual void ApplySharedSettings(const CQTSetting3& settings, int nBroadcast) = 0;
  // The frame's trade-bar state (null when it has none), saved when the last frame closes.
  virtual CQTBarState* GetBarState() = 0;
  // A trade account change (the account, the change's flag).
  virtual void OnTradeAccountChange(const std::string& account, int nFlag) = 0;
  // The trade service logged in (1) or out (0).
  virtual void OnLoginChanged(const std::string& serviceId, int bLoggedIn) = 0;
};

// The trading windows' global flag (set on a trade account change).
void SetTradeWindowsFlag(int nFlag);
int GetTradeWindowsFlag();
