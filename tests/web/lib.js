// Shared by the browser test and the browser benchmark: a local server for build/web, Debian's
// Chromium as a phone (390x844 CSS pixels at 3x, touch), and small helpers that read the game's
// state hook and touch the page the way a thumb would.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");
const { serve } = require("../../scripts/web-serve.js");

// The value after --name on the command line, or the fallback.
function option(name, fallback) {
  const i = process.argv.indexOf("--" + name);
  return i > 0 ? process.argv[i + 1] : fallback;
}

function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", "command -v " + name], { encoding: "utf8" }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error("no chromium on PATH (scripts/setup installs Debian's)");
}

function startServer(root) {
  if (!fs.existsSync(path.join(root, "index.html"))) throw new Error("no index.html in " + root + " (run make web)");
  return new Promise((resolve) => serve({ root, host: "127.0.0.1", port: 0 }, (server) => resolve(server)));
}

async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // WebGL 2 on the CPU (SwiftShader): the same picture on every machine, with or without a GPU.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--autoplay-policy=user-gesture-required"],
  });
}

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A page with its log collected; errors of the game's own module fail the run at the end.
async function openPage(context, log) {
  const page = await context.newPage();
  page.on("console", (m) => log.push(m.type() + ": " + m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  page.on("response", (r) => { if (r.status() >= 400) log.push("http: " + r.status() + " " + r.url()); });
  return page;
}

async function state(page) {
  return page.evaluate(() => (window.stackfront && window.Module && Module._stackfront_state ? stackfront.state() : null));
}

async function find(page, p) {
  return page.evaluate((q) => (window.Module && Module._stackfront_find ? stackfront.find(q) : null), p);
}

// Adverts closed with the card's close button, by placement, as a player closes them.
const advertsClosed = [];

// An advert on screen is dealt with as a player would: wait for its close button, tap it. Returns
// true when one was up (nothing behind it is looked at meanwhile).
async function closeAdvert(page, s) {
  if (!s || !s.advert) return false;
  if (s.advert.close) {
    await page.touchscreen.tap(s.advert.close.x, s.advert.close.y);
    advertsClosed.push(s.advert.placement);
    await page.waitForTimeout(200);
  }
  return true;
}

// Polls the game's state until `test` holds; the last state in the error otherwise.
async function waitFor(page, what, test, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    try {
      last = await state(page);
      if (!(await closeAdvert(page, last)) && last && test(last)) return last;
    } catch (e) { last = String(e); }
    await page.waitForTimeout(100);
  }
  throw new Error("timed out waiting for " + what + "; last state: " + JSON.stringify(last));
}

async function waitForElement(page, p, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await closeAdvert(page, await state(page))) {
      await page.waitForTimeout(100);
      continue;
    }
    const at = await find(page, p);
    if (at) return at;
    await page.waitForTimeout(100);
  }
  throw new Error("timed out waiting for " + p + " on screen");
}

async function tap(page, at) {
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForTimeout(150);
}

async function tapElement(page, p) {
  await tap(page, await waitForElement(page, p));
}

// A finger down at `from`, moved over a dozen frames to `to`, and lifted. With `second`, another
// finger rests there for the middle of the drag (the game follows the first finger only).
async function drag(page, from, to, second) {
  const cdp = await page.context().newCDPSession(page);
  const points = (a, b) => [{ x: a.x, y: a.y, id: 1 }].concat(b ? [{ x: b.x, y: b.y, id: 2 }] : []);
  const send = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
  await send("touchStart", points(from));
  await page.waitForTimeout(100);
  const steps = 12;
  let at = from;
  for (let k = 1; k <= steps; ++k) {
    const t = k / steps;
    at = { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
    const withSecond = second && k >= 4 && k <= 8;
    if (second && k === 4) await send("touchStart", points(at, second));
    await send("touchMove", points(at, withSecond ? second : null));
    if (second && k === 8) await send("touchEnd", points(at));  // the second finger lifts
    await page.waitForTimeout(40);
  }
  await page.waitForTimeout(100);
  await send("touchEnd", []);
  await cdp.detach();
  await page.waitForTimeout(300);
}

// The page hidden or shown as when the player switches apps (headless Chromium never hides it).
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await page.waitForTimeout(500);
}

module.exports = { advertsClosed, closeAdvert, setHidden, option, findChromium, startServer, launch, PHONE, openPage, state, find, waitFor, waitForElement, tap, tapElement, drag };
