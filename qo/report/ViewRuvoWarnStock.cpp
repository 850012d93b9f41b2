/*
 * Queries the broker for stock warnings by symbol and lists them in a virtual grid, narrowed by a
 * kind button and a group selector. Two requests share the StartQuery path: m_bGroupRequest tells
 * MakeRequest which one to build, and OnRequestResult tells the answers apart by their result
 * type. The warning answer stays in m_pResult, m_items points at the items that pass the filters,
 * and m_sortIndex orders them for display. The pointers live no longer than the answer, so the
 * rows are cleared before it is released. Changing a filter refills the rows without a new query.
 */
#include "qo/report/ViewRuvoWarnStock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/SymbolSearch.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoWarnStockRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoWarnStock, CViewTitleReport)

namespace {

constexpr UINT kWarnAllGroupsText = 61169;
constexpr UINT kWarnKind1Caption = 67490;
constexpr UINT kWarnKind2Caption = 67491;

constexpr int kWarnEditWidth = 120;
constexpr int kWarnButtonWidth = 60;
constexpr int kWarnComboWidth = 120;
constexpr int kWarnGap = 4;
constexpr int kWarnControlHeight = 22;

// The symbol column's caption is the quota page's (商品).
#define WARN_COLUMN(index, caption, visible) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, 60, -1, 1, 1, 0, visible, 1 }
// Columns 2 and 3 are built with the visible flag at 0, yet the template record still needs an
// item for each of them. The indexes match the cases in GetCellText and GetSortKey.
const ReportColumnDef kWarnColumns[] = {
    WARN_COLUMN(0, 60101, 1),
    WARN_COLUMN(1, 61090, 1),
    WARN_COLUMN(2, 61164, 0),
    WARN_COLUMN(3, 61165, 0),
};
#undef WARN_COLUMN

// Takes the array by reference so that its size is known. strnlen stops at that size, so a field
// filled to the last byte without a terminator is read correctly.
template <std::size_t N>
std::string WarnFieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Rounds to a whole number before the text is converted: 1234.6 becomes "1235" first.
std::string WarnAmountText(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", amount);
  return COrderUtil::ConvertNumber(std::string(text), -1);
}

// The selector with its all-groups entry only, chosen; no group codes.
void ResetGroupCombo(CComboBox& combo, std::map<int, std::string>& codes) {
  // The codes go even when the combo has no window, so that no old code can match later.
  codes.clear();
  if (!combo.m_hWnd) return;
  combo.ResetContent();
  const int all = combo.AddString(win::LoadStringText(kWarnAllGroupsText).c_str());
  combo.SetItemData(all,
                    static_cast<DWORD_PTR>(static_cast<intptr_t>(CViewRuvoWarnStock::kAllGroups)));
  combo.SetCurSel(all);
}

}  // namespace

// The structure is zeroed first and at most its size less one byte is copied, so the symbol stays
// terminated. A longer symbol is cut.
NXP_CAVEATOR_INFO MakeCaveatorInfo(const std::string& strQuerySymbol) {
  NXP_CAVEATOR_INFO info;
  std::memset(&info, 0, sizeof info);
  std::memcpy(info.szSymbol, strQuerySymbol.data(),
              std::min(strQuerySymbol.size(), sizeof info.szSymbol - 1));
  return info;
}

// ---- The template record ----

CRuvoWarnStockRec::CRuvoWarnStockRec() {
  // The items follow the column indexes: three texts for 0 to 2, then the number for the amount in
  // 3.
  for (int i = 0; i < 3; ++i) AddItem(new CXTPReportRecordItemText(std::string()));
  AddItem(new CRecordItemVirtualNumber);
  SetOrder(nullptr);
}

