// A static web server for the tests: serves one folder on the loopback
// address, at a free port, as a static host does: gzip for a browser that
// takes it (all but the PNGs, which are compressed already), and an ETag,
// so that a browser that has a file asks again only whether it changed and
// is answered 304 with no body. A path that leaves the folder is not found.
// It counts what it sends: `sent` lists each answer's path, status and body
// bytes as they went out (compressed, when they were).
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.gif': 'image/gif',
  '.json': 'application/json',
  '.mp4': 'video/mp4',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
};

const TRICKLE_BYTES = 16 * 1024;
const TRICKLE_MS = 50;

// Serves `root`; resolves to { url, sent, close() }. `refuse(path)` may name
// paths to answer with 404, as a host that lacks a file would, and
// `trickle(path)` paths to send slowly, 16 KB every 50 ms, as over a slow
// link.
export async function serveFolder(root, { refuse = () => false, trickle = () => false } = {}) {
  const base = normalize(root + sep);
  const sent = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = normalize(join(base, path.endsWith('/') ? `${path}index.html` : path));
    let info;
    try {
      if (!file.startsWith(base) || refuse(path)) throw new Error('not served');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      info = await stat(file);
    } catch {
      sent.push({ path, status: 404, bytes: 0 });
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      return;
    }
    const tag = `"${info.size}-${info.mtimeMs}"`;
    const headers = { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', etag: tag };
    if (request.headers['if-none-match'] === tag) {
      sent.push({ path, status: 304, bytes: 0 });
      response.writeHead(304, headers).end();
      return;
    }
    let body = await readFile(file);
    if (extname(file) !== '.png' && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      body = gzipSync(body);
      headers['content-encoding'] = 'gzip';
    }
    headers['content-length'] = body.length;
    sent.push({ path, status: 200, bytes: body.length });
    response.writeHead(200, headers);
    if (!trickle(path)) {
      response.end(body);
      return;
    }
    for (let at = 0; at < body.length && !response.destroyed; at += TRICKLE_BYTES) {
      response.write(body.subarray(at, at + TRICKLE_BYTES));
      await new Promise((resolve) => setTimeout(resolve, TRICKLE_MS));
    }
    response.end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
