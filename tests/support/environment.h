#pragma once

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace velmix {

// Other threads may read the environment at any time. Adding or removing a variable may move the environment
// under them, while changing one never does. So a test makes its variable at static initialisation, before
// any thread has started, and from then on only changes it:
//
//     const bool kZoneMade = MakeVariable("TZ", ":/etc/localtime", false);
//     const ChangedVariable zone("TZ", "UTC0");

/// Sets the variable, or with `replace` false only if it is missing. Always true, for a static to hold.
inline bool MakeVariable(const char* name, const std::string& value, bool replace) {
  setenv(name, value.c_str(), replace ? 1 : 0);
  return true;
}

/// Gives a variable that `MakeVariable` has made another value for as long as it lives.
class ChangedVariable {
 public:
  ChangedVariable(const char* name, const std::string& value) : name_(name), before_(ValueOf(name)) {
    setenv(name_, value.c_str(), 1);
  }
  ~ChangedVariable() { setenv(name_, before_.c_str(), 1); }
  ChangedVariable(const ChangedVariable&) = delete;
  ChangedVariable& operator=(const ChangedVariable&) = delete;

 private:
  static std::string ValueOf(const char* name) {
    const char* value = getenv(name);
    if (!value) throw std::logic_error(std::string(name) + " was not made at the start");
    return value;
  }

  const char* name_;
  std::string before_;
};

}  // namespace velmix
