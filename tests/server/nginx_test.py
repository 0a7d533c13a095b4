# SPDX-License-Identifier: GPL-2.0-or-later
"""Two real servers behind Debian's nginx on loopback, nginx started here with a config and a
prefix of its own in a scratch folder: the page works through the proxy in headless Chromium,
the API's bytes and tags come through unchanged, both servers take requests, and when one
stops the other serves on."""
import http.client
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from serverrun import Server, free_port, wait_until  # noqa: E402
from browser_test import start_chromium  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

BOLTDRAW, DATA = sys.argv[1], sys.argv[2]

CONFIG = """
daemon off;
worker_processes 1;
pid {scratch}/nginx.pid;
error_log {scratch}/error.log warn;
events {{ worker_connections 128; }}
http {{
    log_format upstream '$status $upstream_addr $request_uri';
    access_log {scratch}/access.log upstream;
    client_body_temp_path {scratch}/body;
    proxy_temp_path {scratch}/proxy;
    fastcgi_temp_path {scratch}/fastcgi;
    uwsgi_temp_path {scratch}/uwsgi;
    scgi_temp_path {scratch}/scgi;
    upstream boltdraw {{
        server 127.0.0.1:{first} max_fails=1 fail_timeout=10s;
        server 127.0.0.1:{second} max_fails=1 fail_timeout=10s;
        keepalive 8;
    }}
    server {{
        listen 127.0.0.1:{port};
        location / {{
            proxy_pass http://boltdraw;
            proxy_http_version 1.1;
            proxy_set_header Connection "";
            proxy_set_header Host $host;
            proxy_next_upstream error timeout;
            proxy_max_temp_file_size 0;
        }}
    }}
}}
"""


def get(port, path):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    try:
        connection.request("GET", path)
        response = connection.getresponse()
        return response.status, dict(response.getheaders()), response.read()
    finally:
        connection.close()


class BehindNginx(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="nginx-test-")
        cls.servers = [Server(BOLTDRAW, DATA), Server(BOLTDRAW, DATA)]
        cls.port = free_port()
        config = os.path.join(cls.scratch.name, "nginx.conf")
        with open(config, "w") as f:
            f.write(CONFIG.format(scratch=cls.scratch.name, first=cls.servers[0].port,
                                  second=cls.servers[1].port, port=cls.port))
        cls.nginx = subprocess.Popen(["/usr/sbin/nginx", "-p", cls.scratch.name, "-c", config,
                                      "-e", os.path.join(cls.scratch.name, "error.log")])

        def up():
            try:
                return get(cls.port, "/healthz")[0] == 200
            except OSError:
                return False

        if not wait_until(up, 10):
            cls.tearDownClass()
            raise RuntimeError("nginx did not come up")

    @classmethod
    def tearDownClass(cls):
        cls.nginx.terminate()
        cls.nginx.wait(10)
        for server in cls.servers:
            server.__exit__()
        cls.scratch.cleanup()

    def upstreams(self):
        with open(os.path.join(self.scratch.name, "access.log")) as f:
            return set(re.findall(r"127\.0\.0\.1:(\d+)", f.read()))

    def test_1_the_api_comes_through_unchanged_from_both_servers(self):
        for path in ["/api/drawing.pdf?size=M20&length=140", "/api/drawing.png?size=M36",
                     "/api/drawing.svg?size=M12&nuts=2", "/api/parts.json?size=M48", "/"]:
            with self.subTest(path):
                direct = get(self.servers[0].port, path)
                for _ in range(4):
                    proxied = get(self.port, path)
                    self.assertEqual(proxied[0], 200)
                    self.assertEqual(proxied[2], direct[2])
                    self.assertEqual(proxied[1].get("ETag"), direct[1].get("ETag"))
                    self.assertEqual(proxied[1].get("Content-Disposition"),
                                     direct[1].get("Content-Disposition"))
        status, _, body = get(self.port, "/api/drawing.pdf?size=M20&length=900")
        self.assertEqual(status, 400)
        self.assertIn(b'"parameter":"length"', body)
        self.assertEqual(self.upstreams(), {str(s.port) for s in self.servers})

    def test_2_the_page_works_through_the_proxy(self):
        with tempfile.TemporaryDirectory() as profile:
            driver = start_chromium(os.path.join(profile, "p"), profile)
            try:
                driver.get("http://127.0.0.1:%d/?size=M30&length=200" % self.port)
                wait = WebDriverWait(driver, 20)
                wait.until(lambda d: d.find_element(By.ID, "preview").get_attribute("data-query")
                           == "size=M30&length=200&nuts=1&thread=plain")
                self.assertEqual(driver.find_element(By.ID, "title").text,
                                 "Stud bolt DIN 2509 M30 \u00d7 200")
                natural = driver.execute_script(
                    "return document.getElementById('preview').naturalWidth")
                self.assertGreater(natural, 0)  # the SVG came through and was drawn
            finally:
                driver.quit()

    def test_3_when_one_server_stops_the_other_serves_on(self):
        self.assertEqual(self.servers[0].stop(), 0)
        for length in range(150, 170):
            status = get(self.port, "/api/drawing.svg?size=M24&length=%d" % length)[0]
            self.assertEqual(status, 200)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
