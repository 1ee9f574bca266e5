// The page: reads the form, asks the calculator, shows the results and the diagram, and
// computes tables of inclusions in a worker.
(function () {
  "use strict";
  const $ = (id) => document.getElementById(id);
  let api = null;
  let curves = { critical: [], threePhase: [] };
  let current = null;  // the last answer for the one inclusion
  const table = { results: "", isochores: "", header: [], isochoreLines: [] };

  // A number for reading: 5 significant digits, no trailing zeros. The downloads carry
  // every digit.
  function shown(text, digits = 5) {
    if (text === "" || text === null || text === undefined) return "";
    const value = Number(text);
    if (!Number.isFinite(value)) return String(text);
    return String(Number(value.toPrecision(digits)));
  }

  function numberOf(id) {
    const text = $(id).value.trim();
    return text === "" ? NaN : Number(text);
  }

  function radio(name) {
    return document.querySelector(`input[name="${name}"]:checked`).value;
  }

  function readForm() {
    const type = radio("type");
    const fromIce = radio("salinity-from") === "ice";
    const fromHydrohalite = radio("salinity-from") === "hydrohalite";
    return {
      id: $("id").value.trim() || "inclusion",
      type,
      fromIceMelting: fromIce,
      iceMelting: numberOf("tm-ice"),
      fromHydrohalite,
      hydrohaliteMelting: numberOf("tm-hh"),
      hydrohaliteMeltingSd: type === "LV" && fromHydrohalite ? numberOf("tm-ice-sd") : NaN,
      salinity: numberOf("salinity"),
      toVapour: radio("mode") === "V",
      homogenization: numberOf(type === "LV" ? "th-lv" : "th-lvh"),
      haliteDissolution: numberOf("tm-halite"),
      iceMeltingSd: type === "LV" && fromIce ? numberOf("tm-ice-sd") : NaN,
      haliteDissolutionSd: type === "LVH" ? numberOf("tm-halite-sd") : NaN,
      homogenizationSd: numberOf("th-sd"),
      trappingTemperature: numberOf("trap-t"),
    };
  }

  // What is missing before anything can be computed, in the user's words.
  function missing(input) {
    const need = [];
    if (input.type === "LV") {
      if (input.fromIceMelting && !Number.isFinite(input.iceMelting)) need.push("the final ice melting temperature");
      if (input.fromHydrohalite && !Number.isFinite(input.hydrohaliteMelting)) need.push("the final hydrohalite melting temperature");
      if (!input.fromIceMelting && !input.fromHydrohalite && !Number.isFinite(input.salinity)) need.push("the salinity");
    } else if (!Number.isFinite(input.haliteDissolution)) {
      need.push("the halite dissolution temperature");
    }
    if (!Number.isFinite(input.homogenization)) need.push("the homogenization temperature");
    return need;
  }

  function showForm() {
    const type = radio("type");
    $("lv-inputs").hidden = type !== "LV";
    $("lvh-inputs").hidden = type !== "LVH";
    for (const node of document.querySelectorAll(".lv-only")) node.hidden = type !== "LV";
    for (const node of document.querySelectorAll(".lvh-only")) node.hidden = type !== "LVH";
    const from = radio("salinity-from");
    $("ice-field").hidden = from !== "ice";
    $("hh-field").hidden = from !== "hydrohalite";
    $("salinity-field").hidden = from !== "known";
    const th = numberOf("th-lvh"), tm = numberOf("tm-halite");
    $("order-note").textContent = !Number.isFinite(th) || !Number.isFinite(tm) ? "" :
      tm <= th ? "Halite dissolves first: the inclusion homogenizes when the bubble disappears, at " + th + " °C."
               : "The bubble disappears first: the inclusion homogenizes when the halite dissolves, at " + tm + " °C.";
  }

  function addValue(list, name, value, unit) {
    if (value === "" || value === undefined) return;
    const dt = document.createElement("dt");
    dt.textContent = name;
    const dd = document.createElement("dd");
    dd.textContent = unit ? `${value} ${unit}` : value;
    list.append(dt, dd);
  }

  let lastInput = "";
  function compute() {
    showForm();
    if (!api) return;
    const input = readForm();
    // A change event after the input events that made it changes nothing.
    const key = JSON.stringify(input, (name, value) => (Number.isNaN(value) ? "NaN" : value));
    if (key === lastInput) return;
    lastInput = key;
    const status = $("status");
    const values = $("values");
    values.replaceChildren();
    $("warnings").replaceChildren();
    const need = missing(input);
    if (need.length) {
      current = null;
      status.className = "status refused";
      status.textContent = "Enter " + need.join(" and ") + ".";
      drawOne();
      return;
    }
    current = api.inclusion(input);
    const r = {};
    current.header.forEach((name, i) => (r[name] = current.record[i]));
    if (r.status === "ok") {
      status.className = "status ok";
      status.textContent = "Computed.";
    } else {
      status.className = "status refused";
      status.textContent = "No result: " + r.status.replace(/^refused: /, "");
    }
    const sd = (name) => (r[name] ? " ± " + shown(r[name], 2) : "");
    if (r.status === "ok") {
      addValue(values, "Salinity", shown(r.salinity_wt) + sd("salinity_wt_sd"), "wt.% NaCl");
      addValue(values, "Mole fraction of NaCl", shown(r.x_nacl));
      addValue(values, "Homogenization temperature", shown(r.th_c), "°C");
      addValue(values, "Homogenization pressure", shown(r.ph_bar) + sd("ph_bar_sd"), "bar");
      addValue(values, "Bulk density", shown(r.density_gcm3) + sd("density_gcm3_sd"), "g/cm³");
      if (r.coexisting_wt !== "") {
        const phase = input.toVapour ? "liquid" : "vapour";
        addValue(values, `Coexisting ${phase} at homogenization`,
          `${shown(r.coexisting_wt)} wt.% NaCl, ${shown(r.coexisting_density_gcm3)} g/cm³`);
      }
      if (r.liquid_volume_fraction !== "") {
        addValue(values, "Liquid volume fraction when the bubble disappears", shown(r.liquid_volume_fraction));
      }
      if (current.trapping) {
        addValue(values, `Trapping pressure at ${input.trappingTemperature} °C`,
          current.trapping.refusal ? "none: " + current.trapping.refusal
                                   : shown(current.trapping.pressure) + " bar");
      }
    }
    if (r.warnings) {
      const heading = document.createElement("p");
      heading.innerHTML = "<strong>Outside the fitted range</strong> (extrapolated, not refused):";
      const list = document.createElement("ul");
      for (const warning of r.warnings.split("; ")) {
        const item = document.createElement("li");
        item.textContent = warning;
        list.append(item);
      }
      $("warnings").append(heading, list);
    }
    drawOne();
  }

  function drawOne() {
    const ok = current && current.record[current.header.indexOf("status")] === "ok";
    $("download-isochore").disabled = !ok;
    const points = ok ? current.isochore : [];
    Diagram.draw($("diagram"), {
      isochores: points.length ? [{ id: readForm().id, points }] : [],
      curves,
      mark: points.length ? points[0] : null,
      trapping: ok && current.trapping && !current.trapping.refusal
        ? [readForm().trappingTemperature, current.trapping.pressure] : null,
      readout: $("readout"),
      label: "Pressure-temperature diagram of the inclusion",
    });
  }

  function download(name, blob) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  const csv = (text) => new Blob([text], { type: "text/csv" });
  const baseName = () => (readForm().id || "inclusion").replace(/[^A-Za-z0-9._-]+/g, "_");

  // Many inclusions.
  function tableRows(header, rows) {
    const body = $("table-results");
    const columns = ["id", "status", "salinity_wt", "th_c", "ph_bar", "density_gcm3", "warnings"];
    const titles = ["id", "status", "salinity (wt.% NaCl)", "Th (°C)", "Ph (bar)", "density (g/cm³)", "warnings"];
    if (!body.tHead) {
      const head = body.createTHead().insertRow();
      for (const [i, title] of titles.entries()) {
        const cell = document.createElement("th");
        cell.scope = "col";
        if (i === 0 || i === 1 || i === 6) cell.className = "text";
        cell.textContent = title;
        head.append(cell);
      }
      body.createTBody();
    }
    const index = columns.map((name) => header.indexOf(name));
    const fragment = document.createDocumentFragment();
    for (const row of rows) {
      const tr = document.createElement("tr");
      const status = row.record[index[1]];
      if (status !== "ok") tr.className = "refused";
      index.forEach((at, i) => {
        const td = document.createElement("td");
        const value = row.record[at];
        const text = i === 0 || i === 1 || i === 6;
        td.textContent = text ? value : shown(value);
        if (i >= 1 && text) td.className = "text";
        tr.append(td);
      });
      fragment.append(tr);
    }
    body.tBodies[0].append(fragment);
  }

  function drawTable() {
    Diagram.draw($("table-diagram"), {
      isochores: table.isochoreLines, curves, mark: null, readout: $("table-readout"),
      label: "Isochores of every inclusion of the table",
    });
  }

  function startTable(file) {
    $("table-results").replaceChildren();
    $("download-results").disabled = true;
    $("download-isochores").disabled = true;
    table.isochoreLines = [];
    table.name = file.name.replace(/\.[^.]*$/, "");
    const started = performance.now();
    let total = 0, done = 0, notOk = 0;
    const report = (message) => {
      if (message.kind === "opened") {
        if (message.problem) {
          $("table-status").textContent = `${file.name} ${message.problem}.`;
          return;
        }
        total = message.rows;
        table.header = message.header;
        $("table-status").textContent = `Computing ${total} inclusions…`;
      } else if (message.kind === "rows") {
        const statusAt = table.header.indexOf("status"), idAt = table.header.indexOf("id");
        for (const row of message.rows) {
          if (row.record[statusAt] !== "ok") notOk++;
          if (row.isochore.length) table.isochoreLines.push({ id: row.record[idAt], points: row.isochore });
        }
        done += message.rows.length;
        tableRows(table.header, message.rows);
        $("table-status").textContent = `Computing: ${done} of ${total} inclusions…`;
      } else if (message.kind === "done") {
        table.results = message.results;
        table.isochores = message.isochores;
        const seconds = ((performance.now() - started) / 1000).toFixed(1);
        $("table-status").textContent = `${total} inclusions computed in ${seconds} s: ` +
          `${total - notOk} with a result, ${notOk} refused or unreadable.`;
        $("download-results").disabled = false;
        $("download-isochores").disabled = false;
        drawTable();
      }
    };
    file.text().then((text) => {
      let worker = null;
      try {
        worker = new Worker("worker.js");
      } catch (error) {
        worker = null;  // a page opened from a folder may not start workers
      }
      // On the page's own thread, in slices, when no worker can be had.
      const onPage = () => {
        document.body.dataset.tableComputedBy = "page";
        BrinovexApi.computeTable(api, text, report);
      };
      if (!worker) {
        onPage();
        return;
      }
      let heard = false;
      worker.onmessage = (event) => {
        heard = true;
        document.body.dataset.tableComputedBy = "worker";
        report(event.data);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        worker.terminate();
        if (!heard) onPage();
      };
      worker.postMessage({ text });
    });
  }

  function wire() {
    $("inclusion-form").addEventListener("input", compute);
    $("inclusion-form").addEventListener("change", compute);
    $("inclusion-form").addEventListener("submit", (event) => event.preventDefault());
    $("download-isochore").addEventListener("click", () => {
      if (current) download(baseName() + "-isochore.csv", csv(current.isochoreCsv));
    });
    $("download-svg").addEventListener("click", () => {
      const svg = $("diagram").querySelector("svg");
      download(baseName() + "-diagram.svg", new Blob([Diagram.svgText(svg)], { type: "image/svg+xml" }));
    });
    $("download-png").addEventListener("click", () => {
      Diagram.pngBlob($("diagram").querySelector("svg")).then((blob) => download(baseName() + "-diagram.png", blob));
    });
    $("download-results").addEventListener("click", () => download(table.name + "-results.csv", csv(table.results)));
    $("download-isochores").addEventListener("click", () => download(table.name + "-isochores.csv", csv(table.isochores)));
    $("table-file").addEventListener("change", (event) => {
      if (event.target.files.length) startTable(event.target.files[0]);
    });
    const drop = $("drop");
    drop.addEventListener("dragover", (event) => { event.preventDefault(); drop.classList.add("over"); });
    drop.addEventListener("dragleave", () => drop.classList.remove("over"));
    drop.addEventListener("drop", (event) => {
      event.preventDefault();
      drop.classList.remove("over");
      if (event.dataTransfer.files.length) startTable(event.dataTransfer.files[0]);
    });
  }

  wire();
  showForm();
  drawTable();
  BrinovexApi.load().then((loaded) => {
    api = loaded;
    curves = api.phaseCurves();
    $("loading").textContent = "";
    document.body.dataset.ready = "true";
    compute();
    drawTable();
  }, (error) => {
    $("loading").textContent = "The calculator could not be loaded: " + error;
  });
})();
