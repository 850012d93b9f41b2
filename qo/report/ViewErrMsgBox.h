#pragma once
// The two-line box that tells what the trading server keeps about an order's error (its code
// and its description). Given an order it queries the order once, synchronously, through the
// trading model; given the two texts it shows them. It widens itself to its text.

#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"

class COrder;
class ITSResultRecords;
struct NXP_QUERYORDER_RECORD;

class CViewErrMsgBox : public CDialog {
  DECLARE_DYNAMIC(CViewErrMsgBox)

 public:
  static constexpr UINT kTemplateId = 25160;
  static constexpr int kMessageId = 1121;

  // Queries the order (not owned; it must outlive the box) on the service of strServiceText.
  CViewErrMsgBox(const std::string& strServiceText, COrder* pOrder, CWnd* pParent = nullptr);
  // Shows the texts: strSecond is the second line's value, strFirst the first line's.
  CViewErrMsgBox(const std::string& strServiceText, const std::string& strSecond,
                 const std::string& strFirst, CWnd* pParent = nullptr);

  // The box's text as the order's query or the constructor's texts give it.
  std::string BuildText();
  // Widens the message, the box and the OK button's place for the text (never narrows).
  void FitToText(const std::string& strText);

  const std::string& GetText() const { return m_strText; }
  CStatic* GetMessageCtrl() { return &m_message; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

 private:
  std::string QueryStockText();
  std::string QueryFutOptText();
  std::string StepFailed(int nStep, const char* szStep, const char* szDetail);
  void Log(const char* szStep, const char* szDetail) const;

  COrder* m_pOrder = nullptr;  // not owned
  std::string m_strServiceText;
  CStatic m_message;
  CButton m_btnOk;
  std::string m_strSecond;
  std::string m_strFirst;
  std::string m_strText;
};

// "%s:%s\r\n%s:%s" of the code label, the code, the description label and the description.
std::string FormatOrderErrorText(const std::string& strCode, const std::string& strMessage);
// The trading date (yyyymmdd) of the trade type on the service, as the login service keeps it;
// today when it keeps none.
int GetServiceTradeDate(const std::string& strServiceText, int nTradeType);
// The query trade kind of an order's trade type: 0 to 6, 9 and 10 as they are, 7 and 8
// exchanged, 100 and 199 give 199, the rest 99.
int QueryTradeKindOf(int nTradeType);
// The box's text from an order query's records: the order's own record (by either number, or the
// only one); empty without one, or when the records are shorter than their kind (logged).
std::string PickOrderErrorText(ITSResultRecords* pRecords, const COrder& order, BOOL bFutOpt);
