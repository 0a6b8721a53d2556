#pragma once

#include <cstdio>
#include <memory>
#include <string>

// An output file that appears at its path only complete: it is written under a temporary name
// beside it ("<path>.tmp-<pid>-<n>", unique per process and per file) and commit() renames it
// over the path. So a writer that is refused, fails or dies never truncates or half-writes the
// file that is there (another process's output, an earlier run's). A symbolic link at the path
// is followed: its target is replaced. A path that exists and is not a regular file (a device
// such as /dev/null or /dev/full, a pipe) is written in place. Without commit() the temporary
// is removed when the object goes away.
class StagedOutputFile {
  public:
    // nullptr with `error` (naming the file and the reason) when the temporary cannot be made,
    // the path is a folder, or its folder does not exist.
    static std::unique_ptr<StagedOutputFile> open(const std::string& path, std::string& error);
    ~StagedOutputFile();
    StagedOutputFile(const StagedOutputFile&) = delete;
    StagedOutputFile& operator=(const StagedOutputFile&) = delete;

    // The stream to write to; null after commit() or abandon().
    std::FILE* stream() const { return stream_; }
    const std::string& path() const { return path_; }

    // Checks that every write went through (the stream's error flag and its flush), makes the
    // data durable, closes and renames the temporary over the path. False with `error` when
    // anything failed: then the path is left as it was and the temporary is gone. Once only.
    bool commit(std::string& error);
    // Closes and removes the temporary; the path is left as it was.
    void abandon();

  private:
    StagedOutputFile() = default;

    std::FILE* stream_ = nullptr;
    std::string path_;       // as given, for messages
    std::string target_;     // where the file ends up (the link's target for a link)
    std::string temporary_;  // empty when written in place
};
