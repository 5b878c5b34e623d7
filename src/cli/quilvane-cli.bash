# bash completion for quilvane-cli                                  -*- shell-script -*-
# The commands and each command's options come from the program's own help, so they are
# always those of the installed program.

# The IDs of the journaled jobs.
_comp_quilvane_cli_jobs()
{
    COMPREPLY=($(compgen -W "$(LC_ALL=C "$1" history 2>/dev/null |
        awk '$1 ~ /^[0-9]/ { print $1 }')" -- "$cur"))
}

_comp_quilvane_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    local i command=
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && break
        if [[ ${words[i]} != -* ]]; then
            command=${words[i]}
            break
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version --dry-run --recursive --from-stdin' \
                -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$(LC_ALL=C "$1" --help 2>/dev/null |
                awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }')" -- "$cur"))
        fi
        return
    fi

    case $prev in
        --image)
            _filedir '@(gif|GIF|jpg|JPG|jpeg|JPEG)'
            return
            ;;
        --folder)
            _filedir -d
            return
            ;;
        --prefix | --name | --keep-days | --keep-jobs | --start)
            return
            ;;
        --job)
            _comp_quilvane_cli_jobs "$1"
            return
            ;;
        --sort)
            # The values the help lists after the option's text: "a|b|c".
            COMPREPLY=($(compgen -W "$(LC_ALL=C "$1" "$command" --help 2>/dev/null |
                awk -v option="$prev=" 'index($0, option) && $NF ~ /[|]/ {
                    gsub(/[|]/, " ", $NF); print $NF }')" -- "$cur"))
            return
            ;;
    esac
    $split && return

    local after_dashes=
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && after_dashes=1
    done
    if [[ $cur == -* && -z $after_dashes ]]; then
        COMPREPLY=($(compgen -W "$(LC_ALL=C "$1" "$command" --help 2>/dev/null |
            sed -n 's/^ *\(-., \)\{0,1\}\(--[a-z-]*=\{0,1\}\).*/\2/p')" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    case $command in
        background) _filedir '@(htm|html|HTM|HTML)' ;;
        history) _comp_quilvane_cli_jobs "$1" ;;
        recover | undo) ;; # no files
        *) _filedir ;;
    esac
} &&
    complete -F _comp_quilvane_cli quilvane-cli

# ex: filetype=sh
