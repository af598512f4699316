// Serves the browser build's folder on 127.0.0.1 only: `make serve` runs
// it as `node platform/web/serve.mjs DIR [PORT]`, and the browser test
// imports serve() to start it on a free port.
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
};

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
  } else if (!file || !fs.statSync(file, {throwIfNoEntry: false})?.isFile()) {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('Not found\n');
  } else {
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    if (request.method === 'HEAD')
      response.end();
    else
      fs.createReadStream(file).pipe(response);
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
    console.error(`No browser build in ${dir || '(none given)'}: run make web`);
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
