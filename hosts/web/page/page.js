// The page around the game: which program, the fullscreen, sound and help buttons, the name
// typed with the phone's own keyboard, what a screen reader hears, and the messages. The host
// (web_library.js) draws, listens and plays; this only shows the state and sends keys.
'use strict';

(function() {
  var screen = document.getElementById('screen');
  var canvas = document.getElementById('canvas');
  var statusLine = document.getElementById('status');
  var soundLine = document.getElementById('sound');
  var announce = document.getElementById('announce');
  var nameEntry = document.getElementById('name-entry');
  var nameInput = document.getElementById('name');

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

  function game() {
    return window.Module && Module.game;
  }

  document.getElementById('fullscreen').addEventListener('click', function() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (screen.requestFullscreen) {
      screen.requestFullscreen();
    }
  });

  // The game's S key, for a phone without one.
  document.getElementById('sound-switch').addEventListener('click', function() {
    if (game()) game().press('s');
  });

  var helpButton = document.getElementById('help');
  helpButton.addEventListener('click', function() {
    var shown = document.body.classList.toggle('help-shown');
    helpButton.setAttribute('aria-expanded', shown ? 'true' : 'false');
  });

  // Whether the player last used a finger rather than the mouse or the keys: the name is then
  // typed in a real text field, so that the phone's keyboard opens.
  var usingTouch = false;
  window.addEventListener('pointerdown', function(event) {
    usingTouch = event.pointerType === 'touch' || event.pointerType === 'pen';
  }, true);

  // What the text field holds is what the game's name field holds: each change is sent as the
  // keys that make it, Backspace for what went and then the letters and digits that came.
  var typed = '';
  nameInput.addEventListener('input', function() {
    var name = nameInput.value.toUpperCase().replace(/[^A-Z0-9]/g, '').slice(0, 8);
    var same = 0;
    while (same < typed.length && same < name.length && typed[same] === name[same]) ++same;
    for (var gone = typed.length; gone > same; --gone) game().press('Backspace');
    for (var at = same; at < name.length; ++at) game().press(name[at]);
    typed = name;
    if (nameInput.value !== name) nameInput.value = name;
  });
  nameEntry.addEventListener('submit', function(event) {
    event.preventDefault();
    game().press('Enter');
  });

  // A short text for each screen, for a screen reader.
  var screenTexts = {
    start_up: 'Title',
    main_menu: 'Main menu',
    settings: 'Settings',
    colours: 'Colours',
    new_or_back: 'New game or back to the game',
    file_dialog: 'File dialog',
    save_disk_prompt: 'Insert the save disk, then tap or press a key',
    program_disk_prompt: 'Insert the program disk, then tap or press a key',
    playing: 'Game board',
    end_of_game: 'End of the game',
    competition_end: 'End of the competition',
  };
  function describe(state) {
    var text = screenTexts[state.screen] || state.screen;
    if (state.screen === 'file_dialog') {
      text = (state.dialog.kind === 'save' ? 'Save' : 'Load') + ' dialog' +
             (state.dialog.editing ? ', typing the name' : '');
    } else if (state.screen === 'playing') {
      text += ', ' + state.remaining_tiles + ' tiles left';
    }
    if (state.message) text += ': ' + state.message[0] + ', tap or press a key';
    return 'Swap Tiles: ' + text;
  }

  // Looks at the game's state a little after the picture changes, at most five times a second.
  var watchTimer = 0;
  function watch() {
    watchTimer = 0;
    if (!game()) return;
    var state = game().state();
    if (!state) return;
    var label = describe(state);
    if (canvas.getAttribute('aria-label') !== label) {
      canvas.setAttribute('aria-label', label);
      announce.textContent = label;
    }
    var editing = state.screen === 'file_dialog' && state.dialog.editing;
    if (editing && nameEntry.hidden && usingTouch) {
      typed = state.dialog.name_field;
      nameInput.value = typed;
      nameEntry.hidden = false;
      nameInput.focus();
    } else if (!editing && !nameEntry.hidden) {
      nameEntry.hidden = true;
      canvas.focus({preventScroll: true});
    }
    // The end of the editing may draw nothing more: the field is watched while it is shown.
    if (!nameEntry.hidden) Module.onFrame();
  }

  window.Module = {
    canvas: canvas,
    setStatus: function(text) {
      // Emscripten reports the download as "Downloading data... (done/total)", then "".
      var progress = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (progress && Number(progress[2]) > 0) {
        show('Loading... ' + Math.floor(100 * Number(progress[1]) / Number(progress[2])) + ' %');
      } else {
        show(text ? 'Loading...' : '');
      }
    },
    onFrame: function() {
      if (!watchTimer) watchTimer = setTimeout(watch, 200);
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

  // A second visit works without the network: the service worker keeps the page and programs.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(function(error) {
      console.warn('the page will not work offline: ' + error);
    });
  }

  var script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = function() {
    show('Cannot load ' + program + '.js');
  };
  document.body.appendChild(script);
})();
