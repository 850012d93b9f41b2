#pragma once
// The settings of the quick report pane (pane type 15): its layout (display mode 0 to 19), the
// deal type of the host's mini-trade child (0 to 7), a pair of pane ratios kept for the page and,
// for layout 8, whether it follows the trade bar (the base's trade-bar sync).

#include "qo/mode/ModeData.h"

class CQuickReportModeData : public CModeData {
  DECLARE_DYNCREATE(CQuickReportModeData)

 public:
  static constexpr int kModeId = 15;
  static constexpr int kLayoutCount = 20;
  static constexpr int kDealTypeCount = 8;

  CQuickReportModeData();

  // Layouts 6 and 7 (no longer offered) become 0; a deal type out of range becomes 0. The
  // font stays as loaded.
  void ApplyDefaults() override;
  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  // FALSE for an unreadable value (a "PaneRatio" that is no pair of numbers among them).
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  // Every field of a source of this class, base fields included.
  void Copy(const CQuickReportModeData& src);

  int GetLayout() const { return m_nLayout; }
  // Only 0 to 19; any other value leaves the layout.
  void SetLayout(int nLayout);
  int GetMiniTradeDealType() const { return m_nMiniTradeDealType; }
  // Only 0 to 7; any other value leaves the deal type.
  void SetMiniTradeDealType(int nType);
  double GetPaneRatio1() const { return m_dPaneRatio1; }
  void SetPaneRatio1(double dRatio) { m_dPaneRatio1 = dRatio; }
  double GetPaneRatio2() const { return m_dPaneRatio2; }
  void SetPaneRatio2(double dRatio) { m_dPaneRatio2 = dRatio; }

 private:
  double m_dPaneRatio1 = 0;
  double m_dPaneRatio2 = 0;
  int m_nLayout = 0;
  int m_nMiniTradeDealType = 0;
};

namespace quick_report {
// The layout a loaded page opens with, by the trade-support bits of the active service's
// accounts (0x01 stock, 0x02 futures and options, 0x10 Hong Kong): the Hong Kong grids fall back to the
// stock ones without Hong Kong support, and the holdings layouts 5 and 13 take the first kind
// the accounts trade.
int FixLoadedLayout(int nLayout, unsigned nSupportBits);
}  // namespace quick_report
