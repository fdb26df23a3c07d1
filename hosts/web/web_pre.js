// Before the game starts: the artwork is preloaded at /artwork, and the saved games of earlier
// visits are read from the browser's storage into /saves.
Module['arguments'] = (Module['arguments'] || []).concat(
    ['--data', '/artwork', '--save-dir', '/saves']);
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('saved games');
  FS.syncfs(true, function(error) {
    if (error && Module['onSavesUnavailable']) Module['onSavesUnavailable'](String(error));
    removeRunDependency('saved games');
  });
});
