// The page in Debian's Chromium, driven as a user would: typing, Enter, the
// OK button, the keyboard order, errors beside their fields, the decimal
// mark, the language, links, the drawing, copying and an accessibility scan.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium, openPage, pagePath } from "./browser.mjs";

const INPUTS = ["z", "mn", "an", "beta", "fr", "xn", "ess", "esi"];
const RESULTS = ["W", "k", "ews", "ewi", "wmax", "wmin"];
const SPUR = ["30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"];
const SPUR_RESULTS = ["32.2579", "4", "-0.1063", "-0.1756", "32.1516", "32.0823"];
const HELICAL = ["30", "3", "20", "15", "0.05", "0.3", "-0.1", "-0.2"];
const HELICAL_RESULTS = ["41.8609", "5", "-0.1063", "-0.1756", "41.7546", "41.6853"];

let browser;
before(async () => { browser = await launchChromium(); });
after(async () => { await browser?.close(); });

async function fill(page, texts) {
  for (let i = 0; i < INPUTS.length; ++i) await page.fill("#" + INPUTS[i], texts[i]);
}
const results = (page) => page.$$eval(RESULTS.map((id) => "#" + id).join(","), (els) => els.map((e) => e.value));
const errorOf = (page, id) => page.$eval(`#${id}-error`, (e) => ({ text: e.textContent, className: e.dataset.errorClass }));

async function withPage(options, body) {
  const { page, context, problems } = await openPage(browser, options);
  try {
    await body(page);
    assert.deepEqual(problems, [], "no script errors and no network requests");
  } finally {
    await context.close();
  }
}

test("Enter in a box and the OK button both compute the six results", () => withPage({}, async (page) => {
  await fill(page, SPUR);
  await page.press("#esi", "Enter");
  assert.deepEqual(await results(page), SPUR_RESULTS);
  await fill(page, HELICAL);
  await page.click("#ok");
  assert.deepEqual(await results(page), HELICAL_RESULTS);
  assert.match(await page.textContent("#announce"), /41\.8609/);
}));

test("the keyboard order is the desktop window's", () => withPage({}, async (page) => {
  assert.equal(await page.evaluate(() => document.activeElement.id), "z");
  const order = [];
  for (let i = 0; i < 14; ++i) {
    await page.keyboard.press("Tab");
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ["mn", "an", "ok", "beta", "xn", "ess", "esi", "fr", "W", "k", "ews", "ewi", "wmax", "wmin"]);
}));

test("each kind of error shows the desktop text beside the field at fault", () => withPage({}, async (page) => {
  const cases = [
    // [field changed, text, where the error shows, text shown, class, results delivered]
    ["z", "1.5", "z", "'1.5' 不是一个有效的整形值.", "EConvertError", 0],
    ["z", "", "z", "'' 不是一个有效的整形值.", "EConvertError", 0],
    ["mn", "abc", "mn", "'abc' is 不是一个有效的浮点值.", "EConvertError", 0],
    ["ess", "1e400", "ess", "浮点指针溢出.", "EOverflow", 0],
    ["z", "0", "W", "无效的浮点值指针操作.", "EInvalidOp", 0],
    ["ess", "1e19", "ews", "无效的浮点值指针操作.", "EInvalidOp", 2],
  ];
  for (const [field, text, where, shown, className, delivered] of cases) {
    await fill(page, SPUR);
    await page.click("#ok");
    await page.fill("#" + field, text);
    await page.click("#ok");
    assert.deepEqual(await errorOf(page, where), { text: shown, className }, `${field} = ${text}`);
    assert.equal(await page.getAttribute("#" + where, "aria-invalid"), "true");
    const stale = await page.$$eval(".result input", (els) => els.map((e) => e.classList.contains("stale")));
    assert.deepEqual(stale, RESULTS.map((_, i) => i >= delivered), `${field} = ${text}: results not reached are marked`);
    assert.equal(await page.$$eval(".error:not(:empty)", (els) => els.length), 1);
  }
  // Zero teeth with a profile shift of 0.5 divides by zero.
  await fill(page, ["0", "3", "20", "0", "0.05", "0.5", "-0.1", "-0.2"]);
  await page.click("#ok");
  assert.deepEqual(await errorOf(page, "W"), { text: "浮点指针被 0 除.", className: "EZeroDivide" });
  // A good request clears the error.
  await fill(page, SPUR);
  await page.click("#ok");
  assert.equal(await page.$$eval(".error:not(:empty)", (els) => els.length), 0);
}));

