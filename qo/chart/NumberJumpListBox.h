#pragma once
// A list box that selects an entry by its running number as the user types it: a digit typed
// within 2 seconds of the last one extends the number (leading digits fall away while it exceeds
// the entry count), a later digit starts a new one; 0 clears the selection. Each jump posts
// message 1524 to the parent, which takes it as a selection change.

#include <string>

#include "win/Controls.h"

class CNumberJumpListBox : public CListBox {
 public:
  static constexpr UINT kJumpMessage = 1524;
  static constexpr unsigned kJoinMillis = 2000;

  // The number typed so far after one more digit, and the entry it selects (1-based; 0 none).
  static int NextNumber(std::string& typed, char digit, bool bJoin, int nCount);

  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  std::string m_strTyped;
  unsigned long long m_nLastTick = 0;
  bool m_bTyped = false;
};
