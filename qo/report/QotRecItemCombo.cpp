// The combo, edit and radio cells of the order-entry grids.

#include "qo/report/QotRecItemCombo.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportInplaceEdit.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecordTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportControl.h"
#include "qo/report/QotCellClip.h"
#include "win/Dc.h"

// These grid cells hold one value each, draw themselves and take part in the toolkit's in-place
// editing. A combo turns its value into a caption and, while drawing, records where its button
// lies. The mouse handler tests presses against that rectangle and sets a pressed flag, which the
// start of editing uses up to open the list. Text coming back from the editor is matched to a
// choice and becomes the new value. Number cells go through text both ways, and radio cells split
// their width evenly among the column's choices. Free helpers hold the minus-sign, number-text and
// change-notification steps of validation.
IMPLEMENT_DYNAMIC(CQotRecItemCombo, CQotBaseRecItem)
IMPLEMENT_DYNAMIC(CQotRecItemComboTT, CQotRecItemCombo)
IMPLEMENT_DYNAMIC(CQotRecItemComboBroke, CQotRecItemCombo)
IMPLEMENT_DYNAMIC(CQotRecItemEdit, CQotBaseRecItem)

namespace {

// Width of the drop-down button a combo draws at its right edge.
constexpr int kComboButton = 17;
// Texts of the fixed tables.
constexpr UINT kTradeTypeText = 37145;  // + trade type 0 to 2
constexpr UINT kCreditText = 37153;     // + credit kind 0 to 6
constexpr UINT kDayTradeText = 62733;   // credit kind 16
constexpr UINT kComboRodText = 37279;
constexpr UINT kComboFokText = 37282;
constexpr UINT kComboIocText = 37283;
// The radio cells' back colours by choice and their light yellow.
constexpr int kRadioFirstBack = 2;
constexpr int kRadioSecondBack = 1;
constexpr int kRadioOtherBack = 6;
constexpr COLORREF kRadioYellow = RGB(255, 251, 213);
constexpr int kComboRadioGlyph = 14;

BOOL ColumnEditable(CXTPReportColumn* pColumn) { return pColumn && pColumn->IsEditable(); }

// Null stands for a column without edit options, which the radio cell treats like an empty list of
// choices.
const CXTPReportRecordItemConstraints* ColumnConstraints(CXTPReportColumn* pColumn) {
  return pColumn && pColumn->HasEditOptions() ? pColumn->GetEditOptions()->GetConstraints()
                                              : nullptr;
}

// Compares instead of subtracting, since the difference of two far-apart ints can overflow.
int CmpCombo(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

void QotSendPointerClick() {
  // The buttons are the physical ones: the user's left button is the right one on a desktop
  // that swaps them.
  const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  // The zeroed fields matter: with no move flag the pointer stays where it is, and a zero time
  // lets the system stamp the events.
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = swapped ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = swapped ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  // Press and release go in one call, so no other input can fall between them and leave the button
  // held down.
  SendInput(2, in, sizeof(INPUT));
}

// Measures with the font currently selected in the DC, so the caller selects the cell's font
// first. A null DC gives 0.
int QotFullWidthChar(CDC* pDC) { return pDC ? static_cast<int>(pDC->GetTextExtent("國").cx) : 0; }

// A minus survives only at index 0 and only when negatives are allowed. "-1-2" becomes "-12" with
// bAllowNegative set and "12" without it.
std::string QotStripMinus(const std::string& text, BOOL bAllowNegative) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '-' || (i == 0 && bAllowNegative)) out += text[i];
  return out;
}

// The control has one in-place edit for its cells, so it may be standing over another cell or have
// no window yet; both give null. A null result tells the caller to stop, because there is nothing
// to validate or it has been done here.
CXTPReportInplaceEdit* QotValidatingEdit(CXTPReportRecordItem* pItem,
                                         XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  CXTPReportControl* pControl = pItemArgs ? pItemArgs->pControl : nullptr;
  CXTPReportInplaceEdit* pEdit = pControl ? pControl->GetInplaceEdit() : nullptr;
  if (!pEdit || pEdit->GetItem() != pItem || !pEdit->m_hWnd || !pItemArgs->pColumn) return nullptr;
  CXTPReportRecordItemEditOptions* pOptions = pItem->GetEditOptions(pItemArgs->pColumn);
  if (pOptions && pOptions->m_bConstraintEdit) {
    // The qualified name skips virtual dispatch. A plain call would enter the override that called
    // this function, and the two would recurse without end.
    pItem->CXTPReportRecordItem::OnValidateEdit(pItemArgs);
    return nullptr;
  }
  return pEdit;
}

