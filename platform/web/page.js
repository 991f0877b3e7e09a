// The page around the game: the downloads with their loading bar, the
// picture on the canvas and its size, the keyboard and the first game pad,
// Web Audio, fullscreen, the hidden tab, and the end of a game. pelkin.js
// carries this before the module's own loader; the web kit
// (platform/web/kit_web.cpp) and the page's frame loop
// (program/web/web_main.cpp) call into `pelkinPage`.
//
// `pelkinFiles` (written by tools/web.sh into the page) lists the game's data
// files with their sizes (and the sizes of their packed twins), and the size
// of pelkin.wasm.
// The page around the game: the downloads with their loading bar, the
// picture on the canvas and its place on the page, the keyboard, the touch
// controls and the first game pad, Web Audio, fullscreen, the hidden tab, and
// the end of a game. pelkin.js carries this before the module's own loader;
// the web kit (platform/web/kit_web.cpp) and the page's frame loop
// (program/web/web_main.cpp) call into `pelkinPage`.
//
// `pelkinFiles` (written by tools/web.sh into the page) lists the program's
// size, the pictures with their sizes, and every sound with its length as the
// game measures it and the files the page can play it from (Ogg Opus first,
// then the packed or plain file). The page's own script (index.html) has
// already started the downloads the first picture needs (`pelkinEarly`).
//
// The first picture needs only the program and the pictures: the game knows
// every sound's length from the list, and the sounds themselves are fetched
// once the title is up, the first needed first; a sound asked for before it
// is there is silent (looped music starts when it arrives).
var pelkinPage = (function () {
  'use strict';
  var page = {};
  var el = function (id) { return document.getElementById(id); };
  var params = new URLSearchParams(location.search);

  // ---- messages ----
  var shownLines = {};
  page.message = function (line) {
    if (shownLines[line]) return;
    shownLines[line] = true;
    el('messages').textContent += line + '\n';
  };

  // ---- what the page was asked to do ----
  // ?replay=NAME&frames=N[&seed=S]: run replays/NAME as fast as possible,
  // silently, and after frame N show that frame's state and picture. The
  // seed is read by the program, by the desktop program's rule for --seed.
  // Without a replay a bad frames= is named and ignored.
  page.replayName = params.get('replay');
  page.replayMode = page.replayName !== null;
  page.frames = -1;
  page.seedText = params.get('seed') || '';
  // The game's texts in the first of the browser's languages the game speaks
  // (?language=CODE chooses one), else English.
  page.language = (function () {
    var spoken = ['en', 'de', 'fr', 'es', 'ja'];
    var asked = params.get('language');
    var wanted = asked !== null ? [asked] : (navigator.languages || [navigator.language || 'en']);
    for (var i = 0; i < wanted.length; ++i) {
      var base = String(wanted[i]).toLowerCase().split(/[-_]/)[0];
      if (spoken.indexOf(base) >= 0) return base;
    }
    return 'en';
  })();
  page.setupError = '';
  (function () {
    var f = params.get('frames');
    if (f !== null) {
      f = f.slice(0, 40);   // a long value is named by its first 40 characters
      if (/^[0-9]{1,9}$/.test(f) && Number(f) > 0) page.frames = Number(f);
      else if (page.replayMode) page.setupError = "pelkin: the page's frames=" + f + ' is not a frame number (1 or more)';
      else page.message("pelkin: the page's frames=" + f + ' is not a frame number (1 or more) (ignored)');
    }
    if (page.replayMode && !page.replayName) page.setupError = "pelkin: the page's replay= names no replay";
  })();

  // A failure that stops the page: one line, and the title says so.
  page.fail = function (line) {
    el('loading').hidden = true;
    el('start').hidden = true;
    page.message(line);
    page.failed = true;
    document.title = 'failed';
  };

  // ---- downloads ----
  var manifest = typeof pelkinFiles === 'object' ? pelkinFiles : {};
  manifest.pictures = manifest.pictures || [];
  manifest.sounds = manifest.sounds || [];
  // The message file of the page's language comes with the pictures.
  (manifest.texts || []).forEach(function (f) {
    if (f[0] === 'locale/' + page.language + '.mo') manifest.pictures.push(f);
  });
  var early = typeof pelkinEarly === 'object' ? pelkinEarly : {};
  var total = manifest.wasm || 0, received = 0;
  manifest.pictures.forEach(function (f) { total += f[1]; });
  var barDone = false;
  function progress(n) {
    if (barDone) return;
    received += n;
    el('bar').firstChild.style.width = Math.min(100, total ? 100 * received / total : 100) + '%';
  }
  // A file's bytes; `counted` adds them to the loading bar. A file that is
  // not there fails with an error saying so (`missing` set).
  function download(path, counted) {
    var started = early[path] || fetch(path);
    delete early[path];
    return started.then(function (r) {
      if (!r.ok) {
        var e = new Error(r.status === 404 ? 'no such file' : r.status + ' ' + r.statusText);
        e.missing = true;
        throw e;
      }
      if (!r.body || !r.body.getReader) {
        return r.arrayBuffer().then(function (b) { if (counted) progress(b.byteLength); return new Uint8Array(b); });
      }
      var reader = r.body.getReader(), chunks = [], length = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var out = new Uint8Array(length), at = 0;
            chunks.forEach(function (c) { out.set(c, at); at += c.length; });
            return out;
          }
          chunks.push(part.value);
          length += part.value.length;
          if (counted) progress(part.value.length);
          return pump();
        });
      }
      return pump();
    }, function (e) {
      var err = new Error('cannot be fetched (' + (e && e.message ? e.message : e) + ')');
      err.missing = true;
      throw err;
    });
  }

  // The sound effects come packed where the browser can unzip a download
  // (tools/web_pack_sounds.py): the very bytes of the WAV file.
  var canUnzip = typeof DecompressionStream === 'function';
  function gunzip(bytes) {
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }
  // A WAV file's samples come back from the error of a straight-line guess
  // from the two samples before (zigzag coded, low bytes then high bytes).
  page.unpackSound = function (packed) {
    return gunzip(packed).then(function (b) {
      var v = new DataView(b.buffer, b.byteOffset, b.byteLength);
      if (b.length < 14 || String.fromCharCode(b[0], b[1], b[2], b[3]) !== 'PKWZ')
        throw new Error('not a packed sound');
      var head = v.getUint32(4, true), count = v.getUint32(8, true), channels = v.getUint16(12, true);
      var low = 14 + head, high = low + count, tail = high + count;
      if (tail > b.length || channels < 1) throw new Error('a packed sound cut short');
      var out = new Uint8Array(head + 2 * count + (b.length - tail));
      out.set(b.subarray(14, low), 0);
      var s = new Int16Array(count);   // wraps as the packer's arithmetic does
      var k = 0;
      for (; k < count && k < 2 * channels; ++k) {
        var z0 = b[low + k] | (b[high + k] << 8);
        s[k] = (k >= channels ? 2 * s[k - channels] : 0) + ((z0 >>> 1) ^ -(z0 & 1));
      }
      for (; k < count; ++k) {
        var z = b[low + k] | (b[high + k] << 8);
        s[k] = 2 * s[k - channels] - s[k - 2 * channels] + ((z >>> 1) ^ -(z & 1));
      }
      for (k = 0; k < count; ++k) {   // little-endian, as in the file
        out[head + 2 * k] = s[k] & 255;
        out[head + 2 * k + 1] = (s[k] >> 8) & 255;
      }
      out.set(b.subarray(tail), head + 2 * count);
      return out;
    });
  };

  page.times = {};   // milliseconds after navigation: downloads done, program started
  page.wasmBytes = download('pelkin.wasm', true).then(function (b) { page.times.wasm = performance.now(); return b; });
  // Each picture, or null when it cannot be had: the game then names it
  // (as the desktop game names a missing file) and plays on without it.
  page.picturesReady = Promise.all(manifest.pictures.map(function (f) {
    return download(f[0], true).then(function (b) { return [f[0], b]; }, function () { return [f[0], null]; });
  }));
  page.replayText = null;
  page.replayReady = !page.replayMode || page.setupError ? Promise.resolve() :
    fetch('replays/' + encodeURIComponent(page.replayName)).then(function (r) {
      if (!r.ok) throw new Error(r.status === 404 ? 'no such file' : r.status + ' ' + r.statusText);
      return r.text();
    }).then(function (text) { page.replayText = text; }, function (e) {
      page.setupError = "pelkin: cannot read replay 'replays/" + page.replayName + "' (" + e.message + ')';
    });

  // Puts the downloaded pictures where the game opens them.
  page.storeFiles = function (list) {
    list.forEach(function (entry) {
      var path = entry[0], bytes = entry[1];
      if (!bytes) return;
      var slash = path.lastIndexOf('/');
      if (slash > 0) FS.createPath('/', path.substring(0, slash), true, true);
      FS.writeFile('/' + path, bytes);
    });
    page.times.pictures = performance.now();
    barDone = true;
    el('loading').hidden = true;
    if (!page.replayMode && !page.started) el('start').hidden = false;
    layout();
  };

  // ---- the picture ----
  var canvas = el('screen');
  var context = canvas.getContext('2d', {alpha: false});
  var image = context.createImageData(480, 420);
  page.firstFrameAt = 0;
  // RGBA bytes of the 480 x 420 picture at `ptr` in the module's memory.
  page.present = function (ptr) {
    image.data.set(HEAPU8.subarray(ptr, ptr + 480 * 420 * 4));
    context.putImageData(image, 0, 0);
    if (!page.firstFrameAt) {
      page.firstFrameAt = performance.now();
      if (!page.replayMode) setTimeout(fetchSounds, 0);
    }
  };

  // ---- the page's layout ----
  // The picture: whole device pixels per game pixel where it fits, else as
  // large as fits with its proportions kept; black around it. A strip at the
  // bottom holds the "click or press a key" panel and the fullscreen button,
  // which never cover the picture: the picture is centred when the margin
  // below it is as tall as the strip, else it moves up, else it is fitted
  // above the strip. The touch controls go beside the picture (a wide
  // screen) or below it (a tall one) where there is room, else over its
  // bottom corners, translucent.
  var kStrip = 44;          // CSS pixels at the bottom for the panel and the button
  var kGap = 10;
  var touchSizes = [0.8, 1, 1.25];
  var touchSize = 1;
  try {
    var saved = Number(localStorage.getItem('pelkin2.touchSize'));
    if (saved >= 0 && saved < touchSizes.length && Math.floor(saved) === saved) touchSize = saved;
  } catch (e) {}
  var touchShown = false;

  // On a touch screen (a phone) a whole number that leaves a quarter of the
  // room unused gives way to the largest size that fits: sharp where each
  // game pixel is 3 or more screen pixels, smooth below.
  function fitScale(w, h, ratio, fill) {
    var most = Math.min(w * ratio / 480, h * ratio / 420);
    var scale = Math.floor(most + 1e-6);
    if (scale >= 1 && !(fill && scale < 0.75 * most))
      return {w: 480 * scale / ratio, h: 420 * scale / ratio, smooth: false};
    var s = Math.max(0, Math.min(w / 480, h / 420));
    return {w: Math.max(1, Math.floor(480 * s)), h: Math.max(1, Math.floor(420 * s)), smooth: most < 3};
  }
  // The places of everything, in CSS pixels, for a page of w x h at `ratio`
  // device pixels per CSS pixel.
  page.layoutFor = function (w, h, ratio, touch, size) {
    var fit = fitScale(w, h, ratio, touch);
    if ((h - fit.h) / 2 < kStrip && h - fit.h < kStrip) fit = fitScale(w, h - kStrip, ratio, touch);
    // On whole device pixels, so that every game pixel is as wide as the next.
    var snap = function (v) { return Math.floor(v * ratio) / ratio; };
    var out = {w: fit.w, h: fit.h, smooth: fit.smooth, left: snap((w - fit.w) / 2), top: 0};
    out.top = snap((h - fit.h) / 2 >= kStrip ? (h - fit.h) / 2 : Math.max(0, (h - kStrip - fit.h) / 2));
    if (!touch) return out;
    // A control is `b` CSS pixels across: the left cluster holds left and
    // right side by side with down above them, the right cluster jump with
    // start above it.
    var b = Math.round(Math.max(44, Math.min(110, Math.min(w, h) * 0.15)) * touchSizes[size]);
    var clusterW = 2.1 * b + kGap, clusterH = Math.max(1.8 * b + kGap, 1.55 * b + 2 * kGap + 30);
    var beside = (w - fit.w) / 2 >= clusterW + 2 * kGap;
    var below = h - kStrip - fit.h >= clusterH + 2 * kGap;
    if (!beside && below) out.top = snap(Math.max(0, Math.min(out.top, h - kStrip - clusterH - 2 * kGap - fit.h)));
    // Left and right side by side at the bottom left with down above them;
    // jump at the bottom right with start (and the controls' size) above.
    var y = h - kStrip - kGap - b, x = kGap;
    out.over = !beside && !below;
    out.controls = {
      't-left': [x, y, b, b],
      't-right': [x + b + kGap, y, b, b],
      't-down': [x + (b + kGap) / 2 + b * 0.1, y - kGap - b * 0.8, b * 0.8, b * 0.8],
      't-jump': [w - x - b * 1.15, y - b * 0.15, b * 1.15, b * 1.15],
      't-start': [w - x - b * 1.15 - kGap - b * 0.9, y - kGap - b * 0.55, b * 0.9, b * 0.5],
      't-size': [w - x - 30, y - kGap - b * 0.55 - kGap - 30, 30, 30],
    };
    return out;
  };
  function place(node, r) {
    node.style.left = r[0] + 'px';
    node.style.top = r[1] + 'px';
    node.style.width = r[2] + 'px';
    node.style.height = r[3] + 'px';
  }
  function layout() {
    var ratio = laidOutRatio = window.devicePixelRatio || 1;
    var w = window.innerWidth, h = window.innerHeight;
    var l = page.layoutFor(w, h, ratio, touchShown, touchSize);
    place(canvas, [l.left, l.top, l.w, l.h]);
    canvas.classList.toggle('smooth', l.smooth);
    var touch = el('touch');
    touch.hidden = !l.controls;
    if (!l.controls) return;
    touch.classList.toggle('over', l.over);
    for (var id in l.controls) place(el(id), l.controls[id]);
  }
  page.layout = layout;
  window.addEventListener('resize', layout);
  // A change of the screen's pixels per CSS pixel alone (the window moved to
  // another monitor) fires no resize, and not every browser tells of it
  // otherwise: the ratio is looked at every frame the browser draws.
  var laidOutRatio = window.devicePixelRatio || 1;
  function watchRatio() {
    if ((window.devicePixelRatio || 1) !== laidOutRatio) {
      laidOutRatio = window.devicePixelRatio || 1;
      layout();
    }
    requestAnimationFrame(watchRatio);
  }
  requestAnimationFrame(watchRatio);
  layout();

  function toggleFullscreen() {
    var d = document, root = d.documentElement;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      (d.exitFullscreen || d.webkitExitFullscreen).call(d);
    } else {
      var go = root.requestFullscreen || root.webkitRequestFullscreen;
      if (go) {
        var done = go.call(root);
        if (done && done.catch) done.catch(function () {});
      }
    }
  }
  el('fullscreen').addEventListener('click', function (e) { toggleFullscreen(); e.currentTarget.blur(); });

  // ---- keys ----
  // The game's keys by the key's place on the keyboard, as the desktop game
  // reads them with its default settings: the numeric pad's arrows walk,
  // jump and go down like the arrow keys.
  var gameKeys = {
    Escape: 1, Digit0: 11, KeyO: 24, Enter: 28, NumpadEnter: 28, KeyZ: 44, Space: 57, F1: 59,
    ArrowUp: 200, ArrowLeft: 203, ArrowRight: 205, ArrowDown: 208,
    Numpad8: 200, Numpad4: 203, Numpad6: 205, Numpad2: 208,
  };
  for (var d = 1; d <= 9; ++d) gameKeys['Digit' + d] = d + 1;
  // What is held now, and what went down since the last frame read the
  // keys: a key pressed and let go between two frames counts as held in the
  // next one, so a tap shorter than a frame is never lost. Both by scan code.
  var held = {};        // keyboard keys held, by the key's code ('KeyZ')
  var touchHeld = {};   // scan codes held by touches
  var latched = {};     // scan codes pressed since the last frame
  page.presses = 0;   // keys, clicks, touches and pad buttons pressed so far
  page.started = page.replayMode;

  window.addEventListener('keydown', function (e) {
    if (e.code === 'F11') {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    // Only the game's own keys are kept from the browser, and not with Ctrl,
    // Alt or the system key (the browser's shortcuts).
    if (gameKeys[e.code] && !e.ctrlKey && !e.altKey && !e.metaKey) e.preventDefault();
    if (page.replayMode) return;
    if (page.ended && !e.repeat && (e.code === 'Enter' || e.code === 'Space')) {
      e.preventDefault();
      page.playAgain();
      return;
    }
    held[e.code] = true;
    if (gameKeys[e.code]) latched[gameKeys[e.code]] = true;
    if (!e.repeat) ++page.presses;
    page.gesture();
  });
  window.addEventListener('keyup', function (e) {
    if (gameKeys[e.code] && !e.ctrlKey && !e.altKey && !e.metaKey) e.preventDefault();
    delete held[e.code];
  });
  window.addEventListener('blur', function () { held = {}; touchHeld = {}; latched = {}; });
  window.addEventListener('mousedown', function (e) {
    if (page.replayMode || e.target.closest('button, #touch')) return;
    ++page.presses;
    page.gesture();
  });

  // ---- touch ----
  // Each finger holds the control under it, and a finger that slides from
  // one control to another (left to right) holds the new one.
  var touchControls = {'t-left': 203, 't-right': 205, 't-down': 208, 't-jump': 44, 't-start': 28};
  function controlAt(x, y) {
    var node = document.elementFromPoint(x, y);
    return node && touchControls[node.id] ? node : null;
  }
  function readTouches(e) {
    var now = {};
    for (var i = 0; i < e.touches.length; ++i) {
      var node = controlAt(e.touches[i].clientX, e.touches[i].clientY);
      if (node) now[touchControls[node.id]] = node;
    }
    for (var code in now) {
      if (!touchHeld[code]) latched[code] = true;
      now[code].classList.add('down');
    }
    for (var id in touchControls)
      if (!now[touchControls[id]]) el(id).classList.remove('down');
    touchHeld = {};
    for (code in now) touchHeld[code] = true;
  }
  function showTouch() {
    if (touchShown || page.replayMode) return;
    touchShown = true;
    el('start').textContent = 'Touch the screen or press a key';
    layout();
  }
  page.showTouch = showTouch;
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) showTouch();
  window.addEventListener('touchstart', function (e) {
    showTouch();
    if (!page.replayMode) {
      ++page.presses;
      page.gesture();
    }
    if (e.target.closest && e.target.closest('#touch')) {
      if (e.target.id === 't-size') {
        touchSize = (touchSize + 1) % touchSizes.length;
        try { localStorage.setItem('pelkin2.touchSize', String(touchSize)); } catch (x) {}
        layout();
      }
      e.preventDefault();   // no mouse events, no zoom, no scrolling
      readTouches(e);
    }
  }, {passive: false});
  ['touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    window.addEventListener(type, function (e) {
      if (e.target.closest && e.target.closest('#touch')) e.preventDefault();
      readTouches(e);
      // Browsers let a page's sound start at the end of a touch (not at
      // its start): ask again then.
      if (type === 'touchend' && !page.replayMode) page.gesture();
    }, {passive: false});
  });

  // ---- the first game pad ----
  // The d-pad and the left stick walk, jump and go down, the south face
  // button jumps, Start starts. The pad is looked at every frame the browser
  // draws (and with each game frame), so a button pressed and let go between
  // two game frames is latched like a key.
  var stickThreshold = 16000 / 32767;
  var padWas = 0;
  var padNow = null;
  function firstPad() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; pads && i < pads.length; ++i)
      if (pads[i] && pads[i].connected) return pads[i];
    return null;
  }
  function padState() {
    var pad = firstPad();
    if (!pad) return (padNow = null);
    var b = function (i) {
      var x = pad.buttons[i];
      return !!x && (x.pressed || x.value > 0.5);
    };
    var ax = pad.axes[0] || 0, ay = pad.axes[1] || 0;
    var s = {};
    s[200] = b(12) || ay < -stickThreshold;
    s[208] = b(13) || ay > stickThreshold;
    s[203] = b(14) || ax < -stickThreshold;
    s[205] = b(15) || ax > stickThreshold;
    s[44] = b(0);
    s[28] = b(9);
    for (var code in s) if (s[code]) latched[code] = true;
    var mask = 0;
    for (var i = 0; i < pad.buttons.length && i < 31; ++i) if (b(i)) mask |= 1 << i;
    s.any = mask !== 0;
    if (mask & ~padWas) {   // a button went down since the last look: it also starts the sound
      ++page.presses;
      if (!page.replayMode) page.gesture();
    }
    padWas = mask;
    return (padNow = s);
  }
  function watchPad() {
    if (firstPad()) padState();
    requestAnimationFrame(watchPad);
  }
  if (!page.replayMode && navigator.getGamepads) {
    window.addEventListener('gamepadconnected', function () { padState(); });
    requestAnimationFrame(watchPad);
  }

  // The game's keys for the next frame, 256 bytes by scan code at `ptr`:
  // those held now and those pressed since the last frame.
  page.readKeys = function (ptr) {
    HEAPU8.fill(0, ptr, ptr + 256);
    var code;
    for (code in held) if (gameKeys[code]) HEAPU8[ptr + gameKeys[code]] = 1;
    for (code in touchHeld) HEAPU8[ptr + Number(code)] = 1;
    var pad = padState();
    if (pad) for (code in pad) if (pad[code] === true && code !== 'any') HEAPU8[ptr + Number(code)] = 1;
    for (code in latched) HEAPU8[ptr + Number(code)] = 1;
    latched = {};
  };
  // Anything held: a key (any key), a touch on a control or a pad button.
  page.anyHeld = function () {
    for (var code in held) return 1;
    for (code in touchHeld) return 1;
    var pad = padState();
    return pad && pad.any ? 1 : 0;
  };
  // The presses that ended the hint window's wait count no further.
  page.forgetPresses = function () { latched = {}; };
  page.pressCount = function () {
    padState();
    return page.presses;
  };

  // ---- sound ----
  // The game knows each sound by the length the list gives; the page fetches
  // the sounds once the first picture is up, in the order they are first
  // needed (the first stage's music and the effects of its first seconds
  // first), a few at a time, and decodes each as it arrives with an offline
  // context (which needs no key or click). A sound the game asks for jumps
  // the queue. The page's sound starts with the first key, click, touch or
  // pad button (browsers keep a page silent until then); music and effects
  // play at the desktop game's levels.
  var firstNeeded = ['BGM/field.ogg', 'SE/jump.wav', 'SE/coin.wav', 'SE/brockbreak.wav', 'SE/humi.wav',
                     'SE/brockkinoko.wav', 'SE/powerup.wav', 'SE/dokan.wav', 'SE/death.wav', 'SE/koura.wav',
                     'SE/kirra.wav', 'SE/hintBlock.wav', 'BGM/dungeon.ogg'];
  var kFetchesAtOnce = 3;
  var soundsByPath = {};
  manifest.sounds.forEach(function (s) { soundsByPath[s.path] = s; });
  // The length the game gives a sound, in milliseconds; -1 for a sound the
  // page does not list (the game then loads it from the page's files).
  page.soundLength = function (path) {
    var s = soundsByPath[path];
    return s && s.ms >= 0 ? s.ms : -1;
  };
  // Every listed sound as "PATH MS" lines, for the program.
  page.soundLengths = function () {
    return manifest.sounds.filter(function (s) { return s.ms >= 0 && !/\s/.test(s.path); })
      .map(function (s) { return s.path + ' ' + s.ms; }).join('\n');
  };
  var queue = [];
  var fetching = 0;
  var fetchStarted = false;
  var decoder = null;
  var clips = {};      // by the kit's sound handle: {path, music, voices, pending}
  var buffers = {};    // decoded sounds by path
  var audio = null;    // {ctx, music, effects} once a key or click has come
  page.soundsArrived = 0;
  function fetchSounds() {
    if (fetchStarted || page.replayMode) return;
    fetchStarted = true;
    var order = firstNeeded.filter(function (p) { return soundsByPath[p]; });
    manifest.sounds.forEach(function (s) { if (order.indexOf(s.path) < 0) order.push(s.path); });
    queue = order;
    pump();
  }
  function want(path) {
    var at = queue.indexOf(path);
    if (at > 0) {
      queue.splice(at, 1);
      queue.unshift(path);
    }
  }
  function decode(bytes) {
    var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!Offline) return Promise.reject(new Error('no Web Audio'));
    if (!decoder) decoder = new Offline(2, 1, 48000);   // Opus's own rate: nothing to resample
    var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    return new Promise(function (ok, no) { decoder.decodeAudioData(copy, ok, no); });
  }
  // One sound from the first of its files that arrives and decodes.
  function loadSound(s) {
    var files = (s.files || []).filter(function (f) { return f[2] !== 'pack' || canUnzip; });
    var firstError = null;
    function attempt(i) {
      if (i >= files.length) return Promise.reject(firstError || new Error('no file to play it from'));
      var f = files[i];
      return download(f[0], false).then(function (b) {
        return f[2] === 'pack' ? page.unpackSound(b) : b;
      }).then(decode).catch(function (e) {
        if (!firstError) firstError = e;
        return attempt(i + 1);
      });
    }
    return attempt(0);
  }
  function pump() {
    // The first stage's music comes alone, so that it is ready soonest.
    var limit = page.soundsArrived === 0 ? 1 : kFetchesAtOnce;
    while (fetching < limit && queue.length) {
      var s = soundsByPath[queue.shift()];
      if (!s) continue;
      ++fetching;
      (function (s) {
        loadSound(s).then(function (buffer) {
          buffers[s.path] = buffer;
          page.times[s.path] = performance.now();
          for (var h in clips) if (clips[h].path === s.path) startPending(h);
        }, function (e) {
          page.message("pelkin: cannot load sound '" + s.path + "': " + (e && e.message ? e.message : e));
        }).then(function () {
          --fetching;
          if (++page.soundsArrived === manifest.sounds.length) page.times.sounds = performance.now();
          pump();
        });
      })(s);
    }
  }
  // The kit's handle for a sound the game has loaded.
  page.soundAttach = function (handle, path, isMusic) {
    var clip = clips[handle];
    if (clip && clip.path === path) return;   // a game played again loads its sounds again
    clips[handle] = {path: path, music: !!isMusic, voices: [], pending: -1};
  };
  // The sound's decoded samples, for tests and the curious.
  page.soundBuffer = function (path) { return buffers[path] || null; };
  function startAudio() {
    if (audio) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      var ctx = new Context();
      var music = ctx.createGain(), effects = ctx.createGain();
      music.gain.value = 39 / 128;
      effects.gain.value = 29 / 128;
      music.connect(ctx.destination);
      effects.connect(ctx.destination);
      audio = {ctx: ctx, music: music, effects: effects};
    } catch (e) {
      page.message('pelkin: no sound in this browser (' + e.message + ')');
    }
  }
  // A key, click, touch or pad button: the sound may start. The panel asking
  // for one goes at the first; the sound is asked to run at each until it does.
  page.gesture = function () {
    if (!page.started) {
      page.started = true;
      el('start').hidden = true;
    }
    startAudio();
    if (!audio || audio.ctx.state === 'running' || document.hidden) return;
    var resumed = audio.ctx.resume();
    var startAll = function () { for (var h in clips) startPending(h); };
    if (resumed && resumed.then) resumed.then(startAll, function () {});
    else startAll();
  };

  function stopVoice(clip, voice) {
    var src = clip.voices[voice];
    if (!src) return;
    clip.voices[voice] = null;
    try { src.stop(); } catch (e) {}
    src.disconnect();
  }
  // Looped music asked for before the sound could play plays once it can.
  function startPending(handle) {
    var clip = clips[handle];
    if (!clip || clip.pending < 0 || !buffers[clip.path] || !audio) return;
    var voice = clip.pending;
    clip.pending = -1;
    page.soundPlay(handle, voice, 1);
  }
  page.soundPlay = function (handle, voice, loop) {
    var clip = clips[handle];
    if (!clip) return;
    stopVoice(clip, voice);
    clip.pending = -1;
    var buffer = buffers[clip.path];
    if (!buffer || !audio) {
      if (loop) clip.pending = voice;
      if (!buffer) want(clip.path);
      return;
    }
    // An effect while the tab is hidden would only pile up: it is dropped.
    if (!loop && audio.ctx.state !== 'running') return;
    var src = audio.ctx.createBufferSource();
    src.buffer = buffer;
    src.loop = !!loop;
    src.connect(clip.music ? audio.music : audio.effects);
    src.onended = function () { if (clip.voices[voice] === src) clip.voices[voice] = null; };
    src.start();
    clip.voices[voice] = src;
  };
  page.soundStop = function (handle) {
    var clip = clips[handle];
    if (!clip) return;
    clip.pending = -1;
    for (var v = 0; v < clip.voices.length; ++v) stopVoice(clip, v);
  };
  page.soundStopAll = function () {
    for (var h in clips) page.soundStop(h);
  };
  // What sounds now: the audio's state and the buffers playing (for tests
  // and the curious).
  page.soundState = function () {
    var out = {state: audio ? audio.ctx.state : 'none', music: 0, effects: 0};
    for (var h in clips) {
      var clip = clips[h];
      clip.voices.forEach(function (v) { if (v) ++out[clip.music ? 'music' : 'effects']; });
    }
    return out;
  };

  // ---- the hidden tab ----
  // The game's clock stands still while the tab is hidden: the time spent
  // hidden so far, in milliseconds.
  page.hidden = document.hidden ? 1 : 0;
  var hiddenSince = page.hidden ? performance.now() : 0, hiddenTotal = 0;
  page.hiddenMs = function () {
    return hiddenTotal + (page.hidden ? performance.now() - hiddenSince : 0);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && !page.hidden) hiddenSince = performance.now();
    if (!document.hidden && page.hidden) hiddenTotal += performance.now() - hiddenSince;
    page.hidden = document.hidden ? 1 : 0;
    if (!audio || !page.started) return;
    if (document.hidden) audio.ctx.suspend();
    else audio.ctx.resume();
  });

  // ---- the end of a game, and a replay's result ----
  page.run = 0;   // the frame loop's state in the module, for the calls below
  page.ended = false;
  page.gameEnded = function () {
    page.soundStopAll();
    page.ended = true;
    canvas.classList.add('ended');
    el('ended').hidden = false;
    el('again').focus();
  };
  page.playAgain = function () {
    if (!page.ended) return;
    page.ended = false;
    canvas.classList.remove('ended');
    el('ended').hidden = true;
    held = {};
    touchHeld = {};
    latched = {};
    Module._pelkin_play_again(page.run);
  };
  el('again').addEventListener('click', function () { page.playAgain(); });

  page.replayDone = function (json) {
    el('dump').textContent = json;
    document.title = 'done';
  };
  page.timing = function (frames, ms) {
    el('timing').textContent = JSON.stringify({frames: frames, stepAndDrawMs: ms,
                                               perFrameMs: frames ? ms / frames : 0});
  };
  // The state now as the trace line (for tests and the curious).
  page.trace = function () {
    return page.run ? UTF8ToString(Module._pelkin_trace(page.run)) : '';
  };
  return page;
})();

Module.locateFile = function (path) { return path; };
Module.print = function (line) { console.log(line); };
Module.printErr = function (line) {
  console.warn(line);
  pelkinPage.message(line);
};
Module.instantiateWasm = function (imports, receive) {
  pelkinPage.wasmBytes.then(function (bytes) {
    return WebAssembly.instantiate(bytes, imports);
  }).then(function (result) {
    receive(result.instance, result.module);
  }, function (e) {
    var why = e && e.message ? e.message : String(e);
    // A program that is not there is named as such; one that is there but
    // does not run says that this browser cannot run it.
    pelkinPage.fail(e && e.missing ? "pelkin: cannot load 'pelkin.wasm': " + why
                                   : 'pelkin: the game cannot start in this browser: pelkin.wasm ' + why);
  });
  return {};
};
Module.preRun = [function () {
  addRunDependency('pelkin-data');
  Promise.all([pelkinPage.picturesReady, pelkinPage.replayReady]).then(function (done) {
    pelkinPage.storeFiles(done[0]);
    removeRunDependency('pelkin-data');
  });
}];
