// Figures of the published example page beside the bare page of --plain, and of a large menu (the example
// and 5,000 more items, one branch of 4,000 children): axe-core's violations, the bytes and requests a first
// visit costs (and the requests that fail), on a slow line (1.6 Mbit/s, 150 ms latency, Chromium's own
// network throttling) the first paint (first-contentful-paint), the time until the fold icons show and the
// layout shift of the load (median of five cold loads, three for the large menu), and for the large menu the
// time its document-ready handlers take (the object's and the layer's, median of five loads on a fast line:
// the DOMContentLoaded handlers, where jQuery runs them when it was there before, and the task after them in
// which it runs them when it came deferred, to its end, when the layer has marked the menu) and the event
// time of opening and
// closing the 4,000 children by a click on their fold icon (Event Timing: the handlers' time and the time to
// the next paint, median of five).
// Not a test: run it by hand after a build, with the environment of the browser tests, e.g.
//   RAMULET_SOURCE_DIR=$PWD RAMULET_WORK=build/figures CORVANE_HOST=build/windows/bin/corvane-host.exe \
//   WINEPREFIX=$PWD/build/windows/wineprefix node tests/browser/page-figures.mjs
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { EXAMPLE, branch, largeRecord, launchChromium, publish, serve, watchShifts, work } from './published-site.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const SLOW_LINE = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[sorted.length >> 1];
}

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

async function slowLoads(browser, url, runs) {
    const times = [];
    const paints = [];
    const shifts = [];
    for (let run = 0; run < runs; ++run) {
        const context = await browser.newContext();
        const slow = await context.newPage();
        const cdp = await context.newCDPSession(slow);
        await cdp.send('Network.enable');
        await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
        await cdp.send('Network.emulateNetworkConditions', SLOW_LINE);
        await slow.addInitScript(watchShifts);
        await slow.addInitScript(watchIcons);
        await slow.goto(url, { timeout: 120000 });
        await slow.waitForFunction(() => window.iconsShown, null, { timeout: 120000 });
        await slow.waitForLoadState('load');
        await slow.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        times.push(await slow.evaluate(() => window.iconsShown));
        paints.push(await slow.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime));
        shifts.push(await slow.evaluate(() => window.layoutShift));
        await context.close();
    }
    return { firstPaintMs: Math.round(median(paints)), paintRunsMs: paints.map(Math.round),
        iconsShownMs: Math.round(median(times)), runsMs: times.map(Math.round),
        layoutShift: +median(shifts).toFixed(3), shifts: shifts.map((s) => +s.toFixed(3)) };
}

// The end of the task in which the layer marked the menu as ready (its observer runs after that task).
function watchReady() {
    new MutationObserver(() => {
        if (!window.readyEnd && document.querySelector('nav.treemenu-ready'))
            window.readyEnd = performance.now();
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
}

// Milliseconds of the document-ready handlers (see the header).
async function readyHandlers(browser, url) {
    const times = [];
    for (let run = 0; run < 5; ++run) {
        const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
        await page.addInitScript(watchReady);
        await page.goto(url);
        await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0);
        await page.waitForLoadState('load');
        times.push(await page.evaluate(() => {
            const load = performance.getEntriesByType('navigation')[0];
            return load.domContentLoadedEventEnd - load.domContentLoadedEventStart
                + (window.readyEnd ? Math.max(0, window.readyEnd - load.domContentLoadedEventEnd) : 0);
        }));
        await page.close();
    }
    return Math.round(median(times));
}

// Event Timing of clicks on the fold icon of the 4,000 children: opening and closing, five times each.
async function branchEvents(browser, url) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    await page.goto(url);
    await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0);
    await page.evaluate(() => {
        window.clicks = [];
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                if (entry.name === 'click')
                    window.clicks.push({ processing: entry.processingEnd - entry.processingStart, duration: entry.duration });
            }
        }).observe({ type: 'event', durationThreshold: 16 });
    });
    // The mouse at the icon: on the layer's page a folder's row is drawn above it as its toggle.
    const box = await (await branch(page, 'Archiv')).locator(':scope > i').boundingBox();
    const open = [];
    const close = [];
    for (let run = 0; run < 10; ++run) {
        const before = await page.evaluate(() => window.clicks.length);
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
        // The entry arrives after the next paint; a click below the threshold leaves none.
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
        const entry = await page.evaluate((n) => window.clicks[n] || { processing: 0, duration: 0 }, before);
        (run % 2 ? close : open).push(entry);
    }
    await page.close();
    const figure = (entries) => ({ processingMs: Math.round(median(entries.map((e) => e.processing))),
        durationMs: Math.round(median(entries.map((e) => e.duration))) });
    return { open: figure(open), close: figure(close) };
}

async function figures(browser, name, args, { large }) {
    const folder = publish(path.join(work, name), args);
    const site = await serve(folder);
    const page = await browser.newPage();
    await page.goto(site.url + 'index.html');
    await page.waitForLoadState('networkidle');
    let axe;
    if (!large) {
        await page.evaluate(axeSource);
        axe = await page.evaluate(async () => (await window.axe.run()).violations.map((v) => `${v.id} (${v.impact})`));
    }
    const ok = site.served.filter((r) => r.status === 200).map((r) => r.name || 'index.html');
    const failed = site.served.filter((r) => r.status !== 200).map((r) => r.name);
    const bytes = ok.reduce((sum, file) => sum + fs.statSync(path.join(folder, file)).size, 0);
    await page.close();
    const result = { page: name, axe, requests: ok.length + failed.length, failed, files: ok, bytes,
        ...(await slowLoads(browser, site.url + 'index.html', large ? 3 : 5)) };
    if (large) {
        result.readyMs = await readyHandlers(browser, site.url + 'index.html');
        result.branchOf4000 = await branchEvents(browser, site.url + 'index.html');
    }
    await site.close();
    return result;
}

const browser = await launchChromium();
try {
    fs.mkdirSync(work, { recursive: true });
    const large = ['--record', largeRecord(path.join(work, 'large.bin')), ...EXAMPLE.slice(2)];
    const pages = [['plain', [...EXAMPLE, '--plain'], {}], ['layer', EXAMPLE, {}],
        ['large-plain', [...large, '--plain'], { large: true }], ['large-layer', large, { large: true }]];
    // FIGURES_PAGES=large-plain,large-layer measures only those.
    const only = process.env.FIGURES_PAGES?.split(',');
    for (const [name, args, options] of pages.filter(([name]) => !only || only.includes(name)))
        console.log(JSON.stringify(await figures(browser, name, args, options)));
} finally {
    await browser.close();
}
