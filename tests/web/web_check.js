// Checks the browser edition in headless Chromium (driven by puppeteer-core),
// against pages served from 127.0.0.1 (tests/web/web_check.sh starts the
// servers and makes the desktop program's dumps and screenshots):
//   - a replay run in the page gives, after frame N, the same state as the
//     desktop program's --dump of that frame, and the same picture as its
//     --screenshot, pixel for pixel;
//   - the title shows, keys take the game into stage 1-1 with its music,
//     a hidden tab pauses the game, Escape ends the game and the page offers
//     to play again;
//   - a replay that is missing or does not parse is named in one line;
//   - missing data files are named, one line each, and the game plays on;
//   - the sound effects packed for the download unpack to the same bytes.
//
// node web_check.js CONFIG.json   (written by web_check.sh)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const config = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
let failures = 0;
function fail(what) {
  ++failures;
  console.log('FAIL: ' + what);
}
function pass(what) { console.log('ok: ' + what); }

// An 8-bit RGB or RGBA PNG, not interlaced (what the desktop program
// writes), to 0xRRGGBB pixels.
function decodePng(file) {
  const b = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < b.length) {
    const length = b.readUInt32BE(at), type = b.toString('latin1', at + 4, at + 8);
    const data = b.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0 || (data[9] !== 2 && data[9] !== 6))
        throw new Error(file + ': not an 8-bit RGB picture');
      channels = data[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = new Uint32Array(width * height);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, up = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = up;
      else if (filter === 3) p = (a + up) >> 1;
      else if (filter === 4) {
        const e = a + up - c, pa = Math.abs(e - a), pb = Math.abs(e - up), pc = Math.abs(e - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? up : c;
      }
      row[i] = (row[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x)
      out[y * width + x] = (row[x * channels] << 16) | (row[x * channels + 1] << 8) | row[x * channels + 2];
    prev = row;
  }
  return {width, height, pixels: out};
}

// The canvas's pixels as 0xRRGGBB.
async function canvasPixels(page) {
  const rgba = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  });
  const out = new Uint32Array(rgba.length / 4);
  for (let i = 0; i < out.length; ++i) out[i] = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
  return out;
}

function comparePictures(what, actual, expected) {
  if (actual.length !== expected.pixels.length) {
    fail(`${what}: the canvas has ${actual.length} pixels, the desktop picture ${expected.pixels.length}`);
    return;
  }
  let differ = 0, first = -1;
  for (let i = 0; i < actual.length; ++i)
    if (actual[i] !== expected.pixels[i]) {
      if (first < 0) first = i;
      ++differ;
    }
  if (differ === 0) pass(`${what}: the picture equals the desktop screenshot`);
  else {
    const x = first % expected.width, y = Math.floor(first / expected.width);
    fail(`${what}: ${differ} pixels differ from the desktop screenshot, the first at (${x}, ${y}): ` +
         `${actual[first].toString(16)} instead of ${expected.pixels[first].toString(16)}`);
  }
}

async function waitTitle(page, titles, ms) {
  await page.waitForFunction((t) => t.includes(document.title), {timeout: ms, polling: 50}, titles);
  return page.title();
}

async function trace(page) {
  const text = await page.evaluate(() => pelkinPage.trace());
  return text ? JSON.parse(text) : null;
}

async function waitTrace(page, test, ms) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    last = await trace(page);
    if (last && test(last)) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  return last;
}

async function press(page, key, holdMs) {
  await page.keyboard.down(key);
  await new Promise((r) => setTimeout(r, holdMs));
  await page.keyboard.up(key);
}

async function newPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({width: 1000, height: 900});
  page.on('pageerror', (e) => fail('a script error in the page: ' + e.message));
  return page;
}

