#!/usr/bin/env python3
"""Reference instants from PyEphem for the sky tests, one result per input line.

Input lines (stdin):
  sun LAT LON UNIX        next rising and setting of the sun's centre at -0:50
                          without refraction after UNIX: "RISE SET" ("-" for none
                          within a day)
  phases UNIX COUNT       the next COUNT new, first quarter, full, last quarter
                          moons after UNIX: "KIND UNIX" lines, then "end"
  seasons YEAR            the year's four equinox and solstice instants
Output times are Unix seconds (UTC)."""
import sys

import ephem

EPOCH = ephem.Date("1970/1/1 00:00:00")


def unix(d):
    return round((float(d) - float(EPOCH)) * 86400)


def when(u):
    return ephem.Date(EPOCH + u / 86400.0)


def sun(lat, lon, start):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.pressure = 0
    o.horizon = "-0:50"
    o.elevation = 0
    o.date = when(start)
    out = []
    for f in (o.next_rising, o.next_setting):
        try:
            t = unix(f(ephem.Sun(), use_center=True))
            out.append(str(t) if t < start + 86400 else "-")
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            out.append("-")
    return " ".join(out)


def main():
    for line in sys.stdin:
        f = line.split()
        if not f:
            continue
        if f[0] == "sun":
            print(sun(float(f[1]), float(f[2]), int(f[3])))
        elif f[0] == "phases":
            start, count = int(f[1]), int(f[2])
            for name, fn in (("new", ephem.next_new_moon), ("first", ephem.next_first_quarter_moon),
                             ("full", ephem.next_full_moon), ("last", ephem.next_last_quarter_moon)):
                d = when(start)
                for _ in range(count):
                    d = fn(d)
                    print(name, unix(d))
                    d = ephem.Date(d + 1)
            print("end")
        elif f[0] == "seasons":
            y = int(f[1])
            d = ephem.Date("%d/1/1" % y)
            print(" ".join(str(unix(fn(d))) for fn in (ephem.next_vernal_equinox, ephem.next_summer_solstice,
                                                       ephem.next_autumnal_equinox, ephem.next_winter_solstice)))
    sys.stdout.flush()


if __name__ == "__main__":
    main()
