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
        <source>Free software under the MIT licence.</source>
        <translation>Logiciel libre sous licence MIT.</translation>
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
        <translation>Cet ordinateur</translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>il n’a pas de nom</translation>
    </message>
    <message>
        <source>its name is longer than %1 bytes</source>
        <translation>son nom dépasse %1 octets</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>son nom n’est pas de l’UTF-8 valide</translation>
    </message>
    <message>
        <source>its name starts with “-”, which ssh would take for an option</source>
        <translation>son nom commence par « - », que ssh prendrait pour une option</translation>
    </message>
    <message>
        <source>its name holds “%1”, which a host name cannot hold</source>
        <translation>son nom contient « %1 », qu’un nom d’hôte ne peut pas contenir</translation>
    </message>
    <message>
        <source>Nothing can run on this host: %1.</source>
        <translation>Rien ne peut s’exécuter sur cet hôte : %1.</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(un bloc Match peut changer cela)</translation>
    </message>
</context>
<context>
    <name>FilterPopup</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message numerus="yes">
        <source>At most %n entries can be chosen at once.</source>
        <translation>
            <numerusform>Au plus %n entrée peut être choisie à la fois.</numerusform>
            <numerusform>Au plus %n entrées peuvent être choisies à la fois.</numerusform>
        </translation>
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
        <source>Runs on %1 with sudo: %2</source>
        <translation>S’exécute sur %1 avec sudo : %2</translation>
    </message>
    <message>
        <source>Runs on %1: %2</source>
        <translation>S’exécute sur %1 : %2</translation>
    </message>
    <message>
        <source>No destination matches “%1”: choose one to run the command.</source>
        <translation>Aucune destination ne correspond à « %1 » : choisissez-en une pour exécuter la commande.</translation>
    </message>
    <message>
        <source>Highlighted: %1</source>
        <translation>En surbrillance : %1</translation>
    </message>
    <message>
        <source>Cannot run on %1: %2.</source>
        <translation>Impossible d’exécuter sur %1 : %2.</translation>
    </message>
    <message>
        <source>Too long to run (%1 bytes)</source>
        <translation>Trop long pour être exécuté (%1 octets)</translation>
    </message>
    <message>
        <source>Opens a shell on %1 as root</source>
        <translation>Ouvre un shell sur %1 en tant que root</translation>
    </message>
    <message>
        <source>Opens a shell on %1</source>
        <translation>Ouvre un shell sur %1</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(un bloc Match peut changer cela)</translation>
    </message>
    <message>
        <source>Which files ssh reads, and what it takes for each host, is not known: %1.</source>
        <translation>On ne sait pas quels fichiers ssh lit ni ce qu’il retient pour chaque hôte : %1.</translation>
    </message>
    <message>
        <source>1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>1 hôte de ~/.ssh/config n’est pas dans la liste : Tolvane liste un hôte par fichier de ~/.ssh/config.d.</translation>
    </message>
    <message numerus="yes">
        <source>%n hosts in ~/.ssh/config are not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>
            <numerusform>%n hôte de ~/.ssh/config n’est pas dans la liste : Tolvane liste un hôte par fichier de ~/.ssh/config.d.</numerusform>
            <numerusform>%n hôtes de ~/.ssh/config ne sont pas dans la liste : Tolvane liste un hôte par fichier de ~/.ssh/config.d.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>⟨%n characters not shown⟩</source>
        <translation>
            <numerusform>⟨%n caractère non affiché⟩</numerusform>
            <numerusform>⟨%n caractères non affichés⟩</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: all of %1, which is larger than %2 MiB, more than any file is read.</source>
        <translation>Omis de la liste : tout %1, qui dépasse %2 Mio, plus que ce qui est lu d’un fichier.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 is longer than the box can show (%3 characters).</source>
        <translation>Omis de la liste : %1, la ligne %2 est plus longue que ce que la liste peut afficher (%3 caractères).</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 are longer than the box can show (%3 characters).</source>
        <translation>Omis de la liste : %1, les lignes %2 sont plus longues que ce que la liste peut afficher (%3 caractères).</translation>
    </message>
    <message>
        <source>the command holds %1, a character that shows as nothing, as a space or as something other than what runs.</source>
        <translation>la commande contient %1, un caractère qui s’affiche comme rien, comme une espace ou autrement que ce qui s’exécute.</translation>
    </message>
    <message>
        <source>%1 (%2) cannot be written in this locale&apos;s encoding, %3.</source>
        <translation>%1 (%2) ne peut pas s’écrire dans l’encodage de cette locale, %3.</translation>
    </message>
    <message>
        <source>%1 (%2) is written in this locale&apos;s encoding, %3, with a byte of ASCII punctuation, which a shell on the host that reads bytes would run as that punctuation.</source>
        <translation>%1 (%2) s’écrit dans l’encodage de cette locale, %3, avec un octet de ponctuation ASCII, qu’un shell de l’hôte lisant des octets exécuterait comme cette ponctuation.</translation>
    </message>
    <message>
        <source>Does not run on %1: %2</source>
        <translation>Ne s’exécute pas sur %1 : %2</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Run on %n</source>
        <translation>
            <numerusform>&amp;Lancer sur %n</numerusform>
            <numerusform>&amp;Lancer sur %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n destinations</source>
        <translation>
            <numerusform>%n destination</numerusform>
            <numerusform>%n destinations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long to run on %n destinations</source>
        <translation>
            <numerusform>Trop long pour être lancé sur %n destination</numerusform>
            <numerusform>Trop long pour être lancé sur %n destinations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing reads standard output: %n of its lines were dropped.</source>
        <translation>
            <numerusform>Rien ne lit la sortie standard : %n de ses lignes a été abandonnée.</numerusform>
            <numerusform>Rien ne lit la sortie standard : %n de ses lignes ont été abandonnées.</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading SSH hosts…</source>
        <translation>Lecture des hôtes SSH…</translation>
    </message>
    <message>
        <source>Reading 1 SSH host…</source>
        <translation>Lecture de 1 hôte SSH…</translation>
    </message>
    <message numerus="yes">
        <source>Reading %Ln SSH hosts…</source>
        <translation>
            <numerusform>Lecture de %Ln hôte SSH…</numerusform>
            <numerusform>Lecture de %Ln hôtes SSH…</numerusform>
        </translation>
    </message>
</context>
</TS>
