# Prints what zsh's completion offers at the end of a command line, one candidate a line:
#   zsh -f zshcomplete.zsh FUNCTION_FOLDER 'LINE'
# An interactive zsh on a pseudo-terminal completes the line; each candidate it adds is written
# to a file, and a last line marks the end of the completion.
zmodload zsh/zpty
local out=$(mktemp)
zpty z zsh -f -i
zpty -w z "fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
# Calls that only ask which words would match (-O, -A, -D) add nothing and are not candidates.
zpty -w z "compadd() { if [[ \${@[(I)-[OAD]*]} == 0 ]]; then local -a found; builtin compadd -O found \"\$@\"; print -rl -- \$found >>${(q)out}; fi; builtin compadd \"\$@\"; }"
zpty -w z 'zstyle ":completion:*" menu no; bindkey "^I" complete-word'
zpty -w z "comppostfuncs=(_capture_end); _capture_end() { print -r -- '-- end --' >>${(q)out} }"
zpty -w z "$2"$'\t'
local i
for i in {1..200}; do
    grep -qx -- '-- end --' $out && break
    sleep 0.05
done
zpty -d z 2>/dev/null
grep -vx -- '-- end --' $out | sort -u
rm -f $out
