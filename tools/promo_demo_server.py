#!/usr/bin/env python3
"""Serves the cross-promotion demo (content/demo/promo) on the loopback address only, where the
demo configuration (content/config/promo-demo.json) points the game's promotion handlers.

    tools/promo_demo_server.py &
    build/release/nookville --config content/config/promo-demo.json --data-dir build/promo-demo

The banners, the promotion window on leaving a room and the splash's cache filling then show the
made-up apps of content/demo/promo. Stop it with Ctrl-C.
"""

import functools
import http.server
import os
import sys

HOST = "127.0.0.1"  # never anything else
PORT = 8642         # the port in the demo descriptors

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEMO = os.path.join(ROOT, "content", "demo")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {".json": "application/json", ".png": "image/png", ".gif": "image/gif", "": "application/octet-stream"}

    def list_directory(self, path):
        self.send_error(404)
        return None


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else PORT
    handler = functools.partial(Handler, directory=DEMO)
    with http.server.ThreadingHTTPServer((HOST, port), handler) as server:
        print(f"promotion demo on http://{HOST}:{port}/promo/ (Ctrl-C stops it)")
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
