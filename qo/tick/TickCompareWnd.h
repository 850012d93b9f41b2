#pragma once
// The comparison list of the tick pane ("CTickCompareWnd"): the symbols that the current
// symbol's database record "2" of type 35 names, resolved through the engine's base attributes,
// in seven quote columns with the derivatives list's subscription, sorting and keys.

#include <string>
#include <vector>

#include "qo/tick/TickDerivedWnd.h"

class CTickCompareWnd : public CTickDerivedWnd {
  DECLARE_DYNCREATE(CTickCompareWnd)

 public:
  CTickCompareWnd();

  // The symbol ids of the base-attribute records of the list text, appended to ids; empty ids
  // are left out. FALSE when the engine gave no records.
  static BOOL AppendBaseAttrIDs(const std::string& text, std::vector<std::string>& ids);

 public:
  // As the derivatives list, but information notices (type 11) are not its.
  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;

 protected:
  void LoadItems() override;
  bool FullListWantsTicks() const override { return true; }
};
