// Shortens the names of emscripten's JavaScript beside the program, which emscripten leaves whole
// without the Closure Compiler (Debian has none that emscripten can run): terser (Debian's
// node-terser) renames every name the script declares and drops code nothing calls. The script
// is the page's only one besides index.html's small one, which shares with it only names that
// index.html declares; those are not renamed, and properties keep their names.
//
//   node tools/minify-js.cjs FILE    rewrites FILE in place
const fs = require('fs');
const terser = require('terser');

const file = process.argv[2];
if (!file) {
  console.error('usage: node tools/minify-js.cjs FILE');
  process.exit(2);
}
terser.minify(fs.readFileSync(file, 'utf8'), {
  mangle: { toplevel: true },
  compress: { toplevel: true, passes: 2 },
}).then((r) => fs.writeFileSync(file, r.code), (e) => {
  console.error(`tools/minify-js.cjs: ${file}: ${e.message || e}`);
  process.exit(1);
});
