// Linked into every test binary: each test process works in a temporary folder of its own
// (TMPDIR points there while the tests run), removed with everything in it when they end, so
// a test run leaves nothing behind in the system's temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "Engine/Base/TemporaryFolder.h"

namespace {

class PrivateTemporaryFolder : public ::testing::Environment {
  public:
    void SetUp() override {
        if (const char* previous = std::getenv("TMPDIR")) {
            previous_ = previous;
        }
        folder_.emplace("plovantis-tests");
        // Without a folder of its own the process keeps the system's (the tests still run).
        if (!folder_->path().empty()) {
            ::setenv("TMPDIR", folder_->str().c_str(), 1);
        }
    }
    void TearDown() override {
        if (previous_) {
            ::setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        folder_.reset();
    }

  private:
    std::optional<std::string> previous_;
    std::optional<TemporaryFolder> folder_;
};

const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new PrivateTemporaryFolder());

}  // namespace
