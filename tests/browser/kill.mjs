// The browser killed during play: `node kill.mjs [--rounds N]` (20 unless
// told). Each round opens the game on one profile, lets the bot play level 1
// (a strike pays a coin and saves) until a strike's save has reached
// IndexedDB, kills the browser process with SIGKILL at a random moment of the
// next 3 s, opens the profile again and reads the save from IndexedDB. It must parse, and hold no fewer coins than the last copy of the
// data folder that the page saw reach IndexedDB before the kill: a completed
// save is never lost, and no file is torn.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { PHONE, Fingers, freshProfile, launch, openGame, serve, siteDir, waitFor } from './lib.mjs';

const roundsArg = process.argv.indexOf('--rounds');
const rounds = roundsArg > 0 ? Number(process.argv[roundsArg + 1]) : 20;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The save the page found in IndexedDB as it opened.
async function savedCoins(server, profile) {
  const browser = await launch(profile);
  try {
    const page = await openGame(browser, server.url, PHONE);
    const text = await page.evaluate(() => window.fightPage.state.persistedSave);
    if (text === null) return null;
    let save;
    try { save = JSON.parse(text); } catch (e) { throw new Error(`the save does not parse after a kill: ${e.message}\n${text.slice(0, 200)}`); }
    assert.equal(typeof save.coinsNum, 'number', 'the save holds its coins');
    return save.coinsNum;
  } finally {
    await browser.close();
  }
}

const server = await serve(siteDir());
const profile = freshProfile();
let worst = Infinity, checked = 0, lastFound = null;
try {
  for (let round = 1; round <= rounds; ++round) {
    const browser = await launch(profile);
    const page = await openGame(browser, server.url + `?level=1&autoplay&seed=${round}`, PHONE);
    await (await Fingers.on(page)).tap({ x: 422, y: 200 });
    let persisted = null;  // coins in the last copy known to have reached IndexedDB
    const poll = async () => {
      const text = await page.evaluate(() => window.fightPage.state.persistedSave);
      if (text) persisted = JSON.parse(text).coinsNum;
    };
    // The kill lands while strikes are saving: after this round's first strike
    // has reached IndexedDB, at a random moment of the next 3 s.
    await waitFor(page, (c) => JSON.parse(window.fightPage.state.persistedSave || '{"coinsNum":-1}').coinsNum > c, 90000,
      'a strike\'s save to reach IndexedDB', lastFound ?? 0);
    const until = Date.now() + Math.random() * 3000;
    do {
      await poll();
      await sleep(10 + Math.random() * 30);
    } while (Date.now() < until);
    const chromium = browser.process();
    const gone = new Promise((ok) => {
      if (chromium.exitCode !== null || chromium.signalCode !== null) ok();
      else chromium.once('exit', ok);
    });
    chromium.kill('SIGKILL');
    await gone;
    await browser.disconnect().catch(() => {});
    const found = await savedCoins(server, profile);
    lastFound = found;
    console.log(`round ${round}: ${persisted ?? 'no'} coins known saved before the kill, ${found ?? 'no save'} found after`);
    if (persisted !== null) {
      assert.notEqual(found, null, `round ${round}: the save is gone`);
      assert.ok(found >= persisted, `round ${round}: the save holds ${found} coins, the last completed one had ${persisted}`);
      worst = Math.min(worst, found - persisted);
      if (persisted > 0) ++checked;
    }
  }
  // Every round killed a page that had a strike's save in IndexedDB.
  assert.equal(checked, rounds, `only ${checked} of ${rounds} rounds had a strike's save in IndexedDB before the kill`);
  console.log(`kill test: ${rounds} rounds, no completed save lost (least margin ${worst === Infinity ? '-' : worst} coins)`);
} finally {
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
