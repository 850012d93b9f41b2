/*
 * Builds and shows the code and message text of an order in a small modal box. With an order, the
 * dialog asks the trading server while it initialises; without one, it formats two texts supplied
 * by the caller. The stock and futures paths fill different query structures, then share one
 * template that runs the request steps, releases the interfaces and hands the records to a pick
 * function. A failing step puts its number in the box and its detail in the log. The text is
 * complete before the window is sized, since the width is measured from it.
 */
#include "qo/report/ViewErrMsgBox.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <typeinfo>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoUtil/QoLogMgr.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewTexts.h"
#include "win/ButtonTexts.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CViewErrMsgBox, CDialog)

namespace {

constexpr UINT kErrBoxCodeLabelId = 37438;
constexpr UINT kErrBoxMessageLabelId = 37439;
constexpr UINT kErrBoxStepFailedId = 62510;
constexpr int kErrBoxMargin = 14;
constexpr int kErrBoxAccKindStock = 1;
constexpr int kErrBoxAccKindFutOpt = 2;

// Truncates to size - 1 characters and terminates explicitly, because strncpy adds no terminator
// when the source fills the space: "ABCDEFG" into 6 bytes gives "ABCDE". size must be at least 1,
// or size - 1 wraps around.
void ErrBoxCopyText(char* dst, size_t size, const std::string& src) {
  std::strncpy(dst, src.c_str(), size - 1);
  dst[size - 1] = '\0';
}

// A record field may use its full width without a terminator, so the length search stops at size.
std::string ErrBoxField(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

bool ErrBoxIsFutOptDeal(int nDealType) {
  return nDealType == 1 || nDealType == 2 || nDealType == 3 || nDealType == 6;
}

// A record is the order's when it is the only one, or when one of its keys names the order.
bool ErrBoxIsOrdersRecord(const NXP_QUERYORDER_RECORD& rec, int nCount, const COrder& order) {
  // nCount is the answer's full record count. A sole record is accepted even if its keys differ
  // from the order's numbers.
  if (nCount == 1) return true;
  const std::string keys[2] = {ErrBoxField(rec.szOrderNo, sizeof rec.szOrderNo),
                               ErrBoxField(rec.szOID, sizeof rec.szOID)};
  // Either key may match either of the order's two numbers. Blanks on both sides are excluded,
  // since two missing numbers would otherwise compare equal and select another order's record.
  for (const std::string& key : keys) {
    if (key.empty()) continue;
    if ((!order.m_strOrderNoFallback.empty() && key == order.m_strOrderNoFallback) ||
        (!order.m_strOrderNo.empty() && key == order.m_strOrderNo))
      return true;
  }
  return false;
}

}  // namespace

// The first CR LF separates the two lines, and FitToText splits there to measure them.
std::string FormatOrderErrorText(const std::string& strCode, const std::string& strMessage) {
  return win::LoadStringText(kErrBoxCodeLabelId) + ":" + strCode + "\r\n" +
         win::LoadStringText(kErrBoxMessageLabelId) + ":" + strMessage;
}

// Returns a local date as the decimal number yyyymmdd: 5 March 2024 has tm_year 124 and tm_mon 2,
// giving 20240000 + 300 + 5 = 20240305. The current time stands in when the lookup fails or yields
// a date that is not positive.
int GetServiceTradeDate(const std::string& strServiceText, int nTradeType) {
  QOV_TDATE date{};
  time_t t = 0;
  if (QOVGetTDate(strServiceText.c_str(), CDealMgr::ConvertTT2TDateType(nTradeType), &date) &&
      date.tDate > 0)
    t = static_cast<time_t>(date.tDate);
  else
    t = std::time(nullptr);
  std::tm tmv{};
  localtime_r(&t, &tmv);
  return (tmv.tm_year + 1900) * 10000 + (tmv.tm_mon + 1) * 100 + tmv.tm_mday;
}

// Swaps 7 and 8, folds 100 into 199, and passes 0 to 6, 9 and 10 through. Other values, negatives
// included, become 99.
int QueryTradeKindOf(int nTradeType) {
  switch (nTradeType) {
    case 7:
      return 8;
    case 8:
      return 7;
    case 100:
    case 199:
      return 199;
    default:
      return (nTradeType >= 0 && nTradeType <= 6) || nTradeType == 9 || nTradeType == 10
                 ? nTradeType
                 : 99;
  }
}

// A null pOrder is valid and makes BuildText use the stored texts instead of querying.
CViewErrMsgBox::CViewErrMsgBox(const std::string& strServiceText, COrder* pOrder, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_pOrder(pOrder), m_strServiceText(strServiceText) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 160, 62, "");
}

