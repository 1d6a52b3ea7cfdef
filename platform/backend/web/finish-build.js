// Runs after the browser build links: copies the page's icon from the game's art, wraps it as an
// SVG icon of any size, and writes the service worker with a version that changes with the files.
"use strict";
const fs = require("fs");
const path = require("path");
const crypto = require("crypto");

const [out, shell, icon] = process.argv.slice(2);
fs.copyFileSync(icon, path.join(out, "icon-256.png"));
const png = fs.readFileSync(icon).toString("base64");
fs.writeFileSync(path.join(out, "icon.svg"),
  '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="512" height="512" viewBox="0 0 256 256">' +
  '<image width="256" height="256" xlink:href="data:image/png;base64,' + png + '"/></svg>\n');

const hash = crypto.createHash("sha256");
for (const f of ["index.html", "stackfront.js", "stackfront.wasm", "stackfront.data", "manifest.webmanifest"]) {
  hash.update(fs.readFileSync(path.join(out, f)));
}
const version = hash.digest("hex").slice(0, 16);
const sw = fs.readFileSync(path.join(shell, "sw.js.in"), "utf8").replace("@VERSION@", version);
fs.writeFileSync(path.join(out, "sw.js"), sw);
fs.rmSync(path.join(out, "sw.js.in"), { force: true });
console.log("web: build " + version + " in " + out);
