#pragma once
// The edition's stock quota page (資券配額 of the stock group's account tab): the margin and
// short-sale quotas the broker reports per symbol (NXPRequest_Quota), for the symbol typed into
// the page's symbol box or for every symbol; no account is chosen. The grid runs in virtual mode
// over the typed result's items, one template record whose cells ask the view for their texts;
// a header click sorts through the view's own row index, and a new answer shows in answer order.
// The page keeps its last answer and a page made again shows it without asking the broker.
//
// What the warning-stock page shares with it: the sort keys and their order, the symbol cell.
//
// UI thread only. The view holds one reference of its typed result and points into its items.

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "NXProxy2/TSStockQuota.h"
#include "qo/report/SystemColorLabel.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/FocusEdit.h"

// A sort key of the pages' index: none, a whole number, a text or a number; keys compare by
// their kind first, then by value (texts byte by byte).
using RuvoQuotaSortKey = std::variant<std::monostate, int, std::string, double>;
struct RuvoQuotaSortEntry {
  int nPosition;  // in the page's item list
  RuvoQuotaSortKey key;
};
// Orders the entries by the header's direction: 1 ascending, -1 descending; 0 empties them
// (answer order).
void SortRuvoQuotaEntries(std::vector<RuvoQuotaSortEntry>& entries, int nDirection);
// The item-list position of a grid row: through the index while the row is inside it.
int RuvoQuotaRowPosition(const std::vector<RuvoQuotaSortEntry>& index, int nRow);

// The symbol cell: the code (before the first "."), as "name(code)" when the symbol table names
// it, else the code formatted with the answer's name.
std::string RuvoQuotaSymbolText(const std::string& strSymbolId, const std::string& strItemName);
// The code sent for a query symbol: the part before its first "."; empty (all symbols) when it
// has none.
NXP_QUOTA_INFO MakeQuotaInfo(const std::string& strQuerySymbol);

// ---- What the stock pages (quota, warning stock) do alike ----
// Whether a trade login is there to ask; the not-ready message when not.
BOOL CheckRuvoStockReady(CViewTitleReport* pView);
// The box's typed symbol as the page's query symbol: empty asks for every symbol, else the
// symbol search resolves it and the box shows what it found. False when the search failed.
BOOL ResolveRuvoQuerySymbol(CViewTitleReport* pView, CEdit& edit, std::string& strQuerySymbol);
// Makes a request on the trade object with make and sends it, kept pending; the request and
// the object are released here.
BOOL SendRuvoStockRequest(CViewTitleReport* pView,
                          const std::function<int(ITSObject*, ITSRequest**)>& make);
// Keeps the answer as the view class's one cached answer.
BOOL KeepRuvoStockAnswer(CViewTitleReport* pView, ITSResult* pResult);
// Shows again the view class's kept answer, only when there is exactly one.
BOOL RestoreRuvoStockAnswer(CViewTitleReport* pView);
// Builds the sort index over nCount items with keyAt, sorts it by the grid header's direction
// and redraws the grid.
void ResortRuvoQuotaIndex(CViewTitleReport* pView, std::vector<RuvoQuotaSortEntry>& index,
                          int nCount, const std::function<RuvoQuotaSortKey(int)>& keyAt);
// The item of a grid row through the sort index; null when the row has none.
template <class Item>
const Item* RuvoQuotaItemAt(const std::vector<RuvoQuotaSortEntry>& index,
                            const std::vector<const Item*>& items, int nRow) {
  const int position = RuvoQuotaRowPosition(index, nRow);
  if (position < 0 || position >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<std::size_t>(position)];
}
// A drawn cell of a stock page's grid: its text from the view that owns the grid (cellText
// with the view, the row and the column; no text: not that page's grid), in black.
void DrawRuvoStockCell(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                       XTP_REPORTRECORDITEM_METRICS* pItemMetrics,
                       const std::function<std::optional<std::string>(CWnd*, int, int)>& cellText);
// The grid's sort-order notification.
bool IsRuvoSortNotify(LPARAM lParam);
// The header click of a sortable column: its item index in nColumn.
bool IsRuvoHeaderClick(UINT message, WPARAM wParam, int& nColumn);

// The grid's template record: a text cell and four number cells, all empty; the drawn row's
// texts come from the view.
class CRuvoQueryQuotaRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoQueryQuotaRec)

 public:
  static constexpr int kColumnCount = 5;
  CRuvoQueryQuotaRec();
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
  // A quota cell (which 0 the margin quota, 1 the short-sale quota): the stop notice when the
  // flag is set, 61142 for a quota the broker does not tell, else the number.
  static std::string FormatQuotaValue(const std::string& strText, char cFlag, int nWhich);
  // A cell's text of the item.
  static std::string GetCellText(const NXP_QUOTA_ITEM& item, int nColumn);
  static RuvoQuotaSortKey GetSortKey(const NXP_QUOTA_ITEM& item, int nColumn);
};

class CViewRuvoQueryQuota : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoQueryQuota)

 public:
  static constexpr UINT kTemplate = 464;
  static constexpr UINT kTitle = 60100;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kSymbolEdit = 1121;
  static constexpr UINT kQuerySymbolButton = 1101;
  static constexpr UINT kQueryAllButton = 1102;
  static constexpr UINT kLabelId = 1151;
  static constexpr int kFitMinWidth = 60;

  CViewRuvoQueryQuota();
  ~CViewRuvoQueryQuota() override;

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

  // The quota item of a grid row (through the sort index); null when the row has none.
  const NXP_QUOTA_ITEM* GetItemAt(int nRow) const;
  std::string GetCellText(int nRow, int nColumn) const;
  void OnQuerySymbol();
  void OnQueryAll();
  // The header's sort column (1688) and the sort notification (-56).
  void OnSortColumn(int nColumn);
  void OnSortChanged();
  int GetRowCount() override { return static_cast<int>(m_items.size()); }
  int GetSortColumn() const { return m_nSortColumn; }
  const std::string& GetQuerySymbol() const { return m_strQuerySymbol; }
  CFocusEdit* GetSymbolEdit() { return &m_editSymbol; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ClearResult();
  void ClearRows();
  void FillRows();
  void Layout(int cx, int cy);
  // Whether a trade login is there to ask; the not-ready message when not.
  BOOL CheckReady();

  CSystemColorLabel m_label;
  CFocusEdit m_editSymbol;
  CXTButton m_btnSymbol;
  CXTButton m_btnAll;
  ITSResultQuota* m_pResult = nullptr;  // one reference
  std::vector<const NXP_QUOTA_ITEM*> m_items;
  std::string m_strQuerySymbol;
  std::vector<RuvoQuotaSortEntry> m_sortIndex;
  int m_nSortColumn = -1;
};
