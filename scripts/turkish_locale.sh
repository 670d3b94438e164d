# Sourced by scripts/setup and scripts/test: where the tests find the locale of the program's users,
# tr_TR.UTF-8 (its decimal mark is a comma and its toupper('i') no 'I').
#
# The system's own locale is used where it has one. Where it has none and nobody can make one as root,
# scripts/setup makes it without root with localedef into a folder of the build tree, and the tests run
# with LOCPATH naming that folder (`locale -a` never lists such a locale, so it is asked for by name).

turkish_locale=tr_TR.UTF-8
# The folder of the build tree that holds locales made without root.
user_locale_folder="$PWD/build/locales"

# Whether the C library loads `$1` (with the LOCPATH of the caller's environment): `locale` then names its
# character set without a complaint.
locale_loads() {
  local out
  out=$(LC_ALL="$1" locale charmap 2>&1) || return 1
  [ "$out" = UTF-8 ]
}

# Whether tr_TR.UTF-8 loads from the system's own locales.
system_has_turkish_locale() {
  (unset LOCPATH; locale_loads "$turkish_locale")
}

# Whether the folder made without root holds tr_TR.UTF-8 in a form the C library loads.
user_folder_has_turkish_locale() {
  [ -d "$user_locale_folder/$turkish_locale" ] && LOCPATH="$user_locale_folder" locale_loads "$turkish_locale"
}

# Sets LOCPATH for the tests when the locale comes from the folder made without root. The folder also
# holds the environment's own locale where setup could make it (LOCPATH hides the system's locale
# archive), and the system's folder of single locales (C.utf8) comes after it.
use_turkish_locale() {
  if ! system_has_turkish_locale && user_folder_has_turkish_locale; then
    export LOCPATH="$user_locale_folder:/usr/lib/locale"
  fi
}

# The environment's own locale, as the C library picks it: LC_ALL, else LC_CTYPE, else LANG.
environment_locale() {
  local name=${LC_ALL:-${LC_CTYPE:-${LANG:-}}}
  case "$name" in
    '' | C | POSIX | C.UTF-8 | C.utf8) ;;
    *) printf '%s\n' "$name" ;;
  esac
}
