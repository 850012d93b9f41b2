#pragma once
// What the status bar reads of its frame's sessions: the login record's active-report warning
// bits (button 5092) and the message service's connections (pane 5076). The main frame, which
// reaches the session owners, implements it.

#include <string>
#include <vector>

struct CStatusConnection {
  std::string name;
  std::string host;
  int port = 0;
  int connected = 0;
};

class IStatusBarSite {
 public:
  // The active-report warning mode bits of the login record (2: the popup); 0 without one.
  virtual int GetActReportMode() = 0;
  // The message service's connections in its table's order; FALSE without a message service.
  virtual bool GetMessageConnections(std::vector<CStatusConnection>& out) = 0;

 protected:
  ~IStatusBarSite() = default;
};
