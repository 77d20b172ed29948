/*
 * Keeps one replaceable sink; a report goes to it, and without one, or when it throws, the message
 * is printed with a full stop.
 */
#include "platform/ErrorReport.h"

#include <cstdio>
#include <utility>

namespace {

ErrorSink gSink;

}  // namespace

ErrorSink SetErrorSink(ErrorSink sink) { return std::exchange(gSink, std::move(sink)); }

std::string ErrorBoxText(const std::exception& error) {
  std::string text = error.what();
  // An empty message becomes a lone full stop.
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}

void ReportException(const std::exception& error) noexcept {
  try {
    if (gSink) {
      gSink(error);
      return;
    }
  } catch (...) {
  }
  std::fprintf(stderr, "%s\n", ErrorBoxText(error).c_str());
}
