// A large menu in headless Chromium (the example and 5,000 more items, one branch of 4,000 children), beside
// the bare page of --plain: the page is drawn before its scripts arrive, the menu does not jump while the
// page loads, not even when the fold icons arrive, a branch of thousands of children opens and closes in one
// pass over them, not one style recalculation per child, and a link leads past it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { EXAMPLE, branch, largeRecord, launchChromium, publish, serve, watchShifts, work } from './published-site.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const LIMIT = { timeout: 5 * 60 * 1000 };
const ITEMS = 11 + 4001 + 1001;

let browser;
const sites = {};

before(async () => {
    const large = ['--record', largeRecord(path.join(work, 'large.bin')), ...EXAMPLE.slice(2)];
    for (const [name, args] of [['layer', large], ['plain', [...large, '--plain']]]) {
        const folder = publish(path.join(work, name), args);
        sites[name] = await serve(folder);
        sites[`${name}-held-script`] = await serve(folder, { hold: ['jquery-1.12.4.min.js'] });
    }
    browser = await launchChromium();
}, LIMIT);

after(async () => {
    await browser?.close();
    for (const site of Object.values(sites))
        await site.close();
});

// Where the labels of the top-level items start and the top of each: folders' texts and links.
function labels() {
    return [...document.querySelectorAll('#TreeMenu1 > li')].map((li) => {
        const label = [...li.childNodes].find((node) => node.nodeType === Node.ELEMENT_NODE
            ? node.matches('span.treemenu-label, a[href]:not(.treemenu_folder)') : node.textContent.trim());
        const range = document.createRange();
        range.selectNodeContents(label);
        const r = range.getBoundingClientRect();
        return [range.toString().replace(/\s+/g, ' ').trim(), r.left, r.top];
    });
}

// The page drawn before its document is ready (its last line held back), then made ready: what the first
// paint shows, where the labels are before and after the fold icons arrive, and the layout shift of the
// whole load.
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
    const before = await page.evaluate(labels);
    sites[name].release();
    await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0, null, LIMIT);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const shift = await page.evaluate(() => window.layoutShift);
    const after = await page.evaluate(labels);
    await page.close();
    return { painted, shift, before, after };
}

test('no jump on load: with scripts the branches are closed from the first paint, but the current page\'s', LIMIT, async () => {
    const layer = await load('layer');
    // The whole menu is there and drawn before the document is ready; of the nested items only the three
    // beside the current page.
    assert.deepEqual(layer.painted, { ready: 'loading', painted: 1, items: ITEMS, drawn: 3 });
    assert.ok(layer.shift < 0.1, `layout shift ${layer.shift}`);
    // The fold icons' room was kept: no label moved when they came.
    assert.deepEqual(layer.after, layer.before);
    assert.deepEqual(layer.before.map(([label]) => label), ['Über uns', 'Produkte', 'Kontakt', 'Presse', 'Archiv', 'Katalog']);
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

test('the page is drawn before its scripts arrive; the bare page waits for them', LIMIT, async () => {
    const drawn = {};
    for (const name of ['layer', 'plain']) {
        const site = sites[`${name}-held-script`];
        const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
        await page.goto(site.url + 'index.html', { waitUntil: 'commit' });
        // The parser has reached jQuery, which has not arrived. The page for every visitor is parsed to its end
        // and drawn, and two more frames have had time to come (the bare page, whose parser waits, draws none).
        await page.waitForFunction(() => document.querySelector('script[src]'), null, LIMIT);
        if (name === 'layer') {
            await page.waitForFunction(() => document.readyState === 'interactive'
                && performance.getEntriesByName('first-contentful-paint').length > 0, null, LIMIT);
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        }
        drawn[name] = await page.evaluate(() => ({
            painted: performance.getEntriesByName('first-contentful-paint').length,
            items: document.querySelectorAll('#TreeMenu1 li').length,
            drawn: [...document.querySelectorAll('#TreeMenu1 li')].filter((li) => li.getClientRects().length > 0).length,
            branches: document.querySelectorAll('li.tree-item').length,
        }));
        site.release();
        await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0, null, LIMIT);
        await page.close();
    }
    // The deferred scripts in order: the menu is drawn closed, but for the current page's branch, and the
    // object's script has not run.
    assert.deepEqual(drawn.layer, { painted: 1, items: ITEMS, drawn: 6 + 3, branches: 0 });
    // jQuery in the head holds up the parser: nothing of the body is there.
    assert.deepEqual(drawn.plain, { painted: 0, items: 0, drawn: 0, branches: 0 });
});

test('a link past an open branch taller than the window, shown when focused, leads to what follows it', LIMIT, async () => {
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    await page.goto(sites.layer.url + 'index.html');
    await page.waitForSelector('nav.treemenu-ready', { state: 'attached' });
    const skips = () => page.locator('#TreeMenu1 a.treemenu-skip:not([hidden])').evaluateAll((all) => all.map((a) => a.textContent));
    // Über uns is open (the current page's branch), but short.
    assert.deepEqual(await skips(), []);
    const archive = await branch(page, 'Archiv');
    await archive.locator(':scope > a.treemenu_folder').press('Enter');
    // It comes once the open branch has been laid out.
    await page.waitForSelector('#TreeMenu1 a.treemenu-skip:not([hidden])', { state: 'attached' });
    assert.deepEqual(await skips(), ['Skip the entries of Archiv']);
    const skip = archive.locator(':scope > a.treemenu-skip');
    const hidden = await skip.boundingBox();
    assert.ok(hidden.width <= 1 && hidden.height <= 1, JSON.stringify(hidden));
    // The next tab stop after the branch's toggle, seen when focused.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'treemenu-skip');
    const shown = await skip.boundingBox();
    assert.ok(shown.width > 50 && shown.height >= 13 && shown.y >= 0 && shown.y + shown.height <= 720, JSON.stringify(shown));
    await page.evaluate(axeSource);
    assert.deepEqual((await page.evaluate(() => axe.run())).violations.map((v) => v.id), []);
    // It leads to the toggle after the branch, past its 4,000 links.
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.evaluate(() => [document.activeElement.localName, document.activeElement.getAttribute('aria-label')]),
        ['i', 'Katalog: subpages']);
    // Closed, the branch needs none.
    await archive.locator(':scope > a.treemenu_folder').press('Enter');
    assert.deepEqual(await skips(), []);
    // Katalog's 20 groups fit the window; in a lower window they do not.
    await (await branch(page, 'Katalog')).locator(':scope > i').press('Enter');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.deepEqual(await skips(), []);
    await page.setViewportSize({ width: 1280, height: 360 });
    await page.waitForSelector('#TreeMenu1 a.treemenu-skip:not([hidden])', { state: 'attached' });
    assert.deepEqual(await skips(), ['Skip the entries of Katalog']);
    await page.setViewportSize({ width: 1280, height: 720 });
    await page.waitForSelector('#TreeMenu1 a.treemenu-skip:not([hidden])', { state: 'detached' });
    await page.close();
});
