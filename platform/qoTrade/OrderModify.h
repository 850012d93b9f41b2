#pragma once
// The trading model's order-modify dialog: the user gives an order a new price or a smaller
// quantity; IDOK writes them into the order the dialog was opened over.

#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/RuntimeClass.h"

class COrder;

class COrderModify : public CDialog {
  DECLARE_DYNAMIC(COrderModify)

 public:
  static constexpr UINT kTemplate = 7200;
  static constexpr UINT kPriceEdit = 7201;
  static constexpr UINT kQuantityEdit = 7202;

  explicit COrderModify(COrder* pOrder, CWnd* pParent = nullptr);
  void SetCreditType(int nCreditType) { m_nCreditType = nCreditType; }
  int GetCreditType() const { return m_nCreditType; }

 protected:
  BOOL OnInitDialog() override;
  CEdit& GetPriceEdit() { return m_editPrice; }
  CEdit& GetQuantityEdit() { return m_editQuantity; }
  // A price that is no positive number, or a quantity that is not between 1 and the order's
  // remaining quantity, keeps the dialog open; so does a new price with a new quantity (one
  // change at a time). A new price goes into m_dPrice2, the quantity into m_nRemainVol.
  void OnOK() override;

 private:
  COrder* m_pOrder;  // not owned
  int m_nCreditType = 0;
  CEdit m_editPrice;
  CEdit m_editQuantity;
  CButton m_btnOK;
  CButton m_btnCancel;
};

// The stock order's modify dialog. The modify type is shared by every instance and set before
// one is opened: 1 reduces the order's quantity (the price stays as it is), 0 changes its price
// (the quantity stays).
class COrderModifyStock : public COrderModify {
  DECLARE_DYNAMIC(COrderModifyStock)

 public:
  using COrderModify::COrderModify;
  static constexpr int kReduce = 1;
  static constexpr int kChangePrice = 0;
  static int m_nModifyType;
  static constexpr UINT kReduceText = 6902;
  static constexpr UINT kChangePriceText = 6903;

 protected:
  BOOL OnInitDialog() override;
};

// The futures and options order's modify dialog; m_nModifyType is what the user leaves it at
// (non-zero: a change of the order itself).
class COrderModifyFutOpt : public COrderModify {
  DECLARE_DYNAMIC(COrderModifyFutOpt)

 public:
  using COrderModify::COrderModify;
  int m_nModifyType = 1;
};
