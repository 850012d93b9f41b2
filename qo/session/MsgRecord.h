#pragma once
// The rows of the message history dialog: a record per stored real-time message with its
// title, its time (grouped by age) and its content as the preview.

#include <ctime>
#include <memory>

#include "qo/session/MsgHistory.h"
#include "toolkit/ReportControl.h"

// The time of a message, with its group by age.
class CMsgRecordItemDate : public CXTPReportRecordItemDateTime {
  DECLARE_DYNAMIC(CMsgRecordItemDate)

 public:
  explicit CMsgRecordItemDate(std::time_t t);
  // The caption id of the time's group seen at now: a year before the current one 38996, a
  // month before the current one 38997, a day before today 38998, else 38999.
  static UINT GroupCaptionId(std::time_t t, std::time_t now);
  UINT GetGroupCaptionId() const;
};

// One row: the title, the time, and the content as the preview.
class CMsgRecord : public CXTPReportRecord {
  DECLARE_DYNCREATE(CMsgRecord)

 public:
  static constexpr COLORREF kEveryoneColor = 0x00E1E1E1;
  static constexpr COLORREF kPersonalColor = 0x00E1C0FF;

  // An empty record: no title, the current time, no preview.
  CMsgRecord();
  // Takes the message over.
  explicit CMsgRecord(std::unique_ptr<CHistoryMessage> pMessage);

  const CHistoryMessage* GetMessage() const { return m_pMessage.get(); }
  // Grey for a message to every user ("1"), red for one to this user, unless the row is
  // selected.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 private:
  void AddItems(const std::string& title, std::time_t t, const std::string& preview);

  std::unique_ptr<CHistoryMessage> m_pMessage;
};
