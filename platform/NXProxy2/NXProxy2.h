#pragma once
// The trading proxy: the configured trading services, their connector objects, requests and
// results, and the notice stores of pushed trade notices and of the trade message channel.
// int results: non-zero is success. The UI thread calls these; requests run on workers.

#include "NXProxy2/CAPlugin.h"
#include "NXProxy2/TSAccountQuery.h"
#include "NXProxy2/TSFutWithdraw.h"
#include "NXProxy2/TSStockQuota.h"
#include "NXProxy2/TSPurchase.h"
#include "NXProxy2/TSFutHisMatch.h"
#include "NXProxy2/TSObject.h"
#include "NXProxy2/TSQuery.h"
#include "NXProxy2/TSFutHistory.h"
#include "NXProxy2/TSHKOrder.h"
#include "NXProxy2/TSHKMatch.h"
#include "NXProxy2/TSHKWithdraw.h"
#include "NXProxy2/TSHKPayMoney.h"
#include "NXProxy2/TSStockTrans.h"
#include "NXProxy2/TSHKHolding.h"
#include "NXProxy2/TSStockHistory.h"
#include <atomic>
#include <string>

#include "feed/Messages.h"
#include "win/Types.h"

class ITradeSrvObject;

// A pushed trade notice waits in the proxy's store: wParam its type, lParam its index for
// NXGetNotify, posted to the window of NXPInit (NXP_TRADE_NOTIFY_MESSAGE). A message-channel
// notice the event sink did not take: wParam its kind, lParam its handle for NXMGetNotify,
// posted to the window of NXMInit (NXM_NOTIFY_MESSAGE). Both numbers: feed/Messages.h.
// The completion message a query view names in its NXP_NOTIFYPARAM.
constexpr UINT NXP_REQUEST_DONE_MESSAGE = 1337;

constexpr int NXP_NOTIFY_RECORD_SIZE = 384;
constexpr int NXM_NOTIFY_RECORD_SIZE = 404;

// Kinds of the message channel's notices (wParam of NXM_NOTIFY_MESSAGE).
constexpr int NXM_KIND_STATUS = 0;     // connection status of the connections named
constexpr int NXM_KIND_RESET = 1;      // a message symbol was reset: header read again
constexpr int NXM_KIND_RECORD = 2;     // one record changed (at the first index)
constexpr int NXM_KIND_RECORDS = 3;    // records changed (first index, count)
constexpr int NXM_KIND_REFRESH = 4;    // as a reset
constexpr int NXM_KIND_INST_DATA = 5;  // the instance data changed
constexpr int NXM_KIND_DYNAMIC = 9;    // dynamic data (read with NXMGetDynamicData)

// The notice record (NXM_NOTIFY_RECORD_SIZE bytes; byte offsets, texts zero-terminated). Kinds
// 1 to 5: the message id, the message key, the first index (1-based) and the count; kind 5 the
// instance data text instead of the index and count. Kind 0: a comma-separated list of
// connection names and the status code.
constexpr int NXM_REC_MSG_ID = 0;
constexpr int NXM_REC_MSG_ID_SIZE = 9;
constexpr int NXM_REC_MSG_KEY = 9;
constexpr int NXM_REC_MSG_KEY_SIZE = 17;
constexpr int NXM_REC_INST_DATA = 26;
constexpr int NXM_REC_FIRST_INDEX = 28;
constexpr int NXM_REC_COUNT = 32;
// Kinds 1 to 3 and 9 of the message library: the symbol's reset count (int) when the notice
// was made; kind 9 names its one record by the first index.
constexpr int NXM_REC_RESETS = 36;
constexpr int NXM_REC_NAMES = 0;
constexpr int NXM_REC_NAMES_SIZE = 276;
constexpr int NXM_REC_STATUS = 276;

// Status codes of kind 0: 100 and 101 connected, 200 to 202 disconnected, negative refused.
constexpr int NXM_STATUS_CONNECTED = 100;
constexpr int NXM_STATUS_RECONNECTED = 101;
constexpr int NXM_STATUS_DISCONNECTED = 200;
constexpr int NXM_STATUS_REFUSED = -1;

