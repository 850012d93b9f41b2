// Items of the report control: drawing, captions, comparison, clicks and editing.

#include "toolkit/ReportRecordItem.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/ReportControl.h"
#include "win/Dc.h"

// Draws report cells, turns their values into text and back, compares them and handles clicks and
// in-place edits. GetCaption is the hub: drawing, comparing, the edit's starting text and the test
// for a real change go through it, and OnEditChanged is the way back from text to value.
// OnBeginEdit places the buttons and the control's edit; OnValidateEdit takes the text and tells
// the parent, while OnCancelEdit applies or restores and then hides the controls. The check box
// and hyperlink rectangles kept from the last paint are what clicks are tested against, so an item
// must be drawn before it can be hit.
IMPLEMENT_DYNAMIC(CXTPReportRecordItemConstraint, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemEditOptions, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportHyperlink, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportRecordItem, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemText, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemNumber, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemDateTime, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemVariant, CXTPReportRecordItem)

namespace {

int Sign(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

// A printf format with exactly one floating-point conversion (and "%%"); anything else would
// read arguments that are not there.
bool IsNumberFormat(const std::string& f) {
  // Counts conversions rather than stopping at the first, because a second one would need a second
  // argument. "%.2f%%" counts one and passes; "%f %f" counts two and fails.
  int conversions = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    // A doubled percent sign prints one character and takes no argument, so both characters are
    // skipped without counting.
    if (i + 1 < f.size() && f[i + 1] == '%') {
      ++i;
      continue;
    }
    // Reads flags, width and precision in the order printf expects them. A "*" width is not
    // skipped, so it fails the letter test below; it would read an extra int argument.
    size_t j = i + 1;
    while (j < f.size() && std::strchr("-+ #0", f[j])) ++j;
    while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) ++j;
    if (j < f.size() && f[j] == '.') {
      ++j;
      while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j]))) ++j;
    }
    // An "l" changes nothing for a floating-point conversion. A capital "L" is refused, since it
    // would read a long double where a double is passed.
    if (j < f.size() && f[j] == 'l') ++j;
    if (j >= f.size() || !std::strchr("fFeEgG", f[j])) return false;
    ++conversions;
    // Resumes after the conversion letter, so its characters are not scanned twice.
    i = j;
  }
  // Plain text without a conversion fails too: it would show the same words for every value.
  return conversions == 1;
}

// The number after a spin step of one unit in the text's last decimal place.
std::string StepNumberText(const std::string& text, int nDirection) {
  const size_t dot = text.find('.');
  // Characters after the dot: for "1.25" the size is 4 and the dot is at 1, so 4 - 1 - 1 = 2.
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
  const double step = std::pow(10.0, -decimals);
  const double value = std::strtod(text.c_str(), nullptr) + nDirection * step;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

}  // namespace

// ---- Constraints and edit options ----

CXTPReportRecordItemConstraint* CXTPReportRecordItemConstraints::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_items[static_cast<size_t>(nIndex)].get();
}

// Takes ownership; p must not be null. The returned pointer stays good when the list grows,
// because the vector moves only the owning pointers and not the choices, but it dies with
// RemoveAll.
CXTPReportRecordItemConstraint* CXTPReportRecordItemConstraints::Add(
    std::unique_ptr<CXTPReportRecordItemConstraint> p) {
  // Must be set before the push: the count at this moment is the position the choice gets, so the
  // third one gets index 2.
  p->m_nIndex = GetCount();
  m_items.push_back(std::move(p));
  return m_items.back().get();
}

// Constructor and destructor are defined here because the header only declares the in-place button
// class, and destroying the owned buttons needs its full definition.
CXTPReportRecordItemEditOptions::CXTPReportRecordItemEditOptions() = default;
CXTPReportRecordItemEditOptions::~CXTPReportRecordItemEditOptions() = default;

CXTPReportRecordItemConstraint* CXTPReportRecordItemEditOptions::AddConstraint(
    const std::string& strConstraint, DWORD_PTR dwData) {
  auto p = std::make_unique<CXTPReportRecordItemConstraint>();
  p->m_strConstraint = strConstraint;
  p->m_dwData = dwData;
  return m_constraints.Add(std::move(p));
}

