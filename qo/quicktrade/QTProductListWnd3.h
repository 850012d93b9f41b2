#pragma once
// CQTProductListWnd3: the product list, the right-hand column of a quick-trade window: ten
// recent-product buttons, the requery and alert buttons and the order statistics, average
// price and profit-and-loss grids of the traded product.

#include <array>
#include <string>
#include <vector>

#include "qo/quicktrade/ProductListStats.h"
#include "qo/quicktrade/QTProductListCells.h"
#include "qo/quicktrade/QuickTradePolling.h"
#include "qoTrade/Order.h"
#include "toolkit/Button.h"
#include "toolkit/ReportControl.h"
#include "win/Gdi.h"
#include "win/Wnd.h"

class IQuickTradeHost3;

class CQTProductListWnd3 : public CWnd, public IQuickTradeProductView {
 public:
  // Child ids.
  enum : UINT {
    kHiddenButtonId = 1101,
    kFirstProductId = 1102,
    kLastProductId = 1111,
    kRequeryId = 1118,
    kAlertId = 1119,
    kStatsGridId = 11062,
    kAverageGridId = 11072,
    kProfitGridId = 11073,
  };
  // Posted to itself on every left button release: the ladder takes the focus back.
  static constexpr UINT kLadderFocusMessage = 100;
  static constexpr int kProductButtons = 10;
  // Rows of the statistics grid.
  enum : int { kRowOrdered, kRowCancelled, kRowRemaining, kRowMatched, kRowFailed, kRowOpen };

  CQTProductListWnd3();
  ~CQTProductListWnd3() override;

  void SetHost(IQuickTradeHost3* pHost);  // not owned
  void SetCurrentSymbol(const std::string& symbolId, int nMarketKind);
  // Re-reads the settings only when nArg is 0.
  void RefreshFromSettings(int nArg);

  // IQuickTradeProductView
  void UpdateOrders(const std::vector<COrder*>& orders) override;
  void UpdatePositions(const std::vector<COrder*>& positions) override;
  void ShowQueryAlert() override;

  // The profit or loss of the kept positions again, when they are of that symbol (also on the
  // quote notices of one symbol).
  void UpdateProfitLoss(const std::string& symbolId);

  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // What the list holds.
  const std::string& GetCurrentSymbol() const { return m_strSymbol; }
  const std::vector<std::string>& GetProductList() const { return m_products; }
  const std::vector<ProductEntry>& GetRecentProducts() const { return m_recent.Entries(); }
  bool IsSeeded() const { return m_nNotSeeded == 0; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void CreateButtons();
  void CreateStatsGrid();
  void CreateSmallGrid(CXTPReportControl& grid, UINT nID, UINT nCaption);
  void RebuildProductList();
  void SeedRecentProducts();
  void AddRecentProduct(const std::string& id, int kind);
  void UpdateProductButtons();
  void OnProductCommand(UINT nID);
  void OnRequeryCommand();
  void FocusLadderIfKeyboard();
  void LayOut(int cx, int cy);
  void ApplyFont(HFONT hFont);
  LRESULT OnDataNotice(WPARAM wParam, LPARAM lParam);
  // The value cell of a grid (row, column); null when the grid has no such cell.
  CCustomRecordItem3* Cell(CXTPReportControl& grid, int row, int column) const;
  void SetCellText(CXTPReportControl& grid, int row, int column, const std::string& text);

  std::array<CXTButton, kProductButtons + 1> m_buttons;
  CXTButton m_btnRequery;
  CCustomButton3 m_btnAlert;
  CXTPReportControl m_gridStats;
  CXTPReportControl m_gridAverage;
  CXTPReportControl m_gridProfit;
  CFont m_cellFont;  // what the cells draw with; they only point at it

  std::string m_strSymbol;
  bool m_bSymbolPooled = false;     // the pool counts this list as a user of the symbol's key
  std::vector<COrder> m_positions;  // copies of the last list handed over
  IQuickTradeHost3* m_pHost = nullptr;
  int m_nNotSeeded = 1;
  CRecentProducts m_recent{kProductButtons};
  std::vector<std::string> m_products;
};
