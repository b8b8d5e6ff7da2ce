# bash completion of pelkaron-cli: its commands, the options of each command
# and the values of options that list theirs ("--method face-area|rows|...").
# All of it is read from the program's own --help, so it never falls behind the
# program; folders complete after options whose value is a DIR or FOLDER, files
# after FILE, and range files (*.qrd) where a command takes RANGE.qrd.

_pelkaron_cli_usage()
{
    # The usage of one command, or the list of commands without one.
    if [[ -n $2 ]]; then
        "$1" "$2" --help 2>/dev/null
    else
        "$1" --help 2>/dev/null
    fi
}

_pelkaron_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--data=DIR": bash splits the word at "=".
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    local cli=${COMP_WORDS[0]}
    cli=${cli/#\~/$HOME}
    [[ -x $cli ]] || cli=$(command -v pelkaron-cli) || return 0

    # The command is the first word that is not an option.
    local i cmd= positional=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        local w=${COMP_WORDS[i]}
        [[ $w == -* || $w == = ]] && continue
        [[ ${COMP_WORDS[i - 1]} == = ]] && continue
        if [[ -z $cmd ]]; then
            cmd=$w
        else
            ((positional++))
        fi
    done

    COMPREPLY=()
    if [[ -z $cmd ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
        else
            local commands
            commands=$(_pelkaron_cli_usage "$cli" | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p')
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return 0
    fi

    local usage
    # The usage lines alone: "Usage: ..." and the indented lines right after it.
    usage=$(_pelkaron_cli_usage "$cli" "$cmd" |
        awk '/^Usage:/ { u = 1; print; next } u && /^ / { print; next } { u = 0 }' | tr '\n' ' ')
    [[ -n $usage ]] || return 0

    # The value of the option before the cursor.
    if [[ $prev == --* ]]; then
        local value
        value=$(grep -o -- "$prev [^] |)(]*\(|[^] |)(]*\)*" <<<"$usage" | head -1)
        value=${value#"$prev "}
        if [[ -n $value && $value != --* ]]; then
            if [[ $value == *'|'* ]]; then
                COMPREPLY=($(compgen -W "${value//|/ }" -- "$cur"))
            elif [[ $value == DIR* || $value == FOLDER* ]]; then
                COMPREPLY=($(compgen -d -- "$cur"))
            elif [[ $value == FILE* ]]; then
                COMPREPLY=($(compgen -f -- "$cur"))
            fi
            return 0
        fi
    fi

    if [[ $cur == -* ]]; then
        local options
        options=$(grep -o -- '--[a-z][a-z0-9-]*' <<<"$usage" | sort -u)
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return 0
    fi

    # A command's own words ("compressor list", "coil (rate | size ...").
    if ((positional == 0)); then
        local words
        words=$(grep -o -E "(pelkaron-cli $cmd |\| $cmd |\| |\()[a-z][a-z-]*\b" <<<"$usage" |
            sed 's/.*[ (]//' | grep -v -x -- "$cmd" | sort -u)
        if [[ -n $words ]]; then
            COMPREPLY=($(compgen -W "$words" -- "$cur"))
            return 0
        fi
    fi
    if [[ $usage == *"$cmd RANGE.qrd"* ]]; then
        COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.[qQ][rR][dD]' -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
    return 0
}

complete -o filenames -F _pelkaron_cli pelkaron-cli
