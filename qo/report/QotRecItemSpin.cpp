// The spin combo cells of the order-entry grids.

#include "qo/report/QotRecItemSpin.h"

#include <cmath>
#include <cstdlib>

#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/QotReportInplaceEdit.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qoStock/StockKey.h"
#include "qoTrade/NumSpinCtrl.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportControl.h"
#include "qo/report/QotCellClip.h"
#include "win/Dc.h"

// These cells show a number with a drop-down button and spin arrows, some with a row of price
// options at the right, and manage its in-place editing. OnBeginEdit attaches the grid's one spin
// control to the edit, OnValidateEdit turns the edited text into m_dValue through OnEditChanged,
// and OnCancelEdit detaches the spin again. The option cells draw their options from the right
// edge inwards and give the rest of the cell to DrawSpin. Their OnClick must measure with the same
// font and widths as Draw, or clicks would miss the options seen on the screen. A click that is
// not used up by an option goes on to SpinClick.
IMPLEMENT_DYNAMIC(CQotRecItemComboSpin, CQotRecItemCombo)
IMPLEMENT_DYNAMIC(CQotRecItemComboSpinRadio, CQotRecItemComboSpin)
IMPLEMENT_DYNAMIC(CQotRecItemComboSpinButton, CQotRecItemComboSpin)
IMPLEMENT_DYNAMIC(CQotRecItemComboSpinButton2, CQotRecItemComboSpinButton)

namespace {

// The spin control beside the edit, and the arrows drawn beside the drop-down button.
constexpr int kSpinWidth = 22;
// Both the real spin and the drawn arrows end this far left of the button's right edge, which
// leaves the drop-down part free.
constexpr int kSpinButtonOffset = 17;
// The number typed for the market price, and its caption.
constexpr double kMarketPriceNumber = 999999999;
constexpr UINT kPriceTypeText1 = 37226;  // 1 to 4: 37226 to 37229
// The same text that price type 4 shows, 37226 + 3, so OnValidateEdit recognises that option's
// caption as the market price.
constexpr UINT kSpinMarketText = 37229;
constexpr UINT kFlatPriceText = 37228;
constexpr UINT kRangeMarketText = 37232;
// Colours of the price-kind options.
constexpr COLORREF kSelectedOptionFill = RGB(255, 203, 3);
constexpr COLORREF kMarketRangeFrame = RGB(128, 128, 128);
constexpr int kOptionDisabledColor = 8;
constexpr int kSpinRadioGlyph = 14;

// Null without a column or without edit options; the callers test for it before they read the
// list.
const CXTPReportRecordItemConstraints* SpinConstraints(CXTPReportColumn* pColumn) {
  return pColumn && pColumn->HasEditOptions() ? pColumn->GetEditOptions()->GetConstraints()
                                              : nullptr;
}

// A small filled triangle pointing up or down, centred in rc.
void DrawArrow(CDC* pDC, const CRect& rc, BOOL bUp, COLORREF clr) {
  // The triangle is 7 pixels wide. In a rectangle 20 by 10 at the origin, mid is 10 and centre 5,
  // so the upward arrow has its base from (7, 6) to (13, 6) and its tip at (10, 3).
  const int mid = rc.left + rc.Width() / 2, centre = rc.top + rc.Height() / 2;
  const POINT up[3] = {{mid - 3, centre + 1}, {mid + 3, centre + 1}, {mid, centre - 2}};
  const POINT down[3] = {{mid - 3, centre - 1}, {mid + 3, centre - 1}, {mid, centre + 2}};
  CBrush brush(clr);
  CPen pen(PS_SOLID, 1, clr);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->Polygon(bUp ? up : down, 3);
  // The old pen and brush go back before the local ones are destroyed, because a GDI object must
  // not be deleted while it is selected.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

// Text extents in the paint manager's text font of the grid, outside a paint.
class CTextMeasure {
 public:
  // Selects the font that the option cells draw their captions with, so widths measured for a
  // click agree with those on the screen. The control must have its window by now.
  explicit CTextMeasure(CXTPReportControl* pControl) : m_dc(pControl) {
    m_pOld = m_dc.SelectObject(pControl->GetPaintManager()->GetTextFont());
  }
  // Runs before m_dc is destroyed, so the old font is back in place when the device context is
  // released.
  ~CTextMeasure() { m_dc.SelectObject(m_pOld); }
  // A copy would restore the font and release the device context a second time.
  CTextMeasure(const CTextMeasure&) = delete;
  CTextMeasure& operator=(const CTextMeasure&) = delete;
  CDC* DC() { return &m_dc; }

 private:
  CClientDC m_dc;
  CFont* m_pOld = nullptr;
};

int TextWidth(CDC* pDC, const std::string& text) {
  return text.empty() ? 0 : static_cast<int>(pDC->GetTextExtent(text).cx);
}

}  // namespace

// ---- Spin combo ----

CQotRecItemComboSpin::CQotRecItemComboSpin(double dValue, int nKind)
    : CQotRecItemCombo(0), m_dValue(dValue), m_nKind(nKind) {
  // A general format; QotTrimmedNumber shapes its result in NumberCaption.
  m_strFormatString = "%f";
  m_bReleaseOutside = TRUE;
}

std::string CQotRecItemComboSpin::NumberCaption() const {
  return QotTrimmedNumber(m_strFormatString, m_dValue);
}

// A disabled cell shows nothing but keeps its value, which returns when it is enabled again.
std::string CQotRecItemComboSpin::GetCaption(CXTPReportColumn*) {
  return m_bEnabled ? NumberCaption() : std::string();
}

int CQotRecItemComboSpin::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  auto* pOther = dynamic_cast<CQotRecItemComboSpin*>(pItem);
  // A cell of another class has no value to compare, so it counts as equal.
  if (!pOther) return 0;
  return m_dValue > pOther->m_dValue ? 1 : (m_dValue < pOther->m_dValue ? -1 : 0);
}