// Starts the proxy: the window that receives trade notices, the program's service text and a
// flag. Reads the service list from the settings file. 0 without a window.
int NXPInit(HWND hWnd, LPCSTR text, int flag);
// Ends the proxy: the connector library is let go and waiting notices are dropped.
int NXPFini();
// Number of services in the settings file (read at NXPInit).
int NXPGetTSCount();
// The service at the index; 0 for a bad index or an entry without id.
int NXPGetTSInfo(int index, NXP_TSINFO* info);
// The connector's object of the service (a new reference). 0 when the service is unknown or its
// connector is not available on this installation. The object is filled at once.
int NXPGetTSObject(LPCSTR serviceId, ITSObject** object, const NXP_NOTIFYPARAM* notify);
// The trading-server connector's single object (TradeSrvObject.h), which lives as long as the
// connector is loaded; null before NXPInit or when the connector is not available.
ITradeSrvObject* NXPGetTradeSrvObject();
// The connector's configuration text of the index (0 the trading area: groups, views, trade bar
// and trade menu; 1 the trade colours; 2 the empty configuration), read once from the
// connector's resources and handed out as UTF-8. FALSE (text emptied) before NXPInit, without
// the connector or without that text.
BOOL NXPGetConfigText(int index, std::string& text);

// Request builders: a new request on the service object that runs with the record (copied).
int NXPRequest_Login(ITSObject* object, ITSRequest** request, const NXP_LOGIN_INFO* info);
int NXPRequest_Logout(ITSObject* object, ITSRequest** request, const NXP_LOGOUT_INFO* info);
// The typed login view of a result (a new reference); 0 when the result is no login answer.
int NXPResult_Login(ITSResult* result, ITSResultLogin** login);

// ---- Queries, trading dates and orders (records of NXProxy2/TSQuery.h) ----
// Each builder makes a new request that runs with its record (copied); the caller adds the
// accounts (ITSRequest::AddAccInfo) and runs it. Each result function hands out the typed view
// of a finished request's result (a new reference): the kind's records; 0 when the result holds
// none (a failed request, or a result of another kind). The filter is not read (null).
struct NXP_FILTER_INFO;
int NXPRequest_TDate(ITSObject* object, ITSRequest** request, const NXP_TDATE_Param* param);
int NXPResult_TDate(ITSResult* result, ITSResultTDate** dates);
// Stock orders of the day, one order with its matches, matches, holdings.
int NXPRequest_QueryOrder(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO* info);
int NXPResult_QueryOrder(ITSResult* result, ITSResultRecords** records,
                         const NXP_FILTER_INFO* filter = nullptr);
int NXPRequest_QueryAll(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO* info);
int NXPResult_QueryAll(ITSResult* result, ITSResultRecords** records,
                       const NXP_FILTER_INFO* filter = nullptr);
int NXPRequest_QueryOrderDetail(ITSObject* object, ITSRequest** request,
                                const NXP_QUERY_INFO* info);
// The order's matches (NXP_QUERYMATCH_RECORD).
int NXPResult_QueryOrderDetail(ITSResult* result, ITSResultRecords** records,
                               const NXP_FILTER_INFO* filter = nullptr);
// The order's steps: its matches and reductions as the broker tells them.
int NXPResult_QueryOrderDetail(ITSResult* result, ITSResultQueryOrderDetail** list);
int NXPRequest_QueryMatch(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO* info);
int NXPResult_QueryMatch(ITSResult* result, ITSResultRecords** records,
                         const NXP_FILTER_INFO* filter = nullptr);
int NXPRequest_QueryHolding(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO2* info);
int NXPResult_QueryHolding(ITSResult* result, ITSResultRecords** records,
                           const NXP_FILTER_INFO* filter = nullptr);
// The account's held symbols, for the login service's holding lists.
int NXPRequest_QueryMyHolding(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO2* info);
int NXPResult_QueryMyHolding(ITSResult* result, ITSResultRecords** records,
                             const NXP_FILTER_INFO* filter = nullptr);
