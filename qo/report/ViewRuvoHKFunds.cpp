#include "qo/report/ViewRuvoHKFunds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewCsvExport.h"
#include "qo/report/ViewMessages.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"
#include "win/Time.h"

IMPLEMENT_DYNAMIC(CRuvoHKFundsRec, CHKVirtualRec)
IMPLEMENT_DYNCREATE(CViewRuvoHKFunds, CViewTitleReport)

namespace {

constexpr const char* kHKFundsPage = "eHKCashInOut";
constexpr UINT kHKFundsInText = 67531;
constexpr UINT kHKFundsOutText = 67532;
// The kind combo: by trade date (0) or by action date (1).
constexpr UINT kHKFundsKindTexts[] = {67533, 67534};
constexpr UINT kHKFundsKindLabel = 650;
constexpr int kHKFundsComboWidth = 100;
constexpr int kHKFundsComboGap = 6;
constexpr int kHKFundsDecimals = 4;

#define HKFUNDS_COLUMN(index, caption, align) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 70, -1, 1, align, 0, 1, 1 }
const ReportColumnDef kHKFundsColumns[] = {
    HKFUNDS_COLUMN(0, 67522, 5), HKFUNDS_COLUMN(1, 67523, 5),  HKFUNDS_COLUMN(2, 67524, 5),
    HKFUNDS_COLUMN(3, 67525, 5), HKFUNDS_COLUMN(4, 61065, 5),  HKFUNDS_COLUMN(5, 61094, 5),
    HKFUNDS_COLUMN(6, 67526, 6), HKFUNDS_COLUMN(7, 67527, 6),  HKFUNDS_COLUMN(8, 67528, 6),
    HKFUNDS_COLUMN(9, 67529, 6), HKFUNDS_COLUMN(10, 67530, 6),
};
#undef HKFUNDS_COLUMN

enum HKFundsField {
  kFieldActType,
  kFieldTDate,
  kFieldActDate,
  kFieldActMark,
  kFieldType,
  kFieldCurrency,
  kFieldAmt,
  kFieldCurrency2,
  kFieldAmt2,
  kFieldRate,
  kFieldNote,
  kFieldCount
};

std::string HKFundsDate(int nDate) {
  if (nDate == 0) return std::string();
  return CTime(static_cast<int64_t>(COrderUtil::ConvertTime(nDate, 0))).Format("%Y/%m/%d");
}

int HKFundsDateKey(int nDate) {
  return nDate == 0 ? 0 : static_cast<int>(COrderUtil::ConvertTime(nDate, 0));
}

// An amount as the broker's number reading takes it: its leading number, 0 for a text that holds
// none (or no finite one), so a bad amount shows as zero rather than losing the movement.
double HKFundsNumber(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace

// ---- Rules ----

const ViewFieldDef* GetHKFundsFieldTable() {
  static const std::vector<ViewFieldDef> table =
      MakeHKFieldTable({"ActType", "TDate", "ActDate", "ActMark", "Type", "Currency", "Amt",
                        "Currency2", "Amt2", "Rate", "Note"});
  return table.data();
}

BOOL ReadHKFundsRow(const CTradeViewRow& row, CRuvoHKFundsRow* pOut) {
  if (static_cast<int>(row.m_values.size()) < kFieldCount) return FALSE;
  CRuvoHKFundsRow r;
  int kind = 0;
  if (!ReadHKInt(row.GetValue(kFieldActType), &kind) ||
      !ReadHKInt(row.GetValue(kFieldTDate), &r.nTradeDate) ||
      !ReadHKInt(row.GetValue(kFieldActDate), &r.nActDate))
    return FALSE;
  r.dAmount = HKFundsNumber(row.GetValue(kFieldAmt));
  r.dAmount2 = HKFundsNumber(row.GetValue(kFieldAmt2));
  r.dRate = HKFundsNumber(row.GetValue(kFieldRate));
  r.nActKind = kind == 1 || kind == 2 ? kind : 0;
  r.strMark = row.GetValue(kFieldActMark);
  r.strType = row.GetValue(kFieldType);
  r.strCurrency = row.GetValue(kFieldCurrency);
  r.strCurrency2 = row.GetValue(kFieldCurrency2);
  r.strNote = row.GetValue(kFieldNote);
  *pOut = std::move(r);
  return TRUE;
}

std::string GetHKFundsCellText(const CRuvoHKFundsRow& row, int nColumn) {
  switch (nColumn) {
    case 0:
      return row.nActKind == 1   ? win::LoadStringText(kHKFundsInText)
             : row.nActKind == 2 ? win::LoadStringText(kHKFundsOutText)
                                 : std::string();
    case 1:
      return HKFundsDate(row.nTradeDate);
    case 2:
      return HKFundsDate(row.nActDate);
    case 3:
      return row.strMark;
    case 4:
      return row.strType;
    case 5:
      return row.strCurrency;
    case 6:
      return FormatHKAmount(row.dAmount, kHKFundsDecimals);
    case 7:
      return row.strCurrency2;
    case 8:
      return FormatHKAmount(row.dAmount2, kHKFundsDecimals);
    case 9:
      return FormatHKAmount(row.dRate, kHKFundsDecimals);
    case 10:
      return row.strNote;
    default:
      return std::string();
  }
}

HKFundsSortKey GetHKFundsSortKey(const CRuvoHKFundsRow& row, int nColumn) {
  switch (nColumn) {
    case 0:
      return row.nActKind;
    case 1:
      return HKFundsDateKey(row.nTradeDate);
    case 2:
      return HKFundsDateKey(row.nActDate);
    case 3:
      return row.strMark;
    case 4:
      return row.strType;
    case 5:
      return row.strCurrency;
    case 6:
      return row.dAmount;
    case 7:
      return row.strCurrency2;
    case 8:
      return row.dAmount2;
    case 9:
      return row.dRate;
    case 10:
      return row.strNote;
    default:
      return std::monostate{};
  }
}

void SortHKFundsEntries(std::vector<HKFundsSortEntry>& entries, int nDirection) {
  auto less = [](const HKFundsSortEntry& a, const HKFundsSortEntry& b) {
    if (a.primary != b.primary) return a.primary < b.primary;
    return a.secondary < b.secondary;
  };
  if (nDirection > 0)
    std::sort(entries.begin(), entries.end(), less);
  else if (nDirection < 0)
    std::sort(entries.begin(), entries.end(),
              [&less](const HKFundsSortEntry& a, const HKFundsSortEntry& b) { return less(b, a); });
  else
    entries.clear();
}

// ---- The template record ----

// Column order: text, three dates, two texts, a number, a text, two numbers, a text.
CRuvoHKFundsRec::CRuvoHKFundsRec() : CHKVirtualRec("ttttttntnnt") {}

// ---- The view ----

CViewRuvoHKFunds::CViewRuvoHKFunds() : CViewTitleReport(kTemplate) {}

CViewRuvoHKFunds::~CViewRuvoHKFunds() = default;

void CViewRuvoHKFunds::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

bool CViewRuvoHKFunds::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 3);
}

