#include "qo/report/ViewMatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewListHelpers.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTexts.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Time.h"

IMPLEMENT_DYNCREATE(CViewMatch, CViewTitleListView)

namespace {

const VIEW_LIST_COLUMN kMatchStockColumns[CViewMatch::kColumnCount] = {
    {37381, LVCFMT_LEFT, 130},  {37382, LVCFMT_LEFT, 43},   {37383, LVCFMT_LEFT, 63},
    {37384, LVCFMT_LEFT, 180},  {37385, LVCFMT_RIGHT, 110}, {37386, LVCFMT_RIGHT, 80},
    {37387, LVCFMT_RIGHT, 100}, {37388, LVCFMT_RIGHT, 100}, {37389, LVCFMT_RIGHT, 100},
    {37390, LVCFMT_LEFT, 63}};
const VIEW_LIST_COLUMN kMatchFutOptColumns[CViewMatch::kColumnCount] = {
    {37400, LVCFMT_LEFT, 76},  {37401, LVCFMT_LEFT, 130},  {37402, LVCFMT_LEFT, 63},
    {37403, LVCFMT_LEFT, 63},  {37404, LVCFMT_LEFT, 180},  {37405, LVCFMT_RIGHT, 110},
    {37406, LVCFMT_RIGHT, 80}, {37407, LVCFMT_RIGHT, 100}, {37408, LVCFMT_RIGHT, 100},
    {37409, LVCFMT_LEFT, 63}};

constexpr DWORD kMatchTotalsExStyle = 0x421;
constexpr int kMatchTotalsCaptionWidth = 64;
constexpr int kMatchTotalsValueWidth = 100;
constexpr int kMatchTotalsHeight = 40;
constexpr int kMatchComboWidth = 120;
constexpr int kMatchComboGap = 6;
// Row colours of the kit: the text colour of the kit's colour manager, trading back colours.
constexpr UINT kMatchRowTextColor = 8;
constexpr int kMatchBuyBackColor = 39;
constexpr int kMatchSellBackColor = 40;
// Totals rows are 1.6 times the height of a full-width character.
constexpr const char* kMatchMeasureChar = "\xE5\x9C\x8B";
constexpr double kMatchTotalsRowFactor = 1.6;

std::string MatchNumberText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return COrderUtil::ConvertNumber(std::string(text), -1);
}

std::string MatchIntText(int value) { return COrderUtil::ConvertNumber(std::to_string(value), -1); }

std::string MatchTimeText(int32_t seconds, const char* format) {
  if (seconds <= 0) return {};
  return CTime(static_cast<time_t>(seconds)).Format(format);
}

}  // namespace

CViewMatch::CViewMatch() : CViewTitleListView(kTemplate) { m_bAutoQuery = true; }
CViewMatch::~CViewMatch() = default;

BOOL CViewMatch::IsStockView() const { return CDealMgr::IsStockTT(m_nViewType); }

int CViewMatch::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleListView::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY,
                           IDC_MATCH_QUERY))
    return -1;
  // The trade-type combo stands where the query button was; the button moves right of it.
  CRect button;
  m_btnQuery.GetWindowRect(&button);
  ScreenToClient(&button);
  if (!m_comboTradeType.Create(
          WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
          CRect(button.left, button.top, button.left + kMatchComboWidth, button.top + 200), this,
          IDC_MATCH_TRADE_TYPE))
    return -1;
  button.OffsetRect(kMatchComboWidth + kMatchComboGap, 0);
  m_btnQuery.MoveWindow(&button, FALSE);
  CRect rc;
  GetClientRect(&rc);
  const int top = GetTitleBottom();
  if (!CreateRowList(
          CRect(0, top, rc.Width(), std::max<int>(top + 1, rc.bottom - kMatchTotalsHeight))))
    return -1;
  if (!m_listTotals.Create(
          WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED,
          CRect(0, rc.bottom - kMatchTotalsHeight, rc.Width(), rc.bottom), this, IDC_MATCH_TOTALS))
    return -1;
  return 0;
}

