#include "qo/trade/ReportLayout.h"

#include <algorithm>
#include <cstdlib>

#include "qo/report/CustomReportHeader.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportQueryData.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRow.h"

namespace {

// The word before a segment's sort item.
constexpr UINT kSortMarkerText = 50003;

// The comma-separated items of a text, each with its start.
std::vector<std::pair<std::string, std::size_t>> SplitItems(const std::string& text,
                                                            std::size_t nStart) {
  std::vector<std::pair<std::string, std::size_t>> items;
  std::size_t pos = std::min(nStart, text.size());
  while (true) {
    const std::size_t comma = text.find(',', pos);
    items.emplace_back(
        text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos), pos);
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return items;
}

}  // namespace

CReportLayout::CReportLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts)
    : m_control(control), m_fonts(fonts) {}

CReportLayout::~CReportLayout() = default;

bool CReportLayout::SetupControl() {
  if (!m_control.m_hWnd) return false;
  return SetupHeader() && SetupPaintManager() && SetupColumns();
}

bool CReportLayout::Refresh(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                            ReportColorTablePtr pColors, UINT nScrollCode, int nScrollPos,
                            bool bClearFirst) {
  if (!m_control.m_hWnd) return false;
  if (bClearFirst) m_control.CXTPReportControl::ResetContent(FALSE);
  if (!FillRows(pOrders, pPool, std::move(pColors))) return false;
  m_control.SendMessage(WM_SETREDRAW, 0, 0);
  m_control.Populate();
  m_control.ExpandAll();
  m_control.FitColumns(TRUE, -1, 10);
  m_control.SendMessage(WM_SETREDRAW, 1, 0);
  m_control.RedrawControl();
  const bool bThumb = nScrollCode == SB_THUMBPOSITION || nScrollCode == SB_THUMBTRACK;
  m_control.SendMessage(
      WM_VSCROLL,
      MAKEWPARAM(static_cast<WORD>(nScrollCode), bThumb ? static_cast<WORD>(nScrollPos) : 0), 0);
  return true;
}

bool CReportLayout::UpdateSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey*,
                                 ReportColorTablePtr) {
  return true;
}

bool CReportLayout::UpdateAllQuotes(COrderHelper*, CStockkeyPoolMgr*, ReportColorTablePtr) {
  return true;
}

bool CReportLayout::HasSymbol(COrderHelper*, CStockkeyPoolMgr*, CStockKey*) { return false; }

bool CReportLayout::SetupPaintManager() { return true; }

bool CReportLayout::SetupHeader() {
  if (!m_control.m_hWnd) return false;
  auto* pHeader = new CCustomReportHeader(&m_control, m_control.GetColumns());
  m_control.SetReportHeader(pHeader);
  pHeader->SetSortCycleMode(0);
  return true;
}

// ---- The stored text ----

std::string CReportLayout::GetLayoutSortMarker() {
  return CStrUtil::LoadResourceString(kSortMarkerText);
}

std::string CReportLayout::BuildLayoutSortText(const std::vector<std::string>& keys) const {
  std::string text = GetLayoutSortMarker() + ",";
  CXTPReportColumn* pSorted = m_control.GetColumns()->GetSortOrder()->GetAt(0);
  const int nItem = pSorted ? pSorted->GetItemIndex() : -1;
  if (!pSorted || nItem < 0 || nItem >= static_cast<int>(keys.size())) return text + "0_";
  return text + (pSorted->IsSortedIncreasing() ? "1_" : "-1_") +
         keys[static_cast<std::size_t>(nItem)];
}

std::string CReportLayout::BuildLayoutSegment(const std::string& name, const std::string& end,
                                              const std::vector<std::string>& keys) const {
  std::string text = name;
  CXTPReportColumns* pColumns = m_control.GetColumns();
  if (!pColumns) {
    for (const std::string& key : keys) text += "," + key + ",1";
    return text + "," + end + ";";
  }
  const int nCount = std::min(pColumns->GetCount(), static_cast<int>(keys.size()));
  for (int i = 0; i < nCount; ++i)
    text += "," + keys[static_cast<std::size_t>(i)] + "," +
            (pColumns->GetAt(i)->IsVisible() ? "1" : "0");
  return text + "," + BuildLayoutSortText(keys) + "," + end + ";";
}

ReportLayoutSegment CReportLayout::FindLayoutSegment(const std::string& text,
                                                     const std::string& name,
                                                     const std::string& end) {
  ReportLayoutSegment found;
  const std::size_t nName = text.find(name);
  if (nName == std::string::npos || name.empty()) return found;
  const std::size_t nEnd = text.find(end, nName + 1);
  if (nEnd == std::string::npos || end.empty()) return found;
  found.nPos = nName;
  found.strText = text.substr(nName, nEnd + end.size() + 1 - nName);
  return found;
}