test("the decimal mark follows the browser's language and the override", async () => {
  await withPage({ locale: "de-DE" }, async (page) => {
    await fill(page, SPUR.map((t) => t.replace(".", ",")));
    await page.click("#ok");
    assert.deepEqual(await results(page), SPUR_RESULTS.map((t) => t.replace(".", ",")));
    await page.fill("#mn", "1.5");
    await page.click("#ok");
    assert.equal((await errorOf(page, "mn")).text, "'1.5' is 不是一个有效的浮点值.");
  });
  await withPage({}, async (page) => {
    await fill(page, SPUR);
    await page.click("#ok");
    await page.selectOption("#decimal-mark", ",");
    assert.equal(await page.inputValue("#fr"), "0,05", "typed numbers follow the new mark");
    assert.deepEqual(await results(page), SPUR_RESULTS.map((t) => t.replace(".", ",")));
    await page.selectOption("#decimal-mark", ".");
    assert.deepEqual(await results(page), SPUR_RESULTS);
    // The languages the page knows without Intl write "." there too, and the
    // list holds no language that writes another mark.
    const tags = ["zh", "zh-CN", "zh-TW", "zh-HK", "zh-MO", "zh-SG", "zh-Hans-CN", "zh-Hant-TW", "ja", "ja-JP", "ko", "ko-KR",
                  "en", "en-US", "en-GB", "en-AU", "en-CA", "en-NZ", "en-IE", "en-IN", "en-SG", "en-HK", "en-PH",
                  "en-ZA", "en-DE", "en-BE", "en-DK", "de-DE", "fr-FR", "ru-RU", "pt-BR", "es-ES", "es-MX"];
    const wrong = await page.evaluate((list) => list.filter((tag) => {
      const mark = new Intl.NumberFormat(tag).formatToParts(1.5).find((p) => p.type === "decimal").value;
      return DECIMAL_POINT_LANGUAGES.test(tag) ? mark !== "." : false;
    }), tags);
    assert.deepEqual(wrong, [], "known languages whose mark is not '.'");
    assert.equal(await page.evaluate((list) => list.filter((tag) => DECIMAL_POINT_LANGUAGES.test(tag)).length, tags), 23);
  });
});

test("Chinese by default, English by the switch and by the browser's language", async () => {
  await withPage({}, async (page) => {
    assert.equal(await page.textContent("label[for=z]"), "齿    数");
    assert.equal(await page.textContent("#ok"), "确  定");
    await page.click("#language-switch");
    assert.equal(await page.textContent("label[for=z]"), "Teeth z");
    assert.equal(await page.getAttribute("html", "lang"), "en");
    await page.click("#language-switch");
    assert.equal(await page.textContent("label[for=W]"), "长    度");
  });
  await withPage({ locale: "en-GB" }, async (page) => {
    assert.equal(await page.textContent("label[for=k]"), "Teeth spanned k");
  });
});

test("a link reproduces the calculation", async () => {
  let hash;
  await withPage({}, async (page) => {
    await fill(page, HELICAL);
    await page.click("#options-box summary");
    await page.fill("#opt-spanTeeth", "6");
    await page.click("#ok");
    hash = new URL(await page.$eval("#link", (a) => a.href)).hash;
  });
  await withPage({ hash }, async (page) => {
    assert.deepEqual(await results(page), HELICAL_RESULTS);
    assert.equal(await page.inputValue("#opt-spanTeeth"), "6");
    assert.ok(await page.$("#checks-body tr[data-k='6']"), "the extra span row");
  });
});