int CQotRecItemComboSpin::DrawSpin(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect rc) {
  // The combo is drawn first, as the arrows are placed from m_rcButton and lie on top of it.
  const int nWidth = DrawCombo(pDrawArgs, rc);
  CDC* pDC = pDrawArgs->pDC;
  CQotCellClip clip(pDC, rc);
  // With the button's right edge at 200 the arrows take 162 to 183, just inside the place where
  // OnBeginEdit puts the real spin, 161 to 183.
  const CRect rcArrows(m_rcButton.right - 38, m_rcButton.top, m_rcButton.right - 17,
                       m_rcButton.bottom);
  // The arrows turn grey when the cell is disabled or shows neither its button nor its spin;
  // OnBeginEdit hides the real spin by the same test.
  const BOOL bActive = m_bEnabled && (m_bButtonShown || m_bSpinShown);
  const COLORREF clr = bActive ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  // The window layer draws no scroll-arrow frame controls: the two halves are drawn here as those
  // would look (a raised button face, an arrow, grey when inactive).
  const int mid = rcArrows.top + rcArrows.Height() / 2;
  // Both halves share mid, so no gap is left between them. With an odd height the lower one gets
  // the extra pixel: 21 splits into 10 and 11.
  const CRect rcUp(rcArrows.left, rcArrows.top, rcArrows.right, mid);
  const CRect rcDown(rcArrows.left, mid, rcArrows.right, rcArrows.bottom);
  for (const CRect& r : {rcUp, rcDown}) {
    pDC->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    pDC->Draw3dRect(&r, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNSHADOW));
  }
  DrawArrow(pDC, rcUp, TRUE, clr);
  DrawArrow(pDC, rcDown, FALSE, clr);
  return nWidth;
}

int CQotRecItemComboSpin::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  return DrawSpin(pDrawArgs, pDrawArgs->rcItem);
}

// The option cells end here too, when a click meets no option or the parent does not take the
// choice. The focus is set after ComboClick so that typing goes to the edit.
void CQotRecItemComboSpin::SpinClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!m_bEnabled) return;
  ComboClick(pClickArgs);
  if (auto* pGrid = dynamic_cast<CQotReportCtrl*>(pClickArgs->pControl)) pGrid->FocusInplaceEdit();
}

void CQotRecItemComboSpin::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  SpinClick(pClickArgs);
}

// Prepares the grid's spin for this cell and returns 0 if it has no window yet. The cell's own
// address is stored as user data, so the spin refers to the cell last set up.
int CQotRecItemComboSpin::SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRecord) {
  if (!pSpin || !pSpin->GetSafeHwnd()) return 0;
  auto* pTrade = dynamic_cast<CStockTradeRec*>(pRecord);
  pSpin->SetTableProvider(pTrade);
  pSpin->SetUserData(this);
  pSpin->SetSpinKind(m_nKind);
  const COrder* pOrder = pTrade ? pTrade->GetOrder() : nullptr;
  // Volumes are whole numbers. Prices take the order's decimals when these are known (0 or more),
  // and 2 otherwise.
  pSpin->SetDecimals(m_nKind == QOT_SPIN_VOLUME                ? 0
                     : pOrder && pOrder->m_nPriceDecimals >= 0 ? pOrder->m_nPriceDecimals
                                                               : 2);
  // The limits of a signed 16-bit up-down position.
  pSpin->SetRangeAndDelta(-32767, 32767, 1);
  return 1;
}