// Hong Kong orders of the day, matches, holdings.
int NXPRequest_HKQueryMergeOrder(ITSObject* object, ITSRequest** request,
                                 const NXP_QUERY_INFO* info);
int NXPResult_HKQueryMergeOrder(ITSResult* result, ITSResultRecords** records);
// The merged order query's answer as its typed list; 0 when the result holds no order rows.
int NXPResult_HKQueryOrder(ITSResult* result, ITSResultHKQueryOrder** list);
int NXPRequest_HKQueryMatch(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO* info);
int NXPResult_HKQueryMatch(ITSResult* result, ITSResultRecords** records);
// The match query's answer as its typed list; 0 when the result holds no Hong Kong match rows.
int NXPResult_HKQueryMatch(ITSResult* result, ITSResultHKQueryMatch** list);
int NXPRequest_HKQueryHolding(ITSObject* object, ITSRequest** request, const NXP_QUERY_INFO2* info);
int NXPResult_HKQueryHolding(ITSResult* result, ITSResultRecords** records,
                             const NXP_FILTER_INFO* filter = nullptr);
// The same answer as the Hong Kong holdings list (values in both currencies); 0 without one.
int NXPResult_HKQueryHolding(ITSResult* result, ITSResultHKHolding** list);
int NXPRequest_QueryHKMyHolding(ITSObject* object, ITSRequest** request,
                                const NXP_QUERY_INFO2* info);
int NXPResult_QueryHKMyHolding(ITSResult* result, ITSResultRecords** records,
                               const NXP_FILTER_INFO* filter = nullptr);
// Futures and options orders, matches and open positions.
int NXPRequest_TFXQueryOrder(ITSObject* object, ITSRequest** request,
                             const NXP_TFX_QUERY_INFO* info);
int NXPResult_TFXQueryOrder(ITSResult* result, ITSResultRecords** records,
                            const NXP_FILTER_INFO* filter = nullptr);
int NXPRequest_TFXQueryMatch(ITSObject* object, ITSRequest** request,
                             const NXP_TFX_QUERY_INFO* info);
int NXPResult_TFXQueryMatch(ITSResult* result, ITSResultRecords** records,
                            const NXP_FILTER_INFO* filter = nullptr);
int NXPRequest_TFXQueryOI(ITSObject* object, ITSRequest** request,
                          const NXP_TFX_QUERYOI_INFO* info);
int NXPResult_TFXQueryOI(ITSResult* result, ITSResultRecords** records,
                         const NXP_FILTER_INFO* filter = nullptr);
int NXPRequest_TFXQueryMyOI(ITSObject* object, ITSRequest** request,
                            const NXP_TFX_QUERYOI_INFO* info);
int NXPResult_TFXQueryMyOI(ITSResult* result, ITSResultRecords** records,
                           const NXP_FILTER_INFO* filter = nullptr);
// Open positions of the two-leg and detail views (the same records).
int NXPRequest_TFXQueryOI2(ITSObject* object, ITSRequest** request,
                           const NXP_TFX_QUERYOI_INFO* info);
int NXPResult_TFXQueryOI2(ITSResult* result, ITSResultRecords** records,
                          const NXP_FILTER_INFO* filter = nullptr);
// The trading privileges of an account for one item; the answer is an HTML text.
int NXPRequest_TFXQueryPrivilege(ITSObject* object, ITSRequest** request,
                                 const NXP_TFX_QUERYPrivilege_INFO* info);
int NXPResult_TFXQueryPrivilege(ITSResult* result, ITSResultTFXQueryPrivilege** privilege);
// The futures and options account's history of the days asked for (records of
// NXProxy2/TSFutHistory.h): the positions closed, the past withdrawals and the buy and sell
// report.
int NXPRequest_TFXQueryClosedOI(ITSObject* object, ITSRequest** request,
                                const NXP_TFX_QUERYCLOSEDOI_INFO* info);