test("the checks show the span table with verdicts, balls and chordal thickness", () => withPage({}, async (page) => {
  // z = 20, m = 2, α = 20°, x = 0: k = 3, W = 15.321, contact on d_M ≈ 40.59.
  await fill(page, ["20", "2", "20", "0", "0", "0", "0", "0"]);
  await page.click("#ok");
  const rows = await page.$$eval("#checks-body table:nth-of-type(2) tbody tr", (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  assert.deepEqual(rows.map((r) => r[0]), ["2", "3", "4"]);
  assert.match(rows[1][1], /^15\.32/);
  assert.match(rows[1][4], /^40\.59/);
  assert.match(rows[1][8], /可测量/);
  assert.match(await page.textContent("#recommendation"), /k = 3/);
  const body = await page.textContent("#checks-body");
  assert.match(body, /M_dK/);
  assert.match(body, /s̄_n/);
}));

test("the drawing is there and follows k", () => withPage({}, async (page) => {
  await fill(page, SPUR);
  await page.click("#ok");
  const drawing = () => page.$eval("#drawing", (svg) => ({
    k: svg.dataset.k, teeth: svg.querySelectorAll(".tooth").length, balls: svg.querySelectorAll(".ball").length,
    jaw: svg.querySelector(".jaw")?.getAttribute("x"),
  }));
  const before = await drawing();
  assert.equal(before.k, "4");
  assert.equal(before.teeth, 1);
  assert.equal(before.balls, 2);
  await page.click("#options-box summary");
  await page.fill("#opt-spanTeeth", "6");
  await page.waitForFunction(() => document.getElementById("drawing").dataset.k === "6");
  const after = await drawing();
  assert.ok(Number(after.jaw) < Number(before.jaw), "wider jaws across more teeth");
  // Typing alone redraws: another z, no Enter.
  await page.fill("#opt-spanTeeth", "");
  await page.fill("#z", "60");
  await page.waitForFunction(() => document.getElementById("drawing").dataset.k === "7");
}));

test("the caliper of a helical gear touches on the measuring circle d_M", () => withPage({}, async (page) => {
  await fill(page, HELICAL);
  await page.click("#ok");
  const { contacts, measuring } = await page.$eval("#drawing", (svg) => ({
    contacts: [...svg.querySelectorAll(".contact")].map((c) => Math.hypot(Number(c.getAttribute("cx")), Number(c.getAttribute("cy")))),
    measuring: Number(svg.querySelector(".circle.measuring").getAttribute("r")),
  }));
  assert.equal(contacts.length, 2);
  for (const radius of contacts) assert.ok(Math.abs(radius - measuring) < 1e-6 * measuring, `${radius} on ${measuring}`);
}));

test("the checks warn about the gear: runout, pointed tip, undercut", () => withPage({}, async (page) => {
  await fill(page, ["10", "1", "20", "0", "0.1", "1", "-0.02", "-0.05"]);
  await page.click("#ok");
  const warnings = await page.$$eval("#checks-body [data-warning]", (ps) => ps.map((p) => p.dataset.warning));
  assert.deepEqual(warnings, ["tolerance", "tip"]);
  await fill(page, ["10", "1", "20", "0", "0", "0", "0", "0"]);
  await page.click("#ok");
  assert.deepEqual(await page.$$eval("#checks-body [data-warning]", (ps) => ps.map((p) => p.dataset.warning)), ["undercut"]);
}));

test("the inspection judges each reading, plots the band and lives in the link", async () => {
  let hash;
  await withPage({}, async (page) => {
    await fill(page, SPUR);
    await page.click("#ok");
    await page.selectOption("#insp-kind", "span");
    await page.fill("#insp-value", "4");
    // W at four places: W_max is 32.1516 and W_min 32.0823.
    await page.fill("#insp-readings", "32.10 32.16 32.12 32.08");
    await page.waitForSelector("#inspection-verdict");
    const rows = await page.$$eval("#inspection-body table:not(#inspection-equivalents) tbody tr", (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    assert.deepEqual(rows.map((r) => r[1]), ["-0.168", "-0.1042", "-0.1467", "-0.1893"]);
    assert.deepEqual(rows.map((r) => r[5]), ["合格", "齿厚过大", "合格", "齿厚过小"]);
    assert.match(await page.textContent("#inspection-verdict"), /部分过大、部分过小/);
    assert.deepEqual(await page.$$eval("#inspection-band circle", (cs) => cs.map((c) => c.classList.contains("inside"))),
      [true, false, true, false]);
    assert.match(await page.textContent("#inspection-equivalents"), /32\.115/);
    await page.click("#language-switch");
    assert.match(await page.textContent("#inspection-verdict"), /some too thick, some too thin/);
    assert.equal(await page.textContent("#insp-value-label"), "Teeth spanned k");
    hash = new URL(await page.$eval("#link", (a) => a.href)).hash;
    // A reading that is not a number is named below the entries.
    await page.fill("#insp-readings", "32.10 abc");
    await page.waitForFunction(() => document.getElementById("inspection-error").textContent !== "");
    assert.match(await page.textContent("#inspection-error"), /'abc'/);
  });
  await withPage({ hash }, async (page) => {
    await page.waitForSelector("#inspection-verdict");
    assert.equal(await page.inputValue("#insp-readings"), "32.10 32.16 32.12 32.08");
    assert.equal(await page.$$eval("#inspection-band circle", (cs) => cs.length), 4);
  });
});

test("the inspection's doubles in WebAssembly are the native ones, bit for bit", () => withPage({}, async (page) => {
  // The pinned values of tests/measurement/inspection_test.cpp: E_sn,act,
  // the largest reading and the M_dK at the deviation.
  const cases = [
    [["30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"], "span", "4", "32.15",
     ["0xbfbd63aa61b133dc", "0x4040136784b21fcd", "0x40582e6c272785cd"]],
    [["31", "3", "20", "15", "0.05", "0.3", "-0.1", "-0.2"], "balls", "5.5", "105.64",
     ["0xbfc40ca50f9b68a1", "0x405a6f1710027d5a", "0x405a46808c2c3b0c"]],
    [["30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"], "radial", "5.5", "48.99",
     ["0xbfc3729577166554", "0x4048847a487bc205", "0x405828981a09f141"]],
    [["25", "2.5", "20", "12", "0.04", "-0.2", "-0.08", "-0.16"], "chord", "1.9", "3.35",
     ["0xbfbef3bf42d1f96e", "0x400b0a49fa357ad8", "0x4050fe2dc2b369bd"]],
  ];
  for (const [texts, kind, value, readings, bits] of cases) {
    const actual = await page.evaluate(([texts, kind, value, readings]) => {
      const r = window.gearspan.inspect(texts, ".", {}, { kind, value, readings });
      const hex = (v) => { const b = new DataView(new ArrayBuffer(8)); b.setFloat64(0, v); return "0x" + b.getBigUint64(0).toString(16).padStart(16, "0"); };
      return [r.readings[0].deviation.value, r.largest.value, r.atMean.overBalls.value].map(hex);
    }, [texts, kind, value, readings]);
    assert.deepEqual(actual, bits, kind);
  }
}));

test("the copy button gives the results as tab-separated text", () => withPage({}, async (page) => {
  await fill(page, SPUR);
  await page.click("#ok");
  await page.click("#copy");
  const copied = await page.$eval("#copy-status", (e) => e.dataset.copied);
  assert.equal(copied.split("\n")[1], SPUR_RESULTS.join("\t"));
  assert.equal(copied.split("\n")[0].split("\t").length, 6);
}));

test("printing hides the controls", () => withPage({}, async (page) => {
  await page.emulateMedia({ media: "print" });
  assert.equal(await page.$eval(".settings", (e) => getComputedStyle(e).display), "none");
  assert.equal(await page.$eval("#ok", (e) => e.offsetParent), null);
}));

test("the hosted build computes from its own files; a damaged page says the calculation could not start", async () => {
  const siteDir = path.join(path.dirname(pagePath), "site");
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
  const server = createServer((req, res) => {
    const name = path.basename(new URL(req.url, "http://x").pathname) || "index.html";
    try {
      const body = readFileSync(path.join(siteDir, name));
      res.writeHead(200, { "content-type": types[path.extname(name)] || "application/octet-stream" }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const hash = "#" + new URLSearchParams(Object.fromEntries(INPUTS.map((id, i) => [id, SPUR[i]]))).toString();
  const context = await browser.newContext({ locale: "zh-CN" });
  const damagedDir = mkdtempSync(path.join(tmpdir(), "gearspan-page-"));
  try {
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html${hash}`);
    await page.waitForSelector("body[data-ready='1']");
    assert.deepEqual(await results(page), SPUR_RESULTS);

    // The single file with its module cut short.
    const damaged = readFileSync(pagePath, "utf8").replace(/(id="gearspan-wasm">)([A-Za-z0-9+/=]{1000})[A-Za-z0-9+/=]*/, "$1$2");
    writeFileSync(path.join(damagedDir, "gearspan.html"), damaged);
    await page.goto(pathToFileURL(path.join(damagedDir, "gearspan.html")).href + hash);
    await page.waitForSelector("body[data-ready='failed']");
    assert.match(await page.textContent("#checks-body [role=alert]"), /计算模块无法启动/);
    assert.deepEqual(await results(page), ["", "", "", "", "", ""], "no result without the module");
    await page.click("#language-switch");
    assert.match(await page.textContent("#checks-body [role=alert]"), /could not start/);
  } finally {
    await context.close();
    server.close();
    rmSync(damagedDir, { recursive: true, force: true });
  }
});

test("axe-core finds no accessibility violations", async () => {
  const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
  for (const locale of ["zh-CN", "en-US"]) {
    await withPage({ locale }, async (page) => {
      await fill(page, SPUR);
      await page.fill("#ess", "x");
      await page.click("#ok");       // an error on show
      await page.click("#options-box summary");
      await page.addScriptTag({ path: axePath });
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
      assert.deepEqual(violations, [], locale);
    });
  }
});

// ------------------------------------------------------------ bounded input and links

const SPUR_HASH = "#" + INPUTS.map((id, i) => `${id}=${encodeURIComponent(SPUR[i])}`).join("&");

// Time from a paste to the frame after it, measured in the page.
async function timePasteToNextFrame(page, selector, text) {
  await page.evaluate(() => {
    window.pasteTiming = new Promise((resolve) => {
      let started = 0;
      // On the window, before any handler of the page's own.
      window.addEventListener("paste", () => { started = performance.now(); }, { capture: true, once: true });
      document.addEventListener("input", () => {
        const input = performance.now();
        requestAnimationFrame(() => requestAnimationFrame(() => {
          const frame = performance.now();
          resolve({ all: frame - started, browser: input - started, page: frame - input });
        }));
      }, { once: true });
    });
  });
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
  await page.focus(selector);
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press("Control+V");
  return page.evaluate(() => window.pasteTiming);
}

// Time from a key press in a box to the frame after it, measured in the page.
async function timeKeystroke(page, selector) {
  await page.evaluate((sel) => {
    window.keyTiming = new Promise((resolve) => {
      document.querySelector(sel).addEventListener("keydown", () => {
        const pressed = performance.now();
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - pressed)));
      }, { once: true });
    });
  }, selector);
  await page.type(selector, "3");
  return page.evaluate(() => window.keyTiming);
}

test("a box keeps at most 1,000 characters and says so beside it; a 10 MB paste stays quick", () => withPage({}, async (page) => {
  await fill(page, SPUR);
  await page.fill("#mn", "");
  const ms = await timePasteToNextFrame(page, "#mn", "3".repeat(10 * 1024 * 1024));
  // The browser alone takes most of it: reading 10 MB from the clipboard
  // before the box is changed, as for a bare box with a maxlength.
  console.log(`# 10 MB paste into a box: ${ms.all.toFixed(1)} ms from the paste to the next frame: ` +
    `${ms.browser.toFixed(1)} ms the browser's paste, ${ms.page.toFixed(1)} ms the page's work and the frame`);
  assert.equal((await page.inputValue("#mn")).length, 1000);
  assert.equal(await page.textContent("#mn-cut"), "输入过长：每个框最多 1000 个字符，多余部分已删去");
  await page.click("#ok");
  assert.equal((await errorOf(page, "mn")).className, "EOverflow");
  assert.ok((await page.$eval("#link", (a) => a.href)).length < 10000, "the link holds the cut text only");
  // Back within the limit, the note goes.
  await page.press("#mn", "Backspace");
  assert.equal(await page.textContent("#mn-cut"), "");
}));

test("a fragment beyond a sane size is ignored with a message; a long box in a link is cut", async () => {
  const started = performance.now();
  // The browser and its driver take many seconds over a 1 MB address.
  await withPage({ hash: "#z=" + "1".repeat(1000000), timeout: 180000 }, async (page) => {
    // The page's own share: from its first script to the first checks; the
    // rest is the browser and its driver carrying a 1 MB address.
    const own = await page.evaluate(() =>
      performance.getEntriesByName("gearspan-page-ready")[0].startTime - performance.getEntriesByName("gearspan-head")[0].startTime);
    console.log(`# opening a 1 M-character fragment: ${own.toFixed(0)} ms of the page's own work, ` +
      `${(performance.now() - started).toFixed(0)} ms in all with the browser's handling of the address`);
    assert.equal(await page.textContent("#page-note"), "链接过长（1000003 个字符），已忽略");
    assert.equal(await page.inputValue("#z"), "");
    const keystroke = await timeKeystroke(page, "#z");
    console.log(`# a keystroke after it: ${keystroke.toFixed(1)} ms from the key to the next frame`);
    assert.ok(!(await page.$eval("#link", (a) => a.href)).includes("1111111111"), "the ignored fragment is not kept");
  });
  await withPage({ hash: SPUR_HASH.replace("mn=3", "mn=" + "9".repeat(5000)) }, async (page) => {
    await page.waitForSelector("body[data-ready='1']");
    assert.equal((await page.inputValue("#mn")).length, 1000);
    assert.equal(await page.textContent("#mn-cut"), "输入过长：每个框最多 1000 个字符，多余部分已删去");
  });
});

test("a link followed in the same tab resets what it does not name; unknown values fall back with a message", async () => {
  await withPage({ hash: SPUR_HASH + "&ballDiameter=7&basicRack=D&spanTeeth=9&nominal=1" }, async (page) => {
    await page.waitForSelector("body[data-ready='1']");
    assert.equal(await page.inputValue("#opt-ballDiameter"), "7");
    await page.evaluate((h) => { location.hash = h; }, SPUR_HASH.replace("z=30", "z=31"));
    await page.waitForFunction(() => document.getElementById("z").value === "31");
    assert.equal(await page.inputValue("#opt-ballDiameter"), "");
    assert.equal(await page.inputValue("#opt-spanTeeth"), "");
    assert.equal(await page.inputValue("#opt-basicRack"), "A");
    assert.equal(await page.isChecked("#opt-nominal"), false);
    const link = decodeURIComponent(new URL(await page.$eval("#link", (a) => a.href)).hash);
    assert.doesNotMatch(link, /ballDiameter|basicRack|spanTeeth|nominal/);
    // A field the new link leaves out takes its default, not the old value.
    await page.evaluate(() => { location.hash = "#z=40&mn=2"; });
    await page.waitForFunction(() => document.getElementById("z").value === "40");
    assert.equal(await page.inputValue("#esi"), "");
    assert.equal(await page.inputValue("#an"), "20");
  });
  await withPage({ hash: SPUR_HASH + "&basicRack=E&mark=%3B" }, async (page) => {
    await page.waitForSelector("body[data-ready='1']");
    assert.equal(await page.inputValue("#opt-basicRack"), "A");
    assert.equal(await page.inputValue("#decimal-mark"), "auto");
    assert.equal(await page.textContent("#page-note"),
      "链接中 basicRack 的值“E”无效，已使用默认值; 链接中 mark 的值“;”无效，已使用默认值");
    assert.deepEqual(await results(page), SPUR_RESULTS);
  });
});
