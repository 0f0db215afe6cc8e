// Starts compiling the calculation module as soon as the page's head is read,
// so that the browser compiles it on its background threads while it reads
// and lays out the rest of the page. The single-file page carries the module
// in a base64 data block (decoded at once; a gzipped block measured slower,
// since unpacking waits for the busy main thread); the hosted page fetches
// gearspan.wasm beside it. loadGearspan() hands the compiled module to
// emscripten's start-up. The performance marks give the benchmark its
// breakdown.
"use strict";

const loadGearspan = (function () {
  function bytesOfBase64(text) {
    if (typeof Uint8Array.fromBase64 === "function") return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function compile() {
    const embedded = document.getElementById("gearspan-wasm");
    if (embedded) {
      return WebAssembly.compile(bytesOfBase64(embedded.textContent.trim()));
    }
    const response = fetch("gearspan.wasm", { credentials: "same-origin" });
    if (typeof WebAssembly.compileStreaming === "function") {
      // Some servers send the module without the application/wasm type that
      // streaming needs; the bytes are compiled the plain way then.
      return WebAssembly.compileStreaming(response).catch(() =>
        fetch("gearspan.wasm", { credentials: "same-origin" }).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
    }
    return response.then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b));
  }

  performance.mark("gearspan-compile-start");
  const compiled = compile();
  compiled.then(() => performance.mark("gearspan-compiled"), () => {});

  // The started module, or a rejection when it cannot be compiled or started.
  return function loadGearspan() {
    return new Promise((resolve, reject) => {
      compiled.catch(reject);
      createGearspan({
        instantiateWasm(imports, receiveInstance) {
          compiled
            .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
            .catch(reject);
          return {};  // emscripten waits for receiveInstance
        },
      }).then((m) => { performance.mark("gearspan-ready"); resolve(m); }, reject);
    });
  };
})();
