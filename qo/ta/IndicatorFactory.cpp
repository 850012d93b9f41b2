/*
 * Turns indicator ids and chart settings into indicator objects. An id is mapped to a class name,
 * the name is looked up in a registry of creator functions, and CreateIndicator calls the creator
 * found there. BuildIndicatorsFromSettings drives this for a symbol: it takes the chart mode's
 * settings, or builds default ones, and passes them to CreateMainIndicators and
 * CreateSubIndicator, which append to m_mainIndicators and m_subIndicators. Creators must be
 * registered before the first build, or their ids yield empty references. Two further lookups give
 * an id's data type and calculation kind.
 */
#include "qo/ta/IndicatorFactory.h"

#include <cstdio>
#include <map>
#include <new>

#include "qo/base/AppLog.h"
#include "qo/formula/ParamSet.h"
#include "qo/ta/KChartSetting.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TAServices.h"
#include "qoStock/StockKey.h"

namespace {

// Built on first use, so static registrations in other files may run in any order. A static
// registration that entered its class was completed after the map, so the map is destroyed later
// and the registration's destructor can still use it.
std::map<std::string, TAIndicatorCreateFn>& Registry() {
  static std::map<std::string, TAIndicatorCreateFn> registry;
  return registry;
}

// The first id of the shared classes.
int ClassIdOf(int id) {
  if (id == 1003) return 1002;
  if (id == 1008) return 1007;
  if (id >= 3001 && id <= 3006) return 3001;
  return id;
}

}  // namespace

bool IsTAIndicatorId(int id) {
  return (id >= 1 && id <= 53) || (id >= 101 && id <= 107 && id != 104) ||
         (id >= 201 && id <= 218) || (id >= 1001 && id <= 1036) || (id >= 2001 && id <= 2017) ||
         (id >= 3001 && id <= 3014) || (id >= 3501 && id <= 3513);
}

// Compares ranges only and does not check that the id exists: 104 gives true although it has no
// class.
bool IsTADataIndicator(int id) { return id < 220 || id == 2007 || id == 2008 || id > 3499; }

// The result must match the registered name exactly: 1008 gives CTAInd1007, 3004 gives CTAInd3001,
// 104 gives an empty string.
std::string GetTAIndicatorClassName(int id) {
  if (!IsTAIndicatorId(id)) return std::string();
  return "CTAInd" + std::to_string(ClassIdOf(id));
}

bool RegisterTAIndicatorClass(const char* className, TAIndicatorCreateFn fn) {
  if (!className || !*className) return false;
  if (fn)
    Registry()[className] = fn;
  else
    Registry().erase(className);
  return true;
}

TAIndicatorCreateFn FindTAIndicatorClass(const std::string& className) {
  auto it = Registry().find(className);
  return it == Registry().end() ? nullptr : it->second;
}

// Keeps its own copy of the name for the destructor. A null name becomes empty, which
// RegisterTAIndicatorClass refuses, so nothing is entered.
CTAIndicatorRegistration::CTAIndicatorRegistration(const char* className, TAIndicatorCreateFn fn)
    : m_strName(className ? className : ""), m_fn(fn) {
  RegisterTAIndicatorClass(m_strName.c_str(), fn);
}

CTAIndicatorRegistration::~CTAIndicatorRegistration() {
  // Only our own entry: a later registration of the same name stays.
  if (FindTAIndicatorClass(m_strName) == m_fn) RegisterTAIndicatorClass(m_strName.c_str(), nullptr);
}

// Gives an empty reference when the id has no class, when no creator is registered or when memory
// runs out; the last two are logged. Exceptions other than std::bad_alloc pass through to the
// caller.
TAIndicatorRef CTAObj::CreateIndicator(int nId, int nSymbolType, int p1, int p2, int p3, int p4,
                                       const std::string& name, int nFlags) {
  const std::string className = GetTAIndicatorClassName(nId);
  if (className.empty()) return TAIndicatorRef();
  TAIndicatorCreateFn create = FindTAIndicatorClass(className);
  if (!create) {
    QoLog().Write(QOLOG_WARNING, "TAObj CreateIndicator(%d): %s is not available", nId,
                  className.c_str());
    return TAIndicatorRef();
  }
  // The four line flags travel as bits 0 to 3.
  std::vector<int32_t> flags;
  // An nFlags of 5 gives {1, 0, 1, 0}.
  for (int i = 0; i < 4; ++i) flags.push_back((nFlags >> i) & 1);
  try {
    // The parameter set lives only until this block ends, so a creator must copy what its
    // indicator needs later.
    CTAParamSet params(nId, nSymbolType, name, {p1, p2, p3, p4}, std::move(flags));
    return TAIndicatorRef(create(params, this));
  } catch (const std::bad_alloc&) {
    QoLog().Write(QOLOG_ERROR, "TAObj CreateIndicator(%d): out of memory", nId);
    return TAIndicatorRef();
  }
}

