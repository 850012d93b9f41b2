#pragma once
// What the Hong Kong date-range pages on one named broker page share (the realised gain and loss,
// the position adjustment, the history and the money movements pages), on top of the account
// pages' part: the two pickers, the market combo (unless a page fills it with its own entries)
// and the export button; the query within the allowed period, the dates kept beside the answer
// (a view made again shows the last answer on all markets), the layout with the export button.
// A page gives what the account pages give, and what it exports.
//
// UI thread only. The page owns the answer text and its markets.

#include <string>
#include <vector>

#include "qo/report/ReportColumns.h"
#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/SystemColorLabel.h"
#include "qo/report/ViewRuvoHKAccountPage.h"
#include "qoTrade/TradeSetting.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"

// What differs between the range pages beyond their columns and rows.
struct HKRangePageSetup {
  UINT nTemplate = 892;
  int nFitColumn = 2;
  // The value kept beside the answer; -1 keeps none.
  int nCacheChoice = 199;
  // Shows a kept answer again only when it is the class's single one.
  bool bSingleKept = false;
  // A kept answer shown again shows on all markets.
  bool bRestoreAllMarkets = true;
  // A query's period is held to the longest span the pages allow.
  bool bLimitSpan = true;
};

class CViewRuvoHKRangePage : public CViewRuvoHKAccountPage {
  DECLARE_DYNAMIC(CViewRuvoHKRangePage)

 public:
  static constexpr UINT kTemplate = 892;
  static constexpr UINT kMarketCombo = 1290;
  static constexpr UINT kExportId = 745;
  static constexpr int kFitColumn = 2;

  // The broker's page name and the title's string id.
  CViewRuvoHKRangePage(const char* pszPage, UINT nTitle);
  CViewRuvoHKRangePage(const char* pszPage, UINT nTitle, const HKRangePageSetup& setup);

  void OnInitialUpdate() override;
  BOOL OnQuery() override;
  virtual BOOL ExportRows() = 0;
  // The selected market's code; empty for all markets.
  std::string SelectedMarket() const;

  const std::vector<CMarketInfo>& GetMarkets() const { return m_markets; }
  CComboBox* GetMarketCombo() { return &m_comboPage; }
  CQOIconButton* GetExportButton() { return &m_btnExport; }

 protected:
  // What the page reads of its settings once the markets stand, before a kept answer shows.
  virtual void OnPageInit() {}
  // The combo's entries: the view's markets unless the page offers its own.
  virtual void FillPageCombo();
  // The value kept beside the answer: the setup's; -1 keeps none.
  virtual int GetCacheChoice() const { return m_setup.nCacheChoice; }
  BOOL CreateBesideCombo(const CRect& button) override;
  BOOL CreateAfterHeader(const CRect& button) override;
  void KeepPageValues(CResultCache* pEntry) override;
  void OnRestoreEntry(const CResultCache& entry) override;
  void Layout(int cx, int cy) override;

  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CSystemColorLabel m_labelMarket;
  CQOIconButton m_btnExport;
  std::vector<CMarketInfo> m_markets;      // the service's extra markets, then its supported ones
  std::vector<std::string> m_marketCodes;  // the code of combo entry i + 1

 private:
  HKRangePageSetup m_setup;
};
