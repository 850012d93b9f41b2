#pragma once
// The message history: the real-time messages pushed to the user, kept one XML file a day
// ("MSGREC<yyyymmdd>.xml") in the folder "\MsgRec\" of the program folder. Files of the Taiwan
// region (or no region) are Big5, the others GB2312; inside the program every text is UTF-8.
// UI thread.

#include <ctime>
#include <memory>
#include <string>
#include <vector>

// One pushed message.
class CHistoryMessage {
 public:
  std::string m_strTitle;
  std::string m_strContent;
  std::string m_strLink;
  std::string m_strSource;
  std::string m_strSeqNo;  // decimal
  std::time_t m_tTime = 0;
  bool m_bTimeValid = false;
  std::string m_strID;
  std::string m_strIDType;  // decimal: "1" a message for every user
  std::string m_strAppID;
};

using CHistoryMessageList = std::vector<std::unique_ptr<CHistoryMessage>>;

// "<program folder>\MsgRec\".
std::string GetMsgRecFolder();
// Creates the folder when it does not exist; TRUE when it exists afterwards.
bool EnsureMsgRecFolder();
// The file of a day: "<folder>MSGREC<yyyymmdd>.xml".
std::string MsgRecFileName(const std::string& folder, std::time_t t);
// Appends every message to the file of its day, in list order; a message without a valid time
// gets the current time first. Messages whose file cannot be written are logged and skipped.
void StoreMessages(CHistoryMessageList& messages, const std::string& region);
// Empties the list and fills it with the messages of every file of the folder (files in the
// order the folder lists them, messages in document order). A file that does not load is
// skipped.
void LoadMessages(CHistoryMessageList& messages);
