#include "tsRuvo/TradeSrvRequest.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>

#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvConfig.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tsRuvo/TradeSrvParamBuilder.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvResources.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvText.h"
#include "win/Codec.h"

namespace {

// Every page of the broker's trading web service that a request class posts.
const char* const kKnownTradeSrvPages[] = {
    "eAccountStatusHtm.aspx",
    "eBankBalance.aspx",
    "eCASignCheck.aspx",
    "eCAStatusCheck.aspx",
    "eCancelUnderwriting.aspx",
    "eCaveator.aspx",
    "eCaveatorGroup.aspx",
    "eCredit.aspx",
    "eGains.aspx",
    "eHKBankBalance.aspx",
    "eHKBankBalance2.aspx",
    "eHKBankID.aspx",
    "eHKCancelPreDelete.aspx",
    "eHKCashInOut.aspx",
    "eHKCurrencyDetail.aspx",
    "eHKGainLoss.aspx",
    "eHKHisMatch.aspx",
    "eHKMatch.aspx",
    "eHKModifyOrder.aspx",
    "eHKMultiCancelOrder.aspx",
    "eHKMultiOrder.aspx",
    "eHKOrder.aspx",
    "eHKPayMoney.aspx",
    "eHKPositionAdjustment.aspx",
    "eHKPositionDetail.aspx",
    "eHKQueryActHtm.aspx",
    "eHKQueryAll.aspx",
    "eHKQueryDetail.aspx",
    "eHKQueryHisOrder.aspx",
    "eHKQueryHisWithdraw.aspx",
    "eHKQueryWithdraw.aspx",
    "eHKRtPosition.aspx",
    "eHKTrans.aspx",
    "eHKTrans2.aspx",
    "eHKWithdraw.aspx",
    "eHKWithdrawCancel.aspx",
    "eHisMatch.aspx",
    "eIExecute.aspx",
    "eIOrderCancel.aspx",
    "eIOrderMultiCancel.aspx",
    "eIOrderSet.aspx",
    "eIQuery.aspx",
    "eIavg.aspx",
    "eListUnderwriting.aspx",
    "eMITfModifyOrderV2.aspx",
    "eMITfOrderV2.aspx",
    "eMatch.aspx",
    "eModifyOrder.aspx",
    "eMultiCancelOrder.aspx",
    "eMultiOrder.aspx",
    "eOrder.aspx",
    "eOrderUnderwriting.aspx",
    "ePayMoney2.aspx",
    "ePositionList.aspx",
    "ePositionlist.aspx",
    "eQueryAccountHtm.aspx",
    "eQueryAct.aspx",
    "eQueryAll.aspx",
    "eQueryHisOrder.aspx",
    "eQueryTrade.aspx",
    "eQueryTrade2.aspx",
    "eQueryUnderwriting.aspx",
    "eQuota.aspx",
    "eRtPosition.aspx",
    "eRtTrans.aspx",
    "eTrans.aspx",
    "eTransMoney.aspx",
    "eUnGains.aspx",
    "eXMultiCancelOrder.aspx",
    "eXMultiOrder.aspx",
    "efClosedPosition.aspx",
    "efCoverCall.aspx",
    "efEquity.aspx",
    "efHisEquity.aspx",
    "efHisMatch.aspx",
    "efIOrderSet.aspx",
    "efIQuery.aspx",
    "efMarginpress.aspx",
    "efMatch.aspx",
    "efModifyOrder.aspx",
    "efMultiCancelOrder.aspx",
    "efMultiOrder.aspx",
    "efOrder.aspx",
    "efPayBankAccount.aspx",
    "efPosition.aspx",
    "efQueryAll.aspx",
    "efQueryHisOrder.aspx",
    "efQueryHisWithdraw.aspx",
    "efQueryMargin.aspx",
    "efQueryTrade.aspx",
    "efQueryWithdraw.aspx",
    "efTrans.aspx",
    "efWithdrawAmount.aspx",
    "efWithdrawApply.aspx",
    "efWithdrawBankAccount.aspx",
    "efWithdrawCancel.aspx",
    "efmergeTrans.aspx",
};

// The market letters of the group form: 1 securities, 2 futures, 3 Hong Kong.
const char* RequestMarketLetter(int marketType) {
  switch (marketType) {
    case 1:
      return "S";
    case 2:
      return "F";
    case 3:
      return "HK";
    default:
      return nullptr;
  }
}

}  // namespace

