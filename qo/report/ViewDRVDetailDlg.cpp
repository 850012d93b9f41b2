/*
 * Shows the steps of one order in a grid, fetched from the trading service while the dialog stays
 * usable. OnInitDialog lays out the controls and starts a query; SendRequest leaves the request in
 * m_pPending, its completion message posts QOM_QUERY_RESULT, and ReadAnswer builds the rows. A set
 * m_pPending means an answer is awaited; StopQuery, from the button or the timer, clears it, so
 * late messages find nothing to do. m_nKind picks the columns, request and records of stocks or of
 * futures and options. A click on a link runs a second, waiting query for the order's error text.
 */
#include "qo/report/ViewDRVDetailDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/DRVDetailDlgRules.h"
#include "qo/report/DRVDetailRecs.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewErrMsgBox.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CViewDRVDetailDlg, CDialog)

namespace {

constexpr DWORD kDvGridStyle = 0x50810115;
constexpr UINT kDvCloseText = 59250;
constexpr UINT kDvStopText = 59251;
constexpr UINT kDvNoAnswerText = 37490;
constexpr UINT kDvErrCodeLabel = 37438;
constexpr UINT kDvErrTextLabel = 37439;
constexpr UINT kDvShareUnitText = 37274;
constexpr int kDvGridGap = 6;
constexpr int kDvFitMinWidth = 10;
constexpr int kDvStockQueryKind = 4;
constexpr int kDvAccountKind = '5';
// Any account type of the account id: the order names its account by id alone.
constexpr int kDvAnyAccType = 0;
constexpr char kDvCaption[] = "委託明細";
constexpr char kDvQueryCaption[] = "查詢(&Q)";

#define DETAIL_COLUMN(index, caption, width, align) \
  {RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, 0, align, 0, 1, 1}

constexpr int kDvStockColumnCount = 10;
// The index of an entry equals its place in the table. BuildColumns counts on it when it swaps a
// caption through defs[nColumn], and the cell numbers in kDvStockRemain refer to the same columns.
const ReportColumnDef kDvStockColumns[kDvStockColumnCount] = {
    DETAIL_COLUMN(0, 61006, 96, 1),  DETAIL_COLUMN(1, 61007, 96, 1),
    DETAIL_COLUMN(2, 61199, 96, 2),  DETAIL_COLUMN(3, 61133, 96, 2),
    DETAIL_COLUMN(4, 61200, 110, 2), DETAIL_COLUMN(5, 61201, 96, 2),
    DETAIL_COLUMN(6, 61221, 96, 2),  DETAIL_COLUMN(7, 61143, 110, 1),
    DETAIL_COLUMN(8, 61015, 96, 1),  DETAIL_COLUMN(9, 61016, 96, 1)};
// Odd lots count in shares: columns 2, 4, 5 and 6 say so.
struct DvOddLotCaption {
  int nColumn;
  UINT nCaption;
};
constexpr DvOddLotCaption kDvOddLotCaptions[] = {{2, 61008}, {4, 61010}, {5, 61011}, {6, 61234}};

constexpr int kDvFutColumnCount = 11;
const ReportColumnDef kDvFutColumns[kDvFutColumnCount] = {
    DETAIL_COLUMN(0, 61001, 110, 2), DETAIL_COLUMN(1, 61006, 85, 1),
    DETAIL_COLUMN(2, 61146, 96, 1),  DETAIL_COLUMN(3, 61189, 96, 2),
    DETAIL_COLUMN(4, 61133, 96, 2),  DETAIL_COLUMN(5, 61229, 96, 2),
    DETAIL_COLUMN(6, 61173, 96, 2),  DETAIL_COLUMN(7, 61221, 96, 2),
    DETAIL_COLUMN(8, 61143, 96, 1),  DETAIL_COLUMN(9, 61015, 110, 1),
    DETAIL_COLUMN(10, 61016, 110, 1)};

// Which cells the remaining quantity reads and writes.
struct DvRemainColumns {
  // nRemain is the cell that gets the result. nStep is taken off in each row, nReduce just in
  // accepted ones; nMarker is overwritten with "--" from the second row on.
  int nMarker, nRemain, nReduce, nStep;
};
constexpr DvRemainColumns kDvStockRemain{2, 6, 4, 5};
constexpr DvRemainColumns kDvFutRemain{3, 7, 6, 5};

std::string DvS(UINT id) { return win::LoadStringText(id); }

template <std::size_t N>
void DvCopyField(char (&dst)[N], const std::string& src) {
  // At most 31 bytes go in, fewer when the field is smaller: a 40 byte number is cut to 31, and a
  // 10 byte field takes 9. With the zero fill before the copy the text ends in a null in either
  // case.
  const std::size_t n = std::min<std::size_t>(src.size(), std::min<std::size_t>(31, N - 1));
  std::memset(dst, 0, N);
  std::memcpy(dst, src.data(), n);
}

// The first child holds the second leg. A missing or childless record gives null, which
// DvCarryRemaining skips as the current row and counts as 0 as the row before.
CXTPReportRecord* DvFirstChild(CXTPReportRecord* pRecord) {
  if (!pRecord || !pRecord->HasChildren()) return nullptr;
  CXTPReportRecords* childs = pRecord->GetChilds();
  return childs->GetCount() > 0 ? childs->GetAt(0) : nullptr;
}

double DvCellValue(CXTPReportRecord* pRecord, int nColumn) {
  auto* cell =
      pRecord ? dynamic_cast<CXTPReportRecordItemNumber*>(pRecord->GetItem(nColumn)) : nullptr;
  return cell ? cell->GetValue() : 0;
}

// One row's remaining quantity against the row before: a negative one shows "--" and counts
// as none.
void DvCarryRemaining(CXTPReportRecord* pRow, CXTPReportRecord* pPrev, BOOL bStep,
                    const DvRemainColumns& cols, const std::string& unit) {
  if (!pRow) return;
  // With 10 left in the row before, a step of 3 and a reduction of 2 this gives 5 for an accepted
  // step and 7 otherwise.
  double remain = DvCellValue(pPrev, cols.nRemain) - (bStep ? DvCellValue(pRow, cols.nReduce) : 0) -
                  DvCellValue(pRow, cols.nStep);
  auto* cell = dynamic_cast<CXTPReportRecordItemNumber*>(pRow->GetItem(cols.nRemain));
  if (!cell) return;
  if (remain < 0) {
    cell->SetValue(0);
    cell->SetCaption("--");
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.0f%s", remain, unit.c_str());
  // The value stays a bare number for the next row's sum; the unit goes into the caption alone.
  cell->SetValue(remain);
  cell->SetCaption(text);
}

void DvLog(const char* step, const char* status) {
  CQoLogMgr::WriteLog(typeid(CViewDRVDetailDlg*).name(), step, status);
}

}  // namespace

// ---- The header ----

void CDetailHeaderStatic::SetTexts(int nSide, const std::string& s1, const std::string& s2,
                                   const std::string& s3, const std::string& s4, BOOL bForce) {
  // 'N' keeps the side shown so far, and an empty text keeps the old one unless bForce is set, so
  // a caller can change one part. Before the window exists the texts are just stored for the first
  // paint.
  if (nSide != 'N') m_nSide = nSide;
  const std::string* in[kTextCount] = {&s1, &s2, &s3, &s4};
  for (int i = 0; i < kTextCount; ++i)
    if (!in[i]->empty() || bForce) m_texts[i] = *in[i];
  if (m_hWnd) Invalidate();
}

void CDetailHeaderStatic::SetLine3(const std::string& text) {
  m_texts[kLine3] = text;
  if (m_hWnd) Invalidate();
}

void CDetailHeaderStatic::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc.GetTextColor();
  CXTPPaintManager* pm = XTPPaintManager();
  CFont* regular = pm ? pm->GetRegularFont() : GetFont();