void CViewMatch::SetViewType(int nViewType) {
  CViewTitleListView::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(IsStockView() ? IDS_MATCH_STOCK_TITLE : IDS_MATCH_FUTOPT_TITLE);
}

void CViewMatch::OnInitialUpdate() {
  const bool again = m_listTotals.GetColumnCount() > 0;
  CViewTitleListView::OnInitialUpdate();
  if (again) return;
  InitListColumns(IsStockView() ? kMatchStockColumns : kMatchFutOptColumns, kColumnCount);
  InitTotalsList();
  FillTradeTypeCombo(&m_comboTradeType, FALSE, FALSE);
  CRect rc;
  GetClientRect(&rc);
  LayoutList(rc.Width(), rc.Height());
}

void CViewMatch::InitTotalsList() {
  if (!m_listTotals.m_hWnd) return;
  if (!IsStockView()) {
    m_listTotals.ShowWindow(SW_HIDE);
    return;
  }
  m_listTotals.SetExtendedStyle(kMatchTotalsExStyle);
  for (int c = 0; c < 10; ++c) {
    const bool caption = c % 2 == 0;
    m_listTotals.AddColumn("", caption ? kMatchTotalsCaptionWidth : kMatchTotalsValueWidth,
                           caption ? LVCFMT_CENTER : LVCFMT_LEFT);
  }
  m_listTotals.InsertItem(0, win::LoadStringText(IDS_MATCH_TOTAL_BOUGHT).c_str());
  for (int k = 1; k < 5; ++k)
    m_listTotals.SetItemText(0, 2 * k, win::LoadStringText(IDS_MATCH_TOTAL_BOUGHT + k).c_str());
  SetTotals(0, 0, 0, 0, 0);
}

void CViewMatch::SetTotals(double dBought, double dSold, double dDifference, double dSum2,
                           double dSum3) {
  if (!m_listTotals.m_hWnd || m_listTotals.GetItemCount() == 0) return;
  const double values[5] = {dBought, dSold, dDifference, dSum2, dSum3};
  for (int k = 1; k <= 5; ++k) {
    const double v = values[k - 1];
    m_listTotals.SetItemText(0, 2 * k - 1, v == -1 ? "" : MatchNumberText("%.2f", v).c_str());
  }
  AutoSizeListColumns(&m_listTotals, 1);
}

void CViewMatch::LayoutList(int cx, int cy) {
  if (!m_listTotals.m_hWnd) return;
  int listHeight = cy;
  if (IsStockView()) {
    CRect rc;
    m_listTotals.GetWindowRect(&rc);
    ScreenToClient(&rc);
    const int h = rc.Height();
    m_listTotals.MoveWindow(rc.left, cy - h, 65535, h, TRUE);
    if (m_comboTradeType.m_hWnd && m_comboTradeType.IsWindowEnabled()) {
      CRect account, combo, button;
      m_comboAccount.GetWindowRect(&account);
      m_comboTradeType.GetWindowRect(&combo);
      m_btnQuery.GetWindowRect(&button);
      ScreenToClient(&button);
      button.OffsetRect(account.right - combo.right, 0);
      m_btnQuery.MoveWindow(&button, TRUE);
      m_comboTradeType.ShowWindow(SW_HIDE);
      m_comboTradeType.EnableWindow(FALSE);
    }
    listHeight = cy - h;
  }
  CViewTitleListView::LayoutList(cx, listHeight);
}

BOOL CViewMatch::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_MATCH_QUERY && (HIWORD(wParam) == BN_CLICKED || lParam == 0)) {
    OnQuery();
    return TRUE;
  }
  return CViewTitleListView::OnCommand(wParam, lParam);
}

BOOL CViewMatch::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_MATCH_TOTALS && hdr->code == LVN_ITEMCHANGING) {
    // The totals line is never selected.
    *pResult = 1;
    return TRUE;
  }
  return CViewTitleListView::OnNotify(wParam, lParam, pResult);
}