void CViewRuvoHKFunds::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

int CViewRuvoHKFunds::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(
          VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // The kind combo stands where the query button was; the button moves right of it.
  CRect button;
  if (!CreateComboAtQueryButton(m_comboKind, kKindCombo, kHKFundsComboWidth, kHKFundsComboGap,
                                &button) ||
      !m_labelKind.Create("", WS_CHILD, CRect(button.left, button.top, button.left, button.bottom),
                          this, kHKFundsKindLabel))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kHKFundsColumns,
                          static_cast<int>(std::size(kHKFundsColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  if (!CreateViewExportButton(this, m_btnExport, m_tooltip, kExportId, button.top)) return -1;
  return 0;
}

void CViewRuvoHKFunds::InitKindCombo() {
  if (!m_comboKind.m_hWnd) return;
  m_comboKind.ResetContent();
  for (std::size_t i = 0; i < std::size(kHKFundsKindTexts); ++i)
    m_comboKind.SetItemData(
        m_comboKind.AddString(win::LoadStringText(kHKFundsKindTexts[i]).c_str()),
        static_cast<DWORD_PTR>(i));
  m_comboKind.SetCurSel(0);
}

void CViewRuvoHKFunds::OnInitialUpdate() {
  if (IsInitialized()) return;
  CViewTitleReport::OnInitialUpdate();
  ClearRows();
  SetPickersToToday();
  InitKindCombo();
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  RestoreCachedResult();
}

void CViewRuvoHKFunds::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  // The kept answer stays for the next account change; the grid is empty either way.
  if (!bConnected) ClearRows();
  ResetGrid();
}

std::vector<HKPageParam> CViewRuvoHKFunds::MakePageParams() const {
  const int sel = m_comboKind.m_hWnd ? m_comboKind.GetCurSel() : -1;
  const int kind = sel >= 0 ? static_cast<int>(m_comboKind.GetItemData(sel)) : 0;
  return {HKPageParam::Number(kind), HKPageParam::Number(GetPickerDate(TRUE)),
          HKPageParam::Number(GetPickerDate(FALSE)), HKPageParam::Text("")};
}

BOOL CViewRuvoHKFunds::OnQuery() {
  if (!IsQueryButtonEnabled() || !CheckDateRange()) return FALSE;
  return StartUserQuery();
}

BOOL CViewRuvoHKFunds::MakeRequest() {
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  ITSRequest* request = MakeHKPageRequest(object, kHKFundsPage, MakePageParams());
  std::string account;
  const BOOL sent = request && SendSelectedAccountRequest(object, request, &account);
  if (sent) m_strRequestAccount = account;
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewRuvoHKFunds::OnRequestResult(ITSResult* pResult) {
  ClearRows();
  if (!pResult) return FALSE;
  const char* answer = pResult->GetAnswer();
  m_strAnswer = answer ? answer : "";
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  return ShowAnswer();
}

BOOL CViewRuvoHKFunds::ShowAnswer() {
  ClearRows();
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  if (!CTradeViewParser::ParseXml(m_strAnswer, GetHKFundsFieldTable(), parsed, nullptr))
    return FALSE;
  m_rows.reserve(parsed.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    CRuvoHKFundsRow row;
    if (ReadHKFundsRow(*parsed[i], &row))
      m_rows.push_back(std::move(row));
    else
      TradeLog().Write(QOLOG_ERROR, "CViewRuvoHKFunds: row %zu of %s unreadable, skipped", i,
                       kHKFundsPage);
  }
  if (IsRequestAccount(GetSelectedAccount()))
    for (const CRuvoHKFundsRow& row : m_rows) m_shown.push_back(&row);
  if (IsQueryLog()) ShowNoDataMessage(static_cast<int>(m_shown.size()));
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(new CRuvoHKFundsRec, static_cast<int>(m_shown.size()));
    grid->Populate();
    grid->FitColumns(TRUE, kFitColumn, kFitMinWidth);
    grid->RedrawControl();
  }
  return TRUE;
}

BOOL CViewRuvoHKFunds::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  return TRUE;
}

