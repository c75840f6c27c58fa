// The data folder (/data: the store, the parents' corner, the kept rooms) kept in the browser's
// IndexedDB. It is read before the game starts; written back at most once a second after the game
// wrote something, at once when a room is left and when the page is hidden or closed. Writes happen
// between frames only, so every file goes whole. A storage that is refused (private browsing) or
// full leaves the game playing from memory, with one warning. Linked with --pre-js.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var kept = { ok: true, dirty: false, busy: false, again: false, last: -1e9, timer: 0, warned: false, syncs: 0 };
  Module.nookKept = kept;

  function warn(what, err) {
    if (kept.warned) return;
    kept.warned = true;
    console.warn('nookville: ' + what + ' (' + ((err && (err.message || err.name)) || err) +
                 '); the game goes on, but what is played now is not kept after the page closes');
  }

  function flush() {
    if (!kept.ok || !kept.dirty) return;
    if (kept.busy) {
      kept.again = true;
      return;
    }
    kept.dirty = false;
    kept.busy = true;
    kept.last = performance.now();
    FS.syncfs(false, function (err) {
      kept.busy = false;
      ++kept.syncs;
      if (err) warn('this browser\'s storage took no more of the game\'s data', err);
      if (kept.again) {
        kept.again = false;
        kept.dirty = true;
        schedule();
      }
    });
  }

  function schedule() {
    if (kept.timer || !kept.ok) return;
    var wait = Math.max(0, kept.last + 1000 - performance.now());
    kept.timer = setTimeout(function () {
      kept.timer = 0;
      flush();
    }, wait);
  }

  function touched(path) {
    if (typeof path === 'string' && (path === '/data' || path.indexOf('/data/') === 0)) {
      kept.dirty = true;
      schedule();
    }
  }

  // Every change of a file under /data goes through one of these.
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      touched(pathOf.apply(null, arguments));
      return result;
    };
  }
  watch('write', function (stream) { return stream && stream.path; });
  watch('truncate', function (path) { return typeof path === 'string' ? path : path && path.path; });
  watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  ['rename', 'unlink', 'rmdir', 'mkdir', 'open'].forEach(function (name) {
    watch(name, function (path, flags) {
      // Opening only to read changes nothing.
      if (name === 'open' && typeof flags === 'number' && (flags & 3) === 0 && !(flags & 64)) return '';
      return path;
    });
  });

  // The game asks at once when a room is left; the page when it is hidden or closed.
  Module.nookKeepNow = function () {
    if (kept.timer) {
      clearTimeout(kept.timer);
      kept.timer = 0;
    }
    flush();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) Module.nookKeepNow();
  });
  window.addEventListener('pagehide', Module.nookKeepNow);

  FS.mkdir('/data');
  if (typeof indexedDB === 'undefined' || !indexedDB) {  // IDBFS would stop the whole program
    kept.ok = false;
    warn('this browser keeps no game data', 'it has no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (err) {
    kept.ok = false;
    warn('this browser keeps no game data', err);
    return;
  }
  addRunDependency('nook-data');
  var started = false;
  var go = function () {
    if (started) return;
    started = true;
    removeRunDependency('nook-data');
  };
  kept.busy = true;  // nothing is written back before the kept copy is read
  try {
    FS.syncfs(true, function (err) {
      kept.busy = false;
      kept.again = false;
      if (err) {
        kept.ok = false;
        warn('this browser keeps no game data', err);
      }
      kept.dirty = false;
      go();
    });
  } catch (err) {
    kept.busy = false;
    kept.ok = false;
    warn('this browser keeps no game data', err);
    go();
  }
});