std::string CReportLayout::ReplaceLayoutSegment(const std::string& text, const std::string& segment,
                                                const std::string& name, const std::string& end) {
  if (text.empty()) return segment;
  std::string result = text;
  const ReportLayoutSegment old = FindLayoutSegment(result, name, end);
  if (old.Found()) result.erase(old.nPos, old.strText.size());
  return result + segment;
}

ReportVisibility CReportLayout::ReadLayoutVisibility(const std::string& segment,
                                                     const std::vector<std::string>& keys,
                                                     std::size_t nStart) {
  ReportVisibility visible(keys.size(), true);
  const auto items = SplitItems(segment, nStart);
  std::size_t nFrom = 0;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    for (std::size_t i = nFrom; i < items.size(); ++i) {
      if (items[i].first != keys[k]) continue;
      if (i + 1 < items.size()) visible[k] = std::atoi(items[i + 1].first.c_str()) > 0;
      nFrom = i + 1;
      break;
    }
  }
  return visible;
}

ReportLayoutSort CReportLayout::ReadLayoutSort(const std::string& segment,
                                               const std::vector<std::string>& keys) {
  ReportLayoutSort sort;
  const std::string marker = GetLayoutSortMarker();
  const std::size_t nMarker = marker.empty() ? std::string::npos : segment.find(marker);
  if (nMarker == std::string::npos) return sort;
  const std::size_t nFirst = segment.find(',', nMarker + marker.size());
  if (nFirst == std::string::npos) return sort;
  const std::size_t nSecond = segment.find(',', nFirst + 1);
  const std::string item = segment.substr(
      nFirst + 1, nSecond == std::string::npos ? std::string::npos : nSecond - nFirst - 1);
  const std::size_t nBar = item.find('_');
  if (nBar == std::string::npos) return sort;
  const std::string key = item.substr(nBar + 1);
  const auto it = std::find(keys.begin(), keys.end(), key);
  if (it == keys.end()) return sort;
  sort.nItemIndex = static_cast<int>(it - keys.begin());
  sort.nDirection = std::atoi(item.substr(0, nBar).c_str());
  return sort;
}

void CReportLayout::ApplyLayoutSort(int nItemIndex, int nDirection) {
  CXTPReportColumns* pColumns = m_control.GetColumns();
  CXTPReportColumn* pColumn =
      nItemIndex != -1 && nDirection != 0 ? pColumns->Find(nItemIndex) : nullptr;
  if (pColumn)
    pColumns->SetSortColumn(pColumn, nDirection == 1);
  else
    pColumns->ResetSortOrder();
}

// ---- The owning view ----

bool CReportLayout::IsOwningView(CWnd*) const { return true; }

IReportFieldLayoutStore* CReportLayout::FindOwningView() const {
  CWnd* pParent = m_control.m_hWnd ? m_control.GetParent() : nullptr;
  CWnd* pView = pParent ? pParent->GetParent() : nullptr;
  if (!pView || !IsOwningView(pView)) return nullptr;
  return dynamic_cast<IReportFieldLayoutStore*>(pView);
}

void CReportLayout::SaveLayoutOf(const CReportQueryData& data) {
  IReportFieldLayoutStore* pView = FindOwningView();
  if (!pView) return;
  std::string stored;
  if (!pView->LoadReportFieldLayout(stored)) stored.clear();
  const std::string segment = BuildLayoutSegment(data.m_strName, data.m_strEnd, GetColumnKeys());
  pView->SaveReportFieldLayout(
      ReplaceLayoutSegment(stored, segment, data.m_strName, data.m_strEnd));
}

ReportLayoutSegment CReportLayout::LoadLayoutSegment(const CReportQueryData& data) const {
  IReportFieldLayoutStore* pView = FindOwningView();
  std::string stored;
  if (!pView || !pView->LoadReportFieldLayout(stored) || stored.empty())
    return ReportLayoutSegment();
  return FindLayoutSegment(stored, data.m_strName, data.m_strEnd);
}

ReportVisibility CReportLayout::LoadLayoutVisibility(const CReportQueryData& data) const {
  const ReportLayoutSegment segment = LoadLayoutSegment(data);
  if (!segment.Found()) return ReportVisibility(data.m_columnKeys.size(), true);
  return ReadLayoutVisibility(segment.strText, data.m_columnKeys, data.m_strName.size());
}
