// The page's memory on a large table, as make bench reports it: a table of measured-looking
// inclusions computed with their isochores, every diagram drawn and brought into view, and
// the peak resident memory of the browser's renderer process meanwhile (its VmHWM).
//   node bench/web/page-memory.js ROWS [SCREENSHOTS]
// prints the peak in kB, the seconds taken and the calculator's heap in bytes; with a folder,
// leaves a picture of each of the table's diagrams there.
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const tests = path.resolve(__dirname, "..", "..", "web", "tests");
const { measuredTable } = require(path.join(tests, "common.js"));
const { openPage, rendererPeakKb } = require(path.join(tests, "browser.js"));

async function main() {
  const rows = Number(process.argv[2] || 100000);
  const pictures = process.argv[3];
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "brinovex-page-memory-")), `measured-${rows}.csv`);
  fs.writeFileSync(file, measuredTable(rows));
  const { page, problems, close } = await openPage({ width: 1280, height: 800 });
  try {
    const started = Date.now();
    await page.setInputFiles("#table-file", file);
    await page.waitForSelector("#download-results:not([disabled])", { timeout: 0 });
    const seconds = (Date.now() - started) / 1000;
    for (const figure of ["table-diagram", "table-th-salinity", "table-histogram"]) {
      const shown = page.locator(`#${figure}`);
      await shown.scrollIntoViewIfNeeded();
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      await shown.screenshot(pictures ? { path: path.join(pictures, `${figure}-${rows}.png`) } : {});
    }
    const heap = await page.getAttribute("body", "data-table-heap");
    if (problems.length) throw new Error(problems.join("; "));
    console.log(`${rendererPeakKb()} ${seconds.toFixed(0)} ${heap}`);
  } finally {
    await close();
    fs.rmSync(path.dirname(file), { recursive: true });
  }
}

main().catch((error) => {
  console.error(`page-memory: ${error.message}`);
  process.exit(1);
});
