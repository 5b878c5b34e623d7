#!/bin/bash
# The zsh or fish completion of quilvane-cli, as installed, against the built program:
#   shellcompletion.sh zsh|fish COMPLETION PROGRAM_FOLDER
# COMPLETION is zsh's function folder, or fish's file. Every command and option the program's
# help names must be offered, and the values and files each one takes.
set -u
shell=$1 completion=$2
command -v "$shell" >/dev/null || { echo "$shell is not installed"; exit 77; }
PATH=$3:$PATH
here=$(cd "$(dirname "$0")" && pwd)

# What completing at the end of the line offers: sorted, without a folder's part, a trailing
# "/" or "=", one space after each (" " for nothing).
complete_line() {
    if [[ $shell == zsh ]]; then
        zsh -f "$here/zshcomplete.zsh" "$completion" "$1"
    else
        fish --no-config -c "source '$completion'; complete -C '$1'" | cut -f1
    fi | sed -e 's#[/=]$##' -e 's#.*/##' -e '/^$/d' | LC_ALL=C sort -u | tr '\n' ' '
}

failed=0
expect() {
    local got
    got=$(complete_line "$1")
    if [[ ${got:- } != "$2" ]]; then
        echo "$shell, '$1': offered '$got', expected '$2'"
        failed=1
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files/pics" "$work/files/site"
cd "$work/files" || exit 1
touch pics/a.jpg pics/notes.txt site/index.htm site/b.gif
# The jobs' journal of this test alone, out of the way of the folders offered.
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config

# The commands and each one's long options, as the program's help names them.
commands=$(LC_ALL=C quilvane-cli --help | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }' |
    LC_ALL=C sort | tr '\n' ' ')
[[ -n $commands ]] || { echo "no commands in quilvane-cli --help"; exit 1; }
expect 'quilvane-cli ' "$commands"
for name in $commands; do
    options=$(LC_ALL=C quilvane-cli "$name" --help |
        sed -n 's/^ *\(-., \)\{0,1\}--\([a-z-]*\).*/--\2/p' | LC_ALL=C sort -u | tr '\n' ' ')
    expect "quilvane-cli $name --" "$options"
done

expect 'quilvane-cli l' 'lowercase '
expect 'quilvane-cli --v' '--version '
expect 'quilvane-cli lowercase --f' '--folder --from-stdin '
expect 'quilvane-cli number --p' '--prefix '
expect 'quilvane-cli background --image pics/' 'a.jpg '
expect 'quilvane-cli background --image=pics/' 'a.jpg '
expect 'quilvane-cli background site/' 'index.htm '
expect 'quilvane-cli lowercase --folder ' 'pics site '
expect 'quilvane-cli number --prefix ' ' '
expect 'quilvane-cli number --prefix x site/' 'b.gif index.htm '
expect 'quilvane-cli number --sort ' 'given mtime name natural size '
expect 'quilvane-cli number --start ' ' '
# No files where a command takes none (zsh offers the options instead).
got=$(complete_line 'quilvane-cli undo ')
[[ " $got" != *' pics '* && " $got" != *' site '* ]] || { echo "$shell, 'quilvane-cli undo ': offered files: $got"; failed=1; }
# A job's ID, from the history.
quilvane-cli number --prefix n site/b.gif >/dev/null 2>&1
id=$(LC_ALL=C quilvane-cli history | awk '$1 ~ /^[0-9]/ { print $1 }')
expect 'quilvane-cli undo --job ' "$id "
expect 'quilvane-cli history ' "$id "
exit $failed
