<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>About</name>
    <message>
        <source>About Tolvane</source>
        <translation>О программе Tolvane</translation>
    </message>
    <message>
        <source>Runs a command from your lists in a new terminal window, on this computer or on an SSH host.</source>
        <translation>Запускает команду из ваших списков в новом окне терминала, на этом компьютере или на SSH-хосте.</translation>
    </message>
    <message>
        <source>Free software under the MIT licence.</source>
        <translation>Свободная программа под лицензией MIT.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
</context>
<context>
    <name>DestinationListModel</name>
    <message>
        <source>This computer</source>
        <translation>Этот компьютер</translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>у него нет имени</translation>
    </message>
    <message>
        <source>its name is longer than %1 bytes</source>
        <translation>его имя длиннее %1 байт</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>его имя — недопустимый UTF-8</translation>
    </message>
    <message>
        <source>its name starts with “-”, which ssh would take for an option</source>
        <translation>его имя начинается с «-», что ssh примет за параметр</translation>
    </message>
    <message>
        <source>its name holds “%1”, which a host name cannot hold</source>
        <translation>его имя содержит «%1», чего не может быть в имени хоста</translation>
    </message>
    <message>
        <source>Nothing can run on this host: %1.</source>
        <translation>На этом хосте ничего нельзя запустить: %1.</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(блок Match может это изменить)</translation>
    </message>
