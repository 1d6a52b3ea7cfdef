#!/usr/bin/env node
// The browser build played by touch on a phone-sized headless Chromium:
//   fresh profile -> loading -> app-open advert (closed with its button) -> opening comic -> the guided first battle
//   -> victory -> buy units, merge two by dragging with a finger -> a second battle -> reload: the
//   same board, bag, coins and level -> (online) export the save as a download, import a desktop
//   file and then the download with the file picker.
// Then again with the network cut after the first load: the page starts from the service worker.
// Usage: node tests/web/play.js [--root build/web] [--shots DIR]
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./lib.js");

const root = lib.option("root", "build/web");
const shots = lib.option("shots", "");
const only = lib.option("only", "");  // "online" or "offline": one of the two runs

function check(cond, what) {
  if (!cond) throw new Error("check failed: " + what);
  console.log("  ok: " + what);
}

async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name + ".png") });
}

// What the player owns: it must come back the same after a reload.
function owned(s) {
  return { level: s.level, coins: s.coins, board: s.board, bag: s.bag };
}

// The set-up screen with the board's units placed (they come from the save in its first frames).
const onSetUpScreen = (s) => s.scene === "PlayScene" && s.battle === "setup" && Array.isArray(s.board) && s.board.some((c) => c);

// Closes whatever announcement a purchase, a merge or a new level put up.
async function closePopUps(page) {
  for (let round = 0; round < 4; ++round) {
    let closed = false;
    for (const p of ["UnlockUnit/NewCharacterPanel/CloseButton", "MainCanvas/NewMapNotificationPanel/NewMapBoard/CloseButton", "//LaterButton"]) {
      const at = await lib.find(page, p);
      if (at) {
        await lib.tap(page, at);
        closed = true;
        await page.waitForTimeout(800);
      }
    }
    if (!closed) return;
  }
}

async function battle(page, label) {
  await closePopUps(page);
  await lib.tapElement(page, "//StartBattleButton");
  await lib.waitFor(page, label + " running", (s) => s.battle === "running", 20000);
  console.log("  " + label + ": running");
  const end = await lib.waitFor(page, label + " over", (s) => s.battle === "won" || s.battle === "lost", 180000);
  console.log("  " + label + ": " + end.battle);
  return end;
}

// One tap on the close-combat shop button; the state once the coins have gone.
async function buy(page, s) {
  const coins = s.coins;
  await closePopUps(page);
  await lib.tapElement(page, "//BuyMeleeUnitButton");
  s = await lib.waitFor(page, "a purchase", (x) => x.coins < coins, 10000);
  console.log("  bought: board " + JSON.stringify(s.board) + ", coins " + s.coins);
  await page.waitForTimeout(400);
  return s;
}

async function leaveResult(page, result) {
  // The result panel's way on appears after a few seconds.
  const button = result === "won" ? "//NextLevelWinButton" : "//ReplayLostLevelButton";
  await lib.tapElement(page, button, 20000);
  return lib.waitFor(page, "the set-up screen after the result", onSetUpScreen, 30000);
}

// Export and import in the settings panel: the save comes out as a download of the same format the
// desktop writes, a desktop file imports (the game starts again from it), and the download brings
// the player's own state back.
async function saveRoundTrip(page, before, label) {
  const openSettings = async () => {
    await closePopUps(page);
    await lib.tapElement(page, "//SettingButton");
    await lib.waitForElement(page, "//ExportSaveButton", 10000);
  };
  const importFile = async (file, what) => {
    await openSettings();
    const [chooser] = await Promise.all([page.waitForEvent("filechooser", { timeout: 10000 }), lib.tapElement(page, "//ImportSaveButton")]);
    await chooser.setFiles(file);
    await lib.tapElement(page, "//ConfirmImportButton");
    await page.waitForTimeout(1500);
    return lib.waitFor(page, "the set-up screen after importing " + what, onSetUpScreen, 30000);
  };

  await openSettings();
  await shot(page, label + "-11-settings");
  const [download] = await Promise.all([page.waitForEvent("download", { timeout: 10000 }), lib.tapElement(page, "//ExportSaveButton")]);
  const exported = await download.path();
  const text = fs.readFileSync(exported, "utf8");
  const file = JSON.parse(text);
  check(file.format === "stackfront-save" && file.ints.coin === before.coins && /^stackfront-save-\d{8}-\d{6}\.json$/.test(download.suggestedFilename()),
        "export save downloads " + download.suggestedFilename() + " holding the player's coins");
  await shot(page, label + "-12-exported");
  await lib.tapElement(page, "//CloseButton");

  let s = await importFile(path.join(__dirname, "..", "data", "saves", "level25.json"), "a desktop file");
  check(s.level === 24 && s.coins === 4321 && s.bag[0] === "Helicopter", "a file exported on the desktop imports in the browser");
  s = await importFile(exported, "the download");
  check(JSON.stringify(owned(s)) === JSON.stringify(before), "importing the download brings back what the player had");
}