// Note the parameter order: strSecond comes before strFirst. strFirst is shown as the code and
// strSecond as the message.
CViewErrMsgBox::CViewErrMsgBox(const std::string& strServiceText, const std::string& strSecond,
                               const std::string& strFirst, CWnd* pParent)
    : CViewErrMsgBox(strServiceText, nullptr, pParent) {
  m_strSecond = strSecond;
  m_strFirst = strFirst;
}

void CViewErrMsgBox::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kMessageId, m_message);
}

BOOL CViewErrMsgBox::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // The template's controls, made here: the message and the OK button under it.
  m_message.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 153, 33), this, kMessageId);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(55, 40, 105, 54), this, IDOK);
  CDialog::OnInitDialog();
  // The query runs inside this call, so initialisation waits for the answer. FitToText measures
  // the string itself, so it can run before the control receives the text.
  m_strText = BuildText();
  FitToText(m_strText);
  m_message.SetWindowText(m_strText.c_str());
  return TRUE;
}

void CViewErrMsgBox::Log(const char* szStep, const char* szDetail) const {
  CQoLogMgr::WriteLog(typeid(const CViewErrMsgBox*).name(), szStep, szDetail);
}

// The user sees the step number, while szStep and szDetail go to the log.
std::string CViewErrMsgBox::StepFailed(int nStep, const char* szStep, const char* szDetail) {
  Log(szStep, szDetail);
  return FormatNumberText(win::LoadStringText(kErrBoxStepFailedId), nStep);
}

std::string CViewErrMsgBox::BuildText() {
  if (!m_pOrder) return FormatOrderErrorText(m_strFirst, m_strSecond);
  return ErrBoxIsFutOptDeal(m_pOrder->m_nDealType) ? QueryFutOptText() : QueryStockText();
}

// The steps both queries share: object, request, account, run, code, typed records. The order's
// two texts come from the record the pick chooses; a failed step gives its numbered text.
template <class Info, class MakeFn, class ResultFn>
static std::string ErrBoxRunOrderQuery(CViewErrMsgBox* box, const COrder& order, const Info& info,
                                       int nAccKind, MakeFn make, const char* szRequest,
                                       ResultFn readResult, const char* szResult,
                                       std::string (*pick)(ITSResultRecords*, const COrder&),
                                       std::string (CViewErrMsgBox::*fail)(int, const char*,
                                                                           const char*)) {
  // The object is released at the end of the function, so after the null check every path has to
  // reach the release block; an early return there would leak it.
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return (box->*fail)(1, "GetTSObject", "ITSObject");
  std::string text;
  ITSRequest* request = nullptr;
  ITSResult* result = nullptr;
  ITSResultRecords* records = nullptr;
  NXP_ACCOUNT_INFO account{};
  // The chain stops at the first failing step, and each step needs both a success result and a
  // non-null output. Pointers of steps not reached stay null, which the release block relies on.
  if (!make(object, &request, &info) || !request) {
    text = (box->*fail)(2, szRequest, "FAIL");
  } else if (!DealMgr()->BuildRequestAccInfo(object, &account, order.m_strAccountID,
                                             order.m_strAccountID2, '5', nAccKind) ||
             request->AddAccInfo(&account) < 0) {
    text = (box->*fail)(3, "SetAccountInfo", "FAIL");
  } else if (!DealMgr()->HandleRequest(request, &result, 0) || !result) {
    text = (box->*fail)(4, "HandleRequest", "FAIL");
  } else if (result->GetResultCode() != 0) {
    text = (box->*fail)(5, "HandleRequest", "GetResultCode != 0");
  } else if (!readResult(result, &records, nullptr) || !records) {
    text = (box->*fail)(6, szResult, "FAIL");
  } else {
    // A count other than one is logged but is no failure; the pick still looks for the order's
    // record.
    if (records->GetCount() != 1)
      CQoLogMgr::WriteLog(typeid(const CViewErrMsgBox*).name(), "FAIL_HYPERLINK", "RECCOUNT");
    text = pick(records, order);
  }
  // Clears the account data from the stack after success and failure alike. It follows
  // HandleRequest because the request was given this structure's address.
  std::memset(&account, 0, sizeof account);
  // Interfaces are released in reverse order of acquisition. The text is an independent string, so
  // it outlives the records.
  if (records) records->Release();
  if (result) result->Release();
  if (request) request->Release();
  object->Release();
  return text;
}

