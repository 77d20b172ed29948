<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>NamesLanguageDialog</name>
    <message>
        <source>Month and Day Names</source>
        <translation>Noms des mois et des jours</translation>
    </message>
    <message>
        <source>Search languages</source>
        <translation>Rechercher une langue</translation>
    </message>
    <message>
        <source>Languages for the sheet&apos;s month and day names</source>
        <translation>Langues pour les noms des mois et des jours de la feuille</translation>
    </message>
</context>
<context>
    <name>OpenCalendars</name>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>une socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1: %2, not read at start, as reading it may wait for ever; Retry reads it</source>
        <translation>%1&#xa0;: %2, non lu au démarrage, car sa lecture pourrait attendre indéfiniment&#xa0;; «&#xa0;Réessayer&#xa0;» le lit</translation>
    </message>
    <message>
        <source>%1: could not be read (no thread to read it on)</source>
        <translation>%1&#xa0;: lecture impossible (aucun fil d’exécution pour le lire)</translation>
    </message>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>a thing skipped in a calendar file, as the reader said it, then how many more were</extracomment>
        <translation>
            <numerusform>%1 (et %n autre avertissement)</numerusform>
            <numerusform>%1 (et %n autres avertissements)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlannerSettings</name>
    <message>
        <source>The settings file %1 (%2) is too large to be the planner&apos;s and could not be moved; your choices will not be remembered.</source>
        <translation>Le fichier de réglages %1 (%2) est trop volumineux pour être celui du planificateur et n’a pas pu être déplacé&#xa0;; vos choix ne seront pas mémorisés.</translation>
    </message>
    <message>
        <source>The settings file was not read: at %1 it is too large to be the planner&apos;s. It was set aside as %2; the planner starts with its defaults.</source>
        <translation>Le fichier de réglages n’a pas été lu&#xa0;: avec %1, il est trop volumineux pour être celui du planificateur. Il a été mis de côté sous le nom %2&#xa0;; le planificateur démarre avec ses réglages par défaut.</translation>
    </message>
</context>
<context>
    <name>PlannerSheet</name>
    <message>
        <source>Year calendar</source>
        <translation>Calendrier annuel</translation>
    </message>
