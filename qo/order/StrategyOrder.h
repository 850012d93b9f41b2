#pragma once
// CViewStrategyDeal: the trading-area view in which the user assembles the legs of an index
// futures and options strategy, watches it analysed and sends the checked legs as one batch.
// Every leg is a grid row (a CStockTradeRec owning its COrder, the order's new-order flag giving
// the strategy row's cells: 0 check, 2 buy/sell, 3 symbol, 4 symbol change, 5 last price,
// 6 volume, 7 price with limit/market, 8 trade type, 9 time in force). The checked rows are the
// analysis pane's legs. Beside the grid stand the statistics pane, the analysis pane and the
// K-line chart's place (StrategyOrderFrame.cpp lays them out, follows the trade service's
// accounts, imports open positions and opens strategies from its buttons).
//
// Ownership: each row owns its order and holds its symbol in the trading symbol pool once; the
// view owns its panes. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/order/StrategyAnalysis.h"
#include "qo/order/StateColorButton.h"
#include "qo/order/StrategyFile.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/Order.h"
#include "qoTrade/StrategyPack.h"
#include "toolkit/Button.h"
#include "win/Controls.h"

class CStockTradeRec;
class CStrategyKChart;
class CViewStrategy;
class CXTPReportRecord;
struct XTP_NM_REPORTRECORDITEM;

// Controls of the strategy order view.
constexpr UINT IDC_SDEAL_KEEP_ORDER = 730;
constexpr UINT IDC_SDEAL_ADD_OPTION = 740;
constexpr UINT IDC_SDEAL_ADD_FUTURES = 741;
constexpr UINT IDC_SDEAL_STRIKE_UP = 742;
constexpr UINT IDC_SDEAL_STRIKE_DOWN = 743;
constexpr UINT IDC_SDEAL_MULTIPLY = 744;
constexpr UINT IDC_SDEAL_LIMIT_ALL = 745;
constexpr UINT IDC_SDEAL_MARKET_ALL = 746;
constexpr UINT IDC_SDEAL_COND_ROD = 747;
constexpr UINT IDC_SDEAL_COND_IOC = 748;
constexpr UINT IDC_SDEAL_COND_FOK = 749;
constexpr UINT IDC_SDEAL_CHECK_ALL = 750;
constexpr UINT IDC_SDEAL_DELETE = 751;
constexpr UINT IDC_SDEAL_SEND = 752;
constexpr UINT IDC_SDEAL_PRICE_MENU = 753;
constexpr UINT IDC_SDEAL_POSITIONS = 757;
constexpr UINT IDC_SDEAL_LOAD = 758;
constexpr UINT IDC_SDEAL_SAVE = 759;
constexpr UINT IDC_SDEAL_FIRST_STRATEGY = 760;
constexpr UINT IDC_SDEAL_LAST_STRATEGY = 769;
constexpr UINT IDC_SDEAL_KCHART = 346;

// The cells of a strategy row.
enum StrategyDealCell : int {
  kSDealCheck = 0,
  kSDealSide = 2,
  kSDealSymbol = 3,
  kSDealLast = 5,
  kSDealVolume = 6,
  kSDealPrice = 7,
  kSDealTradeType = 8,
  kSDealCond = 9,
};

// A volume typed into a row: not above 0 gives 1, above 1000 gives 1000.
int StrategyClampVolume(double value);
// The multiplier menu's volume: 1 for multiplier 1, else m times the volume, at most 1000.
int StrategyMultipliedVolume(int volume, int multiplier);
// The time in force after the price mode changed: a market row leaves 'R' for 'I', a limit row
// takes 'R'.
int StrategyCondForPriceMode(int cond, bool market);

// Whether the engine's attribute text of group 3 blocks a row's symbol change: it names "V7",
// "V5" and "V6".
BOOL StrategyExtAttrBlocks(const std::string& text);

// Open positions of equal symbol, side and kind become one with the summed quantity, where the
// first of them stood.
std::vector<COrder> StrategyMergePositions(const std::vector<COrder>& positions);

// A strategy button: a gallery tab of the owning trade view (RefView).
class CStrategyButton : public CXTButton {
 public:
  explicit CStrategyButton(int nRefView) : m_nRefView(nRefView) {}
  int m_nRefView;
};

class CViewStrategyDeal : public CViewTitleReport, public IStrategyViewHost {
  DECLARE_DYNCREATE(CViewStrategyDeal)

 public:
  static constexpr UINT kTemplate = 421;
  static constexpr int kColumnCount = 10;
  static constexpr int kMaxVolume = 1000;

  CViewStrategyDeal();
  ~CViewStrategyDeal() override;

  // ---- The framework's operations ----
  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnPaintView() override;
  int GetCheckColumn() override { return 0; }
  void OnInitialUpdate() override;
  void SetQueryUiState(BOOL bDone) override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  // The page layout's node of the view, both ways: ExchangeViewData.
  void LoadViewState(CXTPPropExchange* pPX) override;

  // ---- Files and view data ----
  void ExchangeViewData(CXTPPropExchange* pPX);
  BOOL ExchangeOrders(CXTPPropExchange* pPX);
  // 758 and 759: the file dialog, then the file loaded (added to the rows) or saved.
  void OnLoadStrategy();
  void OnSaveStrategy();