async function playFromFreshStart(page, url, label, log) {
  const t0 = Date.now();
  await page.goto(url);
  await lib.waitFor(page, "the loading scene", (s) => s.scene === "Loading", 60000);
  console.log(label + ": loading scene after " + (Date.now() - t0) + " ms");
  await shot(page, label + "-1-loading");
  // The opening comic: each tap shows the next picture; the play scene follows it.
  let s = null;
  let advertShot = false;
  for (let i = 0; i < 120; ++i) {
    s = await lib.state(page);
    if (s && s.scene === "PlayScene") break;
    if (s && s.advert && s.advert.close && !advertShot) {
      advertShot = true;
      await shot(page, label + "-1b-app-open-advert");
    }
    if (await lib.closeAdvert(page, s)) {
      await page.waitForTimeout(300);
      continue;
    }
    const comic = await lib.find(page, "//ComicPanel");
    if (comic) {
      if (i === 0) await shot(page, label + "-2-comic");
      await lib.tap(page, comic);
    }
    await page.waitForTimeout(500);
  }
  s = await lib.waitFor(page, "the first level's set-up screen", onSetUpScreen, 60000);
  console.log(label + ": first set-up screen after " + (Date.now() - t0) + " ms");
  await shot(page, label + "-3-first-level");
  check(s.level === 0, "the first start is the first level");
  check(s.board[0] === "RifleMan", "the first level starts with a rifleman");

  // The guided first level is lost by design (one rifleman against two); the guide then points at
  // the shop: a bought unit wins the replay, which leads to the second level, the merge lesson.
  let result = await battle(page, "first battle");
  await shot(page, label + "-4-result");
  s = await leaveResult(page, result.battle);
  for (let i = 2; s.level < 1 && i <= 4; ++i) {
    s = await buy(page, s);
    result = await battle(page, "battle " + i);
    s = await leaveResult(page, result.battle);
  }
  check(s.level === 1, "the second level is reached");
  check(log.some((l) => /OnShowAppOpen/.test(l)), "the app-open advert was shown");
  check(lib.advertsClosed.length > 0, "the advert card was closed with its close button (" + lib.advertsClosed.join(", ") + ")");
  await shot(page, label + "-5-second-level");

  // Buy close-combat units until two are the same, then merge them with a finger.
  const pair = (x) => {
    for (let i = 0; i < x.board.length; ++i)
      for (let j = i + 1; j < x.board.length; ++j) if (x.board[i] && x.board[i] === x.board[j]) return [i, j];
    return null;
  };
  for (let i = 0; i < 3 && !pair(s); ++i) s = await buy(page, s);
  const same = pair(s);
  check(!!same, "two equal units stand on the board");
  const code = s.board[same[0]];
  await shot(page, label + "-6-bought");
  // A second finger touches another square in the middle of the drag; the first one still merges.
  const spare = s.nodePoints[s.board.findIndex((c, i) => !c && i !== same[0] && i !== same[1])];
  await lib.drag(page, s.nodePoints[same[0]], s.nodePoints[same[1]], spare);
  s = await lib.waitFor(page, "the merge", (x) => x.board[same[0]] === "" && x.board[same[1]] && x.board[same[1]] !== code, 10000);
  check(true, "dragging " + code + " onto its twin (a second finger down meanwhile) made " + s.board[same[1]]);
  await shot(page, label + "-7-merged");

  const second = await battle(page, "the battle after the merge");
  s = await leaveResult(page, second.battle);
  await closePopUps(page);
  s = await lib.waitFor(page, "a quiet set-up screen", onSetUpScreen, 10000);
  const before = owned(s);
  await shot(page, label + "-8-after-second");

  // Reload: everything the player owns is still there.
  const t1 = Date.now();
  await page.reload();
  s = await lib.waitFor(page, "the set-up screen after the reload", onSetUpScreen, 90000);
  await lib.waitForElement(page, "//StartBattleButton", 30000);
  const startMs = Date.now() - t1;
  console.log(label + ": interactive set-up screen " + startMs + " ms after the reload");
  await shot(page, label + "-9-reloaded");
  const after = owned(s);
  if (JSON.stringify(after) !== JSON.stringify(before)) console.log("  saved: " + await page.evaluate(() => localStorage.getItem("stackfront.prefs")) + "\n" +"  before the reload " + JSON.stringify(before) + "\n  after the reload  " + JSON.stringify(after));
  check(JSON.stringify(after) === JSON.stringify(before), "the reload keeps level, coins, board and bag " + JSON.stringify(before));

  // Switching away and back is the application losing and regaining focus: the app-open advert
  // comes (closed with the card's button), and the board is untouched.
  const adverts = () => log.filter((l) => /OnShowAppOpen/.test(l)).length;
  const shown = adverts();
  await lib.setHidden(page, true);
  await lib.setHidden(page, false);
  s = await lib.waitFor(page, "the set-up screen after switching back", onSetUpScreen, 20000);
  await page.waitForTimeout(1000);
  check(adverts() === shown + 1, "leaving the page shows the app-open advert once");
  check(JSON.stringify(owned(s)) === JSON.stringify(before), "switching away and back changes nothing the player owns");

  // One canvas pixel per device pixel; turned sideways the portrait picture sits in the middle.
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(canvas[0] === 390 * 3 && canvas[1] === 844 * 3, "the canvas has the phone's 3x pixels (" + canvas + ")");
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(1000);
  const sideways = await lib.waitForElement(page, "//StartBattleButton");
  const half = (390 * 9) / 16 / 2;
  check(sideways.x > 422 - half && sideways.x < 422 + half && sideways.y < 390,
        "turned sideways the start button is inside the centred picture (" + Math.round(sideways.x) + ", " + Math.round(sideways.y) + ")");
  await shot(page, label + "-10-sideways");
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(1000);

  // The browser's back gesture is the game's back button: the page stays, however often (more
  // steps than the history the loads and the reload made).
  const frame = (await lib.state(page)).frame;
  for (let i = 0; i < 4; ++i) {
    await page.goBack({ timeout: 5000 }).catch(() => null);
    await page.waitForTimeout(1000);
  }
  s = await lib.waitFor(page, "the game after the back gesture", (x) => x.scene === "PlayScene" && x.frame > frame, 10000);
  check(page.url() === url, "the back gesture (four times) leaves the page where it was");
  if (label === "online") await saveRoundTrip(page, before, label);
  return { startMs };
}

