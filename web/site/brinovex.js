// The calculator's entry points as JavaScript functions over the WebAssembly module built
// from the C++ sources (brinovex-wasm.js, createBrinovex). Used by the page, its worker and
// the Node test alike.
(function (global) {
  "use strict";

  function wrap(module) {
    const read = (pointer) => module.UTF8ToString(pointer);
    // Text of any length goes through the module's heap, not its stack.
    const withText = (text, call) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const pointer = module._malloc(size);
      module.stringToUTF8(text, pointer, size);
      try {
        return read(call(pointer));
      } finally {
        module._free(pointer);
      }
    };
    return {
      // input: {id, type: "LV"|"LVH", fromIceMelting, iceMelting, fromHydrohalite,
      // hydrohaliteMelting, salinity, toVapour, homogenization, haliteDissolution,
      // iceMeltingSd, hydrohaliteMeltingSd, haliteDissolutionSd, homogenizationSd,
      // trappingTemperature (NaN for none)}; °C and wt.% NaCl.
      inclusion(input) {
        const n = (value) => (Number.isFinite(value) ? value : 0);
        const hh = Boolean(input.fromHydrohalite);
        return JSON.parse(withText(input.id || "inclusion", (id) =>
          module._bx_inclusion(id, input.type === "LVH" ? 1 : 0,
            hh ? 2 : input.fromIceMelting ? 1 : 0,
            n(hh ? input.hydrohaliteMelting : input.iceMelting), n(input.salinity),
            input.toVapour ? 1 : 0, n(input.homogenization), n(input.haliteDissolution),
            n(hh ? input.hydrohaliteMeltingSd : input.iceMeltingSd),
            n(input.haliteDissolutionSd), n(input.homogenizationSd),
            Number.isFinite(input.trappingTemperature) ? input.trappingTemperature : NaN)));
      },
      phaseCurves() {
        return JSON.parse(read(module._bx_phase_curves()));
      },
      openTable(csvText) {
        return JSON.parse(withText(csvText, (text) => module._bx_table_open(text)));
      },
      computeRow(index) {
        return JSON.parse(read(module._bx_table_compute(index)));
      },
      resultsCsv() {
        return read(module._bx_table_results());
      },
      isochoresCsv() {
        return read(module._bx_table_isochores());
      },
    };
  }

  // Computes a whole table row by row, reporting to `report` as it goes:
  // {kind: "opened", problem, rows, header}, {kind: "rows", from, rows: [...]} every few
  // rows, and {kind: "done", results, isochores} with the two CSV texts. Yields between
  // batches of rows, so that a page computing it on its own thread stays responsive.
  async function computeTable(api, csvText, report) {
    const opened = api.openTable(csvText);
    report({ kind: "opened", problem: opened.problem, rows: opened.rows, header: opened.header });
    if (opened.problem) return;
    let batch = [];
    let from = 0;
    let last = Date.now();
    for (let i = 0; i < opened.rows; i++) {
      batch.push(api.computeRow(i));
      if (Date.now() - last > 100 || i === opened.rows - 1) {
        report({ kind: "rows", from, rows: batch });
        from = i + 1;
        batch = [];
        await new Promise((resolve) => setTimeout(resolve, 0));
        last = Date.now();
      }
    }
    report({ kind: "done", results: api.resultsCsv(), isochores: api.isochoresCsv() });
  }

  const exported = {
    wrap,
    computeTable,
    load: (factory) => (factory || global.createBrinovex)().then(wrap),
  };
  if (typeof module !== "undefined" && module.exports) module.exports = exported;
  else global.BrinovexApi = exported;
})(typeof self !== "undefined" ? self : globalThis);
