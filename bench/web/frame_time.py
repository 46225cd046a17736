#!/usr/bin/env python3
"""Frame time of the browser build against the desktop program on the same machine, the same
level (490, driven by the autopilot), the same screen size (1280 x 720) and software GL on both
(Mesa's llvmpipe under Xvfb for the desktop, SwiftShader in headless Chromium). The desktop's
frame time is what computing and drawing a frame took, its swap included and the frame cap's
waits left out (--frame-stats). The browser's is the wall time from one animation frame to the
next once the level runs: the game's own work returns before the browser's GPU process has drawn
the frame, so only the frames' pace shows what a player sees (at most the display's rate, 60 a
second in headless Chromium). Budget: the browser at most twice the desktop. Also the first
frame of a first start: at most 3 s after the page starts to load from the loopback server.
Needs build/web (scripts/web.sh) and a desktop build (--native)."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
sys.path.insert(0, os.path.join(ROOT, 'scripts'))
import run_browser_tests as browser_tests  # noqa: E402
import web_serve  # noqa: E402

BUDGET = 2.0
FIRST_FRAME_BUDGET_MS = 3000


def native_ms(program, level, seconds):
    data = tempfile.mkdtemp(prefix='rampdrive-bench-')
    try:
        out = subprocess.run(
            ['xvfb-run', '-a', '-s', '-screen 0 1280x720x24', program, '--play', str(level),
             '--autopilot', '--size', '1280x720', '--seconds', str(seconds), '--seed', '1',
             '--frame-stats', '--data-dir', data],
            capture_output=True, text=True, timeout=600).stdout
    finally:
        shutil.rmtree(data, ignore_errors=True)
    m = re.search(r'frame stats: (\d+) frames, ([\d.]+) ms a frame', out)
    if not m:
        sys.exit(f'frame_time: the desktop run printed no frame stats:\n{out}')
    return float(m.group(2)), int(m.group(1))


def web_ms(directory, level, seconds, chromium):
    """(wall ms a frame, the game's own work in ms a frame, frames measured, first frame ms)."""
    holder = {}
    threading.Thread(target=web_serve.serve, args=(directory, '127.0.0.1', 0,
                                                   lambda s: holder.update(server=s)),
                     daemon=True).start()
    while 'server' not in holder:
        time.sleep(0.05)
    b = browser_tests.Browser(chromium)
    try:
        port = holder['server'].server_address[1]
        b.page.open(f'http://127.0.0.1:{port}/')
        first = b.page.wait_status('firstFrameMs', lambda v: v > 0, 30)
        b.page.open(f'http://127.0.0.1:{port}/?play={level}&autopilot=1&seed=1')
        # From 1 s of game time on: the level's loading frames left out.
        b.page.wait_status('gameSeconds', lambda v: v >= 1, 120)
        mark = b.page.evaluate('[performance.now(), rampdrive.frames, rampdrive.workMs]')
        b.page.wait_status('gameSeconds', lambda v: v >= seconds, seconds * 20 + 60)
        end = b.page.evaluate('[performance.now(), rampdrive.frames, rampdrive.workMs]')
    finally:
        b.close()
        holder['server'].shutdown()
    frames = (end[1] - mark[1]) if mark and end else 0
    if frames <= 0:
        sys.exit('frame_time: the page drew no frame')
    return (end[0] - mark[0]) / frames, (end[2] - mark[2]) / frames, int(frames), first


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument('--web', default=os.path.join(ROOT, 'build', 'web'))
    p.add_argument('--native', default=os.path.join(ROOT, 'build', 'release', 'rampdrive'))
    p.add_argument('--level', type=int, default=490)
    p.add_argument('--seconds', type=float, default=20)
    p.add_argument('--chromium', default=shutil.which('chromium') or 'chromium')
    a = p.parse_args()
    n, nf = native_ms(a.native, a.level, a.seconds)
    w, work, wf, first = web_ms(a.web, a.level, a.seconds, a.chromium)
    ratio = w / n
    print(f'level {a.level}, 1280x720, software GL: desktop {n:.2f} ms a frame ({nf} frames), '
          f'browser {w:.2f} ms a frame ({wf} frames; the game\'s own work {work:.2f} ms of it): '
          f'ratio {ratio:.2f} (budget {BUDGET:.0f})')
    print(f'first frame of a first start: {first:.0f} ms after the page started to load '
          f'(budget {FIRST_FRAME_BUDGET_MS} ms)')
    sys.exit(0 if ratio <= BUDGET and first <= FIRST_FRAME_BUDGET_MS else 1)


if __name__ == '__main__':
    main()
