// The page of the editor's File > Preview in browser, as the display test kept it from the editor's own
// folder, opened in headless Chromium: the example menu, a branch opening on a click, and every
// file it asks for there, jQuery and the icon font among them.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { MENU, artifacts, branch, launchChromium, serve } from './published-site.mjs';

const folder = process.env.RAMULET_PREVIEW_PAGE;
let server;
let browser;

before(async () => {
    server = await serve(folder);
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    await server?.close();
});

const visibleTexts = (page) => page.locator(`${MENU} a[href]:not(.treemenu_folder)`).filter({ visible: true })
    .evaluateAll((links) => links.map((a) => a.textContent.replace(/\s+/g, ' ').trim()));

test('the preview is the menu as published, with its script and files', async () => {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => document.querySelectorAll('li.tree-item').length > 0);
    // The example's top level, its branches closed at load as the published page closes them (no current page).
    assert.deepEqual(await visibleTexts(page), ['Produkte', 'Kontakt', 'Presse']);
    await (await branch(page, 'Über uns')).locator(':scope > a.treemenu_folder').click();
    await page.waitForFunction((menu) => [...document.querySelectorAll(`${menu} a`)]
        .some((a) => a.textContent.trim() === 'Startseite' && a.offsetParent !== null), MENU);
    assert.deepEqual(await visibleTexts(page), ['Startseite', 'Team & Geschichte', 'Preisliste <2024>', 'Produkte', 'Kontakt', 'Presse']);
    await page.screenshot({ path: path.join(artifacts, 'editor-preview.png') });
    const missing = server.served.filter((r) => r.status !== 200 && r.name !== 'favicon.ico');
    assert.deepEqual(missing, []);
    assert.ok(server.served.some((r) => r.name === 'jquery-1.12.4.min.js'));
    assert.ok(server.served.some((r) => r.name === 'fontawesome-webfont.woff2'));
});
