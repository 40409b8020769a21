# shellcheck shell=bash
# Sourced by the scripts that reach Debian's mirror: which package sources
# this machine's apt names, so that no host name is ever written down.

# Prints "URI SUITE COMPONENTS..." for each package source of this machine,
# from the one-line *.list files and the deb822 *.sources files.
machine_sources() {
  local file
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | awk '
    { sub(/#.*/, ""); gsub(/\[[^]]*\]/, "") }
    $1 == "deb" { $1 = ""; sub(/^ +/, ""); print }'
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && { cat "$file"; echo; }
  done | awk '
    function flush(   i, j, nu, ns, u, s) {
      if (f["types"] ~ /(^|[ \t])deb([ \t]|$)/ && tolower(f["enabled"]) !~ /no/) {
        nu = split(f["uris"], u); ns = split(f["suites"], s)
        for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print u[i], s[j], f["components"]
      }
      split("", f); key = ""
    }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { if (key != "") f[key] = f[key] " " $0; next }
    { key = tolower(substr($0, 1, index($0, ":") - 1)); f[key] = substr($0, index($0, ":") + 1) }
    END { flush() }'
}