// A linear search. Choices added without a value all carry 0, so looking for 0 finds the first of
// them.
CXTPReportRecordItemConstraint* CXTPReportRecordItemEditOptions::FindConstraint(
    DWORD_PTR dwData) const {
  for (int i = 0; i < m_constraints.GetCount(); ++i)
    if (m_constraints.GetAt(i)->m_dwData == dwData) return m_constraints.GetAt(i);
  return nullptr;
}

// The text must match exactly, including case and spaces; of two equal texts the one added first
// wins.
CXTPReportRecordItemConstraint* CXTPReportRecordItemEditOptions::FindConstraint(
    const std::string& strConstraint) const {
  for (int i = 0; i < m_constraints.GetCount(); ++i)
    if (m_constraints.GetAt(i)->m_strConstraint == strConstraint) return m_constraints.GetAt(i);
  return nullptr;
}

// The options own the button and the caller gets a plain pointer to it. Nothing stops the same ID
// from being added twice; each call makes another button.
CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddButton(UINT nID) {
  arrInplaceButtons.push_back(std::make_unique<CXTPReportInplaceButton>(nID));
  return arrInplaceButtons.back().get();
}

CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddComboButton() {
  return AddButton(XTP_ID_REPORT_COMBOBUTTON);
}
CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddExpandButton() {
  return AddButton(XTP_ID_REPORT_EXPANDBUTTON);
}
CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddSpinButton() {
  return AddButton(XTP_ID_REPORT_SPINBUTTON);
}

CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::GetButton(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetButtonCount()) return nullptr;
  return arrInplaceButtons[static_cast<size_t>(nIndex)].get();
}

// OnBeginEdit gives the control plain pointers to these same buttons, so they must not be
// destroyed while an edit is showing them.
void CXTPReportRecordItemEditOptions::RemoveButtons() { arrInplaceButtons.clear(); }

// ---- The item ----

CXTPReportRecordItem::CXTPReportRecordItem() = default;
CXTPReportRecordItem::~CXTPReportRecordItem() = default;

// Works on a copy of the cell rectangle whose left edge moves right past each part drawn, so the
// order of the parts here is their order on screen. The result is the caption's width alone,
// without indent, check box or icon.
int CXTPReportRecordItem::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) {
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportControl* pControl = pDrawArgs->pControl;
  CXTPReportPaintManager* pPaintManager = pControl->GetPaintManager();
  CXTPReportRow* pRow = pDrawArgs->pRow;
  CRect rcItem = pDrawArgs->rcItem;

  XTP_REPORTRECORDITEM_METRICS metrics;
  // The caption goes in before the row fills the metrics, so code run from there can still replace
  // the text that is drawn and measured.
  metrics.strText = GetCaption(pDrawArgs->pColumn);
  pRow->GetItemMetrics(pDrawArgs, &metrics);
  // Filled before the left edge moves, so the colour covers the whole cell including the tree
  // indent.
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT)
    pDC->FillSolidRect(rcItem, metrics.clrBackground);

  if (pDrawArgs->pColumn && pDrawArgs->pColumn->IsTreeColumn()) {
    rcItem.left += pControl->GetIndent(pRow->GetTreeDepth());
    if (pRow->HasChildren()) {
      CRect rcBitmap(rcItem);
      const CSize sz = pPaintManager->DrawCollapsedBitmap(pDC, pRow, rcBitmap);
      pRow->m_rcCollapse = rcBitmap;
      rcItem.left += sz.cx + 2;
    } else {
      // A row without children must not keep the rectangle of a collapse box it had at an earlier
      // paint.
      pRow->m_rcCollapse.SetRectEmpty();
      if (pRow->GetTreeDepth() > 0)
        pPaintManager->DrawTreeStructure(pDrawArgs, &metrics, rcItem,
                                         pPaintManager->GetGlyphSize());
      // Leaves the glyph's width free even without a box, so captions of rows with and without
      // children at the same depth can line up.
      rcItem.left += pPaintManager->GetGlyphSize().cx + 2;
    }
  }
  if (m_bHasCheckbox) DrawCheckBox(pDrawArgs, rcItem);
  if (metrics.nItemIcon != -1) pPaintManager->DrawItemBitmap(pDrawArgs, rcItem, metrics.nItemIcon);

  pDC->SetTextColor(metrics.clrForeground);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* pOldFont = pDC->SelectObject(metrics.pFont);
  // The caption gets its own copy of the arguments, with the narrowed rectangle and the final
  // alignment; the caller's structure keeps the full cell.
  XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
  args.rcItem = rcItem;
  args.nTextAlign = metrics.nColumnAlignment;
  OnDrawCaption(&args, &metrics);
  // Measured while the item's font is still selected; after the old font is restored the width
  // would be that of another font.
  const int nWidth = metrics.strText.empty() ? 0 : pDC->GetTextExtent(metrics.strText).cx;
  pDC->SelectObject(pOldFont);
  pDC->SetBkMode(nOldMode);
  return nWidth;
}

