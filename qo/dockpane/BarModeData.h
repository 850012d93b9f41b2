#pragma once
// The settings of the index bar pane (pane type 2): the market items the bar holds, in bar
// order ("BarID"), those of them it shows ("Select"), the title and the fonts.

#include <vector>

#include "qo/mode/ModeData.h"

class CBarModeData : public CModeData {
  DECLARE_DYNCREATE(CBarModeData)

 public:
  static constexpr int kModeId = 2;

  CBarModeData();

  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  // Every field of a source of this class, base fields included.
  void Copy(const CBarModeData& src);

  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  const std::vector<int>& GetBarIDs() const { return m_barIDs; }
  void SetBarIDs(const std::vector<int>& ids) { m_barIDs = ids; }
  const std::vector<int>& GetSelectedBars() const { return m_selected; }
  void SetSelectedBars(const std::vector<int>& ids) { m_selected = ids; }

 private:
  int m_nShowTitle = 1;
  std::vector<int> m_barIDs{3};
  std::vector<int> m_selected{3};
};
