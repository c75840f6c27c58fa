// The page's side of the browser back ends (fetch, the connectivity check, sharing), linked with
// --js-library. Each answers into the game through an exported C function.
mergeInto(LibraryManager.library, {
  nook_fetch_start: function (id, url, connectMs, totalMs, lowBytes, lowSeconds, maxBytes, follow) {
    var address = UTF8ToString(url);
    var abort = new AbortController();
    Module.nookFetches = Module.nookFetches || {};
    Module.nookFetches[id] = abort;
    var why = "";
    var stop = function (reason) { if (!why) { why = reason; abort.abort(); } };
    var total = setTimeout(function () { stop("the transfer took longer than " + totalMs + " ms"); }, totalMs);
    var connect = setTimeout(function () { stop("no answer within " + connectMs + " ms"); }, connectMs);
    var lowTimer = 0;
    var finish = function (status, bytes, type, error) {
      clearTimeout(total);
      clearTimeout(connect);
      clearInterval(lowTimer);
      if (!Module.nookFetches[id]) return;  // aborted by the client, which has answered already
      delete Module.nookFetches[id];
      var body = _malloc(Math.max(bytes.length, 1));
      HEAPU8.set(bytes, body);
      var t = allocateUTF8(type || "");
      var e = allocateUTF8(error || "");
      _nook_http_done(id, status, body, bytes.length, t, e);
      _free(t);
      _free(e);
    };
    (async function () {
      var status = 0;
      var type = "";
      try {
        var answer = await fetch(address, { method: "GET", redirect: follow ? "follow" : "error",
                                            cache: "no-store", credentials: "omit", signal: abort.signal });
        clearTimeout(connect);
        status = answer.status;
        type = answer.headers.get("content-type") || "";
        // Redirects count only within the scheme, host and port asked for (the browser follows them
        // itself; an answer from elsewhere is refused).
        if (answer.redirected && new URL(answer.url).origin !== new URL(address).origin) {
          why = "redirected to another host or scheme (" + answer.url + "), not followed";
          throw new Error(why);
        }
        var parts = [];
        var size = 0;
        var lastSize = 0;
        var slowFor = 0;
        if (lowBytes > 0 && lowSeconds > 0) {
          lowTimer = setInterval(function () {
            slowFor = size - lastSize < lowBytes ? slowFor + 1 : 0;
            lastSize = size;
            if (slowFor >= lowSeconds) stop("slower than " + lowBytes + " bytes a second for " + lowSeconds + " s");
          }, 1000);
        }
        var reader = answer.body ? answer.body.getReader() : null;
        while (reader) {
          var chunk = await reader.read();
          if (chunk.done) break;
          size += chunk.value.length;
          // Counted here: a server may send more than its Content-Length promised, or none at all.
          if (size > maxBytes) {
            why = "the answer is larger than " + maxBytes + " bytes";
            abort.abort();
            throw new Error(why);
          }
          parts.push(chunk.value);
        }
        var bytes = new Uint8Array(size);
        var at = 0;
        for (var i = 0; i < parts.length; ++i) { bytes.set(parts[i], at); at += parts[i].length; }
        finish(status, bytes, type, "");
      } catch (err) {
        finish(status, new Uint8Array(0), type, why || (err && err.message) || String(err));
      }
    })();
  },

  nook_fetch_abort: function (id) {
    var f = Module.nookFetches && Module.nookFetches[id];
    if (f) {
      delete Module.nookFetches[id];
      f.abort();
    }
  },

  // 0: fine, 1: not an absolute address, 2: not http(s), 3: no host.
  nook_url_problem: function (url) {
    var u;
    try { u = new URL(UTF8ToString(url)); } catch (e) { return 1; }
    if (u.protocol !== "http:" && u.protocol !== "https:") return 2;
    return u.hostname ? 0 : 3;
  },

  nook_ping_start: function (id, address, timeoutMs) {
    var abort = new AbortController();
    var started = performance.now();
    var timer = setTimeout(function () { abort.abort(); }, timeoutMs);
    fetch("http://" + UTF8ToString(address) + "/", { method: "HEAD", mode: "no-cors", cache: "no-store",
                                                     credentials: "omit", signal: abort.signal })
      .then(function () { clearTimeout(timer); _nook_ping_done(id, 1, performance.now() - started); })
      .catch(function () { clearTimeout(timer); _nook_ping_done(id, 0, performance.now() - started); });
  },

  nook_open_tab: function (url) {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  },

  nook_online: function () { return navigator.onLine ? 1 : 0; },

  nook_share_files: function (text, names, data, sizes, count) {
    var files = [];
    var list = UTF8ToString(names).split("\n");
    for (var i = 0; i < count; ++i) {
      var at = HEAPU32[(data >> 2) + i];
      var size = HEAP32[(sizes >> 2) + i];
      var name = list[i];
      var type = /[.]png$/i.test(name) ? "image/png" : /[.]gif$/i.test(name) ? "image/gif" : "application/octet-stream";
      files.push(new File([HEAPU8.slice(at, at + size)], name, { type: type }));
    }
    var message = UTF8ToString(text);
    var download = function () {
      files.forEach(function (f) {
        var a = document.createElement("a");
        a.href = URL.createObjectURL(f);
        a.download = f.name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
      });
    };
    if (navigator.canShare && navigator.canShare({ files: files })) {
      navigator.share({ text: message, files: files }).catch(function (e) {
        if (!e || e.name !== "AbortError") download();  // a refused sheet still gives the picture
      });
    } else {
      download();
    }
  }
});
