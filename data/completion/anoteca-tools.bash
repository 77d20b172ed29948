# Bash completion for anoteca-render and anoteca-pick. The options and their
# fixed values are read from the tool's own --help, so a new option completes
# without a change here.

# Languages Qt names months and weekdays in: a common few to start from
# (any locale code works).
_anoteca_languages="ca cs da de el en en_GB en_US es fi fr hu it ja ko nb nl pl pt pt_BR pt_PT ro ru sk sv tr uk zh_CN zh_TW"
# Colour names to start from (any SVG colour name or #rrggbb works).
_anoteca_colors="black white gray lightgray darkgray red darkred maroon orange yellow green darkgreen blue navy purple #"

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

  # --color ROLE=COLOR: "=" splits it into words of its own, so the colour
  # is the word after ROLE and "=", with --color (and maybe "=") before.
  if [ "$COMP_CWORD" -ge 3 ] && [ "${COMP_WORDS[COMP_CWORD - 1]}" = "=" ] && [[ $option != --* ]]; then
    local before=${COMP_WORDS[COMP_CWORD - 3]}
    [ "$before" = "=" ] && [ "$COMP_CWORD" -ge 4 ] && before=${COMP_WORDS[COMP_CWORD - 4]}
    if [ "$before" = --color ]; then
      COMPREPLY=($(compgen -W "$_anoteca_colors" -- "$cur"))
      return 0
    fi
  fi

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
        # Every name of every family (a face may belong to several, "DejaVu
        # Sans,DejaVu Sans Condensed"), quoted for the shell: most have spaces.
        local typed=${cur//\\/} family
        typed=${typed#[\"\']}
        while IFS= read -r family; do
          [[ $family == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$family")")
        done < <(fc-list : family | tr ',' '\n' | sort -u)
      elif [ "$value" = CODE ]; then
        COMPREPLY=($(compgen -W "${_anoteca_languages// /$'\n'}" -- "$cur"))
      elif [ "$value" = ROLE=COLOR ]; then
        local roles
        roles=$(tr -s ' \n' ' ' <<<"$help" | sed -n 's/.*ROLE is \([^;]*\);.*/\1/p' | tr -d ',' | tr ' ' '\n')
        compopt -o nospace 2>/dev/null
        COMPREPLY=($(compgen -W "$roles" -S = -- "$cur"))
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