void CQotRecItemComboSpin::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  auto* pGrid = dynamic_cast<CQotReportCtrl*>(pItemArgs ? pItemArgs->pControl : nullptr);
  CTableNumSpinCtrl* pSpin = pGrid ? pGrid->GetSpinCtrl() : nullptr;
  if (pSpin) {
    // Set before the window is created and before the base class opens the edit, so the spin never
    // works with the previous cell's setting.
    pSpin->SetCanZero(m_bCanZero);
    if (!pSpin->GetSafeHwnd())
      pSpin->Create(WS_CHILD | UDS_NOTHOUSANDS | UDS_ARROWKEYS, CRect(), pGrid, 0);
  }
  CQotRecItemCombo::OnBeginEdit(pItemArgs);
  if (!pGrid) return;
  CXTPReportInplaceEdit* pEdit = pGrid->GetInplaceEdit();
  // The edit may not have opened, or may belong to another cell; the spin and the edit are placed
  // only if it is this cell's.
  if (pEdit && pEdit->m_hWnd && pEdit->GetItem() == this) {
    if (m_nMaxTextLength > 0) pEdit->LimitText(m_nMaxTextLength);
    const CRect rcButton = m_rcButton;
    // With the button's right edge at 200 the spin takes 161 to 183.
    CRect rcSpin(rcButton.right - kSpinButtonOffset - kSpinWidth, rcButton.top,
                 rcButton.right - kSpinButtonOffset, rcButton.bottom);
    if (pSpin && pSpin->GetSafeHwnd()) {
      // Set up before it becomes the edit's buddy: the spin writes its value into its buddy.
      pSpin->SetBuddy(nullptr);
      SetupSpin(pSpin, GetRecord());
      pSpin->SetValue(m_dValue);
      pSpin->SetBuddy(pEdit);
      pSpin->SetWindowPos(nullptr, rcSpin.left, rcSpin.top, rcSpin.Width(), rcSpin.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      // The position takes just the low 16 bits of the whole part, so 12.75 gives 12 and larger
      // numbers wrap round. The full value is the one given to SetValue above.
      pSpin->SetPos(static_cast<int16_t>(static_cast<int>(m_dValue)));
      // Shown without being activated, so the spin does not take the focus from the edit.
      pSpin->ShowWindow(m_bEnabled && (m_bButtonShown || m_bSpinShown) ? SW_SHOWNA : SW_HIDE);
    }
    const CRect& rcCell = pItemArgs->rcItem;
    // The edit ends 2 pixels before the spin. With the cell's left edge at 100 and the spin at 161
    // it starts at 102, is 57 wide and ends at 159.
    pEdit->MoveWindow(rcCell.left + 2, rcCell.top + 1, rcSpin.left - 2 - (rcCell.left + 2),
                      rcCell.Height() - 3);
  }
  // Comes last, when the windows are in their places.
  pGrid->FocusInplaceEdit();
}

// Undoes what OnBeginEdit and OnInplaceButtonDown opened. The picker is found through the focused
// column and is only hidden, so it can be opened again.
void CQotRecItemComboSpin::OnCancelEdit(CXTPReportControl* pControl, BOOL bApply) {
  CXTPReportRecordItem::OnCancelEdit(pControl, bApply);
  auto* pGrid = dynamic_cast<CQotReportCtrl*>(pControl);
  if (!pGrid) return;
  if (auto* pColumn = dynamic_cast<CQotReportCol*>(pGrid->GetFocusedColumn()))
    if (CQotPicker* pPicker = pColumn->GetPicker())
      if (pPicker->GetSafeHwnd()) pPicker->ShowWindow(SW_HIDE);
  if (CTableNumSpinCtrl* pSpin = pGrid->GetSpinCtrl(); pSpin && pSpin->GetSafeHwnd()) {
    // The buddy is released before hiding, because the grid reuses this spin for its other cells
    // and the spin would go on writing into the old edit.
    pSpin->SetBuddy(nullptr);
    pSpin->ShowWindow(SW_HIDE);
  }
}

