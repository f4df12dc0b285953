// A large menu in headless Chromium (the example and 5,000 more items, one branch of 4,000 children), beside
// the bare page of --plain: the menu does not jump while the page loads, and a branch of thousands of
// children opens and closes in one pass over them, not one style recalculation per child.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { EXAMPLE, branch, largeRecord, launchChromium, publish, serve, watchShifts, work } from './published-site.mjs';

const LIMIT = { timeout: 5 * 60 * 1000 };
const ITEMS = 11 + 4001 + 1001;

let browser;
const sites = {};

before(async () => {
    const large = ['--record', largeRecord(path.join(work, 'large.bin')), ...EXAMPLE.slice(2)];
    for (const [name, args] of [['layer', large], ['plain', [...large, '--plain']]])
        sites[name] = await serve(publish(path.join(work, name), args));
    browser = await launchChromium();
}, LIMIT);

after(async () => {
    await browser?.close();
    for (const site of Object.values(sites))
        await site.close();
});

// The page drawn before its document is ready (its last line held back), then made ready: what the first
// paint shows and the layout shift of the whole load.
async function load(name) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    await page.addInitScript(watchShifts);
    await page.goto(sites[name].url + 'index.html?held', { waitUntil: 'commit' });
    // The whole menu parsed, then two frames drawn.
    await page.waitForFunction((items) => document.querySelectorAll('#TreeMenu1 li').length === items, ITEMS, LIMIT);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const painted = await page.evaluate(() => ({
        ready: document.readyState,
        painted: performance.getEntriesByName('first-contentful-paint').length,
        items: document.querySelectorAll('#TreeMenu1 li').length,
        drawn: [...document.querySelectorAll('#TreeMenu1 li li')].filter((li) => li.getClientRects().length > 0).length,
    }));
    sites[name].release();
    await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0, null, LIMIT);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const shift = await page.evaluate(() => window.layoutShift);
    await page.close();
    return { painted, shift };
}

test('no jump on load: with scripts the branches are closed from the first paint, but the current page\'s', LIMIT, async () => {
    const layer = await load('layer');
    // The whole menu is there and drawn before the document is ready; of the nested items only the three
    // beside the current page.
    assert.deepEqual(layer.painted, { ready: 'loading', painted: 1, items: ITEMS, drawn: 3 });
    assert.ok(layer.shift < 0.1, `layout shift ${layer.shift}`);
    // The bare page draws the whole list open and closes it when the document is ready.
    const plain = await load('plain');
    assert.deepEqual(plain.painted, { ready: 'loading', painted: 1, items: ITEMS, drawn: ITEMS - 4 - 2 });
    assert.ok(plain.shift > 0.1, `the bare page's layout shift ${plain.shift}`);

    // Without scripts the whole list shows.
    const page = await browser.newPage();
    await page.goto(sites.layer.url + 'index.html?nojs');
    assert.equal(await page.evaluate(() => [...document.querySelectorAll('#TreeMenu1 li')].filter((li) =>
        li.getClientRects().length > 0).length), ITEMS);
    await page.close();
});

// Style recalculations and layouts that a click on the fold icon of the 4,000 children costs, and what
// it did: the children drawn, the icon's classes, the toggle's state.
async function clickArchive(page, cdp) {
    const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const li = await branch(page, 'Archiv');
    const before = await metrics();
    // The mouse at the icon: a folder's row is drawn above it as its toggle.
    const box = await li.locator(':scope > i').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    const state = await li.evaluate((e) => ({
        drawn: [...e.querySelectorAll(':scope > ul > li')].filter((child) => child.getClientRects().length > 0).length,
        icon: [...e.querySelector(':scope > i').classList].filter((name) => name.startsWith('fa-')).join(' '),
        expanded: e.querySelector(':scope > a').getAttribute('aria-expanded'),
    }));
    const after = await metrics();
    return { recalcs: after.RecalcStyleCount - before.RecalcStyleCount, layouts: after.LayoutCount - before.LayoutCount, ...state };
}

test('a branch of 4,000 children opens and closes in one pass over them', LIMIT, async () => {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(sites.layer.url + 'index.html');
    await page.waitForSelector('nav.treemenu-ready', { state: 'attached' });
    const opened = await clickArchive(page, cdp);
    assert.deepEqual({ ...opened, recalcs: undefined, layouts: undefined },
        { drawn: 4000, icon: 'fa-minus-circle', expanded: 'true', recalcs: undefined, layouts: undefined });
    const closed = await clickArchive(page, cdp);
    assert.deepEqual({ ...closed, recalcs: undefined, layouts: undefined },
        { drawn: 0, icon: 'fa-plus-circle', expanded: 'false', recalcs: undefined, layouts: undefined });
    // The click itself and the frame after it; the state read above adds one of each.
    for (const [what, counts] of [['open', opened], ['close', closed]])
        assert.ok(counts.recalcs <= 6 && counts.layouts <= 6, `${what}: ${JSON.stringify(counts)}`);
    await page.close();

    // The bare page recalculates the style for every child.
    const plain = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    const plainCdp = await plain.context().newCDPSession(plain);
    await plainCdp.send('Performance.enable');
    await plain.goto(sites.plain.url + 'index.html');
    await plain.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0);
    const slow = await clickArchive(plain, plainCdp);
    assert.equal(slow.drawn, 4000);
    assert.ok(slow.recalcs > 1000, JSON.stringify(slow));
    await plain.close();
});
