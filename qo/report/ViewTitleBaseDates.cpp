// The title views' date pickers with the service's limits, the owner-drawn list rows and the
// fitting of list columns.

#include <algorithm>
#include <string>

#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTexts.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/MessageBox.h"
#include "win/Module.h"

namespace {

// The info fields of a view's entry: how many months back a query may start, the longest
// span in months.
constexpr int kFieldMonthsBack = 1;
constexpr int kFieldText2 = 2;
constexpr int kFieldInt3 = 3;
constexpr int kFieldText4 = 4;
constexpr int kFieldMaxSpan = 5;
constexpr int kDaysPerMonth = 30;

// The plain rows: filled even columns, coloured texts.
constexpr int kRowBackColor = 18;
constexpr int kRowTextColor = 19;
constexpr int kCellInset = 4;
// A full-width character, the unit of the fitted columns' room.
constexpr const char* kFullWidthChar = "\xE5\x9C\x8B";

CTradeSvcSetting* ActiveSetting() { return GetTradeSvcSetting(DealMgr()->GetActServiceTSID()); }

double DayNumberOf(const SYSTEMTIME& st) {
  const CTime t(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return static_cast<double>(t.GetTime()) / 86400.0;
}

bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

bool Before(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return CTime(a).GetTime() < CTime(b).GetTime();
}

UINT AlignOfFormat(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
      return DT_RIGHT;
    case LVCFMT_CENTER:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

UINT AlignOfFlags(uint32_t flags) {
  if (flags & CListCellColor::kRight) return DT_RIGHT;
  if (flags & CListCellColor::kCenter) return DT_CENTER;
  return DT_LEFT;
}

}  // namespace

// ---- Pickers ----

CDateTimeCtrl* CViewTitleBase::GetPicker(BOOL bFrom) const {
  if (!m_hWnd) return nullptr;
  CWnd* item = GetDlgItem(bFrom ? IDC_VIEW_FROM_DATE : IDC_VIEW_TO_DATE);
  return dynamic_cast<CDateTimeCtrl*>(item);
}

int CViewTitleBase::GetPickerDate(BOOL bFrom) const {
  SYSTEMTIME st{};
  if (!GetPickerSystemTime(&st, bFrom)) return 0;
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

BOOL CViewTitleBase::SetPickerTime(BOOL bFrom, const CTime& time) {
  CDateTimeCtrl* picker = GetPicker(bFrom);
  return picker ? picker->SetTime(time) : 0;
}

BOOL CViewTitleBase::SetPickerDate(BOOL bFrom, const SYSTEMTIME* pTime) {
  CDateTimeCtrl* picker = GetPicker(bFrom);
  if (!picker || !pTime) return 0;
  return picker->SetTime(pTime);
}

void CViewTitleBase::SetPickersToToday() {
  SYSTEMTIME today{};
  GetLocalTime(&today);
  for (BOOL bFrom : {TRUE, FALSE}) SetPickerDate(bFrom, &today);
}

BOOL CViewTitleBase::GetPickerSystemTime(SYSTEMTIME* pTime, BOOL bFrom) const {
  CDateTimeCtrl* picker = GetPicker(bFrom);
  if (!picker || !pTime) return 0;
  return picker->GetTime(pTime) == GDT_VALID;
}

DWORD CViewTitleBase::GetPickerTime(BOOL bFrom, SYSTEMTIME* pTime) const {
  CDateTimeCtrl* picker = GetPicker(bFrom);
  return picker ? picker->GetTime(pTime) : 0;
}

BOOL CViewTitleBase::GetEarliestFromDate(SYSTEMTIME& earliest) const {
  const CTradeSvcSetting* setting = ActiveSetting();
  if (!setting) return FALSE;
  const int months = setting->GetInfoInt(static_cast<int>(m_nViewId), kFieldMonthsBack);
  if (months < 0) return FALSE;
  return GetDateMonthsAgo(months, earliest);
}

void CViewTitleBase::SetDateRange() {
  SYSTEMTIME earliest{};
  if (!GetEarliestFromDate(earliest)) return;
  const SYSTEMTIME now = win::LocalTimeNow();
  for (BOOL from : {TRUE, FALSE})
    if (CDateTimeCtrl* picker = GetPicker(from)) picker->SetRange(&earliest, &now);
}

BOOL CViewTitleBase::CheckDateOrder() {
  SYSTEMTIME from{};
  SYSTEMTIME to{};
  if (!GetPickerSystemTime(&from, TRUE) || !GetPickerSystemTime(&to, FALSE)) return 0;
  if (SameDay(from, to)) from = to;
  if (Before(to, from)) return 0;
  return CheckFromDateLimit(from);
}

BOOL CViewTitleBase::CheckDateRange(BOOL bLimitSpan) {
  SYSTEMTIME from{};
  SYSTEMTIME to{};
  if (!GetPicker(TRUE) || !GetPicker(FALSE)) return 0;
  if (!GetPickerSystemTime(&from, TRUE) || !GetPickerSystemTime(&to, FALSE)) return 0;
  // A query within one day: the hours do not count.
  if (SameDay(from, to)) from = to;
  if (Before(to, from)) {
    ShowMessageBoxId(this, IDS_VIEW_DATE_ORDER, MB_ICONERROR);
    return 0;
  }
  if (!CheckFromDateLimit(from)) return 0;
  return !bLimitSpan || CheckSpanLimit(from, to);
}

BOOL CViewTitleBase::CheckFromDateLimit(const SYSTEMTIME& from) {
  const CTradeSvcSetting* setting = ActiveSetting();
  if (!setting) return TRUE;
  const int months = setting->GetInfoInt(static_cast<int>(m_nViewId), kFieldMonthsBack);
  if (months < 0) return TRUE;
  SYSTEMTIME earliest{};
  if (!GetDateMonthsAgo(months, earliest) || !Before(from, earliest)) return TRUE;
  const std::string text = FormatNumberText(win::LoadStringText(IDS_VIEW_FROM_LIMIT), months);
  ShowMessageBox(this, text.c_str(), MB_ICONERROR);
  return FALSE;
}

BOOL CViewTitleBase::CheckSpanLimit(const SYSTEMTIME& from, const SYSTEMTIME& to) {
  const CTradeSvcSetting* setting = ActiveSetting();
  if (!setting) return TRUE;
  const int span = setting->GetInfoInt(static_cast<int>(m_nViewId), kFieldMaxSpan);
  if (span < 0) return TRUE;
  if (DayNumberOf(to) - DayNumberOf(from) <= static_cast<double>(span) * kDaysPerMonth) return TRUE;
  const std::string text = FormatNumberText(win::LoadStringText(IDS_VIEW_SPAN_LIMIT), span);
  ShowMessageBox(this, text.c_str(), MB_ICONERROR);
  return FALSE;
}

int CViewTitleBase::GetViewInfoInt3() const {
  const CTradeSvcSetting* setting = ActiveSetting();
  return setting ? setting->GetInfoInt(static_cast<int>(m_nViewId), kFieldInt3) : -1;
}

std::string CViewTitleBase::GetViewInfoText2() const {
  std::string text;
  if (const CTradeSvcSetting* setting = ActiveSetting())
    setting->FormatInfo(text, static_cast<int>(m_nViewId), kFieldText2);
  return text;
}

std::string CViewTitleBase::GetViewInfoText4() const {
  std::string text;
  if (const CTradeSvcSetting* setting = ActiveSetting())
    setting->FormatInfo(text, static_cast<int>(m_nViewId), kFieldText4);
  return text;
}

// ---- Lists ----

int CViewTitleBase::DrawListItem(LPDRAWITEMSTRUCT lpDIS, CListCtrl* pList,
                                 const std::vector<CListCellColor>& colors, BOOL bPerCell) {
  if (!lpDIS || !pList || !pList->m_hWnd) return 0;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return 0;
  const int saved = pDC->SaveDC();
  const int row = static_cast<int>(lpDIS->itemID);
  const CRect rcItem(lpDIS->rcItem);
  CRect client;
  pList->GetClientRect(&client);
  CRect rowClip = rcItem;
  rowClip.right = std::max(rowClip.right, client.right);
  const int items = std::max(1, pList->GetItemCount());
  pDC->SetBkMode(TRANSPARENT);
  int x = rcItem.left;
  for (int col = 0; col < pList->GetColumnCount(); ++col) {
    const int w = pList->GetColumnWidth(col);
    const CRect cell(x, rcItem.top, x + w, rcItem.bottom);
    x += w;
    const std::string text = pList->GetItemText(row, col);
    if (text.empty()) continue;
    bool fill = true;
    COLORREF back = GetColor(kRowBackColor);
    COLORREF fore = GetColor(kRowTextColor);
    UINT align = DT_LEFT;
    if (!colors.empty()) {
      const size_t index =
          bPerCell ? static_cast<size_t>(row) * (colors.size() / static_cast<size_t>(items)) +
                         static_cast<size_t>(col)
                   : static_cast<size_t>(col);
      if (index >= colors.size()) continue;
      const CListCellColor& entry = colors[index];
      back = entry.GetBackColor();
      fore = entry.GetTextColor();
      align = AlignOfFlags(entry.GetFlags());
    } else if (col == 0) {
      align = static_cast<UINT>(GetRowTextFormat(row));
    } else {
      align = AlignOfFormat(pList->GetColumnFormat(col));
      if (col % 2 != 0) {
        fill = false;
        fore = RGB(0, 0, 0);
      }
    }
    const int cellSaved = pDC->SaveDC();
    pDC->IntersectClipRect(col == 0 ? &cell : &rowClip);
    if (fill) pDC->FillSolidRect(&cell, back);
    pDC->SetTextColor(fore);
    CRect rcText = cell;
    rcText.DeflateRect(kCellInset, 0);
    pDC->DrawText(text, &rcText,
                  align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS);
    pDC->RestoreDC(cellSaved);
  }
  pDC->RestoreDC(saved);
  return 1;
}

int CViewTitleBase::AutoSizeListColumns(CListCtrl* pList, int nIndex) {
  const int slot = nIndex == 1 ? 1 : 0;
  m_nListWidth[slot] = 0;
  CHeaderCtrl* header = pList && pList->m_hWnd ? pList->GetHeaderCtrl() : nullptr;
  const int columns = pList ? pList->GetColumnCount() : 0;
  if (!header || columns == 0) return 1;
  CClientDC dc(pList);
  CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
  const double room = 1.5 * dc.GetTextExtent(kFullWidthChar).cx + 4;
  m_columnWidths.assign(static_cast<size_t>(columns), 0.0);
  int total = 0;
  for (int col = 0; col < columns; ++col) {
    int widest = dc.GetTextExtent(header->GetItemText(col)).cx;
    for (int row = 0; row < pList->GetItemCount(); ++row) {
      const std::string text = COrderUtil::ConvertNumber(pList->GetItemText(row, col), -1);
      widest = std::max<int>(widest, dc.GetTextExtent(text).cx);
    }
    m_columnWidths[static_cast<size_t>(col)] = widest + room;
    const int width = std::max(pList->GetColumnWidth(col),
                               static_cast<int>(m_columnWidths[static_cast<size_t>(col)]));
    pList->SetColumnWidth(col, width);
    total += width;
  }
  dc.SelectObject(old);
  m_nListWidth[slot] = total;
  return 1;
}

int CViewTitleBase::GetListContentWidth(int nIndex) const {
  return m_nListWidth[nIndex == 1 ? 1 : 0];
}
