// The game's web page in Debian's Chromium (headless, driven by playwright-core), as a phone
// or tablet with touch, in English and Japanese:
//   title -> select -> stage 1, played by its stored replay through touch events sent to the
//   page (the browser's own input path) -> cleared -> result -> ending; a reload keeps stage 2
//   open; a second tab is refused with the game's "already in use" message; turning the device
//   to landscape and back keeps the controller on the screen; and, with the server stopped, a
//   reload still starts the game (service worker).
// Measures the time to the first frame (first visit, reload, offline reload), frames per
// second in a stage, and the sizes of the page's files. Screenshots: docs/screens/web-*.png.
//
//   node browser-test.js PAGE_FOLDER REPLAY_FOLDER SCREENS_FOLDER [--quick]
// --quick: one device in each language. Exit 77 (skipped) without the page or a browser.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const {execFileSync} = require("child_process");
const {serve} = require("./serve.js");

const [pageFolder, replayFolder, screensFolder] = process.argv.slice(2);
const quick = process.argv.includes("--quick");
const HZ = 60;  // the page's virtual display clock (?display-hz): every frame 1/60 s
const only = (process.argv.find((a) => a.startsWith("--only=")) || "").slice(7);  // e.g. 390x844-en

const DEVICES = [
    {name: "360x640", width: 360, height: 640, scale: 3, mobile: true},
    {name: "390x844", width: 390, height: 844, scale: 3, mobile: true},
    {name: "412x915", width: 412, height: 915, scale: 2.6, mobile: true},
    {name: "768x1024", width: 768, height: 1024, scale: 2, mobile: true},
];

// The flow from the title on the program clock, at the headless screen pictures' times: Start
// (the title's largest button), stage N (the select screen's stage buttons, top to bottom),
// (Japanese: the loading screen's start button), the tap that closes the help (the screen's
// centre); the run starts 0.1 s later. Buttons are found where the game shows them (the probe's
// menu items): their places follow the screen's shape.
function flowTo(lang, stage) {
    const taps = [[3.0, "largest"], [5.0, "stage" + stage]];
    if (lang === "ja") {
        taps.push([12.0, "largest"], [14.0, "centre"]);
        return {taps, runStart: 14.1};
    }
    taps.push([7.0, "centre"]);
    return {taps, runStart: 7.1};
}

function target(probe, what) {
    const items = probe.items;
    const area = (i) => i[2] * i[3];
    if (what === "centre") {
        return [probe.visible[0] / 2, probe.visible[1] / 2];
    }
    if (items.length === 0) {
        throw new Error("FAILED: no button on the screen for " + what);
    }
    const largest = items.reduce((a, b) => (area(b) > area(a) ? b : a));
    if (what === "largest") {
        return [largest[0], largest[1]];
    }
    const stage = Number(what.slice(5));
    const stages = items.filter((i) => i[2] >= largest[2] * 0.8).sort((a, b) => b[1] - a[1]);
    if (stages.length < stage) {
        throw new Error("FAILED: " + stages.length + " stage buttons, no stage " + stage);
    }
    return [stages[stage - 1][0], stages[stage - 1][1]];
}
const RUN_SECONDS = 43.75;  // stage 1's stored replay clears it then (run clock)

function findChromium() {
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", "command -v " + name]).toString().trim();
        } catch (e) {
        }
    }
    return null;
}

function skip(why) {
    console.log("skipped: " + why);
    process.exit(77);
}

function check(condition, what) {
    if (!condition) {
        throw new Error("FAILED: " + what);
    }
    console.log("ok   " + what);
}

function replayEvents(file) {
    return fs.readFileSync(file, "utf8").split("\n")
        .map((line) => line.trim())
        .filter((line) => line && !line.startsWith("#"))
        .map((line) => {
            const [time, word] = line.split(/\s+/);
            return {time: Number(time), down: word === "down"};
        });
}

// A page of the game, paused: the test steps its frames and places touches between them.
class GamePage {
    constructor(page, client) {
        this.page = page;
        this.client = client;
    }

    static async open(context, url) {
        const page = await context.newPage();
        page.on("pageerror", (e) => console.log("page error: " + e.message));
        if (process.env.PLOVANTIS_CONSOLE) {
            page.on("console", (m) => console.log("console: " + m.text()));
        }
        const client = await context.newCDPSession(page);
        const game = new GamePage(page, client);
        await page.goto(url);
        return game;
    }

    async firstFrame() {
        await this.page.waitForFunction(() => window.plovantisPage && plovantisPage.firstFrameMs !== null,
                                        null, {timeout: 120000});
        return this.page.evaluate(() => {
            Module.pauseMainLoop();
            return plovantisPage.firstFrameMs;
        });
    }

