// The published example page for keyboard and screen-reader users, in headless Chromium: axe-core's
// rules, a keyboard-only run, the state the toggles expose, focus, and that the layer changes nothing
// for a mouse user (the bare page of --plain beside it) nor in the object's own texts.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { PNG } from 'pngjs';
import { EXAMPLE, MENU, artifacts, branch, launchChromium, publish, runHost, serve, work } from './published-site.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
// As make demo publishes it.
const PAGE = ['--lang', 'de', '--title', 'Café Ramulet', '--label', 'Seitenmenü'];
const TEXT = [0x33, 0x66, 0x99];  // the record's text colour, #336699
const WHITE = [0xff, 0xff, 0xff];
// The links a visitor can follow: the items without children (an item with children only toggles).
const FOLLOWABLE = ['index.html', 'about.html#team', './files/preisliste-2024.pdf', 'products.html#espresso',
    'products.html#cafe-creme', 'products.html#tee', 'contact.html', 'https://example.com/presse'];
const BRANCHES = ['Über uns', 'Produkte', 'Kaffee'];
// A page that stops answering fails its test instead of holding up the run.
const LIMIT = { timeout: 5 * 60 * 1000 };

let browser;
const sites = {};

before(async () => {
    for (const [name, args] of [['layer', [...EXAMPLE, ...PAGE]], ['plain', [...EXAMPLE, '--plain']]]) {
        const folder = publish(path.join(work, name), args);
        sites[name] = { folder, ...(await serve(folder)) };
    }
    browser = await launchChromium();
}, LIMIT);

after(async () => {
    await browser?.close();
    for (const site of Object.values(sites))
        await site.close();
});

async function openMenu(site = 'layer', width = 800) {
    const page = await browser.newPage({ viewport: { width, height: 600 } });
    await page.goto(sites[site].url + 'index.html');
    await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0);
    if (site === 'layer')
        await page.waitForSelector('nav.treemenu-ready', { state: 'attached' });
    return page;
}

async function violations(page) {
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => axe.run());
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.html).join(' | ')}`);
}

async function toggle(page, label) {
    return (await branch(page, label)).locator(':scope > a');
}

async function expanded(page, label) {
    return (await branch(page, label)).evaluate((li) => ({
        expanded: li.querySelector(':scope > a').getAttribute('aria-expanded'),
        shown: getComputedStyle(li.querySelector(':scope > ul > li')).display !== 'none',
    }));
}

const OPEN = { expanded: 'true', shown: true };
const CLOSED = { expanded: 'false', shown: false };

async function focused(page) {
    return page.evaluate(() => {
        const e = document.activeElement;
        return { tag: e.localName, href: e.getAttribute('href'), role: e.getAttribute('role'),
            name: e.getAttribute('aria-label') || e.textContent.trim(), expanded: e.getAttribute('aria-expanded') };
    });
}

test('the page is a document: its language and title, the menu in a named navigation landmark, a heading', LIMIT, async () => {
    const page = await openMenu();
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
    assert.equal(await page.title(), 'Café Ramulet');
    assert.equal(await page.locator('nav').getAttribute('aria-label'), 'Seitenmenü');
    assert.equal(await page.locator(`nav > #kv_TreeMenu1 > ${MENU}`).count(), 1);
    assert.equal(await page.locator('main > h1').textContent(), 'Café Ramulet');
    // The toggles as a screen reader gets them, named by their labels; the icons are not read.
    const snapshot = await page.locator('nav').ariaSnapshot();
    for (const line of ['navigation "Seitenmenü"', 'button "Über uns"', 'button "Produkte"', 'link "Kontakt"'])
        assert.ok(snapshot.includes(line), `${line} in\n${snapshot}`);
    assert.ok(!/[\uf000-\uf8ff]/.test(snapshot), snapshot);
    assert.equal(await page.locator(`${MENU} i.tree-button:not([aria-hidden="true"])`).count(), 0);
    assert.deepEqual(await page.locator(`${MENU} [aria-current]`).evaluateAll((all) =>
        all.map((a) => [a.getAttribute('href'), a.getAttribute('aria-current')])), [['index.html', 'page']]);
    await page.close();
});

