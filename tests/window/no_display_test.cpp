// Without a display the window frontend says so instead of opening.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "frontends/window/window_frontend.h"

namespace pc {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // A null value clears the variable, while "" sets it to the empty string, so the two stay apart
  // in the cases below. The old value is copied into a string first, since the text getenv points
  // to may not outlast the change.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedEnv() {
    // An empty old_ means the variable was not set before, so it is cleared again rather than left
    // set to "".
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, and the destructor uses it again: the name must outlive the object,
  // as the literals here do.
  const char* name_;
  std::optional<std::string> old_;
};

void Nothing() {}

TEST(NoDisplay, NoWindowAndAOneLineReason) {
  struct Case {
    const char* what;
    const char* display;
    const char* wayland;
    const char* reason;
  };
  const Case cases[] = {
      {"neither variable set", nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"both empty", "", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"an X display that is not there", ":9731", nullptr, "cannot open the display"},
      {"a Wayland display that is not there", nullptr, "no-such-wayland-9731",
       "cannot open the display"},
  };
  for (const Case& c : cases) {
    // Made anew in each pass and undone at its end, so no case sees the variables of the one
    // before.
    const ScopedEnv display("DISPLAY", c.display);
    const ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    EXPECT_FALSE(WindowDisplayPresent()) << c.what;
    MachineSettings machine;
    machine.program = "villages";
    Expected<std::unique_ptr<WindowPlay>> frontend = WindowPlay::Open(machine, {}, Nothing);
    EXPECT_FALSE(frontend) << c.what;
    // An opened window carries no error to read, so the checks below are skipped for that case.
    if (frontend) continue;
    EXPECT_EQ(frontend.error().kind, Error::Kind::kMissing) << c.what;
    const std::string& error = frontend.error().message;
    EXPECT_NE(error.find(c.reason), std::string::npos)
        << c.what << ": expected a reason with \"" << c.reason << "\", got \"" << error << "\"";
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": the reason is one line";
  }
}

}  // namespace
}  // namespace pc
