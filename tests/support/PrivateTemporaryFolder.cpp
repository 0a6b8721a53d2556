// Linked into every test binary: each test process works in a temporary folder of its own
// (TMPDIR points there while the tests run), removed with everything in it when they end, so
// a test run leaves nothing behind in the system's temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

class PrivateTemporaryFolder : public ::testing::Environment {
  public:
    void SetUp() override {
        if (const char* previous = std::getenv("TMPDIR")) {
            previous_ = previous;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plovantis-tests-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
            ::setenv("TMPDIR", pattern.c_str(), 1);
        }
    }
    void TearDown() override {
        if (previous_) {
            ::setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        if (!folder_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
        }
    }

  private:
    std::optional<std::string> previous_;
    std::string folder_;
};

const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new PrivateTemporaryFolder());

}  // namespace