std::string CRuvoWarnStockRec::GetCellText(const NXP_CAVEATOR_ITEM& item, int nColumn) {
  switch (nColumn) {
    case 0:
      return RuvoQuotaSymbolText(WarnFieldText(item.szSymbol), WarnFieldText(item.szName));
    case 1:
      return WarnFieldText(item.szMessage);
    case 2:
      // A zero code gives an empty text, not a string that holds a null character.
      return item.cCode ? std::string(1, item.cCode) : std::string();
    case 3:
      return WarnAmountText(item.dAmount);
    default:
      return std::string();
  }
}

// The symbol column sorts by the symbol alone, although its cell also shows the name. The amount
// is compared as a number, not as its formatted text.
RuvoQuotaSortKey CRuvoWarnStockRec::GetSortKey(const NXP_CAVEATOR_ITEM& item, int nColumn) {
  switch (nColumn) {
    case 0:
      return WarnFieldText(item.szSymbol);
    case 1:
      return WarnFieldText(item.szMessage);
    case 2:
      // The fixed signed char makes the order the same whether plain char is signed or not; a byte
      // of 0x80 sorts as -128.
      return static_cast<int>(static_cast<signed char>(item.cCode));
    case 3: {
      double amount = 0;
      // Copying the bytes reads the amount correctly whatever its alignment in the record.
      std::memcpy(&amount, &item.dAmount, sizeof amount);
      return amount;
    }
    default:
      return std::monostate{};
  }
}

void CRuvoWarnStockRec::GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                                        int nItemIndex) {
  auto* view = dynamic_cast<CViewRuvoWarnStock*>(pView);
  strText = view && pRow ? view->GetCellText(pRow->GetIndex(), nItemIndex) : std::string();
}

void CRuvoWarnStockRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                       XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  DrawRuvoStockCell(pDrawArgs, pItemMetrics,
                    [](CWnd* parent, int row, int column) -> std::optional<std::string> {
                      auto* view = dynamic_cast<CViewRuvoWarnStock*>(parent);
                      // No value says that the parent is not this view, which is different from
                      // the empty text of a blank cell.
                      if (!view) return std::nullopt;
                      return view->GetCellText(row, column);
                    });
}

// ---- The view ----

CViewRuvoWarnStock::CViewRuvoWarnStock() : CViewTitleReport(kTemplate) {}

// OnDestroy normally has released both answers and set the pointers to null. This covers a view
// whose window was never created or destroyed.
CViewRuvoWarnStock::~CViewRuvoWarnStock() {
  m_items.clear();
  if (m_pResult) m_pResult->Release();
  if (m_pGroups) m_pGroups->Release();
}

void CViewRuvoWarnStock::SetViewType(int nViewType) {
  CViewTitleReport::SetViewType(nViewType);
  SetTitleText(kTitle);
}

void CViewRuvoWarnStock::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

int CViewRuvoWarnStock::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_QUERY, kQueryId)) return -1;
  // The symbol box, the kind buttons and the group selector stand where the query button was.
  const CRect button =
      ShiftQueryButtonRight(kWarnEditWidth + 2 * kWarnButtonWidth + kWarnComboWidth + 4 * kWarnGap);
  const int top = button.top;
  int x = button.left;
  if (!m_editSymbol.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                           CRect(x, top, x + kWarnEditWidth, top + kWarnControlHeight), this,
                           kSymbolEdit))
    return -1;
  m_editSymbol.LimitText(31);
  x += kWarnEditWidth + kWarnGap;
  for (CXTButton* kind : {&m_btnKind1, &m_btnKind2}) {
    const UINT id = kind == &m_btnKind1 ? kKind1Button : kKind2Button;
    if (!kind->Create(
            win::LoadStringText(id == kKind1Button ? kWarnKind1Caption : kWarnKind2Caption).c_str(),
            WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
            CRect(x, top, x + kWarnButtonWidth, top + kWarnControlHeight), this, id))
      return -1;
    x += kWarnButtonWidth + kWarnGap;
  }
  // For a drop-down list the height of 200 includes the opened list, not just the closed box.
  if (!m_comboGroup.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                           CRect(x, top, x + kWarnComboWidth, top + 200), this, kGroupCombo))
    return -1;
  CreateGridPlace(GetTitleBottom());
  if (!BuildReportColumns(m_pGrid.get(), kWarnColumns, static_cast<int>(std::size(kWarnColumns))))
    return -1;
  SetupColumns(m_pGrid.get());
  return 0;
}

