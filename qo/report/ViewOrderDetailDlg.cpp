#include "qo/report/ViewOrderDetailDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/TradeDetailRec.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewErrMsgBox.h"
#include "qo/report/ViewMessages.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CViewOrderDetailDlg, CDialog)

namespace {

constexpr DWORD kDtlGridStyle = 0x50810115;
constexpr UINT kDtlCloseText = 59250;
constexpr UINT kDtlCancelText = 59251;
constexpr UINT kDtlNoResultText = 37490;
constexpr UINT kDtlOrderNoLabel = 59266;
constexpr int kDtlAccKindStock = 1;
constexpr int kDtlAccKindFutOpt = 2;
constexpr int kDtlRemainItem = 3;
constexpr int kDtlGridGap = 6;

struct DtlDetailColumn {
  UINT nCaption;
  int nWidth;
  int nAlignment;  // 1 centre, 2 right
  BOOL bVisible;
};
constexpr DtlDetailColumn kDtlColumns[CViewOrderDetailDlg::kColumnCount] = {
    {59257, 110, 1, TRUE}, {59267, 110, 1, TRUE}, {59264, 130, 1, TRUE}, {59258, 100, 2, FALSE},
    {59259, 85, 2, TRUE},  {37136, 96, 2, TRUE},  {59260, 96, 2, TRUE},  {59261, 96, 2, TRUE},
    {59262, 96, 2, TRUE},  {59263, 110, 1, TRUE}};

std::string DtlS(UINT id) { return win::LoadStringText(id); }

bool DtlIsFutOptDeal(int nDealType) {
  return nDealType == 1 || nDealType == 2 || nDealType == 3 || nDealType == 6;
}
bool DtlIsStockDeal(int nDealType) { return nDealType == 0 || nDealType == 5; }

void DtlCopyText(char* dst, size_t size, const std::string& src) {
  std::strncpy(dst, src.c_str(), size - 1);
  dst[size - 1] = '\0';
}

std::string DtlPrintf(const char* format, const std::string& a, const std::string& b) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str());
  return buf;
}

std::string DtlTradeTypeText(int nTradeType) {
  switch (nTradeType) {
    case 0:
      return DtlS(37145);
    case 1:
      return DtlS(37146);
    case 2:
      return DtlS(37147);
    case 9:
      return DtlS(37199);
    default:
      return std::string();
  }
}

std::string DtlUnitText(int nTradeType) {
  switch (nTradeType) {
    case 0:
    case 2:
      return DtlS(59252);
    case 1:
    case 9:
      return DtlS(59254);
    default:
      return DtlS(59253);
  }
}

std::string DtlOffsetText(int nOffset) {
  switch (nOffset) {
    case 0:
      return DtlS(37276);
    case 1:
      return DtlS(37277);
    case 2:
      return DtlS(37278);
    case 3:
      return DtlS(37369);
    default:
      return std::string();
  }
}

std::string DtlCondText(int nCond) {
  switch (nCond) {
    case 'F':
      return DtlS(37282);
    case 'I':
      return DtlS(37283);
    case 'R':
      return DtlS(37279);
    default:
      return std::string();
  }
}

std::string DtlDateText(int32_t t) {
  if (t <= 0) return std::string();
  const time_t tt = t;
  std::tm tmv{};
  localtime_r(&tt, &tmv);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d", &tmv);
  return buf;
}

CXTPReportRecord* DtlChild0(CXTPReportRecord* pRecord) {
  if (!pRecord || !pRecord->HasChildren()) return nullptr;
  CXTPReportRecords* childs = pRecord->GetChilds();
  return childs->GetCount() > 0 ? childs->GetAt(0) : nullptr;
}

// A remaining volume below zero (the broker's cancels and matches exceed the order) shows "--"
// and counts as none.
void DtlSetRemainCell(CXTPReportRecord* pRecord, int nRemain, int nUnit) {
  if (!pRecord) return;
  if (auto* cell = dynamic_cast<CXTPReportRecordItemNumber*>(pRecord->GetItem(kDtlRemainItem))) {
    cell->SetValue(nRemain < 0 ? 0 : nRemain / nUnit);
    cell->SetCaption(nRemain < 0 ? "--" : "");
  }
}

}  // namespace

