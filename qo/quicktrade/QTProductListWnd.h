#pragma once
// CQTProductListWnd: the side panel of the first-generation quick-trade window: a settings
// button, five recent-product buttons, the requery and alert buttons, the order statistics
// grid, a quote grid of the traded symbol and the lock check box. It reaches the window through
// the window's agents.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/QoAgent.h"
#include "qo/quicktrade/ProductListStats.h"
#include "qo/quicktrade/QTProductPanelCells.h"
#include "toolkit/Button.h"
#include "toolkit/ReportControl.h"
#include "win/Geometry.h"
#include "win/Wnd.h"

class COrder;
class COrderAgent;
class CSymbolAgent;

// Where the panel's controls go in a client area of cx x cy, the buttons bh high and the check
// box ch high.
struct ProductPanelLayout {
  CRect buttons[6];  // the settings button, then the five product buttons
  CRect requery;     // the alert button stands on it
  CRect stats;
  CRect quote;
  CPoint check;  // the check box's top left
};
ProductPanelLayout LayOutProductPanel(int cx, int cy, int bh, int ch);

class CQTProductListWnd : public CWnd {
 public:
  enum : UINT {
    kSettingsId = 1101,
    kFirstProductId = 1102,
    kLastProductId = 1106,
    kRequeryId = 1109,
    kAlertId = 1110,
    kLockId = 1111,
    kStatsGridId = 11062,
    kQuoteGridId = 11063,
  };
  static constexpr int kProductButtons = 5;
  static constexpr int kQuoteRows = 6;

  CQTProductListWnd();
  ~CQTProductListWnd() override;

  // Takes the agent; 0 for none or without a manager.
  int AddAgent(CQoAgent* pAgent);
  // 0 when nothing changed, else 1.
  int SetCurrentSymbol(const std::string& symbolId, int nMarketKind);
  int UpdateOrders(const std::vector<COrder*>* orders);
  // Row 5 of the statistics only.
  int UpdatePositions(const std::vector<COrder*>* positions);
  void ShowQueryAlert();
  void RefreshFromSettings();
  int IsLockChecked() const;
  void SetLockCheck(int nCheck);
  // The quote grid again from the current symbol's key.
  void RefreshQuote();

  const std::string& GetCurrentSymbol() const { return m_strSymbol; }
  const std::vector<ProductEntry>& GetRecentProducts() const { return m_recent.Entries(); }
  const std::vector<std::string>& GetProductList() const { return m_products; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void CreateStatsGrid();
  void CreateQuoteGrid();
  void RebuildProductList();
  void SeedRecentProducts();
  void UpdateProductButtons();
  void OnProductCommand(UINT nID);
  void OnRequeryCommand();
  void OnSettingsCommand();
  void OnLockCommand();
  COrderAgent* FindOrderAgent();
  CSymbolAgent* FindSymbolAgent();
  CCustomRecordItem* StatsCell(int row, int column) const;
  CCustomDataItem* QuoteCell(int row) const;

  std::array<CXTButton, kProductButtons + 1> m_buttons;
  CXTButton m_btnRequery;
  CCustomButton m_btnAlert;
  CXTPReportControl m_gridStats;
  CXTPReportControl m_gridQuote;
  CColorCheckButton m_checkLock;
  std::string m_strSymbol;
  std::unique_ptr<CAgentMgr> m_pAgents;
  int m_nNotSeeded = 1;
  CRecentProducts m_recent{kProductButtons};
  std::vector<std::string> m_products;  // the product records' ids
};