test('axe-core finds nothing: all closed, two branches open, and without JavaScript', LIMIT, async () => {
    let page = await openMenu();
    assert.deepEqual(await violations(page), [], 'closed');
    await (await toggle(page, 'Über uns')).press('Enter');
    await (await toggle(page, 'Produkte')).press('Enter');
    assert.deepEqual(await expanded(page, 'Produkte'), OPEN);
    assert.deepEqual(await violations(page), [], 'two branches open');
    await page.close();

    // No script of the page runs, but axe can; the page is then what a browser without JavaScript makes.
    page = await browser.newPage();
    await page.goto(sites.layer.url + 'index.html?nojs');
    const withoutScripts = await page.evaluate(() => document.documentElement.outerHTML);
    assert.equal(await page.locator(`${MENU} li li`).filter({ visible: true }).count(), 7, 'the open nested list');
    assert.equal(await page.locator(`${MENU} i`).count(), 0);
    assert.deepEqual(await violations(page), [], 'without JavaScript');
    await page.close();
    const context = await browser.newContext({ javaScriptEnabled: false });
    page = await context.newPage();
    await page.goto(sites.layer.url + 'index.html');
    assert.equal(await page.evaluate(() => document.documentElement.outerHTML), withoutScripts);
    await context.close();
});

for (const key of ['Enter', 'Space']) {
    test(`keyboard only, with ${key}: each branch opens and closes, and every followable link is reached`, LIMIT, async () => {
        const page = await openMenu();
        const url = page.url();
        const reached = [];
        const opened = [];
        // Forwards from the top: open each closed branch and go on into it.
        for (let stop = 0; stop < 40; ++stop) {
            await page.keyboard.press('Tab');
            const f = await focused(page);
            if (f.tag === 'body')
                break;
            if (f.role === 'button') {
                assert.equal(f.expanded, 'false', f.name);
                await page.keyboard.press(key);
                assert.deepEqual(await expanded(page, f.name), OPEN, f.name);
                assert.deepEqual(await focused(page), { ...f, expanded: 'true' }, 'focus stays on the toggle');
                opened.push(f.name);
            } else {
                assert.equal(f.tag, 'a', JSON.stringify(f));
                reached.push(f.href);
            }
        }
        assert.deepEqual(opened, BRANCHES);
        assert.deepEqual(reached, FOLLOWABLE);
        // Backwards from the end: close each, inner branches first.
        const closed = [];
        for (let stop = 0; stop < 40 && closed.length < BRANCHES.length; ++stop) {
            await page.keyboard.press('Shift+Tab');
            const f = await focused(page);
            if (f.role !== 'button')
                continue;
            await page.keyboard.press(key);
            assert.deepEqual(await expanded(page, f.name), CLOSED, f.name);
            closed.push(f.name);
        }
        assert.deepEqual(closed, [...BRANCHES].reverse());
        assert.equal(await page.locator(`${MENU} li li`).filter({ visible: true }).count(), 0);
        assert.equal(page.url(), url, 'toggling never navigates');
        assert.equal(await page.evaluate(() => window.scrollY), 0);
        await page.close();
    });
}