// On return *pText and the edit window hold the same text, so callers can go on with *pText
// without reading the window again.
void QotStripMinusInEdit(CXTPReportInplaceEdit* pEdit, std::string* pText, BOOL bAllowNegative) {
  const std::string stripped = QotStripMinus(*pText, bAllowNegative);
  // Leaving early when nothing was removed keeps the caret where the user put it; rewriting the
  // text would move it on each validation.
  if (stripped == *pText) return;
  *pText = stripped;
  pEdit->SetWindowText(pText->c_str());
  pEdit->SetSel(static_cast<int>(pText->size()), static_cast<int>(pText->size()));
}

// A null pEdit is allowed, as the cast then gives null and bChanged alone decides. pItemArgs and
// its pControl must be valid whenever there is something to report.
void QotReportValueChanged(CXTPReportRecordItem* pItem, XTP_REPORTRECORDITEM_ARGS* pItemArgs,
                           CXTPReportInplaceEdit* pEdit, BOOL bChanged) {
  auto* pQotEdit = dynamic_cast<CQotReportInplaceEdit*>(pEdit);
  if (bChanged || (pQotEdit && pQotEdit->m_nProgrammaticChange)) {
    pItemArgs->pControl->SendMessageToParent(pItemArgs->pRow, pItem, pItemArgs->pColumn,
                                             XTP_NM_REPORT_VALUECHANGED, nullptr);
    pItemArgs->pControl->RedrawControl();
  }
}

// With "%f", 12.5 prints as "12.500000" and ends as "12.5", while 100 goes through "100." to
// "100". An empty format falls back to "%f", and output longer than the buffer is cut to 127
// characters.
std::string QotTrimmedNumber(const std::string& strFormat, double dValue) {
  char buf[128];
  std::snprintf(buf, sizeof buf, strFormat.empty() ? "%f" : strFormat.c_str(), dValue);
  std::string text = buf;
  // snprintf writes the decimal point of the current C locale, so the same character has to be
  // looked for here.
  const lconv* lc = std::localeconv();
  const char point = lc && lc->decimal_point && *lc->decimal_point ? *lc->decimal_point : '.';
  // Zeros are dropped only after a decimal point. Without this test "100" from a format such as
  // "%.0f" would shrink to "1".
  if (text.find(point) != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == point) text.pop_back();
  }
  return text;
}

// ---- Combo ----

CQotRecItemCombo::CQotRecItemCombo(int nValue) : m_nValue(nValue) {}

// A negative nData is sign-extended by the cast to DWORD_PTR, so it matches only a constraint
// whose data was widened the same way.
CXTPReportRecordItemConstraint* CQotRecItemCombo::FindColumnConstraint(CXTPReportColumn* pColumn,
                                                                       int nData) const {
  if (!pColumn || !pColumn->HasEditOptions()) return nullptr;
  return pColumn->GetEditOptions()->FindConstraint(static_cast<DWORD_PTR>(nData));
}

// A value that none of the column's constraints carries falls back to the toolkit's own caption.
// Drawing and editing both call this virtual method, so a derived cell changes both by overriding
// it.
std::string CQotRecItemCombo::GetCaption(CXTPReportColumn* pColumn) {
  if (CXTPReportRecordItemConstraint* p = FindColumnConstraint(pColumn, m_nValue))
    return p->m_strConstraint;
  return CXTPReportRecordItem::GetCaption(pColumn);
}

