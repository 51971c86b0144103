<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>About</name>
    <message>
        <source>About Tolvane</source>
        <translation>Acerca de Tolvane</translation>
    </message>
    <message>
        <source>Runs a command from your lists in a new terminal window, on this computer or on an SSH host.</source>
        <translation>Ejecuta una orden de sus listas en una nueva ventana de terminal, en este equipo o en un host SSH.</translation>
    </message>
    <message>
        <source>Free software under the MIT licence.</source>
        <translation>Software libre bajo la licencia MIT.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
</context>
<context>
    <name>DestinationListModel</name>
    <message>
        <source>This computer</source>
        <translation>Este equipo</translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>no tiene nombre</translation>
    </message>
    <message>
        <source>its name is longer than %1 bytes</source>
        <translation>su nombre supera los %1 bytes</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>su nombre no es UTF-8 válido</translation>
    </message>
    <message>
        <source>its name starts with “-”, which ssh would take for an option</source>
        <translation>su nombre empieza por «-», que ssh tomaría por una opción</translation>
    </message>
    <message>
        <source>its name holds “%1”, which a host name cannot hold</source>
        <translation>su nombre contiene «%1», que ningún nombre de host puede contener</translation>
    </message>
    <message>
        <source>Nothing can run on this host: %1.</source>
        <translation>Nada puede ejecutarse en este host: %1.</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(un bloque Match puede cambiar esto)</translation>
    </message>
