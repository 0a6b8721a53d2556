#pragma once

#include <string>
#include <vector>

// Refuses output files that would destroy something before anything is written: an output
// that is one of the files the program keeps or reads (a touch script, a stage file), lies
// inside a folder it keeps (the data folder with the saved progress, the resources), is a
// folder, has no existing folder to go in, or is named twice. Two names are the same file when
// both exist with the same device and inode (hard links, links, "a/../b"); a file still to be
// made is compared by its canonical path (the existing folders resolved).
class OutputPathCheck {
  public:
    OutputPathCheck() = delete;

    struct Named {
        std::string what;  // how the message names it: "--trace", "the data folder"
        std::string path;
    };

    // One message naming the option, the file and the reason; empty when every output may be
    // written. A kept file protects itself; a kept folder everything inside it, also when it
    // does not exist yet.
    static std::string check(const std::vector<Named>& outputs, const std::vector<Named>& keptFiles,
                             const std::vector<Named>& keptFolders);
};
