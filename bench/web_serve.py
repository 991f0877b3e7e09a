#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 as a web server would serve the browser
edition: each file compressed with gzip -9 for a browser that accepts it
(Content-Encoding: gzip), once, and kept in memory. For the page's figures
(bench/web_bench.sh); tools/web.sh --serve serves the plain files.

    web_serve.py FOLDER PORT
"""
import functools
import gzip
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    cache = {}

    def log_message(self, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if 'gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(path):
            return super().send_head()
        body = self.cache.get(path)
        if body is None:
            with open(path, 'rb') as f:
                body = self.cache[path] = gzip.compress(f.read(), 9, mtime=0)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-store')
        self.end_headers()
        if self.command != 'HEAD':
            self.wfile.write(body)
        return None


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=argv[0])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', int(argv[1])), handler)
    server.serve_forever()
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