async function checkReplays(browser) {
  for (const c of config.replays) {
    const what = `${c.replay} after frame ${c.frame}`;
    const page = await newPage(browser);
    await page.goto(`${config.url}?replay=${encodeURIComponent(c.replay)}&frames=${c.frame}`);
    const title = await waitTitle(page, ['done', 'failed'], 60000);
    if (title !== 'done') {
      fail(`${what}: the page says ${await page.$eval('#messages', (e) => e.textContent)}`);
      await page.close();
      continue;
    }
    const dump = await page.$eval('#dump', (e) => e.textContent);
    const expected = fs.readFileSync(c.dump, 'utf8').trim();
    if (dump === expected) pass(`${what}: the state equals the desktop dump`);
    else {
      const a = JSON.parse(dump), b = JSON.parse(expected);
      const keys = Object.keys(b).filter((k) => JSON.stringify(a[k]) !== JSON.stringify(b[k]));
      fail(`${what}: the state differs from the desktop dump in ${keys.slice(0, 8).join(', ') || 'its text'}`);
    }
    comparePictures(what, await canvasPixels(page), decodePng(c.screenshot));
    await page.close();
  }
}

async function checkBadReplays(browser) {
  const cases = [
    ['no-such-replay.replay', 'a replay that is not there'],
    [config.badReplay, 'a replay that does not parse'],
  ];
  for (const [name, what] of cases) {
    const page = await newPage(browser);
    await page.goto(`${config.url}?replay=${encodeURIComponent(name)}&frames=10`);
    const title = await waitTitle(page, ['done', 'failed'], 30000).catch(() => 'neither');
    const lines = (await page.$eval('#messages', (e) => e.textContent)).trim().split('\n');
    if (title === 'failed' && lines.length === 1 && lines[0].includes(name))
      pass(`${what}: one line names it: ${lines[0]}`);
    else fail(`${what}: title '${title}', lines: ${JSON.stringify(lines)}`);
    await page.close();
  }
}