void CXTPReportRecordItem::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                         XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  pDrawArgs->pControl->GetPaintManager()->DrawItemCaption(pDrawArgs, pMetrics);
}

// Records the box in m_rcGlyph for ToggleCheckAt. For a cell from top 40 with height 18 and a
// glyph 13 high, y is 40 + 5 / 2 = 42 in whole pixels.
void CXTPReportRecordItem::DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) {
  CXTPReportPaintManager* pPaintManager = pDrawArgs->pControl->GetPaintManager();
  const CSize sz = pPaintManager->GetGlyphSize();
  // The box looks disabled under the same item and column conditions that make ToggleCheckAt
  // refuse a click; keep the two in step.
  const BOOL bEnabled = IsEditable() && (!pDrawArgs->pColumn || pDrawArgs->pColumn->IsEditable());
  const int nGlyph = m_bChecked
                         ? (bEnabled ? xtpReportGlyphChecked : xtpReportGlyphCheckedDisabled)
                         : (bEnabled ? xtpReportGlyphUnchecked : xtpReportGlyphUncheckedDisabled);
  const int x = rcItem.left + 2;
  const int y = rcItem.top + (rcItem.Height() - sz.cy) / 2;
  m_rcGlyph.SetRect(x, y, x + sz.cx, y + sz.cy);
  pPaintManager->DrawGlyph(pDrawArgs->pDC, m_rcGlyph, nGlyph);
  rcItem.left = m_rcGlyph.right + 2;
}

// Writes only what the item has set, so defaults and values already in the metrics survive. A font
// of the item's own wins over the bold flag.
void CXTPReportRecordItem::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  if (m_clrText != XTP_REPORT_COLOR_DEFAULT) pItemMetrics->clrForeground = m_clrText;
  if (m_clrBackground != XTP_REPORT_COLOR_DEFAULT) pItemMetrics->clrBackground = m_clrBackground;
  if (m_pFontCaption)
    pItemMetrics->pFont = m_pFontCaption;
  else if (m_bBoldText)
    pItemMetrics->pFont = pDrawArgs->pControl->GetPaintManager()->GetBoldTextFont();
  if (m_nAlignment != -1) pItemMetrics->nColumnAlignment = m_nAlignment;
  if (m_nIconIndex != -1) pItemMetrics->nItemIcon = m_nIconIndex;
}

std::string CXTPReportRecordItem::GetCaption(CXTPReportColumn*) { return m_strCaption; }

// Captions compare byte by byte, so "10" sorts before "9"; items with numeric values override
// this. A missing item counts as an empty caption. The result is reduced to -1, 0 or 1.
int CXTPReportRecordItem::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  const std::string mine = GetCaption(pColumn);
  const std::string other = pItem ? pItem->GetCaption(pColumn) : std::string();
  return Sign(mine.compare(other));
}

CXTPReportHyperlink* CXTPReportRecordItem::AddHyperlink(int nHyperTextBegin, int nHyperTextLen) {
  m_hyperlinks.push_back(std::make_unique<CXTPReportHyperlink>(nHyperTextBegin, nHyperTextLen));
  return m_hyperlinks.back().get();
}

CXTPReportHyperlink* CXTPReportRecordItem::GetHyperlinkAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetHyperlinksCount()) return nullptr;
  return m_hyperlinks[static_cast<size_t>(nIndex)].get();
}

