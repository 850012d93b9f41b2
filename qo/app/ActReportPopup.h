#pragma once
// CActReportPopup: the warning card of one active report, stacked with the other cards at the
// bottom right of the screen. It owns the copy of the reported order it shows; the copy goes when
// the card's window goes.

#include <memory>

#include "qoTrade/Order.h"
#include "toolkit/PopupControl.h"

class CActReportPopup : public CXTPPopupControl {
 public:
  CActReportPopup() = default;
  ~CActReportPopup() override;

  // Takes the order copy the card shows.
  void SetOrder(std::unique_ptr<COrder> pOrder) { m_pOrder = std::move(pOrder); }
  // Null once the card's window went.
  const COrder* GetOrder() const { return m_pOrder.get(); }

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<COrder> m_pOrder;
};
