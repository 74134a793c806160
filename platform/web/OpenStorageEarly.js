// Linked before the program's JavaScript (--pre-js). In a fresh profile the browser takes tens of
// milliseconds to open its first IndexedDB, and the first frame waits for the stored entries: so
// the page (resources/web/index.html) opens the program's database as it starts to load, while the
// program is still being downloaded and compiled, and the connection is handed to IDBFS here, which
// uses it when the program mounts its directory (platform/web/PersistentDirectory.cpp; a database
// the page is making holds nothing, and the program starts without waiting for it). A database
// not as IDBFS makes it, or an open that failed, is left alone: IDBFS opens its own and says why.
Module['preInit'] = [].concat(Module['preInit'] || [], () => {
  const early = typeof zemplorEarlyStorage !== 'undefined' ? zemplorEarlyStorage : null;
  if (!early || early.name !== '/zemplor')
    return;
  const take = () => {
    const db = early.request.result;
    if (db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) && !IDBFS.dbs[early.name])
      IDBFS.dbs[early.name] = db;
    else
      db.close();
  };
  if (early.request.readyState === 'done') {
    if (!early.request.error)
      take();
  } else {
    early.request.addEventListener('success', take);
  }
});
