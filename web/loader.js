// Brings the game's files into the page as early as it can: the program is
// compiled while it downloads, and the data (one gzip'd tar file of the
// sound archive and the pictures) is unpacked while it downloads, by a
// worker, so the page's own thread is free for the program. Each download
// counts its bytes for the page's progress bar. The build puts this at the
// top of the page (index.html), before anything else runs; the test
// programs' page loads it as a file.
'use strict';

var TalmirexLoader = {
  got: {},             // bytes received of each file
  progressListeners: [],
  failureListeners: [],
  failures: [],        // failures no one has heard of yet

  received: function() {
    var sum = 0;
    for (var url in this.got) sum += this.got[url];
    return sum;
  },

  // Calls back with the bytes received so far whenever some arrive.
  onProgress: function(listener) { this.progressListeners.push(listener); },

  // Calls back with the error (naming the file) and a function that tries
  // the file again, for each download that fails.
  onFailure: function(listener) {
    this.failureListeners.push(listener);
    var waiting = this.failures;
    this.failures = [];
    waiting.forEach(function(f) { listener(f[0], f[1]); });
  },

  fail: function(error, retry) {
    if (!this.failureListeners.length) this.failures.push([error, retry]);
    this.failureListeners.forEach(function(listener) { listener(error, retry); });
  },

  counted: function(url, bytes) {
    this.got[url] = (this.got[url] || 0) + bytes;
    var received = this.received();
    this.progressListeners.forEach(function(listener) { listener(received); });
  },

  // Resolves with the file once it has come, as this.program or this.pack
  // (kind) gives it; a failure waits for the player to try again.
  want: function(url, kind) {
    var loader = this;
    return new Promise(function(resolve) {
      var attempt = function() {
        loader.got[url] = 0;
        loader.counted(url, 0);
        loader[kind](url).then(resolve, function(error) { loader.fail(error, attempt); });
      };
      attempt();
    });
  },

  // Fetches a file; a refusal or a failed connection rejects with an error
  // that names the file.
  fetch: function(url) {
    return fetch(url).then(function(response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      return response;
    }, function(error) {
      throw new Error(url + ': ' + (error && error.message || 'the connection failed'));
    });
  },

  // Reads a stream to its end, counting its bytes; calls take(chunk) for each.
  drain: function(stream, url, take) {
    var loader = this;
    var reader = stream.getReader();
    var step = function() {
      return reader.read().then(function(part) {
        if (part.done) return;
        loader.counted(url, part.value.length);
        if (take) take(part.value);
        return step();
      });
    };
    return step().catch(function(error) {
      throw new Error(url + ': ' + (error && error.message || 'the download broke off'));
    });
  },

  // The program: compiled by the browser while it downloads.
  program: function(url) {
    var loader = this;
    return this.fetch(url).then(function(response) {
      // The browser compiles the response itself (and may keep the compiled
      // code); a copy of its body is only counted.
      var counting = loader.drain(response.clone().body, url, null);
      var compiling = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
      return Promise.all([compiling, counting]).then(function(both) { return both[0]; }, function(error) {
        throw error && /^[^:]+: /.test(error.message) ? error : new Error(url + ': ' + (error && error.message || error));
      });
    });
  },

  // A gzip'd tar file (ustar, plain files), fetched and unpacked as it
  // arrives by a worker of its own, away from the page's busy thread:
  // resolves with its files, [{path, bytes}], in the tar's order.
  pack: function(url) {
    var loader = this;
    var source = talmirexTarReader.toString() + '\n(' + talmirexUnpackWorker.toString() + ')();';
    var worker = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
    return new Promise(function(resolve, reject) {
      worker.onmessage = function(e) {
        var m = e.data;
        if ('got' in m) {
          loader.counted(url, m.got);
          return;
        }
        worker.terminate();
        if (m.error) reject(new Error(url + ': ' + m.error));
        else resolve(m.files);
      };
      worker.onerror = function(e) {
        worker.terminate();
        reject(new Error(url + ': ' + (e.message || 'it could not be unpacked')));
        e.preventDefault();
      };
      worker.postMessage(new URL(url, location.href).href);
    });
  },
};