BOOL IsKnownTradeSrvPage(const std::string& pageName) {
  return std::find(std::begin(kKnownTradeSrvPages), std::end(kKnownTradeSrvPages), pageName) !=
                 std::end(kKnownTradeSrvPages)
             ? TRUE
             : FALSE;
}

CTradeSrvRequest::~CTradeSrvRequest() = default;

int CTradeSrvRequest::OnRowBegin(const pugi::xml_node&, int, int, CTradeSrvAnswerParser*) {
  return 1;
}

int CTradeSrvRequest::OnRowAttributeMissing(const pugi::xml_node&, const TradeSrvAnswerEntry&, int,
                                            int, CTradeSrvAnswerParser*) {
  return 0;
}

int CTradeSrvRequest::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser*) {
  return 1;
}

int CTradeSrvRequest::OnSubrowBegin(const pugi::xml_node&, int, int, int, CTradeSrvAnswerParser*) {
  return 1;
}

int CTradeSrvRequest::OnSubrowAttributeMissing(const pugi::xml_node&, const TradeSrvAnswerEntry&,
                                               int, int, int, CTradeSrvAnswerParser*) {
  return 0;
}

int CTradeSrvRequest::OnSubrowEnd(const pugi::xml_node&, int, int, int, CTradeSrvAnswerParser*) {
  return 1;
}

int CTradeSrvRequest::CompareRows(int, const pugi::xml_node&, const pugi::xml_node&) { return 0; }

BOOL CTradeSrvRequest::MakeUrl(const std::string& server) {
  m_strUrl.clear();
  m_strParams.clear();
  const std::string page = GetPageName();
  if (!IsKnownTradeSrvPage(page)) {
    // The name may come from the caller: refuse it rather than post to an arbitrary path.
    TradeSrvGeneralLog().Write(8, "Request refused: unknown page (%zu characters)", page.size());
    return FALSE;
  }
  m_strUrl = server + page;
  return TRUE;
}

void CTradeSrvRequest::InitBuilder(CTradeSrvParamBuilder& builder) const {
  builder.SetU7Text(m_strU7);
  builder.SetU5U8U9(m_u5, m_u8, m_strU9);
}

int CTradeSrvRequest::Prepare(int pwdLevel, const std::string& server,
                              const TradeSrvAccountList& accounts,
                              const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
                              CTradeSrvResult* result) {
  if (!AcceptsRecords(records)) return 0;
  if (!MakeUrl(server)) return 0;
  m_strParams = BuildParams(pwdLevel, accounts, signature, records, result, 0);
  return 1;
}

int CTradeSrvRequest::AcceptsRecords(const TradeSrvParamRecords&) { return 1; }