LRESULT CViewMatch::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && wParam == IDC_MATCH_TOTALS && lParam) {
    DrawListItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam), &m_listTotals, {}, FALSE);
    return 1;
  }
  if (message == WM_MEASUREITEM && wParam == IDC_MATCH_TOTALS && lParam) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    CWindowDC dc(this);
    mis->itemHeight =
        static_cast<UINT>(kMatchTotalsRowFactor * dc.GetTextExtent(kMatchMeasureChar).cy);
    return 1;
  }
  return CViewTitleListView::WindowProc(message, wParam, lParam);
}

void CViewMatch::OnQuery() {
  if (!m_btnQuery.m_hWnd || !m_btnQuery.IsWindowEnabled()) return;
  m_btnQuery.EnableWindow(FALSE);
  if (OnAccountSelected(m_comboAccount.GetCurSel(), TRUE)) RunQuery();
  if (m_btnQuery.m_hWnd) m_btnQuery.EnableWindow(TRUE);
}

BOOL CViewMatch::RunQuery() { return IsStockView() ? QueryStockMatches() : QueryFutOptMatches(); }

namespace {
// Runs the request for the selected account and hands the typed records to load; 0 at any failed
// step.
template <class MakeRequest, class ReadResult, class Load>
BOOL MatchRunMatchQuery(CViewMatch* view, MakeRequest make, ReadResult read, Load load) {
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return FALSE;
  ITSRequest* request = nullptr;
  ITSResult* result = nullptr;
  NXP_ACCOUNT_INFO account{};
  BOOL loaded = FALSE;
  if (make(object, &request) && request && view->BuildSelectedAccountInfo(object, &account) &&
      request->AddAccInfo(&account) >= 0 && DealMgr()->HandleRequest(request, &result, 1) &&
      result) {
    ITSResultRecords* records = nullptr;
    if (read(result, &records) && records) {
      view->ShowAnswerTime(result->GetAnswerTime() ? result->GetAnswerTime() : "");
      loaded = load(records);
      records->Release();
    }
  }
  std::memset(&account, 0, sizeof account);
  if (result) result->Release();
  if (request) request->Release();
  object->Release();
  return loaded;
}
}  // namespace

BOOL CViewMatch::QueryStockMatches() {
  return MatchRunMatchQuery(
      this,
      [](ITSObject* object, ITSRequest** request) {
        NXP_QUERY_INFO info{};
        info.nTDate = MVGetServerDate();
        info.nTradeType = 4;
        info.nFlag = 1;
        return NXPRequest_QueryMatch(object, request, &info);
      },
      [](ITSResult* result, ITSResultRecords** records) {
        return NXPResult_QueryMatch(result, records, nullptr);
      },
      [this](ITSResultRecords* records) { return LoadStockMatches(records); });
}

BOOL CViewMatch::LoadStockMatches(ITSResultRecords* pMatches) {
  ClearView();
  double bought = 0, sold = 0, sum2 = 0, sum3 = 0;
  COrder stock;
  stock.m_nDealType = DEAL_STOCK;
  const std::size_t size =
      pMatches ? static_cast<std::size_t>(std::max(0, pMatches->GetRecordSize())) : 0;
  for (int i = 0; pMatches && i < pMatches->GetCount(); ++i) {
    // A short or garbled record is logged and gives no row (and adds nothing to the totals).
    std::unique_ptr<COrder> order = ImportQueryOrder(
        pMatches->GetRecord(i), size, &COrder::ImportMatchResData, "match query", &stock);
    if (!order) continue;
    // The list owns the order of a row it took; one it could not take is ours to drop.
    const int row = InsertOrderRow(order.get());
    if (row < 0) continue;
    COrder* o = order.release();
    o->m_nViewData = row;
    if (o->m_nSide == NX_SIDE_BUY) bought += o->m_dMatchValues[0];
    if (o->m_nSide == NX_SIDE_SELL) sold += o->m_dMatchValues[0];
    sum2 += o->m_dMatchValues[1];
    sum3 += static_cast<int>(o->m_dMatchValues[2]);
  }
  SetTotals(bought, sold, bought - sold, sum2, sum3);
  return TRUE;
}