// The unpacking worker's own code (it runs alone, with talmirexTarReader):
// takes the file's address, answers with {got: bytes} as they come, then
// {files} (their bytes handed over, not copied) or {error}.
function talmirexUnpackWorker() {
  onmessage = function(e) {
    var files = [];
    var reader = talmirexTarReader(function(path, bytes) { files.push({path: path, bytes: bytes}); });
    var failed = function(error) { postMessage({error: error && error.message || String(error)}); };
    fetch(e.data).then(function(response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      // Counted before unpacking: the unpacked bytes pass uncounted.
      var counter = new TransformStream({
        transform: function(chunk, controller) {
          postMessage({got: chunk.length});
          controller.enqueue(chunk);
        },
      });
      var unpacked = response.body.pipeThrough(counter).pipeThrough(new DecompressionStream('gzip')).getReader();
      var step = function() {
        return unpacked.read().then(function(part) {
          if (part.done) return;
          reader.push(part.value);
          return step();
        });
      };
      return step();
    }, function(error) {
      throw new Error(error && error.message || 'the connection failed');
    }).then(function() {
      if (!reader.finished()) throw new Error('the file ends early');
      postMessage({files: files}, files.map(function(f) { return f.bytes.buffer; }));
    }).catch(failed);
  };
}

// Reads a tar file from chunks of any size. Calls file(path, bytes) for
// each plain file (its path from the root, without "./"); folders are
// implied, other entries and paths that climb out of the root are passed over.
function talmirexTarReader(file) {
  var header = new Uint8Array(512);
  var headerFill = 0;
  var body = null;  // the file being read
  var bodyFill = 0;
  var path = '';
  var pad = 0;      // padding after the file being read
  var skip = 0;     // padding or passed-over entries still to come
  var ended = false;  // the end-of-archive block was seen
  var text = function(at, length) {
    var s = '';
    for (var i = at; i < at + length && header[i]; i++) s += String.fromCharCode(header[i]);
    return s;
  };
  var endBody = function() {
    file(path, body);
    body = null;
    skip = pad;
  };
  var readHeader = function() {
    headerFill = 0;
    if (!header[0]) {  // a zero block ends the archive
      ended = true;
      return;
    }
    var name = text(0, 100);
    var prefix = text(345, 155);
    if (prefix) name = prefix + '/' + name;
    var size = parseInt(text(124, 12).trim() || '0', 8) || 0;
    var type = header[156] ? String.fromCharCode(header[156]) : '0';
    var padded = Math.ceil(size / 512) * 512;
    if (type !== '0' || /(^|\/)\.\.(\/|$)/.test(name)) {
      skip = padded;
      return;
    }
    path = '/' + name.replace(/^\.\//, '');
    body = new Uint8Array(size);
    bodyFill = 0;
    pad = padded - size;
    if (size === 0) endBody();
  };
  return {
    push: function(chunk) {
      var at = 0;
      while (at < chunk.length && !ended) {
        if (skip > 0) {
          var n = Math.min(skip, chunk.length - at);
          skip -= n;
          at += n;
        } else if (body) {
          var m = Math.min(body.length - bodyFill, chunk.length - at);
          body.set(chunk.subarray(at, at + m), bodyFill);
          bodyFill += m;
          at += m;
          if (bodyFill === body.length) endBody();
        } else {
          var h = Math.min(512 - headerFill, chunk.length - at);
          header.set(chunk.subarray(at, at + h), headerFill);
          headerFill += h;
          at += h;
          if (headerFill === 512) readHeader();
        }
      }
    },
    // Whole: the end block came, or the data stopped between two entries.
    finished: function() { return ended || (headerFill === 0 && !body && skip === 0); },
  };
}
