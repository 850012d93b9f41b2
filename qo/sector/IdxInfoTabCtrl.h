#pragma once
// The tab strip along the bottom of the sector pane's index information windows: the pane's
// owner-drawn strip with three tabs (the index information window: tab i is tab type i + 1) or
// two (the member window: tab i is tab type i), without the rotation button.

#include "qo/pane/OwnerDrawTabCtrl.h"

class CIdxInfoTabCtrl : public COwnerDrawTabCtrl {
  DECLARE_DYNAMIC(CIdxInfoTabCtrl)

 public:
  static constexpr UINT kThreeTabTitles[] = {62694, 62695, 62696};
  static constexpr UINT kTwoTabTitles[] = {62696, 62698};

  // Clears the strip, inserts the tabs and selects tab 0.
  void FillTabs(BOOL bThree);
};
