// The README's phone screenshots, from headless Chromium at 844x390 (device
// pixel ratio 2): node tests/browser/screenshots.mjs [OUTDIR]
// (docs/screenshots/ unless told): web-title.png (the title with its "tap to
// start"), web-map.png (the level map after level 1 is won), web-fight.png
// (the bot in a fight).
import path from 'node:path';
import { Fingers, PHONE, fromReference, launch, openGame, serve, siteDir, waitFor } from './lib.mjs';

const out = process.argv[2] || path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../docs/screenshots');
const viewport = { ...PHONE, deviceScaleFactor: 2 };
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

const server = await serve(siteDir());
const browser = await launch();
try {
  // A player who has won level 1, so PLAY opens the map.
  let page = await openGame(browser, `${server.url}?level=1&autoplay&seed=1`, viewport);
  await waitFor(page, () => window.fightPage.summary().screen === 'complete', 180000, 'the bot to win level 1');
  await sleep(1500);
  await page.close();

  page = await openGame(browser, server.url, viewport);
  await sleep(4000);  // the title's animation has settled
  await page.screenshot({ path: path.join(out, 'web-title.png') });
  const fingers = await Fingers.on(page);
  await fingers.tap({ x: viewport.width / 2, y: viewport.height / 2 });
  await fingers.tap(fromReference(viewport, 960, 290));
  await waitFor(page, () => window.fightPage.summary().screen === 'map', 10000, 'the map');
  await sleep(1500);
  await page.screenshot({ path: path.join(out, 'web-map.png') });
  await page.close();

  page = await openGame(browser, `${server.url}?level=4&autoplay=0.9&seed=5`, viewport);
  await page.evaluate(() => document.getElementById('start').classList.add('hidden'));
  await waitFor(page, () => window.fightPage.summary().screen === 'fight', 10000, 'the fight');
  await sleep(9000);
  await page.screenshot({ path: path.join(out, 'web-fight.png') });
  await page.close();
  console.log(`screenshots in ${out}`);
} finally {
  await browser.close();
  await server.close();
}
