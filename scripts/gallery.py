#!/usr/bin/env python3
"""The screenshot gallery: runs every scenario of tests/gallery/*.sim with the scenario runner
(each from a fresh store in memory, expectations checked), collects the pictures they take into
one folder and writes an HTML contact sheet (index.html) grouped by script.

usage: gallery.py SIM RESOURCES SCRIPTS_DIR OUT_DIR [--jobs N]

A script's first comment `# group: NAME` names its group; the comment line right before a
`screenshot FILE` is that picture's caption. Exits 1 when a script failed an expectation, a
command answered with an error, or a picture is missing."""
import argparse
import concurrent.futures
import html
import json
import os
import pathlib
import subprocess
import sys
import time


def parse(script):
    group, shots, caption = script.stem, [], ""
    for line in script.read_text().splitlines():
        s = line.strip()
        if s.startswith("# group:"):
            group = s[len("# group:"):].strip()
        elif s.startswith("#"):
            caption = s[1:].strip()
        elif s.startswith("screenshot "):
            shots.append((s[len("screenshot "):].strip(), caption))
            caption = ""
        elif s:
            caption = ""
    return group, shots


def run(sim, resources, script, out):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    start = time.monotonic()
    p = subprocess.run([sim, "--check", "--resources", resources, str(script)], cwd=out, env=env,
                       capture_output=True, text=True)
    seconds = time.monotonic() - start
    (out / "logs").mkdir(exist_ok=True)
    (out / "logs" / (script.stem + ".jsonl")).write_text(p.stdout)
    (out / "logs" / (script.stem + ".stderr")).write_text(p.stderr)
    problems = []
    if p.returncode != 0:
        problems.append(f"exit {p.returncode}: " + " | ".join(l for l in p.stderr.splitlines() if "expect" in l or "fail" in l.lower())[-600:])
    for n, line in enumerate(p.stdout.splitlines(), 1):
        try:
            answer = json.loads(line)
        except ValueError:
            problems.append(f"answer {n} is not JSON")
            continue
        if isinstance(answer, dict) and answer.get("ok") is False:
            problems.append(f"answer {n}: {answer.get('error', line)[:300]}")
    return script, seconds, problems


def sheet(out, groups):
    parts = ["<!doctype html><meta charset='utf-8'><title>Gallery</title>",
             "<style>body{font-family:sans-serif;background:#1E2A3A;color:#F2E4C9;margin:16px}"
             "h2{border-bottom:2px solid #4A5A70;padding-bottom:4px}figure{display:inline-block;margin:6px;"
             "width:220px;vertical-align:top}img{width:216px;border:2px solid #4A5A70;background:#000}"
             "figcaption{font-size:13px}.missing{color:#F0842A}</style>",
             "<h1>Screenshot gallery</h1>"]
    for group, script, shots in groups:
        parts.append(f"<h2>{html.escape(group)} <small>({html.escape(script)})</small></h2>")
        for file, caption in shots:
            name = html.escape(file)
            if (out / file).exists():
                parts.append(f"<figure><a href='{name}'><img src='{name}' loading='lazy'></a>"
                             f"<figcaption>{html.escape(caption)}<br><small>{name}</small></figcaption></figure>")
            else:
                parts.append(f"<figure><figcaption class='missing'>missing: {name}<br>{html.escape(caption)}</figcaption></figure>")
    (out / "index.html").write_text("\n".join(parts) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sim")
    ap.add_argument("resources")
    ap.add_argument("scripts")
    ap.add_argument("out")
    ap.add_argument("--jobs", type=int, default=2)
    a = ap.parse_args()
    out = pathlib.Path(a.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    for old in list(out.glob("*.png")) + list(out.glob("logs/*")):
        old.unlink()
    scripts = sorted(pathlib.Path(a.scripts).resolve().glob("*.sim"))
    sim, resources = str(pathlib.Path(a.sim).resolve()), str(pathlib.Path(a.resources).resolve())
    start = time.monotonic()
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for script, seconds, problems in pool.map(lambda s: run(sim, resources, s, out), scripts):
            print(f"{script.name}: {seconds:.1f} s" + ("" if not problems else f", {len(problems)} problem(s)"))
            for p in problems:
                print("  " + p)
            failed |= bool(problems)
    groups, count = [], 0
    for script in scripts:
        group, shots = parse(script)
        groups.append((group, script.name, shots))
        for file, _ in shots:
            count += 1
            if not (out / file).exists():
                print(f"{script.name}: picture {file} is missing")
                failed = True
    sheet(out, groups)
    print(f"{count} pictures in {time.monotonic() - start:.0f} s: {out / 'index.html'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
