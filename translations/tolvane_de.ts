<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>About</name>
    <message>
        <source>About Tolvane</source>
        <translation>Über Tolvane</translation>
    </message>
    <message>
        <source>Runs a command from your lists in a new terminal window, on this computer or on an SSH host.</source>
        <translation>Führt einen Befehl aus Ihren Listen in einem neuen Terminalfenster aus, auf diesem Computer oder auf einem SSH-Host.</translation>
    </message>
    <message>
        <source>Free software under the MIT licence.</source>
        <translation>Freie Software unter der MIT-Lizenz.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>DestinationListModel</name>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>er hat keinen Namen</translation>
    </message>
    <message>
        <source>its name is longer than %1 bytes</source>
        <translation>sein Name ist länger als %1 Bytes</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>sein Name ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>its name starts with “-”, which ssh would take for an option</source>
        <translation>sein Name beginnt mit „-“, was ssh als Option lesen würde</translation>
    </message>
    <message>
        <source>its name holds “%1”, which a host name cannot hold</source>
        <translation>sein Name enthält „%1“, das kein Hostname enthalten darf</translation>
    </message>
    <message>
        <source>Nothing can run on this host: %1.</source>
        <translation>Auf diesem Host kann nichts ausgeführt werden: %1.</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(ein Match-Block kann das ändern)</translation>
    </message>
