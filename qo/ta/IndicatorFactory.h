#pragma once
// Indicator classes by id. Each id the chart can show has one class, named CTAInd and the first
// id that uses it (1002 and 1003 share CTAInd1002, 1007 and 1008 CTAInd1007, 3001 to 3006
// CTAInd3001). A class makes itself known to CTAObj::CreateIndicator by registering its creator
// from its own .cpp (a static CTAIndicatorRegistration); an id whose class is not registered in
// this build gives no indicator.

#include <memory>
#include <string>

class CTAIndicator;
class CTAObj;
class CTAParamSet;

// A new indicator of the class, owned by the caller.
using TAIndicatorCreateFn = std::unique_ptr<CTAIndicator> (*)(const CTAParamSet& params,
                                                              CTAObj* pOwner);

// The class that builds the id; empty for an id without class (104, 108 to 200, ...).
std::string GetTAIndicatorClassName(int id);
// True for the ids that have a class.
bool IsTAIndicatorId(int id);
// True for the ids that compute on bars built from their own TA data series rather than on the
// main price bars.
bool IsTADataIndicator(int id);

// Registers (or, with null, removes) the creator of a class; false for an empty name.
bool RegisterTAIndicatorClass(const char* className, TAIndicatorCreateFn fn);
// The registered creator, or null.
TAIndicatorCreateFn FindTAIndicatorClass(const std::string& className);

class CTAIndicatorRegistration {
 public:
  CTAIndicatorRegistration(const char* className, TAIndicatorCreateFn fn);
  ~CTAIndicatorRegistration();
  CTAIndicatorRegistration(const CTAIndicatorRegistration&) = delete;
  CTAIndicatorRegistration& operator=(const CTAIndicatorRegistration&) = delete;

 private:
  std::string m_strName;
  TAIndicatorCreateFn m_fn;
};
