#pragma once
// The sector pane's member window ("CSectorIdxInfoFI", id 8029): the first window of the chain
// of CSectorIdxInfo.h. It always lists the members of the sector selected in the pane's grid
// (database item 37), keeps its state in settings slot 1 whatever its tab type ("FITabType":
// 0 the quote columns, 1 the stock value, weight and weight change) and offers two tabs. The
// symbol the user selects in it becomes the base of the pane's CSectorIdxInfo window, which is
// restarted on every change. It also watches the quotes of its members' base stocks, on which
// its computed columns depend.

#include "qo/sector/SectorIdxInfo.h"

class CSectorIdxInfoFI : public CSectorIdxInfo {
  DECLARE_DYNCREATE(CSectorIdxInfoFI)

 public:
  static constexpr UINT kWndId = 8029;

  void OnDataNotify(UINT nType, const char* pRecord) override;
  void OnActiveSymbolChanged(const std::string& symbol) override;
  void BuildColumnIds() override;
  void OnTabChanged() override;
  CStockKey* GetBaseKey() override;
  void GetColumnTitles(std::vector<std::string>* pTitles, int nTabType) override;

 protected:
  int ModeSlot() const override { return 1; }
  int MemberItem() const override;
  BOOL HasThreeTabs() const override { return FALSE; }
  bool SharesMemberSlot() const override { return false; }

 private:
  // A base stock's quote notice: the computed cells of every member row again.
  void WatchBaseStocks(UINT nType, const char* pRecord);
};