int CViewMatch::InsertOrderRow(COrder* pOrder) {
  if (!pOrder || !m_list.m_hWnd) return -1;
  const int row = m_list.InsertItem(
      m_list.GetItemCount(), MatchTimeText(pOrder->m_nOrderTime, "%Y/%m/%d %H:%M:%S").c_str());
  if (row < 0) return row;
  char price[64];
  std::snprintf(price, sizeof price, "%g", pOrder->m_dPrice);
  const std::string texts[kColumnCount] = {
      std::string(),
      win::LoadStringText(IDS_MATCH_TRADE_TYPE_BASE + static_cast<UINT>(pOrder->m_nTradeType)),
      pOrder->FormatOTString(DealMgr()->GetCreditType(), 1),
      pOrder->FormatSymbolString(1),
      MatchIntText(pOrder->m_nVolume),
      price,
      MatchNumberText("%.0f", pOrder->m_dMatchValues[0]),
      MatchNumberText("%.0f", pOrder->m_dMatchValues[1]),
      MatchIntText(static_cast<int>(pOrder->m_dMatchValues[2])),
      pOrder->m_strOrderNo};
  for (int c = 1; c < kColumnCount; ++c) m_list.SetItemText(row, c, texts[c].c_str());
  m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(pOrder));
  const COLORREF text = XTPPaintManager()->GetXtremeColor(kMatchRowTextColor);
  if (pOrder->m_nSide == NX_SIDE_BUY) m_list.SetItemColors(row, text, GetColor(kMatchBuyBackColor));
  if (pOrder->m_nSide == NX_SIDE_SELL)
    m_list.SetItemColors(row, text, GetColor(kMatchSellBackColor));
  return row;
}

BOOL CViewMatch::QueryFutOptMatches() {
  const int selected = m_comboTradeType.m_hWnd ? m_comboTradeType.GetCurSel() : -1;
  if (selected < 0) return FALSE;
  const int tradeType = static_cast<int>(m_comboTradeType.GetItemData(selected));
  return MatchRunMatchQuery(
      this,
      [tradeType](ITSObject* object, ITSRequest** request) {
        NXP_TFX_QUERY_INFO info{};
        info.nFlag = 0;
        info.nTradeType = COrderUtil::Transform(tradeType);
        info.nFirst = 1;  // a first query, of today (date 0)
        return NXPRequest_TFXQueryMatch(object, request, &info);
      },
      [](ITSResult* result, ITSResultRecords** records) {
        return NXPResult_TFXQueryMatch(result, records, nullptr);
      },
      [this](ITSResultRecords* records) { return LoadFutOptMatches(records); });
}

BOOL CViewMatch::LoadFutOptMatches(ITSResultRecords* pMatches) {
  ClearView();
  const std::size_t size =
      pMatches ? static_cast<std::size_t>(std::max(0, pMatches->GetRecordSize())) : 0;
  for (int i = 0; pMatches && i < pMatches->GetCount(); ++i) {
    std::unique_ptr<COrder> order = ImportQueryOrder(
        pMatches->GetRecord(i), size, &COrder::ImportFutOptQueryMatchData, "futures match query");
    if (!order) continue;
    const int row = InsertFutOptMatchRow(order.get());
    if (row < 0) continue;
    order.release()->m_nViewData = row;
  }
  FitListColumnsToText(&m_list);
  return TRUE;
}

int CViewMatch::InsertFutOptMatchRow(COrder* pOrder) {
  if (!pOrder || !m_list.m_hWnd) return -1;
  const int row = m_list.InsertItem(m_list.GetItemCount(),
                                    MatchTimeText(pOrder->m_nOrderTime, "%Y/%m/%d").c_str());
  if (row < 0) return row;
  m_list.SetItemText(row, 1, MatchTimeText(pOrder->m_nOrderTime, "%H:%M:%S").c_str());
  for (int c = 2; c < kColumnCount; ++c) m_list.SetItemText(row, c, kNoData);
  m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(pOrder));
  return row;
}

void CViewMatch::ClearView() {
  CViewTitleListView::ClearView();
  SetTotals(0, 0, 0, 0, 0);
}

int CViewMatch::OnViewRefresh(int) {
  FitListColumnsToText(&m_list);
  return 1;
}