// Takes the leading number: "12abc" gives 12, and a null, empty or purely verbal text gives 0.
// This is why OnValidateEdit turns the market caption into digits before it calls here.
void CQotRecItemComboSpin::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  m_dValue = szText ? std::strtod(szText, nullptr) : 0.0;
}

void CQotRecItemComboSpin::OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  CXTPReportInplaceEdit* pEdit = QotValidatingEdit(this, pItemArgs);
  if (!pEdit) return;
  std::string text;
  pEdit->GetWindowText(text);
  // Done before the comparison below, so the text compared and stored is the one that remains
  // after the minus rule.
  QotStripMinusInEdit(pEdit, &text, m_bAllowNegative);
  BOOL bChanged = FALSE;
  // An edit left as the cell shows it (an option's text included) changes nothing.
  if (text != GetCaption(pItemArgs->pColumn)) {
    const std::string market = CStrUtil::LoadResourceString(kSpinMarketText);
    // The market price's caption stands for its number (the edit shows it in place of the number).
    if (m_nKind == QOT_SPIN_PRICE && !market.empty() && text == market) text = "999999999";
    // The other direction: when the number itself was typed, the edit is switched to the caption
    // while text keeps the digits, so m_dValue still becomes 999999999. The number is exact in a
    // double, so the equality test is reliable and "999999999.0" matches as well.
    if (m_nKind == QOT_SPIN_PRICE && !text.empty() &&
        std::strtod(text.c_str(), nullptr) == kMarketPriceNumber) {
      std::string shown;
      // The edit is read again so that one already showing the caption is not set anew, which
      // would raise another change notification.
      pEdit->GetWindowText(shown);
      if (shown != market) pEdit->SetWindowText(market.c_str());
    }
    OnEditChanged(pItemArgs, text.c_str());
    bChanged = TRUE;
  }
  // Called for an unchanged edit too, with FALSE.
  QotReportValueChanged(this, pItemArgs, pEdit, bChanged);
}

void CQotRecItemComboSpin::OnInplaceButtonDown(CXTPReportInplaceButton* pButton) {
  CXTPReportControl* pControl = pButton ? pButton->GetControl() : nullptr;
  if (!pControl) return;
  XTP_NM_REPORTINPLACEBUTTON nm{};
  nm.pButton = pButton;
  nm.pItem = this;
  // The parent is asked first, and an answer of exactly 1 means that it has dealt with the button,
  // so no picker opens.
  if (pControl->SendNotifyMessage(XTP_NM_REPORT_INPLACEBUTTONDOWN, &nm.hdr) == 1) return;
  // The picker opens from the cell's drop-down button (the columns' combo button here).
  if (pButton->GetID() != XTP_ID_REPORT_EXPANDBUTTON &&
      pButton->GetID() != XTP_ID_REPORT_COMBOBUTTON)
    return;
  m_bPressed = FALSE;
  // Stays empty when no edit is open; the picker is given this text as it opens.
  std::string text;
  if (CXTPReportInplaceEdit* pEdit = pControl->GetInplaceEdit(); pEdit && pEdit->m_hWnd)
    pEdit->GetWindowText(text);
  const XTP_REPORTRECORDITEM_ARGS& args = pButton->GetItemArgs();
  auto* pColumn = dynamic_cast<CQotReportCol*>(args.pColumn);
  CQotPicker* pPicker = pColumn ? pColumn->GetPicker() : nullptr;
  if (!pPicker) return;
  // Only these two pickers get the trade record as their data source, and they get it before Fill
  // runs.
  if (auto* pTrade = dynamic_cast<CStockTradeRec*>(GetRecord()))
    if (dynamic_cast<CQotPricePicker2*>(pPicker) || dynamic_cast<CQotVolPicker*>(pPicker))
      pPicker->SetDataProvider(pTrade);
  pPicker->Fill();
  CRect rc;
  // The picker is placed by the button's rectangle in screen coordinates.
  pButton->GetWindowRect(&rc);
  pPicker->Popup(rc, static_cast<UINT>(pControl->GetDlgCtrlID()), text);
}

int CQotRecItemComboSpin::GetPreferredWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth,
                                            int nChars) {
  const int n = CQotRecItemCombo::GetPreferredWidth(pDC, pColumn, nTextWidth, nChars);
  // A 0 from the base class is passed on as it is, without adding the spin's width.
  return n > 0 ? n + kSpinWidth : 0;
}

