#!/usr/bin/env python3
"""Serves the browser build (build/web) over HTTP, gzip-compressed where the browser accepts it,
with the WebAssembly type browsers need to compile while downloading. Used by scripts/web.sh
--serve and by the browser tests."""
import argparse
import functools
import gzip
import http.server
import os
import sys
import threading

COMPRESSED = {}
LOCK = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript',
                             '.data': 'application/octet-stream', '.txt': 'text/plain'})

    def end_headers(self):
        # Every start loads the current build; nothing stale from an earlier one.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if 'gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(path):
            return super().do_GET()
        body = compressed(path)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        if os.environ.get('RAMPDRIVE_SERVE_LOG'):
            super().log_message(fmt, *args)


def compressed(path):
    """The file's gzip bytes, made once per file version."""
    stat = os.stat(path)
    key = (path, stat.st_mtime_ns, stat.st_size)
    with LOCK:
        if key not in COMPRESSED:
            with open(path, 'rb') as f:
                COMPRESSED[key] = gzip.compress(f.read(), compresslevel=9)
        return COMPRESSED[key]


def serve(directory, host, port, ready=None):
    # Compressed before the first request, so no page load waits for it.
    for name in os.listdir(directory):
        path = os.path.join(directory, name)
        if os.path.isfile(path) and name.endswith(('.html', '.js', '.wasm', '.data')):
            compressed(path)
    handler = functools.partial(Handler, directory=directory)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    if ready:
        ready(server)
    server.serve_forever()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--dir', required=True)
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8490)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, 'index.html')):
        sys.exit(f'web_serve: no index.html in {args.dir}: build with scripts/web.sh first')
    try:
        serve(args.dir, args.host, args.port)
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