// Where the rectangles of two links overlap, the one added first is returned.
int CXTPReportRecordItem::HitTestHyperlink(CPoint ptClient) const {
  for (int i = 0; i < GetHyperlinksCount(); ++i)
    if (m_hyperlinks[static_cast<size_t>(i)]->m_rcHyperSpot.PtInRect(ptClient)) return i;
  return -1;
}

// The item's own options replace the column's as a whole; the two are not merged.
CXTPReportRecordItemEditOptions* CXTPReportRecordItem::GetEditOptions(CXTPReportColumn* pColumn) {
  if (m_pEditOptions) return m_pEditOptions.get();
  return pColumn ? pColumn->GetEditOptions() : nullptr;
}

// Making the options has a side effect: from then on GetEditOptions answers them, so the column's
// choices and buttons no longer apply to this item until they are added here as well.
CXTPReportRecordItemEditOptions* CXTPReportRecordItem::GetOwnEditOptions() {
  if (!m_pEditOptions) m_pEditOptions = std::make_unique<CXTPReportRecordItemEditOptions>();
  return m_pEditOptions.get();
}

// Any one refusal is enough. A missing column or record does not forbid editing, but a missing
// control does.
BOOL CXTPReportRecordItem::OnRequestEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (!pItemArgs || !pItemArgs->pControl || !pItemArgs->pControl->IsAllowEdit()) return FALSE;
  if (!IsEditable()) return FALSE;
  if (pItemArgs->pColumn && !pItemArgs->pColumn->IsEditable()) return FALSE;
  if (m_pRecord && !m_pRecord->IsEditable()) return FALSE;
  return TRUE;
}

void CXTPReportRecordItem::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  if (!OnRequestEdit(pItemArgs)) return;
  CXTPReportControl* pControl = pItemArgs->pControl;
  CXTPReportRecordItemEditOptions* pOptions = GetEditOptions(pItemArgs->pColumn);
  CRect rcEdit = pItemArgs->rcItem;
  if (pOptions) {
    // Each button takes its width off the right end of what is left. With a right edge of 200 and
    // two buttons 16 wide, the first spans 184 to 200, the second 168 to 184, and the edit ends at
    // 168.
    for (int i = 0; i < pOptions->GetButtonCount(); ++i) {
      CXTPReportInplaceButton* pButton = pOptions->GetButton(i);
      const CRect rcButton(rcEdit.right - pButton->GetWidth(), rcEdit.top, rcEdit.right,
                           rcEdit.bottom);
      pButton->Create(pItemArgs, rcButton);
      pControl->GetInplaceButtons().push_back(pButton);
      rcEdit.right = rcButton.left;
    }
  }
  // Without typing the buttons already placed remain, so a choice can still be made from the list.
  if (pOptions && !pOptions->m_bAllowEdit) return;
  // The same offsets as in DrawCheckBox: 2 before the glyph and 2 after it, so the edit does not
  // cover the box.
  if (m_bHasCheckbox) rcEdit.left += 2 + pControl->GetPaintManager()->GetGlyphSize().cx + 2;
  XTP_REPORTRECORDITEM_ARGS args = *pItemArgs;
  args.rcItem = rcEdit;
  if (CXTPReportInplaceEdit* pEdit = pControl->GetInplaceEdit())
    pEdit->Create(&args, GetCaption(pItemArgs->pColumn));
}

void CXTPReportRecordItem::OnCancelEdit(CXTPReportControl* pControl, BOOL bApply) {
  CXTPReportInplaceEdit* pEdit = pControl ? pControl->GetInplaceEdit() : nullptr;
  // The control has one in-place edit for all items, so its text counts only if it is open on this
  // item.
  if (pEdit && pEdit->GetItem() == this && pEdit->m_hWnd) {
    XTP_REPORTRECORDITEM_ARGS args = pEdit->GetItemArgs();
    if (bApply) {
      OnValidateEdit(&args);
    } else if (GetCaption(args.pColumn) != pEdit->GetOriginalText()) {
      // The typing had reached the value already: the old caption comes back.
      const std::string original = pEdit->GetOriginalText();
      // The old text goes through OnEditChanged, so a derived item turns it back into its own kind
      // of value.
      OnEditChanged(&args, original.c_str());
      pControl->SendMessageToParent(args.pRow, this, args.pColumn, XTP_NM_REPORT_VALUECHANGED,
                                    nullptr);
    }
  }
  if (pControl) {
    // Comes last because the steps above still read the text and arguments from the edit.
    pControl->HideInplaceControls();
    pControl->RedrawControl();
  }
}

