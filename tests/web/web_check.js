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
//   - the sound effects packed for the download unpack to the same bytes,
//     every sound decodes to the length the game gives it, and the first
//     picture comes before the music has arrived;
//   - a bad frames= or seed= without a replay is named and ignored, a
//     16-digit seed is taken, a missing pelkin.wasm is named as missing;
//   - taps shorter than a frame reach the game; on a phone the touch
//     controls play and keep off the picture; the panel and the fullscreen
//     button never cover the picture; a new pixel ratio refits it; a pad's
//     button starts the game and asks for the sound.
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

// Once the page has taken a new size (or pixel ratio) and drawn a frame
// with it: a loaded machine can take seconds.
async function settle(page, w, h, ratio) {
  await page.waitForFunction((w, h, ratio) => innerWidth === w && innerHeight === h && devicePixelRatio === ratio,
                             {timeout: 20000, polling: 50}, w, h, ratio);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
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
    for (const s of pelkinFiles.sounds) {
      const pack = s.files.find((f) => f[2] === 'pack');
      if (!pack) continue;
      const bytes = async (p) => new Uint8Array(await (await fetch(p)).arrayBuffer());
      const original = await bytes(s.path), unpacked = await pelkinPage.unpackSound(await bytes(pack[0]));
      out.push([s.path, original.length === unpacked.length && original.every((b, i) => b === unpacked[i])]);
    }
    return out;
  });
  const wrong = sounds.filter((x) => !x[1]).map((x) => x[0]);
  if (sounds.length > 0 && wrong.length === 0) pass(`the ${sounds.length} packed sounds unpack to their WAV files`);
  else fail(`packed sounds that differ from their WAV files: ${wrong.join(', ') || '(none packed)'}`);

  // Every sound decodes in the page to as long as the game measures it
  // (the Opus files keep the music's loop on the beat and the effects'
  // lengths), and none arrived before the first picture.
  await page.waitForFunction(() => pelkinPage.soundsArrived === pelkinFiles.sounds.length, {timeout: 20000})
    .catch(() => {});
  const lengths = await page.evaluate(() => pelkinFiles.sounds.map((s) => {
    const b = pelkinPage.soundBuffer(s.path);
    return [s.path, s.ms, b ? Math.round(b.duration * 1000) : -1];
  }));
  const off = lengths.filter((x) => Math.abs(x[1] - x[2]) > 1);
  if (lengths.length > 0 && off.length === 0) pass(`the ${lengths.length} sounds decode to the lengths the game gives them`);
  else fail('sounds whose decoded length is not the game\'s (path, game ms, decoded ms): ' + JSON.stringify(off));
  const timing = await page.evaluate(() => {
    const first = pelkinPage.firstFrameAt;
    const music = performance.getEntriesByType('resource').filter((e) => /\/BGM\//.test(e.name));
    return {first, music: music.map((e) => [e.name.replace(/.*\//, ''), Math.round(e.startTime), Math.round(e.responseEnd)])};
  });
  const early = timing.music.filter((m) => m[2] <= timing.first);
  if (timing.music.length > 0 && early.length === 0)
    pass(`the first picture (${timing.first.toFixed(0)} ms) came before any music had arrived ` +
         `(the first at ${Math.min(...timing.music.map((m) => m[2]))} ms)`);
  else fail(`music arrived before the first picture at ${timing.first}: ${JSON.stringify(timing.music)}`);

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
  // The sounds come after the first picture: a missing one is named once
  // its files have been asked for.
  await page.waitForFunction(() => pelkinPage.soundsArrived === pelkinFiles.sounds.length, {timeout: 20000})
    .catch(() => {});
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

// The page's own settings without a replay: a bad frames= or seed= is named
// in one line and the game plays on; a seed of the desktop program's range
// (16 digits) is taken; a missing pelkin.wasm is named as missing.
async function checkPageSettings(browser) {
  const cases = [
    ['?frames=abc', 'frames=abc', 'a bad frames= without a replay'],
    ['?seed=12x', 'seed=12x', 'a bad seed= without a replay'],
    ['?seed=1234567890123456', '', 'a 16-digit seed'],
  ];
  for (const [query, named, what] of cases) {
    const page = await newPage(browser);
    await page.goto(config.url + query);
    const t = await waitTrace(page, (x) => x.gameMode === 100 && x.frame > 5, 30000);
    const lines = (await page.$eval('#messages', (e) => e.textContent)).trim().split('\n').filter((l) => l);
    const ok = t && t.gameMode === 100 && (named ? lines.length === 1 && lines[0].includes(named) : lines.length === 0);
    if (ok) pass(`${what}: the title plays${named ? ', and one line names it: ' + lines[0] : ', nothing said'}`);
    else fail(`${what}: state ${JSON.stringify(t && t.gameMode)}, lines ${JSON.stringify(lines)}`);
    await page.close();
  }
  const page = await newPage(browser);
  page.removeAllListeners('pageerror');
  await page.goto(config.noWasmUrl);
  const title = await waitTitle(page, ['failed'], 30000).catch(() => 'not failed');
  const lines = (await page.$eval('#messages', (e) => e.textContent)).trim().split('\n');
  if (title === 'failed' && lines.length === 1 && /cannot load 'pelkin\.wasm'/.test(lines[0]))
    pass(`a missing pelkin.wasm is named as missing: ${lines[0]}`);
  else fail(`a missing pelkin.wasm: title '${title}', lines ${JSON.stringify(lines)}`);
  await page.close();
}

// Taps of the keyboard shorter than a frame, pressed and let go right after
// a frame has read the keys (the next reads them 33 ms later): each reaches
// the game. Enter on the title starts 1-1; left and right turn the hero.
async function checkShortTaps(browser) {
  const page = await newPage(browser);
  await page.goto(config.url);
  await page.waitForFunction(() => pelkinPage.firstFrameAt > 0, {timeout: 30000});
  await waitTrace(page, (s) => s.gameMode === 100 && s.frame > 10, 5000);
  // In the page: wait for a new frame, then press and let go at once.
  const tapAfterFrame = (code) => page.evaluate((code) => new Promise((done) => {
    const frame = () => JSON.parse(pelkinPage.trace()).frame;
    const first = frame();
    const look = () => {
      if (frame() === first) return setTimeout(look, 1);
      window.dispatchEvent(new KeyboardEvent('keydown', {code, key: code}));
      window.dispatchEvent(new KeyboardEvent('keyup', {code, key: code}));
      done(frame());
    };
    look();
  }), code);
  await tapAfterFrame('Enter');
  let t = await waitTrace(page, (s) => s.gameMode === 1 && s.stageReady === 1, 8000);
  if (t && t.gameMode === 1) pass('a tap of Enter between two frames starts the game');
  else fail('a tap of Enter between two frames is lost: ' + JSON.stringify(t && t.gameMode));
  // The stage's opening takes no keys: the first tap waits for it. Then
  // taps of left and right in turn: each turns the hero round (a frame that
  // holds left or right turns him; a jump would need two frames of the key).
  await new Promise((r) => setTimeout(r, 2000));
  let turned = 0;
  const facings = [];
  for (let i = 0; i < 6; ++i) {
    const want = i % 2 === 0 ? 0 : 1;
    await tapAfterFrame(want === 0 ? 'ArrowLeft' : 'ArrowRight');
    const after = await waitTrace(page, (s) => s['player.facing'] === want, 400);
    facings.push(after && after['player.facing']);
    if (after && after['player.facing'] === want) ++turned;
    await new Promise((r) => setTimeout(r, 100));
  }
  if (turned === 6) pass('6 of 6 taps of left and right between two frames turn the hero round');
  else fail(`${turned} of 6 taps of left and right between two frames turn the hero (facing ${JSON.stringify(facings)})`);
  await page.close();
}

// A phone: the touch controls show, a touch starts the sound's request, a
// tap on the on-screen right walks the hero right, and the controls sit
// below the picture (a tall screen) or beside it (a wide one).
async function checkTouch(browser) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => fail('a script error in the page: ' + e.message));
  await page.emulate({userAgent: await browser.userAgent(),
                      viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}});
  await page.goto(config.url);
  await page.waitForFunction(() => pelkinPage.firstFrameAt > 0, {timeout: 30000});
  await waitTrace(page, (s) => s.gameMode === 100 && s.frame > 5, 5000);
  const rect = (id) => page.$eval('#' + id, (e) => { const r = e.getBoundingClientRect();
    return e.closest('[hidden]') ? null : {x: r.x, y: r.y, w: r.width, h: r.height}; });
  const centre = (r) => ({x: r.x + r.w / 2, y: r.y + r.h / 2});
  const meets = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  let right = await rect('t-right');
  if (!right) {   // a screen that does not say it is touched first shows them at the first touch
    const screen = await rect('screen');
    await page.touchscreen.tap(screen.x + screen.w / 2, screen.y + screen.h / 2);
    right = await rect('t-right');
  }
  if (right) pass('a touch screen shows the touch controls');
  else return fail('a touch screen shows no touch controls'), page.close();
  const screen = await rect('screen');
  const over = [];
  for (const id of ['t-left', 't-right', 't-down', 't-jump', 't-start', 't-size'])
    if (meets(await rect(id), screen)) over.push(id);
  if (over.length === 0) pass('on a tall phone the touch controls are below the picture');
  else fail('touch controls over the picture on a tall phone: ' + over.join(', '));

  const start = centre(await rect('t-start'));
  await page.touchscreen.tap(start.x, start.y);
  const t = await waitTrace(page, (s) => s.gameMode === 1 && s.stageReady === 1, 8000);
  if (t && t.gameMode === 1) pass('a tap on START starts the game');
  else fail('a tap on START does not start the game: ' + JSON.stringify(t && t.gameMode));
  const sound = await page.evaluate(() => pelkinPage.soundState().state);
  if (sound === 'running') pass('the first touch started the sound');
  else fail(`after the first touch the sound is ${sound}`);
  await new Promise((r) => setTimeout(r, 2000));   // the stage's opening takes no keys
  const before = await trace(page);
  const c = centre(right);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: c.x, y: c.y}]});
  await new Promise((r) => setTimeout(r, 600));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  const after = await trace(page);
  if (after['player.x'] + after.scrollX > before['player.x'] + before.scrollX)
    pass(`holding the on-screen right walks the hero right (${before['player.x']} to ${after['player.x']})`);
  else fail(`the on-screen right does not walk: ${JSON.stringify([before['player.x'], after['player.x']])}`);

  await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await settle(page, 844, 390, 3);
  const wide = await rect('screen');
  const overWide = [];
  for (const id of ['t-left', 't-right', 't-down', 't-jump', 't-start', 't-size'])
    if (meets(await rect(id), wide)) overWide.push(id);
  if (overWide.length === 0) pass('on a wide phone the touch controls are beside the picture');
  else fail('touch controls over the picture on a wide phone: ' + overWide.join(', '));
  await page.close();
}

