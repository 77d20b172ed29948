#pragma once
// Where errors end up. No exception may cross Qt's event loop, so every entry
// from Qt (paint, mouse, key, timer, a change of the year box) runs through
// GuardedCall, which hands what it catches to the sink the application
// installs: its error box. Without a sink the message goes to stderr.

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

using ErrorSink = std::function<void(const std::exception&)>;

// Installs the sink for every later report and returns the one it replaces;
// an empty sink sends reports to stderr again.
ErrorSink SetErrorSink(ErrorSink sink);

// Hands an error to the sink, or prints it on stderr when there is none or
// the sink fails.
void ReportException(const std::exception& error) noexcept;

// Runs f; whatever it throws is reported and goes no further.
template <typename F>
void GuardedCall(F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& error) {
    ReportException(error);
  } catch (...) {
    ReportException(std::runtime_error("Unexpected error"));
  }
}

// The message as the error box shows it: a full stop appended.
std::string ErrorBoxText(const std::exception& error);
