// The browser build as a phone player meets it, in headless Chromium at
// 844x390 CSS pixels, device pixel ratio 3, touch only: the title's "tap to
// start", PLAY, the first tutorial's two buttons and its left tap that
// strikes (a coin), the progress still there after a reload; every finger
// its own touch; the picture filling the canvas at the device's pixels; the
// "turn your phone" cover and the pause in portrait and when hidden; the
// best daily run watched from the map and CLOSE back to it, the files as they
// were; offline from the service worker's cache, and a new build's worker
// taking over.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { Fingers, PHONE, fromReference, launch, openGame, pictureCoverage, serve, siteDir, summary, waitFor } from './lib.mjs';

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const STAGE_SITE = path.resolve(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname), '../../web/stage_site.py');

// A copy of the built site as the next build would be: a cached file changed
// (page.css gains `mark`) and the worker stamped anew, as the build stamps it.
function nextBuild(site, mark) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fightgame-next-site-'));
  fs.cpSync(site, dir, { recursive: true });
  fs.appendFileSync(path.join(dir, 'page.css'), `\n${mark}\n`);
  execFileSync('python3', [STAGE_SITE, '--stamp', dir]);
  return dir;
}
const cacheOf = (site) => 'fightgame-' + /const VERSION = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];

// Points of the 1920x1080 picture (y up) the first session presses.
const PLAY = [960, 290];
const TUTORIAL_BUTTON = [960, 110];
const LEFT = [240, 540];

