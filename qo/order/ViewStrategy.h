#pragma once
// CViewStrategy: a trading-area view that shows the option strategies of a page as a scrolling
// gallery of tiles (CStrategyPane), one per "Strategy" entry of its view data (name,
// description, icon, rule class). A tile's first button builds the rule's default strategy, its
// second one looks up candidates; both hand the chosen legs on to the strategy order view of the
// page group.

#include <memory>
#include <vector>

#include "qo/order/StrategyPane.h"
#include "qo/report/ViewBase.h"

class CViewStrategy : public CViewBase {
  DECLARE_DYNCREATE(CViewStrategy)

 public:
  static constexpr int kTileWidth = 232;
  static constexpr int kTileHeight = 243;
  static constexpr UINT kFirstButtonId = 740;
  static constexpr UINT kLastButtonId = 789;

  CViewStrategy();
  ~CViewStrategy() override;

  // Loads the tiles, only when loading and only the first time.
  void LoadViewState(CXTPPropExchange* pPX) override;
  void OnPaintView() override;
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  int GetTileCount() const { return static_cast<int>(m_tiles.size()); }
  CStrategyPane* GetTile(int i) const;
  // The rows of the last layout and the scroll position.
  int GetRowCount() const { return m_nRows; }
  int GetScrollY() const { return m_nScrollY; }
  // Lays the tiles out for a client width; TRUE when a button moved.
  BOOL LayoutTiles(int clientWidth);
  // The first button of tile n: the rule's default strategy (series 0) in a new vector, null
  // when the rule makes none.
  std::unique_ptr<CStrategyPackVector> TakeDefaultStrategy(int tile);
  // The second button of tile n: the lookup dialog's chosen strategies, null when it was
  // cancelled.
  std::unique_ptr<CStrategyPackVector> LookUpStrategy(int tile);
  // What either button chose goes on to the page group's strategy order view.
  void HandOnStrategy(std::unique_ptr<CStrategyPackVector> packs);
  // Posts the legs to the page's order view through the owning main frame (1376); FALSE when
  // the view has no such page (the legs are then dropped).
  BOOL PostToOrderView(std::unique_ptr<CStrategyPackVector> packs);

  std::string m_strUnderlying = "TXO00.TF";

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;

 private:
  void ScrollTo(int y);
  void DeleteTiles();

  std::vector<std::unique_ptr<CStrategyPane>> m_tiles;
  bool m_bLoaded = false;
  int m_nRows = 1;
  int m_nScrollY = 0;
};