  // The badge: its text's first two bytes over its last two, in the side's colours.
  LOGFONT lf{};
  if (regular) regular->GetObject(sizeof lf, &lf);
  lf.lfHeight = -27;
  lf.lfWidth = -14;
  lf.lfWeight = 800;
  CFont badgeFont;
  badgeFont.CreateFontIndirect(&lf);
  CFont* oldFont = dc.SelectObject(&badgeFont);
  // Sized by one full-width character in the badge font plus 6, so that font has to be selected
  // first.
  const CRect badge(rc.left, rc.top, rc.left + dc.GetTextExtent("國").cx + 6, rc.bottom);
  const COLORREF outer = GetColor(m_nSide == 'B' ? 0 : m_nSide == 'S' ? 1 : 5);
  const COLORREF inner = GetColor(m_nSide == 'B' ? 2 : m_nSide == 'S' ? 3 : 6);
  dc.FillSolidRect(&badge, outer);
  CRect in = badge;
  in.DeflateRect(2, 2);
  dc.FillSolidRect(&in, inner);
  dc.SetTextColor(outer);
  // The cut works on Big5 because a Chinese character takes two bytes there and three in UTF-8. A
  // text of two characters puts one in each half; a text of one character shows it in both.
  const std::string bytes = win::Utf8ToBig5(DRVSideBadgeText(m_nSide));
  const std::string upperText = win::Big5ToUtf8(bytes.substr(0, 2));
  const std::string lowerText = win::Big5ToUtf8(bytes.size() >= 2 ? bytes.substr(bytes.size() - 2)
                                                                   : bytes);
  const CRect upper(in.left, in.top, in.right, in.top + in.Height() / 2);
  const CRect lower(in.left, upper.bottom, in.right, in.bottom);
  const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  CRect r = upper;
  dc.DrawText(upperText, &r, centred);
  r = lower;
  dc.DrawText(lowerText, &r, centred);
  dc.SelectObject(oldFont);
  dc.SetTextColor(oldText);