BOOL CViewRuvoHKFunds::IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const {
  return pAccount && !m_strRequestAccount.empty() && HKAccountIdText(pAccount) == m_strRequestAccount;
}

void CViewRuvoHKFunds::ClearRows() {
  ResetGrid();
  m_rows.clear();
}

void CViewRuvoHKFunds::ResetGrid() {
  m_sortIndex.clear();
  m_shown.clear();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

BOOL CViewRuvoHKFunds::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  CResultCache* entry =
      account ? GetCachedResult(GetRuntimeClass()->m_lpszClassName, FALSE) : nullptr;
  if (!entry) return FALSE;
  entry->strAccount = HKAccountIdText(account);
  GetPickerTime(TRUE, &entry->stFrom);
  GetPickerTime(FALSE, &entry->stTo);
  const int sel = m_comboKind.m_hWnd ? m_comboKind.GetCurSel() : -1;
  entry->nChoice = sel >= 0 ? static_cast<int>(m_comboKind.GetItemData(sel)) : 0;
  KeepAnswer(entry, pResult);
  return TRUE;
}

BOOL CViewRuvoHKFunds::RestoreCachedResult() {
  return ReplayOnlyCachedResult([this](const CResultCache& entry) {
    // The kind the answer was asked with, so that the combo tells what the rows are.
    for (int i = 0; m_comboKind.m_hWnd && i < m_comboKind.GetCount(); ++i)
      if (static_cast<int>(m_comboKind.GetItemData(i)) == entry.nChoice) m_comboKind.SetCurSel(i);
    SetPickerDate(TRUE, &entry.stFrom);
    SetPickerDate(FALSE, &entry.stTo);
    m_strRequestAccount = entry.strAccount;
  });
}

