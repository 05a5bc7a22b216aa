// Checks the slot boxes of pages as Chromium lays them out, on screen or as
// printed: every word of a box (its slot number, its key, its tags) stands
// inside the box, within its border, and no mark drawn over the box (an
// outline or an inset shadow) crosses a word. The pages are opened in a
// headless Chromium driven by puppeteer-core from npm (see chromium.js), at
// the width given; for print, with the print styles, at the width that a
// sheet's margins leave.
//
// Usage: node boxes_check.js CHROMIUM screen|print WIDTH PAGE.html...
// Prints each box that breaks a rule, and exits with 1 when any does; with
// 3 when the module is not installed.

"use strict";

const { visitPages } = require("./chromium");

// Runs in the page: what is wrong with each box, in words.
function faultsOfBoxes() {
  const px = (value) => parseFloat(value) || 0;
  const inside = (word, box) =>
    word.left >= box.left - 0.5 && word.right <= box.right + 0.5 &&
    word.top >= box.top - 0.5 && word.bottom <= box.bottom + 0.5;
  const meets = (word, box) =>
    word.left < box.right && word.right > box.left && word.top < box.bottom && word.bottom > box.top;
  const grown = (box, by) => ({
    left: box.left - by, right: box.right + by, top: box.top - by, bottom: box.bottom + by,
  });
  // The words of a box as they show: its text, less what is hidden off the
  // page for those who hear it. A line of text is taller than its letters,
  // which leave a seventh of it free above and below them.
  const wordsOf = (slot) => {
    const words = [];
    const walker = document.createTreeWalker(slot, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!node.textContent.trim() || node.parentElement.closest(".word")) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const line of range.getClientRects()) {
        const free = line.height / 7;
        const rect = { left: line.left, right: line.right, top: line.top + free,
                       bottom: line.bottom - free };
        words.push({ text: node.textContent, rect });
      }
    }
    return words;
  };
  const faults = [];
  document.querySelectorAll(".slot").forEach((slot, index) => {
    const style = getComputedStyle(slot);
    const outer = slot.getBoundingClientRect();
    const within = {
      left: outer.left + px(style.borderLeftWidth), right: outer.right - px(style.borderRightWidth),
      top: outer.top + px(style.borderTopWidth), bottom: outer.bottom - px(style.borderBottomWidth),
    };
    // A ring drawn over the box: [its outer edge, its inner edge].
    const rings = [];
    if (style.outlineStyle !== "none" && px(style.outlineWidth) > 0) {
      const offset = px(style.outlineOffset);
      rings.push([grown(outer, offset + px(style.outlineWidth)), grown(outer, offset)]);
    }
    for (const shadow of style.boxShadow.split(/,(?![^(]*\))/)) {
      if (!/inset/.test(shadow)) continue;
      const lengths = shadow.replace(/rgba?\([^)]*\)/, "").match(/-?[\d.]+px/g) || [];
      const spread = px(lengths[3]);
      if (spread > 0) rings.push([within, grown(within, -spread)]);
    }
    const name = `box ${index} (slot ${slot.querySelector(".index").textContent}, ` +
      `${slot.className})`;
    for (const word of wordsOf(slot)) {
      if (!inside(word.rect, within)) {
        const by = Math.max(within.left - word.rect.left, word.rect.right - within.right,
                            within.top - word.rect.top, word.rect.bottom - within.bottom);
        faults.push(`${name}: "${word.text}" stands ${by.toFixed(1)} px outside the box`);
      }
      for (const [ringOuter, ringInner] of rings) {
        if (meets(word.rect, ringOuter) && !inside(word.rect, ringInner)) {
          faults.push(`${name}: a mark crosses "${word.text}"`);
        }
      }
    }
  });
  return faults;
}

async function main() {
  const [chromium, media, width, ...pages] = process.argv.slice(2);
  const broken = await visitPages(chromium, pages, async (tab, page) => {
    await tab.setViewport({ width: Number(width), height: 800 });
    await tab.emulateMediaType(media);
    await tab.goto("file://" + page, { waitUntil: "load" });
    const faults = await tab.evaluate(faultsOfBoxes);
    for (const fault of faults.slice(0, 5)) console.log(`${page}: ${fault}`);
    if (faults.length > 5) console.log(`${page}: and ${faults.length - 5} more`);
    return faults.length;
  });
  console.log(`${pages.length} pages, ${broken} faults in their boxes, ${media} at ${width} px`);
  process.exit(broken > 0 ? 1 : 0);
}

main().catch((error) => {
  console.log("boxes_check: " + error.message);
  process.exit(2);
});
