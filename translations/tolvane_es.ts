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
      <source>Version 0.1.0</source>
      <translation>Versión 0.1.0</translation>
    </message>
    <message>
      <source>Free software under the MIT licence.</source>
      <translation>Software libre bajo la licencia MIT.</translation>
    </message>
  </context>
  <context>
    <name>DestinationListModel</name>
    <message>
      <source>This computer</source>
      <translation>Este equipo</translation>
    </message>
  </context>
  <context>
    <name>FilterPopup</name>
    <message>
      <source>%1 of %2</source>
      <translation>%1 de %2</translation>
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
      <source>(no command)</source>
      <translation>(ninguna orden)</translation>
    </message>
    <message>
      <source>⟨and %1 more characters⟩</source>
      <translation>⟨y %1 caracteres más⟩</translation>
    </message>
    <message>
      <source>Runs on %1 with sudo: %2</source>
      <translation>Se ejecuta en %1 con sudo: %2</translation>
    </message>
    <message>
      <source>Runs on %1: %2</source>
      <translation>Se ejecuta en %1: %2</translation>
    </message>
  </context>
</TS>
