<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
  <context>
    <name>About</name>
    <message>
      <source>About Tolvane</source>
      <translation>À propos de Tolvane</translation>
    </message>
    <message>
      <source>Runs a command from your lists in a new terminal window, on this computer or on an SSH host.</source>
      <translation>Exécute une commande de vos listes dans une nouvelle fenêtre de terminal, sur cet ordinateur ou sur un hôte SSH.</translation>
    </message>
    <message>
      <source>Version 0.1.0</source>
      <translation>Version 0.1.0</translation>
    </message>
    <message>
      <source>Free software under the MIT licence.</source>
      <translation>Logiciel libre sous licence MIT.</translation>
    </message>
  </context>
  <context>
    <name>DestinationListModel</name>
    <message>
      <source>This computer</source>
      <translation>Cet ordinateur</translation>
    </message>
  </context>
  <context>
    <name>FilterPopup</name>
    <message>
      <source>%1 of %2</source>
      <translation>%1 sur %2</translation>
    </message>
  </context>
  <context>
    <name>Tolvane</name>
    <message>
      <source>&amp;Destination:</source>
      <translation>&amp;Destination :</translation>
    </message>
    <message>
      <source>This computer, or an SSH host from ~/.ssh/config.d: type to find one</source>
      <translation>Cet ordinateur, ou un hôte SSH de ~/.ssh/config.d : tapez pour en trouver un</translation>
    </message>
    <message>
      <source>&amp;Command:</source>
      <translation>&amp;Commande :</translation>
    </message>
    <message>
      <source>Choose a command from your lists, or type one: typing also finds the commands that hold what you type</source>
      <translation>Choisissez une commande de vos listes, ou tapez-en une : la saisie trouve aussi les commandes qui contiennent ce que vous tapez</translation>
    </message>
    <message>
      <source>Commands shown</source>
      <translation>Commandes affichées</translation>
    </message>
    <message>
      <source>Commands for &amp;every destination</source>
      <translation>Commandes pour &amp;toutes les destinations</translation>
    </message>
    <message>
      <source>The commands in ~/.config/tolvane/commands.txt</source>
      <translation>Les commandes de ~/.config/tolvane/commands.txt</translation>
    </message>
    <message>
      <source>Commands for this &amp;host</source>
      <translation>Commandes pour cet &amp;hôte</translation>
    </message>
    <message>
      <source>The commands in the file named after the destination in ~/.config/tolvane</source>
      <translation>Les commandes du fichier nommé d’après la destination dans ~/.config/tolvane</translation>
    </message>
    <message>
      <source>Options</source>
      <translation>Options</translation>
    </message>
    <message>
      <source>Run with &amp;sudo</source>
      <translation>Exécuter avec &amp;sudo</translation>
    </message>
    <message>
      <source>&amp;X11 forwarding</source>
      <translation>Redirection &amp;X11</translation>
    </message>
    <message>
      <source>Let the command open windows on this screen (SSH hosts only)</source>
      <translation>Permettre à la commande d’ouvrir des fenêtres sur cet écran (hôtes SSH seulement)</translation>
    </message>
    <message>
      <source>&amp;Maximised window</source>
      <translation>Fenêtre &amp;maximisée</translation>
    </message>
    <message>
      <source>&amp;Keep window open</source>
      <translation>&amp;Garder la fenêtre ouverte</translation>
    </message>
    <message>
      <source>Keep the terminal window open after the command has ended</source>
      <translation>Garder la fenêtre du terminal ouverte après la fin de la commande</translation>
    </message>
    <message>
      <source>What the Run button will run, exactly, and what went wrong</source>
      <translation>Ce que le bouton « Lancer » exécutera, exactement, et ce qui a échoué</translation>
    </message>
    <message>
      <source>&amp;About</source>
      <translation>À &amp;propos</translation>
    </message>
    <message>
      <source>Run the command in a new terminal window</source>
      <translation>Exécuter la commande dans une nouvelle fenêtre de terminal</translation>
    </message>
    <message>
      <source>&amp;Run</source>
      <translation>&amp;Lancer</translation>
    </message>
    <message numerus="yes">
      <source> and %n more</source>
      <translation>
        <numerusform> et %n autre</numerusform>
        <numerusform> et %n autres</numerusform>
      </translation>
    </message>
    <message>
      <source>Not every SSH host is listed: %1.</source>
      <translation>Tous les hôtes SSH ne sont pas listés : %1.</translation>
    </message>
    <message>
      <source>ssh itself does not read ~/.ssh/config.d, so it knows none of these hosts: add the line “%1” at the top of ~/.ssh/config.</source>
      <translation>ssh lui-même ne lit pas ~/.ssh/config.d et ne connaît donc aucun de ces hôtes : ajoutez la ligne « %1 » en tête de ~/.ssh/config.</translation>
    </message>
    <message numerus="yes">
      <source>ssh itself does not read the files of %n of these hosts in ~/.ssh/config.d: add the line “%1” at the top of ~/.ssh/config.</source>
      <translation>
        <numerusform>ssh lui-même ne lit pas le fichier de %n de ces hôtes dans ~/.ssh/config.d : ajoutez la ligne « %1 » en tête de ~/.ssh/config.</numerusform>
        <numerusform>ssh lui-même ne lit pas les fichiers de %n de ces hôtes dans ~/.ssh/config.d : ajoutez la ligne « %1 » en tête de ~/.ssh/config.</numerusform>
      </translation>
    </message>
    <message>
      <source>Left out of the list: the last %1 lines of %2, beyond %3 entries.</source>
      <translation>Omis de la liste : les %1 dernières lignes de %2, au-delà de %3 entrées.</translation>
    </message>
    <message>
      <source>Left out of the list: %1, line %2 holds a hidden or control character: the box would show another command than the one that runs.</source>
      <translation>Omis de la liste : %1, la ligne %2 contient un caractère caché ou de contrôle : la liste afficherait une autre commande que celle qui s’exécute.</translation>
    </message>
    <message>
      <source>Left out of the list: %1, lines %2 hold a hidden or control character: the box would show another command than the one that runs.</source>
      <translation>Omis de la liste : %1, les lignes %2 contiennent un caractère caché ou de contrôle : la liste afficherait une autre commande que celle qui s’exécute.</translation>
    </message>
    <message>
      <source>Not run: %1</source>
      <translation>Non exécuté : %1</translation>
    </message>
    <message>
      <source>(no command)</source>
      <translation>(aucune commande)</translation>
    </message>
    <message>
      <source>⟨and %1 more characters⟩</source>
      <translation>⟨et %1 caractères de plus⟩</translation>
    </message>
    <message>
      <source>Runs on %1 with sudo: %2</source>
      <translation>S’exécute sur %1 avec sudo : %2</translation>
    </message>
    <message>
      <source>Runs on %1: %2</source>
      <translation>S’exécute sur %1 : %2</translation>
    </message>
  </context>
</TS>