// ---- Volume ----

CQotRecItemComboSpinVol::CQotRecItemComboSpinVol(double dValue, int nKind)
    : CQotRecItemComboSpin(dValue, nKind), m_dInitial(dValue) {}

// Unlike the general setup this one needs an order, because the limits come from it. Without one
// it returns 0 and leaves both the spin and m_pSpin as they were.
int CQotRecItemComboSpinVol::SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRecord) {
  auto* pTrade = dynamic_cast<CStockTradeRec*>(pRecord);
  const COrder* pOrder = pTrade ? pTrade->GetOrder() : nullptr;
  if (!pSpin || !pSpin->GetSafeHwnd() || !pOrder) return 0;
  // Kept so that OnEditChanged can check typed volumes against the limits set below.
  m_pSpin = pSpin;
  pSpin->SetTableProvider(nullptr);
  pSpin->SetUserData(this);
  pSpin->SetSpinKind(m_nKind);
  pSpin->SetDecimals(0);
  const std::string symbol = COrderUtil::ToQuoteSymbol(pOrder->m_strSymbol, pOrder->m_nDealType);
  switch (pOrder->m_nDealType) {
    case DEAL_HK: {
      int lot = 1, flag = 0;
      // A missing stock manager, a failed lookup and a lot of 0 or less all lead to a step of 1.
      // With an initial volume of 2000 and a lot of 500 the range is 1 to 2000 in steps of 500.
      if (!StockMgr() || !StockMgr()->GetProdLotSize(symbol, lot, flag) || lot <= 0) lot = 1;
      pSpin->SetRangeAndDelta(1, m_dInitial, lot);
      break;
    }
    case DEAL_STOCK:
      // The smaller of the two limits holds: an initial volume of 10 with a maximum of 6 allows 1
      // to 6.
      pSpin->SetRangeAndDelta(1, std::min<double>(m_dInitial, pOrder->GetMaxVol(nullptr)), 1);
      break;
    default: {
      // Here the order's maximum alone is the upper limit and the initial volume plays no part.
      // The key stays null without a stock manager.
      const CStockKey* pKey = StockMgr() ? StockMgr()->GetPoolStockKey(symbol) : nullptr;
      pSpin->SetRangeAndDelta(1, pOrder->GetMaxVol(pKey), 1);
      break;
    }
  }
  return 1;
}

void CQotRecItemComboSpinVol::OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) {
  CQotRecItemComboSpin::OnEditChanged(pItemArgs, szText);
  if (!m_pSpin) return;
  double lower = 0, upper = 0, delta = 0;
  m_pSpin->GetRangeAndDelta(lower, upper, delta);
  // A volume out of range goes back to the initial one and is not moved to the nearest limit: with
  // a range of 1 to 3000 and an initial 3000, both 5000 and an empty text give 3000. The negated
  // test also catches a NaN, for which every comparison is false.
  if (m_dValue > upper || !(m_dValue >= lower)) m_dValue = m_dInitial;
}

// ---- Radio options ----

CQotRecItemComboSpinRadio::CQotRecItemComboSpinRadio(double dValue, int nSelected, BOOL bExclusive,
                                                     int nKind)
    : CQotRecItemComboSpin(dValue, nKind), m_nSelected(nSelected), m_bExclusive(bExclusive) {}

namespace {

// The caption of a price type, or empty for a type that shows its number.
std::string PriceTypeCaption(int nSelected, bool bFlat, bool bRange) {
  // Types 1, 2 and 4 have a caption in each kind of cell (type 2 is 37226 + 1 = 37227). Types 3
  // and 24 have one only if the caller asks for it; an empty result tells the caller to show the
  // number.
  switch (nSelected) {
    case 1:
    case 2:
    case 4:
      return CStrUtil::LoadResourceString(kPriceTypeText1 + static_cast<UINT>(nSelected - 1));
    case 3:
      return bFlat ? CStrUtil::LoadResourceString(kFlatPriceText) : std::string();
    case 24:
      return bRange ? CStrUtil::LoadResourceString(kRangeMarketText) : std::string();
    default:
      return {};
  }
}

// The caption colour of a radio option by its data value.
COLORREF RadioOptionColor(int nData) {
  switch (nData) {
    case 1:
      return GetColor(QOT_CLR_BUY);
    case 2:
      return GetColor(QOT_CLR_SELL);
    default:
      return GetColor(QOT_CLR_NULL);
  }
}

}  // namespace

