#pragma once
// One HTTP session of one page post: opened, used for a single POST and closed. It keeps the
// request headers to send, and after the post the HTTP status, the answer headers and the
// answer body. Nothing is shared between sessions.

#include <string>
#include <vector>

#include "win/Types.h"

class CTradeSrvHttpSession {
 public:
  CTradeSrvHttpSession();
  ~CTradeSrvHttpSession();
  CTradeSrvHttpSession(const CTradeSrvHttpSession&) = delete;
  CTradeSrvHttpSession& operator=(const CTradeSrvHttpSession&) = delete;

  // With a proxy list: that proxy and its bypass list; otherwise the system's settings.
  BOOL Open(const std::string& proxy, const std::string& bypass);
  BOOL IsOpen() const { return m_session != nullptr; }

  // Posts the body to the URL (http or https; https is TLS with verification, whatever the
  // port). Answers the HTTP status, or 0 when none was obtained or the answer broke off (or
  // was cut at the answer limit). The answer headers and body are read only for status 200.
  // timeoutMs bounds the whole post, from connecting to the answer's last byte; 0: no
  // time-outs.
  int SendPost(const std::string& url, const char* body, int length, const char* user,
               const char* password, int timeoutMs);

  // The most bytes an answer body may have; 0: no limit.
  void SetMaxAnswerSize(DWORD bytes) { m_maxAnswerSize = bytes; }

  // Replaces the value of a header of exactly that name, or appends the pair; an empty name is
  // ignored.
  void SetHeader(const std::string& name, const std::string& value);
  // The value of the first answer header of that name (ignoring case); empty when none.
  std::string GetAnswerHeader(const std::string& name) const;

  const std::vector<std::string>& GetRequestHeaders() const { return m_requestHeaders; }
  const std::vector<std::string>& GetAnswerHeaders() const { return m_answerHeaders; }
  const std::string& GetAnswer() const { return m_answer; }
  int GetHttpStatus() const { return m_httpStatus; }
  DWORD GetLastErrorCode() const { return m_lastError; }

 private:
  void* m_session = nullptr;  // HINTERNET
  std::string m_answer;
  int m_httpStatus = 0;
  std::vector<std::string> m_requestHeaders;  // name, value, ...
  std::vector<std::string> m_answerHeaders;   // name, value, ...
  DWORD m_lastError = 0;
  DWORD m_maxAnswerSize = 0;
};
