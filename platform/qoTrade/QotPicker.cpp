/*
 * Shows a drop-down list of prices or volumes under a field and reports the user's choice to the
 * owner window. Entries must be in place before Popup, either from the provider through Fill or
 * from SetPriceData or SetLot in the derived pickers. Popup creates the window and its list once
 * and reuses them, since closing only hides them. A click or Return goes through Pick, which
 * stores the result, and Close then notifies the owner with WM_COMMAND under the id given to
 * Popup.
 */
#include "qoTrade/QotPicker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "win/Controls.h"
#include "win/Geometry.h"

namespace qotpicker {
constexpr UINT kListId = 100;
constexpr int kRowHeight = 16;
constexpr int kWidth = 120;
constexpr int kMaxRows = 16;
}  // namespace qotpicker

CQotPicker::CQotPicker(CWnd* pOwner, int nPickerType)
    : m_pOwner(pOwner), m_nPickerType(nPickerType) {}

CQotPicker::~CQotPicker() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CQotPicker::Fill() { return m_pProvider ? m_pProvider->FillPicker(this) : 0; }

void CQotPicker::AddEntry(double value, const std::string& text, COLORREF color) {
  m_entries.push_back({value, text, color});
}

const CQotPicker::Entry* CQotPicker::GetEntry(int index) const {
  if (index < 0 || index >= GetEntryCount()) return nullptr;
  return &m_entries[static_cast<std::size_t>(index)];
}

BOOL CQotPicker::Popup(const RECT& below, UINT nID, const std::string& current) {
  if (m_entries.empty()) return FALSE;
  m_nID = nID;
  // Cleared at each opening, so after a cancel it does not still name the previous choice.
  m_nPicked = -1;
  const int rows = std::min<int>(GetEntryCount(), qotpicker::kMaxRows);
  if (!GetSafeHwnd() && !CreateEx(0, nullptr, nullptr, WS_POPUP | WS_BORDER, below.left,
                                  below.bottom, qotpicker::kWidth, rows * qotpicker::kRowHeight + 2,
                                  m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr, nullptr))
    return FALSE;
  if (!m_pList) {
    m_pList = std::make_unique<CListBox>();
    if (!m_pList->Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY,
                         CRect(0, 0, qotpicker::kWidth, rows * qotpicker::kRowHeight), this,
                         qotpicker::kListId))
      return FALSE;
  }
  m_pList->ResetContent();
  for (const Entry& e : m_entries) m_pList->AddString(e.text.c_str());
  // FindEntry gives -1 for an unknown or empty text; max turns that into the first row.
  m_pList->SetCurSel(std::max(0, FindEntry(current)));
  // A reused window still has the place and height of its last opening, so both are set again. Ten
  // entries give 10 x 16 + 2 = 162 pixels, and OnSize fits the list to the new size.
  SetWindowPos(nullptr, below.left, below.bottom, qotpicker::kWidth,
               rows * qotpicker::kRowHeight + 2, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SW_SHOW);
  m_pList->SetFocus();
  return TRUE;
}

int CQotPicker::FindEntry(const std::string& text) const {
  if (text.empty()) return -1;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Only a text that is a number to its last character is compared by value, so "12.50" finds 12.5
  // even though that row's label also shows a volume. Anything else must equal the label exactly.
  const bool number = end && end != text.c_str() && *end == '\0';
  for (int i = 0; i < GetEntryCount(); ++i) {
    const Entry& e = m_entries[static_cast<size_t>(i)];
    if (number ? std::fabs(e.value - value) < 1e-9 : e.text == text) return i;
  }
  return -1;
}

int CQotPicker::GetCurrentIndex() const {
  return m_pList && m_pList->GetSafeHwnd() && IsWindowVisible() ? m_pList->GetCurSel() : -1;
}

void CQotPicker::Close(UINT code) {
  if (GetSafeHwnd()) ShowWindow(SW_HIDE);
  if (m_pOwner && m_pOwner->GetSafeHwnd())
    m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, code),
                          reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CQotPicker::Pick(int index) {
  const Entry* entry = GetEntry(index);
  // An index outside the entries, such as the -1 of a list without a selection, leaves the picker
  // open.
  if (!entry) return;
  m_nPicked = index;
  m_dPicked = entry->value;
  Close(QOT_PICKER_PICKED);
}