  // The texts, each a single line as high as its text; an empty one takes no room.
  CFont* prev = regular ? dc.SelectObject(regular) : nullptr;
  const int left = rc.left + kTextLeft;
  const UINT line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  auto height = [&](const std::string& t) { return t.empty() ? 0 : dc.GetTextExtent(t).cy; };
  int top = rc.top;
  const int h1 = std::max(height(m_texts[kLine1Left]), height(m_texts[kLine1Right]));
  const int leftWidth =
      m_texts[kLine1Left].empty() ? 0 : dc.GetTextExtent(m_texts[kLine1Left]).cx;
  CRect r1(left, top, left + leftWidth, top + h1);
  if (!m_texts[kLine1Left].empty()) dc.DrawText(m_texts[kLine1Left], &r1, line);
  CRect r2(r1.right + kGap, top, rc.right, top + h1);
  if (!m_texts[kLine1Right].empty()) dc.DrawText(m_texts[kLine1Right], &r2, line | DT_RIGHT);
  top += h1;
  for (int i : {kLine2, kLine3}) {
    if (m_texts[i].empty()) continue;
    top += kGap;
    const int h = height(m_texts[i]);
    CRect ri(left, top, rc.right, top + h);
    dc.DrawText(m_texts[i], &ri, line);
    top += h;
  }
  if (prev) dc.SelectObject(prev);
  dc.SetBkMode(oldMode);
}

// ---- The dialog ----

CViewDRVDetailDlg::CViewDRVDetailDlg(int nKind, COrder* pOrder, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_nKind(nKind), m_pOrder(pOrder) {
  // The dialog keeps the order's pointer and does not delete it, so the order must outlive the
  // dialog. The rows hold copies instead.
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 460, 240, kDvCaption);
}

CViewDRVDetailDlg::~CViewDRVDetailDlg() {
  ReleasePending();
  if (m_pStockList) m_pStockList->Release();
  if (m_pFutList) m_pFutList->Release();
}

void CViewDRVDetailDlg::ReleasePending() {
  if (m_pPending) m_pPending->Release();
  // Null is the sign for no awaited answer, tested by OnMessage, ReadAnswer and StopQuery.
  m_pPending = nullptr;
}

int CViewDRVDetailDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_grid.CreateReport(this, kGridId, CRect(0, 0, 0, 0), 32, 16, 74, kDvGridStyle)) return -1;
  return 0;
}

BOOL CViewDRVDetailDlg::OnInitDialog() {
  auto du = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // The template's controls.
  m_header.Create("", WS_CHILD | WS_VISIBLE, du(7, 7, 453, 48), this, kHeaderId);
  m_placeholder.Create("", WS_CHILD | WS_VISIBLE, du(7, 54, 453, 208), this, kPlaceholderId);
  m_btnQuery.Create(kDvQueryCaption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, du(334, 216, 390, 232),
                    this, kQueryId);
  m_btnClose.Create(DvS(kDvCloseText).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                    du(397, 216, 453, 232), this, kCloseId);
  CDialog::OnInitDialog();
  // Everything after this relies on m_pOrder, so a dialog without one ends before any column or
  // query is made.
  if (!m_pOrder) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CRect place, query;
  m_placeholder.GetWindowRect(&place);
  ScreenToClient(&place);
  m_btnQuery.GetWindowRect(&query);
  ScreenToClient(&query);
  // The grid takes the placeholder's left, top and width, but its bottom is 6 pixels above the
  // query button, so it does not follow the placeholder's height.
  if (m_grid.m_hWnd)
    m_grid.MoveWindow(place.left, place.top, place.Width(), query.top - kDvGridGap - place.top);
  m_placeholder.ShowWindow(SW_HIDE);
  BuildColumns();
  SetUiState(0);
  m_grid.FitColumns(TRUE, -1, kDvFitMinWidth);
  FillHeader();
  StartQuery();
  return TRUE;
}

