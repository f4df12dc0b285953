// The published example page for every visitor, in headless Chromium: axe-core's rules, a keyboard-only
// run, the state the toggles expose and how they are read, focus and Escape, every page reachable, the
// current page, the mouse beside the bare page of --plain, phone widths, and the object's own texts.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { PNG } from 'pngjs';
import { EXAMPLE, MENU, artifacts, branch, launchChromium, publish, runHost, serve, work } from './published-site.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
// As make demo publishes it.
const PAGE = ['--lang', 'de', '--title', 'Café Ramulet', '--label', 'Seitenmenü', '--description', 'Kaffee und Tee aus eigener Rösterei'];
const TEXT = [0x33, 0x66, 0x99];  // the record's text colour, #336699
const WHITE = [0xff, 0xff, 0xff];
// Every link of the menu in order, the branch "Produkte"'s own included; the site's current page is index.html.
const LINKS = ['index.html', 'about.html#team', './files/preisliste-2024.pdf', 'products.html', 'products.html#espresso',
    'products.html#cafe-creme', 'products.html#tee', 'contact.html', 'https://example.com/presse'];
const BRANCHES = ['Über uns', 'Produkte', 'Kaffee'];
// The link past the menu, first in the tab order.
const SKIP_MENU = '#kv_TreeMenu1-end';
const LONG_TITLE = 'Donaudampfschifffahrtsgesellschaftskapitänswitwenrentenversicherungsanstalt';
// A page that stops answering fails its test instead of holding up the run.
const LIMIT = { timeout: 5 * 60 * 1000 };

let browser;
const sites = {};

