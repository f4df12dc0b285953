// The published example page where the icon font does not arrive (blocked by a setting, an extension or a
// data saver) or arrives late, in a Chromium that has no copy of the font of its own: a machine's installed
// Font Awesome is hidden from it. Open and closed branches still look different, the font's glyphs take
// over once it has loaded, and nothing moves when they do.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { PNG } from 'pngjs';
import { EXAMPLE, MENU, branch, launchChromium, publish, serve, work } from './published-site.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const LIMIT = { timeout: 5 * 60 * 1000 };
const FONT = /fontawesome-webfont\.(woff2|ttf)$/;

let browser;
let site;
let late;

// The system's fonts less every copy of the icon font that fontconfig knows.
function fontsWithoutIconFont() {
    const files = execFileSync('fc-list', ['FontAwesome', 'file'], { encoding: 'utf8' }).split('\n')
        .map((line) => line.replace(/:\s*$/, '')).filter(Boolean);
    const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
    const conf = path.join(work, 'fonts.conf');
    fs.writeFileSync(conf, ['<?xml version="1.0"?>', '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">', '<fontconfig>',
        '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>',
        `  <cachedir>${escape(path.join(work, 'fontconfig-cache'))}</cachedir>`,
        '  <selectfont><rejectfont>', ...files.map((file) => `    <glob>${escape(file)}</glob>`), '  </rejectfont></selectfont>',
        '</fontconfig>', ''].join('\n'));
    const left = execFileSync('fc-list', ['FontAwesome', 'file'], { encoding: 'utf8', env: { ...process.env, FONTCONFIG_FILE: conf } });
    assert.equal(left.trim(), '', `${conf} still offers the icon font`);
    return conf;
}

before(async () => {
    fs.rmSync(work, { recursive: true, force: true });
    fs.mkdirSync(work, { recursive: true });
    const folder = publish(path.join(work, 'page'), [...EXAMPLE, '--lang', 'de']);
    site = await serve(folder);
    late = await serve(folder, { hold: ['fontawesome-webfont.woff2'] });
    browser = await launchChromium({ FONTCONFIG_FILE: fontsWithoutIconFont() });
}, LIMIT);

after(async () => {
    await browser?.close();
    await site?.close();
    await late?.close();
});

async function open(server, { blocked }) {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
    if (blocked)
        await page.route(FONT, (route) => route.abort('blockedbyclient'));
    await page.goto(server.url + 'index.html', { waitUntil: 'commit' });
    await page.waitForSelector('nav.treemenu-ready', { state: 'attached' });
    return page;
}

// What each fold icon draws, where it and its branch's label are, and whether its font is in use.
async function icons(page) {
    return page.evaluate(() => ({
        font: document.documentElement.classList.contains('treemenu-icon-font'),
        icons: [...document.querySelectorAll('#TreeMenu1 li.tree-item')].filter((li) => li.offsetParent).map((li) => {
            const icon = li.querySelector(':scope > i');
            const label = li.querySelector(':scope > .treemenu-label, :scope > a[href]');
            const box = icon.getBoundingClientRect();
            return { content: getComputedStyle(icon, '::before').content, icon: [box.left, box.top, box.width, box.height],
                label: [label.getBoundingClientRect().left, label.getBoundingClientRect().top] };
        }),
    }));
}

// The pixels of an icon's box.
async function drawn(page, label) {
    const box = await (await branch(page, label)).locator(':scope > i').boundingBox();
    return PNG.sync.read(await page.screenshot({ clip: box })).data;
}

test('the browser has no copy of the icon font of its own', LIMIT, async () => {
    const page = await browser.newPage();
    await page.goto(site.url + 'index.html');
    for (const name of ['FontAwesome', 'FontAwesome Regular']) {
        const found = await page.evaluate((local) => new FontFace('probe', `local("${local}")`).load().then(() => true, () => false), name);
        assert.equal(found, false, name);
    }
    await page.close();
});

test('with the font blocked, open and closed branches look different, and stay so', LIMIT, async () => {
    const page = await open(site, { blocked: true });
    await page.waitForLoadState('load');
    await page.evaluate(() => document.fonts.ready);
    assert.deepEqual(await page.evaluate(() => [...document.fonts].map((face) => face.status)), ['error']);
    const blocked = await icons(page);
    // Über uns holds the current page and is open; Produkte is closed.
    assert.deepEqual([blocked.font, ...blocked.icons.map((icon) => icon.content)], [false, '"−" / ""', '"+" / ""']);
    assert.notDeepEqual(await drawn(page, 'Über uns'), await drawn(page, 'Produkte'));
    const closed = await drawn(page, 'Produkte');
    await (await branch(page, 'Produkte')).locator(':scope > i').click();
    assert.equal((await icons(page)).icons[1].content, '"−" / ""');
    assert.deepEqual(await drawn(page, 'Produkte'), await drawn(page, 'Über uns'));
    assert.notDeepEqual(await drawn(page, 'Produkte'), closed);
    await page.evaluate(axeSource);
    assert.deepEqual((await page.evaluate(() => axe.run())).violations.map((v) => v.id), []);
    await page.close();

    // The same places as where the font has loaded.
    const loaded = await open(site, { blocked: false });
    await loaded.waitForSelector('html.treemenu-icon-font', { state: 'attached' });
    const withFont = await icons(loaded);
    assert.deepEqual(withFont.icons.map((icon) => icon.content), ['"\uf056" / ""', '"\uf055" / ""']);
    assert.deepEqual(withFont.icons.map(({ icon, label }) => ({ icon, label })), blocked.icons.map(({ icon, label }) => ({ icon, label })));
    await loaded.close();
});

test('a font that arrives late takes over from the stand-in without moving anything', LIMIT, async () => {
    const page = await open(late, { blocked: false });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const before = await icons(page);
    assert.deepEqual([before.font, ...before.icons.map((icon) => icon.content)], [false, '"−" / ""', '"+" / ""']);
    late.release();
    await page.waitForSelector('html.treemenu-icon-font', { state: 'attached' });
    const afterwards = await icons(page);
    assert.deepEqual(afterwards.icons.map((icon) => icon.content), ['"\uf056" / ""', '"\uf055" / ""']);
    assert.deepEqual(afterwards.icons.map(({ icon, label }) => ({ icon, label })), before.icons.map(({ icon, label }) => ({ icon, label })));
    await page.close();
});
