<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>NamesLanguageDialog</name>
    <message>
        <source>Month and Day Names</source>
        <translation>Nomes dos meses e dos dias</translation>
    </message>
    <message>
        <source>Search languages</source>
        <translation>Pesquisar idiomas</translation>
    </message>
    <message>
        <source>Languages for the sheet&apos;s month and day names</source>
        <translation>Idiomas para os nomes dos meses e dos dias da folha</translation>
    </message>
</context>
<context>
    <name>OpenCalendars</name>
    <message>
        <source>a named pipe</source>
        <translation>um pipe nomeado</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>um socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>um dispositivo</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>%1: %2, not read at start, as reading it may wait for ever; Retry reads it</source>
        <translation>%1: %2, não foi lido ao iniciar, pois a leitura pode ficar esperando para sempre; “Tentar novamente” faz a leitura</translation>
    </message>
    <message>
        <source>%1: could not be read (no thread to read it on)</source>
        <translation>%1: não foi possível ler (nenhuma thread disponível para a leitura)</translation>
    </message>
    <message numerus="yes">
        <source>%1 (and %n more)</source>
        <extracomment>a thing skipped in a calendar file, as the reader said it, then how many more were</extracomment>
        <translation>
            <numerusform>%1 (e mais %n aviso)</numerusform>
            <numerusform>%1 (e mais %n avisos)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlannerSettings</name>
    <message>
        <source>The settings file %1 (%2) is too large to be the planner&apos;s and could not be moved; your choices will not be remembered.</source>
        <translation>O arquivo de configurações %1 (%2) é grande demais para ser do planejador e não pôde ser movido; suas escolhas não serão lembradas.</translation>
    </message>
    <message>
        <source>The settings file was not read: at %1 it is too large to be the planner&apos;s. It was set aside as %2; the planner starts with its defaults.</source>
        <translation>O arquivo de configurações não foi lido: com %1, ele é grande demais para ser do planejador. Ele foi deixado de lado como %2; o planejador começa com as configurações padrão.</translation>
    </message>
</context>
<context>
    <name>PlannerSheet</name>
    <message>
        <source>Year calendar</source>
        <translation>Calendário anual</translation>
    </message>
</context>
<context>
    <name>PlannerWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Open Calendar…</source>
        <translation>&amp;Abrir calendário…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Abrir &amp;recente</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Nenhum arquivo recente</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Imagens PNG (*.png)</translation>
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
        <translation>&amp;Visualizar impressão…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Calendars</source>
        <translation>&amp;Calendários</translation>
    </message>
    <message>
        <source>&amp;Colour…</source>
        <translation>&amp;Cor…</translation>
    </message>
    <message>
        <source>Calendar colour</source>
        <translation>Cor do calendário</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Tentar novamente</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>No calendars open</source>
        <translation>Nenhum calendário aberto</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>E&amp;xibir</translation>
    </message>
    <message>
        <source>Go to &amp;Today</source>
        <translation>Ir para &amp;hoje</translation>
    </message>
    <message>
        <source>&amp;Holidays</source>
        <translation>&amp;Feriados</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <extracomment>no public holidays on the sheet</extracomment>
        <translation>&amp;Nenhum</translation>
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
        <translation>&amp;Números das semanas</translation>
    </message>
    <message>
        <source>Week &amp;Starts On</source>
        <translation>Início da &amp;semana</translation>
    </message>
    <message>
        <source>&amp;Sunday</source>
        <translation>&amp;Domingo</translation>
    </message>
    <message>
        <source>&amp;Monday</source>
        <translation>&amp;Segunda-feira</translation>
    </message>
    <message>
        <source>Sheet Starts &amp;In</source>
        <extracomment>the month the sheet&apos;s twelve months begin with</extracomment>
        <translation>Primeiro &amp;mês da folha</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>&amp;More Languages…</source>
        <translation>&amp;Mais idiomas…</translation>
    </message>
    <message>
        <source>S&amp;creen Look</source>
        <translation>Aparência de &amp;tela</translation>
    </message>
    <message>
        <source>P&amp;rint Look</source>
        <translation>Aparência de im&amp;pressão</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>A&amp;no:</translation>
    </message>
    <message>
        <source>Year</source>
        <extracomment>what a screen reader calls the year box</extracomment>
        <translation>Ano</translation>
    </message>
    <message>
        <source>Events of the selected day</source>
        <translation>Eventos do dia selecionado</translation>
    </message>
    <message>
        <source>Main</source>
        <extracomment>the name of the window&apos;s tool bar</extracomment>
        <translation>Principal</translation>
    </message>
    <message>
        <source>Your choices could not be saved to %1: %2.</source>
        <translation>Não foi possível salvar suas escolhas em %1: %2.</translation>
    </message>
    <message>
        <source>the file or its folder cannot be written</source>
        <translation>não é possível gravar no arquivo ou na pasta dele</translation>
    </message>
    <message>
        <source>the file is not in a form it can be read in</source>
        <translation>o arquivo não está em um formato legível</translation>
    </message>
    <message>
        <source>%1–%2</source>
        <extracomment>the first and last year of a sheet that runs into the next year, as the window&apos;s caption</extracomment>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>At most %1 calendars can be open at once.</source>
        <translation>No máximo %1 calendários podem ficar abertos ao mesmo tempo.</translation>
    </message>
    <message>
        <source>%1: still reading after %2 s…</source>
        <translation>%1: ainda lendo após %2 s…</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>an event&apos;s text, then the calendar it comes from</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 (holiday in Portugal)</source>
        <translation>%1 (feriado em Portugal)</translation>
    </message>
    <message>
        <source>%1 (holiday in Brazil)</source>
        <translation>%1 (feriado no Brasil)</translation>
    </message>
    <message>
        <source>Nothing on this day</source>
        <translation>Nada neste dia</translation>
    </message>
    <message>
        <source>Export</source>
        <extracomment>the title of the dialog that asks where to export the sheet</extracomment>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Salvo em %1</translation>
    </message>
    <message>
        <source>Could not export: %1</source>
        <translation>Não foi possível exportar: %1</translation>
    </message>
    <message>
        <source>Could not print: %1</source>
        <translation>Não foi possível imprimir: %1</translation>
    </message>
    <message>
        <source>Open Calendar</source>
        <translation>Abrir calendário</translation>
    </message>
    <message>
        <source>Calendars (*.ics *.txt);;iCalendar files (*.ics);;Date lists (*.txt);;All files (*)</source>
        <translation>Calendários (*.ics *.txt);;Arquivos iCalendar (*.ics);;Listas de datas (*.txt);;Todos os arquivos (*)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Shows a whole year as a calendar sheet with your calendar files (.ics or
lists of YYYY-MM-DD lines) marked on it, public holidays, week numbers
and the language you choose; prints it or exports it as PNG or PDF.
Choices and open files are remembered in ~/.config/anoteca/.</source>
        <translation>Mostra um ano inteiro como uma folha de calendário com seus arquivos de
calendário (.ics ou listas de linhas YYYY-MM-DD) marcados, os feriados, os
números das semanas e o idioma que você escolher; imprime ou exporta a
folha como PNG ou PDF. As escolhas e os arquivos abertos ficam salvos em
~/.config/anoteca/.</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>the command line&apos;s arguments, as --help names them</extracomment>
        <translation>ARQUIVO</translation>
    </message>
    <message>
        <source>calendar files to open</source>
        <translation>arquivos de calendário para abrir</translation>
    </message>
    <message>
        <source>[FILE...]</source>
        <translation>[ARQUIVO...]</translation>
    </message>
</context>
</TS>
