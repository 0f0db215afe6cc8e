// The page: reads the boxes, runs the request on Enter or OK, shows each
// error beside the field at fault, keeps the inputs in the address's
// fragment, and redraws the checks and the drawing as the user types.
"use strict";

(function () {
  const INPUTS = ["z", "mn", "an", "beta", "fr", "xn", "ess", "esi"];
  const RESULTS = ["W", "k", "ews", "ewi", "wmax", "wmin"];
  const OPTIONS = ["spanTeeth", "tipDiameter", "rootFormDiameter", "faceWidth", "ballDiameter", "chamfer"];
  // The inspection's entries and their keys in the address.
  const INSPECTION = [["insp-kind", "ik"], ["insp-value", "iv"], ["insp-readings", "ir"]];
  const $ = (id) => document.getElementById(id);

  let gearspan = null;         // the WebAssembly module, once started
  // Started now, not when the document is ready, so that it is ready sooner.
  const moduleStarted = loadGearspan();
  let language = "zh";
  let markSetting = "auto";    // "auto", "." or ","
  let pendingChecks = 0;

  // ------------------------------------------------------------ settings

  function browserLanguage() {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "zh"];
    return /^en\b/i.test(list[0]) ? "en" : "zh";
  }

  let browserMark = null;
  function browserDecimalMark() {
    if (browserMark !== null) return browserMark;
    const tag = navigator.language || "";
    // The first Intl.NumberFormat costs a fresh page tens of milliseconds;
    // the languages of most users are known without it.
    if (DECIMAL_POINT_LANGUAGES.test(tag)) return (browserMark = ".");
    try {
      const part = new Intl.NumberFormat(tag).formatToParts(1.5).find((p) => p.type === "decimal");
      // Only a one-character ASCII separator is used, as on the desktop.
      browserMark = part && part.value.length === 1 && part.value.charCodeAt(0) < 128 ? part.value : ".";
    } catch (e) {
      browserMark = ".";
    }
    return browserMark;
  }

  function decimalMark() { return markSetting === "auto" ? browserDecimalMark() : markSetting; }
  function texts() { return PAGE_TEXTS[language]; }

  function applyLanguage() {
    const t = texts();
    document.documentElement.lang = language === "zh" ? "zh-CN" : "en";
    document.title = t.title;
    for (const el of document.querySelectorAll("[data-t]")) {
      const value = t[el.dataset.t];
      if (typeof value === "string") el.textContent = value;
    }
    $("insp-value-label").textContent = t.inspValue[$("insp-kind").value];
    const sw = $("language-switch");
    sw.textContent = t.languageSwitch;
    sw.lang = language === "zh" ? "en" : "zh-CN";
    lastChecks && renderChecks();
    announceResults();
  }

  // ------------------------------------------------------------ the address

  // A box takes what the desktop's boxes take; longer texts are cut, and
  // the box says so. A fragment beyond what eight full boxes and the
  // options need is not read at all, so no step of the page ever works on
  // more than that.
  const MAX_BOX_CHARACTERS = 1000;
  const MAX_FRAGMENT_CHARACTERS = 64 * 1024;
  const RACKS = ["A", "B", "C", "D"];

  function pageNote(text) { $("page-note").textContent = text; }

  function cutNote(box, cut) {
    let note = box.parentElement.querySelector(".cut-note");
    if (!note && !cut) return;
    if (!note) {
      note = document.createElement("span");
      note.className = "cut-note";
      note.id = box.id + "-cut";
      note.setAttribute("role", "status");
      box.insertAdjacentElement("afterend", note);
      box.setAttribute("aria-describedby", ((box.getAttribute("aria-describedby") || "") + " " + note.id).trim());
    }
    note.textContent = cut ? texts().inputCut : "";
  }

  function setBoxText(box, text) {
    box.value = text.length > MAX_BOX_CHARACTERS ? text.slice(0, MAX_BOX_CHARACTERS) : text;
    cutNote(box, text.length > MAX_BOX_CHARACTERS);
  }

  // Reads every field from the fragment: a field it does not name takes its
  // default, so a link followed in the same tab keeps nothing of the last.
  function readFragment() {
    const hash = location.hash;
    const dropped = window.gearspanDroppedFragment;
    window.gearspanDroppedFragment = undefined;
    if (dropped || hash.length > MAX_FRAGMENT_CHARACTERS) {
      pageNote(texts().fragmentTooLong(dropped || hash.length));
      return false;
    }
    pageNote("");
    const params = new URLSearchParams(hash.replace(/^#/, ""));
    const unknown = [];
    const valueOf = (name, fallback, allowed) => {
      if (!params.has(name)) return fallback;
      const value = params.get(name);
      if (allowed.includes(value)) return value;
      unknown.push([name, value.slice(0, 40)]);
      return fallback;
    };
    for (const id of INPUTS) setBoxText($(id), params.has(id) ? params.get(id) : $(id).defaultValue);
    for (const id of OPTIONS) setBoxText($("opt-" + id), params.has(id) ? params.get(id) : "");
    $("opt-basicRack").value = valueOf("basicRack", "A", RACKS);
    $("insp-kind").value = valueOf("ik", "span", ["span", "balls", "radial", "chord"]);
    setBoxText($("insp-value"), params.has("iv") ? params.get("iv") : "");
    setBoxText($("insp-readings"), params.has("ir") ? params.get("ir") : "");
    $("opt-nominal").checked = valueOf("nominal", "0", ["0", "1"]) === "1";
    markSetting = valueOf("mark", "auto", [".", ","]);
    language = valueOf("lang", browserLanguage(), ["zh", "en"]);
    $("decimal-mark").value = markSetting;
    if (unknown.length) pageNote(unknown.map(([name, value]) => texts().unknownValue(name, value)).join("; "));
    if (OPTIONS.some((id) => params.has(id)) || params.has("basicRack") || params.has("nominal")) $("options-box").open = true;
    return params.has("z");
  }

  // An insertion (paste, drop, typing) that would pass a box's limit: the
  // browser keeps what fits (maxlength); the box says the rest was dropped.
  // The inserted text is the event's data, already at hand: reading the
  // clipboard again would cost seconds for megabytes.
  function noteInsertionCut(e) {
    const box = e.target;
    if (!(box instanceof HTMLInputElement) || box.maxLength <= 0 || typeof e.data !== "string") return;
    const selected = (box.selectionEnd || 0) - (box.selectionStart || 0);
    cutNote(box, box.value.length - selected + e.data.length > box.maxLength);
  }

  function fragment() {
    const params = new URLSearchParams();
    for (const id of INPUTS) params.set(id, $(id).value);
    for (const id of OPTIONS) if ($("opt-" + id).value !== "") params.set(id, $("opt-" + id).value);
    if ($("opt-basicRack").value !== "A") params.set("basicRack", $("opt-basicRack").value);
    if ($("opt-nominal").checked) params.set("nominal", "1");
    if ($("insp-readings").value.trim() !== "") for (const [id, key] of INSPECTION) params.set(key, $(id).value);
    params.set("mark", decimalMark());
    if (language !== browserLanguage()) params.set("lang", language);
    return "#" + params.toString();
  }

  function updateAddress() {
    const hash = fragment();
    $("link").href = hash;
    try { history.replaceState(null, "", hash); } catch (e) { /* some file: pages refuse; the link still holds it */ }
  }

  // ------------------------------------------------------------ the request

  function inputTexts() { return INPUTS.map((id) => $(id).value); }

  function clearErrors() {
    for (const id of INPUTS.concat(RESULTS)) {
      $(id + "-error").textContent = "";
      $(id).removeAttribute("aria-invalid");
    }
  }

  let lastResults = null;
  let lastError = null;

  function runRequest() {
    if (!gearspan) return;
    clearErrors();
    const out = gearspan.calculate(inputTexts(), decimalMark());
    // As on the desktop, results that the request did not reach keep their
    // earlier texts; they are marked as not belonging to this calculation.
    out.results.forEach((text, i) => {
      const box = $(RESULTS[i]);
      if (text !== null) { box.value = text; box.classList.remove("stale"); }
      else if (box.value !== "") box.classList.add("stale");
    });
    lastResults = out.results;
    lastError = out.error;
    if (out.error) {
      const id = out.error.where === "input" ? INPUTS[out.error.index] : RESULTS[Math.min(out.error.index, RESULTS.length - 1)];
      $(id + "-error").textContent = out.error.text;
      $(id).setAttribute("aria-invalid", "true");
      $(id + "-error").dataset.errorClass = out.error.className;
      if (out.error.where === "input") $(id).focus();
    }
    if (window.gearspanFirstResultMs === undefined && out.results[0] !== null) window.gearspanFirstResultMs = performance.now();
    announceResults();
    updateAddress();
    scheduleChecks();
  }

  function announceResults() {
    if (!lastResults && !lastError) return;
    const parts = [];
    if (lastResults && lastResults.some((r) => r !== null)) parts.push(texts().resultsLive(lastResults.map((r) => r === null ? "—" : r)));
    if (lastError) parts.push(lastError.text);
    $("announce").textContent = parts.join("。 ");
  }

  // ------------------------------------------------------------ checks and drawing

  let lastChecks = null;
  let lastInspection = null;

  function optionValues() {
    const o = {};
    for (const id of OPTIONS) o[id] = $("opt-" + id).value;
    o.basicRack = $("opt-basicRack").value;
    o.nominal = $("opt-nominal").checked;
    return o;
  }

  function scheduleChecks() {
    if (pendingChecks) return;
    pendingChecks = requestAnimationFrame(() => { pendingChecks = 0; updateChecks(); });
  }

  function updateChecks() {
    if (!gearspan) return;
    lastChecks = gearspan.check(inputTexts(), decimalMark(), optionValues());
    const kind = $("insp-kind").value;
    lastInspection = $("insp-readings").value.trim() === "" ? null
      : gearspan.inspect(inputTexts(), decimalMark(), optionValues(),
                         { kind, value: $("insp-value").value, readings: $("insp-readings").value });
    renderChecks();
  }

  function renderChecks() {
    const t = texts();
    const optionError = $("option-error");
    optionError.textContent = "";
    for (const id of OPTIONS) $("opt-" + id).removeAttribute("aria-invalid");
    if (lastChecks.error && lastChecks.error.where === "option") {
      optionError.textContent = t.optionError + ": " + lastChecks.error.text;
      $("opt-" + lastChecks.error.option).setAttribute("aria-invalid", "true");
    }
    renderCheckTables($("checks-body"), lastChecks, t);
    drawGear($("drawing"), lastChecks, t);
    $("insp-value-label").textContent = t.inspValue[$("insp-kind").value];
    renderInspection($("inspection-body"), lastInspection, t);
  }

  // ------------------------------------------------------------ copy and print

  function resultsAsTabText() {
    const t = texts();
    const caption = (id) => t[id].replace(/\s+/g, language === "zh" ? "" : " ");
    return RESULTS.map(caption).join("\t") + "\n" + RESULTS.map((id) => $(id).value).join("\t") + "\n";
  }

  async function copyResults() {
    const text = resultsAsTabText();
    const status = $("copy-status");
    try {
      await navigator.clipboard.writeText(text);
      status.textContent = texts().copied;
    } catch (e) {
      // file: pages may not reach the asynchronous clipboard.
      const area = document.createElement("textarea");
      area.value = text;
      area.setAttribute("aria-hidden", "true");
      area.style.position = "fixed"; area.style.opacity = "0";
      document.body.appendChild(area);
      area.select();
      const done = document.execCommand && document.execCommand("copy");
      area.remove();
      status.textContent = done ? texts().copied : texts().copyFailed;
    }
    status.dataset.copied = text;
  }

  // ------------------------------------------------------------ decimal mark

  function switchDecimalMark(next) {
    const before = decimalMark();
    markSetting = next;
    const after = decimalMark();
    if (before !== after) {
      // The typed numbers follow the new mark, so the calculation is unchanged.
      const swap = (s) => s.split(before).join(after);
      for (const id of INPUTS.slice(1)) $(id).value = swap($(id).value);
      for (const id of OPTIONS) $("opt-" + id).value = swap($("opt-" + id).value);
      for (const id of ["insp-value", "insp-readings"]) $(id).value = swap($(id).value);
    }
    if (lastResults) runRequest(); else { updateAddress(); scheduleChecks(); }
  }

  // ------------------------------------------------------------ start

  function start() {
    const requested = readFragment();
    applyLanguage();
    $("request").addEventListener("submit", (e) => { e.preventDefault(); runRequest(); });
    document.addEventListener("beforeinput", noteInsertionCut, true);
    document.addEventListener("input", (e) => {
      if (e.target instanceof HTMLInputElement && e.target.maxLength > 0 && e.target.value.length < e.target.maxLength) cutNote(e.target, false);
    });
    $("request").addEventListener("input", (e) => { if (INPUTS.includes(e.target.id)) { updateAddress(); scheduleChecks(); } });
    $("options-box").addEventListener("input", () => { updateAddress(); scheduleChecks(); });
    $("options-box").addEventListener("change", () => { updateAddress(); scheduleChecks(); });
    for (const event of ["input", "change"]) document.querySelector(".inspection").addEventListener(event, () => { updateAddress(); scheduleChecks(); });
    $("copy").addEventListener("click", copyResults);
    $("print").addEventListener("click", () => window.print());
    $("language-switch").addEventListener("click", () => { language = language === "zh" ? "en" : "zh"; applyLanguage(); updateAddress(); });
    $("decimal-mark").addEventListener("change", (e) => switchDecimalMark(e.target.value));
    window.addEventListener("hashchange", () => { if (location.hash !== fragment()) { readFragment(); applyLanguage(); runRequest(); } });

    moduleStarted.then((module) => {
      gearspan = module;
      window.gearspan = module;
      document.body.dataset.ready = "1";
      if (requested) runRequest(); else updateChecks();
      performance.mark("gearspan-page-ready");
    }, (e) => {
      console.error("the calculation module did not start:", e);
      const message = document.createElement("p");
      message.dataset.t = "loadFailed";  // follows the language switch
      message.setAttribute("role", "alert");
      message.textContent = texts().loadFailed;
      $("checks-body").replaceChildren(message);
      document.body.dataset.ready = "failed";
    });
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
  else start();
})();
