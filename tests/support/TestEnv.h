#pragma once
#include <filesystem>

// This test process's own scratch folder (HOME and the registry folder live under it).
const std::filesystem::path& QoTestScratch();
