<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Accessible</name>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Day&apos;s text</source>
        <translation>Text des Tages</translation>
    </message>
    <message>
        <source>Almanac of %1</source>
        <translation>Almanach vom %1</translation>
    </message>
    <message>
        <source>Picture of the day</source>
        <translation>Bild des Tages</translation>
    </message>
    <message>
        <source>Moon</source>
        <translation>Mond</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Animation: %1</source>
        <translation>Animation: %1</translation>
    </message>
</context>
<context>
    <name>Calendars</name>
    <message>
        <source>Calendar password</source>
        <translation>Kalenderpasswort</translation>
    </message>
    <message>
        <source>Password of %1 for &quot;%2&quot;:</source>
        <translation>Passwort von %1 für „%2“:</translation>
    </message>
    <message>
        <source>The network library libcurl cannot be loaded (%1)</source>
        <translation>Die Netzwerkbibliothek libcurl kann nicht geladen werden (%1)</translation>
    </message>
    <message>
        <source>The calendar library libical cannot be loaded (%1)</source>
        <translation>Die Kalenderbibliothek libical kann nicht geladen werden (%1)</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid XML (line %1: %2)</source>
        <translation>Die Antwort des Servers ist kein gültiges XML (Zeile %1: %2)</translation>
    </message>
    <message>
        <source>The server had an error (%1)</source>
        <translation>Beim Server ist ein Fehler aufgetreten (%1)</translation>
    </message>
    <message>
        <source>The server answered %1</source>
        <translation>Der Server antwortete %1</translation>
    </message>
    <message>
        <source>There is no file or folder %1</source>
        <translation>Es gibt keine Datei und keinen Ordner %1</translation>
    </message>
    <message>
        <source>The file %1 cannot be found</source>
        <translation>Die Datei %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The file %1 cannot be read or is larger than 20 MiB</source>
        <translation>Die Datei %1 kann nicht gelesen werden oder ist größer als 20 MiB</translation>
    </message>
    <message>
        <source>The folder %1 cannot be found</source>
        <translation>Der Ordner %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>No answer from %1</source>
        <translation>Keine Antwort von %1</translation>
    </message>
    <message>
        <source>%1 took too long to answer</source>
        <translation>%1 hat zu lange nicht geantwortet</translation>
    </message>
    <message>
        <source>The answer from %1 is larger than %2</source>
        <translation>Die Antwort von %1 ist größer als %2</translation>
    </message>
    <message>
        <source>Cannot read the answer from %1</source>
        <translation>Die Antwort von %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The connection to %1 is not secure: %2</source>
        <translation>Die Verbindung zu %1 ist nicht sicher: %2</translation>
    </message>
    <message>
        <source>Cannot fetch from %1: %2</source>
        <translation>Abruf von %1 nicht möglich: %2</translation>
    </message>
    <message>
        <source>The address redirects too often (%1)</source>
        <translation>Die Adresse leitet zu oft weiter (%1)</translation>
    </message>
    <message>
        <source>Cannot read the server&apos;s answer</source>
        <translation>Die Antwort des Servers kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The server&apos;s answer is nested too deeply</source>
        <translation>Die Antwort des Servers ist zu tief verschachtelt</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not a WebDAV multistatus</source>
        <translation>Die Antwort des Servers ist kein WebDAV-Multistatus</translation>
    </message>
    <message>
        <source>The calendar is empty</source>
        <translation>Der Kalender ist leer</translation>
    </message>
    <message>
        <source>The calendar data is not valid</source>
        <translation>Die Kalenderdaten sind ungültig</translation>
    </message>
    <message>
        <source>The server refused the password</source>
        <translation>Der Server hat das Passwort abgelehnt</translation>
    </message>
    <message>
        <source>The server asks for a user name and password</source>
        <translation>Der Server verlangt einen Benutzernamen und ein Passwort</translation>
    </message>
    <message>
        <source>The server does not allow access to this calendar</source>
        <translation>Der Server erlaubt keinen Zugriff auf diesen Kalender</translation>
    </message>
    <message>
        <source>There is no calendar at this address</source>
        <translation>Unter dieser Adresse gibt es keinen Kalender</translation>
    </message>
    <message>
        <source>Cannot write the calendar&apos;s copy to the cache folder</source>
        <translation>Die Kopie des Kalenders kann nicht in den Zwischenspeicherordner geschrieben werden</translation>
    </message>
    <message>
        <source>No calendars were found at this address</source>
        <translation>Unter dieser Adresse wurden keine Kalender gefunden</translation>
    </message>
    <message>
        <source>The server has no event calendars for this user</source>
        <translation>Der Server hat für diesen Benutzer keine Terminkalender</translation>
    </message>
    <message>
        <source>The password would be sent unencrypted (http://); it was not sent</source>
        <translation>Das Passwort würde unverschlüsselt gesendet (http://); es wurde nicht gesendet</translation>
    </message>
    <message>
        <source>The folder&apos;s calendars are larger than 20 MiB together</source>
        <translation>Die Kalender des Ordners sind zusammen größer als 20 MiB</translation>
    </message>
    <message>
        <source>The address does not hold calendar data</source>
        <translation>Unter der Adresse liegen keine Kalenderdaten</translation>
    </message>
    <message>
        <source>The address is not an http:// or https:// address</source>
        <translation>Die Adresse ist keine http://- oder https://-Adresse</translation>
    </message>
    <message>
        <source>The server redirects to an address that is not http:// or https://</source>
        <translation>Der Server leitet auf eine Adresse weiter, die nicht http:// oder https:// ist</translation>
    </message>
    <message>
        <source>Cannot start a network transfer</source>
        <translation>Eine Netzwerkübertragung kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>No password was given</source>
        <translation>Es wurde kein Passwort angegeben</translation>
    </message>
</context>
<context>
    <name>Codecs</name>
    <message>
        <source>No error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <source>Error opening the file</source>
        <translation>Fehler beim Öffnen der Datei</translation>
    </message>
    <message>
        <source>Corrupted or badly formed file</source>
        <translation>Beschädigte oder fehlerhaft aufgebaute Datei</translation>
    </message>
    <message>
        <source>Error reading the file</source>
        <translation>Fehler beim Lesen der Datei</translation>
    </message>
    <message>
        <source>Error allocating memory</source>
        <translation>Fehler beim Anfordern von Speicher</translation>
    </message>
    <message>
        <source>Unsupported function</source>
        <translation>Nicht unterstützte Funktion</translation>
    </message>
    <message>
        <source>Error creating the file</source>
        <translation>Fehler beim Anlegen der Datei</translation>
    </message>
    <message>
        <source>Error writing the file</source>
        <translation>Fehler beim Schreiben der Datei</translation>
    </message>
    <message>
        <source>Too many bits for the destination</source>
        <translation>Zu viele Bits für das Ziel</translation>
    </message>
    <message>
        <source>Unknown error -- please report it</source>
        <translation>Unbekannter Fehler – bitte melden Sie ihn</translation>
    </message>
</context>
<context>
    <name>ColourButton</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>DayData</name>
    <message>
        <source>The year file %1 cannot be read: %2.</source>
        <translation>Die Jahresdatei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The year file %1 cannot be read: it is not a regular file.</source>
        <translation>Die Jahresdatei %1 kann nicht gelesen werden: Sie ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The year file %1 is damaged: it is shorter than its header.</source>
        <translation>Die Jahresdatei %1 ist beschädigt: Sie ist kürzer als ihr Kopf.</translation>
    </message>
    <message>
        <source>The year file %1 is damaged: the day&apos;s entry cannot be read.</source>
        <translation>Die Jahresdatei %1 ist beschädigt: Der Eintrag des Tages kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The year file %1 is damaged: the day&apos;s picture cannot be read.</source>
        <translation>Die Jahresdatei %1 ist beschädigt: Das Bild des Tages kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>no such folder: %1</source>
        <translation>kein solcher Ordner: %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>no such pictures folder: %1</source>
        <translation>kein solcher Bilderordner: %1</translation>
    </message>
</context>
<context>
    <name>DayInfo</name>
    <message>
        <source>Sunday - the day of the sun god... Helios, Apollo, Ogmios, Mithras... or the sun goddess, Phoebe.</source>
        <translation>Sonntag – Tag des Sonnengottes … Helios, Apollon, Ogmios, Mithras … oder der Göttin Phoebe.</translation>
    </message>
    <message>
        <source>Monday - the day of the moon goddess, Selene, Luna and Mani.</source>
        <translation>Montag – der Tag der Mondgöttin, Selene, Luna und Mani.</translation>
    </message>
    <message>
        <source>Tuesday - the day of Mars... also Ares, Tiwaz, Tiw (from whom it is named) Tuisco and Tyr.</source>
        <translation>Dienstag – der Tag des Mars … auch Ares, Tiwaz, Tiw, Tuisco und Tyr.</translation>
    </message>
    <message>
        <source>Wednesday - the day of Woden, the god of knowledge, wisdom and enlightenment... and of war.</source>
        <translation>Mittwoch – Tag Wodans, Gott des Wissens, der Weisheit, der Erleuchtung … und des Krieges.</translation>
    </message>
    <message>
        <source>Thursday - the day of Thunor, or Thor, the god of thunder and agriculture.</source>
        <translation>Donnerstag – der Tag Donars oder Thors, des Gottes des Donners und des Ackerbaus.</translation>
    </message>
    <message>
        <source>Friday - the day of Frigga, or Venus, the goddess of love and transformation.</source>
        <translation>Freitag – der Tag Friggas oder der Venus, der Göttin der Liebe und der Wandlung.</translation>
    </message>
    <message>
        <source>Saturday - the day of Seatere, Seater and Saturn, and of Loki, the Norse god of tricks and revelry.</source>
        <translation>Samstag – Tag von Seatere, Seater, Saturn und Loki, dem nordischen Gott der Streiche.</translation>
    </message>
    <message>
        <source>01:30-04:30;The old Welsh tide of pylgaint, the modern tide of uht
The wind of Aquilo, the direction of north-east
The virtues of stillness, sleep and death</source>
        <translation>01:30-04:30;Die alte walisische Tide pylgaint, die heutige Tide uht
Der Wind Aquilo, die Richtung Nordost
Die Tugenden der Stille, des Schlafes und des Todes</translation>
    </message>
    <message>
        <source>04:30-07:30;The old Welsh tide of bore, the modern tide of morntide
The wind of Solanus, the direction of east
The virtues of arousal, awakening, fertility and vitality</source>
        <translation>04:30-07:30;Die alte walisische Tide bore, die heutige Tide morntide
Der Wind Solanus, die Richtung Ost
Die Tugenden der Erregung, des Erwachens, der Fruchtbarkeit und der Lebenskraft</translation>
    </message>
    <message>
        <source>07:30-10:30;The old Welsh tide of anterth, the modern tide of undernoon
The wind of Eurus, the direction of south-east
The virtues of gentleness, earning and gain</source>
        <translation>07:30-10:30;Die alte walisische Tide anterth, die heutige Tide undernoon
Der Wind Eurus, die Richtung Südost
Die Tugenden der Sanftmut, des Verdienstes und des Gewinns</translation>
    </message>
    <message>
        <source>10:30-13:30;The old Welsh tide of nawn, the modern tide of noontide
The wind of Auster, the direction of south
The virtue of sustenance</source>
        <translation>10:30-13:30;Die alte walisische Tide nawn, die heutige Tide noontide
Der Wind Auster, die Richtung Süd
Die Tugend der Nahrung</translation>
    </message>
    <message>
        <source>13:30-16:30;The old Welsh tide of echwydd, the modern tide of undorne
The wind of Africus, the direction of south-west
The virtue of receptivity</source>
        <translation>13:30-16:30;Die alte walisische Tide echwydd, die heutige Tide undorne
Der Wind Africus, die Richtung Südwest
Die Tugend der Empfänglichkeit</translation>
    </message>
    <message>
        <source>16:30-19:30;The old Welsh tide of gwechwydd, the modern tide of eventide
The wind of Favonius, the direction of west
The virtues of parenting, joyousness, spirit, family and children</source>
        <translation>16:30-19:30;Die alte walisische Tide gwechwydd, die heutige Tide eventide
Der Wind Favonius, die Richtung West
Die Tugenden der Elternschaft, der Freude, des Geistes, der Familie und der Kinder</translation>
    </message>
    <message>
        <source>19:30-22:30;The old Welsh tide of ucher, the modern tide of nightide
The wind of Cautus, the direction of north-west
The virtues of creativity and teaching</source>
        <translation>19:30-22:30;Die alte walisische Tide ucher, die heutige Tide nightide
Der Wind Cautus, die Richtung Nordwest
Die Tugenden der Kreativität und der Lehre</translation>
    </message>
    <message>
        <source>22:30-01:30;The old Welsh tide of dewaint, the modern tide of midnight
The wind of Septentrio, the direction of north
The virtues of stasis, healing and regeneration</source>
        <translation>22:30-01:30;Die alte walisische Tide dewaint, die heutige Tide midnight
Der Wind Septentrio, die Richtung Nord
Die Tugenden des Stillstands, der Heilung und der Erneuerung</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>24 hour clock</source>
        <translation>24-Stunden-Uhr</translation>
    </message>
    <message>
        <source>A desktop almanac: the picture and text of the day, the date and clock, the meaning of the weekday, the moon and an animation on a themed window.</source>
        <translation>Ein Almanach für den Schreibtisch: Bild und Text des Tages, Datum und Uhr, die Bedeutung des Wochentags, der Mond und eine Animation in einem gestalteten Fenster.</translation>
    </message>
    <message>
        <source>About Quellary 3</source>
        <translation>Über Quellary 3</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add Personal Day</source>
        <translation>Persönlichen Tag hinzufügen</translation>
    </message>
    <message>
        <source>Add to system tray</source>
        <translation>Im Systembereich anzeigen</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Hinzufügen …</translation>
    </message>
    <message>
        <source>Animations:</source>
        <translation>Animationen:</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Center X (%):</source>
        <translation>Mitte X (%):</translation>
    </message>
    <message>
        <source>Center Y (%):</source>
        <translation>Mitte Y (%):</translation>
    </message>
    <message>
        <source>Click to close</source>
        <translation>Schließen per Klick</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Conical</source>
        <translation>Konisch</translation>
    </message>
    <message>
        <source>Current themes:</source>
        <translation>Vorhandene Themen:</translation>
    </message>
    <message>
        <source>Date text</source>
        <translation>Datumstext</translation>
    </message>
    <message>
        <source>Dates missing from the Days list represent entries that already exist in your personal days list.</source>
        <translation>Daten, die in der Liste der Tage fehlen, haben bereits einen Eintrag unter Ihren persönlichen Tagen.</translation>
    </message>
    <message>
        <source>Days found:</source>
        <translation>Gefundene Tage:</translation>
    </message>
    <message>
        <source>Days:</source>
        <translation>Tage:</translation>
    </message>
    <message>
        <source>Delay between songs (seconds):</source>
        <translation>Pause zwischen Stücken (Sekunden):</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Elliptical</source>
        <translation>Elliptisch</translation>
    </message>
    <message>
        <source>End color:</source>
        <translation>Endfarbe:</translation>
    </message>
    <message>
        <source>Expand system tray tips</source>
        <translation>Ausführliche Hinweise im Systembereich</translation>
    </message>
    <message>
        <source>FRI</source>
        <translation>FR</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Frame color</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Frame size:</source>
        <translation>Rahmenbreite:</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Los</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Include personal days in calendar mode</source>
        <translation>Persönliche Tage im Kalender zeigen</translation>
    </message>
    <message>
        <source>Internal picture</source>
        <translation>Eigenes Bild des Jahres</translation>
    </message>
    <message>
        <source>Internal pictures:</source>
        <translation>Bilder des Jahres:</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Justification:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Licence: as the copyright file installed with the program states.</source>
        <translation>Lizenz: wie in der mit dem Programm installierten Copyright-Datei angegeben.</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>MON</source>
        <translation>MO</translation>
    </message>
    <message>
        <source>Machine owner:</source>
        <translation>Besitzer des Rechners:</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Minutes before a timed event:</source>
        <translation>Minuten vor einem Termin:</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Monat:</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Network present:</source>
        <translation>Netzwerk vorhanden:</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>None: Quellary will not start when your desktop session starts. It can be run as you would other desktop applications.</source>
        <translation>Keiner: Quellary startet nicht mit Ihrer Sitzung. Sie können es wie andere Programme starten.</translation>
    </message>
    <message>
        <source>Note: if you disable this warning now, you can re-enable it through the Setup dialog.</source>
        <translation>Hinweis: Wenn Sie diese Warnung jetzt abschalten, können Sie sie in den Einstellungen wieder einschalten.</translation>
    </message>
    <message>
        <source>Observance text</source>
        <translation>Text des Tages</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open data folder</source>
        <translation>Datenordner öffnen</translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation>Organisation:</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Umriss</translation>
    </message>
    <message>
        <source>Personal Days</source>
        <translation>Persönliche Tage</translation>
    </message>
    <message>
        <source>Personal days:</source>
        <translation>Persönliche Tage:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Place for sun and moon...</source>
        <translation>Ort für Sonne und Mond …</translation>
    </message>
    <message>
        <source>Play a sound with each reminder</source>
        <translation>Bei jeder Erinnerung einen Ton abspielen</translation>
    </message>
    <message>
        <source>Play music while Quellary is visible</source>
        <translation>Musik abspielen, solange Quellary sichtbar ist</translation>
    </message>
    <message>
        <source>Play music while Quellary screen saver is visible</source>
        <translation>Musik abspielen, solange der Bildschirmschoner läuft</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Random Theme Selector</source>
        <translation>Themen für den Zufall</translation>
    </message>
    <message>
        <source>Random theme on startup</source>
        <translation>Zufälliges Thema beim Start</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <translation>Rechteckig</translation>
    </message>
    <message>
        <source>Remind me of personal days and events</source>
        <translation>An persönliche Tage und Termine erinnern</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Resizable main window</source>
        <translation>Hauptfenster in der Größe änderbar</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>Run Quellary from saver</source>
        <translation>Quellary aus dem Bildschirmschoner starten</translation>
    </message>
    <message>
        <source>Run: Quellary will start when your desktop session starts, and behave as a conventional desktop application thereafter.</source>
        <translation>Starten: Quellary startet mit Ihrer Sitzung und verhält sich danach wie ein gewöhnliches Programm.</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>SUN</source>
        <translation>SO</translation>
    </message>
    <message>
        <source>Save Theme As</source>
        <translation>Thema speichern unter</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter …</translation>
    </message>
    <message>
        <source>Save as:</source>
        <translation>Speichern als:</translation>
    </message>
    <message>
        <source>Screen depth:</source>
        <translation>Farbtiefe:</translation>
    </message>
    <message>
        <source>Screen height:</source>
        <translation>Bildschirmhöhe:</translation>
    </message>
    <message>
        <source>Screen saver animation speed:</source>
        <translation>Tempo der Animation im Bildschirmschoner:</translation>
    </message>
    <message>
        <source>Screen width:</source>
        <translation>Bildschirmbreite:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search for:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <source>Select Animation</source>
        <translation>Animation wählen</translation>
    </message>
    <message>
        <source>Select the themes you want Quellary to choose from.</source>
        <translation>Wählen Sie die Themen, aus denen Quellary wählen soll.</translation>
    </message>
    <message>
        <source>Select year file...</source>
        <translation>Jahresdatei wählen …</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Shadow color</source>
        <translation>Schattenfarbe</translation>
    </message>
    <message>
        <source>Shadow opacity:</source>
        <translation>Deckkraft des Schattens:</translation>
    </message>
    <message>
        <source>Show date</source>
        <translation>Datum anzeigen</translation>
    </message>
    <message>
        <source>Show me this warning again next time.</source>
        <translation>Diese Warnung beim nächsten Mal wieder anzeigen.</translation>
    </message>
    <message>
        <source>Show meanings of days</source>
        <translation>Bedeutung der Tage anzeigen</translation>
    </message>
    <message>
        <source>Show movable days and seasons</source>
        <translation>Bewegliche Feste und Jahreszeiten anzeigen</translation>
    </message>
    <message>
        <source>Show names of days</source>
        <translation>Namen der Tage anzeigen</translation>
    </message>
    <message>
        <source>Show startup window</source>
        <translation>Startfenster anzeigen</translation>
    </message>
    <message>
        <source>Show sunrise and sunset</source>
        <translation>Sonnenauf- und -untergang anzeigen</translation>
    </message>
    <message>
        <source>Show tides</source>
        <translation>Tiden anzeigen</translation>
    </message>
    <message>
        <source>Silence</source>
        <translation>Stille</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Slow machine:</source>
        <translation>Langsamer Rechner:</translation>
    </message>
    <message>
        <source>Songs:</source>
        <translation>Stücke:</translation>
    </message>
    <message>
        <source>Start color:</source>
        <translation>Anfangsfarbe:</translation>
    </message>
    <message>
        <source>Start on Monday</source>
        <translation>Woche beginnt am Montag</translation>
    </message>
    <message>
        <source>Startup Options</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>Startup manager</source>
        <translation>Autostart</translation>
    </message>
    <message>
        <source>Stay on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Suppress AM/PM</source>
        <translation>Ohne AM/PM</translation>
    </message>
    <message>
        <source>Suppress seconds</source>
        <translation>Ohne Sekunden</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>Systeminformationen</translation>
    </message>
    <message>
        <source>System memory:</source>
        <translation>Arbeitsspeicher:</translation>
    </message>
    <message>
        <source>System version:</source>
        <translation>Systemversion:</translation>
    </message>
    <message>
        <source>THU</source>
        <translation>DO</translation>
    </message>
    <message>
        <source>TUE</source>
        <translation>DI</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Themes</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>There has been an error adding the selected animation.</source>
        <translation>Beim Hinzufügen der gewählten Animation ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>This desktop has no system tray.</source>
        <translation>Diese Arbeitsumgebung hat keinen Systembereich.</translation>
    </message>
    <message>
        <source>This dialog will automatically configure how Quellary behaves when your system starts up.</source>
        <translation>Hier legen Sie fest, wie sich Quellary beim Start Ihres Systems verhält.</translation>
    </message>
    <message>
        <source>Time for all-day events:</source>
        <translation>Uhrzeit für ganztägige Termine:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>WED</source>
        <translation>MI</translation>
    </message>
    <message>
        <source>Warn before displaying manual</source>
        <translation>Vor dem Anzeigen des Handbuchs warnen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Year File Selector</source>
        <translation>Jahresdatei wählen</translation>
    </message>
    <message>
        <source>Year files:</source>
        <translation>Jahresdateien:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Jahr:</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Your picture</source>
        <translation>Eigenes Bild</translation>
    </message>
    <message>
        <source>Your pictures:</source>
        <translation>Eigene Bilder:</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Edit Personal Day [ %1 ]</source>
        <translation>Persönlichen Tag bearbeiten [ %1 ]</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 Bit</translation>
    </message>
    <message>
        <source>%1 megabytes</source>
        <translation>%1 Megabyte</translation>
    </message>
    <message>
        <source>An animation by this name already exists. Do you wish to overwrite it?</source>
        <translation>Es gibt schon eine Animation mit diesem Namen. Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Error loading library</source>
        <translation>Fehler beim Laden der Bibliothek</translation>
    </message>
    <message>
        <source>Damaged library</source>
        <translation>Beschädigte Bibliothek</translation>
    </message>
    <message>
        <source>A theme name may not contain &quot;/&quot; or begin with &quot;.&quot;. Please choose another name.</source>
        <translation>Ein Themenname darf kein „/“ enthalten und nicht mit „.“ beginnen. Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Do you really want to delete this color from the current color list?</source>
        <translation>Möchten Sie diese Farbe wirklich aus der aktuellen Farbliste löschen?</translation>
    </message>
    <message>
        <source>There has been an error accessing the current Year file.</source>
        <translation>Beim Zugriff auf die aktuelle Jahresdatei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Invalid selection</source>
        <translation>Ungültige Auswahl</translation>
    </message>
    <message>
        <source>A graphic by this name already exists. Do you wish to overwrite it?</source>
        <translation>Es gibt schon ein Bild mit diesem Namen. Möchten Sie es überschreiben?</translation>
    </message>
    <message>
        <source>There has been an error adding the selected graphic.</source>
        <translation>Beim Hinzufügen des gewählten Bildes ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %s?</source>
        <translation>Möchten Sie %s wirklich löschen?</translation>
    </message>
    <message>
        <source>Do you really want to delete %s?</source>
        <translation>Möchten Sie %s wirklich löschen?</translation>
    </message>
    <message>
        <source>The theme %s already exists. Do you wish to overwrite it?</source>
        <translation>Das Thema %s gibt es schon. Möchten Sie es überschreiben?</translation>
    </message>
    <message>
        <source>Do you really want to send %s to the recycle bin?</source>
        <translation>Möchten Sie %s wirklich in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>This color already exists in the current color table as %s. Do you wish to add it anyway?</source>
        <translation>Diese Farbe steht in der aktuellen Farbtabelle schon als %s. Möchten Sie sie trotzdem hinzufügen?</translation>
    </message>
    <message>
        <source>Quellary 3 has no password of its own. When the desktop&apos;s screen lock is on, the screen saver asks for your login password before it ends.

Do you want to change your login password now?</source>
        <translation>Quellary 3 hat kein eigenes Passwort. Ist die Bildschirmsperre der Arbeitsumgebung eingeschaltet, fragt der Bildschirmschoner vor dem Beenden nach Ihrem Anmeldepasswort.

Möchten Sie Ihr Anmeldepasswort jetzt ändern?</translation>
    </message>
    <message>
        <source>No application could be found to open Drivers.Htm. Please open the Drivers.Htm document in the parent directory of Quellary for more information about configuring your screen driver.</source>
        <translation>Es wurde kein Programm gefunden, das Drivers.Htm öffnen kann. Bitte öffnen Sie das Dokument Drivers.Htm im übergeordneten Ordner von Quellary, um mehr über die Einrichtung Ihres Bildschirmtreibers zu erfahren.</translation>
    </message>
    <message>
        <source>Quellary 3, version 3.0

A desktop almanac: the picture and text of the day, the date and clock, the moon and an animation on a themed window.</source>
        <translation>Quellary 3, Version 3.0

Ein Almanach für den Schreibtisch: Bild und Text des Tages, Datum und Uhr, der Mond und eine Animation in einem gestalteten Fenster.</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Red:</source>
        <translation>Rot:</translation>
    </message>
    <message>
        <source>Green:</source>
        <translation>Grün:</translation>
    </message>
    <message>
        <source>Blue:</source>
        <translation>Blau:</translation>
    </message>
    <message>
        <source>Color table: %s</source>
        <translation>Farbtabelle: %s</translation>
    </message>
    <message>
        <source>New personal day</source>
        <translation>Neuer persönlicher Tag</translation>
    </message>
    <message>
        <source>Calendars</source>
        <translation>Kalenderabos</translation>
    </message>
    <message>
        <source>Plain black on white (saves ink)</source>
        <translation>Einfach schwarz auf weiß (spart Tinte)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken …</translation>
    </message>
    <message>
        <source>Refresh now</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Subscriptions (read only):</source>
        <translation>Abonnements (nur lesen):</translation>
    </message>
    <message>
        <source>The day shown</source>
        <translation>Der angezeigte Tag</translation>
    </message>
    <message>
        <source>The month</source>
        <translation>Der Monat</translation>
    </message>
    <message>
        <source>What to print:</source>
        <translation>Was gedruckt wird:</translation>
    </message>
    <message>
        <source>Add Color</source>
        <translation>Farbe hinzufügen</translation>
    </message>
    <message>
        <source>Color Table</source>
        <translation>Farbtabelle</translation>
    </message>
    <message>
        <source>Color tables:</source>
        <translation>Farbtabellen:</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Kacheln</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>New color name:</source>
        <translation>Name der neuen Farbe:</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textur</translation>
    </message>
    <message>
        <source>Add a tile (Shift: save the group under a new name)</source>
        <translation>Kachel hinzufügen (Umschalt: die Gruppe unter neuem Namen speichern)</translation>
    </message>
    <message>
        <source>Remove the tile (Shift: delete the group)</source>
        <translation>Kachel entfernen (Umschalt: die Gruppe löschen)</translation>
    </message>
    <message>
        <source>Add the texture (Shift: save the group under a new name)</source>
        <translation>Textur hinzufügen (Umschalt: die Gruppe unter neuem Namen speichern)</translation>
    </message>
    <message>
        <source>Remove the texture (Shift: delete the group)</source>
        <translation>Textur entfernen (Umschalt: die Gruppe löschen)</translation>
    </message>
</context>
<context>
    <name>EditThemeBox</name>
    <message>
        <source>The theme in use</source>
        <translation>Das verwendete Thema</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>more than one repeating rule</source>
        <translation>mehr als eine Wiederholungsregel</translation>
    </message>
    <message>
        <source>repeats monthly</source>
        <translation>wiederholt sich monatlich</translation>
    </message>
    <message>
        <source>repeats weekly</source>
        <translation>wiederholt sich wöchentlich</translation>
    </message>
    <message>
        <source>repeats daily</source>
        <translation>wiederholt sich täglich</translation>
    </message>
    <message>
        <source>repeats more often than daily</source>
        <translation>wiederholt sich öfter als täglich</translation>
    </message>
    <message>
        <source>repeats every %1 years</source>
        <translation>wiederholt sich alle %1 Jahre</translation>
    </message>
    <message>
        <source>falls on a weekday of the month, not on one date</source>
        <translation>fällt auf einen Wochentag des Monats, nicht auf ein Datum</translation>
    </message>
    <message>
        <source>falls on a day counted in the year, not on one date</source>
        <translation>fällt auf einen im Jahr gezählten Tag, nicht auf ein Datum</translation>
    </message>
    <message>
        <source>falls on more than one date a year</source>
        <translation>fällt auf mehr als ein Datum im Jahr</translation>
    </message>
    <message>
        <source>falls on another date than its start</source>
        <translation>fällt auf ein anderes Datum als sein Beginn</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>abgesagt</translation>
    </message>
    <message>
        <source>a moved or changed occurrence of a repeating event</source>
        <translation>ein verschobener oder geänderter Termin eines wiederkehrenden Ereignisses</translation>
    </message>
    <message>
        <source>no usable start date</source>
        <translation>kein brauchbares Anfangsdatum</translation>
    </message>
    <message>
        <source>a single appointment at a time of day, not a yearly day</source>
        <translation>ein einzelner Termin zu einer Uhrzeit, kein jährlicher Tag</translation>
    </message>
    <message>
        <source>the file is larger than 16 MiB</source>
        <translation>die Datei ist größer als 16 MiB</translation>
    </message>
    <message>
        <source>no calendar in the file</source>
        <translation>kein Kalender in der Datei</translation>
    </message>
</context>
<context>
    <name>MatrixBox</name>
    <message>
        <source>Tile %1</source>
        <translation>Kachel %1</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Calendar…</source>
        <translation>&amp;Kalender…</translation>
    </message>
    <message>
        <source>Sea&amp;rch…</source>
        <translation>&amp;Suchen…</translation>
    </message>
    <message>
        <source>Pri&amp;nt…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>&amp;Theme…</source>
        <translation>&amp;Thema…</translation>
    </message>
    <message>
        <source>&amp;Personal days…</source>
        <translation>&amp;Persönliche Tage…</translation>
    </message>
    <message>
        <source>M&amp;usic…</source>
        <translation>M&amp;usik…</translation>
    </message>
    <message>
        <source>Calen&amp;dars…</source>
        <translation>Kalender&amp;abos…</translation>
    </message>
    <message>
        <source>&amp;Setup…</source>
        <translation>&amp;Einstellungen…</translation>
    </message>
    <message>
        <source>Plac&amp;ement</source>
        <translation>P&amp;latzierung</translation>
    </message>
    <message>
        <source>Se&amp;lect animation…</source>
        <translation>A&amp;nimation wählen…</translation>
    </message>
    <message>
        <source>Startup mana&amp;ger…</source>
        <translation>Aut&amp;ostart…</translation>
    </message>
    <message>
        <source>&amp;About…</source>
        <translation>&amp;Über…</translation>
    </message>
    <message>
        <source>S&amp;ystem information…</source>
        <translation>S&amp;ysteminformationen…</translation>
    </message>
    <message>
        <source>S&amp;how Quellary</source>
        <translation>Quellary an&amp;zeigen</translation>
    </message>
    <message>
        <source>M&amp;inimize Quellary</source>
        <translation>Quellary m&amp;inimieren</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>&amp;Größe</translation>
    </message>
    <message>
        <source>Sta&amp;rtup manager…</source>
        <translation>Aut&amp;ostart…</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>The playlist is longer than any list of music: only its first %1 entries are used.</source>
        <translation>Die Wiedergabeliste ist länger als jede Musikliste: Nur ihre ersten %1 Einträge werden verwendet.</translation>
    </message>
    <message>
        <source>The playlist MusicPlayList.txt cannot be read: no music plays from it.</source>
        <translation>Die Wiedergabeliste MusicPlayList.txt kann nicht gelesen werden: Aus ihr wird keine Musik gespielt.</translation>
    </message>
</context>
<context>
    <name>Numbers</name>
    <message>
        <source>,</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>PlaceBox</name>
    <message>
        <source>Place</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>From the &amp;time zone: %1</source>
        <translation>Aus der &amp;Zeitzone: %1</translation>
    </message>
    <message>
        <source>From the &amp;time zone (none found)</source>
        <translation>Aus der &amp;Zeitzone (keine gefunden)</translation>
    </message>
    <message>
        <source>&amp;City of the time-zone table:</source>
        <translation>&amp;Stadt der Zeitzonentabelle:</translation>
    </message>
    <message>
        <source>&amp;Latitude and longitude:</source>
        <translation>&amp;Breite und Länge:</translation>
    </message>
    <message>
        <source>52.52 (north positive)</source>
        <translation>52.52 (Norden positiv)</translation>
    </message>
    <message>
        <source>13.40 (east positive)</source>
        <translation>13.40 (Osten positiv)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Choose a city of the list.</source>
        <translation>Wählen Sie eine Stadt aus der Liste.</translation>
    </message>
</context>
<context>
    <name>Print</name>
    <message>
        <source>cannot write in %1: %2</source>
        <translation>in %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>kann nicht schreiben: %1</translation>
    </message>
    <message>
        <source>writing %1 failed: %2</source>
        <translation>das Schreiben von %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the PDF could not be made</source>
        <translation>das PDF konnte nicht erstellt werden</translation>
    </message>
</context>
<context>
    <name>PrintBox</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>What to print:</source>
        <translation>Was gedruckt wird:</translation>
    </message>
    <message>
        <source>The &amp;day shown</source>
        <translation>Der angezeigte &amp;Tag</translation>
    </message>
    <message>
        <source>The &amp;month</source>
        <translation>Der &amp;Monat</translation>
    </message>
    <message>
        <source>Plain &amp;black on white (saves ink)</source>
        <translation>Einfach &amp;schwarz auf weiß (spart Tinte)</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>The page could not be printed: the printer or the file cannot be opened.</source>
        <translation>Die Seite konnte nicht gedruckt werden: Der Drucker oder die Datei lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>Printing is not available: %1</source>
        <translation>Drucken ist nicht möglich: %1</translation>
    </message>
</context>
<context>
    <name>SaverLock</name>
    <message>
        <source>The screen lock is on, but the password cannot be checked here (%1): the screen saver runs without a lock.</source>
        <translation>Die Bildschirmsperre ist eingeschaltet, aber das Passwort kann hier nicht geprüft werden (%1): Der Bildschirmschoner läuft ohne Sperre.</translation>
    </message>
    <message>
        <source>the PAM library %1 cannot be loaded</source>
        <translation>die PAM-Bibliothek %1 kann nicht geladen werden</translation>
    </message>
    <message>
        <source>the PAM library %1 lacks pam_start, pam_authenticate or pam_end</source>
        <translation>der PAM-Bibliothek %1 fehlt pam_start, pam_authenticate oder pam_end</translation>
    </message>
    <message>
        <source>PAM does not start for the service %1</source>
        <translation>PAM startet nicht für den Dienst %1</translation>
    </message>
    <message>
        <source>PAM does not start for the service %1 nor login</source>
        <translation>PAM startet weder für den Dienst %1 noch für login</translation>
    </message>
    <message>
        <source>the name of this user cannot be found</source>
        <translation>der Name dieses Benutzers ist nicht zu finden</translation>
    </message>
</context>
<context>
    <name>SetupSheet</name>
    <message>
        <source>This desktop has no system tray.</source>
        <translation>Diese Arbeitsumgebung hat keinen Systembereich der Kontrollleiste.</translation>
    </message>
</context>
<context>
    <name>Sky</name>
    <message>
        <source>Shrove Tuesday (Pancake Day)</source>
        <translation>Fastnacht (Faschingsdienstag)</translation>
    </message>
    <message>
        <source>Ash Wednesday</source>
        <translation>Aschermittwoch</translation>
    </message>
    <message>
        <source>Mothering Sunday (Mother&apos;s Day in the UK)</source>
        <translation>Mothering Sunday (Muttertag im Vereinigten Königreich)</translation>
    </message>
    <message>
        <source>Palm Sunday</source>
        <translation>Palmsonntag</translation>
    </message>
    <message>
        <source>Good Friday</source>
        <translation>Karfreitag</translation>
    </message>
    <message>
        <source>Easter Sunday</source>
        <translation>Ostersonntag</translation>
    </message>
    <message>
        <source>Easter Monday</source>
        <translation>Ostermontag</translation>
    </message>
    <message>
        <source>Ascension Day</source>
        <translation>Christi Himmelfahrt</translation>
    </message>
    <message>
        <source>Pentecost (Whit Sunday)</source>
        <translation>Pfingstsonntag</translation>
    </message>
    <message>
        <source>Corpus Christi</source>
        <translation>Fronleichnam</translation>
    </message>
    <message>
        <source>Orthodox Easter Sunday</source>
        <translation>Orthodoxes Osterfest</translation>
    </message>
    <message>
        <source>First Sunday of Advent</source>
        <translation>Erster Advent</translation>
    </message>
    <message>
        <source>Second Sunday of Advent</source>
        <translation>Zweiter Advent</translation>
    </message>
    <message>
        <source>Third Sunday of Advent</source>
        <translation>Dritter Advent</translation>
    </message>
    <message>
        <source>Fourth Sunday of Advent</source>
        <translation>Vierter Advent</translation>
    </message>
    <message>
        <source>Martin Luther King Jr. Day (US)</source>
        <translation>Martin Luther King Jr. Day (USA)</translation>
    </message>
    <message>
        <source>Presidents&apos; Day (US)</source>
        <translation>Presidents’ Day (USA)</translation>
    </message>
    <message>
        <source>Memorial Day (US)</source>
        <translation>Memorial Day (USA)</translation>
    </message>
    <message>
        <source>Labor Day (US)</source>
        <translation>Labor Day (USA)</translation>
    </message>
    <message>
        <source>Columbus Day (US)</source>
        <translation>Columbus Day (USA)</translation>
    </message>
    <message>
        <source>Remembrance Sunday (UK)</source>
        <translation>Remembrance Sunday (Vereinigtes Königreich)</translation>
    </message>
    <message>
        <source>Mother&apos;s Day (US)</source>
        <translation>Muttertag</translation>
    </message>
    <message>
        <source>Father&apos;s Day (US, UK)</source>
        <translation>Vatertag (USA, Vereinigtes Königreich)</translation>
    </message>
    <message>
        <source>Thanksgiving Day (US)</source>
        <translation>Thanksgiving (USA)</translation>
    </message>
    <message>
        <source>The sun does not set today</source>
        <translation>Die Sonne geht heute nicht unter</translation>
    </message>
    <message>
        <source>The sun does not rise today</source>
        <translation>Die Sonne geht heute nicht auf</translation>
    </message>
    <message>
        <source>Sunrise %1</source>
        <translation>Sonnenaufgang %1</translation>
    </message>
    <message>
        <source>No sunrise</source>
        <translation>Kein Sonnenaufgang</translation>
    </message>
    <message>
        <source>Sunset %1</source>
        <translation>Sonnenuntergang %1</translation>
    </message>
    <message>
        <source>no sunset</source>
        <translation>kein Sonnenuntergang</translation>
    </message>
    <message>
        <source>Day %1</source>
        <translation>Tag %1</translation>
    </message>
    <message>
        <source>Spring equinox</source>
        <translation>Frühlingsanfang</translation>
    </message>
    <message>
        <source>Summer solstice</source>
        <translation>Sommeranfang</translation>
    </message>
    <message>
        <source>Autumn equinox</source>
        <translation>Herbstanfang</translation>
    </message>
    <message>
        <source>Winter solstice</source>
        <translation>Winteranfang</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 um %2</translation>
    </message>
    <message>
        <source>Daylight saving time begins: clocks go forward from %1 to %2</source>
        <translation>Beginn der Sommerzeit: Die Uhren werden von %1 auf %2 vorgestellt</translation>
    </message>
    <message>
        <source>Daylight saving time ends: clocks go back from %1 to %2</source>
        <translation>Ende der Sommerzeit: Die Uhren werden von %1 auf %2 zurückgestellt</translation>
    </message>
    <message>
        <source>Clocks go forward from %1 to %2</source>
        <translation>Die Uhren werden von %1 auf %2 vorgestellt</translation>
    </message>
    <message>
        <source>Clocks go back from %1 to %2</source>
        <translation>Die Uhren werden von %1 auf %2 zurückgestellt</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>Jan.</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb.</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>März</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Aug.</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Sept.</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>Okt.</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov.</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dez.</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Erstes Viertel</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Vollmond</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Letztes Viertel</translation>
    </message>
    <message>
        <source>Waxing crescent</source>
        <translation>Zunehmende Sichel</translation>
    </message>
    <message>
        <source>Waxing gibbous</source>
        <translation>Zunehmender Mond</translation>
    </message>
    <message>
        <source>Waning gibbous</source>
        <translation>Abnehmender Mond</translation>
    </message>
    <message>
        <source>Waning crescent</source>
        <translation>Abnehmende Sichel</translation>
    </message>
    <message>
        <source>, %1% lit</source>
        <translation>, zu %1 % beleuchtet</translation>
    </message>
    <message>
        <source>Full moon: %1</source>
        <translation>Vollmond: %1</translation>
    </message>
    <message>
        <source>New moon: %1</source>
        <translation>Neumond: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not LATITUDE,LONGITUDE</source>
        <translation>&apos;%1&apos; ist nicht BREITE,LÄNGE</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not LATITUDE,LONGITUDE in decimal degrees</source>
        <translation>&apos;%1&apos; ist nicht BREITE,LÄNGE in Dezimalgrad</translation>
    </message>
    <message>
        <source>latitude %1 is outside -90 to 90</source>
        <translation>die Breite %1 liegt nicht zwischen -90 und 90</translation>
    </message>
    <message>
        <source>longitude %1 is outside -180 to 180</source>
        <translation>die Länge %1 liegt nicht zwischen -180 und 180</translation>
    </message>
    <message>
        <source>the time zone is not known; choose a place in Setup or give LATITUDE,LONGITUDE</source>
        <translation>die Zeitzone ist nicht bekannt; wählen Sie einen Ort in den Einstellungen oder geben Sie BREITE,LÄNGE an</translation>
    </message>
    <message>
        <source>no time-zone table at %1; give LATITUDE,LONGITUDE</source>
        <translation>keine Zeitzonentabelle unter %1; geben Sie BREITE,LÄNGE an</translation>
    </message>
    <message>
        <source>the time zone &apos;%1&apos; is not in %2; choose a place in Setup or give LATITUDE,LONGITUDE</source>
        <translation>die Zeitzone &apos;%1&apos; steht nicht in %2; wählen Sie einen Ort in den Einstellungen oder geben Sie BREITE,LÄNGE an</translation>
    </message>
    <message>
        <source>the time zone &apos;%1&apos; is not in %2</source>
        <translation>die Zeitzone &apos;%1&apos; steht nicht in %2</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>cannot open the file</source>
        <translation>die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>no RIFF WAVE chunk</source>
        <translation>kein RIFF-WAVE-Block</translation>
    </message>
    <message>
        <source>no fmt chunk</source>
        <translation>kein fmt-Block</translation>
    </message>
    <message>
        <source>the format chunk is truncated</source>
        <translation>der Formatblock ist abgeschnitten</translation>
    </message>
    <message>
        <source>not PCM</source>
        <translation>kein PCM</translation>
    </message>
    <message>
        <source>no data chunk after the format</source>
        <translation>kein Datenblock nach dem Format</translation>
    </message>
    <message>
        <source>the data chunk is truncated</source>
        <translation>der Datenblock ist abgeschnitten</translation>
    </message>
    <message>
        <source>not enough memory for the data chunk</source>
        <translation>nicht genug Speicher für den Datenblock</translation>
    </message>
    <message>
        <source>unknown failure</source>
        <translation>unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Error opening file</source>
        <translation>Fehler beim Öffnen der Datei</translation>
    </message>
    <message>
        <source>Error reading file</source>
        <translation>Fehler beim Lesen der Datei</translation>
    </message>
    <message>
        <source>Memory error</source>
        <translation>Speicherfehler</translation>
    </message>
    <message>
        <source>Error writing file</source>
        <translation>Fehler beim Schreiben der Datei</translation>
    </message>
    <message>
        <source>Quellary 3</source>
        <translation>Quellary 3</translation>
    </message>
    <message>
        <source>There has been an error displaying the manual page: no web browser could be started. Please install a web browser, or choose your default one in your desktop&apos;s settings.</source>
        <translation>Das Handbuch konnte nicht angezeigt werden: Es ließ sich kein Webbrowser starten. Bitte installieren Sie einen Webbrowser oder wählen Sie Ihren Standardbrowser in den Einstellungen Ihrer Arbeitsumgebung.</translation>
    </message>
    <message>
        <source>Your present screen driver can display images having up to %s colours without dithering.</source>
        <translation>Ihr derzeitiger Bildschirmtreiber kann Bilder mit bis zu %s Farben ohne Rasterung darstellen.</translation>
    </message>
    <message>
        <source>You are about to display Quellary&apos;s manual document. Your web browser will open. Quellary will remain running, and you can return to it at any time through your desktop&apos;s task bar or window list.</source>
        <translation>Das Handbuch von Quellary wird gleich angezeigt, dazu öffnet sich Ihr Webbrowser. Quellary läuft weiter; Sie können jederzeit über die Taskleiste oder die Fensterliste Ihrer Arbeitsumgebung dorthin zurückkehren.</translation>
    </message>
    <message>
        <source>Quellary 3 © Brontvale. A desktop almanac for every day of the year.</source>
        <translation>Quellary 3 © Brontvale. Ein Almanach für jeden Tag des Jahres.</translation>
    </message>
    <message>
        <source>You must exit and restart Quellary for the items you have changed to become active.</source>
        <translation>Beenden Sie Quellary und starten Sie es neu, damit die geänderten Einstellungen wirksam werden.</translation>
    </message>
    <message>
        <source>String table error - this application may be damaged</source>
        <translation>Fehler in der Texttabelle – dieses Programm ist möglicherweise beschädigt</translation>
    </message>
</context>
<context>
    <name>Textures</name>
    <message>
        <source>2-color fractal</source>
        <translation>Fraktal, 2 Farben</translation>
    </message>
    <message>
        <source>3-color fractal</source>
        <translation>Fraktal, 3 Farben</translation>
    </message>
    <message>
        <source>4-color fractal</source>
        <translation>Fraktal, 4 Farben</translation>
    </message>
    <message>
        <source>5-color fractal</source>
        <translation>Fraktal, 5 Farben</translation>
    </message>
    <message>
        <source>Craters</source>
        <translation>Krater</translation>
    </message>
    <message>
        <source>Perturbation</source>
        <translation>Störung</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Fuzzy</source>
        <translation>Unscharf</translation>
    </message>
    <message>
        <source>Luminous</source>
        <translation>Leuchtend</translation>
    </message>
    <message>
        <source>Sphere</source>
        <translation>Kugel</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>Foreground #1:</source>
        <translation>Vordergrund 1:</translation>
    </message>
    <message>
        <source>Foreground #2:</source>
        <translation>Vordergrund 2:</translation>
    </message>
    <message>
        <source>Foreground #3:</source>
        <translation>Vordergrund 3:</translation>
    </message>
    <message>
        <source>Foreground #4:</source>
        <translation>Vordergrund 4:</translation>
    </message>
    <message>
        <source>Foreground #5:</source>
        <translation>Vordergrund 5:</translation>
    </message>
    <message>
        <source>Power #1:</source>
        <translation>Stärke 1:</translation>
    </message>
    <message>
        <source>Power #2:</source>
        <translation>Stärke 2:</translation>
    </message>
    <message>
        <source>Power #3:</source>
        <translation>Stärke 3:</translation>
    </message>
    <message>
        <source>Power #4:</source>
        <translation>Stärke 4:</translation>
    </message>
    <message>
        <source>Power #5:</source>
        <translation>Stärke 5:</translation>
    </message>
    <message>
        <source>Seed #1:</source>
        <translation>Startwert 1:</translation>
    </message>
    <message>
        <source>Seed #2:</source>
        <translation>Startwert 2:</translation>
    </message>
    <message>
        <source>Seed #3:</source>
        <translation>Startwert 3:</translation>
    </message>
    <message>
        <source>Seed #4:</source>
        <translation>Startwert 4:</translation>
    </message>
    <message>
        <source>Seed #5:</source>
        <translation>Startwert 5:</translation>
    </message>
    <message>
        <source>Matrix:</source>
        <translation>Matrix:</translation>
    </message>
    <message>
        <source>Density #1:</source>
        <translation>Dichte 1:</translation>
    </message>
    <message>
        <source>Density #2:</source>
        <translation>Dichte 2:</translation>
    </message>
    <message>
        <source>Density #3:</source>
        <translation>Dichte 3:</translation>
    </message>
    <message>
        <source>Density #4:</source>
        <translation>Dichte 4:</translation>
    </message>
    <message>
        <source>Density #5:</source>
        <translation>Dichte 5:</translation>
    </message>
    <message>
        <source>Craters #1:</source>
        <translation>Krater:</translation>
    </message>
    <message>
        <source>Depth #1:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Bubbles:</source>
        <translation>Blasen:</translation>
    </message>
    <message>
        <source>Bubble size:</source>
        <translation>Blasengröße:</translation>
    </message>
    <message>
        <source>Bubble pwr:</source>
        <translation>Blasenstärke:</translation>
    </message>
    <message>
        <source>Bubble shape:</source>
        <translation>Blasenform:</translation>
    </message>
    <message>
        <source>Perturbation:</source>
        <translation>Störung:</translation>
    </message>
    <message>
        <source>Textures</source>
        <translation>Texturen</translation>
    </message>
    <message>
        <source>Texture group</source>
        <translation>Texturgruppe</translation>
    </message>
    <message>
        <source>Texture type</source>
        <translation>Texturart</translation>
    </message>
</context>
<context>
    <name>Tiles</name>
    <message>
        <source>Tiles</source>
        <translation>Kacheln</translation>
    </message>
    <message>
        <source>Tile group</source>
        <translation>Kachelgruppe</translation>
    </message>
</context>
<context>
    <name>Tool</name>
    <message>
        <source>too many arguments</source>
        <translation>zu viele Argumente</translation>
    </message>
    <message>
        <source>a theme or material and an output file are needed</source>
        <translation>ein Thema oder Material und eine Ausgabedatei werden benötigt</translation>
    </message>
    <message>
        <source>--size WxH is needed</source>
        <translation>--size BxH wird benötigt</translation>
    </message>
    <message>
        <source>no configuration folder (set XDG_CONFIG_HOME or HOME)</source>
        <translation>kein Konfigurationsordner (setzen Sie XDG_CONFIG_HOME oder HOME)</translation>
    </message>
    <message>
        <source>no per-user data folder (set XDG_DATA_HOME or HOME)</source>
        <translation>kein Datenordner des Benutzers (setzen Sie XDG_DATA_HOME oder HOME)</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>there is no subscription %1</source>
        <translation>es gibt kein Abonnement %1</translation>
    </message>
    <message>
        <source>the password is read from standard input, not the command line</source>
        <translation>das Passwort wird von der Standardeingabe gelesen, nicht von der Befehlszeile</translation>
    </message>
    <message>
        <source>unknown argument &apos;%1&apos;</source>
        <translation>unbekanntes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the address holds a password; give it on standard input instead</source>
        <translation>die Adresse enthält ein Passwort; geben Sie es stattdessen auf der Standardeingabe an</translation>
    </message>
    <message>
        <source>no password on standard input</source>
        <translation>kein Passwort auf der Standardeingabe</translation>
    </message>
    <message>
        <source>no calendar named &apos;%1&apos;; the server has:</source>
        <translation>kein Kalender namens &apos;%1&apos;; der Server hat:</translation>
    </message>
    <message>
        <source>no Secret Service runs; the password is not kept and is asked at each start</source>
        <translation>kein Secret Service läuft; das Passwort wird nicht gespeichert und bei jedem Start erfragt</translation>
    </message>
    <message>
        <source>N is a number from &apos;calendars list&apos; (1 to %1)</source>
        <translation>N ist eine Nummer aus &apos;calendars list&apos; (1 bis %1)</translation>
    </message>
    <message>
        <source>--days takes 1 to 3660</source>
        <translation>--days erwartet 1 bis 3660</translation>
    </message>
    <message>
        <source>N is a number from &apos;calendars list&apos;</source>
        <translation>N ist eine Nummer aus &apos;calendars list&apos;</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cannot read the colour table %1</source>
        <translation>die Farbtabelle %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>no configuration at %1; these are the defaults</source>
        <translation>keine Konfiguration unter %1; dies sind die Voreinstellungen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not Key=Value with a known key (numbers from -2147483648 to 4294967295)</source>
        <translation>&apos;%1&apos; ist nicht Schlüssel=Wert mit einem bekannten Schlüssel (Zahlen von -2147483648 bis 4294967295)</translation>
    </message>
    <message>
        <source>%1 is not a readable GIF animation</source>
        <translation>%1 ist keine lesbare GIF-Animation</translation>
    </message>
    <message>
        <source>frame number %1</source>
        <translation>Bildnummer %1</translation>
    </message>
    <message>
        <source>%1 has %2 frames; there is no frame %3</source>
        <translation>%1 hat %2 Bilder; es gibt kein Bild %3</translation>
    </message>
    <message>
        <source>no image format for the extension of %1</source>
        <translation>kein Bildformat für die Endung von %1</translation>
    </message>
    <message>
        <source>not enough memory to compose frame %1</source>
        <translation>nicht genug Speicher, um Bild %1 zusammenzusetzen</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>cannot read %1; left out</source>
        <translation>%1 kann nicht gelesen werden; ausgelassen</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot make %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>no per-user data folder</source>
        <translation>kein Datenordner des Benutzers</translation>
    </message>
    <message>
        <source>%1 is neither a readable theme nor a material</source>
        <translation>%1 ist weder ein lesbares Thema noch ein Material</translation>
    </message>
    <message>
        <source>no texture %1</source>
        <translation>keine Textur %1</translation>
    </message>
    <message>
        <source>the material could not be rendered</source>
        <translation>das Material konnte nicht gezeichnet werden</translation>
    </message>
    <message>
        <source>no image format for %1</source>
        <translation>kein Bildformat für %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>no time-zone data for %1 (%2)</source>
        <translation>keine Zeitzonendaten für %1 (%2)</translation>
    </message>
    <message>
        <source>this date cannot be computed</source>
        <translation>dieses Datum kann nicht berechnet werden</translation>
    </message>
    <message>
        <source>%1 is not a readable texture group</source>
        <translation>%1 ist keine lesbare Texturgruppe</translation>
    </message>
    <message>
        <source>cannot read the theme %1</source>
        <translation>das Thema %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 is not a tile group</source>
        <translation>%1 ist keine Kachelgruppe</translation>
    </message>
    <message>
        <source>Prints the date, clock, sunrise and sunset, weekday meaning and tide, the
movable days, seasons and clock changes of the date, then the day&apos;s entry: the
personal day when there is one, else the year file&apos;s. UTF-8, wrapped to N
columns (%1 to %2; default: the terminal&apos;s width, else $COLUMNS, else 80).
Put it in ~/.bashrc or a login message for a greeting.</source>
        <translation>Gibt Datum, Uhrzeit, Sonnenauf- und -untergang, die Bedeutung des Wochentags und
die Tide aus, die beweglichen Tage, Jahreszeiten und Zeitumstellungen des Datums,
dann den Eintrag des Tages: den persönlichen Tag, wenn es einen gibt, sonst den
der Jahresdatei. UTF-8, auf N Spalten umbrochen (%1 bis %2; Vorgabe: die Breite
des Terminals, sonst $COLUMNS, sonst 80).
In ~/.bashrc oder einer Anmeldemeldung ergibt das einen Gruß.</translation>
    </message>
    <message>
        <source>no year file at %1; only the day information is shown</source>
        <translation>keine Jahresdatei unter %1; nur die Tagesinformationen werden gezeigt</translation>
    </message>
    <message>
        <source>the year file&apos;s entry for this day cannot be read</source>
        <translation>der Eintrag der Jahresdatei für diesen Tag kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>--width takes a number from %1 to %2</source>
        <translation>--width erwartet eine Zahl von %1 bis %2</translation>
    </message>
    <message>
        <source>--day takes a day index 0-365</source>
        <translation>--day erwartet eine Tagesnummer 0-365</translation>
    </message>
    <message>
        <source>%1 is not a readable year file</source>
        <translation>%1 ist keine lesbare Jahresdatei</translation>
    </message>
    <message>
        <source>entry %1 cannot be read</source>
        <translation>Eintrag %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>print a configuration file as the program would write it</source>
        <translation>eine Konfigurationsdatei so ausgeben, wie das Programm sie schriebe</translation>
    </message>
    <message>
        <source>the day&apos;s almanac for a terminal</source>
        <translation>der Almanach des Tages für ein Terminal</translation>
    </message>
    <message>
        <source>start with the desktop session, or not</source>
        <translation>mit der Arbeitsumgebung starten oder nicht</translation>
    </message>
    <message>
        <source>the format record of a Wave file as the player loads it</source>
        <translation>der Formatblock einer Wave-Datei, wie der Player ihn lädt</translation>
    </message>
    <message>
        <source>the playlist entries that would play, in order</source>
        <translation>die Einträge der Wiedergabeliste, die spielen würden, der Reihe nach</translation>
    </message>
    <message>
        <source>the named colours of a colour table</source>
        <translation>die benannten Farben einer Farbtabelle</translation>
    </message>
    <message>
        <source>the random theme list and which of its themes a start can pick</source>
        <translation>die Liste der Zufallsthemen und welche ihrer Themen ein Start wählen kann</translation>
    </message>
    <message>
        <source>the year as a PDF book</source>
        <translation>das Jahr als PDF-Buch</translation>
    </message>
    <message>
        <source>sun, moon and movable days</source>
        <translation>Sonne, Mond und bewegliche Tage</translation>
    </message>
    <message>
        <source>the calendar subscriptions</source>
        <translation>die Kalenderabonnements</translation>
    </message>
    <message>
        <source>usage: quellary-tool GROUP COMMAND [ARGS]</source>
        <translation>Aufruf: quellary-tool GRUPPE BEFEHL [ARGUMENTE]</translation>
    </message>
    <message>
        <source>Each group also takes --help. --version prints the version.</source>
        <translation>Jede Gruppe versteht auch --help. --version gibt die Version aus.</translation>
    </message>
    <message>
        <source>not available in this build</source>
        <translation>in dieser Ausgabe nicht verfügbar</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown group &apos;%1&apos;</source>
        <translation>unbekannte Gruppe &apos;%1&apos;</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: %2 %3 has no day %4</source>
        <translation>&apos;%1&apos;: Der %2 %3 hat keinen %4. Tag</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a date and time YYYY-MM-DD HH:MM:SS (years 1 to 9999)</source>
        <translation>&apos;%1&apos; ist kein Datum mit Uhrzeit JJJJ-MM-TT HH:MM:SS (Jahre 1 bis 9999)</translation>
    </message>
    <message>
        <source>the current theme cannot be loaded; the plain layout is used</source>
        <translation>das aktuelle Thema kann nicht geladen werden; das schlichte Layout wird verwendet</translation>
    </message>
    <message>
        <source>the theme &apos;%1&apos; cannot be loaded; the plain layout is used</source>
        <translation>das Thema &apos;%1&apos; kann nicht geladen werden; das schlichte Layout wird verwendet</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>1 day text was too long for its page and cut: %1%2</source>
        <translation>1 Tagestext war zu lang für seine Seite und wurde gekürzt: %1%2</translation>
    </message>
    <message>
        <source>%1 day texts were too long for their page and cut: %2%3</source>
        <translation>%1 Tagestexte waren zu lang für ihre Seite und wurden gekürzt: %2%3</translation>
    </message>
    <message>
        <source>%1: %2 pages</source>
        <translation>%1: %2 Seiten</translation>
    </message>
    <message>
        <source>No calendar subscriptions.</source>
        <translation>Keine Kalenderabonnements.</translation>
    </message>
    <message>
        <source>last fetched: %1</source>
        <translation>zuletzt abgerufen: %1</translation>
    </message>
    <message>
        <source>last fetched: %1   last error: %2</source>
        <translation>zuletzt abgerufen: %1   letzter Fehler: %2</translation>
    </message>
    <message>
        <source>%1  %2: %3 (last fetched: %4)</source>
        <translation>%1  %2: %3 (zuletzt abgerufen: %4)</translation>
    </message>
    <message>
        <source>%1  %2: fetched, %3 events (%4 bytes)</source>
        <translation>%1  %2: abgerufen, %3 Ereignisse (%4 Bytes)</translation>
    </message>
    <message>
        <source>%1  %2: unchanged</source>
        <translation>%1  %2: unverändert</translation>
    </message>
    <message>
        <source>%1 is not encrypted; the password would be readable on the way.
Add --allow-plain-http to send it anyway.</source>
        <translation>%1 ist nicht verschlüsselt; das Passwort wäre unterwegs lesbar.
Mit --allow-plain-http wird es trotzdem gesendet.</translation>
    </message>
    <message>
        <source>added %1  %2  %3  %4</source>
        <translation>hinzugefügt %1  %2  %3  %4</translation>
    </message>
    <message>
        <source>%1  %2: fetched, %3 events</source>
        <translation>%1  %2: abgerufen, %3 Ereignisse</translation>
    </message>
    <message>
        <source>removed %1</source>
        <translation>entfernt %1</translation>
    </message>
    <message>
        <source>the list is longer than any list of themes: only its first %1 names are used</source>
        <translation>die Liste ist länger als jede Themenliste: Nur ihre ersten %1 Namen werden verwendet</translation>
    </message>
    <message>
        <source>the sun and moon are computed for the years %1 to %2 only</source>
        <translation>Sonne und Mond werden nur für die Jahre %1 bis %2 berechnet</translation>
    </message>
    <message>
        <source>%1: not PCM (format %2); the player decodes it through libsndfile</source>
        <translation>%1: kein PCM (Format %2); der Player dekodiert es über libsndfile</translation>
    </message>
    <message>
        <source>%1: not PCM (format %2)</source>
        <translation>%1: kein PCM (Format %2)</translation>
    </message>
    <message>
        <source>  show  the autostart entry&apos;s path and whether it exists
  on    start Quellary 3 with the desktop session (the startup manager&apos;s &quot;Run&quot;)
  off   do not (&quot;None&quot;)
on and off also store StartupOptions in the user&apos;s %1.</source>
        <translation>  show  der Pfad des Autostart-Eintrags und ob es ihn gibt
  on    Quellary 3 mit der Arbeitsumgebung starten („Starten“ der Startoptionen)
  off   nicht starten („Keiner“)
on und off speichern auch StartupOptions in der %1 des Benutzers.</translation>
    </message>
    <message>
        <source>Reads FILE (default: the user&apos;s %1) the way Quellary 3 reads it at start and
prints exactly what the program would write (CR LF line ends).</source>
        <translation>Liest DATEI (Vorgabe: die %1 des Benutzers) so, wie Quellary 3 sie beim Start liest,
und gibt genau das aus, was das Programm schreiben würde (Zeilenenden CR LF).</translation>
    </message>
    <message>
        <source>Prints the date, clock, weekday meaning and tide text for the moment given, or
for now in local time. Settings start from the defaults; --set changes one
(ShowDate, ShowDayName, Clock24Hour, SupressSeconds, SupressAMPM,
ShowDayMeaning, ShowTide). The text is UTF-8 unless --raw asks for the
program&apos;s Windows-1252 bytes.</source>
        <translation>Gibt Datum, Uhrzeit, Bedeutung des Wochentags und Tide für den angegebenen Zeitpunkt
aus, sonst für jetzt in Ortszeit. Die Einstellungen beginnen bei den Vorgaben; --set
ändert eine (ShowDate, ShowDayName, Clock24Hour, SupressSeconds, SupressAMPM,
ShowDayMeaning, ShowTide). Der Text ist UTF-8, außer --raw verlangt die
Windows-1252-Bytes des Programms.</translation>
    </message>
    <message>
        <source>Prints julian_date, phase_fraction (0 new, 0.5 full) and picture_index (0-29,
20 new moon, 5 full moon) for the moment given, or for now in local time.</source>
        <translation>Gibt julian_date, phase_fraction (0 Neumond, 0.5 Vollmond) und picture_index (0-29,
20 Neumond, 5 Vollmond) für den angegebenen Zeitpunkt aus, sonst für jetzt in Ortszeit.</translation>
    </message>
    <message>
        <source>Prints sunrise, sunset, solar noon, the three twilights, the day&apos;s length,
moonrise, moonset, the moon&apos;s phase and lit fraction, the next four principal
phases and the movable days of the date. The place is the configured one
(default: the principal city of the time zone, from zone1970.tab); --place
takes decimal degrees (north and east positive) or a zone of that table, whose
clock the times are then given in. Years %1 to %2.</source>
        <translation>Gibt Sonnenaufgang, Sonnenuntergang, wahren Mittag, die drei Dämmerungen, die
Tageslänge, Mondaufgang, Monduntergang, Mondphase und beleuchteten Anteil, die
nächsten vier Hauptphasen und die beweglichen Tage des Datums aus. Der Ort ist der
eingestellte (Vorgabe: die Hauptstadt der Zeitzone, aus zone1970.tab); --place
nimmt Dezimalgrad (Nord und Ost positiv) oder eine Zone dieser Tabelle, deren Uhrzeit
die Zeiten dann folgen. Jahre %1 bis %2.</translation>
    </message>
    <message>
        <source>  prints each entry of the colour table as NAME&lt;TAB&gt;R,G,B, sorted by name;
  lines of the file that do not parse are left out, as the program does.</source>
        <translation>  gibt jeden Eintrag der Farbtabelle als NAME&lt;TAB&gt;R,G,B aus, nach Namen sortiert;
  Zeilen der Datei, die sich nicht lesen lassen, fallen weg wie im Programm.</translation>
    </message>
    <message>
        <source>Prints the names of RandomThemes.txt by its reading rules, one a line, each
followed by &quot;(can be picked)&quot; when its theme file is in the Themes folder, else
&quot;(missing)&quot;. A start with &quot;Random theme on startup&quot; picks among the first kind.</source>
        <translation>Gibt die Namen aus RandomThemes.txt nach deren Leseregeln aus, einen je Zeile, jeden
gefolgt von &quot;(can be picked)&quot;, wenn seine Themendatei im Ordner Themes liegt, sonst
&quot;(missing)&quot;. Ein Start mit „Zufälliges Thema beim Start“ wählt unter den ersten.</translation>
    </message>
    <message>
        <source>Prints the format record of a Wave file as the player loads it:
format F channels C rate R bytes_per_second B block_align A bits S data N
or why it does not load (exit status 1); a Wave file of another format that
libsndfile reads (float, extensible) is said to play through it.</source>
        <translation>Gibt den Formatblock einer Wave-Datei aus, wie der Player ihn lädt:
format F channels C rate R bytes_per_second B block_align A bits S data N
oder warum sie nicht lädt (Rückgabewert 1); von einer Wave-Datei anderen Formats, die
libsndfile liest (Gleitkomma, extensible), heißt es, dass sie darüber spielt.</translation>
    </message>
    <message>
        <source>Prints the entries of MusicPlayList.txt that would play, in play order: the
reading rules applied and entries without a file in the Music folder left out.</source>
        <translation>Gibt die Einträge von MusicPlayList.txt aus, die spielen würden, in Abspielreihenfolge:
nach den Leseregeln und ohne Einträge, zu denen der Ordner Music keine Datei hat.</translation>
    </message>
    <message>
        <source>  GROUP is a .fft file, or a name looked up in the user&apos;s folder and the defaults;
  --all prints every field, not only those the texture&apos;s type reads.</source>
        <translation>  GRUPPE ist eine .fft-Datei oder ein Name, gesucht im Ordner des Benutzers und in den
  Vorgaben; --all gibt jedes Feld aus, nicht nur die, die die Art der Textur liest.</translation>
    </message>
    <message>
        <source>  prints every field of the theme and its material as key=value lines;
  the tile image is loaded from the tile link&apos;s group when it names one.</source>
        <translation>  gibt jedes Feld des Themas und seines Materials als Zeilen Schlüssel=Wert aus;
  das Kachelbild wird aus der Gruppe des Kachelverweises geladen, wenn er eine nennt.</translation>
    </message>
    <message>
        <source>  GROUP is an .mtx file, or a name looked up in the user&apos;s folder and the defaults.</source>
        <translation>  GRUPPE ist eine .mtx-Datei oder ein Name, gesucht im Ordner des Benutzers und in den Vorgaben.</translation>
    </message>
    <message>
        <source>Writes the year (%1 to %2) as a PDF book: a title page, then for every month its
grid with the personal days and the day&apos;s sections, and a page for each day with
its picture, day information and whole text. Page numbers, an outline entry per
month, fonts embedded, text that can be searched and copied.
  --theme NAME  the theme&apos;s fonts, colours and background (a file, or a name from
                the Themes folder); default the current theme
  --plain       black on white, to save ink
  --paper       A4 (default) or US letter
  --half        two days on a page
  --months M-N  only months M to N (1 to 12)</source>
        <translation>Schreibt das Jahr (%1 bis %2) als PDF-Buch: eine Titelseite, dann für jeden Monat
sein Raster mit den persönlichen Tagen und den Abschnitten des Tages, und für jeden Tag
eine Seite mit Bild, Tagesinformationen und ganzem Text. Seitenzahlen, ein
Inhaltseintrag je Monat, eingebettete Schriften, durchsuchbarer und kopierbarer Text.
  --theme NAME  Schriften, Farben und Hintergrund des Themas (eine Datei oder ein Name
                aus dem Ordner Themes); Vorgabe: das aktuelle Thema
  --plain       schwarz auf weiß, spart Tinte
  --paper       A4 (Vorgabe) oder US Letter
  --half        zwei Tage je Seite
  --months M-N  nur die Monate M bis N (1 bis 12)</translation>
    </message>
    <message>
        <source>ADDRESS is a CalDAV server or calendar (its calendars are found from the base
address), an https:// or webcal:// iCalendar address, or a local .ics file or
folder of .ics files. With --user the password is read from standard input
(one line) and kept in the Secret Service; without one it is asked again at
each run. --allow-plain-http agrees to send it unencrypted over http://.
show prints the events of the day (or N days) from the cached copies.</source>
        <translation>ADDRESS ist ein CalDAV-Server oder -Kalender (seine Kalender werden ab der
Basisadresse gefunden), eine https://- oder webcal://-iCalendar-Adresse oder eine
lokale .ics-Datei oder ein Ordner mit .ics-Dateien. Mit --user wird das Passwort von
der Standardeingabe gelesen (eine Zeile) und im Secret Service aufbewahrt; ohne ihn
wird es bei jedem Lauf erneut erfragt. --allow-plain-http erlaubt, es unverschlüsselt
über http:// zu senden. show gibt die Ereignisse des Tages (oder von N Tagen) aus den
zwischengespeicherten Kopien aus.</translation>
    </message>
    <message>
        <source>export writes every personal day as a yearly all-day event (standard output
without --out). import makes a personal day of every event that repeats
yearly on one date and of every all-day event of a single date; cancelled
events, moved occurrences of a repeating one, rules on no fixed date (every
2 years, the second Sunday of May, monthly) are skipped with the reason, and
so are single appointments at a time of day unless --single-as-yearly. A day
that already has an entry keeps it unless --overwrite; --dry-run lists what
would change and the text each file would get, in its Windows-1252 form.</source>
        <translation>export schreibt jeden persönlichen Tag als jährliches ganztägiges Ereignis
(ohne --out auf die Standardausgabe). import macht einen persönlichen Tag aus jedem
Ereignis, das sich jährlich an einem Datum wiederholt, und aus jedem ganztägigen
Ereignis eines einzelnen Datums; abgesagte Ereignisse, verschobene Termine eines
wiederkehrenden, Regeln ohne festes Datum (alle 2 Jahre, der zweite Sonntag im Mai,
monatlich) werden mit Grund übersprungen, ebenso einzelne Termine zu einer Uhrzeit,
außer mit --single-as-yearly. Ein Tag, der schon einen Eintrag hat, behält ihn, außer
mit --overwrite; --dry-run listet, was sich ändern würde, und den Text jeder Datei in
ihrer Windows-1252-Form.</translation>
    </message>
    <message>
        <source>build   writes a year file from a source folder: NNN.txt (day index 000-365)
        or MM-DD.txt per day, an optional picture per day beside it (NNN.bmp,
        MM-DD.jpg, ...) and an optional year.txt of settings (description,
        encoding, scramble-texts, scramble-pictures, jpeg-pictures, pictures).
dump    prints DAYINDEX&lt;TAB&gt;PICTURESLOT&lt;TAB&gt;first line for every entry (slot -1
        for none), or with --day N the whole text of that entry.
search  prints the result lines &quot;DAYINDEX,first line&quot; of the entries containing
        TEXT (ASCII letters in any case).
Texts are printed as UTF-8; --raw prints the file&apos;s Windows-1252 bytes.</source>
        <translation>build   schreibt eine Jahresdatei aus einem Quellordner: NNN.txt (Tagesnummer 000-365)
        oder MM-DD.txt je Tag, ein Bild je Tag daneben nach Wunsch (NNN.bmp,
        MM-DD.jpg, ...) und nach Wunsch eine year.txt mit Einstellungen (description,
        encoding, scramble-texts, scramble-pictures, jpeg-pictures, pictures).
dump    gibt TAGESNUMMER&lt;TAB&gt;BILDPLATZ&lt;TAB&gt;erste Zeile für jeden Eintrag aus (Platz -1
        für keinen), oder mit --day N den ganzen Text dieses Eintrags.
search  gibt die Ergebniszeilen &quot;TAGESNUMMER,erste Zeile&quot; der Einträge aus, die
        TEXT enthalten (ASCII-Buchstaben in jeder Schreibung).
Texte werden als UTF-8 ausgegeben; --raw gibt die Windows-1252-Bytes der Datei aus.</translation>
    </message>
    <message>
        <source>           frame N (from 0) in the format of OUT&apos;s extension; with --composed the whole
           screen as the player shows that frame, over black</source>
        <translation>           Bild N (ab 0) im Format der Endung von OUT; mit --composed der ganze
           Schirm, wie der Player dieses Bild zeigt, über Schwarz</translation>
    </message>
    <message>
        <source>Formats by extension: jpg bmp gif pcx tga png.</source>
        <translation>Formate nach Endung: jpg bmp gif pcx tga png.</translation>
    </message>
    <message>
        <source>  THEME_OR_MATERIAL  a .theme file, or a file holding one material record (729 bytes or more)
  --size WxH         the image size, e.g. 760x570
  OUT                the image to write; its extension picks the format (bmp, tga, pcx, png, ...)
  --texture G:N      make the material the texture N of the texture group G
  --tile-group FILE  take a tile material&apos;s tile from FILE instead of the current group</source>
        <translation>  THEME_OR_MATERIAL  eine .theme-Datei oder eine Datei mit einem Materialdatensatz (ab 729 Bytes)
  --size WxH         die Bildgröße, z. B. 760x570
  OUT                das zu schreibende Bild; seine Endung wählt das Format (bmp, tga, pcx, png, ...)
  --texture G:N      macht das Material zur Textur N der Texturgruppe G
  --tile-group FILE  nimmt die Kachel eines Kachelmaterials aus FILE statt aus der aktuellen Gruppe</translation>
    </message>
    <message>
        <source>Error reading the file</source>
        <translation>Fehler beim Lesen der Datei</translation>
    </message>
    <message>
        <source>Error writing the file</source>
        <translation>Fehler beim Schreiben der Datei</translation>
    </message>
    <message>
        <source>Unknown image format (the extension is not jpg, bmp, gif, pcx, tga or png)</source>
        <translation>Unbekanntes Bildformat (die Endung ist nicht jpg, bmp, gif, pcx, tga oder png)</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation>größer als %1 MiB</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>%1, time zone %2</source>
        <translation>%1, Zeitzone %2</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>none, the sun does not set today</source>
        <translation>keiner, die Sonne geht heute nicht unter</translation>
    </message>
    <message>
        <source>none, the sun does not rise today</source>
        <translation>keiner, die Sonne geht heute nicht auf</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>Sonnenaufgang</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Sonnenuntergang</translation>
    </message>
    <message>
        <source>Solar noon</source>
        <translation>Wahrer Mittag</translation>
    </message>
    <message>
        <source>%1 (the sun %2 deg high)</source>
        <translation>%1 (die Sonne %2 Grad hoch)</translation>
    </message>
    <message>
        <source>all day</source>
        <translation>den ganzen Tag</translation>
    </message>
    <message>
        <source>Civil twilight</source>
        <translation>Bürgerliche Dämmerung</translation>
    </message>
    <message>
        <source>Nautical twilight</source>
        <translation>Nautische Dämmerung</translation>
    </message>
    <message>
        <source>Astronomical twilight</source>
        <translation>Astronomische Dämmerung</translation>
    </message>
    <message>
        <source>Day length</source>
        <translation>Tageslänge</translation>
    </message>
    <message>
        <source>Moonrise</source>
        <translation>Mondaufgang</translation>
    </message>
    <message>
        <source>Moonset</source>
        <translation>Monduntergang</translation>
    </message>
    <message>
        <source>Moon phase</source>
        <translation>Mondphase</translation>
    </message>
    <message>
        <source>Moon lit</source>
        <translation>Mond beleuchtet</translation>
    </message>
    <message>
        <source>New moon</source>
        <translation>Neumond</translation>
    </message>
    <message>
        <source>First quarter</source>
        <translation>Erstes Viertel</translation>
    </message>
    <message>
        <source>Full moon</source>
        <translation>Vollmond</translation>
    </message>
    <message>
        <source>Last quarter</source>
        <translation>Letztes Viertel</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>(no summary)</source>
        <translation>(ohne Titel)</translation>
    </message>
    <message>
        <source>keep %1: a personal day of this date exists and stays as it is (--overwrite replaces it); not imported: %2</source>
        <translation>behalten %1: Ein persönlicher Tag dieses Datums besteht und bleibt, wie er ist (--overwrite ersetzt ihn); nicht importiert: %2</translation>
    </message>
    <message>
        <source>replace %1 %2</source>
        <translation>ersetzen %1 %2</translation>
    </message>
    <message>
        <source>add %1 %2</source>
        <translation>hinzufügen %1 %2</translation>
    </message>
    <message>
        <source>skip &quot;%1&quot;: %2</source>
        <translation>überspringen „%1“: %2</translation>
    </message>
    <message>
        <source>%1 to write (dry run: nothing written)</source>
        <translation>%1 zu schreiben (Probelauf: nichts geschrieben)</translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation>%1 geschrieben</translation>
    </message>
    <message>
        <source>%1: %2, %3, %4 kept (already personal days), %5 merged into another event of the same date; skipped %6 repeating on no fixed date, %7 cancelled, %8 moved occurrences, %9</source>
        <translation>%1: %2, %3, %4 behalten (schon persönliche Tage), %5 mit einem anderen Ereignis desselben Datums zusammengeführt; übersprungen: %6 ohne festes Datum wiederkehrend, %7 abgesagt, %8 verschobene Termine, %9</translation>
    </message>
    <message>
        <source>%1 event</source>
        <translation>%1 Ereignis</translation>
    </message>
    <message>
        <source>%1 events</source>
        <translation>%1 Ereignisse</translation>
    </message>
    <message>
        <source>%1 day</source>
        <translation>%1 Tag</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>%1 single appointments at a time of day (--single-as-yearly takes them), %2 without a usable date; %3 not in Windows-1252 became &apos;?&apos;</source>
        <translation>%1 einzelne Termine zu einer Uhrzeit (--single-as-yearly übernimmt sie), %2 ohne brauchbares Datum; %3 ohne Entsprechung in Windows-1252 wurden zu &apos;?&apos;</translation>
    </message>
    <message>
        <source>%1 single appointments at a time of day, %2 without a usable date; %3 not in Windows-1252 became &apos;?&apos;</source>
        <translation>%1 einzelne Termine zu einer Uhrzeit, %2 ohne brauchbares Datum; %3 ohne Entsprechung in Windows-1252 wurden zu &apos;?&apos;</translation>
    </message>
    <message>
        <source>%1 character</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>usage: quellary-tool autostart show|on|off</source>
        <translation>Aufruf: quellary-tool autostart show|on|off</translation>
    </message>
    <message>
        <source>usage: quellary-tool book --year YYYY --out FILE.pdf [--theme NAME] [--plain]
                          [--paper a4|letter] [--half] [--months M[-N]]</source>
        <translation>Aufruf: quellary-tool book --year YYYY --out FILE.pdf [--theme NAME] [--plain]
                           [--paper a4|letter] [--half] [--months M[-N]]</translation>
    </message>
    <message>
        <source>usage: quellary-tool calendars list
       quellary-tool calendars add ADDRESS [--user USER] [--calendar NAME] [--name LABEL]
                                  [--allow-plain-http]
       quellary-tool calendars remove N
       quellary-tool calendars refresh [N]
       quellary-tool calendars show [--at &quot;YYYY-MM-DD[ HH:MM:SS]&quot;] [--days N]</source>
        <translation>Aufruf: quellary-tool calendars list
        quellary-tool calendars add ADDRESS [--user USER] [--calendar NAME] [--name LABEL]
                                   [--allow-plain-http]
        quellary-tool calendars remove N
        quellary-tool calendars refresh [N]
        quellary-tool calendars show [--at &quot;YYYY-MM-DD[ HH:MM:SS]&quot;] [--days N]</translation>
    </message>
    <message>
        <source>usage: quellary-tool colours show FILE</source>
        <translation>Aufruf: quellary-tool colours show FILE</translation>
    </message>
    <message>
        <source>usage: quellary-tool config show [FILE]</source>
        <translation>Aufruf: quellary-tool config show [DATEI]</translation>
    </message>
    <message>
        <source>usage: quellary-tool dayinfo [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--set Key=Value ...] [--raw]</source>
        <translation>Aufruf: quellary-tool dayinfo [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--set Key=Value ...] [--raw]</translation>
    </message>
    <message>
        <source>usage: quellary-tool gif info FILE
       quellary-tool gif frame FILE N OUT [--composed]</source>
        <translation>Aufruf: quellary-tool gif info FILE
        quellary-tool gif frame FILE N OUT [--composed]</translation>
    </message>
    <message>
        <source>usage: quellary-tool image info FILE
       quellary-tool image convert IN OUT</source>
        <translation>Aufruf: quellary-tool image info FILE
        quellary-tool image convert IN OUT</translation>
    </message>
    <message>
        <source>usage: quellary-tool moon [--at &quot;YYYY-MM-DD HH:MM:SS&quot;]</source>
        <translation>Aufruf: quellary-tool moon [--at &quot;YYYY-MM-DD HH:MM:SS&quot;]</translation>
    </message>
    <message>
        <source>usage: quellary-tool personal export [--out FILE.ics]
       quellary-tool personal import FILE.ics [--dry-run] [--overwrite] [--single-as-yearly]</source>
        <translation>Aufruf: quellary-tool personal export [--out FILE.ics]
        quellary-tool personal import FILE.ics [--dry-run] [--overwrite] [--single-as-yearly]</translation>
    </message>
    <message>
        <source>usage: quellary-tool random show</source>
        <translation>Aufruf: quellary-tool random show</translation>
    </message>
    <message>
        <source>usage: quellary-tool render THEME_OR_MATERIAL --size WxH OUT [--texture GROUP:NAME] [--tile-group FILE]</source>
        <translation>Aufruf: quellary-tool render THEME_OR_MATERIAL --size WxH OUT [--texture GROUP:NAME] [--tile-group FILE]</translation>
    </message>
    <message>
        <source>usage: quellary-tool sky [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--place LAT,LON | --place ZONE]</source>
        <translation>Aufruf: quellary-tool sky [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--place LAT,LON | --place ZONE]</translation>
    </message>
    <message>
        <source>usage: quellary-tool wav info FILE</source>
        <translation>Aufruf: quellary-tool wav info FILE</translation>
    </message>
    <message>
        <source>usage: quellary-tool playlist show</source>
        <translation>Aufruf: quellary-tool playlist show</translation>
    </message>
    <message>
        <source>usage: quellary-tool texture list GROUP [--all]</source>
        <translation>Aufruf: quellary-tool texture list GRUPPE [--all]</translation>
    </message>
    <message>
        <source>usage: quellary-tool theme show FILE</source>
        <translation>Aufruf: quellary-tool theme show FILE</translation>
    </message>
    <message>
        <source>usage: quellary-tool tile list GROUP</source>
        <translation>Aufruf: quellary-tool tile list GRUPPE</translation>
    </message>
    <message>
        <source>usage: quellary-tool today [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--width N]</source>
        <translation>Aufruf: quellary-tool today [--at &quot;YYYY-MM-DD HH:MM:SS&quot;] [--width N]</translation>
    </message>
    <message>
        <source>usage: quellary-tool year build SOURCE OUT.year [--pictures DIR]
       quellary-tool year dump FILE [--day N] [--raw]
       quellary-tool year search FILE TEXT [--raw]</source>
        <translation>Aufruf: quellary-tool year build SOURCE OUT.year [--pictures DIR]
        quellary-tool year dump FILE [--day N] [--raw]
        quellary-tool year search FILE TEXT [--raw]</translation>
    </message>
</context>
<context>
    <name>q::calqt::AddCalendarBox</name>
    <message>
        <source>Add a calendar</source>
        <translation>Kalender hinzufügen</translation>
    </message>
    <message>
        <source>https://calendar.example.org/, webcal://... or a file</source>
        <translation>https://calendar.example.org/, webcal://… oder eine Datei</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>Choose &amp;file...</source>
        <translation>&amp;Datei wählen …</translation>
    </message>
    <message>
        <source>Choose f&amp;older...</source>
        <translation>&amp;Ordner wählen …</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Calendar file</source>
        <translation>Kalenderdatei</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics *.ICS)</source>
        <translation>iCalendar-Dateien (*.ics *.ICS)</translation>
    </message>
    <message>
        <source>Folder of calendar files</source>
        <translation>Ordner mit Kalenderdateien</translation>
    </message>
</context>
<context>
    <name>q::calqt::CalendarsBox</name>
    <message>
        <source>Calendars</source>
        <translation>Kalenderabos</translation>
    </message>
    <message>
        <source>&amp;Subscriptions (read only):</source>
        <translation>&amp;Abonnements (nur lesen):</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Last fetched</source>
        <translation>Zuletzt abgerufen</translation>
    </message>
    <message>
        <source>Last error</source>
        <translation>Letzter Fehler</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen …</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Refresh &amp;now</source>
        <translation>&amp;Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Fetching...</source>
        <translation>Wird abgerufen …</translation>
    </message>
    <message>
        <source>%1 is not encrypted: the password would travel in the clear and could be read on the way. Send it anyway?</source>
        <translation>%1 ist nicht verschlüsselt: Das Passwort würde im Klartext übertragen und könnte unterwegs mitgelesen werden. Trotzdem senden?</translation>
    </message>
    <message>
        <source>The calendar was not added</source>
        <translation>Der Kalender wurde nicht hinzugefügt</translation>
    </message>
    <message>
        <source>Looking for calendars...</source>
        <translation>Kalender werden gesucht …</translation>
    </message>
    <message>
        <source>Choose calendars</source>
        <translation>Kalender wählen</translation>
    </message>
    <message>
        <source>&amp;Calendars on the server:</source>
        <translation>&amp;Kalender auf dem Server:</translation>
    </message>
    <message>
        <source>No Secret Service runs: the password is kept until the program ends and asked at the next start.</source>
        <translation>Kein Secret Service läuft: Das Passwort bleibt bis zum Programmende erhalten und wird beim nächsten Start erneut abgefragt.</translation>
    </message>
    <message>
        <source>Cannot save the list of calendars</source>
        <translation>Die Liste der Kalender kann nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>q::calqt::Refresher</name>
    <message>
        <source>Calendars</source>
        <translation>Kalenderabos</translation>
    </message>
    <message>
        <source>The calendar &quot;%1&quot; is at an http:// address: its password would travel unencrypted and could be read on the way. Send it anyway?</source>
        <translation>Der Kalender „%1“ liegt an einer http://-Adresse: Sein Passwort würde unverschlüsselt übertragen und könnte unterwegs mitgelesen werden. Trotzdem senden?</translation>
    </message>
</context>
<context>
    <name>q::dayqt::CalendarBox</name>
    <message>
        <source>, personal day</source>
        <translation>, persönlicher Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
</context>
<context>
    <name>q::dayqt::SearchBox</name>
    <message>
        <source>No day contains “%1”</source>
        <translation>Kein Tag enthält „%1“</translation>
    </message>
</context>
<context>
    <name>q::elements::Desktop</name>
    <message>
        <source>Personal day</source>
        <translation>Persönlicher Tag</translation>
    </message>
</context>
<context>
    <name>q::notify::ReminderCenter</name>
    <message>
        <source>Snooze 10 minutes</source>
        <translation>10 Minuten später erinnern</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>q::notify::ReminderWindow</name>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>&amp;Snooze 10 minutes</source>
        <translation>In 10 Minuten &amp;erneut</translation>
    </message>
    <message>
        <source>S&amp;how</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>&amp;Dismiss</source>
        <translation>&amp;Verwerfen</translation>
    </message>
</context>
<context>
    <name>q::sound</name>
    <message>
        <source>%1 (cannot play)</source>
        <translation>%1 (nicht abspielbar)</translation>
    </message>
</context>
<context>
    <name>q::sound::MusicBox</name>
    <message>
        <source>This file cannot be played: its format is not supported or it is damaged.</source>
        <translation>Diese Datei kann nicht abgespielt werden: Ihr Format wird nicht unterstützt, oder sie ist beschädigt.</translation>
    </message>
</context>
</TS>
