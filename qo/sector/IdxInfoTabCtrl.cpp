/*
 * Refills the strip from one of two title lists, clearing it first so that repeated calls do not
 * pile up tabs.
 */
#include "qo/sector/IdxInfoTabCtrl.h"

#include "win/Module.h"

IMPLEMENT_DYNAMIC(CIdxInfoTabCtrl, COwnerDrawTabCtrl)

void CIdxInfoTabCtrl::FillTabs(BOOL bThree) {
  RemoveAllTabs();
  int index = 0;
  if (bThree) {
    for (UINT id : kThreeTabTitles) InsertTab(index++, win::LoadStringText(id).c_str());
  } else {
    for (UINT id : kTwoTabTitles) InsertTab(index++, win::LoadStringText(id).c_str());
  }
  SetShowRotationBtn(FALSE);
  SetCurSel(0);
}
