// The page that the host publishes for the example project, in headless Chromium: folding, links,
// connector lines, the published icon font and the breakpoint's media query.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { EXAMPLE, MENU, artifacts, branch, launchChromium, publish, serve, source, work } from './published-site.mjs';

const site = path.join(work, 'site');
const LINE = [0x33, 0x66, 0x99];  // the record's line colour, #336699
const WHITE = [0xff, 0xff, 0xff];

let server;
let baseUrl;
let browser;
let served;

before(async () => {
    publish(site, EXAMPLE);
    server = await serve(site);
    ({ url: baseUrl, served } = server);
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    await server?.close();
});

async function openMenu(width = 800) {
    const page = await browser.newPage({ viewport: { width, height: 600 } });
    await page.goto(baseUrl + 'index.html');
    await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0);
    return page;
}

async function state(page, label) {
    return (await branch(page, label)).evaluate((li) => {
        const icon = li.querySelector(':scope > i');
        const children = [...li.querySelectorAll(':scope > ul > li')];
        return {
            open: children.map((child) => child.offsetParent !== null),
            opened: icon.classList.contains('fa-minus-circle'),
            closed: icon.classList.contains('fa-plus-circle'),
        };
    });
}

const CLOSED = (n) => ({ open: Array(n).fill(false), opened: false, closed: true });
const OPEN = (n) => ({ open: Array(n).fill(true), opened: true, closed: false });

test('every branch starts closed with the closed icon, the expanded one too, but for the current page\'s', async () => {
    const page = await openMenu();
    const labels = await page.locator(`${MENU} li.tree-item`).evaluateAll((items) => items.length);
    assert.equal(labels, 3);
    assert.equal(await page.locator(`${MENU} ul.treemenu_expanded`).count(), 1);
    // The site's current page is index.html, in "Über uns".
    assert.deepEqual(await state(page, 'Über uns'), OPEN(3));
    assert.deepEqual(await state(page, 'Produkte'), CLOSED(2));
    assert.deepEqual(await state(page, 'Kaffee'), CLOSED(2));
    assert.equal(await page.locator(`${MENU} li li`).filter({ visible: true }).count(), 3);
    await page.close();
});

// A click of the mouse at the middle of an element, whatever is drawn above it (a folder's row is its toggle).
async function mouseOn(page, element) {
    const box = await element.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// The ways of clicking a branch, each twice: its state turned, then back again.
const CLICKS = [
    ['its fold icon', 'Über uns', 3, async (page) => mouseOn(page, (await branch(page, 'Über uns')).locator(':scope > i'))],
    ['the text of its folder label', 'Über uns', 3, async (page) =>
        mouseOn(page, (await branch(page, 'Über uns')).locator(':scope > .treemenu-label'))],
    ['its folder anchor', 'Kaffee', 2, async (page) => (await branch(page, 'Kaffee')).locator(':scope > a.treemenu_folder').click()],
    ['the fold icon before its own link', 'Produkte', 2, async (page) => (await branch(page, 'Produkte')).locator(':scope > i').click()],
];

for (const [how, label, children, click] of CLICKS) {
    test(`a click on ${how} toggles the branch and swaps its icon`, async () => {
        const page = await openMenu();
        if (label === 'Kaffee')
            await (await branch(page, 'Produkte')).locator(':scope > i').click();
        const url = page.url();
        const first = await state(page, label);
        await click(page);
        assert.deepEqual(await state(page, label), first.opened ? CLOSED(children) : OPEN(children));
        await click(page);
        assert.deepEqual(await state(page, label), first);
        assert.equal(page.url(), url, 'toggling must not navigate');
        await page.close();
    });
}

test('a leaf link and a branch\'s own link navigate', async () => {
    for (const [label, file] of [['Kontakt', 'contact.html'], ['Produkte', 'products.html']]) {
        const page = await openMenu();
        const link = (await branch(page, label)).locator(':scope > a');
        await Promise.all([page.waitForURL(baseUrl + file), link.click()]);
        await page.close();
    }
});

test('the connector line stops at the last child\'s arm', async () => {
    const page = await openMenu();
    assert.deepEqual(await state(page, 'Über uns'), OPEN(3));
    const g = await (await branch(page, 'Über uns')).evaluate((li) => {
        const list = li.querySelector(':scope > ul');
        const items = [...list.children];
        const last = items[items.length - 1];
        const block = getComputedStyle(last, '::before');
        const rect = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, bottom: r.bottom }; };
        return {
            list: rect(list), first: rect(items[0]), last: rect(last), height: last.offsetHeight,
            block: { top: block.top, bottom: block.bottom, height: block.height, left: block.left, background: block.backgroundColor },
        };
    });
    // The block runs from its arm (half the 24-pixel line height) down to the bottom of the list.
    assert.deepEqual(g.block, { top: '12px', bottom: '0px', height: `${g.height - 12}px`, left: '0px', background: 'rgb(255, 255, 255)' });
    assert.equal(g.last.bottom, g.list.bottom);
    assert.equal(g.last.left, g.list.left);

    // And in pixels: the vertical line down to the last arm, background below it.
    const shot = PNG.sync.read(await page.screenshot());
    const pixel = (x, y) => { const i = (shot.width * Math.round(y) + Math.round(x)) * 4; return [...shot.data.subarray(i, i + 3)]; };
    const x = g.list.left;
    for (let y = g.list.top; y < g.last.top + 12; ++y)
        assert.deepEqual(pixel(x, y), LINE, `line at y=${y}`);
    assert.deepEqual(pixel(x + 5, g.first.top + 11), LINE, 'the first arm');
    for (let y = g.last.top + 12; y < g.list.bottom; ++y)
        assert.deepEqual(pixel(x, y), WHITE, `no line below the last arm at y=${y}`);
    await page.close();
});