int NXPResult_TFXQueryClosedOI(ITSResult* result, ITSResultTFXQueryClosedOI** list);
int NXPRequest_TFXQueryHisWithdraw(ITSObject* object, ITSRequest** request,
                                   const NXP_TFX_QueryHisWithdraw_INFO* info);
int NXPResult_TFXQueryHisWithdraw(ITSResult* result, ITSResultTFXQueryHisWithdraw** list);
int NXPRequest_TFXQueryReport2(ITSObject* object, ITSRequest** request,
                               const NXP_TFX_QueryReport2_INFO* info);
int NXPResult_TFXQueryReport2(ITSResult* result, ITSResultTFXQueryReport2** report);
// One order, cancellation or change; its result holds one NXP_ORDER_RESULT per answer row.
// The futures and options twin of the order detail query (the order of the number with its
// fills, from the futures order list: no step list), the transaction query (the account's
// bookings, NXP_QUERYTRANS_RECORD) and the credit query (the connector serves it not yet:
// NXP_RESULT_NOT_SUPPORTED and no records).
int NXPRequest_TFXQueryOrderDetail(ITSObject* object, ITSRequest** request,
                                   const NXP_TFX_QUERY_INFO* info);
int NXPResult_TFXQueryOrderDetail(ITSResult* result, ITSResultRecords** records,
                                  const NXP_FILTER_INFO* filter = nullptr);
int NXPResult_TFXQueryOrderDetail(ITSResult* result, ITSResultTFXQueryOrderDetail** list);
int NXPRequest_QueryTrans(ITSObject* object, ITSRequest** request, const NXP_QUERYTRANS* info);
int NXPResult_QueryTrans(ITSResult* result, ITSResultRecords** records,
                         const NXP_FILTER_INFO* filter = nullptr);
// The stock account's position list (one record per cash, margin or short position).
int NXPRequest_PositionList(ITSObject* object, ITSRequest** request,
                            const NXP_POSITIONLIST_INFO* info);
int NXPResult_PositionList(ITSResult* result, ITSResultPositionList** list);
// The futures and options matches of a date range: NXP_TFX_QUERYHISMATCH_REC records, newest
// first; kept answers of it are rebuilt by NXPCreateResult.
int NXPRequest_TFXQueryHisMatch(ITSObject* object, ITSRequest** request,
                                const NXP_TFX_QUERYHISORDER_INFO* info);
int NXPResult_TFXQueryHisMatch(ITSResult* result, ITSResultRecords** records);
// A result object of the kind and sub-kind (ITSResult::GetResultType) rebuilt from the answer
// text of an earlier result (ITSResult::GetAnswer); non-zero with the new reference in *result.
// Only the position list, the transactions, the settlement amounts and the futures history
// matches are rebuilt; any other kind, or an unreadable or failed answer, gives 0.
int NXPCreateResult(int kind, int subKind, const char* answer, ITSResult** result);
int NXPRequest_QueryCredit(ITSObject* object, ITSRequest** request);
int NXPResult_QueryCredit(ITSResult* result, ITSResultQueryCredit** credit);
int NXPRequest_Order(ITSObject* object, ITSRequest** request, const NXP_ORDER_INFO* info);
int NXPResult_Order(ITSResult* result, ITSResultRecords** records);
// One order with its matches, queried at once on the caller's thread (it waits for the broker's
// answer); 1 with the result (a new reference), 0 when the query failed.
int NXPGet_QueryOrderMatch(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                           const NXP_QUERY_INFO* info, ITSResultQueryOrderMatch** result);
int NXPGet_QueryOrderMatch2(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                            const NXP_QUERY_INFO* info, ITSResultQueryOrderMatch** result);
// Their futures and options twins (the connector serves no futures pages: they answer 0).
int NXPGet_TFXQueryOrderMatch(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                              const NXP_TFX_QUERY_INFO* info, ITSResultTFXQueryOrderMatch** result);
int NXPGet_TFXQueryOrderMatch2(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                               const NXP_TFX_QUERY_INFO* info,
                               ITSResultTFXQueryOrderMatch** result);