// Several ids can share one data type, as 5 and 41 share 2. The ranges are shifted by a constant:
// 8 to 13 give 5 to 10, 201 to 208 give 28 to 35. Ids accepted by both IsTAIndicatorId and
// IsTADataIndicator get a non-zero type; the 1001, 2001 and 3001 families give 0, apart from 2007
// and 2008.
int CTAObj::GetDataTypeForIndicator(int nId) {
  if (nId >= 1 && nId <= 4) return 1;
  if (nId >= 8 && nId <= 13) return nId - 3;
  if (nId >= 19 && nId <= 21) return nId - 5;
  if (nId >= 201 && nId <= 208) return nId - 173;
  switch (nId) {
    case 5:
    case 41:
      return 2;
    case 6:
    case 42:
      return 3;
    case 7:
    case 43:
      return 4;
    case 14:
    case 15:
      return 11;
    case 16:
      return 12;
    case 17:
    case 18:
      return 13;
    case 22:
    case 23:
    case 24:
    case 25:
    case 101:
    case 102:
    case 105:
    case 107:
      return 17;
    case 26:
      return 18;
    case 27:
    case 2008:
      return 19;
    case 28:
      return 20;
    case 29:
    case 30:
      return 21;
    case 31:
      return 22;
    case 32:
    case 214:
      return 23;
    case 33:
      return 24;
    case 34:
    case 35:
      return 25;
    case 36:
      return 26;
    case 37:
      return 27;
    case 38:
      return 41;
    case 39:
      return 57;
    case 40:
      return 58;
    case 44:
      return 61;
    case 45:
      return 62;
    case 46:
      return 63;
    case 47:
      return 99;
    case 48:
      return 69;
    case 49:
      return 70;
    case 50:
      return 71;
    case 51:
      return 88;
    case 52:
      return 89;
    case 53:
      return 94;
    case 103:
    case 106:
      return 60;
    case 3505:
      return 28;
    case 3501:
      return 29;
    case 3507:
      return 30;
    case 3508:
      return 31;
    case 3509:
      return 32;
    case 3510:
      return 33;
    case 3511:
      return 34;
    case 3506:
      return 35;
    case 209:
      return 36;
    case 210:
    case 3502:
      return 37;
    case 211:
      return 38;
    case 212:
      return 39;
    case 213:
      return 40;
    case 215:
      return 66;
    case 216:
      return 77;
    case 217:
      return 80;
    case 218:
      return 82;
    case 2007:
      return 59;
    case 3503:
      return 90;
    case 3504:
      return 91;
    case 3512:
      return 92;
    case 3513:
      return 93;
    default:
      return 0;
  }
}

// The groups do not overlap, so the order of the tests is free. The ids with a non-zero kind are
// the same ones that GetDataTypeForIndicator knows, so a new id of that sort needs an entry in
// both.
int CTAObj::GetCalcKind(int nId) {
  auto in = [nId](int a, int b) { return nId >= a && nId <= b; };
  if (in(1, 4) || nId == 12 || nId == 103 || nId == 106) return 5;
  if (in(5, 10) || in(41, 43) || in(51, 53)) return 4;
  if (nId == 11 || in(14, 20) || in(22, 27) || nId == 29 || nId == 30 || in(34, 36) || nId == 45 ||
      in(48, 50) || nId == 101 || nId == 102 || nId == 105 || nId == 107 || in(215, 218) ||
      nId == 2008)
    return 3;
  if (nId == 13 || nId == 21 || nId == 28 || in(31, 33) || in(37, 40) || nId == 44 || nId == 46 ||
      nId == 47 || in(201, 214) || nId == 2007 || in(3501, 3513))
    return 2;
  return 0;
}