describe('the game in a phone browser', () => {
  let server, browser;
  before(async () => {
    server = await serve(siteDir());
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  test('a first session by touch: start, PLAY, the tutorial, a strike, and the progress kept over a reload', async () => {
    const page = await openGame(browser, server.url);
    const fingers = await Fingers.on(page);
    const at = (p) => fromReference(PHONE, ...p);

    // Sound waits for a gesture: the title says so and the game has its audio context, silent.
    assert.equal(await page.$eval('#start-note', (e) => e.textContent), 'Tap to start');
    assert.equal((await summary(page)).screen, 'title');
    const silent = await page.evaluate(() => window.fightPage.audioStates());
    assert.ok(silent.length >= 1, 'the game made an audio context');
    // A page driven through the DevTools protocol counts as one a user has
    // touched, so Chromium let the sound start; silenced here, as a phone keeps it.
    await page.evaluate(() => window.fightPage.suspendAudioForTests());
    await fingers.tap({ x: 422, y: 200 });
    await waitFor(page, () => window.fightPage.audioStates().every((s) => s === 'running'), 5000, 'the sound to start');
    assert.equal(await page.$eval('#start', (e) => e.classList.contains('hidden')), true);
    await waitFor(page, () => document.fullscreenElement === document.documentElement, 3000, 'the page to ask for full screen');
    assert.equal((await summary(page)).screen, 'title', 'the first tap only starts the game');

    await fingers.tap(at(PLAY));
    await waitFor(page, () => window.fightPage.summary().screen === 'fight', 5000, 'PLAY to start level 1');
    // The tutorial pauses on its overlays until they are pressed; the left tap then strikes.
    await sleep(13000);
    await fingers.tap(at(TUTORIAL_BUTTON));
    await sleep(3000);
    await fingers.tap(at(TUTORIAL_BUTTON));
    await sleep(1500);
    const before = (await summary(page)).coins;
    await fingers.tap(at(LEFT));
    await waitFor(page, (c) => window.fightPage.summary().coins > c, 3000, 'the left tap to strike (a coin)', before);
    const coins = (await summary(page)).coins;
    await waitFor(page, (c) => JSON.parse(window.fightPage.state.persistedSave || '{}').coinsNum >= c, 3000,
      'the strike\'s save to reach IndexedDB', coins);

    await page.reload({ waitUntil: 'load' });
    await waitFor(page, () => window.fightPage && window.fightPage.state.firstFrameAt !== null, 30000, 'the first frame after the reload');
    const again = await summary(page);
    assert.equal(again.screen, 'title');
    assert.equal(again.coins, coins, 'the coins are still there');
    await page.close();
  });

  test('each finger is its own touch, numbered as the engine numbers them; two fingers are two taps', async () => {
    const page = await openGame(browser, server.url + '?level=1');
    const cdp = await page.createCDPSession();
    await (await Fingers.on(page)).tap({ x: 422, y: 200 });
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const before = await page.evaluate(() => window.fightPage.touches());
    await touch('touchStart', [{ x: 200, y: 200, id: 5 }, { x: 600, y: 200, id: 8 }]);
    await waitFor(page, () => window.fightPage.touches().held.length === 2, 2000, 'two held touches');
    assert.deepEqual((await page.evaluate(() => window.fightPage.touches())).held.sort(), [0, 1]);
    // The first finger lifts...
    await touch('touchEnd', [{ x: 200, y: 200, id: 5 }]);
    await waitFor(page, () => window.fightPage.touches().held.length === 1, 2000, 'one held touch');
    assert.deepEqual((await page.evaluate(() => window.fightPage.touches())).held, [1]);
    await sleep(100);
    // ...and a third lands: it takes the id let go.
    await touch('touchStart', [{ x: 420, y: 300, id: 9 }]);
    await waitFor(page, () => window.fightPage.touches().held.length === 2, 2000, 'two held touches again');
    assert.deepEqual((await page.evaluate(() => window.fightPage.touches())).held.sort(), [0, 1]);
    await touch('touchEnd', []);
    await waitFor(page, () => window.fightPage.touches().held.length === 0, 2000, 'every touch let go');
    const after = await page.evaluate(() => window.fightPage.touches());
    assert.equal(after.begun - before.begun, 3, 'three fingers, three touches');
    // A two-finger tap: two more.
    await (await Fingers.on(page)).tap({ x: 200, y: 100 }, { x: 650, y: 100 });
    await waitFor(page, (n) => window.fightPage.touches().begun === n + 2, 2000, 'a two-finger tap to be two taps', after.begun);
    await page.close();
  });

  test('the picture fills the canvas at the device\'s pixels, at a device pixel ratio of 3 and 2', async () => {
    for (const dpr of [3, 2]) {
      const viewport = { ...PHONE, deviceScaleFactor: dpr };
      const page = await openGame(browser, server.url, viewport);
      await sleep(500);
      const size = await page.$eval('#canvas', (c) => [c.width, c.height]);
      assert.deepEqual(size, [viewport.width * dpr, viewport.height * dpr], `canvas pixels at DPR ${dpr}`);
      await page.evaluate(() => document.getElementById('start').classList.add('hidden'));
      const seen = await pictureCoverage(page, viewport);
      for (const [q, f] of seen.drawn.entries())
        assert.ok(f > 0.5, `DPR ${dpr}: quarter ${q} of the picture is drawn (${(f * 100).toFixed(0)}% of it)`);
      await page.close();
    }
  });

  test('in portrait the game asks to turn the phone and pauses', async () => {
    const page = await openGame(browser, server.url + '?level=1');
    await (await Fingers.on(page)).tap({ x: 422, y: 200 });
    await waitFor(page, () => window.fightPage.summary().screen === 'fight', 5000, 'level 1');
    await sleep(2500);  // past the level's start, when the pause button is there
    await page.setViewport({ ...PHONE, width: 390, height: 844, isLandscape: false });
    await waitFor(page, () => !document.getElementById('turn').classList.contains('hidden'), 2000, 'the turn-your-phone cover');
    // The pause is the fight's settings panel, as on a window's focus loss.
    await waitFor(page, () => window.fightPage.summary().screen === 'settings', 2000, 'the fight to pause');
    await page.setViewport(PHONE);
    await waitFor(page, () => document.getElementById('turn').classList.contains('hidden'), 2000, 'the cover to go');
    assert.equal((await summary(page)).screen, 'settings', 'the fight waits for the player');
    await page.close();
  });

  test('a hidden page pauses the fight and keeps its files', async () => {
    const page = await openGame(browser, server.url + '?level=1');
    await (await Fingers.on(page)).tap({ x: 422, y: 200 });
    await waitFor(page, () => window.fightPage.summary().screen === 'fight', 5000, 'level 1');
    await sleep(2500);
    const syncs = await page.evaluate(() => window.fightPage.state.syncs);
    // Another app comes to the front: the page hears its visibility go to hidden.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, () => window.fightPage.summary().screen === 'settings', 2000, 'the fight to pause');
    await waitFor(page, (n) => window.fightPage.state.syncs > n, 2000, 'the data folder to be copied', syncs);
    await page.close();
  });

  test('the best daily run watched from the map by touch: it plays, CLOSE comes back to a map that works, the files as they were', async () => {
    // A player past the campaign with a best daily run kept, made by the headless program of this build.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fightgame-watch-'));
    const levels = JSON.parse(fs.readFileSync(path.resolve(import.meta.dirname, '../../data/levels.json'), 'utf8'));
    const save = {
      lives: 5, rangeDistance: 0, rageNum: 0, incomeUpgrade: 0, coinsNum: 200,
      levels: levels.map((_, i) => ({ stars: 3, lvlIndex: i })), levelReach: levels.length, firstTimePlay: false,
      finalLevelComplete: false, lvl1Tutorial: false, lvl2Tutorial: false, lvl3Tutorial: false, lvl4Tutorial: false,
      upgradeTutorial: false,
    };
    fs.mkdirSync(path.join(dir, 'SaveData'));
    fs.writeFileSync(path.join(dir, 'SaveData/SaveGame.qv'), JSON.stringify(save));
    execFileSync('node', ['--no-experimental-fetch', path.resolve(siteDir(), '../headless/fightgame.js'), '--headless',
      '--data-dir', dir, '--daily', '2027-03-14', '--autoplay=0.1'], { stdio: 'ignore' });
    const files = {};
    for (const name of ['SaveData/SaveGame.qv', 'settings.json', 'daily/best.json'])
      files[name] = fs.readFileSync(path.join(dir, name), 'utf8');
    fs.rmSync(dir, { recursive: true, force: true });

    // A profile of its own: the other tests meet a new player.
    const own = await launch();
    try {
      let page = await openGame(own, server.url);
      await page.evaluate((files) => {
        for (const d of ['/persist/SaveData', '/persist/daily']) if (!FS.analyzePath(d).exists) FS.mkdir(d);
        for (const [name, text] of Object.entries(files)) FS.writeFile('/persist/' + name, text);
        return new Promise((ok) => FS.syncfs(false, ok));
      }, files);
      await page.close();
      page = await openGame(own, server.url);
      const fingers = await Fingers.on(page);
      const at = (x, y) => fromReference(PHONE, x, y);
      const read = () => page.evaluate(() => ['SaveData/SaveGame.qv', 'settings.json', 'daily/best.json']
        .map((n) => FS.readFile('/persist/' + n, { encoding: 'utf8' })));
      await fingers.tap({ x: 422, y: 200 });
      await fingers.tap(at(...PLAY));
      await waitFor(page, () => window.fightPage.summary().screen === 'map', 5000, 'PLAY to open the map');
      await sleep(500);
      const before = await read();

      await fingers.tap(at(1110, 510));  // WATCH BEST
      await waitFor(page, () => window.fightPage.summary().mode === 'daily', 5000, 'the watch to start');
      const start = await summary(page);
      await sleep(3000);
      const later = await summary(page);
      assert.ok(later.frames > start.frames, 'the run plays');
      assert.equal(later.screen, 'fight');
      await fingers.tap(at(1770, 60));  // CLOSE
      await waitFor(page, () => window.fightPage.summary().screen === 'map' && !window.fightPage.summary().mode,
        3000, 'CLOSE to bring the map back');
      assert.deepEqual(await read(), before, 'the save, the settings and the kept run as they were');
      await fingers.tap(at(320, 710));  // level 1
      await waitFor(page, () => window.fightPage.summary().screen === 'fight', 8000, 'level 1 from the map');
      await page.close();
    } finally {
      await own.close();
    }
  });

  test('installable and offline: the manifest and its icons, and the service worker serving the game with the server gone', async () => {
    const own = await serve(siteDir());
    const page = await openGame(browser, own.url);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.ok(manifest.name);
    for (const icon of manifest.icons) {
      const size = await page.evaluate(async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        return `${img.width}x${img.height}`;
      }, icon.src);
      assert.equal(size, icon.sizes, `icon ${icon.src}`);
    }
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor(page, () => navigator.serviceWorker.controller !== null, 10000, 'the service worker to take the page');
    await own.close();  // the host is gone: only the worker's cache answers now
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, () => window.fightPage && window.fightPage.state.firstFrameAt !== null, 30000, 'the first frame, offline');
    assert.equal((await summary(page)).screen, 'title');
    await page.close();
  });

  test('a new build\'s worker takes over on the next visit: its cache replaces the old one and serves the new files offline', async () => {
    const older = siteDir();
    const mark = '/* the next build */';
    const newer = nextBuild(older, mark);
    assert.notEqual(cacheOf(newer), cacheOf(older), 'the next build\'s worker is stamped anew');
    // A host that lets browsers keep its files for an hour, as static hosts do.
    const host = await serve(older, { cacheControl: 'max-age=3600' });
    const page = await openGame(browser, host.url);
    try {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await waitFor(page, () => navigator.serviceWorker.controller !== null, 10000, 'the first build\'s worker to take the page');
      assert.deepEqual(await page.evaluate(() => caches.keys()), [cacheOf(older)]);

      // The next build is deployed where the first one was, and the player
      // comes back: a navigation, and the check for a changed worker that a
      // navigation asks for (Chromium runs its own check only when it sees
      // fit, so the page asks for it here as a visit does).
      host.serveFrom(newer);
      await page.evaluateOnNewDocument(() => {
        window.workerChanges = 0;
        navigator.serviceWorker.addEventListener('controllerchange', () => { window.workerChanges++; });
      });
      await page.reload({ waitUntil: 'load' });
      await page.evaluate(() => { navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {}); });
      // Chromium starts a page's update check up to a minute after the worker was installed.
      await waitFor(page, () => window.workerChanges > 0, 120000, 'the next build\'s worker to take the page');
      await waitFor(page, (want) => caches.keys().then((names) => names.length === 1 && names[0] === want), 10000,
        'the first build\'s cache to go', cacheOf(newer));

      // Offline, the page is the next build's.
      await host.close();
      await page.reload({ waitUntil: 'load' });
      await waitFor(page, () => window.fightPage && window.fightPage.state.firstFrameAt !== null, 30000, 'the first frame, offline');
      const css = await page.evaluate(async () => (await fetch('page.css')).text());
      assert.ok(css.includes(mark), 'the cache holds the next build\'s page.css');
    } finally {
      await page.close();
      await host.close();
      fs.rmSync(newer, { recursive: true, force: true });
    }
  });
});
