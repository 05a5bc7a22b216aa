// Checks pages against the WCAG 2.1 rules of levels A and AA with axe-core,
// in a headless Chromium driven by puppeteer-core; both come from npm, and
// are found as Node finds modules (NODE_PATH among the places): see
// chromium.js.
//
// Usage: node axe_check.js CHROMIUM PAGE.html...
// Prints each rule a page breaks, with the elements that break it, and
// exits with 1 when any page breaks one; with 3 when the modules are not
// installed.

"use strict";

const { required, visitPages } = require("./chromium");

const axe = required("axe-core");

async function main() {
  const [chromium, ...pages] = process.argv.slice(2);
  const broken = await visitPages(chromium, pages, async (tab, page) => {
    await tab.goto("file://" + page, { waitUntil: "load" });
    await tab.addScriptTag({ content: axe.source });
    const results = await tab.evaluate(() =>
      window.axe.run(document, {
        runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] },
      }));
    for (const violation of results.violations) {
      const where = violation.nodes.slice(0, 3).map((node) => node.target.join(" ")).join("; ");
      console.log(`${page}: ${violation.id}: ${violation.help} (${where})`);
    }
    return results.violations.length;
  });
  console.log(`${pages.length} pages, ${broken} rules broken`);
  process.exit(broken > 0 ? 1 : 0);
}

main().catch((error) => {
  console.log("axe_check: " + error.message);
  process.exit(2);
});