// The panel asking for a key and the fullscreen button never cover the
// picture, at the sizes players met and a phone's; the picture is refitted
// when only the screen's pixel ratio changes (another monitor).
async function checkLayout(browser) {
  const page = await newPage(browser);
  await page.goto(config.url);
  await page.waitForFunction(() => pelkinPage.firstFrameAt > 0, {timeout: 30000});
  const boxes = () => page.evaluate(() => {
    const r = (id) => { const b = document.getElementById(id).getBoundingClientRect();
      return {x: b.x, y: b.y, w: b.width, h: b.height}; };
    return {screen: r('screen'), start: r('start'), button: r('fullscreen'),
            startShown: !document.getElementById('start').hidden, w: innerWidth, h: innerHeight};
  });
  const meets = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  for (const [w, h, ratio] of [[1920, 1080, 1], [1280, 720, 1], [1000, 900, 1], [390, 844, 3], [844, 390, 3]]) {
    await page.setViewport({width: w, height: h, deviceScaleFactor: ratio});
    await settle(page, w, h, ratio);
    const b = await boxes();
    const inside = b.screen.x >= 0 && b.screen.y >= 0 && b.screen.x + b.screen.w <= w + 0.01 &&
                   b.screen.y + b.screen.h <= h + 0.01;
    const covered = [b.startShown && meets(b.start, b.screen) ? 'the panel' : '',
                     meets(b.button, b.screen) ? 'the button' : ''].filter((x) => x);
    if (b.startShown && inside && covered.length === 0)
      pass(`${w}x${h}: the panel and the button are clear of the ${b.screen.w}x${b.screen.h} picture`);
    else fail(`${w}x${h}: ${covered.join(' and ') || 'nothing'} over the picture ${JSON.stringify(b)}`);
  }
  await page.setViewport({width: 1000, height: 700, deviceScaleFactor: 1});
  await settle(page, 1000, 700, 1);
  const before = (await boxes()).screen.w;
  const cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setDeviceMetricsOverride', {width: 1000, height: 700, deviceScaleFactor: 1.5, mobile: false});
  await settle(page, 1000, 700, 1.5);
  const after = (await boxes()).screen.w;
  if (before === 480 && after === 640)
    pass('a change of the pixel ratio alone refits the picture (480 to 640 CSS pixels: 2 screen pixels each)');
  else fail(`after the pixel ratio went from 1 to 1.5 the picture is ${after} CSS pixels wide (was ${before})`);
  // Every page size and ratio: the strip is free and the controls keep off
  // the picture wherever the layout says there is room for them.
  const bad = await page.evaluate(() => {
    const out = [];
    const meets = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
    for (let w = 300; w <= 2600; w += 37)
      for (let h = 300; h <= 1500; h += 31)
        for (const ratio of [1, 1.25, 1.5, 2, 3])
          for (const size of [0, 1, 2]) {
            const l = pelkinPage.layoutFor(w, h, ratio, true, size);
            const pic = [l.left, l.top, l.w, l.h];
            if (l.top < 0 || l.left < 0 || l.top + l.h > h - 44 + 1e-6 || l.left + l.w > w + 1e-6)
              out.push([w, h, ratio, 'picture', pic]);
            if (!l.over) for (const id in l.controls) if (meets(l.controls[id], pic)) out.push([w, h, ratio, id]);
          }
    return out.slice(0, 5);
  });
  if (bad.length === 0) pass('at every page size the picture leaves the strip free and the controls keep off it where there is room');
  else fail('layouts that cover: ' + JSON.stringify(bad));
  await page.close();
}

