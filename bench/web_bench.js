// The browser edition's figures, in headless Chromium against a page served
// from 127.0.0.1 (bench/web_bench.sh serves it):
//   - the time from navigation to the first picture on the canvas (the
//     median of several fresh loads, without the browser's cache);
//   - the processor time of a frame's step and drawing in the page, from
//     whole replays run in it.
// node web_bench.js URL CHROMIUM REPLAY...
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../tests/web/node_modules/puppeteer-core'));

const [url, chromium, ...replays] = process.argv.slice(2);
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pelkin-bench-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true,
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile],
  });
  try {
    const firsts = [], parts = [];
    for (let i = 0; i < 7; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setCacheEnabled(false);
      await page.setViewport({width: 1000, height: 900});
      await page.goto(url);
      await page.waitForFunction(() => window.pelkinPage && pelkinPage.firstFrameAt > 0, {timeout: 30000, polling: 20});
      const t = await page.evaluate(() => [pelkinPage.times.wasm, pelkinPage.times.data, pelkinPage.firstFrameAt]);
      firsts.push(t[2]);
      parts.push(t);
      await context.close();
    }
    console.log(`first picture after navigation: median ${median(firsts).toFixed(0)} ms ` +
                `(of ${firsts.map((x) => x.toFixed(0)).join(', ')})`);
    console.log(`  program downloaded after ${median(parts.map((p) => p[0])).toFixed(0)} ms, data after ` +
                `${median(parts.map((p) => p[1])).toFixed(0)} ms (medians)`);

    let frames = 0, ms = 0;
    for (const replay of replays) {
      const page = await browser.newPage();
      await page.goto(`${url}?replay=${encodeURIComponent(replay)}`);
      await page.waitForFunction(() => document.title === 'done' || document.title === 'failed', {timeout: 120000});
      const t = JSON.parse(await page.$eval('#timing', (e) => e.textContent || '{}'));
      if (!t.frames) throw new Error(`${replay}: ${await page.$eval('#messages', (e) => e.textContent)}`);
      console.log(`  ${replay}: ${t.frames} frames, ${t.perFrameMs.toFixed(3)} ms a frame`);
      frames += t.frames;
      ms += t.stepAndDrawMs;
      await page.close();
    }
    if (frames) console.log(`step and drawing in the page: ${(ms / frames).toFixed(3)} ms a frame over ${frames} frames`);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
})().catch((e) => {
  console.error('web bench: ' + e.message);
  process.exit(1);
});
