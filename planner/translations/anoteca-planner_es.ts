<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>NamesLanguageDialog</name>
    <message>
        <source>Month and Day Names</source>
        <translation>Nombres de meses y días</translation>
    </message>
    <message>
        <source>Search languages</source>
        <translation>Buscar idiomas</translation>
    </message>
    <message>
        <source>Languages for the sheet&apos;s month and day names</source>
        <translation>Idiomas para los nombres de meses y días de la hoja</translation>
    </message>
</context>
<context>
    <name>OpenCalendars</name>
    <message>
        <source>a named pipe</source>
        <translation>una tubería con nombre</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>%1: %2, not read at start, as reading it may wait for ever; Retry reads it</source>
        <translation>%1: %2, no se leyó al iniciar porque leerlo podría quedarse esperando para siempre; «Reintentar» lo lee</translation>
    </message>
    <message>
        <source>%1: could not be read (no thread to read it on)</source>
        <translation>%1: no se pudo leer (no hay ningún hilo para leerlo)</translation>
    </message>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>a thing skipped in a calendar file, as the reader said it, then how many more were</extracomment>
        <translation>
            <numerusform>%1 (y %n aviso más)</numerusform>
            <numerusform>%1 (y %n avisos más)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlannerSettings</name>
    <message>
        <source>The settings file %1 (%2) is too large to be the planner&apos;s and could not be moved; your choices will not be remembered.</source>
        <translation>El archivo de preferencias %1 (%2) es demasiado grande para ser del planificador y no se pudo mover; sus preferencias no se recordarán.</translation>
    </message>
    <message>
        <source>The settings file was not read: at %1 it is too large to be the planner&apos;s. It was set aside as %2; the planner starts with its defaults.</source>
        <translation>No se leyó el archivo de preferencias: con %1 es demasiado grande para ser del planificador. Se apartó como %2; el planificador empieza con los valores predeterminados.</translation>
    </message>
</context>
<context>
    <name>PlannerSheet</name>
    <message>
        <source>Year calendar</source>
        <translation>Calendario anual</translation>
    </message>