// A game pad alone: its first button press takes the request for a key away
// and asks for the sound (a pad stands in for the browser's own).
async function checkPad(browser) {
  const page = await newPage(browser);
  await page.evaluateOnNewDocument(() => {
    const pad = {connected: true, id: 'test pad', index: 0, axes: [0, 0, 0, 0],
                 buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
    window.testPad = pad;
    navigator.getGamepads = () => [pad];
  });
  await page.goto(config.url);
  await page.waitForFunction(() => pelkinPage.firstFrameAt > 0, {timeout: 30000});
  await waitTrace(page, (s) => s.gameMode === 100 && s.frame > 5, 5000);
  // Held for a few of the browser's frames: a pad is looked at, not heard.
  await page.evaluate(() => { testPad.buttons[9] = {pressed: true, value: 1}; });
  await new Promise((r) => setTimeout(r, 200));
  await page.evaluate(() => { testPad.buttons[9] = {pressed: false, value: 0}; });
  const t = await waitTrace(page, (s) => s.gameMode === 1, 8000);
  const asked = await page.evaluate(() => ({panel: document.getElementById('start').hidden,
                                            sound: pelkinPage.soundState().state}));
  if (t && t.gameMode === 1 && asked.panel && asked.sound !== 'none')
    pass(`a tap of the pad's Start starts the game and asks for the sound (${asked.sound})`);
  else fail(`the pad's Start: mode ${t && t.gameMode}, ${JSON.stringify(asked)}`);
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
    await checkPageSettings(browser);
    await checkShortTaps(browser);
    await checkTouch(browser);
    await checkLayout(browser);
    await checkPad(browser);
  } catch (e) {
    fail('the check stopped: ' + (e && e.stack ? e.stack : e));
  } finally {
    if (browser) await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(failures ? `web check FAILED: ${failures} failure(s)` : 'web check passed');
  process.exit(failures ? 1 : 0);
})();