async function main() {
  const server = await lib.startServer(root);
  const url = "http://127.0.0.1:" + server.address().port + "/";
  const browser = await lib.launch();
  const log = [];
  let failed = false;
  try {
    let context, page, online = { startMs: "-" }, offline = { startMs: "-" };
    if (only !== "offline") {
      console.log("online, fresh profile");
      context = await browser.newContext(lib.PHONE);
      page = await lib.openPage(context, log);
      online = await playFromFreshStart(page, url, "online", log);
      await context.close();
    }

    if (only !== "online") {
    console.log("offline after the first load");
    context = await browser.newContext(lib.PHONE);
    page = await lib.openPage(context, log);
    await page.goto(url);
    // Once the service worker is active it has kept every file of the build.
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    // A fresh player again (a page of the same site that is not the game clears the storage),
    // then no network at all.
    await page.goto(url + "manifest.webmanifest");
    await page.evaluate(() => localStorage.clear());
    await context.setOffline(true);
    offline = await playFromFreshStart(page, url, "offline", log);
    await context.close();
    }
    console.log("web test: passed (start after a reload: " + online.startMs + " ms online, " + offline.startMs + " ms offline)");
  } catch (e) {
    failed = true;
    console.error("web test: FAILED: " + e.message);
    for (const c of browser.contexts()) for (const p of c.pages()) await shot(p, "failure").catch(() => {});
  } finally {
    // The game's own error lines are shown; an uncaught error of the page fails the run.
    const errors = log.filter((l) => /^(pageerror|error|http):/.test(l));
    if (errors.length) console.error("page errors and failed requests:\n" + errors.join("\n"));
    if (!failed && log.some((l) => /^pageerror:/.test(l))) {
      failed = true;
      console.error("web test: FAILED: the page threw");
    }
    if (failed) console.error(log.slice(-60).join("\n"));
    await browser.close();
    server.close();
  }
  process.exit(failed ? 1 : 0);
}

main();