// The kind buttons stay disabled until a warning answer arrives, as they have nothing to filter
// before. The old rows go before ResetGroups, which already starts the group query. AfterResult
// runs in both cases, so the layout is done even when the rest is skipped.
void CViewRuvoWarnStock::OnInitialUpdate() {
  if (!SkipInitialUpdate()) {
    CViewTitleReport::OnInitialUpdate();
    EnableKindButtons(FALSE);
    ClearResult();
    ResetGroups();
  }
  AfterResult();
}

// A lost connection drops both answers and disables the kind buttons. A new connection starts no
// query here.
void CViewRuvoWarnStock::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  CViewTitleReport::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) {
    ClearResult();
    ReleaseGroups();
    if (CTitleLabelKind* label = GetTitleLabel(3)) label->SetWindowText("");
    EnableKindButtons(FALSE);
  }
}

void CViewRuvoWarnStock::EnableKindButtons(BOOL bEnable) {
  for (CXTButton* kind : {&m_btnKind1, &m_btnKind2})
    if (kind->m_hWnd) kind->EnableWindow(bEnable);
}

// ClearRows must come first, since m_items points into the answer. The pointer is then set to null
// so that a later call or the destructor does not release it twice.
void CViewRuvoWarnStock::ClearResult() {
  ClearRows();
  if (m_pResult) m_pResult->Release();
  m_pResult = nullptr;
}

// The selector's texts and m_groupCodes are copies, so they remain usable after the group answer
// is gone.
void CViewRuvoWarnStock::ReleaseGroups() {
  if (m_pGroups) m_pGroups->Release();
  m_pGroups = nullptr;
}

