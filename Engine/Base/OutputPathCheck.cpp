/*
 * Checks output paths one by one and returns a message for the first one refused. Each path is
 * turned into an identity, made of a canonical path plus device and inode where it exists, and the
 * comparisons work on those identities. Nothing is created or written, so the answer describes the
 * file system only at the time of the call.
 */
#include "Engine/Base/OutputPathCheck.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// What a name refers to: the file itself where it exists, else where it would be made.
struct Identity {
    bool exists = false;
    bool folder = false;
    dev_t device = 0;
    ino_t inode = 0;
    fs::path canonical;
};

Identity identify(const fs::path& path) {
    Identity id;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    id.canonical = fs::weakly_canonical(absolute, ec);
    // When the path cannot be resolved, "." and ".." are removed by text alone, without following
    // links.
    if (ec) {
        id.canonical = absolute.lexically_normal();
    }
    struct stat st {};
    // stat follows links, so a link gets the device and inode of its target. On failure, as for a
    // file not made yet, exists stays false and only the canonical path counts.
    if (::stat(path.c_str(), &st) == 0) {
        id.exists = true;
        id.folder = S_ISDIR(st.st_mode);
        id.device = st.st_dev;
        id.inode = st.st_ino;
    }
    return id;
}

bool sameFile(const Identity& a, const Identity& b) {
    if (a.exists && b.exists) {
        return a.device == b.device && a.inode == b.inode;
    }
    // Reached when at least one of the two does not exist, so there is no pair of inodes to
    // compare.
    return a.canonical == b.canonical;
}

// Whether `output` lies in `folder` or below it.
bool isInside(const Identity& output, const Identity& folder) {
    // For /data/a/b.txt this tries /data/a, /data and then /. Starting at the parent means the
    // folder itself does not count as inside itself.
    for (fs::path up = output.canonical.parent_path();; up = up.parent_path()) {
        if (up == folder.canonical) {
            return true;
        }
        if (folder.exists) {
            const Identity here = identify(up);
            if (here.exists && here.device == folder.device && here.inode == folder.inode) {
                return true;  // the same folder reached by another name (a bind mount)
            }
        }
        // The root is its own parent, which ends the walk.
        if (up == up.parent_path()) {
            return false;
        }
    }
}

}  // namespace

std::string OutputPathCheck::check(const std::vector<Named>& outputs,
                                   const std::vector<Named>& keptFiles,
                                   const std::vector<Named>& keptFolders) {
    std::vector<Identity> seen;
    for (const Named& out : outputs) {
        const std::string name = out.what + " " + out.path;
        const Identity id = identify(out.path);
        if (id.folder) {
            return name + ": is a folder";
        }
        for (const Named& kept : keptFiles) {
            // An entry with an empty path protects nothing.
            if (!kept.path.empty() && sameFile(id, identify(kept.path))) {
                return name + ": is " + kept.what + " " + kept.path +
                       ", which must not be overwritten";
            }
        }
        for (const Named& kept : keptFolders) {
            if (!kept.path.empty() && isInside(id, identify(kept.path))) {
                return name + ": is inside " + kept.what + " " + kept.path +
                       ", whose files must not be overwritten";
            }
        }
        std::error_code ec;
        const fs::path parent = id.canonical.parent_path();
        if (!fs::is_directory(parent, ec)) {
            return name + ": its folder " + parent.string() + " does not exist";
        }
        // Each output that gets past the checks is pushed once and a refused one returns at once,
        // so seen[j] belongs to outputs[j].
        for (std::size_t j = 0; j < seen.size(); ++j) {
            if (sameFile(id, seen[j])) {
                return name + ": is the same file as " + outputs[j].what + " " + outputs[j].path;
            }
        }
        seen.push_back(id);
    }
    return {};
}
