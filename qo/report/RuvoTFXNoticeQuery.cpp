/*
 * Turns a trade notice into proxy queries for the orders it names. For a single-order notice it
 * only fills the query and leaves sending to the caller; for a list it sends one query per ID and
 * passes each answer to a callback before releasing it.
 */
#include "qo/report/RuvoTFXNoticeQuery.h"

#include <algorithm>
#include <iterator>

#include "qo/report/RuvoStockQueryOrderRules.h"
#include "qo/report/RuvoTFXQueryGrid.h"

NXP_TFX_QUERY_INFO TFXNoticeOrderQuery(const TRADE_NOTIFY_RECORD& notice, int nFirst) {
  NXP_TFX_QUERY_INFO info{};
  info.nFlag = notice.one.nNumber;
  info.nFirst = nFirst;
  CopyTFXNoticeText(info.szOrderNoFallback, sizeof info.szOrderNoFallback,
                    RuvoOrderRecordText(notice.one.szID1, sizeof notice.one.szID1),
                    kTFXNoticeKeyMax);
  CopyTFXNoticeText(info.szOrderNo, sizeof info.szOrderNo,
                    RuvoOrderRecordText(notice.one.szOrderNo, sizeof notice.one.szOrderNo),
                    kTFXNoticeOrderNoMax);
  return info;
}

std::string QueryTFXNoticeList(ITSObject* pObject, const NXP_ACCOUNT_INFO* pAccount,
                               const TRADE_NOTIFY_RECORD& notice, int nFirst,
                               const std::function<void(ITSResultTFXQueryOrderMatch*)>& merge) {
  // A negative count asks for nothing, and a count above the array's room stops at its last ID.
  const int count =
      std::clamp(notice.list.nCount, 0, static_cast<int>(std::size(notice.list.szIDs)));
  std::string time;
  for (int i = 0; i < count; ++i) {
    NXP_TFX_QUERY_INFO info{};
    info.nFlag = notice.list.nNumbers[i];
    info.nFirst = nFirst;
    CopyTFXNoticeText(info.szOrderNo, sizeof info.szOrderNo,
                      RuvoOrderRecordText(notice.list.szIDs[i], sizeof notice.list.szIDs[i]),
                      kTFXNoticeOrderNoMax);
    ITSResultTFXQueryOrderMatch* answer = nullptr;
    if (NXPGet_TFXQueryOrderMatch(pObject, pAccount, &info, &answer) && answer) {
      // Each answer overwrites the time, so the last one wins, and an answer without a time
      // empties it.
      time = answer->GetAnswerTime() ? answer->GetAnswerTime() : "";
      merge(answer);
    }
    // Released once merge has returned, so merge must not keep the bare pointer.
    if (answer) answer->Release();
  }
  return time;
}