void CXTPReportRecordItem::OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  CXTPReportControl* pControl = pItemArgs->pControl;
  CXTPReportInplaceEdit* pEdit = pControl ? pControl->GetInplaceEdit() : nullptr;
  if (!pEdit || pEdit->GetItem() != this || !pEdit->m_hWnd) return;
  std::string text;
  pEdit->GetWindowText(text);
  // Unchanged text ends here, so leaving a cell untouched neither rewrites the value from its
  // rounded caption nor notifies the parent. A number 2.75 shown as "3" stays 2.75.
  if (text == GetCaption(pItemArgs->pColumn)) return;
  CXTPReportRecordItemEditOptions* pOptions = GetEditOptions(pItemArgs->pColumn);
  if (pOptions && pOptions->m_bConstraintEdit) {
    CXTPReportRecordItemConstraint* pConstraint = pOptions->FindConstraint(text);
    if (!pConstraint) return;  // only a listed choice counts
    // Passes the choice itself and not just its text, so an override can use the value stored with
    // it.
    OnConstraintChanged(pItemArgs, pConstraint);
  } else {
    OnEditChanged(pItemArgs, text.c_str());
  }
  pControl->SendMessageToParent(pItemArgs->pRow, this, pItemArgs->pColumn,
                                XTP_NM_REPORT_VALUECHANGED, nullptr);
}

void CXTPReportRecordItem::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  SetCaption(szText ? szText : "");
}

// The base takes only the choice's text; its m_dwData is ignored here.
void CXTPReportRecordItem::OnConstraintChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs,
                                               CXTPReportRecordItemConstraint* pConstraint) {
  if (pConstraint) OnEditChanged(pItemArgs, pConstraint->m_strConstraint.c_str());
}

void CXTPReportRecordItem::OnInplaceButtonDown(CXTPReportInplaceButton* pButton) {
  CXTPReportControl* pControl = pButton->GetControl();
  if (!pControl) return;
  XTP_NM_REPORTINPLACEBUTTON nm{};
  nm.pButton = pButton;
  nm.pItem = this;
  // The parent is asked first; an answer of 1 means it has dealt with the button, and the default
  // action is skipped.
  if (pControl->SendNotifyMessage(XTP_NM_REPORT_INPLACEBUTTONDOWN, &nm.hdr) == 1) return;
  XTP_REPORTRECORDITEM_ARGS args = pButton->GetItemArgs();
  switch (pButton->GetID()) {
    case XTP_ID_REPORT_COMBOBUTTON: {
      CXTPReportRecordItemEditOptions* pOptions = GetEditOptions(args.pColumn);
      CXTPReportInplaceList* pList = pControl->GetInplaceList();
      // With no choices the list is not opened at all.
      if (pOptions && pList && pOptions->GetConstraints()->GetCount() > 0)
        pList->Create(&args, pOptions->GetConstraints());
      break;
    }
    case XTP_ID_REPORT_SPINBUTTON: {
      // A direction of 0 counts as up.
      const int nDirection = pButton->GetSpinDirection() >= 0 ? 1 : -1;
      CXTPReportInplaceEdit* pEdit = pControl->GetInplaceEdit();
      // With the edit open, the step starts from what is typed there, not from the stored value,
      // and OnValidateEdit then applies the limit to listed choices and notifies the parent.
      // Without it, the value is changed directly and the notification is sent here.
      if (pEdit && pEdit->GetItem() == this && pEdit->IsWindowVisible()) {
        std::string text;
        pEdit->GetWindowText(text);
        pEdit->SetWindowText(StepNumberText(text, nDirection).c_str());
        XTP_REPORTRECORDITEM_ARGS editArgs = pEdit->GetItemArgs();
        OnValidateEdit(&editArgs);
      } else {
        const std::string stepped = StepNumberText(GetCaption(args.pColumn), nDirection);
        OnEditChanged(&args, stepped.c_str());
        pControl->SendMessageToParent(args.pRow, this, args.pColumn, XTP_NM_REPORT_VALUECHANGED,
                                      nullptr);
      }
      pControl->RedrawControl();
      break;
    }
    default:
      break;  // the expand button's chooser is the owner's
  }
}