void CQotRecItemCombo::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                     XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  // Works on a copy, so the narrowed rectangle does not leak back to the caller.
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  // DT_LEFT is zero and cannot be tested as a flag, hence the test for the other two. A
  // left-aligned caption keeps the full width, while a centred or right-aligned one is kept out
  // from under the button.
  if ((args.nTextAlign & (DT_CENTER | DT_RIGHT)) != 0) args.rcItem.right -= GetCaptionRightRoom();
  CXTPReportRecordItem::OnDrawCaption(&args, pMetrics);
}

// Paints background, caption and button in that order, so the button covers any caption text that
// reaches it. Returns the caption's width in pixels without the button, and 0 for an empty
// caption.
int CQotRecItemCombo::DrawCombo(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect rcCell) {
  CDC* pDC = pDrawArgs->pDC;
  CQotCellClip clip(pDC, rcCell);
  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = GetCaption(pDrawArgs->pColumn);
  pDrawArgs->pRow->GetItemMetrics(pDrawArgs, &metrics);
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT)
    pDC->FillSolidRect(&rcCell, metrics.clrBackground);
  // The caption greys with the column or the cell. The arrow further down follows the cell's own
  // two flags instead, so hiding the in-place button greys the arrow but not the caption.
  const BOOL bActive = ColumnEditable(pDrawArgs->pColumn) && m_bEnabled;
  pDC->SetTextColor(bActive ? metrics.clrForeground : GetSysColor(COLOR_GRAYTEXT));
  CFont* pOldFont = pDC->SelectObject(metrics.pFont);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  args.rcItem = rcCell;
  args.nTextAlign = metrics.nColumnAlignment;
  OnDrawCaption(&args, &metrics);
  // Measured while the cell's font is still selected; after the old font is put back the width
  // would be that of another font.
  const int nWidth = metrics.strText.empty() ? 0 : pDC->GetTextExtent(metrics.strText).cx;
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);

  // The drop-down button.
  m_rcButton.SetRect(rcCell.right - 16, rcCell.top, rcCell.right + 1, rcCell.bottom - 2);
  pDC->FillSolidRect(&m_rcButton, GetSysColor(COLOR_BTNFACE));
  // For a cell from 0,0 to 100,20 the button spans x 84 to 101 and y 0 to 18. That gives mid 92
  // and centre 9, and an arrow with corners 89,8 and 95,8 and its tip at 92,11.
  const int mid = m_rcButton.left + m_rcButton.Width() / 2;
  const int centre = m_rcButton.top + m_rcButton.Height() / 2;
  const COLORREF clrArrow =
      m_bEnabled && m_bButtonShown ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  const POINT triangle[3] = {{mid - 3, centre - 1}, {mid + 3, centre - 1}, {mid, centre + 2}};
  CBrush brush(clrArrow);
  CPen pen(PS_SOLID, 1, clrArrow);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->Polygon(triangle, 3);
  // The old pen and brush go back before the local ones are destroyed, because GDI does not delete
  // an object that is still selected into a DC.
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
  // Pressed is one sunken frame, dark at the top left. Released is two nested frames that make the
  // button look raised.
  if (m_bPressed) {
    pDC->Draw3dRect(&m_rcButton, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_WINDOW));
  } else {
    pDC->Draw3dRect(&m_rcButton, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DDKSHADOW));
    CRect inner(m_rcButton);
    inner.DeflateRect(1, 1);
    pDC->Draw3dRect(&inner, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNSHADOW));
  }
  return nWidth;
}

int CQotRecItemCombo::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  return DrawCombo(pDrawArgs, pDrawArgs->rcItem);
}

// Only button-down and button-up codes have an effect; plain movement is ignored. The hit test
// uses the rectangle of the last drawing, so a cell not drawn yet cannot become pressed.
void CQotRecItemCombo::OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl) {
  if (nFlags == QOT_MOUSE_BUTTON_DOWN) {
    // A disabled cell or a hidden button leaves the pressed flag as it was, since no list could be
    // opened.
    if (!m_bEnabled || !m_bButtonShown) return;
    if (!m_rcButton.IsRectEmpty() && m_rcButton.PtInRect(point)) {
      m_bPressed = TRUE;
      if (pControl && pControl->m_hWnd) pControl->RedrawControl();
    } else if (m_bReleaseOutside) {
      m_bPressed = FALSE;
    }
  } else if (nFlags == QOT_MOUSE_BUTTON_UP) {
    m_bPressed = FALSE;
  }
}

