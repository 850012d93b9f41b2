/*
 * Gives each kind of report query its name, an end text made from that name and a list of column
 * keys. The derived classes add no behaviour here: each passes its name to the CReportQueryData
 * constructor, which looks up the keys in one shared table. A new kind therefore needs both a
 * class and a table entry under exactly the same text.
 */
#include "qo/trade/ReportQueryData.h"

#include <cstring>
#include <initializer_list>

namespace {

// One query name with its column keys, in the order in which the constructor copies them.
struct KeyTable {
  const char* pszName;
  std::initializer_list<const char*> keys;
};

// The keys are the segment's own words; they need not match any answer field.
const KeyTable kKeyTables[] = {
    {"CMatchSortDataTime",
     {"TIME", "NO", "ID", "TYPE", "NOTE", "ASKPRICE", "ASKAMOUNT", "STATE", "BIDPRICE", "BIDAMOUNT",
      "VOLREMAIN", "PRICE", "SOURCE"}},
    {"CMatchQueryData",
     {"NO", "ID", "TYPE", "BIDAMOUNT", "BIDPRICE", "BIDTOTAL", "BIDTIME", "PRICE",
      "PRICEFLUCTUATION", "VOLUME", "SOURCE"}},
    {"CMatchTradeMergerData",
     {"NO", "ID", "TYPE", "ASKAMOUNT", "ASKPRICE", "ASKTIME", "BIDAMOUNT", "VOLREMAIN",
      "ADDUPAMOUNT", "BIDPRICE", "BIDTOTAL", "BIDTIME", "SOURCE"}},
    {"CMatchArrangeByAuthNoData",
     {"NO", "STOCK", "BSTYPE", "MATCHPRICE", "MATCHVOL", "MATCHAMOUNT", "RTPRICE"}},
    {"CMatchStatisticsByBSData",
     {"STOCK", "BSTYPE", "MATCHPRICE", "MATCHVOL", "MATCHAMOUNT", "RTPRICE"}},
    {"CStoreQueryData",
     {"ID", "PRICERT", "PRICECHANGERATIO", "CASHPRE", "CASHBUY", "CASHSELL", "CASHREMAINDER",
      "CASHUSABILITY", "AGENTPRE", "AGENTBUY", "AGENTSELL", "AGENTREMAINDER", "AGENTUSABILITY",
      "CERTIFICATEPRE", "CERTIFICATEBUY", "CERTIFICATESELL", "CERTIFICATEREMAINDER",
      "CERTIFICATEUSABILITY", "EQUEL"}},
    {"CFinanceQueryPreData",
     {"ID", "TYPE", "AMOUNT", "BIDDATE", "COLLATERAL", "GUARANTEE", "PREPRESERVERATIO",
      "PRESERVERATIO", "PRICE"}},
    {"CFinanceDetailPreData",
     {"ID", "TYPE", "MATCHVOL", "MATCHPRICE", "MATCHDATE", "COLLATERAL", "GUARANTEE",
      "PRESERVERATIO", "REFERPRESERVERATIO", "RTPRICE"}},
    {"CMatchFutOptQueryData",
     {"TIME", "NO", "ID", "TYPE", "EQUEL", "NOTE", "ASKPRICE", "ASKAMOUNT", "STATE", "BIDPRICE",
      "BIDAMOUNT", "VOLREMAIN", "PRICE", "SOURCE"}},
    {"CFXOPTOICollectQueryData",
     {"ASSORTMENT", "CONTRACT", "BS", "MATCHPRICE", "OI", "OIPL", "RTPRICE", "HOLDINGEARNESTMONEY",
      "ORIGINALEARNESTMONEY", "BALANCE"}},
    {"CFXOPTOIRealTimeQueryData",
     {"CONTRACT", "BS", "MATCHPRICE", "OI", "OIPL", "RTPRICE", "BALANCE"}},
    {"CFXOPTOIClassificationQueryData",
     {"ASSORTMENT", "CONTRACT", "BS", "MATCHDATE", "AUTHNO", "MATCHNO", "MATCHPRICE", "OI", "OIPL",
      "RTPRICE", "HOLDINGEARNESTMONEY", "ORIGINALEARNESTMONEY", "BALANCE"}},
    {"CFXOPTOffsetQueryData",
     {"CONTRACT", "MATCHDATE", "AUTHNO", "MATCHNO", "BS", "MATCHPRICE", "MATCHVOL", "OFFSETPL"}},
};

}  // namespace

// The end text is a slash and the name, as in "/CStoreQueryData". The name must not be null, since
// it is made into a string and compared.
CReportQueryData::CReportQueryData(const char* pszName)
    : m_strName(pszName), m_strEnd(std::string("/") + pszName) {
  for (const KeyTable& table : kKeyTables)
    if (std::strcmp(table.pszName, pszName) == 0) {
      m_columnKeys.assign(table.keys.begin(), table.keys.end());
      break;
    }
}

// The table name differs from the class name here; the lookup goes by this text alone.
CMatchSortData::CMatchSortData() : CReportQueryData("CMatchSortDataTime") {}
CMatchQueryData::CMatchQueryData() : CReportQueryData("CMatchQueryData") {}
CMatchTradeMergerData::CMatchTradeMergerData() : CReportQueryData("CMatchTradeMergerData") {}
CMatchArrangeByAuthNoData::CMatchArrangeByAuthNoData()
    : CReportQueryData("CMatchArrangeByAuthNoData") {}
// Has the keys of CMatchArrangeByAuthNoData without the leading NO, so the same key stands one
// place earlier.
CMatchStatisticsByBSData::CMatchStatisticsByBSData()
    : CReportQueryData("CMatchStatisticsByBSData") {}
CStoreQueryData::CStoreQueryData() : CReportQueryData("CStoreQueryData") {}
CFinanceQueryPreData::CFinanceQueryPreData() : CReportQueryData("CFinanceQueryPreData") {}
CFinanceDetailPreData::CFinanceDetailPreData() : CReportQueryData("CFinanceDetailPreData") {}
// Has the keys of CMatchSortDataTime with EQUEL added after TYPE, which makes 14. Counted from 0,
// PRICE is at place 12, the value of kPriceCell in CMatchFutOptQueryLayout, so a key inserted
// before it would break that match.
CMatchFutOptQueryData::CMatchFutOptQueryData() : CReportQueryData("CMatchFutOptQueryData") {}
CFXOPTOICollectQueryData::CFXOPTOICollectQueryData()
    : CReportQueryData("CFXOPTOICollectQueryData") {}
// A subset of the CFXOPTOICollectQueryData keys in the same order, without ASSORTMENT and the two
// EARNESTMONEY keys.
CFXOPTOIRealTimeQueryData::CFXOPTOIRealTimeQueryData()
    : CReportQueryData("CFXOPTOIRealTimeQueryData") {}
// Has the ten CFXOPTOICollectQueryData keys plus MATCHDATE, AUTHNO and MATCHNO after BS, so the
// keys from MATCHPRICE on stand three places later.
CFXOPTOIClassificationQueryData::CFXOPTOIClassificationQueryData()
    : CReportQueryData("CFXOPTOIClassificationQueryData") {}
CFXOPTOffsetQueryData::CFXOPTOffsetQueryData() : CReportQueryData("CFXOPTOffsetQueryData") {}
