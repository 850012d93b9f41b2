#pragma once
// What the frame manager keeps of the quick-trade order windows: the two trade bar settings
// records they share, the open order windows (hidden and restored with the mini mode, told of
// new trade bar settings and of trade account changes) and the trading windows' global flag.
// The order windows themselves come with the quick-trade screens.

#include <map>
#include <string>

#include "win/Wnd.h"

// A trade bar settings record: named values of the quick-trade screens.
class CTradeBarSettings {
 public:
  // Reads the record from the user's settings; FALSE (values unchanged) when there are none.
  BOOL Load();
  void CopyFrom(const CTradeBarSettings& other) { m_values = other.m_values; }
  bool operator==(const CTradeBarSettings&) const = default;

  std::map<std::string, std::string> m_values;
};

// An order window of the quick-trade screens.
class COrderWindow : public CWnd {
 public:
  // New trade bar settings of another window.
  virtual void ApplyTradeBarSettings(const CTradeBarSettings& settings) = 0;
  // The window is the last one open.
  virtual void SetLastWindow() = 0;
  // A trade account change (the account, the change's flag).
  virtual void OnTradeAccountChange(const std::string& account, int nFlag) = 0;
};

// The trading windows' global flag (set on a trade account change).
void SetTradeWindowsFlag(int nFlag);
int GetTradeWindowsFlag();