void CQotRecItemCombo::ComboClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!m_bEnabled) return;
  // On an editable cell the flag stays set, because OnBeginEdit reads it to decide whether to open
  // the list. On any other cell no editing would follow to clear it, so it is cleared here and the
  // button drawn raised again.
  if (m_bPressed && (!ColumnEditable(pClickArgs->pColumn) || !IsEditable())) {
    m_bPressed = FALSE;
    if (pClickArgs->pControl) pClickArgs->pControl->RedrawControl();
  }
  CXTPReportRecordItem::OnClick(pClickArgs);
}

void CQotRecItemCombo::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  ComboClick(pClickArgs);
}

void CQotRecItemCombo::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (!IsEditable()) return;
  CXTPReportControl* pControl = pItemArgs->pControl;
  CXTPReportRecordItemEditOptions* pOptions = GetEditOptions(pItemArgs->pColumn);
  // An empty m_rcEditArea means that the whole cell is the base.
  const CRect rcBase = m_rcEditArea.IsRectEmpty() ? pItemArgs->rcItem : m_rcEditArea;
  // The in-place controls' area: the base less the drop-down button on the right and a pixel at
  // top and bottom. The in-place button stands at the area's right, over the drawn drop-down
  // button: the press that began the editing lies there, and the click below must reach the
  // button to open its list (over the caption, the click would miss it and land on the grid).
  const CRect rcArea(rcBase.left, rcBase.top + 1, rcBase.right - kComboButton, rcBase.bottom - 1);
  // With a base from 0,0 to 100,20 the area is 0,1 to 83,19 and the button 83,1 to 100,19, which
  // lies over the button drawn by DrawCombo.
  const CRect rcButton(rcArea.right, rcArea.top, rcArea.right + kComboButton, rcArea.bottom);
  CXTPReportInplaceButton* pButton = pOptions ? pOptions->GetButton(0) : nullptr;
  if (pButton) {
    // The window must exist before ShowWindow can act on it, and it must be visible before the
    // pointer test below can find it.
    pButton->Create(pItemArgs, rcButton);
    if (pButton->m_hWnd) pButton->ShowWindow(m_bEnabled && m_bButtonShown ? SW_SHOW : SW_HIDE);
    pControl->GetInplaceButtons().push_back(pButton);
  }
  if (m_bPressed) {
    // The list opens at once when the editing began with a press on the button: a click where
    // the pointer is reaches the in-place button there. It is sent only when the button is what
    // the pointer is over: a click landing on the drawn button itself (no in-place button, or
    // the pointer on the drawn button's edge outside it) would begin this editing again, click
    // after click.
    m_bPressed = FALSE;
    // WindowFromPoint skips hidden windows, and GetCursorPos can fail, so each condition is
    // checked before the click is sent.
    POINT pt{};
    if (pButton && pButton->m_hWnd && pButton->IsWindowVisible() && GetCursorPos(&pt) &&
        WindowFromPoint(pt) == pButton->m_hWnd)
      QotSendPointerClick();
  }
  if (pOptions && pOptions->m_bAllowEdit) {
    // The edit takes the cell's rectangle cut off at the in-place button, so the two windows do
    // not overlap. The copy leaves the caller's rectangle whole.
    XTP_REPORTRECORDITEM_ARGS args = *pItemArgs;
    args.rcItem = CRect(pItemArgs->rcItem.left, pItemArgs->rcItem.top, rcButton.left,
                        pItemArgs->rcItem.bottom);
    if (CXTPReportInplaceEdit* pEdit = pControl->GetInplaceEdit())
      pEdit->Create(&args, GetCaption(pItemArgs->pColumn));
  }
}