std::string CQotRecItemComboSpinRadio::GetCaption(CXTPReportColumn*) {
  // Where options can be switched off, type 4 leaves the number part blank; in an exclusive group
  // it shows its caption.
  if (!m_bEnabled || (!m_bExclusive && m_nSelected == 4)) return {};
  const std::string text = PriceTypeCaption(m_nSelected, false, false);
  return text.empty() ? NumberCaption() : text;
}

int CQotRecItemComboSpinRadio::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  const CRect rcCell = pDrawArgs->rcItem;
  // Starts as the whole cell and loses the width of each option in the loop, so without options
  // the spin gets all of it.
  m_rcEditArea = rcCell;
  {
    // The clip lives only inside this block, so it is gone before DrawSpin sets its own.
    CQotCellClip clip(pDC, rcCell);
    pDC->FillSolidRect(&rcCell, GetSysColor(COLOR_BTNFACE));
    CFont* pOld = pDC->SelectObject(pDrawArgs->pControl->GetPaintManager()->GetTextFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const CXTPReportRecordItemConstraints* pList = SpinConstraints(pDrawArgs->pColumn);
    int right = rcCell.right - 4;
    // Placed from the last option to the first, so that they read in list order from left to
    // right. With the cell's right edge at 200 and a text 40 wide, the text takes 156 to 196, the
    // glyph 142 to 156, and the next text ends at 138.
    for (int i = pList ? pList->GetCount() - 1 : -1; i >= 0; --i) {
      const CXTPReportRecordItemConstraint* c = pList->GetAt(i);
      const int w = TextWidth(pDC, c->m_strConstraint);
      const CRect rcText(right - w, rcCell.top + 3, right, rcCell.bottom);
      const CRect rcGlyph(rcText.left - kSpinRadioGlyph, rcCell.top, rcText.left, rcCell.bottom);
      // Hidden options are not drawn but still take up their room, so the edit area keeps its
      // width.
      if (!m_bOptionsHidden) {
        const int data = static_cast<int>(c->m_dwData);
        pDC->SetTextColor(RadioOptionColor(data));
        CRect rc(rcText);
        pDC->DrawText(c->m_strConstraint, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        const BOOL bSelected = data == m_nSelected;
        // Options of which one must stay chosen look like radio buttons, and those that can be
        // switched off look like check boxes.
        if (m_bExclusive) {
          QotDrawRadioGlyph(pDC, rcGlyph, bSelected, !m_bEnabled);
        } else {
          const int nGlyph =
              bSelected ? (m_bEnabled ? xtpReportGlyphChecked : xtpReportGlyphCheckedDisabled)
                        : (m_bEnabled ? xtpReportGlyphUnchecked : xtpReportGlyphUncheckedDisabled);
          pDrawArgs->pControl->GetPaintManager()->DrawGlyph(pDC, rcGlyph, nGlyph);
        }
      }
      m_rcEditArea.right = rcGlyph.left;
      right = rcGlyph.left - 4;
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
  }
  return DrawSpin(pDrawArgs, m_rcEditArea);
}

void CQotRecItemComboSpinRadio::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!m_bEnabled) return;
  const CXTPReportRecordItemConstraints* pList = SpinConstraints(pClickArgs->pColumn);
  CXTPReportControl* pControl = pClickArgs->pControl;
  if (pControl && pControl->m_hWnd && pClickArgs->pColumn && pClickArgs->pColumn->IsEditable() &&
      pList && pList->GetCount() > 0) {
    CTextMeasure measure(pControl);
    int right = pClickArgs->rcItem.right;
    for (int i = pList->GetCount() - 1; i >= 0; --i) {
      const CXTPReportRecordItemConstraint* c = pList->GetAt(i);
      const int w = TextWidth(measure.DC(), c->m_strConstraint);
      // The same steps as in Draw, widened by 4 pixels on both sides. For the text at 156 to 196
      // the hit area is 138 to 200, and right then moves by 14 + 4 + 40 to 142.
      const CRect hit(right - 22 - w, pClickArgs->rcItem.top, right, pClickArgs->rcItem.bottom);
      right -= 18 + w;
      if (!hit.PtInRect(pClickArgs->ptClient)) continue;
      const int data = static_cast<int>(c->m_dwData);
      BOOL bChanged = FALSE;
      if (m_bExclusive) {
        // In an exclusive group a click on the chosen option changes nothing; it is passed over
        // and ends in SpinClick.
        if (m_nSelected != data) m_nSelected = data, bChanged = TRUE;
      } else {
        // Without exclusivity a second click on the same option clears it to 0.
        m_nSelected = m_nSelected == data ? 0 : data;
        bChanged = TRUE;
      }
      if (!bChanged) continue;
      // The new selection is already stored when the parent hears of it. A non-zero answer ends
      // the click with a redraw; 0 keeps the selection and lets the click go on to open the edit.
      if (pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn,
                                        QOTN_CELL_CHOSEN, &pClickArgs->ptClient)) {
        pControl->RedrawControl();
        return;
      }
      break;
    }
  }
  SpinClick(pClickArgs);
}

