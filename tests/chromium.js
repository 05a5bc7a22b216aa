// What the Node checks of pages share: modules from npm, found as Node finds
// them (NODE_PATH among the places), and a headless Chromium driven by
// puppeteer-core, which opens each page in a tab of its own. A check exits
// with 3 when a module is not installed.

"use strict";

function required(name) {
  try {
    return require(name);
  } catch (error) {
    console.log(`${name} is not installed: ` + error.message.split("\n")[0]);
    process.exit(3);
  }
}

// Runs `visit(tab, page)` on each page, each in a new tab of one Chromium,
// and returns the sum of what the visits return: the faults they found.
async function visitPages(chromium, pages, visit) {
  const puppeteer = required("puppeteer-core");
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking"],
  });
  let found = 0;
  try {
    for (const page of pages) {
      const tab = await browser.newPage();
      found += await visit(tab, page);
      await tab.close();
    }
  } finally {
    await browser.close();
  }
  return found;
}

module.exports = { required, visitPages };