// The column's constraints are searched first and the cell's own only when those give nothing, so
// the column wins where both hold the caption. Text that matches neither leaves the value
// unchanged, and the cell goes back to its former caption.
void CQotRecItemCombo::OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) {
  const std::string text = szText ? szText : "";
  CXTPReportColumn* pColumn = pItemArgs ? pItemArgs->pColumn : nullptr;
  const CXTPReportRecordItemConstraint* pFound = nullptr;
  if (pColumn && pColumn->HasEditOptions())
    pFound = pColumn->GetEditOptions()->FindConstraint(text);
  if (!pFound && HasOwnEditOptions()) pFound = GetOwnEditOptions()->FindConstraint(text);
  if (pFound) m_nValue = static_cast<int>(pFound->m_dwData);
}

int CQotRecItemCombo::GetPreferredWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth,
                                        int nChars) {
  if (!pDC || !pColumn) return 0;
  // With a text width of 40, nChars 3 and a 12-pixel character this gives max(40, 36) + 17 = 57.
  return std::max(nTextWidth, nChars * QotFullWidthChar(pDC)) + kComboButton;
}

// ---- Fixed tables ----

CQotRecItemComboTT::CQotRecItemComboTT(int nValue) : CQotRecItemCombo(nValue) {
  // With this flag a press outside the button also drops an earlier pressed state; the base class
  // leaves it set.
  m_bReleaseOutside = TRUE;
}

std::string CQotRecItemComboTT::GetCaption(CXTPReportColumn* pColumn) {
  // The range check keeps the sum below inside the table: value 2 loads text 37147, while 3 would
  // load an unrelated string.
  if (!pColumn || m_nValue < 0 || m_nValue > 2) return {};
  return CStrUtil::LoadResourceString(kTradeTypeText + static_cast<UINT>(m_nValue));
}

// An amount comparison, where it applies, decides alone. Otherwise the order comes from the rows'
// orders and not from m_nValue, so a choice not yet stored in the order does not affect sorting. A
// row without an order compares as equal.
int CQotRecItemComboTT::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  const COrder* a = QotItemOrder(this);
  const COrder* b = pItem ? QotItemOrder(pItem) : nullptr;
  if (!a || !b) return 0;
  // The rank puts 2 ahead of 1: comparing type 1 with type 2 gives ranks 2 and 1, so the result is
  // 1. Unlisted types share rank -1 and tie with each other.
  auto rank = [](int t) { return t == 0 ? 0 : t == 1 ? 2 : t == 2 ? 1 : -1; };
  return CmpCombo(rank(a->m_nTradeType), rank(b->m_nTradeType));
}

CQotRecItemComboCredit::CQotRecItemComboCredit(int nValue) : CQotRecItemCombo(nValue) {
  m_bReleaseOutside = TRUE;
}

std::string CQotRecItemComboCredit::GetCaption(CXTPReportColumn* pColumn) {
  if (!pColumn) return {};
  // Tested before the range check, which would turn this kind away because it lies outside the
  // table of 0 to 6.
  if (m_nValue == NX_OT_DAY_TRADE) return CStrUtil::LoadResourceString(kDayTradeText);
  if (m_nValue < 0 || m_nValue > 6) return {};
  return CStrUtil::LoadResourceString(kCreditText + static_cast<UINT>(m_nValue));
}

int CQotRecItemComboCredit::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  const COrder* a = QotItemOrder(this);
  const COrder* b = pItem ? QotItemOrder(pItem) : nullptr;
  if (!a || !b) return 0;
  // Kinds 1 to 4 and the day-trade kind have no rank of their own: they share -1, tie with each
  // other and sort ahead of kind 0.
  auto rank = [](int k) { return k == 0 ? 0 : k == 5 ? 1 : k == 6 ? 2 : -1; };
  return CmpCombo(rank(a->m_nOrderType), rank(b->m_nOrderType));
}

CQotRecItemComboOffset::CQotRecItemComboOffset(int nValue) : CQotRecItemCombo(nValue) {
  m_bReleaseOutside = TRUE;
}

std::string CQotRecItemComboOffset::GetCaption(CXTPReportColumn* pColumn) {
  // The value is passed on without a range check, unlike in the table-based cells above.
  return pColumn ? ::GetTradeTypeText(m_nValue) : std::string();
}

CQotRecItemComboTIF::CQotRecItemComboTIF(int nValue) : CQotRecItemCombo(nValue) {
  m_bReleaseOutside = TRUE;
}