// TRUE means the click was used up by the box, even if the state did not change. A box that is not
// editable answers FALSE, and OnClick goes on to links and editing.
BOOL CXTPReportRecordItem::ToggleCheckAt(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (!m_bHasCheckbox || !IsEditable()) return FALSE;
  if (pClickArgs->pColumn && !pClickArgs->pColumn->IsEditable()) return FALSE;
  CXTPReportControl* pControl = pClickArgs->pControl;
  CRect rcGlyph = m_rcGlyph;
  if (pControl->IsVirtualMode()) {
    // One item serves every row: its box is where the clicked row has it.
    const int cy = rcGlyph.Height();
    // Only the vertical place is worked out again, with the centring of DrawCheckBox; left and
    // right stay as last drawn.
    rcGlyph.top = pClickArgs->rcItem.top + (pClickArgs->rcItem.Height() - cy) / 2;
    rcGlyph.bottom = rcGlyph.top + cy;
  }
  if (!rcGlyph.PtInRect(pClickArgs->ptClient)) return FALSE;
  // Without automatic checking the state is left alone and the parent decides on the message
  // below. With it, the state changes first, so the parent already reads the new one.
  if (pControl->IsAutoCheckItems()) SetChecked(!IsChecked());
  pControl->RedrawControl();
  pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, XTP_NM_REPORT_CHECKED,
                                &pClickArgs->ptClient);
  return TRUE;
}

void CXTPReportRecordItem::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  CXTPReportControl* pControl = pClickArgs->pControl;
  if (!ToggleCheckAt(pClickArgs)) {
    const int nLink = HitTestHyperlink(pClickArgs->ptClient);
    if (nLink >= 0) {
      pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn,
                                    XTP_NM_REPORT_HYPERLINK, &pClickArgs->ptClient, nLink);
    } else if (pControl->IsEditOnClick()) {
      pControl->EditItem(pClickArgs);
    }
  }
  pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, NM_CLICK,
                                &pClickArgs->ptClient);
}

void CXTPReportRecordItem::OnDblClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  pClickArgs->pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, NM_DBLCLK,
                                            &pClickArgs->ptClient);
}

void CXTPReportRecordItem::OnMouseMove(UINT, CPoint, CXTPReportControl*) {}

int CXTPReportRecordItem::GetIndex() const { return m_pRecord ? m_pRecord->IndexOf(this) : -1; }

// ---- Text ----

CXTPReportRecordItemText::CXTPReportRecordItemText(const std::string& strText)
    : m_strText(strText) {}

std::string CXTPReportRecordItemText::GetCaption(CXTPReportColumn*) {
  return m_strCaption.empty() ? m_strText : m_strCaption;
}

void CXTPReportRecordItemText::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  SetValue(szText ? szText : "");
}

// ---- Number ----

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double dValue) : m_dValue(dValue) {
  // Set in the body because the format belongs to the base class, whose own default is a text
  // format. This one rounds to a whole number: 2.75 shows as "3".
  m_strFormatString = "%.0f";
}

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double dValue, const std::string& strFormat)
    : m_dValue(dValue) {
  m_strFormatString = strFormat;
}

std::string CXTPReportRecordItemNumber::GetCaption(CXTPReportColumn*) {
  if (!m_strCaption.empty()) return m_strCaption;
  // The value is passed as a double, so a format that fails the check, such as "%d" or the base's
  // "%s", is replaced by "%g".
  const char* format = IsNumberFormat(m_strFormatString) ? m_strFormatString.c_str() : "%g";
  char buf[128];
  std::snprintf(buf, sizeof buf, format, m_dValue);
  return buf;
}