void CViewDRVDetailDlg::BuildColumns() {
  if (m_nKind == kKindFutOpt) {
    BuildReportColumns(&m_grid, kDvFutColumns, kDvFutColumnCount);
    return;
  }
  // The shared table is constant, so odd lots (trade type 1) change the captions in a copy.
  ReportColumnDef defs[kDvStockColumnCount];
  std::copy(std::begin(kDvStockColumns), std::end(kDvStockColumns), defs);
  if (m_pOrder->m_nTradeType == 1)
    for (const DvOddLotCaption& c : kDvOddLotCaptions) defs[c.nColumn].nCaption = c.nCaption;
  BuildReportColumns(&m_grid, defs, kDvStockColumnCount);
}

int CViewDRVDetailDlg::GetRemainColumn() const {
  return (m_nKind == kKindFutOpt ? kDvFutRemain : kDvStockRemain).nRemain;
}
int CViewDRVDetailDlg::GetMarkerColumn() const {
  return (m_nKind == kKindFutOpt ? kDvFutRemain : kDvStockRemain).nMarker;
}

void CViewDRVDetailDlg::SetUiState(int nState) {
  // 0 is idle, 1 is a running query. One button serves as close and as stop, and OnCommand reads
  // this state to tell which was meant, so its text has to change along.
  m_nUiState = nState;
  if (m_btnClose.m_hWnd) m_btnClose.SetWindowText(DvS(nState ? kDvStopText : kDvCloseText).c_str());
  if (m_btnQuery.m_hWnd) m_btnQuery.EnableWindow(nState == 0);
}

void CViewDRVDetailDlg::FillHeader() {
  const DRVDetailHeaderTexts h = MakeDRVDetailHeader(*m_pOrder);
  m_header.SetTexts(h.nSide, h.texts[0], h.texts[1], h.texts[2], h.texts[3]);
}

void CViewDRVDetailDlg::SetPriceLine(double dPrice) {
  m_header.SetLine3(MakeDRVDetailPriceLine(*m_pOrder, dPrice));
}

// ---- The query ----

void CViewDRVDetailDlg::StartQuery() {
  SetUiState(1);
  if (SendRequest())
    SetTimer(kTimeoutTimer, m_nTimeoutMs, nullptr);
  else
    SetUiState(0);
}

BOOL CViewDRVDetailDlg::SendRequest() {
  CDealMgr* mgr = DealMgr();
  ITSObject* object = mgr ? mgr->GetTSObject() : nullptr;
  if (!object) return FALSE;
  const COrder& o = *m_pOrder;
  // Owned here until Call accepts it; then m_pPending takes over and the local pointer is nulled,
  // so the release at the end drops just a request that was not sent.
  ITSRequest* request = nullptr;
  BOOL made = FALSE;
  if (m_nKind == kKindFutOpt) {
    NXP_TFX_QUERY_INFO info{};
    info.nFlag = 1;
    info.nTradeType = QueryTradeKindOf(o.m_nTradeType);
    // The detail kind's third field is the first-query flag; it carries no date.
    info.nTDate = m_nFirstQuery;
    DvCopyField(info.szOrderNoFallback, o.m_strOrderNoFallback);
    DvCopyField(info.szOrderNo, o.m_strOrderNo);
    made = NXPRequest_TFXQueryOrderDetail(object, &request, &info);
  } else {
    NXP_QUERY_INFO info{};
    info.nTDate = GetServiceTradeDate(GetActiveDockPaneName(this), o.m_nTradeType);
    info.nTradeType = kDvStockQueryKind;
    // Here the first-query flag sits in nFlag and nTDate is a real date, unlike in the futures
    // request, where nTDate carries the flag.
    info.nFlag = m_nFirstQuery;
    DvCopyField(info.szOrderNoFallback, o.m_strOrderNoFallback);
    DvCopyField(info.szOrderNo, o.m_strOrderNo);
    made = NXPRequest_QueryOrderDetail(object, &request, &info);
  }
  BOOL sent = FALSE;
  if (made && request) {
    NXP_ACCOUNT_INFO account{};
    mgr->BuildRequestAccInfo(object, &account, o.m_strAccountID, o.m_strAccountID2, kDvAccountKind,
                             kDvAnyAccType);
    request->AddAccInfo(&account);
    std::memset(&account, 0, sizeof account);
    // The dialog's own address travels as the lParam, by which OnMessage tells its request's
    // message from another's.
    NXP_NOTIFYPARAM notify{m_hWnd, NXP_REQUEST_DONE_MESSAGE, reinterpret_cast<LPARAM>(this),
                           nullptr};
    if (request->Call(&notify) >= 0) {
      ReleasePending();
      m_pPending = request;
      request = nullptr;
      sent = TRUE;
    }
  }
  if (request) request->Release();
  object->Release();
  return sent;
}

