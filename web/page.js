// The page around the game: one tab at a time (the Web Lock "plovantis-data"), the download
// of the program and its data with a progress bar, the game's arguments from the address,
// touch without the browser's scrolling, zooming and copied mouse events, the progress saved
// when the page is hidden or left, and the service worker that keeps the game offline.
//
// Address options: ?lang=ja|en (default: the browser's language, as the game decides),
// ?test-ads (as --test-ads), ?display-hz=H (frames of exactly 1/H s: repeatable runs).
// window.plovantisPage holds what the tests read: firstFrameMs (time to the first frame from
// the start of navigation), the download state and the game's log lines.
"use strict";
(function() {
    const page = (window.plovantisPage = {firstFrameMs: null, log: [], refused: false});
    const canvas = document.getElementById("canvas");
    const loading = document.getElementById("loading");
    const message = document.getElementById("message");
    const fill = document.getElementById("fill");
    const query = new URLSearchParams(location.search);

    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch((e) => console.log("service worker: " + e));
    }

    // No page scrolling, pinch or double-tap zoom, and no mouse events copied from touches (the
    // game reads the fingers themselves); the game's own handlers still see every touch.
    for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"]) {
        canvas.addEventListener(type, (e) => e.preventDefault(), {passive: false});
    }
    document.addEventListener("gesturestart", (e) => e.preventDefault());
    document.addEventListener("dblclick", (e) => e.preventDefault());

    // The page speaks the game's language: ?lang= when given, else the browser's first one
    // (the game itself reads the same preference).
    function pageLanguage() {
        const lang = query.get("lang");
        if (lang === "ja" || lang === "en") {
            return lang;
        }
        const first = (navigator.languages && navigator.languages[0]) || navigator.language || "";
        return first.toLowerCase().startsWith("ja") ? "ja" : "en";
    }
    const texts = {
        en: {
            openElsewhere: "Plovantis is already open in another tab or window.",
            stopped: "Plovantis has stopped. Reload the page to play again.",
            notLoaded: "Plovantis could not be loaded: ",
        },
        ja: {
            openElsewhere: "Plovantis はほかのタブかウィンドウですでに開いています。",
            stopped: "Plovantis が停止しました。もう一度遊ぶにはページを再読み込みしてください。",
            notLoaded: "Plovantis を読み込めませんでした: ",
        },
    }[pageLanguage()];

    function show(text) {
        message.textContent = text;
        document.getElementById("bar").style.display = "none";
        loading.classList.remove("hidden");
    }

    function gameArguments() {
        const args = ["--resources", "/Resources", "--data-dir", "/data",
                      "--window", window.innerWidth + "x" + window.innerHeight];
        const lang = query.get("lang");
        if (lang === "ja" || lang === "en") {
            args.push("--lang", lang);
        }
        if (query.has("test-ads")) {
            args.push("--test-ads");
        }
        const hz = query.get("display-hz");
        if (hz) {
            args.push("--display-hz", hz);
        }
        return args;
    }

    // Downloads the files with one progress bar over their total size.
    async function download(names) {
        const sizes = {};
        const received = {};
        const update = () => {
            const total = names.reduce((sum, n) => sum + (sizes[n] || 0), 0);
            const done = names.reduce((sum, n) => sum + (received[n] || 0), 0);
            fill.style.width = total > 0 ? Math.min(100, (100 * done) / total) + "%" : "0";
        };
        const fetchOne = async (name) => {
            const response = await fetch(name);
            if (!response.ok) {
                throw new Error(name + ": " + response.status);
            }
            sizes[name] = Number(response.headers.get("Content-Length")) || 0;
            if (!response.body || !sizes[name]) {
                const bytes = await response.arrayBuffer();
                received[name] = sizes[name] = bytes.byteLength;
                update();
                return bytes;
            }
            const reader = response.body.getReader();
            const parts = [];
            let length = 0;
            for (;;) {
                const {done, value} = await reader.read();
                if (done) {
                    break;
                }
                parts.push(value);
                length += value.length;
                received[name] = length;
                update();
            }
            const bytes = new Uint8Array(length);
            let at = 0;
            for (const part of parts) {
                bytes.set(part, at);
                at += part.length;
            }
            return bytes.buffer;
        };
        const buffers = await Promise.all(names.map(fetchOne));
        const result = {};
        names.forEach((n, i) => (result[n] = buffers[i]));
        return result;
    }

    function loadScript(src) {
        return new Promise((resolve, reject) => {
            const script = document.createElement("script");
            script.src = src;
            script.onload = resolve;
            script.onerror = () => reject(new Error(src + " did not load"));
            document.body.appendChild(script);
        });
    }

    function watchFirstFrame() {
        const check = () => {
            // The clock is there once the program runs (its exports before that throw).
            if (window.Module && Module.calledRun && Module._plovantis_web_clock() > 0) {
                page.firstFrameMs = performance.now();
                loading.classList.add("hidden");
                // What no screen needs yet (the ending music...) comes after the first frame.
                loadScript("plovantis-later-data.js")
                    .then(() => (page.laterRequested = true))
                    .catch((e) => console.warn(e.message));
                return;
            }
            requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
    }

    async function start(holdsLock) {
        try {
            const files = await download(["plovantis.wasm", "plovantis.data"]);
            window.Module = {
                canvas: canvas,
                arguments: gameArguments(),
                wasmBinary: files["plovantis.wasm"],
                // The first package was downloaded above, with the progress bar; the later one
                // is fetched by its own loader.
                getPreloadedPackage: (name) =>
                    name.endsWith("plovantis.data") ? files["plovantis.data"] : null,
                plovantisDataLock: holdsLock,
                print: (text) => {
                    page.log.push(text);
                    console.log(text);
                },
                printErr: (text) => {
                    page.log.push(text);
                    console.warn(text);
                    if (text.indexOf("already in use") >= 0) {
                        // The game refused the data folder: another tab plays it.
                        page.refused = true;
                        // The log line without its level and source ("[error] settings: ").
                        const reason = text.replace(/^(\[[a-z]+\] )?[a-z]+: /, "");
                        show(texts.openElsewhere + "\n" + reason);
                    }
                },
                onGameStopped: () => show(texts.stopped),
            };
            await loadScript("plovantis-data.js");
            await loadScript("plovantis.js");
            watchFirstFrame();
        } catch (e) {
            show(texts.notLoaded + e.message);
        }
    }

    // The progress goes to IndexedDB when the page may be closed or frozen.
    const save = () => window.Module && Module.plovantisSyncData && Module.plovantisSyncData();
    window.addEventListener("pagehide", save);
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") {
            save();
        }
    });

    if (navigator.locks && navigator.locks.request) {
        // Held until the page goes away; a second tab gets null and the game refuses the folder.
        navigator.locks.request("plovantis-data", {ifAvailable: true}, (lock) => {
            start(lock !== null);
            return lock === null ? undefined : new Promise(() => {});
        });
    } else {
        start(true);  // no Web Locks in this browser: nothing can tell another tab
    }
})();