// Every way a branch is toggled, each twice: aria-expanded follows the branch.
const WAYS = [
    ['a click on its fold icon', 'Über uns', async (page) => (await branch(page, 'Über uns')).locator(':scope > i').click()],
    ['a click on the text of its folder label', 'Über uns', async (page) => {
        const box = await (await branch(page, 'Über uns')).evaluate((li) => {
            const text = [...li.childNodes].find((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim());
            const range = document.createRange();
            range.selectNodeContents(text);
            const r = range.getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        });
        await page.mouse.click(box.x, box.y);
    }],
    ['a click on its folder anchor', 'Über uns', async (page) => (await toggle(page, 'Über uns')).click()],
    ['a click on its own link', 'Produkte', async (page) => (await toggle(page, 'Produkte')).click()],
    ['Enter', 'Produkte', async (page) => (await toggle(page, 'Produkte')).press('Enter')],
    ['Space', 'Über uns', async (page) => (await toggle(page, 'Über uns')).press('Space')],
    ['a script clicking the list element', 'Produkte', async (page) =>
        (await branch(page, 'Produkte')).evaluate((li) => window.jQuery(li).click())],
];

test('aria-expanded follows every way of toggling', LIMIT, async () => {
    for (const [how, label, act] of WAYS) {
        const page = await openMenu();
        assert.deepEqual(await expanded(page, label), CLOSED, `${how}: at first`);
        await act(page);
        assert.deepEqual(await expanded(page, label), OPEN, `${how}: once`);
        await act(page);
        assert.deepEqual(await expanded(page, label), CLOSED, `${how}: twice`);
        await page.close();
    }
});

test('focus that a closing branch would take away moves to that branch\'s toggle', LIMIT, async () => {
    const page = await openMenu();
    for (const label of ['Produkte', 'Kaffee'])
        await (await toggle(page, label)).press('Enter');
    const espresso = page.locator(`${MENU} a[href="products.html#espresso"]`);
    // An outer branch closes around the focus: the outermost closed branch gets it.
    await espresso.focus();
    await (await branch(page, 'Produkte')).evaluate((li) => window.jQuery(li).click());
    assert.deepEqual(await focused(page), { tag: 'a', href: 'products.html', role: 'button', name: 'Produkte', expanded: 'false' });
    // Focus elsewhere stays where it is.
    await (await toggle(page, 'Über uns')).press('Enter');
    await page.locator(`${MENU} a[href="contact.html"]`).focus();
    await (await branch(page, 'Über uns')).evaluate((li) => window.jQuery(li).click());
    assert.equal((await focused(page)).href, 'contact.html');
    await page.close();
});

// The same mouse run on both pages: open three branches in the three ways a mouse does it.
async function mouseRun(site) {
    const page = await openMenu(site, 420);
    await (await branch(page, 'Über uns')).locator(':scope > i').click();
    await (await toggle(page, 'Produkte')).click();
    await (await toggle(page, 'Kaffee')).click();
    await page.locator(`${MENU} a[href="contact.html"]`).hover();
    await page.evaluate(() => document.fonts.ready);
    const shot = await page.locator('#kv_TreeMenu1').screenshot({ path: path.join(artifacts, `published-menu-mouse-${site}.png`) });
    const focus = await page.evaluate(() => document.activeElement.outerHTML.replace(/ (role|aria-[a-z]+)="[^"]*"/g, ''));
    await page.close();
    return { shot, focus };
}

test('a mouse user sees and gets the same menu with and without the layer', LIMIT, async () => {
    fs.mkdirSync(artifacts, { recursive: true });
    const plain = await mouseRun('plain');
    const layer = await mouseRun('layer');
    assert.equal(layer.focus, plain.focus);
    const [a, b] = [PNG.sync.read(plain.shot), PNG.sync.read(layer.shot)];
    assert.deepEqual([b.width, b.height], [a.width, a.height]);
    let differing = 0;
    for (let i = 0; i < a.data.length; ++i)
        differing += a.data[i] !== b.data[i] ? 1 : 0;
    assert.equal(differing, 0, 'pixels differ');
});

test('a toggle focused from the keyboard is outlined with its label, one focused by the mouse is not', LIMIT, async () => {
    const page = await openMenu('layer', 420);
    const row = await (await branch(page, 'Über uns')).evaluate((li) => {
        const r = li.getBoundingClientRect();
        const text = [...li.childNodes].find((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim());
        const range = document.createRange();
        range.selectNodeContents(text);
        return { left: r.left, right: r.right, top: r.top, labelRight: range.getBoundingClientRect().right };
    });
    const topEdge = async () => {
        const shot = PNG.sync.read(await page.screenshot());
        const pixel = (x, y) => { const i = (shot.width * Math.round(y) + Math.round(x)) * 4; return [...shot.data.subarray(i, i + 3)]; };
        return [row.left + 1, row.labelRight, row.right - 2].map((x) => pixel(x, row.top + 0.5));
    };
    await (await toggle(page, 'Über uns')).click();
    await (await toggle(page, 'Über uns')).click();
    assert.deepEqual(await topEdge(), [WHITE, WHITE, WHITE], 'after the mouse');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Tab');
    assert.equal((await focused(page)).name, 'Über uns');
    assert.deepEqual(await topEdge(), [TEXT, TEXT, TEXT], 'after the keyboard');
    // For the eye: the branches opened from the keyboard, a nested toggle focused.
    await page.keyboard.press('Enter');
    await (await toggle(page, 'Produkte')).press('Enter');
    await (await toggle(page, 'Kaffee')).focus();
    await page.locator('#kv_TreeMenu1').screenshot({ path: path.join(artifacts, 'published-menu-keyboard.png') });
    await page.close();
});

test('the object\'s texts are in both pages byte for byte', LIMIT, () => {
    const object = ['--record', EXAMPLE[1], '--site', EXAMPLE[3], '--folder', 'pdf|files'];
    const show = (what, ...more) => runHost(['show', what, ...more, ...object]).replaceAll('$ID$', 'TreeMenu1');
    const css = `<style>\r\n${show('css')}@media (max-width: 600px)\r\n{\r\n${show('breakpoint-css', '1')}}\r\n</style>\r\n`;
    const script = `<script>\r\n$(document).ready(function()\r\n{\r\n${show('script')}});\r\n</script>\r\n`;
    const html = `<div id="kv_TreeMenu1">\r\n${show('html')}</div>\r\n`;
    for (const site of ['layer', 'plain']) {
        const page = fs.readFileSync(path.join(sites[site].folder, 'index.html'), 'utf8');
        for (const [what, text] of [['css', css], ['script', script], ['html', html]])
            assert.ok(page.includes(text), `${site}: ${what}`);
    }
});