before(async () => {
    for (const [name, args] of [['layer', [...EXAMPLE, ...PAGE]], ['plain', [...EXAMPLE, '--plain']],
        ['long-title', [...EXAMPLE, '--title', LONG_TITLE]]]) {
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
    // The layer has run, and the icon font has loaded.
    if (site !== 'plain')
        await page.waitForSelector('html.treemenu-icon-font nav.treemenu-ready', { state: 'attached' });
    return page;
}

async function violations(page) {
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => axe.run());
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.html).join(' | ')}`);
}

// A branch's toggle: the folder link of a folder, the fold icon of an item with a link of its own.
async function toggle(page, label) {
    return (await branch(page, label)).locator(':scope > a.treemenu_folder, :scope > i.treemenu-toggle');
}

async function expanded(page, label) {
    return (await branch(page, label)).evaluate((li) => ({
        expanded: li.querySelector(':scope > a.treemenu_folder, :scope > i.tree-button[role]').getAttribute('aria-expanded'),
        shown: getComputedStyle(li.querySelector(':scope > ul > li')).display !== 'none',
    }));
}

const OPEN = { expanded: 'true', shown: true };
const CLOSED = { expanded: 'false', shown: false };

// What has the focus; a toggle's label is its branch's, without what its name adds to it.
async function focused(page) {
    return page.evaluate(() => {
        const e = document.activeElement;
        const name = e.getAttribute('aria-label') || e.textContent.trim();
        return { tag: e.localName, href: e.getAttribute('href'), role: e.getAttribute('role'), name,
            expanded: e.getAttribute('aria-expanded'), label: e.getAttribute('role') ? name.replace(/: Unterseiten$/, '') : null };
    });
}

// The list elements shown, by label, and the fold icons' classes: what a click changed.
async function shown(page) {
    return page.locator(`${MENU} li`).evaluateAll((all) => all.filter((li) => li.offsetParent !== null).map((li) => {
        const own = [...li.childNodes].filter((node) => node.localName !== 'ul' && node.localName !== 'i');
        const icon = li.querySelector(':scope > i');
        const classes = icon ? [...icon.classList].filter((name) => name.startsWith('fa-')) : [];
        return own.map((node) => node.textContent).join('').replace(/\s+/g, ' ').trim() + (icon ? ` (${classes})` : '');
    }));
}

test('the page is a document, each toggle is read once with its state, and the icons are not read', LIMIT, async () => {
    const page = await openMenu();
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
    assert.equal(await page.title(), 'Café Ramulet');
    assert.equal(await page.locator('nav').getAttribute('aria-label'), 'Seitenmenü');
    assert.equal(await page.locator(`nav > #kv_TreeMenu1 > ${MENU}`).count(), 1);
    assert.equal(await page.locator('main > h1').textContent(), 'Café Ramulet');
    assert.equal(await page.locator('meta[name="description"]').getAttribute('content'), 'Kaffee und Tee aus eigener Rösterei');
    // The link past the menu leads to what follows it, and is read in the page's language.
    assert.deepEqual(await page.locator('body > a').evaluateAll((all) => all.map((a) => [a.getAttribute('href'), a.textContent])),
        [[SKIP_MENU, 'Menü überspringen']]);
    assert.equal(await page.locator(`nav + main${SKIP_MENU}`).count(), 1);
    // The menu as a screen reader gets it: a folder is one button named by its label, an item with a link
    // of its own its link and a button beside it, named apart from it; links that open another window say so;
    // the branch of the current page is open, a closed one's list is not there.
    const expected = [
        '- navigation "Seitenmenü":',
        '  - list:',
        '    - listitem:',
        '      - button "Über uns" [expanded]',
        '      - list:',
        '        - listitem:',
        '          - link "Startseite":',
        '            - /url: index.html',
        '        - listitem:',
        '          - link "Team & Geschichte":',
        '            - /url: about.html#team',
        '        - listitem:',
        '          - link "Preisliste <2024> (öffnet in neuem Fenster)":',
        '            - /url: ./files/preisliste-2024.pdf',
        '    - listitem:',
        `      - 'button "Produkte: Unterseiten"'`,
        '      - link "Produkte":',
        '        - /url: products.html',
        '    - listitem:',
        '      - link "Kontakt":',
        '        - /url: contact.html',
        '    - listitem:',
        '      - link "Presse (öffnet in neuem Fenster)":',
        '        - /url: https://example.com/presse',
    ];
    assert.deepEqual((await page.locator('nav').ariaSnapshot()).split('\n'), expected);
    // No toggle has an address: hovering one shows none.
    assert.deepEqual(await page.locator(`${MENU} [role="button"]`).evaluateAll((all) =>
        all.map((e) => [e.localName, e.getAttribute('aria-label'), e.getAttribute('aria-expanded'), e.hasAttribute('href')])),
    [['a', 'Über uns', 'true', false], ['i', 'Produkte: Unterseiten', 'false', false], ['a', 'Kaffee', 'false', false]]);
    // The cue of a link to another window is seen too.
    assert.deepEqual(await page.locator(`${MENU} a[href]`).evaluateAll((all) => all.filter((a) =>
        getComputedStyle(a, '::after').content !== 'none').map((a) => [a.getAttribute('href'), getComputedStyle(a, '::after').content])),
    [['./files/preisliste-2024.pdf', '"↗" / " (öffnet in neuem Fenster)"'], ['https://example.com/presse', '"↗" / " (öffnet in neuem Fenster)"']]);
    // The glyphs of the icons have an empty alternative text.
    assert.deepEqual(await page.locator(`${MENU} i`).evaluateAll((all) => all.map((i) => getComputedStyle(i, '::before').content)),
        ['"\uf056" / ""', '"\uf055" / ""', '"\uf055" / ""']);
    assert.deepEqual(await page.locator(`${MENU} [aria-current]`).evaluateAll((all) =>
        all.map((a) => [a.getAttribute('href'), a.getAttribute('aria-current')])), [['index.html', 'page']]);
    await page.close();
});