// Only appends, so a second call adds to what the vectors already hold. The results of the create
// calls are not passed on: false means that memory ran out while the default settings were in use.
bool CTAObj::BuildIndicatorsFromSettings(CStockKey* pKey) {
  if (IKChartSettings* pMode = GetKChartModeData()) {
    const int freq = pMode->GetFreq();
    CreateMainIndicators(pKey, pMode->GetMainSetting(freq));
    for (int i = 0; i < 5; ++i) CreateSubIndicator(pKey, pMode->GetSubSetting(freq, i));
    return true;
  }
  try {
    CKChartMainSetting main;
    for (int i = 3; i < CKChartMainSetting::MA_COUNT; ++i) main.SetMAShown(i, false);
    CKChartSubSetting sub;
    // The id has to be set before ApplySubChartParamDefaults, which chooses the parameters by the
    // id in slot 1.
    sub.SetIndicatorId(0, 2001);
    sub.SetIndicatorId(1, 2001);
    sub.SetShown(true);
    const int freq = GetFrequency(pKey);
    ApplyMainChartDefaults(freq, &main);
    ApplySubChartParamDefaults(freq, &sub);
    CreateMainIndicators(pKey, &main);
    CreateSubIndicator(pKey, &sub);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CTAObj::CreateMainIndicators(CStockKey* pKey, CKChartMainSetting* pSetting) {
  if (!pSetting || !pKey) return false;
  const int type = pKey->GetSymbolType();
  const std::string none;
  auto add = [&](int id, int p1, int p2, int p3, int p4) {
    // An indicator that could not be created still takes a place as an empty reference, so readers
    // of the vector must test each entry.
    m_mainIndicators.push_back(CreateIndicator(id, type, p1, p2, p3, p4, none, 0));
  };
  const CKChartMainSetting& s = *pSetting;
  // Slot i becomes id 3001 + i: slot 2 with period 20 is id 3003 with p1 = 20.
  for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i)
    if (s.IsMAShown(i)) add(3001 + i, s.GetMAPeriod(i), s.GetMACalcType(i), s.GetMABasisType(i), 0);
  if (s.GetAlligator()) add(3007, 0, 0, 0, 0);
  if (s.GetMAChannelShown())
    add(3008, s.GetMAChannelParam(0), s.GetMAChannelParam(1), s.GetMAChannelParam(2),
        s.GetMAChannelParam(3));
  if (s.GetBBandShown())
    add(3009, s.GetBBandParam(0), s.GetBBandParam(1), s.GetBBandParam(2), s.GetBBandParam(3));
  if (s.GetSARShown()) add(3010, s.GetSARParam(0), s.GetSARParam(1), s.GetSARParam(2), 0);
  if (s.GetCDPShown()) add(3011, 0, 0, 0, 0);
  if (s.GetIKHShown()) add(3012, s.GetIKHParam(0), s.GetIKHParam(1), s.GetIKHParam(2), 0);
  if (s.GetPVHAccumShown()) add(3013, s.GetPVHAccumParam(0), s.GetPVDisplayType(), 0, 0);
  if (s.GetZigZagShown()) add(3014, s.GetZGParam(), s.GetZGParamType(), s.GetZGCalcBasis(), 0);
  return true;
}

bool CTAObj::CreateSubIndicator(CStockKey* pKey, CKChartSubSetting* pSetting) {
  if (!pKey || !pSetting) return false;
  // A hidden sub chart counts as success and adds no entry.
  if (!pSetting->IsShown()) return true;
  int flags = 0;
  for (int i = 0; i < 4; ++i)
    if (pSetting->IsLineShown(i)) flags |= 1 << i;
  const std::string name = GetSubSeriesName(pSetting, pKey);
  m_subIndicators.push_back(CreateIndicator(
      pSetting->GetIndicatorId(1), pKey->GetSymbolType(), pSetting->GetParam(0),
      pSetting->GetParam(1), pSetting->GetParam(2), pSetting->GetParam(3), name, flags));
  return true;
}

std::string CTAObj::GetSubSeriesName(CKChartSubSetting* pSetting, CStockKey* pKey) const {
  if (!pSetting) return std::string();
  const int id = pSetting->GetIndicatorId(1);
  switch (id) {
    case 37: {
      const std::string& text = pSetting->GetParamText();
      if (text.empty() || !m_pServices) return std::string();
      int n = 0;
      // The looked-up number is joined to the symbol: TSE.TW with the result 3 gives "TSE.TW,3". A
      // failed lookup gives an empty name, not the bare symbol.
      if (!m_pServices->LookUpSymbolGetInt(110, text, std::string(), n)) return std::string();
      char buf[32];
      std::snprintf(buf, sizeof buf, ",%d", n);
      return text + buf;
    }
    case 38:
    case 39:
    case 40:
    case 46:
      return pSetting->GetParamText();
    case 215:
    case 216:
    case 217:
    case 218: {
      std::string text;
      // Here the name comes from the chart's own symbol and not from the setting; without a key or
      // a product code it stays empty.
      if (pKey && pKey->GetField(FIELD_PROD_CODE) != FIELD_NO_VALUE)
        pKey->GetFieldString(FIELD_PROD_CODE, text);
      return text;
    }
    default:
      return std::string();
  }
}
