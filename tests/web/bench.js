#!/usr/bin/env node
// The browser build's budgets, measured (not asserted): what a first visit downloads (compressed
// as the server sends it), the time from navigation to the first set-up screen that answers a tap,
// and the frame rate of the heaviest battle, all in headless Chromium on SwiftShader.
// Usage: node tests/web/bench.js [--root build/web] [--runs 3] [--seconds 15] [--scale 3]
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const lib = require("./lib.js");

const root = lib.option("root", "build/web");
const runs = Number(lib.option("runs", "3"));
const seconds = Number(lib.option("seconds", "15"));
// Device pixel ratio of the phone (3 as in the browser test; 1 shows what the pixel count costs).
const scale = Number(lib.option("scale", "3"));
const PHONE = Object.assign({}, lib.PHONE, { deviceScaleFactor: scale });

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

// A returning player: past the first start, on a late level. `units` fills the board's nodes.
function seed(level, units) {
  const ints = { SetUpFirstTime: 1, level, coin: 1000, settingSound: 1 };
  const strings = {};
  units.forEach((code, i) => { strings["unitInFloorStatus" + i] = code; });
  return JSON.stringify({ format: 1, ints, strings });
}

async function seeded(browser, snapshot, log) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript((text) => {
    if (!sessionStorage.getItem("seeded")) {
      localStorage.setItem("stackfront.prefs", text);
      sessionStorage.setItem("seeded", "1");
    }
  }, snapshot);
  return { context, page: await lib.openPage(context, log) };
}

async function main() {
  // Sizes: each file as the server sends it (gzip, level 9).
  const sizes = {};
  for (const f of ["stackfront.wasm", "stackfront.data", "stackfront.js", "index.html"]) {
    const raw = fs.readFileSync(path.join(root, f));
    sizes[f] = { raw: raw.length, gzip: zlib.gzipSync(raw, { level: 9 }).length };
  }
  const wasmData = sizes["stackfront.wasm"].gzip + sizes["stackfront.data"].gzip;
  console.log("transferred (gzip): wasm " + mb(sizes["stackfront.wasm"].gzip) + " (raw " + mb(sizes["stackfront.wasm"].raw) +
              "), data " + mb(sizes["stackfront.data"].gzip) + " (raw " + mb(sizes["stackfront.data"].raw) + "), script " +
              mb(sizes["stackfront.js"].gzip) + "; wasm + data " + mb(wasmData));

  const server = await lib.startServer(root);
  const url = "http://127.0.0.1:" + server.address().port + "/";
  const browser = await lib.launch();
  const log = [];
  try {
    // Start-up: navigation to a set-up screen whose start button is on screen.
    const starts = [];
    for (let i = 0; i < runs; ++i) {
      const { context, page } = await seeded(browser, seed(5, ["RifleMan", "Dretch"]), log);
      const t0 = Date.now();
      await page.goto(url);
      await lib.waitFor(page, "the set-up screen", (s) => s.scene === "PlayScene" && s.battle === "setup", 120000);
      await lib.waitForElement(page, "//StartBattleButton", 60000);
      starts.push(Date.now() - t0);
      await context.close();
    }
    console.log("start-up to the interactive set-up screen: median " + median(starts) + " ms of " + JSON.stringify(starts));

    // The heaviest battle: a full board of the heaviest units against the last level's formation.
    const heavy = [];
    for (let i = 0; i < 15; ++i) heavy.push(i < 5 ? "XenomorphRex" : "MechanicalDino");
    const { context, page } = await seeded(browser, seed(199, heavy), log);
    await page.goto(url);
    await lib.waitFor(page, "the set-up screen", (s) => s.scene === "PlayScene" && s.battle === "setup", 120000);
    await lib.tapElement(page, "//StartBattleButton", 60000);
    let s = await lib.waitFor(page, "the battle", (x) => x.battle === "running", 30000);
    const f0 = s.frame, t0 = Date.now();
    let samples = 0;
    while (Date.now() - t0 < seconds * 1000) {
      s = await lib.state(page);
      if (s.battle !== "running") break;
      ++samples;
      await page.waitForTimeout(250);
    }
    const fps = (s.frame - f0) / ((Date.now() - t0) / 1000);
    console.log("heaviest battle at " + scale + "x: " + fps.toFixed(1) + " frames per second over " + ((Date.now() - t0) / 1000).toFixed(1) +
                " s (" + (s.frame - f0) + " frames, battle " + s.battle + ")");
    fs.mkdirSync("out/web", { recursive: true });
    await page.screenshot({ path: "out/web/heaviest-battle.png" });
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => { console.error("web bench: " + e.message); process.exit(1); });
