// The calculator's entry points as JavaScript functions over the WebAssembly module built
// from the C++ sources (brinovex-wasm.js, createBrinovex). Used by the page, its worker and
// the Node test alike.
(function (global) {
  "use strict";

  function wrap(module) {
    const read = (pointer) => module.UTF8ToString(pointer);
    // The module's code of a pressure unit.
    const unitCode = (unit) => Math.max(["bar", "MPa", "kbar"].indexOf(unit), 0);
    // An answer that may hold any byte (a table's text): its bytes, copied off the heap.
    const bytes = (pointer) => module.HEAPU8.slice(pointer, pointer + module._bx_answer_size());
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
    // The high end of an input typed as a range; NaN where it is a value.
    const high = (input, name) => {
      const value = input.ranges ? input.ranges[name] : undefined;
      return Number.isFinite(value) ? value : NaN;
    };
    return {
      // input: {id, type: "LV"|"LVH", fromIceMelting, iceMelting, fromHydrohalite,
      // hydrohaliteMelting, salinity, toVapour, homogenization, haliteDissolution,
      // iceMeltingSd, hydrohaliteMeltingSd, haliteDissolutionSd, homogenizationSd,
      // trappingTemperature (NaN for none), pressureUnit ("bar", the default, "MPa" or
      // "kbar": of the record and the isochore table; the diagram's points stay in bar),
      // system ("h2o-nacl", the default, or "h2o-nacl-cacl2": then the ice melting with the
      // hydrohalite melting where fromHydrohalite, or with naCa, a Na/Ca mass ratio),
      // fromVapour (Th not measured: vapourPercent, the vapour's vol.% at roomTemperature,
      // with vapourPercentSd, gives density, Th and Ph), roomTemperature (a number: the
      // volume fractions there; NaN none, a vapourPercent then seen at 20 °C),
      // monteCarlo (draws, 0 or absent for none) and seed (default 1), as --monte-carlo N
      // --seed S, `ranges`: {melting, salinity, homogenization, haliteDissolution,
      // trappingTemperature} the high end of an input typed as a range low..high, whose
      // field then holds the low end (read as uniform over the range), and host ("none", the
      // default, or "quartz": the isochore and the trapping pressure corrected for it, the
      // isochore's corrections in `corrections`)}; °C and wt.% NaCl.
      inclusion(input) {
        const n = (value) => (Number.isFinite(value) ? value : 0);
        const hh = Boolean(input.fromHydrohalite);
        const ternary = input.system === "h2o-nacl-cacl2";
        return JSON.parse(withText(input.id || "inclusion", (id) =>
          module._bx_inclusion(id, input.type === "LVH" ? 1 : 0,
            ternary || !hh ? (input.fromIceMelting ? 1 : 0) : 2,
            n(hh && !ternary ? input.hydrohaliteMelting : input.iceMelting), n(input.salinity),
            input.toVapour ? 1 : 0, input.fromVapour ? NaN : n(input.homogenization),
            n(input.haliteDissolution),
            n(hh && !ternary ? input.hydrohaliteMeltingSd : input.iceMeltingSd),
            n(input.haliteDissolutionSd), n(input.homogenizationSd),
            Number.isFinite(input.trappingTemperature) ? input.trappingTemperature : NaN,
            unitCode(input.pressureUnit), ternary ? 1 : 0,
            hh ? n(input.hydrohaliteMelting) : NaN,
            Number.isFinite(input.naCa) ? input.naCa : NaN,
            input.fromVapour && Number.isFinite(input.vapourPercent) ? input.vapourPercent : NaN,
            n(input.vapourPercentSd),
            Number.isFinite(input.roomTemperature) ? input.roomTemperature : NaN,
            input.monteCarlo || 0, Number.isFinite(input.seed) ? input.seed : 1,
            high(input, "melting"), high(input, "salinity"), high(input, "homogenization"),
            high(input, "haliteDissolution"), high(input, "trappingTemperature"),
            input.host === "quartz" ? 1 : 0)));
      },
      // A number typed into a field, read as the batch reads a table's field, a decimal
      // comma as the decimal mark: {value} or {problem} with the text quoted.
      number(text) {
        return JSON.parse(withText(text, (pointer) => module._bx_number(pointer)));
      },
      phaseCurves() {
        return JSON.parse(read(module._bx_phase_curves()));
      },
      // The outputs the page shows of an inclusion, pressures in `unit`, in order: [{name,
      // label ("{other}" for the coexisting phase), unit, sd (its column or null), brief}].
      outputs(unit = "bar") {
        return JSON.parse(read(module._bx_outputs(unitCode(unit))));
      },
      // A table's bytes (Uint8Array) as the file holds them; rows grouped by the column
      // `group` where it is not empty; pressures in `unit` ("bar", "MPa" or "kbar"), every
      // digit where `everyDigit`, else 6 and standard deviations 2, as brinovex_batch writes;
      // rows without a system column of `system` ("h2o-nacl" or "h2o-nacl-cacl2"); with a
      // roomTemperature (°C) every row's volume fractions there, as --room-temperature;
      // `more`: {monteCarlo: draws (0: none), seed, boilingGap: °C (NaN: from th_sd), host:
      // rows without a host column in it ("none" or "quartz")}, as --monte-carlo N --seed S
      // --boiling-th-gap DEGREES --host.
      openTable(tableBytes, group, unit = "bar", everyDigit = false, system = "h2o-nacl",
                roomTemperature = NaN, more = {}) {
        const pointer = module._malloc(Math.max(tableBytes.length, 1));
        module.HEAPU8.set(tableBytes, pointer);
        try {
          return JSON.parse(withText(group || "", (g) =>
            module._bx_table_open(pointer, tableBytes.length, g, unitCode(unit), everyDigit ? 1 : 0,
              system === "h2o-nacl-cacl2" ? 1 : 0,
              Number.isFinite(roomTemperature) ? roomTemperature : NaN, more.monteCarlo || 0,
              Number.isFinite(more.seed) ? more.seed : 1,
              Number.isFinite(more.boilingGap) ? more.boilingGap : NaN,
              more.host === "quartz" ? 1 : 0)));
        } finally {
          module._free(pointer);
        }
      },
      stepTable(most) {
        return JSON.parse(read(module._bx_table_step(most)));
      },
      takeResults() {
        return bytes(module._bx_table_take(0));
      },
      takeIsochores() {
        return bytes(module._bx_table_take(1));
      },
      assemblages() {
        return JSON.parse(read(module._bx_table_assemblages()));
      },
      heapBytes() {
        return module.HEAPU8.length;
      },
    };
  }

  // A download built from parts as they come, never one string: a string cannot be longer
  // than about 512 MiB, an isochore table can. The parts are gathered into blobs of a few
  // megabytes, which the browser keeps outside the page's own memory.
  class Parts {
    constructor() {
      this.blobs = [];
      this.pending = [];
      this.pendingBytes = 0;
      this.size = 0;
    }
    add(part) {
      if (!part.length) return;
      this.pending.push(part);
      this.pendingBytes += part.length;
      this.size += part.length;
      if (this.pendingBytes >= 4 << 20) this.seal();
    }
    seal() {
      if (this.pending.length) this.blobs.push(new Blob(this.pending));
      this.pending = [];
      this.pendingBytes = 0;
    }
    blob() {
      this.seal();
      return new Blob(this.blobs, { type: "text/csv" });
    }
  }

  // The lines of a table's bytes: its rows, near enough for a progress count (a quoted line
  // break or a blank line makes it a little more).
  function linesOf(tableBytes) {
    let lines = 0;
    for (let i = tableBytes.indexOf(10); i !== -1; i = tableBytes.indexOf(10, i + 1)) lines++;
    if (tableBytes.length && tableBytes[tableBytes.length - 1] !== 10) lines++;
    return lines;
  }

  // Computes a whole table a few rows at a time, reporting to `report` as it goes:
  // {kind: "opened", problem, header, columns, expected} (expected: the rows, about),
  // {kind: "rows", rows: [{record, isochore}], heap} every tenth of a second, and at the end
  // {kind: "done", results, isochores, assemblages, unreadable} with the two tables as Blobs
  // and the assemblages (see WebTable), or {kind: "failed", message, heap} where the
  // calculator stopped (out of memory: an allocation that fails aborts the module). Yields between reports, so that a page computing it on its own
  // thread stays responsive; stops where `options.cancelled()` turns true.
  async function computeTable(api, tableBytes, report, options = {}) {
    const cancelled = options.cancelled || (() => false);
    try {
      const expected = Math.max(linesOf(tableBytes) - 1, 0);
      const opened = api.openTable(tableBytes, options.group || "", options.unit || "bar",
                                   Boolean(options.everyDigit), options.system || "h2o-nacl",
                                   options.roomTemperature,
                                   { monteCarlo: options.monteCarlo, seed: options.seed,
                                     boilingGap: options.boilingGap, host: options.host || "none" });
      report({ kind: "opened", problem: opened.problem, header: opened.header,
               columns: opened.columns, expected });
      if (opened.problem) return;
      const results = new Parts(), isochores = new Parts();
      let rows = [];
      let last = Date.now();
      // With Monte Carlo a row costs its draws: about a tenth of a second a step, so that the
      // progress moves and a page computing on its own thread answers between steps.
      const most = options.monteCarlo > 0 ? Math.max(1, Math.floor(2000 / options.monteCarlo)) : 16;
      for (;;) {
        const answer = api.stepTable(most);
        results.add(api.takeResults());
        isochores.add(api.takeIsochores());
        for (const row of answer.rows) rows.push(row);
        if (Date.now() - last > 100 || answer.done) {
          report({ kind: "rows", rows, heap: api.heapBytes() });
          rows = [];
          await new Promise((resolve) => setTimeout(resolve, 0));
          if (cancelled()) return;
          last = Date.now();
        }
        if (answer.done) {
          report({ kind: "done", results: results.blob(), isochores: isochores.blob(),
                   assemblages: api.assemblages(), unreadable: answer.failed });
          return;
        }
      }
    } catch (error) {
      let heap = 0;
      try { heap = api.heapBytes(); } catch (ignored) { /* a module that failed to load */ }
      report({ kind: "failed", message: String((error && error.message) || error), heap });
    }
  }

  const exported = {
    wrap,
    computeTable,
    load: (factory) => (factory || global.createBrinovex)().then(wrap),
  };
  if (typeof module !== "undefined" && module.exports) module.exports = exported;
  else global.BrinovexApi = exported;
})(typeof self !== "undefined" ? self : globalThis);