test('the fold icons are drawn from the published icon font, its WOFF2 file', async () => {
    const page = await openMenu();
    // The layer draws them without the font until it has loaded.
    await page.waitForSelector('html.treemenu-icon-font', { state: 'attached' });
    const font = await page.evaluate(async () => {
        await document.fonts.ready;
        const faces = [...document.fonts].filter((face) => face.family.replace(/["']/g, '') === 'FontAwesome');
        const icon = document.querySelector('li.tree-item > i');
        return {
            faces: faces.map((face) => face.status),
            check: document.fonts.check('16px FontAwesome'),
            family: getComputedStyle(icon).fontFamily,
            glyph: getComputedStyle(icon, '::before').content,
            room: icon.getBoundingClientRect().width,
            // The glyph alone, beside the icon and without its room.
            width: (() => {
                const glyph = icon.cloneNode();
                glyph.style.width = 'auto';
                icon.after(glyph);
                const width = glyph.getBoundingClientRect().width;
                glyph.remove();
                return width;
            })(),
        };
    });
    assert.deepEqual(font.faces, ['loaded']);
    assert.equal(font.check, true);
    assert.equal(font.family, 'FontAwesome');
    // The first branch holds the current page and is open; the glyph has an empty alternative text, so that
    // screen readers do not read it.
    assert.equal(font.glyph, '"\uf056" / ""');
    // minus-circle is 1536 of 1792 units wide in the font: 6/7 of the 13-pixel size; a missing glyph's box is not.
    // The icon's room is as wide as the text is high, whatever its glyph.
    assert.ok(Math.abs(font.width - 13 * 6 / 7) < 0.5, `icon width ${font.width}`);
    assert.equal(font.room, 13);
    assert.ok(served.some((r) => r.name === 'fontawesome-webfont.woff2' && r.status === 200));
    assert.ok(!served.some((r) => r.name === 'fontawesome-webfont.ttf'), 'the TrueType file is only the fallback');
    await page.close();
});

test('the narrow breakpoint\'s font size applies inside its media query', async () => {
    for (const [width, size] of [[800, '13px'], [500, '11px']]) {
        const page = await openMenu(width);
        assert.equal(await page.locator(MENU).evaluate((menu) => getComputedStyle(menu).fontSize), size);
        await page.close();
    }
});

test('every local file the menu links is published where the page links it', async () => {
    const page = await openMenu();
    const local = await page.locator(`${MENU} a[href^="./"]`).evaluateAll((links) => links.map((a) => a.getAttribute('href')));
    assert.deepEqual(local, ['./files/preisliste-2024.pdf']);
    for (const href of local) {
        const response = await page.request.get(new URL(href, baseUrl).href);
        assert.equal(response.status(), 200, href);
        assert.deepEqual(await response.body(), fs.readFileSync(path.join(source, 'examples/preisliste-2024.pdf')));
    }
    await page.close();
});

test('screenshot of the opened menu', async () => {
    const page = await openMenu(420);
    for (const label of ['Produkte', 'Kaffee'])
        await mouseOn(page, (await branch(page, label)).locator(':scope > i'));
    fs.mkdirSync(artifacts, { recursive: true });
    await page.locator(`#kv_TreeMenu1`).screenshot({ path: path.join(artifacts, 'published-menu.png') });
    await page.close();
});
