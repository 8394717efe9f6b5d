#!/usr/bin/env python3
"""Packs the generated content for the page in two: what the first screens need (a list of paths
or patterns), and the rest. Each pack is a .data file with its loader .js (Emscripten's file
packager), mounted at /assets. The content's review sheets are not packed: the game never reads them.
"""
import argparse
import fnmatch
import os
import subprocess
import sys

parser = argparse.ArgumentParser()
parser.add_argument('--packer', required=True)
parser.add_argument('--assets', required=True)
parser.add_argument('--first', required=True)
parser.add_argument('--out', required=True)
args = parser.parse_args()

patterns = []
with open(args.first) as listing:
    for line in listing:
        line = line.split('#', 1)[0].strip()
        if line:
            patterns.append(line)

files = []
for folder, dirs, names in os.walk(args.assets):
    dirs[:] = [d for d in dirs if d != 'review']
    for name in names:
        if name.startswith('.'):
            continue
        files.append(os.path.relpath(os.path.join(folder, name), args.assets))
files.sort()
if not files:
    sys.exit(f'pack-content: no content in {args.assets}')

first = [f for f in files if any(fnmatch.fnmatchcase(f, p) for p in patterns)]
rest = [f for f in files if f not in set(first)]
unmatched = [p for p in patterns if not any(fnmatch.fnmatchcase(f, p) for f in files)]
if unmatched:
    sys.exit('pack-content: nothing in the content matches ' + ', '.join(unmatched))

os.makedirs(args.out, exist_ok=True)
for name, chosen in (('first', first), ('rest', rest)):
    command = [sys.executable, args.packer, os.path.join(args.out, name + '.data'),
               '--js-output=' + os.path.join(args.out, name + '.js'), '--no-node']
    # "source@target": each file at /assets/<its path>; the packer runs from the content folder.
    command += ['--preload'] + [f'{f}@/assets/{f}' for f in chosen]
    subprocess.run(command, cwd=args.assets, check=True)
    size = os.path.getsize(os.path.join(args.out, name + '.data'))
    print(f'pack-content: {name}.data: {len(chosen)} files, {size} bytes')
