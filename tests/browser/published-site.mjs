// What the browser tests share: the host run under Wine, a published folder served over HTTP, headless
// Chromium, and finding a menu item by its label.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const source = process.env.RAMULET_SOURCE_DIR;
export const work = process.env.RAMULET_WORK;
export const artifacts = process.env.RAMULET_ARTIFACTS;
export const MENU = '#TreeMenu1';

// The example project, as the object gets it for make demo.
export const EXAMPLE = ['--record', path.join(source, 'examples/menu-record.bin'), '--site', path.join(source, 'examples/site.xml'),
    '--folder', 'pdf|files', '--media', '1:600'];

// The example menu followed by 5,000 more items, one branch of them ("Archiv") 4,000 children long, beside
// the file it links.
export function largeRecord(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.copyFileSync(path.join(source, 'examples/preisliste-2024.pdf'), path.join(path.dirname(file), 'preisliste-2024.pdf'));
    const item = (text, url = '', children = []) => ({ m_strText: text, m_strURL: url, m_strTarget: '', m_strReserved: '',
        m_strTextCopy: '', m_bExpanded: 0, m_SubItems: children });
    const range = (n) => Array.from({ length: n }, (_, i) => i + 1);
    const menu = exampleMenu();
    menu.m_Items.push(
        item('Archiv', '', range(4000).map((n) => item(`Ausgabe ${n}`, `archiv/${n}.html`))),
        item('Katalog', 'katalog.html', range(20).map((g) => item(`Gruppe ${g}`, '',
            range(49).map((n) => item(`Artikel ${g}-${n}`, `katalog/${g}/${n}.html`))))));
    return importRecord(menu, file);
}

// The example menu followed by a folder whose label is longer than a phone's line, holding a link whose
// label is longer still, beside the file it links.
export function longLabelsRecord(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.copyFileSync(path.join(source, 'examples/preisliste-2024.pdf'), path.join(path.dirname(file), 'preisliste-2024.pdf'));
    const menu = exampleMenu();
    menu.m_Items.push({ m_strText: 'Rechtliches, Datenschutz und Allgemeine Geschäftsbedingungen', m_SubItems: [
        { m_strText: 'Allgemeine Geschäftsbedingungen und Widerrufsbelehrung für Bestellungen im Online-Shop', m_strURL: 'agb.html' }] });
    return importRecord(menu, file);
}

// The example menu as the JSON that ./corvane import takes (examples/menu-record.json, which imports as
// examples/menu-record.bin).
export function exampleMenu() {
    return JSON.parse(fs.readFileSync(path.join(source, 'examples/menu-record.json'), 'utf8'));
}

// The record of a menu, made by the project's own import; its JSON is kept beside it.
export function importRecord(menu, file) {
    fs.writeFileSync(`${file}.json`, JSON.stringify(menu));
    const made = spawnSync(path.join(source, 'corvane'), ['import', `${file}.json`, file], { encoding: 'utf8' });
    assert.equal(made.status, 0, made.stderr);
    return file;
}

// A host that does not finish within five minutes fails the test.
export function runHost(args) {
    const run = spawnSync('wine', [process.env.CORVANE_HOST, ...args], { encoding: 'utf8', timeout: 5 * 60 * 1000 });
    assert.ifError(run.error);
    assert.equal(run.status, 0, run.stderr);
    return run.stdout;
}

// Publishes into a fresh folder and returns it.
export function publish(folder, args) {
    fs.rmSync(folder, { recursive: true, force: true });
    fs.mkdirSync(path.dirname(folder), { recursive: true });
    runHost(['publish', '--assets', path.join(source, 'node_modules'), '--out', folder, ...args]);
    return folder;
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.ttf': 'font/ttf', '.woff2': 'font/woff2',
    '.pdf': 'application/pdf' };

// Files of the published folder; any other path is a page that does not exist (but can be navigated to).
// A query "?nojs" serves the page with a policy that lets none of its scripts run: a visitor without
// JavaScript, in a page that the test can still run scripts in. A query "?held" sends all of the page
// but its last line and holds that back until release() is called: the browser has drawn what it has
// and the document is not yet ready. The files named in hold are held back whole until release().
export async function serve(folder, { hold = [] } = {}) {
    const served = [];
    const held = [];
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://localhost');
        const name = decodeURIComponent(url.pathname).replace(/^\/+/, '');
        const file = path.join(folder, name || 'index.html');
        const found = file.startsWith(folder + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile();
        served.push({ name, status: found ? 200 : 404 });
        const headers = { 'Content-Type': found ? TYPES[path.extname(file)] || 'application/octet-stream' : 'text/html' };
        if (url.searchParams.has('nojs'))
            headers['Content-Security-Policy'] = "script-src 'none'";
        response.writeHead(found ? 200 : 404, headers);
        const body = found ? fs.readFileSync(file) : Buffer.from('<!DOCTYPE html><title>not published</title>');
        if (hold.includes(name))
            return held.push(() => response.end(body));
        if (!url.searchParams.has('held'))
            return response.end(body);
        const last = body.lastIndexOf('\n', body.length - 2) + 1;
        response.write(body.subarray(0, last));
        held.push(() => response.end(body.subarray(last)));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        served,
        release: () => held.splice(0).forEach((end) => end()),
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

function chromiumOnPath() {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        const candidate = path.join(dir, 'chromium');
        if (dir && fs.existsSync(candidate))
            return candidate;
    }
    throw new Error('chromium is not on PATH (tools/setup.sh installs it)');
}

// env: the browser's environment, where it differs from this process's.
export function launchChromium(env = {}) {
    return chromium.launch({
        executablePath: chromiumOnPath(),
        headless: true,
        env: { ...process.env, ...env },
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
    });
}

// For a page's init script: window.layoutShift sums the layout shifts not caused by input.
export function watchShifts() {
    window.layoutShift = 0;
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries())
            window.layoutShift += entry.hadRecentInput ? 0 : entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
}

// The list element whose own label (its text and its child elements' text but for its list and the link
// past it, non-breaking spaces as spaces) reads so.
export async function branch(page, label) {
    const items = page.locator(`${MENU} li`);
    const index = await items.evaluateAll((all, wanted) => all.findIndex((li) => {
        const own = [...li.childNodes].filter((node) => node.localName !== 'ul' && !node.classList?.contains('treemenu-skip'));
        return own.map((node) => node.textContent).join('').replace(/\s+/g, ' ').trim() === wanted;
    }), label);
    assert.ok(index >= 0, `no menu item "${label}"`);
    return items.nth(index);
}
