#!/usr/bin/env python3
"""A calendar server that misbehaves in every way the subscription engine
must survive.

    hostile_server.py FOLDER [--expired | --silent]

Over HTTPS (a throwaway certificate made in FOLDER; with --expired, one that
has expired), by path:
  /hang              reads the request and never answers
  /drip              announces 100 bytes and sends one a second
  /500, /401         refuses (/401 asks for a password)
  /markup            502 with a long reason phrase that looks like markup
  /huge              announces 1 GiB and streams zeros
  /huge-unannounced  streams 1 GiB of zeros with no length announced
  /loop              redirects to itself
  /calendar.ics      a calendar (to show that only the certificate is wrong)
Streamed bodies are never held: the bytes sent before the client hung up
are logged to FOLDER/requests.log ("sent /huge 17301504").
With --silent nothing is served: the port is listened on and connections are
never accepted, so a client's handshake goes unanswered.
Prints "port N" once it listens on 127.0.0.1."""

import pathlib
import socket
import sys
import threading
import time
import urllib.parse

sys.dont_write_bytecode = True  # the source tree stays as it is
import tls_server  # noqa: E402

GIB = 1 << 30
CALENDAR = b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Anoteca//hostile//EN\r\nEND:VCALENDAR\r\n"


def main():
    folder = pathlib.Path(sys.argv[1])
    options = sys.argv[2:]
    if "--silent" in options:
        listener = socket.create_server(("127.0.0.1", 0), backlog=64)
        print(f"port {listener.getsockname()[1]}", flush=True)
        threading.Event().wait()
    log = tls_server.Log(folder)

    class Handler(tls_server.QuietHandler):
        def do_GET(self):
            path = urllib.parse.urlsplit(self.path).path
            log.write(f"GET {path}")
            if path == "/hang":
                time.sleep(3600)
            elif path == "/drip":
                self.headers_only(200, [("Content-Length", "100")])
                for _ in range(100):
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(1)
            elif path == "/500":
                self.small(500, b"boom")
            elif path == "/401":
                self.small(401, b"", [("WWW-Authenticate", 'Basic realm="school"')])
            elif path == "/markup":
                self.send_response(502, "<b>Bad</b> gateway " + "x" * 300)
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif path == "/huge":
                self.headers_only(200, [("Content-Length", str(GIB))])
                self.stream(path)
            elif path == "/huge-unannounced":
                self.close_connection = True
                self.headers_only(200, [("Connection", "close")])
                self.stream(path)
            elif path == "/loop":
                self.small(302, b"", [("Location", "/loop")])
            elif path == "/calendar.ics":
                self.small(200, CALENDAR, [("Content-Type", "text/calendar")])
            else:
                self.small(404, b"")

        def headers_only(self, status, headers):
            self.send_response(status)
            for header in headers:
                self.send_header(*header)
            self.end_headers()

        def small(self, status, body, headers=()):
            self.headers_only(status, [*headers, ("Content-Length", str(len(body)))])
            self.wfile.write(body)

        def stream(self, path):
            chunk = bytes(64 * 1024)
            sent = 0
            try:
                while sent < GIB:
                    self.wfile.write(chunk)
                    sent += len(chunk)
            except OSError:
                pass
            log.write(f"sent {path} {sent}")

    tls_server.serve(Handler, folder, expired="--expired" in options)


if __name__ == "__main__":
    main()
