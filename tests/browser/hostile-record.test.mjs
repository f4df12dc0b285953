// A project file written to turn the published page against its visitors: links with character references
// and quotes, font families that open a comment or leave a string open. In Chromium the page must hold
// exactly the stored texts, style the menu as the clean record does, and run none of them as script.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { exampleMenu, importRecord, launchChromium, publish, serve, source, work } from './published-site.mjs';

const OPTIONS = ['--site', path.join(source, 'examples/site.xml'), '--folder', 'pdf|files', '--media', '1:600'];
// Leaf links of the example menu by item number: Espresso, Café crème, Tee, Kontakt.
const LINKS = {
    6: 'java&#x73;cript:window.ranScript=6',
    7: '&#106;avascript:window.ranScript=7',
    8: 'products.html?a=1&lt;b&gt;&amp;c',
    9: 'contact.html" onclick="window.ranScript=9" x="&quot;',
};
const FAMILIES = ['Arial/*', 'Arial*/', 'Arial"', "'Arial", '"Trebuchet MS", Arial"'];

let browser;
const servers = [];

// The example record with another font family, beside the file it links.
function hostileSite(family, index) {
    const record = path.join(work, `hostile-${index}.bin`);
    fs.copyFileSync(path.join(source, 'examples/preisliste-2024.pdf'), path.join(work, 'preisliste-2024.pdf'));
    importRecord({ ...exampleMenu(), m_strFontFamily: family }, record);
    const links = Object.entries(LINKS).flatMap(([n, link]) => ['--set-url', `${n}=${link}`]);
    return publish(path.join(work, `hostile-${index}`), ['--record', record, ...OPTIONS, ...links]);
}

before(async () => {
    fs.rmSync(work, { recursive: true, force: true });
    const sites = [publish(path.join(work, 'clean'), ['--record', path.join(source, 'examples/menu-record.bin'), ...OPTIONS])];
    FAMILIES.forEach((family, index) => sites.push(hostileSite(family, index)));
    for (const site of sites)
        servers.push(await serve(site));
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    for (const server of servers)
        await server.close();
});

async function withPage(server, width, body) {
    const page = await browser.newPage({ viewport: { width, height: 600 } });
    try {
        await page.goto(server.url + 'index.html');
        await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0);
        return await body(page);
    } finally {
        await page.close();
    }
}

// What the menu's style sheet sets, on every element of the menu and its connector pseudo-elements, and
// whether the font family's declaration is one the browser kept.
function menuStyles(page) {
    return page.evaluate(() => {
        const own = ['font-size', 'font-weight', 'font-style', 'line-height', 'color', 'background-color', 'margin-left',
            'margin-right', 'padding-left', 'padding-right', 'list-style-type', 'position', 'text-decoration-line',
            'cursor', 'overflow-x', 'overflow-y', 'border-left-width', 'border-left-style', 'border-left-color',
            'border-top-width', 'border-top-style', 'border-top-color'];
        const before = ['content', 'display', 'position', 'top', 'left', 'margin-top', 'background-color',
            'border-left-width', 'border-left-style', 'border-left-color', 'border-top-width', 'border-top-color'];
        const pick = (style, names) => names.map((name) => `${name}: ${style.getPropertyValue(name)}`);
        const wrapper = document.querySelector('#kv_TreeMenu1');
        const rule = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
            .find((r) => r.selectorText === '#TreeMenu1, #TreeMenu1 ul');
        return {
            familyKept: rule.style.getPropertyValue('font-family') !== '',
            elements: [wrapper, ...wrapper.querySelectorAll('*')].map((e) => ({
                element: e.localName,
                own: pick(getComputedStyle(e), own),
                before: pick(getComputedStyle(e, '::before'), before),
            })),
        };
    });
}

test('the menu is styled as the clean record styles it, whatever its font family holds', async () => {
    for (const width of [800, 500]) {
        const clean = await withPage(servers[0], width, menuStyles);
        assert.ok(clean.familyKept);
        for (const [index, family] of FAMILIES.entries())
            assert.deepEqual(await withPage(servers[index + 1], width, menuStyles), clean, `family ${family} at ${width} pixels`);
    }
});

// Every hostile site holds the same links.
test('links hold exactly the stored texts and none of them runs script', async () => {
    for (const server of servers.slice(1, 2)) {
        const handlers = await withPage(server, 800, (page) => page.evaluate(() =>
            [...document.querySelectorAll('#TreeMenu1 *')].flatMap((e) => [...e.attributes].map((x) => x.name))
                .filter((name) => name.startsWith('on'))));
        assert.deepEqual(handlers, [], 'no stored text became an event handler');
        for (const [number, link] of Object.entries(LINKS)) {
            await withPage(server, 800, async (page) => {
                const anchor = page.locator(`#TreeMenu1 a[href="${link.replaceAll('"', '\\"')}"]`);
                assert.equal(await anchor.count(), 1, `link ${number}`);
                const start = page.url();
                // Followed as a click follows it, also while its branch is closed.
                await anchor.evaluate((a) => a.click());
                await page.waitForURL((url) => url.href !== start, { timeout: 10000 }).catch(() => {});
                assert.equal(await page.evaluate(() => window.ranScript), undefined, `link ${number} ran script`);
                assert.notEqual(page.url(), start, `link ${number} is followed as an address`);
            });
        }
    }
});

// The site's current page is one of the hostile links: the layer writes it into a style rule and compares it
// in its script. Only that link is marked and its branch opened; every rule of the layer's style sheet holds.
test('a hostile current page marks only its own link and breaks no style rule', async () => {
    const xml = (text) => text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('"', '&quot;');
    const record = path.join(work, 'hostile-0.bin');
    const links = Object.entries(LINKS).flatMap(([n, link]) => ['--set-url', `${n}=${link}`]);
    const layerRules = (page) => page.evaluate(() => [...document.styleSheets].map((sheet) => sheet.cssRules.length));
    const clean = await withPage(servers[0], 800, layerRules);
    for (const number of [8, 9]) {
        const site = path.join(work, `current-${number}.xml`);
        fs.writeFileSync(site, `<site><page name="P" url="${xml(LINKS[number])}" current_page="true"/></site>`);
        const folder = publish(path.join(work, `current-${number}`), ['--record', record, ...OPTIONS, ...links, '--site', site]);
        const server = await serve(folder);
        try {
            const seen = await withPage(server, 800, async (page) => ({
                rules: await layerRules(page),
                current: await page.locator('#TreeMenu1 [aria-current]').evaluateAll((all) => all.map((a) => a.getAttribute('href'))),
                underlined: await page.locator('#TreeMenu1 a').evaluateAll((all) => all.filter((a) =>
                    getComputedStyle(a).textDecorationLine === 'underline').map((a) => a.getAttribute('href'))),
                handlers: await page.evaluate(() => [...document.querySelectorAll('*')].flatMap((e) =>
                    [...e.attributes].map((x) => x.name)).filter((name) => name.startsWith('on'))),
                ranScript: await page.evaluate(() => window.ranScript),
                open: await page.locator('#TreeMenu1 li li').filter({ visible: true }).count(),
            }));
            // Tee (8) is in the branch "Produkte", which opens; Kontakt (9) is in none. Every style sheet has as
            // many rules as the clean page's, whose current page is the example's.
            assert.deepEqual(seen, { rules: clean, current: [LINKS[number]], underlined: [LINKS[number]], handlers: [],
                ranScript: undefined, open: number === 8 ? 2 : 0 }, `link ${number}`);
        } finally {
            await server.close();
        }
    }
});