int CTradeSrvRequest::PrepareEx(int pwdLevel, const std::string& server,
                                const TradeSrvAccountList& accounts, TradeSrvParamRecords& records,
                                TradeSrvParamGroupMap* groups, CTradeSrvResult* result) {
  if (!MakeUrl(server)) return 0;
  CTradeSrvParamBuilder builder;
  InitBuilder(builder);
  const int withPassword = UsesPassword(pwdLevel);
  if (accounts.size() == 1)
    BuildAuthParams(builder, accounts, withPassword, 0);
  else if (accounts.size() > 1 && IsMultiAccount())
    BuildMultiAuthParams(builder, accounts, withPassword);

  if (m_strCallText.empty()) {
    std::string data;
    std::string market;
    const int count = groups ? static_cast<int>(groups->size()) : 0;
    for (int key = 0; key < count; ++key) {
      auto found = groups->find(std::to_string(key));
      if (found == groups->end()) continue;
      CTradeSrvParamGroup& group = found->second;
      SetRecordList(&group.m_recordList);
      if (result && result->GetResultRecord()) result->AddGroup();
      std::string rows;
      for (std::size_t i = 0; i < group.m_records.size(); ++i) {
        SelectRecord(static_cast<int>(i));
        const TradeSrvParamRecord& record =
            PrepareRecord(group.m_records[i], group.m_accounts, result);
        // Order fields from the caller: escaped so that none can break the group text.
        std::string fields;
        for (std::size_t j = 1; j < record.size(); ++j)
          fields += " p" + std::to_string(j - 1) + "='" + XmlEscape(record[j]) + "'";
        rows += "<Row aid='" + XmlEscape(record.empty() ? std::string() : record[0]) + "' " +
                fields + " />";
      }
      static const int kSignatureOrder[] = {3, 0, 1, 4, 2, 5, 6};
      static const char* const kSignatureTags[] = {"CA0", "CA1", "CA2", "CA3", "CA5", "CA6", "CA7"};
      std::string sign;
      for (int n = 0; n < 7; ++n)
        sign += std::string("<") + kSignatureTags[n] + ">" +
                XmlEscape(group.m_signature.m_texts[kSignatureOrder[n]]) + "</" +
                kSignatureTags[n] + ">";
      const CTradeSrvAccount* first = group.m_accounts.empty() ? nullptr : group.m_accounts[0];
      if (first) {
        if (const char* letter = RequestMarketLetter(first->m_marketType)) market = letter;
      }
      data += "<Data id='" + XmlEscape(first ? first->m_groupId : std::string()) + "' mk='" +
              market + "'>" + rows + sign + "</Data>";
    }
    builder.Add("p0", "<Result>" + data + "</Result>", TRUE);
  } else if (records.size() == 1) {
    SelectRecord(0);
    AddRecordParams(builder, PrepareRecord(records[0], accounts, result));
  }
  m_strParams = builder.Text();
  return 1;
}

int CTradeSrvRequest::ParseOwnAnswer(const std::string&) { return 0; }
int CTradeSrvRequest::WriteOwnResult(CTradeSrvResult*) { return 0; }
std::string CTradeSrvRequest::GetPageName() { return {}; }
std::string CTradeSrvRequest::GetApiName() { return {}; }

std::string CTradeSrvRequest::BuildParams(int pwdLevel, const TradeSrvAccountList& accounts,
                                          const CTradeSrvSignature* signature,
                                          TradeSrvParamRecords& records, CTradeSrvResult* result,
                                          int noToken) {
  CTradeSrvParamBuilder builder;
  InitBuilder(builder);
  const int withPassword = UsesPassword(pwdLevel);
  if (accounts.size() == 1)
    BuildAuthParams(builder, accounts, withPassword, noToken);
  else if (accounts.size() > 1 && IsMultiAccount())
    BuildMultiAuthParams(builder, accounts, withPassword);

  if (HasCASignature() && signature && !signature->m_texts[0].empty())
    AddSignatureParams(builder, *signature);

  if (IsMultiRecord()) {
    builder.Add("p0", std::to_string(records.size()), FALSE);
    for (std::size_t i = 0; i < records.size(); ++i) {
      SelectRecord(static_cast<int>(i));
      AddJoinedRecordParam(builder, "p" + std::to_string(i + 1),
                           PrepareRecord(records[i], accounts, result));
    }
  } else if (records.size() == 1) {
    SelectRecord(0);
    AddRecordParams(builder, PrepareRecord(records[0], accounts, result));
  }
  return builder.Text();
}

int CTradeSrvRequest::UsesPassword(int pwdLevel) { return pwdLevel == 1 ? 1 : 0; }
int CTradeSrvRequest::IsMultiAccount() { return 0; }
int CTradeSrvRequest::IsMultiRecord() { return 0; }
int CTradeSrvRequest::HasCASignature() { return 0; }
int CTradeSrvRequest::AllowsEncryption() { return 1; }
int CTradeSrvRequest::IsTradeRequest() { return 0; }
int CTradeSrvRequest::IsLoggedQuery() { return 0; }

