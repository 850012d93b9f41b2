#pragma once
// CMiniTradeQuoteWnd: the quote strip of the places that are no tick panes. It stacks the
// symbol box (CMiniQuoteSearchWnd) over a tab container of tick child windows
// (CMKTabContainerWnd) and plays a tick pane's part for them: it owns the settings, the current
// symbol's key, the off-screen buffer all strips share and the colour table, which the children
// find by walking up their parents. Its host makes it by class name and tells it the symbol of
// an order (1624). The plain strip follows its symbol through the trading model's pool.

#include <memory>
#include <string>

#include "qo/quicktrade/MiniQuoteHost.h"
#include "qo/quicktrade/MiniQuoteSearchWnd.h"
#include "qo/quicktrade/MiniTradeBaseWnd.h"
#include "qo/tick/TickModeData.h"
#include "win/ToolTips.h"

class CDC;
class CMKTabContainerWnd;
class COrder;
class CStockKey;

class CMiniTradeQuoteWnd : public CMiniTradeBaseWnd, public IMiniQuoteHost {
  DECLARE_DYNCREATE(CMiniTradeQuoteWnd)

 public:
  static constexpr UINT kContainerId = 1001;
  static constexpr UINT kSearchId = 1002;

  CMiniTradeQuoteWnd();
  ~CMiniTradeQuoteWnd() override;

  // A memory DC of at least that size from the one buffer all strips share (made on first use,
  // freed at exit); null when none can be made.
  virtual CDC* GetBufferDC(int nWidth, int nHeight, int nFlag);
  virtual CTickModeData* GetModeData() { return &m_settings; }
  // The settings' font size changed: the children are laid out again and told.
  virtual void Relayout();

  // The current symbol's key; null before a symbol was shown.
  CStockKey* GetStockKey() const { return m_pStockKey.get(); }
  // Shows the symbol; 1 (a symbol that gives no key leaves the previous one shown).
  int SetSymbol(const std::string& id);
  // For an option: shows its underlying and rewrites id to it; 0 when none is found.
  int SetOptionUnderlying(std::string& id);
  // The request value the mini quote window stores.
  void SetRequestValue(int nValue) { m_nRequest = nValue; }
  int GetRequestValue() const { return m_nRequest; }

  // The quote tables' price double clicks go to this strip's parent, in its colours.
  CWnd* GetMiniQuoteWnd() override { return this; }
  CColorScheme* GetMiniQuoteColorTable() override { return GetColorTable(); }
  CStockKey* GetMiniQuoteKey() override { return GetStockKey(); }
  CTickModeData* GetMiniQuoteModeData() override { return GetModeData(); }
  CDC* GetMiniQuoteBufferDC(int nWidth, int nHeight, int nFlag) override {
    return GetBufferDC(nWidth, nHeight, nFlag);
  }

  CMKTabContainerWnd* GetTabContainer() const { return m_pTabContainer.get(); }
  CMiniQuoteSearchWnd& GetSearchWnd() { return m_searchWnd; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The background of the paint's clip box.
  virtual void PaintBackground(CDC* pDC, const CRect& clip, const CRect& client,
                               CColorScheme* pColors);
  // The tab container made and created as this strip wants it; FALSE (and none kept) on
  // failure.
  BOOL CreateTabContainer(CRuntimeClass* const classes[4], const int titles[4], int nShowTabs,
                          DWORD dwStyle);
  // The data notices of the plain strip come from the trading model's pool and name their
  // symbol; the chart variant's come from the market-data hub with the engine's records.
  virtual BOOL TakesEngineRecords() const { return FALSE; }

  void LayOutChildren();
  LRESULT OnDataNotify(int nType, const void* pRecord);
  LRESULT OnFollowOrder(const COrder* pOrder);
  // Steps 3 to 5 of showing a symbol once the key is in place.
  void ShowCurrentKey(const std::string& id);
  // The plain strip keeps its symbol in the trading model's pool, so the pool names it in its
  // notices.
  void HoldPoolSymbol(const std::string& id);

  std::unique_ptr<CMKTabContainerWnd> m_pTabContainer;
  CTickModeData m_settings;
  std::unique_ptr<CStockKey> m_pStockKey;
  int m_nRequest = 0;
  CMiniQuoteSearchWnd m_searchWnd;
  CToolTipCtrl m_toolTip;
  std::string m_strPoolSymbol;
};