// ---- The header ----

void COrderSideBadge::SetTexts(int nSide, const std::string& s1, const std::string& s2,
                               const std::string& s3, const std::string& s4, BOOL bClear) {
  if (nSide != 'N' || bClear) m_nSide = nSide;
  const std::string* in[4] = {&s1, &s2, &s3, &s4};
  for (int i = 0; i < 4; ++i)
    if (!in[i]->empty() || bClear) m_texts[i] = *in[i];
  if (m_hWnd) Invalidate();
}

void COrderSideBadge::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  const COLORREF oldText = dc.GetTextColor();
  const int oldMode = dc.SetBkMode(TRANSPARENT);

  // The badge: two characters stacked, in the side's colours.
  const std::string side = DtlS(m_nSide == 'B' ? 37143 : m_nSide == 'S' ? 37144 : 37142);
  CFont* regular = GetFont();
  LOGFONT lf{};
  if (regular) regular->GetObject(sizeof lf, &lf);
  lf.lfHeight = -27;
  lf.lfWidth = -14;
  lf.lfWeight = 800;
  CFont big;
  big.CreateFontIndirect(&lf);
  CFont* oldFont = dc.SelectObject(&big);
  CRect badge(rc.left, rc.top, rc.left + dc.GetTextExtent("國").cx + 6, rc.bottom);
  const COLORREF outer = GetColor(m_nSide == 'B' ? 0 : m_nSide == 'S' ? 1 : 5);
  const COLORREF inner = GetColor(m_nSide == 'B' ? 2 : m_nSide == 'S' ? 3 : 6);
  dc.FillSolidRect(&badge, outer);
  CRect in = badge;
  in.DeflateRect(2, 2);
  dc.FillSolidRect(&in, inner);
  dc.SetTextColor(outer);
  // The first character on the upper half, the rest on the lower.
  size_t first = side.empty() ? 0 : 1;
  while (first < side.size() && (static_cast<unsigned char>(side[first]) & 0xC0) == 0x80) ++first;
  CRect upper(in.left, in.top, in.right, in.top + in.Height() / 2);
  CRect lower(in.left, upper.bottom, in.right, in.bottom);
  const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  dc.DrawText(side.substr(0, first), &upper, fmt);
  dc.DrawText(side.substr(first), &lower, fmt);
  dc.SelectObject(oldFont);
  dc.SetTextColor(oldText);

  // The four lines, in the control's own font.
  CFont* prev = regular ? dc.SelectObject(regular) : nullptr;
  const int start = rc.left + kTextLeft;
  const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  const int h = dc.GetTextExtent("國").cy;
  CRect r1(start + 6, rc.top, start + 6 + dc.GetTextExtent(m_texts[0]).cx, rc.top + h);
  dc.DrawText(m_texts[0], &r1, line);
  CRect r2(r1.right + 6, rc.top, rc.right, rc.top + h);
  dc.DrawText(m_texts[1], &r2, line | DT_RIGHT);
  CRect r3(start + 6, r1.bottom + 6, rc.right, r1.bottom + 6 + h);
  dc.DrawText(m_texts[2], &r3, line);
  CRect r4(start + 6, r3.bottom + 6, rc.right, r3.bottom + 6 + h);
  dc.DrawText(m_texts[3], &r4, line);
  if (prev) dc.SelectObject(prev);
  dc.SetBkMode(oldMode);
}

// ---- The dialog ----

CViewOrderDetailDlg::CViewOrderDetailDlg(COrder* pOrder, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_pOrderOwned(pOrder), m_pOrder(pOrder) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 440, 230, "");
}

CViewOrderDetailDlg::~CViewOrderDetailDlg() {
  if (m_pPending) m_pPending->Release();
  m_pPending = nullptr;
  ReleaseResults();
}

void CViewOrderDetailDlg::ReleaseResults() {
  if (m_pStockDetails) m_pStockDetails->Release();
  if (m_pFutDetails) m_pFutDetails->Release();
  m_pStockDetails = m_pFutDetails = nullptr;
}

void CViewOrderDetailDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

int CViewOrderDetailDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_grid.CreateReport(this, kGridId, CRect(0, 0, 0, 0), 32, 16, 74, kDtlGridStyle)) return -1;
  return 0;
}

