#pragma once
// The parameter set every indicator is built from and keeps a copy of: its id, the chart
// symbol's type, the series name it computes on and four parameters and four line flags.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CTAParamSet {
 public:
  CTAParamSet() = default;
  CTAParamSet(int32_t nId, int32_t nSymbolType, std::string strName, std::vector<int32_t> vParams,
              std::vector<int32_t> vFlags)
      : id(nId),
        symbolType(nSymbolType),
        name(std::move(strName)),
        params(std::move(vParams)),
        flags(std::move(vFlags)) {}
  CTAParamSet(const CTAParamSet&) = default;
  CTAParamSet(CTAParamSet&&) noexcept = default;
  CTAParamSet& operator=(const CTAParamSet& other) {
    CTAParamSet tmp(other);
    Swap(tmp);
    return *this;
  }
  CTAParamSet& operator=(CTAParamSet&& other) noexcept {
    Swap(other);
    return *this;
  }
  virtual ~CTAParamSet() = default;

  void Swap(CTAParamSet& other) noexcept {
    std::swap(id, other.id);
    std::swap(symbolType, other.symbolType);
    name.swap(other.name);
    params.swap(other.params);
    flags.swap(other.flags);
  }

  // True when flag i exists and is set.
  bool GetFlag(int i) const {
    return i >= 0 && static_cast<size_t>(i) < flags.size() && flags[static_cast<size_t>(i)] != 0;
  }

  int32_t id = 0;
  int32_t symbolType = 0;
  std::string name;
  std::vector<int32_t> params;
  std::vector<int32_t> flags;
};

inline void swap(CTAParamSet& a, CTAParamSet& b) noexcept { a.Swap(b); }
