#pragma once
// The trade event list of the time-and-sales pane: the latest trades of the symbols of the
// pane's list, newest first, laid out in the settings' number of columns (time, symbol, price,
// volume per row). It is no window of its own: it draws into the pane's view area and is freed
// through Release.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "qo/pane/TSPaneView.h"

class CColorScheme;
class ZAVModeData;

class ZAVEventListView : public ITSPaneView {
 public:
  // One trade of a tick notice.
  struct TradeEvent {
    std::string symbol;
    int nIndex = 0;  // the trade's place in the symbol's day
    int nTime = 0;   // seconds of the day
    int nPrice = 0;  // scaled by 10^decimals of the symbol
    int nVolume = 0;
  };

  static constexpr int kMaxEvents = 500;

  ZAVEventListView() = default;

  // The settings the list reads its font from (the pane's; may stay null).
  void SetModeData(ZAVModeData* pData) { m_pModeData = pData; }
  // Prices are shown with 2 decimals unless a symbol's count is set here.
  void SetPriceDecimals(const std::string& symbol, int nDecimals);

  // ---- ITSPaneView ----
  BOOL Create(CWnd* pPane, const CRect& rcClient, const CRect& rcTitle, int nColumns) override;
  void DestroyView() override;
  // The list's member symbols; trades of other symbols are not shown.
  void SetList(CListID* pList) override;
  void OnFontChanged() override { Repaint(); }
  void Refresh(int /*nValue*/) override { Repaint(); }
  void OnColorChanged() override { Repaint(); }
  void OnResize(const CRect& rcClient, const CRect& rcTitle) override;
  void Print(CDC* pDC, int nScale) override;
  void Move(const CRect& rcClient, const CRect& rcTitle, int nFlag) override;
  void DrawTitle(CDC* pDC, const CRect& rect, CFont* pFont) override;
  void SetMarqueeData(int nValue) override { m_nMarqueeData = nValue; }
  int Suspend(int nSuspend) override;
  int GetSymbolsText(std::string* pText) override;
  // Type 5 (a trade): taken when its symbol is in the list and the trade is new.
  int OnDataNotify(int nType, const void* pRecord) override;
  int OnListNotice(WPARAM /*wParam*/, LPARAM /*lParam*/) override { return 0; }
  BOOL Release(int nFlag) override;

  // Draws the rows into the view area of a DC (the pane's own paint and Print).
  void Draw(CDC* pDC, int nScale = 1);

  const std::deque<TradeEvent>& GetEvents() const { return m_events; }
  int GetColumns() const { return m_nColumns; }
  const CRect& GetViewRect() const { return m_rcView; }
  // The text of one row: "HH:MM:SS symbol price volume".
  std::string FormatRow(const TradeEvent& event) const;

 private:
  ~ZAVEventListView() override = default;
  void Repaint();
  bool IsListed(const std::string& symbol) const;
  CColorScheme* GetColorScheme() const;

  CWnd* m_pPane = nullptr;             // not owned
  ZAVModeData* m_pModeData = nullptr;  // not owned
  CRect m_rcView;
  CRect m_rcTitle;
  int m_nColumns = 1;
  int m_nMarqueeData = 0;
  int m_nSuspend = 0;
  std::string m_strListName;
  std::vector<std::string> m_symbols;
  std::deque<TradeEvent> m_events;
  std::map<std::string, int> m_decimals;
};
