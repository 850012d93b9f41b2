#pragma once
// The messages of the companion-program link, apart from any pipe or window: the command JSON
// the companion reads, the store of received messages the reader thread fills, the checks a
// received message must pass, the launch text, and the log forms that leave the keys out.

#include <map>
#include <mutex>
#include <string>
#include <vector>

inline constexpr char kVexaUSOutSep[] = ";ZWPARAM";
inline constexpr char kVexaUSInSep[] = ";VEXAUSPARAM";

// {"params": {name: text, ...}} in jsoncpp's styled form (names in order, one a line).
std::string BuildVexaUSCommandJson(const std::map<std::string, std::string>& members);

// The styled command JSON with "token" left out, for the log.
std::string VexaUSCommandLogText(std::map<std::string, std::string> members);

// Received messages by sequence id, ids 1 to 1000 and round again; any thread.
class CVexaUSMessageStore {
 public:
  int Store(const std::string& text);
  // The text under id, removed; empty when there is none.
  std::string Take(int id);
  size_t Count() const;

 private:
  mutable std::mutex m_lock;
  std::map<int, std::string> m_messages;
  int m_nCounter = 0;
};

// A received text split at the first ";VEXAUSPARAM": false without it.
bool SplitVexaUSMessage(const std::string& text, std::string& action, std::string& params);

// The log text of a "params" member missing or empty.
inline constexpr char kVexaUSParamsEmpty[] = "OnDoZWAction() params empty";

// The JSON parameter text of a received message checked against the current key. Answers the
// "params" object's members as texts when it parses, has a non-empty "params" and a "token"
// equal to key; else false with the log line's text in why (no key in it).
bool CheckVexaUSParams(const std::string& params, const std::string& key,
                       std::map<std::string, std::string>& members, std::string& why);

// The parameter text with the "token" value left out, for the log.
std::string VexaUSParamsLogText(const std::string& params);

// The side of "quote2trade": "66" buy 'B', "83" sell 'S', else 'N'.
char VexaUSSide(const std::string& bs);

// Every symbol of the comma lists whose text after the last "." is "US" (any case), once each,
// in sorted order, joined with ",".
std::string JoinVexaUSSymbols(const std::vector<std::string>& lists);

// What the launch text carries.
struct VexaUSLaunchInfo {
  std::string userId;
  std::string mvKey;
  std::string appId;
  std::string tsid;
  std::string realAuth;
  std::string version;
  std::string action;
};
// One-line JSON object without spaces, members in the companion's order, values escaped.
std::string BuildVexaUSLaunchText(const VexaUSLaunchInfo& info);
// The launch text with "MVKey" left out, for the log.
std::string VexaUSLaunchLogText(VexaUSLaunchInfo info);
