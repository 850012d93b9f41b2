#pragma once
// The settings of the trade report pane that a main frame keeps in its registry configuration:
// the grid arrangement (layout index) and the splitter positions of the two arrangements with a
// splitter. They never go into page files: the attribute-set save stays that of the base.

#include "qo/mode/ModeData.h"

class CUserRegConfig;

// Grid arrangements of the trade report pane.
constexpr int TRADE_REPORT_LAYOUT_ORDERS = 0;   // the order grid only
constexpr int TRADE_REPORT_LAYOUT_STACKED = 1;  // order grid over the match grid
constexpr int TRADE_REPORT_LAYOUT_SIDE = 2;     // the two grids side by side

class CTradeReportModeData : public CModeData {
  DECLARE_DYNCREATE(CTradeReportModeData)

 public:
  CTradeReportModeData() = default;
  CTradeReportModeData(const CTradeReportModeData& other) = default;
  ~CTradeReportModeData() override;

  // The base part, then the ratios and the layout index of a source of this class; a source of
  // another class gives its base part only.
  void CopyFrom(const CModeData& src) override;

  // A ratio of 0 or less is not set: the layouts then split in the middle.
  double GetStackedRatio() const { return m_dStackedRatio; }
  void SetStackedRatio(double dRatio) { m_dStackedRatio = dRatio; }
  double GetSideRatio() const { return m_dSideRatio; }
  void SetSideRatio(double dRatio) { m_dSideRatio = dRatio; }
  int GetLayout() const { return m_nLayout; }
  // Only 0, 1 and 2 are taken.
  void SetLayout(int nLayout);

  // "PaneRatio" ("%f,%f": stacked, side) and "Layout" of section "Setting"; FALSE without a
  // configuration.
  BOOL SaveSettings(CUserRegConfig* pConfig) const;
  BOOL LoadSettings(const CUserRegConfig* pConfig);
  // The two ratios of a "PaneRatio" text: each part read as a number (0.0 when it is none); no
  // comma gives the side ratio 0.0.
  static void ParsePaneRatio(const std::string& text, double& dStacked, double& dSide);

 private:
  double m_dStackedRatio = 0.0;
  double m_dSideRatio = 0.0;
  int32_t m_nLayout = TRADE_REPORT_LAYOUT_ORDERS;
};