async function checkLivePlay(browser) {
  const page = await newPage(browser);
  await page.goto(config.url);
  await page.waitForFunction(() => pelkinPage.firstFrameAt > 0, {timeout: 30000});
  let t = await waitTrace(page, (s) => s.gameMode === 100, 5000);
  if (t && t.gameMode === 100) pass('the page shows the title');
  else fail('the page does not show the title: ' + JSON.stringify(t));
  const startShown = await page.$eval('#start', (e) => !e.hidden);
  if (startShown) pass('before a key or click the page asks for one');
  else fail('the page does not ask for a key or click before the sound starts');

  // The packed sound effects unpack to the very bytes of their WAV files.
  const sounds = await page.evaluate(async () => {
    const out = [];
    for (const f of pelkinFiles.files) {
      if (!(f[2] > 0)) continue;
      const original = new Uint8Array(await (await fetch(f[0])).arrayBuffer());
      const stored = FS.readFile('/' + f[0]);
      out.push([f[0], original.length === stored.length && original.every((b, i) => b === stored[i])]);
    }
    return out;
  });
  const wrong = sounds.filter((x) => !x[1]).map((x) => x[0]);
  if (sounds.length > 0 && wrong.length === 0) pass(`the ${sounds.length} packed sounds unpack to their WAV files`);
  else fail(`packed sounds that differ from their WAV files: ${wrong.join(', ') || '(none packed)'}`);

  // Frames come at the game's pace: 30 a second, whatever the browser's.
  const f0 = (await trace(page)).frame, t0 = Date.now();
  await new Promise((r) => setTimeout(r, 1000));
  const rate = ((await trace(page)).frame - f0) * 1000 / (Date.now() - t0);
  if (rate > 24 && rate < 33) pass(`the title runs at ${rate.toFixed(1)} frames a second`);
  else fail(`the title runs at ${rate.toFixed(1)} frames a second, not 30`);

  await press(page, 'Enter', 150);
  if (await page.$eval('#start', (e) => e.hidden)) pass('the key took the request away');
  else fail('the request for a key stays after a key');
  t = await waitTrace(page, (s) => s.gameMode === 1 && s.stageReady === 1, 8000);
  if (t && t.gameMode === 1 && t.stageWorld === 1 && t.stageLevel === 1 && t.stageArea === 0)
    pass('Enter on the title starts stage 1-1');
  else fail('Enter on the title does not lead into stage 1-1: ' + JSON.stringify(t));

  // The key started the sound, and the stage's music plays, looped.
  await page.waitForFunction(() => pelkinPage.soundState().music > 0, {timeout: 5000}).catch(() => {});
  const sound = await page.evaluate(() => pelkinPage.soundState());
  if (sound.state === 'running' && sound.music === 1) pass('the sound runs and the stage music plays');
  else fail('after the key the sound does not play as it should: ' + JSON.stringify(sound));

  // Walking right moves the camera or the player.
  const before = await trace(page);
  await press(page, 'ArrowRight', 700);
  const after = await trace(page);
  if (after['player.x'] + after.scrollX > before['player.x'] + before.scrollX) pass('the right arrow walks right');
  else fail(`the right arrow does not walk: ${JSON.stringify([before['player.x'], after['player.x']])}`);

  // A hidden tab holds the game: no frames while another tab is in front,
  // and no rush of the missed ones after.
  const other = await browser.newPage();
  await other.bringToFront();
  await new Promise((r) => setTimeout(r, 150));
  const hiddenFrom = (await trace(page)).frame;
  await new Promise((r) => setTimeout(r, 1000));
  const hiddenTo = (await trace(page)).frame;
  await page.bringToFront();
  await other.close();
  await new Promise((r) => setTimeout(r, 500));
  const back = (await trace(page)).frame;
  if (hiddenTo - hiddenFrom <= 1 && back - hiddenTo >= 8 && back - hiddenTo <= 20)
    pass(`the game pauses while its tab is hidden, then goes on at its pace (${back - hiddenTo} frames in 0.5 s)`);
  else fail(`hidden tab: frames ${hiddenFrom} to ${hiddenTo} while hidden, ${back} half a second after`);

  // Escape ends the game; the page says so and plays again on request.
  await press(page, 'Escape', 100);
  await page.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: 5000})
    .then(() => pass('Escape ends the game and the page says so'),
          () => fail('after Escape the page does not say that the game has ended'));
  await page.click('#again');
  t = await waitTrace(page, (s) => s.gameMode === 100 && s.frame > 3, 5000);
  if (t && t.gameMode === 100 && (await page.$eval('#ended', (e) => e.hidden))) pass('Play again shows the title');
  else fail('Play again does not start a new game: ' + JSON.stringify(t));
  await page.close();
}

// A replay's keys, frame by frame, as lists of scan codes.
function replayKeys(file) {
  const codes = {left: 203, right: 205, up: 200, down: 208, z: 44, enter: 28, space: 57, o: 24, f1: 59, escape: 1,
                 0: 11};
  for (let d = 1; d <= 9; ++d) codes[d] = d + 1;
  const frames = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = /^(\d+)\s+(\S+)/.exec(line);
    if (!m) continue;
    const keys = m[2] === '-' ? [] : m[2].split('+').map((k) => codes[k]);
    for (let i = 0; i < Number(m[1]); ++i) frames.push(keys);
  }
  return frames;
}

