// The broker's pushed reports: any text, read as a numbered message and as a fixed-width record,
// is read (or refused) without reading past its end; a refused report leaves the order as it
// was, and a fixed-width record is taken only within its kind's length.
// Libraries: qo_trade
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qo/trade/ActReportFormat.h"
#include "qoTrade/Order.h"

namespace actreportfuzz {

constexpr const char* kUntouched = "untouched";

CActReportSource Source() {
  CActReportSource source;
  source.serviceId = "TS1";
  source.account = "A1";
  return source;
}

}  // namespace actreportfuzz

QO_FUZZ_TARGET(actreport) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ActReportFields header, body;
  int kind = 0;
  if (ReadActReportHeader(text, header) && IsActReportHeader(header, kind)) {
    QO_FUZZ_CHECK(header.count(actreport::kHeaderKind) == 1);
    if (ReadActReportBody(text, body)) {
      COrder order;
      order.m_strOrderNo = actreportfuzz::kUntouched;
      if (!ParseNumberedReport(kind, body, actreportfuzz::Source(), order))
        QO_FUZZ_CHECK(order.m_strOrderNo == actreportfuzz::kUntouched);
      else
        QO_FUZZ_CHECK(order.m_strServiceID == "TS1" && order.m_strAccountID == "A1");
    }
  }
  COrder order;
  order.m_strOrderNo = actreportfuzz::kUntouched;
  if (ParseFixedReport(text, actreportfuzz::Source(), order)) {
    QO_FUZZ_CHECK(!text.empty() && text.size() <= actreport::kFixedMaxLength);
    const int fixedKind = GetFixedReportKind(text);
    QO_FUZZ_CHECK(fixedKind >= 1 && fixedKind <= 6);
    QO_FUZZ_CHECK(order.m_nVolume >= 0 && order.m_nMatchVol >= 0);
  } else {
    QO_FUZZ_CHECK(order.m_strOrderNo == actreportfuzz::kUntouched);
  }
}