// Compares the full values, not what is shown: 2.1 and 2.4 both appear as "2" under the default
// format, yet 2.1 sorts first.
int CXTPReportRecordItemNumber::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  auto* pNumber = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pItem);
  if (!pNumber) return CXTPReportRecordItem::Compare(pColumn, pItem);
  if (m_dValue < pNumber->m_dValue) return -1;
  return m_dValue > pNumber->m_dValue ? 1 : 0;
}

void CXTPReportRecordItemNumber::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  // Reading stops at the first character that does not fit, so "12.5 kg" gives 12.5.
  SetValue(szText ? std::strtod(szText, nullptr) : 0.0);
}

// ---- Date and time ----

CXTPReportRecordItemDateTime::CXTPReportRecordItemDateTime(CTime dtValue) : m_dtValue(dtValue) {
  m_strFormatString = "%Y/%m/%d %H:%M:%S";
}

std::string CXTPReportRecordItemDateTime::GetCaption(CXTPReportColumn*) {
  if (!m_strCaption.empty()) return m_strCaption;
  return m_dtValue.Format(m_strFormatString.c_str());
}

// Two date items compare by time, so the order does not depend on how the format arranges day,
// month and year; any other item is compared by caption.
int CXTPReportRecordItemDateTime::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  auto* pDate = DYNAMIC_DOWNCAST(CXTPReportRecordItemDateTime, pItem);
  if (!pDate) return CXTPReportRecordItem::Compare(pColumn, pItem);
  if (m_dtValue < pDate->m_dtValue) return -1;
  return m_dtValue > pDate->m_dtValue ? 1 : 0;
}

// ---- Variant ----

CXTPReportRecordItemVariant::CXTPReportRecordItemVariant(Value value) : m_value(std::move(value)) {
  // Also serves GetCaption as the mark that no format was chosen, so the two strings must stay the
  // same.
  m_strFormatString = "%g";
}

std::string CXTPReportRecordItemVariant::GetCaption(CXTPReportColumn*) {
  if (!m_strCaption.empty()) return m_strCaption;
  if (const auto* p = std::get_if<std::string>(&m_value)) return *p;
  // Text has been returned above, so what is left is an int or a double, and the std::get below
  // cannot throw.
  const auto* pInt = std::get_if<int>(&m_value);
  // An integer without a format of its own shows all its digits.
  if (pInt && m_strFormatString == "%g") return std::to_string(*pInt);
  // An int is widened because the accepted formats read a double: 5 with "%.2f" shows as "5.00".
  // With "%g", 1234567 would show as "1.23457e+06", which the line above avoids.
  const double d = pInt ? *pInt : std::get<double>(m_value);
  const char* format = IsNumberFormat(m_strFormatString) ? m_strFormatString.c_str() : "%g";
  char buf[128];
  std::snprintf(buf, sizeof buf, format, d);
  return buf;
}

int CXTPReportRecordItemVariant::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  // Stores the number and then answers true through the comma operator; a text leaves the output
  // alone and answers false.
  auto number = [](const Value& v, double* out) {
    if (const auto* i = std::get_if<int>(&v)) return *out = *i, true;
    if (const auto* d = std::get_if<double>(&v)) return *out = *d, true;
    return false;
  };
  auto* pOther = DYNAMIC_DOWNCAST(CXTPReportRecordItemVariant, pItem);
  double a = 0, b = 0;
  // Both sides must be numbers: int 2 against double 2.5 gives -1 by value, while the text "10"
  // against the number 9 is compared as captions and also gives -1, because "1" sorts before "9".
  if (!pOther || !number(m_value, &a) || !number(pOther->m_value, &b))
    return CXTPReportRecordItem::Compare(pColumn, pItem);
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The kind held now decides how the text is read. For "3.7" an int becomes 3, since reading stops
// at the dot, a double becomes 3.7 and a text keeps "3.7". Text without a leading number gives 0
// for the two numeric kinds.
void CXTPReportRecordItemVariant::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) {
  const char* text = szText ? szText : "";
  if (std::holds_alternative<std::string>(m_value))
    m_value = std::string(text);
  else if (std::holds_alternative<int>(m_value))
    m_value = static_cast<int>(std::strtol(text, nullptr, 10));
  else
    m_value = std::strtod(text, nullptr);
}
