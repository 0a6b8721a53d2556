# Sourced by the dependency scripts (build-web-deps.sh, build-android-deps.sh): Debian's source
# packages fetched through a private apt setup — its own sources list, lists and cache under
# the caller's folder — so that the system's apt configuration is never read or changed.
#
# The caller sets, before sourcing:
#   sources=(NAME...)            source package names, in order
#   declare -A source_version    NAME -> the version to fetch ("" for the archive's current)
# and calls debian_sources_fetch TAG APT_DIR SRC_DIR, which unpacks each package under SRC_DIR
# and sets source_dir[NAME] (an associative array it declares) to the unpacked folder. The
# exact version is fetched first; an archive that no longer has it gives its current one.
# TAG prefixes the messages (the calling script's name).

# The Debian release whose sources are fetched: this machine's own when it is a Debian
# release, else (Ubuntu, a derivative, no os-release) bookworm, whose versions the desktop
# build was made with.
debian_sources_codename() {
    local codename
    codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
    case $codename in
        bookworm|trixie|forky|sid) echo "$codename" ;;
        *) echo bookworm ;;
    esac
}

debian_sources_fetch() { # TAG APT_DIR SRC_DIR
    local tag=$1 apt_dir=$2 src_dir=$3
    local codename keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    codename=$(debian_sources_codename)
    if [ ! -f "$keyring" ]; then
        echo "$tag: $keyring is missing (the debian-archive-keyring package provides it)" >&2
        return 1
    fi
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"
    cat >"$apt_dir/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main
LIST
    local apt_options=(-o Dir::Etc::sourcelist="$apt_dir/sources.list"
                       -o Dir::Etc::sourceparts=- -o Dir::State::Lists="$apt_dir/lists"
                       -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1 -qq)
    apt-get "${apt_options[@]}" update
    declare -gA source_dir
    local s version dir
    for s in "${sources[@]}"; do
        version=${source_version[$s]:-}
        if [ -z "$version" ] ||
            ! (cd "$src_dir" && apt-get "${apt_options[@]}" source "$s=$version" >/dev/null 2>&1)
        then
            [ -z "$version" ] ||
                echo "$tag: $s $version is not in the archive; taking its current version" >&2
            (cd "$src_dir" && apt-get "${apt_options[@]}" source "$s" >/dev/null)
        fi
        dir=$(find "$src_dir" -mindepth 1 -maxdepth 1 -type d -name "$s-[0-9]*" | head -n 1)
        if [ -z "$dir" ]; then
            echo "$tag: apt-get source $s gave no source folder" >&2
            return 1
        fi
        source_dir[$s]=$dir
    done
}