void CQotPicker::OnSize(UINT, int cx, int cy) {
  if (m_pList && m_pList->GetSafeHwnd()) m_pList->MoveWindow(0, 0, cx, cy);
}

BOOL CQotPicker::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == qotpicker::kListId && m_pList &&
      (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK)) {
    // Arrow keys also raise LBN_SELCHANGE. The selection counts as a pick only while the left
    // mouse button is down, so the keyboard can move through the list and Return makes the choice.
    if (HIWORD(wParam) == LBN_DBLCLK || GetKeyState(VK_LBUTTON) < 0) Pick(m_pList->GetCurSel());
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CQotPicker::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_RETURN && m_pList) {
    Pick(m_pList->GetCurSel());
    return;
  }
  if (nChar == VK_ESCAPE) {
    Close(QOT_PICKER_CANCELLED);
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

CQotPricePicker2::CQotPricePicker2(CWnd* pOwner, int nPickerType)
    : CQotPicker(pOwner, nPickerType) {}

BOOL CQotPricePicker2::SetPriceData(const CStockKey* key, const std::vector<int> lists[5]) {
  // The old entries go first, so a FALSE result leaves the picker empty. The lists hold field ids:
  // bid prices, bid volumes, ask prices, ask volumes and further prices.
  ClearEntries();
  if (!key || !lists) return FALSE;
  const double base = CStockMgr2::GetDecimalBase(key, 0);
  const int decimals = key->GetDecimalPt();
  const int32_t ref = key->GetField(FIELD_REF_PRICE);
  auto colorOf = [ref](int32_t v) {
    // Both numbers are raw field integers on one scale, so they compare exactly. Without a usable
    // reference price every row takes the neutral colour.
    if (ref == FIELD_NO_VALUE || ref <= 0 || v == ref) return GetColor(13);
    return v > ref ? GetColor(9) : GetColor(11);
  };
  // The ask side from the highest down, then the bid side, then the further prices.
  auto addPrices = [&](const std::vector<int>& prices, const std::vector<int>* volumes,
                       bool reverse) {
    std::vector<std::size_t> order(prices.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = reverse ? order.size() - 1 - i : i;
    for (std::size_t i : order) {
      const int32_t v = key->GetField(prices[i]);
      if (v == FIELD_NO_VALUE || v <= 0) continue;
      std::string text = COrderUtil::ConvertNumber(v / base, decimals);
      // Volumes are indexed by the price's own position, not by the display row, so each stays
      // with its price when the side is listed in reverse.
      if (volumes && i < volumes->size()) {
        const int32_t vol = key->GetField((*volumes)[i]);
        if (vol != FIELD_NO_VALUE && vol > 0) text += "  " + std::to_string(vol);
      }
      AddEntry(v / base, text, colorOf(v));
    }
  };
  addPrices(lists[2], &lists[3], true);
  addPrices(lists[0], &lists[1], false);
  addPrices(lists[4], nullptr, false);
  return GetEntryCount() > 0 ? TRUE : FALSE;
}

CQotVolPicker::CQotVolPicker(CWnd* pOwner, int nPickerType) : CQotPicker(pOwner, nPickerType) {}

void CQotVolPicker::SetLot(int lotSize, int minLot, int step) {
  m_nLot = lotSize > 0 ? lotSize : 1;
  m_nMinLot = minLot > 0 ? minLot : 0;
  m_nStep = step > 0 ? step : m_nLot;
  ClearEntries();
  for (int n = 1; n <= 10; ++n) {
    // The entry's value is in shares while its label counts lots. With a lot and step of 1000 and
    // a minimum of 3000, n = 1 to 3 all give 3000.
    const int shares = std::max(n * m_nStep, m_nMinLot);
    // Shares never fall as n grows, so comparing with the last entry is enough to drop repeats;
    // the example keeps eight rows, 3 to 10 lots.
    if (!m_entries.empty() && m_entries.back().value >= shares) continue;
    AddEntry(shares, std::to_string(shares / m_nLot), GetColor(13));
  }
}
