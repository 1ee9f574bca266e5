// The pressure-temperature diagram as SVG: isochores with the critical curve and the
// vapour + liquid + halite curve, axes in °C and bar, the homogenization point, and the
// temperature and pressure under the pointer.
(function (global) {
  "use strict";
  const NS = "http://www.w3.org/2000/svg";
  const width = 900, height = 500;
  const margin = { left: 78, right: 24, top: 20, bottom: 58 };
  const hint = "Move the pointer over the diagram, or focus it and press the arrow keys, to read temperature and pressure.";
  const palette = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#8c564b", "#e377c2",
                   "#7f7f7f", "#bcbd22", "#17becf", "#ff7f0e"];

  function element(name, attributes, parent) {
    const node = document.createElementNS(NS, name);
    for (const key in attributes) node.setAttribute(key, attributes[key]);
    if (parent) parent.appendChild(node);
    return node;
  }

  // A round upper end for an axis, and a tick step giving 5 to 10 ticks.
  function niceAxis(highest) {
    const unit = Math.pow(10, Math.floor(Math.log10(highest)));
    const step = highest / unit > 5 ? unit : highest / unit > 2 ? unit / 2 : unit / 5;
    return { top: Math.ceil(highest / step - 1e-9) * step, step };
  }

  // A line's points flat (°C, bar, °C, bar, ...): as the table's thinned isochores come, or
  // from [°C, bar] pairs (one inclusion, the phase curves).
  function flatOf(line) {
    if (line.flat) return line.flat;
    const flat = new Float64Array(2 * line.points.length);
    line.points.forEach(([t, p], i) => { flat[2 * i] = t; flat[2 * i + 1] = p; });
    return flat;
  }

  // An empty figure: background, grid, ticks with their values, frame and axis titles, for
  // axes {low (0 where not given), top, step}; x and y map values to the figure's units.
  function frame(xAxis, yAxis, xTitle, yTitle, label) {
    const xLow = xAxis.low || 0, yLow = yAxis.low || 0;
    const plotW = width - margin.left - margin.right;
    const plotH = height - margin.top - margin.bottom;
    const x = (t) => margin.left + ((t - xLow) / (xAxis.top - xLow)) * plotW;
    const y = (p) => margin.top + plotH - ((p - yLow) / (yAxis.top - yLow)) * plotH;
    const svg = element("svg", { xmlns: NS, viewBox: `0 0 ${width} ${height}`, role: "img",
      "aria-label": label, "font-family": "sans-serif", "font-size": "14" });
    element("rect", { x: 0, y: 0, width, height, fill: "#ffffff" }, svg);
    const clipId = "plot-area-" + Math.random().toString(36).slice(2);
    const defs = element("defs", {}, svg);
    const clip = element("clipPath", { id: clipId }, defs);
    element("rect", { x: margin.left, y: margin.top, width: plotW, height: plotH }, clip);

    // Grid, ticks and their values.
    const axes = element("g", { stroke: "#d0d7de", "stroke-width": 1 }, svg);
    for (let t = xLow; t <= xAxis.top + 1e-9; t += xAxis.step) {
      element("line", { x1: x(t), x2: x(t), y1: margin.top, y2: margin.top + plotH }, axes);
      const text = element("text", { x: x(t), y: margin.top + plotH + 20, "text-anchor": "middle",
        fill: "#222", stroke: "none" }, svg);
      text.textContent = String(Math.round(t));
    }
    for (let p = yLow; p <= yAxis.top + 1e-9; p += yAxis.step) {
      element("line", { x1: margin.left, x2: margin.left + plotW, y1: y(p), y2: y(p) }, axes);
      const text = element("text", { x: margin.left - 8, y: y(p) + 5, "text-anchor": "end",
        fill: "#222", stroke: "none" }, svg);
      text.textContent = String(Math.round(p));
    }
    element("rect", { x: margin.left, y: margin.top, width: plotW, height: plotH, fill: "none",
      stroke: "#222", "stroke-width": 1.2 }, svg);
    const xLabel = element("text", { x: margin.left + plotW / 2, y: height - 12,
      "text-anchor": "middle", fill: "#222", "font-size": "15" }, svg);
    xLabel.textContent = xTitle;
    const yLabel = element("text", { x: 18, y: margin.top + plotH / 2, "text-anchor": "middle",
      fill: "#222", "font-size": "15",
      transform: `rotate(-90 18 ${margin.top + plotH / 2})` }, svg);
    yLabel.textContent = yTitle;
    return { svg, x, y, plotW, plotH, clipId };
  }

  // A legend box at the plot's top left: entries [text, draw(g, y) or null].
  function legendBox(svg, entries) {
    const legend = element("g", { transform: `translate(${margin.left + 12},${margin.top + 12})` }, svg);
    const legendWidth = Math.max(230, 48 + 8 * Math.max(...entries.map(([text]) => text.length)));
    element("rect", { x: -6, y: -8, width: legendWidth, height: entries.length * 20 + 8,
      fill: "#fff", "fill-opacity": 0.9, stroke: "#d0d7de" }, legend);
    entries.forEach(([text, symbol], i) => {
      const yy = i * 20 + 6;
      if (symbol) symbol(legend, yy);
      const label = element("text", { x: 40, y: yy + 5, fill: "#222" }, legend);
      label.textContent = text;
    });
  }

  // The groups as legend entries, as many as the legend has room for, then how many more.
  function groupEntries(groups, symbolOf) {
    const entries = [];
    const room = 8;
    const name = (text) => (text === "" ? "(no group)" : text.length > 32 ? text.slice(0, 31) + "…" : text);
    groups.slice(0, groups.length > room ? room - 1 : room).forEach((text, g) => entries.push([name(text), symbolOf(g)]));
    if (groups.length > room) entries.push([`… ${groups.length - room + 1} more groups, colours repeating`, null]);
    return entries;
  }

  // A round step for about `intervals` intervals over a range: 1, 2 or 5 times a power of ten.
  function roundStep(range, intervals) {
    const rough = range / intervals;
    const unit = Math.pow(10, Math.floor(Math.log10(rough)));
    return [1, 2, 5, 10].map((f) => f * unit).find((step) => step >= rough);
  }

  // Homogenization temperature against salinity: one dot per inclusion (points: [{th, thSd,
  // salinity, salinitySd, group}]), one colour per group (round, then square dots), error
  // bars of one standard deviation, and the halite-saturation and critical curves
  // (curves.haliteSaturation, curves.criticalSalinity: [[°C, wt.%], ...]). The dots of one
  // look share one path: a hundred thousand inclusions draw as fast as a few.
  function thSalinity(container, options) {
    const points = options.points, groups = options.groups || [];
    let tLow = Infinity, tHigh = -Infinity, sHigh = 0;
    for (const p of points) {
      tLow = Math.min(tLow, p.th - (p.thSd || 0));
      tHigh = Math.max(tHigh, p.th + (p.thSd || 0));
      sHigh = Math.max(sHigh, p.salinity + (p.salinitySd || 0));
    }
    if (!points.length) { tLow = 0; tHigh = 600; sHigh = 40; }
    const step = roundStep(Math.max(tHigh - tLow, 50), 6);
    const xAxis = { low: Math.max(0, Math.floor(tLow / step) * step - step), top: Math.ceil(tHigh / step) * step + step, step };
    const yTop = Math.min(100, Math.ceil((1.1 * Math.max(sHigh, 5)) / 5) * 5);
    const yAxis = { low: 0, top: yTop, step: roundStep(yTop, 6) };
    const { svg, x, y, clipId } = frame(xAxis, yAxis, "Homogenization temperature (°C)",
      "Salinity (wt.% NaCl eq.)", options.label || "Homogenization temperature and salinity");
    const area = element("g", { "clip-path": `url(#${clipId})`, fill: "none" }, svg);
    const curve = (pairs, style) => {
      if (pairs.length > 1) {
        element("path", Object.assign({ d: pairs.map(([t, s], i) => `${i ? "L" : "M"}${x(t).toFixed(1)},${y(s).toFixed(1)}`).join("") }, style), area);
      }
    };
    const curves = options.curves || {};
    const haliteStyle = { stroke: "#8a5a00", "stroke-width": 1.6, "stroke-dasharray": "2 4" };
    const criticalStyle = { stroke: "#444", "stroke-width": 1.6, "stroke-dasharray": "8 5" };
    curve(curves.haliteSaturation || [], haliteStyle);
    curve(curves.criticalSalinity || [], criticalStyle);
    // Per look: the error bars, then the dots, each one path; beyond a few thousand
    // inclusions, painted so on a raster set in the figure.
    const looks = new Map();
    for (const p of points) {
      const key = (p.group || 0) % (2 * palette.length);
      if (!looks.has(key)) looks.set(key, { colour: palette[key % palette.length], square: key >= palette.length, members: [] });
      looks.get(key).members.push(p);
    }
    if (points.length <= 2000) {
      for (const look of looks.values()) {
        const bars = [], dots = [];
        for (const p of look.members) {
          const px = x(p.th).toFixed(1), py = y(p.salinity).toFixed(1);
          if (p.thSd > 0) bars.push(`M${x(p.th - p.thSd).toFixed(1)},${py}H${x(p.th + p.thSd).toFixed(1)}`);
          if (p.salinitySd > 0) bars.push(`M${px},${y(p.salinity - p.salinitySd).toFixed(1)}V${y(p.salinity + p.salinitySd).toFixed(1)}`);
          dots.push(`M${px},${py}h0`);
        }
        if (bars.length) element("path", { d: bars.join(""), stroke: look.colour, "stroke-width": 1 }, area);
        element("path", { d: dots.join(""), stroke: look.colour, "stroke-width": 8,
          "stroke-linecap": look.square ? "square" : "round", class: "inclusions" }, area);
      }
    } else {
      painted(area, "inclusions", (context, across, up, scale) => {
        // A dot is a stroke of no length 8 units wide: a disc of radius 4, or a square of side 8.
        const half = 4 * scale;
        for (const look of looks.values()) {
          context.strokeStyle = context.fillStyle = look.colour;
          context.lineWidth = scale;
          inBatches(context, look.members, "stroke", (p) => {
            const px = across(x(p.th)), py = up(y(p.salinity));
            if (p.thSd > 0) { context.moveTo(across(x(p.th - p.thSd)), py); context.lineTo(across(x(p.th + p.thSd)), py); }
            if (p.salinitySd > 0) { context.moveTo(px, up(y(p.salinity - p.salinitySd))); context.lineTo(px, up(y(p.salinity + p.salinitySd))); }
          });
          inBatches(context, look.members, "fill", (p) => {
            const px = across(x(p.th)), py = up(y(p.salinity));
            if (look.square) {
              context.rect(px - half, py - half, 2 * half, 2 * half);
            } else {
              context.moveTo(px + half, py);
              context.arc(px, py, half, 0, 2 * Math.PI);
            }
          });
        }
      });
    }
    const dot = (g) => (box, yy) => element("path", { d: `M15,${yy}h0`, stroke: palette[g % palette.length],
      "stroke-width": 8, "stroke-linecap": g % (2 * palette.length) >= palette.length ? "square" : "round" }, box);
    const entries = groupEntries(groups, dot);
    if (!groups.length) entries.push([`${points.length} inclusions`, dot(0)]);
    const line = (style) => (box, yy) => element("line", Object.assign({ x1: 0, x2: 30, y1: yy, y2: yy }, style), box);
    entries.push(["halite saturation", line(haliteStyle)]);
    entries.push(["critical curve", line(criticalStyle)]);
    legendBox(svg, entries);
    container.replaceChildren(svg);
    return svg;
  }

  // Histograms of the homogenization temperatures in bins of a round width, about twenty over
  // their range, the groups stacked in their colours.
  function thHistogram(container, options) {
    const points = options.points, groups = options.groups || [];
    const ths = points.map((p) => p.th);
    const low = ths.length ? Math.min(...ths) : 0, high = ths.length ? Math.max(...ths) : 100;
    const binWidth = roundStep(Math.max(high - low, 20), 20);
    const start = Math.floor(low / binWidth) * binWidth;
    const bins = Math.floor((high - start) / binWidth) + 1;
    const groupCount = Math.max(groups.length, 1);
    const counts = Array.from({ length: bins }, () => new Array(groupCount).fill(0));
    for (const p of points) counts[Math.min(Math.floor((p.th - start) / binWidth), bins - 1)][p.group || 0]++;
    const highest = Math.max(1, ...counts.map((bin) => bin.reduce((a, b) => a + b, 0)));
    const xAxis = { low: start - binWidth, top: start + (bins + 1) * binWidth, step: roundStep((bins + 2) * binWidth, 8) };
    xAxis.low = Math.floor(xAxis.low / xAxis.step) * xAxis.step;
    if (start >= 0) xAxis.low = Math.max(0, xAxis.low);
    xAxis.top = Math.ceil(xAxis.top / xAxis.step) * xAxis.step;
    const yTop = Math.ceil(highest * 1.1 + 0.5);
    const yAxis = { low: 0, top: yTop, step: Math.max(1, roundStep(yTop, 6)) };
    const { svg, x, y } = frame(xAxis, yAxis, "Homogenization temperature (°C)", "Inclusions",
      options.label || "Homogenization temperatures");
    const bars = element("g", { stroke: "#222", "stroke-width": 0.8 }, svg);
    counts.forEach((bin, b) => {
      let below = 0;
      bin.forEach((n, g) => {
        if (!n) return;
        const left = start + b * binWidth;
        element("rect", { x: x(left), width: x(left + binWidth) - x(left), y: y(below + n),
          height: y(below) - y(below + n), fill: palette[g % palette.length], class: "bin" }, bars);
        below += n;
      });
    });
    const box = (g) => (legend, yy) => element("rect", { x: 5, y: yy - 6, width: 20, height: 12, fill: palette[g % palette.length], stroke: "#222" }, legend);
    const entries = groupEntries(groups, box);
    if (!groups.length) entries.push([`${points.length} inclusions`, box(0)]);
    entries.push([`bins of ${binWidth} °C`, null]);
    legendBox(svg, entries);
    container.replaceChildren(svg);
    return svg;
  }

  // A raster of the plot area at twice the figure's scale (the PNG download's), painted by
  // paint(context, across, up, scale) (across and up: from the figure's units to the raster's
  // pixels), then set in the figure as a PNG image: its memory is that of its pixels, however
  // many lines or dots are painted on it. Shown at the screen's scale, it looks as the same
  // lines drawn as paths do (a raster of the screen's own pixels would not: the figure seldom
  // starts on a whole pixel, and the half-pixel shift blurs every line).
  function painted(parent, className, paint) {
    const scale = 2;
    const plotW = width - margin.left - margin.right, plotH = height - margin.top - margin.bottom;
    const canvas = document.createElement("canvas");
    canvas.width = plotW * scale;
    canvas.height = plotH * scale;
    const context = canvas.getContext("2d");
    context.miterLimit = 4;  // as an SVG stroke's
    paint(context, (fx) => (fx - margin.left) * scale, (fy) => (fy - margin.top) * scale, scale);
    const image = element("image", { x: margin.left, y: margin.top, width: plotW, height: plotH,
      preserveAspectRatio: "none", class: className }, parent);
    image.setAttributeNS("http://www.w3.org/1999/xlink", "xlink:href", canvas.toDataURL("image/png"));
    canvas.width = canvas.height = 0;  // its pixels released now, not when it is collected
  }

  // Each item added to the context's path by add(item), the path stroked or filled every few
  // thousand items, to keep each path small.
  function inBatches(context, items, how, add) {
    context.beginPath();
    items.forEach((item, i) => {
      add(item, i);
      if (i % 2000 === 1999) {
        context[how]();
        context.beginPath();
      }
    });
    context[how]();
  }

  // Many lines painted on a raster: points are thinned to its pixel grid (one that falls in
  // the pixel of the last point kept moves the line by less than a pixel, and is left out).
  // The lines of one colour are painted together, the colours in the order they first come,
  // as paths of one colour each were.
  function raster(parent, isochores, colourOf, lineWidth, x, y) {
    painted(parent, "isochores", (context, across, up, scale) => {
      context.lineWidth = lineWidth * scale;
      const colours = [...new Set(isochores.map(colourOf))];
      for (const colour of colours) {
        context.strokeStyle = colour;
        inBatches(context, isochores.filter((line, i) => colourOf(line, i) === colour), "stroke", ({ flat }) => {
          let keptX = NaN, keptY = NaN;
          for (let k = 0; k + 1 < flat.length; k += 2) {
            const px = across(x(flat[k])), py = up(y(flat[k + 1]));
            const last = k + 3 >= flat.length;
            if (k && !last && Math.round(px) === Math.round(keptX) && Math.round(py) === Math.round(keptY)) continue;
            if (k) context.lineTo(px, py); else context.moveTo(px, py);
            keptX = px;
            keptY = py;
          }
        });
      }
    });
  }

  // options: {isochores: [{id, points: [[°C, bar]...]} or {id, flat, group}], groups: the
  // groups' names (the isochores coloured by group), curves: {critical, threePhase}, mark:
  // the homogenization point [°C, bar] or null, trapping: [°C, bar] or null, uncorrected: the
  // isochore without its host's correction [[°C, bar]...] or null, boiling: [{group: its
  // index in groups, t: °C, p: bar}] the trapping conditions of the assemblages that record
  // boiling (a star in the group's colour), readout: element for the pointer's values,
  // label: title}
  function draw(container, options) {
    const isochores = options.isochores
      .map((line) => ({ id: line.id, group: line.group || 0, flat: flatOf(line) }))
      .filter((line) => line.flat.length >= 2);
    const groups = options.groups || [];
    // The axes take in every line and every marked point.
    let tHigh = 0, pHigh = 0;
    const within = (t, p) => { tHigh = Math.max(tHigh, t); pHigh = Math.max(pHigh, p); };
    for (const { flat } of isochores) for (let i = 0; i + 1 < flat.length; i += 2) within(flat[i], flat[i + 1]);
    if (options.mark) within(...options.mark);
    if (options.trapping) within(...options.trapping);
    const uncorrected = options.uncorrected ? flatOf({ points: options.uncorrected }) : [];
    for (let i = 0; i + 1 < uncorrected.length; i += 2) within(uncorrected[i], uncorrected[i + 1]);
    const boiling = options.boiling || [];
    for (const point of boiling) within(point.t, point.p);
    if (isochores.length === 0) { tHigh = 800; pHigh = 2000; }
    const xAxis = niceAxis(Math.max(tHigh * 1.05, 100));
    const yAxis = niceAxis(Math.max(pHigh, 50));
    const { svg, x, y, plotW, plotH, clipId } = frame(xAxis, yAxis, "Temperature (°C)",
      "Pressure (bar)", options.label || "Pressure-temperature diagram");

    const lines = element("g", { "clip-path": `url(#${clipId})`, fill: "none" }, svg);
    const path = (flat, attributes) => {
      if (flat.length < 4) return;
      let d = "";
      for (let i = 0; i + 1 < flat.length; i += 2) d += `${i ? "L" : "M"}${x(flat[i]).toFixed(1)},${y(flat[i + 1]).toFixed(1)}`;
      element("path", Object.assign({ d }, attributes), lines);
    };
    const curves = options.curves || { critical: [], threePhase: [] };
    path(flatOf({ points: curves.critical }), { stroke: "#444", "stroke-width": 1.6, "stroke-dasharray": "8 5" });
    path(flatOf({ points: curves.threePhase }), { stroke: "#8a5a00", "stroke-width": 1.6, "stroke-dasharray": "2 4" });
    // Each line a path of its own, named by its inclusion; beyond a few hundred, the lines are
    // painted on a raster set in the figure (transparent between them, as the paths are), whose
    // memory is that of its pixels however many lines a table has.
    const colourOf = (line, i) => palette[(groups.length ? line.group : i) % palette.length];
    const widthOfLines = isochores.length > 50 ? 1 : 2.2;
    if (isochores.length <= 300) {
      isochores.forEach((line, i) => {
        path(line.flat, { stroke: colourOf(line, i), "stroke-width": widthOfLines, "data-id": line.id });
      });
    } else {
      raster(lines, isochores, colourOf, widthOfLines, x, y);
    }
    const uncorrectedStyle = { stroke: palette[0], "stroke-width": 1, "stroke-dasharray": "5 3" };
    path(uncorrected, Object.assign({ class: "uncorrected" }, uncorrectedStyle));
    if (options.mark) {
      element("circle", { cx: x(options.mark[0]), cy: y(options.mark[1]), r: 5.5, fill: "#000",
        stroke: "#fff", "stroke-width": 1.5, class: "homogenization" }, svg);
    }
    if (options.trapping) {
      element("circle", { cx: x(options.trapping[0]), cy: y(options.trapping[1]), r: 6,
        fill: "#fff", stroke: "#000", "stroke-width": 2, class: "trapping" }, svg);
    }

    // A five-pointed star, outlined in black so that it stands out on lines of its colour.
    const star = (cx, cy, r, parent, attributes) => {
      let d = "";
      for (let k = 0; k < 10; k++) {
        const radius = k % 2 ? r * 0.42 : r, angle = Math.PI * (k / 5 - 0.5);
        d += `${k ? "L" : "M"}${(cx + radius * Math.cos(angle)).toFixed(1)},${(cy + radius * Math.sin(angle)).toFixed(1)}`;
      }
      return element("path", Object.assign({ d: d + "Z", stroke: "#000", "stroke-width": 1 }, attributes), parent);
    };
    for (const point of boiling) {
      star(x(point.t), y(point.p), 10, svg, { fill: palette[point.group % palette.length], class: "boiling" });
    }

    // Legend, top left inside the plot.
    const line = (style) => (g, yy) => element("line", Object.assign({ x1: 0, x2: 30, y1: yy, y2: yy }, style), g);
    const entries = groupEntries(groups, (g) => line({ stroke: palette[g % palette.length], "stroke-width": 2.2 }));
    if (!groups.length && isochores.length === 1) {
      entries.push(["isochore " + isochores[0].id, line({ stroke: palette[0], "stroke-width": 2.2 })]);
    } else if (!groups.length && isochores.length > 1) {
      entries.push([isochores.length + " isochores, colours in turn", line({ stroke: palette[0], "stroke-width": 2.2 })]);
    }
    if (uncorrected.length >= 4) entries.push(["without the host's correction", line(uncorrectedStyle)]);
    if (options.mark) entries.push(["homogenization", (g, yy) => element("circle", { cx: 15, cy: yy, r: 5, fill: "#000" }, g)]);
    if (options.trapping) {
      entries.push(["trapping", (g, yy) => element("circle", { cx: 15, cy: yy, r: 5, fill: "#fff", stroke: "#000", "stroke-width": 2 }, g)]);
    }
    if (boiling.length) {
      entries.push(["boiling: trapped at Th and Ph", (g, yy) => star(15, yy, 8, g, { fill: "#fff" })]);
    }
    entries.push(["critical curve", line({ stroke: "#444", "stroke-width": 1.6, "stroke-dasharray": "8 5" })]);
    entries.push(["vapour + liquid + halite", line({ stroke: "#8a5a00", "stroke-width": 1.6, "stroke-dasharray": "2 4" })]);
    legendBox(svg, entries);

    // The pointer's place in °C and bar, and the single isochore's pressure there.
    const cross = element("g", { visibility: "hidden", stroke: "#666", "stroke-width": 0.8,
      "pointer-events": "none" }, svg);
    const vLine = element("line", { y1: margin.top, y2: margin.top + plotH }, cross);
    const hLine = element("line", { x1: margin.left, x2: margin.left + plotW }, cross);
    // No place read: the cross hidden and the readout back to its hint, so that a value
    // never stays on show for a place the pointer has left.
    const hide = () => {
      cross.setAttribute("visibility", "hidden");
      if (options.readout) options.readout.textContent = hint;
    };
    // The readout at a place in °C and bar; nothing outside the plot area.
    const showAt = (t, p) => {
      if (t < 0 || t > xAxis.top || p < 0 || p > yAxis.top) {
        hide();
        return;
      }
      const px = x(t), py = y(p);
      cross.setAttribute("visibility", "visible");
      for (const attr of ["x1", "x2"]) vLine.setAttribute(attr, px);
      for (const attr of ["y1", "y2"]) hLine.setAttribute(attr, py);
      let text = `Pointer: ${t.toFixed(1)} °C, ${p.toFixed(0)} bar`;
      if (isochores.length === 1) {
        const onLine = pressureAt(isochores[0].flat, t);
        if (onLine !== null) text += ` · isochore at ${t.toFixed(1)} °C: ${onLine.toFixed(1)} bar`;
      } else if (isochores.length > 1) {
        // The isochore passing nearest to the pointer, within a few pixels.
        let nearest = null, distance = 8;
        for (const line of isochores) {
          const onLine = pressureAt(line.flat, t);
          if (onLine === null) continue;
          const d = Math.abs(y(onLine) - py);
          if (d < distance) { distance = d; nearest = `${line.id}: ${onLine.toFixed(1)} bar`; }
        }
        if (nearest) text += ` · isochore ${nearest}`;
      }
      if (options.readout) options.readout.textContent = text;
    };
    // The pointer in the figure's units: the figure keeps its proportions and is centred in
    // its box, which a page's height limit can make wider than the figure.
    const show = (event) => {
      const toFigure = svg.getScreenCTM();
      if (!toFigure) return;
      const at = new DOMPoint(event.clientX, event.clientY).matrixTransform(toFigure.inverse());
      showAt(((at.x - margin.left) / plotW) * xAxis.top, ((margin.top + plotH - at.y) / plotH) * yAxis.top);
    };
    svg.addEventListener("pointermove", show);
    svg.addEventListener("pointerdown", show);
    svg.addEventListener("pointerleave", hide);

    // From the keyboard: left and right arrows walk along the (first) isochore, a tenth of a
    // tick at a time, a whole tick with Shift.
    svg.setAttribute("tabindex", "0");
    const walked = isochores.length ? isochores[0].flat : [];
    let cursor = walked.length ? walked[0] : 0;
    svg.addEventListener("keydown", (event) => {
      if (event.key !== "ArrowLeft" && event.key !== "ArrowRight") return;
      event.preventDefault();
      const step = (event.shiftKey ? 1 : 0.1) * xAxis.step * (event.key === "ArrowLeft" ? -1 : 1);
      cursor = Math.min(Math.max(cursor + step, 0), xAxis.top);
      const onLine = walked.length ? pressureAt(walked, cursor) : null;
      showAt(cursor, onLine === null ? 0 : onLine);
    });
    svg.addEventListener("blur", hide);

    if (options.readout) options.readout.textContent = hint;
    container.replaceChildren(svg);
    return svg;
  }

  // The isochore's pressure at a temperature, interpolated between its rows (flat: °C, bar,
  // °C, bar, ...); null outside.
  function pressureAt(flat, t) {
    for (let i = 2; i + 1 < flat.length; i += 2) {
      const t0 = flat[i - 2], p0 = flat[i - 1], t1 = flat[i], p1 = flat[i + 1];
      if (t >= t0 && t <= t1) return t1 === t0 ? p0 : p0 + ((p1 - p0) * (t - t0)) / (t1 - t0);
    }
    return null;
  }

  // The drawing as a self-contained SVG file, and as a PNG at twice its size.
  function svgText(svg) {
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg);
  }
  function pngBlob(svg) {
    return new Promise((resolve, reject) => {
      const image = new Image();
      const url = URL.createObjectURL(new Blob([svgText(svg)], { type: "image/svg+xml" }));
      image.onload = () => {
        const canvas = document.createElement("canvas");
        canvas.width = width * 2;
        canvas.height = height * 2;
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0, canvas.width, canvas.height);
        URL.revokeObjectURL(url);
        canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("no PNG"))), "image/png");
      };
      image.onerror = () => reject(new Error("the SVG could not be drawn"));
      image.src = url;
    });
  }

  global.Diagram = { draw, thSalinity, thHistogram, svgText, pngBlob, pressureAt };
})(self);
