#pragma once
// Inner pieces of the proxy's service objects over the trading-server connector: reference
// counting and the result object every request of the service answers with.

#include <atomic>
#include <map>
#include <string>
#include <utility>

#include "NXProxy2/TSObject.h"

namespace nxp::detail {

template <class Base>
class CRefCounted : public Base {
 public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ~CRefCounted() override = default;

 private:
  std::atomic<ULONG> m_refs{1};
};

// Overwrites a secret before its memory is let go.
void Wipe(std::string& secret);

// The answer of one request: code, texts, the connector's answer text and the typed views it
// was read into (one reference held for each).
class CTradeSrvCommandResult : public CRefCounted<ITSResult> {
 public:
  CTradeSrvCommandResult(int code, std::string errCode, std::string desc, std::string answer)
      : m_code(code),
        m_errCode(std::move(errCode)),
        m_desc(std::move(desc)),
        m_answer(std::move(answer)) {}

  // Takes the reference the caller holds.
  void AddTyped(int kind, ITSUnknown* typed) {
    if (!typed) return;
    ITSUnknown*& slot = m_typed[kind];
    if (slot) slot->Release();
    slot = typed;
  }
  void SetAnswerTime(std::string text) { m_answerTime = std::move(text); }
  void SetResultType(int kind, int subKind) {
    m_kind = kind;
    m_subKind = subKind;
  }

  int GetResultCode() override { return m_code; }
  LPCSTR GetErrorCode() override { return m_errCode.c_str(); }
  LPCSTR GetDescription() override { return m_desc.c_str(); }
  LPCSTR GetAnswer() override { return m_answer.c_str(); }
  LPCSTR GetAnswerTime() override { return m_answerTime.c_str(); }
  void GetResultType(int* kind, int* subKind) override {
    if (kind) *kind = m_kind;
    if (subKind) *subKind = m_subKind;
  }
  HRESULT GetTypedResult(int kind, ITSUnknown** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    auto it = m_typed.find(kind);
    if (it == m_typed.end()) return E_FAIL;
    it->second->AddRef();
    *result = it->second;
    return S_OK;
  }

 private:
  ~CTradeSrvCommandResult() override {
    for (auto& [kind, typed] : m_typed) typed->Release();
    Wipe(m_answer);  // account lists and orders
  }

  int m_code;
  std::string m_errCode;
  std::string m_desc;
  std::string m_answer;
  std::string m_answerTime;
  int m_kind = -1;
  int m_subKind = 0;
  std::map<int, ITSUnknown*> m_typed;
};

}  // namespace nxp::detail