// The account's futures and options open positions, queried at once on the caller's thread (it
// waits for the broker's answer); 1 with the records (NXP_TFX_QUERYOI_REC, a new reference), 0
// when the query failed. The filter is not read.
int NXPGet_TFXQueryOI(ITSObject* object, const NXP_ACCOUNT_INFO* account,
                      const NXP_TFX_QUERYOI_INFO* info, ITSResultRecords** records,
                      const NXP_FILTER_INFO* filter = nullptr);
// Futures and options orders of the day, as the trade report pane asks for them (the order
// query's kind).
int NXPRequest_TFXQueryAll(ITSObject* object, ITSRequest** request, const NXP_TFX_QUERY_INFO* info);
int NXPResult_TFXQueryAll(ITSResult* result, ITSResultRecords** records,
                          const NXP_FILTER_INFO* filter = nullptr);

// ---- Certificates, passwords and account requests (records of NXProxy2/TSAccountQuery.h) ----
// The certificate plug-in of the class id (a new reference): the plug-in library of the
// installation folder ("caRuvo", its export GetCAPlugin). 0 for an empty class id and when the
// library is not there (certificate signing is not available then).
int NXPGetCAObject(LPCSTR classId, ICAPlugin** plugin);
// The plug-in library NXPGetCAObject loads (a name without extension, or a path); empty: the
// default "caRuvo".
void NXPSetCAPluginLibrary(LPCSTR name);
// A free-form parameter set for NXPRequest_MIXQueryData (a new reference).
int NXPCreateTSParam(ITSParam** param);
int NXPRequest_ChangePwd(ITSObject* object, ITSRequest** request, const NXP_CHANGEPWD_INFO* info);
int NXPResult_ChangePwd(ITSResult* result, ITSResultChangePwd** typed);
int NXPRequest_CASignCheck(ITSObject* object, ITSRequest** request, const NXP_CASIGNCHECK* info);
int NXPResult_CASignCheck(ITSResult* result, ITSResultCASignCheck** typed);
int NXPRequest_QueryAct(ITSObject* object, ITSRequest** request, const NXP_QUERYACT_INFO* info);
int NXPResult_QueryAct(ITSResult* result, ITSResultRecords** records);
// The trade books of the accounts the caller adds (stocks; futures and options).
int NXPRequest_QueryTrade2(ITSObject* object, ITSRequest** request);
int NXPRequest_TFX_QueryTrade(ITSObject* object, ITSRequest** request);
// The stock account's amounts to settle (the account the caller adds).
int NXPRequest_PayMoney(ITSObject* object, ITSRequest** request);
int NXPResult_PayMoney(ITSResult* result, ITSResultPayMoney** money);
// The account's information page.
int NXPRequest_QueryAccountHtm(ITSObject* object, ITSRequest** request,
                               const NXP_QueryAccountHtm_INFO* info);
int NXPResult_QueryAccountHtm(ITSResult* result, ITSResultQueryAccountHtm** page);
// The futures and options account's money requests (records of NXProxy2/TSFutWithdraw.h), for
// the account the caller adds: the broker's paying-in bank accounts, the withdrawal bank
// accounts, today's applications; an application and its cancel, which run only signed
// (ITSRequest::SignWithPlugin over the fields the request names for signing).
int NXPRequest_TFXPayBankAccount(ITSObject* object, ITSRequest** request);
int NXPResult_TFXPayBankAccount(ITSResult* result, ITSResultTFXPayBankAccount** list);
int NXPRequest_TFXWithdrawBankAccount(ITSObject* object, ITSRequest** request,
                                      const NXP_TFX_QUERY_INFO2* info);
int NXPResult_TFXWithdrawBankAccount(ITSResult* result, ITSResultTFXWithdrawBankAccount** list);
int NXPRequest_TFXQueryWithdraw(ITSObject* object, ITSRequest** request);
int NXPResult_TFXQueryWithdraw(ITSResult* result, ITSResultTFXQueryWithdraw** list);
int NXPRequest_TFXWithdraw(ITSObject* object, ITSRequest** request,
                           const NXP_TFX_WithdrawParam* info);
