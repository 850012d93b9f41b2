// The message service's queries of the day's fills: a query asks the report server for the
// fills of its account (MsgKey) after those the query holds, on one worker in order, and its
// answer is announced with 1164. The fills come from the report server of the report service's
// connection (KELObj), for an account with a report login.

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "KELObj/KELLog.h"
#include "KELObj/ReportService.h"
#include "KELObj/RequestQueue.h"
#include "QoNoteObj/QoNoteObj.h"
#include "QoNoteProxy/QoNoteProxy.h"

namespace {

constexpr int kStatusFailed = 1;

template <size_t N>
std::string MsgFieldText(const char (&field)[N]) {
  const void* end = std::memchr(field, 0, N);
  return std::string(field, end ? static_cast<const char*>(end) : field + N);
}

class CMsgAnswer : public IMSGData {
 public:
  int m_nStatus = kStatusFailed;
  kelobj::CFillAnswer m_fills;
  int GetStatus() override { return m_nStatus; }
  const MSG_STATUS_REC* GetStatusRecord() override {
    return m_nStatus == 0 ? &m_fills.status : nullptr;
  }
  char GetFullSetFlag() override { return m_fills.full ? '1' : '0'; }
  int GetCount() override { return static_cast<int>(m_fills.fills.size()); }
  const void* GetRecord(int index, int* pSize) override {
    if (pSize) *pSize = 0;
    if (index < 0 || index >= GetCount()) return nullptr;
    if (pSize) *pSize = static_cast<int>(sizeof(MSG_MATCH_REC));
    return &m_fills.fills[static_cast<size_t>(index)];
  }
};

class CMsgService : public IMSGService {
 public:
  DWORD Query(const MSGParamQuery& param) override {
    const std::string account = MsgFieldText(param.szMsgKey);
    const int resets = param.nResetCount;
    const int last = param.nLastIndex;
    return m_requests.Submit([account, resets, last](CMsgAnswer& answer) {
      std::string xml;
      int code = kStatusFailed;
      if (!kelobj::PostSessionPage("rptMsg.aspx", account,
                                   {{"r", std::to_string(resets)}, {"i", std::to_string(last)}},
                                   &xml)) {
        KELLog().Write(QOLOG_ERROR, "MVMQuery %s: no report login or no report server",
                       account.c_str());
      } else if (kelobj::ParseFillAnswer(xml, &answer.m_fills, &code)) {
        answer.m_nStatus = 0;
        return;
      }
      answer.m_nStatus = code > 0 ? code : kStatusFailed;
    });
  }
  IMSGData* GetInterfaceQuery(DWORD handle) override { return m_requests.FindDone(handle); }
  void Cancel(DWORD handle) override { m_requests.Cancel(handle); }
  void Release(DWORD handle) override { m_requests.Release(handle); }
  // Each query asks the server afresh: nothing is kept between queries.
  BOOL ClearBuffer(const char*, const char*) override { return TRUE; }

 private:
  kelobj::CRequestQueue<CMsgAnswer> m_requests{[](DWORD handle) { MVMPostNotify(0, handle); }};
};

std::mutex g_msgLock;
std::unique_ptr<CMsgService> g_msgService;

}  // namespace

int MVMsgStartQuery() {
  std::lock_guard lock(g_msgLock);
  if (!g_msgService) {
    g_msgService = std::make_unique<CMsgService>();
    MVMSetService(g_msgService.get());
  }
  return 1;
}

int MVMsgStopQuery() {
  std::unique_ptr<CMsgService> old;
  {
    std::lock_guard lock(g_msgLock);
    old = std::move(g_msgService);
  }
  if (old) MVMSetService(nullptr);
  return 1;
}
