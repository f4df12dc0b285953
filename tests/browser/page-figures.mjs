// Figures of the published example page beside the bare page of --plain: axe-core's violations, the
// bytes and requests a first visit costs, and on a slow line (1.6 Mbit/s, 150 ms latency, Chromium's
// own network throttling) the time until the fold icons show, median of five cold loads.
// Not a test: run it by hand after a build, with the environment of the browser tests, e.g.
//   RAMULET_SOURCE_DIR=$PWD RAMULET_WORK=build/figures CORVANE_HOST=build/windows/bin/corvane-host.exe \
//   WINEPREFIX=$PWD/build/windows/wineprefix node tests/browser/page-figures.mjs
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { EXAMPLE, launchChromium, publish, serve, work } from './published-site.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const RUNS = 5;
const SLOW_LINE = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };

// Milliseconds from the start of navigation to the first frame with the icons in place and their font loaded.
function watchIcons() {
    const poll = () => {
        const icon = document.querySelector('.tree-button');
        const font = [...document.fonts].some((face) => face.family.replace(/["']/g, '') === 'FontAwesome' && face.status === 'loaded');
        if (icon && font)
            requestAnimationFrame(() => { window.iconsShown = performance.now(); });
        else
            requestAnimationFrame(poll);
    };
    requestAnimationFrame(poll);
}

async function figures(browser, name, args) {
    const site = await serve(publish(path.join(work, name), args));
    const page = await browser.newPage();
    await page.goto(site.url + 'index.html');
    await page.waitForLoadState('networkidle');
    await page.evaluate(axeSource);
    const axe = await page.evaluate(async () => (await window.axe.run()).violations.map((v) => `${v.id} (${v.impact})`));
    const files = site.served.filter((r) => r.status === 200).map((r) => r.name || 'index.html');
    const bytes = files.reduce((sum, file) => sum + fs.statSync(path.join(work, name, file)).size, 0);
    await page.close();

    const times = [];
    for (let run = 0; run < RUNS; ++run) {
        const context = await browser.newContext();
        const slow = await context.newPage();
        const cdp = await context.newCDPSession(slow);
        await cdp.send('Network.enable');
        await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
        await cdp.send('Network.emulateNetworkConditions', SLOW_LINE);
        await slow.addInitScript(watchIcons);
        await slow.goto(site.url + 'index.html');
        await slow.waitForFunction(() => window.iconsShown, null, { timeout: 30000 });
        times.push(await slow.evaluate(() => window.iconsShown));
        await context.close();
    }
    await site.close();
    times.sort((a, b) => a - b);
    return { page: name, axe, requests: files.length, files, bytes, iconsShownMs: Math.round(times[RUNS >> 1]),
        runsMs: times.map(Math.round) };
}

const browser = await launchChromium();
try {
    for (const [name, args] of [['plain', [...EXAMPLE, '--plain']], ['layer', EXAMPLE]])
        console.log(JSON.stringify(await figures(browser, name, args)));
} finally {
    await browser.close();
}