int NXPResult_TFXWithdraw(ITSResult* result, ITSResultTFXWithdraw** verdict);
int NXPRequest_TFXWithdrawCancel(ITSObject* object, ITSRequest** request,
                                 const NXP_TFX_WithdrawCancelParam* info);
int NXPResult_TFXWithdrawCancel(ITSResult* result, ITSResultTFXWithdrawCancel** verdict);
// The stock quotas and warning stocks (records of NXProxy2/TSStockQuota.h), of the service's
// first stock account when the caller adds none.
int NXPRequest_Quota(ITSObject* object, ITSRequest** request, const NXP_QUOTA_INFO* info);
int NXPResult_Quota(ITSResult* result, ITSResultQuota** list);
int NXPRequest_Caveator(ITSObject* object, ITSRequest** request, const NXP_CAVEATOR_INFO* info);
int NXPResult_Caveator(ITSResult* result, ITSResultCaveator** list);
int NXPRequest_CaveatorGroup(ITSObject* object, ITSRequest** request);
int NXPResult_CaveatorGroup(ITSResult* result, ITSResultCaveatorGroup** list);
// The public offerings (records of NXProxy2/TSPurchase.h) of the account the caller adds: the
// offerings open for subscription, and an application, which runs only signed over the fields
// the request names for signing.
int NXPRequest_PurchaseQuery(ITSObject* object, ITSRequest** request,
                             const NXP_PURCHASEQUERY_PARAM* info);
int NXPResult_PurchaseQuery(ITSResult* result, ITSResultPurchaseQuery** list);
int NXPRequest_PurchaseOrder(ITSObject* object, ITSRequest** request,
                             const NXP_PURCHASEORDER_PARAM* info);
int NXPResult_PurchaseOrder(ITSResult* result, ITSResultPurchaseOrder** verdict);
// A named data query of the broker; the answer is the result's answer text.
int NXPRequest_MIXQueryData(ITSObject* object, ITSRequest** request, LPCSTR name, ITSParam* param,
                            int flag);
// A named Hong Kong page of the broker ("eHKMatch", "eHKQueryDetail", ...) with the positional
// values of the parameter set as p0, p1, ...; the answer text is the page's data (XML rows).
// 0 for an empty or over-long name.
int NXPRequest_MIXHKQueryData(ITSObject* object, ITSRequest** request, LPCSTR name,
                              ITSParam* param);
// The Hong Kong account's bank balances and withdrawal applications (records of
// NXProxy2/TSHKWithdraw.h), for the account the caller adds; an application and its cancel run
// only signed (ITSRequest::SignWithPlugin over the fields the request names for signing).
int NXPRequest_HKQueryBankBalance(ITSObject* object, ITSRequest** request);
int NXPResult_HKQueryBankBalance(ITSResult* result, ITSResultHKQueryBankBalance** list);
int NXPRequest_HKQueryWithdraw(ITSObject* object, ITSRequest** request);
int NXPResult_HKQueryWithdraw(ITSResult* result, ITSResultHKQueryWithdraw** list);
int NXPRequest_HKWithdraw(ITSObject* object, ITSRequest** request,
                          const NXP_HKWithdrawParam* info);
int NXPResult_HKWithdraw(ITSResult* result, ITSResultHKWithdraw** verdict);
int NXPRequest_HKWithdrawCancel(ITSObject* object, ITSRequest** request,
                                const NXP_HKWithdrawCancelParam* info);
int NXPResult_HKWithdrawCancel(ITSResult* result, ITSResultHKWithdrawCancel** verdict);
int NXPRequest_HKQueryHistWithdraw(ITSObject* object, ITSRequest** request,
                                   const NXP_HKQueryWithdrawParam* info);
