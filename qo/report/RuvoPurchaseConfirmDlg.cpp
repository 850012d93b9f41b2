/*
 * Builds, signs and sends one application within the OK click, with m_nState deciding what the
 * buttons do. OnInitDialog fills the panel from m_pOrder and enters the ready state; OnOK moves to
 * sending and runs Send, which creates m_pRequest, adds the account block, has it signed, hands it
 * to the deal model and judges the result. OnCancel withdraws a request under way before it
 * closes. SetOrder and SetAccountInfo must come before the modal run, since the panel needs the
 * order and the request needs the account.
 */
#include "qo/report/RuvoPurchaseConfirmDlg.h"

#include <cstdio>
#include <cstring>

#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/session/UidMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

constexpr UINT kPurchaseTitleFormat = 61157;
constexpr UINT kPurchaseActionText = 61152;
constexpr UINT kPurchaseOkText = 61151;
constexpr UINT kPurchaseSendingCancelText = 61148;
constexpr UINT kPurchaseSignRefused = 61145;
constexpr UINT kPurchaseAnswerUnreadable = 61146;
constexpr UINT kPurchaseAccountRefused = 61149;
constexpr UINT kPurchaseNotCreated = 61150;
constexpr UINT kPurchaseCancelledByUser = 61154;
constexpr UINT kPurchaseCodeCaption = 37438;
constexpr UINT kPurchaseMessageCaption = 37439;
constexpr UINT kPurchaseBadQuantity = 67600;

// The formats of the texts that hold a %s.
std::string PurchaseFormatWith(UINT id, const std::string& text) {
  // Plain text replacement, not printf: the first "%s" is filled and percent signs in the text
  // stay as they are. "Apply: %s" with "Buy" gives "Apply: Buy"; a format without "%s" comes back
  // unchanged and the text is dropped.
  const std::string format = win::LoadStringText(id);
  const std::size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + text + format.substr(at + 2);
}

}  // namespace

CRuvoPurchaseConfirmDlg::CRuvoPurchaseConfirmDlg(int nCommand, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_nCommand(nCommand) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 260, 110, "");
}

CRuvoPurchaseConfirmDlg::~CRuvoPurchaseConfirmDlg() {
  // Send keeps the request when it fails before its last lines, so that reference is dropped here.
  if (m_pRequest) m_pRequest->Release();
  // The block holds the account's password.
  std::memset(&m_account, 0, sizeof m_account);
}

// A deal kind not named here signs as type 2, so a new kind needs its own line if it must sign
// otherwise.
int CRuvoPurchaseConfirmDlg::SignAccountType(int nKind) {
  if (nKind == DEAL_STOCK || nKind == DEAL_FOREIGN) return 1;
  if (nKind == DEAL_HK) return 3;
  return 2;
}

std::string CRuvoPurchaseConfirmDlg::ApplicationSymbol(const std::string& symbolId) {
  char tradeId[20];
  std::memset(tradeId, 0, sizeof tradeId);
  // strnlen bounds the read to the buffer, in case the trade id fills all 20 bytes without a
  // terminator.
  if (MVGetTradeID(symbolId.c_str(), tradeId)) return std::string(tradeId, strnlen(tradeId, 20));
  // The fallback cuts at the last dot: "A.B.TW" gives "A.B". An id without a dot, or whose last
  // dot is its first character, is returned whole, so a non-empty id never yields an empty symbol.
  const std::size_t dot = symbolId.rfind('.');
  if (dot == std::string::npos || dot == 0) return symbolId;
  return symbolId.substr(0, dot);
}