BOOL CViewOrderDetailDlg::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // The template's controls, made here.
  m_badge.Create("", WS_CHILD | WS_VISIBLE, rc(7, 7, 433, 44), this, kBadgeId);
  m_placeholder.Create("", WS_CHILD, rc(7, 50, 433, 200), this, kPlaceholderId);
  m_btnQuery.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(318, 208, 370, 222), this, kQueryId);
  m_btnClose.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(381, 208, 433, 222), this, kCloseId);
  CDialog::OnInitDialog();
  if (!m_pOrder) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CRect place, query;
  m_placeholder.GetWindowRect(&place);
  ScreenToClient(&place);
  m_placeholder.ShowWindow(SW_HIDE);
  m_btnQuery.GetWindowRect(&query);
  ScreenToClient(&query);
  if (m_grid.m_hWnd)
    m_grid.MoveWindow(place.left, place.top, place.Width(), query.top - kDtlGridGap - place.top);
  m_btnQuery.SetWindowText("Q");
  BuildColumns();
  SetIdle(TRUE);
  SetHeaderTexts();
  Query();
  return TRUE;
}

void CViewOrderDetailDlg::BuildColumns() {
  m_grid.ResetContent();
  const COrder& o = *m_pOrder;
  for (int i = 0; i < kColumnCount; ++i) {
    UINT caption = kDtlColumns[i].nCaption;
    if (i == kDtlRemainItem) {
      if (o.m_nDealType == 5 || (o.m_nDealType == 0 && o.m_nTradeType == 1))
        caption = 59268;
      else if (DtlIsFutOptDeal(o.m_nDealType))
        caption = 59269;
    }
    auto* col = new CQotReportCol;
    col->Setup(i, DtlS(caption), kDtlColumns[i].nWidth, FALSE, -1, FALSE, kDtlColumns[i].nAlignment,
               FALSE, kDtlColumns[i].bVisible, TRUE);
    m_grid.AddColumn(col);
  }
  m_grid.Populate();
}

void CViewOrderDetailDlg::SetIdle(BOOL bIdle) {
  m_nBusy = bIdle ? 0 : 1;
  if (m_btnClose.m_hWnd)
    m_btnClose.SetWindowText(DtlS(bIdle ? kDtlCloseText : kDtlCancelText).c_str());
  if (m_btnQuery.m_hWnd) m_btnQuery.EnableWindow(bIdle);
}

BOOL CViewOrderDetailDlg::IsStockDetail() const { return DtlIsStockDeal(m_pOrder->m_nDealType); }

void CViewOrderDetailDlg::Query() {
  SetIdle(FALSE);
  if (StartRequest())
    SetTimer(kTimeoutTimer, m_nTimeoutMs, nullptr);
  else
    SetIdle(TRUE);
}

BOOL CViewOrderDetailDlg::StartRequest() {
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return FALSE;
  const COrder& o = *m_pOrder;
  const int date = GetServiceTradeDate(GetActiveDockPaneName(this), o.m_nTradeType);
  ITSRequest* request = nullptr;
  int accKind = kDtlAccKindStock;
  BOOL made = FALSE;
  if (IsStockDetail()) {
    NXP_QUERY_INFO info{};
    info.nTDate = date;
    info.nTradeType = QueryTradeKindOf(o.m_nTradeType);
    info.nFlag = m_nFirstQuery;
    DtlCopyText(info.szOrderNoFallback, sizeof info.szOrderNoFallback, o.m_strOrderNoFallback);
    DtlCopyText(info.szOrderNo, sizeof info.szOrderNo, o.m_strOrderNo);
    made = NXPRequest_QueryOrderDetail(object, &request, &info);
  } else {
    NXP_TFX_QUERY_INFO info{};
    info.nFlag = 1;
    info.nTradeType = QueryTradeKindOf(o.m_nTradeType);
    info.nTDate = date;
    info.nFirst = m_nFirstQuery;
    DtlCopyText(info.szOrderNoFallback, sizeof info.szOrderNoFallback, o.m_strOrderNoFallback);
    DtlCopyText(info.szOrderNo, sizeof info.szOrderNo, o.m_strOrderNo);
    made = NXPRequest_TFXQueryOrderDetail(object, &request, &info);
    accKind = kDtlAccKindFutOpt;
  }
  BOOL sent = FALSE;
  if (made && request) {
    NXP_ACCOUNT_INFO account{};
    // A query the service cannot place with its account is not sent.
    const BOOL accounted = DealMgr()->BuildRequestAccInfo(object, &account, o.m_strAccountID,
                                                          o.m_strAccountID2, '5', accKind) &&
                           request->AddAccInfo(&account) >= 0;
    std::memset(&account, 0, sizeof account);
    NXP_NOTIFYPARAM notify{m_hWnd, NXP_REQUEST_DONE_MESSAGE, reinterpret_cast<LPARAM>(this),
                           nullptr};
    if (accounted && request->Call(&notify) >= 0) {
      if (m_pPending) m_pPending->Release();
      m_pPending = request;
      request = nullptr;
      sent = TRUE;
    }
  }
  if (request) request->Release();
  object->Release();
  return sent;
}