void CViewRuvoWarnStock::ClearRows() {
  m_items.clear();
  m_sortIndex.clear();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    // The grid is taken out of virtual mode along with the items, so that it doesn't ask for rows
    // that no longer exist.
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

BOOL CViewRuvoWarnStock::PassesKind(const NXP_CAVEATOR_ITEM& item) const {
  return m_nKindFilter == 0 || item.nKind == m_nKindFilter;
}

// Without a combo window or a selection nothing passes. Otherwise the item data leads to the code:
// an entry with data 1 passes the items whose group equals m_groupCodes[1], and data without a
// code passes none.
BOOL CViewRuvoWarnStock::PassesGroup(const std::string& strGroup) const {
  if (!m_comboGroup.m_hWnd) return FALSE;
  const int selection = m_comboGroup.GetCurSel();
  if (selection < 0 || selection >= m_comboGroup.GetCount()) return FALSE;
  const int data = static_cast<int>(m_comboGroup.GetItemData(selection));
  if (data == kAllGroups) return TRUE;
  const auto it = m_groupCodes.find(data);
  return it != m_groupCodes.end() && it->second == strGroup;
}

// Returns FALSE only when there is no answer. Without a grid window the items are still collected
// and the result is TRUE. ClearRows also drops the sort index, so a refill shows the answer's own
// order.
BOOL CViewRuvoWarnStock::FillRows() {
  if (!m_pResult) return FALSE;
  ClearRows();
  for (int i = 0; i < m_pResult->GetCount(); ++i) {
    const NXP_CAVEATOR_ITEM* item = m_pResult->GetAt(i);
    if (item && PassesKind(*item) && PassesGroup(WarnFieldText(item->szGroup)))
      m_items.push_back(item);
  }
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return TRUE;
  grid->SetVirtualMode(new CRuvoWarnStockRec, static_cast<int>(m_items.size()));
  grid->Populate();
  grid->FitColumns(TRUE, 0, kFitMinWidth);
  grid->RedrawControl();
  return TRUE;
}

void CViewRuvoWarnStock::ResetGroups() {
  ResetGroupCombo(m_comboGroup, m_groupCodes);
  StartGroupQuery();
}

// The flag is set just for the length of the call, so StartQuery has to reach MakeRequest before
// it returns. Left on, it would turn the next symbol query into a group query.
BOOL CViewRuvoWarnStock::StartGroupQuery() {
  m_bGroupRequest = true;
  const BOOL started = StartQuery();
  m_bGroupRequest = false;
  return started;
}

void CViewRuvoWarnStock::FillGroups() {
  ResetGroupCombo(m_comboGroup, m_groupCodes);
  // The position in the answer serves as key, not the place in the combo. With the middle one of
  // three groups null, the entries carry 0 and 2, and m_groupCodes has the same two keys.
  for (int i = 0; m_pGroups && i < m_pGroups->GetCount(); ++i) {
    const NXP_CAVEATOR_GROUP_ITEM* group = m_pGroups->GetAt(i);
    if (!group) continue;
    if (m_comboGroup.m_hWnd)
      m_comboGroup.SetItemData(m_comboGroup.AddString(WarnFieldText(group->szName).c_str()),
                               static_cast<DWORD_PTR>(i));
    m_groupCodes[i] = WarnFieldText(group->szGroup);
  }
  // A kept warning answer shows again now that its groups are known.
  RestoreCachedResult();
}

BOOL CViewRuvoWarnStock::MakeGroupRequest() {
  return SendRuvoStockRequest(this, [](ITSObject* object, ITSRequest** request) {
    return NXPRequest_CaveatorGroup(object, request);
  });
}

BOOL CViewRuvoWarnStock::MakeRequest() {
  if (m_bGroupRequest) return MakeGroupRequest();
  const NXP_CAVEATOR_INFO info = MakeCaveatorInfo(m_strQuerySymbol);
  // The kinds reset only once the trade object is there, as the request is made.
  return SendRuvoStockRequest(this, [this, &info](ITSObject* object, ITSRequest** request) {
    m_nKindFilter = 0;
    return NXPRequest_Caveator(object, request, &info);
  });
}

void CViewRuvoWarnStock::OnQuery() {
  SetQueryLog(1);
  if (!CheckRuvoStockReady(this)) return;
  // The query starts only if the edit's text could be resolved; m_strQuerySymbol is what
  // MakeRequest then sends.
  if (ResolveRuvoQuerySymbol(this, m_editSymbol, m_strQuerySymbol)) StartQuery();
}

BOOL CViewRuvoWarnStock::OnRequestResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  int kind = 0, subKind = 0;
  pResult->GetResultType(&kind, &subKind);
  if (kind == NXP_REQ_CAVEATOR) {
    // The old answer must be released first, because the call below writes the new one over
    // m_pResult. On failure the pointer is set to null again, so the later releases have nothing
    // wrong to act on.
    ClearResult();
    if (!NXPResult_Caveator(pResult, &m_pResult) || !m_pResult) {
      m_pResult = nullptr;
      return FALSE;
    }
    ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
    EnableKindButtons(TRUE);
    return FillRows();
  }
  if (kind == NXP_REQ_CAVEATOR_GROUP) {
    ReleaseGroups();
    if (!NXPResult_CaveatorGroup(pResult, &m_pGroups) || !m_pGroups) {
      m_pGroups = nullptr;
      return FALSE;
    }
    FillGroups();
    return TRUE;
  }
  return FALSE;
}

// The grid gets its new size first and the columns are fitted to it afterwards.
BOOL CViewRuvoWarnStock::AfterResult() {
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd)
    grid->FitColumns(TRUE, 0, kFitMinWidth);
  return TRUE;
}

BOOL CViewRuvoWarnStock::CacheResult(ITSResult* pResult) {
  if (!pResult) return FALSE;
  int kind = 0, subKind = 0;
  pResult->GetResultType(&kind, &subKind);
  // The groups are asked for at every opening: only warning answers are kept.
  if (kind != NXP_REQ_CAVEATOR) return FALSE;
  return KeepRuvoStockAnswer(this, pResult);
}

