"""What the subscription tests' servers share: a throwaway certificate made
by openssl, an HTTPS server on a free port of 127.0.0.1 that says its port
on standard output, and a log of what each request did."""

import http.server
import pathlib
import ssl
import subprocess
import threading


def make_certificate(folder, expired=False):
    """Writes FOLDER/cert.pem and FOLDER/key.pem: a self-signed certificate
    for 127.0.0.1, or one that expired before it began (notAfter a day
    before notBefore) when EXPIRED. Returns the two paths."""
    folder = pathlib.Path(folder)
    cert, key = folder / "cert.pem", folder / "key.pem"
    curve = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", str(key)]
    subject = ["-subj", "/CN=anoteca test server"]
    if expired:
        request = folder / "request.csr"
        subprocess.run(["openssl", "req", "-new", *curve, "-out", str(request), *subject],
                       check=True, capture_output=True)
        extensions = folder / "extensions.cnf"
        extensions.write_text("subjectAltName=IP:127.0.0.1\n")
        subprocess.run(["openssl", "x509", "-req", "-in", str(request), "-signkey", str(key), "-days", "-1",
                        "-extfile", str(extensions), "-out", str(cert)], check=True, capture_output=True)
    else:
        subprocess.run(["openssl", "req", "-x509", *curve, "-out", str(cert), "-days", "2", *subject,
                        "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
    return cert, key


class Log:
    """FOLDER/requests.log, a line per event, written whole and flushed."""

    def __init__(self, folder):
        self._path = pathlib.Path(folder) / "requests.log"
        self._lock = threading.Lock()

    def write(self, line):
        with self._lock, open(self._path, "a", encoding="utf-8") as log:
            log.write(line + "\n")


class QuietHandler(http.server.BaseHTTPRequestHandler):
    """Handshakes in its own thread (a client that stalls the handshake
    stalls no one else) and prints nothing: clients that hang up mid-answer
    are what these servers are for."""

    protocol_version = "HTTP/1.1"

    def setup(self):
        self.request.settimeout(120)
        self.handshake_failed = False
        try:
            self.request.do_handshake()
        except (ssl.SSLError, OSError):
            self.handshake_failed = True
        super().setup()

    def handle(self):
        if not self.handshake_failed:
            try:
                super().handle()
            except (ssl.SSLError, OSError):
                pass

    def log_message(self, *args):
        pass


class TlsServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass


def serve(handler, folder, expired=False):
    """Serves HANDLER over TLS until killed, after printing "port N"."""
    cert, key = make_certificate(folder, expired)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = TlsServer(("127.0.0.1", 0), handler)
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print(f"port {server.server_address[1]}", flush=True)
    server.serve_forever()
