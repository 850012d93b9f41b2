#pragma once
// The utility library's user-authorisation checker: one instance per program, made by the
// first caller that checks an authorisation and finished at logout.

class CCheckUserAuth {
 public:
  // The one instance; Create makes it when there is none.
  static CCheckUserAuth* GetInstance();
  static CCheckUserAuth* Create();
  // Ends the instance's work and frees it; GetInstance answers null afterwards.
  void Fini();

 private:
  CCheckUserAuth() = default;
};
