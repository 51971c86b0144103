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
      <source>Version 0.1.0</source>
      <translation>Версия 0.1.0</translation>
    </message>
    <message>
      <source>Free software under the MIT licence.</source>
      <translation>Свободная программа под лицензией MIT.</translation>
    </message>
  </context>
  <context>
    <name>DestinationListModel</name>
    <message>
      <source>This computer</source>
      <translation>Этот компьютер</translation>
    </message>
  </context>
  <context>
    <name>FilterPopup</name>
    <message>
      <source>%1 of %2</source>
      <translation>%1 из %2</translation>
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
      <source>(no command)</source>
      <translation>(нет команды)</translation>
    </message>
    <message>
      <source>⟨and %1 more characters⟩</source>
      <translation>⟨и ещё символов: %1⟩</translation>
    </message>
    <message>
      <source>Runs on %1 with sudo: %2</source>
      <translation>Запустится на %1 через sudo: %2</translation>
    </message>
    <message>
      <source>Runs on %1: %2</source>
      <translation>Запустится на %1: %2</translation>
    </message>
  </context>
</TS>