TradeSrvParamRecord& CTradeSrvRequest::PrepareRecord(TradeSrvParamRecord& record,
                                                     const TradeSrvAccountList&, CTradeSrvResult*) {
  return record;
}

void CTradeSrvRequest::Reset() {
  m_strCode.clear();
  m_strMsg.clear();
  m_strReserved.clear();
  m_strServerTime.clear();
}

int CTradeSrvRequest::UsesResultParse() { return 0; }

int CTradeSrvRequest::ParseResultAnswer(const std::string& answer, CTradeSrvResult* result) {
  pugi::xml_document doc;
  if (!NewDocumentFromText(answer, doc)) {
    ReportErrorResource(result, kAnswerErrorCode, kStringConnectFailed);
    return 0;
  }
  if (ReadResultError(doc)) {
    ReportError(result, kAnswerErrorCode);
    return 0;
  }
  const pugi::xml_node root = doc.child("Result");
  // Every page answers under "Result": another root is no answer of the broker's, and taking it
  // as a success with nothing in it would pass an order or query off as done.
  if (!root) {
    ReportErrorResource(result, kAnswerErrorCode, kStringUnexpectedData);
    return 0;
  }
  ReadServerTime(root);
  if (result) result->SetServerTime(m_strServerTime);
  ReadResetTime(root.child("Data"));
  if (result) result->SetTexts(m_strReset1, m_strReset2);
  try {
    if (!ParseAnswerData(root, result)) {
      ReportErrorResource(result, kAnswerErrorCode, kStringUnexpectedData);
      return 0;
    }
  } catch (int stringId) {
    ReportErrorResource(result, kAnswerErrorCode, static_cast<UINT>(stringId));
    return 0;
  } catch (...) {
    ReportErrorResource(result, kAnswerErrorCode, kStringUnexpectedData);
    return 0;
  }
  return 1;
}

int CTradeSrvRequest::ParseAnswerData(const pugi::xml_node&, CTradeSrvResult*) { return 1; }

int CTradeSrvRequest::HandleAnswer(CTradeSrvPost* post, CTradeSrvResult* result) {
  if (!post || !result) return 0;
  Reset();
  if (UsesResultParse()) {
    if (ParseResultAnswer(post->m_answer, result)) return 1;
    post->m_errorCode = result->GetCode();
    return 0;
  }
  if (!ParseOwnAnswer(post->m_answer)) {
    post->m_errorCode = kAnswerErrorCode;
    post->m_errorText = TradeSrvLoadString(kStringConnectFailed);
    ReportErrorText(result, kAnswerErrorCode, post->m_errorText);
    return 0;
  }
  if (!m_strCode.empty() || !m_strMsg.empty()) {
    post->m_errorCode = kAnswerErrorCode;
    ReportError(result, kAnswerErrorCode);
    return 0;
  }
  if (WriteOwnResult(result)) return 1;
  post->m_errorCode = kAnswerErrorCode;
  post->m_errorText = TradeSrvLoadString(kStringUnexpectedData);
  ReportErrorText(result, kAnswerErrorCode, post->m_errorText);
  return 0;
}

int CTradeSrvRequest::MatchesLogMask(int mask) {
  if ((mask & 1) && IsTradeRequest()) return 1;
  if ((mask & 2) && HasCASignature()) return 1;
  if ((mask & 4) && IsLoggedQuery()) return 1;
  return 0;
}

void CTradeSrvRequest::SetParamLists(const std::vector<std::string>& u5,
                                     const std::vector<std::string>& u8, const std::string& u9) {
  m_u5 = u5;
  m_u8 = u8;
  m_strU9 = u9;
}

int CTradeSrvRequest::SetRecordList(TradeSrvRecordList* list) {
  if (!list) return 0;
  m_pRecordList = list;
  return 1;
}

