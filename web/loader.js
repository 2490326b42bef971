// Brings the game's files into the page as early as it can: the program is
// compiled while it downloads, and the data (one gzip'd tar file of the
// sound archive and the pictures) is unpacked while it downloads. Each
// download counts its bytes for the page's progress bar. The build puts
// this at the top of the page (index.html), before anything else runs; the
// test programs' page loads it as a file.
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

  // A gzip'd tar file (ustar, files and folders only), unpacked as it
  // arrives: resolves with its files, [{path, bytes}], in the tar's order.
  pack: function(url) {
    var loader = this;
    return this.fetch(url).then(function(response) {
      var files = [];
      var reader = new TalmirexTarReader(function(path, bytes) { files.push({path: path, bytes: bytes}); });
      return loader.unpack(response.body, url, reader).then(function() { return files; });
    });
  },

  // Counts the compressed bytes and hands the unpacked ones to the reader.
  unpack: function(body, url, reader) {
    var loader = this;
    var counter = new TransformStream({
      transform: function(chunk, controller) {
        loader.counted(url, chunk.length);
        controller.enqueue(chunk);
      },
    });
    // Counted before unpacking: the unpacked bytes pass uncounted.
    var unpacked = body.pipeThrough(counter).pipeThrough(new DecompressionStream('gzip')).getReader();
    var step = function() {
      return unpacked.read().then(function(part) {
        if (part.done) return;
        reader.push(part.value);
        return step();
      });
    };
    return step().then(function() {
      if (!reader.finished()) throw new Error('the file ends early');
    }).catch(function(error) {
      throw new Error(url + ': ' + (error && error.message || 'the download broke off'));
    });
  },
};

// Reads a tar file from chunks of any size. Calls file(path, bytes) for
// each file (paths from the root, without "./"); folders are implied.
function TalmirexTarReader(file) {
  this.file = file;
  this.header = new Uint8Array(512);
  this.headerFill = 0;
  this.body = null;      // the file being read
  this.bodyFill = 0;
  this.path = '';
  this.skip = 0;         // padding or unwanted entries still to pass
  this.ended = false;    // the end-of-archive block was seen
}

TalmirexTarReader.prototype.finished = function() {
  return this.ended || (this.headerFill === 0 && !this.body && this.skip === 0);
};

TalmirexTarReader.prototype.text = function(at, length) {
  var s = '';
  for (var i = at; i < at + length && this.header[i]; i++) s += String.fromCharCode(this.header[i]);
  return s;
};

TalmirexTarReader.prototype.push = function(chunk) {
  var at = 0;
  while (at < chunk.length && !this.ended) {
    if (this.skip > 0) {
      var n = Math.min(this.skip, chunk.length - at);
      this.skip -= n;
      at += n;
    } else if (this.body) {
      var m = Math.min(this.body.length - this.bodyFill, chunk.length - at);
      this.body.set(chunk.subarray(at, at + m), this.bodyFill);
      this.bodyFill += m;
      at += m;
      if (this.bodyFill === this.body.length) this.endBody();
    } else {
      var h = Math.min(512 - this.headerFill, chunk.length - at);
      this.header.set(chunk.subarray(at, at + h), this.headerFill);
      this.headerFill += h;
      at += h;
      if (this.headerFill === 512) this.readHeader();
    }
  }
};

TalmirexTarReader.prototype.readHeader = function() {
  this.headerFill = 0;
  if (!this.header[0]) {  // a zero block ends the archive
    this.ended = true;
    return;
  }
  var name = this.text(0, 100);
  var prefix = this.text(345, 155);
  if (prefix) name = prefix + '/' + name;
  var size = parseInt(this.text(124, 12).trim() || '0', 8) || 0;
  var type = this.header[156] ? String.fromCharCode(this.header[156]) : '0';
  var padded = Math.ceil(size / 512) * 512;
  if (type !== '0' || /(^|\/)\.\.(\/|$)/.test(name)) {  // only plain files, never above the root
    this.skip = padded;
    return;
  }
  this.path = '/' + name.replace(/^\.\//, '');
  this.body = new Uint8Array(size);
  this.bodyFill = 0;
  this.skip = 0;
  this.pad = padded - size;
  if (size === 0) this.endBody();
};

TalmirexTarReader.prototype.endBody = function() {
  this.file(this.path, this.body);
  this.body = null;
  this.skip = this.pad;
};