void CViewDRVDetailDlg::StopQuery() {
  if (m_pPending) {
    m_pPending->Cancel();
    ReleasePending();
  }
  SetUiState(0);
  KillTimer(kTimeoutTimer);
}

BOOL CViewDRVDetailDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == NXP_REQUEST_DONE_MESSAGE) {
    // Only this dialog's own, still pending request counts.
    if (lParam == reinterpret_cast<LPARAM>(this) && m_pPending) {
      // The wait is over, so the time-out must not stop the request now. Reading is posted and not
      // done here, which lets the notification return first; the buttons stay in the running state
      // until ReadAnswer ends.
      KillTimer(kTimeoutTimer);
      PostMessage(QOM_QUERY_RESULT, 0, 0);
    }
    *pResult = 0;
    return TRUE;
  }
  if (message == QOM_QUERY_RESULT) {
    ReadAnswer();
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CViewDRVDetailDlg::ReadAnswer() {
  // A stop or a time-out in between dropped the request.
  if (!m_pPending) return;
  ITSResult* result = nullptr;
  if (FAILED(m_pPending->GetResult(&result)) || !result) {
    ShowMessageBox(this, DvS(kDvNoAnswerText).c_str(), MB_ICONERROR);
  } else if (const int code = result->GetResultCode(); code != 0) {
    std::string text;
    CDealMgr* mgr = DealMgr();
    // The trading model's own text for the code comes first; failing that, the service's
    // description and code are shown, each empty when null.
    if (!mgr || !mgr->XferErrorCode(code, text)) {
      const char* message = result->GetDescription();
      const char* codeText = result->GetErrorCode();
      text = std::string(message ? message : "") + " " + (codeText ? codeText : "");
    }
    ShowMessageBox(this, text.c_str(), MB_ICONERROR);
  } else if (m_nKind == kKindFutOpt) {
    // The list of the previous answer goes before the new one is taken; the last list is kept
    // until the next one or the destructor.
    if (m_pFutList) m_pFutList->Release();
    m_pFutList = nullptr;
    if (NXPResult_TFXQueryOrderDetail(result, &m_pFutList) && m_pFutList)
      BuildFutOptRows(m_pFutList);
  } else {
    if (m_pStockList) m_pStockList->Release();
    m_pStockList = nullptr;
    if (NXPResult_QueryOrderDetail(result, &m_pStockList) && m_pStockList)
      BuildStockRows(m_pStockList);
  }
  // Reached from each branch above, so after an error the user can query again; the old rows stay
  // in that case.
  ReleasePending();
  SetUiState(0);
  if (result) result->Release();
}

// ---- The rows ----

void CViewDRVDetailDlg::ClearRows() {
  if (CXTPReportRecords* records = m_grid.GetRecords()) {
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i))) {
        // The rows' orders are copies made by AddRow and freed here, before RemoveAll takes away
        // the records that lead to them. The pointer is nulled so that no record is left with a
        // deleted order.
        delete row->GetOrder();
        row->SetOrder(nullptr);
      }
    records->RemoveAll();
  }
  ClearReportSortOrder(m_grid.GetReportHeader());
}

