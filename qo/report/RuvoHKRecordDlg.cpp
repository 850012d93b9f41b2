#include "qo/report/RuvoHKRecordDlg.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeLog.h"
#include "toolkit/ReportRecord.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoHKRecordDlgBase, CDialog)

namespace {

constexpr DWORD kHKGridStyle = 0x50810115;
constexpr UINT kHKGridBitmap = 74;
// The captions of the two buttons.
constexpr UINT kHKQueryCaption = 743;
constexpr UINT kHKCloseCaption = 37240;
// The grid ends this far above the close button.
constexpr int kHKGridGap = 6;

// The number cell of a side that shows the side's text, also when that text is empty.
class CHKSideItem : public CReportRecordItemNumber {
 public:
  explicit CHKSideItem(int nSide)
      : CReportRecordItemNumber(nSide, -1, std::string(), std::string()),
        m_strSide(COrderUtil::FormatBSString(nSide)) {}
  std::string GetCaption(CXTPReportColumn*) override { return m_strSide; }

 private:
  std::string m_strSide;
};

}  // namespace

// ---- Rules ----

void AddHKSideItem(CStockTradeRec* pRecord, int nSide) {
  auto* item = new CHKSideItem(nSide);
  pRecord->AddItem(item);
  if (CDealMgr* deals = DealMgr()) SetItemSideColor(item, deals->GetActServiceTSID(), nSide);
}

ITSRequest* MakeHKPageRequest(ITSObject* object, const std::string& page,
                              const std::vector<HKPageParam>& params) {
  if (!object) return nullptr;
  ITSParam* list = nullptr;
  if (!NXPCreateTSParam(&list) || !list) return nullptr;
  BOOL filled = SUCCEEDED(list->SetCount(static_cast<int>(params.size())));
  for (std::size_t i = 0; filled && i < params.size(); ++i) {
    const int index = static_cast<int>(i);
    filled = SUCCEEDED(params[i].bNumber ? list->SetNumber(index, params[i].nNumber)
                                         : list->SetText(index, params[i].strText.c_str()));
  }
  ITSRequest* request = nullptr;
  if (!filled || !NXPRequest_MIXHKQueryData(object, &request, page.c_str(), list)) {
    if (request) request->Release();
    request = nullptr;
  }
  list->Release();
  return request;
}

std::vector<ViewFieldDef> MakeHKFieldTable(const std::vector<const char*>& names) {
  std::vector<ViewFieldDef> table(names.size() + 1);
  for (std::size_t i = 0; i <= names.size(); ++i) {
    ViewFieldDef& f = table[i];
    std::memset(&f, 0, sizeof f);
    f.nIndex = static_cast<int32_t>(i);
    if (i < names.size()) {
      std::snprintf(f.szName, sizeof f.szName, "%s", names[i]);
      f.nReserved = 1;
      f.nColumn = 1;
    }
  }
  return table;
}

std::string HKCodeBeforeStop(const std::string& text, bool bFirst, bool bWholeWithoutStop) {
  const std::size_t stop = bFirst ? text.find('.') : text.rfind('.');
  if (stop == std::string::npos) return bWholeWithoutStop ? text : std::string();
  return text.substr(0, stop);
}

BOOL ReadHKInt(const std::string& text, int* pValue) {
  *pValue = 0;
  if (text.empty()) return TRUE;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
    return FALSE;
  *pValue = static_cast<int>(value);
  return TRUE;
}

BOOL ReadHKDouble(const std::string& text, double* pValue) {
  *pValue = 0;
  if (text.empty()) return TRUE;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return FALSE;
  *pValue = value;
  return TRUE;
}

std::string FormatHKPrice(double price, int nDecimals) {
  char text[128];
  if (nDecimals < 0)
    std::snprintf(text, sizeof text, "%f", price);
  else
    std::snprintf(text, sizeof text, "%.*f", nDecimals, price);
  return text;
}

std::string FormatHKAmount(double value, int nDecimals) {
  char text[128];
  std::snprintf(text, sizeof text, "%.*f", nDecimals, value);
  return COrderUtil::ConvertNumber(std::string(text), -1);
}

