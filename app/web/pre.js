// Runs before the game starts: the data folder on IndexedDB, read back from the browser's
// storage, and the script of the page address (script=<path on this server>) fetched into
// /run/script.txt. The game starts once both are there.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('rampdrive-data');
  FS.syncfs(true, function(err) {
    if (err) console.warn('rampdrive: saved data could not be read: ' + err);
    removeRunDependency('rampdrive-data');
  });
  var script = new URLSearchParams(window.location.search).get('script');
  // The game refuses other addresses itself; nothing is fetched for them.
  if (script && script.indexOf('//') < 0 && script.indexOf(':') < 0 && script.indexOf('\\') < 0) {
    addRunDependency('rampdrive-script');
    fetch(script, {cache: 'no-store'}).then(function(r) {
      if (!r.ok) throw new Error('HTTP status ' + r.status);
      return r.arrayBuffer();
    }).then(function(buffer) {
      FS.mkdir('/run');
      FS.writeFile('/run/script.txt', new Uint8Array(buffer));
    }, function(err) {
      console.error('rampdrive: cannot fetch the script ' + script + ': ' + err);
    }).then(function() { removeRunDependency('rampdrive-script'); });
  }
});
