#pragma once
// CEarlierLadderCtrl: what the first- and second-generation ladder grids share over the third
// generation's grid: their strips. The header strip holds six buttons (25100 cancel the buy
// orders over columns 0 and 1, 25101 market buy over column 2, 25102 and 25103 five rows up and
// down over the halves of the price column, 25104 market sell over column 4, 25105 cancel the
// sell orders over columns 5 and 6, each one pixel right of the one before); the bottom strip
// holds 25106, the price box and 25107 in thirds. The third generation's centring and
// best-price buttons are not shown.

#include <array>
#include <memory>

#include "qo/quicktrade/QTQotReportCtrl3.h"

// The strips' rectangles in a ladder layout.
struct EarlierLadderStrips {
  std::array<RECT, 6> header;  // 25100 to 25105
  std::array<RECT, 3> bottom;  // 25106, the price box, 25107
};
EarlierLadderStrips LayOutEarlierLadderStrips(const LadderLayout& l);

// The earlier column widths (38, 61, 61, 61, 61, 61, 38 to start): when the client width differs
// from their sum, a fifth of the difference (integer division) goes to each of columns 1 to 5.
inline constexpr std::array<int, kLadderColumnCount> kEarlierLadderWidths = {38, 61, 61, 61,
                                                                             61, 61, 38};
void FitEarlierLadderWidths(int clientWidth, std::array<int, kLadderColumnCount>& widths);

// The earlier grids' column captions: 60500 to 60506, one a column.
inline constexpr UINT kEarlierLadderFirstCaption = 60500;

// The earlier grids' window style: the third generation's with a border.
inline constexpr DWORD kEarlierLadderGridStyle = 0x50810115;

class CEarlierLadderCtrl : public CQTQotReportCtrl3 {
  DECLARE_DYNAMIC(CEarlierLadderCtrl)

 public:
  static constexpr UINT kTextMarketBuy = 60511;
  static constexpr UINT kTextMarketSell = 60512;

  CEarlierLadderCtrl();
  ~CEarlierLadderCtrl() override;

  // The five-rows buttons (25102, 25103); null before the first layout.
  CXTButton* GetStepButton(int nId) const;
  // The grid's own: no key goes on to the host (the earlier windows take no keys).
  BOOL PreTranslateMessage(MSG* pMsg) override { return CQotReportCtrl::PreTranslateMessage(pMsg); }

 protected:
  void PlaceButtons(const LadderLayout& l) override;
  DWORD LadderGridStyle() const override { return kEarlierLadderGridStyle; }
  void AdjustLayout(LadderLayout& l) override;
  // The scroll bar does nothing while scrolling is off (centring).
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  // The earlier strips out of the third generation's buttons, and the two step buttons.
  void MakeStrips();

  std::unique_ptr<CXTButton> m_pUp5;
  std::unique_ptr<CXTButton> m_pDown5;
  bool m_bStripsMade = false;
  std::array<int, kLadderColumnCount> m_widths = kEarlierLadderWidths;
};
