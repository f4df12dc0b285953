// What the browser tests share: publishing with the reference host, serving the published folder over
// HTTP, and headless Chromium.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const source = process.env.RAMULET_SOURCE_DIR;
export const work = process.env.RAMULET_WORK;
export const artifacts = process.env.RAMULET_ARTIFACTS;

// Publishes into a fresh folder of the work folder; the host's standard error is returned for its warnings.
export function publish(name, args) {
    const site = path.join(work, name);
    fs.rmSync(site, { recursive: true, force: true });
    fs.mkdirSync(work, { recursive: true });
    const run = spawnSync('wine', [process.env.CORVANE_HOST, 'publish', '--assets', path.join(source, 'node_modules'),
        '--out', site, ...args], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    return { site, stderr: run.stderr };
}

// Files of the published folder; any other path is a page that does not exist (but can be navigated to).
export async function serve(site) {
    const served = [];
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.ttf': 'font/ttf',
        '.pdf': 'application/pdf' };
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '');
        const file = path.join(site, name || 'index.html');
        const found = file.startsWith(site + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile();
        served.push({ name, status: found ? 200 : 404 });
        response.writeHead(found ? 200 : 404,
            { 'Content-Type': found ? types[path.extname(file)] || 'application/octet-stream' : 'text/html' });
        response.end(found ? fs.readFileSync(file) : '<!DOCTYPE html><title>not published</title>');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        baseUrl: `http://127.0.0.1:${server.address().port}/`,
        served,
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

export function launchBrowser() {
    return chromium.launch({
        executablePath: chromiumOnPath(),
        headless: true,
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
    });
}