test('axe-core finds nothing at 375 and 1280 pixels: as loaded, all open, all closed, and without JavaScript', LIMIT, async () => {
    for (const width of [375, 1280]) {
        let page = await openMenu('layer', width);
        assert.deepEqual(await violations(page), [], `${width}: as loaded`);
        for (const label of ['Produkte', 'Kaffee'])
            await (await toggle(page, label)).press('Enter');
        assert.deepEqual(await expanded(page, 'Kaffee'), OPEN);
        assert.deepEqual(await violations(page), [], `${width}: all open`);
        for (const label of [...BRANCHES].reverse())
            await (await toggle(page, label)).click();
        assert.deepEqual(await expanded(page, 'Über uns'), CLOSED);
        assert.deepEqual(await violations(page), [], `${width}: all closed`);
        await page.close();

        // No script of the page runs, but axe can; the page is then what a browser without JavaScript makes.
        page = await browser.newPage({ viewport: { width, height: 600 } });
        await page.goto(sites.layer.url + 'index.html?nojs');
        assert.equal(await page.locator(`${MENU} li li`).filter({ visible: true }).count(), 7, 'the open nested list');
        assert.equal(await page.locator(`${MENU} i`).count(), 0);
        assert.deepEqual(await violations(page), [], `${width}: without JavaScript`);
        await page.close();
    }
    // The policy stands for a browser that runs no scripts at all.
    let page = await browser.newPage();
    await page.goto(sites.layer.url + 'index.html?nojs');
    const withoutScripts = await page.evaluate(() => document.documentElement.outerHTML);
    await page.close();
    const context = await browser.newContext({ javaScriptEnabled: false });
    page = await context.newPage();
    await page.goto(sites.layer.url + 'index.html');
    assert.equal(await page.evaluate(() => document.documentElement.outerHTML), withoutScripts);
    await context.close();
});

for (const key of ['Enter', 'Space']) {
    test(`keyboard only, with ${key}: each branch opens and closes, and every link is reached`, LIMIT, async () => {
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
                if (f.expanded === 'true')
                    continue;
                await page.keyboard.press(key);
                assert.deepEqual(await expanded(page, f.label), OPEN, f.name);
                assert.deepEqual(await focused(page), { ...f, expanded: 'true' }, 'focus stays on the toggle');
                opened.push(f.label);
            } else {
                assert.equal(f.tag, 'a', JSON.stringify(f));
                reached.push(f.href);
            }
        }
        assert.deepEqual(opened, ['Produkte', 'Kaffee'], 'the current page\'s branch is open already');
        assert.deepEqual(reached, [SKIP_MENU, ...LINKS]);
        // Backwards from the end: close each, inner branches first.
        const closed = [];
        for (let stop = 0; stop < 40 && closed.length < BRANCHES.length; ++stop) {
            await page.keyboard.press('Shift+Tab');
            const f = await focused(page);
            if (f.role !== 'button')
                continue;
            await page.keyboard.press(key);
            assert.deepEqual(await expanded(page, f.label), CLOSED, f.name);
            closed.push(f.label);
        }
        assert.deepEqual(closed, [...BRANCHES].reverse());
        assert.equal(await page.locator(`${MENU} li li`).filter({ visible: true }).count(), 0);
        assert.equal(page.url(), url, 'toggling never navigates');
        assert.equal(await page.evaluate(() => window.scrollY), 0);
        await page.close();
    });
}

test('the link past the menu is out of sight until focused, then shown, and leads past the menu', LIMIT, async () => {
    const page = await openMenu('layer', 375);
    const skip = page.locator('body > a.treemenu-skip');
    const unfocused = await skip.boundingBox();
    assert.ok(unfocused.width <= 1 && unfocused.height <= 1, JSON.stringify(unfocused));
    await page.keyboard.press('Tab');
    assert.deepEqual(await focused(page), { tag: 'a', href: SKIP_MENU, role: null, name: 'Menü überspringen', expanded: null, label: null });
    const seen = await skip.boundingBox();
    assert.ok(seen.width > 50 && seen.height >= 13 && seen.x >= 0 && seen.y >= 0, JSON.stringify(seen));
    assert.deepEqual(await violations(page), [], 'the link past the menu focused');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.localName), 'main');
    await page.close();
});

test('a branch\'s own page is reached by its link: a click, Enter, and a screen reader\'s click', LIMIT, async () => {
    for (const follow of [(link) => link.click(), (link) => link.press('Enter'), (link) => link.evaluate((a) => a.click())]) {
        const page = await openMenu();
        const link = (await branch(page, 'Produkte')).locator(':scope > a');
        await Promise.all([page.waitForURL(sites.layer.url + 'products.html'), follow(link)]);
        await page.close();
    }
});

