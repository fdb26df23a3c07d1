// The page's half of the web host (web_machine.cpp): the one wait that hands the turn back to
// the browser, the pointer's listeners, the picture, WebAudio, and writing the saved games back
// to the browser's storage. Listeners and callbacks only queue or read: the game goes on only
// when its wait ends, and never while compiled code is on the stack.
mergeInto(LibraryManager.library, {
  $WebPage: {
    host: 0,
    // The end of the wait in progress when it also ends at the next input.
    wakeForInput: null,
    listeners: [],
    audio: null,
    picture: null,
    saves: {flushing: false, again: false, waiting: [], error: null},
  },

  web_page_attach__deps: ['$WebPage', 'malloc', 'free'],
  web_page_attach: function(host) {
    WebPage.host = host;
    var canvas = Module['canvas'];
    function listen(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      WebPage.listeners.push([target, type, handler, options]);
    }
    // Positions in CSS pixels of the canvas; the host maps them onto the game's half pixels.
    // The buttons are the mouse driver's bits already: 1 left, 2 right, 4 middle.
    function pointer(event, buttons) {
      if (!event.isPrimary) return;
      _web_host_pointer(host, event.offsetX, event.offsetY, canvas.clientWidth,
                        canvas.clientHeight, buttons);
    }
    listen(canvas, 'pointerdown', function(event) {
      // Captured, the pointer goes on reporting to the canvas outside it until released.
      canvas.setPointerCapture(event.pointerId);
      pointer(event, event.buttons);
      event.preventDefault();
    });
    listen(canvas, 'pointermove', function(event) { pointer(event, event.buttons); });
    listen(canvas, 'pointerup', function(event) { pointer(event, event.buttons); });
    listen(canvas, 'pointercancel', function(event) { pointer(event, 0); });
    listen(canvas, 'contextmenu', function(event) { event.preventDefault(); });

    var Context = window['AudioContext'] || window['webkitAudioContext'];
    if (Context) {
      var context = new Context();
      // The speaker model renders on this thread, as the window host's audio callback does.
      var processor = context.createScriptProcessor(2048, 1, 1);
      var samples = _malloc(2048 * 4);
      processor.onaudioprocess = function(event) {
        var out = event.outputBuffer.getChannelData(0);
        _web_host_render_audio(host, samples, out.length);
        out.set(HEAPF32.subarray(samples >> 2, (samples >> 2) + out.length));
      };
      processor.connect(context.destination);
      var started = false;
      var changed = function() {
        if (context.state === 'running' && !started) {
          started = true;
          _web_host_audio_started(host, context.sampleRate);
        }
        if (Module['onAudioState']) Module['onAudioState'](context.state);
      };
      context.onstatechange = changed;
      // Browsers hold audio back until the player first clicks or presses a key.
      var resume = function() {
        // A resume still pending when the game ends fails as the context closes; nothing is lost.
        if (context.state === 'suspended') context.resume().catch(function() {});
      };
      listen(window, 'pointerdown', resume, true);
      listen(window, 'keydown', resume, true);
      WebPage.audio = {context: context, processor: processor, samples: samples};
      changed();
    } else if (Module['onAudioState']) {
      Module['onAudioState']('none');
    }

    function withLength(call) {
      var length = _malloc(4);
      var at = call(length);
      var bytes = at ? HEAPU8.slice(at, at + HEAP32[length >> 2]) : null;
      _free(length);
      return bytes;
    }
    function withName(name, call) {
      var size = lengthBytesUTF8(name) + 1;
      var at = _malloc(size);
      stringToUTF8(name, at, size);
      var result = call(at);
      _free(at);
      return result;
    }
    // The page's gamepads (gamepad.js).
    Module['pad'] = {
      plugged: function(pad) { _web_host_pad_plugged(host, pad); },
      button: function(pad, button, pressed) {
        _web_host_pad_button(host, pad, button, pressed ? 1 : 0);
      },
      stick: function(pad, x, y) { _web_host_pad_stick(host, pad, x, y); },
      gone: function(pad) { _web_host_pad_gone(host, pad); },
    };
    // The page's interface, for tests and automation.
    Module['game'] = {
      state: function() { return JSON.parse(UTF8ToString(_web_host_state_json(host))); },
      record: function() {
        return withLength(function(length) { return _web_host_record(host, length); });
      },
      audioState: function() { return WebPage.audio ? WebPage.audio.context.state : 'none'; },
      saves: {
        list: function() {
          return UTF8ToString(_web_host_list_saves(host)).split('\n').filter(Boolean);
        },
        get: function(name) {
          return withName(name, function(at) {
            return withLength(function(length) { return _web_host_get_save(host, at, length); });
          });
        },
        put: function(name, bytes) {
          var data = _malloc(Math.max(bytes.length, 1));
          HEAPU8.set(bytes, data);
          var ok = withName(name, function(at) {
            return _web_host_put_save(host, at, data, bytes.length);
          });
          _free(data);
          return ok !== 0;
        },
        // Resolves once every save closed so far is in the browser's storage, with the error
        // of the last write back (null when it went well).
        flushed: function() {
          return new Promise(function(resolve) {
            if (WebPage.saves.flushing) {
              WebPage.saves.waiting.push(resolve);
            } else {
              resolve(WebPage.saves.error);
            }
          });
        },
      },
    };
  },

  web_page_detach__deps: ['$WebPage', 'free'],
  web_page_detach: function() {
    WebPage.listeners.forEach(function(entry) {
      entry[0].removeEventListener(entry[1], entry[2], entry[3]);
    });
    WebPage.listeners = [];
    if (WebPage.audio) {
      WebPage.audio.processor.disconnect();
      WebPage.audio.processor.onaudioprocess = null;
      WebPage.audio.context.close();
      _free(WebPage.audio.samples);
      WebPage.audio = null;
    }
    WebPage.host = 0;
    delete Module['game'];
    delete Module['pad'];
  },

  web_wait__deps: ['$WebPage'],
  web_wait: function(milliseconds, untilInput) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var timer = setTimeout(finish, milliseconds);
      function finish() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        WebPage.wakeForInput = null;
        wakeUp();
      }
      WebPage.wakeForInput = untilInput ? finish : null;
    });
  },

  web_wake__deps: ['$WebPage'],
  web_wake: function() {
    var finish = WebPage.wakeForInput;
    if (!finish) return;
    WebPage.wakeForInput = null;
    // Called from inside a handler that compiled code runs: the game resumes once it is done.
    queueMicrotask(finish);
  },

  web_show_frame__deps: ['$WebPage'],
  web_show_frame: function(rgba) {
    var width = 320;
    var height = 200;
    if (!WebPage.picture) {
      var picture = document.createElement('canvas');
      picture.width = width;
      picture.height = height;
      var context = picture.getContext('2d');
      WebPage.picture = {canvas: picture, context: context,
                         image: context.createImageData(width, height)};
    }
    var page = WebPage.picture;
    page.image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    page.context.putImageData(page.image, 0, 0);
    var canvas = Module['canvas'];
    var screen = canvas.getContext('2d');
    // Whole factors, nearest neighbour: the canvas is a whole multiple of the picture.
    screen.imageSmoothingEnabled = false;
    screen.drawImage(page.canvas, 0, 0, canvas.width, canvas.height);
  },

  web_flush_saves__deps: ['$WebPage', '$FS'],
  web_flush_saves: function() {
    var saves = WebPage.saves;
    if (saves.flushing) {
      saves.again = true;
      return;
    }
    saves.flushing = true;
    FS.syncfs(false, function(error) {
      saves.flushing = false;
      saves.error = error ? String(error) : null;
      if (error) err('the saved games could not be written to the browser storage: ' + error);
      if (saves.again) {
        saves.again = false;
        _web_flush_saves();
        return;
      }
      var waiting = saves.waiting;
      saves.waiting = [];
      waiting.forEach(function(resolve) { resolve(saves.error); });
    });
  },

  web_game_ended: function(status) {
    if (Module['onGameEnded']) Module['onGameEnded'](status);
  },

  web_report_error: function(message) {
    if (Module['onFatalError']) Module['onFatalError'](UTF8ToString(message));
  },

  // The saves folder is written back to the browser's storage after a save closes
  // (web_flush_saves), never inside a file call: a flush that waited there would hand the turn
  // to the browser outside idle() and pause(). The in-memory files need no flush of their own.
  fd_sync: function(fd) {
    return 0;
  },
});