int CRuvoPurchaseConfirmDlg::ApplicationDate(const std::string& tsid, std::time_t now) {
  QOV_TDATE tdate{};
  std::time_t when = now;
  // The service's trading date wins over the clock; now counts only when the service has no date
  // to give.
  if (QOVGetTDate(tsid.c_str(), -1, &tdate)) when = static_cast<std::time_t>(tdate.tLast);
  std::tm local{};
  localtime_r(&when, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets before the parts are packed
  // as decimal digits.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::string CRuvoPurchaseConfirmDlg::GetMessageText() const {
  std::string text;
  if (m_message.m_hWnd) m_message.GetWindowText(text);
  return text;
}

void CRuvoPurchaseConfirmDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CRuvoPurchaseConfirmDlg::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // The controls are created before the base OnInitDialog so that they exist when DoDataExchange
  // binds them by id.
  m_placeholder.Create("", WS_CHILD | SS_LEFT, rc(7, 7, 253, 55), this, kPlaceholderId);
  m_message.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 60, 253, 86), this, kMessageId);
  m_btnOk.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(70, 90, 125, 104),
                 this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(135, 90, 190, 104),
                     this, IDCANCEL);
  CDialog::OnInitDialog();
  SetWindowText(
      PurchaseFormatWith(kPurchaseTitleFormat, win::LoadStringText(kPurchaseActionText)).c_str());

  // The panel is created through its run-time class name; if that class is not registered, the
  // dialog's initialization fails.
  CRuntimeClass* rcDetail = CRuntimeClass::FromName("CDetail");
  m_pDetail.reset(rcDetail ? dynamic_cast<CDetail*>(rcDetail->CreateObject()) : nullptr);
  if (!m_pDetail || !m_pDetail->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                                       this, kDetailId, nullptr))
    return FALSE;
  CWnd* placeholder = GetDlgItem(kPlaceholderId);
  if (!placeholder || !m_pOrder) return FALSE;
  CRect where;
  placeholder->GetWindowRect(&where);
  // GetWindowRect gives screen coordinates, while a child window is moved in its parent's client
  // coordinates.
  ScreenToClient(&where);
  placeholder->ShowWindow(SW_HIDE);
  m_pDetail->MoveWindow(&where);
  char quantity[32], price[64];
  std::snprintf(quantity, sizeof quantity, "%d", m_pOrder->m_nVolume);
  // Four decimals whatever the price: 12.5 is shown as "12.5000".
  std::snprintf(price, sizeof price, "%.4f", m_pOrder->m_dPrice);
  m_pDetail->SetValues(m_pOrder->FormatSymbolString(1), quantity, price,
                       win::LoadStringText(kPurchaseActionText));
  SetState(kStateReady);
  return TRUE;
}

void CRuvoPurchaseConfirmDlg::SetState(int n) {
  m_nState = n;
  m_btnOk.SetWindowText(win::LoadStringText(kPurchaseOkText).c_str());
  if (n == kStateReady) {
    m_btnOk.EnableWindow(TRUE);
  } else if (n == kStateSending) {
    m_btnCancel.SetWindowText(win::LoadStringText(kPurchaseSendingCancelText).c_str());
    m_btnOk.EnableWindow(FALSE);
  } else {
    m_btnOk.EnableWindow(FALSE);
  }
}

// Withdraws both the deal model's request and the dialog's own. The pointer is cleared after the
// release, so a second call or the destructor does not release it again.
void CRuvoPurchaseConfirmDlg::CancelRequest() {
  DealMgr()->CancelRequest();
  if (m_pRequest) {
    m_pRequest->Cancel();
    m_pRequest->Release();
    m_pRequest = nullptr;
  }
}

void CRuvoPurchaseConfirmDlg::OnCancel() {
  if (m_nState == kStateSending) {
    ShowMessageBoxId(this, kPurchaseCancelledByUser, 0);
    CancelRequest();
  }
  EndDialog(IDCANCEL);
}

// Looks for a readable text by the error code first, then by the numeric result code. Without
// either, the raw code and description are shown on two captioned lines; when both are empty the
// text is empty too, so an empty return does not mean success.
std::string CRuvoPurchaseConfirmDlg::CodeFailureText(ITSResult* pResult) {
  const std::string code = pResult->GetErrorCode() ? pResult->GetErrorCode() : "";
  const std::string message = pResult->GetDescription() ? pResult->GetDescription() : "";
  std::string text;
  CDealMgr* model = DealMgr();
  if ((!code.empty() && model->XferErrorCode(code, text)) ||
      model->XferErrorCode(pResult->GetResultCode(), text))
    return text;
  if (code.empty() && message.empty()) return std::string();
  return win::LoadStringText(kPurchaseCodeCaption) + ":" + code + "\n" +
         win::LoadStringText(kPurchaseMessageCaption) + ":" + message;
}

