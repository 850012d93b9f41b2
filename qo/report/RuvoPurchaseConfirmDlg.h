#pragma once
// The confirmation of an application for a public offering: the offering's symbol, quantity,
// price and the action in a caption and value panel; OK builds the application, has it signed
// with the customer's certificate (the kit may ask for the key's passphrase) and sends it to its
// end. The dialog ends with OK only when the broker accepted; a failure stays open with its text
// and OK disabled for good, and Cancel closes. Modal, UI thread only.

#include <ctime>
#include <memory>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/Detail.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class COrder;

class CRuvoPurchaseConfirmDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 889;
  static constexpr UINT kPlaceholderId = 651;
  static constexpr UINT kDetailId = 655;
  static constexpr UINT kMessageId = 652;
  static constexpr int kApplyCommand = 6909;
  enum { kStateReady = 0, kStateSending = 1, kStateFailed = 2 };

  CRuvoPurchaseConfirmDlg(int nCommand, CWnd* pParent);
  ~CRuvoPurchaseConfirmDlg() override;

  // Set by the view before the modal run: the row's order (not owned) and the selected
  // account's block.
  void SetOrder(COrder* pOrder) { m_pOrder = pOrder; }
  void SetAccountInfo(const NXP_ACCOUNT_INFO& info) { m_account = info; }

  void SetState(int n);
  int GetState() const { return m_nState; }
  void CancelRequest();
  static int SignAccountType(int nKind);
  // The symbol an application names: the symbol's trade id, else the id before its last ".".
  static std::string ApplicationSymbol(const std::string& symbolId);
  // The application day yyyymmdd: the trading date of the service, else today (local time).
  static int ApplicationDate(const std::string& tsid, std::time_t now);

  std::string GetMessageText() const;
  CDetail* GetDetail() const { return m_pDetail.get(); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // Stopped: no trading service, nothing sent or shown (the dialog stays sending).
  enum class SendEnd { Accepted, Failed, Stopped };
  // Sends the application; on failure the message to show (empty for a failed send without
  // text).
  SendEnd Send(std::string& message);
  static std::string CodeFailureText(ITSResult* pResult);

  int m_nCommand;
  COrder* m_pOrder = nullptr;
  NXP_ACCOUNT_INFO m_account{};
  ITSRequest* m_pRequest = nullptr;  // owned while the application is built and sent
  int m_nState = kStateReady;
  CButton m_btnOk;
  CButton m_btnCancel;
  CStatic m_placeholder;
  CStatic m_message;
  std::unique_ptr<CDetail> m_pDetail;
};
