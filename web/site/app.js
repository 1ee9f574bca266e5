// The page: reads the form, asks the calculator, shows the results and the diagram, and
// computes tables of inclusions in a worker.
(function () {
  "use strict";
  const $ = (id) => document.getElementById(id);
  let api = null;
  let curves = { critical: [], threePhase: [] };
  let current = null;  // the last answer for the one inclusion

  // A number for reading: 5 significant digits, no trailing zeros. The downloads carry
  // every digit.
  function shown(text, digits = 5) {
    if (text === "" || text === null || text === undefined) return "";
    const value = Number(text);
    if (!Number.isFinite(value)) return String(text);
    return String(Number(value.toPrecision(digits)));
  }

  // The fields' names in what the page says about them.
  const fieldNames = {
    "tm-ice": "Tm(ice)", "salinity": "Salinity", "th-lv": "Th", "th-lvh": "Th(L–V)",
    "tm-halite": "Tm(halite)", "tm-ice-sd": "σ of Tm(ice)", "tm-halite-sd": "σ of Tm(halite)",
    "th-sd": "σ of Th", "trap-t": "Trapping temperature",
    "vapour-pct": "Vapour vol.%", "vapour-pct-sd": "σ of the vapour", "room-t": "Room temperature",
    "table-room-t": "Room temperature",
    "tm-hh": "Tm(hh)", "na-ca": "Na/Ca", "mc-draws": "Draws", "mc-seed": "Seed",
  };

  // A field's number, read by the calculator as the batch tool reads a table's field, with a
  // decimal comma read as the decimal mark (185,5 is 185.5); NaN for an empty field, and NaN
  // with the problem added to `problems` for a text that is no number.
  // A measurement typed as a range low..high gives its low end, its high end going into
  // `ranges[key]`; a field without a key takes no range.
  function numberOf(id, problems = [], ranges = null, key = "") {
    const text = $(id).value;
    if (!api) return text.trim() === "" ? NaN : Number(text.trim().replace(",", "."));
    const read = api.number(text);
    if (read.problem) {
      problems.push(`${fieldNames[id]}: ${read.problem}`);
      return NaN;
    }
    if (read.high !== undefined) {
      if (ranges && key) {
        ranges[key] = read.high;
      } else {
        problems.push(`${fieldNames[id]}: "${text.trim()}" is a range; give one number here`);
        return NaN;
      }
    }
    return read.value === null ? NaN : read.value;
  }

  // The most draws of one inclusion the page computes while it waits (about a second), and of
  // a table, rows times draws (some minutes); beyond them brinovex_batch, on every core.
  const mostDraws = 10000;
  const mostTableDraws = 1e7;

  // A whole number typed into a field, `least` to `most`; NaN, with the problem said, for
  // anything else.
  function wholeNumber(id, least, most, problems, hint = "") {
    const text = $(id).value.trim();
    const value = /^[0-9]+$/.test(text) ? Number(text) : NaN;
    if (!(value >= least && value <= most)) {
      problems.push(`${fieldNames[id] || id}: "${text}" is not a whole number from ${least} to ${most.toLocaleString("en")}${hint}`);
      return NaN;
    }
    return value;
  }

  function radio(name) {
    return document.querySelector(`input[name="${name}"]:checked`).value;
  }

  // The form's inputs; `problems` lists the fields in use whose text is no number.
  function readForm() {
    const type = radio("type");
    // H2O-NaCl-CaCl2: the ice melting, with the hydrohalite melting or a Na/Ca ratio where given.
    const ternary = radio("salinity-from") === "ternary";
    const fromIce = radio("salinity-from") === "ice" || ternary;
    const problems = [];
    const ranges = {};
    const used = (id, inUse, key = "") => (inUse ? numberOf(id, problems, ranges, key) : NaN);
    const lv = type === "LV";
    const given = (id) => $(id).value.trim() !== "";
    const fromHydrohalite = radio("salinity-from") === "hydrohalite" || (ternary && given("tm-hh"));
    // Th not measured: the vapour's vol.% at room temperature gives it.
    const fromVapour = $("no-th").checked;
    const monteCarlo = $("mc").checked;
    const input = {
      id: $("id").value.trim() || "inclusion",
      type,
      fromIceMelting: fromIce,
      iceMelting: used("tm-ice", lv && fromIce, "melting"),
      fromHydrohalite,
      hydrohaliteMelting: used("tm-hh", lv && fromHydrohalite, ternary ? "" : "melting"),
      hydrohaliteMeltingSd: used("tm-ice-sd", lv && fromHydrohalite && !ternary),
      system: lv && ternary ? "h2o-nacl-cacl2" : "h2o-nacl",
      naCa: used("na-ca", lv && ternary && !fromHydrohalite && given("na-ca")),
      salinity: used("salinity", lv && !fromIce && !fromHydrohalite, "salinity"),
      toVapour: radio("mode") === "V",
      homogenization: used(lv ? "th-lv" : "th-lvh", !fromVapour, "homogenization"),
      haliteDissolution: used("tm-halite", !lv, "haliteDissolution"),
      iceMeltingSd: used("tm-ice-sd", lv && fromIce),
      haliteDissolutionSd: used("tm-halite-sd", !lv),
      homogenizationSd: used("th-sd", !fromVapour),
      trappingTemperature: used("trap-t", true, "trappingTemperature"),
      fromVapour,
      vapourPercent: used("vapour-pct", fromVapour),
      vapourPercentSd: used("vapour-pct-sd", fromVapour),
      roomTemperature: used("room-t", true),
      pressureUnit: $("pressure-unit").value,
      host: $("host").value,
      ranges,
      monteCarlo: monteCarlo ? wholeNumber("mc-draws", 1, mostDraws, problems,
                                           " (more with brinovex_batch --monte-carlo N)") : 0,
      seed: monteCarlo ? wholeNumber("mc-seed", 0, Number.MAX_SAFE_INTEGER, problems) : 1,
      problems,
    };
    // A range states its own spread: beside a σ it would state it twice, as a table's cell
    // beside its _sd column.
    const twice = (key, sdId, sd) => {
      if (key in ranges && sd > 0) {
        problems.push(`${fieldNames[sdId]}: the measurement is typed as a range, read as uniform over it, and has a σ too: give one or the other`);
      }
    };
    twice("melting", "tm-ice-sd", input.fromHydrohalite && !ternary ? input.hydrohaliteMeltingSd : input.iceMeltingSd);
    twice("homogenization", "th-sd", input.homogenizationSd);
    twice("haliteDissolution", "tm-halite-sd", input.haliteDissolutionSd);
    return input;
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
    if (input.fromVapour) {
      if (!Number.isFinite(input.vapourPercent)) need.push("the vapour's volume percentage");
    } else if (!Number.isFinite(input.homogenization)) {
      need.push("the homogenization temperature");
    }
    return need;
  }

  function showForm() {
    const type = radio("type");
    $("lv-inputs").hidden = type !== "LV";
    $("lvh-inputs").hidden = type !== "LVH";
    for (const node of document.querySelectorAll(".lv-only")) node.hidden = type !== "LV";
    for (const node of document.querySelectorAll(".lvh-only")) node.hidden = type !== "LVH";
    const from = radio("salinity-from");
    $("ice-field").hidden = from !== "ice" && from !== "ternary";
    $("hh-field").hidden = from !== "hydrohalite" && from !== "ternary";
    $("naca-field").hidden = from !== "ternary";
    $("salinity-field").hidden = from !== "known";
    const noTh = $("no-th").checked;
    $("vapour-field").hidden = !noTh;
    for (const node of document.querySelectorAll(".th-field")) node.hidden = noTh;
    for (const node of document.querySelectorAll(".vapour-only")) node.hidden = !noTh;
    const th = numberOf("th-lvh"), tm = numberOf("tm-halite");
    $("order-note").textContent = noTh || !Number.isFinite(th) || !Number.isFinite(tm) ? "" :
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
    clearTimeout(pendingDraws);
    const status = $("status");
    const values = $("values");
    values.replaceChildren();
    $("warnings").replaceChildren();
    $("monte-carlo").replaceChildren();
    if (input.problems.length) {
      current = null;
      status.className = "status refused";
      status.textContent = "Not read: " + input.problems.join("; ") + ".";
      drawOne();
      return;
    }
    const need = missing(input);
    if (need.length) {
      current = null;
      status.className = "status refused";
      status.textContent = "Enter " + need.join(" and ") + ".";
      drawOne();
      return;
    }
    if (input.monteCarlo > 0) {
      // The draws take a moment: computed once the typing pauses, the form saying so meanwhile.
      current = null;
      status.className = "status";
      status.textContent = `Computing ${input.monteCarlo.toLocaleString("en")} Monte Carlo draws…`;
      clearTimeout(pendingDraws);
      pendingDraws = setTimeout(() => show(input), 250);
      return;
    }
    show(input);
  }

  let pendingDraws = 0;
  function show(input) {
    if (!api) return;
    const status = $("status");
    const values = $("values");
    values.replaceChildren();
    $("warnings").replaceChildren();
    $("monte-carlo").replaceChildren();
    const started = performance.now();
    current = api.inclusion(input);
    const seconds = (performance.now() - started) / 1000;
    if (current.monteCarlo && current.monteCarlo.draws >= 100 && !current.monteCarlo.notDrawn) {
      secondsPerDraw = seconds / current.monteCarlo.draws;
    }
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
    // The record's pressures are in the unit chosen, their columns named for it; the
    // trapping pressure comes in bar, as the diagram marks it.
    const unit = input.pressureUnit;
    const barsPer = { bar: 1, MPa: 10, kbar: 1000 }[unit];
    if (r.status === "ok") {
      // Every output of the inclusion, named and worded as the batch, the shell and Python
      // name them, with its standard deviation where it has one.
      const other = input.toVapour ? "liquid" : "vapour";
      for (const output of current.shown) {
        if (r[output.name] === "" || r[output.name] === undefined) continue;
        const label = output.label.replace("{other}", other);
        const value = output.count ? r[output.name] : shown(r[output.name]);
        const shownUnit = output.unit.replace("cm3", "cm³");
        addValue(values, label[0].toUpperCase() + label.slice(1),
                 value + (output.sd ? sd(output.sd) : ""), shownUnit);
        // Beside the first-order ±, the Monte Carlo median and 95 % interval.
        const points = output.interval ? output.interval.map((name) => r[name]) : [];
        if (points.length && points[1] !== "" && points[1] !== undefined) {
          const note = document.createElement("span");
          note.className = "mc";
          note.textContent = ` Monte Carlo: median ${shown(points[1])}, 95 % between ${shown(points[0])} and ${shown(points[2])}` +
            (shownUnit ? ` ${shownUnit}` : "") + (current.monteCarlo.differs.includes(output.name) ? " (not linear: see below)" : "");
          values.lastElementChild.append(note);
        }
      }
      if (current.monteCarlo) monteCarloSaid(current.monteCarlo, seconds, current.shown, r);
      if (current.trapping) {
        addValue(values, `Trapping pressure at ${input.trappingTemperature} °C`,
          current.trapping.refusal ? "none: " + current.trapping.refusal
                                   : shown(current.trapping.pressure / barsPer) + " " + unit);
        if (Number.isFinite(current.trapping.correction)) {
          addValue(values, "Correction for the quartz host there",
            shown(current.trapping.correction / barsPer) + " " + unit);
        }
      }
    }
    // The Monte Carlo run's own warnings are said above in words.
    const warnings = (r.warnings || "").split("; ")
      .filter((warning) => warning && !(current.monteCarlo && warning.startsWith("monte carlo: ")));
    if (warnings.length) {
      const heading = document.createElement("p");
      heading.innerHTML = input.fromVapour
        ? "<strong>Notes</strong> (and values outside the fitted range, extrapolated, not refused):"
        : "<strong>Outside the fitted range</strong> (extrapolated, not refused):";
      const list = document.createElement("ul");
      for (const warning of warnings) {
        const item = document.createElement("li");
        item.textContent = warning;
        list.append(item);
      }
      $("warnings").append(heading, list);
    }
    drawOne();
  }

  // What a Monte Carlo run of one inclusion says besides its numbers, in words.
  function monteCarloSaid(mc, seconds, outputs, r) {
    const box = $("monte-carlo");
    const heading = document.createElement("p");
    const count = (n) => n.toLocaleString("en");
    heading.innerHTML = "<strong>Monte Carlo</strong>";
    heading.append(`: ${count(mc.draws)} draws, seed ${mc.seed}, computed in ${seconds.toFixed(2)} s.`);
    const list = document.createElement("ul");
    const say = (text) => {
      const item = document.createElement("li");
      item.textContent = text;
      list.append(item);
    };
    if (mc.notDrawn) {
      say(`Nothing drawn: ${mc.notDrawn}.`);
    } else {
      say(`${count(mc.results)} of ${count(mc.draws)} draws gave a result.`);
      if (mc.refused) {
        say(`${count(mc.refused)} draws were refused by the calculator, most often: ${mc.refusal}. ` +
            "A share of refused draws is itself information: the measurement lies near a boundary of the model.");
      }
      if (mc.otherOrder) {
        say(`${count(mc.otherOrder)} draws had the phases disappearing in another order than observed and were left out: ` +
            "no possible state of this inclusion, whose order was seen.");
      }
      if (mc.trappingRefused) say(`${count(mc.trappingRefused)} draws with a result had no trapping condition.`);
      const label = (name) => {
        const output = outputs.find((o) => o.name === name);
        return output ? output.label : name;
      };
      for (const name of mc.differs) {
        say(`Not linear: the 95 % interval of the ${label(name)} differs by more than 20 % from the first-order ± 1.96 σ; ` +
            "the Monte Carlo interval is the one to quote.");
      }
      // Compared only where every answer drawn has its first-order ± too.
      const drawn = outputs.filter((o) => o.interval && r[o.interval[1]]);
      if (!mc.differs.length && drawn.length && drawn.every((o) => o.sd && r[o.sd])) {
        say("The 95 % intervals agree with the first-order ± 1.96 σ within 20 %.");
      }
    }
    box.append(heading, list);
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
      // In quartz, the isochore without the host's correction beside the corrected one, up to
      // its own end (a correction of null: the uncorrected isochore has passed 5000 bar).
      uncorrected: ok && current.corrections
        ? points.map(([t, p], i) => [t, Number.isFinite(current.corrections[i]) ? p - current.corrections[i] : NaN])
            .filter(([, p]) => Number.isFinite(p))
        : null,
      readout: $("readout"),
      label: "Pressure-temperature diagram of the inclusion",
    });
  }

  // A download reads its blob for as long as it takes to write it (hundreds of megabytes of
  // isochores take longer than any fixed delay on a slow disk, and a revoked URL cancels the
  // download): each URL is released only when a later download of the same name replaces it.
  // A browser holds a page's blobs in a memory of its own, and Chromium no more than about
  // 600 MB of those made on the page's own thread (a page opened from its folder computes a
  // table there, without a worker): a blob made beyond it cannot be read, and the browser
  // cancels its download without a word to the page. So each blob is read at both ends
  // before it is handed over, and one that cannot be read is said
  // (`refused(problem)`) instead of being downloaded; so is a blob that could not be made
  // (`blob` null, `unmade` the error). Resolves to whether it was handed over.
  const downloadUrls = new Map();
  async function download(name, blob, refused, unmade = null) {
    const problem = (why) => `the download of ${name} could not be completed: ${why}`;
    if (!blob) {
      refused(problem(`it could not be made (${unmade})`));
      return false;
    }
    try {
      if (blob.size) {
        await blob.slice(0, 1).arrayBuffer();
        await blob.slice(blob.size - 1).arrayBuffer();
      }
    } catch (error) {
      refused(problem(`the browser could not hold its ${megabytes(blob.size)} (they cannot be read: ${error.name})`));
      return false;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    if (downloadUrls.has(name)) URL.revokeObjectURL(downloadUrls.get(name));
    downloadUrls.set(name, link.href);
    return true;
  }
  const megabytes = (bytes) => `${(bytes / 1e6).toFixed(bytes < 1e7 ? 1 : 0)} MB`;
  // A download of one inclusion that could not be made, said where its results are.
  const inclusionRefused = (problem) => {
    $("status").className = "status refused";
    $("status").textContent = problem[0].toUpperCase() + problem.slice(1) + ".";
  };
  const csv = (text) => new Blob([text], { type: "text/csv" });
  const baseName = () => (readForm().id || "inclusion").replace(/[^A-Za-z0-9._-]+/g, "_");

  // What a Monte Carlo draw of one inclusion costs in this browser, seconds: measured on the
  // first inclusion computed with draws, until then the figure of an inclusion in this
  // build on one core of a current computer (see the README).
  let secondsPerDraw = 3e-5;
  const duration = (seconds) => seconds < 90 ? `${Math.max(1, Math.round(seconds))} s`
    : seconds < 5400 ? `${Math.round(seconds / 60)} minutes` : `${(seconds / 3600).toFixed(1)} hours`;

  // The lines of a table's bytes, near enough to count its rows.
  function linesOf(bytes) {
    let lines = 0;
    for (let i = bytes.indexOf(10); i !== -1; i = bytes.indexOf(10, i + 1)) lines++;
    return bytes.length && bytes[bytes.length - 1] !== 10 ? lines + 1 : lines;
  }

  // Many inclusions. One table is computed at a time: choosing another ends the run before
  // (its worker terminated), and nothing of it is shown or downloaded after.
  const rowsShown = 200;  // rows on the page (a table of thousands costs a browser hundreds of MB); every row is in the downloads
  const run = { id: 0, worker: null, cancel: null, choice: 0, bytes: null, fileName: "" };
  const table = { header: [], lines: [], points: [], groups: [], boiling: [], results: null, isochores: null,
                  assemblages: null, name: "", unit: "bar", options: {}, said: "", lost: new Set() };

  function stopRun() {
    run.id++;
    if (run.worker) run.worker.terminate();
    if (run.cancel) run.cancel();
    run.worker = null;
    run.cancel = null;
  }

  function tableRows(header, rows) {
    const body = $("table-results");
    const unit = table.unit;
    // The id and status, the inclusion in brief as the batch names it, and the warnings.
    const brief = api.outputs(unit).filter((output) => output.brief);
    const columns = ["id", "status", ...brief.map((output) => output.name), "warnings"];
    const titles = ["id", "status",
      ...brief.map((output) => `${output.label} (${output.unit.replace("cm3", "cm³")})`), "warnings"];
    const text = (i) => i < 2 || i === columns.length - 1;
    if (!body.tHead) {
      const head = body.createTHead().insertRow();
      for (const [i, title] of titles.entries()) {
        const cell = document.createElement("th");
        cell.scope = "col";
        if (text(i)) cell.className = "text";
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
        td.textContent = text(i) ? value : shown(value);
        if (i >= 1 && text(i)) td.className = "text";
        tr.append(td);
      });
      fragment.append(tr);
    }
    body.tBodies[0].append(fragment);
  }

  // The assemblage table: one row per group, as brinovex_batch --assemblages writes it.
  function assemblageRows(assemblages) {
    const body = $("assemblage-results");
    body.replaceChildren();
    $("assemblages").hidden = !assemblages;
    if (!assemblages) return;
    const head = body.createTHead().insertRow();
    for (const [i, name] of assemblages.header.entries()) {
      const cell = document.createElement("th");
      cell.scope = "col";
      if (i === 0) cell.className = "text";
      cell.textContent = name;
      head.append(cell);
    }
    const rows = body.createTBody();
    for (const record of assemblages.rows) {
      const tr = rows.insertRow();
      record.forEach((value, i) => {
        const td = tr.insertCell();
        td.textContent = i === 0 || !Number.isFinite(Number(value)) || value === "" ? value : shown(value);
        if (i === 0) td.className = "text";
      });
    }
  }

  function drawTable() {
    Diagram.draw($("table-diagram"), {
      isochores: table.lines, groups: table.groups, boiling: table.boiling, curves, mark: null, readout: $("table-readout"),
      label: "Isochores of every inclusion of the table",
    });
    const figure = { points: table.points, groups: table.groups, curves };
    Diagram.thSalinity($("table-th-salinity"), Object.assign({ label: "Homogenization temperature and salinity of the table's inclusions" }, figure));
    Diagram.thHistogram($("table-histogram"), Object.assign({ label: "Homogenization temperatures of the table's inclusions" }, figure));
  }

  // What the page says where the calculator stopped on a table. Its memory is what the
  // module aborts for: the few rows in flight never need a quarter of a gigabyte.
  function failure(message, heap) {
    if (/OOM|memory|enlarge/i.test(message) || heap >= 256 * 1024 * 1024) {
      return `${table.name}: the calculator ran out of memory on this table and stopped (${message}). ` +
        "Nothing of it can be downloaded. Split the table into smaller files or shorten its longest " +
        "fields (an id is repeated on every row of its isochore), or compute it with brinovex_batch.";
    }
    return `${table.name}: the calculator stopped on this table (${message}). Nothing of it can be ` +
      "downloaded; choose the table again, or compute it with brinovex_batch.";
  }

  // A table chosen or dropped: its bytes as the file holds them, read as the batch reads them.
  function chooseTable(file) {
    stopRun();
    const choice = ++run.choice;
    $("table-status").textContent = `Reading ${file.name}…`;
    file.arrayBuffer().then((buffer) => {
      if (choice !== run.choice) return;
      run.bytes = new Uint8Array(buffer);
      run.fileName = file.name;
      $("table-group").replaceChildren(new Option("(no grouping)", ""));
      startTable();
    });
  }

  function startTable() {
    stopRun();
    const id = run.id;
    const live = () => id === run.id;
    const group = $("table-group").value;
    const unit = $("table-pressure-unit").value;
    const everyDigit = $("table-digits").value === "all";
    const system = $("table-system").value;
    // Monte Carlo and the boiling threshold, as --monte-carlo N --seed S --boiling-th-gap;
    // a room temperature that is no number asks for no fractions. The status says what is
    // not read.
    const problems = [];
    const roomTemperature = numberOf("table-room-t", problems);
    const monteCarlo = $("table-mc").checked
      ? wholeNumber("table-mc-draws", 1, mostDraws, problems, " (more with brinovex_batch --monte-carlo N)") : 0;
    const seed = monteCarlo ? wholeNumber("table-mc-seed", 0, Number.MAX_SAFE_INTEGER, problems) : 1;
    const gapText = $("table-boiling-gap").value;
    const gapRead = api ? api.number(gapText) : { value: null };
    let boilingGap = NaN;
    if (gapRead.problem || gapRead.high !== undefined || (gapRead.value !== null && !(gapRead.value >= 0))) {
      problems.push(`Boiling: widest Th gap: "${gapText.trim()}" is not a number of degrees, 0 or more`);
    } else if (gapRead.value !== null) {
      boilingGap = gapRead.value;
    }
    const rowsAbout = Math.max(linesOf(run.bytes) - 1, 0);
    if (monteCarlo && rowsAbout * monteCarlo > mostTableDraws) {
      problems.push(`Monte Carlo: about ${rowsAbout.toLocaleString("en")} rows × ${monteCarlo.toLocaleString("en")} draws ` +
        `would take this page ${duration(rowsAbout * monteCarlo * secondsPerDraw)} on one core; ` +
        `compute it with brinovex_batch --monte-carlo ${monteCarlo}, which uses every core, or choose fewer draws`);
    }
    if (problems.length) {
      $("table-status").textContent = "Not read: " + problems.join("; ") + ".";
      return;
    }
    const host = $("table-host").value;
    table.unit = unit;
    table.options = { group, unit, everyDigit, system, roomTemperature, host, monteCarlo, seed,
                      boilingGap };
    table.lost.clear();
    $("table-offer").hidden = true;
    $("table-offer").replaceChildren();
    $("table-results").replaceChildren();
    $("table-note").textContent = "";
    $("download-results").disabled = true;
    $("download-isochores").disabled = true;
    $("download-assemblages").disabled = true;
    assemblageRows(null);
    Object.assign(table, { lines: [], points: [], groups: [], boiling: [], results: null, isochores: null, assemblages: null,
                           name: run.fileName.replace(/\.[^.]*$/, "") });
    const groupOf = new Map();
    const started = performance.now();
    let expected = 0, done = 0, notOk = 0, shownOk = 0, shownNotOk = 0, left = 0;
    const report = (message) => {
      if (!live()) return;
      if (message.kind === "opened") {
        if (message.problem) {
          $("table-status").textContent = `${run.fileName} ${message.problem}.`;
          stopRun();
          return;
        }
        expected = message.expected;
        table.header = message.header;
        const select = $("table-group");
        if (select.options.length === 1) {
          for (const name of message.columns) select.append(new Option(name, name));
        }
        $("table-status").textContent = `Computing about ${expected} inclusions…` + (monteCarlo
          ? ` With ${monteCarlo.toLocaleString("en")} Monte Carlo draws each (seed ${seed}): about ${duration(expected * monteCarlo * secondsPerDraw)}.` : "");
      } else if (message.kind === "rows") {
        document.body.dataset.tableHeap = message.heap;
        const at = (name) => table.header.indexOf(name);
        const statusAt = at("status"), idAt = at("id");
        const groupAt = group ? at(group) : -1;
        const shownNow = [];
        const number = (name) => {
          const i = at(name);
          return (row) => (i < 0 || row.record[i] === "" ? NaN : Number(row.record[i]));
        };
        const th = number("th_c"), salinity = number("salinity_wt"), salinitySd = number("salinity_wt_sd");
        const thSd = number("th_sd"), haliteSd = number("tm_halite_sd"), halite = number("tm_halite"), bubble = number("th");
        for (const row of message.rows) {
          const ok = row.record[statusAt] === "ok";
          if (!ok) notOk++;
          let g = 0;
          if (groupAt >= 0 && ok) {
            const name = row.record[groupAt];
            if (!groupOf.has(name)) { groupOf.set(name, table.groups.length); table.groups.push(name); }
            g = groupOf.get(name);
          }
          if (row.isochore.length >= 4) {
            table.lines.push({ id: row.record[idAt], flat: Float32Array.from(row.isochore), group: g });
          }
          if (ok) {
            // Th's deviation: of the halite dissolution where the halite dissolves last.
            const sd = halite(row) > bubble(row) ? haliteSd(row) : thSd(row);
            table.points.push({ th: th(row), thSd: sd, salinity: salinity(row), salinitySd: salinitySd(row), group: g });
          }
          // The first rows, then only those refused or unreadable: a page of a hundred
          // thousand rows would hold more than the browser can show.
          if (shownOk + shownNotOk < rowsShown || (!ok && shownNotOk < rowsShown)) {
            shownNow.push(row);
            if (ok) shownOk++; else shownNotOk++;
          } else {
            left++;
          }
        }
        done += message.rows.length;
        tableRows(table.header, shownNow);
        $("table-status").textContent = `Computing: ${done} of about ${Math.max(expected, done)} inclusions…` +
          (monteCarlo ? ` (${monteCarlo.toLocaleString("en")} Monte Carlo draws each, about ${duration((Math.max(expected, done) - done) * monteCarlo * secondsPerDraw)} left)` : "");
      } else if (message.kind === "done") {
        stopRun();
        table.results = message.results;
        table.isochores = message.isochores;
        table.assemblages = message.assemblages;
        const seconds = ((performance.now() - started) / 1000).toFixed(1);
        table.said = `${done} inclusions computed in ${seconds} s` +
          (monteCarlo ? ` with ${monteCarlo.toLocaleString("en")} Monte Carlo draws each (seed ${seed})` : "") + ": " +
          `${done - notOk} with a result, ${notOk} refused or unreadable.` +
          (message.unreadable ? ` ${run.fileName} cannot be read past its last row shown.` : "");
        $("table-status").textContent = table.said;
        if (left) {
          $("table-note").textContent = `Shown here: the first ${rowsShown} rows, then only those refused or ` +
            `unreadable; ${left} rows are not shown. Every row is in the results download.`;
        }
        $("download-results").disabled = false;
        $("download-isochores").disabled = false;
        $("download-assemblages").disabled = !message.assemblages;
        assemblageRows(message.assemblages);
        // Where an assemblage records boiling, its trapping conditions, starred in its colour.
        table.boiling = !message.assemblages ? [] : message.assemblages.boiling
          .filter((b) => groupOf.has(b.group)).map((b) => ({ group: groupOf.get(b.group), t: b.t, p: b.p }));
        drawTable();
      } else if (message.kind === "failed") {
        stopRun();
        $("table-status").textContent = failure(message.message.replace(/\. Build with .*/, ""), message.heap);
        drawTable();
      }
    };
    const bytes = run.bytes;
    // On the page's own thread, in slices, when no worker can be had; on a calculator of its
    // own, which a table that exhausts its memory leaves to itself.
    const onPage = () => {
      document.body.dataset.tableComputedBy = "page";
      let stopped = false;
      run.cancel = () => { stopped = true; };
      BrinovexApi.load().then((own) => BrinovexApi.computeTable(own, bytes, report,
        Object.assign({ cancelled: () => stopped }, table.options)),
        (error) => report({ kind: "failed", message: String(error) }));
    };
    let worker = null;
    try {
      worker = new Worker("worker.js");
    } catch (error) {
      worker = null;  // a page opened from a folder may not start workers
    }
    if (!worker) {
      onPage();
      return;
    }
    run.worker = worker;
    let heard = false;
    worker.onmessage = (event) => {
      heard = true;
      document.body.dataset.tableComputedBy = "worker";
      report(event.data);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      if (!live()) return;
      run.worker = null;
      if (!heard) onPage();
      else report({ kind: "failed", message: event.message || "the worker stopped" });
    };
    worker.postMessage(Object.assign({ bytes }, table.options));
  }

  // A table's download the browser could not hold, said after what was computed.
  function tableRefused(problem) {
    $("table-status").textContent = (table.said ? table.said + " " : "") +
      problem[0].toUpperCase() + problem.slice(1) + ".";
  }

  // What was lost, computed again when chosen: the results as they were, and the isochores
  // in smaller downloads: the whole table with each inclusion's id on the first row of its
  // isochore only (the id is repeated on every row, a long one makes most of the table), and
  // where the rows are grouped, one group's isochores as the batch tool writes them for that
  // group's rows alone.
  function offerSmaller() {
    const offer = $("table-offer");
    offer.replaceChildren();
    const say = document.createElement("p");
    say.textContent = table.lost.has("isochores") ? "Smaller downloads of the same isochores, computed again when chosen:"
      : "The results, computed again when chosen:";
    const buttons = document.createElement("p");
    buttons.className = "downloads";
    const button = (text) => {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = text;
      return b;
    };
    if (table.lost.has("results")) {
      const results = button("Results as CSV");
      results.id = "download-results-again";
      results.addEventListener("click", () => smallerDownload(table.name + "-results.csv", null));
      buttons.append(results);
    }
    if (table.lost.has("isochores")) {
      const idOnce = button("Isochores, each id on its first row only");
      idOnce.id = "download-isochores-id-once";
      idOnce.addEventListener("click", () => smallerDownload(table.name + "-isochores-id-once.csv", idOnFirstRow));
      buttons.append(idOnce);
    }
    const column = table.options.group;
    if (table.lost.has("isochores") && column && table.groups.length) {
      const label = document.createElement("label");
      label.htmlFor = "table-offer-group";
      label.textContent = `Isochores of the ${column}`;
      const select = document.createElement("select");
      select.id = "table-offer-group";
      for (const name of table.groups) select.append(new Option(name === "" ? "(empty)" : name, name));
      const one = button("Download");
      one.id = "download-isochores-group";
      one.addEventListener("click", () => {
        const name = select.value;
        const file = name.replace(/[^A-Za-z0-9._-]+/g, "_") || "empty";
        smallerDownload(`${table.name}-isochores-${file}.csv`, (record, text, header) =>
          (record[header.indexOf(column)] === name ? text : text.subarray(0, 0)));
      });
      buttons.append(label, select, one);
    }
    const status = document.createElement("p");
    status.id = "table-offer-status";
    status.setAttribute("role", "status");
    offer.append(say, buttons, status);
    offer.hidden = false;
  }

  // One inclusion's isochore text with its id, the first field of every row, on the first
  // row only: the id's bytes as written (quoted, where it holds a separator, a quote or a
  // line break) are the same at the start of every row.
  function idOnFirstRow(record, text) {
    let idEnd = 0;
    if (text[0] === 34) {  // a quoted id: to its closing quote, a doubled quote inside it
      for (idEnd = 1; idEnd < text.length; idEnd++) {
        if (text[idEnd] === 34) {
          if (text[idEnd + 1] !== 34) break;
          idEnd++;
        }
      }
      idEnd++;
    } else {
      idEnd = text.indexOf(44);
    }
    if (idEnd <= 0) return text;
    const kept = [];
    for (let at = 0; at < text.length;) {
      const lineEnd = text.indexOf(10, at + idEnd);
      const end = lineEnd < 0 ? text.length : lineEnd + 1;
      kept.push(text.subarray(at === 0 ? 0 : at + idEnd, end));
      at = end;
    }
    const out = new Uint8Array(kept.reduce((n, part) => n + part.length, 0));
    let at = 0;
    for (const part of kept) { out.set(part, at); at += part.length; }
    return out;
  }

  // The table computed again on a calculator of its own on the page's thread, one row a step,
  // each row's isochore text passed through `keep(record, text, header)`, the header row kept
  // as it is; without `keep`, its results. Downloaded when done, unless another table was
  // chosen meanwhile.
  function smallerDownload(name, keep) {
    const id = run.id;
    const live = () => id === run.id;
    const status = () => $("table-offer-status");
    for (const b of $("table-offer").querySelectorAll("button")) b.disabled = true;
    status().textContent = `Computing ${name}…`;
    let header = [], rows = [], headerRow = true, done = 0, expected = 0;
    const enable = () => {
      for (const b of $("table-offer").querySelectorAll("button")) b.disabled = false;
    };
    const rowByRow = (own) => Object.assign({}, own, {
      openTable: (...args) => {
        const opened = own.openTable(...args);
        header = opened.header;
        return opened;
      },
      stepTable: () => {
        const answer = own.stepTable(1);
        rows = answer.rows;
        return answer;
      },
      takeIsochores: () => {
        let text = own.takeIsochores();
        let first = text.subarray(0, 0);
        if (headerRow && text.length) {
          first = text.subarray(0, text.indexOf(10) + 1);
          text = text.subarray(first.length);
          headerRow = false;
        }
        const rest = !keep ? text.subarray(0, 0)
          : text.length && rows.length ? keep(rows[0].record, text, header) : text.subarray(0, 0);
        const out = new Uint8Array(first.length + rest.length);
        out.set(first);
        out.set(rest, first.length);
        return out;
      },
    });
    const report = (message) => {
      if (!live()) return;
      if (message.kind === "opened") {
        expected = message.expected;
      } else if (message.kind === "rows") {
        done += message.rows.length;
        status().textContent = `Computing ${name}: ${done} of about ${Math.max(expected, done)} inclusions…`;
      } else if (message.kind === "done") {
        enable();
        const blob = keep ? message.isochores : message.results;
        const size = megabytes(blob.size);
        download(name, blob, (problem) => {
          status().textContent = problem[0].toUpperCase() + problem.slice(1) + ".";
        }).then((handed) => {
          if (handed && live()) status().textContent = `${name} (${size}) handed to the browser to save.`;
        });
      } else if (message.kind === "failed") {
        enable();
        status().textContent = `${name} could not be computed: ${message.message.replace(/\. Build with .*/, "")}.`;
      }
    };
    BrinovexApi.load().then((own) => BrinovexApi.computeTable(rowByRow(own), run.bytes, report,
      Object.assign({ cancelled: () => !live() }, table.options)),
      (error) => report({ kind: "failed", message: String(error) }));
  }

  function wire() {
    $("inclusion-form").addEventListener("input", compute);
    $("inclusion-form").addEventListener("change", compute);
    $("inclusion-form").addEventListener("submit", (event) => event.preventDefault());
    $("download-isochore").addEventListener("click", () => {
      if (current) download(baseName() + "-isochore.csv", csv(current.isochoreCsv), inclusionRefused);
    });
    $("download-svg").addEventListener("click", () => {
      const svg = $("diagram").querySelector("svg");
      download(baseName() + "-diagram.svg", new Blob([Diagram.svgText(svg)], { type: "image/svg+xml" }),
               inclusionRefused);
    });
    $("download-png").addEventListener("click", () => {
      Diagram.pngBlob($("diagram").querySelector("svg")).then(
        (blob) => download(baseName() + "-diagram.png", blob, inclusionRefused),
        (error) => download(baseName() + "-diagram.png", null, inclusionRefused, error));
    });
    // A table's download the browser could not hold: its blob, of no use now and holding the
    // browser's memory, let go; the table computed again offered in its place.
    for (const which of ["results", "isochores"]) {
      $("download-" + which).addEventListener("click", () => {
        download(`${table.name}-${which}.csv`, table[which], (problem) => {
          table[which] = null;
          table.lost.add(which);
          $("download-" + which).disabled = true;
          tableRefused(problem);
          offerSmaller();
        });
      });
    }
    $("download-assemblages").addEventListener("click", () => {
      if (table.assemblages) download(table.name + "-assemblages.csv", csv(table.assemblages.csv), tableRefused);
    });
    $("table-file").addEventListener("change", (event) => {
      if (event.target.files.length) chooseTable(event.target.files[0]);
    });
    for (const choice of ["table-group", "table-pressure-unit", "table-digits", "table-system",
                          "table-room-t", "table-host", "table-mc", "table-mc-draws",
                          "table-mc-seed", "table-boiling-gap"]) {
      $(choice).addEventListener("change", () => { if (run.bytes) startTable(); });
    }
    const drop = $("drop");
    drop.addEventListener("dragover", (event) => { event.preventDefault(); drop.classList.add("over"); });
    drop.addEventListener("dragleave", () => drop.classList.remove("over"));
    drop.addEventListener("drop", (event) => {
      event.preventDefault();
      drop.classList.remove("over");
      if (event.dataTransfer.files.length) chooseTable(event.dataTransfer.files[0]);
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
