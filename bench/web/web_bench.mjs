// The browser build measured in headless Chromium (bench/README.md, "web"):
//   - a busy fight frame's main-thread time, at a phone's size (844x390 at
//     device pixel ratio 3) and at 1920x1080: the host's own frame (events,
//     step, draw, present, read through the page) and every task the main
//     thread ran per frame (the DevTools protocol's TaskDuration);
//   - navigation to the first drawn frame, with no cache and then from the
//     service worker's;
//   - the bytes a phone downloads, gzipped, file by file.
// node bench/web/web_bench.mjs [--seconds S] [--level N]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { DESKTOP, PHONE, freshProfile, launch, openGame, serve, siteDir } from '../../tests/browser/lib.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const seconds = arg('--seconds', 20);
const level = arg('--level', 10);
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const pct = (xs, p) => xs.slice().sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const f2 = (x) => x.toFixed(2);

async function busyFight(browser, url, viewport, name) {
  const page = await openGame(browser, `${url}?level=${level}&autoplay&seed=3`, viewport);
  await sleep(4000);  // past the level's opening: enemies on both sides
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metric();
  const hostMs = await page.evaluate((ms) => new Promise((done) => {
    const out = [];
    const end = performance.now() + ms;
    const tick = () => {
      out.push(window.fightPage.frameMs());
      if (performance.now() < end) requestAnimationFrame(tick); else done(out);
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const after = await metric();
  const frames = hostMs.length;
  const taskMs = ((after.TaskDuration - before.TaskDuration) * 1000) / frames;
  const s = await page.evaluate(() => window.fightPage.summary());
  console.log(`${name}: ${frames} frames in ${seconds} s (${f2(frames / seconds)} fps); host frame median ${f2(pct(hostMs, 0.5))} ms, ` +
    `95th ${f2(pct(hostMs, 0.95))} ms, max ${f2(Math.max(...hostMs))} ms; main thread busy ${f2(taskMs)} ms a frame` +
    ` (level ${s.level}, ${s.screen}, ${s.coins} coins)`);
  await page.close();
}

// The same viewport with a bare WebGL canvas of the same pixels cleared each
// frame: what the headless browser itself costs a frame (its compositor reads
// each frame back on the CPU), against which the game's figures are read.
async function bareCanvas(browser, viewport, name) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.setContent('<body style="margin:0"><canvas id="c" style="width:100vw;height:100vh;display:block"></canvas></body>');
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  await page.evaluate(() => {
    const c = document.getElementById('c');
    c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
    const gl = c.getContext('webgl2');
    let i = 0;
    const tick = () => { gl.clearColor((i++ % 60) / 60, 0.2, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT); window.frames_ = i; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await sleep(1000);
  const before = await metric(), f0 = await page.evaluate(() => window.frames_);
  await sleep(seconds * 1000);
  const after = await metric(), f1 = await page.evaluate(() => window.frames_);
  console.log(`${name}, a bare WebGL canvas: ${f1 - f0} frames in ${seconds} s (${f2((f1 - f0) / seconds)} fps); main thread busy ` +
    `${f2(((after.TaskDuration - before.TaskDuration) * 1000) / (f1 - f0))} ms a frame`);
  await page.close();
}

async function firstFrame(url) {
  const profile = freshProfile();
  const times = [];
  for (let i = 0; i < 4; ++i) {
    const browser = await launch(profile);
    const page = await openGame(browser, url, PHONE);
    times.push(await page.evaluate(() => window.fightPage.state.firstFrameAt));
    await sleep(1500);  // the service worker's cache fills on the first visit
    await browser.close();
  }
  fs.rmSync(profile, { recursive: true, force: true });
  console.log(`navigation to first frame: ${f2(times[0])} ms with nothing cached, then ${times.slice(1).map(f2).join(', ')} ms from the cache`);
}

function downloadBytes(dir) {
  let raw = 0, packed = 0;
  const rows = [];
  const walk = (d) => {
    for (const e of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, e.name);
      if (e.isDirectory()) { walk(p); continue; }
      const bytes = fs.readFileSync(p);
      const gz = zlib.gzipSync(bytes, { level: 9 }).length;
      raw += bytes.length; packed += gz;
      rows.push(`  ${path.relative(dir, p).padEnd(28)} ${String(bytes.length).padStart(10)} ${String(gz).padStart(10)}`);
    }
  };
  walk(dir);
  console.log(`download: ${raw} bytes, ${packed} gzipped (${f2(packed / 1048576)} MiB)\n  file                             bytes    gzipped\n${rows.join('\n')}`);
}

const dir = siteDir();
const server = await serve(dir);
try {
  downloadBytes(dir);
  await firstFrame(server.url);
  const browser = await launch();
  try {
    await bareCanvas(browser, PHONE, 'phone 844x390 @3');
    await busyFight(browser, server.url, PHONE, 'phone 844x390 @3');
    await bareCanvas(browser, DESKTOP, 'desktop 1920x1080 @1');
    await busyFight(browser, server.url, DESKTOP, 'desktop 1920x1080 @1');
  } finally {
    await browser.close();
  }
} finally {
  await server.close();
}