void CViewDRVDetailDlg::AddRow(CXTPReportRecord* pRow) {
  // Every row holds the order it tells of, for its links.
  if (auto* trade = dynamic_cast<CStockTradeRec*>(pRow)) trade->SetOrder(new COrder(*m_pOrder));
  m_grid.AddRecord(pRow);
}

void CViewDRVDetailDlg::BuildStockRows(ITSResultQueryOrderDetail* pList) {
  ClearRows();
  const int count = pList ? pList->GetCount() : 0;
  // Without records the order itself supplies one row. Otherwise the first usable record gives the
  // price line and a summary row ahead of its own row, so 3 records make 4 rows, and
  // ComputeRemaining starts from the summary.
  if (count == 0) {
    SetPriceLine(m_pOrder->m_dPrice);
    NXP_QUERYORDERDETAIL_RECORD own;
    MakeStockDetailFromOrder(*m_pOrder, &own);
    AddRow(new CDRVStockDetailRec(&own, TRUE));
  } else {
    for (int i = 0; i < count; ++i) {
      const NXP_QUERYORDERDETAIL_RECORD* rec = pList->GetRecord(i);
      if (!rec) continue;
      // Asks for an empty grid and not for i == 0, because null records are skipped: if record 0
      // is null, record 1 gives the summary.
      if (m_grid.GetRecords()->GetCount() == 0) {
        SetPriceLine(rec->dPrice);
        const NXP_QUERYORDERDETAIL_RECORD summary = MakeStockDetailSummary(*rec);
        AddRow(new CDRVStockDetailRec(&summary, FALSE));
      }
      AddRow(new CDRVStockDetailRec(rec, FALSE));
    }
  }
  FinishRows();
}

void CViewDRVDetailDlg::BuildFutOptRows(ITSResultTFXQueryOrderDetail* pList) {
  ClearRows();
  const int count = pList ? pList->GetCount() : 0;
  // Same order of rows as in BuildStockRows: one from the order when the list is empty, else a
  // summary ahead of the records. The summary has to stay first, as ComputeRemaining takes row 0
  // for the start.
  if (count == 0) {
    SetPriceLine(m_pOrder->m_dPrice);
    NXP_TFX_QUERYORDERDETAIL_RECORD own;
    MakeFutOptDetailFromOrder(*m_pOrder, &own);
    AddRow(new CDRVTFXQueryDetailRec(&own, TRUE));
  } else {
    for (int i = 0; i < count; ++i) {
      const NXP_TFX_QUERYORDERDETAIL_RECORD* rec = pList->GetRecord(i);
      if (!rec) continue;
      if (m_grid.GetRecords()->GetCount() == 0) {
        SetPriceLine(rec->dPrice);
        const NXP_TFX_QUERYORDERDETAIL_RECORD summary = MakeFutOptDetailSummary(*rec);
        AddRow(new CDRVTFXQueryDetailRec(&summary, FALSE));
      }
      AddRow(new CDRVTFXQueryDetailRec(rec, FALSE));
    }
  }
  FinishRows();
}

void CViewDRVDetailDlg::FinishRows() {
  // The order counts: the quantities are worked out on the records, Populate makes the rows from
  // them, and the expanding and numbering below work on rows. Fitting comes last so that it meets
  // the final captions.
  ComputeRemaining();
  m_grid.Populate();
  if (m_nKind == kKindFutOpt) {
    if (CXTPReportRows* rows = m_grid.GetRows())
      for (int i = 0; i < rows->GetCount(); ++i) rows->GetAt(i)->SetExpanded(TRUE);
    NumberRows();
  }
  m_grid.FitColumns(TRUE, -1, kDvFitMinWidth);
}

void CViewDRVDetailDlg::ComputeRemaining() {
  CXTPReportRecords* records = m_grid.GetRecords();
  if (!records) return;
  const DvRemainColumns& cols = m_nKind == kKindFutOpt ? kDvFutRemain : kDvStockRemain;
  const std::string unit =
      COrderUtil::GetVolUnitType(m_pOrder->m_nDealType, m_pOrder->m_nTradeType) == 1
          ? DvS(kDvShareUnitText)
          : std::string();
  // Row 0 holds the starting quantity and is left as it is. Each row reads the result just stored
  // in the one before, so the loop must run downwards: from 10, steps of 3 and 2 without
  // reductions leave 7 and 5.
  for (int i = 1; i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
    if (!row) break;
    auto* prev = dynamic_cast<CStockTradeRec*>(records->GetAt(i - 1));
    if (!prev) continue;
    if (CXTPReportRecordItem* marker = row->GetItem(cols.nMarker)) marker->SetCaption("--");
    // The acceptance of the step decides for its second leg as well; a missing leg is skipped by
    // DvCarryRemaining.
    const BOOL step = row->IsAccepted() != 0;
    DvCarryRemaining(row, prev, step, cols, unit);
    DvCarryRemaining(DvFirstChild(row), DvFirstChild(prev), step, cols, unit);
  }
  m_grid.Populate();
  if (CXTPReportRows* rows = m_grid.GetRows())
    for (int i = 0; i < rows->GetCount(); ++i) rows->GetAt(i)->SetExpanded(TRUE);
}

