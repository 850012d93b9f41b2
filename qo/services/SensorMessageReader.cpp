#include "qo/services/SensorMessageReader.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

constexpr double kMissingNumber = -2147483648.0;
constexpr UINT kSideSell = 64560;
constexpr UINT kSideBuy = 64561;
constexpr UINT kWSOn = 63007;
constexpr UINT kWSOff = 63878;

double JsonNumberOrMissing(const Json::Value& root, const char* name) {
  if (!root.isObject() || !root.isMember(name)) return kMissingNumber;
  const Json::Value& value = root[name];
  return value.isNumeric() ? value.asDouble() : kMissingNumber;
}

std::string JsonStringOrEmpty(const Json::Value& root, const char* name) {
  if (!root.isObject() || !root.isMember(name)) return std::string();
  const Json::Value& value = root[name];
  return value.isString() ? value.asString() : std::string();
}

// "a-b": the trimmed parts before and after the first hyphen as integers; FALSE without one.
bool SplitAtHyphen(const std::string& text, int& first, int& second) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  first = std::atoi(win::Trim(text.substr(0, dash)).c_str());
  second = std::atoi(win::Trim(text.substr(dash + 1)).c_str());
  return true;
}

// A number truncated toward zero, or the missing mark.
int TruncatedOrMissing(double value) {
  if (value == kMissingNumber || value != value || value >= 2147483648.0 || value < kMissingNumber)
    return static_cast<int>(kMissingNumber);
  return static_cast<int>(value);
}

}  // namespace

VexaSymbolAlertItemPtr ReadSensorMessage(const std::string& text) {
  auto item = std::make_shared<VexaSymbolAlertCenterDataItem>();
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::istringstream in(text);
  // A text that does not parse leaves the item as constructed.
  if (!Json::parseFromStream(builder, in, &root, &errors)) return item;

  item->Symbol = JsonStringOrEmpty(root, "Symbol");
  item->SensorID = JsonStringOrEmpty(root, "SensorID");
  int first = 0, second = 0;
  if (SplitAtHyphen(JsonStringOrEmpty(root, "Time"), first, second)) {
    item->TimePart1 = first;
    item->TimePart2 = second;
  }
  item->Price = JsonNumberOrMissing(root, "Price");
  item->TotalVol = JsonNumberOrMissing(root, "TotalVol");
  item->Vol = JsonNumberOrMissing(root, "Vol");
  item->Ratio = JsonNumberOrMissing(root, "Ratio");
  item->RatioChange = JsonNumberOrMissing(root, "RatioChange");
  item->PreClose = JsonNumberOrMissing(root, "PreClose");
  item->Bid = JsonNumberOrMissing(root, "Bid");
  item->Ask = JsonNumberOrMissing(root, "Ask");
  item->CurrentK_Volume = JsonNumberOrMissing(root, "CurrentK_Volume");
  item->Uplimit = JsonNumberOrMissing(root, "Uplimit");
  item->Downlimit = JsonNumberOrMissing(root, "Downlimit");
  item->Msg = JsonStringOrEmpty(root, "Msg");
  const double side = JsonNumberOrMissing(root, "BSType");
  if (side != kMissingNumber) {
    const int kind = TruncatedOrMissing(side);
    if (kind == 1) item->BSType = win::LoadStringText(kSideBuy);
    if (kind == 2) item->BSType = win::LoadStringText(kSideSell);
  }
  const double ws = JsonNumberOrMissing(root, "WS");
  if (ws != kMissingNumber) item->WSText = win::LoadStringText(ws != 0.0 ? kWSOn : kWSOff);
  if (SplitAtHyphen(JsonStringOrEmpty(root, "TriggerTime_ms"), first, second)) {
    item->TriggerPart1 = first;
    item->TriggerPart2 = second / 1000;
  }
  item->GIndex = TruncatedOrMissing(JsonNumberOrMissing(root, "GIndex"));
  item->WS = TruncatedOrMissing(ws);
  return item;
}
