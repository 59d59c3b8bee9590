// Turns the installed third-party packages into the files that published
// pages load: jQuery, the jQuery UI effect files and SWFObject, minified
// where the file name says so and pure ASCII.
//   node build-support-files.js <node_modules folder> <output folder>
'use strict';

const fs = require('fs');
const path = require('path');

const modules = process.argv[2];
const output = process.argv[3];
if (!modules || !output) {
    console.error('usage: node build-support-files.js <node_modules> <output folder>');
    process.exit(2);
}

const UglifyJS = require(path.join(modules, 'uglify-js'));

function read(relative) {
    return fs.readFileSync(path.join(modules, relative), 'utf8');
}

// The packages wrap the browser code for a module loader; a page loads it
// as a plain script, so those lines go.
function dropModuleLines(code) {
    return code
        .split('\n')
        .filter((line) => !/^\s*(var\s+jQuery\s*=\s*)?require\(\s*'[^']*'\s*\);\s*$/.test(line))
        .join('\n')
        .replace(/;?\s*module\.exports\s*=\s*[A-Za-z_$][\w$]*\s*;?\s*$/, ';\n');
}

function minify(name, code) {
    const result = UglifyJS.minify(code, {
        compress: { arrows: false },
        module: false,
        mangle: true,
        output: { ascii_only: true, comments: /^!/ },
    });
    if (result.error) {
        throw new Error(name + ': ' + result.error.message);
    }
    return result.code + '\n';
}

function write(name, text) {
    for (let i = 0; i < text.length; i++) {
        if (text.charCodeAt(i) > 127) {
            throw new Error(name + ': not ASCII at offset ' + i);
        }
    }
    fs.writeFileSync(path.join(output, name), text, { encoding: 'latin1' });
}

fs.mkdirSync(output, { recursive: true });

write('jquery-1.7.2.min.js', minify('jquery', read('jquery/tmp/jquery.js')));

const effects = ['blind', 'bounce', 'clip', 'drop', 'explode', 'fade', 'fold', 'highlight',
                 'pulsate', 'scale', 'shake', 'slide', 'transfer'];
write('jquery.effects.core.min.js', minify('effect', dropModuleLines(read('jquery-ui/effect.js'))));
for (const effect of effects) {
    const file = 'jquery-ui/effect-' + effect + '.js';
    write('jquery.effects.' + effect + '.min.js', minify(effect, dropModuleLines(read(file))));
}

// SWFObject is published already minified; only the module line goes.
const swf = dropModuleLines(read('swfobject/index.js'));
if (!/var swfobject=function\(\)/.test(swf)) {
    throw new Error('swfobject: unexpected package content');
}
write('swfobject.js', swf.replace(/\s*$/, '\n'));