void CViewOrderDetailDlg::CancelQuery() {
  if (m_pPending) {
    m_pPending->Cancel();
    m_pPending->Release();
    m_pPending = nullptr;
  }
  SetIdle(TRUE);
  KillTimer(kTimeoutTimer);
}

BOOL CViewOrderDetailDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == NXP_REQUEST_DONE_MESSAGE) {
    // Only this dialog's own, still pending request counts.
    if (lParam == reinterpret_cast<LPARAM>(this) && m_pPending) OnRequestDone();
    *pResult = 1;
    return TRUE;
  }
  if (message == QOM_QUERY_RESULT) {
    OnReadResult();
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CViewOrderDetailDlg::OnRequestDone() {
  KillTimer(kTimeoutTimer);
  PostMessage(QOM_QUERY_RESULT, 0, 0);
}

void CViewOrderDetailDlg::OnReadResult() {
  if (!m_pPending) return;
  ITSResult* result = nullptr;
  if (FAILED(m_pPending->GetResult(&result)) || !result) {
    ShowMessageBox(this, DtlS(kDtlNoResultText).c_str(), MB_ICONERROR);
  } else if (const int code = result->GetResultCode(); code != 0) {
    std::string text;
    if (!DealMgr()->XferErrorCode(code, text))
      text = DtlPrintf("%s %s", result->GetDescription() ? result->GetDescription() : "",
                       result->GetErrorCode() ? result->GetErrorCode() : "");
    ShowMessageBox(this, text.c_str(), MB_ICONERROR);
  } else {
    ReleaseResults();
    const BOOL futOpt = !IsStockDetail();
    ITSResultRecords* records = nullptr;
    const int ok = futOpt ? NXPResult_TFXQueryOrderDetail(result, &records)
                          : NXPResult_QueryOrderDetail(result, &records);
    if (ok && records) {
      (futOpt ? m_pFutDetails : m_pStockDetails) = records;
      FillGrid(records, futOpt);
    }
  }
  if (result) result->Release();
  if (m_pPending) m_pPending->Release();
  m_pPending = nullptr;
  SetIdle(TRUE);
}

void CViewOrderDetailDlg::ClearRows() {
  CXTPReportRecords* records = m_grid.GetRecords();
  if (records) {
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* rec = dynamic_cast<CStockTradeRec*>(records->GetAt(i))) {
        if (CXTPReportRecord* child = DtlChild0(rec))
          if (auto* c = dynamic_cast<CStockTradeRec*>(child)) c->SetOrder(nullptr);
        delete rec->GetOrder();
        rec->SetOrder(nullptr);
      }
    records->RemoveAll();
  }
  ClearReportSortOrder(m_grid.GetReportHeader());
  m_grid.Populate();
}

