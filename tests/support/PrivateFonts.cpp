/*
 * Lists the DejaVu core font paths and builds a private fontconfig folder holding a fonts
 * directory of symbolic links to the chosen files, a cache directory, and a fonts.conf that names
 * both.
 */
#include "tests/support/PrivateFonts.h"

#include <filesystem>
#include <fstream>

std::vector<std::string> DejaVuCoreFiles() {
  const std::string dir = "/usr/share/fonts/truetype/dejavu/";
  return {dir + "DejaVuSans.ttf",     dir + "DejaVuSans-Bold.ttf",  dir + "DejaVuSansMono.ttf",
          dir + "DejaVuSansMono-Bold.ttf", dir + "DejaVuSerif.ttf", dir + "DejaVuSerif-Bold.ttf"};
}

std::string WritePrivateFontConfig(const std::string& folder, const std::vector<std::string>& files) {
  namespace fs = std::filesystem;
  const fs::path fonts = fs::path(folder) / "fonts";
  fs::create_directories(fonts);
  fs::create_directories(fs::path(folder) / "cache");
  // create_symlink throws if a link of that name already exists, so a folder can be written only
  // once, and two files with the same file name cannot both be given.
  for (const std::string& file : files) fs::create_symlink(file, fonts / fs::path(file).filename());
  const std::string config = (fs::path(folder) / "fonts.conf").string();
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        << "  <dir>" << fonts.string() << "</dir>\n"
                        << "  <cachedir>" << (fs::path(folder) / "cache").string() << "</cachedir>\n"
                        << "</fontconfig>\n";
  return config;
}