const CRuvoHKFundsRow* CViewRuvoHKFunds::GetRowAt(int nRow) const {
  if (nRow < 0) return nullptr;
  int position = nRow;
  if (nRow < static_cast<int>(m_sortIndex.size()))
    position = m_sortIndex[static_cast<std::size_t>(nRow)].nRow;
  if (position < 0 || position >= static_cast<int>(m_shown.size())) return nullptr;
  return m_shown[static_cast<std::size_t>(position)];
}

std::string CViewRuvoHKFunds::GetCellText(int nRow, int nColumn) const {
  const CRuvoHKFundsRow* row = GetRowAt(nRow);
  return row ? GetHKFundsCellText(*row, nColumn) : std::string();
}

std::string& CViewRuvoHKFunds::GetVirtualCellText(std::string& strText, int nRow, int nColumn) {
  const CRuvoHKFundsRow* row = GetRowAt(nRow);
  strText = row ? GetHKFundsCellText(*row, nColumn) : std::string(" ");
  return strText;
}

void CViewRuvoHKFunds::OnSortColumn(int nColumn) {
  m_nSortColumn = nColumn >= 0 && nColumn < CRuvoHKFundsRec::kColumnCount ? nColumn : -1;
  m_nSecondaryColumn = -1;
}

void CViewRuvoHKFunds::OnSortChanged() {
  m_sortIndex.clear();
  m_sortIndex.reserve(m_shown.size());
  for (int i = 0; i < static_cast<int>(m_shown.size()); ++i) {
    const CRuvoHKFundsRow& row = *m_shown[static_cast<std::size_t>(i)];
    m_sortIndex.push_back(
        {i, GetHKFundsSortKey(row, m_nSortColumn), GetHKFundsSortKey(row, m_nSecondaryColumn)});
  }
  CQotReportCtrl* grid = GetGrid();
  SortHKFundsEntries(m_sortIndex, grid ? GetReportSortDirection(grid->GetReportHeader()) : 0);
  if (grid && grid->m_hWnd) grid->RedrawControl();
}

BOOL CViewRuvoHKFunds::ExportRows() {
  std::vector<int> columns;
  for (const ReportColumnDef& c : kHKFundsColumns) columns.push_back(c.nItemIndex);
  return ExportCsvVirtual(this, GetGrid(), columns, -1);
}

void CViewRuvoHKFunds::Layout(int cx, int cy) {
  LayoutGridToBottom(cx, cy);
  if (CXTButton* query = GetQueryButton(); query && query->m_hWnd)
    PlaceViewExportButton(this, m_btnExport, *query);
}

void CViewRuvoHKFunds::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->FitColumns(TRUE, kFitColumn, kFitMinWidth);
}

void CViewRuvoHKFunds::OnDestroy() {
  ClearRows();
  if (m_comboKind.m_hWnd) m_comboKind.ResetContent();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoHKFunds::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kQueryId && (code == BN_CLICKED || code == 0)) {
    OnQuery();
    return TRUE;
  }
  if (id == kExportId && (code == BN_CLICKED || code == 0)) {
    ExportRows();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == kKindCombo) {
    OnQuery();
    return TRUE;
  }
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    const BOOL handled = CViewTitleReport::OnCommand(wParam, lParam);
    // The kept answer shows only under the account it was asked for; no message either way.
    const int log = IsQueryLog() ? 1 : 0;
    SetQueryLog(0);
    ShowAnswer();
    SetQueryLog(log);
    AfterResult();
    return handled;
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoHKFunds::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT && hdr->code == XTP_NM_REPORT_SORTORDERCHANGED) {
    OnSortChanged();
    *pResult = 0;
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoHKFunds::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_GRID_HEADER_CLICK) {
    const auto* column = reinterpret_cast<CXTPReportColumn*>(wParam);
    if (column && column->IsSortable()) OnSortColumn(column->GetItemIndex());
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
