// Serves the browser build on 127.0.0.1 as a web host would: the right types, gzip for
// browsers that accept it, and revalidation by ETag so a second visit downloads nothing new.
// Usage: node scripts/web_serve.mjs <site folder> [port]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { pathToFileURL } from "node:url";
import zlib from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};
// PNG is compressed already; gzip would only cost time.
const STORED = new Set([".png"]);

export function serve(root, port = 8080) {
  const gzipped = new Map(); // path -> { mtime, body }
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end("not found");
      return;
    }
    const stat = fs.statSync(file);
    const ext = path.extname(file);
    const etag = `"${stat.size.toString(16)}-${stat.mtimeMs.toString(16)}"`;
    const headers = {
      "Content-Type": TYPES[ext] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: etag,
      Vary: "Accept-Encoding",
    };
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (!STORED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      let cached = gzipped.get(file);
      if (!cached || cached.mtime !== stat.mtimeMs) {
        cached = { mtime: stat.mtimeMs, body: zlib.gzipSync(body, { level: 9 }) };
        gzipped.set(file, cached);
      }
      body = cached.body;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers).end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const root = path.resolve(process.argv[2] || "build-web/site");
  const port = Number(process.argv[3] || 8080);
  await serve(root, port);
  console.log(`Updraft is at http://127.0.0.1:${port}/  (Ctrl-C stops)`);
}
