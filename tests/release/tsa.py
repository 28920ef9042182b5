"""An RFC 3161 time-stamp server on localhost for the signing tests, answered by `openssl ts`:
the tests run without network, and a real server's answers cannot be checked against a
throwaway root."""

import http.server
import socket
import subprocess
import tempfile
import threading
from pathlib import Path

_CONFIG = """\
[tsa]
default_tsa = local

[local]
dir = {dir}
serial = $dir/tsa-serial
crypto_device = builtin
signer_cert = {cert}
certs = {chain}
signer_key = {key}
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ordering = no
tsa_name = no
ess_cert_id_chain = no
ess_cert_id_alg = sha256
"""


class TimeStampServer:
    def __init__(self, folder, key, cert, chain):
        self.dir = Path(folder)
        (self.dir / "tsa-serial").write_text("01\n")
        self.config = self.dir / "tsa.cnf"
        self.config.write_text(_CONFIG.format(dir=self.dir, cert=cert, chain=chain, key=key))
        self.requests = 0
        # Answer this many requests, then refuse every later one (None: answer all).
        self.answers = None
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                server.requests += 1
                if server.answers is not None and server.requests > server.answers:
                    self.send_error(503, "no more time stamps")
                    return
                with tempfile.TemporaryDirectory(dir=server.dir) as work:
                    request = Path(work) / "request.tsq"
                    reply = Path(work) / "reply.tsr"
                    request.write_bytes(query)
                    result = subprocess.run(
                        ["openssl", "ts", "-reply", "-config", str(server.config),
                         "-queryfile", str(request), "-out", str(reply)],
                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                    if result.returncode != 0:
                        self.send_error(500, result.stderr.decode(errors="replace")[:200])
                        return
                    data = reply.read_bytes()
                self.send_response(200)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def closed_port_url():
    """The URL of a local port nothing listens on: the connection is refused at once."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    return f"http://127.0.0.1:{port}/"