// Every way a branch is toggled, each twice: aria-expanded follows the branch.
const WAYS = [
    ['a click on its fold icon', 'Über uns', async (page) => mouseOn(page, (await branch(page, 'Über uns')).locator(':scope > i'))],
    ['a click on the text of its folder label', 'Über uns', async (page) => {
        const box = await (await branch(page, 'Über uns')).evaluate((li) => {
            const r = li.querySelector(':scope > .treemenu-label').getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        });
        await page.mouse.click(box.x, box.y);
    }],
    ['a click on its folder anchor', 'Über uns', async (page) => (await toggle(page, 'Über uns')).click()],
    ['a click on the fold icon before its own link', 'Produkte', async (page) => (await toggle(page, 'Produkte')).click()],
    ['Enter', 'Produkte', async (page) => (await toggle(page, 'Produkte')).press('Enter')],
    ['Space', 'Über uns', async (page) => (await toggle(page, 'Über uns')).press('Space')],
    ['a script clicking the list element', 'Produkte', async (page) =>
        (await branch(page, 'Produkte')).evaluate((li) => window.jQuery(li).click())],
    ['a script clicking the fold icon', 'Über uns', async (page) =>
        (await branch(page, 'Über uns')).evaluate((li) => li.querySelector(':scope > i').click())],
];

test('aria-expanded follows every way of toggling', LIMIT, async () => {
    for (const [how, label, act] of WAYS) {
        const page = await openMenu();
        const first = await expanded(page, label);
        const second = first.shown ? CLOSED : OPEN;
        await act(page);
        assert.deepEqual(await expanded(page, label), second, `${how}: once`);
        await act(page);
        assert.deepEqual(await expanded(page, label), first, `${how}: twice`);
        await page.close();
    }
});

test('Escape on an open toggle closes its branch, inside a branch closes it and gives the focus to its toggle; focus a closing branch would take goes there too', LIMIT, async () => {
    const page = await openMenu();
    for (const label of ['Produkte', 'Kaffee'])
        await (await toggle(page, label)).press('Enter');
    const espresso = page.locator(`${MENU} a[href="products.html#espresso"]`);
    const KAFFEE = { tag: 'a', href: null, role: 'button', name: 'Kaffee', expanded: 'false', label: 'Kaffee' };
    const PRODUKTE = { tag: 'i', href: null, role: 'button', name: 'Produkte: Unterseiten', expanded: 'false', label: 'Produkte' };
    // The innermost branch first, then the one around the focus.
    await espresso.press('Escape');
    assert.deepEqual(await focused(page), KAFFEE);
    assert.deepEqual(await expanded(page, 'Produkte'), OPEN);
    await page.keyboard.press('Escape');
    assert.deepEqual(await focused(page), PRODUKTE);
    await page.keyboard.press('Escape');
    assert.deepEqual(await focused(page), PRODUKTE, 'outside every branch Escape does nothing');
    assert.deepEqual(await expanded(page, 'Über uns'), OPEN);
    // On the toggle of an open branch it closes that one, and the focus stays.
    await (await toggle(page, 'Über uns')).press('Escape');
    assert.deepEqual(await expanded(page, 'Über uns'), CLOSED);
    assert.equal((await focused(page)).name, 'Über uns');
    for (const label of ['Produkte', 'Kaffee'])
        await (await toggle(page, label)).press('Enter');
    await (await toggle(page, 'Kaffee')).press('Escape');
    assert.deepEqual([await expanded(page, 'Kaffee'), await expanded(page, 'Produkte')], [CLOSED, OPEN]);
    assert.deepEqual(await focused(page), KAFFEE);
    await (await toggle(page, 'Produkte')).press('Escape');
    assert.deepEqual(await focused(page), PRODUKTE);

    // An outer branch closed around the focus, by a script: the outermost closed branch gets it.
    await (await toggle(page, 'Produkte')).press('Enter');
    await (await toggle(page, 'Kaffee')).press('Enter');
    await espresso.focus();
    await (await branch(page, 'Produkte')).evaluate((li) => window.jQuery(li).click());
    assert.deepEqual(await focused(page), PRODUKTE);
    // Focus elsewhere stays where it is.
    await page.locator(`${MENU} a[href="contact.html"]`).focus();
    await (await branch(page, 'Über uns')).evaluate((li) => window.jQuery(li).click());
    assert.equal((await focused(page)).href, 'contact.html');
    await page.close();
});

// The ways a mouse toggles a branch on the bare page, each done on both pages from the same state.
const MOUSE = [
    ['the fold icon of a folder', 'Über uns', (li) => li.locator(':scope > i')],
    ['the text of a folder label', 'Über uns', null],
    ['the fold icon of an item with a link', 'Produkte', (li) => li.locator(':scope > i')],
    ['the folder anchor of a nested folder', 'Kaffee', (li) => li.locator(':scope > a.treemenu_folder')],
];