</context>
<context>
    <name>FilterPopup</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message numerus="yes">
        <source>At most %n entries can be chosen at once.</source>
        <translation>
            <numerusform>Como mucho se puede elegir %n entrada a la vez.</numerusform>
            <numerusform>Como mucho se pueden elegir %n entradas a la vez.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Tolvane</name>
    <message>
        <source>&amp;Destination:</source>
        <translation>&amp;Destino:</translation>
    </message>
    <message>
        <source>This computer, or an SSH host from ~/.ssh/config.d: type to find one</source>
        <translation>Este equipo, o un host SSH de ~/.ssh/config.d: escriba para encontrar uno</translation>
    </message>
    <message>
        <source>&amp;Command:</source>
        <translation>&amp;Orden:</translation>
    </message>
    <message>
        <source>Choose a command from your lists, or type one: typing also finds the commands that hold what you type</source>
        <translation>Elija una orden de sus listas, o escriba una: al escribir también se encuentran las órdenes que contienen lo escrito</translation>
    </message>
    <message>
        <source>Commands shown</source>
        <translation>Órdenes mostradas</translation>
    </message>
    <message>
        <source>Commands for &amp;every destination</source>
        <translation>Órdenes para &amp;todos los destinos</translation>
    </message>
    <message>
        <source>The commands in ~/.config/tolvane/commands.txt</source>
        <translation>Las órdenes de ~/.config/tolvane/commands.txt</translation>
    </message>
    <message>
        <source>Commands for this &amp;host</source>
        <translation>Órdenes para este &amp;host</translation>
    </message>
    <message>
        <source>The commands in the file named after the destination in ~/.config/tolvane</source>
        <translation>Las órdenes del archivo con el nombre del destino en ~/.config/tolvane</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Run with &amp;sudo</source>
        <translation>Ejecutar con &amp;sudo</translation>
    </message>
    <message>
        <source>&amp;X11 forwarding</source>
        <translation>Reenvío &amp;X11</translation>
    </message>
    <message>
        <source>Let the command open windows on this screen (SSH hosts only)</source>
        <translation>Permitir que la orden abra ventanas en esta pantalla (solo hosts SSH)</translation>
    </message>
    <message>
        <source>&amp;Maximised window</source>
        <translation>Ventana &amp;maximizada</translation>
    </message>
    <message>
        <source>&amp;Keep window open</source>
        <translation>Mantener la ventana a&amp;bierta</translation>
    </message>
    <message>
        <source>Keep the terminal window open after the command has ended</source>
        <translation>Mantener abierta la ventana del terminal cuando la orden haya terminado</translation>
    </message>
    <message>
        <source>What the Run button will run, exactly, and what went wrong</source>
        <translation>Lo que el botón «Ejecutar» ejecutará, exactamente, y lo que falló</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Acerc&amp;a de</translation>
    </message>
    <message>
        <source>Run the command in a new terminal window</source>
        <translation>Ejecutar la orden en una nueva ventana de terminal</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ejecutar</translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> y %n más</numerusform>
            <numerusform> y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>Not every SSH host is listed: %1.</source>
        <translation>No se listan todos los hosts SSH: %1.</translation>
    </message>
    <message>
        <source>ssh itself does not read ~/.ssh/config.d, so it knows none of these hosts: add the line “%1” at the top of ~/.ssh/config.</source>
        <translation>ssh no lee ~/.ssh/config.d, así que no conoce ninguno de estos hosts: añada la línea «%1» al principio de ~/.ssh/config.</translation>
    </message>
    <message numerus="yes">
        <source>ssh itself does not read the files of %n of these hosts in ~/.ssh/config.d: add the line “%1” at the top of ~/.ssh/config.</source>
        <translation>
            <numerusform>ssh no lee el archivo de %n de estos hosts en ~/.ssh/config.d: añada la línea «%1» al principio de ~/.ssh/config.</numerusform>
            <numerusform>ssh no lee los archivos de %n de estos hosts en ~/.ssh/config.d: añada la línea «%1» al principio de ~/.ssh/config.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: the last %1 lines of %2, beyond %3 entries.</source>
        <translation>Fuera de la lista: las últimas %1 líneas de %2, más allá de %3 entradas.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 holds a hidden or control character: the box would show another command than the one that runs.</source>
        <translation>Fuera de la lista: %1, la línea %2 contiene un carácter oculto o de control: la lista mostraría una orden distinta de la que se ejecuta.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 hold a hidden or control character: the box would show another command than the one that runs.</source>
        <translation>Fuera de la lista: %1, las líneas %2 contienen un carácter oculto o de control: la lista mostraría una orden distinta de la que se ejecuta.</translation>
    </message>
    <message>
        <source>Not run: %1</source>
        <translation>No ejecutado: %1</translation>
    </message>
    <message>
        <source>Runs on %1 with sudo: %2</source>
        <translation>Se ejecuta en %1 con sudo: %2</translation>
    </message>
    <message>
        <source>Runs on %1: %2</source>
        <translation>Se ejecuta en %1: %2</translation>
    </message>
    <message>
        <source>No destination matches “%1”: choose one to run the command.</source>
        <translation>Ningún destino coincide con «%1»: elija uno para ejecutar la orden.</translation>
    </message>
    <message>
        <source>Highlighted: %1</source>
        <translation>Resaltado: %1</translation>
    </message>
    <message>
        <source>Cannot run on %1: %2.</source>
        <translation>No se puede ejecutar en %1: %2.</translation>
    </message>
    <message>
        <source>Too long to run (%1 bytes)</source>
        <translation>Demasiado largo para ejecutarse (%1 bytes)</translation>
    </message>
    <message>
        <source>Opens a shell on %1 as root</source>
        <translation>Abre un shell en %1 como root</translation>
    </message>
    <message>
        <source>Opens a shell on %1</source>
        <translation>Abre un shell en %1</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(un bloque Match puede cambiar esto)</translation>
    </message>
    <message>
        <source>Which files ssh reads, and what it takes for each host, is not known: %1.</source>
        <translation>No se sabe qué archivos lee ssh ni qué toma para cada host: %1.</translation>
    </message>
    <message>
        <source>1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>1 host de ~/.ssh/config no está en la lista: Tolvane muestra un host por archivo de ~/.ssh/config.d.</translation>
    </message>
    <message numerus="yes">
        <source>%n hosts in ~/.ssh/config are not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>
            <numerusform>%n host de ~/.ssh/config no está en la lista: Tolvane muestra un host por archivo de ~/.ssh/config.d.</numerusform>
            <numerusform>%n hosts de ~/.ssh/config no están en la lista: Tolvane muestra un host por archivo de ~/.ssh/config.d.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>⟨%n characters not shown⟩</source>
        <translation>
            <numerusform>⟨%n carácter sin mostrar⟩</numerusform>
            <numerusform>⟨%n caracteres sin mostrar⟩</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: all of %1, which is larger than %2 MiB, more than any file is read.</source>
        <translation>Fuera de la lista: todo %1, que ocupa más de %2 MiB, más de lo que se lee de un archivo.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 is longer than the box can show (%3 characters).</source>
        <translation>Fuera de la lista: %1, la línea %2 es más larga de lo que la lista puede mostrar (%3 caracteres).</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 are longer than the box can show (%3 characters).</source>
        <translation>Fuera de la lista: %1, las líneas %2 son más largas de lo que la lista puede mostrar (%3 caracteres).</translation>
    </message>
    <message>
        <source>the command holds %1, a character that shows as nothing, as a space or as something other than what runs.</source>
        <translation>la orden contiene %1, un carácter que se muestra como nada, como un espacio o como algo distinto de lo que se ejecuta.</translation>
    </message>
    <message>
        <source>%1 (%2) cannot be written in this locale&apos;s encoding, %3.</source>
        <translation>%1 (%2) no se puede escribir en la codificación de esta configuración regional, %3.</translation>
    </message>
    <message>
        <source>%1 (%2) is written in this locale&apos;s encoding, %3, with a byte of ASCII punctuation, which a shell on the host that reads bytes would run as that punctuation.</source>
        <translation>%1 (%2) se escribe en la codificación de esta configuración regional, %3, con un byte de puntuación ASCII, que un intérprete del host que lee bytes ejecutaría como esa puntuación.</translation>
    </message>
    <message>
        <source>Does not run on %1: %2</source>
        <translation>No se ejecuta en %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Run on %n</source>
        <translation>
            <numerusform>&amp;Ejecutar en %n</numerusform>
            <numerusform>&amp;Ejecutar en %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n destinations</source>
        <translation>
            <numerusform>%n destino</numerusform>
            <numerusform>%n destinos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long to run on %n destinations</source>
        <translation>
            <numerusform>Demasiado largo para ejecutarse en %n destino</numerusform>
            <numerusform>Demasiado largo para ejecutarse en %n destinos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing reads standard output: %n of its lines were dropped.</source>
        <translation>
            <numerusform>Nada lee la salida estándar: se descartó %n de sus líneas.</numerusform>
            <numerusform>Nada lee la salida estándar: se descartaron %n de sus líneas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading SSH hosts…</source>
        <translation>Leyendo los hosts SSH…</translation>
    </message>
    <message>
        <source>Reading 1 SSH host…</source>
        <translation>Leyendo 1 host SSH…</translation>
    </message>
    <message numerus="yes">
        <source>Reading %Ln SSH hosts…</source>
        <translation>
            <numerusform>Leyendo %Ln host SSH…</numerusform>
            <numerusform>Leyendo %Ln hosts SSH…</numerusform>
        </translation>
    </message>
</context>
</TS>
