#!/bin/sh
# Compares the text Quillet reads from a corpus of .docx and .odt files with
# the text LibreOffice's converter gives, and times both.
#   tools/office-compare.sh CORPUS BUILD [WORK]
# CORPUS holds the files (any depth); BUILD is a build folder with
# bench/office/officetext; WORK (default: a temporary folder) keeps both
# sides' texts and the report. LibreOffice runs once per batch of files with
# a profile of its own; its conversion is what a user waits for when an
# office suite opens a file. Needs soffice (libreoffice-writer-nogui).
set -eu
corpus=$1
build=$2
work=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work/lo" "$work/quillet" "$work/quillet-without-frames"
find "$corpus" -type f \( -name '*.docx' -o -name '*.odt' \) | sort > "$work/files"
count=$(wc -l < "$work/files")

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
if [ ! -s "$work/lo.seconds" ]; then
    start=$(date +%s.%N)
    # 40 files a run: one that hangs LibreOffice costs its batch, not all.
    split -l 40 "$work/files" "$work/batch."
    for b in "$work"/batch.*; do
        tr '\n' '\0' < "$b" | xargs -0 timeout 600 soffice -env:UserInstallation=file://"$profile" \
            --headless --convert-to 'txt:Text (encoded):UTF8' --outdir "$work/lo" \
            >/dev/null 2>&1 || true
        rm -f "$b"
    done
    end=$(date +%s.%N)
    python3 -c "print($end - $start)" > "$work/lo.seconds"
fi

start=$(date +%s.%N)
tr '\n' '\0' < "$work/files" | xargs -0 "$build/bench/office/officetext" "$work/quillet" \
    > "$work/quillet.times" 2>/dev/null
end=$(date +%s.%N)
python3 -c "print($end - $start)" > "$work/quillet.seconds"

# LibreOffice's text export leaves out frames and text boxes, which Quillet
# shows after their paragraph: the second figure compares without them.
tr '\n' '\0' < "$work/files" | xargs -0 "$build/bench/office/officetext" --without-frames \
    "$work/quillet-without-frames" > /dev/null 2>&1
python3 "$here/office-compare.py" "$work" "$count" quillet
python3 "$here/office-compare.py" "$work" "$count" quillet-without-frames