std::string CQotRecItemComboTIF::GetCaption(CXTPReportColumn* pColumn) {
  if (!pColumn) return {};
  // A switch is needed because the values are character codes and do not run in step with the text
  // numbers. Any other value shows an empty cell.
  switch (m_nValue) {
    case NX_COND_ROD:
      return CStrUtil::LoadResourceString(kComboRodText);
    case NX_COND_FOK:
      return CStrUtil::LoadResourceString(kComboFokText);
    case NX_COND_IOC:
      return CStrUtil::LoadResourceString(kComboIocText);
    default:
      return {};
  }
}

// ---- Broker ----

CQotRecItemComboBroke::CQotRecItemComboBroke(const std::string& strBroker)
    : CQotRecItemCombo(-1), m_strBroker(strBroker) {
  // The -1 given to the base is only a filler: this cell keeps its choice in m_strBroker, and its
  // overrides do not read m_nValue.
  m_bReleaseOutside = TRUE;
}

void CQotRecItemComboBroke::AddBroker(const std::string& strCaption,
                                      const CBrokerInfoData& broker) {
  // The cell keeps its own heap copy because the constraint stores a bare address. Growing the
  // vector moves the pointers but not the objects, so earlier addresses stay valid. An entry must
  // not be removed while its constraint can still be found.
  m_brokers.push_back(std::make_unique<CBrokerInfoData>(broker));
  GetOwnEditOptions()->AddConstraint(strCaption,
                                     reinterpret_cast<DWORD_PTR>(m_brokers.back().get()));
}

// The broker is looked up by caption each time and not cached, so brokers added after the choice
// was set are found too. Until the cell has edit options of its own the result is null.
const CBrokerInfoData* CQotRecItemComboBroke::GetSelectedBroker() const {
  if (!m_pEditOptions) return nullptr;
  const CXTPReportRecordItemConstraint* p = m_pEditOptions->FindConstraint(m_strBroker);
  // The cast back holds only because AddBroker stores a CBrokerInfoData address as the data. A
  // constraint added to these options in another way would be read as a wrong pointer.
  return p ? reinterpret_cast<const CBrokerInfoData*>(p->m_dwData) : nullptr;
}

std::string CQotRecItemComboBroke::GetCaption(CXTPReportColumn*) {
  const CBrokerInfoData* p = GetSelectedBroker();
  // The shown text is built from the broker's data and can differ from the caption in m_strBroker.
  // An unmatched choice shows as empty.
  return p ? COrderUtil::ConvertBroker(p->GetText(0), p->GetText(1)) : std::string();
}

void CQotRecItemComboBroke::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  // Stored without checking it against the list, so unknown text replaces the old choice and
  // GetSelectedBroker then returns null. The base combo would keep its former value here.
  m_strBroker = szText ? szText : "";
}

int CQotRecItemComboBroke::GetPreferredWidth(CDC* pDC, CXTPReportColumn* pColumn, int nTextWidth,
                                             int) {
  if (!pDC || !pColumn) return 0;
  // The caller's character count is ignored in favour of nine. With a 12-pixel character and a
  // text width of 40 this gives max(40, 108) + 34 = 142.
  return std::max(nTextWidth, 9 * QotFullWidthChar(pDC)) + 2 * kComboButton;
}

// ---- Edit ----

CQotRecItemEdit::CQotRecItemEdit(double dValue) : m_dValue(dValue) { m_strFormatString = "%f"; }

// Two flags move together: m_bEnabled decides the grey drawing and the toolkit's flag lets
// OnBeginEdit go on. Setting only one would give a cell that looks active but cannot be edited, or
// the reverse.
void CQotRecItemEdit::SetEnabled(BOOL bEnabled) {
  m_bEnabled = bEnabled;
  SetEditable(bEnabled);
}

std::string CQotRecItemEdit::GetCaption(CXTPReportColumn*) {
  // This text is drawn, placed in the editor and compared during validation, so a change of format
  // affects all three.
  return QotTrimmedNumber(m_strFormatString, m_dValue);
}

