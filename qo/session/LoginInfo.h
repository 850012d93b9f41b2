#pragma once
// The login record: the user's login values, held by the service-manager owner. Its fields
// (user, session end, web-login values, notice settings) are added with the login.

class CLoginInfo {
 public:
  CLoginInfo() = default;
};