    clock() {
        return this.page.evaluate(() => Module._plovantis_web_clock());
    }

    probe() {
        return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._plovantis_web_probe())));
    }

    // Steps frames until the next frame starts at or after `time` (program clock).
    async stepTo(time) {
        const now = await this.clock();
        const frames = Math.ceil((time - now) * HZ - 1e-6);
        if (frames > 0) {
            await this.page.evaluate((n) => Module._plovantis_web_step(n), frames);
        }
    }

    async step(frames) {
        await this.page.evaluate((n) => Module._plovantis_web_step(n), frames);
    }

    // Design units to the page's CSS pixels, through the game's own view transform.
    async toPage(x, y) {
        const probe = await this.probe();
        const [a, d, tx, ty] = probe.view;
        const box = await this.page.evaluate(() => {
            const c = document.getElementById("canvas");
            const r = c.getBoundingClientRect();
            return {left: r.left, top: r.top, width: r.width};
        });
        const perPixel = box.width / probe.frame[0];
        return {x: box.left + (a * x + tx) * perPixel, y: box.top + (d * y + ty) * perPixel};
    }

    async touch(down, x, y) {
        const at = await this.toPage(x, y);
        await this.client.send("Input.dispatchTouchEvent", {
            type: down ? "touchStart" : "touchEnd",
            touchPoints: down ? [{x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1}] : [],
        });
    }

    async tapAt(time, x, y) {
        await this.stepTo(time);
        if (typeof x === "string") {
            [x, y] = target(await this.probe(), x);
        }
        await this.touch(true, x, y);
        await this.stepTo(time + 0.05);
        await this.touch(false, x, y);
    }

    async shot(file) {
        await this.page.screenshot({path: file, scale: "css", timeout: 120000});
    }

    async settings() {
        return this.page.evaluate(() => {
            try {
                return new TextDecoder().decode(FS.readFile("/data/settings.json"));
            } catch (e) {
                return null;
            }
        });
    }
}

async function waitForOffline(page) {
    // The service worker has cached every file of the game.
    await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        for (let i = 0; i < 600; ++i) {
            const names = await caches.keys();
            for (const name of names) {
                const cache = await caches.open(name);
                if ((await cache.keys()).length >= 10 && registration.active) {
                    return;
                }
            }
            await new Promise((r) => setTimeout(r, 100));
        }
        throw new Error("the service worker did not cache the game");
    });
}

// What the page fetches before its first frame, and what it fetches after it.
const FIRST_FILES = ["index.html", "page.js", "manifest.webmanifest", "icon-192.png", "plovantis.js",
                     "plovantis.wasm", "plovantis-data.js", "plovantis.data"];
const LATER_FILES = ["plovantis-later-data.js", "plovantis-later.data"];
const LATER_MUSIC = ["BGM_Ending.wav", "BGM_Clear.wav", "BGM_InGameExtreme.mp3"];

function sizes() {
    const lines = [];
    for (const name of FIRST_FILES.concat(LATER_FILES)) {
        const bytes = fs.readFileSync(path.join(pageFolder, name));
        const gzip = zlib.gzipSync(bytes, {level: 9}).length;
        const brotli = zlib.brotliCompressSync(bytes).length;
        lines.push({name, bytes: bytes.length, gzip, brotli, first: FIRST_FILES.includes(name)});
    }
    return lines;
}

