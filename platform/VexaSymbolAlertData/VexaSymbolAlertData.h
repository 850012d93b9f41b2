#pragma once
// The maker's symbol-alert data library as the program reaches it: the record of one triggered
// sensor or alert, the data object that takes pushed sensor texts, and the data handle that takes
// alert records, names their identifiers and refreshes. The library is not part of this system:
// nothing loads it, so both getters answer null and the program's deliveries end there (its
// callers log it). Tests put their own objects in the slots.

#include <cstdint>
#include <memory>
#include <string>

// One triggered sensor or alert data item (texts UTF-8).
struct VexaSymbolAlertCenterDataItem {
  int32_t TriggerPart1 = 0;
  int32_t TriggerPart2 = 0;
  std::string Symbol;
  std::string AuxText1;
  int32_t AuxInt1 = 0;
  int32_t AuxInt2 = 0;
  uint8_t AuxFlag = 0;
  std::string SensorName;
  std::string SensorID;
  double Price = 0.0;
  double Vol = 0.0;
  double Ratio = 0.0;
  double RatioChange = 0.0;
  double PreClose = 0.0;
  double Bid = 0.0;
  double Ask = 0.0;
  double TotalVol = 0.0;
  double CurrentK_Volume = 0.0;
  double Uplimit = 0.0;
  double Downlimit = 0.0;
  std::string AuxText2;
  int32_t AuxInt3 = 0;
  std::string BSType;
  int32_t AuxInt4 = 0;
  int32_t AuxInt5 = 1;
  std::string Msg;
  std::string WSText;
  int32_t AuxInt6 = 0;
  double AuxReal1 = 0.0, AuxReal2 = 0.0, AuxReal3 = 0.0, AuxReal4 = 0.0, AuxReal5 = 0.0,
         AuxReal6 = 0.0;
  int32_t TimePart1 = 0;
  int32_t TimePart2 = 0;
  int32_t GIndex = 0;
  int32_t WS = 0;
  std::string AuxText3;
  int32_t AuxInt7 = 0;
  int32_t AuxInt8 = -1;
  int32_t AuxInt9 = -1;
};

using VexaSymbolAlertItemPtr = std::shared_ptr<VexaSymbolAlertCenterDataItem>;

// The data handle (UI thread).
class IVexaSymbolAlertDataHandle {
 public:
  virtual ~IVexaSymbolAlertDataHandle() = default;
  // Takes an alert item over.
  virtual void DeliverItem(const VexaSymbolAlertItemPtr& item) = 0;
  // The display text of an alert identifier.
  virtual std::string IdentifierText(const std::string& identifier) = 0;
  // The alerts changed on the server: read them again.
  virtual void Refresh() = 0;
  // The daily reset.
  virtual void Reset() = 0;
};

// The data object (UI thread).
class IVexaSymbolAlertData {
 public:
  virtual ~IVexaSymbolAlertData() = default;
  // A pushed strategy-sensor text.
  virtual void TakeSensorText(const std::string& text) = 0;
};

namespace vexa::detail {
// The loaded library's objects; the loader (or a test) sets them.
inline IVexaSymbolAlertData*& SymbolAlertDataSlot() {
  static IVexaSymbolAlertData* s_pData = nullptr;
  return s_pData;
}
inline IVexaSymbolAlertDataHandle*& SymbolAlertDataHandleSlot() {
  static IVexaSymbolAlertDataHandle* s_pHandle = nullptr;
  return s_pHandle;
}
}  // namespace vexa::detail

inline IVexaSymbolAlertData* GetIVexaSymbolAlertData() {
  return vexa::detail::SymbolAlertDataSlot();
}
inline IVexaSymbolAlertDataHandle* GetIVexaSymbolAlertDataHandle() {
  return vexa::detail::SymbolAlertDataHandleSlot();
}