</context>
<context>
    <name>FilterPopup</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message numerus="yes">
        <source>At most %n entries can be chosen at once.</source>
        <translation>
            <numerusform>Höchstens %n Eintrag kann auf einmal gewählt werden.</numerusform>
            <numerusform>Höchstens %n Einträge können auf einmal gewählt werden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Tolvane</name>
    <message>
        <source>&amp;Destination:</source>
        <translation>&amp;Ziel:</translation>
    </message>
    <message>
        <source>This computer, or an SSH host from ~/.ssh/config.d: type to find one</source>
        <translation>Dieser Computer oder ein SSH-Host aus ~/.ssh/config.d: tippen, um einen zu finden</translation>
    </message>
    <message>
        <source>&amp;Command:</source>
        <translation>&amp;Befehl:</translation>
    </message>
    <message>
        <source>Choose a command from your lists, or type one: typing also finds the commands that hold what you type</source>
        <translation>Wählen Sie einen Befehl aus Ihren Listen oder tippen Sie einen ein: Tippen findet auch die Befehle, die das Getippte enthalten</translation>
    </message>
    <message>
        <source>Commands shown</source>
        <translation>Angezeigte Befehle</translation>
    </message>
    <message>
        <source>Commands for &amp;every destination</source>
        <translation>Befehle für &amp;jedes Ziel</translation>
    </message>
    <message>
        <source>The commands in ~/.config/tolvane/commands.txt</source>
        <translation>Die Befehle in ~/.config/tolvane/commands.txt</translation>
    </message>
    <message>
        <source>Commands for this &amp;host</source>
        <translation>Befehle für diesen &amp;Host</translation>
    </message>
    <message>
        <source>The commands in the file named after the destination in ~/.config/tolvane</source>
        <translation>Die Befehle in der Datei, die nach dem Ziel benannt ist, in ~/.config/tolvane</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Run with &amp;sudo</source>
        <translation>Mit &amp;sudo ausführen</translation>
    </message>
    <message>
        <source>&amp;X11 forwarding</source>
        <translation>&amp;X11-Weiterleitung</translation>
    </message>
    <message>
        <source>Let the command open windows on this screen (SSH hosts only)</source>
        <translation>Den Befehl Fenster auf diesem Bildschirm öffnen lassen (nur SSH-Hosts)</translation>
    </message>
    <message>
        <source>&amp;Maximised window</source>
        <translation>&amp;Maximiertes Fenster</translation>
    </message>
    <message>
        <source>&amp;Keep window open</source>
        <translation>Fenster &amp;offen halten</translation>
    </message>
    <message>
        <source>Keep the terminal window open after the command has ended</source>
        <translation>Das Terminalfenster nach dem Ende des Befehls offen halten</translation>
    </message>
    <message>
        <source>What the Run button will run, exactly, and what went wrong</source>
        <translation>Was die Schaltfläche „Ausführen“ genau ausführen wird, und was schiefging</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Run the command in a new terminal window</source>
        <translation>Den Befehl in einem neuen Terminalfenster ausführen</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> und %n weitere</numerusform>
            <numerusform> und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Not every SSH host is listed: %1.</source>
        <translation>Nicht jeder SSH-Host ist aufgeführt: %1.</translation>
    </message>
    <message>
        <source>ssh itself does not read ~/.ssh/config.d, so it knows none of these hosts: add the line “%1” at the top of ~/.ssh/config.</source>
        <translation>ssh selbst liest ~/.ssh/config.d nicht und kennt daher keinen dieser Hosts: Fügen Sie die Zeile „%1“ am Anfang von ~/.ssh/config hinzu.</translation>
    </message>
    <message numerus="yes">
        <source>ssh itself does not read the files of %n of these hosts in ~/.ssh/config.d: add the line “%1” at the top of ~/.ssh/config.</source>
        <translation>
            <numerusform>ssh selbst liest die Datei von %n dieser Hosts in ~/.ssh/config.d nicht: Fügen Sie die Zeile „%1“ am Anfang von ~/.ssh/config hinzu.</numerusform>
            <numerusform>ssh selbst liest die Dateien von %n dieser Hosts in ~/.ssh/config.d nicht: Fügen Sie die Zeile „%1“ am Anfang von ~/.ssh/config hinzu.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: the last %1 lines of %2, beyond %3 entries.</source>
        <translation>Nicht in der Liste: die letzten %1 Zeilen von %2, jenseits von %3 Einträgen.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 holds a hidden or control character: the box would show another command than the one that runs.</source>
        <translation>Nicht in der Liste: %1, Zeile %2 enthält ein verborgenes oder ein Steuerzeichen: Das Feld würde einen anderen Befehl zeigen als den, der ausgeführt wird.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 hold a hidden or control character: the box would show another command than the one that runs.</source>
        <translation>Nicht in der Liste: %1, Zeilen %2 enthalten ein verborgenes oder ein Steuerzeichen: Das Feld würde einen anderen Befehl zeigen als den, der ausgeführt wird.</translation>
    </message>
    <message>
        <source>Not run: %1</source>
        <translation>Nicht ausgeführt: %1</translation>
    </message>
    <message>
        <source>Runs on %1 with sudo: %2</source>
        <translation>Läuft auf %1 mit sudo: %2</translation>
    </message>
    <message>
        <source>Runs on %1: %2</source>
        <translation>Läuft auf %1: %2</translation>
    </message>
    <message>
        <source>No destination matches “%1”: choose one to run the command.</source>
        <translation>Kein Ziel passt zu „%1“: Wählen Sie eines, um den Befehl auszuführen.</translation>
    </message>
    <message>
        <source>Highlighted: %1</source>
        <translation>Hervorgehoben: %1</translation>
    </message>
    <message>
        <source>Cannot run on %1: %2.</source>
        <translation>Auf %1 kann nichts ausgeführt werden: %2.</translation>
    </message>
    <message>
        <source>Too long to run (%1 bytes)</source>
        <translation>Zu lang zum Ausführen (%1 Bytes)</translation>
    </message>
    <message>
        <source>Opens a shell on %1 as root</source>
        <translation>Öffnet eine Shell auf %1 als root</translation>
    </message>
    <message>
        <source>Opens a shell on %1</source>
        <translation>Öffnet eine Shell auf %1</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(ein Match-Block kann das ändern)</translation>
    </message>
    <message>
        <source>Which files ssh reads, and what it takes for each host, is not known: %1.</source>
        <translation>Welche Dateien ssh liest und was es für jeden Host übernimmt, ist nicht bekannt: %1.</translation>
    </message>
    <message>
        <source>1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>1 Host in ~/.ssh/config ist nicht aufgeführt: Tolvane führt einen Host pro Datei in ~/.ssh/config.d auf.</translation>
    </message>
    <message numerus="yes">
        <source>%n hosts in ~/.ssh/config are not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>
            <numerusform>%n Host in ~/.ssh/config ist nicht aufgeführt: Tolvane führt einen Host pro Datei in ~/.ssh/config.d auf.</numerusform>
            <numerusform>%n Hosts in ~/.ssh/config sind nicht aufgeführt: Tolvane führt einen Host pro Datei in ~/.ssh/config.d auf.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>⟨%n characters not shown⟩</source>
        <translation>
            <numerusform>⟨%n Zeichen nicht angezeigt⟩</numerusform>
            <numerusform>⟨%n Zeichen nicht angezeigt⟩</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: all of %1, which is larger than %2 MiB, more than any file is read.</source>
        <translation>Nicht in der Liste: die ganze Datei %1, denn sie ist größer als %2 MiB, mehr als von einer Datei gelesen wird.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 is longer than the box can show (%3 characters).</source>
        <translation>Nicht in der Liste: %1, Zeile %2 ist länger, als das Feld zeigen kann (%3 Zeichen).</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 are longer than the box can show (%3 characters).</source>
        <translation>Nicht in der Liste: %1, Zeilen %2 sind länger, als das Feld zeigen kann (%3 Zeichen).</translation>
    </message>
    <message>
        <source>the command holds %1, a character that shows as nothing, as a space or as something other than what runs.</source>
        <translation>Der Befehl enthält %1, ein Zeichen, das als nichts, als Leerzeichen oder als etwas anderes erscheint, als ausgeführt wird.</translation>
    </message>
    <message>
        <source>%1 (%2) cannot be written in this locale&apos;s encoding, %3.</source>
        <translation>%1 (%2) lässt sich in der Kodierung dieses Gebietsschemas, %3, nicht schreiben.</translation>
    </message>
    <message>
        <source>%1 (%2) is written in this locale&apos;s encoding, %3, with a byte of ASCII punctuation, which a shell on the host that reads bytes would run as that punctuation.</source>
        <translation>%1 (%2) wird in der Kodierung dieses Gebietsschemas, %3, mit einem Byte eines ASCII-Satzzeichens geschrieben, das eine Shell auf dem Host, die Bytes liest, als dieses Satzzeichen ausführen würde.</translation>
    </message>
    <message>
        <source>Does not run on %1: %2</source>
        <translation>Läuft nicht auf %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Run on %n</source>
        <translation>
            <numerusform>&amp;Ausführen auf %n</numerusform>
            <numerusform>&amp;Ausführen auf %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n destinations</source>
        <translation>
            <numerusform>%n Ziel</numerusform>
            <numerusform>%n Ziele</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long to run on %n destinations</source>
        <translation>
            <numerusform>Zu lang, um auf %n Ziel ausgeführt zu werden</numerusform>
            <numerusform>Zu lang, um auf %n Zielen ausgeführt zu werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing reads standard output: %n of its lines were dropped.</source>
        <translation>
            <numerusform>Nichts liest die Standardausgabe: %n ihrer Zeilen wurde verworfen.</numerusform>
            <numerusform>Nichts liest die Standardausgabe: %n ihrer Zeilen wurden verworfen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading SSH hosts…</source>
        <translation>SSH-Hosts werden gelesen…</translation>
    </message>
    <message>
        <source>Reading 1 SSH host…</source>
        <translation>1 SSH-Host wird gelesen…</translation>
    </message>
    <message numerus="yes">
        <source>Reading %Ln SSH hosts…</source>
        <translation>
            <numerusform>%Ln SSH-Host wird gelesen…</numerusform>
            <numerusform>%Ln SSH-Hosts werden gelesen…</numerusform>
        </translation>
    </message>
</context>
</TS>
