#pragma once
// The base of every page class of the broker's trading web service. One request object serves
// exactly one post: the trading-server object makes it through the request factories, hands it
// the inputs of the command, lets it prepare its URL and form text (Prepare, or PrepareEx for
// the multi-group post), posts them, gives the answer back (HandleAnswer), which fills the
// result builder, and destroys the object.
//
// A page class names its page (GetPageName), shapes its parameters through the hooks below and
// reads its answer either with its own text parse (ParseOwnAnswer, WriteOwnResult) or, with
// UsesResultParse, through the result XML: ParseResultAnswer reads the error, the server time
// and the reset time and then calls ParseAnswerData, which as a rule runs CTradeSrvAnswerParser
// with this object as row handler.
//
// Calling order per post: construction; IsTradeRequest; SetConfig; SetRecordList; SetParamU7;
// SetParamLists; Prepare (for RequestEx: SetCallText, SetParamU7, SetParamLists, PrepareEx);
// GetUrl, GetParams, AllowsEncryption for the post; HandleAnswer; MatchesLogMask; destruction.
// The socket path calls BuildParams with the no-token flag 1 and GetApiName instead.
//
// The shared secrets (the token text and the password key text) are settings of the connector
// configuration, which SetConfig hands in; without them the token and the encrypted password go
// out empty. The form text holds secrets: log it only through FormatParamsForLog.
//
// Failures of the answer are reported with the client error code 8200 (kAnswerErrorCode). A
// request object is used by one thread; nothing here locks.

#include <ctime>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvParseSink.h"
#include "tsRuvo/TradeSrvRowCompare.h"
#include "win/Types.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class CTradeSrvConfig;
class CTradeSrvParamBuilder;
class CTradeSrvPost;
class CTradeSrvResult;

// The page names the connector posts to; a name from configuration or from a caller is taken
// only when it is one of them.
BOOL IsKnownTradeSrvPage(const std::string& pageName);

class CTradeSrvRequest : public ITradeSrvParseSink, public ITradeSrvRowCompare {
 public:
  enum : int {
    kAnswerErrorCode = 8200,
    kStringConnectFailed = 4002,   // "(E003)..." the connection to the trading system failed
    kStringUnexpectedData = 4003,  // "(E004)..." unexpected data format
  };

  CTradeSrvRequest() = default;
  CTradeSrvRequest(const CTradeSrvRequest&) = delete;
  CTradeSrvRequest& operator=(const CTradeSrvRequest&) = delete;
  virtual ~CTradeSrvRequest();