// ---- The dialog ----

CRuvoHKRecordDlgBase::CRuvoHKRecordDlgBase(const COrder* pOrder, const std::string& strTradeId,
                                           CWnd* pParent, UINT nTemplateId)
    : CDialog(nTemplateId, pParent), m_pOrder(pOrder), m_strTradeId(strTradeId) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 520, 220, "");
}

CRuvoHKRecordDlgBase::~CRuvoHKRecordDlgBase() {
  // A result that comes after the dialog is gone finds nothing pending.
  ReleasePending();
}

int CRuvoHKRecordDlgBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_grid.CreateReport(this, kGridId, CRect(0, 0, 0, 0), 16, 16, kHKGridBitmap, kHKGridStyle))
    return -1;
  return 0;
}

BOOL CRuvoHKRecordDlgBase::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_placeholder.Create("", WS_CHILD, rc(7, 7, 513, 190), this, kPlaceholderId);
  m_btnQuery.Create(win::LoadStringText(kHKQueryCaption).c_str(),
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(400, 198, 453, 214), this, kQueryId);
  m_btnClose.Create(win::LoadStringText(kHKCloseCaption).c_str(),
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(460, 198, 513, 214), this, kCloseId);
  CDialog::OnInitDialog();
  PlaceGrid();
  BuildColumns();
  OnColumnsBuilt();
  if (GetTitleId()) SetWindowText(win::LoadStringText(GetTitleId()).c_str());
  FitColumns();
  Query();
  return TRUE;
}

void CRuvoHKRecordDlgBase::PlaceGrid() {
  CRect place, close;
  m_placeholder.GetWindowRect(&place);
  m_btnClose.GetWindowRect(&close);
  ScreenToClient(&place);
  ScreenToClient(&close);
  m_placeholder.ShowWindow(SW_HIDE);
  if (m_grid.m_hWnd)
    m_grid.MoveWindow(place.left, place.top, place.Width(),
                      std::max(0, close.top - kHKGridGap - place.top));
}

BOOL CRuvoHKRecordDlgBase::BuildColumns() {
  int count = 0;
  const ReportColumnDef* defs = GetColumnTable(&count);
  const BOOL built = BuildReportColumns(&m_grid, defs, count);
  if (m_grid.m_hWnd) m_grid.Populate();
  return built;
}

void CRuvoHKRecordDlgBase::FitColumns() {
  if (m_grid.m_hWnd) m_grid.FitColumns(TRUE, -1, 10);
}

void CRuvoHKRecordDlgBase::ClearGrid() {
  CXTPReportRecords* records = m_grid.m_hWnd ? m_grid.GetRecords() : nullptr;
  if (!records) return;
  // The records hold no order; removing them frees them.
  records->RemoveAll();
  m_grid.Populate();
}

void CRuvoHKRecordDlgBase::OnDestroy() {
  ClearGrid();
  ClearRows();
  CDialog::OnDestroy();
}

void CRuvoHKRecordDlgBase::EnableQuery(BOOL bEnable) {
  if (m_btnQuery.m_hWnd) m_btnQuery.EnableWindow(bEnable);
}

BOOL CRuvoHKRecordDlgBase::IsQueryEnabled() const {
  return m_btnQuery.m_hWnd && m_btnQuery.IsWindowEnabled();
}

// ---- The query ----