// Follows the same steps as DrawCombo without a button: the caption uses the full cell, and its
// width is measured before the old font goes back.
int CQotRecItemEdit::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl || !pDrawArgs->pRow) return 0;
  CDC* pDC = pDrawArgs->pDC;
  CQotCellClip clip(pDC, pDrawArgs->rcItem);
  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = GetCaption(pDrawArgs->pColumn);
  pDrawArgs->pRow->GetItemMetrics(pDrawArgs, &metrics);
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT)
    pDC->FillSolidRect(&pDrawArgs->rcItem, metrics.clrBackground);
  const BOOL bActive = ColumnEditable(pDrawArgs->pColumn) && m_bEnabled;
  pDC->SetTextColor(bActive ? metrics.clrForeground : GetSysColor(COLOR_GRAYTEXT));
  CFont* pOldFont = pDC->SelectObject(metrics.pFont);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  args.nTextAlign = metrics.nColumnAlignment;
  OnDrawCaption(&args, &metrics);
  const int nWidth = metrics.strText.empty() ? 0 : pDC->GetTextExtent(metrics.strText).cx;
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
  return nWidth;
}

void CQotRecItemEdit::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  // The cell's own flag is checked first, so OnRequestEdit is not asked about a cell that cannot
  // be edited.
  if (!IsEditable() || !OnRequestEdit(pItemArgs)) return;
  CXTPReportRecordItemEditOptions* pOptions = GetEditOptions(pItemArgs->pColumn);
  // Missing options do not block editing; only options that forbid it do.
  if (pOptions && !pOptions->m_bAllowEdit) return;
  CXTPReportInplaceEdit* pEdit = pItemArgs->pControl->GetInplaceEdit();
  if (!pEdit) return;
  // Set before Create, so that the shared edit does not start with the limit left by another cell.
  // An edit of another class opens without this setting.
  if (auto* pQotEdit = dynamic_cast<CQotReportInplaceEdit*>(pEdit))
    pQotEdit->m_nDecimals = m_nDecimals;
  pEdit->Create(pItemArgs, GetCaption(pItemArgs->pColumn));
}

void CQotRecItemEdit::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  // strtod reads the longest leading number: "12abc" gives 12, and an empty text or a lone "-"
  // gives 0. It expects the C locale's decimal point, the same one QotTrimmedNumber writes.
  m_dValue = szText ? std::strtod(szText, nullptr) : 0.0;
}

void CQotRecItemEdit::OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  CXTPReportInplaceEdit* pEdit = QotValidatingEdit(this, pItemArgs);
  if (!pEdit) return;
  std::string text;
  pEdit->GetWindowText(text);
  // The minus signs go before the comparison. With 12.5 held, "12-.5" is put back to "12.5",
  // equals the caption and counts as no change.
  QotStripMinusInEdit(pEdit, &text, m_bAllowNegative);
  BOOL bChanged = FALSE;
  // Texts are compared, not numbers, so with the format "%f" and 12.5 held, typing "12.50" counts
  // as a change.
  if (GetCaption(pItemArgs->pColumn) != text) {
    OnEditChanged(pItemArgs, text.c_str());
    bChanged = TRUE;
  }
  // Called even without a change, because a programmatic change of the edit must reach the owner
  // too. The new value is already stored by then, so a handler reading GetValue gets it.
  QotReportValueChanged(this, pItemArgs, pEdit, bChanged);
}

// ---- Radio ----

void QotDrawRadioGlyph(CDC* pDC, const CRect& rc, BOOL bSelected, BOOL bInactive) {
  CRect rcGlyph(rc.left, rc.top, rc.left + kComboRadioGlyph, rc.bottom);
  pDC->DrawFrameControl(
      &rcGlyph, DFC_BUTTON,
      DFCS_BUTTONRADIO | (bSelected ? DFCS_CHECKED : 0) | (bInactive ? DFCS_INACTIVE : 0));
}

CQotRecItemRadio::CQotRecItemRadio(int nSelected, int nStyle)
    : m_nSelected(nSelected), m_nStyle(nStyle) {}

