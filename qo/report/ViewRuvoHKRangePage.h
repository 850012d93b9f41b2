#pragma once
// What the Hong Kong date-range pages on one named broker page share (the realised gain and loss,
// the position adjustment, the history and the money movements pages): the title row with the
// account, the two pickers, the page's combo (the markets unless a page fills its own) and the
// export button; the page's request for the selected account (the values a
// page gives), the answer kept so that another account or market shows it again without asking,
// the page's result cache (a view made again shows the last answer on all markets), the layout
// and the teardown. A page gives its columns, how it reads and shows the kept answer, how it
// empties its rows and what it exports.
//
// UI thread only. The page owns the answer text and its markets.

#include <cstddef>
#include <string>
#include <vector>

#include "qo/report/ReportColumns.h"
#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/SystemColorLabel.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/TradeSetting.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// The shown row at a grid row, through the sort index while it stands; null outside.
template <class Row, class Entry>
const Row* HKRangeRowAt(const std::vector<const Row*>& shown, const std::vector<Entry>& sortIndex,
                        int nRow) {
  if (nRow < 0) return nullptr;
  int position = nRow;
  if (nRow < static_cast<int>(sortIndex.size()))
    position = sortIndex[static_cast<std::size_t>(nRow)].nRow;
  if (position < 0 || position >= static_cast<int>(shown.size())) return nullptr;
  return shown[static_cast<std::size_t>(position)];
}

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

class CViewRuvoHKRangePage : public CViewTitleReport {
  DECLARE_DYNAMIC(CViewRuvoHKRangePage)

 public:
  static constexpr UINT kTemplate = 892;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kMarketCombo = 1290;
  static constexpr UINT kExportId = 745;
  static constexpr int kFitColumn = 2;
  static constexpr int kFitMinWidth = 60;

  // The broker's page name and the title's string id.
  CViewRuvoHKRangePage(const char* pszPage, UINT nTitle);
  CViewRuvoHKRangePage(const char* pszPage, UINT nTitle, const HKRangePageSetup& setup);

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  // Hong Kong pages take stock (0) and Hong Kong (3) accounts.
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;

  // The page's positional values.
  virtual std::vector<HKPageParam> MakePageParams() const = 0;
  // The kept answer's rows for the selected account and market; FALSE when it does not parse.
  virtual BOOL ShowAnswer() = 0;
  virtual BOOL ExportRows() = 0;
  // The query button's step.
  BOOL OnQuery();
  // The selected market's code; empty for all markets.
  std::string SelectedMarket() const;

  const std::string& GetAnswer() const { return m_strAnswer; }
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  const std::vector<CMarketInfo>& GetMarkets() const { return m_markets; }
  CComboBox* GetMarketCombo() { return &m_comboMarket; }
  CQOIconButton* GetExportButton() { return &m_btnExport; }

 protected:
  // The combo's entries (the view's markets unless the page offers its own), and a change of it
  // (the kept answer filtered again unless the page asks again).
  virtual void FillPageCombo();
  virtual void OnPageComboChanged() { ShowKeptAnswer(); }
  // The value kept beside the answer (the setup's; -1 keeps none), and what the page sets again
  // from a kept entry before it shows.
  virtual int GetCacheChoice() const { return m_setup.nCacheChoice; }
  virtual void OnRestoreEntry(const CResultCache& entry) {}
  // The page's columns, and what it adds to its header once they stand (TRUE: nothing).
  virtual const ReportColumnDef* GetPageColumns(int* pCount) const = 0;
  virtual BOOL SetupPageHeader(const ReportColumnDef* pColumns, int nCount) { return TRUE; }
  // What the page reads of its settings once the markets stand, before a kept answer shows.
  virtual void OnPageInit() {}
  // Empties the shown rows and the grid; also the parsed rows.
  virtual void ResetGrid() = 0;
  virtual void ClearRows() = 0;
  // nCount rows in the grid, over the page's record (made only when the grid stands); the
  // no-data message after a user's query.
  template <class Record>
  void ShowGridRows(int nCount) {
    if (IsQueryLog()) ShowNoDataMessage(nCount);
    if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) PopulateGrid(new Record, nCount);
  }
  // The grid takes the record; the grid must stand.
  void PopulateGrid(CXTPReportRecord* pRecord, int nCount);
  void EmptyGrid();
  // The kept answer filtered again: no request and no message.
  void ShowKeptAnswer();
  BOOL IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const;
  void Layout(int cx, int cy);

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CComboBox m_comboMarket;
  CSystemColorLabel m_labelMarket;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
  std::vector<CMarketInfo> m_markets;      // the service's extra markets, then its supported ones
  std::vector<std::string> m_marketCodes;  // the code of combo entry i + 1
  std::string m_strAnswer;
  std::string m_strRequestAccount;

 private:
  const char* m_pszPage;
  UINT m_nTitle;
  HKRangePageSetup m_setup;
};
