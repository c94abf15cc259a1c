// Shared by the browser tests, the kill test and the benchmarks: a static
// server for the built site on 127.0.0.1, Debian's Chromium started headless
// through puppeteer-core (the DevTools protocol), a phone's viewport, touches
// sent as the DevTools protocol's touch events, and the game's own view of
// itself read through the page (window.fightPage).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
export const DESKTOP = { width: 1920, height: 1080, deviceScaleFactor: 1, isMobile: false, hasTouch: false, isLandscape: true };

// The built site: FIGHT_WEB_SITE, else build-web/site beside this checkout.
export function siteDir() {
  const dir = process.env.FIGHT_WEB_SITE || path.resolve(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname), '../../build-web/site');
  if (!fs.existsSync(path.join(dir, 'index.wasm')))
    throw new Error(`no browser build in ${dir}: run ./play.sh --web --build-only (or set FIGHT_WEB_SITE)`);
  return dir;
}

// Chromium: $CHROMIUM, else the first of the usual names on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (dir && fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.data': 'application/octet-stream',
};

// Serves `dir` on 127.0.0.1 at a free port; paths outside it are refused.
// `cacheControl` is what the host tells browsers of keeping its files;
// serveFrom(other) puts another folder at the same address (a new build
// deployed where the old one was).
export async function serve(dir, { cacheControl = 'no-cache' } = {}) {
  let root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + rel);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': cacheControl });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  // Closing drops the open connections too: the browser's next request finds nobody.
  const close = () => new Promise((ok) => { server.close(ok); server.closeAllConnections(); });
  const serveFrom = (other) => { root = path.resolve(other); };
  return { url: `http://127.0.0.1:${server.address().port}/`, close, serveFrom };
}

export function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'fightgame-chromium-'));
}

// Headless Chromium with a profile of its own (kept when given, so a second
// launch finds the first one's IndexedDB).
export async function launch(userDataDir = freshProfile()) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${userDataDir}`,
    // WebGL on the CPU (SwiftShader), as a machine without a GPU has it.
    '--enable-unsafe-swiftshader',
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, ignoreDefaultArgs: ['--enable-automation'],
    defaultViewport: null, protocolTimeout: 120000,
  });
  browser.userDataDir = userDataDir;
  return browser;
}

// Opens the game at `url` in a page of that viewport and waits for its first frame.
export async function openGame(browser, url, viewport = PHONE) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => console.error('page error:', e.message));
  page.on('console', (m) => { if (process.env.FIGHT_WEB_VERBOSE) console.log('page:', m.text()); });
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, () => window.fightPage && window.fightPage.state.firstFrameAt !== null, 30000, 'the first frame');
  return page;
}

export async function waitFor(page, fn, timeout, what, ...args) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 50 }, ...args);
  } catch (e) {
    const summary = await page.evaluate(() => window.fightPage?.summary?.()).catch(() => null);
    throw new Error(`waited ${timeout} ms for ${what}; the game says ${JSON.stringify(summary)}`);
  }
}

export const summary = (page) => page.evaluate(() => window.fightPage.summary());

// The picture is 1920x1080 reference pixels (y up from the bottom-left)
// letterboxed into the viewport; a point of it in the page's CSS pixels.
export function fromReference(viewport, rx, ry) {
  const scale = Math.min(viewport.width / 1920, viewport.height / 1080);
  const w = 1920 * scale, h = 1080 * scale;
  const x0 = (viewport.width - w) / 2, y0 = (viewport.height - h) / 2;
  return { x: x0 + rx * scale, y: y0 + (1080 - ry) * scale };
}

// Fingers by the DevTools protocol: every point of one call is down at once
// (several fingers, each with its own id), then all are lifted.
export class Fingers {
  static async on(page) {
    const f = new Fingers();
    f.cdp = await page.createCDPSession();
    f.nextId = 1;
    return f;
  }
  async tap(...points) {
    const touches = points.map((p) => ({ x: p.x, y: p.y, id: this.nextId++, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touches });
    await new Promise((ok) => setTimeout(ok, 60));
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await new Promise((ok) => setTimeout(ok, 60));
  }
}

// The page as the screen shows it, and how much of the picture's box has
// something drawn (a pixel other than the page's background), in quarters.
export async function pictureCoverage(page, viewport) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (png, vp) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const { data } = g.getImageData(0, 0, img.width, img.height);
    const scale = Math.min(vp.width / 1920, vp.height / 1080) * (img.width / vp.width);
    const w = 1920 * scale, h = 1080 * scale, x0 = (img.width - w) / 2, y0 = (img.height - h) / 2;
    const quarters = [0, 0, 0, 0], counts = [0, 0, 0, 0];
    for (let y = Math.ceil(y0) + 2; y < y0 + h - 2; y += 3)
      for (let x = Math.ceil(x0) + 2; x < x0 + w - 2; x += 3) {
        const i = (y * img.width + x) * 4;
        const q = (x >= x0 + w / 2 ? 1 : 0) + (y >= y0 + h / 2 ? 2 : 0);
        counts[q]++;
        // The page's background is #12141c; the canvas before a frame is black.
        const bg = Math.abs(data[i] - 0x12) < 3 && Math.abs(data[i + 1] - 0x14) < 3 && Math.abs(data[i + 2] - 0x1c) < 3;
        const black = data[i] < 4 && data[i + 1] < 4 && data[i + 2] < 4;
        if (!bg && !black) quarters[q]++;
      }
    return { width: img.width, height: img.height, drawn: quarters.map((n, q) => n / counts[q]) };
  }, png, viewport);
}
