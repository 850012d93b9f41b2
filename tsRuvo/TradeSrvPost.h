#pragma once
// One page post of a command: what the transport sends and what it hands back. Made by the
// trading-server object for every request of a command and freed at the command's end.

#include <string>

class CTradeSrvRequest;

class CTradeSrvPost {
 public:
  std::string m_url;            // server prefix and page name
  std::string m_params;         // the form text
  std::string m_paramsDecoded;  // the form text for log lines (secrets masked)
  int m_timeout = 0;            // seconds
  int m_encrypt = 0;            // the request allows body encryption
  std::string m_answer;         // the answer text
  std::string m_answerBytes;    // answer bytes received from outside (socket orders)
  int m_duration = 0;           // milliseconds
  int m_errorCode = 0;          // 0, or 8200 from the transport, or 8000
  std::string m_errorText;
  CTradeSrvRequest* m_request = nullptr;  // not owned
};
