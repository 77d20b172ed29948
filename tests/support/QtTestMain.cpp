// main() for the tests that need Qt: the application runs on the offscreen
// platform unless the environment names another one, and errors that reach
// the application are printed instead of shown in a box.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "platform/Application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  ::testing::InitGoogleTest(&argc, argv);
  TApplication application(argc, argv);
  application.SetTitle("Anoteca");
  application.OnException = [](const std::exception& error) {
    std::cerr << "unexpected error report: " << error.what() << '\n';
  };
  return RUN_ALL_TESTS();
}
