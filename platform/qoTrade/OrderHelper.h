#pragma once
// COrderHelper: the order model of one account report window. It takes the records of the
// report service's answer blocks (ReportRecords.h) and of the message service's answers,
// keeps them, and lays them out as the report pages list them. Records are outside input: a
// short or garbled record is skipped with a log line. The lists a View operation hands out are
// the helper's, valid until the next View or Clean call of their kind. UI thread.

#include <memory>
#include <vector>

#include "KELProxy/ReportRecords.h"
#include "qoTrade/ReportOrders.h"
#include "win/Types.h"

class IMSGData;

// Header codes of SetHeaderTDF (by record kind: "F022" 1, "F030" 2, "F031" 3, "F040" 4,
// "Q011" 5).
constexpr int TDF_HEADER_F022 = 1;
constexpr int TDF_HEADER_F030 = 2;
constexpr int TDF_HEADER_F031 = 3;
constexpr int TDF_HEADER_F040 = 4;
constexpr int TDF_HEADER_Q011 = 5;

// Kinds of the message status and data: stock fills and futures and options fills.
constexpr int MSG_DATA_STOCK = 0;
constexpr int MSG_DATA_FUTOPT = 1;

// Sort flags of ViewLayoutAuthMatch and ViewLayoutMatch.
constexpr int MATCH_SORT_TIME = 3;      // by fill time, then record number
constexpr int MATCH_SORT_ORDER_NO = 8;  // by order number, then fill time

class COrderHelper {
 public:
  COrderHelper();
  ~COrderHelper();
  COrderHelper(const COrderHelper&) = delete;
  COrderHelper& operator=(const COrderHelper&) = delete;

  // ---- Report service blocks ----
  void SetReportDate(int date);
  int GetReportDate() const { return m_nReportDate; }
  // A header (or the records) of a block of header code `code`, length bytes. "F031" and
  // "F040" fill the credit summary, "Q011" the futures header; FALSE for an unknown code or
  // a record shorter than its kind (nothing kept). An empty length (0) is no data: TRUE.
  BOOL SetHeaderTDF(const void* data, int code, int length);
  void CleanHeader();
  void CleanHeaderFutOpt();
  const CCreditSummary& GetCreditSummary() const { return m_creditSummary; }
  const CFutOptHeader& GetHeaderFutOpt() const { return m_futOptHeader; }
  bool HasHeaderFutOpt() const { return m_bFutOptHeader; }

  // Records of a block: count records of recordSize bytes each (the block's record size, at
  // least the record's own; more is read past). FALSE and nothing kept for a smaller size.
  BOOL SetRecordCreditTDF(const KEL_F023_REC* records, int count, int recordSize);
  BOOL SetRecordCreditTDF(const KEL_F024_REC* records, int count, int recordSize);
  void CleanCredit();
  // Null until credit records were set.
  CCreditVector* ViewLayoutCredit();

  BOOL SetRecordHoldingTDF(const KEL_F011_REC* records, int count, int recordSize);
  void CleanHolding();
  // Null until holding records were set. kind 0: every stock position.
  CHoldingVector* ViewLayoutHolding(int kind);

  // Open interest: "Q030" summary, "Q050" detail, "Q020" offsets.
  BOOL SetRecordOISummaryTDF(const KEL_Q030_REC* records, int count, int recordSize);
  BOOL SetRecordOIDetailTDF(const KEL_Q050_REC* records, int count, int recordSize);
  BOOL SetOffsetData(const KEL_Q020_REC* records, int count, int recordSize);
  void CleanOISummary();
  void CleanOIDetail();
  void CleanOffsetData();
  // Null until their records were set. A combination's second leg is the pair's second order;
  // an offset's opening trade is the first, the closing trade the second.
  CPairOrderVector* ViewLayoutOISummary();
  CPairOrderVector* ViewLayoutOIDetail();
  CPairOrderVector* ViewLayoutOffset();

  // ---- Message service data ----
  const CMsgStatus& GetMsgStatus(int kind) const;
  void SetMsgStatus(const CMsgStatus& status, int kind);
  void CleanMsgStatus(int kind);
  // Takes the answer's fill records: stock fills and futures fills each into their list,
  // records the list holds already (by their number) skipped. FALSE without an answer.
  BOOL SetMsgData(IMSGData* data);
  void CleanMsgData();
  void CleanMsgDataFutOpt();
  // Forgets the lists laid out from the stock fills.
  void CleanGroupOrderMatchData();
  // The fills (kind MSG_DATA_STOCK or MSG_DATA_FUTOPT) as orders, sorted by sortFlag; merge 1
  // puts the fills of one order number at one price into one entry. Null before any data.
  CGroupOrderVector* ViewLayoutAuthMatch(int sortFlag, int kind, int merge);
  // The stock fills one by one. Null before any data.
  COrderVector* ViewLayoutMatch(int sortFlag);
  // The stock fills in groups: mode 0 by order number, 1 by symbol. Null before any data.
  CGroupOrderMatchVector* ViewLayoutMatchPrice(int mode);
  // The stock fills summed by side; FALSE without a summary to fill.
  BOOL AuthMatchCalcSummary(CAuthMatchSummary* summary);

 private:
  struct CMatchList;
  int m_nReportDate = 0;
  CCreditSummary m_creditSummary;
  CFutOptHeader m_futOptHeader;
  bool m_bFutOptHeader = false;

  bool m_bCredit = false;
  std::vector<std::unique_ptr<CCredit>> m_credits;
  CCreditVector m_creditView;
  bool m_bHolding = false;
  std::vector<std::unique_ptr<CHolding>> m_holdings;
  CHoldingVector m_holdingView;

  struct CPairList {
    bool set = false;
    std::vector<std::unique_ptr<CPairOrder>> pairs;
    CPairOrderVector view;
  };
  CPairList m_oiSummary, m_oiDetail, m_offsets;

  CMsgStatus m_msgStatus[2];
  std::unique_ptr<CMatchList> m_matches[2];
  std::vector<std::unique_ptr<CGroupOrder>> m_groupStore;
  CGroupOrderVector m_groupView;
  COrderVector m_matchView;
  std::vector<std::unique_ptr<CGroupOrderMatch>> m_priceStore;
  CGroupOrderMatchVector m_priceView;
};
