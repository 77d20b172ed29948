#!/usr/bin/env python3
"""A well-behaved calendar server for the subscription tests.

    calendar_server.py FOLDER

Serves the .ics files of FOLDER over HTTPS (a throwaway certificate, made in
FOLDER) with an ETag (a hash of the file) and a Last-Modified date, and
answers 304 when If-None-Match names the current ETag. /redirect sends the
client on to /calendar.ics. Every request is a line of FOLDER/requests.log:
"GET /path STATUS if-none-match=… if-modified-since=…". Prints "port N"
once it listens on 127.0.0.1."""

import email.utils
import hashlib
import pathlib
import re
import sys
import urllib.parse

sys.dont_write_bytecode = True  # the source tree stays as it is
import tls_server  # noqa: E402


def main():
    folder = pathlib.Path(sys.argv[1])
    log = tls_server.Log(folder)

    class Handler(tls_server.QuietHandler):
        def do_GET(self):
            path = urllib.parse.urlsplit(self.path).path
            status = self.answer(path)
            log.write(f"GET {path} {status} if-none-match={self.headers.get('If-None-Match', '-')} "
                      f"if-modified-since={self.headers.get('If-Modified-Since', '-')}")

        def answer(self, path):
            if path == "/redirect":
                return self.empty(302, [("Location", "/calendar.ics")])
            name = path.lstrip("/")
            file = folder / name
            if not re.fullmatch(r"[A-Za-z0-9_-]+\.ics", name) or not file.is_file():
                return self.empty(404)
            body = file.read_bytes()
            etag = '"' + hashlib.sha256(body).hexdigest()[:16] + '"'
            modified = email.utils.formatdate(file.stat().st_mtime, usegmt=True)
            validators = [("ETag", etag), ("Last-Modified", modified)]
            if self.headers.get("If-None-Match") == etag:
                return self.empty(304, validators)
            self.send_response(200)
            for header in validators + [("Content-Type", "text/calendar; charset=utf-8"),
                                        ("Content-Length", str(len(body)))]:
                self.send_header(*header)
            self.end_headers()
            self.wfile.write(body)
            return 200

        def empty(self, status, headers=()):
            self.send_response(status)
            for header in headers:
                self.send_header(*header)
            if status != 304:
                self.send_header("Content-Length", "0")
            self.end_headers()
            return status

    tls_server.serve(Handler, folder)


if __name__ == "__main__":
    main()
