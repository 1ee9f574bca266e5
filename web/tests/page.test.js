// The page in a real browser (Debian's Chromium, headless), served from 127.0.0.1: one
// inclusion typed in and its results read off the page, a table loaded and its downloaded
// results compared with the native batch tool's byte for byte, and the diagrams drawn.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");
const { site, nativeTables, measuredTable, table } = require("./common.js");
const { openPage } = require("./browser.js");

const screenshots = path.resolve(process.env.BRINOVEX_SCREENSHOTS || path.join(site, "..", "screenshots"));

async function downloaded(page, button) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click(button)]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

// The page's values as {name: text}.
async function values(page) {
  return page.$$eval("#values dt", (terms) =>
    Object.fromEntries(terms.map((dt) => [dt.textContent, dt.nextElementSibling.textContent])));
}

test("one inclusion typed in: results, refusal, diagram and downloads", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    await page.fill("#id", "Qz3-12");
    await page.fill("#tm-ice", "-3.5");
    await page.fill("#th-lv", "150.5");
    await page.fill("#trap-t", "300");
    const shown = await values(page);
    // The native batch row for the same inclusion, rounded as the page rounds it.
    const file = path.join(screenshots, "one.csv");
    fs.mkdirSync(screenshots, { recursive: true });
    fs.writeFileSync(file, "id,type,tm_ice,th,mode,trap_t\nQz3-12,LV,-3.5,150.5,L,300\n");
    const [header, row] = nativeTables(file).results.toString().trim().split("\n").map((l) => l.split(","));
    const native = (name) => String(Number(Number(row[header.indexOf(name)]).toPrecision(5)));
    assert.strictEqual(shown["Salinity"], native("salinity_wt") + " wt.% NaCl");
    assert.strictEqual(shown["Homogenization pressure"], native("ph_bar") + " bar");
    assert.strictEqual(shown["Density"], native("density_gcm3") + " g/cm³");
    assert.strictEqual(shown["Molality"], native("molality_molkg") + " mol/kg H2O");
    assert.match(shown["Coexisting vapour salinity"], /wt\.% NaCl$/);
    assert.match(shown["Coexisting vapour density"], / g\/cm³$/);
    assert.match(shown["Trapping pressure at 300 °C"], /^\d+(\.\d+)? bar$/);
    assert.strictEqual(await page.textContent("#status"), "Computed.");

    // The diagram: the isochore from the homogenization point, readable under the pointer.
    const line = await page.getAttribute("#diagram path[data-id='Qz3-12']", "d");
    assert.ok(line.split("L").length > 50, "the isochore is drawn");
    assert.ok(await page.$("#diagram circle.homogenization"), "the homogenization point is marked");
    assert.ok(await page.$("#diagram circle.trapping"), "the trapping point is marked");
    await page.screenshot({ path: path.join(screenshots, "one-inclusion.png"), fullPage: true });
    await page.locator("#diagram svg").scrollIntoViewIfNeeded();
    const box = await page.locator("#diagram svg").boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    assert.match(await page.textContent("#readout"), /Pointer: [\d.]+ °C, \d+ bar · isochore at/);
    // By keyboard: along the isochore from the homogenization point.
    await page.focus("#diagram svg");
    await page.keyboard.press("Shift+ArrowRight");
    assert.match(await page.textContent("#readout"), /^Pointer: 200\.5 °C, \d+ bar · isochore at 200\.5 °C: [\d.]+ bar$/);

    const isochore = await downloaded(page, "#download-isochore");
    assert.strictEqual(isochore.name, "Qz3-12-isochore.csv");
    const native1 = nativeTables(file).isochores;
    assert.ok(isochore.bytes.equals(native1), "the isochore is the batch tool's");
    // The pointer gone, the readout no longer shows where it was.
    await page.locator("#diagram svg").scrollIntoViewIfNeeded();
    const again = await page.locator("#diagram svg").boundingBox();
    await page.mouse.move(again.x + again.width / 2, again.y + again.height / 2);
    assert.match(await page.textContent("#readout"), /^Pointer: /);
    await page.mouse.move(again.x + again.width / 2, again.y - 20);
    assert.match(await page.textContent("#readout"), /^Move the pointer over the diagram/);

    // In MPa: the results and the isochore download as brinovex_batch --pressure-unit MPa, the
    // trapping pressure divided by ten; the diagram stays in bar.
    const trappingBar = Number(shown["Trapping pressure at 300 °C"].split(" ")[0]);
    await page.selectOption("#pressure-unit", "MPa");
    const inMPa = await values(page);
    const nativeMPa = nativeTables(file, "", ["--pressure-unit", "MPa"]);
    const [headerMPa, rowMPa] = nativeMPa.results.toString().trim().split("\n").map((l) => l.split(","));
    assert.strictEqual(inMPa["Homogenization pressure"],
                       String(Number(Number(rowMPa[headerMPa.indexOf("ph_mpa")]).toPrecision(5))) + " MPa");
    assert.ok(Math.abs(Number(inMPa["Trapping pressure at 300 °C"].replace(" MPa", "")) * 10 - trappingBar) <=
              1e-3 * trappingBar, inMPa["Trapping pressure at 300 °C"]);
    assert.ok((await downloaded(page, "#download-isochore")).bytes.equals(nativeMPa.isochores),
              "the isochore in MPa is the batch tool's");
    assert.match(await page.textContent("#diagram svg"), /Pressure \(bar\)/);
    await page.selectOption("#pressure-unit", "bar");
    const svg = await downloaded(page, "#download-svg");
    assert.match(svg.bytes.toString(), /<svg[^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
    const png = await downloaded(page, "#download-png");
    assert.ok(png.bytes.subarray(1, 4).toString() === "PNG" && png.bytes.length > 10000);
    fs.writeFileSync(path.join(screenshots, "diagram-download.png"), png.bytes);

    // Three-phase, the bubble last: the order is read from the temperatures. Then a refusal.
    await page.check("input[name=type][value=LVH]");
    await page.fill("#tm-halite", "300");
    await page.fill("#th-lvh", "400");
    assert.match(await page.textContent("#order-note"), /Halite dissolves first/);
    assert.strictEqual(await page.textContent("#status"), "Computed.");
    await page.check("input[name=type][value=LV]");
    await page.fill("#th-lv", "900");
    await page.fill("#tm-ice", "-7");
    assert.match(await page.textContent("#status"), /^No result: .+/);
    assert.strictEqual(await page.$("#diagram circle.homogenization"), null);
    await page.screenshot({ path: path.join(screenshots, "refused.png"), fullPage: true });

    // By keyboard alone: into the type choice and on to the three-phase inclusion.
    await page.focus("#id");
    await page.keyboard.press("Tab");
    await page.keyboard.press("ArrowDown");
    assert.ok(await page.isChecked("input[name=type][value=LVH]"));
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// The volume fractions among the values at the room temperature typed, and an inclusion whose
// Th was not measured, from its vapour's vol.%: the batch tool's numbers, as the page rounds.
test("one inclusion's volume fractions, and one without Th", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    await page.check("input[name=salinity-from][value=known]");
    await page.fill("#salinity", "10");
    await page.fill("#th-lv", "200");
    await page.fill("#room-t", "20");
    let shown = await values(page);
    assert.strictEqual(shown["Vapour at room temperature"], "11.856 vol.%");
    assert.strictEqual(shown["Degree of fill"], "0.88144");
    await page.check("#no-th");
    assert.ok(await page.isHidden("#th-lv"));
    await page.fill("#vapour-pct", "15");
    await page.click("summary:has-text('Measurement uncertainties')");
    await page.fill("#vapour-pct-sd", "2");
    shown = await values(page);
    const file = path.join(screenshots, "no-th.csv");
    fs.mkdirSync(screenshots, { recursive: true });
    fs.writeFileSync(file, "id,salinity,vapour_vol_pct,vapour_vol_pct_sd\ninclusion,10,15,2\n");
    const [header, row] = nativeTables(file, "", ["--room-temperature", "20"]).results.toString()
      .trim().split("\n").map((l) => l.split(","));
    const native = (name) => String(Number(Number(row[header.indexOf(name)]).toPrecision(5)));
    assert.strictEqual(shown["Homogenization temperature"], native("th_c") + " °C");
    assert.strictEqual(shown["Density"], native("density_gcm3") + " ± " +
                       String(Number(Number(row[header.indexOf("density_gcm3_sd")]).toPrecision(2))) + " g/cm³");
    assert.match(await page.textContent("#warnings"), /th not measured: density, Th and Ph from vapour_vol_pct 15 ± 2 at 20 C/);
    await page.screenshot({ path: path.join(screenshots, "no-th.png"), fullPage: true });
    await page.fill("#vapour-pct", "100");
    assert.match(await page.textContent("#status"), /^No result: from vapour_vol_pct \(no th\): a vapour of 100 vol\.%/);

    // A table with the fractions asked for: the batch tool's --room-temperature, byte for byte.
    // Typed, then left (its change), as a user moves on to choose the file.
    await page.fill("#table-room-t", "25");
    await page.$eval("#table-room-t", (field) => field.blur());
    await page.setInputFiles("#table-file", table);
    await page.waitForSelector("#download-results:not([disabled])", { timeout: 120000 });
    const results = await downloaded(page, "#download-results");
    assert.ok(results.bytes.equals(nativeTables(table, "", ["--room-temperature", "25"]).results),
              "results with the fractions as brinovex_batch --room-temperature 25 writes them");
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// In quartz: the trapping pressure on the corrected isochore with the correction beside it,
// the uncorrected isochore dashed in the diagram, and the downloads the batch tool's with
// --host quartz, for one inclusion and for a table.
test("one inclusion and a table in quartz: the corrected isochore and its downloads", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    await page.fill("#id", "Q1");
    await page.check("input[name=salinity-from][value=known]");
    await page.fill("#salinity", "10");
    await page.fill("#th-lv", "350");
    await page.fill("#trap-t", "600");
    const plain = await values(page);
    await page.selectOption("#host", "quartz");
    const shown = await values(page);
    const file = path.join(screenshots, "quartz.csv");
    fs.mkdirSync(screenshots, { recursive: true });
    fs.writeFileSync(file, "id,type,salinity,th,mode,trap_t\nQ1,LV,10,350,L,600\n");
    const native = nativeTables(file, "", ["--host", "quartz"]);
    const [header, row] = native.results.toString().trim().split("\n").map((l) => l.split(","));
    const rounded = (name) => String(Number(Number(row[header.indexOf(name)]).toPrecision(5)));
    assert.strictEqual(shown["Trapping pressure at 600 °C"], rounded("trap_p_bar") + " bar");
    assert.strictEqual(shown["Correction for the quartz host there"], rounded("trap_p_bar_correction") + " bar");
    assert.notStrictEqual(shown["Trapping pressure at 600 °C"], plain["Trapping pressure at 600 °C"]);
    assert.strictEqual(plain["Correction for the quartz host there"], undefined);
    // The uncorrected isochore ends where it reaches 5000 bar, before the corrected one.
    const lastX = async (selector) =>
      Number((await page.getAttribute(selector, "d")).split("L").pop().split(",")[0]);
    assert.ok(await lastX("#diagram path.uncorrected") < await lastX("#diagram path[data-id='Q1']"),
              "the uncorrected isochore ends at its own 5000 bar");
    assert.match(await page.textContent("#diagram svg"), /without the host's correction/);
    await page.screenshot({ path: path.join(screenshots, "one-inclusion-quartz.png"), fullPage: true });
    const isochore = await downloaded(page, "#download-isochore");
    assert.ok(isochore.bytes.equals(native.isochores), "the isochore in quartz is the batch tool's");
    await page.selectOption("#host", "none");
    assert.strictEqual(await page.$("#diagram path.uncorrected"), null);

    const inQuartz = nativeTables(table, "", ["--host", "quartz"]);
    await page.selectOption("#table-host", "quartz");
    await tableDownloads(page, inQuartz);
    await page.locator("#many").screenshot({ path: path.join(screenshots, "many-inclusions-quartz.png") });
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// The table's results and isochores downloaded from the page, against the batch tool's.
async function tableDownloads(page, native) {
  await page.setInputFiles("#table-file", table);
  await page.waitForSelector("#download-results:not([disabled])", { timeout: 120000 });
  const results = await downloaded(page, "#download-results");
  assert.strictEqual(results.name, "inclusions-results.csv");
  assert.ok(results.bytes.equals(native.results), "results table as brinovex_batch writes it");
  const isochores = await downloaded(page, "#download-isochores");
  assert.ok(isochores.bytes.equals(native.isochores), "isochores as brinovex_batch writes them");
}

test("a table loaded: the downloads are the batch tool's output byte for byte", async () => {
  // A tablet's screen, upright.
  const { page, problems, close } = await openPage({ width: 820, height: 1180 });
  try {
    const native = nativeTables(table);
    await tableDownloads(page, native);
    assert.strictEqual(await page.getAttribute("body", "data-table-computed-by"), "worker");

    const rows = await page.$$eval("#table-results tbody tr", (trs) => trs.length);
    assert.strictEqual(rows, native.results.toString().trim().split("\n").length - 1);
    const refused = await page.$$eval("#table-results tbody tr.refused", (trs) => trs.length);
    assert.ok(refused >= 3, "refused and unreadable rows are marked");
    // Every isochore of more than one row is drawn.
    const lines = await page.$$eval("#table-diagram path[data-id]", (paths) => paths.map((p) => p.dataset.id));
    const ids = native.isochores.toString().trim().split("\n").slice(1).map((line) => line.split(",")[0]);
    const drawable = [...new Set(ids)].filter((id) => ids.indexOf(id) !== ids.lastIndexOf(id));
    assert.deepStrictEqual(lines, drawable);
    await page.screenshot({ path: path.join(screenshots, "many-inclusions.png"), fullPage: true });
    // A dot per inclusion with a result in the Th-salinity diagram, each in a histogram bin.
    const ok = native.results.toString().trim().split("\n").filter((line) => line.endsWith(",ok")).length;
    const dots = await page.$$eval("#table-th-salinity path.inclusions", (paths) =>
      paths.reduce((n, p) => n + p.getAttribute("d").split("h0").length - 1, 0));
    assert.strictEqual(dots, ok);
    assert.ok(await page.$$eval("#table-histogram rect.bin", (bins) => bins.length) > 3);

    // Grouped by a column: the isochores coloured by group, and the batch's assemblage table.
    await page.selectOption("#table-group", "sample");
    await page.waitForSelector("#download-assemblages:not([disabled])", { timeout: 120000 });
    const grouped = nativeTables(table, "sample");
    const assemblages = await downloaded(page, "#download-assemblages");
    assert.strictEqual(assemblages.name, "inclusions-assemblages.csv");
    assert.ok(assemblages.bytes.equals(grouped.assemblages), "the assemblage table of --assemblages");
    const groups = grouped.assemblages.toString().trim().split("\n").slice(1);
    assert.strictEqual(await page.$$eval("#assemblage-results tbody tr", (trs) => trs.length), groups.length);
    await page.locator("#many").screenshot({ path: path.join(screenshots, "grouped.png") });

    // Pressures in MPa with every digit: the batch tool's --pressure-unit MPa --digits all.
    await page.selectOption("#table-pressure-unit", "MPa");
    await page.selectOption("#table-digits", "all");
    await page.waitForSelector("#download-assemblages:not([disabled])", { timeout: 120000 });
    const inMPa = nativeTables(table, "sample", ["--pressure-unit", "MPa", "--digits", "all"]);
    for (const [button, bytes] of [["#download-results", inMPa.results], ["#download-isochores", inMPa.isochores],
                                   ["#download-assemblages", inMPa.assemblages]]) {
      assert.ok((await downloaded(page, button)).bytes.equals(bytes), `${button} in MPa, every digit`);
    }
    assert.ok((await page.textContent("#table-results thead")).includes("homogenization pressure (MPa)"));
    await page.locator("#table-th-salinity").screenshot({ path: path.join(screenshots, "th-salinity.png") });
    await page.locator("#table-histogram").screenshot({ path: path.join(screenshots, "th-histogram.png") });
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

test("the page opened from its folder computes the same table", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 }, true);
  try {
    await tableDownloads(page, nativeTables(table));
    assert.deepStrictEqual(problems.filter((text) => !/worker/i.test(text)), []);
  } finally {
    await close();
  }
});

// A table written for a test into the screenshots folder, where it stays to be looked at.
function tableFile(name, text) {
  fs.mkdirSync(screenshots, { recursive: true });
  const file = path.join(screenshots, name);
  fs.writeFileSync(file, text);
  return file;
}

// The page's results table, row by row, and its status line.
async function shownTable(page) {
  return {
    ids: await page.$$eval("#table-results tbody tr", (trs) => trs.map((tr) => tr.cells[0].textContent)),
    status: await page.textContent("#table-status"),
  };
}

test("a second table chosen while the first computes: only the second is shown and downloaded", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    const first = tableFile("race-a.csv", measuredTable(3000));
    const second = tableFile("race-b.csv", "id,th,tm_ice\nB1,200,-3.5\nB2,250,-2\n");
    await page.setInputFiles("#table-file", first);
    await page.waitForFunction(() => /^Computing: [1-9]/.test(document.getElementById("table-status").textContent));
    await page.setInputFiles("#table-file", second);
    await page.waitForSelector("#download-results:not([disabled])", { timeout: 60000 });
    // Time enough for anything the first run would still send.
    await page.waitForTimeout(1500);
    const shown = await shownTable(page);
    assert.deepStrictEqual(shown.ids, ["B1", "B2"]);
    assert.match(shown.status, /^2 inclusions computed in [\d.]+ s: 2 with a result, 0 refused/);
    const native = nativeTables(second);
    const results = await downloaded(page, "#download-results");
    assert.strictEqual(results.name, "race-b-results.csv");
    assert.ok(results.bytes.equals(native.results), "the second table's results alone");
    assert.ok((await downloaded(page, "#download-isochores")).bytes.equals(native.isochores));
    assert.deepStrictEqual(await page.$$eval("#table-diagram path[data-id]", (p) => p.map((e) => e.dataset.id)),
                           ["B1", "B2"]);
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// Bytes the page must read as the batch tool reads them: a NUL inside a field, a byte that is
// not UTF-8 (a Latin-1 degree sign), in a field carried through.
test("a table's bytes are read as the batch tool reads them, a NUL and Latin-1 too", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    const file = tableFile("odd-bytes.csv", Buffer.concat([
      Buffer.from("id,th,tm_ice,note\nA1,200,-3.5,x\nA\u00002,210,-2,y\nA3,220,-2,"),
      Buffer.from([0xb0, 0x43]), Buffer.from("\nA4,230,-2,z\n")]));
    await page.setInputFiles("#table-file", file);
    await page.waitForSelector("#download-results:not([disabled])", { timeout: 60000 });
    assert.strictEqual((await shownTable(page)).ids.length, 4);
    const native = nativeTables(file);
    assert.ok((await downloaded(page, "#download-results")).bytes.equals(native.results));
    assert.ok((await downloaded(page, "#download-isochores")).bytes.equals(native.isochores));
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// A spreadsheet's "Unicode Text" export: UTF-16 with its byte-order mark, tabs and decimal
// commas. Read as its text, as the batch tool reads the same file: no rows of rubbish, no NUL
// bytes in the results.
test("a table in UTF-16 is read as its text", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    const text = "id\tTh (\u00b0C)\tTm ice (\u00b0C)\tnote\r\nA1\t185,5\t-3,5\tQuarz\r\nA2\t190,2\t-3,8\t\u00e9\r\n";
    const file = tableFile("unicode-text.txt", Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, "utf16le")]));
    await page.setInputFiles("#table-file", file);
    await page.waitForSelector("#download-results:not([disabled])", { timeout: 60000 });
    assert.deepStrictEqual((await shownTable(page)).ids, ["A1", "A2"]);
    const results = await downloaded(page, "#download-results");
    assert.ok(!results.bytes.includes(0), "no NUL byte in the results");
    assert.ok(results.bytes.equals(nativeTables(file).results));
    assert.match(results.bytes.toString(), /\nA1,.*,185\.5,.*,ok\n/);
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// 500 inclusions with ids of 3,300 characters: an isochore table of more than 512 MiB, longer
// than any string a browser can hold. The page hands the browser one blob of it, whole, and the
// calculator's memory stays that of a few rows, not of the table. The blob is compared in the
// page, slice by slice, by digest (no copy of the table on disk, where a test machine may not
// have the room): against the batch tool's table for the same rows with ids of five characters,
// each id lengthened, as the ids change nothing else.
test("an isochore table larger than a string can hold downloads whole, in bounded memory", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    const pad = "L".repeat(3295);
    const rows = (prefix) => ["id,th,tm_ice"].concat(Array.from({ length: 500 }, (_, i) =>
      `${prefix}${String(i).padStart(5, "0")},${150 + (i % 200)},-${1 + (i % 15)}`)).join("\n") + "\n";
    const file = tableFile("long-ids.csv", rows(pad));
    const shortIds = nativeTables(tableFile("short-ids.csv", rows(""))).isochores.toString("latin1").split("\n");
    const expected = Buffer.concat(shortIds.map((line, k) =>
      Buffer.from((k && line ? pad : "") + line + (k < shortIds.length - 1 ? "\n" : ""), "latin1")));
    assert.ok(expected.length > 512 * 1024 * 1024, "the table is larger than a string");

    await page.setInputFiles("#table-file", file);
    await page.waitForSelector("#download-isochores:not([disabled])", { timeout: 600000 });
    await page.evaluate(() => {
      HTMLAnchorElement.prototype.click = function () { window.handedOver = { href: this.href, name: this.download }; };
    });
    await page.click("#download-isochores");
    // Handed over once the page has read both ends of the blob.
    await page.waitForFunction(() => window.handedOver, null, { timeout: 60000 });
    const slice = 32 << 20;
    const handed = await page.evaluate(async (slice) => {
      const blob = await (await fetch(window.handedOver.href)).blob();
      const digests = [];
      for (let at = 0; at < blob.size; at += slice) {
        const digest = await crypto.subtle.digest("SHA-256", await blob.slice(at, at + slice).arrayBuffer());
        digests.push(Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join(""));
      }
      return { name: window.handedOver.name, size: blob.size, digests };
    }, slice);
    assert.strictEqual(handed.name, "long-ids-isochores.csv");
    assert.strictEqual(handed.size, expected.length);
    handed.digests.forEach((digest, k) => assert.strictEqual(
      digest, crypto.createHash("sha256").update(expected.subarray(k * slice, (k + 1) * slice)).digest("hex"),
      `bytes ${k * slice} on`));
    const heap = Number(await page.getAttribute("body", "data-table-heap"));
    assert.ok(heap <= 64 * 1024 * 1024, `the calculator's memory stays small: ${heap} bytes`);
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// 300 inclusions in three samples with ids of 9,000 characters: an isochore table of about
// 900 MB, computed by the page opened from its folder, on its own thread (no worker there).
// Chromium holds some 600 MB to a gigabyte of blobs made on a page's thread, depending on how
// fast they come; beyond, they cannot be read and the browser cancels their download without
// a word to the page. Clicked as a user clicks it, the table is either saved whole by the
// browser or said to be beyond it, never a cancelled download under "computed". Where the
// browser held it, it is then made unreadable as the browser makes it: the page says so after
// what it computed and offers smaller downloads in its place, each saved by the browser and
// each the batch tool's bytes for the same rows.
test("an isochore download the browser cannot hold is said, and smaller ones are offered", async (t) => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 }, true);
  try {
    const pad = "L".repeat(9000);
    const rows = (prefix, sample = null) => ["id,sample,th,tm_ice"].concat(Array.from({ length: 300 }, (_, i) =>
      `${prefix}${String(i).padStart(5, "0")},S${i % 3},${150 + (i % 200)},-${1 + (i % 15)}`)
      .filter((line) => sample === null || line.split(",")[1] === sample)).join("\n") + "\n";
    // The batch tool's table for short ids, each id lengthened: the ids change nothing else.
    const lengthened = (text, idOnce) => {
      let last = null;
      return Buffer.concat(text.toString("latin1").split(/(?<=\n)/).map((line, k) => {
        if (k === 0) return Buffer.from(line, "latin1");
        const id = line.slice(0, line.indexOf(","));
        const first = id !== last;
        last = id;
        return Buffer.from(idOnce && !first ? line.slice(id.length) : pad + line, "latin1");
      }));
    };
    const file = tableFile("too-large.csv", rows(pad));
    const short = nativeTables(tableFile("too-large-short-ids.csv", rows("")));
    const wholeSize = short.isochores.length + pad.length * (short.isochores.toString().trim().split("\n").length - 1);
    assert.ok(wholeSize > 800e6, `the isochore table: ${wholeSize} bytes`);

    await page.setInputFiles("#table-file", file);
    await page.waitForSelector("#table-group option[value=sample]", { state: "attached", timeout: 120000 });
    await page.selectOption("#table-group", "sample");
    await page.waitForSelector("#download-isochores:not([disabled])", { timeout: 600000 });
    const computed = await page.textContent("#table-status");
    assert.match(computed, /^300 inclusions computed in [\d.]+ s: 300 with a result/);

    const refusal = "could not be completed: the browser could not hold its ";
    const [handed] = await Promise.all([
      page.waitForEvent("download", { timeout: 30000 }).catch(() => null), page.click("#download-isochores")]);
    t.diagnostic(handed ? `the browser saved the whole table (${wholeSize} bytes)` : "the browser could not hold the table");
    if (handed) {
      assert.strictEqual(await handed.failure(), null, "the browser cancelled a download the page handed over");
      assert.strictEqual(fs.statSync(await handed.path()).size, wholeSize);
      assert.strictEqual(await page.textContent("#table-status"), computed);
      await handed.delete();
      await page.evaluate((limit) => {
        const slice = Blob.prototype.slice;
        Blob.prototype.slice = function (...args) {
          const part = slice.apply(this, args);
          if (this.size > limit) {
            part.arrayBuffer = () => Promise.reject(new DOMException("The requested file could not be read", "NotReadableError"));
          }
          return part;
        };
      }, 800e6);
      await page.click("#download-isochores");
      await page.waitForFunction((text) => document.getElementById("table-status").textContent.includes(text),
                                 refusal, { timeout: 10000 });
    }
    const said = await page.textContent("#table-status");
    assert.ok(said.startsWith(`${computed} The download of too-large-isochores.csv ${refusal}`), said);
    assert.match(said, /its 89\d MB \(they cannot be read: NotReadableError\)\.$/);
    assert.ok(await page.isDisabled("#download-isochores"));
    assert.ok(await page.isVisible("#table-offer"));
    await page.locator("#many").screenshot({ path: path.join(screenshots, "download-refused.png") });

    // The smaller downloads, saved by the browser: each id on its isochore's first row only,
    // and one sample's isochores.
    const saved = async (button) => {
      const [download] = await Promise.all([page.waitForEvent("download", { timeout: 600000 }), page.click(button)]);
      assert.strictEqual(await download.failure(), null);
      return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
    };
    const idOnce = await saved("#download-isochores-id-once");
    assert.strictEqual(idOnce.name, "too-large-isochores-id-once.csv");
    assert.ok(idOnce.bytes.equals(lengthened(short.isochores, true)), "the isochores, each id once");
    assert.match(await page.textContent("#table-offer-status"),
                 /^too-large-isochores-id-once\.csv \([\d.]+ MB\) handed to the browser to save\.$/);
    await page.selectOption("#table-offer-group", "S1");
    const group = await saved("#download-isochores-group");
    assert.strictEqual(group.name, "too-large-isochores-S1.csv");
    const native = nativeTables(tableFile("too-large-S1.csv", rows("", "S1"))).isochores;
    assert.ok(group.bytes.equals(lengthened(native, false)), "sample S1's isochores as the batch tool writes them");

    // The results, made on the same thread after the isochores: saved whole, or said and
    // offered computed again.
    const results = lengthened(short.results, false);
    const [resultsHanded] = await Promise.all([
      page.waitForEvent("download", { timeout: 10000 }).catch(() => null), page.click("#download-results")]);
    if (resultsHanded) {
      assert.strictEqual(await resultsHanded.failure(), null);
      assert.ok(fs.readFileSync(await resultsHanded.path()).equals(results), "the results");
    } else {
      assert.match(await page.textContent("#table-status"), /The download of too-large-results\.csv could not be completed/);
      assert.ok((await saved("#download-results-again")).bytes.equals(results), "the results, computed again");
    }
    await page.locator("#many").screenshot({ path: path.join(screenshots, "download-offer.png") });
    assert.deepStrictEqual(problems.filter((text) => !/worker/i.test(text)), []);
  } finally {
    await close();
  }
});

// One row whose id, repeated on each of its isochore's rows, needs more memory than the
// calculator can have: the page says so, and the next table is computed as usual.
test("a table that exhausts the calculator's memory is said, and the page goes on", async () => {
  const { page, close } = await openPage({ width: 1280, height: 800 });
  try {
    const file = tableFile("huge-id.csv", `id,th,tm_ice\n${"X".repeat(8 << 20)},200,-3.5\n`);
    await page.setInputFiles("#table-file", file);
    await page.waitForFunction(() => /ran out of memory/.test(document.getElementById("table-status").textContent),
                               null, { timeout: 120000 });
    assert.match(await page.textContent("#table-status"),
                 /^huge-id: the calculator ran out of memory on this table and stopped .*Split the table/);
    assert.ok(await page.isDisabled("#download-results"));
    await page.locator("#many").screenshot({ path: path.join(screenshots, "out-of-memory.png") });
    await tableDownloads(page, nativeTables(table));
  } finally {
    await close();
  }
});

test("a decimal comma typed is the decimal mark; a text that is no number is refused, quoted", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    await page.fill("#tm-ice", "-3,5");
    await page.fill("#th-lv", "185,5");
    assert.strictEqual(await page.textContent("#status"), "Computed.");
    assert.strictEqual((await values(page))["Homogenization temperature"], "185.5 °C");
    await page.fill("#th-lv", "185,5x");
    assert.strictEqual(await page.textContent("#status"), 'Not read: Th: "185,5x" is not a number.');
    await page.fill("#th-lv", "1,234.5");
    assert.strictEqual(await page.textContent("#status"), 'Not read: Th: "1,234.5" is not a number.');
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// Monte Carlo on the page: one halite-last inclusion, its draws said in words beside and below
// the first-order ±, as brinovex_batch --monte-carlo 1000 --seed 7 gives them; a range typed
// for Th; a table's downloads with the draws' columns, and the boiling assemblages starred.
test("Monte Carlo on one inclusion and a table, a range typed, boiling starred", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 900 });
  try {
    await page.check("input[name=type][value=LVH]");
    await page.fill("#tm-halite", "201.2");
    await page.fill("#th-lvh", "200");
    await page.click("details:has(#th-sd) summary");
    await page.fill("#th-sd", "1");
    await page.fill("#tm-halite-sd", "1");
    await page.click("#mc-details summary");
    await page.check("#mc");
    await page.fill("#mc-seed", "7");
    await page.waitForFunction(() => document.querySelector("#status").textContent === "Computed.");
    const file = path.join(screenshots, "mc-one.csv");
    fs.mkdirSync(screenshots, { recursive: true });
    fs.writeFileSync(file, "id,type,tm_halite,th,th_sd,tm_halite_sd\ninclusion,LVH,201.2,200,1,1\n");
    const [header, row] = nativeTables(file, "", ["--monte-carlo", "1000", "--seed", "7"]).results
      .toString().trim().split("\n").map((l) => l.split(","));
    const native = (name) => String(Number(Number(row[header.indexOf(name)]).toPrecision(5)));
    const shown = await values(page);
    assert.ok(shown["Homogenization pressure"].includes(
      `Monte Carlo: median ${native("ph_bar_median")}, 95 % between ${native("ph_bar_q2_5")} and ${native("ph_bar_q97_5")} bar`),
      shown["Homogenization pressure"]);
    const said = await page.textContent("#monte-carlo");
    assert.match(said, /1,000 draws, seed 7, computed in [\d.]+ s/);
    assert.ok(said.includes(`${row[header.indexOf("mc_other_order")]} draws had the phases disappearing in another order`), said);
    assert.match(said, /Not linear: the 95 % interval of the homogenization pressure differs by more than 20 %/);
    assert.ok(!(await page.textContent("#warnings")).includes("monte carlo"), "said once, in words");
    await page.locator("#results").screenshot({ path: path.join(screenshots, "monte-carlo.png") });
    // A range for Th beside its σ is refused; without the σ it is read.
    await page.fill("#th-lvh", "199.5..200.5");
    assert.match(await page.textContent("#status"), /^Not read: σ of Th: the measurement is typed as a range/);
    await page.fill("#th-sd", "");
    await page.waitForFunction(() => document.querySelector("#status").textContent === "Computed.");
    assert.match((await values(page))["Homogenization pressure"], /Monte Carlo: median/);
    // More draws than the page computes while it waits: left to the batch tool.
    await page.fill("#mc-draws", "20000");
    assert.match(await page.textContent("#status"), /Draws: "20000" is not a whole number from 1 to 10,000 \(more with brinovex_batch/);

    // A table with 200 draws a row from seed 7: the batch tool's downloads, byte for byte.
    await page.check("#table-mc");
    await page.fill("#table-mc-draws", "200");
    await page.fill("#table-mc-seed", "7");
    await page.press("#table-mc-seed", "Tab");
    await page.setInputFiles("#table-file", table);
    await page.waitForSelector("#download-results:not([disabled])", { timeout: 240000 });
    const nativeMc = nativeTables(table, "", ["--monte-carlo", "200", "--seed", "7"]);
    assert.ok((await downloaded(page, "#download-results")).bytes.equals(nativeMc.results), "results with --monte-carlo");
    assert.match(await page.textContent("#table-status"), /with 200 Monte Carlo draws each \(seed 7\)/);
    // Boiling assemblages: the batch tool's table, a star for each that boiled.
    await page.uncheck("#table-mc");
    await page.setInputFiles("#table-file", path.join(__dirname, "boiling.csv"));
    await page.waitForSelector("#table-group option[value=fia]", { state: "attached", timeout: 60000 });
    await page.selectOption("#table-group", "fia");
    await page.waitForSelector("#download-assemblages:not([disabled])", { timeout: 120000 });
    const boiling = nativeTables(path.join(__dirname, "boiling.csv"), "fia");
    assert.ok((await downloaded(page, "#download-assemblages")).bytes.equals(boiling.assemblages));
    assert.strictEqual(await page.$$eval("#table-diagram path.boiling", (stars) => stars.length), 2);
    await page.fill("#table-boiling-gap", "150");
    await page.press("#table-boiling-gap", "Tab");
    await page.waitForFunction(() => document.querySelectorAll("#table-diagram path.boiling").length === 3);
    await page.locator("#many").screenshot({ path: path.join(screenshots, "boiling.png") });
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// An isochore that ends early, with its trapping point beyond its last row: the axes take in
// the point, which is drawn inside the frame.
test("the diagram's axes take in every marked point", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    const [circle, frame] = await page.evaluate(() => {
      const box = document.createElement("div");
      document.body.append(box);
      const svg = Diagram.draw(box, { isochores: [{ id: "short", points: [[84, 0.5], [90, 60]] }],
        curves: { critical: [], threePhase: [] }, mark: [84, 0.5], trapping: [150, 1182] });
      const c = svg.querySelector("circle.trapping");
      const f = svg.querySelector("rect[stroke='#222']");
      return [[+c.getAttribute("cx"), +c.getAttribute("cy")],
              ["x", "y", "width", "height"].map((name) => +f.getAttribute(name))];
    });
    const [x, y, width, height] = frame;
    assert.ok(circle[0] >= x && circle[0] <= x + width && circle[1] >= y && circle[1] <= y + height,
              `trapping point ${circle} inside the frame ${frame}`);
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// Lines of a table drawn in the page: `count` isochore-like curves of 60 points, each from its
// homogenization point up in pressure, flat as the table's come (°C, bar, ...), in three
// groups of neighbouring lines, coloured by group. With `repeatFirst`, one line more repeats
// line 0 in its colour: a figure of 301 such lines is the figure of the first 300, with one
// line drawn twice.
function drawLines(count, repeatFirst) {
  const lines = [];
  for (let i = 0; i < count; i++) {
    const th = 100 + ((i * 37) % 300), slope = 3 + ((i * 13) % 40) / 4;
    const flat = new Float32Array(120);
    for (let k = 0; k < 60; k++) {
      flat[2 * k] = th + 8 * k;
      flat[2 * k + 1] = 5 + slope * 8 * k + 0.004 * (8 * k) * (8 * k);
    }
    lines.push({ id: "L" + i, flat, group: Math.floor((3 * i) / count) });
  }
  if (repeatFirst) lines.push({ id: "L0 again", flat: lines[0].flat, group: 0 });
  // Each figure in the same place, over the page, for the pointer and the screen to compare.
  const box = document.createElement("div");
  box.className = "diagram";
  box.style.cssText = "position: fixed; left: 0; top: 0; width: 1000px; background: #fff";
  const readout = document.createElement("p");
  document.body.append(box, readout);
  // As on the page: an empty figure first, then the table's.
  const curves = { critical: [], threePhase: [] };
  Diagram.draw(box, { isochores: [], curves });
  return Diagram.draw(box, { isochores: lines, groups: ["a", "b", "c"], curves, readout });
}

// A figure's PNG download, as base64.
async function downloadedPng(svg) {
  const bytes = new Uint8Array(await (await Diagram.pngBlob(svg)).arrayBuffer());
  let text = "";
  for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return btoa(text);
}

// The share of the pixels of two pictures of the same size (PNG, base64) that differ in some
// colour channel by more than a quarter of its range.
async function differingShare(first, second) {
  const pixels = async (png) => {
    const image = new Image();
    image.src = "data:image/png;base64," + png;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return context.getImageData(0, 0, image.width, image.height).data;
  };
  const [a, b] = [await pixels(first), await pixels(second)];
  let differing = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > 64) differing++;
  }
  return differing / (a.length / 4);
}

// A diagram of many isochores is painted on a raster set in the figure: the figure holds the
// same few elements and a picture of the same size for fifty thousand lines as for a thousand,
// looks as the lines drawn one path each do, still reads the isochore under the pointer, and
// downloads as a self-contained SVG.
test("a diagram of many isochores holds a raster of the plot, not a path per line", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    await page.addScriptTag({ content: drawLines.toString() + downloadedPng.toString() + differingShare.toString() });
    const figures = await page.evaluate(() => [300, 1000, 50000].map((count) => {
      const svg = drawLines(count, false);
      const figure = { paths: svg.querySelectorAll("path[data-id]").length,
                       elements: svg.querySelectorAll("*").length, bytes: Diagram.svgText(svg).length };
      svg.parentNode.nextElementSibling.remove();
      svg.parentNode.remove();
      return figure;
    }));
    assert.strictEqual(figures[0].paths, 300, "a few hundred lines: a path each");
    const [thousand, many] = figures.slice(1);
    assert.deepStrictEqual([thousand.paths, many.paths], [0, 0]);
    assert.strictEqual(many.elements, thousand.elements);
    assert.ok(many.bytes < 4e6, `the figure of 50,000 lines as SVG: ${many.bytes} bytes`);

    // The same lines as paths and (one drawn twice) on the raster, each figure in turn in the
    // same place: their plot areas on the screen, the legends taken away, and the figures at
    // the PNG download's scale, compare pixel by pixel; the pointer over the middle of a line
    // reads the same isochore off either.
    await page.evaluate(() => { drawLines(300, false); drawLines(300, true); });
    const [paths, raster] = await page.$$("body > div.diagram");
    assert.ok(await raster.$("image.isochores"), "the raster is set in the figure");
    await paths.evaluate((box) => { box.hidden = true; });
    await raster.screenshot({ path: path.join(screenshots, "isochores-raster.png") });
    await paths.evaluate((box) => { box.hidden = false; });
    await paths.screenshot({ path: path.join(screenshots, "isochores-paths.png") });
    const [x, y] = await page.$eval("path[data-id='L7']", (line) => {
      const [, ...points] = line.getAttribute("d").split(/[ML]/);
      return points[30].split(",").map(Number);
    });
    const seen = async (figure, other) => {
      await other.evaluate((box) => { box.hidden = true; });
      await figure.evaluate((box) => { box.hidden = false; });
      const client = await figure.$eval("svg", (svg, [x, y]) => {
        const at = new DOMPoint(x, y).matrixTransform(svg.getScreenCTM());
        return [at.x, at.y];
      }, [x, y]);
      await page.mouse.move(...client);
      const read = await figure.evaluate((box) => box.nextElementSibling.textContent);
      const legend = await figure.$("g[transform^=translate]");
      await legend.evaluate((g) => g.setAttribute("visibility", "hidden"));
      await page.mouse.move(0, 0);
      const clip = await (await figure.$("rect[stroke='#222']")).boundingBox();
      const screen = (await page.screenshot({ clip })).toString("base64");
      const download = await figure.$eval("svg", (svg) => downloadedPng(svg));
      await legend.evaluate((g) => g.removeAttribute("visibility"));
      return { read, screen, download };
    };
    const [drawn, painted] = [await seen(paths, raster), await seen(raster, paths)];
    for (const kind of ["screen", "download"]) {
      const share = await page.evaluate(([a, b]) => differingShare(a, b), [drawn[kind], painted[kind]]);
      assert.ok(share < 0.01, `${kind}: ${(100 * share).toFixed(2)} % of the pixels differ between the paths and the raster`);
    }
    assert.match(drawn.read, /· isochore L\d+: [\d.]+ bar$/);
    assert.strictEqual(painted.read, drawn.read);

    // Downloaded, the raster figure is one file: the picture is in it as a PNG.
    const text = await page.evaluate((svg) => Diagram.svgText(svg), await raster.$("svg"));
    assert.match(text, /<image [^>]*xlink:href="data:image\/png;base64,/);
    const png = await page.evaluate(async (svg) => (await Diagram.pngBlob(svg)).size, await raster.$("svg"));
    assert.ok(png > 10000);
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});

// Inclusions of a table in the homogenization temperature-salinity diagram: `count` dots with
// error bars in two groups (round and square dots), and with `repeatFirst` the first again.
function drawInclusions(count, repeatFirst) {
  const points = [];
  for (let i = 0; i < count; i++) {
    points.push({ th: 100 + ((i * 37) % 350), thSd: i % 3 ? 2 : 0, salinity: 1 + ((i * 13) % 400) / 10,
                  salinitySd: i % 2 ? 0.5 : 0, group: i % 7 ? 0 : 10 });
  }
  if (repeatFirst) points.push(points[0]);
  const box = document.createElement("div");
  document.body.append(box);
  return Diagram.thSalinity(box, { points, groups: [], curves: {} });
}

// The dots of many inclusions, too, are painted on a raster: a figure of a fixed size that
// looks as the dots drawn as paths do.
test("a temperature-salinity diagram of many inclusions holds a raster of its dots", async () => {
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    await page.addScriptTag({ content: drawInclusions.toString() + downloadedPng.toString() + differingShare.toString() });
    const [few, many] = await page.evaluate(() => [3000, 50000].map((count) => {
      const svg = drawInclusions(count, false);
      const figure = { elements: svg.querySelectorAll("*").length, bytes: Diagram.svgText(svg).length };
      svg.parentNode.remove();
      return figure;
    }));
    assert.strictEqual(many.elements, few.elements);
    assert.ok(many.bytes < 4e6, `the figure of 50,000 inclusions as SVG: ${many.bytes} bytes`);
    const share = await page.evaluate(async () => {
      const [paths, raster] = [drawInclusions(2000, false), drawInclusions(2000, true)];
      if (paths.querySelector("image") || !raster.querySelector("image.inclusions")) return "not drawn as meant";
      for (const svg of [paths, raster]) svg.querySelector("g[transform^=translate]").remove();
      return differingShare(await downloadedPng(paths), await downloadedPng(raster));
    });
    assert.ok(share < 0.01, `${share}: the share of the pixels that differ between the paths and the raster`);
    assert.deepStrictEqual(problems, []);
  } finally {
    await close();
  }
});
