#pragma once

#include <filesystem>
#include <string>

// A fresh folder of this process's own under the system's temporary directory (TMPDIR when
// set), named "<prefix>-XXXXXX", removed with everything in it when the object goes away.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& prefix = "plovantis-test");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when the folder could not be made; error() then says why.
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    const std::string& error() const { return error_; }

  private:
    std::filesystem::path path_;
    std::string error_;
};
