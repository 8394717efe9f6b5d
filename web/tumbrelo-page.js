// The page's side of the web build: starts the game once its storage and first content pack are
// in, loads the rest behind the menu, keeps progress in the browser's lasting storage, and shows
// what the host shows (the grown-up question, notices). The C++ side calls Module.tumbrelo.*.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const state = { firstFrameMs: null, restLoaded: false, storageWrites: 0, frameTimes: [], analytics: [] };
  let syncing = false;
  let syncAgain = false;
  let frameStart = 0;

  // The frame: the whole height, and the whole width up to a tablet's shape (a landscape screen
  // shows a portrait column in its middle). It is chosen once: the game lays itself out for it.
  // When the page changes shape later (a phone turned, a window resized), the canvas is scaled to
  // fit it whole, as the desktop window shows its frame; SDL maps the touches through the scale.
  const frame = { width: 0, height: 0 };
  const frameWidth = () => (frame.width = Math.max(1, Math.min(window.innerWidth, Math.round(window.innerHeight * 0.75))));
  const frameHeight = () => (frame.height = Math.max(1, window.innerHeight));
  function fitCanvas() {
    if (!frame.width || !frame.height) return;
    const scale = Math.min(window.innerWidth / frame.width, window.innerHeight / frame.height);
    canvas.style.width = Math.round(frame.width * scale) + 'px';
    canvas.style.height = Math.round(frame.height * scale) + 'px';
  }
  // After SDL's own resize handling, which sets the canvas back to the frame's size.
  window.addEventListener('resize', () => requestAnimationFrame(fitCanvas));

  // Copies the files changed in memory to IndexedDB. One copy at a time: a write during a copy
  // asks for another when it ends. Each copy is one IndexedDB transaction: all of it or none.
  function keepStorage() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn('[storage] progress could not be kept in the browser:', error);
      else state.storageWrites++;
      if (syncAgain) { syncAgain = false; keepStorage(); }
    });
  }

  function progress(bar, text) {
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m && +m[2] > 0) $(bar).style.width = Math.round((100 * +m[1]) / +m[2]) + '%';
  }

  function showNotice(text) {
    $('notice-text').textContent = text;
    $('notice').hidden = false;
    clearTimeout(showNotice.timer);
    showNotice.timer = setTimeout(() => { $('notice').hidden = true; }, 3500);
  }

  function answerGrownUp(picked, cancelled) {
    $('grownup').hidden = true;
    const address = Module.ccall('tumbrelo_grown_up_answered', 'string', ['number', 'number'], [picked, cancelled ? 1 : 0]);
    // Opened from the grown-up's own click: browsers allow a new tab only then.
    if (address) window.open(address, '_blank', 'noopener,noreferrer');
  }

  function askGrownUp(text, choices) {
    $('grownup-text').textContent = text;
    const row = $('grownup-choices');
    row.textContent = '';
    for (const value of choices.split(' ').map(Number)) {
      const button = document.createElement('button');
      button.textContent = String(value);
      button.addEventListener('click', () => answerGrownUp(value, false));
      row.appendChild(button);
    }
    $('grownup').hidden = false;
  }
  $('grownup-cancel').addEventListener('click', () => answerGrownUp(0, true));

  // The rest of the content, once the menu shows; taps wait for it (a strip at the bottom). A
  // failed download is tried again a few times, then the page says so instead of waiting forever.
  function loadRest() {
    $('blocker').hidden = false;
    $('waiting').hidden = false;
    const remove = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      remove(id);
      if (/rest\.data$/.test(id)) {
        state.restLoaded = true;
        $('blocker').hidden = true;
        $('waiting').hidden = true;
      }
    };
    let tries = 0;
    let script = null;
    const load = () => {
      script = document.createElement('script');
      script.src = 'rest.js';
      script.onerror = failed;
      document.body.appendChild(script);
    };
    const failed = () => {
      if (script) script.remove();
      script = null;
      if (++tries < 4) setTimeout(load, 2000 * tries);
      else showNotice('The game could not load all its pictures. Please reload the page.');
    };
    // The pack's own download throws this from its loader.
    window.addEventListener('error', (e) => {
      if (!state.restLoaded && /NetworkError.*rest\.data/.test(e.message || '')) failed();
    });
    load();
  }

  // Browsers start sound only from a touch, click or key: resume it at the first one.
  function resumeSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    window.addEventListener(type, resumeSound, { capture: true, passive: true });

  // The browser's back gesture (or button) is the game's back key; the page stays.
  function catchBack() {
    history.pushState({ tumbrelo: true }, '');
    window.addEventListener('popstate', () => {
      Module._tumbrelo_back();
      history.pushState({ tumbrelo: true }, '');
    });
  }

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    setStatus: (text) => progress(state.restLoaded || state.firstFrameMs !== null ? 'waiting-bar' : 'starting-bar', text),
    preRun: [() => {
      // Progress lives in IndexedDB, copied into /data before the game starts.
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      Module.addRunDependency('storage');
      FS.syncfs(true, (error) => {
        if (error) console.warn('[storage] no lasting storage in this browser; progress lasts until the page closes:', error);
        Module.removeRunDependency('storage');
      });
      // The host's settings (link addresses), when the site has them.
      Module.addRunDependency('host.cfg');
      fetch('host.cfg').then((r) => (r.ok ? r.text() : '')).catch(() => '').then((text) => {
        FS.writeFile('/host.cfg', text);
        Module.removeRunDependency('host.cfg');
      });
    }],
    preMainLoop: () => { frameStart = performance.now(); },
    postMainLoop: () => {
      state.frameTimes.push(performance.now() - frameStart);
      if (state.frameTimes.length > 2000) state.frameTimes.splice(0, 1000);
    },
    tumbrelo: {
      state,
      frameWidth,
      frameHeight,
      keepStorage,
      storageIdle: () => !syncing && !syncAgain,
      takeFrameTimes: () => state.frameTimes.splice(0),
      analytics: (event) => { state.analytics.push(event); console.info('[analytics]', event); },
      askGrownUp,
      notice: (text) => showNotice(text),
      firstFrame: () => {
        state.firstFrameMs = performance.now();
        $('starting').hidden = true;
        catchBack();
        loadRest();
      },
      ended: (status) => { $('closed').hidden = false; if (status) console.warn('[web] the game stopped with', status); },
    },
  };

  for (const src of ['first.js', 'tumbrelo.js']) {
    const script = document.createElement('script');
    script.src = src;
    script.async = false; // in this order: the first pack registers itself before the game starts
    document.body.appendChild(script);
  }
})();