BOOL CViewRuvoWarnStock::RestoreCachedResult() { return RestoreRuvoStockAnswer(this); }

const NXP_CAVEATOR_ITEM* CViewRuvoWarnStock::GetItemAt(int nRow) const {
  return RuvoQuotaItemAt(m_sortIndex, m_items, nRow);
}

// A row without an item gives an empty text, so a late draw after the rows were cleared does no
// harm.
std::string CViewRuvoWarnStock::GetCellText(int nRow, int nColumn) const {
  const NXP_CAVEATOR_ITEM* item = GetItemAt(nRow);
  return item ? CRuvoWarnStockRec::GetCellText(*item, nColumn) : std::string();
}

// Differs from GetCellText in that an empty text becomes a single blank.
std::string& CViewRuvoWarnStock::GetVirtualCellText(std::string& strText, int nRow, int nColumn) {
  strText = GetCellText(nRow, nColumn);
  if (strText.empty()) strText = " ";
  return strText;
}

// The filter stays in force until another kind is chosen or a new warning request sets it back to
// 0.
void CViewRuvoWarnStock::OnKind(int nKind) {
  m_nKindFilter = nKind;
  FillRows();
  AfterResult();
}

void CViewRuvoWarnStock::OnGroupChanged() {
  FillRows();
  AfterResult();
}

// Just remembers the column; the sorting itself waits for the sort notification that leads to
// OnSortChanged. An index outside the columns leaves the earlier choice.
void CViewRuvoWarnStock::OnSortColumn(int nColumn) {
  if (nColumn >= 0 && nColumn < CRuvoWarnStockRec::kColumnCount) m_nSortColumn = nColumn;
}

void CViewRuvoWarnStock::OnSortChanged() {
  // The callback's p is a position in m_items, not a displayed row. Sorting rearranges m_sortIndex
  // alone and leaves m_items in the answer's order.
  ResortRuvoQuotaIndex(this, m_sortIndex, static_cast<int>(m_items.size()), [this](int p) {
    const NXP_CAVEATOR_ITEM* item = m_items[static_cast<std::size_t>(p)];
    return item ? CRuvoWarnStockRec::GetSortKey(*item, m_nSortColumn) : RuvoQuotaSortKey{};
  });
}

void CViewRuvoWarnStock::Layout(int cx, int cy) { LayoutGridToBottom(cx, cy); }

void CViewRuvoWarnStock::OnSize(UINT nType, int cx, int cy) {
  CViewTitleReport::OnSize(nType, cx, cy);
  // A minimized or empty window has no area to lay out, so the grid keeps its last size.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  Layout(cx, cy);
}

// The rows are cleared before the base call, while the grid can still be switched out of virtual
// mode.
void CViewRuvoWarnStock::OnDestroy() {
  ClearResult();
  ReleaseGroups();
  CViewTitleReport::OnDestroy();
}

BOOL CViewRuvoWarnStock::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // Checked before the button branch because the combo reports with its own notification code.
  // TRUE ends the handling here, and whatever is not matched goes on to the base class.
  if (id == kGroupCombo && code == CBN_SELCHANGE) {
    OnGroupChanged();
    return TRUE;
  }
  if (code == BN_CLICKED || (code == 0 && lParam == 0)) {
    if (id == kQueryId) {
      OnQuery();
      return TRUE;
    }
    if (id == kKind1Button || id == kKind2Button) {
      OnKind(id == kKind1Button ? 1 : 2);
      return TRUE;
    }
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewRuvoWarnStock::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (IsRuvoSortNotify(lParam)) {
    OnSortChanged();
    *pResult = 0;
    return TRUE;
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CViewRuvoWarnStock::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // IsRuvoHeaderClick fills in the column, which is then stored for the next sort. Returning TRUE
  // keeps the message from the base class.
  if (int column = -1; IsRuvoHeaderClick(message, wParam, column)) {
    OnSortColumn(column);
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}
