#pragma once
// The trading proxy's settings for the tests that run it over the broker connector: the shipped
// connector configuration, pointed at the loopback broker when one listens, and the proxy's
// settings file naming it for the one service.

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "support/FileText.h"
#include "support/TestEnv.h"

// Writes the files into the scratch folder (their names start with prefix) and points the proxy
// at them. brokerPort 0 keeps the shipped address.
// serviceSettings: further lines of the service's section ("CreditKinds=2\n", ...).
inline void UseConnectorSettings(const std::string& shippedConfig, const std::string& prefix,
                                 const char* service, int brokerPort,
                                 const std::string& serviceSettings = std::string()) {
  std::string config = ReadAll(shippedConfig);
  if (brokerPort)
    config = std::regex_replace(config, std::regex("127\\.0\\.0\\.1:18450"),
                                "127.0.0.1:" + std::to_string(brokerPort));
  const auto configPath = QoTestScratch() / (prefix + "tsRuvo.xml");
  std::ofstream(configPath, std::ios::binary) << config;
  const auto ini = QoTestScratch() / (prefix + "NXProxy2.ini");
  std::ofstream(ini) << "[Proxy]\nConnector=tsRuvo\nConnectorConfig=" << configPath.string()
                     << "\n[Services]\nCount=1\n[Service1]\nID=" << service << "\nName=Ruvo\n"
                     << serviceSettings;
  NXPSetSettingsFile(ini.string().c_str());
}
