// The published example with labels longer than a phone's line (a folder's and a link's under it), in
// headless Chromium at 320 pixels and in a 1280-pixel window at 400 % zoom: the labels wrap inside the menu's
// box, with and without JavaScript, nothing is cut and nothing scrolls sideways; with scripts a label's lines
// start where its first line does and break between words.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { EXAMPLE, MENU, artifacts, branch, launchChromium, longLabelsRecord, publish, serve, work } from './published-site.mjs';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const LIMIT = { timeout: 5 * 60 * 1000 };
const FOLDER = 'Rechtliches, Datenschutz und Allgemeine Geschäftsbedingungen';
const LINK = 'Allgemeine Geschäftsbedingungen und Widerrufsbelehrung für Bestellungen im Online-Shop';
// A phone, and a 1280 × 720 window zoomed to 400 %: the same 320 pixels of the page, four screen pixels each.
const VIEWS = [['320 pixels', { viewport: { width: 320, height: 640 } }],
    ['1280 pixels at 400 %', { viewport: { width: 1280 / 4, height: 720 / 4 }, deviceScaleFactor: 4 }]];

let browser;
let site;

before(async () => {
    fs.rmSync(work, { recursive: true, force: true });
    const record = longLabelsRecord(path.join(work, 'long-labels.bin'));
    site = await serve(publish(path.join(work, 'page'), ['--record', record, ...EXAMPLE.slice(2), '--lang', 'de']));
    browser = await launchChromium();
}, LIMIT);

after(async () => {
    await browser?.close();
    await site?.close();
});

// The menu's box and what its content needs, and each line of the two long labels.
async function layout(page) {
    return page.evaluate(([folder, link]) => {
        const box = document.querySelector('#kv_TreeMenu1');
        const inner = box.getBoundingClientRect();
        const lines = (wanted) => {
            const li = [...box.querySelectorAll('li')].find((e) => [...e.childNodes].filter((n) => n.localName !== 'ul')
                .map((n) => n.textContent).join('').replace(/\s+/g, ' ').trim() === wanted);
            const range = document.createRange();
            const label = [...li.childNodes].find((n) => n.nodeType === Node.ELEMENT_NODE
                ? n.matches('span.treemenu-label, a[href]:not(.treemenu_folder)') : n.textContent.trim());
            range.selectNodeContents(label);
            // One rectangle per line (a line of a link's text and its arrow, say, are one).
            const rects = [];
            for (const r of range.getClientRects()) {
                const same = rects.find((line) => Math.abs(line.top - r.top) < 2);
                if (same)
                    Object.assign(same, { left: Math.min(same.left, r.left), right: Math.max(same.right, r.right) });
                else
                    rects.push({ top: r.top, left: r.left, right: r.right });
            }
            return rects;
        };
        return {
            box: { left: inner.left + box.clientLeft, right: inner.left + box.clientLeft + box.clientWidth },
            scroll: [box.scrollWidth, box.clientWidth],
            page: [document.documentElement.scrollWidth, window.innerWidth],
            folder: lines(folder),
            link: lines(link),
            // The text of each line of the link, to see where its lines break.
            linkText: (() => {
                const a = [...box.querySelectorAll('a[href]')].find((e) => e.textContent.replace(/\s+/g, ' ').trim() === link);
                const text = a.firstChild;
                const words = [];
                const range = document.createRange();
                for (let i = 0; i < text.length; ++i) {
                    range.setStart(text, i);
                    range.setEnd(text, i + 1);
                    const top = Math.round(range.getBoundingClientRect().top);
                    if (!words.length || words[words.length - 1].top !== top)
                        words.push({ top, text: '' });
                    words[words.length - 1].text += text.data[i];
                }
                return words.map((w) => w.text);
            })(),
        };
    }, [FOLDER, LINK]);
}

for (const [view, options] of VIEWS) {
    for (const scripts of [true, false]) {
        test(`${view}, ${scripts ? 'with' : 'without'} JavaScript: long labels wrap inside the menu's box`, LIMIT, async () => {
            const page = await browser.newPage(options);
            await page.goto(site.url + 'index.html' + (scripts ? '' : '?nojs'));
            if (scripts) {
                await page.waitForSelector('nav.treemenu-ready', { state: 'attached' });
                await (await branch(page, FOLDER)).locator(':scope > a.treemenu_folder').click();
            }
            await page.evaluate(() => document.fonts.ready);
            const seen = await layout(page);
            const all = JSON.stringify(seen);
            assert.ok(seen.scroll[0] <= seen.scroll[1], `the menu scrolls sideways: ${all}`);
            assert.ok(seen.page[0] <= seen.page[1], `the page scrolls sideways: ${all}`);
            for (const label of ['folder', 'link']) {
                assert.ok(seen[label].length >= 2, `${label} on one line: ${all}`);
                for (const line of seen[label])
                    assert.ok(line.left >= seen.box.left && line.right <= seen.box.right + 0.5, `${label} cut: ${all}`);
            }
            if (scripts) {
                // Each line starts where the first does, and lines end between words.
                for (const label of ['folder', 'link'])
                    assert.ok(seen[label].every((line) => Math.abs(line.left - seen[label][0].left) < 0.5), `${label}: ${all}`);
                assert.equal(seen.linkText.join(''), LINK);
                assert.ok(seen.linkText.slice(0, -1).every((line) => line.endsWith(' ')), all);
            }
            await page.evaluate(axeSource);
            assert.deepEqual((await page.evaluate(() => axe.run())).violations.map((v) => v.id), [], view);
            if (scripts && !options.deviceScaleFactor)
                await page.locator('#kv_TreeMenu1').screenshot({ path: path.join(artifacts, 'published-menu-long-labels.png') });
            await page.close();
        });
    }
}

test('a label\'s no-break spaces become spaces, but for the spacers before the labels', LIMIT, async () => {
    const page = await browser.newPage();
    await page.goto(site.url + 'index.html');
    await page.waitForSelector('nav.treemenu-ready', { state: 'attached' });
    const texts = await page.locator(MENU).evaluate((menu) => {
        const walker = document.createTreeWalker(menu, NodeFilter.SHOW_TEXT);
        const found = { spacers: new Set(), labels: 0 };
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            if (node.parentNode.matches('span.treemenu_item, a.treemenu_folder'))
                found.spacers.add(node.data);
            else if (node.data.includes('\u00a0'))
                ++found.labels;
        }
        return { spacers: [...found.spacers], labels: found.labels };
    });
    assert.deepEqual(texts, { spacers: ['\u00a0'], labels: 0 });
    await page.close();
});
