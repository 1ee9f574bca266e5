// The WebAssembly build computes what the native build computes, to the last digit: a table
// of every kind of inclusion (in range, far outside it, refused, unreadable) through the
// batch's own steps, and one inclusion through the page's entry point.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { nativeTables, loadModule, measuredTable, table, trappingTable, spreadsheet, beyondReach,
        paper, numbered } = require("./common.js");
const { site } = require("./common.js");
const boilingTable = path.join(__dirname, "boiling.csv");
const rangeTable = path.join(__dirname, "ranges.csv");
const { computeTable } = require(path.join(site, "brinovex.js"));

// Every kind of row; a spreadsheet's semicolons and decimal commas with trapping estimates,
// whose columns and isochore points the results then carry; a spreadsheet export with the
// headings geologists write, hydrohalite and first melting, and "n.d." cells; one as a paper's
// supplement keeps it (the id under "Incl. no.", a trapping pressure written as a range, a
// typeset minus, dashes in a note) and one without ids, whose rows are numbered; inclusions
// beyond the models' reach, refused for the batch tool's reasons; and a few hundred
// measured-looking rows: a last-bit difference in the elementary functions of the two builds'
// C libraries shows in some of the latter.
test("a table gives the native batch tool's results and isochores byte for byte", async () => {
  const api = await loadModule();
  const measured = path.join(os.tmpdir(), `brinovex-measured-${process.pid}.csv`);
  fs.writeFileSync(measured, measuredTable(300));
  try {
    const files = [table, trappingTable, spreadsheet, paper, numbered, beyondReach, measured];
    for (const file of files) {
      const native = nativeTables(file);
      let done = null;
      await computeTable(api, new Uint8Array(fs.readFileSync(file)),
        (message) => { if (message.kind === "done") done = message; });
      assert.ok(done, "the table was computed to its end");
      const bytes = async (blob) => Buffer.from(await blob.arrayBuffer());
      assert.ok((await bytes(done.results)).equals(native.results), file);
      assert.ok((await bytes(done.isochores)).equals(native.isochores), file);
    }
  } finally {
    fs.rmSync(measured);
  }
});

// Grouped by a column, the page's assemblage table is the batch tool's --assemblages.
test("a table grouped by a column gives the batch tool's assemblage table", async () => {
  const api = await loadModule();
  let done = null;
  await computeTable(api, new Uint8Array(fs.readFileSync(table)),
    (message) => { if (message.kind === "done") done = message; }, { group: "sample" });
  assert.strictEqual(done.assemblages.csv, nativeTables(table, "sample").assemblages.toString("utf8"));
  assert.strictEqual(done.assemblages.rows.length, new Set(done.assemblages.rows.map((r) => r[0])).size);
});

