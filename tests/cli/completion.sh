#!/bin/bash
# The bash completion of quilvane-cli, as installed, against the built program:
#   completion.sh COMPLETION_FILE PROGRAM_FOLDER
set -u
framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "bash-completion is not installed"; exit 77; }
# shellcheck source=/dev/null
source "$framework"
# shellcheck source=/dev/null
source "$1"
PATH=$2:$PATH

# What completing at the end of the line offers, sorted, one space after each (" " for nothing).
complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#1}
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _comp_quilvane_cli quilvane-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" \
        2>/dev/null # compopt speaks only inside a real completion
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' '
}

failed=0
expect() {
    local got
    got=$(complete_line "$1")
    if [[ $got != "$2" ]]; then
        echo "'$1': offered '$got', expected '$2'"
        failed=1
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir pics site
touch pics/a.jpg pics/notes.txt site/index.htm site/b.gif
# The jobs' journal of this test alone.
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config

expect 'quilvane-cli ' 'background history lowercase number recover undo '
expect 'quilvane-cli l' 'lowercase '
expect 'quilvane-cli --v' '--version '
expect 'quilvane-cli lowercase --f' '--folder= --from-stdin '
expect 'quilvane-cli lowercase -' '--dry-run --folder= --from-stdin --help --json --recursive --verbose --version '
expect 'quilvane-cli -n number --p' '--prefix= '
expect 'quilvane-cli background --image pics/' 'pics/a.jpg '
expect 'quilvane-cli background --image=pics/' 'pics/a.jpg '
expect 'quilvane-cli background site/' 'site/index.htm '
expect 'quilvane-cli lowercase --folder ' 'pics site '
expect 'quilvane-cli number --prefix ' ' '
expect 'quilvane-cli number --prefix x site/' 'site/b.gif site/index.htm '
expect 'quilvane-cli recover --' '--finish --help --job= --json --rollback --verbose --version '
expect 'quilvane-cli history --' '--help --job= --json --keep-days= --keep-jobs= --version '
expect 'quilvane-cli number --sort ' 'given mtime name natural size '
expect 'quilvane-cli number --sort=n' 'name natural '
expect 'quilvane-cli number --start ' ' '
expect 'quilvane-cli undo ' ' '
# A job's ID, from the history.
quilvane-cli number --prefix n site/b.gif >/dev/null 2>&1
id=$(LC_ALL=C quilvane-cli history | awk '$1 ~ /^[0-9]/ { print $1 }')
expect 'quilvane-cli undo --job ' "$id "
expect 'quilvane-cli history ' "$id "
exit $failed