async function playDevice(browser, base, device, lang, report) {
    const tag = device.name + "-" + lang;
    const shot = (step) => path.join(screensFolder, "web-" + tag + "-" + step + ".png");
    const context = await browser.newContext({
        viewport: {width: device.width, height: device.height},
        deviceScaleFactor: device.scale,
        isMobile: device.mobile,
        hasTouch: true,
        locale: lang === "ja" ? "ja-JP" : "en-US",
    });
    const url = base + "?lang=" + lang + "&display-hz=" + HZ;
    const started = Date.now();
    const game = await GamePage.open(context, url);
    const firstVisit = await game.firstFrame();
    report.push({device: tag, measure: "first frame, first visit (ms)", value: Math.round(firstVisit)});
    // The music no screen needs before a run ends arrives after the first frame, by itself.
    const arrived = await game.page.waitForFunction((names) => names.every((n) =>
        FS.analyzePath("/Resources/sounds/" + n).exists), LATER_MUSIC, {timeout: 60000})
        .then(() => true, () => false);
    check(arrived, tag + ": the later music is in the program's files after the first frame (" +
          LATER_MUSIC.join(", ") + ")");

    const flow = flowTo(lang, 1);
    const audioState = () => game.page.evaluate(() =>
        Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
    const audioBefore = await audioState();
    for (let i = 0; i < flow.taps.length; ++i) {
        const [time, what] = flow.taps[i];
        await game.stepTo(time - 0.05);
        await game.shot(shot(["title", "select", lang === "ja" ? "loading" : "help", "help"][i]));
        await game.tapAt(time, what);
    }
    const audioAfter = await audioState();
    // (Headless Chromium may start the sound before any touch; a phone's browser waits for one.)
    check(audioAfter === "running", tag + ": the sound plays after the first touches (" + audioBefore +
          " before them, " + audioAfter + " after)");
    await game.stepTo(flow.runStart);
    let probe = await game.probe();
    check(probe.game !== null, tag + ": the game screen is up when the run starts");
    const button = probe.game.button;

    // The stored replay: each press and release a touch on the controller.
    const events = replayEvents(path.join(replayFolder, "STAGE_1_mode0.touches"));
    let shotDuringRun = false;
    for (const e of events) {
        await game.stepTo(flow.runStart + e.time);
        if (!shotDuringRun && e.time > 8) {
            await game.shot(shot("run"));
            shotDuringRun = true;
        }
        await game.touch(e.down, button[0], button[1]);
    }
    const end = flow.runStart + RUN_SECONDS;
    await game.stepTo(end + 0.05);
    probe = await game.probe();
    check(probe.game !== null && probe.game.over && probe.game.outcome === "cleared",
          tag + ": stage 1 cleared by its replay through touch events (" +
          (probe.game ? probe.game.outcome + " at run clock " + probe.game.runClock.toFixed(3) : "no game") + ")");
    await game.stepTo(end + 0.9);
    await game.shot(shot("result"));
    await game.stepTo(end + 3.0);
    await game.shot(shot("ending"));
    await game.step(HZ);  // the settings write and its copy to IndexedDB
    const saved = await game.settings();
    check(saved !== null && saved.length > 0, tag + ": the progress is in the data folder");
    await game.page.evaluate(() => new Promise((resolve) => {
        Module.onDataSynced = () => resolve();
        Module.plovantisSyncData();
    }));

    // A second tab of the game is refused while this one plays.
    const second = await GamePage.open(context, url);
    await second.page.waitForFunction(() => plovantisPage.refused, null, {timeout: 120000});
    const refusal = await second.page.evaluate(() => document.getElementById("message").textContent);
    check(refusal.includes("already in use"), tag + ": a second tab is refused: \"" + refusal + "\"");
    const openElsewhere = lang === "ja" ? "ほかのタブかウィンドウですでに開いています"
                                        : "already open in another tab or window";
    check(refusal.split("\n")[0].includes(openElsewhere),
          tag + ": the refusal is in the game's language: \"" + refusal + "\"");
    await second.shot(shot("second-tab"));
    await second.page.close();

    // Reload: the progress comes back from IndexedDB; stage 2 opens from the select screen.
    await game.page.reload();
    const reload = await game.firstFrame();
    report.push({device: tag, measure: "first frame, reload (ms)", value: Math.round(reload)});
    // Every unlock the cleared run saved is read back (the launch count goes up, as it should).
    const unlocks = (text) => (text || "").match(/"[A-Za-z]*_?(StageUnlocked|UnlockedStage)_[0-9_]+"\s*:\s*\{[^}]*\}/g) || [];
    const again = await game.settings();
    check(unlocks(saved).length > 0 && unlocks(again).join() === unlocks(saved).join(),
          tag + ": after a reload the saved unlocks are back: " + unlocks(again).join(" "));
    const stage2 = flowTo(lang, 2).taps;
    for (let i = 0; i < stage2.length; ++i) {
        const [time, what] = stage2[i];
        if (i === 1) {
            await game.stepTo(time - 0.05);
            await game.shot(shot("reload-select"));
        }
        await game.tapAt(time, what);
    }
    await game.stepTo(flow.runStart + 1.0);
    probe = await game.probe();
    check(probe.game !== null && probe.game.updating, tag + ": after the reload stage 2 is open and runs");

    // Frames per second in a stage: the browser's own loop for two seconds of wall time.
    if (device.name === "390x844") {
        const frames = await game.page.evaluate(async () => {
            const before = Module._plovantis_web_clock();
            Module.resumeMainLoop();
            await new Promise((r) => setTimeout(r, 2000));
            Module.pauseMainLoop();
            return Module._plovantis_web_clock() - before;
        });
        report.push({device: tag, measure: "frames per second in stage 2", value: +(frames * HZ / 2).toFixed(1)});
    }

    // Landscape and back: the controller stays on the screen.
    for (const [name, w, h] of [["landscape", device.height, device.width], ["portrait", device.width, device.height]]) {
        await game.page.setViewportSize({width: w, height: h});
        // The page's resize event reaches SDL, which sizes the canvas; the next frames lay out.
        await game.page.waitForFunction(([cw, ch]) => {
            const c = document.getElementById("canvas");
            return innerWidth === cw && innerHeight === ch && (c.width > c.height) === (cw > ch);
        }, [w, h], {timeout: 30000});
        await game.step(6);
        probe = await game.probe();
        const at = await game.toPage(probe.game.button[0], probe.game.button[1]);
        const turned = (probe.frame[0] > probe.frame[1]) === (w > h);
        check(probe.game !== null && turned && at.x > 0 && at.x < w && at.y > 0 && at.y < h,
              tag + ": " + name + " " + w + "x" + h + ": the controller at (" + at.x.toFixed(0) + ", " +
              at.y.toFixed(0) + ") is on the screen, the frame " + probe.frame.join("x"));
        await game.shot(shot(name));
    }
    report.push({device: tag, measure: "wall time of this device (s)", value: Math.round((Date.now() - started) / 1000)});
    await context.close();
}

