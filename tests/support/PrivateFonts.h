#pragma once
// A private fontconfig set-up that exposes only the given font files, for a
// program started with FONTCONFIG_FILE pointing at it: how a machine without
// the calendar's font looks to the program.

#include <string>
#include <vector>

// What fonts-dejavu-core installs: DejaVu Sans, Sans Mono and Serif, but not
// the condensed faces of fonts-dejavu-extra.
std::vector<std::string> DejaVuCoreFiles();

// Writes folder/fonts.conf and folder/fonts/ (links to `files`) and returns
// the configuration file's path.
std::string WritePrivateFontConfig(const std::string& folder, const std::vector<std::string>& files);
