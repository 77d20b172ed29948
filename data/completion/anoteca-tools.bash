# Bash completion for anoteca-render and anoteca-pick. The options and their
# fixed values are read from the tool's own --help, so a new option completes
# without a change here.

_anoteca_tool() {
  local cur=${COMP_WORDS[COMP_CWORD]} option=""
  COMPREPLY=()
  # --name=value arrives as three words when "=" breaks words: --name, =, value.
  if [ "$cur" = "=" ]; then
    option=${COMP_WORDS[COMP_CWORD - 1]}
    cur=""
  elif [ "$COMP_CWORD" -ge 2 ] && [ "${COMP_WORDS[COMP_CWORD - 1]}" = "=" ]; then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [ "$COMP_CWORD" -ge 1 ]; then
    option=${COMP_WORDS[COMP_CWORD - 1]}
  fi

  local help
  help=$("${COMP_WORDS[0]}" --help 2>/dev/null) || return 0

  # The value of an option: its fixed choices (a|b|c), a file, a font
  # family, or nothing to offer for a number or a date.
  if [[ $option == --* ]]; then
    local value
    value=$(sed -n "s/^  ${option} \([^ ]*\).*/\1/p" <<<"$help" | head -n 1)
    if [ -n "$value" ]; then
      local IFS=$'\n'
      if [[ $value == *"|"* ]]; then
        COMPREPLY=($(compgen -W "${value//|/$'\n'}" -- "$cur"))
      elif [[ $value == FILE* ]]; then
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
      elif [ "$value" = FAMILY ] && command -v fc-list >/dev/null; then
        COMPREPLY=($(compgen -W "$(fc-list : family | cut -d, -f1 | sort -u)" -- "$cur"))
      fi
      return 0
    fi
  fi

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(grep -o -- '^  \(-h, \)\?--[a-z][a-z-]*' <<<"$help" | sed 's/.*--/--/')" -- "$cur"))
    return 0
  fi

  # The file a tool writes: folders and .png or .pdf files, in any case.
  if grep -q '^Usage: .* OUTPUT$' <<<"$help"; then
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -- "$cur" | grep -i '\.\(png\|pdf\)$'))
  fi
  return 0
}
complete -F _anoteca_tool anoteca-render anoteca-pick