void CViewOrderDetailDlg::FillGrid(ITSResultRecords* pRecords, BOOL bFutOpt) {
  ClearRows();
  // The order itself first, as the server took it in; its detail records below.
  auto* head = new COrder(*m_pOrder);
  head->m_nRemainVol = head->m_nLeg2RemainVol = m_pOrder->m_nVolume;
  head->m_nMatchVol = head->m_nCancelVol = head->m_nLeg2MatchVol = 0;
  head->m_dAvgPrice = head->m_dCurPrice = 0;
  head->m_nDetailCode = 0;
  m_grid.ReplaceRecord(new CDetailRec(head), TRUE, -1);
  COrder base(*m_pOrder);
  base.m_nRemainVol = base.m_nLeg2RemainVol = m_pOrder->m_nVolume;
  base.m_nMatchVol = base.m_nCancelVol = 0;
  base.m_nDetailCode = 0;
  base.m_dAvgPrice = base.m_dCurPrice = 0;
  const std::size_t size = static_cast<std::size_t>(std::max(0, pRecords->GetRecordSize()));
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    // A short or garbled record of the broker's is logged and shows nothing.
    const void* rec = pRecords->GetRecord(i);
    std::unique_ptr<COrder> copy =
        bFutOpt ? ImportQueryOrder(rec, size, &COrder::ImportFutOptQueryDetailData,
                                   "futures order detail query", &base)
                : ImportQueryOrder(rec, size, &COrder::ImportQueryDetailData, "order detail query",
                                   &base);
    if (copy) m_grid.ReplaceRecord(new CDetailRec(copy.release()), TRUE, -1);
  }
  ComputeRemaining();
  m_grid.Populate();
  if (bFutOpt) {
    CXTPReportRows* rows = m_grid.GetRows();
    for (int i = 0; rows && i < rows->GetCount(); ++i) rows->GetAt(i)->SetExpanded(TRUE);
  }
  m_grid.FitColumns(TRUE, -1, 10);
}

void CViewOrderDetailDlg::ComputeRemaining() {
  CXTPReportRecords* records = m_grid.GetRecords();
  if (!records) return;
  const int unit = GetVolUnitOf(*m_pOrder);
  for (int i = 1; i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
    if (!row || !row->GetOrder()) break;
    COrder* o = row->GetOrder();
    auto* prev = dynamic_cast<CStockTradeRec*>(records->GetAt(i - 1));
    const int before =
        prev && prev->GetOrder() ? prev->GetOrder()->m_nRemainVol : m_pOrder->m_nVolume;
    o->m_nRemainVol = before - o->m_nCancelVol - o->m_nMatchVol;
    DtlSetRemainCell(row, o->m_nRemainVol, unit);
    o->m_nRemainVol = std::max(0, o->m_nRemainVol);
    if (CXTPReportRecord* child = DtlChild0(row)) {
      const int before2 = prev && prev->GetOrder() && DtlChild0(prev)
                              ? prev->GetOrder()->m_nLeg2RemainVol
                              : m_pOrder->m_nVolume;
      o->m_nLeg2RemainVol = before2 - o->m_nCancelVol - o->m_nLeg2MatchVol;
      DtlSetRemainCell(child, o->m_nLeg2RemainVol, unit);
      o->m_nLeg2RemainVol = std::max(0, o->m_nLeg2RemainVol);
    }
  }
}

double CViewOrderDetailDlg::GetRowRemaining(CXTPReportRecord* pRecord) {
  auto* cell = pRecord ? dynamic_cast<CXTPReportRecordItemNumber*>(pRecord->GetItem(kDtlRemainItem))
                       : nullptr;
  return cell ? cell->GetValue() : -1;
}

int CViewOrderDetailDlg::GetVolUnitOf(const COrder& order) {
  if (order.m_nDealType == 4 || order.m_nTradeType == 1) return 1;
  const int unit = COrderUtil::GetVolUnit(order.m_nDealType, order.m_nTradeType, order.m_strSymbol);
  return unit > 0 ? unit : 1;
}

std::string CViewOrderDetailDlg::GetHeaderSymbolText(const COrder& o) {
  if (o.m_nDealType == 1 || o.m_nDealType == 2) return o.FormatSymbolString(0);
  if (o.m_nDealType == 3 || o.m_nDealType == 6) {
    std::string out;
    int side = 0;
    COrder::MergeOptFutID(o.m_nDealType, o.m_strSymbol, o.m_nLeg1Side, o.m_strLeg2Symbol,
                          o.m_nLeg2Side, out, side);
    return out;
  }
  return o.FormatSymbolString(1);
}

