// Computes a table of inclusions off the page's thread: the page stays responsive while
// thousands of rows are computed. One worker computes one table; the page ends it when
// another table is chosen.
importScripts("brinovex-wasm.js", "brinovex.js");
const ready = BrinovexApi.load();
self.onmessage = async (event) => {
  const report = (message) => self.postMessage(message);
  let api;
  try {
    api = await ready;
  } catch (error) {
    report({ kind: "failed", message: String((error && error.message) || error) });
    return;
  }
  const { group, unit, everyDigit, system, roomTemperature, monteCarlo, seed, boilingGap, host } =
    event.data;
  await BrinovexApi.computeTable(api, event.data.bytes, report,
                                 { group, unit, everyDigit, system, roomTemperature, monteCarlo,
                                   seed, boilingGap, host });
};
