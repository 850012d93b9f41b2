#include "qoTrade/OrderModify.h"

#include <cstdlib>
#include <string>

#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTexts.h"
#include "win/ButtonTexts.h"

IMPLEMENT_DYNAMIC(COrderModify, CDialog)
IMPLEMENT_DYNAMIC(COrderModifyStock, COrderModify)
IMPLEMENT_DYNAMIC(COrderModifyFutOpt, COrderModify)

COrderModify::COrderModify(COrder* pOrder, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_pOrder(pOrder) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 160, 70, "");
}

BOOL COrderModify::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect price(10, 10, 150, 32), qty(10, 40, 150, 62), ok(160, 10, 230, 34),
      cancel(160, 40, 230, 64);
  m_editPrice.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, price, this, kPriceEdit);
  m_editQuantity.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, qty, this, kQuantityEdit);
  m_btnOK.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, ok, this,
                 IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, cancel, this, IDCANCEL);
  if (m_pOrder) {
    m_editPrice.SetWindowText(COrderUtil::ConvertNumber(m_pOrder->m_dPrice, -1).c_str());
    m_editQuantity.SetWindowText(std::to_string(m_pOrder->m_nRemainVol).c_str());
  }
  return TRUE;
}

void COrderModify::OnOK() {
  if (!m_pOrder) return CDialog::OnOK();
  std::string priceText, qtyText;
  m_editPrice.GetWindowText(priceText);
  m_editQuantity.GetWindowText(qtyText);
  char* end = nullptr;
  const double price = std::strtod(priceText.c_str(), &end);
  if (priceText.empty() || *end != '\0' || !(price > 0)) return;
  const long qty = std::strtol(qtyText.c_str(), &end, 10);
  if (qtyText.empty() || *end != '\0' || qty < 1 ||
      (m_pOrder->m_nRemainVol > 0 && qty > m_pOrder->m_nRemainVol))
    return;
  // One change request carries a new price or a new quantity, never both: the model sends the
  // price change named by m_dPrice2, else the quantity in m_nRemainVol. The working price stays
  // until the broker has taken the change.
  const bool newPrice =
      COrderUtil::ConvertNumber(price, -1) != COrderUtil::ConvertNumber(m_pOrder->m_dPrice, -1);
  const bool newQty = qty != m_pOrder->m_nRemainVol;
  if (newPrice && newQty) return;
  m_pOrder->m_dPrice2 = newPrice ? price : 0;
  m_pOrder->m_nRemainVol = static_cast<int>(qty);
  CDialog::OnOK();
}

int COrderModifyStock::m_nModifyType = COrderModifyStock::kReduce;

BOOL COrderModifyStock::OnInitDialog() {
  COrderModify::OnInitDialog();
  // Captioned as the row button that opened it (減量, 改價).
  SetWindowText(TradeLoadString(m_nModifyType == kChangePrice ? kChangePriceText : kReduceText).c_str());
  // Only the field of the chosen change can be edited; the other keeps the order's value, so
  // the base's one-change rule picks the right request.
  GetPriceEdit().EnableWindow(m_nModifyType == kChangePrice);
  GetQuantityEdit().EnableWindow(m_nModifyType != kChangePrice);
  (m_nModifyType == kChangePrice ? GetPriceEdit() : GetQuantityEdit()).SetFocus();
  return FALSE;  // the focus is set
}