void CViewDRVDetailDlg::NumberRows() {
  CXTPReportRows* rows = m_grid.GetRows();
  if (!rows) return;
  int number = 0;
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    // Only the steps are numbered, not their second legs.
    if (!row || row->GetParentRow()) continue;
    auto* record = dynamic_cast<CStockTradeRec*>(row->GetRecord());
    auto* cell =
        record ? dynamic_cast<CXTPReportRecordItemNumber*>(record->GetItem(0)) : nullptr;
    if (!cell) continue;
    ++number;
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    cell->SetValue(number);
    cell->SetCaption(text);
  }
}

// ---- Commands, keys, links ----

void CViewDRVDetailDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimeoutTimer) {
    // A time-out ends like a press of the stop button; StopQuery also kills the timer, so it does
    // not fire again.
    StopQuery();
    return;
  }
  CDialog::OnTimer(nIDEvent);
}

BOOL CViewDRVDetailDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kQueryId:
      // A command can come in although the button is disabled while a query runs; a second query
      // would replace the pending one.
      if (m_nUiState) return TRUE;
      // From here on queries are no longer marked as the first; the one OnInitDialog starts goes
      // out with the flag's initial value.
      m_nFirstQuery = 0;
      StartQuery();
      return TRUE;
    case kCloseId:
      // While a query runs the press just stops it and the dialog stays open; the next press
      // closes it.
      if (m_nUiState)
        StopQuery();
      else
        EndDialog(IDCANCEL);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CViewDRVDetailDlg::PreTranslateMessage(MSG* pMsg) {
  // Alt+C and Alt+Q press the buttons. The virtual key of a letter equals its capital, so one
  // comparison covers both cases. The click is posted as a WM_COMMAND and takes the way of a mouse
  // click through OnCommand; with the button disabled the key goes on to the base class.
  if (pMsg && pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == 'C' || pMsg->wParam == 'Q')) {
    CButton& button = pMsg->wParam == 'C' ? m_btnClose : m_btnQuery;
    const int id = pMsg->wParam == 'C' ? kCloseId : kQueryId;
    if (button.m_hWnd && button.IsWindowEnabled()) {
      PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CViewDRVDetailDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == kGridId && hdr->code == XTP_NM_REPORT_HYPERLINK) {
    auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    if (item->pRow && item->pItem && item->nHyperlink >= 0) OnHyperlink(item->pRow->GetRecord());
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CViewDRVDetailDlg::OnHyperlink(CXTPReportRecord* pRecord) {
  auto* row = dynamic_cast<CStockTradeRec*>(pRecord);
  COrder* order = row ? row->GetOrder() : nullptr;
  if (!order || order->m_nStatusKind == 1) return;
  CDealMgr* mgr = DealMgr();
  ITSObject* object = mgr ? mgr->GetTSObject() : nullptr;
  if (!object) {
    DvLog("GetTSObject", "ITSObject");
    return;
  }
  // Decided by the order's deal type and not by m_nKind; the same flag later picks the reader of
  // the result and the record size to expect.
  const bool futOpt = order->m_nDealType == DEAL_FUTURE || order->m_nDealType == DEAL_OPTION ||
                      order->m_nDealType == DEAL_OPT_SPREAD ||
                      order->m_nDealType == DEAL_FUT_SPREAD;
  ITSRequest* request = nullptr;
  BOOL made = FALSE;
  if (futOpt) {
    NXP_TFX_QUERY_INFO info{};
    info.nFlag = order->m_nOrderFlags & 2;
    info.nTradeType = COrderUtil::Transform(order->m_nTradeType);
    info.nTDate = 1;
    DvCopyField(info.szOrderNoFallback, order->m_strOrderNo);
    made = NXPRequest_TFXQueryOrder(object, &request, &info);
  } else {
    NXP_QUERY_INFO info{};
    info.nTDate = GetServiceTradeDate(GetActiveDockPaneName(this), order->m_nTradeType);
    info.nTradeType = COrderUtil::Transform(order->m_nTradeType);
    info.nFlag = 1;
    DvCopyField(info.szOrderNoFallback, order->m_strOrderNoFallback);
    made = NXPRequest_QueryOrder(object, &request, &info);
  }
  const char* requestName = futOpt ? "NXPRequest_TFXQueryOrder" : "NXPRequest_QueryOrder";
  const char* resultName = futOpt ? "NXPResult_TFXQueryOrder" : "NXPResult_QueryOrder";
  ITSResult* result = nullptr;
  ITSResultRecords* list = nullptr;
  // Each branch is one step that can fail: it logs and skips the rest, and control meets at the
  // releases below. The query waits in HandleRequest, so the answer is read in the same call.
  if (!made || !request) {
    DvLog(requestName, "FAIL");
  } else {
    NXP_ACCOUNT_INFO account{};
    mgr->BuildRequestAccInfo(object, &account, order->m_strAccountID, order->m_strAccountID2,
                             kDvAccountKind, kDvAnyAccType);
    const int set = request->AddAccInfo(&account);
    std::memset(&account, 0, sizeof account);
    if (set < 0) {
      DvLog("SetAccountInfo", "FAIL");
    } else if (!mgr->HandleRequest(request, &result, 0) || !result) {
      DvLog("HandleRequest", "FAIL");
    } else if (const int code = result->GetResultCode(); code != 0) {
      DvLog("HandleRequest", "GetResultCode != 0");
      std::string text;
      if (!mgr->XferErrorCode(code, text)) {
        const char* codeText = result->GetErrorCode();
        const char* message = result->GetDescription();
        text = DvS(kDvErrCodeLabel) + ":" + (codeText ? codeText : "") + "\n" + DvS(kDvErrTextLabel) +
               ":" + (message ? message : "");
      }
      ShowMessageBox(this, text.c_str(), MB_ICONERROR);
    } else if (!(futOpt ? NXPResult_TFXQueryOrder(result, &list) : NXPResult_QueryOrder(result, &list)) ||
               !list) {
      DvLog(resultName, "FAIL");
    } else if (list->GetRecordSize() < static_cast<int>(futOpt ? sizeof(NXP_TFX_QUERYORDER_RECORD)
                                                                 : sizeof(NXP_QUERYORDER_RECORD))) {
      // The records are read through a cast pointer below, so a record smaller than its structure
      // must not get there.
      DvLog(resultName, "FAIL");
    } else {
      if (list->GetCount() != 1) DvLog("FAIL_HYPERLINK", "RECCOUNT");
      if (list->GetCount() >= 1) {
        // The day's list may hold other orders too: the order's own record tells its error.
        // A futures record starts with its first leg's order record.
        auto orderAt = [&](int i) { return static_cast<const NXP_QUERYORDER_RECORD*>(list->GetRecord(i)); };
        // The first record stands in when no order number matches.
        const NXP_QUERYORDER_RECORD* pick = orderAt(0);
        for (int i = 0; i < list->GetCount(); ++i) {
          // Empty numbers are passed over, as one would match an order whose own number is empty.
          const std::string no = DetailRecText(orderAt(i)->szOrderNo);
          if (!no.empty() && (no == order->m_strOrderNo || no == order->m_strOrderNoFallback)) {
            pick = orderAt(i);
            break;
          }
        }
        const std::string codeText = DetailRecText(pick->szCode);
        const std::string message = DetailRecText(pick->szCodeMsg);
        const std::string text =
            DvS(kDvErrCodeLabel) + ":" + codeText + "\n" + DvS(kDvErrTextLabel) + ":" + message;
        ShowMessageBox(this, text.c_str(), MB_ICONERROR);
      }
    }
  }
  if (list) list->Release();
  if (result) result->Release();
  if (request) request->Release();
  object->Release();
}

void CViewDRVDetailDlg::OnDestroy() {
  KillTimer(kTimeoutTimer);
  // ClearRows is what frees the rows' order copies, so it has to run while the grid window and its
  // records still exist, before the base class.
  if (m_grid.m_hWnd) ClearRows();
  CDialog::OnDestroy();
}
