#pragma once
// A request sent over the trading proxy's own socket channel: the connector builds the body and
// headers (BuildRequest, BuildRequestEx) and later reads the answer the proxy received
// (ParseAnswer). The caller owns the record.

#include <string>
#include <vector>

class CTradeSrvSocketRequest {
 public:
  std::string m_apiName;        // e.g. "eOrder"
  std::string m_params;         // the form text
  std::string m_paramsDecoded;  // the form text for log lines (secrets masked)
  // After BuildRequest: the headers to send; before ParseAnswer: the answer's headers. Name and
  // value alternate.
  std::vector<std::string> m_headers;
  int m_bodyLength = 0;  // length of m_body
  std::string m_body;    // after BuildRequest: the body to send; before ParseAnswer: the answer
  int m_timeout = 0;     // seconds
  int m_duration = 0;    // milliseconds, set by the caller before ParseAnswer (log only)
};