int NXPResult_HKQueryHistWithdraw(ITSResult* result, ITSResultHKQueryWithdraw** list);
// The money the Hong Kong account the caller adds pays or receives (NXProxy2/TSHKPayMoney.h).
int NXPRequest_HKPayMoney(ITSObject* object, ITSRequest** request);
int NXPResult_HKPayMoney(ITSResult* result, ITSResultPayMoneyHK** list);
// The stock account's business transactions with their money, of one symbol or all.
int NXPRequest_TransMoney3(ITSObject* object, ITSRequest** request,
                           const NXP_TRANSMONEY3_INFO* info);
int NXPResult_TransMoney3(ITSResult* result, ITSResultTransMoney3** list);
// The stock account's matches and orders of a date range; the filter's symbol narrows the list.
int NXPRequest_QueryHisMatch2(ITSObject* object, ITSRequest** request,
                              const NXP_QUERYHISORDER_INFO* info);
int NXPResult_QueryHisMatch2(ITSResult* result, ITSResultHisMatch2** list,
                             const NXP_FILTER_INFO* filter);
int NXPRequest_QueryHisOrder2(ITSObject* object, ITSRequest** request,
                              const NXP_QUERYHISORDER_INFO* info);
int NXPResult_QueryHisOrder2(ITSResult* result, ITSResultHisOrder2** list,
                             const NXP_FILTER_INFO* filter);
// The last failure of NXPGetTSObject: its type (1 settings, 2 connector library, 3 connector
// configuration, 4 unknown service), code text and description. 0 when none was recorded.
int NXGetLastError(int* type, std::string* code, std::string* description);

// A pushed trade notice: its record (up to 384 bytes, the rest zeroed) and type. A notice is
// handed out once; 0 when none waits under the index.
int NXGetNotify(LPARAM index, void* record, int* type);

// The trade message channel: notices go first to the sink's TradeMsgNotify (on the proxy's
// thread); those it does not take are posted to the window as NXM_NOTIFY_MESSAGE.
class ITradeMsgEvent {
 public:
  virtual bool TradeMsgNotify(int kind, LPARAM handle) = 0;

 protected:
  virtual ~ITradeMsgEvent() = default;
};
int NXMInit(HWND hWnd, ITradeMsgEvent* sink);
// Ends the channel: no window and no sink hear notices any more (their owner may go).
void NXMFini();
// Posts a status notice (kind 0) for the connections named (comma-separated). Never waits.
void NXMPostStatus(LPCSTR names, int status);
// Posts a notice (as ITSHost::PostMsgNotify does): to the sink first, else to the window. The
// store keeps at most 1024 unread notices (8 MB): while it is full the producer waits for the
// reader, never drops one, until the channel ends (NXMFini) or *cancel is set (checked again
// after NXMWakeProducers). The reader's own thread never waits. 1 when the notice was stored.
int NXMPostNotify(int kind, const void* record, int size, const char* dynamicData, int dynamicSize,
                  const std::atomic<bool>* cancel);
// Makes waiting producers look at their cancel flags again.
void NXMWakeProducers();
// Notices of the channel not yet read.
int NXMGetUnreadCount();
// The notice record (404 bytes) and kind; handed out once, except kind 9, whose dynamic data
// stays until read with NXMGetDynamicData.
int NXMGetNotify(LPARAM handle, void* record, int* kind);
// Length of a notice's dynamic data; 0 when there is none.
int NXMGetDynamicDataLength(LPARAM handle);
// Copies the dynamic data (at most size bytes) and lets it go; 0 when none.
int NXMGetDynamicData(LPARAM handle, char* buffer, int size);

// The proxy as host of connectors; tests hand it to their own connector objects.
ITSHost* NXPGetHost();

// The pages' account block for the account, as the trading-server connector computes it: u0
// the account, t0 the time stamp, t1 the token over both. The broker's message server takes it
// as proof of the account. 0 without the connector or its shared token text.
int NXPGetAccountBlock(LPCSTR account, std::string* u0, std::string* t0, std::string* t1);

// The settings file NXPInit reads (Windows-style or native path); empty: the default,
// NXProxy2.ini in the module folder.
void NXPSetSettingsFile(LPCSTR path);