BOOL CRuvoHKRecordDlgBase::MakeRequest() {
  if (m_btnQuery.m_hWnd) m_btnQuery.EnableWindow(FALSE);
  if (!m_pOrder) return FALSE;
  CDealMgr* deals = DealMgr();
  ITSObject* object = deals ? deals->GetTSObject() : nullptr;
  if (!object) return FALSE;
  ITSRequest* request = MakeHKPageRequest(object, GetPageName(), GetPageParams());
  BOOL sent = FALSE;
  if (request) {
    NXP_ACCOUNT_INFO account;
    // The order's account as a Hong Kong account; a block the model cannot fill goes empty and
    // the broker refuses it.
    deals->BuildRequestAccInfo(object, &account, m_pOrder->m_strAccountID,
                               m_pOrder->m_strAccountID2, '5', QOV_ACC_HK);
    if (request->AddAccInfo(&account) >= 0) {
      const NXP_NOTIFYPARAM notify{m_hWnd, NXP_REQUEST_DONE_MESSAGE,
                                   reinterpret_cast<LPARAM>(this), nullptr};
      if (request->Call(&notify) >= 0) {
        ReleasePending();
        m_pPending = request;
        request = nullptr;
        sent = TRUE;
      }
    }
    std::memset(&account, 0, sizeof account);
  }
  if (request) request->Release();
  object->Release();
  return sent;
}

void CRuvoHKRecordDlgBase::Query() {
  if (!MakeRequest()) OnRequestNotMade();
}

void CRuvoHKRecordDlgBase::ReleasePending() {
  if (m_pPending) {
    m_pPending->Cancel();
    m_pPending->Release();
  }
  m_pPending = nullptr;
}

BOOL CRuvoHKRecordDlgBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                     LRESULT* pResult) {
  if (message == NXP_REQUEST_DONE_MESSAGE) {
    // Read outside the proxy's notification, and only for this dialog's pending request.
    if (lParam == reinterpret_cast<LPARAM>(this) && m_pPending) PostMessage(QOM_QUERY_RESULT, 0, 0);
    *pResult = 1;
    return TRUE;
  }
  if (message == QOM_QUERY_RESULT) {
    OnResultMessage();
    *pResult = 1;
    return TRUE;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CRuvoHKRecordDlgBase::OnResultMessage() {
  if (!m_pPending) return;
  ITSResult* result = nullptr;
  if (FAILED(m_pPending->GetResult(&result)) || !result) {
    if (!OnNoResult()) ShowMessageBox(this, win::LoadStringText(kNoResultText).c_str(), MB_ICONSTOP);
  } else if (const int code = result->GetResultCode(); code != 0) {
    std::string text;
    if (!DealMgr()->XferErrorCode(code, text)) {
      // The server's message, then its code.
      const char* message = result->GetDescription();
      const char* codeText = result->GetErrorCode();
      text = std::string(message ? message : "") + " " + (codeText ? codeText : "");
    }
    ShowMessageBox(this, text.c_str(), MB_ICONSTOP);
    OnErrorShown();
  } else {
    const char* answer = result->GetAnswer();
    OnRequestResult(answer ? answer : "");
  }
  if (result) result->Release();
  // Done: nothing to cancel any more.
  if (m_pPending) m_pPending->Release();
  m_pPending = nullptr;
}

void CRuvoHKRecordDlgBase::OnRequestResult(const std::string& strAnswer) {
  m_strAnswer = strAnswer;
  ShowRows();
}

void CRuvoHKRecordDlgBase::ShowRows() {
  if (m_btnQuery.m_hWnd) m_btnQuery.EnableWindow(TRUE);
  ClearRows();
  ClearGrid();
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  if (!CTradeViewParser::ParseXml(m_strAnswer, GetFieldTable(), rows, nullptr)) {
    OnRowsShown(FALSE);
    return;
  }
  int width = 0;
  for (const ViewFieldDef* f = GetFieldTable(); f->nColumn && f->szName[0]; ++f) ++width;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A row the page did not answer whole is left out.
    if (static_cast<int>(rows[i]->m_values.size()) < width || !ParseRow(*rows[i]))
      TradeLog().Write(QOLOG_ERROR, "%s: row %zu of %s unreadable, skipped",
                       GetRuntimeClass()->m_lpszClassName, i, GetPageName());
  }
  AddRecords();
  rows.clear();
  if (m_grid.m_hWnd) m_grid.Populate();
  FitColumns();
  OnRowsShown(TRUE);
}

BOOL CRuvoHKRecordDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    switch (LOWORD(wParam)) {
      case kQueryId:
        Query();
        return TRUE;
      case kCloseId:
        EndDialog(IDCANCEL);
        return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}
