#pragma once
// The column keys of the account report kinds: one record per kind, naming its stored layout
// segment (the opening word, the closing word) and its columns in column order. A record is made
// on the stack whenever a segment is written or read.

#include <string>
#include <vector>

struct CReportQueryData {
  std::string m_strName;                  // the segment's opening word
  std::vector<std::string> m_columnKeys;  // column 0 first
  std::string m_strEnd;                   // the name with a leading "/"

 protected:
  explicit CReportQueryData(const char* pszName);
};

#define QO_REPORT_QUERY_DATA(Name) \
  struct Name : CReportQueryData { \
    Name();                        \
  };

QO_REPORT_QUERY_DATA(CMatchSortData)
QO_REPORT_QUERY_DATA(CMatchQueryData)
QO_REPORT_QUERY_DATA(CMatchTradeMergerData)
QO_REPORT_QUERY_DATA(CMatchArrangeByAuthNoData)
QO_REPORT_QUERY_DATA(CMatchStatisticsByBSData)
QO_REPORT_QUERY_DATA(CStoreQueryData)
QO_REPORT_QUERY_DATA(CFinanceQueryPreData)
QO_REPORT_QUERY_DATA(CFinanceDetailPreData)
QO_REPORT_QUERY_DATA(CMatchFutOptQueryData)
QO_REPORT_QUERY_DATA(CFXOPTOICollectQueryData)
QO_REPORT_QUERY_DATA(CFXOPTOIRealTimeQueryData)
QO_REPORT_QUERY_DATA(CFXOPTOIClassificationQueryData)
QO_REPORT_QUERY_DATA(CFXOPTOffsetQueryData)

#undef QO_REPORT_QUERY_DATA
