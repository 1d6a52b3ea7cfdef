#!/usr/bin/env node
// Serves the browser build: node scripts/web-serve.js [--root build/web] [--host 127.0.0.1] [--port 8080]
// --host 0.0.0.0 lets a phone on the same network open the page at this machine's address.
// Files go out compressed when the browser asks for it, as a real host would send them.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const os = require("os");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".svg": "image/svg+xml", ".json": "application/json",
};

function parse(argv) {
  const o = { root: "build/web", host: "127.0.0.1", port: 8080 };
  for (let i = 0; i < argv.length; i += 2) {
    const k = argv[i].replace(/^--/, ""), v = argv[i + 1];
    if (!(k in o) || v === undefined) throw new Error("usage: web-serve.js [--root DIR] [--host ADDRESS] [--port N]");
    o[k] = k === "port" ? Number(v) : v;
  }
  return o;
}

// Compressed copies are made once per file version and kept in memory.
const packed = new Map();
function gzipped(file, stat) {
  const key = file + ":" + stat.mtimeMs + ":" + stat.size;
  if (!packed.has(key)) packed.set(key, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  return packed.get(key);
}

function serve(options, onListening) {
  const root = path.resolve(options.root);
  const server = http.createServer((req, res) => {
    let rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        if (options.verbose !== false) console.error("web-serve: 404 " + rel);
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      const headers = { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
      let body;
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        body = gzipped(file, stat);
        headers["Content-Encoding"] = "gzip";
      } else {
        body = fs.readFileSync(file);
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    });
  });
  server.listen(options.port, options.host, () => onListening(server));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const o = parse(process.argv.slice(2));
  if (!fs.existsSync(path.join(o.root, "index.html"))) {
    console.error("web-serve: no index.html in " + o.root + " (run make web first)");
    process.exit(1);
  }
  serve(o, (server) => {
    const port = server.address().port;
    console.log("Stackfront: open http://" + (o.host === "0.0.0.0" ? "localhost" : o.host) + ":" + port + "/");
    if (o.host === "0.0.0.0") {
      for (const list of Object.values(os.networkInterfaces()))
        for (const a of list || []) if (a.family === "IPv4" && !a.internal) console.log("  on a phone on this network: http://" + a.address + ":" + port + "/");
    }
    console.log("(Ctrl-C stops it)");
  });
}
