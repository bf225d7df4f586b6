#!/bin/sh
# Drives Quillet under a virtual X server the way a person would, with the
# keyboard and the mouse, and fails when the window does not appear or does
# not react. Screenshots of every step go to the output folder.
#
#   gui-check.sh PATH/TO/quillet OUTPUT-FOLDER
#
# Needs Xvfb (xvfb), xdotool, import, compare and convert (imagemagick),
# xclip, xprop and xdpyinfo (x11-utils).
set -eu

quillet=${1:?usage: gui-check.sh PATH/TO/quillet OUTPUT-FOLDER}
out=${2:?usage: gui-check.sh PATH/TO/quillet OUTPUT-FOLDER}

say() { echo "gui-check: $*"; }
fail() {
    echo "gui-check: FAILED: $*" >&2
    if [ -n "${tmp:-}" ] && [ -s "$tmp/quillet.log" ]; then
        echo "gui-check: the program said:" >&2
        sed 's/^/  /' "$tmp/quillet.log" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool import compare convert xclip xprop xdpyinfo; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is missing (Debian packages: xvfb xdotool imagemagick xclip x11-utils)"
done
[ -x "$quillet" ] || fail "no program at $quillet"

mkdir -p "$out"
rm -f "$out"/gui-*.png
tmp=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A display of our own, whatever number is free.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$tmp/display" ]; do
    i=$((i + 1))
    [ $i -le 100 ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$tmp/display")
export DISPLAY
say "display $DISPLAY"

# The program runs as on a desktop, with a home and settings of its own.
mkdir -p "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/runtime"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY || true
settings="$tmp/settings"
"$quillet" --settings "$settings" >"$tmp/quillet.log" 2>&1 &
app=$!

shot() { import -window root "$out/gui-$1.png"; }
# The number of pixels in which two screenshots differ.
differ() { compare -metric AE "$out/gui-$1.png" "$out/gui-$2.png" null: 2>&1 || true; }
alive() { kill -0 "$app" 2>/dev/null || fail "the program ended unexpectedly"; }
# The program ends by itself within ten seconds, with status 0; $1 says when.
ends_well() {
    local n=0 status=0
    while kill -0 "$app" 2>/dev/null; do
        n=$((n + 1))
        [ $n -le 100 ] || fail "the program did not end $1"
        sleep 0.1
    done
    wait "$app" || status=$?
    app=
    [ "$status" -eq 0 ] || fail "the program ended with status $status $1"
}
# Waits up to $2 tenths of a second for a visible window whose name matches $1.
window_named() {
    n=0
    while :; do
        alive
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        n=$((n + 1))
        [ $n -le "$2" ] || return 1
        sleep 0.1
    done
}
# Waits for the window $1 to be named $2.
title_becomes() {
    n=0
    while [ "$(xdotool getwindowname "$1" 2>/dev/null || true)" != "$2" ]; do
        n=$((n + 1))
        [ $n -le 50 ] || return 1
        sleep 0.1
    done
}
keys() { xdotool key --delay 60 "$@"; sleep 0.4; }
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
# Waits up to five seconds for the clipboard to hold $1; prints what it holds.
clipboard_becomes() {
    n=0
    while c=$(clipboard) && [ "$c" != "$1" ] && [ $n -lt 50 ]; do
        n=$((n + 1))
        sleep 0.1
    done
    echo "$c"
}
# Takes screenshot $2 until it differs from $1, for up to five seconds.
shot_differing() {
    n=0
    while shot "$2" && [ "$(differ "$1" "$2")" = 0 ]; do
        n=$((n + 1))
        [ $n -le 25 ] || return 1
        sleep 0.2
    done
}

# 1. The main window appears.
main=$(window_named '^Quillet$' 200) || fail "the main window «Quillet» did not appear within 20 s"
say "main window $main"
sleep 1
shot 1-start
if xprop -id "$main" _NET_WM_ICON 2>/dev/null | grep -q '='; then
    say "the main window has an icon"
else
    say "note: the main window has no icon of its own"
fi

# 2. Typing goes into the document.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool windowfocus --sync "$main"
xdotool mousemove --window "$main" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
sleep 0.3
xdotool type --delay 40 'hello quillet'
shot_differing 1-start 2-typed || fail "typing changed nothing on the screen"

# 3. Правка › Выделить все by its shortcut, then Формат › Регистр › Верхний
#    through the menu bar with the keyboard: Alt, to Формат (the HTML menu
#    between is disabled and passed over), down to Регистр, into it, Enter.
keys ctrl+a
keys alt
keys Right Right Right Down Down Right
shot_differing 2-typed 3-menu || fail "the menu did not open"
keys Return
shot 4-upper
keys ctrl+a ctrl+c
text=$(clipboard_becomes "HELLO QUILLET")
[ "$text" = "HELLO QUILLET" ] || fail "Формат › Регистр › Верхний gave «$text», not «HELLO QUILLET»"
say "the document reads «$text»"

# 3a. A click on Ж (bold) in the bar, then typing: the text goes into the
#     document, not to the button. Ж stands 424 to 449 pixels from the
#     window's left at 96 dpi; the bar's row is below the menu bar.
keys ctrl+End
xdotool mousemove --window "$main" 436 36 click 1
sleep 0.3
xdotool type --delay 40 'z'
sleep 0.3
keys ctrl+a ctrl+c
text=$(clipboard_becomes "HELLO QUILLETz")
[ "$text" = "HELLO QUILLETz" ] || fail "typing after a click on Ж gave «$text», not «HELLO QUILLETz»"
say "typing after a bar button lands in the document"
shot 4a-after-bold
keys ctrl+End

# 3a'. Esc in the size box takes the keyboard back to the text. The box
#      stands about 360 to 405 pixels from the window's left.
xdotool mousemove --window "$main" 380 36 click 1
sleep 0.3
keys Escape
xdotool type --delay 40 'w'
sleep 0.3
keys ctrl+a ctrl+c
text=$(clipboard_becomes "HELLO QUILLETzw")
[ "$text" = "HELLO QUILLETzw" ] || fail "typing after Esc in the size box gave «$text», not «HELLO QUILLETzw»"
say "Esc in the size box hands the keyboard back to the document"
keys ctrl+End

# A small crop of the window's screenshot, and what it holds: the share of
# pure white pixels, and the count of dark (text) pixels.
crop_white() { convert "$out/gui-$1.png" -crop "$2" -fill black +opaque white -format '%[fx:mean]' info:; }
crop_dark() { convert "$out/gui-$1.png" -crop "$2" -colorspace gray -threshold 40% -negate -format '%[fx:int(mean*w*h)]' info:; }
# Where the bar's buttons stand, left of the font box, just below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$main")"
barrow="200x8+$((X + 4))+$((Y + 30))"

# 3b. Вид › Панель форматирования off: the bar goes and the document's first
#     line takes its row; on again, the bar is back.
shot 4b-bar-shown
keys alt
keys Right Right Down Down Down Return
shot 4c-bar-hidden
white=$(crop_white 4c-bar-hidden "$barrow")
dark=$(crop_dark 4c-bar-hidden "$barrow")
before=$(crop_white 4b-bar-shown "$barrow")
awk -v a="$white" -v b="$before" 'BEGIN { exit !(a > 0.5 && a > b + 0.3) }' && [ "$dark" -gt 5 ] ||
    fail "with the bar hidden its row shows no document text (white $before, then $white; dark $dark)"
say "with the bar hidden the first line is at the top"
keys alt
keys Right Right Down Down Down Return
shot_differing 4c-bar-hidden 4d-bar-back || fail "showing the bar again changed nothing"

# 3c. Вид › Цвет фона, then Escape (Cancel): the background stays white.
keys alt
keys Right Right Down Return
window_named '^Выбор цвета$' 50 >/dev/null || fail "Вид › Цвет фона showed no colour dialog"
shot 4e-colour-dialog
keys Escape
if window_named '^Выбор цвета$' 5 >/dev/null; then
    fail "Escape left the colour dialog open"
fi
shot 4f-colour-cancelled
docspot="1x1+$((X + WIDTH / 2))+$((Y + HEIGHT / 2))"
[ "$(crop_white 4f-colour-cancelled "$docspot")" = 1 ] ||
    fail "cancelling the colour dialog changed the background"
say "a cancelled colour dialog keeps the background"
# With no window manager the closed dialog leaves the X focus nowhere.
xdotool windowfocus --sync "$main"

# 3d. Save under the name of a file that is there: the dialog asks whether
#     to replace it; «Да» clicked with the mouse writes the file, and the
#     keyboard is back in the document.
printf 'old' >"$tmp/home/exists.txt"
keys ctrl+t
window_named '^Сохранить как$' 50 >/dev/null || fail "Ctrl+T on a new document showed no save dialog"
sleep 0.5
xdotool type --delay 20 "$tmp/home/exists.txt"
keys Return
# The question has the dialog's title; it is the smaller of the two.
question=
n=0
while [ -z "$question" ] && [ $n -lt 50 ]; do
    for w in $(xdotool search --onlyvisible --name '^Сохранить как$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -lt 500 ] && question=$w
    done
    n=$((n + 1))
    sleep 0.1
done
[ -n "$question" ] || fail "saving over a file that is there did not ask"
shot 4g-replace-question
# «Да» stands left of «Нет», at the bottom of the box.
eval "$(xdotool getwindowgeometry --shell "$question")"
xdotool mousemove --window "$question" $((WIDTH * 35 / 100)) $((HEIGHT * 78 / 100)) click 1
n=0
while [ "$(cat "$tmp/home/exists.txt")" = old ] && [ $n -lt 50 ]; do
    n=$((n + 1))
    sleep 0.1
done
[ "$(cat "$tmp/home/exists.txt")" != old ] || fail "«Да» clicked in the question did not write the file"
sleep 0.5
xdotool type --delay 40 'v'
sleep 0.3
keys ctrl+a ctrl+c
text=$(clipboard_becomes "HELLO QUILLETzwv")
[ "$text" = "HELLO QUILLETzwv" ] || fail "typing after the replace question gave «$text», not «HELLO QUILLETzwv»"
say "after the replace question, clicked, the keyboard is in the document"
shot 4h-after-question
keys ctrl+End

# 4. Файл › Новый HTML with the keyboard: it asks about the changed
#    document first; No lets it go, and the title says HTML.
keys alt
keys Down Down Return
window_named '^Quillet$' 50 >/dev/null || fail "Файл › Новый HTML did not ask to save the changed document"
sleep 0.3
keys Cyrillic_en  # the No button, «Нет»
title_becomes "$main" "Quillet HTML Mode" ||
    fail "Файл › Новый HTML left the title «$(xdotool getwindowname "$main")»"
shot 5-html
say "the title reads «Quillet HTML Mode»"

# 5. Справка › О программе by its shortcut; a key changes its colours.
#    (With no window manager, the closed question hands the focus back to
#    no one.)
xdotool windowfocus --sync "$main"
keys ctrl+F1
box=$(window_named '^О программе$' 50) || fail "Ctrl+F1 did not show «О программе»"
sleep 0.5
shot 6-about
xprop -id "$box" _NET_WM_ICON 2>/dev/null | grep -q '=' || fail "the about box has no icon"
# It opens over the main window, not in a corner of the screen.
eval "$(xdotool getwindowgeometry --shell "$box")"
bx=$((X + WIDTH / 2))
by=$((Y + HEIGHT / 2))
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$bx" -gt "$X" ] && [ "$bx" -lt $((X + WIDTH)) ] && [ "$by" -gt "$Y" ] && [ "$by" -lt $((Y + HEIGHT)) ] ||
    fail "the about box stands at its centre ${bx},${by}, not over the main window"
say "the about box opens over the main window"
xdotool windowfocus --sync "$box"
keys space
shot 7-about-key

# 6. Файл › Выход on a changed document asks to save; Escape (Cancel)
#    keeps the window, writes the settings and closes the about box.
xdotool windowfocus --sync "$main"
# The about box stands over the middle of the window: a click into the
# document at its top left, beside the box.
xdotool mousemove --window "$main" 40 70 click 1
xdotool type --delay 40 'x'
keys alt
keys Down Up Return
question=$(window_named '^Quillet$' 50) || fail "Файл › Выход did not ask to save the changed document"
shot 8-question
keys Escape
alive
[ -s "$settings" ] || fail "closing did not write the settings file"
[ "$(wc -l <"$settings")" -eq 8 ] || fail "the settings file does not hold eight lines"
if window_named '^О программе$' 5 >/dev/null; then
    fail "the about box stayed open after closing"
fi
say "Cancel kept the window and wrote the settings"

# 6a. The settings written on closing keep the white background.
[ "$(head -n 1 "$settings" | tr -d '\r')" = 16777215 ] ||
    fail "the settings file holds the background $(head -n 1 "$settings"), not white"

# 7. Again, answered No: the program ends, and ends well.
xdotool windowfocus --sync "$main"
keys alt
keys Down Up Return
window_named '^Quillet$' 50 >/dev/null || fail "the second Выход did not ask to save"
keys Cyrillic_en  # the No button, «Нет»
ends_well "after «No»"

# 8. A dark theme, as the desktop's GTK settings give it, worked from the
#    keyboard alone. No icon theme is found, so the bar shows the program's
#    own pictures, in the theme's text colour.
mkdir -p "$tmp/no-icons"
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark XDG_DATA_DIRS="$tmp/no-icons" \
    "$quillet" --settings "$settings" >"$tmp/quillet.log" 2>&1 &
app=$!
main=$(window_named '^Quillet$' 200) || fail "the main window did not appear in the dark theme"
sleep 1
xdotool windowfocus --sync "$main"
shot 9-dark
# Typed text is dark on the white page, whatever the theme's text colour.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool type --delay 40 'WWWWW'
sleep 0.4
shot 9a-dark-typed
dark=$(crop_dark 9a-dark-typed "200x40+$((X + 4))+$((Y + 46))")
[ "$dark" -gt 40 ] || fail "in the dark theme the typed text does not show on the white page (dark $dark)"
say "in the dark theme the text is dark on the white page"
keys ctrl+a Delete
shot 9-dark
keys F10
shot_differing 9-dark 10-dark-f10 || fail "F10 did not open the menu bar"
keys Escape Escape
# With the Latin layout active, Alt with the key of Ф (A) opens «Файл» too.
if command -v setxkbmap >/dev/null 2>&1; then
    setxkbmap -layout us,ru
    keys alt+a
    shot_differing 9-dark 10a-dark-latin-alt-a || fail "Alt+A in the Latin layout did not open «Файл»"
    keys Escape Escape
    setxkbmap -layout us
    say "access keys work by their keys in the Latin layout"
fi
# Alt with Ф, the access key of «Файл», opens that menu; its last item is Выход.
keys alt+Cyrillic_ef
shot_differing 9-dark 11-dark-alt-file || fail "Alt+Ф did not open «Файл»"
keys Up Return
ends_well "after Файл › Выход chosen by the keyboard in the dark theme"

# 9. Magnified twice, the window still fits the screen, close box and all.
QT_SCALE_FACTOR=2 "$quillet" --settings "$tmp/settings2" >"$tmp/quillet.log" 2>&1 &
app=$!
big=$(window_named '^Quillet$' 200) || fail "the magnified window did not appear"
sleep 1
shot 12-scale-2
eval "$(xdotool getwindowgeometry --shell "$big")"
screen=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')
sw=${screen% *}
sh=${screen#* }
[ "$X" -ge 0 ] && [ "$((X + WIDTH))" -le "$sw" ] && [ "$Y" -ge 0 ] && [ "$((Y + HEIGHT))" -le "$sh" ] ||
    fail "magnified twice the window stands at ${X},${Y} ${WIDTH}x${HEIGHT}, off the ${sw}x${sh} screen"
say "magnified twice the window fits the screen (${WIDTH}x${HEIGHT})"
kill "$app"
wait "$app" 2>/dev/null || true
app=
say "passed; screenshots in $out"