  // ---- IStrategyViewHost ----
  std::vector<const COrder*> GetLegOrders() const override;
  BOOL IsLegSymbol(const std::string& symbol) override { return IsStrategySymbol(symbol); }
  BOOL AddStoredLeg(std::unique_ptr<COrder> order) override;
  void OnStoredLegsAdded() override;
  BOOL HasLegGrid() const override { return GetGrid() != nullptr; }
  CButton* GetKeepOrderBox() override {
    return m_chkKeepOrder.GetSafeHwnd() ? &m_chkKeepOrder : nullptr;
  }
  int GetStrategyButtonCount() const override {
    return static_cast<int>(m_strategyButtons.size());
  }

  // ---- Legs ----
  // Adds the legs of every pack that are strategy symbols; with bClear the rows go first, else
  // with bUncheck every row is unchecked. Whether a vector was given.
  BOOL AddStrategyLegs(CStrategyPackVector* pVector, BOOL bClear, BOOL bUncheck);
  // The single way a leg is made: 1, or 0 when it could not be made (nothing left behind).
  int AddLeg(const std::string& symbol, const std::string& name, int side, BOOL bOption,
             int volume);
  void RemoveLeg(CXTPReportRecord* pRecord);
  void RemoveAllLegs();
  void CheckAllLegs(BOOL bCheck);
  // Pools the symbol and refreshes its rows' last price; the pool's users of it afterwards
  // as far as the view can tell (2 when it was pooled before, 1 when this made it).
  int SubscribeSymbol(const std::string& symbol);
  // Index futures and options of the strategy products only.
  static BOOL IsStrategySymbol(const std::string& symbol);
  // A symbol the engine marks with "V7", "V5" and "V6" cannot be changed in its row.
  static BOOL IsSymbolBlocked(const std::string& symbol);

  // ---- Commands ----
  void ShiftStrikes(BOOL bUp);
  void ApplyMultiplier(int multiplier);
  void ApplyPriceMode(BOOL bMarket);
  void ApplyCondition(int cond);
  void DeleteCheckedLegs();
  BOOL SendCheckedLegs();
  // 740 and 741: a leg of the picked option or futures contract; 6952 the row's contract
  // replaced by the picked one.
  void AddPickedLeg(BOOL bOption);
  void ChangeRowSymbol(CStockTradeRec* pRow);
  // The quote notice of a symbol (types 4, 5, 6): its rows take the current price.
  void UpdateSymbolPrices(const std::string& symbol);
  // The row's price mode (market or limit) as its toggle sets it.
  void SetPriceFlag(CStockTradeRec* pRow, BOOL bMarket);
  // The condition column's choices for a price flag.
  void SetConditionChoices(CStockTradeRec* pRow, int nPriceFlag);

  // ---- State ----
  int GetLegCount() const;
  CStockTradeRec* GetLegRow(int nIndex) const;
  BOOL IsKeepOrders() const;
  void SetKeepOrders(BOOL bKeep);
  BOOL IsLoading() const { return m_bLoading; }
  CStrategyStatDlg* GetStatPane() const { return m_pStatPane.get(); }
  CStrategyAnalysisDlg* GetAnalysisPane() const { return m_pAnalysisPane.get(); }
  CStrategyKChart* GetKChartPane() const { return m_pKChart.get(); }
  CStateColorButton& GetKeepOrderButton() { return m_chkKeepOrder; }
  const std::vector<std::unique_ptr<CStrategyButton>>& GetStrategyButtons() const {
    return m_strategyButtons;
  }
  void AddStrategyButton(int nRefView) override;
  CXTButton* GetButton(UINT nID);
  // The frame's layout of the panes for the client (Part of StrategyOrderFrame.cpp).
  void LayoutPanes();

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  int BuildColumns();
  void AnalysisAdd(COrder* pOrder);
  void AnalysisRemove(COrder* pOrder);
  void AnalysisRefill(CStockTradeRec* pRow);
  void AnalysisPrice(CStockTradeRec* pRow);
  void Recalculate();
  BOOL IsRowChecked(CStockTradeRec* pRow) const;
  void ReplaceSymbol(CStockTradeRec* pRow, const std::string& symbol, const std::string& name);
  void OnRowButton(CStockTradeRec* pRow, int nCommand);
  void OnCellChosen(CStockTradeRec* pRow, int nItem, LRESULT* pResult);
  void OnValueChanged(CStockTradeRec* pRow, int nItem);
  void OnGridKey(UINT nKey);
  void ShowPopupAt(UINT nButton);
  // The frame's parts (StrategyOrderFrame.cpp).
  void CreatePanes();
  void CreateStrategyButtons();
  void OnStrategyButton(int nIndex);
  // The index of the strategy chosen from the gallery's tiles under the button; -1 for none.
  int ShowStrategyGallery(CViewStrategy* pGallery, CWnd* pButton);
  void StartPositionsImport();

  // A leg's row for an order made here or read back: checked, with the delete button, its symbol
  // subscribed; bPriceNow takes the current price into the order. The row; null on failure
  // (nothing left behind).
  CStockTradeRec* MakeLegRow(std::unique_ptr<COrder> order, BOOL bPriceNow);

  CStateColorButton m_chkKeepOrder;
  CXTButton m_buttons[12];
  std::vector<std::unique_ptr<CStrategyButton>> m_strategyButtons;
  std::unique_ptr<CStrategyStatDlg> m_pStatPane;
  std::unique_ptr<CStrategyAnalysisDlg> m_pAnalysisPane;
  std::unique_ptr<CStrategyKChart> m_pKChart;
  bool m_bLoading = false;
  bool m_bAllChecked = false;
  bool m_bWaitCursor = false;
  bool m_bPanesPending = false;
  int m_nGridTop = 0;
};
