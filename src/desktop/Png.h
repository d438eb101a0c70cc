#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// RGBA rows, top row first.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* error);
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace desktop
