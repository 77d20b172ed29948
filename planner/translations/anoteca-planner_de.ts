<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>NamesLanguageDialog</name>
    <message>
        <source>Month and Day Names</source>
        <translation>Monats- und Tagesnamen</translation>
    </message>
    <message>
        <source>Search languages</source>
        <translation>Sprachen durchsuchen</translation>
    </message>
    <message>
        <source>Languages for the sheet&apos;s month and day names</source>
        <translation>Sprachen für die Monats- und Tagesnamen des Blatts</translation>
    </message>
</context>
<context>
    <name>OpenCalendars</name>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1: %2, not read at start, as reading it may wait for ever; Retry reads it</source>
        <translation>%1: %2, beim Start nicht gelesen, weil das Lesen endlos warten könnte; „Erneut versuchen“ liest sie</translation>
    </message>
    <message>
        <source>%1: could not be read (no thread to read it on)</source>
        <translation>%1: konnte nicht gelesen werden (kein Thread zum Lesen verfügbar)</translation>
    </message>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>a thing skipped in a calendar file, as the reader said it, then how many more were</extracomment>
        <translation>
            <numerusform>%1 (und %n weitere Meldung)</numerusform>
            <numerusform>%1 (und %n weitere Meldungen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlannerSettings</name>
    <message>
        <source>The settings file %1 (%2) is too large to be the planner&apos;s and could not be moved; your choices will not be remembered.</source>
        <translation>Die Einstellungsdatei %1 (%2) ist zu groß, um vom Planer zu stammen, und konnte nicht verschoben werden; Ihre Einstellungen werden nicht gespeichert.</translation>
    </message>
    <message>
        <source>The settings file was not read: at %1 it is too large to be the planner&apos;s. It was set aside as %2; the planner starts with its defaults.</source>
        <translation>Die Einstellungsdatei wurde nicht gelesen: Mit %1 ist sie zu groß, um vom Planer zu stammen. Sie wurde als %2 beiseitegelegt; der Planer startet mit seinen Voreinstellungen.</translation>
    </message>
</context>
<context>
    <name>PlannerSheet</name>
    <message>
        <source>Year calendar</source>
        <translation>Jahreskalender</translation>
    </message>
</context>
<context>
    <name>PlannerWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open Calendar…</source>
        <translation>Kalender ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt geöffneten Dateien</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>Export as &amp;PNG…</source>
        <translation>Als &amp;PNG exportieren…</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>&amp;Export as PDF…</source>
        <translation>Als PDF e&amp;xportieren…</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>Druck&amp;vorschau…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Calendars</source>
        <translation>&amp;Kalender</translation>
    </message>
    <message>
        <source>&amp;Colour…</source>
        <translation>&amp;Farbe…</translation>
    </message>
    <message>
        <source>Calendar colour</source>
        <translation>Kalenderfarbe</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Erneut versuchen</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>No calendars open</source>
        <translation>Keine Kalender geöffnet</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Go to &amp;Today</source>
        <translation>&amp;Heute anzeigen</translation>
    </message>
    <message>
        <source>&amp;Holidays</source>
        <translation>&amp;Feiertage</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <extracomment>no public holidays on the sheet</extracomment>
        <translation>&amp;Keine</translation>
    </message>
    <message>
        <source>&amp;Portugal</source>
        <extracomment>the public holidays of Portugal</extracomment>
        <translation>&amp;Portugal</translation>
    </message>
    <message>
        <source>&amp;Brazil</source>
        <extracomment>the public holidays of Brazil</extracomment>
        <translation>&amp;Brasilien</translation>
    </message>
    <message>
        <source>&amp;Week Numbers</source>
        <translation>&amp;Kalenderwochen</translation>
    </message>
    <message>
        <source>Week &amp;Starts On</source>
        <translation>Woche &amp;beginnt am</translation>
    </message>
    <message>
        <source>&amp;Sunday</source>
        <translation>&amp;Sonntag</translation>
    </message>
    <message>
        <source>&amp;Monday</source>
        <translation>&amp;Montag</translation>
    </message>
    <message>
        <source>Sheet Starts &amp;In</source>
        <extracomment>the month the sheet&apos;s twelve months begin with</extracomment>
        <translation>Blatt beginnt im &amp;Monat</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>&amp;More Languages…</source>
        <translation>&amp;Weitere Sprachen…</translation>
    </message>
    <message>
        <source>S&amp;creen Look</source>
        <translation>Bildschirm&amp;darstellung</translation>
    </message>
    <message>
        <source>P&amp;rint Look</source>
        <translation>Dr&amp;uckdarstellung</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Jahr:</translation>
    </message>
    <message>
        <source>Year</source>
        <extracomment>what a screen reader calls the year box</extracomment>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Events of the selected day</source>
        <translation>Termine des gewählten Tages</translation>
    </message>
    <message>
        <source>Main</source>
        <extracomment>the name of the window&apos;s tool bar</extracomment>
        <translation>Hauptleiste</translation>
    </message>
    <message>
        <source>Your choices could not be saved to %1: %2.</source>
        <translation>Ihre Einstellungen konnten nicht in %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>the file or its folder cannot be written</source>
        <translation>die Datei oder ihr Ordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the file is not in a form it can be read in</source>
        <translation>die Datei hat kein lesbares Format</translation>
    </message>
    <message>
        <source>%1–%2</source>
        <extracomment>the first and last year of a sheet that runs into the next year, as the window&apos;s caption</extracomment>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>At most %1 calendars can be open at once.</source>
        <translation>Es können höchstens %1 Kalender gleichzeitig geöffnet sein.</translation>
    </message>
    <message>
        <source>%1: still reading after %2 s…</source>
        <translation>%1: wird nach %2 s noch gelesen…</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>an event&apos;s text, then the calendar it comes from</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (holiday in Portugal)</source>
        <translation>%1 (Feiertag in Portugal)</translation>
    </message>
    <message>
        <source>%1 (holiday in Brazil)</source>
        <translation>%1 (Feiertag in Brasilien)</translation>
    </message>
    <message>
        <source>Nothing on this day</source>
        <translation>Keine Termine an diesem Tag</translation>
    </message>
    <message>
        <source>Export</source>
        <extracomment>the title of the dialog that asks where to export the sheet</extracomment>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Gespeichert in %1</translation>
    </message>
    <message>
        <source>Could not export: %1</source>
        <translation>Export fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Could not print: %1</source>
        <translation>Drucken fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Open Calendar</source>
        <translation>Kalender öffnen</translation>
    </message>
    <message>
        <source>Calendars (*.ics *.txt);;iCalendar files (*.ics);;Date lists (*.txt);;All files (*)</source>
        <translation>Kalender (*.ics *.txt);;iCalendar-Dateien (*.ics);;Datumslisten (*.txt);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Shows a whole year as a calendar sheet with your calendar files (.ics or
lists of YYYY-MM-DD lines) marked on it, public holidays, week numbers
and the language you choose; prints it or exports it as PNG or PDF.
Choices and open files are remembered in ~/.config/anoteca/.</source>
        <translation>Zeigt ein ganzes Jahr als Kalenderblatt mit Ihren Kalenderdateien (.ics oder
Listen von Zeilen YYYY-MM-DD) darauf markiert, mit Feiertagen, Kalenderwochen
und der Sprache Ihrer Wahl; druckt es oder exportiert es als PNG oder PDF.
Einstellungen und geöffnete Dateien werden in ~/.config/anoteca/ gespeichert.</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>the command line&apos;s arguments, as --help names them</extracomment>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>calendar files to open</source>
        <translation>zu öffnende Kalenderdateien</translation>
    </message>
    <message>
        <source>[FILE...]</source>
        <translation>[DATEI...]</translation>
    </message>
</context>
</TS>