// ---- Push-button options ----

CQotRecItemComboSpinButton::CQotRecItemComboSpinButton(double dValue, int nSelected, int nExclusive,
                                                       int nKind)
    : CQotRecItemComboSpin(dValue, nKind), m_nSelected(nSelected), m_nExclusive(nExclusive) {}

// An option without an entry counts as enabled, so the map needs to hold only the exceptions.
int CQotRecItemComboSpinButton::IsOptionEnabled(int nOption) const {
  auto it = m_optionStates.find(nOption);
  return it == m_optionStates.end() ? 1 : it->second;
}

std::string CQotRecItemComboSpinButton::OptionCaption() {
  return PriceTypeCaption(m_nSelected, false, true);
}

std::string CQotRecItemComboSpinButton::GetCaption(CXTPReportColumn*) {
  if (!m_bEnabled || (!m_nExclusive && m_nSelected == 4)) return {};
  // A type without a caption in this class, such as 3, shows the number instead.
  const std::string text = OptionCaption();
  return text.empty() ? NumberCaption() : text;
}

// A value without a colour of its own keeps the one passed in, which Draw carries over from the
// enabled button drawn before it, its neighbour on the right.
COLORREF CQotRecItemComboSpinButton::OptionColor(int nData, COLORREF clrPrevious) const {
  switch (nData) {
    case 0:
    case 4:
    case 24:
      return GetColor(13);
    case 1:
      return GetColor(QOT_CLR_BUY);
    case 2:
      return GetColor(QOT_CLR_SELL);
    default:
      return clrPrevious;
  }
}

// Shared by Draw and OnClick, so the areas drawn and the areas clicked come from one calculation.
// The result runs from the rightmost button to the leftmost and is empty without options.
std::vector<CQotRecItemComboSpinButton::OptionButton> CQotRecItemComboSpinButton::LayOut(
    CDC* pDC, CXTPReportColumn* pColumn, int nRight) const {
  std::vector<OptionButton> buttons;
  const CXTPReportRecordItemConstraints* pList = SpinConstraints(pColumn);
  for (int i = pList ? pList->GetCount() - 1 : -1; i >= 0; --i) {
    const CXTPReportRecordItemConstraint* c = pList->GetAt(i);
    const int w = TextWidth(pDC, c->m_strConstraint);
    // With a minimum of 30 and a margin of 8, a text 20 wide gets a button of 30 and one of 25
    // gets 33. At 22 both branches give 30, so the width does not jump.
    const int width =
        w < m_nMinButtonWidth - m_nButtonMargin ? m_nMinButtonWidth : w + m_nButtonMargin;
    buttons.push_back({nRight - width, nRight, static_cast<int>(c->m_dwData), c->m_strConstraint});
    nRight -= width;
  }
  return buttons;
}

