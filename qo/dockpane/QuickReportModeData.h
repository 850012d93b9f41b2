#pragma once
// The settings of the quick report pane (pane type 15): its layout (0 to 19) and, for layout 8,
// whether it follows the trade bar (the base's trade-bar sync).

#include "qo/mode/ModeData.h"

class CQuickReportModeData : public CModeData {
  DECLARE_DYNCREATE(CQuickReportModeData)

 public:
  static constexpr int kModeId = 15;
  static constexpr int kLayoutCount = 20;

  CQuickReportModeData();

  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  // Every field of a source of this class, base fields included.
  void Copy(const CQuickReportModeData& src);

  int GetLayout() const { return m_nLayout; }
  // Only 0 to 19; any other value leaves the layout.
  void SetLayout(int nLayout);

 private:
  int m_nLayout = 0;
};
