#include "qo/session/MsgRecord.h"

namespace {

constexpr UINT kGroupOlder = 38996;
constexpr UINT kGroupThisYear = 38997;
constexpr UINT kGroupThisMonth = 38998;
constexpr UINT kGroupToday = 38999;
constexpr char kMsgTimeFormat[] = "%Y/%m/%d %H:%M:%S";

std::tm MsgLocalTm(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

IMPLEMENT_DYNAMIC(CMsgRecordItemDate, CXTPReportRecordItemDateTime)
IMPLEMENT_DYNCREATE(CMsgRecord, CXTPReportRecord)

CMsgRecordItemDate::CMsgRecordItemDate(std::time_t t) : CXTPReportRecordItemDateTime(CTime(t)) {
  SetFormatString(kMsgTimeFormat);
}

UINT CMsgRecordItemDate::GroupCaptionId(std::time_t t, std::time_t now) {
  const std::tm when = MsgLocalTm(t), today = MsgLocalTm(now);
  if (when.tm_year < today.tm_year) return kGroupOlder;
  if (when.tm_year == today.tm_year && when.tm_mon < today.tm_mon) return kGroupThisYear;
  if (when.tm_year == today.tm_year && when.tm_mon == today.tm_mon && when.tm_mday < today.tm_mday)
    return kGroupThisMonth;
  return kGroupToday;
}

UINT CMsgRecordItemDate::GetGroupCaptionId() const {
  return GroupCaptionId(static_cast<std::time_t>(m_dtValue.GetTime()), std::time(nullptr));
}

CMsgRecord::CMsgRecord() { AddItems(std::string(), std::time(nullptr), std::string()); }

CMsgRecord::CMsgRecord(std::unique_ptr<CHistoryMessage> pMessage)
    : m_pMessage(std::move(pMessage)) {
  const CHistoryMessage& m = *m_pMessage;
  AddItems(m.m_strTitle, m.m_bTimeValid ? m.m_tTime : std::time(nullptr), m.m_strContent);
}

void CMsgRecord::AddItems(const std::string& title, std::time_t t, const std::string& preview) {
  AddItem(new CXTPReportRecordItemText(title));
  AddItem(new CMsgRecordItemDate(t));
  // The toolkit's grid draws no preview lines: the content goes with the title as its tip.
  auto* content = new CXTPReportRecordItemText(preview);
  AddItem(content);
  GetItem(0)->SetTooltip(preview);
}

void CMsgRecord::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  if (!pItemMetrics) return;
  if (pDrawArgs && pDrawArgs->pRow && pDrawArgs->pRow->IsSelected()) return;
  const bool everyone = m_pMessage && m_pMessage->m_strIDType == "1";
  pItemMetrics->clrBackground = everyone ? kEveryoneColor : kPersonalColor;
}