// Live play, its keys fed frame by frame from a replay in place of the
// keyboard's: the hint window holds the game and its text on the canvas until
// a real key, and the game then plays on to the desktop program's state.
async function checkLiveHintWait(browser) {
  const c = config.live;
  const page = await newPage(browser);
  await page.evaluateOnNewDocument((frames, endFrame) => {
    let real;
    Object.defineProperty(window, 'pelkinPage', {
      configurable: true,
      get() { return real; },
      set(page) {
        real = page;
        let next = 0;
        page.readKeys = (ptr) => {
          // Read as frame next + 1 begins: the state is that after frame next.
          if (next === endFrame) window.pelkinLiveState = page.trace();
          HEAPU8.fill(0, ptr, ptr + 256);
          for (const code of frames[next] || []) HEAPU8[ptr + code] = 1;
          ++next;
        };
      },
    });
  }, replayKeys(c.replayFile), c.endFrame);
  await page.goto(`${config.url}?seed=${c.seed}`);
  const stoppedAt = async () => {
    let last = -1, since = Date.now();
    while (Date.now() - since < 700) {
      const f = (await trace(page)).frame;
      if (f !== last) last = f, since = Date.now();
      await new Promise((r) => setTimeout(r, 50));
    }
    return last;
  };
  await page.waitForFunction((f) => JSON.parse(pelkinPage.trace() || '{"frame":0}').frame >= f,
                             {timeout: 30000, polling: 50}, c.waitFrame);
  const held = await stoppedAt();
  if (held === c.waitFrame) pass(`live play: the hint window holds the game at frame ${held}`);
  else fail(`live play: the game stopped at frame ${held}, not at the hint window's frame ${c.waitFrame}`);
  comparePictures('live play, waiting for a key', await canvasPixels(page), decodePng(c.textShot));
  await press(page, 'KeyX', 100);
  await page.waitForFunction(() => window.pelkinLiveState, {timeout: 30000, polling: 50}).catch(() => {});
  const live = await page.evaluate(() => window.pelkinLiveState && JSON.parse(window.pelkinLiveState));
  const expected = JSON.parse(fs.readFileSync(c.trace, 'utf8').trim().split('\n')[c.endFrame - 1]);
  if (!live) fail(`live play: the game did not go on to frame ${c.endFrame} after the key`);
  else {
    // The sounds a frame started are listed by the desktop run alone.
    const differ = Object.keys(expected).filter((k) => k !== 'sounds' &&
                                                      JSON.stringify(live[k]) !== JSON.stringify(expected[k]));
    if (differ.length === 0) pass(`live play: after a key the game plays on to the desktop state of frame ${c.endFrame}`);
    else fail(`live play: at frame ${c.endFrame} the state differs in ${differ.join(', ')}`);
  }
  await page.close();
}

async function checkMissingFiles(browser) {
  const page = await newPage(browser);
  await page.goto(config.missingUrl);
  await page.waitForFunction(() => pelkinPage.firstFrameAt > 0, {timeout: 30000}).catch(() => {});
  await new Promise((r) => setTimeout(r, 300));
  const lines = (await page.$eval('#messages', (e) => e.textContent)).trim().split('\n').filter((l) => l);
  const t = await trace(page);
  for (const name of config.missingFiles) {
    const named = lines.filter((l) => l.includes(name));
    if (named.length === 1) pass(`a missing ${name} is named in one line: ${named[0]}`);
    else fail(`a missing ${name} is named in ${named.length} lines: ${JSON.stringify(lines)}`);
  }
  if (lines.length === config.missingFiles.length) pass('no other line is shown');
  else fail('more lines than missing files: ' + JSON.stringify(lines));
  if (t && t.gameMode === 100 && t.frame > 0) pass('without them the game still runs');
  else fail('without them the game does not run: ' + JSON.stringify(t));
  await page.close();
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pelkin-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: config.chromium,
      headless: true,
      args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
             '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
             '--autoplay-policy=user-gesture-required'],
    });
    await checkReplays(browser);
    await checkBadReplays(browser);
    await checkLivePlay(browser);
    await checkLiveHintWait(browser);
    await checkMissingFiles(browser);
  } catch (e) {
    fail('the check stopped: ' + (e && e.stack ? e.stack : e));
  } finally {
    if (browser) await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(failures ? `web check FAILED: ${failures} failure(s)` : 'web check passed');
  process.exit(failures ? 1 : 0);
})();
