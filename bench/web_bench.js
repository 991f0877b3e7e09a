// The browser edition's figures, in headless Chromium against a page served
// from 127.0.0.1 as a web server would serve it, gzipped (bench/web_bench.sh
// serves it with bench/web_serve.py):
//   - the time from navigation to the first picture on the canvas, and to
//     every sound's arrival (the median of several fresh loads, without the
//     browser's cache), with the bytes that came over the network: on the
//     machine's own network, and throttled to 10 Mbit/s with 40 ms latency;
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
const networks = [
  ['the machine\'s own network', null, 7],
  ['10 Mbit/s with 40 ms latency', {offline: false, latency: 40, downloadThroughput: 1250000,
                                    uploadThroughput: 1250000}, 5],
];

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pelkin-bench-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true,
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile],
  });
  try {
    for (const [what, conditions, loads] of networks) {
      const runs = [];
      for (let i = 0; i < loads; ++i) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const cdp = await page.target().createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
        if (conditions) await cdp.send('Network.emulateNetworkConditions', conditions);
        await page.setViewport({width: 1000, height: 900});
        await page.goto(url);
        await page.waitForFunction(() => window.pelkinPage && pelkinPage.firstFrameAt > 0, {timeout: 60000, polling: 20});
        // (A page that fetches every file before its first picture has
        // `times.data` for both.)
        await page.waitForFunction(() => pelkinPage.times.sounds > 0 || pelkinPage.times.data > 0,
                                   {timeout: 60000, polling: 50});
        const t = await page.evaluate(() => [pelkinPage.times.wasm, pelkinPage.times.pictures || pelkinPage.times.data,
                                             pelkinPage.firstFrameAt, pelkinPage.times.sounds || pelkinPage.times.data,
                                             pelkinPage.times['BGM/field.ogg'] || pelkinPage.times.data]);
        // What came over the network, as the page's resource timing counts it.
        const bytes = await page.evaluate(() => performance.getEntriesByType('navigation')
          .concat(performance.getEntriesByType('resource')).reduce((n, e) => n + (e.transferSize || 0), 0));
        runs.push(t.concat([bytes]));   // [4] the first stage's music ready, [5] the bytes
        await context.close();
      }
      const m = (i) => median(runs.map((r) => r[i]));
      console.log(`${what}: first picture after navigation: median ${m(2).toFixed(0)} ms ` +
                  `(of ${runs.map((r) => r[2].toFixed(0)).join(', ')})`);
      console.log(`  program downloaded after ${m(0).toFixed(0)} ms, pictures after ${m(1).toFixed(0)} ms, ` +
                  `the first stage's music ready after ${m(4).toFixed(0)} ms, every sound after ${m(3).toFixed(0)} ms; ` +
                  `${(m(5) / 1e6).toFixed(2)} MB over the network (medians)`);
    }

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