</context>
<context>
    <name>FilterPopup</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message numerus="yes">
        <source>At most %n entries can be chosen at once.</source>
        <translation>
            <numerusform>За один раз можно выбрать не более %n записи.</numerusform>
            <numerusform>За один раз можно выбрать не более %n записей.</numerusform>
            <numerusform>За один раз можно выбрать не более %n записей.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Tolvane</name>
    <message>
        <source>&amp;Destination:</source>
        <translation>&amp;Назначение:</translation>
    </message>
    <message>
        <source>This computer, or an SSH host from ~/.ssh/config.d: type to find one</source>
        <translation>Этот компьютер или SSH-хост из ~/.ssh/config.d: начните вводить, чтобы найти</translation>
    </message>
    <message>
        <source>&amp;Command:</source>
        <translation>&amp;Команда:</translation>
    </message>
    <message>
        <source>Choose a command from your lists, or type one: typing also finds the commands that hold what you type</source>
        <translation>Выберите команду из своих списков или введите свою: ввод также находит команды, содержащие введённый текст</translation>
    </message>
    <message>
        <source>Commands shown</source>
        <translation>Показываемые команды</translation>
    </message>
    <message>
        <source>Commands for &amp;every destination</source>
        <translation>Команды для &amp;всех назначений</translation>
    </message>
    <message>
        <source>The commands in ~/.config/tolvane/commands.txt</source>
        <translation>Команды из ~/.config/tolvane/commands.txt</translation>
    </message>
    <message>
        <source>Commands for this &amp;host</source>
        <translation>Команды для этого &amp;хоста</translation>
    </message>
    <message>
        <source>The commands in the file named after the destination in ~/.config/tolvane</source>
        <translation>Команды из файла с именем назначения в ~/.config/tolvane</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Run with &amp;sudo</source>
        <translation>Запустить через &amp;sudo</translation>
    </message>
    <message>
        <source>&amp;X11 forwarding</source>
        <translation>Перенаправление &amp;X11</translation>
    </message>
    <message>
        <source>Let the command open windows on this screen (SSH hosts only)</source>
        <translation>Разрешить команде открывать окна на этом экране (только SSH-хосты)</translation>
    </message>
    <message>
        <source>&amp;Maximised window</source>
        <translation>&amp;Развернуть окно</translation>
    </message>
    <message>
        <source>&amp;Keep window open</source>
        <translation>&amp;Оставить окно открытым</translation>
    </message>
    <message>
        <source>Keep the terminal window open after the command has ended</source>
        <translation>Оставить окно терминала открытым после завершения команды</translation>
    </message>
    <message>
        <source>What the Run button will run, exactly, and what went wrong</source>
        <translation>Что именно запустит кнопка «Запустить» и что пошло не так</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>О про&amp;грамме</translation>
    </message>
    <message>
        <source>Run the command in a new terminal window</source>
        <translation>Запустить команду в новом окне терминала</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Запустить</translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> и ещё %n</numerusform>
            <numerusform> и ещё %n</numerusform>
            <numerusform> и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Not every SSH host is listed: %1.</source>
        <translation>Показаны не все SSH-хосты: %1.</translation>
    </message>
    <message>
        <source>ssh itself does not read ~/.ssh/config.d, so it knows none of these hosts: add the line “%1” at the top of ~/.ssh/config.</source>
        <translation>ssh сам не читает ~/.ssh/config.d и поэтому не знает ни одного из этих хостов: добавьте строку «%1» в начало ~/.ssh/config.</translation>
    </message>
    <message numerus="yes">
        <source>ssh itself does not read the files of %n of these hosts in ~/.ssh/config.d: add the line “%1” at the top of ~/.ssh/config.</source>
        <translation>
            <numerusform>ssh сам не читает в ~/.ssh/config.d файл %n хоста из этих: добавьте строку «%1» в начало ~/.ssh/config.</numerusform>
            <numerusform>ssh сам не читает в ~/.ssh/config.d файлы %n хостов из этих: добавьте строку «%1» в начало ~/.ssh/config.</numerusform>
            <numerusform>ssh сам не читает в ~/.ssh/config.d файлы %n хостов из этих: добавьте строку «%1» в начало ~/.ssh/config.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: the last %1 lines of %2, beyond %3 entries.</source>
        <translation>Не в списке: последние строки файла %2 (%1) сверх %3 записей.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 holds a hidden or control character: the box would show another command than the one that runs.</source>
        <translation>Не в списке: %1, строка %2 содержит скрытый или управляющий символ: в поле была бы видна не та команда, что запускается.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 hold a hidden or control character: the box would show another command than the one that runs.</source>
        <translation>Не в списке: %1, строки %2 содержат скрытый или управляющий символ: в поле была бы видна не та команда, что запускается.</translation>
    </message>
    <message>
        <source>Not run: %1</source>
        <translation>Не запущено: %1</translation>
    </message>
    <message>
        <source>Runs on %1 with sudo: %2</source>
        <translation>Запустится на %1 через sudo: %2</translation>
    </message>
    <message>
        <source>Runs on %1: %2</source>
        <translation>Запустится на %1: %2</translation>
    </message>
    <message>
        <source>No destination matches “%1”: choose one to run the command.</source>
        <translation>Ни одно назначение не соответствует «%1»: выберите назначение, чтобы выполнить команду.</translation>
    </message>
    <message>
        <source>Highlighted: %1</source>
        <translation>Выделено: %1</translation>
    </message>
    <message>
        <source>Cannot run on %1: %2.</source>
        <translation>Нельзя запустить на %1: %2.</translation>
    </message>
    <message>
        <source>Too long to run (%1 bytes)</source>
        <translation>Слишком длинная команда для запуска (%1 байт)</translation>
    </message>
    <message>
        <source>Opens a shell on %1 as root</source>
        <translation>Открывает оболочку на %1 от имени root</translation>
    </message>
    <message>
        <source>Opens a shell on %1</source>
        <translation>Открывает оболочку на %1</translation>
    </message>
    <message>
        <source>(a Match block may change this)</source>
        <translation>(блок Match может это изменить)</translation>
    </message>
    <message>
        <source>Which files ssh reads, and what it takes for each host, is not known: %1.</source>
        <translation>Неизвестно, какие файлы читает ssh и что он берёт для каждого хоста: %1.</translation>
    </message>
    <message>
        <source>1 host in ~/.ssh/config is not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>1 хост из ~/.ssh/config не показан: Tolvane показывает по одному хосту на файл в ~/.ssh/config.d.</translation>
    </message>
    <message numerus="yes">
        <source>%n hosts in ~/.ssh/config are not listed: Tolvane lists one host per file in ~/.ssh/config.d.</source>
        <translation>
            <numerusform>%n хост из ~/.ssh/config не показан: Tolvane показывает по одному хосту на файл в ~/.ssh/config.d.</numerusform>
            <numerusform>%n хоста из ~/.ssh/config не показаны: Tolvane показывает по одному хосту на файл в ~/.ssh/config.d.</numerusform>
            <numerusform>%n хостов из ~/.ssh/config не показаны: Tolvane показывает по одному хосту на файл в ~/.ssh/config.d.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>⟨%n characters not shown⟩</source>
        <translation>
            <numerusform>⟨не показан %n символ⟩</numerusform>
            <numerusform>⟨не показаны %n символа⟩</numerusform>
            <numerusform>⟨не показано %n символов⟩</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the list: all of %1, which is larger than %2 MiB, more than any file is read.</source>
        <translation>Не в списке: весь %1, он больше %2 МиБ, больше, чем читается из одного файла.</translation>
    </message>
    <message>
        <source>Left out of the list: %1, line %2 is longer than the box can show (%3 characters).</source>
        <translation>Не в списке: %1, строка %2 длиннее, чем может показать поле (%3 символов).</translation>
    </message>
    <message>
        <source>Left out of the list: %1, lines %2 are longer than the box can show (%3 characters).</source>
        <translation>Не в списке: %1, строки %2 длиннее, чем может показать поле (%3 символов).</translation>
    </message>
    <message>
        <source>the command holds %1, a character that shows as nothing, as a space or as something other than what runs.</source>
        <translation>команда содержит %1 — символ, который виден как ничто, как пробел или не так, как выполняется.</translation>
    </message>
    <message>
        <source>%1 (%2) cannot be written in this locale&apos;s encoding, %3.</source>
        <translation>%1 (%2) нельзя записать в кодировке этой локали, %3.</translation>
    </message>
    <message>
        <source>%1 (%2) is written in this locale&apos;s encoding, %3, with a byte of ASCII punctuation, which a shell on the host that reads bytes would run as that punctuation.</source>
        <translation>%1 (%2) записывается в кодировке этой локали, %3, с байтом знака препинания ASCII, который оболочка на хосте, читающая байты, выполнила бы как этот знак.</translation>
    </message>
    <message>
        <source>Does not run on %1: %2</source>
        <translation>Не запускается на %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Run on %n</source>
        <translation>
            <numerusform>&amp;Запустить на %n</numerusform>
            <numerusform>&amp;Запустить на %n</numerusform>
            <numerusform>&amp;Запустить на %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n destinations</source>
        <translation>
            <numerusform>%n назначение</numerusform>
            <numerusform>%n назначения</numerusform>
            <numerusform>%n назначений</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Too long to run on %n destinations</source>
        <translation>
            <numerusform>Слишком длинно для запуска на %n назначении</numerusform>
            <numerusform>Слишком длинно для запуска на %n назначениях</numerusform>
            <numerusform>Слишком длинно для запуска на %n назначениях</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing reads standard output: %n of its lines were dropped.</source>
        <translation>
            <numerusform>Стандартный вывод никто не читает: отброшена %n его строка.</numerusform>
            <numerusform>Стандартный вывод никто не читает: отброшены %n его строки.</numerusform>
            <numerusform>Стандартный вывод никто не читает: отброшено %n его строк.</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading SSH hosts…</source>
        <translation>Чтение хостов SSH…</translation>
    </message>
    <message>
        <source>Reading 1 SSH host…</source>
        <translation>Чтение 1 хоста SSH…</translation>
    </message>
    <message numerus="yes">
        <source>Reading %Ln SSH hosts…</source>
        <translation>
            <numerusform>Чтение %Ln хоста SSH…</numerusform>
            <numerusform>Чтение %Ln хостов SSH…</numerusform>
            <numerusform>Чтение %Ln хостов SSH…</numerusform>
        </translation>
    </message>
</context>
</TS>
