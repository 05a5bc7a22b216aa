// Checks that an element of a page stands on its first screen: the page is
// opened in a headless Chromium of the width and height given, driven by
// puppeteer-core from npm (see chromium.js), and the first element that
// matches the selector must end above the screen's bottom. A screenshot of that screen is saved
// when a path for it is given.
//
// Usage: node first_screen.js CHROMIUM PAGE.html WIDTH HEIGHT SELECTOR [PNG]
// Exits with 0 when it stands there, 1 when not, 3 when the module is not
// installed.

"use strict";

const { visitPages } = require("./chromium");

async function main() {
  const [chromium, page, width, height, selector, screenshot] = process.argv.slice(2);
  let box = null;
  await visitPages(chromium, [page], async (tab) => {
    await tab.setViewport({ width: Number(width), height: Number(height) });
    await tab.goto("file://" + page, { waitUntil: "load" });
    if (screenshot) await tab.screenshot({ path: screenshot });
    box = await tab.evaluate((wanted) => {
      const element = document.querySelector(wanted);
      if (!element) return null;
      const rect = element.getBoundingClientRect();
      return { top: rect.top, bottom: rect.bottom, text: element.textContent };
    }, selector);
    return 0;
  });
  if (!box) {
    console.log(`${page}: nothing matches ${selector}`);
    process.exit(1);
  }
  console.log(`${selector} "${box.text}" from ${box.top} to ${box.bottom} of ${height}`);
  process.exit(box.bottom <= Number(height) && box.top >= 0 ? 0 : 1);
}

main().catch((error) => {
  console.log("first_screen: " + error.message);
  process.exit(2);
});