int CQotRecItemRadio::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  if (!pDrawArgs || !pDrawArgs->pDC || !pDrawArgs->pControl) return 0;
  const CXTPReportRecordItemConstraints* pList = ColumnConstraints(pDrawArgs->pColumn);
  // Without choices nothing is painted, not even the background, and the division by n below is
  // never reached.
  if (!pList || pList->GetCount() == 0) return 0;
  CDC* pDC = pDrawArgs->pDC;
  const CRect rcCell = pDrawArgs->rcItem;
  CQotCellClip clip(pDC, rcCell);
  COLORREF back;
  if (m_bDisabled)
    back = GetSysColor(COLOR_BTNFACE);
  else if (m_nStyle == 0)
    back = GetColor(m_nSelected == 0   ? kRadioFirstBack
                    : m_nSelected == 1 ? kRadioSecondBack
                                       : kRadioOtherBack);
  else if (m_nStyle == 1)
    back = kRadioYellow;
  else
    back = GetColor(kRadioOtherBack);
  pDC->FillSolidRect(&rcCell, back);
  CFont* pOldFont = pDC->SelectObject(pDrawArgs->pControl->GetPaintManager()->GetTextFont());
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const int n = pList->GetCount();
  // Grey text also covers a column that cannot be edited, while the grey background above is for a
  // disabled cell alone.
  const BOOL bGrey = m_bDisabled || !ColumnEditable(pDrawArgs->pColumn);
  for (int i = 0; i < n; ++i) {
    // Multiplying before dividing spreads the rounding: a width of 100 with three choices gives
    // edges 0, 33, 66 and 100, so the slots meet without gaps and the last one ends at the cell's
    // edge.
    const CRect slot(rcCell.left + rcCell.Width() * i / n, rcCell.top,
                     rcCell.left + rcCell.Width() * (i + 1) / n, rcCell.bottom);
    // The glyph is drawn as active even in a disabled cell; only the text and the background show
    // that state.
    QotDrawRadioGlyph(pDC, slot, i == m_nSelected, FALSE);
    COLORREF clr = GetSysColor(COLOR_BTNTEXT);
    // Grey is tested first, so a cell that cannot be used does not show the buy and sell colours.
    // Those need exactly two choices, the first being buy.
    if (bGrey)
      clr = GetSysColor(COLOR_GRAYTEXT);
    else if (m_nStyle == 1 && n == 2)
      clr = GetColor(i == 0 ? QOT_CLR_BUY : QOT_CLR_SELL);
    pDC->SetTextColor(clr);
    CRect rcText(slot.left + kComboRadioGlyph, slot.top, slot.right, slot.bottom);
    pDC->DrawText(pList->GetAt(i)->m_strConstraint, &rcText,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
  return 0;
}

void CQotRecItemRadio::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  const CXTPReportRecordItemConstraints* pList = ColumnConstraints(pClickArgs->pColumn);
  if (m_bDisabled || !ColumnEditable(pClickArgs->pColumn) || !pList || pList->GetCount() == 0 ||
      !pClickArgs->pControl)
    return;
  const CRect& rc = pClickArgs->rcItem;
  const int n = pList->GetCount();
  for (int i = 0; i < n; ++i) {
    // The same formula as in Draw, so a click picks the option drawn under it; the two must be
    // changed together. PtInRect leaves out the right edge, so in a 100-pixel cell with three
    // choices x = 33 belongs to the second slot alone.
    const CRect slot(rc.left + rc.Width() * i / n, rc.top, rc.left + rc.Width() * (i + 1) / n,
                     rc.bottom);
    if (!slot.PtInRect(pClickArgs->ptClient)) continue;
    // Clicking the current choice ends here without a redraw or a message, so the parent hears
    // only of real changes.
    if (i == m_nSelected) return;
    // Set before the message goes out, so a handler that calls GetSelected reads the new choice.
    m_nSelected = i;
    pClickArgs->pControl->RedrawControl();
    pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn,
                                              QOTN_CELL_CHOSEN, &pClickArgs->ptClient);
    return;
  }
}

int CQotRecItemRadio::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  // The cast gives null for a null item or another kind of cell, and such a pair compares as
  // equal.
  auto* pOther = dynamic_cast<CQotRecItemRadio*>(pItem);
  return pOther ? CmpCombo(m_nSelected, pOther->m_nSelected) : 0;
}
