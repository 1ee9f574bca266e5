// The page in Debian's Chromium, headless, served from 127.0.0.1 or opened from its folder,
// and the memory its renderer process has held: what the page tests and the page's memory
// figure of make bench share.
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { site, need } = require("./common.js");

const chromium = "/usr/bin/chromium";
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };

// A static server for the folder, on a free port of the loopback address.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The page served from 127.0.0.1, or opened from its folder (`fromFolder`).
async function openPage(viewport, fromFolder = false) {
  need(chromium, "Chromium (Debian package chromium)");
  need(path.join(site, "index.html"), "the page");
  const { chromium: launcher } = require("playwright-core");
  const browser = await launcher.launch({
    executablePath: chromium,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  const server = fromFolder ? null : await serve(site);
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
  await page.goto(fromFolder ? "file://" + path.join(site, "index.html")
                            : `http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector("body[data-ready=true]", { timeout: 60000 });
  const close = async () => { await browser.close(); if (server) server.close(); };
  return { page, problems, close };
}

// The processes started from this one, at any depth, as {pid: command line}.
function descendants() {
  const parentOf = new Map(), commandOf = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // The parent is the fourth field of stat, after a command name that may hold spaces.
      const stat = fs.readFileSync(`/proc/${entry}/stat`, "latin1");
      parentOf.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
      commandOf.set(Number(entry), fs.readFileSync(`/proc/${entry}/cmdline`, "latin1"));
    } catch (gone) { /* a process that ended while the list was read */ }
  }
  const ours = new Map();
  for (const [pid, command] of commandOf) {
    for (let up = parentOf.get(pid); up; up = parentOf.get(up)) {
      if (up === process.pid) { ours.set(pid, command); break; }
    }
  }
  return ours;
}

// The most resident memory any renderer process of the browsers this process started has
// held since it started, in kB: the kernel's high-water mark of its resident set (VmHWM), so
// that no sampling can miss a peak. A page, its workers and its drawing live in its renderer.
function rendererPeakKb() {
  let peak = 0;
  for (const [pid, command] of descendants()) {
    if (!command.includes("--type=renderer")) continue;
    try {
      const status = fs.readFileSync(`/proc/${pid}/status`, "latin1");
      peak = Math.max(peak, Number(/VmHWM:\s*(\d+)/.exec(status)[1]));
    } catch (gone) { /* a renderer that ended */ }
  }
  return peak;
}

module.exports = { chromium, openPage, rendererPeakKb };