</context>
<context>
    <name>PlannerWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open Calendar…</source>
        <translation>&amp;Ouvrir un calendrier…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Ouvrir un fichier &amp;récent</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Aucun fichier récent</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>Export as &amp;PNG…</source>
        <translation>Exporter en &amp;PNG…</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Documents PDF (*.pdf)</translation>
    </message>
    <message>
        <source>&amp;Export as PDF…</source>
        <translation>&amp;Exporter en PDF…</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Imprimer…</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>&amp;Aperçu avant impression…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Calendars</source>
        <translation>&amp;Calendriers</translation>
    </message>
    <message>
        <source>&amp;Colour…</source>
        <translation>&amp;Couleur…</translation>
    </message>
    <message>
        <source>Calendar colour</source>
        <translation>Couleur du calendrier</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Réessayer</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>No calendars open</source>
        <translation>Aucun calendrier ouvert</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Go to &amp;Today</source>
        <translation>Aller à &amp;aujourd’hui</translation>
    </message>
    <message>
        <source>&amp;Holidays</source>
        <translation>&amp;Jours fériés</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <extracomment>no public holidays on the sheet</extracomment>
        <translation>&amp;Aucun</translation>
    </message>
    <message>
        <source>&amp;Portugal</source>
        <extracomment>the public holidays of Portugal</extracomment>
        <translation>&amp;Portugal</translation>
    </message>
    <message>
        <source>&amp;Brazil</source>
        <extracomment>the public holidays of Brazil</extracomment>
        <translation>&amp;Brésil</translation>
    </message>
    <message>
        <source>&amp;Week Numbers</source>
        <translation>&amp;Numéros de semaine</translation>
    </message>
    <message>
        <source>Week &amp;Starts On</source>
        <translation>La semaine &amp;commence le</translation>
    </message>
    <message>
        <source>&amp;Sunday</source>
        <translation>&amp;Dimanche</translation>
    </message>
    <message>
        <source>&amp;Monday</source>
        <translation>&amp;Lundi</translation>
    </message>
    <message>
        <source>Sheet Starts &amp;In</source>
        <extracomment>the month the sheet&apos;s twelve months begin with</extracomment>
        <translation>Premier &amp;mois de la feuille</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>&amp;More Languages…</source>
        <translation>&amp;Plus de langues…</translation>
    </message>
    <message>
        <source>S&amp;creen Look</source>
        <translation>Aspect &amp;écran</translation>
    </message>
    <message>
        <source>P&amp;rint Look</source>
        <translation>Aspect &amp;impression</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>A&amp;nnée&#xa0;:</translation>
    </message>
    <message>
        <source>Year</source>
        <extracomment>what a screen reader calls the year box</extracomment>
        <translation>Année</translation>
    </message>
    <message>
        <source>Events of the selected day</source>
        <translation>Événements du jour sélectionné</translation>
    </message>
    <message>
        <source>Main</source>
        <extracomment>the name of the window&apos;s tool bar</extracomment>
        <translation>Principale</translation>
    </message>
    <message>
        <source>Your choices could not be saved to %1: %2.</source>
        <translation>Vos choix n’ont pas pu être enregistrés dans %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>the file or its folder cannot be written</source>
        <translation>le fichier ou son dossier n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>the file is not in a form it can be read in</source>
        <translation>le fichier n’est pas dans un format lisible</translation>
    </message>
    <message>
        <source>%1–%2</source>
        <extracomment>the first and last year of a sheet that runs into the next year, as the window&apos;s caption</extracomment>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>At most %1 calendars can be open at once.</source>
        <translation>Au plus %1 calendriers peuvent être ouverts à la fois.</translation>
    </message>
    <message>
        <source>%1: still reading after %2 s…</source>
        <translation>%1&#xa0;: lecture toujours en cours après %2&#xa0;s…</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>an event&apos;s text, then the calendar it comes from</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (holiday in Portugal)</source>
        <translation>%1 (férié au Portugal)</translation>
    </message>
    <message>
        <source>%1 (holiday in Brazil)</source>
        <translation>%1 (férié au Brésil)</translation>
    </message>
    <message>
        <source>Nothing on this day</source>
        <translation>Rien ce jour-là</translation>
    </message>
    <message>
        <source>Export</source>
        <extracomment>the title of the dialog that asks where to export the sheet</extracomment>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Enregistré dans %1</translation>
    </message>
    <message>
        <source>Could not export: %1</source>
        <translation>Échec de l’exportation&#xa0;: %1</translation>
    </message>
    <message>
        <source>Could not print: %1</source>
        <translation>Échec de l’impression&#xa0;: %1</translation>
    </message>
    <message>
        <source>Open Calendar</source>
        <translation>Ouvrir un calendrier</translation>
    </message>
    <message>
        <source>Calendars (*.ics *.txt);;iCalendar files (*.ics);;Date lists (*.txt);;All files (*)</source>
        <translation>Calendriers (*.ics *.txt);;Fichiers iCalendar (*.ics);;Listes de dates (*.txt);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Shows a whole year as a calendar sheet with your calendar files (.ics or
lists of YYYY-MM-DD lines) marked on it, public holidays, week numbers
and the language you choose; prints it or exports it as PNG or PDF.
Choices and open files are remembered in ~/.config/anoteca/.</source>
        <translation>Affiche une année entière sur une feuille de calendrier avec vos fichiers de
calendrier (.ics ou listes de lignes YYYY-MM-DD), les jours fériés, les numéros
de semaine et la langue de votre choix&#xa0;; l’imprime ou l’exporte en PNG ou PDF.
Les choix et les fichiers ouverts sont mémorisés dans ~/.config/anoteca/.</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>the command line&apos;s arguments, as --help names them</extracomment>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>calendar files to open</source>
        <translation>fichiers de calendrier à ouvrir</translation>
    </message>
    <message>
        <source>[FILE...]</source>
        <translation>[FICHIER...]</translation>
    </message>
</context>
</TS>