namespace {

// The order's own record among the answer's (the order list may hold the day's other orders):
// its code and description. A record shorter than its kind is logged and read no further.
template <class Record, class OrderPart>
std::string ErrBoxPickRecord(ITSResultRecords* records, const COrder& order, const char* szWhat,
                             OrderPart part) {
  const int count = records->GetCount();
  const int size = records->GetRecordSize();
  // Longer records are accepted and their extra tail ignored; shorter ones would make the copy
  // below read past their end. An empty answer skips the check, as nothing is read from it.
  if (count > 0 && size < static_cast<int>(sizeof(Record))) {
    // Clamping to zero keeps a negative size from turning into a huge unsigned number in the log.
    traderecordimport::LogShort(szWhat, static_cast<std::size_t>(std::max(0, size)),
                                sizeof(Record));
    return std::string();
  }
  for (int i = 0; i < count; ++i) {
    const void* data = records->GetRecord(i);
    if (!data) continue;
    // The answer's bytes need not be aligned for the record.
    auto rec = std::make_unique<Record>();
    std::memcpy(rec.get(), data, sizeof(Record));
    // The reference points into this iteration's copy, so the texts are copied out before rec is
    // destroyed. The first matching record wins.
    const NXP_QUERYORDER_RECORD& o = part(*rec);
    if (ErrBoxIsOrdersRecord(o, count, order))
      return FormatOrderErrorText(ErrBoxField(o.szCode, sizeof o.szCode),
                                  ErrBoxField(o.szCodeMsg, sizeof o.szCodeMsg));
  }
  // No matching record gives an empty text, unlike a failed step, which gives a numbered one.
  return std::string();
}

std::string ErrBoxPickStockRecord(ITSResultRecords* records, const COrder& order) {
  return ErrBoxPickRecord<NXP_QUERYORDER_RECORD>(
      records, order, "order query",
      [](const NXP_QUERYORDER_RECORD& r) -> const auto& { return r; });
}

// The futures record wraps the common order part in a member, so the lambda returns that member;
// the stock record is itself the order part.
std::string ErrBoxPickFutOptRecord(ITSResultRecords* records, const COrder& order) {
  return ErrBoxPickRecord<NXP_TFX_QUERYORDER_RECORD>(
      records, order, "futures order query",
      [](const NXP_TFX_QUERYORDER_RECORD& r) -> const auto& { return r.order; });
}

}  // namespace

std::string PickOrderErrorText(ITSResultRecords* pRecords, const COrder& order, BOOL bFutOpt) {
  if (!pRecords) return std::string();
  return bFutOpt ? ErrBoxPickFutOptRecord(pRecords, order) : ErrBoxPickStockRecord(pRecords, order);
}

