#include "qo/session/MgrAlert.h"

#include <exception>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/StockMgrLink.h"
#include "qo/base/TimeCostLog.h"
#include "qoStock/StockKey.h"

namespace {

// Deal types of the symbol types an alert can order.
int AlertDealType(int nSymbolType, int nSubType) {
  switch (nSymbolType) {
    case 6:
      return nSubType == 1 ? 10 : 5;
    case 9:
      return 6;
    case 12:
      return 9;
    case 16:
      return 199;
    default:
      return 0;
  }
}

constexpr int kPriceFlagKept = '0';
constexpr int kMarketPriceKind = 4;

}  // namespace

CMgrAlert::CMgrAlert() { m_strName = "MgrAlert"; }

BOOL CMgrAlert::InitPos(CWnd* pParent) {
  m_pParent = pParent;
  CTimeCostLog cost("MgrAlert InitPos");
  try {
    CAppHost* app = GetAppHost();
    const std::string appId = app ? app->GetAppId() : std::string();
    const std::string folder = GetModuleFolder();
    return CQoAlertMgr::Init(folder + "\\user\\data\\", appId, pParent, folder + "\\User\\Sound\\");
  } catch (const std::exception& e) {
    QoLog().Write(QOLOG_ERROR, "MgrAlert InitPos: the alert library failed: %s", e.what());
  } catch (...) {
    QoLog().Write(QOLOG_ERROR, "MgrAlert InitPos: the alert library failed");
  }
  return FALSE;
}

BOOL CMgrAlert::TermPre() {
  CTimeCostLog cost("MgrAlert TermPre");
  CQoAlertMgr::Fini();
  CMgrBase::TermPre();
  return TRUE;
}

BOOL CMgrAlert::TermPos() {
  CTimeCostLog cost("MgrAlert TermPos");
  CMgrBase::TermPos();
  return TRUE;
}

LRESULT CMgrAlert::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  CQoAlertMgr::OnMVSDataNotify(wParam, lParam);
  return 0;
}

BOOL CMgrAlert::FilterMsg(MSG* pMsg) { return CQoAlertMgr::FilterAlertMsg(pMsg); }

void CMgrAlert::IdleProc() { CQoAlertMgr::AlertIdleProc(); }

CQOSymbolListMgr* CMgrAlert::GetSymbolListMgr() {
  IStockMgrLink* hub = GetStockMgrLink();
  return hub ? hub->GetSymbolListMgr() : nullptr;
}

// The alert library reaches the hub's lists through the symbol-list manager above and reads
// no first member of its own, so there is nothing to hand over with or without a hub.
int CMgrAlert::GetSymbolListFirst() { return 0; }

CAlertOrderFields CMgrAlert::MakeAlertOrderFields(int nSymbolType, int nSubType, int nPriceFlag,
                                                  double dPrice, int nSide) {
  CAlertOrderFields fields;
  fields.nDealType = AlertDealType(nSymbolType, nSubType);
  fields.cSide = nSide == 1 ? 'S' : 'B';
  fields.cCondition = 'R';
  fields.nPriceKind = 0;
  if (dPrice != kMarketPrice) {
    fields.dPrice = nPriceFlag == kPriceFlagKept ? dPrice : 0;
  } else {
    fields.dPrice = 0;
    if (nSymbolType == 9 || nSymbolType == 6) {
      fields.nPriceKind = kMarketPriceKind;
      fields.cCondition = 'I';
    }
  }
  return fields;
}

void CMgrAlert::PlaceAlertOrder(const std::string& symbolId, int nPriceFlag, double dPrice,
                                int nSide) {
  CStaticKey key;
  std::string id;
  if (key.GetFieldString(symbolId, STATIC_FIELD_ID, id) == FIELD_NO_VALUE) return;
  const CAlertOrderFields fields =
      MakeAlertOrderFields(key.GetSymbolType(), key.GetSubType(), nPriceFlag, dPrice, nSide);
  QoLog().Write(QOLOG_INFO,
                "CMgrAlert: the alert order of %s (deal type %d, side %c) is not available: the "
                "trading model's orders and the trade pane are not built",
                symbolId.c_str(), fields.nDealType, fields.cSide);
}
