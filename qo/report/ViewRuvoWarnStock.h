#pragma once
// The edition's warning-stock page (警示股 of the stock group's account tab): the symbols the
// broker warns of (NXPRequest_Caveator), with their warning text, a one-character code and an
// amount, for the typed symbol or for every symbol; no account is chosen. Every opening of the
// page first asks for the warning groups (NXPRequest_CaveatorGroup), which fill the group
// selector; the rows are narrowed by the chosen group and by one of the two warning kinds
// (buttons 744 and 745, enabled by a warning answer) without a new request, and every new
// warning request shows all kinds again. The grid and its sort index are the stock quota
// page's; only warning answers are kept, and shown again once the groups are known.
//
// UI thread only. The view holds one reference of each typed result and points into its items.

#include <map>
#include <string>
#include <vector>

#include "NXProxy2/TSStockQuota.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoQueryQuota.h"
#include "qo/report/ViewTitleReport.h"

// The whole query symbol, cut to fit.
NXP_CAVEATOR_INFO MakeCaveatorInfo(const std::string& strQuerySymbol);

// The grid's template record: three text cells and a number cell, all empty.
class CRuvoWarnStockRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoWarnStockRec)

 public:
  static constexpr int kColumnCount = 4;
  CRuvoWarnStockRec();
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
  static std::string GetCellText(const NXP_CAVEATOR_ITEM& item, int nColumn);
  static RuvoQuotaSortKey GetSortKey(const NXP_CAVEATOR_ITEM& item, int nColumn);
};

class CViewRuvoWarnStock : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoWarnStock)

 public:
  static constexpr UINT kTemplate = 881;
  static constexpr UINT kTitle = 60100;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kKind1Button = 744;
  static constexpr UINT kKind2Button = 745;
  static constexpr UINT kGroupCombo = 672;
  static constexpr UINT kSymbolEdit = 1121;
  // The item data of the all-groups entry.
  static constexpr int kAllGroups = -1000;
  static constexpr int kFitMinWidth = 60;

  CViewRuvoWarnStock();
  ~CViewRuvoWarnStock() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  BOOL CanRestoreViewAccount() override { return FALSE; }
  void SetQueryUiState(BOOL bEnable) override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  int GetRowCount() override { return static_cast<int>(m_items.size()); }

  const NXP_CAVEATOR_ITEM* GetItemAt(int nRow) const;
  std::string GetCellText(int nRow, int nColumn) const;
  void OnQuery();
  void OnKind(int nKind);
  void OnGroupChanged();
  void OnSortColumn(int nColumn);
  void OnSortChanged();
  // The group request in place of the warning request, with the query's time-out.
  BOOL StartGroupQuery();
  BOOL PassesKind(const NXP_CAVEATOR_ITEM& item) const;
  BOOL PassesGroup(const std::string& strGroup) const;
  int GetKindFilter() const { return m_nKindFilter; }
  int GetSortColumn() const { return m_nSortColumn; }
  const std::string& GetQuerySymbol() const { return m_strQuerySymbol; }
  CComboBox* GetGroupCombo() { return &m_comboGroup; }
  CEdit* GetSymbolEdit() { return &m_editSymbol; }
  CXTButton* GetKindButton(int nKind) { return nKind == 1 ? &m_btnKind1 : &m_btnKind2; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ClearResult();
  void ReleaseGroups();
  void ClearRows();
  BOOL FillRows();
  void ResetGroups();
  BOOL MakeGroupRequest();
  void FillGroups();
  void EnableKindButtons(BOOL bEnable);
  void Layout(int cx, int cy);

  CEdit m_editSymbol;
  CXTButton m_btnKind1;
  CXTButton m_btnKind2;
  CComboBox m_comboGroup;
  std::map<int, std::string> m_groupCodes;
  ITSResultCaveator* m_pResult = nullptr;       // one reference
  ITSResultCaveatorGroup* m_pGroups = nullptr;  // one reference
  std::vector<const NXP_CAVEATOR_ITEM*> m_items;
  std::string m_strQuerySymbol;
  int m_nKindFilter = 0;
  std::vector<RuvoQuotaSortEntry> m_sortIndex;
  int m_nSortColumn = -1;
  // MakeRequest makes the group request while set.
  bool m_bGroupRequest = false;
};
