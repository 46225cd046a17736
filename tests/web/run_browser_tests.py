#!/usr/bin/env python3
"""The browser build in a real headless Chromium (WebGL 2 on its software renderer), driven over
the DevTools protocol: the first start's consent dialog, Agree to the main menu, a level locked
before it is won, the back navigation and Escape as the back key, the autopilot finishing
level 1, the progress after reloading the page, a touch drag on the steering wheel, a
device-motion event, and the download's size budget. Screenshots go to --out. Exit status 0 when every check passed."""
import argparse
import base64
import math
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'scripts'))
import web_serve  # noqa: E402

DOWNLOAD_BUDGET = 15 * 1024 * 1024  # bytes, gzip-compressed
WIDTH, HEIGHT = 1280, 720


class Page:
    """One browser tab over the DevTools protocol; console lines are collected as they come."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.replies = {}
        self.console = []
        self.errors = []
        self.cond = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()
        self.call('Runtime.enable')
        self.call('Page.enable')

    def _read(self):
        while True:
            try:
                msg = json.loads(self.ws.recv())
            except Exception:
                return
            with self.cond:
                if 'id' in msg:
                    self.replies[msg['id']] = msg
                elif msg.get('method') == 'Runtime.consoleAPICalled':
                    text = ' '.join(str(a.get('value', a.get('description', '')))
                                    for a in msg['params']['args'])
                    self.console.append(text)
                elif msg.get('method') == 'Runtime.exceptionThrown':
                    self.errors.append(msg['params']['exceptionDetails'].get('text', ''))
                self.cond.notify_all()

    def call(self, method, **params):
        with self.cond:
            self.next_id += 1
            mid = self.next_id
        self.ws.send(json.dumps({'id': mid, 'method': method, 'params': params}))
        with self.cond:
            if not self.cond.wait_for(lambda: mid in self.replies, timeout=120):
                raise RuntimeError(f'no answer to {method}')
            reply = self.replies.pop(mid)
        if 'error' in reply:
            raise RuntimeError(f'{method}: {reply["error"]}')
        return reply.get('result', {})

    def evaluate(self, expression):
        r = self.call('Runtime.evaluate', expression=expression, returnByValue=True)
        return r.get('result', {}).get('value')

    def open(self, url):
        with self.cond:
            self.console.clear()
            self.errors.clear()
        self.call('Page.navigate', url=url)

    def wait_console(self, pattern, timeout):
        """The first console line matching `pattern` (a regex), or None after `timeout` s."""
        rx = re.compile(pattern)
        deadline = time.time() + timeout
        with self.cond:
            while True:
                for line in self.console:
                    if rx.search(line):
                        return line
                left = deadline - time.time()
                if left <= 0:
                    return None
                self.cond.wait(timeout=min(left, 1.0))

    def trace(self, event=None):
        """The run's trace events so far (console lines that are JSON objects)."""
        out = []
        with self.cond:
            lines = list(self.console)
        for line in lines:
            if line.startswith('{'):
                try:
                    e = json.loads(line)
                except ValueError:
                    continue
                if event is None or e.get('event') == event:
                    out.append(e)
        return out

    def wait_trace(self, predicate, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            for e in self.trace():
                if predicate(e):
                    return e
            time.sleep(0.2)
        return None

    def status(self, key):
        return self.evaluate(f'window.rampdrive && window.rampdrive["{key}"]')

    def wait_status(self, key, predicate, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            v = self.status(key)
            if v is not None and predicate(v):
                return v
            time.sleep(0.2)
        return None

    def screenshot(self, path):
        data = self.call('Page.captureScreenshot', format='png')['data']
        with open(path, 'wb') as f:
            f.write(base64.b64decode(data))
        return path

    def key(self, name, code):
        for kind in ('rawKeyDown', 'keyUp'):
            self.call('Input.dispatchKeyEvent', type=kind, key=name, code=name,
                      windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)

    def touch(self, kind, points):
        self.call('Input.dispatchTouchEvent', type=kind,
                  touchPoints=[{'x': x, 'y': y, 'id': 1} for x, y in points])


class Browser:
    def __init__(self, chromium):
        self.profile = tempfile.mkdtemp(prefix='rampdrive-chromium-')
        self.log = open(os.path.join(self.profile, 'stderr.txt'), 'w+')
        self.proc = subprocess.Popen([
            chromium, '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
            '--enable-logging=stderr', '--remote-debugging-port=0', '--remote-allow-origins=*',
            f'--user-data-dir={self.profile}', f'--window-size={WIDTH},{HEIGHT}',
            '--no-first-run', '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
            '--no-sandbox', 'about:blank'], stdout=subprocess.DEVNULL, stderr=self.log)
        deadline = time.time() + 30
        port = None
        while time.time() < deadline and port is None:
            time.sleep(0.2)
            self.log.seek(0)
            m = re.search(r'DevTools listening on ws://127\.0\.0\.1:(\d+)/', self.log.read())
            port = m and m.group(1)
        if not port:
            self.close()
            raise RuntimeError('chromium did not start its DevTools server')
        with urllib.request.urlopen(f'http://127.0.0.1:{port}/json/list') as r:
            targets = [t for t in json.load(r) if t['type'] == 'page']
        self.page = Page(targets[0]['webSocketDebuggerUrl'])
        self.page.call('Emulation.setDeviceMetricsOverride', width=WIDTH, height=HEIGHT,
                       deviceScaleFactor=1, mobile=False)
        self.page.call('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class Checks:
    def __init__(self):
        self.failed = []

    def check(self, name, ok, detail=''):
        print(f'{"PASS" if ok else "FAIL"}  {name}{": " + detail if detail else ""}', flush=True)
        if not ok:
            self.failed.append(name)
        return ok


def write_script(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'w') as f:
        f.write(text)
    return f'web-tests/{name}'


def download_size(directory):
    total = 0
    for name in ('index.html', 'rampdrive.js', 'rampdrive.wasm', 'rampdrive.data'):
        with open(os.path.join(directory, name), 'rb') as f:
            total += len(gzip.compress(f.read(), compresslevel=9))
    return total


def scenes(page):
    return [e['name'] for e in page.trace('scene')]


def run(args):
    c = Checks()
    # The test scripts are served beside the page, from a folder the build does not own.
    scripts_dir = os.path.join(args.dir, 'web-tests')
    shutil.rmtree(scripts_dir, ignore_errors=True)
    agree = write_script(scripts_dir, 'agree.txt', '2.5 tap AgreeButton\n')
    level2 = write_script(scripts_dir, 'level2.txt', '5 tap startGame\n6.5 tap LevelCell_2\n')
    os.makedirs(args.out, exist_ok=True)

    size = download_size(args.dir)
    c.check('download within 15 MB compressed', size <= DOWNLOAD_BUDGET,
            f'{size / 1048576:.2f} MB')

    holder = {}
    threading.Thread(target=web_serve.serve, args=(args.dir, '127.0.0.1', 0,
                                                   lambda s: holder.update(server=s)),
                     daemon=True).start()
    while 'server' not in holder:
        time.sleep(0.05)
    base = f'http://127.0.0.1:{holder["server"].server_address[1]}/'
    browser = Browser(args.chromium)
    page = browser.page
    try:
        # 1. First start: the consent dialog, then Agree (a script tap) reaches the main menu.
        page.open(base + f'?trace=console&script={agree}')
        first = page.wait_status('firstFrameMs', lambda v: v > 0, 30)
        # Its 3 s budget is checked by bench/web/frame_time.py, on a quiet machine.
        c.check('the page draws its first frame', first is not None,
                f'{first:.0f} ms after the page started to load' if first else 'no frame')
        page.wait_status('gameSeconds', lambda v: v > 1.5, 30)
        shot = page.screenshot(os.path.join(args.out, 'consent.png'))
        print(f'      screenshot: {shot}')
        menu = page.wait_trace(lambda e: e.get('event') == 'scene' and e.get('name') == 'main', 40)
        c.check('Agree goes on to the main menu', menu is not None, ' -> '.join(scenes(page)))
        if menu:
            page.wait_status('gameSeconds', lambda v: v > menu['t'] + 1.5, 20)
            print(f'      screenshot: {page.screenshot(os.path.join(args.out, "main-menu.png"))}')
        c.check('no page errors on the first start', not page.errors, '; '.join(page.errors))
        if menu:
            # The browser's back navigation is the back key: on the main menu it asks whether to
            # leave; Escape, the back key too, then leaves, and the run stops.
            t = page.status('gameSeconds')
            page.evaluate('history.back()')
            page.wait_status('gameSeconds', lambda v: v > t + 1.0, 10)
            print(f'      screenshot: {page.screenshot(os.path.join(args.out, "exit-question.png"))}')
            running = page.status('exitStatus') is None
            page.key('Escape', 27)
            stopped = page.wait_status('exitStatus', lambda v: True, 10)
            c.check('back navigation, then Escape, leave the game from the main menu',
                    running and stopped == 0, f'status {stopped}')

        # 2. Level 2 is locked before level 1 is won: its cell does not open the game scene.
        page.open(base + f'?trace=console&script={level2}')
        page.wait_status('gameSeconds', lambda v: v > 9, 40)
        c.check('level 2 is locked on a new profile', 'game_play' not in scenes(page),
                ' -> '.join(scenes(page)))
        c.check('consent is remembered across page loads', 'Splash' in scenes(page) and
                not page.wait_console('"name":"consent"', 0), ' -> '.join(scenes(page)))

        # 3. The autopilot drives level 1 to its finish through the touch control.
        t0 = time.time()
        page.open(base + '?play=1&autopilot=1&trace=console')
        if page.wait_status('gameSeconds', lambda v: v > 8, 60):
            print(f'      screenshot: {page.screenshot(os.path.join(args.out, "level1-driving.png"))}')
        line = page.wait_console(r'^autopilot: ', 240)
        status = page.wait_status('exitStatus', lambda v: True, 20)
        c.check('the autopilot finishes level 1', bool(line and line.startswith('autopilot: finish'))
                and status == 0, f'{line} (status {status}, {time.time() - t0:.0f} s)')
        print(f'      screenshot: {page.screenshot(os.path.join(args.out, "level1-finish.png"))}')

        # 4. After reloading, the won level's progress holds: level 2 opens.
        page.open(base + f'?trace=console&script={level2}')
        opened = page.wait_trace(lambda e: e.get('event') == 'scene' and
                                 e.get('name') == 'game_play', 40)
        c.check('progress survives reloading the page: level 2 opens', opened is not None,
                ' -> '.join(scenes(page)))

        # 5. A touch drag on the wheel steers.
        page.open(base + '?play=1&trace=console')
        page.wait_trace(lambda e: e.get('event') == 'car', 40)
        page.wait_status('gameSeconds', lambda v: v > 1.0, 20)
        print(f'      screenshot: {page.screenshot(os.path.join(args.out, "level1-wheel.png"))}')
        cx, cy, r = args.wheel
        page.touch('touchStart', [(cx, cy - r)])
        for i in range(1, 11):
            a = 0.16 * i  # about a third of a turn clockwise along the rim
            page.touch('touchMove', [(cx + r * math.sin(a), cy - r * math.cos(a))])
            time.sleep(0.05)
        time.sleep(0.6)
        held = page.trace('car')[-1:] or [{}]
        page.touch('touchEnd', [])
        steer = held[0].get('steer', 0)
        c.check('a touch drag on the wheel steers right', steer > 10, f'steer {steer:.1f} deg')

        # 6. A device-motion event reaches the game's accelerometer, on the screen's axes.
        page.evaluate("window.dispatchEvent(new DeviceMotionEvent('devicemotion', "
                      "{accelerationIncludingGravity: {x: -4.9, y: 0, z: 8.5}}))")
        tilt = page.wait_status('tiltX', lambda v: abs(v - 0.5) < 0.01, 5)
        c.check('a device-motion event tilts the accelerometer', tilt is not None,
                f'x {page.status("tiltX")} g, z {page.status("tiltZ")} g')

        frames, work = page.status('frames'), page.status('workMs')
        if frames:
            print(f'      frame work on level 1: {work / frames:.2f} ms a frame over {frames:.0f}')
    finally:
        browser.close()
        holder['server'].shutdown()
    return c


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument('--dir', required=True, help='the built page (build/web)')
    p.add_argument('--out', default=None, help='screenshots folder (default <dir>/../web-tests)')
    p.add_argument('--chromium', default=shutil.which('chromium') or 'chromium')
    p.add_argument('--wheel', type=float, nargs=3, default=None,
                   help='the wheel centre and a radius on it, page pixels')
    args = p.parse_args()
    args.out = args.out or os.path.join(os.path.dirname(os.path.abspath(args.dir)), 'web-tests')
    args.wheel = args.wheel or (192.0, 540.0, 100.0)
    c = run(args)
    if c.failed:
        print(f'{len(c.failed)} browser check(s) failed: {", ".join(c.failed)}')
        sys.exit(1)
    print('every browser check passed')


if __name__ == '__main__':
    main()
