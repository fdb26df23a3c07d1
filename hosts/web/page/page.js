// The page around the game: which program, the fullscreen button, the sound line and the
// messages. The host (web_library.js) draws, listens and plays; this only shows the state.
'use strict';

(function() {
  var screen = document.getElementById('screen');
  var statusLine = document.getElementById('status');
  var soundLine = document.getElementById('sound');

  var wanted = new URLSearchParams(location.search).get('program');
  var program = gamePrograms.indexOf(wanted) >= 0 ? wanted : gamePrograms[0];

  if (gamePrograms.length > 1) {
    var links = document.getElementById('programs');
    gamePrograms.forEach(function(other) {
      if (other === program) return;
      var link = document.createElement('a');
      link.href = '?program=' + encodeURIComponent(other);
      link.textContent = other;
      links.appendChild(link);
    });
  }

  function show(text) {
    statusLine.textContent = text;
  }

  document.getElementById('fullscreen').addEventListener('click', function() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (screen.requestFullscreen) {
      screen.requestFullscreen();
    }
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    setStatus: function(text) {
      // Emscripten reports the download as "Downloading data... (done/total)", then "".
      show(text ? 'Loading...' : '');
    },
    onAudioState: function(state) {
      soundLine.hidden = state !== 'suspended';
    },
    onSavesUnavailable: function(error) {
      console.warn('saved games will last only this visit: ' + error);
    },
    onGameEnded: function() {
      show('The game has ended. Reload the page to play again.');
      window.gameEnded = true;
    },
    onFatalError: function(message) {
      show(message);
    },
    onAbort: function(what) {
      show('The game stopped: ' + what);
    },
  };

  watchGamepads(window.Module);

  var script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = function() {
    show('Cannot load ' + program + '.js');
  };
  document.body.appendChild(script);
})();