int CTradeSrvRequest::SelectRecord(int index) {
  if (!m_pRecordList) return 0;
  m_nSelected = -1;
  if (index < 0 || index >= static_cast<int>(m_pRecordList->size())) return 0;
  m_nSelected = index;
  return 1;
}

CTradeSrvRecordBase* CTradeSrvRequest::GetRecord(int index) const {
  if (!m_pRecordList) return nullptr;
  const int count = static_cast<int>(m_pRecordList->size());
  if (index == -1) index = m_nSelected;
  if (index < 0 || index >= count) return nullptr;
  return (*m_pRecordList)[index];
}

int CTradeSrvRequest::ReadResultError(const pugi::xml_document& doc) {
  const pugi::xml_node error = doc.child("Result").child("Error");
  if (!error) return 0;
  m_strCode = error.attribute("Code").value();
  m_strMsg = error.attribute("Msg").value();
  return !m_strCode.empty() || !m_strMsg.empty() ? 1 : 0;
}

int CTradeSrvRequest::ReadServerTime(const pugi::xml_node& element) {
  m_strServerTime.clear();
  return GetAttributeText(element, "ServerTime", m_strServerTime) ? 1 : 0;
}

int CTradeSrvRequest::ReadResetTime(const pugi::xml_node& element) {
  m_strReset1.clear();
  m_strReset2.clear();
  std::string text;
  if (!GetAttributeText(element, "ResetTime", text)) return 0;
  if (text.size() != 13 || text[6] != '-') return 0;
  m_strReset1 = text.substr(0, 6);
  m_strReset2 = text.substr(7);
  return 1;
}

int CTradeSrvRequest::ReadRowError(const pugi::xml_node& element, std::string& code,
                                   std::string& msg) {
  code = element.attribute("ErrCode").value();
  msg = element.attribute("ErrMsg").value();
  return !code.empty() || !msg.empty() ? 1 : 0;
}

void CTradeSrvRequest::ReportError(CTradeSrvResult* result, int code) {
  if (!result) return;
  result->SetError(code, 0);
  result->SetErrCodeText(m_strCode);
  result->SetDesc(m_strMsg);
}

void CTradeSrvRequest::ReportErrorText(CTradeSrvResult* result, int code, const std::string& text) {
  m_strCode = std::to_string(code);
  m_strMsg = text;
  ReportError(result, code);
}

void CTradeSrvRequest::ReportErrorResource(CTradeSrvResult* result, int code, UINT stringId) {
  ReportErrorText(result, code, TradeSrvLoadString(stringId));
}

void CTradeSrvRequest::BuildAuthParams(CTradeSrvParamBuilder& builder,
                                       const TradeSrvAccountList& accounts, int withPassword,
                                       int noToken) {
  if (accounts.empty() || !accounts[0]) return;
  const CTradeSrvAccount& account = *accounts[0];
  builder.Add("u0", account.m_user);
  builder.Add("u1", account.m_text4);
  builder.Add("u3", account.m_text2);
  if (withPassword) builder.Add("u4", EncryptAccountSecret(account.m_password));
  builder.Add("u5", JoinList(builder.GetU5List(), ','));
  if (account.m_text6.empty())
    builder.Add("u6", "5", FALSE);
  else
    builder.Add("u6", account.m_text6);
  builder.Add("u7", builder.GetU7Text().empty() ? std::string("0") : builder.GetU7Text());
  builder.Add("u8", JoinList(builder.GetU8List(), ','));
  builder.Add("u9", builder.GetU9Text());
  if (!noToken) {
    const std::string time = FormatRequestTime();
    builder.Add("t0", time);
    builder.Add("t1", MakeAuthToken(account.m_user, time));
  }
}

