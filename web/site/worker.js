// Computes a table of inclusions off the page's thread: the page stays responsive while
// thousands of rows are computed.
importScripts("brinovex-wasm.js", "brinovex.js");
const ready = BrinovexApi.load();
self.onmessage = async (event) => {
  const api = await ready;
  await BrinovexApi.computeTable(api, event.data.text, (message) => self.postMessage(message));
};