</context>
<context>
    <name>PlannerWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Open Calendar…</source>
        <translation>&amp;Abrir calendario…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Abrir &amp;reciente</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>No hay archivos recientes</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>Export as &amp;PNG…</source>
        <translation>Exportar como &amp;PNG…</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Documentos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>&amp;Export as PDF…</source>
        <translation>&amp;Exportar como PDF…</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Imprimir…</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>&amp;Vista previa de impresión…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Calendars</source>
        <translation>&amp;Calendarios</translation>
    </message>
    <message>
        <source>&amp;Colour…</source>
        <translation>&amp;Color…</translation>
    </message>
    <message>
        <source>Calendar colour</source>
        <translation>Color del calendario</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>C&amp;errar</translation>
    </message>
    <message>
        <source>No calendars open</source>
        <translation>No hay calendarios abiertos</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Go to &amp;Today</source>
        <translation>Ir a &amp;hoy</translation>
    </message>
    <message>
        <source>&amp;Holidays</source>
        <translation>&amp;Festivos</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <extracomment>no public holidays on the sheet</extracomment>
        <translation>&amp;Ninguno</translation>
    </message>
    <message>
        <source>&amp;Portugal</source>
        <extracomment>the public holidays of Portugal</extracomment>
        <translation>&amp;Portugal</translation>
    </message>
    <message>
        <source>&amp;Brazil</source>
        <extracomment>the public holidays of Brazil</extracomment>
        <translation>&amp;Brasil</translation>
    </message>
    <message>
        <source>&amp;Week Numbers</source>
        <translation>&amp;Números de semana</translation>
    </message>
    <message>
        <source>Week &amp;Starts On</source>
        <translation>La semana &amp;empieza el</translation>
    </message>
    <message>
        <source>&amp;Sunday</source>
        <translation>&amp;Domingo</translation>
    </message>
    <message>
        <source>&amp;Monday</source>
        <translation>&amp;Lunes</translation>
    </message>
    <message>
        <source>Sheet Starts &amp;In</source>
        <extracomment>the month the sheet&apos;s twelve months begin with</extracomment>
        <translation>Primer &amp;mes de la hoja</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>&amp;More Languages…</source>
        <translation>&amp;Más idiomas…</translation>
    </message>
    <message>
        <source>S&amp;creen Look</source>
        <translation>Aspecto de pan&amp;talla</translation>
    </message>
    <message>
        <source>P&amp;rint Look</source>
        <translation>Aspecto de im&amp;presión</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>Añ&amp;o:</translation>
    </message>
    <message>
        <source>Year</source>
        <extracomment>what a screen reader calls the year box</extracomment>
        <translation>Año</translation>
    </message>
    <message>
        <source>Events of the selected day</source>
        <translation>Eventos del día seleccionado</translation>
    </message>
    <message>
        <source>Main</source>
        <extracomment>the name of the window&apos;s tool bar</extracomment>
        <translation>Principal</translation>
    </message>
    <message>
        <source>Your choices could not be saved to %1: %2.</source>
        <translation>No se pudieron guardar sus preferencias en %1: %2.</translation>
    </message>
    <message>
        <source>the file or its folder cannot be written</source>
        <translation>no se puede escribir en el archivo o en su carpeta</translation>
    </message>
    <message>
        <source>the file is not in a form it can be read in</source>
        <translation>el archivo no tiene un formato legible</translation>
    </message>
    <message>
        <source>%1–%2</source>
        <extracomment>the first and last year of a sheet that runs into the next year, as the window&apos;s caption</extracomment>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>At most %1 calendars can be open at once.</source>
        <translation>Como máximo puede haber %1 calendarios abiertos a la vez.</translation>
    </message>
    <message>
        <source>%1: still reading after %2 s…</source>
        <translation>%1: aún se está leyendo tras %2 s…</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>an event&apos;s text, then the calendar it comes from</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (holiday in Portugal)</source>
        <translation>%1 (festivo en Portugal)</translation>
    </message>
    <message>
        <source>%1 (holiday in Brazil)</source>
        <translation>%1 (festivo en Brasil)</translation>
    </message>
    <message>
        <source>Nothing on this day</source>
        <translation>Nada este día</translation>
    </message>
    <message>
        <source>Export</source>
        <extracomment>the title of the dialog that asks where to export the sheet</extracomment>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Guardado en %1</translation>
    </message>
    <message>
        <source>Could not export: %1</source>
        <translation>No se pudo exportar: %1</translation>
    </message>
    <message>
        <source>Could not print: %1</source>
        <translation>No se pudo imprimir: %1</translation>
    </message>
    <message>
        <source>Open Calendar</source>
        <translation>Abrir calendario</translation>
    </message>
    <message>
        <source>Calendars (*.ics *.txt);;iCalendar files (*.ics);;Date lists (*.txt);;All files (*)</source>
        <translation>Calendarios (*.ics *.txt);;Archivos iCalendar (*.ics);;Listas de fechas (*.txt);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Shows a whole year as a calendar sheet with your calendar files (.ics or
lists of YYYY-MM-DD lines) marked on it, public holidays, week numbers
and the language you choose; prints it or exports it as PNG or PDF.
Choices and open files are remembered in ~/.config/anoteca/.</source>
        <translation>Muestra un año entero como una hoja de calendario con sus archivos de
calendario (.ics o listas de líneas YYYY-MM-DD) marcados, los festivos, los
números de semana y el idioma que elija; la imprime o la exporta como
PNG o PDF. Las preferencias y los archivos abiertos se recuerdan en
~/.config/anoteca/.</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>the command line&apos;s arguments, as --help names them</extracomment>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>calendar files to open</source>
        <translation>archivos de calendario que abrir</translation>
    </message>
    <message>
        <source>[FILE...]</source>
        <translation>[ARCHIVO...]</translation>
    </message>
</context>
</TS>
