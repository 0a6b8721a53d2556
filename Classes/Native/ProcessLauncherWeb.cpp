// ProcessLauncher where the game starts no programs: a browser page (posix_spawnp does not
// exist there; the web backend opens addresses through the page) and a phone (Android has
// posix_spawnp only from API 28, and the Java side opens addresses there).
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
