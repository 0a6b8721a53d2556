// Runs inside plovantis.js before main: the data folder /data lives in IndexedDB (IDBFS).
// It is read in before the game starts, and written back after every change of the settings
// file (the game writes a temporary file and renames it over the old one: FS.rename is
// followed), and when the page is hidden or left (Module.plovantisSyncData, called by the page).
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("plovantis-data");
    FS.syncfs(true, function(error) {
        if (error) {
            err("plovantis: the saved progress could not be read: " + error);
        }
        removeRunDependency("plovantis-data");
    });

    var syncing = false;
    var again = false;
    function syncData() {
        if (syncing) {
            again = true;  // one more pass when this one ends: the newest state is what counts
            return;
        }
        syncing = true;
        FS.syncfs(false, function(error) {
            syncing = false;
            if (error) {
                err("plovantis: the progress could not be saved in the browser: " + error);
            }
            if (Module["onDataSynced"]) {
                Module["onDataSynced"](!error);
            }
            if (again) {
                again = false;
                syncData();
            }
        });
    }
    Module["plovantisSyncData"] = syncData;
    function inData(path) {
        return path.indexOf("/data/") === 0;
    }
    // Every rename or removal in the data folder is followed by a copy to IndexedDB.
    var rename = FS.rename;
    FS.rename = function(oldPath, newPath) {
        var result = rename.apply(FS, arguments);
        if (inData(newPath)) {
            syncData();
        }
        return result;
    };
    var unlink = FS.unlink;
    FS.unlink = function(path) {
        var result = unlink.apply(FS, arguments);
        if (inData(path)) {
            syncData();
        }
        return result;
    };
});
