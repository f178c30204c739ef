// The subscribed calendars' events as reminders see them: each occurrence with its
// alarms as offsets from its start.
#pragma once
#include <vector>

#include "calendars/events.h"
#include "notify/reminders.h"

namespace q::notify {

std::vector<EventOccurrence> OccurrencesOf(const std::vector<cal::EventInstance>& instances);

// Makes the program's calendars the source of event reminders.
void UseCalendarEventsForReminders();

}  // namespace q::notify
