// Takes docs/web_screenshot.png: the page with a helical gear computed.
//   node web/test/screenshot.mjs [output.png]
import path from "node:path";
import { launchChromium, openPage, repoRoot } from "./browser.mjs";

const output = process.argv[2] || path.join(repoRoot, "docs/web_screenshot.png");
const browser = await launchChromium();
try {
  const hash = "#z=30&mn=3&an=20&beta=15&fr=0.05&xn=0.3&ess=-0.1&esi=-0.2&mark=.";
  const { page } = await openPage(browser, { hash });
  await page.setViewportSize({ width: 1000, height: 1400 });
  await page.waitForSelector("#drawing .tooth");
  await page.screenshot({ path: output, fullPage: true });
  console.log("wrote " + output);
} finally {
  await browser.close();
}