  // Row callbacks of the answer parser: begin and end keep the row (1), a missing required
  // attribute drops it (0).
  int OnRowBegin(const pugi::xml_node& row, int kind, int rowIndex,
                 CTradeSrvAnswerParser* parser) override;
  int OnRowAttributeMissing(const pugi::xml_node& row, const TradeSrvAnswerEntry& entry, int kind,
                            int rowIndex, CTradeSrvAnswerParser* parser) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  int OnSubrowBegin(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                    CTradeSrvAnswerParser* parser) override;
  int OnSubrowAttributeMissing(const pugi::xml_node& subrow, const TradeSrvAnswerEntry& entry,
                               int kind, int rowIndex, int detailIndex,
                               CTradeSrvAnswerParser* parser) override;
  int OnSubrowEnd(const pugi::xml_node& subrow, int kind, int rowIndex, int detailIndex,
                  CTradeSrvAnswerParser* parser) override;
  // Row order when a page class switches sorting on; the base keeps the document order (0).
  int CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) override;

  // URL = server + GetPageName(), form text = BuildParams(..., no-token 0). 0 (URL and form text
  // left empty, nothing to post) when the page name is not a known page or the records are
  // refused (AcceptsRecords).
  virtual int Prepare(int pwdLevel, const std::string& server, const TradeSrvAccountList& accounts,
                      const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
                      CTradeSrvResult* result);
  // The multi-group post: with an empty call text the groups of the map (keys "0" to count - 1)
  // go as p0 = "<Result><Data id mk>rows, signature</Data>...</Result>"; with a call text and
  // exactly one record its fields go as p0, p1, ... 0 as Prepare for an unknown page.
  virtual int PrepareEx(int pwdLevel, const std::string& server,
                        const TradeSrvAccountList& accounts, TradeSrvParamRecords& records,
                        TradeSrvParamGroupMap* groups, CTradeSrvResult* result);
  // Non-zero when the caller's records may go out; a page whose orders carry values the broker
  // must not be sent (a side, price or quantity that is none) refuses them before any form is
  // built. The base takes every record.
  virtual int AcceptsRecords(const TradeSrvParamRecords& records);
  // The class's own parse of the answer text; non-zero on success.
  virtual int ParseOwnAnswer(const std::string& answer);
  // Writes what ParseOwnAnswer kept into the result; non-zero on success.
  virtual int WriteOwnResult(CTradeSrvResult* result);
  // The page name with its ".aspx"; the base has none.
  virtual std::string GetPageName();
  // The API name that the socket path hands to the caller with a socket-sent order.
  virtual std::string GetApiName();
  // The form text: account block, signature block, record parameters.
  virtual std::string BuildParams(int pwdLevel, const TradeSrvAccountList& accounts,
                                  const CTradeSrvSignature* signature,
                                  TradeSrvParamRecords& records, CTradeSrvResult* result,
                                  int noToken);
  // Non-zero when the encrypted password u4 is sent; the base: level 1 only.
  virtual int UsesPassword(int pwdLevel);
  // Non-zero when several accounts go into one post.
  virtual int IsMultiAccount();
  // Non-zero when the records go as p0 = count and p1..pN = each record's fields joined by "|".
  virtual int IsMultiRecord();
  // Non-zero when the certificate signature parameters are sent.
  virtual int HasCASignature();
  // Non-zero when the transport may encrypt the body; the base: 1.
  virtual int AllowsEncryption();
  // Non-zero for pages of the trade server (trade address, trade time-outs, answer logged with
  // log bit 1).
  virtual int IsTradeRequest();
  // Non-zero for queries whose answers the log keeps (log bit 4).
  virtual int IsLoggedQuery();
  // The record to send for a parameter record (a class may rewrite the fields in place); the
  // base: the record unchanged.
  virtual TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                             const TradeSrvAccountList& accounts,
                                             CTradeSrvResult* result);
  // Empties Code, Msg, the reserved text and ServerTime.
  virtual void Reset();
  // Non-zero when the answer goes through ParseResultAnswer.
  virtual int UsesResultParse();
  // Loads the answer XML, reads error, server time and reset time, then ParseAnswerData. Text
  // that is no XML is 8200 with 4002; a server error element 8200 with its texts; a document
  // under another root than "Result" 8200 with 4003.
  virtual int ParseResultAnswer(const std::string& answer, CTradeSrvResult* result);
  // Reads the "/Result" node into the result; the base: 1. An int thrown here is taken as the
  // string id of the error text.
  virtual int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result);

  // The answer handling after a post: non-zero on success; on failure the post gets the error
  // code (and text) and the result the error.
  int HandleAnswer(CTradeSrvPost* post, CTradeSrvResult* result);
  // Bit 1 and IsTradeRequest, bit 2 and HasCASignature, or bit 4 and IsLoggedQuery.
  int MatchesLogMask(int mask);

  const std::string& GetUrl() const { return m_strUrl; }
  const std::string& GetParams() const { return m_strParams; }

  // The connector configuration whose shared secrets the token and the password use (not owned;
  // the trading-server object outlives its requests).
  void SetConfig(const CTradeSrvConfig* config) { m_pConfig = config; }
  // The object's u7 text; the object sets it only when it is not empty.
  void SetParamU7(const std::string& text) { m_strU7 = text; }
  // The text argument of RequestEx: a page named by the caller, and the choice of PrepareEx's
  // form.
  void SetCallText(const std::string& text) { m_strCallText = text; }
  const std::string& GetCallText() const { return m_strCallText; }
  void SetParamLists(const std::vector<std::string>& u5, const std::vector<std::string>& u8,
                     const std::string& u9);
  // Keeps the caller's record list (not owned); 0 for none.
  int SetRecordList(TradeSrvRecordList* list);
  // Selects the record at the index; without a list 0 and nothing changes, otherwise the
  // selection is -1 unless the index lies in the list.
  int SelectRecord(int index);
  // The caller's object at the index, or at the selected index for -1; null otherwise.
  CTradeSrvRecordBase* GetRecord(int index) const;

  // Code and Msg from the first "/Result/Error"; non-zero when either is not empty.
  int ReadResultError(const pugi::xml_document& doc);
  // ServerTime from the element's "ServerTime"; non-zero when read.
  int ReadServerTime(const pugi::xml_node& element);
  // "hhmmss-hhmmss" of "ResetTime" into the two reset parts; non-zero when it has that shape.
  int ReadResetTime(const pugi::xml_node& element);
  // "ErrCode" and "ErrMsg" of a row; non-zero when either is not empty.
  static int ReadRowError(const pugi::xml_node& element, std::string& code, std::string& msg);

  // The result gets the code (client-error flag 0), Code as its error code text and Msg as its
  // description.
  void ReportError(CTradeSrvResult* result, int code);
  // Code = the decimal code, Msg = the text, then ReportError.
  void ReportErrorText(CTradeSrvResult* result, int code, const std::string& text);
  // Code = the decimal code, Msg = the connector's string of that id, then ReportError.
  void ReportErrorResource(CTradeSrvResult* result, int code, UINT stringId);

  // The single-account block: u0, u1, u3, [u4], u5, u6, u7, u8, u9 and, unless noToken, t0, t1.
  void BuildAuthParams(CTradeSrvParamBuilder& builder, const TradeSrvAccountList& accounts,
                       int withPassword, int noToken);
  // The multi-account block: u0 = every account's user joined by ","; the rest from the last
  // account; always t0 and t1 over the joined u0.
  void BuildMultiAuthParams(CTradeSrvParamBuilder& builder, const TradeSrvAccountList& accounts,
                            int withPassword);
  // ca0, ca1, ca2, ca3, ca5, ca6, ca7 from the signature texts 3, 0, 1, 4, 2, 5, 6.
  static void AddSignatureParams(CTradeSrvParamBuilder& builder,
                                 const CTradeSrvSignature& signature);
  // p0, p1, ... from the record's fields.
  static void AddRecordParams(CTradeSrvParamBuilder& builder, const TradeSrvParamRecord& record);
  // One pair whose value is the record's fields joined by "|".
  static void AddJoinedRecordParam(CTradeSrvParamBuilder& builder, const std::string& name,
                                   const TradeSrvParamRecord& record);
  // "YYYYMMDDhhmm" of the server-adjusted clock (local time).
  static std::string FormatRequestTime();
  static std::string FormatRequestTimeAt(std::time_t moment);
  // The first 16 characters of Base64(SHA-1(user + time + token text)); empty without a digest
  // or without a configured token text.
  std::string MakeAuthToken(const std::string& user, const std::string& time);
  // "t0=<time>&t1=<token>" on their own.
  std::string BuildTimeTokenParams(const std::string& user);
  // The password encrypted under the key derived from the configured password key text, in
  // Base64; empty when the text is empty, no key is configured or a step fails.
  std::string EncryptAccountSecret(const std::string& text);

 protected:
  std::string m_strCode;        // Code of "/Result/Error", or of the error reporting
  std::string m_strMsg;         // Msg of "/Result/Error", or of the error reporting
  std::string m_strReserved;    // emptied by Reset
  std::string m_strServerTime;  // ServerTime of "/Result"
  std::string m_strReset1;      // ResetTime of "/Result/Data", first half
  std::string m_strReset2;      // second half
  std::string m_strUrl;
  std::string m_strParams;
  int m_nReserved = 0;
  std::string m_strU7;
  std::string m_strCallText;
  TradeSrvRecordList* m_pRecordList = nullptr;  // the caller's
  int m_nSelected = -1;
  std::vector<std::string> m_u5;
  std::vector<std::string> m_u8;
  std::string m_strU9;
  const CTradeSrvConfig* m_pConfig = nullptr;

 private:
  // The parameter builder with the u7 text, the u5 and u8 lists and the u9 text.
  void InitBuilder(CTradeSrvParamBuilder& builder) const;
  // URL = server + page name; FALSE for a page not on the known list.
  BOOL MakeUrl(const std::string& server);
};