void CTradeSrvRequest::BuildMultiAuthParams(CTradeSrvParamBuilder& builder,
                                            const TradeSrvAccountList& accounts, int withPassword) {
  if (accounts.empty()) return;
  std::vector<std::string> users;
  const CTradeSrvAccount* last = nullptr;
  for (const CTradeSrvAccount* account : accounts) {
    if (!account) continue;
    users.push_back(account->m_user);
    last = account;
  }
  const std::string u0 = JoinList(users, ',');
  builder.Add("u0", u0);
  builder.Add("u1", last ? last->m_text4 : std::string());
  builder.Add("u3", last ? last->m_text2 : std::string());
  if (withPassword)
    builder.Add("u4", last ? EncryptAccountSecret(last->m_password) : std::string());
  builder.Add("u5", JoinList(builder.GetU5List(), ','));
  if (!last || last->m_text6.empty())
    builder.Add("u6", "5", FALSE);
  else
    builder.Add("u6", last->m_text6);
  builder.Add("u7", builder.GetU7Text().empty() ? std::string("0") : builder.GetU7Text());
  builder.Add("u8", JoinList(builder.GetU8List(), ','));
  builder.Add("u9", builder.GetU9Text());
  const std::string time = FormatRequestTime();
  builder.Add("t0", time);
  builder.Add("t1", MakeAuthToken(u0, time));
}

void CTradeSrvRequest::AddSignatureParams(CTradeSrvParamBuilder& builder,
                                          const CTradeSrvSignature& signature) {
  builder.Add("ca0", signature.m_texts[3]);
  builder.Add("ca1", signature.m_texts[0]);
  builder.Add("ca2", signature.m_texts[1]);
  builder.Add("ca3", signature.m_texts[4]);
  builder.Add("ca5", signature.m_texts[2]);
  builder.Add("ca6", signature.m_texts[5]);
  builder.Add("ca7", signature.m_texts[6]);
}

void CTradeSrvRequest::AddRecordParams(CTradeSrvParamBuilder& builder,
                                       const TradeSrvParamRecord& record) {
  builder.AddRecordParams(record);
}

void CTradeSrvRequest::AddJoinedRecordParam(CTradeSrvParamBuilder& builder, const std::string& name,
                                            const TradeSrvParamRecord& record) {
  builder.AddJoinedRecordParam(name.c_str(), record);
}

std::string CTradeSrvRequest::FormatRequestTime() { return FormatRequestTimeAt(ServerNow()); }

std::string CTradeSrvRequest::FormatRequestTimeAt(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  char text[32];
  std::snprintf(text, sizeof(text), "%04d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return text;
}

std::string CTradeSrvRequest::MakeAuthToken(const std::string& user, const std::string& time) {
  // Without the shared token text the broker could not recompute the token: send none.
  if (!m_pConfig || m_pConfig->m_tokenText.empty()) return {};
  CTradeSrvCrypto& crypto = GetTradeSrvCrypto();
  if (!crypto.IsAcquired()) return {};
  // The broker hashes the texts as they travel, in Big5, not as the connector holds them.
  std::string digest;
  if (!crypto.HashSha1Base64(win::Utf8ToBig5(user + time + m_pConfig->m_tokenText), digest))
    return {};
  return digest.substr(0, 16);
}

std::string CTradeSrvRequest::BuildTimeTokenParams(const std::string& user) {
  const std::string time = FormatRequestTime();
  return "t0=" + time + "&t1=" + EncodeFormValue(MakeAuthToken(user, time));
}

std::string CTradeSrvRequest::EncryptAccountSecret(const std::string& text) {
  if (text.empty() || !m_pConfig || m_pConfig->m_passwordKey.empty()) return {};
  CTradeSrvCrypto& crypto = GetTradeSrvCrypto();
  if (!crypto.IsAcquired()) return {};
  // Key and password are both the Big5 bytes the broker reads, as the form values travel.
  std::string keyText;
  if (!crypto.DeriveKeyText(win::Utf8ToBig5(m_pConfig->m_passwordKey), keyText)) return {};
  std::string out;
  if (!crypto.EncryptToBase64(keyText, win::Utf8ToBig5(text), out)) return {};
  return out;
}
