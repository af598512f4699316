// Serves the browser build's folder on 127.0.0.1 only: `make serve` runs
// it as `node platform/web/serve.mjs DIR [PORT]`, and the browser test
// imports serve() to start it on a free port. A file's .br or .gz beside
// it is sent instead when the browser takes that encoding, as a static
// host set up for the folder does.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

const isFile = (file) => fs.statSync(file, {throwIfNoEntry: false})?.isFile();

// The encodings a request accepts: those it names, but with a weight of
// 0 ("br;q=0").
function acceptedEncodings(request) {
  const accepted = new Set();
  for (const entry of (request.headers['accept-encoding'] || '').split(',')) {
    const [name, ...parameters] = entry.trim().split(';');
    const refused = parameters.some((p) => /^\s*q=0(\.0*)?\s*$/.test(p));
    if (name && !refused) accepted.add(name.trim());
  }
  return accepted;
}

// The encoding and file to send for `file`: its compressed form when
// there is one that the request accepts.
function encodedFor(file, request) {
  const accepted = acceptedEncodings(request);
  for (const [encoding, suffix] of ENCODINGS) {
    if (accepted.has(encoding) && isFile(file + suffix)) {
      return {encoding, body: file + suffix};
    }
  }
  return {encoding: null, body: file};
}

// The file a request names inside `root`, or null for one outside it.
function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://host').pathname);
  } catch {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  return file.startsWith(root + path.sep) ? file : null;
}

function answer(root, request, response) {
  const file = fileFor(root, request.url);
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405).end();
  } else if (!file || !isFile(file)) {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('Not found\n');
  } else {
    const {encoding, body} = encodedFor(file, request);
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
      'Vary': 'Accept-Encoding',
      ...(encoding && {'Content-Encoding': encoding}),
    });
    if (request.method === 'HEAD')
      response.end();
    else
      fs.createReadStream(body).pipe(response);
  }
}

// Starts serving `dir` on 127.0.0.1:`port` (0: a free port); resolves to
// the listening server, whose address() gives the port.
export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((q, r) => answer(root, q, r));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

async function main([dir, port = '8000']) {
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(
        `No browser build in ${dir || '(none given)'}: run make web-dist`);
    process.exit(1);
  }
  try {
    const server = await serve(dir, Number(port));
    const address = `http://127.0.0.1:${server.address().port}/`;
    console.log(`Zelmaris is served at ${address} (Ctrl+C stops it)`);
  } catch (error) {
    console.error(`Cannot serve on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1] || '').href) {
  main(process.argv.slice(2));
}
