// A static file server for the game's page on localhost:  node serve.js FOLDER PORT
// (also required as a module by the browser test, which starts and stops it).
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
};

function serve(folder, port, host = "127.0.0.1") {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const address = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        let file = path.normalize(path.join(root, address));
        if (!file.startsWith(root)) {
            response.writeHead(403).end();
            return;
        }
        if (address.endsWith("/")) {
            file = path.join(file, "index.html");
        }
        fs.stat(file, (error, stat) => {
            if (error || !stat.isFile()) {
                response.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
                return;
            }
            response.writeHead(200, {
                "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                "Content-Length": stat.size,
                "Cache-Control": "no-cache",
            });
            fs.createReadStream(file).pipe(response);
        });
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, host, () => resolve(server));
    });
}

module.exports = {serve};

if (require.main === module) {
    const [folder, port] = process.argv.slice(2);
    serve(folder, Number(port || 8000), "localhost").then(() => {
        console.log("Serving " + folder + " on http://localhost:" + (port || 8000) + "/ (Ctrl+C stops)");
    });
}
