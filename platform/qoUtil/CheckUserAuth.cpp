#include "qoUtil/CheckUserAuth.h"

#include <memory>

namespace {

std::unique_ptr<CCheckUserAuth>& Instance() {
  static std::unique_ptr<CCheckUserAuth> instance;
  return instance;
}

}  // namespace

CCheckUserAuth* CCheckUserAuth::GetInstance() { return Instance().get(); }

CCheckUserAuth* CCheckUserAuth::Create() {
  if (!Instance()) Instance().reset(new CCheckUserAuth);
  return Instance().get();
}

void CCheckUserAuth::Fini() {
  if (Instance().get() == this) Instance().reset();
}