int CQotRecItemComboSpinButton::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  const CRect rcCell = pDrawArgs->rcItem;
  m_rcEditArea = m_rcOptions = rcCell;
  {
    CQotCellClip clip(pDC, rcCell);
    pDC->FillSolidRect(&rcCell, GetSysColor(COLOR_BTNFACE));
    CFont* pOld = pDC->SelectObject(pDrawArgs->pControl->GetPaintManager()->GetTextFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF clrCaption = GetColor(13);
    for (const OptionButton& b : LayOut(pDC, pDrawArgs->pColumn, rcCell.right)) {
      const CRect rc(b.left, rcCell.top, b.right, rcCell.bottom);
      // The cell, the option group and the single option must all be enabled for the button to
      // look enabled.
      const BOOL bEnabled = m_bEnabled && m_bOptionsEnabled && IsOptionEnabled(b.data);
      CRect inner(rc);
      CRect rcText(rc);
      if (b.data == m_nSelected) {
        // The chosen button looks pressed: the dark edge is at the top left, and its text sits one
        // pixel further right and down than on a raised button.
        pDC->FillSolidRect(&rc, bEnabled ? kSelectedOptionFill : GetSysColor(COLOR_BTNFACE));
        pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        inner.DeflateRect(1, 1);
        pDC->Draw3dRect(&inner, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
        rcText.DeflateRect(2, 2, 1, 1);
      } else {
        pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        inner.DeflateRect(1, 1);
        pDC->Draw3dRect(&inner, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DDKSHADOW));
        rcText.DeflateRect(1, 1, 2, 2);
      }
      // Only enabled buttons pass their colour on, so a disabled neighbour does not turn the
      // following captions grey.
      if (bEnabled) clrCaption = OptionColor(b.data, clrCaption);
      pDC->SetTextColor(bEnabled ? clrCaption : GetColor(kOptionDisabledColor));
      pDC->DrawText(b.caption, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      if (b.data == 24 && FramesMarketRange())
        pDC->Draw3dRect(&rc, kMarketRangeFrame, kMarketRangeFrame);
      // Both edges move together, so the edit area and the options always meet without a gap or an
      // overlap.
      m_rcEditArea.right = m_rcOptions.left = rc.left;
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
  }
  return DrawSpin(pDrawArgs, m_rcEditArea);
}

void CQotRecItemComboSpinButton::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!m_bEnabled) return;
  CXTPReportControl* pControl = pClickArgs->pControl;
  const CXTPReportRecordItemConstraints* pList = SpinConstraints(pClickArgs->pColumn);
  if (pControl && pControl->m_hWnd && pClickArgs->pColumn && pClickArgs->pColumn->IsEditable() &&
      pList && pList->GetCount() > 0) {
    CTextMeasure measure(pControl);
    for (const OptionButton& b :
         LayOut(measure.DC(), pClickArgs->pColumn, pClickArgs->rcItem.right)) {
      const CRect rc(b.left, pClickArgs->rcItem.top, b.right, pClickArgs->rcItem.bottom);
      // A disabled option does not take the click, which then goes on to SpinClick as if it had
      // hit the number.
      if (!rc.PtInRect(pClickArgs->ptClient) || !m_bOptionsEnabled || !IsOptionEnabled(b.data))
        continue;
      // No switching off here: a click on the chosen button keeps it chosen and still tells the
      // parent.
      m_nSelected = b.data;
      if (pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn,
                                        QOTN_CELL_CHOSEN, &pClickArgs->ptClient)) {
        pControl->RedrawControl();
        return;
      }
      break;
    }
  }
  SpinClick(pClickArgs);
}

int CQotRecItemComboSpinButton::GetPreferredWidth(CDC* pDC, CXTPReportColumn* pColumn,
                                                  int nTextWidth, int nChars) {
  const CXTPReportRecordItemConstraints* pList = SpinConstraints(pColumn);
  // Without options the answer is 0, even where the plain spin cell would ask for a width.
  if (!pDC || !pList || pList->GetCount() == 0) return 0;
  int n = CQotRecItemComboSpin::GetPreferredWidth(pDC, pColumn, nTextWidth, nChars);
  for (int i = 0; i < pList->GetCount(); ++i)
    n += TextWidth(pDC, pList->GetAt(i)->m_strConstraint) + m_nButtonMargin;
  return n;
}

CQotRecItemComboSpinButton2::CQotRecItemComboSpinButton2(double dValue, int nSelected,
                                                         int nExclusive, int nKind)
    : CQotRecItemComboSpinButton(dValue, nSelected, nExclusive, nKind) {}

// The choice of special types is reversed from the base class: type 3 has a caption here, and type
// 24 shows its number.
std::string CQotRecItemComboSpinButton2::OptionCaption() {
  return PriceTypeCaption(m_nSelected, true, false);
}

// Follows the same reversal: 3 has its own colour, while 24 keeps the one carried over from the
// button before.
COLORREF CQotRecItemComboSpinButton2::OptionColor(int nData, COLORREF clrPrevious) const {
  switch (nData) {
    case 0:
    case 4:
      return GetColor(13);
    case 1:
      return GetColor(QOT_CLR_BUY);
    case 2:
      return GetColor(QOT_CLR_SELL);
    case 3:
      return GetColor(41);
    default:
      return clrPrevious;
  }
}