// A field as the batch tool writes it: quoted where a reader would otherwise change it.
const csvField = (field) =>
  /[",\r\n]|^[ \t]|[ \t]$/.test(field) ? '"' + field.replace(/"/g, '""') + '"' : field;

test("one inclusion on the page is the batch tool's row for it", async () => {
  const api = await loadModule();
  const cases = [
    { csv: "L1,LV,-3.5,,150.5,L,,0.5,0.1,", input: { type: "LV", fromIceMelting: true, iceMelting: -3.5,
      homogenization: 150.5, homogenizationSd: 0.5, iceMeltingSd: 0.1 } },
    { csv: "V1,LV,,0.5,430,V,,,,", input: { type: "LV", salinity: 0.5, toVapour: true, homogenization: 430 } },
    { csv: "H1,LVH,,,400,,300,,,", input: { type: "LVH", haliteDissolution: 300, homogenization: 400 } },
    { csv: "H2,LVH,,,200,,350,,,1", input: { type: "LVH", haliteDissolution: 350, homogenization: 200,
      haliteDissolutionSd: 1 } },
    { csv: "R1,LV,-2,,350,V,,,,", input: { type: "LV", fromIceMelting: true, iceMelting: -2,
      toVapour: true, homogenization: 350 } },
  ];
  const header = "id,type,tm_ice,salinity,th,mode,tm_halite,th_sd,tm_ice_sd,tm_halite_sd\n";
  const file = path.join(os.tmpdir(), `brinovex-one-${process.pid}.csv`);
  fs.writeFileSync(file, header + cases.map((c) => c.csv).join("\n") + "\n");
  const native = nativeTables(file);
  fs.rmSync(file);
  const rows = native.results.toString("utf8").trim().split("\n").slice(1);
  const nativeIsochores = native.isochores.toString("utf8").trim().split("\n").slice(1);
  cases.forEach((c, i) => {
    const id = c.csv.split(",")[0];
    const answer = api.inclusion(Object.assign({ id }, c.input));
    assert.strictEqual(answer.record.map(csvField).join(","), rows[i], id);
    const isochore = answer.isochoreCsv.trim().split("\n").slice(1);
    assert.deepStrictEqual(isochore, nativeIsochores.filter((line) => line.startsWith(id + ",")), id);
  });
});

// A salinity from the final hydrohalite melting: the batch tool's row for a table with that
// column, which the results then repeat.
test("a hydrohalite inclusion on the page is the batch tool's row for it", async () => {
  const api = await loadModule();
  const file = path.join(os.tmpdir(), `brinovex-hh-${process.pid}.csv`);
  fs.writeFileSync(file, "id,type,tm_hydrohalite,tm_hydrohalite_sd,th,mode\nHH1,LV,-12.6,0.2,152.4,L\n");
  const native = nativeTables(file);
  fs.rmSync(file);
  const answer = api.inclusion({ id: "HH1", type: "LV", fromHydrohalite: true,
    hydrohaliteMelting: -12.6, hydrohaliteMeltingSd: 0.2, homogenization: 152.4 });
  const [header, row] = native.results.toString("utf8").trim().split("\n");
  assert.strictEqual(answer.header.join(","), header);
  assert.strictEqual(answer.record.map(csvField).join(","), row);
});

// A basinal brine, H2O-NaCl-CaCl2 from its ice and hydrohalite meltings: the batch tool's row
// with --system h2o-nacl-cacl2, and a table of such brines read with that choice.
test("an H2O-NaCl-CaCl2 inclusion on the page is the batch tool's row for it", async () => {
  const api = await loadModule();
  const file = path.join(os.tmpdir(), `brinovex-ternary-${process.pid}.csv`);
  fs.writeFileSync(file, "id,type,tm_ice,tm_hydrohalite,th,mode\nB1,LV,-24.5,-27.2,104,L\n");
  const native = nativeTables(file, "", ["--system", "h2o-nacl-cacl2"]);
  fs.rmSync(file);
  const answer = api.inclusion({ id: "B1", type: "LV", system: "h2o-nacl-cacl2", fromIceMelting: true,
    iceMelting: -24.5, fromHydrohalite: true, hydrohaliteMelting: -27.2, homogenization: 104 });
  const [header, row] = native.results.toString("utf8").trim().split("\n");
  assert.strictEqual(answer.header.join(","), header);
  assert.strictEqual(answer.record.map(csvField).join(","), row);
  assert.ok(answer.shown.some((output) => output.name === "nacl_ratio"));
  assert.strictEqual(answer.shown[0].label, "total salinity");
});

// The volume fractions at a room temperature, and inclusions without Th from their vapour's
// vol.%: the batch tool's rows with --room-temperature, one inclusion at a time and as a table.
test("volume fractions and inclusions without Th are the batch tool's rows", async () => {
  const api = await loadModule();
  const file = path.join(os.tmpdir(), `brinovex-volumes-${process.pid}.csv`);
  fs.writeFileSync(file, "id,type,tm_ice,tm_halite,th,mode,vapour_vol_pct,vapour_vol_pct_sd\n" +
    "F1,LV,-6.6,,,,15,2\nF2,LVH,,250,,,16,3\nF3,LV,-6.6,,,,100,\n");
  const native = nativeTables(file, "", ["--room-temperature", "25"]);
  let done = null;
  await computeTable(api, new Uint8Array(fs.readFileSync(file)),
    (message) => { if (message.kind === "done") done = message; }, { roomTemperature: 25 });
  fs.rmSync(file);
  assert.ok(Buffer.from(await done.results.arrayBuffer()).equals(native.results));
  assert.ok(Buffer.from(await done.isochores.arrayBuffer()).equals(native.isochores));
  const [header, ...rows] = native.results.toString("utf8").trim().split("\n");
  const inputs = [
    { type: "LV", fromIceMelting: true, iceMelting: -6.6, vapourPercent: 15, vapourPercentSd: 2 },
    { type: "LVH", haliteDissolution: 250, vapourPercent: 16, vapourPercentSd: 3 },
    { type: "LV", fromIceMelting: true, iceMelting: -6.6, vapourPercent: 100 },
  ];
  inputs.forEach((input, i) => {
    const id = `F${i + 1}`;
    const answer = api.inclusion(Object.assign({ id, fromVapour: true, roomTemperature: 25 }, input));
    assert.strictEqual(answer.header.join(","), header);
    assert.strictEqual(answer.record.map(csvField).join(","), rows[i], id);
  });
  const one = api.inclusion({ id: "S", type: "LV", salinity: 10, homogenization: 200, roomTemperature: 20 });
  const vapour = one.record[one.header.indexOf("vapour_vol_pct")];
  assert.strictEqual(Number(vapour).toFixed(2), "11.86");
  assert.ok(one.shown.some((output) => output.name === "degree_of_fill"));
});

// In quartz: the page's record and isochore are the batch tool's with --host quartz, the
// corrections beside each isochore row; a table read with that choice is the tool's too.
test("an inclusion in quartz on the page is the batch tool's row for it", async () => {
  const api = await loadModule();
  const file = path.join(os.tmpdir(), `brinovex-quartz-${process.pid}.csv`);
  fs.writeFileSync(file, "id,type,salinity,th,mode,trap_t\nQ1,LV,10,200,L,300\n");
  const native = nativeTables(file, "", ["--host", "quartz"]);
  const answer = api.inclusion({ id: "Q1", type: "LV", salinity: 10, homogenization: 200,
    trappingTemperature: 300, host: "quartz" });
  const [header, row] = native.results.toString("utf8").trim().split("\n");
  assert.strictEqual(answer.header.join(","), header);
  assert.strictEqual(answer.record.map(csvField).join(","), row);
  assert.strictEqual(answer.isochoreCsv, native.isochores.toString("utf8"));
  assert.ok(answer.trapping.correction < -1, "quartz lowers the trapping pressure");
  assert.strictEqual(answer.corrections.length, answer.isochore.length);
  assert.strictEqual(answer.corrections[0], 0);
  const plain = api.inclusion({ id: "Q1", type: "LV", salinity: 10, homogenization: 200 });
  assert.strictEqual(plain.corrections, null);
  assert.ok(!plain.header.includes("host"));
  let done = null;
  await computeTable(api, new Uint8Array(fs.readFileSync(file)),
    (message) => { if (message.kind === "done") done = message; }, { host: "quartz" });
  fs.rmSync(file);
  const bytes = async (blob) => Buffer.from(await blob.arrayBuffer());
  assert.ok((await bytes(done.results)).equals(native.results));
  assert.ok((await bytes(done.isochores)).equals(native.isochores));
});

// The trapping pressure solves the constant-volume condition at the temperature itself; the
// isochore's rows are traced step by step, so the two agree closely, not to the digit.
test("the trapping pressure lies on the isochore, and is refused below homogenization", async () => {
  const api = await loadModule();
  const input = { id: "L1", type: "LV", fromIceMelting: true, iceMelting: -3.5, homogenization: 150.5 };
  const at = (t) => api.inclusion(Object.assign({ trappingTemperature: t }, input));
  const isochore = at(NaN).isochore;
  const row = isochore.find(([t]) => t === 300.5);
  assert.ok(row, "the isochore has a row at 300.5 °C");
  assert.ok(Math.abs(at(300.5).trapping.pressure - row[1]) < 1e-3 * row[1]);
  assert.strictEqual(at(NaN).trapping, null);
  assert.notStrictEqual(at(100).trapping.refusal, "");
});

// Monte Carlo on the page: a table's downloads carry the columns of --monte-carlo N --seed S
// byte for byte, every digit too (to the bit), and one inclusion's record is the batch tool's
// row for it, for the default seed and another; the answer's counts and flags are what the
// page words.
test("Monte Carlo on the page is the batch tool's, seeded, to the bit", async () => {
  const api = await loadModule();
  for (const file of [table, trappingTable]) {
    for (const everyDigit of [false, true]) {
      const native = nativeTables(file, "", ["--monte-carlo", "200", "--seed", "7",
                                             ...(everyDigit ? ["--digits", "all"] : [])]);
      let done = null;
      await computeTable(api, new Uint8Array(fs.readFileSync(file)),
        (message) => { if (message.kind === "done") done = message; },
        { monteCarlo: 200, seed: 7, everyDigit });
      assert.ok(Buffer.from(await done.results.arrayBuffer()).equals(native.results), `${file} ${everyDigit}`);
    }
  }
  const cases = [
    { csv: "L1,LV,-3.5,,150.5,L,,0.5,0.1,", input: { type: "LV", fromIceMelting: true, iceMelting: -3.5,
      homogenization: 150.5, homogenizationSd: 0.5, iceMeltingSd: 0.1 } },
    // Halite dissolving 1.2 °C after the bubble: draws in the other order, and not linear.
    { csv: "H12,LVH,,,200,,201.2,1,,1", input: { type: "LVH", haliteDissolution: 201.2, homogenization: 200,
      homogenizationSd: 1, haliteDissolutionSd: 1 } },
    // A vapour a degree above water's critical temperature: draws refused.
    { csv: "V7,LV,,0.01,375,V,,1,,", input: { type: "LV", salinity: 0.01, toVapour: true, homogenization: 375,
      homogenizationSd: 1 } },
  ];
  const file = path.join(os.tmpdir(), `brinovex-mc-${process.pid}.csv`);
  fs.writeFileSync(file, "id,type,tm_ice,salinity,th,mode,tm_halite,th_sd,tm_ice_sd,tm_halite_sd\n" +
    cases.map((c) => c.csv).join("\n") + "\n");
  for (const seed of [1, 7]) {
    const native = nativeTables(file, "", ["--monte-carlo", "200", "--seed", String(seed)]);
    const [header, ...rows] = native.results.toString("utf8").trim().split("\n");
    cases.forEach((c, i) => {
      const id = c.csv.split(",")[0];
      const answer = api.inclusion(Object.assign({ id, monteCarlo: 200, seed }, c.input));
      assert.strictEqual(answer.header.join(","), header);
      assert.strictEqual(answer.record.map(csvField).join(","), rows[i], `${id}, seed ${seed}`);
      const mc = answer.monteCarlo;
      assert.deepStrictEqual([mc.draws, mc.seed], [200, seed]);
      assert.strictEqual(mc.results + mc.refused + mc.otherOrder, 200, id);
    });
  }
  fs.rmSync(file);
  const [l1, h12, v7] = cases.map((c) => api.inclusion(Object.assign({ id: "x", monteCarlo: 1000 }, c.input)).monteCarlo);
  assert.deepStrictEqual([l1.refused, l1.otherOrder, l1.differs], [0, 0, []], "linear");
  assert.ok(h12.otherOrder > 0 && h12.differs.includes("ph_bar"), "halite last: other order, not linear");
  assert.ok(v7.refused > 0 && v7.refusal !== "", "near the critical point: draws refused, with a reason");
  // Without draws the record and the answer are those of a run without --monte-carlo.
  const plain = api.inclusion(Object.assign({ id: "L1" }, cases[0].input));
  assert.strictEqual(plain.monteCarlo, null);
  assert.ok(!plain.header.includes("mc_results"));
});

// Grouped, the boiling columns and the star: with the threshold as --boiling-th-gap, and
// without it from the rows' th_sd; the stars are the assemblages that record boiling, at
// their boiling_t_c and boiling_p_bar.
test("the page's assemblages say boiling as the batch tool does", async () => {
  const api = await loadModule();
  for (const gap of [NaN, 0.3, 150]) {
    const options = Number.isNaN(gap) ? [] : ["--boiling-th-gap", String(gap)];
    const native = nativeTables(boilingTable, "fia", options).assemblages.toString("utf8");
    let done = null;
    await computeTable(api, new Uint8Array(fs.readFileSync(boilingTable)),
      (message) => { if (message.kind === "done") done = message; }, { group: "fia", boilingGap: gap });
    assert.strictEqual(done.assemblages.csv, native, `gap ${gap}`);
    const at = (name) => done.assemblages.header.indexOf(name);
    const boiled = done.assemblages.rows.filter((row) => row[at("boiling")] === "yes");
    assert.deepStrictEqual(done.assemblages.boiling.map((b) => b.group), boiled.map((row) => row[0]), `gap ${gap}`);
    for (const [k, star] of done.assemblages.boiling.entries()) {
      assert.strictEqual(String(Number(star.t.toPrecision(6))), boiled[k][at("boiling_t_c")]);
      assert.strictEqual(String(Number(star.p.toPrecision(6))), boiled[k][at("boiling_p_bar")]);
    }
  }
});

// A line of the batch tool's CSV as its fields, each as written (quoted where it was).
function csvFields(line) {
  const fields = [];
  for (let at = 0; ; at++) {
    const quoted = line[at] === '"';
    let end = quoted ? at + 1 : line.indexOf(",", at);
    if (quoted) while (end < line.length && !(line[end] === '"' && line[end + 1] !== '"')) end += line[end] === '"' ? 2 : 1;
    if (quoted) end++;
    if (end < 0) end = line.length;
    fields.push(line.slice(at, end));
    if (end >= line.length) return fields;
    at = end;
  }
}

// Ranges typed into the form are read as a table's cells are: the record is the batch tool's
// row for the same cells, with and without Monte Carlo.
test("a range typed on the page is the batch tool's range cell", async () => {
  const api = await loadModule();
  assert.deepStrictEqual(api.number("150..160"), { value: 150, high: 160 });
  assert.deepStrictEqual(api.number("-22,5..-21,0"), { value: -22.5, high: -21 });
  assert.deepStrictEqual(api.number("155..155"), { value: 155 });
  assert.match(api.number("160..150").problem, /low end 160 lies above its high end 150/);
  assert.match(api.number("1...2").problem, /is not a number/);
  const inputs = [
    { id: "R1", type: "LV", fromIceMelting: true, iceMelting: -3.6, homogenization: 150,
      trappingTemperature: 300, ranges: { melting: -3.4, homogenization: 160, trappingTemperature: 320 } },
    { id: "R2", type: "LVH", haliteDissolution: 201, homogenization: 200, homogenizationSd: 1,
      ranges: { haliteDissolution: 203 } },
    { id: "R3", type: "LV", salinity: 9, homogenization: 375, ranges: { salinity: 11, homogenization: 377 } },
  ];
  for (const draws of [0, 100]) {
    const native = nativeTables(rangeTable, "", draws ? ["--monte-carlo", String(draws)] : []);
    const [header, ...rows] = native.results.toString("utf8").trim().split("\n");
    inputs.forEach((input, i) => {
      const answer = api.inclusion(Object.assign({ monteCarlo: draws }, input));
      // The page's record is that of a table with a trap_t column only where it has one.
      const record = answer.record.map(csvField);
      const named = Object.fromEntries(answer.header.map((name, k) => [name, record[k]]));
      const row = csvFields(rows[i]);
      header.split(",").forEach((name, k) => {
        if (name in named) assert.strictEqual(named[name], row[k], `${input.id} ${name}, ${draws} draws`);
      });
    });
  }
});

test("the phase curves of the diagram span their ranges", async () => {
  const { critical, threePhase } = (await loadModule()).phaseCurves();
  assert.ok(Math.abs(critical[0][0] - 373.976) < 0.01, "the critical curve starts at water's");
  assert.ok(critical[critical.length - 1][0] >= 998);
  assert.ok(threePhase[0][0] === 0 && threePhase[threePhase.length - 1][0] === 800);
  for (const curve of [critical, threePhase]) {
    for (let i = 1; i < curve.length; i++) assert.ok(curve[i][1] > 0, "positive pressures");
  }
});
