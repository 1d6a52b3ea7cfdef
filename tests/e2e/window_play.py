#!/usr/bin/python3
"""The windowed game played the way a person plays it: a real X window on Xvfb, driven only with
X pointer and key events (xdotool). From a fresh data folder: the loading screen and its app-open
advert (closed with its close button), the comic, the tutorial's first battle and its result panel,
a purchase, a merge by dragging one unit onto another, a second battle; then the window is closed
the way a window manager closes it, the game starts again and must show the same board and coins.

The game's state is read from its saved store (prefs.sqlite3) and its log; where to click comes
from the probe file the game keeps (--probe: window points of the buttons, the advert's close
button and the board's nodes), so nothing depends on pixel positions of one window size.
Screenshots of every step go to the output folder, and one settled frame is compared with the
offscreen renderer's picture of the same saved state.

usage: window_play.py STACKFRONT_BINARY [OUT_DIR]        (exit 0 when every step passed)
       window_play.py --fps STACKFRONT_BINARY [OUT_DIR]  (frame rates of the window, a report)
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

STEP_TIMEOUT = 60      # seconds any one step may take
BATTLE_TIMEOUT = 150   # a battle and its result panel
WINDOW = (540, 960)


class Failure(Exception):
    pass


def log(msg):
    print(f"[e2e {time.strftime('%H:%M:%S')}] {msg}", flush=True)


class Display:
    """An Xvfb server on a display number nobody else uses."""

    def __init__(self):
        for n in range(91, 200):
            if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
                break
        self.name = f":{n}"
        self.proc = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 20
        while time.time() < deadline:
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=dict(os.environ, DISPLAY=self.name),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                return
            time.sleep(0.1)
        raise Failure("Xvfb did not start")

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)


class Game:
    """One run of the game in a window, with its probe file and log."""

    def __init__(self, binary, display, data, out, run, size=WINDOW, extra=()):
        self.display, self.data, self.out = display, data, out
        self.probe_file = os.path.join(out, f"probe-{run}.json")
        self.log_file = os.path.join(out, f"game-{run}.log")
        if os.path.exists(self.probe_file):
            os.remove(self.probe_file)
        env = dict(os.environ, DISPLAY=display.name, STACKFRONT_DATA_DIR=data, ALSOFT_DRIVERS="null",
                   SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
        self.log_handle = open(self.log_file, "w")
        self.proc = subprocess.Popen([binary, "--windowed", f"{size[0]}x{size[1]}", "--probe", self.probe_file, "--fps", *extra],
                                     env=env, stdout=self.log_handle, stderr=subprocess.STDOUT)
        self.window = None
        self.shots = 0
        deadline = time.time() + STEP_TIMEOUT
        while time.time() < deadline and not self.window:
            self.check_alive()
            r = self.xdo("search", "--onlyvisible", "--pid", str(self.proc.pid), check=False)
            if r.returncode == 0 and r.stdout.split():
                self.window = r.stdout.split()[0]
            else:
                time.sleep(0.2)
        if not self.window:
            raise Failure("the game's window never appeared")
        # The pointer goes to the window once so that the game sees it (focus follows it on Xvfb).
        self.xdo("mousemove", "--window", self.window, "1", "1")

    def xdo(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display.name),
                           capture_output=True, text=True, timeout=30)
        if check and r.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)}: {r.stderr.strip()}")
        return r

    def check_alive(self):
        if self.proc.poll() is not None:
            raise Failure(f"the game exited early with code {self.proc.returncode} (log: {self.log_file})")

    def probe(self):
        self.check_alive()
        try:
            with open(self.probe_file) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def wait(self, what, predicate, timeout=STEP_TIMEOUT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            p = self.probe()
            if p and predicate(p):
                return p
            time.sleep(0.1)
        self.screenshot("timeout")
        raise Failure(f"timed out after {timeout} s waiting for {what}; last probe: {json.dumps(self.probe())[:600]}")

    def wait_frames(self, n):
        """Lets the game run n more frames (the probe's frame count), whatever the frame rate."""
        start = self.probe().get("frame", 0)
        self.wait(f"{n} frames", lambda p: p.get("frame", 0) >= start + n)

    def click(self, point):
        x, y = point
        self.xdo("mousemove", "--window", self.window, str(x), str(y))
        self.wait_frames(2)
        self.xdo("mousedown", "1")
        self.wait_frames(2)
        self.xdo("mouseup", "1")
        self.wait_frames(2)

    def drag(self, a, b, steps=12):
        self.xdo("mousemove", "--window", self.window, str(a[0]), str(a[1]))
        self.wait_frames(2)
        self.xdo("mousedown", "1")
        self.wait_frames(2)
        for k in range(1, steps + 1):
            t = k / steps
            self.xdo("mousemove", "--window", self.window, str(round(a[0] + (b[0] - a[0]) * t)), str(round(a[1] + (b[1] - a[1]) * t)))
            self.wait_frames(1)
        self.wait_frames(2)
        self.xdo("mouseup", "1")
        self.wait_frames(3)

    def key(self, name):
        # A real key press (XTEST) to the focused window, as a keyboard gives it.
        self.xdo("windowfocus", "--sync", self.window)
        self.xdo("key", name)
        self.wait_frames(3)

    def button(self, p, name):
        for b in reversed(p.get("buttons", [])):  # the last one drawn is on top
            if b["name"] == name:
                return b["at"]
        return None

    def screenshot(self, name, whole_screen=False):
        self.shots += 1
        path = os.path.join(self.out, f"{os.path.basename(self.log_file)[5:-4]}-{self.shots:02d}-{name}.png")
        # The screen as it shows, cut to where the window is now (it moves when it goes full screen).
        geometry = dict(line.split("=") for line in self.xdo("getwindowgeometry", "--shell", self.window).stdout.split())
        crop = "100%x100%+0+0" if whole_screen else f"{geometry['WIDTH']}x{geometry['HEIGHT']}+{geometry['X']}+{geometry['Y']}"
        xwd = subprocess.run(["xwd", "-root", "-silent"], env=dict(os.environ, DISPLAY=self.display.name), capture_output=True, timeout=30)
        if xwd.returncode == 0:
            subprocess.run(["convert", "xwd:-", "-crop", crop, "+repage", path], input=xwd.stdout, timeout=30)
        return path

    def title_and_icon(self):
        """The window's title and the size of its icon, as a window manager reads them."""
        from Xlib import X, display as xdisplay
        d = xdisplay.Display(self.display.name)
        try:
            w = d.create_resource_object("window", int(self.window))
            name = w.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
            title = name.value.decode() if name else (w.get_wm_name() or "")
            icon = w.get_full_property(d.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
            size = (icon.value[0], icon.value[1]) if icon and len(icon.value) >= 2 else None
        finally:
            d.close()
        return title, size

    def close_window(self):
        """What a window manager's close button does: the WM_DELETE_WINDOW request."""
        from Xlib import X, display as xdisplay, protocol
        code = None
        # Like a player, the test presses the close button a second time if the first went unheard.
        for attempt, wait in enumerate((20, STEP_TIMEOUT - 20)):
            if attempt:
                log("the window did not close within 20 s of the close request; asking again")
            d = xdisplay.Display(self.display.name)
            w = d.create_resource_object("window", int(self.window))
            delete = d.intern_atom("WM_DELETE_WINDOW")
            event = protocol.event.ClientMessage(window=w, client_type=d.intern_atom("WM_PROTOCOLS"), data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            w.send_event(event, event_mask=X.NoEventMask)
            d.sync()  # a round trip: the server has handled the request before the connection goes
            d.close()
            try:
                code = self.proc.wait(wait)
                break
            except subprocess.TimeoutExpired:
                pass
        if code is None:
            self.proc.kill()
            raise Failure("the game did not quit when its window was closed")
        self.log_handle.close()
        if code != 0:
            raise Failure(f"the game quit with code {code} when its window was closed")

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log_handle.close()

    def log_lines(self):
        with open(self.log_file, errors="replace") as f:
            return f.read().splitlines()


def store(data):
    """The saved keys of the game (read-only)."""
    path = os.path.join(data, "prefs.sqlite3")
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)
    try:
        rows = con.execute("SELECT key, kind, ivalue, svalue FROM prefs").fetchall()
    finally:
        con.close()
    return {k: (i if kind == 1 else s) for k, kind, i, s in rows}


def board_of(keys):
    return [keys.get(f"unitInFloorStatus{i}", "") or "" for i in range(15)]


def mergeable_pair(board):
    seen = {}
    for i, code in enumerate(board):
        if not code:
            continue
        if code in seen:
            return seen[code], i
        seen[code] = i
    return None


def letterboxed(p, size):
    """The probe's picture is the largest centred 9:16 rectangle in a window of that size."""
    if p.get("window", {}).get("size") != list(size):
        return False
    x, y, w, h = p["window"]["picture"]
    dw, dh = p["window"]["drawable"]
    fit_h = min(dh, dw * 16 / 9)
    return abs(h - fit_h) <= 1 and abs(w - h * 9 / 16) <= 1 and abs(x - (dw - w) / 2) <= 1 and abs(y - (dh - h) / 2) <= 1


def window_behaviour(game):
    """Resizing keeps the portrait picture letterboxed (and the clicks land), Escape closes the
    panel on top, F11 switches full screen and back."""
    for size in ((900, 700), (400, 1000)):
        game.xdo("windowsize", game.window, str(size[0]), str(size[1]))
        p = game.wait(f"the picture letterboxed in {size[0]}x{size[1]}", lambda p: letterboxed(p, size))
        game.wait_frames(10)
        game.screenshot(f"resized-{size[0]}x{size[1]}")
    log(f"resized: picture {p['window']['picture']} in a {p['window']['size']} window")
    # A panel opened with a click in the resized window, closed with the back key.
    game.click(game.button(p, "SettingButton"))
    game.wait("the settings panel", lambda p: game.button(p, "CloseButton"))
    game.screenshot("settings-open")
    game.key("Escape")
    game.wait("the settings panel to close", lambda p: not game.button(p, "CloseButton"))
    if not any("back key: closing SettingPanel" in l for l in game.log_lines()):
        raise Failure("Escape did not close the settings panel through the back key")
    log("Escape closed the settings panel")
    game.key("F11")
    p = game.wait("full screen", lambda p: p.get("window", {}).get("fullscreen"))
    game.wait_frames(10)
    game.screenshot("fullscreen", whole_screen=True)
    log(f"F11: full screen, picture {p['window']['picture']} in {p['window']['size']}")
    game.key("F11")
    game.wait("a window again", lambda p: not p.get("window", {}).get("fullscreen"))
    game.xdo("windowsize", game.window, str(WINDOW[0]), str(WINDOW[1]))
    game.wait("the first window size again", lambda p: letterboxed(p, WINDOW))


def close_advert(game, name, with_button=True):
    p = game.wait("an advert card", lambda p: p.get("advert") and p["advert"].get("card"))
    game.screenshot(f"{name}-countdown")
    if not with_button:
        game.key("Escape")
    else:
        p = game.wait("the advert's close button", lambda p: p.get("advert") and "close" in p["advert"])
        game.screenshot(f"{name}-closable")
        game.click(p["advert"]["close"])
    game.wait("the advert to go", lambda p: not p.get("advert") and p.get("timeScale", 0) > 0)
    return p["advert"]


def play_to_the_second_battle(game, data):
    """From the play scene's first frame to the end of a battle fought after a merge."""
    results, purchases, merges = 0, 0, 0
    tried_pairs = set()
    deadline = time.time() + 6 * BATTLE_TIMEOUT
    while time.time() < deadline:
        p = game.probe()
        if not p:
            time.sleep(0.1)
            continue
        keys = store(data)
        if p.get("advert"):
            if "close" in p["advert"]:
                log(f"an {p['advert']['kind']} advert during play: closing it")
                game.click(p["advert"]["close"])
            else:
                time.sleep(0.2)
            continue
        result = game.button(p, "NextLevelWinButton") or game.button(p, "ReplayLostLevelButton")
        if result:
            won = game.button(p, "NextLevelWinButton") is not None
            results += 1
            game.screenshot(f"result-{results}-{'won' if won else 'lost'}")
            log(f"battle {results}: {'won' if won else 'lost'} at level {keys.get('level', 0)}, coins {keys.get('coin', 0)}")
            level_before = keys.get("level", 0)
            game.click(result)
            if won:
                # The level is stored with the reward when the button is pressed; the panel goes
                # only after the coins have flown, so both are waited for.
                game.wait("the level to be saved", lambda _: store(data).get("level", 0) == level_before + 1)
                game.wait("the victory panel to close", lambda p: not game.button(p, "NextLevelWinButton"))
            else:
                game.wait("the result panel to close", lambda p: not game.button(p, "ReplayLostLevelButton"))
            if merges:
                return results, purchases, merges
            continue
        # A pop-up (a new unit's announcement, a new map...) is closed before anything behind it.
        popup = next(((n, game.button(p, n)) for n in ("LaterButton", "CloseButton", "ClaimButton", "OkButton") if game.button(p, n)), None)
        if popup:
            log(f"closing a pop-up with its {popup[0]}")
            game.screenshot("pop-up")
            game.click(popup[1])
            game.wait_frames(30)
            continue
        board = board_of(keys)
        # Units can be dragged from the second level on (the first is the tutorial's start).
        pair = mergeable_pair(board) if keys.get("level", 0) >= 1 and p.get("nodes") else None
        if pair and pair not in tried_pairs:
            a, b = pair
            tried_pairs.add(pair)
            code = board[a]
            game.screenshot("before-merge")
            log(f"dragging {code} from node {a} onto node {b}")
            game.drag(p["nodes"][a], p["nodes"][b])
            game.wait("the merge to be saved", lambda _: board_of(store(data))[a] == "" and board_of(store(data))[b] not in ("", code))
            log(f"merged: node {b} now holds {board_of(store(data))[b]}")
            merges += 1
            game.screenshot("after-merge")
            continue
        buy = game.button(p, "BuyMeleeUnitButton")
        if buy and not merges:
            coins = keys.get("coin", 0)
            units = sum(1 for c in board if c)
            game.click(buy)
            try:
                game.wait("the purchase to be saved", lambda _: store(data).get("coin", 0) < coins and
                          sum(1 for c in board_of(store(data)) if c) == units + 1, timeout=10)
                purchases += 1
                k = store(data)
                log(f"bought a unit: coins {coins} -> {k.get('coin', 0)}, board {board_of(k)}")
                game.screenshot(f"purchase-{purchases}")
                continue
            except Failure:
                log("the shop did not sell (not enough coins?)")
        start = game.button(p, "StartBattleButton")
        if start:
            game.screenshot("before-battle")
            game.click(start)
            game.wait("the battle to start", lambda p: game.button(p, "StartBattleButton") is None, timeout=10)
            game.wait_frames(120)
            game.screenshot("battle")
            game.wait("the result panel", lambda p: game.button(p, "NextLevelWinButton") or game.button(p, "ReplayLostLevelButton"),
                      timeout=BATTLE_TIMEOUT)
            continue
        time.sleep(0.2)
    raise Failure(f"did not get through two battles with a purchase and a merge in time "
                  f"(results {results}, purchases {purchases}, merges {merges})")


def compare_with_offscreen(binary, data, window_shot, out, frames):
    """The offscreen renderer's picture of the same saved state, against the window's frame: both
    scaled down to 54 x 96 (what moves between two runs, the idle animations, is small at that
    size); the mean difference per channel must stay under 6 %."""
    copy = tempfile.mkdtemp(prefix="stackfront-e2e-shot-")
    for name in os.listdir(data):
        shutil.copy(os.path.join(data, name), copy)
    shot = os.path.join(out, "offscreen-settled.png")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null", STACKFRONT_DATA_DIR=copy, ASAN_OPTIONS="detect_leaks=0")
    r = subprocess.run([binary, "--screenshot", shot, "--frames", str(frames), "--windowed", f"{WINDOW[0]}x{WINDOW[1]}"],
                       env=env, capture_output=True, text=True, timeout=600)
    shutil.rmtree(copy, ignore_errors=True)
    if r.returncode != 0:
        raise Failure(f"the offscreen screenshot failed: {r.stdout[-500:]}{r.stderr[-500:]}")
    def small(path):
        raw = subprocess.run(["convert", path, "-resize", "54x96!", "-depth", "8", "rgb:-"], capture_output=True, timeout=60).stdout
        if len(raw) != 54 * 96 * 3:
            raise Failure(f"cannot read {path}")
        return raw
    a, b = small(window_shot), small(shot)
    diff = sum(abs(x - y) for x, y in zip(a, b)) / len(a) / 255
    log(f"window frame vs offscreen picture: mean difference {diff * 100:.2f} %")
    if diff > 0.06:
        raise Failure(f"the window's settled frame differs from the offscreen picture by {diff * 100:.1f} % (over 6 %)")
    return diff


def seed_store(data, level, coins, board):
    """A store as the game leaves it after the first start, at that level with that board."""
    con = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
    con.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)")
    ints = {"SetUpFirstTime": 1, "bagSlotUnlock0": 1, "FireStrikeLevel": 1, "startSkillSelect": -1, "lastSkillSelect": -1,
            "meleeUnitUnlock0": 1, "acherUnitUnlock0": 1, "settingSound": 1, "settingVolume": 1, "settingGraphic": 1,
            "level": level, "coin": coins}
    con.executemany("INSERT INTO prefs VALUES(?, 1, ?, NULL)", ints.items())
    con.executemany("INSERT INTO prefs VALUES(?, 2, NULL, ?)", [(f"unitInFloorStatus{i}", c) for i, c in enumerate(board)])
    con.execute("PRAGMA user_version = 1")
    con.commit()
    con.close()


def measure_fps(game, seconds=10, battle=None):
    """The median of the probe's one-second frame rates over that many seconds of real time (only
    while the battle is in that phase, when one is named)."""
    rates = []
    last = None
    deadline = time.time() + seconds
    while time.time() < deadline:
        p = game.probe()
        if battle and p.get("battle") != battle:
            if rates:
                break
            time.sleep(0.2)
            continue
        if p.get("time") is not None and p.get("time") != last and p.get("fps"):
            rates.append(p["fps"])
            last = p["time"]
        time.sleep(1)
    rates.sort()
    return rates[len(rates) // 2] if rates else 0.0


def frame_rates(binary, out):
    """Frames per second of the window: the set-up screen of an ordinary player (level 3, two units)
    and the heaviest battle the tables hold (the last level with nine enemy groups, a full board),
    with the driver's default of no multisampling on a software rasteriser and with 4x forced."""
    os.makedirs(out, exist_ok=True)
    display = Display()
    rows = []
    try:
        light = ["RifleMan", "", "Rapter"] + [""] * 12
        # Middle ranks against the last levels' nine groups: many units on both sides for a while.
        heavy = ["Basilisk", "Rapter", "Basilisk", "Rapter", "Basilisk"] + ["Bazooka", "Machine", "BullsEye", "Machine", "Bazooka"] * 2
        for samples in ("4", None):
            for name, level, board in (("set-up screen", 2, light), ("heaviest battle", 94, heavy)):
                data = tempfile.mkdtemp(prefix="stackfront-fps-")
                seed_store(data, level, 1000, board)
                game = Game(binary, display, data, out, f"fps-{name.split()[0]}-{samples or 'default'}",
                            extra=("--samples", samples) if samples else ())
                try:
                    close_advert(game, "advert", with_button=False)
                    p = game.wait("the set-up screen", lambda p: p.get("scene") == "PlayScene" and game.button(p, "StartBattleButton"))
                    game.wait_frames(60)
                    if name == "set-up screen":
                        fps = measure_fps(game)
                    else:
                        game.click(game.button(p, "StartBattleButton"))
                        game.wait("the battle", lambda p: game.button(p, "StartBattleButton") is None, timeout=10)
                        fps = measure_fps(game, 20, battle="running")
                    draw_calls = game.probe().get("drawCalls")
                    game.screenshot(name.replace(" ", "-"))
                    sampling = [l for l in game.log_lines() if "multisampling" in l]
                    rows.append((name, samples or "default", fps, draw_calls, sampling[-1] if sampling else ""))
                    log(f"{name}, --samples {samples or '(default)'}: {fps:.1f} fps, {draw_calls} draw calls")
                finally:
                    game.kill()
                    shutil.rmtree(data, ignore_errors=True)
    finally:
        display.close()
    for r in rows:
        print(f"{r[0]:16s} samples {r[1]:8s} {r[2]:5.1f} fps  {r[3]} draw calls   {r[4]}")
    return 0


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--fps":
        return frame_rates(os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else "out/window-fps"))
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    binary = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "out/e2e")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    data = tempfile.mkdtemp(prefix="stackfront-e2e-data-")
    started = time.time()
    display = Display()
    game = None
    try:
        log(f"display {display.name}, data folder {data}, artefacts in {out}")
        # 1. First start: the loading screen, its app-open advert, the comic.
        game = Game(binary, display, data, out, "first")
        game.wait("the loading scene", lambda p: p.get("scene") == "Loading")
        game.screenshot("loading")
        title, icon = game.title_and_icon()
        if title != "Stackfront" or not icon or icon[0] < 16:
            raise Failure(f"the window's title is '{title}' and its icon {icon}; expected 'Stackfront' and the game's icon")
        log(f"window title '{title}', icon {icon[0]}x{icon[1]}")
        ad = close_advert(game, "app-open")
        if ad["kind"] != "app_open":
            raise Failure(f"the first advert is a {ad['kind']}, not the app-open one")
        if not any("closed the advert with its close button" in l for l in game.log_lines()):
            raise Failure("the log does not say the advert was closed with its close button")
        log("the app-open advert was closed with its close button")
        # The comic: each press shows the next picture; the play scene follows the last one.
        game.wait_frames(150)  # the first picture is up at once; let the page lighten
        game.screenshot("comic")
        deadline = time.time() + STEP_TIMEOUT
        presses = 0
        while game.probe().get("scene") != "PlayScene" and time.time() < deadline:
            game.click((game.probe()["window"]["size"][0] // 2, game.probe()["window"]["size"][1] // 2))
            presses += 1
            if presses == 3:
                game.screenshot("comic-pressed")
            game.wait_frames(10)
        game.wait("the play scene", lambda p: p.get("scene") == "PlayScene" and p.get("nodes"))
        log(f"comic done after {presses} presses; the play scene is up")
        keys = store(data)
        if "SetUpFirstTime" not in keys or board_of(keys)[0] != "RifleMan":
            raise Failure(f"the first-start set-up is not in the store: {keys}")
        game.wait_frames(60)
        game.screenshot("tutorial-start")

        # 2. The tutorial's battles, a purchase and a merge.
        results, purchases, merges = play_to_the_second_battle(game, data)
        if purchases < 1 or merges < 1 or results < 2:
            raise Failure(f"results {results}, purchases {purchases}, merges {merges}")
        game.wait("the main screen again", lambda p: game.button(p, "StartBattleButton") or game.button(p, "BuyMeleeUnitButton"))
        game.wait_frames(60)
        before = store(data)
        game.screenshot("before-quit")
        shown_before = game.probe()
        fps = [l for l in game.log_lines() if l.startswith("[info] fps:")]
        log(f"{results} battles, {purchases} purchases, {merges} merges; level {before.get('level')}, coins {before.get('coin')}, "
            f"board {board_of(before)}")

        # 3. Quit as a window manager asks, start again: the same board and coins.
        game.close_window()
        log("the window was closed; the game quit cleanly")
        after_quit = store(data)
        if after_quit != before:
            raise Failure("closing the window changed the store: " + json.dumps({k: (before.get(k), after_quit.get(k))
                                                                             for k in set(before) | set(after_quit) if before.get(k) != after_quit.get(k)}))
        game = Game(binary, display, data, out, "second")
        # The app-open advert of the second start is left with the back key this time.
        close_advert(game, "app-open", with_button=False)
        game.wait("the play scene after the restart", lambda p: p.get("scene") == "PlayScene" and p.get("board"))
        # The board fills from the store as the scene starts: wait for it, then compare.
        try:
            p = game.wait("the saved board on screen", lambda p: p.get("board") == board_of(before), timeout=15)
        except Failure:
            p = game.probe()
        if p["board"] != board_of(before) or p["coins"] != before.get("coin", 0) or p["level"] != before.get("level", 0):
            raise Failure(f"after the restart the game shows board {p['board']}, coins {p['coins']}, level {p['level']}; "
                          f"before it was {board_of(before)}, {before.get('coin')}, {before.get('level')}")
        log("after the restart: the same board, coins and level")
        window_behaviour(game)
        game.wait_frames(240)
        settled = game.screenshot("settled")
        frames = max(p.get("frame", 600), 600) + 240

        # 4. The window and the offscreen renderer draw the same state alike.
        game.close_window()
        compare_with_offscreen(binary, data, settled, out, frames)
        for l in fps + [l for l in game.log_lines() if l.startswith("[info] fps:")]:
            log(l)
        log(f"passed in {time.time() - started:.0f} s")
        return 0
    except Failure as e:
        log(f"FAILED: {e}")
        return 1
    finally:
        if game:
            game.kill()
        display.close()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
