# The independent expansion the tests compare with: every event of the .ics files
# covering each local date, as "YYYY-MM-DD<TAB>[HH:MM ]summary" lines.
import datetime
import sys
import zoneinfo

import icalendar
import recurring_ical_events

zone = zoneinfo.ZoneInfo(sys.argv[1])
first = datetime.date.fromisoformat(sys.argv[2])
days = int(sys.argv[3])
calendars = [icalendar.Calendar.from_ical(open(p, "rb").read()) for p in sys.argv[4:]]
for n in range(days):
    day = first + datetime.timedelta(days=n)
    start = datetime.datetime.combine(day, datetime.time(), zone)
    end = start + datetime.timedelta(days=1)
    lines = []
    for cal in calendars:
        for ev in recurring_ical_events.of(cal).between(start, end):
            s = ev["DTSTART"].dt
            summary = str(ev.get("SUMMARY", ""))
            if isinstance(s, datetime.datetime):
                local = s.astimezone(zone)
                if local.date() == day:
                    lines.append((1, local.strftime("%H:%M"), local.strftime("%H:%M ") + summary))
                else:
                    lines.append((0, "", summary))
            else:
                lines.append((0, "", summary))
    for _, _, text in sorted(lines):
        print(f"{day.isoformat()}\t{text}")
