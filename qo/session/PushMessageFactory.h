#pragma once
// What the quote-engine manager's worker needs of the strategy-sensor message factory of the
// alert subsystem: the typed result of one pushed message of a kind. The alert subsystem installs
// its factory at start-up; without one the manager reports the messages as not available.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "VexaSymbolAlertData/VexaSymbolAlertData.h"

// Results by kind, extracted by their exact type:
//   1 CPushAction: an action to carry out (may be empty);
//   2 CPushSensorResult: the message type and the item it filled (null when none);
//   3 int: the market type.
// Any other kind answers the int 0.
using CPushAction = std::function<void()>;
using CPushSensorResult = std::pair<int, VexaSymbolAlertItemPtr>;

class IPushMessageFactory {
 public:
  // Called on the quote-engine manager's worker thread.
  virtual std::any GetPushMessageResult(const std::string& text, int nKind) = 0;

 protected:
  virtual ~IPushMessageFactory() = default;
};

// The installed factory (null: none). The caller keeps it alive while installed.
IPushMessageFactory* GetPushMessageFactory();
void SetPushMessageFactory(IPushMessageFactory* pFactory);
