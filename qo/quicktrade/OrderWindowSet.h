#pragma once
// What the frame manager keeps of the quick-trade frames: the frames it lists (hidden and
// restored with the mini mode, told of shared settings and of trade account changes; the shared
// settings and trade-bar state are in QTSetting.h) and the trading windows' global flag. The
// frames themselves come with the quick-trade screens.

#include <string>

#include "win/Wnd.h"

class CQTBarState;
class CQTSetting3;

// A quick-trade frame as the frame manager lists it.
class COrderWindow : public CWnd {
 public:
  // Settings another frame changed; the frame applies them without spreading them again
  // (nBroadcast 1: they come from the frame manager).
  virtual void ApplySharedSettings(const CQTSetting3& settings, int nBroadcast) = 0;
  // The frame's trade-bar state (null when it has none), saved when the last frame closes.
  virtual CQTBarState* GetBarState() = 0;
  // A trade account change (the account, the change's flag).
  virtual void OnTradeAccountChange(const std::string& account, int nFlag) = 0;
};

// The trading windows' global flag (set on a trade account change).
void SetTradeWindowsFlag(int nFlag);
int GetTradeWindowsFlag();