async function offline(browser, base, port, server, report) {
    const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3,
                                              isMobile: true, hasTouch: true});
    const url = base + "?lang=en&display-hz=" + HZ;
    const game = await GamePage.open(context, url);
    await game.firstFrame();
    await waitForOffline(game.page);
    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections && server.closeAllConnections();
    await game.page.reload();
    const ms = await game.firstFrame();
    report.push({device: "390x844-en", measure: "first frame, offline reload (ms)", value: Math.round(ms)});
    await game.step(3 * HZ);
    await game.shot(path.join(screensFolder, "web-offline-title.png"));
    check(ms > 0, "with the server stopped a reload still starts the game");
    await context.close();
}

async function main() {
    if (!pageFolder || !fs.existsSync(path.join(pageFolder, "plovantis.wasm"))) {
        skip("no web page in " + pageFolder + " (cmake --build --preset web)");
    }
    const executable = findChromium();
    if (!executable) {
        skip("no chromium on PATH (scripts/install-web-deps.sh installs it)");
    }
    let chromium;
    try {
        chromium = require("playwright-core").chromium;
    } catch (e) {
        skip("playwright-core is not installed (npm ci in " + __dirname + ")");
    }
    fs.mkdirSync(screensFolder, {recursive: true});
    const port = 8700 + (process.pid % 200);
    const server = await serve(pageFolder, port);
    const base = "http://127.0.0.1:" + port + "/";
    const browser = await chromium.launch({
        executablePath: executable,
        headless: true,
        args: ["--autoplay-policy=user-gesture-required", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist", "--no-sandbox"],
    });
    const report = [];
    let failed = 0;
    let ran = 0;  // device runs and the offline run
    const devices = quick ? [DEVICES[1]] : DEVICES;
    for (const lang of ["en", "ja"]) {
        for (const device of devices) {
            if (only && only !== device.name + "-" + lang) {
                continue;
            }
            ++ran;
            try {
                await playDevice(browser, base, device, lang, report);
            } catch (e) {
                console.log(e.message);
                ++failed;
            }
        }
    }
    ++ran;
    try {
        await offline(browser, base, port, server, report);
    } catch (e) {
        console.log(e.message);
        ++failed;
    }
    await browser.close();
    for (const r of report) {
        console.log("measure " + r.device + ": " + r.measure + " = " + r.value);
    }
    const total = {first: [0, 0, 0], later: [0, 0, 0]};
    for (const s of sizes()) {
        console.log("size " + s.name + ": " + s.bytes + " bytes, gzip " + s.gzip + ", brotli " + s.brotli);
        const t = total[s.first ? "first" : "later"];
        t[0] += s.bytes;
        t[1] += s.gzip;
        t[2] += s.brotli;
    }
    console.log("size before the first frame: " + total.first[0] + " bytes, gzip " + total.first[1] +
                ", brotli " + total.first[2]);
    console.log("size after the first frame: " + total.later[0] + " bytes, gzip " + total.later[1] +
                ", brotli " + total.later[2]);
    console.log(ran - failed + " passed, " + failed + " failed");
    process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
    console.log(e.stack || String(e));
    process.exit(1);
});
