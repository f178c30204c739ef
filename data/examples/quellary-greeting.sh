# The day's almanac as a greeting in each new terminal: the date and clock line, the
# weekday and tide, and the day's entry.
#
# For everybody: copy this file to /etc/profile.d/ (login shells read it).
# For yourself: add to ~/.bashrc the line
#   . /usr/share/doc/quellary3/examples/quellary-greeting.sh
#
# It speaks only to a person at a terminal (an interactive shell writing to one), so
# `bash -l -c ...`, scp and scripts get nothing extra, and it stays quiet once the
# program has been removed.
case $- in
*i*)
    if [ -t 1 ] && command -v quellary-tool >/dev/null 2>&1; then
        quellary-tool today
    fi
    ;;
esac