std::string CViewOrderDetailDlg::GetHeaderPriceText(const COrder& o) {
  if (o.m_nTradeType == 2) return DtlS(37231);
  const std::string unit = DtlS(DtlIsStockDeal(o.m_nDealType) ? 59255 : 59256);
  char format[32];
  if (o.m_nPriceDecimals < 0)
    std::snprintf(format, sizeof format, "%%f%%s");
  else
    std::snprintf(format, sizeof format, "%%.%df%%s", o.m_nPriceDecimals);
  char buf[128];
  if ((o.m_nPriceType == 4 || o.m_nPriceType == 24) && o.m_dPrice == 0)
    return DtlS(o.m_nPriceType == 4 ? 37229 : 37232);
  if (o.m_dPrice != 0) {
    std::snprintf(buf, sizeof buf, format, o.m_dPrice, unit.c_str());
    return buf;
  }
  if (o.m_nPriceType == 1) return DtlS(37226);
  if (o.m_nPriceType == 2) return DtlS(37227);
  std::snprintf(buf, sizeof buf, format, o.m_dPrice, "");
  return buf;
}

void CViewOrderDetailDlg::SetHeaderTexts() {
  const COrder& o = *m_pOrder;
  const int side = o.m_nDealType == 3 || o.m_nDealType == 6 ? o.m_nLeg2Side : o.m_nSide;
  const std::string t1 = DtlPrintf("%s %s", DtlDateText(o.m_nDate1), o.m_strAccountText);
  const std::string t2 = DtlPrintf("%s:%s", DtlS(kDtlOrderNoLabel), o.m_strOrderNo);
  const std::string symbol = GetHeaderSymbolText(o);
  std::string t3 = symbol;
  std::string t4;
  const int unit = GetVolUnitOf(o);
  char vol[64];
  std::snprintf(vol, sizeof vol, "%d%s", o.m_nVolume / unit, DtlUnitText(o.m_nTradeType).c_str());
  if (DtlIsStockDeal(o.m_nDealType)) {
    t3 = DtlTradeTypeText(o.m_nTradeType) + " " + o.FormatOTString(DealMgr()->GetCreditType(), 1) +
         " " + symbol;
    t4 = std::string(vol) + " " + GetHeaderPriceText(o);
  } else if (DtlIsFutOptDeal(o.m_nDealType)) {
    t4 = std::string(vol) + " " + GetHeaderPriceText(o) + " " + DtlOffsetText(o.m_nOffset) + " " +
         DtlCondText(o.m_nCond);
  }
  m_badge.SetTexts(side, t1, t2, t3, t4, FALSE);
}

void CViewOrderDetailDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimeoutTimer) {
    CancelQuery();
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

BOOL CViewOrderDetailDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kQueryId:
      if (m_nBusy) return TRUE;
      m_nFirstQuery = 0;
      Query();
      return TRUE;
    case kCloseId:
      if (m_nBusy)
        CancelQuery();
      else
        EndDialog(IDCANCEL);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CViewOrderDetailDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == kGridId && hdr->code == XTP_NM_REPORT_HYPERLINK) {
    auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    if (item->pRow && item->nHyperlink >= 0) OnStatusLink(item->pRow->GetRecord());
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CViewOrderDetailDlg::OnStatusLink(CXTPReportRecord* pRecord) {
  auto* row = dynamic_cast<CStockTradeRec*>(pRecord);
  if (!row || !row->GetOrder() || row->GetOrder()->m_nStatusKind == 1) return;
  CViewErrMsgBox box(GetActiveDockPaneName(this), row->GetOrder(), this);
  qoDoModal(&box, 0, 1, 0);
}

BOOL CViewOrderDetailDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_SYSKEYDOWN) {
    CButton* button = nullptr;
    int id = 0;
    if (pMsg->wParam == 'C') {
      button = &m_btnClose;
      id = kCloseId;
    } else if (pMsg->wParam == 'Q') {
      button = &m_btnQuery;
      id = kQueryId;
    }
    if (button && button->m_hWnd && button->IsWindowEnabled()) {
      PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->m_hWnd));
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CViewOrderDetailDlg::OnDestroy() {
  KillTimer(kTimeoutTimer);
  if (m_grid.m_hWnd) ClearRows();
  CDialog::OnDestroy();
}