// A click of the mouse at the middle of an element, whatever is drawn above it.
async function mouseOn(page, element) {
    const box = await element.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

async function clickLabel(page, li) {
    const box = await li.evaluate((e) => {
        const text = [...e.childNodes].find((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim())
            || e.querySelector(':scope > .treemenu-label');
        const range = document.createRange();
        range.selectNodeContents(text);
        const r = range.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.mouse.click(box.x, box.y);
}

test('the mouse toggles the branches as on the bare page; only a branch\'s own link now leads to its page', LIMIT, async () => {
    const pages = { plain: await openMenu('plain', 420), layer: await openMenu('layer', 420) };
    // The same start: the bare page does not open the current page's branch.
    await mouseOn(pages.plain, (await branch(pages.plain, 'Über uns')).locator(':scope > i'));
    assert.deepEqual(await shown(pages.layer), await shown(pages.plain));
    for (const [what, label, target] of MOUSE) {
        for (const page of Object.values(pages)) {
            if (label === 'Kaffee' && !(await page.locator(`${MENU} a[href="products.html#tee"]`).isVisible()))
                await mouseOn(page, (await branch(page, 'Produkte')).locator(':scope > i'));
            const li = await branch(page, label);
            if (target)
                await mouseOn(page, target(li));
            else
                await clickLabel(page, li);
        }
        assert.deepEqual(await shown(pages.layer), await shown(pages.plain), what);
    }
    await pages.layer.locator(`${MENU} a[href="contact.html"]`).hover();
    fs.mkdirSync(artifacts, { recursive: true });
    for (const [name, page] of Object.entries(pages)) {
        await page.evaluate(() => document.fonts.ready);
        await page.locator('#kv_TreeMenu1').screenshot({ path: path.join(artifacts, `published-menu-mouse-${name}.png`) });
    }
    // The own link: the bare page toggles, the page for every visitor follows it.
    const own = async (page) => (await branch(page, 'Produkte')).locator(':scope > a');
    const before = await shown(pages.plain);
    await (await own(pages.plain)).click();
    assert.notDeepEqual(await shown(pages.plain), before);
    await Promise.all([pages.layer.waitForURL(sites.layer.url + 'products.html'), (await own(pages.layer)).click()]);
    for (const page of Object.values(pages))
        await page.close();
});

// The page cannot give the link aria-current without a script: the object's markup is published as it is.
// Without one the link is read as the current page all the same.
test('the current page\'s branch is open and its link marked, with and without JavaScript', LIMIT, async () => {
    for (const query of ['', '?nojs']) {
        const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
        await page.goto(sites.layer.url + 'index.html' + query);
        const marks = await page.locator(`${MENU} a[href]`).evaluateAll((all) => all.map((a) => {
            const style = getComputedStyle(a);
            return [a.getAttribute('href'), style.textDecorationLine, style.textDecorationThickness];
        }));
        for (const [href, line, thickness] of marks) {
            if (href === 'index.html')
                assert.deepEqual([line, thickness], ['underline', '2px'], query);
            else
                assert.equal(line, 'none', `${href}${query}`);
        }
        assert.ok(await page.locator(`${MENU} a[href="index.html"]`).isVisible(), query);
        const link = page.locator(`${MENU} a[href="index.html"]`);
        await page.waitForFunction(() => document.readyState === 'complete');
        if (!query)
            await page.waitForSelector('nav.treemenu-ready', { state: 'attached' });
        assert.deepEqual([await link.getAttribute('aria-current'), await link.evaluate((a) => getComputedStyle(a, '::after').content)],
            query ? [null, '"" / " (aktuelle Seite)"'] : ['page', 'none'], query);
        const name = query ? 'Startseite (aktuelle Seite)' : 'Startseite';
        assert.equal(await page.locator(MENU).getByRole('link', { name, exact: true }).count(), 1, query);
        await page.close();
    }
});

// Where each label of a list starts: a folder's text, a link's text.
function labelStarts(page, list) {
    return page.evaluate((selector) => Object.fromEntries([...document.querySelectorAll(`${selector} > li`)].map((li) => {
        const text = [...li.childNodes, ...li.querySelectorAll(':scope > *')].filter((node) =>
            (node.nodeType === Node.TEXT_NODE && node.textContent.trim()) || node.localName === 'span' && node.className === 'treemenu-label'
            || node.localName === 'a' && node.matches('a[href]:not(.treemenu_folder)'))[0];
        const range = document.createRange();
        range.selectNodeContents(text);
        return [range.toString().replace(/\s+/g, ' ').trim(), range.getBoundingClientRect().left];
    })), list);
}

test('sibling labels start at the same place, of folders, of links and of leaves, with and without JavaScript', LIMIT, async () => {
    for (const query of ['', '?nojs']) {
        const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
        await page.goto(sites.layer.url + 'index.html' + query);
        if (!query) {
            await page.waitForSelector('nav.treemenu-ready', { state: 'attached' });
            await (await toggle(page, 'Produkte')).press('Enter');
        }
        await page.evaluate(() => document.fonts.ready);
        // Über uns is a folder, Produkte a link, both with a fold icon; Kontakt and Presse are links without
        // one. Inside Produkte, Kaffee is a folder with one, Tee a link without.
        for (const [list, labels] of [[MENU, ['Über uns', 'Produkte', 'Kontakt', 'Presse']], [`${MENU} > li:nth-child(2) > ul`, ['Kaffee', 'Tee']]]) {
            const starts = await labelStarts(page, list);
            assert.deepEqual(Object.keys(starts), labels);
            assert.ok(Object.values(starts).every((x) => Math.abs(x - starts[labels[0]]) < 0.5), `${JSON.stringify(starts)}${query}`);
        }
        await page.close();
    }
});

// The pixels across and down through the centre of an element's box where a click hits it (or a descendant).
async function hitSize(element) {
    return element.evaluate((e) => {
        const r = e.getBoundingClientRect();
        const [x, y] = [Math.floor(r.left + r.width / 2), Math.floor(r.top + r.height / 2)];
        const hits = (px, py) => { const hit = document.elementFromPoint(px, py); return !!hit && e.contains(hit); };
        const run = (dx, dy) => { let n = 0; while (n < 100 && hits(x + dx * (n + 1), y + dy * (n + 1))) ++n; return n; };
        return hits(x, y) ? { across: run(-1, 0) + 1 + run(1, 0), down: run(0, -1) + 1 + run(0, 1) } : { across: 0, down: 0 };
    });
}

test('at phone widths text is at least 13 pixels, every target a square of 24, and a long heading wraps', LIMIT, async () => {
    for (const width of [320, 375, 600]) {
        const page = await openMenu('layer', width);
        for (const label of ['Produkte', 'Kaffee'])
            await (await toggle(page, label)).press('Enter');
        const sizes = await page.locator(`${MENU} li, ${MENU} a`).evaluateAll((all) =>
            all.filter((e) => e.textContent.trim()).map((e) => parseFloat(getComputedStyle(e).fontSize)));
        assert.ok(sizes.length > 10 && sizes.every((size) => size >= 13), `${width}: ${sizes}`);
        const targets = page.locator(`${MENU} a[href]:not(.treemenu_folder), ${MENU} [role="button"]`);
        assert.equal(await targets.count(), LINKS.length + BRANCHES.length);
        for (const target of await targets.all()) {
            const size = await hitSize(target);
            assert.ok(size.across >= 24 && size.down >= 24, `${width}: ${JSON.stringify(size)} ${await target.evaluate((e) => e.outerHTML)}`);
        }
        await page.close();
    }
    const page = await openMenu('long-title', 320);
    const heading = await page.locator('main > h1').evaluate((h) => ({ scroll: h.scrollWidth, client: h.clientWidth,
        page: document.documentElement.scrollWidth, window: window.innerWidth }));
    assert.ok(heading.scroll <= heading.client && heading.page <= heading.window, JSON.stringify(heading));
    await page.screenshot({ path: path.join(artifacts, 'published-menu-phone.png') });
    await page.close();
});

test('the icon font is fetched from the start as WOFF2, once, and no request fails', LIMIT, async () => {
    const start = sites.layer.served.length;
    const page = await openMenu();
    await page.evaluate(() => document.fonts.ready);
    await page.waitForLoadState('networkidle');
    const fonts = await page.evaluate(() => performance.getEntriesByType('resource').filter((r) => /fontawesome/.test(r.name))
        .map((r) => [r.name.replace(/.*\//, ''), r.initiatorType]));
    assert.deepEqual(fonts, [['fontawesome-webfont.woff2', 'link']]);
    const requests = sites.layer.served.slice(start);
    assert.deepEqual(requests.filter((r) => r.status !== 200), []);
    assert.deepEqual(requests.map((r) => r.name).sort(), ['fontawesome-webfont.woff2', 'index.html', 'jquery-1.12.4.min.js']);
    await page.close();
});

test('a toggle focused from the keyboard is outlined, one focused by the mouse is not', LIMIT, async () => {
    const page = await openMenu('layer', 420);
    const row = await (await branch(page, 'Über uns')).evaluate((li) => {
        const r = li.getBoundingClientRect();
        const label = li.querySelector(':scope > .treemenu-label').getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, labelRight: label.right };
    });
    const shot = async () => {
        const png = PNG.sync.read(await page.screenshot());
        return (x, y) => { const i = (png.width * Math.round(y) + Math.round(x)) * 4; return [...png.data.subarray(i, i + 3)]; };
    };
    const topEdge = async () => {
        const pixel = await shot();
        return [row.left + 1, row.labelRight, row.right - 2].map((x) => pixel(x, row.top + 0.5));
    };
    await (await toggle(page, 'Über uns')).click();
    await (await toggle(page, 'Über uns')).click();
    assert.deepEqual(await topEdge(), [WHITE, WHITE, WHITE], 'after the mouse');
    await page.mouse.move(0, 500);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Tab');
    assert.equal((await focused(page)).name, 'Über uns');
    assert.deepEqual(await topEdge(), [TEXT, TEXT, TEXT], 'after the keyboard: the folder\'s row');
    // The fold icon before a link: outlined around the icon, two pixels off it.
    await page.keyboard.press('Tab');
    for (let stop = 0; stop < 10 && (await focused(page)).label !== 'Produkte'; ++stop)
        await page.keyboard.press('Tab');
    const icon = await (await toggle(page, 'Produkte')).evaluate((i) => {
        const r = i.getBoundingClientRect();
        return { top: r.top, left: r.left, right: r.right, middle: r.top + r.height / 2 };
    });
    const pixel = await shot();
    assert.deepEqual(pixel(icon.left - 3, icon.middle), TEXT, 'left of the icon');
    assert.deepEqual(pixel(icon.right + 2, icon.middle), TEXT, 'right of the icon');
    // For the eye: the branches opened from the keyboard, a nested toggle focused.
    await page.keyboard.press('Enter');
    await (await toggle(page, 'Kaffee')).focus();
    await page.locator('#kv_TreeMenu1').screenshot({ path: path.join(artifacts, 'published-menu-keyboard.png') });
    await page.close();
});

test('the object\'s texts are in both pages byte for byte', LIMIT, () => {
    const object = ['--record', EXAMPLE[1], '--site', EXAMPLE[3], '--folder', 'pdf|files'];
    const show = (what, ...more) => runHost(['show', what, ...more, ...object]).replaceAll('$ID$', 'TreeMenu1');
    const css = `<style>\r\n${show('css')}@media (max-width: 600px)\r\n{\r\n${show('breakpoint-css', '1')}}\r\n</style>\r\n`;
    const ready = `$(document).ready(function()\r\n{\r\n${show('script')}});\r\n`;
    const html = `<div id="kv_TreeMenu1">\r\n${show('html')}</div>\r\n`;
    for (const site of ['layer', 'plain']) {
        // The page for every visitor runs it once the deferred scripts have run.
        const script = site === 'plain' ? `<script>\r\n${ready}</script>\r\n`
            : `<script>\r\ndocument.addEventListener('DOMContentLoaded', function ()\r\n{\r\n${ready}});\r\n</script>\r\n`;
        const page = fs.readFileSync(path.join(sites[site].folder, 'index.html'), 'utf8');
        for (const [what, text] of [['css', css], ['script', script], ['html', html]])
            assert.ok(page.includes(text), `${site}: ${what}`);
    }
});