void CRuvoPurchaseConfirmDlg::OnOK() {
  // A further OK while sending or after a failure does nothing, so one dialog sends at most one
  // application.
  if (m_nState != kStateReady || !m_pOrder) return;
  SetState(kStateSending);
  CDealMgr* model = DealMgr();
  // This reference only tests that a connection object exists; Send fetches its own.
  ITSObject* object = model->GetTSObject();
  if (!object) return;
  object->Release();
  std::string message;
  const SendEnd end = Send(message);
  if (end == SendEnd::Accepted) {
    EndDialog(IDOK);
  } else if (end == SendEnd::Failed) {
    m_message.SetWindowText(message.c_str());
    SetState(kStateFailed);
  }
}

CRuvoPurchaseConfirmDlg::SendEnd CRuvoPurchaseConfirmDlg::Send(std::string& message) {
  CDealMgr* model = DealMgr();
  const std::string active = model->GetActServiceTSID();
  // An offering without shares to apply for is no application: it is not sent.
  if (m_pOrder->m_nVolume < 1) {
    message = win::LoadStringText(kPurchaseBadQuantity);
    return SendEnd::Failed;
  }
  // The active service decides whose users are searched; the order's own service stands in when
  // none is active.
  CUidMgr* uids =
      GetUidMgrArray().FindTradeService(active.empty() ? m_pOrder->m_strServiceID : active);
  if (!uids) return SendEnd::Stopped;
  NXP_PURCHASEORDER_PARAM param;
  // Zeroing first leaves every field not set below at 0 instead of stack contents.
  std::memset(&param, 0, sizeof param);
  win::CopyUtf8Prefix(ApplicationSymbol(m_pOrder->m_strSymbol), param.szSymbol,
                      sizeof param.szSymbol);
  param.nDate = ApplicationDate(active, std::time(nullptr));
  ITSObject* object = model->GetTSObject();
  const int made = NXPRequest_PurchaseOrder(object, &m_pRequest, &param);
  if (object) object->Release();
  if (!made || !m_pRequest) {
    message = win::LoadStringText(kPurchaseNotCreated);
    return SendEnd::Failed;
  }
  // The account block goes in before the signing, and the signing comes before the sending; keep
  // this order.
  if (m_pRequest->AddAccInfo(&m_account) < 0) {
    message = win::LoadStringText(kPurchaseAccountRefused);
    return SendEnd::Failed;
  }
  // The account's identity text names the signer; a block without one signs as the service's
  // current user.
  std::string uid(m_account.szID, strnlen(m_account.szID, sizeof m_account.szID));
  if (uid.empty()) uid = uids->GetCurrentUid();
  if (!model->RequestDoSign(active, uid, m_pRequest, SignAccountType(m_pOrder->m_nDealType), this,
                            -1, NXP_CADATA_REQUEST)) {
    message = win::LoadStringText(kPurchaseSignRefused);
    return SendEnd::Failed;
  }
  ITSResult* result = nullptr;
  if (!model->HandleRequest(m_pRequest, &result, 0) || !result) {
    // A result may be handed back even when the call reports failure, and it still has to be
    // released.
    if (result) result->Release();
    return SendEnd::Failed;
  }
  bool failed = false;
  if (result->GetResultCode() != 0) {
    message = CodeFailureText(result);
    failed = true;
  } else {
    // Result code 0 is not enough: the answer must also read as a purchase verdict, or the
    // application counts as failed. The verdict's content is not used, so it is released at once.
    ITSResultPurchaseOrder* verdict = nullptr;
    if (NXPResult_PurchaseOrder(result, &verdict) && verdict)
      verdict->Release();
    else
      message = win::LoadStringText(kPurchaseAnswerUnreadable);
  }
  result->Release();
  m_pRequest->Release();
  m_pRequest = nullptr;
  // The flag is needed beside the text because CodeFailureText can return an empty message for a
  // refused application.
  return failed || !message.empty() ? SendEnd::Failed : SendEnd::Accepted;
}
