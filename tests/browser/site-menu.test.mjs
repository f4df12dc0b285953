// A menu made from the example site (./corvane new --from-site), published with that site and opened in
// headless Chromium: the site's folders as branches, its pages as links in the site's order, the current
// page marked, each page reached through its link.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { MENU, artifacts, branch, launchChromium, publish, serve, source, work } from './published-site.mjs';

const siteText = path.join(source, 'examples/site.xml');
const record = path.join(work, 'site-menu.bin');
const folder = path.join(work, 'site');

// The example site's pages, in its order: [text, url]; the folder "Produkte" holds the page of that name.
const PAGES = [['Startseite', 'index.html'], ['Über uns', 'about.html'], ['Produkte', 'products.html'], ['Kontakt', 'contact.html']];

let server;
let baseUrl;
let browser;

before(async () => {
    fs.mkdirSync(work, { recursive: true });
    const made = spawnSync(path.join(source, 'corvane'), ['new', record, '--from-site', siteText],
        { encoding: 'utf8', timeout: 5 * 60 * 1000 });
    assert.ifError(made.error);
    assert.equal(made.status, 0, made.stderr);
    publish(folder, ['--record', record, '--site', siteText]);
    // Each page of the site is there to be followed to; the start page is the published one.
    for (const [text, url] of PAGES.slice(1))
        fs.writeFileSync(path.join(folder, url), `<!DOCTYPE html><meta charset="utf-8"><title>${text}</title>`);
    server = await serve(folder);
    baseUrl = server.url;
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    await server?.close();
});

async function openMenu() {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
    await page.goto(baseUrl + 'index.html');
    await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0);
    return page;
}

const visibleLinks = (page) => page.locator(`${MENU} a[href]:not(.treemenu_folder)`).filter({ visible: true })
    .evaluateAll((links) => links.map((a) => [a.textContent.replace(/\s+/g, ' ').trim(), a.getAttribute('href')]));

// A folder's row is its toggle: its anchor.
const toggle = async (page, label) => (await branch(page, label)).locator(':scope > a.treemenu_folder').click();

test('the site\'s folders are branches that open on the site\'s pages in its order', async () => {
    const page = await openMenu();
    // The branch of the current page (Startseite) is open at load.
    assert.deepEqual(await visibleLinks(page), [PAGES[0], PAGES[1], PAGES[3]]);
    await toggle(page, 'Produkte');
    assert.deepEqual(await visibleLinks(page), PAGES);
    // All four links, and no others, whatever is open.
    assert.deepEqual(await page.locator(`${MENU} a[href]:not(.treemenu_folder)`).evaluateAll((links) => links.map((a) => a.getAttribute('href'))),
        PAGES.map(([, url]) => url));
    if (artifacts) {
        fs.mkdirSync(artifacts, { recursive: true });
        await page.locator(MENU).screenshot({ path: path.join(artifacts, 'published-site-menu.png') });
    }
    await toggle(page, 'Café Ramulet');
    assert.deepEqual(await visibleLinks(page), []);
    await page.close();
});

test('the current page of the site is the one marked in the menu', async () => {
    const page = await openMenu();
    const current = await page.locator(`${MENU} a[aria-current="page"]`).evaluateAll((links) => links.map((a) => a.getAttribute('href')));
    assert.deepEqual(current, ['index.html']);
    await page.close();
});

test('each page is reached through its link', async () => {
    for (const [text, url] of PAGES) {
        const page = await openMenu();
        if (url === 'products.html')
            await toggle(page, 'Produkte');
        const link = page.locator(`${MENU} a[href="${url}"]`);
        await Promise.all([page.waitForURL(baseUrl + url), link.click()]);
        // The published page's title is the identifier by default.
        assert.equal(await page.title(), url === 'index.html' ? 'TreeMenu1' : text);
        await page.close();
    }
});