std::string CViewErrMsgBox::QueryStockText() {
  NXP_QUERY_INFO info{};
  // The date lookup takes the order's raw trade type, while the query field below takes the
  // transformed one.
  info.nTDate = GetServiceTradeDate(m_strServiceText, m_pOrder->m_nTradeType);
  info.nTradeType = COrderUtil::Transform(m_pOrder->m_nTradeType);
  info.nFlag = 1;
  ErrBoxCopyText(info.szOrderNoFallback, sizeof info.szOrderNoFallback,
                 m_pOrder->m_strOrderNoFallback);
  return ErrBoxRunOrderQuery(this, *m_pOrder, info, kErrBoxAccKindStock, NXPRequest_QueryOrder,
                             "NXPRequest_QueryOrder", NXPResult_QueryOrder, "NXPResult_QueryOrder",
                             ErrBoxPickStockRecord, &CViewErrMsgBox::StepFailed);
}

std::string CViewErrMsgBox::QueryFutOptText() {
  NXP_TFX_QUERY_INFO info{};
  // Keeps just the bit of value 2: flags 3 give 2, flags 5 give 0.
  info.nFlag = m_pOrder->m_nOrderFlags & 2;
  info.nTradeType = COrderUtil::Transform(m_pOrder->m_nTradeType);
  info.nTDate = GetServiceTradeDate(m_strServiceText, m_pOrder->m_nTradeType);
  info.nFirst = 1;
  ErrBoxCopyText(info.szOrderNoFallback, sizeof info.szOrderNoFallback,
                 m_pOrder->m_strOrderNoFallback);
  ErrBoxCopyText(info.szOrderNo, sizeof info.szOrderNo, m_pOrder->m_strOrderNo);
  return ErrBoxRunOrderQuery(this, *m_pOrder, info, kErrBoxAccKindFutOpt, NXPRequest_TFXQueryOrder,
                             "NXPRequest_TFXQueryOrder", NXPResult_TFXQueryOrder,
                             "NXPResult_TFXQueryOrder", ErrBoxPickFutOptRecord,
                             &CViewErrMsgBox::StepFailed);
}

// Widens the message, the dialog and the button position for long text; heights stay as they are,
// and the box is not made narrower.
void CViewErrMsgBox::FitToText(const std::string& strText) {
  if (!m_hWnd || !m_message.m_hWnd) return;
  CClientDC dc(this);
  // A fresh device context holds the system font, so the dialog's font is selected for the widths
  // to fit; the old one is put back before the context goes away.
  CFont* old = dc.SelectObject(GetFont());
  int w = 0;
  const size_t br = strText.find("\r\n");
  // GetTextExtent measures a single line and does not break at CR LF, so the wider half decides:
  // 80 and 200 pixels give 200, plus the margin 14 makes 214.
  if (br == std::string::npos) {
    w = dc.GetTextExtent(strText).cx;
  } else {
    w = std::max(dc.GetTextExtent(strText.substr(0, br)).cx,
                 dc.GetTextExtent(strText.substr(br + 2)).cx);
  }
  dc.SelectObject(old);
  w += kErrBoxMargin;
  CRect rcMsg;
  m_message.GetWindowRect(&rcMsg);
  // GetWindowRect reports screen coordinates, but a child window is positioned in its parent's
  // client coordinates.
  ScreenToClient(&rcMsg);
  if (w < rcMsg.Width()) return;
  m_message.SetWindowPos(nullptr, rcMsg.left, rcMsg.top, w, rcMsg.Height(), SWP_NOACTIVATE);
  CRect rcDlg;
  GetWindowRect(&rcDlg);
  SetWindowPos(nullptr, 0, 0, w + kErrBoxMargin, rcDlg.Height(), SWP_NOMOVE | SWP_NOZORDER);
  if (CWnd* ok = GetDlgItem(IDOK)) {
    CRect rcOk;
    ok->GetWindowRect(&rcOk);
    ScreenToClient(&rcOk);
    // Centres the button in the new width: with w 214 and a button 75 wide, 228 / 2 - 37 puts its
    // left edge at 77.
    ok->SetWindowPos(nullptr, (w + kErrBoxMargin) / 2 - rcOk.Width() / 2, rcOk.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
  }
}
