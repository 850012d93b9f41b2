/*
 * Rearranges the base grid's buttons into two strips that share the layout's footer, the header
 * strip in its upper half and the bottom strip in its lower half. AdjustLayout sets the column
 * widths and edges, and PlaceButtons takes the header strip's edges from them, so a layout has to
 * be adjusted before its buttons are placed. The first PlaceButtons that finds the price box's
 * window also calls MakeStrips, once for the life of the control.
 */
#include "qo/quicktrade/EarlierLadderCtrl.h"

#include "qoUI/FocusEdit.h"
#include "toolkit/Button.h"
#include "win/Module.h"

namespace {
// The step buttons' arrows: the platform's push button draws no image.
constexpr char kElcUpArrow[] = "\xE2\x96\xB2";    // U+25B2
constexpr char kElcDownArrow[] = "\xE2\x96\xBC";  // U+25BC
constexpr int kElcHiddenButtons[] = {kLadderBtnCentre, kLadderBtnBuyAtBid, kLadderBtnBuyAtAsk,
                                     kLadderBtnSellAtBid, kLadderBtnSellAtAsk};

RECT ElcRect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }
}  // namespace

IMPLEMENT_DYNAMIC(CEarlierLadderCtrl, CQTQotReportCtrl3)

EarlierLadderStrips LayOutEarlierLadderStrips(const LadderLayout& l) {
  EarlierLadderStrips out{};
  // A footer from 100 to 141 is split at 120; the odd pixel goes to the bottom strip.
  const int top = l.footer.top, bottom = top + (l.footer.bottom - l.footer.top) / 2;
  // With the starting widths and colX[0] at 0, the price column runs from 160 to 221 and its
  // middle is 190. The six buttons then span 0 to 99, 100 to 160, 161 to 189, 190 to 221, 222 to
  // 282 and 283 to 381.
  const int middle = l.colX[3] + l.colWidth[3] / 2;
  const std::array<int, 6> rights = {l.colX[2], l.colX[3], middle - 1,
                                     l.colX[4], l.colX[5], l.colX[7]};
  int left = l.colX[0];
  for (size_t i = 0; i < rights.size(); ++i) {
    out.header[i] = ElcRect(left, top, rights[i], bottom);
    left = rights[i] + 1;
  }
  const int x = l.footer.left, width = l.footer.right - l.footer.left, third = width / 3;
  out.bottom[0] = ElcRect(x, bottom, x + third, l.footer.bottom);
  out.bottom[1] = ElcRect(x + third, bottom, x + 2 * third, l.footer.bottom);
  // The last part ends at the footer's right edge and so takes what the division leaves: a width
  // of 100 gives 33, 33 and 34.
  out.bottom[2] = ElcRect(x + 2 * third, bottom, l.footer.right, l.footer.bottom);
  return out;
}

void FitEarlierLadderWidths(int clientWidth, std::array<int, kLadderColumnCount>& widths) {
  int sum = 0;
  for (int w : widths) sum += w;
  // A client width of 400 against a sum of 381 gives a step of 3, so the sum becomes 396 and 4
  // pixels stay over. A second call with 400 then has a step of 0, so repeated layouts do not
  // drift. A narrower client gives a negative step.
  const int step = (clientWidth - sum) / 5;
  for (int c = 1; c <= 5; ++c) widths[static_cast<size_t>(c)] += step;
}

CEarlierLadderCtrl::CEarlierLadderCtrl() {
  SetEarlierInput();
  SetLastRowTakesRest();
  SetClickMode(0);
  SetRightButtonOrders(FALSE);
  SetMultiOrder(0, 0, FALSE);
}

CEarlierLadderCtrl::~CEarlierLadderCtrl() = default;

CXTButton* CEarlierLadderCtrl::GetStepButton(int nId) const {
  if (nId == kLadderBtnUp5) return m_pUp5.get();
  if (nId == kLadderBtnDown5) return m_pDown5.get();
  return nullptr;
}

void CEarlierLadderCtrl::MakeStrips() {
  // Set before the work, so a step button that cannot be created is not tried again at each
  // layout.
  m_bStripsMade = true;
  for (int id : kElcHiddenButtons)
    if (CXTButton* button = GetLadderButton(id); button && button->GetSafeHwnd())
      button->ShowWindow(SW_HIDE);
  if (CXTButton* buy = GetLadderButton(kLadderBtnBid); buy && buy->GetSafeHwnd())
    buy->SetWindowText(win::LoadStringText(kTextMarketBuy).c_str());
  if (CXTButton* sell = GetLadderButton(kLadderBtnAsk); sell && sell->GetSafeHwnd())
    sell->SetWindowText(win::LoadStringText(kTextMarketSell).c_str());
  CXTButton* model = GetLadderButton(kLadderBtnBuyOrders);
  CFont* font = model ? model->GetFont() : nullptr;
  auto make = [&](std::unique_ptr<CXTButton>& button, int id, const char* text) {
    button = std::make_unique<CXTButton>();
    // The empty rectangle is only a start; PlaceButtons gives the button its place right after
    // MakeStrips.
    if (!button->Create(text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(), this,
                        static_cast<UINT>(id))) {
      // GetStepButton then returns null instead of an object without a window.
      button.reset();
      return;
    }
    if (font) button->SetFont(font);
    if (model) button->SetXButtonStyle(model->GetXButtonStyle());
  };
  make(m_pUp5, kLadderBtnUp5, kElcUpArrow);
  make(m_pDown5, kLadderBtnDown5, kElcDownArrow);
}

void CEarlierLadderCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (IsScrollEnabled()) CQTQotReportCtrl3::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CEarlierLadderCtrl::AdjustLayout(LadderLayout& l) {
  // m_widths keeps its values between layouts, so each fit starts from the last result. The column
  // edges have to be rebuilt from the new widths, counting from the unchanged colX[0].
  FitEarlierLadderWidths(l.footer.right - l.footer.left, m_widths);
  l.colWidth = m_widths;
  for (int i = 0; i < kLadderColumnCount; ++i) l.colX[i + 1] = l.colX[i] + l.colWidth[i];
}

void CEarlierLadderCtrl::PlaceButtons(const LadderLayout& l) {
  // The third generation's buttons exist once the price box, made last, does.
  if (!m_bStripsMade && GetPriceBox() && GetPriceBox()->GetSafeHwnd()) MakeStrips();
  const EarlierLadderStrips strips = LayOutEarlierLadderStrips(l);
  CWnd* header[6] = {GetLadderButton(kLadderBtnBuyOrders),
                     GetLadderButton(kLadderBtnBid),
                     m_pUp5.get(),
                     m_pDown5.get(),
                     GetLadderButton(kLadderBtnAsk),
                     GetLadderButton(kLadderBtnSellOrders)};
  for (size_t i = 0; i < strips.header.size(); ++i) PlaceChild(header[i], strips.header[i]);
  PlaceChild(GetLadderButton(kLadderBtnBuyTyped), strips.bottom[0]);
  PlaceChild(GetPriceBox(), strips.bottom[1]);
  PlaceChild(GetLadderButton(kLadderBtnSellTyped), strips.bottom[2]);
}
