// The page's first frame in a fresh profile of headless Chromium, against a page of the same size
// whose WebAssembly does nothing but draw one 640 x 480 frame into the canvas: the download and the
// browser's own start are the same for both, so the ratio is what the program's start adds. Also
// the bytes the default game's first frame downloads, gzipped as a server would send them.
// Prints a table of figures beside their goals; it asserts nothing (a benchmark, not a test).
//
// ZEMPLOR_WEB_DIR   the web build's output (index.html, zemplor.js, zemplor.wasm); default build/web
// ZEMPLOR_CHROMIUM  the browser; default chromium (or chromium-browser) on PATH
// ZEMPLOR_RUNS      fresh profiles per page, taken in turn; default 7
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.env.ZEMPLOR_WEB_DIR || path.join(here, '..', '..', 'build', 'web'));
const runs = Number(process.env.ZEMPLOR_RUNS || 7);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zemplor-first-frame-'));

function findChromium() {
  if (process.env.ZEMPLOR_CHROMIUM)
    return process.env.ZEMPLOR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (fs.existsSync(path.join(dir, name)))
        return path.join(dir, name);
  throw new Error('no chromium on PATH; set ZEMPLOR_CHROMIUM');
}

// The unsigned LEB128 of n, as WebAssembly writes sizes.
function leb(n) {
  const out = [];
  do {
    let b = n & 0x7f;
    n = Math.floor(n / 128);
    if (n)
      b |= 0x80;
    out.push(b);
  } while (n);
  return Buffer.from(out);
}

// The reference page: the same index.html, its zemplor.js and zemplor.wasm built from a few lines
// of C that fill the canvas once, the wasm padded with a custom section of random bytes (which
// the browser neither compiles nor runs) to the program's size, so that both gzip alike.
function buildReference() {
  const dir = path.join(work, 'reference');
  fs.mkdirSync(dir);
  const source = path.join(work, 'frame.c');
  fs.writeFileSync(source, `
#include <emscripten.h>
#include <stdint.h>
#include <stdlib.h>
EM_JS(void, show, (const uint8_t* rgba), {
  const c = document.querySelector('#screen');
  const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
  c.getContext('2d').putImageData(image, 0, 0);
});
int main(void) {
  uint8_t* p = malloc(640 * 480 * 4);
  for (int i = 0; i < 640 * 480; ++i) {
    p[4 * i] = 0; p[4 * i + 1] = 128; p[4 * i + 2] = 128; p[4 * i + 3] = 255;
  }
  show(p);
  return 0;
}
`);
  execFileSync('emcc', ['-Oz', '-sENVIRONMENT=web', source, '-o', path.join(dir, 'zemplor.js')],
    { stdio: 'inherit', env: { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' } });
  const wasm = fs.readFileSync(path.join(dir, 'zemplor.wasm'));
  const want = fs.statSync(path.join(webDir, 'zemplor.wasm')).size;
  const name = Buffer.from('padding');
  const payload = Math.max(0, want - wasm.length - name.length - 12);
  const body = Buffer.concat([leb(name.length), name, crypto.randomBytes(payload)]);
  fs.writeFileSync(path.join(dir, 'zemplor.wasm'), Buffer.concat([wasm, Buffer.from([0]), leb(body.length), body]));
  for (const f of ['index.html', 'favicon.png'])
    fs.copyFileSync(path.join(webDir, f), path.join(dir, f));
  return dir;
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };
function serve(root) {
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (name === '/')
      name = '/index.html';
    const file = path.join(root, path.normalize(name));
    fs.readFile(file, (err, data) => {
      if (err || !file.startsWith(root + path.sep)) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' }).end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// One visit in a fresh profile: the milliseconds from the start of navigation to the first
// frame (the canvas's first opaque pixel, looked at on every animation frame), and the files it
// fetched until then.
async function visit(executablePath, url) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport: { width: 800, height: 600 },
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    const fetched = [];
    page.on('requestfinished', (r) => fetched.push(new URL(r.url()).pathname));
    await page.addInitScript(() => {
      const look = () => {
        const c = document.querySelector('#screen');
        if (c && c.getContext('2d').getImageData(0, 0, 1, 1).data[3] === 255) {
          window.firstFrameMs = performance.now();
          return;
        }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    await page.goto(url);
    await page.waitForFunction(() => window.firstFrameMs !== undefined, null, { timeout: 60000 });
    const ms = await page.evaluate(() => window.firstFrameMs);
    return { ms, fetched: [...fetched] };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function median(v) {
  const s = [...v].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

const executablePath = findChromium();
const reference = buildReference();
const program = await serve(webDir);
const minimal = await serve(reference);
const programUrl = `http://127.0.0.1:${program.address().port}/`;
const minimalUrl = `http://127.0.0.1:${minimal.address().port}/`;
try {
  const programMs = [], minimalMs = [], ratios = [];
  let fetched = [];
  for (let k = 0; k < runs; ++k) {
    const a = await visit(executablePath, programUrl);
    const b = await visit(executablePath, minimalUrl);
    programMs.push(a.ms);
    minimalMs.push(b.ms);
    ratios.push(a.ms / b.ms);
    fetched = a.fetched;
  }
  const files = [...new Set(fetched.map((p) => (p === '/' ? '/index.html' : p)))].filter((p) => fs.existsSync(path.join(webDir, p)));
  let gzipped = 0;
  for (const f of files) {
    const bytes = zlib.gzipSync(fs.readFileSync(path.join(webDir, f)), { level: 9 }).length;
    gzipped += bytes;
    console.log(`  ${f.padEnd(28)} ${(bytes / 1024).toFixed(1).padStart(7)} KB gzipped`);
  }
  console.log(`first download        ${(gzipped / 1024).toFixed(1).padStart(7)} KB   goal  250 KB`);
  console.log(`first frame           ${median(programMs).toFixed(0).padStart(7)} ms   minimal page ${median(minimalMs).toFixed(0)} ms`);
  console.log(`x_minimal             ${median(ratios).toFixed(2).padStart(7)}      goal  1.5 (median of ${runs} pairs)`);
} finally {
  program.close();
  minimal.close();
  fs.rmSync(work, { recursive: true, force: true });
}
