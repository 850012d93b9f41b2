#pragma once
// What the Hong Kong account pages on one named broker page share, with or without a date range:
// the title row with the account and the query button, the page's combo where the query button
// stood, the page's request for the selected account (the values a page gives), the answer kept
// so that another account or combo entry shows it again without asking, the page's result cache
// (a view made again shows the last answer), the grid, the layout and the teardown. A page gives
// its columns, how it reads and shows the kept answer, how it empties its rows, and what its
// combo and a change of it do.
//
// UI thread only. The page owns the answer text.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "qo/report/ReportColumns.h"
#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/TradeSetting.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// A sort key: none, a whole number, a text or a number.
using HKFundsSortKey = std::variant<std::monostate, int, std::string, double>;
struct HKFundsSortEntry {
  int nRow;  // into the displayed rows
  HKFundsSortKey primary;
  HKFundsSortKey secondary;
};
// By the header's direction: 1 ascending, -1 descending, by the primary key then the secondary;
// 0 empties the index (answer order).
void SortHKFundsEntries(std::vector<HKFundsSortEntry>& entries, int nDirection);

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

// A combo of the pages without pickers: the first entry (strAllText, item data 0), then the codes
// of strCodes (comma-separated) that name one of the active service's extra, then supported
// markets, under its name (item data n: the n-th offered). The service's markets and the offered
// ones come back; both stay empty without a service.
void FillHKOfferedCombo(CComboBox& combo, const std::string& strAllText,
                        const std::string& strCodes, std::vector<CMarketInfo>* pMarkets,
                        std::vector<CMarketInfo>* pOffered);
// The offered entry the combo has selected; null for the first entry, none or no combo.
const CMarketInfo* HKSelectedOffered(const CComboBox& combo,
                                     const std::vector<CMarketInfo>& offered);

// What differs between the account pages beyond their columns and rows.
struct HKAccountPageSetup {
  UINT nTemplate = 892;
  UINT nCombo = 1290;
  int nFitColumn = 2;
  // The title row holds the two pickers.
  bool bDates = true;
  // Shows a kept answer again only when it is the class's single one.
  bool bSingleKept = false;
  // A kept answer shown again shows under the combo's first entry.
  bool bRestoreFirstEntry = true;
};

class CViewRuvoHKAccountPage : public CViewTitleReport {
  DECLARE_DYNAMIC(CViewRuvoHKAccountPage)

 public:
  static constexpr UINT kQueryId = 743;
  static constexpr int kFitMinWidth = 60;

  // The broker's page name and the title's string id.
  CViewRuvoHKAccountPage(const char* pszPage, UINT nTitle, const HKAccountPageSetup& setup);

  void SetViewType(int nViewType) override;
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
  // The kept answer's rows for the selected account and combo entry; FALSE when it does not
  // parse.
  virtual BOOL ShowAnswer() = 0;
  // The query button's step.
  virtual BOOL OnQuery();
  // A header click on a sortable column, and the header's new order: nothing unless the page
  // sorts (the rows keep the answer's order).
  virtual void OnSortColumn(int nColumn) {}
  virtual void OnSortChanged() {}

  const std::string& GetAnswer() const { return m_strAnswer; }
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }

 protected:
  // The page's columns, and what it adds to its header once they stand (TRUE: nothing).
  virtual const ReportColumnDef* GetPageColumns(int* pCount) const = 0;
  virtual BOOL SetupPageHeader(const ReportColumnDef* pColumns, int nCount) { return TRUE; }
  // The page's own controls beside the combo (before the grid) and after the grid's header;
  // button is where the query button stood. TRUE: nothing.
  virtual BOOL CreateBesideCombo(const CRect& button) { return TRUE; }
  virtual BOOL CreateAfterHeader(const CRect& button) { return TRUE; }
  // A change of the combo, and of the account once the title row has taken it: the kept answer
  // filtered again unless the page does more.
  virtual void OnPageComboChanged() { ShowKeptAnswer(); }
  virtual void OnAccountChanged() { ShowKeptAnswer(); }
  // What the page keeps beside the answer and its account, and sets again from a kept entry
  // before it shows.
  virtual void KeepPageValues(CResultCache* pEntry) {}
  virtual void OnRestoreEntry(const CResultCache& entry) {}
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
  // The sort index over the shown rows by the page's keys of the sort column, then of the
  // secondary one, in the header's direction; the grid drawn again.
  template <class Row, class KeyFn>
  void SortShownRows(std::vector<HKFundsSortEntry>& index, const std::vector<const Row*>& shown,
                     KeyFn key, int nColumn, int nSecondary) {
    index.clear();
    index.reserve(shown.size());
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
      const Row& row = *shown[static_cast<std::size_t>(i)];
      index.push_back({i, key(row, nColumn), key(row, nSecondary)});
    }
    SortByHeader(index);
  }
  void SortByHeader(std::vector<HKFundsSortEntry>& index);
  // The kept answer filtered again: no request and no message.
  void ShowKeptAnswer();
  BOOL IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const;
  virtual void Layout(int cx, int cy);

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  CComboBox m_comboPage;
  CToolTipCtrl m_tooltip;
  std::string m_strAnswer;
  std::string m_strRequestAccount;

 private:
  const char* m_pszPage;
  UINT m_nTitle;
  HKAccountPageSetup m_setup;
};
