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
var pelkinPage = (function () {
  'use strict';
  var page = {};
  var el = function (id) { return document.getElementById(id); };
  var params = new URLSearchParams(location.search);

  // ---- what the page was asked to do ----
  // ?replay=NAME&frames=N[&seed=S]: run replays/NAME as fast as possible,
  // silently, and after frame N show that frame's state and picture.
  page.replayName = params.get('replay');
  page.replayMode = page.replayName !== null;
  page.frames = -1;
  page.seed = -1;
  page.setupError = '';
  (function () {
    var f = params.get('frames'), s = params.get('seed');
    if (f !== null) {
      if (/^[0-9]{1,9}$/.test(f) && Number(f) > 0) page.frames = Number(f);
      else page.setupError = "pelkin: the page's frames=" + f + ' is not a frame number (1 or more)';
    }
    if (s !== null) {
      if (/^[0-9]{1,15}$/.test(s)) page.seed = Number(s);
      else page.setupError = "pelkin: the page's seed=" + s + ' is not a whole number';
    }
    if (page.replayMode && !page.replayName) page.setupError = "pelkin: the page's replay= names no replay";
  })();

  // ---- messages ----
  var shownLines = {};
  page.message = function (line) {
    if (shownLines[line]) return;
    shownLines[line] = true;
    el('messages').textContent += line + '\n';
  };
  // A failure that stops the page: one line, and the title says so.
  page.fail = function (line) {
    el('loading').hidden = true;
    el('start').hidden = true;
    page.message(line);
    page.failed = true;
    document.title = 'failed';
  };

  // ---- downloads ----
  var manifest = typeof pelkinFiles === 'object' ? pelkinFiles : {wasm: 0, files: []};
  var total = 0, received = 0;
  function progress(n) {
    received += n;
    el('bar').firstChild.style.width = Math.min(100, total ? 100 * received / total : 100) + '%';
  }
  function download(path) {
    return fetch(path).then(function (r) {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      if (!r.body || !r.body.getReader) {
        return r.arrayBuffer().then(function (b) { progress(b.byteLength); return new Uint8Array(b); });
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
          progress(part.value.length);
          return pump();
        });
      }
      return pump();
    });
  }

  // The sound effects come packed where the browser can unzip a download
  // (tools/web_pack_sounds.py): the same bytes, a third of the transfer.
  var canUnzip = typeof DecompressionStream === 'function';
  function gunzip(bytes) {
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }
  // A WAV file's samples come back from the error of a straight-line guess
  // from the two samples before (zigzag coded, low bytes then high bytes).
  function unpackSound(packed) {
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
  }
  function packed(f) { return canUnzip && f[2] > 0; }
  total = manifest.wasm;
  manifest.files.forEach(function (f) { total += packed(f) ? f[2] : f[1]; });

  page.times = {};   // milliseconds after navigation: downloads done, program started
  page.wasmBytes = download('pelkin.wasm').then(function (b) { page.times.wasm = performance.now(); return b; });
  // Each data file, or null when it cannot be had: the game then names it
  // (as the desktop game names a missing file) and plays on without it.
  page.files = {};
  page.dataReady = Promise.all(manifest.files.map(function (f) {
    var bytes = packed(f) ? download(f[0] + '.pack').then(unpackSound).catch(function () { return download(f[0]); })
                          : download(f[0]);
    return bytes.then(function (b) { return [f[0], b]; }, function () { return [f[0], null]; });
  }));
  page.replayText = null;
  page.replayReady = !page.replayMode || page.setupError ? Promise.resolve() :
    fetch('replays/' + encodeURIComponent(page.replayName)).then(function (r) {
      if (!r.ok) throw new Error(r.status === 404 ? 'no such file' : r.status + ' ' + r.statusText);
      return r.text();
    }).then(function (text) { page.replayText = text; }, function (e) {
      page.setupError = "pelkin: cannot read replay 'replays/" + page.replayName + "' (" + e.message + ')';
    });

  // Puts the downloaded files where the game opens them: res/, BGM/, SE/.
  page.storeFiles = function (list) {
    list.forEach(function (entry) {
      var path = entry[0], bytes = entry[1];
      if (!bytes) return;
      var slash = path.lastIndexOf('/');
      if (slash > 0) FS.createPath('/', path.substring(0, slash), true, true);
      FS.writeFile('/' + path, bytes);
      if (!page.replayMode && /\.(ogg|wav)$/.test(path)) page.files[path] = bytes;   // for Web Audio
    });
    page.times.data = performance.now();
    el('loading').hidden = true;
    if (!page.replayMode && !page.started) el('start').hidden = false;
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
      if (!page.replayMode) setTimeout(decodeSounds, 250);
    }
  };

  // Whole device pixels per game pixel where the picture fits the window,
  // else as large as fits with its proportions kept; black bars around it.
  function fitPicture() {
    var ratio = window.devicePixelRatio || 1;
    var w = window.innerWidth, h = window.innerHeight;
    var scale = Math.floor(Math.min(w * ratio / 480, h * ratio / 420) + 1e-6);
    var cssW, cssH;
    if (scale >= 1) {
      cssW = 480 * scale / ratio;
      cssH = 420 * scale / ratio;
      canvas.classList.remove('smooth');
    } else {
      var s = Math.min(w / 480, h / 420);
      cssW = Math.max(1, Math.floor(480 * s));
      cssH = Math.max(1, Math.floor(420 * s));
      canvas.classList.add('smooth');   // smaller than the picture: shrink smoothly
    }
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
  }
  window.addEventListener('resize', fitPicture);
  fitPicture();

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
  var held = {};
  page.presses = 0;   // keys, clicks and pad buttons pressed so far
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
    if (!e.repeat) ++page.presses;
    page.gesture();
  });
  window.addEventListener('keyup', function (e) {
    if (gameKeys[e.code] && !e.ctrlKey && !e.altKey && !e.metaKey) e.preventDefault();
    delete held[e.code];
  });
  window.addEventListener('blur', function () { held = {}; });
  window.addEventListener('mousedown', function (e) {
    if (page.replayMode || e.target.tagName === 'BUTTON') return;
    ++page.presses;
    page.gesture();
  });
  window.addEventListener('touchstart', function () { page.gesture(); }, {passive: true});

  // The first game pad: the d-pad and the left stick walk, jump and go
  // down, the south face button jumps, Start starts.
  var stickThreshold = 16000 / 32767;
  var padWas = 0;
  function firstPad() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; pads && i < pads.length; ++i)
      if (pads[i] && pads[i].connected) return pads[i];
    return null;
  }
  function padState() {
    var pad = firstPad();
    if (!pad) return null;
    var b = function (i) {
      var x = pad.buttons[i];
      return !!x && (x.pressed || x.value > 0.5);
    };
    var ax = pad.axes[0] || 0, ay = pad.axes[1] || 0;
    var s = {up: b(12) || ay < -stickThreshold, down: b(13) || ay > stickThreshold,
             left: b(14) || ax < -stickThreshold, right: b(15) || ax > stickThreshold,
             south: b(0), start: b(9), any: false};
    var mask = 0;
    for (var i = 0; i < pad.buttons.length && i < 31; ++i) if (b(i)) mask |= 1 << i;
    s.any = mask !== 0;
    if (mask & ~padWas) ++page.presses;   // a button went down since the last look
    padWas = mask;
    return s;
  }

  // The game's keys held now, 256 bytes by scan code at `ptr`.
  page.readKeys = function (ptr) {
    HEAPU8.fill(0, ptr, ptr + 256);
    for (var code in held) if (gameKeys[code]) HEAPU8[ptr + gameKeys[code]] = 1;
    var pad = padState();
    if (pad) {
      if (pad.up) HEAPU8[ptr + 200] = 1;
      if (pad.down) HEAPU8[ptr + 208] = 1;
      if (pad.left) HEAPU8[ptr + 203] = 1;
      if (pad.right) HEAPU8[ptr + 205] = 1;
      if (pad.south) HEAPU8[ptr + 44] = 1;
      if (pad.start) HEAPU8[ptr + 28] = 1;
    }
  };
  // Anything held: a key (any key) or a pad button.
  page.anyHeld = function () {
    for (var code in held) return 1;
    var pad = padState();
    return pad && pad.any ? 1 : 0;
  };
  page.pressCount = function () {
    padState();
    return page.presses;
  };

  // ---- sound ----
  // The sounds are decoded once the first picture is up, so that decoding
  // never holds the game's start, by an offline context (which needs no
  // key or click). The page's sound starts with the first key or click
  // (browsers keep a page silent until then); music and effects play at the
  // desktop game's levels.
  var clips = {};      // by the kit's sound handle: {music, buffer, voices, pending}
  var toDecode = [];
  var audio = null;    // {ctx, music, effects} once a key or click has come
  page.soundAttach = function (handle, path, isMusic) {
    var bytes = page.files[path];
    delete page.files[path];
    // A game played again loads its sounds again under the same handles:
    // they are decoded already.
    if (!bytes) return;
    clips[handle] = {music: !!isMusic, buffer: null, voices: [], pending: -1};
    toDecode.push([handle, path, bytes]);
  };
  function decodeSounds() {
    var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!toDecode.length || !Offline) return;
    var decoder;
    try {
      decoder = new Offline(2, 1, 44100);
    } catch (e) {
      page.message('pelkin: no sound in this browser (' + e.message + ')');
      toDecode = [];
      return;
    }
    toDecode.forEach(function (d) {
      var handle = d[0], path = d[1], bytes = d[2], clip = clips[handle];
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      new Promise(function (ok, no) { decoder.decodeAudioData(copy, ok, no); }).then(function (buffer) {
        clip.buffer = buffer;
        startPending(handle);
      }, function () {
        page.message("pelkin: this browser cannot decode sound '" + path + "'");
      });
    });
    toDecode = [];
  }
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
  page.gesture = function () {
    if (page.started) return;
    page.started = true;
    el('start').hidden = true;
    decodeSounds();
    startAudio();
    if (!audio) return;
    if (!document.hidden) audio.ctx.resume();
    for (var h in clips) startPending(h);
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
    if (!clip || clip.pending < 0 || !clip.buffer || !audio) return;
    var voice = clip.pending;
    clip.pending = -1;
    page.soundPlay(handle, voice, 1);
  }
  page.soundPlay = function (handle, voice, loop) {
    var clip = clips[handle];
    if (!clip) return;
    stopVoice(clip, voice);
    clip.pending = -1;
    if (!clip.buffer || !audio) {
      if (loop) clip.pending = voice;
      return;
    }
    // An effect while the tab is hidden would only pile up: it is dropped.
    if (!loop && audio.ctx.state !== 'running') return;
    var src = audio.ctx.createBufferSource();
    src.buffer = clip.buffer;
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
    pelkinPage.fail('pelkin: the game cannot start in this browser: pelkin.wasm ' + (e && e.message ? e.message : e));
  });
  return {};
};
Module.preRun = [function () {
  addRunDependency('pelkin-data');
  Promise.all([pelkinPage.dataReady, pelkinPage.replayReady]).then(function (done) {
    pelkinPage.storeFiles(done[0]);
    removeRunDependency('pelkin-data');
  });
}];
