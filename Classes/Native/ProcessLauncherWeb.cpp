// ProcessLauncher in WebAssembly: a browser page starts no programs (posix_spawnp does not
// exist there). The web backend opens addresses through the page instead.
#include "Classes/Native/ProcessLauncher.h"

#include "Engine/Base/Log.h"

pid_t ProcessLauncher::spawn(const Arguments& argv) {
    platformLogError("ProcessLauncher: cannot start %s: a web page starts no programs",
                     argv.empty() ? "an empty command" : argv.front().c_str());
    return -1;
}

bool ProcessLauncher::spawnDetached(const Arguments& argv) {
    return spawn(argv) >= 0;
}
